// The foul and card decision on the canary-WRAM fixture: the early
// returns, the card choice on the relief bits, the sending-off with few
// players left, the no-foul branch and the table bit; what each path writes
// and which routines of other packages it asks for.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/object_aiming/aim_foul.h"
#include "tests/recomp_aim_foul/aim_foul_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kFouled = 0x0500;
constexpr uint16_t kRival = 0x1000;

class FoulTest : public GameFixture {
 protected:
  // The answers of the interpreted routines of other packages.
  uint16_t relief = 0, count = 10;
  bool position = false, second_booking = false;

  void SetUp() override {
    GameFixture::SetUp();
    aim_foul_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    install_recorders();
    // The card routines of bank $83 run natively: the site hook (a stop
    // that never comes arms it) records their entries, and the blocks
    // after their calls set the answers the rows choose.
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      switch (site) {
        case 0x03D1D6:
        case 0x03D1A0:
        case 0x03D153:
        case 0x03D14D:
          entered.push_back(site);
          break;
        case 0x06D8F1:  // the commentary requests, native too
        case 0x06DDCB:
          entered.push_back(site);
          request_d = cpu->d;
          break;
        case 0x00F089:  // after $83:D1D6 (calls at $80:F085 and $80:F0AE)
        case 0x00F0B2:
          set16(cpu->d + 0x4A, relief);
          set16(cpu->d + 0x4C, count);
          break;
        case 0x00F0B6:  // after $83:D1A0
          cpu->flag_c = position;
          break;
        case 0x00F0D0:  // after $83:D153
          cpu->flag_c = second_booking;
          break;
        default:
          break;
      }
    };
  }
  std::vector<uint32_t> entered;  // entries of the card routines and the requests, by site
  uint16_t request_d = 0xFFFF;    // D at the last request's entry

  // The two players (the rival on team 2 unless `rival_team` says other),
  // the challenge word, the class, the ball word and the options.
  void challenge(uint16_t word, uint16_t klass, uint16_t ball, uint16_t rival_team = 0x0E00) {
    const uint16_t own = rival_team == 0x0E00 ? 0x0D00 : 0x0E00;
    set16(kFouled + 0x76, kRival);
    set16(kFouled + 0x78, word);
    set16(kFouled + 0x86, klass);
    set16(kFouled + 0x9A, own);
    set16(kRival + 0x9A, rival_team);
    set16(kRival + 0x88, own);
    set16(kRival + 0x68, 4);
    set16(0x11FA, ball);
    set16(0x1E50, 0);
    set16(0x1E52, 0);
    set16(0x1E58, 0);
    set16(0x0076, 0);  // $0077 and $0078: bit 15 of $0077 clear, $0078 AND 3 = 0
    set16(0x0078, 0);
    set16(0x00BA, 0);
    set16(0x0DD0, 0);
    set16(0x0ED0, 0);
    set16(0xD854, 0);
    set16(0x0DAE, 0x0000);
    set16(0x0EAE, 0x0000);
    set16(0x19D2, 0x0800);
    set16(0x04DE, 0x0800);
    set16(0x12DE, 0x00EE);
    set16(0x12F6, 0x0100);
    set8(0x004C, 0);  // an empty sound queue
    set8(0x004E, 0);
    set8(0x004F, 0);
  }
  uint32_t run() {
    native(0, 0);
    cpu->d = kFouled;
    bridges.clear();
    entered.clear();
    snapshot();
    return call_long(CODE_80F005_M0X0);
  }
  bool called(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'c' && (b.target & 0x7FFFFF) == (target & 0x7FFFFF)) return true;
    for (uint32_t site : entered)
      if (site == (target & 0x7FFFFF)) return true;
    return false;
  }
  bool called_bank_83() const {
    for (const BridgeEvent &b : bridges)
      if ((b.target & 0x7F0000) == 0x030000) return true;
    return !entered.empty();
  }
  // The stoppage words of a foul, the sound commands and D kept.
  void expect_free_kick(uint16_t kind) {
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_EQ(w16(0x00BA), kind);
    EXPECT_EQ(w16(0x00C4), kRival);
    EXPECT_EQ(w16(0x00C6), kFouled);
    EXPECT_EQ(w16(0x04DE) & 0x0800, 0);
    EXPECT_EQ(w8(0xE680), 0x28);
    EXPECT_EQ(w8(0xE681), 0x17);
    EXPECT_EQ(w8(0xE682), 0x42);
    EXPECT_EQ(cpu->d, kFouled);
  }
};

