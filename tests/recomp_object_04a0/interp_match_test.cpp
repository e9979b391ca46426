// Object $04A0 against the interpreter on the same bytes
// (tests/support/interp_match.h): the per-frame step with the held-back
// tiles and every state of the table, the set-up and the waiting state in
// and out of its sixteenth frames, the turn, the walk with its re-aims, the
// timed states with the companion sprite, state 8, the target choice by
// every rule, the quadrant, the pending-jump check with and without a
// continuation, and the animation start from both sets. The cartridge code
// the object reaches by address is stand-ins (tests/recomp_object_04a0/
// obj04_cart.h); the helpers of bank $80, the mover and the arrival box
// test are native neighbours.
#include <functional>
#include <vector>

#include "tests/recomp_object_04a0/obj04_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using obj04_cart::World;

// Binds the shared fixture to this object. The tests below run through it, so cartridge contents
// and interpreted-only entries are set in one place and each case describes only work RAM and
// registers.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The entries must be in the set before the base SetUp runs, which is why that call comes last.
  // An address reached by a jump but absent here would not be declared as foreign code.
  void SetUp() override {
    // Cartridge code no package translates, reached by jumps: the streaming
    // entries, the set-target tails and the continuations.
    for (uint32_t a : obj04_cart::kStream) foreign_entries.insert(a & 0x7FFFFF);
    for (uint32_t a : {0x04DA0D, 0x04F956, 0x04FB48}) foreign_entries.insert(a);
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    obj04_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

// A routine of the object, called by JSR from bank $84 with D = $04A0.
Case obj(const char *name, uint32_t target, World wd, uint16_t x = 0x0004, uint32_t stop = 0) {
  // The lambda captures the World by value, so a builder may go on changing its local w after
  // pushing a case without touching the cases already in the list. The lists below rely on this
  // when one World serves several rows in turn.
  Case c{name, target, 0, 0, 0x5A5A, x, 0x7777, [=](uint8_t *w) { obj04_cart::put_world(w, wd); }};
  c.near = true;
  // JSR stays in its program bank, so the caller has to lie in bank $84 like the targets.
  c.caller = 0x84FE00;
  c.d = obj04_cart::kObj;
  // Zero, the default, serves the cases that come back to their caller. A nonzero stop is for a
  // path that leaves by another way, and names the address where the comparison ends.
  c.stop = stop;
  return c;
}

// The list is built on the first call and lives until the program ends, so the references and
// pointers handed out stay valid. The other four lists work the same way, and the variant test at
// the end reads them again.
const std::vector<Case> &step_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    w.hold = 3;
    v.push_back(obj("F922 held: the deferred count takes the hold, state 1 runs", 0x84F922, w));
    // A fresh World drops the hold of 3 from the case before; left in, this would not be the
    // released case.
    w = World{};
    w.deferred = 2;
    v.push_back(obj("F922 released with tiles held back: only they go out", 0x84F922, w));
    // The loop bound and the names array go together: nine names for states 0 to 8. A tenth state
    // needs a name as well, or names[s] reads past the array.
    for (uint16_t s = 0; s <= 8; s++) {
      static const char *names[] = {"F922 state 0", "F922 state 1", "F922 state 2", "F922 state 3", "F922 state 4",
                                    "F922 state 5", "F922 state 6", "F922 state 7", "F922 state 8"};
      w = World{};
      w.state = s;
      v.push_back(obj(names[s], 0x84F922, w));
    }
    // A state past the table takes the bytes of state 0's first load.
    w = World{};
    w.state = 9;
    // State 0's code begins with the bytes A9 60, and read as a little-endian word they give
    // $60A9. Taken as an address in bank $84 that is $8460A9, where the case stops. The 4 is just
    // the default x, written out to reach the stop argument.
    v.push_back(obj("F922 state 9: the word after the table", 0x84F922, w, 4, 0x8460A9));
    return v;
  }();
  return all;
}

