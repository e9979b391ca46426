// The touchline object $05A0 against the interpreter on the same bytes
// (tests/support/interp_match.h): the dispatcher with its held-back
// uploads and every state, the standing, turning, walking, running and
// one-shot states on the paths their sixteenth-frame tests choose, the
// target update on both lines, during a stoppage and at the window's
// edges, the two direction helpers and the x half of the mover. The
// routines of other packages are stand-ins on the cartridge
// (touch_cart.h); the kinematics routines run natively as neighbours.
#include <deque>
#include <string>
#include <vector>

#include "tests/recomp_object_05a0/touch_cart.h"
#include "tests/recomp_object_05a0/touch_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using touch_world::Touch;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The animation start, the streaming entries and the stoppage code:
    // cartridge code the interpreter runs, reached by tail jumps.
    foreign_entries = {0x04FF8A, 0x04E6C2, 0x04E619, 0x04E641, touch_cart::kStoppageCode & 0x7FFFFF};
    // These are the entries in which the animation start goes on. They are added to the set
    // assigned above, so an assignment here instead would drop the first five.
    for (uint32_t a : {0x04E600, 0x04E65A, 0x04E6AC}) foreign_entries.insert(a);
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    touch_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

// Called by JSR from bank $84 with D = $05A0, as the driver calls it.
Case touch(const char *name, uint32_t target, const Touch &t, uint32_t stop = 0) {
  // The world is captured by value, so a caller may change its Touch and use it again after the
  // case is made. The lists below depend on this.
  Case c{name, target, 0, 0, 0x5A5A, 0x0003, 0x7777, [=](uint8_t *w) { touch_world::put(w, t); }};
  c.d = touch_world::kObj;
  c.near = true;
  c.caller = 0x84FE00;
  c.stop = stop;
  return c;
}

// The list is built once, on first use, and handed out by reference, so the matching test and the
// variant check at the end see the same cases.
const std::vector<Case> &dispatch_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    Touch t;
    t.hold = 3;
    v.push_back(touch("FC6B out of view: the hold into the deferred count, state 1", 0x84FC6B, t));
    t = Touch{};
    t.deferred = 2;
    // Pitch y $0005 is not negative and pitch x $FFF9 is -7, the pair of signs that moves the
    // object to mid-pitch. The next two cases break one condition each: $FFF0 makes y negative
    // while x stays $FFF9, then $0020 makes x positive.
    t.pitch_y = 0x0005;
    t.pitch_x = 0xFFF9;
    v.push_back(touch("FC6B held tiles beyond line B, pitch x negative: mid-pitch", 0x84FC6B, t));
    t.pitch_y = 0xFFF0;
    v.push_back(touch("FC6B held tiles beyond line A: the tiles only", 0x84FC6B, t));
    t.pitch_y = 0x01A0;
    t.pitch_x = 0x0020;
    v.push_back(touch("FC6B held tiles beyond line B, pitch x positive", 0x84FC6B, t));
    for (uint16_t s = 0; s < 6; s++) {
      static const char *names[] = {"FC6B state 0", "FC6B state 1", "FC6B state 2",
                                    "FC6B state 3", "FC6B state 4", "FC6B state 5"};
      // Each state starts from a fresh world. Tiles still held back from the cases above would
      // make the dispatcher re-queue them and run no state at all.
      t = Touch{};
      t.state = s;
      v.push_back(touch(names[s], 0x84FC6B, t));
    }
    t = Touch{};
    t.state = 6;  // the word past the table: the bytes A9 68 of LDA #$0D68
    // The table has six words, so state 6 reads $FC92 + 2 * 6 = $FC9E. The bytes A9 68, low byte
    // first, give $68A9, hence the stop at $84:68A9.
    v.push_back(touch("FC6B state 6: the bytes after the table", 0x84FC6B, t, 0x8468A9));
    return v;
  }();
  return all;
}