// Fouls off, a stoppage pending, a same-side challenge and a challenge
// that is never a foul return carry clear with only bit 11 of $19D2
// cleared.
TEST_F(FoulTest, EarlyReturnsClearOnlyTheCardRulesBit) {
  struct Row {
    const char *what;
    uint16_t fouls, stoppage, rival_team, word, ball;
  };
  const Row rows[] = {
      {"fouls off", 1, 0, 0x0E00, 0x4000, 0},
      {"stoppage", 0, 3, 0x0E00, 0x4000, 0},
      {"same side", 0, 0, 0x0D00, 0x4000, 0},
      {"never", 0, 0, 0x0E00, 0xC000, 0},
      {"never, owner bit", 0, 0, 0x0E00, 0x8000, 0x0080},
  };
  for (const Row &r : rows) {
    challenge(r.word, 0, r.ball, r.rival_team);
    set16(0x1E50, r.fouls);
    set16(0x00BA, r.stoppage);
    if (r.rival_team == 0x0D00) set16(kFouled + 0x9A, 0x0D00);
    ASSERT_EQ(run(), 0u) << r.what;
    EXPECT_EQ(cpu->flag_c, 0) << r.what;
    EXPECT_EQ(w16(0x19D2), 0x0000) << r.what;
    EXPECT_TRUE(bridges.empty()) << r.what;
    expect_changes_within({{0x19D2, 0x19D3}});
  }
}

// With the cards option on, a challenge with bit 14 becomes a free kick
// without consulting the player count: $12DE stays, no card bits.
TEST_F(FoulTest, CardsOffGivesAFreeKickWithoutACard) {
  for (uint16_t team1 : {0x0000, 0x0800, 0x1000}) {
    challenge(0x4000, 0, 0);
    set16(0x1E52, 1);
    set16(0x0DD0, team1);
    ASSERT_EQ(run(), 0u);
    expect_free_kick(team1 ? 6 : 3);
    EXPECT_FALSE(called_bank_83());
    EXPECT_EQ(w16(0x12DE), 0x00EE);
    EXPECT_EQ(w16(0x19D2), 0x0000);
    EXPECT_EQ(w16(0x04DE), 0x0000);
  }
}

// The card choice: the relief bits of the player count, the position test
// and a booking that is the second one.
TEST_F(FoulTest, CardChoiceFollowsTheReliefBits) {
  struct Row {
    const char *what;
    uint16_t relief;
    bool position, second;
    uint16_t card;  // $12DE
    uint16_t flags04de, flags19d2;
    uint8_t bookings, sendings;  // the rival side's counters after
    bool send_off_call, booking_call;
  };
  const Row rows[] = {
      {"direct sending-off", 0, false, false, 2, 0x6000, 0x0900, 0, 1, true, false},
      {"relief from the sending-off", 1, false, false, 1, 0x4000, 0x0A00, 1, 0, false, true},
      {"no card at all", 3, false, false, 0, 0x0000, 0x0800, 0, 0, false, false},
      {"position: booking", 0, true, false, 1, 0x4000, 0x0A00, 1, 0, false, true},
      {"position: bit 0 ignored", 1, true, false, 1, 0x4000, 0x0A00, 1, 0, false, true},
      {"position: no card", 2, true, false, 0, 0x0000, 0x0800, 0, 0, false, false},
      {"second booking", 0, true, true, 2, 0x6000, 0x0900, 0, 1, false, true},
  };
  for (const Row &r : rows) {
    challenge(0x4000, 0, 0);
    relief = r.relief;
    position = r.position;
    second_booking = r.second;
    ASSERT_EQ(run(), 0u) << r.what;
    expect_free_kick(3);
    EXPECT_EQ(w16(0x12DE), r.card) << r.what;
    EXPECT_EQ(w16(0x04DE), r.flags04de) << r.what;
    EXPECT_EQ(w16(0x19D2), r.flags19d2) << r.what;
    EXPECT_EQ(w8(0x0EAE), r.bookings) << r.what;
    EXPECT_EQ(w8(0x0EAF), r.sendings) << r.what;
    EXPECT_EQ(called(0x83D14D), r.send_off_call) << r.what;
    EXPECT_EQ(called(0x83D153), r.booking_call) << r.what;
    EXPECT_TRUE(called(0x83D1A0)) << r.what;
  }
}

