// The match situation set-up on the canary-WRAM fixture: where the holder
// byte sends the ball's position, the byte-wide stores of the record, the
// match words, the formation bytes by the whole team number word, and
// situation 7's step. Each run stops at the entry of the service whose
// inputs it checks.
#include <gtest/gtest.h>

#include "recomp/presentation_sequence/presentation_sequence.h"
#include "runtime/host/bridges.h"
#include "tests/recomp_match_situations/situation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class SituationTest : public GameFixture {
 protected:
  // Situation n with the record's holder byte replaced, run to the entry
  // block of `stop` (a service's address with bit 23 clear).
  void run_to(int n, uint32_t stop, int holder = -1) {
    situation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    if (holder >= 0) rom_put(0x8B0000u | (uint16_t)(situation_cart::record_at(n) + 0x0A), {(uint8_t)holder});
    set16(0xE52A, (uint16_t)n);
    snapshot();
    native(0, 0);
    cpu->pb = 0x8B;
    stop_at_block(stop);
    call_long(CODE_8BDA6A_M0X0);
    // The stop's bail stays armed: disarm it for the next run.
    g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    recomp_depth = 0;
  }
};

constexpr uint32_t kTimers = 0x06D200, kPairTest = 0x18FA53, kSides = 0x05AA33;

// Bit 7 of the holder byte names a page: v = $10 gives the page word $0500
// ($C4 = $1000), any other v $1000 ($C4 = v x $100); with bit 7 clear the
// byte goes to $C9 ($C8 cleared) and the page word stays. The ball's
// position goes to +$2A/+$2C of that page as well (with a page word of 0:
// to $002A/$002C).
TEST_F(SituationTest, HolderByteChoosesThePage) {
  struct Row {
    int holder;
    uint16_t page_before, holder_word, page;
    bool byte;
  };
  for (const Row &r : {Row{0x90, 0x1234, 0x1000, 0x0500, false}, Row{0xA3, 0x1234, 0x2300, 0x1000, false},
                       Row{0xFF, 0x1234, 0x7F00, 0x1000, false}, Row{0x80, 0x1234, 0x0000, 0x1000, false},
                       Row{0x05, 0x0A00, 0x7777, 0x0A00, true}, Row{0x7F, 0x0000, 0x7777, 0x0000, true}}) {
    SCOPED_TRACE(r.holder);
    set16(0x00C4, 0x7777);
    set16(0x00C6, r.page_before);
    set16(0x00C8, 0x6666);
    run_to(3, kTimers, r.holder);
    const situation_cart::Record rec = situation_cart::record(3);
    EXPECT_EQ(w16(0x00C4), r.holder_word);
    EXPECT_EQ(w16(0x00C6), r.page);
    EXPECT_EQ(w16(0x00C8), r.byte ? (uint16_t)(r.holder << 8) : 0x6666 & 0xFF00);
    EXPECT_EQ(w16(r.page + 0x2A), rec.ball_x);
    EXPECT_EQ(w16(r.page + 0x2C), rec.ball_y);
    EXPECT_EQ(w16(0x042A), rec.ball_x);
    EXPECT_EQ(w16(0x042C), rec.ball_y);
    EXPECT_EQ(w16(0x11FE), rec.ball_x);
  }
}

