// The campaign steps on the canary-WRAM fixture: the result check's verdicts
// and its 8-bit course, the score swap's exchange and abandon, the step
// dispatch and the counter step at their hand-overs, the screen record
// chain, the fill loop's offsets, the cup pair and the short entries.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_campaign_steps/steps_cart.h"
#include "tests/support/game_fixture.h"

namespace {

// Each test presets work RAM, picks the register widths with native(m, x), runs one routine and
// then looks at two things: the machine after the call, and the events in bridges, which hold the
// registers as they stood when native code handed over. The two can differ, because a run may go
// on after a hand-over.
class StepsEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    steps_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    snapshot();
  }
  // The last hand-over (or interpreted jump) the run made.
  const BridgeEvent *last(char kind = 'e') const {
    // Searches from the newest event backwards, so a test that makes several runs without clearing
    // bridges still sees its latest one. The result is null when no event of that kind was made.
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  const BridgeEvent *at(uint32_t target) const {
    // Unlike last(), this gives the earliest event for the target and ignores its kind, so events
    // left from a previous loop pass would be found first.
    for (const BridgeEvent &e : bridges)
      if (e.target == target) return &e;
    return nullptr;
  }
  // Calls from bank $85, as the game's callers do.
  uint32_t near85(RecompFn fn) {
    cpu->pb = 0x85;
    return call_near(fn);
  }
  uint32_t long85(RecompFn fn) {
    // A long call leaves three return bytes on the stack and a near call two. Hence the expected
    // depths kStartS - 3 - n after long85 and kStartS - 2 - n after near85, where n is what the
    // routine itself has pushed.
    cpu->pb = 0x85;
    return call_long(fn);
  }
  // These read the status byte recorded in the event, not the flags left in cpu at the end of the
  // run.
  static bool carry(const BridgeEvent &e) { return e.p & 0x01; }
  static bool zero(const BridgeEvent &e) { return e.p & 0x02; }
  static bool negative(const BridgeEvent &e) { return e.p & 0x80; }
};

struct Result {
  const char *name;
  uint16_t word, home, away;
  uint8_t home_ties, away_ties;
  bool away_wins;
};

TEST_F(StepsEdges, TheResultCheckDecidesByTeamWordScoresAndTieBreaks) {
  // The rows pit the rules against each other. In the first, word $1800 has both team bits and the
  // away score is higher (3 to 0), yet home must win, so the word comes before the scores and bit
  // $1000 before $0800.
  const Result results[] = {
      {"both bits: bit $1000 first", 0x1800, 0, 3, 0, 0, false},
      {"bit $0800: away", 0x0800, 3, 0, 0, 0, true},
      {"level, level ties: home", 0x0000, 2, 2, 4, 4, false},
      {"level, home fewer ties: away", 0x0000, 2, 2, 3, 5, true},
      {"level, home more ties: home", 0x0000, 2, 2, 5, 3, false},
      {"$0100 against $00FF: whole words", 0x0000, 0x0100, 0x00FF, 0, 0, false},
      {"0 against 1: away", 0x0000, 0, 1, 0, 0, true},
      {"bit 7 has no say at 16 bits", 0x0080, 1, 0, 0, 0, false},
  };
  for (const Result &r : results) {
    SCOPED_TRACE(r.name);
    set16(0x0DD0, r.word);
    set16(0x0DA2, r.home);
    set16(0x0EA2, r.away);
    set8(0xD442, r.home_ties);
    set8(0xD443, r.away_ties);
    // Inside the loop and after the inputs, so that changes() reports the routine's own writes and
    // not the preset scores.
    snapshot();
    native(0, 0);
    // Carry starts as the opposite of the expected verdict; a routine that never set it would fail
    // every row.
    cpu->flag_c = !r.away_wins;
    EXPECT_EQ(long85(CODE_85DAD6_M0X0), 0u);
    EXPECT_EQ((bool)cpu->flag_c, r.away_wins);
    EXPECT_FALSE(cpu->flag_m);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(changes().empty());
  }
}