// A sending-off while fewer than 8 players are available marks the
// challenger's side with bit 11 and the other side with bit 12, so team 1's
// word then gives the restart kind 6 whichever side the challenger is on.
TEST_F(FoulTest, SendingOffWithFewPlayersMarksBothSides) {
  struct Row {
    uint16_t rival_team, count;
    uint16_t want_0dd0, want_0ed0, kind;
  };
  const Row rows[] = {
      {0x0E00, 7, 0x1000, 0x0800, 6},
      {0x0D00, 7, 0x0800, 0x1000, 6},
      {0x0E00, 8, 0x0000, 0x0000, 3},
      {0x0E00, 0, 0x1000, 0x0800, 6},
  };
  for (const Row &r : rows) {
    challenge(0x4000, 0, 0, r.rival_team);
    count = r.count;
    ASSERT_EQ(run(), 0u);
    expect_free_kick(r.kind);
    EXPECT_EQ(w16(0x0DD0), r.want_0dd0);
    EXPECT_EQ(w16(0x0ED0), r.want_0ed0);
    EXPECT_EQ(w16(0x12DE), 2);
  }
}

// The counters of bookings and sendings-off stay at $FF.
TEST_F(FoulTest, CountersStayAtFF) {
  challenge(0x4000, 0, 0);
  set16(0x0EAE, 0xFFFF);
  ASSERT_EQ(run(), 0u);
  EXPECT_EQ(w16(0x0EAE), 0xFFFF);
  challenge(0x4000, 0, 0);
  set16(0x0EAE, 0xFFFF);
  relief = 1;
  ASSERT_EQ(run(), 0u);
  EXPECT_EQ(w16(0x0EAE), 0xFFFF);
}

// With the ball-owner bit set a goalkeeper challenger goes straight to the
// card choice (no card-rules bit); another challenger is judged by the
// table bit and bit 6 of the ball word.
TEST_F(FoulTest, OwnerBitPaths) {
  struct Row {
    const char *what;
    uint16_t ball, slot, sum;  // sum: $0078; Y = sum, table bit set for Y = 0 and 3
    bool card_choice, send_off;  // reaches the count and the card choice; a direct sending-off
  };
  const Row rows[] = {
      {"goalkeeper", 0x0080, 0, 1, true, true},
      {"bit 6, r 1", 0x00C0, 4, 0, true, true},
      {"bit 6, r 0", 0x00C0, 4, 1, true, false},
      {"r 1", 0x0080, 4, 3, true, false},
      {"r 0", 0x0080, 4, 2, false, false},
  };
  for (const Row &r : rows) {
    challenge(0, 0, r.ball);
    set16(kRival + 0x68, r.slot);
    set16(0x0078, r.sum);
    ASSERT_EQ(run(), 0u) << r.what;
    expect_free_kick(3);
    EXPECT_EQ(w16(0x19D2) & 0x0800, 0) << r.what;
    EXPECT_TRUE(called(0x83D1D6)) << r.what;
    EXPECT_EQ(called(0x83D1A0), r.slot == 0) << r.what;
    EXPECT_EQ(called(0x83D14D), r.send_off) << r.what;
    EXPECT_EQ(w16(0x12DE), r.card_choice ? (r.send_off ? 2 : 1) : 0) << r.what;
  }
}

