// The line-up steps on the canary-WRAM fixture: the reset of both line-ups
// and saved copies, the save that copies flag bits and both teams, the
// block clear that stops at $7E:D438, the upload limit read as one byte at
// the set index, and where the 8-bit forms hand over.
#include <gtest/gtest.h>

#include "recomp/match_setup/setup_squads.h"
#include "tests/recomp_setup_squads/squads_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class LineupResetsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rom_put(squads_cart::kLimitTable, squads_cart::limit_table());
    snapshot();
  }
};

// Every table entry s := s, in all four tables; X ends at $14, A's low
// byte at $14, the accumulator 16-bit again; nothing else changes. The
// accumulator width at entry does not matter.
TEST_F(LineupResetsTest, ResetWritesTheRosterOrderIntoAllFourTables) {
  for (int m = 0; m < 2; m++) {
    SCOPED_TRACE(m);
    native(m, 0);
    cpu->a = 0xBEEF;
    snapshot();
    ASSERT_EQ(call_long(m ? CODE_83C6E6_M1X0 : CODE_83C6E6_M0X0), 0u);
    for (uint32_t base : {0x3F90u, 0x3FA4u, 0xD864u, 0xD878u})
      for (int s = 0; s < 20; s++) EXPECT_EQ(w8(base + s), s) << std::hex << base;
    EXPECT_EQ(cpu->x, 0x0014);
    EXPECT_EQ(cpu->a & 0xFF, 0x14);
    EXPECT_EQ(cpu->flag_m, 0);
    expect_changes_within({{0x3F90, 0x3FB7}, {0xD864, 0xD88B}});
  }
}

// The save copies both live tables byte for byte, flag bits included, and
// leaves A = $FFFF, X = $3FB8, Y = $D88C and the caller's DB.
TEST_F(LineupResetsTest, SaveCopiesBothLineupsWithTheirFlagBits) {
  native(0, 0);
  for (int k = 0; k < 40; k++) set8(0x3F90 + k, (uint8_t)(k % 20 | (k % 3 == 0 ? 0xA0 : 0)));
  snapshot();
  ASSERT_EQ(call_long(CODE_83C704_M0X0), 0u);
  for (int k = 0; k < 40; k++) EXPECT_EQ(w8(0xD864 + k), w8(0x3F90 + k)) << k;
  EXPECT_EQ(w8(0xD88C), GameFixture::kCanary);
  EXPECT_EQ(cpu->a, 0xFFFF);
  EXPECT_EQ(cpu->x, 0x3FB8);
  EXPECT_EQ(cpu->y, 0xD88C);
  EXPECT_EQ(cpu->db, 0x81);
  expect_changes_within({{0xD864, 0xD88B}});
}

// The clear's overlapping word stores end with $7E:D438; $7E:D439 keeps
// its value. A = 0, X = $D438.
TEST_F(LineupResetsTest, BlockClearEndsAtD438) {
  native(0, 0);
  ASSERT_EQ(call_long(CODE_83C65C_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0xD410, 0xD438, 0x00));
  EXPECT_EQ(w8(0xD439), GameFixture::kCanary);
  EXPECT_EQ(w8(0xD40F), GameFixture::kCanary);
  expect_changes_within({{0xD410, 0xD438}});
  EXPECT_EQ(cpu->a, 0x0000);
  EXPECT_EQ(cpu->x, 0xD438);
}

// The limit is the one byte at $81:AF19 + set index (not doubled); the
// byte after it has no effect. X = the set index, A = the limit.
TEST_F(LineupResetsTest, UploadLimitIsOneByteAtTheSetIndex) {
  const std::vector<uint8_t> table = squads_cart::limit_table();
  for (uint16_t set : {0, 3, 8, 15}) {
    SCOPED_TRACE(set);
    native(0, 0);
    set16(0x11E6, set);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C66D_M0X0), 0u);
    EXPECT_EQ(w16(0x11E2), table[set]);
    EXPECT_EQ(cpu->a, table[set]);
    EXPECT_EQ(cpu->x, set);
    expect_changes_within({{0x11E2, 0x11E3}});
  }
}

// The forms with 8-bit registers run their prefix and hand over where their
// reading parts from the 16-bit bytes; the squad-record and scale-factor
// forms alike.
TEST_F(LineupResetsTest, EightBitFormsHandOverWhereTheirReadingsEnd) {
  struct Row {
    const char *what;
    RecompFn fn;
    int m, x;
    uint32_t pc;
  };
  const Row rows[] = {
      {"line-up reset, 8-bit index", CODE_83C6E6_M0X1, 0, 1, 0x83C6FE},
      {"line-up reset, 8-bit", CODE_83C6E6_M1X1, 1, 1, 0x83C6FE},
      {"line-up save", CODE_83C704_M1X1, 1, 1, 0x83C70D},
      {"block clear, 8-bit index", CODE_83C65C_M0X1, 0, 1, 0x83C663},
      {"block clear, 8-bit", CODE_83C65C_M1X1, 1, 1, 0x83C65E},
      {"upload limit", CODE_83C66D_M1X1, 1, 1, 0x83C675},
      {"fixed condition", CODE_83C57E_M1X1, 1, 1, 0x83C580},
      {"conditions, 8-bit", CODE_83C593_M1X1, 1, 1, 0x83C5C0},
      {"one team's conditions", CODE_83C5BA_M1X1, 1, 1, 0x83C5C0},
      {"flag clear, 8-bit index", CODE_83C67A_M0X1, 0, 1, 0x83C67C},
      {"flag clear, 8-bit", CODE_83C67A_M1X1, 1, 1, 0x83C67C},
      {"scale factors", CODE_83CB5B_M1X1, 1, 1, 0x83CB65},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(r.m, r.x);
    bridges.clear();
    call_long(r.fn);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target & 0xFFFFFF, r.pc);
  }
  // The 8-bit index form of the line-up reset: its first pass only.
  native(0, 1);
  snapshot();
  call_long(CODE_83C6E6_M0X1);
  expect_changes_within({{0x3F90, 0x3F90}, {0x3FA4, 0x3FA4}, {0xD864, 0xD864}, {0xD878, 0xD878}});
  EXPECT_EQ(cpu->x, 1);
  EXPECT_EQ(cpu->a & 0xFF, 1);
}

}  // namespace
