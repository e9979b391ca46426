// The launch entry handlers against the interpreter on the same bytes
// (tests/support/interp_match.h): the row index, the ground roll, the fixed
// lift, the settle-or-lift and the table handlers, called alone and through
// the entry dispatcher $83:956E, on a cartridge with the launch tables, the
// pace table, the entry table and stand-ins for the ball motion routines.
// 8-bit readings that hand over into bytes that run into the register area
// or past any reading are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_launch_tables/launch_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    launch_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return all_readings().covered(at); });
  }
};

// A ball page: ground velocity, vertical velocity and height
// (integer:fraction), launch row, state, flags and the words around them.
struct Ball {
  uint32_t vx = 0x00018000, vy = 0xFFFE4000, vz = 0x00020000, height = 0xFFF04000;
  uint16_t row = 3, state = 0, flags = 0, push = 7, countdown = 0x3333, gravity = 0x1234;
  uint16_t option = 2, probe = 0x7777, probe_flag = 0x0001;
};
// The page at `base`: $0400 for the 16-bit cases, $0000 for the 8-bit ones,
// whose X holds only its low byte.
void put_ball(uint8_t *w, const Ball &b, uint16_t base) {
  put16(w, base + 0x22, (uint16_t)b.vx);
  put16(w, base + 0x24, (uint16_t)(b.vx >> 16));
  put16(w, base + 0x26, (uint16_t)b.vy);
  put16(w, base + 0x28, (uint16_t)(b.vy >> 16));
  put16(w, base + 0x34, (uint16_t)b.vz);
  put16(w, base + 0x36, (uint16_t)(b.vz >> 16));
  put16(w, base + 0x0E, (uint16_t)b.height);
  put16(w, base + 0x10, (uint16_t)(b.height >> 16));
  put16(w, base + 0x30, b.state);
  put16(w, base + 0x54, b.countdown);
  put16(w, base + 0x56, b.row);
  put16(w, base + 0x58, b.gravity);
  put16(w, base + 0x6E, b.flags);
  put16(w, base + 0x70, b.push);
  put16(w, 0x0470, b.push);
  put16(w, 0x1E4C, b.option);
  put16(w, 0x1B90, b.probe);
  put16(w, 0x1BAC, b.probe_flag);
}

Ball row(uint16_t r) {
  Ball b;
  b.row = r;
  return b;
}
Ball speed(uint32_t vx) {
  Ball b;
  b.vx = vx;
  return b;
}
// A ball in the air or on the ground: vertical velocity, height, flags.
Ball air(uint32_t vz, uint32_t height, uint16_t flags = 0) {
  Ball b;
  b.vz = vz;
  b.height = height;
  b.flags = flags;
  return b;
}

// A JSL (or, near, a JSR from bank $83) with X = the ball page.
Case call(const char *name, uint32_t target, int wide, Ball b, uint32_t stop = 0, bool near = false) {
  const uint16_t base = wide ? 0x0400 : 0x0000;
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, base, 0x5678, [=](uint8_t *w) { put_ball(w, b, base); }};
  c.stop = stop;
  if (near) {
    c.near = true;
    c.caller = 0x83FE00;
  }
  return c;
}

const std::vector<Case> &row_cases() {
  static const std::vector<Case> all = {
      call("9640 row 0", 0x839640, 1, row(0), 0, true),
      call("9640 row 11", 0x839640, 1, row(11), 0, true),
      call("9640 row 12", 0x839640, 1, row(12), 0, true),
      call("9640 row $8000", 0x839640, 1, row(0x8000), 0, true),
      call("9640 8-bit, row 5", 0x839640, 0, row(5), 0, true),
      call("9640 8-bit, row $0C", 0x839640, 0, row(0x0C), 0, true),
  };
  return all;
}

