// The results screen's camera on the canary-WRAM fixture: carries out of
// the fractions, the 10-bit BG1 scrolls and the Mode 7 centre, the speed
// set-ups (three times the table, the carry out of 16 bits lost) and the
// double-buffered line table.
#include "recomp/front_end_mode_screens/front_end_mode_screens.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/support/game_fixture.h"

namespace {

// Puts the results cartridge in ROM and calls one camera routine at a time with 16-bit registers.
// Tests set the input words, take a snapshot, run the routine, then check the results and which
// work RAM moved.
class ResultsCameraTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
    snapshot();
  }
  // X and Y carry marker values, so a test can tell whether the routine kept them. A failed ASSERT
  // leaves only this helper; the calling test still goes on to its own checks.
  void run(RecompFn fn) {
    native(0, 0);
    cpu->x = 0x1234;
    cpu->y = 0x5678;
    ASSERT_EQ(call_near(fn), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
  }
};

TEST_F(ResultsCameraTest, CameraStepCarriesAndMasks) {
  struct Row {
    const char *what;
    uint16_t x_frac, x, dx_frac, dx;
    uint16_t new_x_frac, new_x, bg1h, centre;
  };
  // Second row: $C000 + $8000 leaves $4000 and carries, so x is $0010 + 2 + 1 = $0013. The centre
  // is the masked scroll plus $80, hence $0080 and not $0480 when x reaches $0400.
  const Row rows[] = {
      {"still", 0x1234, 0x0123, 0, 0, 0x1234, 0x0123, 0x0123, 0x01A3},
      {"fraction carries a pixel", 0xC000, 0x0010, 0x8000, 0x0002, 0x4000, 0x0013, 0x0013, 0x0093},
      {"$0400 wraps the scroll", 0, 0x03FF, 0, 1, 0, 0x0400, 0x0000, 0x0080},
      {"$03FF", 0, 0x03FE, 0, 1, 0, 0x03FF, 0x03FF, 0x047F},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(0x19B0, r.x_frac);
    set16(0x19B2, r.x);
    set16(0x19B8, r.dx_frac);
    set16(0x19BA, r.dx);
    // Y and BG2 are the same for each row: both fractions overflow to 0 and carry one into the
    // whole word, $07FF to $0800 and $0FFF to $1000.
    set16(0x19B4, 0xF000);
    set16(0x19B6, 0x07FF);
    set16(0x19BC, 0x1000);
    set16(0x19BE, 0x0000);
    set16(0x13C2, 0x8000);
    set16(0x13C4, 0x0FFF);
    set16(0x13C6, 0x8000);
    set16(0x13C8, 0x0000);
    // Taken after the inputs are written, so the range check below sees only the routine's own
    // writes.
    snapshot();
    run(bank_0A_D1E4_M0X0);
    EXPECT_EQ(w16(0x19B0), r.new_x_frac);
    EXPECT_EQ(w16(0x19B2), r.new_x);
    EXPECT_EQ(w16(0x13A0), r.bg1h);
    EXPECT_EQ(w16(0x1ED0), r.centre);
    EXPECT_EQ(w16(0x19B6), 0x0800) << "y carries too";
    EXPECT_EQ(w16(0x13B0), 0x0000);
    EXPECT_EQ(w16(0x13C0), 0x1000) << "BG2 scroll: the whole word, unmasked";
    EXPECT_EQ(cpu->a, 0x1000);
    EXPECT_EQ(cpu->x, 0x1234);
    expect_changes_within({{0x19B0, 0x19B7}, {0x13A0, 0x13A1}, {0x13B0, 0x13B1}, {0x13C0, 0x13C5}, {0x1ED0, 0x1ED1}});
  }
}

// The tables here: direction 0 = x 1 + $8000/65536, y -1 + $C000/65536,
// BG2 3 + $4000/65536; direction 1 = x $6000 + $9000/65536, y 2 + $1234/65536,
// BG2 $E000 + $FFFF/65536. Three times $6000 loses the carry out of 16 bits.
TEST_F(ResultsCameraTest, SpeedSetUpsOnceAndThreeTimes) {
  struct Row {
    uint16_t direction;
    bool three;
    uint16_t speeds[4];  // x frac, x whole, y frac, y whole
    uint16_t bg2_frac, bg2;
  };
  // Carries out of the fraction can exceed one: in the last row 3 * $FFFF leaves $FFFD and carries
  // 2, so BG2 is $A000 + 2.
  const Row rows[] = {
      {0, false, {0x8000, 0x0001, 0xC000, 0xFFFF}, 0x4000, 0x0003},
      {1, false, {0x9000, 0x6000, 0x1234, 0x0002}, 0xFFFF, 0xE000},
      {0, true, {0x8000, 0x0004, 0x4000, 0xFFFF}, 0xC000, 0x0009},
      {1, true, {0xB000, 0x2001, 0x369C, 0x0006}, 0xFFFD, 0xA002},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "direction " << r.direction << (r.three ? " x3" : ""));
    set16(0x052E, r.direction);
    snapshot();
    run(r.three ? bank_0A_D26A_M0X0 : bank_0A_D234_M0X0);
    for (int k = 0; k < 4; k++) EXPECT_EQ(w16(0x19B8 + 2 * k), r.speeds[k]) << k;
    EXPECT_EQ(w16(0x13C6), r.bg2_frac);
    EXPECT_EQ(w16(0x13C8), r.bg2);
    EXPECT_EQ(cpu->x, 4 * r.direction);
    expect_changes_within({{0x19B8, 0x19BF}, {0x13C6, 0x13C9}});
  }
}

TEST_F(ResultsCameraTest, LineTableAlternatesHalves) {
  // The byte at $EF00 picks the half to fill and is flipped by each call: 0 fills $F344, 1 fills
  // $EF44.
  set8(0xEF00, 0);
  set16(0x13B0, 0xFFF0);
  snapshot();
  run(bank_0A_D2EE_M0X0);
  EXPECT_EQ(w8(0xEF00), 1);
  for (uint32_t k = 0; k < 48; k++) EXPECT_EQ(w16(0xF344 + 3 * k), (uint16_t)(0x0100 + 3 * k + 0xFFF0)) << k;
  std::vector<WramRange> allowed = {{0xEF00, 0xEF00}, {0x0100, 0x01AF}};
  // Entries are three bytes apart but only two are allowed to change; a write to the third fails
  // the test.
  for (uint32_t k = 0; k < 48; k++) allowed.push_back({0xF344 + 3 * k, 0xF345 + 3 * k});
  for (const WramChange &c : changes()) {
    bool ok = false;
    for (const WramRange &a : allowed) ok |= c.offset >= a.first && c.offset <= a.last;
    EXPECT_TRUE(ok) << std::hex << c.offset;
  }
  set16(0x13B0, 0x0002);
  run(bank_0A_D2EE_M0X0);
  EXPECT_EQ(w8(0xEF00), 0);
  EXPECT_EQ(w16(0xEF44), 0x0102);
  EXPECT_EQ(w16(0xEF44 + 3 * 47), 0x0100 + 3 * 47 + 2);
}

}  // namespace
