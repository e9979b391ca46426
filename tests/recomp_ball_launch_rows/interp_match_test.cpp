// The vertical and countdown launch entry handlers against the interpreter
// on the same bytes (tests/support/interp_match.h): each handler and step
// at both widths, by its launch row (clamped or not), the level of $12DC
// and the countdown sums, and each handler once more through the entry
// dispatcher $83:956E, on a cartridge with the launch table block, the
// entry table, the row index and stand-ins for the other packages' callees.
#include <functional>
#include <vector>

#include "tests/recomp_ball_launch_rows/launch_rows_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    launch_rows_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                          [](uint32_t at) { return all_readings().covered(at); });
  }
};

// The ball as a launch finds it: a ground velocity, an old vertical
// launch, the launch row, the level word and the scratch word $18.
struct Ball {
  uint16_t row = 3, level = 0x0004, state = 0;
  uint16_t scratch = 0x2468;
};
void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x0422, 0x8000);
  put16(w, 0x0424, 0xFFFF);  // x -0.5
  put16(w, 0x0426, 0x4000);
  put16(w, 0x0428, 0x0002);  // y +2.25
  put16(w, 0x0434, 0x1111);
  put16(w, 0x0436, 0x0002);
  put16(w, 0x0454, 0x5555);
  put16(w, 0x0458, 0x1234);
  put16(w, 0x0430, b.state);
  put16(w, 0x0456, b.row);
  put16(w, 0x12DC, b.level);
  put16(w, 0x0018, b.scratch);
  put16(w, 0x1B90, 0x7777);
  put16(w, 0x0000, 0xBEEF);
  launch_rows_cart::put_marks(w);
}
Ball row(uint16_t r, uint16_t level = 0x0004) {
  Ball b;
  b.row = r;
  b.level = level;
  return b;
}

// A JSL from bank $80 with X = the ball page (8-bit: its low byte).
Case far(const char *name, uint32_t target, int wide, Ball b, uint16_t y = 0x5678) {
  return Case{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x0400 : 0x00), y,
              [=](uint8_t *w) { put_ball(w, b); }};
}
Case stopped(Case c, uint32_t stop) {
  c.stop = stop;
  return c;
}
// A JSR from bank $83.
Case near(const char *name, uint32_t target, int wide, Ball b, uint16_t y = 0x5678) {
  Case c = far(name, target, wide, b, y);
  c.near = true;
  c.caller = 0x83FE00;
  return c;
}

const std::vector<Case> &vertical_cases() {
  static const std::vector<Case> all = {
      far("95D0 row 0", 0x8395D0, 1, row(0)),
      far("95D0 row 11", 0x8395D0, 1, row(11)),
      far("95D0 row 12 reads row 11", 0x8395D0, 1, row(12)),
      far("95D0 row $8000 reads row 11", 0x8395D0, 1, row(0x8000)),
      far("95D0 8-bit", 0x8395D0, 0, row(5)),
      far("95E7 row 1", 0x8395E7, 1, row(1)),
      far("95E7 row 15", 0x8395E7, 1, row(15)),
      stopped(far("95E7 8-bit", 0x8395E7, 0, row(2)), 0x839B44),  // the slowed prediction's 8-bit hand-over
      far("964E row 2", 0x83964E, 1, row(2)),
      far("964E row 11", 0x83964E, 1, row(11)),
      far("964E 8-bit", 0x83964E, 0, row(4)),
      far("9666 row 3", 0x839666, 1, row(3)),
      far("9666 row $FFFF", 0x839666, 1, row(0xFFFF)),
      far("9666 8-bit", 0x839666, 0, row(3)),
  };
  return all;
}

const std::vector<Case> &countdown_cases() {
  static const std::vector<Case> all = {
      near("96D8 $0023: level 3", 0x8396D8, 1, row(0, 0x0023)),
      near("96D8 $0008: level 8", 0x8396D8, 1, row(0, 0x0008)),
      near("96D8 $0009: level 9", 0x8396D8, 1, row(0, 0x0009)),
      near("96D8 $000C: level 9", 0x8396D8, 1, row(0, 0x000C)),
      near("96D8 $FFF0: level 0", 0x8396D8, 1, row(0, 0xFFF0)),
      near("96D8 8-bit", 0x8396D8, 0, row(0, 0x003F)),
      near("9702 row 6", 0x839702, 1, row(6)),
      near("9702 8-bit", 0x839702, 0, row(6)),
      near("9712 row 11", 0x839712, 1, row(11)),
      near("9712 8-bit", 0x839712, 0, row(1)),
      far("9686 addend $FFFF + 2 wraps to 1", 0x839686, 1, [] {
        Ball b = row(2);
        b.scratch = 0xFFFF;
        return b;
      }(), 4),
      far("9686 addend 1 + $7FFF", 0x839686, 1, [] {
        Ball b = row(3);
        b.scratch = 0x0001;
        return b;
      }(), 6),
      far("9686 8-bit", 0x839686, 0, row(5), 10),
      far("9676 level 7, row 2", 0x839676, 1, row(2, 0x0007)),
      far("9676 level 9 of $000F, row 11", 0x839676, 1, row(11, 0x000F)),
      far("9676 8-bit", 0x839676, 0, row(4, 0x0023)),
      far("9694 row 0", 0x839694, 1, row(0)),
      // The words past the table give no gravity: the landing search never
      // ends (the watchdog bounds the frame), so the runs stop at its step.
      stopped(far("9694 row 12 reads past the table", 0x839694, 1, row(12)), 0x839B83),
      far("9694 8-bit", 0x839694, 0, row(3)),
      far("96AF level 8, row 3", 0x8396AF, 1, row(3, 0x0018)),
      far("96AF level 0, row 11", 0x8396AF, 1, row(11, 0x0010)),
      far("96AF 8-bit", 0x8396AF, 0, row(2, 0x0007)),
      far("96E7 level 7, row 4", 0x8396E7, 1, row(4, 0x0007)),
      far("96E7 level 3, row 13 past the table", 0x8396E7, 1, row(13, 0x0023)),
      far("96E7 8-bit", 0x8396E7, 0, row(1, 0x0002)),
  };
  return all;
}

// Each handler through the dispatcher: state n names handler n.
const std::vector<Case> &dispatch_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    static const char *names[launch_rows_cart::kHandlerCount] = {
        "956E to 95D0", "956E to 95E7", "956E to 964E", "956E to 9666",
        "956E to 9676", "956E to 9694", "956E to 96AF", "956E to 96E7"};
    for (int s = 0; s < launch_rows_cart::kHandlerCount; s++) {
      Ball b = row((uint16_t)(s + 2), (uint16_t)(0x0010 + s));
      b.state = (uint16_t)s;
      v.push_back(far(names[s], 0x83956E, 1, b));
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, VerticalLaunchHandlersMatch) {
  for (const Case &c : vertical_cases()) check(c);
}
TEST_F(InterpMatchTest, CountdownLaunchHandlersAndStepsMatch) {
  for (const Case &c : countdown_cases()) check(c);
}
TEST_F(InterpMatchTest, HandlersThroughTheEntryDispatcherMatch) {
  for (const Case &c : dispatch_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&vertical_cases(), &countdown_cases(), &dispatch_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
