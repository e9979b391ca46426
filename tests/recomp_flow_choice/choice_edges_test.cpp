// The flow helpers, the highlight bars, the choice steps and the number
// objects on the canary-WRAM fixture: the edge cases of their behaviour as
// tables. The task-slot fill $A4:B7AF is an interpreted callee here (its
// effect supplied); the sound queue, the colour copy, the palette upload and
// the loader run natively.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_B88E_M0X0(CpuState *cpu);
uint32_t bank_03_BBCD_M0X0(CpuState *cpu);
uint32_t bank_03_BBD5_M0X0(CpuState *cpu);
uint32_t bank_03_BBFD_M0X0(CpuState *cpu);
uint32_t bank_03_BEC4_M0X0(CpuState *cpu);
uint32_t bank_03_C2A5_M0X0(CpuState *cpu);
uint32_t bank_03_C0AC_M0X0(CpuState *cpu);
uint32_t bank_03_C0B3_M0X0(CpuState *cpu);
uint32_t bank_03_C142_M0X0(CpuState *cpu);
uint32_t bank_03_C149_M0X0(CpuState *cpu);
uint32_t bank_03_BFAD_M0X0(CpuState *cpu);
uint32_t bank_03_C02B_M0X0(CpuState *cpu);
uint32_t CODE_83C1DF_M0X0(CpuState *cpu);
uint32_t CODE_83C201_M0X0(CpuState *cpu);
uint32_t CODE_83C223_M0X0(CpuState *cpu);
uint32_t bank_03_C27E_M0X0(CpuState *cpu);

namespace {

class FlowChoiceTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    choice_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return true; });
    // The task-slot fill: a busy slot keeps a non-zero entry off.
    callee_effect[0xA4B7AF] = [this](CpuState *c) {
      const uint32_t entry = 0xA40000u | c->y;
      const uint16_t first = (uint16_t)(rom_at(entry) | rom_at(entry + 1) << 8);
      if (first != 0 && w16(c->x) != 0) {
        c->a = 1;
        c->flag_z = 0;
        return;
      }
      for (int k = 0; k < 16; k++) set8(c->x + k, 0);
      set16(c->x, first);
      set16(c->x + 2, (uint16_t)(rom_at(entry + 2) | rom_at(entry + 3) << 8));
      c->a = 0;
      c->flag_z = 1;
    };
    set16(0x004E, 0);  // the sound queue empty
    set16(0x0040, 0);
  }
  uint8_t rom_at(uint32_t addr24) const { return rom[((addr24 >> 16) & 0x7F) * 0x8000 + (addr24 & 0x7FFF)]; }
  uint32_t near(RecompFn fn) {
    native(0, 0);
    return call_near(fn);
  }
  uint32_t far(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  // The sound commands queued since the queue was emptied.
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> s;
    for (int k = 0; k < w8(0x004F); k++) s.push_back(w8(0xE680 + k));
    return s;
  }
  // A half of the bar buffer.
  std::vector<uint8_t> half(bool b, int n) const {
    std::vector<uint8_t> v;
    for (int k = 0; k < n; k++) v.push_back(w8((b ? 0xEF30 : 0xEF10) + k));
    return v;
  }
};