TEST_F(StepsEdges, TheEightBitCheckSetBit7GivesTheAwaySide) {
  set16(0x0DD0, 0x0080);
  snapshot();
  native(1, 1);
  cpu->a = 0x1200;
  EXPECT_EQ(long85(CODE_85DAD6_M1X1), 0u);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_TRUE(cpu->flag_m);
  EXPECT_EQ(cpu->s, kStartS);
  // The mask compares A's high byte, which must stay $12, and bit 7 of the low byte. The low seven
  // bits are left open.
  EXPECT_EQ(cpu->a & 0xFF80, 0x1280);
}

TEST_F(StepsEdges, TheEightBitCheckClearBit7ReturnsNearAndLeavesTheBankByte) {
  rom_put(0x81ADDB, {0x5C});
  // The low byte $35 has bit 7 clear. The high byte $1C holds bits $1000 and $0800, which would
  // decide the match at 16 bits but must not matter here.
  set16(0x0DD0, 0x1C35);
  snapshot();
  native(1, 1);
  cpu->flag_c = 1;
  cpu->a = 0x3400;
  long85(CODE_85DAD6_M1X1);
  // The low byte is $35 EOR $5C = $69, and the high byte $34 is kept, so A ends as $3469.
  EXPECT_EQ(cpu->a, 0x3400 | (0x35 ^ 0x5C));
  EXPECT_TRUE(cpu->flag_c);  // not changed on this path
  // The RTS pulls two bytes of the JSL's three: the bank byte stays.
  EXPECT_EQ(cpu->s, kStartS - 1);
  EXPECT_TRUE(changes().empty());
}

TEST_F(StepsEdges, TheSwapExchangesOnEqualOrHigherAndAbandonsOnLower) {
  struct Swap {
    const char *name;
    uint8_t a, threshold;
    bool exchanged;
  } swaps[] = {{"equal", 8, 8, true}, {"higher", 9, 8, true}, {"lower", 7, 8, false}};
  for (const Swap &s : swaps) {
    SCOPED_TRACE(s.name);
    // Needed for the last row: it expects no event at $85:CDA4, and those of the two exchanging
    // rows would otherwise still be in the list.
    bridges.clear();
    set8(0x0DA2, 3);
    set8(0x0EA2, 1);
    set8(0x0DA0, 0x06);
    // The hand-over is expected with X = 6 from $0DA0 and A = $5B from this byte, so the team
    // number and this address have to be changed together.
    set8(0xDC2C, 0x5B);
    set8(0x0010, s.threshold);
    set16(0x1648, 0x0000);  // no series: $85:CE41 gives A back
    // Starts at 0 so that the $FF checked below must come from this run. It is expected on both
    // courses, before any difference between exchange and abandon.
    set8(0x1285, 0x00);
    // The series test's interpreted rest: carry clear without the series bit.
    callee_effect[0x85CDAB] = [](CpuState *c) { c->flag_c = 0; };
    native(1, 1);
    cpu->a = s.a;
    cpu->x = 0;
    near85(bank_05_CD7B_M1X1);
    EXPECT_EQ(w8(0x1285), 0xFF);
    if (s.exchanged) {
      EXPECT_EQ(w8(0x0DA2), 1);
      EXPECT_EQ(w8(0x0EA2), 3);
      EXPECT_EQ(w8(0x0000), 3);
      const BridgeEvent *e = last();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->target, 0x85CDA4u);
      EXPECT_EQ(e->xr, 0x06);
      EXPECT_EQ(e->y, 0xFF);
      EXPECT_EQ(e->a & 0xFF, 0x5B);
    } else {
      EXPECT_EQ(w8(0x0DA2), 3);
      EXPECT_EQ(w8(0x0EA2), 1);
      EXPECT_EQ(at(0x85CDA4), nullptr);
      // (The stack after the abandon's long return is compared with the
      // interpreter's in the interpreter-match case.)
    }
  }
}

