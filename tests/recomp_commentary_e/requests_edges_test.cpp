// The one-event requests from $86:D84D on the canary-WRAM fixture: the
// gates of "No Foul", the two-word choices by bit 0 alone, the free-kick
// and end-of-period cues (words pushed alone, sounds in their place), the
// whistle and stadium cues by the match type, the offside's order of
// events, the cards, the queue-checked 8-bit requests and their width
// guards, and the foul's chain of hand-overs. The queue routines, the
// queue check and the emptying run natively (seen at their entries, the
// 8-bit check's answer given at its hand-over), as do the sound queue and
// the stadium sound. The push records each word in $14EA; the canary gates
// keep the queue itself shut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recomp/commentary/commentary.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kPush = 0x86D482;
constexpr uint32_t kSubmit = 0x86D4A9;
constexpr uint32_t kCheckRest = 0x86D70E;  // the 8-bit queue check's hand-over
constexpr uint32_t kEmpty = 0x86D46D;
constexpr uint32_t kEmptyRest = 0x86D472;  // the 8-bit emptying's hand-over
constexpr uint32_t kSoundQueue = 0x00BF05;  // the native queue's entry site
constexpr uint32_t kStadiumSound = 0x00B2E2;

class RequestEdges : public GameFixture {
 protected:
  // Everything the request did, in order: "s33" a sound command, "p B7" a
  // bare push, "w 12" a submission, "e" the emptying, "b" the stadium
  // sound's entry.
  std::vector<std::string> events;

  static std::string hex(uint16_t v) {
    char b[8];
    snprintf(b, sizeof b, "%X", v);
    return b;
  }
  void start(int m, int x) {
    native(m, x);
    bridges.clear();
    events.clear();
    on_block = [this](uint32_t site) {
      if (site == kSoundQueue) events.push_back("s" + hex((uint16_t)(cpu->a & (cpu->flag_m ? 0xFF : 0xFFFF))));
      if (site == kStadiumSound) events.push_back("b");
      // The queue routines run natively: seen at their entries (the
      // submission's own push, returning to $86:D4AC, is the submission's).
      if (site == (kPush & 0x7FFFFF) && !(w8(cpu->s + 1) == 0xAB && w8(cpu->s + 2) == 0xD4))
        events.push_back("p " + hex(cpu->a));
      if (site == (kSubmit & 0x7FFFFF)) events.push_back("w " + hex(cpu->a));
      if (site == (kEmpty & 0x7FFFFF)) events.push_back("e");
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  }
  // The queue check answers `a` (its Z flag from the answer's width): its
  // 8-bit copy hands over at $86:D70E, where the interpreter would finish it.
  void check_answers(uint16_t a) {
    callee_effect[kCheckRest] = [a](CpuState *c) {
      c->a = a;
      c->flag_z = (uint8_t)((c->flag_m ? (a & 0xFF) : a) == 0);
    };
  }
  // The hand-overs the request made, in order (the queue routines' own, the
  // 8-bit check's at $86:D70E and the emptying's at $86:D472, are theirs).
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && (b.target & 0x7FFFFF) != (kCheckRest & 0x7FFFFF) &&
          (b.target & 0x7FFFFF) != (kEmptyRest & 0x7FFFFF))
        out.push_back(b.target & 0xFFFFFF);
    return out;
  }
};

using Events = std::vector<std::string>;

// "No Foul" only with fewer than two words queued (the offset compared
// unsigned, so $8000 is many), $1E50 zero and bit 0 of the frame set.
TEST_F(RequestEdges, NoFoulGates) {
  struct Row {
    uint16_t queued, w1e50, frame;
    bool says;
  } rows[] = {
      {2, 0, 1, true},      {0, 0, 0xFFFF, true},   {3, 0, 0x8001, true}, {4, 0, 1, false},
      {0x8000, 0, 1, false}, {0xFFFE, 0, 1, false}, {2, 1, 1, false},     {2, 0x8000, 1, false},
      {2, 0, 0, false},     {2, 0, 0xFFFE, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.queued << " " << r.w1e50 << " " << r.frame);
    start(0, 0);
    set16(0x17A2, r.queued);
    set16(0x1E50, r.w1e50);
    set16(0x003A, r.frame);
    snapshot();
    EXPECT_EQ(call_long(CODE_86D8F1_M0X0), 0u);
    EXPECT_EQ(events, r.says ? Events{"w 60"} : Events{});
    expect_changes_within({{0x14EA, 0x14EB}});
  }
}