// $83:B88E: only the option words 2 and 1, both compared whole, place the
// object; otherwise $0CA0 and X are left alone.
TEST_F(FlowChoiceTest, ExtraObjectOnlyForOptionsTwoAndOne) {
  const uint16_t rows[][3] = {{2, 1, 1}, {2, 0, 0}, {1, 1, 0}, {0x0102, 1, 0}, {2, 0x0101, 0}};
  for (const auto &r : rows) {
    SCOPED_TRACE(testing::Message() << r[0] << "/" << r[1]);
    set16(0x1E5C, r[0]);
    set16(0x1E4C, r[1]);
    fill(0x0CA0, 0x0CAF, 0x55);
    snapshot();
    native(0, 0);
    cpu->x = 0x1234;
    ASSERT_EQ(call_near(bank_03_B88E_M0X0), 0u);
    if (r[2]) {
      EXPECT_EQ(w16(0x0CA0), 0x585C);
      EXPECT_EQ(w16(0x0CA2), 0x0E00);
      EXPECT_EQ(w16(0x0CA8), 0x0097);
      EXPECT_EQ(w16(0x0CAC), 0x0047);
      EXPECT_EQ(cpu->x, 0x0CA0);
      EXPECT_EQ(cpu->a, 0x585C);
      expect_changes_within({{0x0CA0, 0x0CA3}, {0x0CA8, 0x0CA9}, {0x0CAC, 0x0CAD}});
    } else {
      EXPECT_TRUE(changes().empty());
      EXPECT_EQ(cpu->x, 0x1234);
    }
  }
}

// The ball's frame cycle: word 0 at once, then a new word every third
// frame, 1, 2, 3, 4, 0, ...; X = $0400 after every call.
TEST_F(FlowChoiceTest, BallFrameCycleShowsEachWordThreeFrames) {
  ASSERT_EQ(near(bank_03_BBCD_M0X0), 0u);
  EXPECT_EQ(w16(0x0400), choice_cart::kBallFrames[0]);
  EXPECT_EQ(cpu->x, 0x0400);
  std::vector<uint16_t> shown;
  for (int f = 0; f < 18; f++) {
    ASSERT_EQ(near(bank_03_BBD5_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0400);
    shown.push_back(w16(0x0400));
  }
  const auto &w = choice_cart::kBallFrames;
  const std::vector<uint16_t> expect = {w[0], w[0], w[1], w[1], w[1], w[2], w[2], w[2], w[3],
                                        w[3], w[3], w[4], w[4], w[4], w[0], w[0], w[0], w[1]};
  EXPECT_EQ(shown, expect);
}

// The step comes when the decremented timer has bit 15 set.
TEST_F(FlowChoiceTest, BallFrameStepFollowsTheTimersSign) {
  const uint16_t rows[][2] = {{0x0000, 1}, {0x8000, 0}, {0x0001, 0}, {0xFFFF, 1}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r[0]);
    set16(0x0416, r[0]);
    set16(0x041C, 2);
    set16(0x0400, 0x9999);
    ASSERT_EQ(near(bank_03_BBD5_M0X0), 0u);
    EXPECT_EQ(w16(0x0400), r[1] ? choice_cart::kBallFrames[2] : 0x9999);
    EXPECT_EQ(w16(0x041C), r[1] ? 3 : 2);
    EXPECT_EQ(w16(0x0416), r[1] ? 2 : (uint16_t)(r[0] - 1));
  }
}

// $83:BBFD: no face button gives Z set and A = the pressed word; a face
// button compares the timer with the value.
TEST_F(FlowChoiceTest, FaceButtonCheck) {
  struct Row {
    uint16_t pressed, timer, value;
    bool z, c;
    uint16_t a;
  };
  const Row rows[] = {{0x3F30, 9, 7, true, false, 0},  // Start, Select, the pad, L, R
                      {0x0080, 7, 7, true, true, 7},
                      {0x4000, 3, 0x10, false, false, 3},
                      {0x0040, 0x20, 0x10, false, true, 0x20}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.pressed);
    set16(0x00F8, r.pressed);
    set16(0x19A0, r.timer);
    native(0, 0);
    cpu->a = r.value;
    cpu->flag_c = 0;
    ASSERT_EQ(call_near(bank_03_BBFD_M0X0), 0u);
    EXPECT_EQ(w16(0x0000), r.value);
    EXPECT_EQ(cpu->flag_z != 0, r.z);
    EXPECT_EQ(cpu->flag_c != 0, r.c);
    EXPECT_EQ(cpu->a, r.pressed & 0xC0C0 ? r.a : r.pressed);
    if (!(r.pressed & 0xC0C0)) {
      EXPECT_FALSE(cpu->flag_n);
    }
  }
}