TEST_F(StepsEdges, TheDrawTakesNoRandomByteWithoutTheSeries) {
  callee_effect[0x85CDAB] = [](CpuState *c) { c->flag_c = 0; };
  // Marker values in the two bytes that the series course writes (see the next test); they must
  // survive when there is no series.
  set8(0x0002, 0x77);
  set8(0x00D0, 0x11);
  snapshot();
  native(1, 1);
  cpu->a = 0x0005;
  int draws = 0;
  // The comparison adds 1 for each visit to the block at $05:83F3, so the count stays 0 only if
  // that block is never entered.
  on_block = [&](uint32_t site) { draws += site == 0x0583F3; };
  // $FFFFFFFF is above the 24-bit address range, so no block can match it and the run is not cut
  // short.
  stop_at_block(0xFFFFFFFF, 1);
  near85(bank_05_CE41_M1X1);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(cpu->a & 0xFF, 0x05);
  EXPECT_EQ(w8(0x0002), 0x77);
  EXPECT_EQ(w8(0x00D0), 0x11);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(StepsEdges, TheDrawsDifferenceIsStoredOnlyWhenNotNegative) {
  struct Draw {
    const char *name;
    uint8_t a;
    bool stored;
  } draws[] = {{"5 - 8 = $FD: not stored", 5, false}, {"12 - 8 = 4: stored", 12, true}};
  for (const Draw &d : draws) {
    SCOPED_TRACE(d.name);
    bridges.clear();
    callee_effect[0x85CDAB] = [](CpuState *c) { c->flag_c = 1; };
    set8(0x0010, 8);
    set8(0x0002, 0x77);
    set8(0x00D0, 0x01);
    set8(0x1648, 0x24);
    native(1, 1);
    cpu->a = d.a;
    // The first random byte below $80 at the return point of the first draw.
    on_block = [&](uint32_t site) {
      // Fixes the outcome of the first draw whatever the generator gives. Both A and N are set,
      // because the flag from the real draw would otherwise no longer belong to the value in A.
      if (site == 0x05CE4B) {
        cpu->a = 0x12;
        cpu->flag_n = 0;
      }
    };
    stop_at_block(0xFFFFFFFF, 1);
    near85(bank_05_CE41_M1X1);
    EXPECT_EQ(w8(0x0002), d.stored ? 4 : 0x77);
    EXPECT_EQ(w8(0x00D0), 0x25);  // TSB of the kind byte
    const BridgeEvent *e = last();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, 0x85CE68u);
    EXPECT_LT(e->a & 0xFF, 0x20);
    EXPECT_EQ(e->s, kStartS - 2 - 1);  // the input byte still pushed
    // The stack pointer names the next free byte, so the byte pushed last is at S + 1. The other
    // stack checks here read the same way.
    EXPECT_EQ(w8(e->s + 1), d.a);
  }
}

TEST_F(StepsEdges, TheStepDispatchPicksItsEntryByTheDoubledSelector) {
  // Step 1 returns at once.
  set8(0x1662, 0x01);
  native(1, 1);
  long85(CODE_85C8D8_M1X1);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->a & 0xFF, 2);
  // Table entries are two bytes long, so selector 1 becomes offset 2. Selector $81 doubles to
  // $102, of which 8 bits keep the same 2 and the lost bit goes to carry.
  EXPECT_EQ(cpu->x, 2);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(cpu->s, kStartS);
  // $81 doubles to 2 with carry set.
  set8(0x1662, 0x81);
  native(1, 1);
  long85(CODE_85C8D8_M1X1);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->x, 2);
  EXPECT_TRUE(cpu->flag_c);
  // Step 2: X = twice $1682, D pushed, A's low byte 0.
  set8(0x1662, 0x02);
  set8(0x1682, 0x05);
  native(1, 1);
  // Two different bytes, so that the checks below can tell the order: the high byte is pushed
  // first and the low byte $34 lies on top.
  cpu->d = 0x1234;
  long85(CODE_85C8D8_M1X1);
  const BridgeEvent *e = last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->target, 0x85C913u);
  EXPECT_EQ(e->xr, 0x0A);
  EXPECT_EQ(e->a & 0xFF, 0);
  EXPECT_EQ(e->s, kStartS - 3 - 2);
  EXPECT_EQ(w8(e->s + 1), 0x34);
  EXPECT_EQ(w8(e->s + 2), 0x12);
}

TEST_F(StepsEdges, StepZeroAddsDFToFourTimesTheProgressByte) {
  set8(0x1662, 0x00);
  set8(0x1652, 0x10);
  set16(0x0016, 0x0300);
  native(1, 1);
  long85(CODE_85C8D8_M1X1);
  const BridgeEvent *e = last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->target, steps_cart::kVectorTarget);  // the vector word at $00:A900
  // $10 x 4 = $40, and $40 + $DF = $11F, of which the 8-bit accumulator keeps $1F.
  EXPECT_EQ(e->a & 0xFF, 0x1F);
  EXPECT_FALSE(e->p & 0x40);  // V clear after $40 + $DF
  EXPECT_EQ(e->y, 0x0C);
}

