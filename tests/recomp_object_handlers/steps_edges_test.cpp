// The object steps and the 8-bit entries on the canary-WRAM fixture: the
// turn step's wrap, threshold and angle difference, the position copy,
// the tile upload's queue entry, the ball carrier step's counter and
// carries, and the results of the short 8-bit entries.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene_sequencer/object_handlers.h"
#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class StepsEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    handlers_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    cpu->pb = 0x83;
  }
  void enter(int m, uint16_t d) {
    native(m, m);
    cpu->pb = 0x83;
    cpu->d = d;
  }
  const BridgeEvent *hand_over() const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e') return &e;
    return nullptr;
  }
};

// The turn step against the table: the angle difference of the direction's
// angle XOR $20 and the other object's angle, its magnitude against the
// threshold; one step in the table's sense, wrapping through AND 7.
TEST_F(StepsEdgesTest, TurnStep) {
  struct Row {
    uint16_t dir, mate;
  };
  auto diff = [](uint16_t dir, uint16_t mate) {
    return (uint16_t)(((handlers_cart::direction_angle(dir) ^ 0x20) - mate) & 0x3F);
  };
  const Row rows[] = {
      {0, 0x0020},  // difference 3, turn sense clear: 0 wraps to 7
      {7, 0x001E},  // difference 61, sense set: 7 wraps to 0
      {2, 0x002A},  // difference 9: down to 1
      {0, 0x0003},  // difference 32: magnitude 32, no turn
      {3, 0x1FFB},  // the angle's bits above 5 vanish in AND $3F: difference 0
      {3, 0x003B},  // the same difference
      {1, 0x0035},  // the subtraction wraps: $2B - $35 is difference $36
  };
  for (const Row &r : rows) {
    const uint16_t d = diff(r.dir, r.mate & 0x3F);
    const uint16_t word = handlers_cart::turn_word(d);
    const uint16_t magnitude = (uint16_t)((word >> 8) & 0x3F);
    SCOPED_TRACE(r.dir * 0x100 + d);
    SetUp();
    set16(0x0900 + 0x7E, r.mate);
    enter(0, 0x0A00);
    cpu->x = 0x0900;
    cpu->y = r.dir;
    ASSERT_EQ(call_long(CODE_83F2AC_M0X0), 0u);
    EXPECT_EQ(w16(0x0A44), r.dir);
    EXPECT_EQ(w16(0x0A42), 32);
    EXPECT_EQ(w16(0x0A40), word);
    if (magnitude >= 32) {
      EXPECT_EQ(cpu->flag_c, 1);
      EXPECT_EQ(cpu->a, magnitude);
      EXPECT_EQ(cpu->y, d);
      continue;
    }
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(cpu->a, (uint16_t)((r.dir + ((word & 0x8000) ? 1 : -1)) & 7));
    EXPECT_EQ(cpu->y, word);
  }
}

// A magnitude equal to the threshold does not turn.
TEST_F(StepsEdgesTest, TurnStepAtTheThreshold) {
  // Direction 4: angle $23 XOR $20 = 3; mate angle $23: difference $20,
  // magnitude 32 = the threshold.
  set16(0x0900 + 0x7E, 0x0023);
  enter(0, 0x0A00);
  cpu->x = 0x0900;
  cpu->y = 4;
  ASSERT_EQ(call_long(CODE_83F2AC_M0X0), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->a, 32);
  EXPECT_EQ(cpu->y, 0x20);
}

// The position copy: y - 1 (0 gives $FFFF) and the height word 1.
TEST_F(StepsEdgesTest, PositionCopy) {
  for (uint16_t y : {0x0000, 0x0100}) {
    SetUp();
    set16(0x04A8, 0x0140);
    set16(0x04AC, y);
    snapshot();
    enter(0, 0x04A0);
    ASSERT_EQ(call_long(CODE_83F3C1_M0X0), 0u);
    EXPECT_EQ(w16(0x08D8), 0x0140);
    EXPECT_EQ(w16(0x08DC), (uint16_t)(y - 1));
    EXPECT_EQ(w16(0x08E0), 1);
    expect_changes_within({{0x08D8, 0x08D9}, {0x08DC, 0x08DD}, {0x08E0, 0x08E1}});
  }
}