const std::vector<Case> &plain_cases() {
  static const std::vector<Case> all = {
      call("9722 x -1.0", 0x839722, 1, speed(0xFFFF0000)),
      call("9722 x -0.5", 0x839722, 1, speed(0xFFFF8000)),
      call("9722 x one unit short of -1.0", 0x839722, 1, speed(0xFFFF0001)),
      call("9722 x 1.0", 0x839722, 1, speed(0x00010000)),
      call("9722 x one unit below 1.0", 0x839722, 1, speed(0x0000FFFF)),
      call("9722 x most negative", 0x839722, 1, speed(0x80000000)),
      call("9722 x zero", 0x839722, 1, speed(0)),
      call("9722 8-bit", 0x839722, 0, speed(0xFFFF0000)),
      call("9755", 0x839755, 1, Ball{}),
      call("9755 8-bit", 0x839755, 0, Ball{}, 0x83975B),
      call("977B resting", 0x83977B, 1, air(0, 0)),
      call("977B a fraction of height left", 0x83977B, 1, air(0, 0x00000001)),
      call("977B lift flag: -4.0 keeps the probe flag", 0x83977B, 1, air(0x00004000, 0xFFF80000, 0x0002)),
      call("977B falling: the probe flag cleared", 0x83977B, 1, air(0x00004000, 0xFFF80000, 0x0001)),
      call("977B rising at -3: cleared", 0x83977B, 1, air(0xFFFD8000, 0xFFF80000)),
      call("977B rising at -5: kept", 0x83977B, 1, air(0xFFFB0000, 0xFFF80000)),
      call("977B rising at $8000: kept", 0x83977B, 1, air(0x80000000, 0xFFF80000)),
      call("977B rising at -1: cleared", 0x83977B, 1, air(0xFFFF0000, 0)),
      call("977B 8-bit resting", 0x83977B, 0, air(0, 0)),
      call("977B 8-bit lifted", 0x83977B, 0, air(0x00004000, 0xFFF80000, 0x0002), 0x83978E),
  };
  return all;
}

const std::vector<Case> &table_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    struct Handler {
      uint32_t at;
      const char *rows[2];
      const char *eight;
      uint32_t stop;
    };
    const Handler handlers[] = {
        {0x839765, {"9765 row 0", "9765 row 12"}, "9765 8-bit", 0x83976A},
        {0x8397C6, {"97C6 row 0", "97C6 row 12"}, "97C6 8-bit", 0},
        {0x8397DB, {"97DB row 0", "97DB row 12"}, "97DB 8-bit", 0},
        {0x8397F0, {"97F0 row 0", "97F0 row 12"}, "97F0 8-bit", 0},
        {0x839808, {"9808 row 0", "9808 row 12"}, "9808 8-bit", 0},
        {0x839826, {"9826 row 0", "9826 row 12"}, "9826 8-bit", 0},
        {0x83983C, {"983C row 0", "983C row 12"}, "983C 8-bit", 0},
        {0x839858, {"9858 row 0", "9858 row 12"}, "9858 8-bit", 0},
        {0x839886, {"9886 row 0", "9886 row 12"}, "9886 8-bit", 0},
        {0x83989B, {"989B row 0", "989B row 12"}, "989B 8-bit", 0},
        {0x8398D5, {"98D5 row 0", "98D5 row 12"}, "98D5 8-bit", 0x8398E4},
    };
    for (const Handler &h : handlers) {
      v.push_back(call(h.rows[0], h.at, 1, row(0)));
      v.push_back(call(h.rows[1], h.at, 1, row(12)));
      v.push_back(call(h.eight, h.at, 0, row(6), h.stop));
    }
    return v;
  }();
  return all;
}

// Every handler through the dispatcher: state s runs handler s of the
// entry table, and its RTL comes back to the dispatcher's caller.
const std::vector<Case> &dispatch_cases() {
  static const std::vector<Case> all = [] {
    static const char *names[launch_cart::kHandlerCount] = {
        "956E state 0: ground roll", "956E state 1: fixed lift", "956E state 2: settle or lift",
        "956E state 3: $9765",       "956E state 4: $97C6",      "956E state 5: $97DB",
        "956E state 6: $97F0",       "956E state 7: $9808",      "956E state 8: $9826",
        "956E state 9: $983C",       "956E state 10: $9858",     "956E state 11: $9886",
        "956E state 12: $989B",      "956E state 13: $98D5"};
    std::vector<Case> v;
    for (int s = 0; s < launch_cart::kHandlerCount; s++) {
      Ball b = air(0xFFFE0000, 0xFFF00000, 0x0002);
      b.state = (uint16_t)s;
      b.row = (uint16_t)(s % 12);
      v.push_back(call(names[s], 0x83956E, 1, b));
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, RowIndexMatches) {
  for (const Case &c : row_cases()) check(c);
}
TEST_F(InterpMatchTest, GroundRollAndLiftHandlersMatch) {
  for (const Case &c : plain_cases()) check(c);
}
TEST_F(InterpMatchTest, TableHandlersMatch) {
  for (const Case &c : table_cases()) check(c);
}
TEST_F(InterpMatchTest, HandlersThroughTheDispatcherMatch) {
  for (const Case &c : dispatch_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&row_cases(), &plain_cases(), &table_cases(), &dispatch_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