// One row of the counter test: after is the count expected at the hand-over. The flags c and z are
// checked only for the rows that end at $85:CA34.
struct Count {
  const char *name;
  uint8_t count, word, x;
  uint32_t hand_over;
  uint8_t after;
  bool c, z;
};

TEST_F(StepsEdges, TheCounterStepCountsAndBranchesOnTheHomeWord) {
  const Count counts[] = {
      {"third match: C and Z", 2, 0x05, 0, 0x85CA34, 3, true, true},
      {"$FF wraps to 0", 0xFF, 0x05, 2, 0x85CA34, 0, false, false},
      {"entry 2: inside the call, not counted", 0, 0x05, 4, 0x85CA4D, 0, false, false},
      {"bit 7 set", 1, 0x90, 0, 0x85CA6F, 1, false, false},
  };
  for (const Count &k : counts) {
    SCOPED_TRACE(k.name);
    bridges.clear();
    set8(0x1680, k.count);
    set8(0x0DD0, k.word);
    set8(0x0002, 0x77);
    set8(0x0089, 0xF3);
    // The count as the interpreter finds it at the hand-over.
    int count_there = -1;
    // The effect set below captures count_there by reference, and that variable lives for one pass
    // only. Without the clear, an effect from an earlier row could write to a variable that no
    // longer exists.
    callee_effect.clear();
    callee_effect[k.hand_over] = [&](CpuState *) { count_there = w8(0x1680); };
    native(1, 1);
    cpu->a = 0x90;  // A's bits as the bit-7 branch clears them in $89
    cpu->x = k.x;
    long85(CODE_85CA23_M1X1);
    const BridgeEvent *e = at(k.hand_over);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(count_there, k.after);
    EXPECT_EQ(w8(0x0002), 0x00);
    if (k.hand_over == 0x85CA34) {
      EXPECT_EQ(e->a & 0xFF, k.after);
      EXPECT_EQ(carry(*e), k.c);
      EXPECT_EQ(zero(*e), k.z);
      // Y holds the old count doubled in 8 bits: 2 gives 4, and $FF gives $FE.
      EXPECT_EQ(e->y, (uint8_t)(k.count * 2));
    } else if (k.hand_over == 0x85CA4D) {
      EXPECT_EQ(e->y, 0);
      EXPECT_EQ(e->xr, 0);
      EXPECT_EQ(e->a & 0xFF, 0);
    } else {
      // The bits of A are cleared from the byte: $F3 without $90 is $63. Z is clear because the
      // two had bits in common.
      EXPECT_EQ(w8(0x0089), 0x63);
      EXPECT_FALSE(zero(*e));
    }
  }
}

TEST_F(StepsEdges, TheIndexStepReturnsOrHandsOverByDirectPage2C) {
  // $2C = 0: the pushed X comes back as A and X, $1666 untouched.
  set8(0x165C, 0x05);
  set8(0x002C, 0x00);
  // Gives Y a known value in the page step's interpreted rest. Finding $44 in $000A afterwards
  // shows that the store comes after that step returns.
  callee_effect[0x85D262] = [](CpuState *c) { c->y = 0x44; };
  snapshot();
  native(1, 1);
  near85(bank_05_D1F0_M1X1);
  EXPECT_EQ(cpu->x, 0x0A);
  EXPECT_EQ(cpu->a & 0xFF, 0x0A);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(w8(0x000A), 0x44);
  EXPECT_TRUE(unchanged(0x1666, 0x1666));
  // $2C = 9: $1666 := X, A = 0 with Z at $85:D208; the byte stays pushed.
  bridges.clear();
  set8(0x165C, 0x83);
  set8(0x002C, 0x09);
  native(1, 1);
  near85(bank_05_D1F0_M1X1);
  // Looked up by target, since the page step's hand-over comes before the final one that last()
  // returns.
  const BridgeEvent *page = at(0x85D262);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->xr, 0x06);
  EXPECT_TRUE(carry(*page));  // $83 doubled
  const BridgeEvent *e = last();
  EXPECT_EQ(e->target, 0x85D208u);
  EXPECT_EQ(w8(0x1666), 0x06);
  EXPECT_EQ(e->a & 0xFF, 0);
  EXPECT_TRUE(zero(*e));
  EXPECT_EQ(e->s, kStartS - 2 - 1);
}