// The no-foul branch: bit 8 of $12F6 cleared and set again only for kind 2
// with bit 15 of $0077 clear; "No Foul" is asked for with D = 0.
TEST_F(FoulTest, NoFoulKeepsBit8OfRestartWordOnlyForKind2) {
  struct Row {
    uint16_t word;
    bool keep;
    uint16_t want;
  };
  const Row rows[] = {{0x2002, false, 0x0100}, {0x2002, true, 0x0000}, {0x2003, false, 0x0000}, {0x2012, false, 0x0100}};
  for (const Row &r : rows) {
    challenge(r.word, 0, 0);
    set16(0x0078, (uint16_t)(r.keep ? 0x0081 : 0x0001));  // Y = 1: table bit clear
    ASSERT_EQ(run(), 0u);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(w16(0x12F6), r.want);
    EXPECT_EQ(entered, std::vector<uint32_t>{0x06D8F1u});
    EXPECT_EQ(request_d, 0);
    EXPECT_EQ(cpu->d, kFouled);
    expect_changes_within({{0x19D2, 0x19D3}, {0x12F6, 0x12F7}, {kFouled + 0x40, kFouled + 0x41}});
  }
}

// A class of 3 or more (bits 0-6) leaves the foul to the table bit; below 3
// there is none.
TEST_F(FoulTest, ClassLeavesTheFoulToTheTableBit) {
  struct Row {
    uint16_t klass, sum;
    bool foul, no_foul_call;
  };
  const Row rows[] = {{0x0002, 0, false, false}, {0x0082, 0, false, false}, {0x0003, 0, true, false},
                      {0x007F, 3, true, false}, {0x0003, 1, false, true}};
  for (const Row &r : rows) {
    challenge(0, r.klass, 0);
    set16(0x0078, r.sum);
    set16(0xD854, 1);
    ASSERT_EQ(run(), 0u);
    EXPECT_EQ(cpu->flag_c, r.foul ? 1 : 0) << r.klass;
    EXPECT_EQ(called(0x86D8F1), r.no_foul_call) << r.klass;
    EXPECT_EQ(called(0x86DDCB), r.foul) << r.klass;
    if (r.foul) {
      expect_free_kick(3);
      EXPECT_EQ(w16(0x12DE), 0x00EE);  // no card considered
    }
  }
}

// The table bit's index: 4 x $1E58 + ($0078 AND 3), the sum following the
// decimal flag.
TEST_F(FoulTest, TableBitIndex) {
  struct Row {
    uint16_t option, sum;
    bool decimal;
    uint16_t y;
  };
  const Row rows[] = {{0, 0, false, 0}, {1, 7, false, 7}, {2, 3, false, 11}, {2, 3, true, 0x11}, {3, 0xFFFE, false, 14}};
  for (const Row &r : rows) {
    native(0, 0);
    cpu->d = kFouled;
    cpu->flag_d = r.decimal;
    set16(0x1E58, r.option);
    set16(0x0078, r.sum);
    ASSERT_EQ(call_near(bank_00_F16C_M0X0), 0u);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->a, aim_foul_cart::decision_word(r.y));
    EXPECT_EQ(cpu->flag_n, (aim_foul_cart::decision_word(r.y) >> 15) & 1);
    EXPECT_EQ(w16(kFouled + 0x40), (uint16_t)(r.option * 4));
  }
}

// With 8-bit registers LDA #$0800 reads as LDA #$00 and PHP: past the early
// tests the interpreter takes over at $80:F023 with P still pushed, and an
// early return's RTL pulls P as the low byte of its address, so it leaves
// through the return protocol's mismatch.
TEST_F(FoulTest, EightBitEntryHandsOverAfterTheBallWordTest) {
  challenge(0x4000, 0, 0);
  set16(kRival + 0x9A, 0x0E10);
  native(1, 1);
  cpu->d = kFouled;
  bridges.clear();
  ASSERT_EQ(call_long(CODE_80F005_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F023u);
  EXPECT_EQ(bridges[0].s, (uint16_t)(kStartS - 3 - 1));  // the return address and P
  challenge(0x4000, 0, 0);
  set16(0x1E50, 2);
  native(1, 1);
  cpu->d = kFouled;
  bridges.clear();
  call_long(CODE_80F005_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'x');
  EXPECT_EQ(bridges[0].site & 0xFFFF, 0xF046u);
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(w16(0x19D2), 0x0800);  // TRB with A = $00: nothing cleared
}

}  // namespace
