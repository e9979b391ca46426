// The special match types' bank-$0C steps on the canary-WRAM fixture: the
// end delay, the type-5 outcome and its result record, the type-4 quit
// and stoppage handlers, the kick-off steps' setting word, line-up flags and
// kind flag, the kick-off set-up by type, the situations' placements and
// the per-kind play step. The services the steps call run natively where
// they have a native body; the interpreted target routines are effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/special_matches/special_matches.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class SpecialMatchesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    special_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x00E6, 0);
    set16(0x00E8, 5);
    set16(0xD708, 0);
    set16(0xD70A, 0);
    set16(0xD70E, 0);
    set16(0xD70C, 0);
    set16(0xD712, 0);
    set16(0xD716, 0);
    set16(0xD718, 0);
    set16(0x06B8, 0x40);
    set16(0x06BC, 0x40);
    set16(0x00BA, 0);
    set16(0x00BC, 0);
    set16(0x00C0, 0);
    set16(0x00A6, 0);
    set16(0x00C8, 0);
    set16(0x1EA0, 15);
    set16(0x0028, 0);
    set16(0x042A, 0x0300);
    set16(0x17C6, 0);
    set16(0x1CEC, 0);
    set16(0x0098, 0x0040);
    set16(0x009A, 0x0020);
    set8(0x004E, 0);
    set8(0x004F, 0);
    clocks(0x0017, 0x6600, 0x0005, 0x4000);
    // The target test sets the attempt value when a goal meets the target.
    stop_at_block(0xFFFFFFFF);  // arms the site hook: the native pair routines are seen
    on_block = [this](uint32_t site) { note(site); };
  }
  // The pair's set-up and ball test are native: their entries are noted as
  // the calls they are; the ball test's answer is set at its entry (with
  // the play word of these cases it returns at once).
  void note(uint32_t site) {
    if (site != 0x03F2EB && site != 0x03F323) return;
    bridges.push_back(BridgeEvent{'c', 0x800000 | site, site, 3, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x,
                                  cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
    if (site == 0x03F2EB) set16(0xD712, target_value);
  }
  void clocks(uint16_t min1, uint16_t frac1, uint16_t min2, uint16_t frac2) {
    set16(0x14F0, min1);
    set16(0x14F2, frac1);
    set16(0x14F4, min2);
    set16(0x14F6, frac2);
  }
  // One call of a bank-$0C routine as the game makes it.
  uint32_t long0c(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x8C;
    return call_long(fn);
  }
  uint32_t near0c(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8C;
    return call_near(fn);
  }
  uint32_t long24(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0xA4;
    return call_long(fn);
  }
  int calls_of(uint32_t target) const {
    return (int)std::count_if(bridges.begin(), bridges.end(), [&](const BridgeEvent &b) {
      return b.kind == 'c' && (b.target & 0x7FFFFF) == (target & 0x7FFFFF);
    });
  }
  uint16_t target_value = 50;
};

// ---- The frame step: end delay ------------------------------------------------------------

// The end delay: from 1 the fade and game mode 9 come in that frame and the
// rest of the step still runs (type 5's timers count); 0 starts nothing.
TEST_F(SpecialMatchesTest, EndDelayFadesAndSwitchesOnTheStepToZero) {
  struct Row {
    uint16_t delay, after;
    bool ends;
  };
  for (const Row &r : {Row{1, 0, true}, Row{0, 0, false}, Row{2, 1, false}}) {
    SCOPED_TRACE(r.delay);
    set16(0x00E6, r.delay);
    set16(0x0070, 0x0003);
    set16(0x11A0, 0);
    set16(0x06B8, 0x40);
    ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
    EXPECT_EQ(w16(0x00E6), r.after);
    EXPECT_EQ(w16(0x0070), r.ends ? 9 : 3);
    EXPECT_EQ(w16(0x11A0), r.ends ? 8 : 0);  // the brightness-down operation in slot 0
    EXPECT_EQ(w16(0x06B8), 0x3F);            // the step went on to the timers
  }
}

// ---- The frame step: type 5 ---------------------------------------------------------------

// The timers count down every frame with no stop at zero; the start timer's
// step to 0 gives the start signal, the second timer's clears $00F0; a
// resume request lets the clock run.
TEST_F(SpecialMatchesTest, Type5TimersSignalAndResume) {
  set16(0x06B8, 1);
  set16(0x06BC, 0);
  set16(0x00F0, 0x1234);
  set16(0xD718, 1);
  set16(0x00B6, 7);
  set16(0x0078, 0x5A5A);
  ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
  EXPECT_EQ(w16(0x06B8), 0);
  EXPECT_EQ(w16(0xD716), 1);
  EXPECT_EQ(w16(0x06BC), 0xFFFF);
  EXPECT_EQ(w16(0x00F0), 0x1234);
  EXPECT_EQ(w16(0xD718), 0);
  EXPECT_EQ(w16(0x00B6), 0);
  EXPECT_EQ(w16(0x19C0), 0x001A);
  ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
  EXPECT_EQ(w16(0x06B8), 0xFFFF);
  EXPECT_EQ(w16(0xD716), 1);
}

// The outcome of the first frame of a stoppage by the stoppage word, the
// ball's side, the kind and the per-kind step's mark.
TEST_F(SpecialMatchesTest, Type5OutcomeByStoppageSideKindAndMark) {
  struct Row {
    uint16_t stoppage, ball_x, kind, mark;
    uint16_t result, value, delay;
    bool target_test;
  };
  const Row rows[] = {
      {5, 0x0300, 2, 0, 0x8000, 50, 288, true},     // the target: success
      {5, 0x0000, 5, 0, 0x8000, 50, 288, true},     // pitch x 0 is on the pitch
      {5, 0x0300, 0, 1, 0x8000, 0, 288, false},     // marked before
      {5, 0x0300, 1, 0, 0x4000, 0xFFF6, 224, false},
      {5, 0xFFF0, 3, 1, 0x8000, 0, 288, false},
      {5, 0xFFF0, 3, 0, 0x4000, 0xFFE2, 224, false},  // left end, kind 3: -30
      {5, 0xFFF0, 4, 0, 0x4000, 0xFFF6, 224, false},
      {1, 0x0300, 2, 1, 0x8000, 0, 288, false},
      {4, 0x0300, 2, 0, 0x4000, 0xFFF6, 224, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.stoppage << "/" << r.ball_x << "/" << r.kind << "/" << r.mark);
    set16(0x00BA, r.stoppage);
    set16(0x00BC, 0);
    set16(0x042A, r.ball_x);
    set16(0xD708, r.kind);
    set16(0xD70C, r.mark | 0x0002 * (r.mark != 0));  // low bits the step left are replaced
    set16(0xD712, 0);
    set16(0x00B6, 0);
    set16(0x00D0, 3);
    set16(0x00E6, 0);
    bridges.clear();
    ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
    EXPECT_EQ(w16(0xD70C), r.result);
    EXPECT_EQ(w16(0xD712), r.value);
    EXPECT_EQ(w16(0x00E6), r.delay);
    EXPECT_EQ(w16(0x00BC), r.stoppage);
    EXPECT_EQ(w16(0x00B6), 1);
    EXPECT_EQ(w16(0x00D0), 4);
    EXPECT_EQ(calls_of(0x83F2EB), r.target_test ? 1 : 0);
  }
}

// In the later frames of a stoppage only the timers and the delay run: the
// outcome and the result fields stay.
TEST_F(SpecialMatchesTest, Type5LaterFramesOfAStoppageDecideNothing) {
  set16(0x00BA, 5);
  set16(0x00BC, 5);
  set16(0xD70C, 0x8000);
  set16(0x00E6, 200);
  snapshot();
  ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
  expect_changes_within({{0x00E6, 0x00E6}, {0x06B8, 0x06B8}, {0x06BC, 0x06BC}, {0x0100, 0x01FF}});
  EXPECT_EQ(w16(0x00E6), 199);
}

// The result fields after a goal in kind 0 marked as a success: 12.34 used,
// clock 1 at 176 tenths, clock 2 at 54, total 230; the failure's fields; a
// missed target keeps clock 2 at 0; a total with bit 15 becomes 0.
TEST_F(SpecialMatchesTest, ResultRecordFromTheClocks) {
  set16(0x00BA, 5);
  set16(0xD70C, 0x8000);
  fill(0x1CF0, 0x1CFB, 0xEE);
  ASSERT_EQ(long24(CODE_A48BBB_M0X0), 0u);
  EXPECT_EQ(w8(0x1CF0), 0x34);
  EXPECT_EQ(w8(0x1CF1), 0x12);
  EXPECT_EQ(w8(0x1CF2), 0x00);
  EXPECT_EQ(w16(0x1CF3), 176);
  EXPECT_EQ(w8(0x1CF5), 0x40);
  EXPECT_EQ(w16(0x1CF6), 0x0005);
  EXPECT_EQ(w16(0x1CF8), 54);
  EXPECT_EQ(w16(0x1CFA), 230);
  EXPECT_EQ(cpu->flag_d, 0);

  set16(0xD70C, 0x4000);
  fill(0x1CF0, 0x1CFB, 0xEE);
  ASSERT_EQ(long24(CODE_A48BBB_M0X0), 0u);
  for (uint32_t a = 0x1CF0; a <= 0x1CFB; a++) EXPECT_EQ(w8(a), a == 0x1CF1 ? 0x30 : 0x00) << std::hex << a;

  set16(0xD70C, 0x8000);
  set16(0xD708, 2);
  set16(0xD712, 0);
  ASSERT_EQ(long24(CODE_A48BBB_M0X0), 0u);
  EXPECT_EQ(w16(0x1CF8), 0);
  EXPECT_EQ(w16(0x1CFA), 176);

  set16(0xD708, 0);
  set16(0x1CEC, 0x7FA0);
  ASSERT_EQ(long24(CODE_A48BBB_M0X0), 0u);
  EXPECT_EQ(w16(0x1CF3), 0x7FA0 + 176);
  EXPECT_EQ(w16(0x1CFA), 0);
}

// A clock in tenths: the hundredths are dropped, min_sec counts ten tenths
// per decimal step.
TEST_F(SpecialMatchesTest, ClockToTenths) {
  struct Row {
    uint16_t min_sec, fraction, tenths;
  };
  for (const Row &r : {Row{0x0000, 0x0900, 0}, Row{0x0030, 0x0000, 300}, Row{0x0017, 0x6600, 176},
                       Row{0x0000, 0x9900, 9}, Row{0x0100, 0x1000, 1001}}) {
    SCOPED_TRACE(r.min_sec);
    set16(0x0008, r.fraction);
    set16(0x000A, r.min_sec);
    native(0, 0);
    cpu->pb = 0xA4;
    ASSERT_EQ(call_near(bank_24_8C54_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.tenths);
    EXPECT_EQ(cpu->flag_d, 0);
  }
}

// ---- The frame step: type 4 ---------------------------------------------------------------

// Select on pad 1 ends the match at once, only at full brightness.
TEST_F(SpecialMatchesTest, Type4QuitBySelectAtFullBrightness) {
  struct Row {
    uint16_t brightness, pressed;
    bool quits;
  };
  for (const Row &r : {Row{15, 0x2000, true}, Row{14, 0x2000, false}, Row{15, 0x1000, false}, Row{0x8F, 0x2000, false}}) {
    SCOPED_TRACE(testing::Message() << r.brightness << "/" << r.pressed);
    set16(0x00E8, 4);
    set16(0xD70E, 1);
    set16(0x1EA0, r.brightness);
    set16(0x0028, r.pressed);
    set16(0x06BA, 0);
    set16(0x0070, 3);
    ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
    EXPECT_EQ(w16(0x06BA), r.quits ? 1 : 0);
    EXPECT_EQ(w16(0x0070), r.quits ? 9 : 3);
  }
}

// The stoppage handlers of the type-4 kinds: kinds 1 and 3 stop for a
// restart of team 1, kind 2 for one of team 2; the first handled stoppage
// arms the 64-frame end.
TEST_F(SpecialMatchesTest, Type4KindsEndAtTheFirstStoppage) {
  struct Row {
    uint16_t kind, restarter, stoppage, restart;
    uint16_t stoppage_after, restart_after, delay;
  };
  const Row rows[] = {
      {1, 0x0700, 0, 0, 1, 1, 64},  {3, 0x0FFF, 0, 0, 1, 1, 64}, {1, 0x1000, 0, 0, 0, 0, 0},
      {2, 0x1000, 0, 0, 1, 1, 64},  {2, 0x0700, 0, 0, 0, 0, 0},  {1, 0, 4, 0, 4, 4, 64},
      {3, 0, 4, 2, 4, 2, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.kind << "/" << r.restarter << "/" << r.stoppage);
    set16(0x00E8, 4);
    set16(0xD70E, r.kind);
    set16(0x06B8, 0);
    set16(0x00A6, r.restarter);
    set16(0x00BA, r.stoppage);
    set16(0x00BC, r.restart);
    set16(0x00E6, 0);
    ASSERT_EQ(long0c(CODE_8CA9A1_M0X0), 0u);
    EXPECT_EQ(w16(0x00BA), r.stoppage_after);
    EXPECT_EQ(w16(0x00BC), r.restart_after);
    EXPECT_EQ(w16(0x00E6), r.delay);
  }
}

// A type-4 kind word past the table continues at the word read behind it,
// in the interpreter.
TEST_F(SpecialMatchesTest, Type4KindPastTheTableGoesToTheInterpreter) {
  set16(0x00E8, 4);
  set16(0xD70E, 4);
  rom_word(0x8CAAB7, 0x1234);  // the word after the table
  stop_at_block(0xFFFFFFFF);
  long0c(CODE_8CA9A1_M0X0);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0xFFFF, 0x1234);
}

// ---- The kick-off steps ------------------------------------------------------------------

// The setting word: 2 for type 4 whatever the kinds; else the byte of the
// kind and variant.
TEST_F(SpecialMatchesTest, SettingWordByTypeKindAndVariant) {
  set16(0xD708, 3);
  set16(0xD70A, 2);
  set16(0x00E8, 4);
  ASSERT_EQ(long0c(CODE_8CAB9F_M0X0), 0u);
  EXPECT_EQ(w16(0x1E54), 2);
  for (uint16_t type : {5, 3}) {
    set16(0x00E8, type);
    ASSERT_EQ(long0c(CODE_8CAB9F_M0X0), 0u);
    EXPECT_EQ(w16(0x1E54), special_cart::setting5(14));
  }
}

// The line-up masks: a 0 bit sets bit 5 of its slot, slots 11-19 are never
// touched; type 5 resets the tables first, type 4 adds to what they hold.
TEST_F(SpecialMatchesTest, LineupFlagsFromTheMasks) {
  // Type 4, kind 3: team 1's mask $01E0 (slots 7-10 kept), team 2's $FFFF.
  for (int i = 0; i < 20; i++) {
    set8(0x3F90 + i, (uint8_t)(i == 8 ? 0x28 : i));
    set8(0x3FA4 + i, (uint8_t)(i | (i == 2 ? 0x20 : 0)));
  }
  set16(0x00E8, 4);
  set16(0xD70E, 3);
  ASSERT_EQ(long0c(CODE_8CAE2C_M0X0), 0u);
  for (int i = 0; i < 20; i++) {
    const uint8_t team1 = (uint8_t)(i == 8 ? 0x28 : i | (i < 7 ? 0x20 : 0));
    EXPECT_EQ(w8(0x3F90 + i), team1) << "team 1 slot " << i;
    EXPECT_EQ(w8(0x3FA4 + i), (uint8_t)(i | (i == 2 ? 0x20 : 0))) << "team 2 slot " << i;
  }
  // Type 5, kind 1, variant 2 (entry 6): the tables afresh, then the masks.
  set16(0x00E8, 5);
  set16(0xD708, 1);
  set16(0xD70A, 2);
  ASSERT_EQ(long0c(CODE_8CAE2C_M0X0), 0u);
  const uint16_t m1 = special_cart::mask5(6, 0), m2 = special_cart::mask5(6, 1);
  for (int i = 0; i < 20; i++) {
    const bool out1 = i < 11 && !(m1 & (0x8000 >> i)), out2 = i < 11 && !(m2 & (0x8000 >> i));
    EXPECT_EQ(w8(0x3F90 + i), (uint8_t)(i | (out1 ? 0x20 : 0))) << "team 1 slot " << i;
    EXPECT_EQ(w8(0x3FA4 + i), (uint8_t)(i | (out2 ? 0x20 : 0))) << "team 2 slot " << i;
  }
}

// A mask of 0 leaves all eleven starting slots out; $FFFF none.
TEST_F(SpecialMatchesTest, MaskStepAllOrNothing) {
  for (uint16_t mask : {0x0000, 0xFFFF}) {
    SCOPED_TRACE(mask);
    for (int i = 0; i < 20; i++) set8(0x3F90 + i, (uint8_t)i);
    set16(0x0000, mask);
    native(0, 0);
    cpu->pb = 0x8C;
    cpu->x = 0x3F90;
    ASSERT_EQ(call_near(bank_0C_AE76_M0X0), 0u);
    for (int i = 0; i < 20; i++) EXPECT_EQ(w8(0x3F90 + i), (uint8_t)(i | (mask == 0 && i < 11 ? 0x20 : 0))) << i;
    EXPECT_EQ(cpu->x, 0x3F90 + 11);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The kind flag clears $1AFC and $1AD0 only when its bit 7 is set.
TEST_F(SpecialMatchesTest, KindFlagClearsTwoWords) {
  struct Row {
    uint16_t type, kind, variant;
    bool clears;
  };
  for (const Row &r : {Row{5, 1, 0, true}, Row{5, 1, 1, false}, Row{4, 2, 0, true}, Row{4, 1, 3, false}}) {
    SCOPED_TRACE(testing::Message() << r.type << "/" << r.kind << "/" << r.variant);
    set16(0x00E8, r.type);
    set16(r.type == 5 ? 0xD708 : 0xD70E, r.kind);
    set16(0xD70A, r.variant);
    set16(0x1AD0, 0x1111);
    set16(0x1AFC, 0x2222);
    ASSERT_EQ(long0c(CODE_8CAE94_M0X0), 0u);
    EXPECT_EQ(w16(0x1AD0), r.clears ? 0 : 0x1111);
    EXPECT_EQ(w16(0x1AFC), r.clears ? 0 : 0x2222);
  }
}

// The kick-off set-up: type 4 leaves the type-5 words and jumps to its
// kind's situation; type 5 (below) clears the result and the value and
// takes both timers.
TEST_F(SpecialMatchesTest, KickoffSetupType4) {
  set16(0x0DFE, 0x1111);
  set16(0x06BC, 0x2222);
  set16(0xD70C, 0x8000);
  set16(0xD712, 0x0032);
  for (uint32_t a : {0x00BA, 0x00BC, 0x00A4, 0x00A6, 0x00C8, 0x06BA}) set16(a, 0x0707);
  set16(0xD716, 1);
  set16(0xD718, 1);
  set16(0x00E8, 4);
  set16(0xD70E, 2);
  stop_at_block(0x0CADB3);  // the situation of kind 2
  long0c(CODE_8CABBE_M0X0);
  EXPECT_EQ(w16(0x06B8), special_cart::start_timer4(2));
  EXPECT_EQ(w16(0x06BC), 0x2222);
  EXPECT_EQ(w16(0x0DFE), 0x1111);
  EXPECT_EQ(w16(0xD70C), 0x8000);
  EXPECT_EQ(w16(0xD712), 0x0032);
  for (uint32_t a : {0x00BA, 0x00BC, 0x00A4, 0x00A6, 0x00C8, 0x06BA}) EXPECT_EQ(w16(a), 0) << std::hex << a;
  EXPECT_EQ(w16(0xD716), 0);
  EXPECT_EQ(w16(0xD718), 0);
  EXPECT_EQ(w16(0x1E4A), 1);
  EXPECT_EQ(w16(0x1E50), 1);
  EXPECT_EQ(w16(0x0EC4), 0x7FFF);
  EXPECT_EQ(w16(0x0EE2), 0);
}

TEST_F(SpecialMatchesTest, KickoffSetupType5) {
  set16(0x0DFE, 0x1111);
  set16(0xD70C, 0x8000);
  set16(0xD712, 0x0032);
  set16(0x00E8, 5);
  set16(0xD708, 5);
  stop_at_block(0x0CADC7);  // the situation of kind 5
  long0c(CODE_8CABBE_M0X0);
  EXPECT_EQ(w16(0x06B8), special_cart::start_timer5(5));
  EXPECT_EQ(w16(0x06BC), special_cart::second_timer5(5));
  EXPECT_EQ(w16(0x0DFE), 0x0909);
  EXPECT_EQ(w16(0xD70C), 0);
  EXPECT_EQ(w16(0xD712), 0);
}

// ---- The situations and their placements -------------------------------------------------------

// The markers: all five pages whatever their in-play words, at 32 x the
// pattern's bytes (255 gives 8160), with their appearance words; $0008
// ends 10 past the pattern.
TEST_F(SpecialMatchesTest, MarkersFromThePattern) {
  for (uint16_t p = 0x0500; p <= 0x0900; p += 0x100) {
    set16(p + 0x30, p == 0x0700 ? 0 : 1);
    set16(p + 0x6C, 0x0010);
  }
  set16(0xD70A, 3);
  ASSERT_EQ(near0c(bank_0C_AEBD_M0X0), 0u);
  for (int i = 0; i < 5; i++) {
    const uint16_t p = (uint16_t)(0x0500 + 0x100 * i);
    SCOPED_TRACE(p);
    EXPECT_EQ(w16(p + 0x2A), 32 * special_cart::pattern_byte(3, 2 * i));
    EXPECT_EQ(w16(p + 0x2C), 32 * special_cart::pattern_byte(3, 2 * i + 1));
    EXPECT_EQ(w16(p + 0x00), 0x55D8);
    EXPECT_EQ(w16(p + 0x02), 0x0A00);
    EXPECT_EQ(w16(p + 0x5C), 0xA13F);
    EXPECT_EQ(w16(p + 0x6C), 0x0014);
  }
  EXPECT_EQ(w16(0x0500 + 0x2A), 8160);
  EXPECT_EQ(w16(0x0008), special_cart::kPatterns[3] + 10);
  EXPECT_EQ(cpu->d, 0);
}

// A team from a point list: only the in-play pages take points, from the
// highest page down; the shifted form adds the layout's y shift.
TEST_F(SpecialMatchesTest, TeamFromAPointList) {
  for (uint16_t layout : {0xFFFF, 5}) {
    SCOPED_TRACE(layout);
    for (uint16_t p = 0x1000; p <= 0x1A00; p += 0x100) {
      set16(p + 0x30, p == 0x1A00 || p == 0x1400 || p == 0x1100 ? 1 : 0);
      set16(p + 0x2A, 0x4444);
    }
    set16(0x0086, layout == 0xFFFF ? 2 : layout);
    native(0, 0);
    cpu->pb = 0x8C;
    cpu->a = 0x1A00;
    cpu->y = 0xF8E7;
    ASSERT_EQ(call_near(layout == 0xFFFF ? bank_0C_AF97_M0X0 : bank_0C_AF89_M0X0), 0u);
    const uint16_t shift = layout == 0xFFFF ? 0 : special_cart::layout_shift(5);
    const int first = special_cart::list_start(0xF8E7);
    int n = 0;
    for (uint16_t p : {0x1A00, 0x1400, 0x1100}) {
      EXPECT_EQ(w16(p + 0x2A), special_cart::point_x(first + n)) << std::hex << p;
      EXPECT_EQ(w16(p + 0x2C), (uint16_t)(special_cart::point_y(first + n) + shift)) << std::hex << p;
      n++;
    }
    EXPECT_EQ(w16(0x1500 + 0x2A), 0x4444);
    EXPECT_EQ(cpu->y, 0xF8E7 + 12);
    EXPECT_EQ(cpu->x, 0);
    EXPECT_EQ(cpu->d, 0);
  }
}

// Type 5, kind 0: page $0F00 restarts at (120, 128), the ball at
// (128, 128), five markers to take.
TEST_F(SpecialMatchesTest, Kind0Situation) {
  for (uint16_t p = 0x1000; p <= 0x1A00; p += 0x100) set16(p + 0x30, 0);
  ASSERT_EQ(long0c(bank_0C_AC5F_M0X0), 0u);
  EXPECT_EQ(w16(0x00A6), 0x0F00);
  EXPECT_EQ(w16(0x06B4), 5);
  EXPECT_EQ(w16(0x0F08), 0x0078);
  EXPECT_EQ(w16(0x0F0C), 0x0080);
  EXPECT_EQ(w16(0x0408), 0x0080);
  EXPECT_EQ(w16(0x040C), 0x0080);
  for (uint16_t p = 0x0500; p <= 0x0900; p += 0x100) EXPECT_EQ(w16(p), 0x55D8) << std::hex << p;
}

// Type 5, kind 2: the ball 8 ahead of page $0F00 once that page has its
// list point; the team-2 keeper at its own point.
TEST_F(SpecialMatchesTest, Kind2BallAheadOfItsPlayer) {
  for (uint16_t p = 0x0500; p <= 0x1A00; p += 0x100) set16(p + 0x30, 1);
  set16(0x108C, 0x0333);
  set16(0x108E, 0x0144);
  ASSERT_EQ(long0c(bank_0C_ACE0_M0X0), 0u);
  EXPECT_EQ(calls_of(0x83F323), 1);
  EXPECT_EQ(w16(0x0408), (uint16_t)(w16(0x0F08) + 8));
  EXPECT_EQ(w16(0x040C), w16(0x0F0C));
  EXPECT_EQ(w16(0x0F2A), special_cart::point_x(special_cart::list_start(0xF8DF)));
  EXPECT_EQ(w16(0x102A), 0x0333);
  EXPECT_EQ(w16(0x102C), 0x0144);
  EXPECT_EQ(w16(0x100C), 0x0144 - 0x0020);
  EXPECT_EQ(w16(0x00A6), 0x0F00);
}

// Type 5, kind 5: page $0F00 and the ball at the variant's restart point,
// with the stoppage and restart words at 3 when the placement starts.
TEST_F(SpecialMatchesTest, Kind5RestartPointOfTheVariant) {
  set16(0xD70A, 2);
  uint16_t at_placement[2] = {0, 0};
  on_block = [&](uint32_t site) {
    note(site);
    if (site == 0x24DB90) {
      at_placement[0] = w16(0x00BA);
      at_placement[1] = w16(0x00BC);
    }
  };
  stop_at_block(0x24DB90);
  long0c(bank_0C_ADC7_M0X0);
  EXPECT_EQ(w16(0x0F2A), special_cart::restart_x(2));
  EXPECT_EQ(w16(0x0F2C), special_cart::restart_y(2));
  EXPECT_EQ(w16(0x042A), special_cart::restart_x(2));
  EXPECT_EQ(w16(0x042C), special_cart::restart_y(2));
  EXPECT_EQ(at_placement[0], 3);
  EXPECT_EQ(at_placement[1], 3);
  EXPECT_EQ(w16(0x00C4), 0x1A00);
  EXPECT_EQ(w16(0x006A), 0xAD12);
  EXPECT_EQ(w16(0x11E8), 0x0F00);
  EXPECT_EQ(w16(0x00C6), 0x0F00);
  EXPECT_EQ(cpu->x, 0x0F00);
}

// Type 4, kind 1: only the pages whose +$31 has the low bits 1 stay in
// play; the scan takes page $0600 when $0700 is out.
TEST_F(SpecialMatchesTest, Other1KeepsThePagesOfItsByte) {
  const uint8_t bytes[11] = {0x05, 0x02, 0x01, 0x03, 0x09, 0x00, 0x0D, 0x11, 0x04, 0x01, 0x06};
  for (int i = 0; i < 11; i++) {
    set16(0x0500 + 0x100 * i + 0x30, (uint16_t)(bytes[i] << 8 | 0x01));
  }
  stop_at_block(0x03CCDC);  // the per-player reset
  long0c(bank_0C_AD1C_M0X0);
  for (int i = 0; i < 11; i++) {
    const bool keeps = (bytes[i] & 3) == 1;
    EXPECT_EQ(w16(0x0500 + 0x100 * i + 0x30), keeps ? (uint16_t)(bytes[i] << 8 | 0x01) : 0) << i;
  }
  EXPECT_EQ(w16(0x0DE8), 0x0200);
  EXPECT_EQ(w16(0x0DFA), 0x0200);
}

// ---- The per-kind play step -----------------------------------------------------------------

// The stop test: a restart for a team-2 page stops play, each frame again.
TEST_F(SpecialMatchesTest, StopTestByRestartPage) {
  for (uint16_t page : {0x1000, 0x0FFF, 0x0000, 0x1A00}) {
    SCOPED_TRACE(page);
    set16(0x00A6, page);
    set16(0x00BA, 0);
    set16(0x00B6, 0);
    ASSERT_EQ(near0c(bank_0C_AF65_M0X0), 0u);
    EXPECT_EQ(w16(0x00BA), page >= 0x1000 ? 1 : 0);
    EXPECT_EQ(w16(0x00B6), page >= 0x1000 ? 1 : 0);
  }
}

// The marker sweep: two markers touched in one frame fall in page order,
// the count drops by 2 and the flag comes at exactly 0; sound $3E queued
// once while it waits; nothing while play is stopped.
TEST_F(SpecialMatchesTest, MarkerSweepTakesTouchedMarkers) {
  for (uint16_t p = 0x0500; p <= 0x0900; p += 0x100) {
    set16(p, p == 0x0800 ? 0 : 0x55D8);
    set16(p + 0x08, 0x0200);
    set16(p + 0x0C, 0x0200);
  }
  // Page $0F00 inside the boxes of $0600 and $0700 (and $0800, taken already).
  for (uint16_t p : {0x0600, 0x0700, 0x0800}) {
    set16(p + 0x08, 0x0100);
    set16(p + 0x0C, 0x0100);
  }
  set16(0x0F08, 0x0100 + 0x0008 - 1 - 4);
  set16(0x0F0C, 0x0100 + 0x0006 - 1 - 4);
  struct Row {
    uint16_t stoppage, left, left_after, result;
  };
  for (const Row &r : {Row{1, 2, 2, 0}, Row{0, 3, 1, 0}, Row{0, 2, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << r.stoppage << "/" << r.left);
    set16(0x0600, 0x55D8);
    set16(0x0700, 0x55D8);
    set16(0x00BA, r.stoppage);
    set16(0x06B4, r.left);
    set16(0xD70C, 0);
    set8(0x004E, 0);
    set8(0x004F, 0);
    ASSERT_EQ(near0c(bank_0C_AF25_M0X0), 0u);
    const bool swept = r.stoppage == 0;
    EXPECT_EQ(w16(0x0600), swept ? 0 : 0x55D8);
    EXPECT_EQ(w16(0x0700), swept ? 0 : 0x55D8);
    EXPECT_EQ(w16(0x0500), 0x55D8);
    EXPECT_EQ(w16(0x06B4), r.left_after);
    EXPECT_EQ(w16(0xD70C), r.result);
    EXPECT_EQ(w8(0x004F), swept ? 1 : 0);  // one $3E in the sound queue
    if (swept) {
      EXPECT_EQ(w8(0xE680), 0x3E);
      EXPECT_EQ(w16(0x065E), 0xF0F0);
    }
  }
}

// Kind 1: each team-1 page in the player word counts once; none, team 2 and
// a marked page count nothing.
TEST_F(SpecialMatchesTest, Kind1CountsTeamMatesOnce) {
  struct Row {
    uint16_t carrier, flags, left, left_after, result;
  };
  const Row rows[] = {{0x0500, 0x0000, 3, 2, 0}, {0x0700, 0x0010, 1, 0, 1}, {0x0700, 0x0008, 1, 1, 0},
                      {0x0000, 0x0000, 1, 1, 0}, {0x1000, 0x0000, 1, 1, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.carrier << "/" << r.flags);
    set16(0x00C8, r.carrier);
    if (r.carrier) set16(r.carrier + 0x6C, r.flags);
    set16(0x06B6, r.left);
    set16(0xD70C, 0);
    set16(0x00BA, 3);  // the count goes on while play is stopped
    ASSERT_EQ(long0c(bank_0C_AB50_M0X0), 0u);
    EXPECT_EQ(w16(0x06B6), r.left_after);
    EXPECT_EQ(w16(0xD70C), r.result);
    if (r.carrier && r.carrier < 0x1000 && !(r.flags & 8)) {
      EXPECT_EQ(w16(r.carrier + 0x6C), r.flags | 0x0008);
      EXPECT_EQ(w16(r.carrier + 0x5C), 0xA13F);
    }
  }
}

// Kind 3: while the result word is 0 a restart for team 2 does not stop
// play; a restart for team 1 sets the aim, after which team 2's does.
TEST_F(SpecialMatchesTest, Kind3RestartForTeam1) {
  set16(0x00A6, 0x1A00);
  ASSERT_EQ(long0c(bank_0C_AB7A_M0X0), 0u);
  EXPECT_EQ(w16(0x00BA), 0);
  EXPECT_EQ(w16(0xD70C), 0);
  set16(0x00A6, 0x0A00);
  ASSERT_EQ(long0c(bank_0C_AB7A_M0X0), 0u);
  EXPECT_EQ(w16(0xD70C), 1);
  set16(0x00A6, 0x1A00);
  ASSERT_EQ(long0c(bank_0C_AB7A_M0X0), 0u);
  EXPECT_EQ(w16(0x00BA), 1);
  EXPECT_EQ(w16(0x00B6), 1);
}

// Type 4 changes nothing; kinds 2, 4 and 5 blink both targets every frame.
TEST_F(SpecialMatchesTest, PlayStepByType) {
  set16(0x00E8, 4);
  for (uint16_t k = 0; k < 4; k++) {
    set16(0xD70E, k);
    snapshot();
    ASSERT_EQ(long0c(CODE_8CAB1B_M0X0), 0u);
    expect_changes_within({{0x0100, 0x01FF}});
  }
  set16(0x00E8, 5);
  set16(0x06B0, 0x3000);
  set16(0x07B0, 0x0200);
  for (uint16_t k : {2, 4, 5}) {
    set16(0xD708, k);
    ASSERT_EQ(long0c(CODE_8CAB1B_M0X0), 0u);
  }
  EXPECT_EQ(w16(0x06B0), 0x2000);
  EXPECT_EQ(w16(0x07B0), 0x1200);
  EXPECT_EQ(calls_of(0x83F2EB), 3);
}

}  // namespace