TEST_F(StepsEdges, ThePageStepStoresDsLowByteAndPushesD) {
  native(1, 1);
  cpu->d = 0x0300;
  // Both halves of A differ from D, so the full $0300 at the hand-over shows that all 16 bits were
  // replaced.
  cpu->a = 0xAB12;
  long85(CODE_85D25B_M1X1);
  const BridgeEvent *e = last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->target, 0x85D262u);
  EXPECT_EQ(e->a, 0x0300);
  EXPECT_EQ(w8(0x0000), 0x00);
  EXPECT_EQ(w8(e->s + 1), 0x00);
  EXPECT_EQ(w8(e->s + 2), 0x03);
}

TEST_F(StepsEdges, TheSetUpMarksDirectPage00ForThePoolTake) {
  set8(0x165C, 0x01);
  set8(0x002C, 0x00);
  int mark = -1;
  // Samples $0000 on entry to the pool take, before that code can change it; -1 would mean the
  // block was never reached. Block sites are written without the top bank bit, so $A4:D4A3 appears
  // as $24D4A3.
  on_block = [&](uint32_t site) {
    if (site == 0x24D4A3) mark = w8(0x0000);
  };
  stop_at_block(0x24D4A3, 1);
  native(1, 1);
  long85(CODE_85D124_M1X1);
  EXPECT_EQ(mark, 0x81);
}

TEST_F(StepsEdges, TheFillLoopWalksTheEntriesLastFirst) {
  // down lists the offsets read from $0D40 and up the offsets into the record table. Count 3
  // starts at 2 x 3 - 2 = 4 and ends after 0. Count 0 starts at $FE and still makes one pass,
  // since the end is tested after the work.
  struct Fill {
    const char *name;
    uint8_t count;
    std::vector<uint8_t> down, up;
    uint8_t down_after, up_after;
  } fills[] = {
      {"three", 3, {4, 2, 0}, {0, 2, 4}, 0xFE, 6},
      {"one", 1, {0}, {0}, 0xFE, 2},
      {"none: one pass at $FE", 0, {0xFE}, {0}, 0xFC, 2},
  };
  for (const Fill &f : fills) {
    SCOPED_TRACE(f.name);
    bridges.clear();
    set8(0x165A, f.count);
    // Each byte equals its own offset, so the values collected in seen are the offsets the loop
    // visited, in order.
    for (int k = 0; k < 256; k++) set8(0x0D40 + k, (uint8_t)k);
    // The conversion's interpreted rest after its 8-bit load of Y: A := n / 2,
    // Y := n.
    std::vector<uint8_t> seen;
    callee_effect[0x85C164] = [&](CpuState *c) {
      seen.push_back((uint8_t)c->a);
      c->y = (uint8_t)c->a;
      c->a = (uint16_t)((c->a & 0xFF00) | (uint8_t)(c->a >> 1));
    };
    native(1, 1);
    cpu->a = 0x0000;
    long85(CODE_85D95B_M1X1);
    EXPECT_EQ(seen, f.down);
    for (size_t k = 0; k < f.up.size(); k++) {
      // The up offset picks a byte directly, so offsets 0, 2 and 4 give the records at $40, $80
      // and $C0.
      const uint16_t rec = steps_cart::kRecords[f.up[k]];
      const uint8_t n = f.down[k];
      // Both results of the conversion are stored doubled. For n = 4, A comes back as 2 and is
      // stored as 4, while Y = 4 is stored as 8. For n = $FE the second wraps to $FC.
      EXPECT_EQ(w8(rec + 0x1A), (uint8_t)((n >> 1) << 1));
      EXPECT_EQ(w8(rec + 0x14), (uint8_t)(n << 1));
    }
    EXPECT_EQ(w8(0x0024), f.down_after);
    EXPECT_EQ(w8(0x0022), f.up_after);
    const BridgeEvent *e = last();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, 0x85D996u);
    EXPECT_EQ(e->a & 0xFF, 0);
  }
}