// The tile upload: source $90:(A - $01F4), VRAM $7B90, 32 bytes, one
// queue entry; D comes back as it was, A holds it.
TEST_F(StepsEdgesTest, TileUpload) {
  for (uint16_t sel : {0x0040, 0x0060}) {
    SCOPED_TRACE(sel);
    SetUp();
    set16(0x0048, 0x3200);
    enter(0, 0x04A0);
    cpu->a = sel;
    ASSERT_EQ(call_long(CODE_83F3D3_M0X0), 0u);
    EXPECT_EQ(w16(0x0048), 0x320A);
    EXPECT_EQ(w8(0x3200), 0x80);
    EXPECT_EQ(w8(0x3201), 0x90);
    EXPECT_EQ(w16(0x3202), 0x1801);
    EXPECT_EQ(w16(0x3204), 0x7B90);
    EXPECT_EQ(w16(0x3206), (uint16_t)(sel - 0x01F4));
    EXPECT_EQ(w16(0x3208), 0x0020);
    EXPECT_EQ(w16(0x0000), 0x0090);
    EXPECT_EQ(w16(0x0002), (uint16_t)(sel - 0x01F4));
    EXPECT_EQ(cpu->d, 0x04A0);
    EXPECT_EQ(cpu->a, 0x04A0);
  }
}

// The carrier step: the counter decides whether the offsets move; the ball
// is placed on every call; the carries cross the word halves.
TEST_F(StepsEdgesTest, CarrierStep) {
  struct Row {
    uint16_t frames, after;
    bool moves;
  };
  const Row rows[] = {{1, 0, true}, {0, 0xFFFF, false}, {0x9000, 0x8FFF, false}, {0x8000, 0x7FFF, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frames);
    SetUp();
    const uint16_t o = 0x0900;
    set16(o + 0x74, r.frames);
    set16(o + 0x36, 0xC000);
    set16(o + 0x38, 0x0001);
    set16(o + 0x76, 0x4800);
    set16(o + 0x78, 0x0002);
    set16(o + 0x3A, 0xF000);
    set16(o + 0x3C, 0x0003);
    set16(o + 0x7A, 0x2000);
    set16(o + 0x34, 0xFFFF);
    set16(o + 0x08, 0x0100);
    set16(o + 0x0C, 0x0080);
    enter(0, o);
    ASSERT_EQ(call_long(CODE_83F43E_M0X0), 0u);
    EXPECT_EQ(w16(o + 0x74), r.after);
    const uint16_t xh = r.moves ? 0x0004 : 0x0001;  // $1C000 + $24800 = $40800
    const uint16_t yh = r.moves ? 0x0003 : 0x0003;  // $3F000 + $FFFF2000 = $31000
    EXPECT_EQ(w16(o + 0x36), r.moves ? 0x0800 : 0xC000);
    EXPECT_EQ(w16(o + 0x38), xh);
    EXPECT_EQ(w16(o + 0x3A), r.moves ? 0x1000 : 0xF000);
    EXPECT_EQ(w16(o + 0x3C), yh);
    EXPECT_EQ(w16(0x0408), (uint16_t)(0x0100 + xh));
    EXPECT_EQ(w16(0x040C), (uint16_t)(0x0080 + yh));
  }
}

// The 8-bit carrier step runs the same steps on the low bytes.
TEST_F(StepsEdgesTest, CarrierStep8Bit) {
  const uint16_t o = 0x0900;
  set8(o + 0x74, 0x00);  // becomes $FF: negative, no move
  set8(o + 0x38, 0x12);
  set8(o + 0x3C, 0x34);
  set8(o + 0x08, 0xF0);
  set8(o + 0x0C, 0x10);
  snapshot();
  enter(1, o);
  ASSERT_EQ(call_long(CODE_83F43E_M1X1), 0u);
  EXPECT_EQ(w8(o + 0x74), 0xFF);
  EXPECT_EQ(w8(0x0408), 0x02);
  EXPECT_EQ(w8(0x040C), 0x44);
  expect_changes_within({{o + 0x74, o + 0x74}, {0x0408, 0x0408}, {0x040C, 0x040C}});
}