const std::vector<Case> &state_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    w.state = 0;
    v.push_back(obj("F94A set-up into state 1", 0x84F94A, w));
    // The World is not reset between these three cases: state 0 carries over and only the pending
    // word changes. That word is the 16-bit address within bank $84, without the bank byte.
    w.pending = 0xF956;
    v.push_back(obj("F94A a continuation pending: $84:F956 instead", 0x84F94A, w));
    w.pending = 0xFB48;
    // Added on top of the pending $FB48, so this case covers both conditions at once.
    w.second_set = 1;
    v.push_back(obj("F94A $FB48 pending, the second set", 0x84F94A, w));
    // State 1 out of its sixteenth frames.
    const struct {
      const char *name;
      uint16_t hold, timer, facing, last_dir;
    } idle[] = {
        {"F979 idle, held: returns", 1, 1, 2, 0x10},
        {"F979 idle, the timer runs", 0, 3, 2, 0x10},
        {"F979 idle, facing already", 0, 1, 2, 0x10},
        {"F979 idle, one step up", 0, 1, 2, 0x20},
        {"F979 idle, one step down", 0, 1, 2, 0x08},
        {"F979 idle, facing 7 wraps up", 0, 1, 7, 0x08},
    };
    for (const auto &r : idle) {
      w = World{};
      w.hold = r.hold;
      w.timer = r.timer;
      w.facing = r.facing;
      // From facing 2, $10 asks for no turn, $20 for one step up and $08 for one step down. From
      // facing 7 the same $08 is reached upwards, through the wrap from 7 to 0.
      w.last_dir = r.last_dir;
      v.push_back(obj(r.name, 0x84F979, w));
    }
    // Sixteenth frames.
    const struct {
      const char *name;
      uint16_t box, selector, card, hold, facing, pending;
    } sixteenth[] = {
        {"F979 16th: inside the box, to the ball", 0, 0x0018, 0, 0, 2, 0},
        {"F979 16th: inside, facing the target", 0, 0x0018, 1, 0, 2, 0},
        {"F979 16th: inside, held, a new facing at once", 0, 0x0018, 0, 1, 7, 0},
        {"F979 16th: inside, held, facing already", 0, 0x0018, 0, 1, 2, 0},
        {"F979 16th: outside: state 2", 1, 0x0018, 0, 0, 2, 0},
        {"F979 16th: outside, no box test (bit 8)", 1, 0x0130, 0, 0, 2, 0},
        {"F979 16th: a continuation at the check", 0, 0x0018, 0, 0, 2, 0xF956},
        {"F979 16th: outside with a continuation pending", 1, 0x0058, 0, 0, 2, 0xFB48},
    };
    for (const auto &r : sixteenth) {
      w = World{};
      // $0130 has its low four bits clear, which makes it a sixteenth frame; $0131 would not be
      // one and the box test path would be missed.
      w.mode_frames = 0x0130;
      w.box = r.box;
      // Bit 8 of the selector skips the box test. Of the values in the table only $0130 has it
      // set; $0018 and $0058 leave the test on.
      w.selector = r.selector;
      w.card = r.card;
      w.hold = r.hold;
      w.facing = r.facing;
      w.pending = r.pending;
      w.c0 = 0;  // the ball's pitch point: at the object (box 0) or far
      v.push_back(obj(r.name, 0x84F979, w));
    }
    // State 2.
    const struct {
      const char *name;
      uint16_t timer, facing, target_facing, second_set;
    } turn[] = {
        {"F9F7 waiting", 2, 2, 4, 0},
        {"F9F7 a step short of the facing", 1, 2, 4, 0},
        {"F9F7 the step reaches the facing", 1, 3, 4, 0},
        {"F9F7 facing already: turns away", 1, 4, 4, 0},
        {"F9F7 reaches it, the second set", 1, 5, 4, 1},
    };
    for (const auto &r : turn) {
      w = World{};
      w.state = 2;
      // A timer of 1 runs out on this call and 2 only counts down. With a target of 4, facing 2
      // steps to 3 and falls short, while 3 steps up to 4 and 5 steps down to it.
      w.timer = r.timer;
      w.facing = r.facing;
      w.target_facing = r.target_facing;
      w.second_set = r.second_set;
      v.push_back(obj(r.name, 0x84F9F7, w));
    }
    // State 3.
    const struct {
      const char *name;
      uint16_t frames, selector, box, facing, hold, pending;
    } walk[] = {
        {"FA21 between re-aims", 0x0141, 0x0018, 1, 2, 0, 0},
        {"FA21 between re-aims, held", 0x0141, 0x0018, 1, 2, 1, 0},
        {"FA21 re-aim, inside: state 1", 0x0140, 0x0018, 0, 2, 0, 0},
        {"FA21 re-aim every frame (bit 7), inside", 0x0141, 0x0080, 0, 2, 0, 0},
        {"FA21 re-aim, inside, a continuation", 0x0140, 0x0018, 0, 2, 0, 0xF956},
        {"FA21 re-aim, target behind: state 2", 0x0140, 0x0018, 1, 0, 0, 0},
        {"FA21 re-aim, steer and one step", 0x0140, 0x0018, 1, 6, 0, 0},
        {"FA21 re-aim, facing matches", 0x0140, 0x0018, 1, 2, 0, 0},
        {"FA21 re-aim, facing matches, held", 0x0140, 0x0018, 1, 2, 1, 0},
    };
    for (const auto &r : walk) {
      w = World{};
      w.state = 3;
      // $0140 is a multiple of 16 and triggers a re-aim, $0141 is not. The row with selector $0080
      // re-aims at $0141 all the same, because bit 7 asks for it every frame.
      w.mode_frames = r.frames;
      w.selector = r.selector;
      w.box = r.box;
      w.facing = r.facing;
      w.hold = r.hold;
      w.pending = r.pending;
      w.c0 = 0;  // the ball's pitch point: at the object (box 0) or far
      v.push_back(obj(r.name, 0x84FA21, w));
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &timed_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    w.state = 4;
    w.timer = 2;
    v.push_back(obj("FA87 waiting", 0x84FA87, w));
    const struct {
      const char *name;
      uint16_t flags, facing, second_set;
    } go[] = {
        {"FA87 the end: tile $40, facing 2", 0x0001, 2, 0},
        {"FA87 the end: tile $60 (bit $2000)", 0x2000, 5, 0},
        {"FA87 the end, facing 3, the second lists", 0x0000, 3, 1},
    };
    for (const auto &r : go) {
      w = World{};
      w.state = 4;
      w.timer = 1;
      // Bit $2000 picks tile $60 over tile $40. The first row sets only bit 0, to show that
      // another flag does not change the choice.
      w.flags = r.flags;
      w.facing = r.facing;
      w.second_set = r.second_set;
      v.push_back(obj(r.name, 0x84FA87, w));
    }
    const struct {
      const char *name;
      uint16_t ended, step, facing, second_set;
    } five[] = {
        {"FACF running, step 4", 1, 4, 2, 0},
        {"FACF running, step 0 counts as 6", 1, 0, 2, 0},
        {"FACF ended, the final word $E240", 0, 2, 3, 0},
        {"FACF ended, another final word", 0, 2, 6, 0},
        {"FACF ended, the second set: no tile", 0, 2, 3, 1},
    };
    for (const auto &r : five) {
      w = World{};
      w.state = 5;
      // Zero here means that the animation has ended and 1 that it is still running, so the rows
      // named "ended" carry 0. State 8 below reads the same way.
      w.ended = r.ended;
      w.step = r.step;
      w.facing = r.facing;
      w.second_set = r.second_set;
      v.push_back(obj(r.name, 0x84FACF, w));
    }
    // 5 leaves the state running for another frame and 1 ends it on this call, so both sides of
    // the timer are covered.
    for (uint16_t t : {5, 1}) {
      w = World{};
      w.state = 6;
      w.timer = t;
      w.card = 2;
      v.push_back(obj(t == 1 ? "FB1B the end: state 7" : "FB1B the companion follows", 0x84FB1B, w));
    }
    w = World{};
    w.state = 7;
    w.timer = 3;
    v.push_back(obj("FB31 waiting", 0x84FB31, w));
    // State 7 carries over from the waiting case; only the timer moves from 3 to 1, so that it
    // expires on this call.
    w.timer = 1;
    v.push_back(obj("FB31 the request: $00E8 = 3", 0x84FB31, w));
    w.e6 = 0x0010;
    v.push_back(obj("FB31 $00E6 busy: no change", 0x84FB31, w));
    // The busy value has to be cleared first, or the next case would meet that condition again
    // instead of the missing bit $4000 it is meant for.
    w.e6 = 0;
    w.team2_cmd = 0;
    w.pending = 0xF956;
    v.push_back(obj("FB31 no bit $4000, a continuation", 0x84FB31, w));
    w = World{};
    w.state = 8;
    v.push_back(obj("FB58 the animation runs", 0x84FB58, w));
    w.ended = 0;
    v.push_back(obj("FB58 the animation ended: state 1", 0x84FB58, w));
    return v;
  }();
  return all;
}