TEST_F(StepsEdges, TheFieldStepDerivesTheIndexFromTheRowTable) {
  struct Field {
    const char *name;
    uint8_t row_index, column, index;
  } fields[] = {
      {"$30 x 2 + $10, halved", 0, 0x10, 0x38},
      {"$96 x 2 keeps $2C: + $40, halved", 6, 0x40, 0x36},
  };
  for (const Field &f : fields) {
    SCOPED_TRACE(f.name);
    bridges.clear();
    // With D = $0640 the record's fields are direct page offsets: $1A selects the row byte, $14 is
    // the column and $04 receives the index.
    set8(0x0640 + 0x1A, f.row_index);
    set8(0x0640 + 0x14, f.column);
    set8(0xDC00 + f.index, 0x9C);
    native(1, 1);
    cpu->d = 0x0640;
    near85(bank_05_D225_M1X1);
    const BridgeEvent *e = last();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, 0x85D239u);
    EXPECT_EQ(e->xr, f.index);
    EXPECT_EQ(w8(0x0640 + 0x04), f.index);
    EXPECT_EQ(e->a & 0xFF, 0x9C);
    EXPECT_TRUE(negative(*e));
    EXPECT_FALSE(carry(*e));
  }
}

TEST_F(StepsEdges, TheCupPairWritesTwoListEntriesAndOneWord) {
  struct Pair {
    const char *name;
    uint8_t selector, first, second;
  } pairs[] = {{"selector 5: index 2", 5, 0x00, 0x08},
               {"same offsets", 4, 0x20, 0x20},
               {"same positions: the second entry stays", 9, 0x00, 0x08}};
  for (const Pair &p : pairs) {
    SCOPED_TRACE(p.name);
    set8(0x0026, p.selector);
    set8(0x1D40, p.first);
    set8(0x1D42, p.second);
    set8(0x1D44, 0x10);
    set8(0x001C + p.first, 0x0C);
    // With equal offsets this is the same byte as the line above, so it must be given the same
    // value or it would replace the first position.
    set8(0x001C + p.second, p.first == p.second ? 0x0C : 0x2A);
    set16(0x0004 + 0x10, 0xBEEF);
    native(1, 1);
    long85(CODE_85D927_M1X1);
    const int k = p.selector / 2;
    const uint8_t second = p.first == p.second ? 0x0C : 0x2A;
    // Selector 9 gives k = 4, where both tables hold $10. The second write then lands on the
    // first, so only the second can be checked.
    if (steps_cart::kFirstPositions[k] != steps_cart::kSecondPositions[k]) {
      EXPECT_EQ(w8(0xDDB0 + steps_cart::kFirstPositions[k]), 0x0C);
    }
    EXPECT_EQ(w8(0xDDB0 + steps_cart::kSecondPositions[k]), second);
    // The word's address uses the selector as it is, while the position tables use half of it.
    EXPECT_EQ(w16(0x0D40 + p.selector), 0xBEEF);
    EXPECT_FALSE(cpu->flag_m);  // returns with a 16-bit accumulator
    EXPECT_EQ(cpu->x, p.selector);
    EXPECT_EQ(cpu->y, 0x10);
    EXPECT_EQ(cpu->a, 0xBEEF);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(StepsEdges, TheTieOffsetTestPushesAWordForTheInterpretedCode) {
  for (RecompFn fn : {CODE_85C9AC_M1X1, CODE_85C9F4_M1X1}) {
    for (const uint8_t offset : {(uint8_t)0, (uint8_t)7}) {
      SCOPED_TRACE(offset);
      bridges.clear();
      set8(0x165E, offset);
      native(1, 1);
      cpu->a = 0x5A5A;
      // X and Y start nonzero so that the zeros expected for offset 7 must come from the routine.
      cpu->x = 0x33;
      cpu->y = 0x44;
      long85(fn);
      const BridgeEvent *e = last();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->s, kStartS - 3 - 2);
      EXPECT_EQ(w16(e->s + 1), 0x0000);
      if (offset == 0) {
        EXPECT_EQ(e->a & 0xFF, 2);
        EXPECT_FALSE(carry(*e));
      } else {
        EXPECT_EQ(e->xr, 0);
        EXPECT_EQ(e->y, 0);
      }
    }
  }
}

TEST_F(StepsEdges, TheShortEntriesLeaveTheirStatedState) {
  // $85:C929: 0 - 1 gives N and no carry, 1 - 1 gives C and Z.
  set8(0x1662, 0);
  native(1, 1);
  long85(CODE_85C929_M1X1);
  EXPECT_TRUE(negative(*last()));
  EXPECT_FALSE(carry(*last()));
  set8(0x1662, 1);
  native(1, 1);
  long85(CODE_85C929_M1X1);
  EXPECT_TRUE(carry(*last()));
  EXPECT_TRUE(zero(*last()));
  // $85:CCA5: the low four bits of $1656, X and Y pushed.
  set8(0x1656, 0x3C);
  native(1, 1);
  cpu->x = 0x21;
  cpu->y = 0x43;
  long85(CODE_85CCA5_M1X1);
  EXPECT_EQ(last()->a & 0xFF, 0x0C);
  EXPECT_EQ(last()->s, kStartS - 3 - 2);
  // X is pushed before Y, so Y lies on top.
  EXPECT_EQ(w8(last()->s + 2), 0x21);
  EXPECT_EQ(w8(last()->s + 1), 0x43);
  // $85:D60A: D's low byte to $0008, D pushed, A = D's word.
  native(1, 1);
  cpu->d = 0x1200;
  long85(CODE_85D60A_M1X1);
  EXPECT_EQ(w8(0x0008), 0x00);
  EXPECT_EQ(last()->a, 0x1200);
  EXPECT_EQ(w8(last()->s + 2), 0x12);
  EXPECT_EQ(w8(last()->s + 1), 0x00);
  // $85:D590: the pushed status has Z set and N from bit 7 of $14A6.
  set8(0x14A6, 0x9A);
  native(1, 1);
  long85(CODE_85D590_M1X1);
  EXPECT_EQ(last()->target, 0x85D59Du);
  EXPECT_EQ(w8(last()->s + 1) & 0x82, 0x82);
}

TEST_F(StepsEdges, TheNearCallPairReturnsWithNothingChanged) {
  snapshot();
  native(1, 1);
  cpu->a = 0x1357;
  cpu->x = 0x24;
  cpu->y = 0x68;
  long85(CODE_85CE7C_M1X1);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->a, 0x1357);
  EXPECT_EQ(cpu->x, 0x24);
  EXPECT_EQ(cpu->y, 0x68);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(changes().empty());
}

