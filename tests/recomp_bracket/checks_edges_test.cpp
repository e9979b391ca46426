// The restart-player checks, the hand-off's continuations and the short
// prefixes on the canary-WRAM fixture: the verdicts, the +$90 step's one
// byte, the middle steps of $85:EC06, and the clock's decimal add.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0A00;

class CheckEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bracket_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    start();
  }
  void start() {
    native(1, 1);
    cpu->pb = 0x85;
    cpu->d = kPage;
    bridges.clear();
  }
  uint32_t handed_over_at() const { return bridges.empty() ? 0 : bridges.back().target; }
};

struct Verdict {
  RecompFn fn;
  const char *name;
  uint32_t otherwise;  // where the +$90 step's way goes on
};

TEST_F(CheckEdges, TheSameSideVerdictReturnsWithCarrySet) {
  const Verdict checks[] = {{CODE_85EBB2_M1X1, "EBB2", 0x85EBBF},
                            {CODE_85EC06_M1X1, "EC06", 0x85EC22},
                            {CODE_85EC15_M1X1, "EC15", 0x85EC22},
                            {CODE_85ED4A_M1X1, "ED4A", 0x85ED5D}};
  for (const Verdict &v : checks) {
    SCOPED_TRACE(v.name);
    // Restart byte 5, the object's team byte equal to the byte at $009F.
    set8(0x00A6, 0x05);
    set8(kPage + 0x9A, 0x21);
    set8(0x009F, 0x21);
    set8(kPage + 0x90, kCanary);
    start();
    call_long(v.fn);
    EXPECT_TRUE(cpu->flag_c);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(w8(kPage + 0x90), kCanary);
    // Another side: the +$90 step and the interpreter.
    set8(0x009F, 0x22);
    start();
    cpu->a = 0x10;
    call_long(v.fn);
    EXPECT_EQ(handed_over_at(), v.otherwise);
    EXPECT_EQ(bridges.back().y & 0xFF, v.fn == CODE_85ED4A_M1X1 ? 0x5F : 0x83);
  }
}

TEST_F(CheckEdges, NoRestartByteSkipsTheTeamByte) {
  set8(0x00A6, 0x00);
  read_hook = [](uint16_t, uint8_t *) { return false; };
  cpu->y = 0x44;
  call_near(bank_05_ED3A_M1X1);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(cpu->y & 0xFF, 0x00);
  // $85:ED4A then compares the page's low byte with 0.
  start();
  cpu->d = 0x0B00;
  call_long(CODE_85ED4A_M1X1);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_TRUE(bridges.empty());
  // $85:EE57 runs its +$90 step with the byte it loaded.
  start();
  call_long(CODE_85EE57_M1X1);
  EXPECT_EQ(handed_over_at(), 0x85EE64u);
  EXPECT_EQ(w8(kPage + 0x90), 0x00);
}

TEST_F(CheckEdges, TheMiddleStepsOfEC06) {
  // $20EE = $FF (with DB = $81 a read of the register area), A = $10
  // against $FA:EA22 = $20 (carry clear), decimal clear: AND and DEC give
  // $0F, SBC $01 with the borrow gives $0D.
  set8(0x00A6, 0x00);
  reg_value[0x20EE - 0x2000] = 0xFF;
  set8(0x09B0, 0x01);
  set8(kPage + 0x91, 0x3C);
  cpu->a = 0x10;
  call_long(CODE_85EC06_M1X1);
  EXPECT_EQ(handed_over_at(), 0x85EC22u);
  EXPECT_EQ(w8(kPage + 0x90), 0x0D);
  EXPECT_EQ(w8(kPage + 0x91), 0x3C);  // one byte only
}

struct Seconds {
  uint8_t s, result;
  bool carry, zero;
};

TEST_F(CheckEdges, TheClockSecondsPlusFourInDecimal) {
  const Seconds table[] = {{0x58, 0x62, false, false}, {0x59, 0x63, false, false},
                           {0x96, 0x00, true, true},   {0x05, 0x09, false, false}};
  for (const Seconds &t : table) {
    set8(0x16D0, t.s);
    start();
    call_long(CODE_85EB3B_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x85EB42u);
    EXPECT_EQ(bridges[0].a & 0xFF, t.result) << (int)t.s;
    EXPECT_EQ((bridges[0].p & 0x01) != 0, t.carry) << (int)t.s;
    EXPECT_EQ((bridges[0].p & 0x02) != 0, t.zero) << (int)t.s;
    EXPECT_NE(bridges[0].p & 0x08, 0);  // the decimal flag stays set
  }
}

struct Against6 {
  uint8_t b;
  bool c, z, n;
};

TEST_F(CheckEdges, TheByteC2AgainstSix) {
  const Against6 table[] = {{6, true, true, false}, {5, false, false, true}, {7, true, false, false},
                            {0x87, true, false, true}};
  for (const Against6 &t : table) {
    set8(0x00C2, t.b);
    start();
    call_long(CODE_85ED67_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ((bridges[0].p & 0x01) != 0, t.c) << (int)t.b;
    EXPECT_EQ((bridges[0].p & 0x02) != 0, t.z) << (int)t.b;
    EXPECT_EQ((bridges[0].p & 0x80) != 0, t.n) << (int)t.b;
  }
}

}  // namespace