// The two-word requests choose by bit 0 of the frame counter alone.
TEST_F(RequestEdges, TwoWordChoicesByBitZero) {
  struct Req {
    const char *name;
    RecompFn fn;
    uint16_t odd, even;
  } reqs[] = {
      {"D8C3", CODE_86D8C3_M0X0, 0x00BD, 0x004B},
      {"D8D6", CODE_86D8D6_M0X0, 0x00DE, 0x004E},
      {"D94E", CODE_86D94E_M0X0, 0x00C9, 0x000C},
  };
  for (const Req &q : reqs) {
    for (uint16_t frame : {0x0000, 0x0001, 0xFFFE, 0xFFFF, 0x7FFF, 0x8000}) {
      SCOPED_TRACE(testing::Message() << q.name << " frame " << std::hex << frame);
      start(0, 0);
      set16(0x003A, frame);
      snapshot();
      EXPECT_EQ(call_long(q.fn), 0u);
      EXPECT_EQ(events, Events{"w " + hex((frame & 1) ? q.odd : q.even)});
      expect_changes_within({{0x14EA, 0x14EB}});
    }
  }
}

// The free-kick cue and the end-of-period cue: a word pushed alone (never
// the closing word) when $7E:D854 is non-zero (tested whole), else the
// sound command in its place.
TEST_F(RequestEdges, FreeKickAndPeriodCues) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t period, kick;
    Events want;
  } rows[] = {
      {"D962 zero", CODE_86D962_M0X0, 1, 0x0000, {"s15"}},
      {"D962 $0001", CODE_86D962_M0X0, 1, 0x0001, {"p B7"}},
      {"D962 $0100", CODE_86D962_M0X0, 1, 0x0100, {"p B7"}},
      {"D962 $8000", CODE_86D962_M0X0, 1, 0x8000, {"p B7"}},
      {"DC03 period 0, zero", CODE_86DC03_M0X0, 0, 0x0000, {"s15"}},
      {"DC03 period 2, set", CODE_86DC03_M0X0, 2, 0x0100, {"p B7"}},
      {"DC03 period $FFFE, set", CODE_86DC03_M0X0, 0xFFFE, 0x8000, {"p B7"}},
      {"DC03 period 1, zero", CODE_86DC03_M0X0, 1, 0x0000, {"s16"}},
      {"DC03 period 1, set", CODE_86DC03_M0X0, 1, 0x0001, {"p BA"}},
      {"DC03 period 3, $0100", CODE_86DC03_M0X0, 3, 0x0100, {"p BA"}},
      {"DC03 period $8001, zero", CODE_86DC03_M0X0, 0x8001, 0x0000, {"s16"}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0x00A8, r.period);
    set16(0xD854, r.kick);
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(events, r.want);
    EXPECT_EQ(cpu->s, kStartS);  // the jumps return through the one RTL
  }
}

// The whistle cues act only for the match types below 4 (unsigned); the
// stadium cue does nothing at all while $17CC is zero, else sound $33, the
// stadium's own sound (which clears $17CC) and the whistle.
TEST_F(RequestEdges, WhistleAndStadiumCues) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t type, flag;
    Events want;
  } rows[] = {
      {"DC7E type 0", CODE_86DC7E_M0X0, 0, 0, {"s6"}},
      {"DC7E type 3", CODE_86DC7E_M0X0, 3, 0, {"s6"}},
      {"DC7E type 4", CODE_86DC7E_M0X0, 4, 0, {}},
      {"DC7E type 5", CODE_86DC7E_M0X0, 5, 0, {}},
      {"DC7E type $8000", CODE_86DC7E_M0X0, 0x8000, 0, {}},
      {"DC8E type 3", CODE_86DC8E_M0X0, 3, 0, {"s33", "s6"}},
      {"DC8E type 4", CODE_86DC8E_M0X0, 4, 0, {}},
      {"DC8E type $FFFF", CODE_86DC8E_M0X0, 0xFFFF, 0, {}},
      {"DC46 flag clear", CODE_86DC46_M0X0, 2, 0, {}},
      {"DC46 type 2", CODE_86DC46_M0X0, 2, 0x0100, {"s33", "b", "s75", "s6"}},
      {"DC46 type 4", CODE_86DC46_M0X0, 4, 0x8000, {"s33", "b", "s75"}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0x00E8, r.type);
    set16(0x17CC, r.flag);
    set16(0x0086, 5);
    rom_word(0x819244 + 2 * 5, 0x0075);
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(events, r.want);
    EXPECT_EQ(w16(0x17CC), 0u + (r.flag && r.want.empty() ? r.flag : 0));
    if (r.want.empty()) {
      EXPECT_TRUE(bridges.empty());
      expect_changes_within({{0x14EA, 0x14EB}});
    }
  }
}