TEST_F(StepsEdges, TheRotateTakesTheSubtractionsCarryIntoBit7) {
  rom_put(0xDDB08F, {0x0F});
  set8(0x40A9, 0x35);
  native(1, 1);
  // Bank $7E makes $40A9 a work RAM address, which the test can preset and read back.
  cpu->db = 0x7E;
  cpu->x = 0;
  cpu->flag_c = 1;
  long85(CODE_85D88E_M1X1);
  const BridgeEvent *e = last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->target, 0x85D898u);
  EXPECT_EQ(e->a & 0xFF, 0xF0);
  // $35 shifted right is $1A, and the carry coming in adds $80. Bit 0 of $35 was 1 and becomes the
  // new carry.
  EXPECT_EQ(w8(0x40A9), 0x9A);  // ($35 >> 1) | $80
  EXPECT_TRUE(carry(*e));      // the old bit 0
  EXPECT_EQ(w8(e->s + 1), 0x7E);
}

TEST_F(StepsEdges, TheOffsetClearComesBeforeTheCountStep) {
  set8(0x165E, 0x05);
  set8(0x0DA0, 0x0A);
  // -1 tells a count step that was never reached from one that found the offset cleared.
  int offset_at_call = -1;
  callee_effect[0x85D8EA] = [&](CpuState *c) {
    offset_at_call = w8(0x165E);
    c->x = 0x08;
  };
  native(1, 1);
  long85(CODE_85D8FE_M1X1);
  EXPECT_EQ(offset_at_call, 0);
  const BridgeEvent *e = last();
  EXPECT_EQ(e->target, 0x85D909u);
  EXPECT_TRUE(carry(*e));
  EXPECT_TRUE(zero(*e));
}

}  // namespace