// The short 8-bit entries: their results at the hand-over or return.
TEST_F(StepsEdgesTest, EightBitEntries) {
  // $83:F021 with A = $1234 hands over with A = $12C0 and $00F4 cleared.
  set8(0x00F4, 0x55);
  enter(1, 0);
  cpu->a = 0x1234;
  ASSERT_EQ(call_long(CODE_83F021_M1X1), 0u);
  ASSERT_NE(hand_over(), nullptr);
  EXPECT_EQ(hand_over()->target, 0x83F026u);
  EXPECT_EQ(hand_over()->a, 0x12C0);
  EXPECT_EQ(w8(0x00F4), 0);

  // $83:F215 copies bytes: X = $20, Y = $40: $0048 to $0028, $004C to $002C.
  SetUp();
  set16(0x0048, 0x1177);
  set16(0x004C, 0x2288);
  snapshot();
  enter(1, 0);
  cpu->x = 0x20;
  cpu->y = 0x40;
  ASSERT_EQ(call_long(CODE_83F215_M1X1), 0u);
  EXPECT_EQ(w8(0x0028), 0x77);
  EXPECT_EQ(w8(0x002C), 0x88);
  expect_changes_within({{0x0028, 0x0028}, {0x002C, 0x002C}});
}

// $83:F12B: $30 + the byte +$14,X + the entry carry, binary or decimal,
// the carry out rotated into $00A9, then RTI: P from the stack.
TEST_F(StepsEdgesTest, CarryStepReturnsByRti) {
  struct Row {
    bool decimal;
    uint8_t a;
  };
  for (const Row &r : {Row{false, 0x40}, Row{true, 0x46}}) {
    SetUp();
    set8(0x0900 + 0x14 + 4, 0x0F);
    set8(0x0900 + 0x82, 0x77);
    set8(0x00A9, 0x02);
    enter(1, 0x0900);
    cpu->x = 4;
    cpu->flag_c = 1;
    cpu->flag_d = r.decimal;
    const uint16_t s0 = cpu->s;
    for (uint8_t b : {0x80, 0x12, 0x34, 0x30}) bus_write8(cpu, 0, cpu->s--, b);  // the status the RTI pulls last
    cpu->entry_kind = 0;
    ASSERT_EQ(CODE_83F12B_M1X1(cpu), 0u);
    EXPECT_EQ(cpu->a & 0xFF, r.a);
    EXPECT_EQ(w8(0x0900 + 0x82), 0);
    EXPECT_EQ(w8(0x00A9), 0x01);  // carry clear rotated in
    EXPECT_EQ(cpu->p, 0x30);
    EXPECT_EQ(cpu->s, s0);
  }
}

// $83:F1C0 returns at once when the look-up comes back with the carry
// clear, with Y the A it returned; with the carry and bit 7 of the flags
// it runs the relative direction step and clears +$86 when allowed.
TEST_F(StepsEdgesTest, FacingStep) {
  callee_effect[0x80DD39] = [](CpuState *c) {
    c->flag_c = 0;
    c->a = (uint16_t)((c->a & 0xFF00) | 0x05);
  };
  enter(1, 0x0900);
  ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
  EXPECT_EQ(cpu->y, 0x05);
  EXPECT_EQ(bridges.size(), 1u);
  struct Row {
    uint8_t flags, b68;
    bool negative, cleared;
  };
  for (const Row &r : {Row{0x80, 0, false, true}, Row{0x80, 1, false, false}, Row{0x80, 0, true, false}}) {
    SetUp();
    callee_effect[0x80DD39] = [](CpuState *c) {
      c->flag_c = 1;
      c->a = (uint16_t)((c->a & 0xFF00) | 0x03);
    };
    const bool neg = r.negative;
    callee_effect[0x80E492] = [neg](CpuState *c) { c->flag_n = neg; };
    set8(0x0900 + 0x6E, r.flags);
    set8(0x0900 + 0x68, r.b68);
    set8(0x0900 + 0x86, 0x99);
    enter(1, 0x0900);
    ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
    EXPECT_EQ(w8(0x0900 + 0x86), r.cleared ? 0 : 0x99);
  }
  // Bit 7 clear: the flags kept, LDA #$10, the interpreter takes the branch.
  SetUp();
  callee_effect[0x80DD39] = [](CpuState *c) { c->flag_c = 1; };
  set8(0x0900 + 0x6E, 0x21);
  enter(1, 0x0900);
  ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[1].target, 0x83F1CFu);
  EXPECT_EQ(bridges[1].a & 0xFF, 0x10);
  EXPECT_EQ(w8(0x0900 + 0x6E), 0x21);
}

}  // namespace