// The rule that stands at the player ($00C0 = 4, 5, 12, 13 with the flags
// $4080) ends in the tail $84:DA1E, which the behaviour package's reading
// of $84:DA1B-$84:DA27 does not start an instruction at: its case is on
// the canary fixture only (edges_test.cpp).
const std::vector<Case> &target_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    const struct {
      const char *name;
      uint16_t c0, flags, ba, hold, ball_px;
    } rows[] = {
        {"FB5E 0: ball x below $80", 0, 0, 0, 0, 0x0040},
        {"FB5E 0: ball x within", 0, 0, 0, 0, 0x0500},
        {"FB5E 0: ball x past $12B4", 0, 0, 0, 0, 0x1000},
        {"FB5E 7: stay", 7, 0, 0, 0, 0x0300},
        {"FB5E 14: stay", 14, 0x4080, 0, 0, 0x0300},
        {"FB5E 9: $FB48 and stay", 9, 0, 0, 0, 0x0300},
        {"FB5E 10, bit $1000: stay", 10, 0x1000, 0, 0, 0x0300},
        {"FB5E 9, bit $4000: $F956, quadrant", 9, 0x4000, 0, 0, 0x0300},
        {"FB5E 5, $0080: the ball", 5, 0x0080, 0, 0, 0x0300},
        {"FB5E 12, $4000: $F956, quadrant", 12, 0x4000, 0, 0, 0x0300},
        {"FB5E 13, $4000, held: repositioned first", 13, 0x4000, 0, 1, 0x0300},
        {"FB5E 6, play word 0: stay", 6, 0, 0, 0, 0x0300},
        {"FB5E 6, play word set: quadrant", 6, 0, 3, 0, 0x0300},
        {"FB5E 6, held: repositioned", 6, 0, 3, 1, 0x0300},
    };
    for (const auto &r : rows) {
      World w;
      w.c0 = r.c0;
      w.flags = r.flags;
      w.ba = r.ba;
      // Rules 13 and 6 each appear with hold at 0 and at 1 or only at 1 beside a released
      // neighbour, since being held adds a repositioning before the target is chosen.
      w.hold = r.hold;
      w.ball_px = r.ball_px;
      v.push_back(obj(r.name, 0x84FB5E, w));
    }
    const struct {
      const char *name;
      uint16_t x, y, px, py;
    } quad[] = {
        {"FC40 same x, y 16 above: 8", 0x0120, 0x0090, 0x0120, 0x00A0},
        {"FC40 same x, y 15 above: 12", 0x0120, 0x0091, 0x0120, 0x00A0},
        {"FC40 one left, same y: 4", 0x011F, 0x00A0, 0x0120, 0x00A0},
        {"FC40 left and far above: 0", 0x0010, 0x0010, 0x0120, 0x00A0},
        {"FC40 y across the wrap", 0x0120, 0xFFF6, 0x0120, 0x0006},
    };
    // The results 0, 4, 8 and 12 are two choices added up: 8 unless the object is left of the
    // player, and 4 unless it is at least 16 above. $A0 - $90 is 16 and gives 8; $A0 - $91 is 15
    // and gives 12. In the wrap row $0006 - $FFF6 is also 16 in 16-bit arithmetic.
    for (const auto &r : quad) {
      World w;
      w.x = r.x;
      w.y = r.y;
      w.player_x = r.px;
      w.player_y = r.py;
      v.push_back(obj(r.name, 0x84FC40, w));
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &helper_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    v.push_back(obj("FC61 nothing pending", 0x84FC61, w));
    w.pending = 0xF956;
    // The case needs a stop at the continuation itself: control goes to $84:F956 rather than back
    // behind the JSR, so waiting for a normal return would not fit.
    v.push_back(obj("FC61 a continuation: its RTS leaves the caller's frame", 0x84FC61, w, 4, 0x84F956));
    for (uint16_t e = 0; e < 5; e++) {
      static const char *names[] = {"FF8A entry 0: a sequence", "FF8A entry 1: a timed frame",
                                    "FF8A entry 2: a frame list", "FF8A entry 3: word 1 $00FF",
                                    "FF8A entry 4: word 1 $00FE"};
      w = World{};
      // Entries are four bytes long, two words each, so the index register gets 4 times the entry
      // number: entry 3 is at 12. The two cases for the second set pass 4 and 12 for the same
      // reason.
      v.push_back(obj(names[e], 0x84FF8A, w, (uint16_t)(4 * e)));
    }
    w = World{};
    w.second_set = 1;
    v.push_back(obj("FF8A the second set, entry 1", 0x84FF8A, w, 4));
    v.push_back(obj("FF8A the second set, entry 3", 0x84FF8A, w, 12));
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, StepMatches) {
  for (const Case &c : step_cases()) check(c);
}
TEST_F(InterpMatchTest, StatesZeroToThreeMatch) {
  for (const Case &c : state_cases()) check(c);
}
TEST_F(InterpMatchTest, TimedStatesMatch) {
  for (const Case &c : timed_cases()) check(c);
}
TEST_F(InterpMatchTest, TargetChoiceMatches) {
  for (const Case &c : target_cases()) check(c);
}
TEST_F(InterpMatchTest, HelpersMatch) {
  for (const Case &c : helper_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  // A new list of cases must be added here too. Its own test would run it, but its cases would not
  // count towards the variants covered.
  for (const auto *list : {&step_cases(), &state_cases(), &timed_cases(), &target_cases(), &helper_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

// A plain TEST, since this check takes no case and needs nothing from the fixture's SetUp.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