const std::vector<Case> &state_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(touch("FC9E set-up", 0x84FC9E, Touch{}));
    // State 1, standing.
    const struct {
      const char *name;
      // A sixteenth frame has its low four bits clear: $0020 and $0030 qualify, $0013 does not.
      // Pitch y $FFF0 wants facing 2 and $01A0 wants 6, so facing 6 has a step to make only with
      // the first.
      uint16_t frame, hold, timer, facing, pitch_y, target_x;
    } stand[] = {
        {"FCB8 ordinary frame, out of view", 0x0013, 1, 3, 6, 0xFFF0, 0x0100},
        {"FCB8 16th frame inside, out of view: the sprite word only", 0x0020, 1, 3, 6, 0xFFF0, 0x0100},
        {"FCB8 16th frame inside, in view: the animation", 0x0020, 0, 3, 2, 0xFFF0, 0x0100},
        {"FCB8 timer runs out, a facing step", 0x0013, 0, 1, 6, 0xFFF0, 0x0100},
        {"FCB8 timer runs out, facing into the pitch already", 0x0013, 0, 1, 6, 0x01A0, 0x0100},
        {"FCB8 timer running", 0x0013, 0, 3, 6, 0xFFF0, 0x0100},
        {"FCB8 16th frame outside: the turn towards a greater x", 0x0020, 0, 3, 6, 0xFFF0, 0x0200},
        {"FCB8 16th frame outside, out of view", 0x0030, 1, 3, 6, 0xFFF0, 0x0010},
    };
    for (const auto &r : stand) {
      Touch t;
      t.frame = r.frame;
      t.hold = r.hold;
      t.timer = r.timer;
      t.facing = r.facing;
      t.pitch_y = r.pitch_y;
      t.team1_x = r.target_x;
      v.push_back(touch(r.name, 0x84FCB8, t));
    }
    // State 2, turning.
    const struct {
      const char *name;
      // Timer 1 runs out on this frame, while 2 only counts down. One step takes facing 1 to 0 or
      // 3 to 4, which reaches the wanted facing; from 4 towards 0 it cannot.
      uint16_t timer, facing, wanted, mode;
    } turn[] = {
        {"FD0D timer 2: nothing else", 2, 4, 0, 0},
        {"FD0D a step, not there: the turning animation", 1, 4, 0, 0},
        {"FD0D reached: the walk from step 0", 1, 1, 0, 0},
        {"FD0D reached in the mode: its walk", 1, 3, 4, 1},
    };
    for (const auto &r : turn) {
      Touch t;
      t.state = 2;
      t.timer = r.timer;
      t.facing = r.facing;
      t.wanted = r.wanted;
      t.mode = r.mode;
      v.push_back(touch(r.name, 0x84FD0D, t));
    }
    // States 3 and 4, moving: the frame, the hold, the target's x (team 1's
    // player, line A) against the pitch x $0100 facing 4 (towards a smaller x).
    const struct {
      const char *name;
      // Seen from pitch x $0100, target $00E0 is $20 away and near, and $0010 is $F0 away and far,
      // since the near range reaches $40 on that side. The mode word makes even $0010 near.
      uint16_t frame, hold, facing, target_x, mode;
    } move[] = {
        {"ordinary frame: the animation", 0x0013, 0, 4, 0x0010, 0},
        {"ordinary frame out of view: the move only", 0x0013, 1, 4, 0x0010, 0},
        {"16th frame inside: stand", 0x0020, 0, 4, 0x0100, 0},
        {"16th frame, the target behind: turn", 0x0020, 0, 4, 0x01F0, 0},
        {"16th frame near", 0x0020, 0, 4, 0x00E0, 0},
        {"16th frame far", 0x0020, 0, 4, 0x0010, 0},
        {"16th frame far, out of view", 0x0020, 1, 4, 0x0010, 0},
        {"16th frame, the mode's near window", 0x0020, 0, 4, 0x0010, 1},
    };
    // Both moving states take the same rows because their answers differ: far makes state 3 run
    // but leaves 4 as it is, and near makes 4 walk but leaves 3.
    for (uint32_t target : {0x84FD4Bu, 0x84FD97u}) {
      for (const auto &r : move) {
        // The names are composed at run time, so they need storage that outlives the loop. A deque
        // does not move its elements on push_back, so pointers from earlier c_str() calls stay
        // valid.
        static std::deque<std::string> names;
        names.push_back(std::string(target == 0x84FD4B ? "FD4B " : "FD97 ") + r.name);
        Touch t;
        t.state = target == 0x84FD4B ? 3 : 4;
        t.frame = r.frame;
        t.hold = r.hold;
        t.facing = r.facing;
        t.team1_x = r.target_x;
        t.mode = r.mode;
        t.vx = 0xFFFF;
        v.push_back(touch(names.back().c_str(), target, t));
      }
    }
    // State 5, the one-shot animation.
    Touch t;
    t.state = 5;
    t.one_shot_on = 1;
    v.push_back(touch("FE2A the sequence goes on", 0x84FE2A, t));
    t.one_shot_on = 0;
    v.push_back(touch("FE2A ended beyond line A: facing 2", 0x84FE2A, t));
    // $0190 is the pitch width $0180 plus 16, the place of the object on line B, as $FFF0 is 16
    // short of line A.
    t.pitch_y = 0x0190;
    v.push_back(touch("FE2A ended beyond line B: facing 6", 0x84FE2A, t));
    return v;
  }();
  return all;
}