// The offside empties the queue first, then the free-kick cue, the whistle
// cues of an ordinary match and its word; the red card queues its two
// sounds before its two words; the yellow card its sound before its word.
TEST_F(RequestEdges, OffsideAndCardsOrder) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t kick, type;
    Events want;
  } rows[] = {
      {"D972 sound, type 3", CODE_86D972_M0X0, 0, 3, {"e", "s15", "s33", "s6", "w 12"}},
      {"D972 word, type 3", CODE_86D972_M0X0, 1, 3, {"e", "p B7", "s33", "s6", "w 12"}},
      {"D972 word, type 4", CODE_86D972_M0X0, 0x8000, 4, {"e", "p B7", "w 12"}},
      {"D92E", CODE_86D92E_M0X0, 0, 0, {"s33", "s41", "w 7E", "w 81"}},
      {"D920", CODE_86D920_M0X0, 0, 0, {"s33", "w 7B"}},
      {"D985", CODE_86D985_M0X0, 0, 0, {"w C"}},
      {"DB4F", CODE_86DB4F_M0X0, 0, 0, {"w 15"}},
      {"DDC6", CODE_86DDC6_M0X0, 0, 0, {"p B4"}},
      {"DDCB", CODE_86DDCB_M0X0, 0, 0, {"p B7"}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0xD854, r.kick);
    set16(0x00E8, r.type);
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(events, r.want);
  }
}

// The queue-checked requests exist only with 8-bit registers: a non-zero
// check returns at once through their RTL; a zero one runs on to the
// stated hand-over. "You Win" also keeps quiet while the low byte of its
// repeat guard is set ($0100 reads as zero at 8 bits).
TEST_F(RequestEdges, QueueCheckedRequestsAtEightBits) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t check, guard;
    uint32_t hand_over;  // 0: returned at once
    uint8_t a;           // A's low byte at the hand-over
  } rows[] = {
      {"D84D busy", CODE_86D84D_M1X1, 1, 0, 0, 0},
      {"D84D check $0100", CODE_86D84D_M1X1, 0x0100, 0, 0x86D857, 1},
      {"D866 busy", CODE_86D866_M1X1, 0x00AB, 0, 0, 0},
      {"D866 idle", CODE_86D866_M1X1, 0, 0, 0x86D86D, 0x30},
      {"D870 idle", CODE_86D870_M1X1, 0, 0, 0x86D877, 0x33},
      {"D87A guard $0001", CODE_86D87A_M1X1, 0, 0x0001, 0, 0},
      {"D87A guard $0100", CODE_86D87A_M1X1, 0, 0x0100, 0x86D886, 0x3C},
      {"D87A busy", CODE_86D87A_M1X1, 2, 0, 0, 0},
      {"D89E idle", CODE_86D89E_M1X1, 0, 0, 0x86D8A8, 1},
      {"D89E busy", CODE_86D89E_M1X1, 0x80, 0, 0, 0},
      {"D8B7 idle", CODE_86D8B7_M1X1, 0, 0, 0x86D8BE, 0x8A},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(1, 1);
    check_answers(r.check);
    set16(0x003A, 0x0003);
    set16(0x14F8, r.guard);
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    const std::vector<uint32_t> h = hand_overs();
    if (r.hand_over) {
      ASSERT_EQ(h.size(), 1u);
      EXPECT_EQ(h[0], r.hand_over);
      EXPECT_EQ(bridges.back().a & 0xFF, r.a);
    } else {
      EXPECT_TRUE(h.empty());
      EXPECT_EQ(cpu->s, kStartS);
    }
    expect_changes_within({{0x14EA, 0x14EB}});
  }
}

// A queue check that comes back with a 16-bit accumulator sends the 8-bit
// request to the interpreter at the check's return point, where the bytes
// read by that width (in the program bank, which this fixture's call
// leaves at $80: only the offset is compared).
TEST_F(RequestEdges, QueueCheckWidthGuard) {
  struct Row {
    RecompFn fn;
    uint32_t resume;
  } rows[] = {{CODE_86D84D_M1X1, 0x86D850}, {CODE_86D866_M1X1, 0x86D869}, {CODE_86D87A_M1X1, 0x86D87D},
              {CODE_86D8B7_M1X1, 0x86D8BA}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.resume);
    start(1, 1);
    callee_effect[kCheckRest] = [](CpuState *c) {
      c->flag_m = 0;
      c->a = 0;
      c->flag_z = 1;
    };
    EXPECT_EQ(call_long(r.fn), 0u);
    const std::vector<uint32_t> h = hand_overs();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0] & 0xFFFF, r.resume & 0xFFFF);
  }
}

// The foul with a penalty: the booking list's start hands over at
// $86:DD0D (Y = the booked page, X pushed), the foul sound's at $86:DC60,
// the emptying, then "Foul!" hands over at $86:D91B; back in the penalty
// request LDA #$0F hands over at $86:D8EC.
TEST_F(RequestEdges, FoulChainOfHandOvers) {
  start(1, 1);
  set16(0x00C4, 0x0905);
  set16(0xD7F4, 0x005F);
  set16(0x00E8, 0x0003);
  cpu->x = 0x0042;
  EXPECT_EQ(call_long(CODE_86D8E6_M1X1), 0u);
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0x86DD0D, 0x86DC60, 0x86D91B, 0x86D8EC}));
  ASSERT_GE(bridges.size(), 4u);
  EXPECT_EQ(bridges[0].y & 0xFF, 0x05);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x5F);
  EXPECT_NE(bridges[0].p & 0x02, 0);  // CMP #$5F: equal
  EXPECT_EQ(events, Events{"e"});
}

}  // namespace