// The record's teams, scores, restart and layout bytes are single bytes:
// the bytes above them keep their values; the clock words are words; the
// data bank comes back.
TEST_F(SituationTest, RecordBytesAndWords) {
  for (uint32_t a : {0x0DA1u, 0x0EA1u, 0x0DA3u, 0x0EA3u, 0x0087u, 0x00BBu, 0x00BDu}) set8(a, 0x5C);
  set16(0xE530, 0x0000);
  run_to(5, kTimers);
  const situation_cart::Record rec = situation_cart::record(5);
  EXPECT_EQ(w16(0x0DA0), 0x5C00 | rec.team1);
  EXPECT_EQ(w16(0x0EA0), 0x5C00 | rec.team2);
  EXPECT_EQ(w16(0x0DA2), 0x5C00 | rec.score1);
  EXPECT_EQ(w16(0x0EA2), 0x5C00 | rec.score2);
  EXPECT_EQ(w16(0x00BA), 0x5C00 | rec.restart);
  EXPECT_EQ(w16(0x00BC), 0x5C00 | rec.restart);
  EXPECT_EQ(w16(0x0086), 0x5C00 | rec.layout);
  EXPECT_EQ(w16(0x16D0), rec.clock);
  EXPECT_EQ(w16(0x16D2), rec.display);
  EXPECT_EQ(w16(0x1E54), 0xFFFF);  // $7E:E530 - 1
  EXPECT_EQ(cpu->db, 0x81);
}

// The match words, with $1E58 the low byte of the situation's scene entry.
TEST_F(SituationTest, MatchWords) {
  run_to(9, kPairTest);
  EXPECT_EQ(w16(0x1E58), situation_cart::scene(9));
  EXPECT_EQ(w16(0x11E6), 0);
  EXPECT_EQ(w16(0x1E6C), 0xFFFF);
  EXPECT_EQ(w16(0x1E6E), 0xFFFF);
  for (uint32_t a : {0x00A8u, 0x1E4Cu, 0x1E5Au}) EXPECT_EQ(w16(a), 1) << a;
  for (uint32_t a : {0x1E4Au, 0x1E50u, 0x1E52u, 0x0DA4u}) EXPECT_EQ(w16(a), 0) << a;
  EXPECT_EQ(w16(0x0EA4), 0x8003);
}

// A team's formation byte comes by the whole number word: the high byte
// that the record leaves is part of the index.
TEST_F(SituationTest, FormationByTheNumberWord) {
  for (uint8_t high : {0x00, 0x01}) {
    SCOPED_TRACE(high);
    set8(0x0DA1, high);
    set8(0x0EA1, high);
    run_to(2, kSides);
    const situation_cart::Record rec = situation_cart::record(2);
    EXPECT_EQ(w16(0x0DA6), situation_cart::formation(high << 8 | rec.team1));
    EXPECT_EQ(w16(0x0EA6), situation_cart::formation(high << 8 | rec.team2));
  }
}

// Situation 7's step sets both +$E8 words; every other situation's leaves
// them.
TEST_F(SituationTest, SeventhSituationStep) {
  situation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  for (int n = 0; n < situation_cart::kSituations; n++) {
    SCOPED_TRACE(n);
    set16(0xE52A, (uint16_t)n);
    set16(0x0DE8, 0x1111);
    set16(0x0EE8, 0x2222);
    native(0, 0);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_long(CODE_8BDBBB_M0X0), 0u);
    EXPECT_EQ(w16(0x0DE8), n == 7 ? 0x0300 : 0x1111);
    EXPECT_EQ(w16(0x0EE8), n == 7 ? 0x0500 : 0x2222);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// Through every service to the long jump: both teams' +$E8 words from the
// ball's x with the team's page in D (team 2's control word $8003 takes
// the pitch length minus it, the length the stadium constructor set before),
// situation 7's step over them, $0DFE, the word
// for $83:C593 in direct page $78, and D and the data bank as they were.
TEST_F(SituationTest, ServicesToTheLongJump) {
  for (int n : {7, 8}) {
    SCOPED_TRACE(n);
    run_to(n, 0x03C593);
    const situation_cart::Record rec = situation_cart::record(n);
    EXPECT_EQ(w16(0x0DE8), n == 7 ? 0x0300 : rec.ball_x);
    EXPECT_EQ(w16(0x0EE8), n == 7 ? 0x0500 : (uint16_t)(w16(0x12A2) - rec.ball_x));
    EXPECT_EQ(w16(0x0DFE), 0x0808);
    EXPECT_EQ(w16(0x0078), situation_cart::word78(n));
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

}  // namespace