const std::vector<Case> &helper_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    Touch t;
    t.c0 = 1;
    v.push_back(touch("FE47 a stoppage: the table's code", 0x84FE47, t));
    const struct {
      const char *name;
      // View y below the start value $0040 selects line A, also when negative; $0060 selects line
      // B. The control bit then swaps the team. Line A keeps x for a negative view y, line B once
      // view y reaches the half width $00C0.
      uint16_t view_y, start_view_y, half_width, control, pitch_x, mode;
    } rows[] = {
        {"FE47 line A, team 1, view y positive", 0x0020, 0x0040, 0x00C0, 0x0000, 0x0100, 0},
        {"FE47 line A, the control bit: team 2", 0x0020, 0x0040, 0x00C0, 0x8000, 0x0100, 0},
        {"FE47 line A, view y negative: x kept", 0xFFF8, 0x0040, 0x00C0, 0x0000, 0x0100, 0},
        {"FE47 line B, team 2, view y below the half width", 0x0060, 0x0040, 0x00C0, 0x0000, 0x0100, 0},
        {"FE47 line B, the control bit: team 1", 0x0060, 0x0040, 0x00C0, 0x8000, 0x0100, 0},
        {"FE47 line B, view y past the half width: x kept", 0x00D0, 0x0040, 0x00C0, 0x0000, 0x0100, 0},
        {"FE47 d = $7F: near", 0x0020, 0x0040, 0x00C0, 0x0000, 0x0101, 0},
        {"FE47 d = $80: far", 0x0020, 0x0040, 0x00C0, 0x0000, 0x0100, 0},
        {"FE47 d = $FFFF: far", 0x0020, 0x0040, 0x00C0, 0x0000, 0x01C1, 0},
        {"FE47 the mode: near whatever d", 0x0020, 0x0040, 0x00C0, 0x0000, 0x0000, 1},
    };
    for (const auto &r : rows) {
      Touch w;
      w.view_y = r.view_y;
      w.start_view_y = r.start_view_y;
      w.half_width = r.half_width;
      w.control = r.control;
      w.pitch_x = r.pitch_x;
      w.mode = r.mode;
      v.push_back(touch(r.name, 0x84FE47, w));
    }
    t = Touch{};
    v.push_back(touch("FF72 beyond line A", 0x84FF72, t));
    t.pitch_y = 0x0190;
    v.push_back(touch("FF72 beyond line B", 0x84FF72, t));
    t = Touch{};
    // The answers follow the sign of pitch x minus target x: $0100 - $0100 = 0 gives 4, $0100 -
    // $0101 = $FFFF gives 0, and $0100 - $8200 wraps to $7F00, which gives 4 again.
    t.target_x = t.pitch_x;
    v.push_back(touch("FF7D at the target: 4", 0x84FF7D, t));
    t.target_x = 0x0101;
    v.push_back(touch("FF7D the target at a greater x: 0", 0x84FF7D, t));
    t.target_x = 0x8200;
    v.push_back(touch("FF7D a difference past $8000: 4", 0x84FF7D, t));
    t = Touch{};
    v.push_back(touch("F90B the x half of the mover", 0x84F90B, t));
    // The speed is -1 plus a fraction. The fractions $6000 + $9000 make $F000 without a carry, so
    // the whole part of x drops by exactly 1; a carry would have cancelled that step.
    t.vx = 0xFFFF;
    t.vx_frac = 0x9000;
    t.x_frac = 0x6000;
    v.push_back(touch("F90B moving left, no carry", 0x84F90B, t));
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, DispatcherMatches) {
  for (const Case &c : dispatch_cases()) check(c);
}
TEST_F(InterpMatchTest, StatesMatch) {
  for (const Case &c : state_cases()) check(c);
}
TEST_F(InterpMatchTest, HelpersMatch) {
  for (const Case &c : helper_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  // A new case list has to be added here as well as run by a test of its own, or its cases do not
  // count towards the variants.
  for (const auto *list : {&dispatch_cases(), &state_cases(), &helper_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