// $83:C2A5 writes only the seven effect bytes and leaves M = 0.
TEST_F(FlowChoiceTest, EffectBytesOnlyTheSeven) {
  snapshot();
  ASSERT_EQ(near(bank_03_C2A5_M0X0), 0u);
  const uint8_t expect[7] = {0x70, 0x01, 0x40, 0x70, 0x01, 0x40, 0x00};
  for (int k = 0; k < 7; k++) EXPECT_EQ(w8(0x10F2 + k), expect[k]);
  expect_changes_within({{0x10F2, 0x10F8}});
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->x, 0x10D0);
  EXPECT_EQ(cpu->a, 0x4001);
}

// $83:BEC4: the first free slot takes the entry; all busy: 1 and nothing
// changes; a zero first word always lands in $1E70; X kept.
TEST_F(FlowChoiceTest, ScriptEntryGoesToTheFirstFreeSlot) {
  struct Row {
    uint16_t s[3], entry;
    int slot;  // -1: none
  };
  const Row rows[] = {{{0, 0, 0}, 0xC000, 0},
                      {{0x1111, 0, 0}, 0xC000, 1},
                      {{0x1111, 0x2222, 0}, 0xC000, 2},
                      {{0x1111, 0x2222, 0x3333}, 0xC000, -1},
                      {{0x1111, 0x2222, 0x3333}, 0xC010, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.s[0] << " " << r.s[1] << " " << r.s[2] << " " << r.entry);
    fill(0x1E70, 0x1E9F, 0x66);
    for (int k = 0; k < 3; k++) set16(0x1E70 + 16 * k, r.s[k]);
    snapshot();
    native(0, 0);
    cpu->x = 0x4321;
    cpu->y = r.entry;
    ASSERT_EQ(call_near(bank_03_BEC4_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->y, r.entry);
    EXPECT_EQ(cpu->a, r.slot < 0 ? 1 : 0);
    EXPECT_EQ(cpu->flag_z != 0, r.slot >= 0);
    if (r.slot < 0) {
      EXPECT_TRUE(unchanged(0x1E70, 0x1E9F));
    } else {
      const uint32_t at = 0x1E70 + 16 * r.slot;
      EXPECT_EQ(w16(at), r.entry == 0xC000 ? 0x9123 : 0x0000);
      EXPECT_EQ(w16(at + 2), r.entry == 0xC000 ? 0x4567 : 0x0777);
      EXPECT_TRUE(all_bytes(at + 4, at + 15, 0));
      expect_changes_within({{at, at + 15}});
    }
  }
}

// The bar buffer: a clearing entry makes the first build write half B and
// leave the selector at 1, the next half A and 0; a selector of 2 writes
// half A every time and flips only bit 0.
TEST_F(FlowChoiceTest, BarBuildsAlternateHalves) {
  fill(0xEF00, 0xEF4F, 0xCC);
  fill(0x19BC, 0x19C1, 0);
  ASSERT_EQ(near(bank_03_C0AC_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 1);
  EXPECT_EQ(w8(0xEF01), 0);
  EXPECT_EQ(w8(0xEF30), 0x1C);
  EXPECT_EQ(w8(0xEF10), 0xCC);
  EXPECT_EQ(cpu->x, 0xEF30);
  ASSERT_EQ(near(bank_03_C0B3_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 0);
  EXPECT_EQ(w8(0xEF10), 0x1C);
  EXPECT_EQ(cpu->x, 0xEF10);
  EXPECT_EQ(cpu->flag_m, 0);
  set8(0xEF00, 2);
  ASSERT_EQ(near(bank_03_C0B3_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 3);
  EXPECT_EQ(cpu->x, 0xEF10);
  ASSERT_EQ(near(bank_03_C149_M0X0), 0u);
  EXPECT_EQ(w8(0xEF00), 2);
  EXPECT_EQ(cpu->x, 0xEF10);
  EXPECT_EQ(w8(0xEF10), 0x10);
}

// The three-bar table: whole words hide ($0100 hides bar 0).
TEST_F(FlowChoiceTest, ThreeBarTableByWholeWords) {
  set16(0x19BC, 0x0100);
  set16(0x19BE, 0);
  set16(0x19C0, 0x8000);
  fill(0xEF30, 0xEF4F, 0xCC);
  ASSERT_EQ(near(bank_03_C0AC_M0X0), 0u);
  const std::vector<uint8_t> expect = {0x1C, 0x01, 0x00, 0x20, 0xFF, 0xB7, 0x02, 0x01, 0x00, 0x20, 0x58,
                                       0xB7, 0x02, 0x01, 0x00, 0x20, 0xFF, 0xB7, 0x01, 0x01, 0x00, 0x00};
  EXPECT_EQ(half(true, 22), expect);
  EXPECT_EQ(w8(0xEF30 + 22), 0xCC);
  EXPECT_EQ(cpu->y, 0x8000);
}

// The two-bar table: bytes count; the blink shows only the chosen bar; the
// inset narrows or widens; the right edge is always computed.
TEST_F(FlowChoiceTest, TwoBarTableByBytes) {
  struct Row {
    uint16_t inset, choice, blink;
    uint8_t upper_left, lower_left, right;
  };
  const Row rows[] = {{0x0000, 1, 0, 0x78, 0x78, 0x98},       {0x00F0, 0, 0, 0x68, 0x68, 0xA8},
                      {0x0011, 1, 1, 0x89, 0xFF, 0x87},       {0x0000, 0, 1, 0xFF, 0x78, 0x98},
                      {0x0002, 0x0100, 0x0200, 0x7A, 0x7A, 0x96}, {0x0102, 0x0100, 1, 0xFF, 0x7A, 0x96}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.inset << " " << r.choice << " " << r.blink);
    set16(0x19AA, r.inset);
    set16(0x19AC, r.choice);
    set16(0x19AE, r.blink);
    fill(0xEF30, 0xEF4F, 0xCC);
    ASSERT_EQ(near(bank_03_C142_M0X0), 0u);
    const std::vector<uint8_t> expect = {0x10, 0x01, 0x00, 0x20, r.upper_left, r.right, 0x02, 0x01,
                                         0x00, 0x20, r.lower_left, r.right, 0x01, 0x01, 0x00, 0x00};
    EXPECT_EQ(half(true, 16), expect);
    EXPECT_EQ(w8(0xEF30 + 16), 0xCC);
    EXPECT_EQ(w8(0xEF00), 1);
  }
}

// The two-way step: A wins over the directions (confirm only), Up and Down
// both toggle, a stale 2 becomes 1.
TEST_F(FlowChoiceTest, TwoWayStep) {
  struct Row {
    uint16_t chooser, pad1, pad2, choice;
    uint16_t choice_after, confirms_after;
    std::vector<uint8_t> sounds;
  };
  const Row rows[] = {{0, 0x0880, 0, 0, 0, 6, {0x3A}},   {2, 0, 0x0480, 1, 1, 6, {0x3A}},
                      {2, 0x0080, 0x0400, 2, 1, 5, {0x39}}, {0, 0x0800, 0, 1, 0, 5, {0x39}},
                      {0, 0x0300, 0x0800, 0, 0, 5, {}}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.chooser << " " << r.pad1 << " " << r.pad2 << " " << r.choice);
    set16(0x004E, 0);
    set16(0x19B0, r.chooser);
    set16(0x0028, r.pad1);
    set16(0x002A, r.pad2);
    set16(0x19AC, r.choice);
    set16(0x19B2, 5);
    set16(0x040C, 0x1234);
    ASSERT_EQ(near(bank_03_BFAD_M0X0), 0u);
    EXPECT_EQ(w16(0x19AC), r.choice_after);
    EXPECT_EQ(w16(0x19B2), r.confirms_after);
    EXPECT_EQ(sounds(), r.sounds);
    const bool moved = r.sounds == std::vector<uint8_t>{0x39};
    EXPECT_EQ(w16(0x040C), moved ? choice_cart::kBallY[r.choice_after] : 0x1234);
  }
}

// The three-way step: the confirm wins, Up wins over Down, the wraps with
// and without option 0, and the computer's side ignores its pad.
TEST_F(FlowChoiceTest, ThreeWayStep) {
  struct Row {
    const char *name;
    uint16_t chooser, home, away, pad1, pad2, choice, second;
    uint16_t choice_after, confirm_after;
    std::vector<uint8_t> sounds;
  };
  const Row rows[] = {
      {"A with Up", 0, 0, 0, 0x0880, 0, 1, 0, 1, 1, {0x3A}},
      {"Up from 0", 0, 0, 0, 0x0800, 0, 0, 0, 2, 0, {0x39}},
      {"Down from 2", 2, 0, 0, 0, 0x0400, 2, 0, 0, 0, {0x39}},
      {"Up and Down", 0, 0, 0, 0x0C00, 0, 1, 0, 0, 0, {0x39}},
      {"second, Up from 1", 0, 0, 0, 0x0800, 0, 1, 1, 2, 0, {0x39}},
      {"second, Down from 2", 0, 0, 0, 0x0400, 0, 2, 1, 1, 0, {0x39}},
      {"computer's pad ignored", 0, 2, 0, 0x0080, 0, 1, 0, 1, 0, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set16(0x004E, 0);
    set16(0x19B0, r.chooser);
    set16(0x0DA4, r.home);
    set16(0x0EA4, r.away);
    set16(0x0028, r.pad1);
    set16(0x002A, r.pad2);
    set16(0x19C8, r.choice);
    set16(0x19BA, r.second);
    set16(0x19C4, 0);
    set16(0x19CA, 3);  // the computer waits
    ASSERT_EQ(near(bank_03_C02B_M0X0), 0u);
    EXPECT_EQ(w16(0x19C8), r.choice_after);
    EXPECT_EQ(w16(0x19C4), r.confirm_after);
    EXPECT_EQ(sounds(), r.sounds);
    if (r.sounds == std::vector<uint8_t>{0x39}) {
      EXPECT_EQ(w16(0x1B9C), choice_cart::kPointerY[r.choice_after]);
    }
  }
}

// The computer's choice: a move every five frames, upwards with wrap; it
// passes its target once and confirms on its second arrival, without the
// confirm sound.
TEST_F(FlowChoiceTest, ComputerChoosesAfterOnePass) {
  set16(0x19B0, 2);
  set16(0x0EA4, 0x0002);
  set16(0x19C8, 0);
  set16(0x19BA, 0);
  set16(0x19C2, 1);
  set16(0x19C6, 1);
  set16(0x19C4, 0);
  set16(0x19CA, 4);
  std::vector<uint16_t> choices;
  int frames = 0;
  while (w16(0x19C4) == 0 && frames < 100) {
    set16(0x002A, 0x0080);  // its pad is not read
    ASSERT_EQ(near(bank_03_C02B_M0X0), 0u);
    frames++;
    if (choices.empty() || choices.back() != w16(0x19C8)) choices.push_back(w16(0x19C8));
  }
  EXPECT_EQ(choices, (std::vector<uint16_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(frames, 20);
  for (uint8_t s : sounds()) EXPECT_EQ(s, 0x39);
}

// The number objects: the worked values of the BCD sum, the 00 entry, and
// the glyph index masked to four bits.
TEST_F(FlowChoiceTest, NumberObjectsShowTheBcdValue) {
  struct Row {
    bool zero;
    uint16_t period, elapsed, value;
    int high, low;
  };
  // Row 1 of the start values: $4500, $0995, $0045, $1230 by period.
  const Row rows[] = {{false, 0, 0x0130, 0x4630, 4, 6}, {false, 1, 0x0010, 0x1005, 1, 0},
                      {false, 2, 0x0005, 0x0050, 0, 0}, {false, 3, 0x9000, 0x0230, 0, 2},
                      {true, 0, 0x0130, 0x0000, 0, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.zero << " " << r.period << " " << r.elapsed);
    set16(0x00A8, r.period);
    set16(0x1E5A, 1);
    set16(0x16E8, r.elapsed);
    set16(0x1E5C, 1);  // second glyph $00F7 AND $F = 7
    ASSERT_EQ(far(r.zero ? CODE_83C223_M0X0 : CODE_83C201_M0X0), 0u);
    EXPECT_EQ(cpu->flag_d, 0);
    EXPECT_EQ(w16(0x001C), r.value);
    EXPECT_EQ(w16(0x001E), r.zero ? 0 : 1);
    EXPECT_EQ(w16(0x09A0), choice_cart::glyph_frame(1));
    EXPECT_EQ(w16(0x05A0), choice_cart::glyph_frame(7));
    EXPECT_EQ(w16(0x09D0), choice_cart::glyph_frame(10));
    EXPECT_EQ(w16(0x07A0), choice_cart::glyph_frame(r.high));
    EXPECT_EQ(w16(0x08A0), choice_cart::glyph_frame(r.low));
    const uint16_t xs[5] = {0x23, 0x29, 0x30, 0x35, 0x3C};
    const uint16_t recs[5] = {0x09A0, 0x05A0, 0x09D0, 0x07A0, 0x08A0};
    for (int k = 0; k < 5; k++) {
      EXPECT_EQ(w16(recs[k] + 8), xs[k]);
      EXPECT_EQ(w16(recs[k] + 0x0C), 0x0247);
      EXPECT_EQ(w16(recs[k] + 2), 0x0800);
    }
  }
  native(0, 0);
  cpu->a = 0x001A;
  cpu->x = 0x0AA0;
  cpu->y = 0x0041;
  ASSERT_EQ(call_near(bank_03_C27E_M0X0), 0u);
  EXPECT_EQ(w16(0x0AA0), choice_cart::glyph_frame(10));
  EXPECT_EQ(cpu->y, 20);
  EXPECT_EQ(cpu->a, 0x0800);
}

// The colour rotation: mask 0 rotates on every call, Y = 1 swaps two words,
// a mask that meets $003A changes nothing.
TEST_F(FlowChoiceTest, ColourRotation) {
  struct Row {
    uint16_t mask, counter, first, count;
    bool moves;
  };
  const Row rows[] = {{0, 0x0007, 0x2D58, 3, true}, {3, 0x0004, 0x2D58, 3, true},
                      {3, 0x0005, 0x2D58, 3, false}, {0, 0x0001, 0x2D5A, 1, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.mask << " " << r.counter << " " << r.count);
    for (int k = 0; k < 8; k++) set16(0x2D58 + 2 * k, (uint16_t)(0x1000 + k));
    set16(0x003A, r.counter);
    set16(0x0040, 0);
    snapshot();
    native(0, 0);
    cpu->a = r.mask;
    cpu->x = r.first;
    cpu->y = r.count;
    ASSERT_EQ(call_long(CODE_83C1DF_M0X0), 0u);
    if (!r.moves) {
      EXPECT_TRUE(unchanged(0x2D58, 0x2D67));
      EXPECT_EQ(w16(0x0040), 0);
      continue;
    }
    const int base = (r.first - 0x2D58) / 2;
    for (int k = 0; k <= r.count; k++)
      EXPECT_EQ(w16(r.first + 2 * k), 0x1000 + base + (k == r.count ? 0 : k + 1));
    EXPECT_EQ(w16(0x0040), 0x8000);
    expect_changes_within({{r.first, (uint32_t)(r.first + 2 * r.count + 1)}, {0x0040, 0x0041}});
  }
}

}  // namespace
