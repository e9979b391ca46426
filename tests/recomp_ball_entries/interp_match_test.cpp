// The ball-state entries against the interpreter on the same bytes
// (tests/support/interp_match.h): the velocity setters, the ball-state
// update with the entry dispatcher and its handlers, and the launch set-up,
// on a cartridge with the entry table, the launch speed and animation
// tables and stand-ins for the routines of other packages. Readings that
// hand over into bytes no reading gives are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Tabulates starting states for ball routines and passes each to the fixture's check, which
// compares the native run with the interpreter. Small builders turn a Ball or Update into a Case:
// a target address, register widths and values, and a function that fills work RAM. The tables are
// static locals built on first call, so the matching tests and the final completeness test read
// the same lists. A case that leaves the readings also carries the address where the comparison
// stops.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  // Blocks go in through the builder, and the second callback answers, for one address, whether a
  // reading gives that byte.
  void put_cartridge(CartBuilder &cart) override {
    entries_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return all_readings().covered(at); });
  }
};

// A ball page with ground velocity (integer:fraction words), vertical
// velocity, gravity, launch row, state and direction.
struct Ball {
  // Velocities are 16.16 fixed point in two's complement: $00020000 is 2.0 and $FFFEC000 is -1.25.
  uint32_t vx = 0, vy = 0, vz = 0x00020000;
  uint16_t gravity = 0x1234, row = 3, state = 0, heading = 0;
};
// Each velocity is stored fraction word first, so vx $00018000 (1.5) puts $8000 at $0422 and $0001
// at $0424.
void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x0422, (uint16_t)b.vx);
  put16(w, 0x0424, (uint16_t)(b.vx >> 16));
  put16(w, 0x0426, (uint16_t)b.vy);
  put16(w, 0x0428, (uint16_t)(b.vy >> 16));
  put16(w, 0x0434, (uint16_t)b.vz);
  put16(w, 0x0436, (uint16_t)(b.vz >> 16));
  put16(w, 0x0458, b.gravity);
  put16(w, 0x0456, b.row);
  put16(w, 0x0430, b.state);
  put16(w, 0x0452, b.heading);
  // Nonzero fill for words the handlers write: the drop clears $0460 and the at-rest handler
  // clears $1B90, so a skipped store would show.
  put16(w, 0x0460, 0x5555);
  put16(w, 0x1B90, 0x7777);
  put16(w, 0x042A, 0x0123);
  put16(w, 0x042C, 0x0456);
  // The dispatcher leaves the handler's address in $00. Callers that need their own value there
  // must write it after put_ball.
  put16(w, 0x0000, 0xBEEF);
}
// Captures the Ball by value, because the returned function lives on in a static case list long
// after the argument is gone.
std::function<void(uint8_t *)> ball(Ball b) {
  return [=](uint8_t *w) { put_ball(w, b); };
}
Ball vel(uint32_t vx, uint32_t vy, uint16_t heading = 0) {
  Ball b;
  b.vx = vx;
  b.vy = vy;
  b.heading = heading;
  return b;
}
// The velocity is 1.5 and -1.75 rather than zero, so that a handler which stops the ball makes a
// visible change.
Ball in_state(uint16_t state, uint16_t row = 3) {
  Ball b;
  b.state = state;
  b.row = row;
  b.vx = 0x00018000;
  b.vy = 0xFFFE4000;
  return b;
}

// A JSR from bank $83 with X = the ball page (8-bit: its low byte).
Case near(const char *name, uint32_t target, int wide, Ball b, uint32_t stop = 0) {
  // A wide of 1 clears both width flags, 0 sets them. With 8-bit indexes X can hold just $00, so
  // an operand like $30 plus X reaches $0030 instead of $0430.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x0400 : 0x00), 0x5678, ball(b)};
  c.near = true;
  // JSR pushes a 16-bit return address and stays in its bank, so the call has to be placed in bank
  // $83 with the routines.
  c.caller = 0x83FE00;
  c.stop = stop;
  return c;
}
// A JSL with X = the ball page.
Case far(const char *name, uint32_t target, int wide, Ball b, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x0400 : 0x00), 0x5678, ball(b)};
  c.stop = stop;
  return c;
}

const std::vector<Case> &setter_cases() {
  static const std::vector<Case> all = {
      near("9003 x 3/4, positive", 0x839003, 1, vel(0x00040001, 0)),
      near("9003 x 3/4, negative", 0x839003, 1, vel(0xFFFC0000, 0)),
      near("9011 reverse 3/4, zero", 0x839011, 1, vel(0, 0)),
      near("9011 reverse 3/4, positive", 0x839011, 1, vel(0x00040000, 0)),
      near("9011 reverse 3/4, negative", 0x839011, 1, vel(0xFFFC0000, 0)),
      near("9011 8-bit, positive", 0x839011, 0, vel(0x00400080, 0), 0x839048),
      near("9011 8-bit, negative byte", 0x839011, 0, vel(0x00800080, 0)),
      near("9019 3/4 of 1.0", 0x839019, 1, vel(0x00010000, 0)),
      near("9019 3/4 of 3 units", 0x839019, 1, vel(0x00000003, 0)),
      near("9019 8-bit", 0x839019, 0, vel(0x00070081, 0)),
      near("9045 zero", 0x839045, 1, vel(0, 0)),
      near("9045 1.25", 0x839045, 1, vel(0x00014000, 0)),
      near("9045 -1.0", 0x839045, 1, vel(0xFFFF0000, 0)),
      near("9045 most negative", 0x839045, 1, vel(0x80000000, 0)),
      near("9045 8-bit", 0x839045, 0, vel(0x00014000, 0)),
      near("9059 -1.25", 0x839059, 1, vel(0, 0xFFFEC000)),
      near("9073 bit 5 clear, y positive", 0x839073, 1, vel(0, 0x00040000, 0x0005)),
      near("9073 bit 5 clear, y negative", 0x839073, 1, vel(0, 0xFFF00000, 0x0005)),
      near("9073 bit 5 set, y negative", 0x839073, 1, vel(0, 0xFFF80000, 0x0025)),
      near("9073 bit 5 set, y positive", 0x839073, 1, vel(0, 0x00030001, 0x0025)),
      near("909E just below 2.0", 0x83909E, 1, vel(0, 0x0001FFFF)),
      near("909E 2.0", 0x83909E, 1, vel(0, 0x00020000)),
      near("909E -2.0", 0x83909E, 1, vel(0, 0xFFFE0000)),
      near("909E -2.5", 0x83909E, 1, vel(0, 0xFFFD8000)),
      near("90B3 positive, odd fraction", 0x8390B3, 1, vel(0x00030001, 0)),
      near("90B3 negative", 0x8390B3, 1, vel(0xFFFCFFFF, 0)),
      near("90CB just below 2.0", 0x8390CB, 1, vel(0x0001FFFF, 0)),
      near("90CB 2.0", 0x8390CB, 1, vel(0x00020000, 0)),
      near("90CB -2.0", 0x8390CB, 1, vel(0xFFFE0000, 0)),
      near("90CB -2.5", 0x8390CB, 1, vel(0xFFFD8000, 0)),
  };
  return all;
}

// The update: state in $00, direction in A, row in Y, the toucher in X.
struct Update {
  // The zero defaults mean play running and no aim. With both aims set, aim_ac wins and $D322 is
  // called; aim_ae alone leads to $D2EE.
  uint16_t new_state, old_state, a, x, y;
  uint16_t play_ba = 0, play_c0 = 0, aim_ac = 0, aim_ae = 0;
};
Case update(const char *name, Update u, int wide = 1, uint32_t stop = 0) {
  // The old row starts at 0, so a stored row such as 3 from $13 or 11 from $0F stands out.
  Ball b = in_state(u.old_state, 0);
  Case c{name, 0x8394A4, wide ? 0 : 1, wide ? 0 : 1, u.a, u.x, u.y, [=](uint8_t *w) {
           // Has to come first: it writes $BEEF to $0000, which the new state then replaces.
           put_ball(w, b);
           put16(w, 0x0000, u.new_state);
           put16(w, 0x00BA, u.play_ba);
           put16(w, 0x00C0, u.play_c0);
           put16(w, 0x00AC, u.aim_ac);
           put16(w, 0x00AE, u.aim_ae);
           // These words start nonzero so that clearing, replacing and keeping give different
           // results. For example, $045C stays $0700 when X is the ball page or play is stopped,
           // and otherwise takes the toucher.
           put16(w, 0x0488, 0x0003);
           put16(w, 0x0474, 0x0009);
           put16(w, 0x045C, 0x0700);
           put16(w, 0x17C8, 0x0002);
           put16(w, 0x046E, 0x0001);
         }};
  c.stop = stop;
  return c;
}

// Each row reads new state, old state, direction, toucher, launch row, then the play and aim
// words. Direction $0047 is stored as $0007, as it wraps at 64.
const std::vector<Case> &update_cases() {
  static const std::vector<Case> all = {
      update("94A4 unaimed, toucher, row 3 of $13", {5, 2, 0x0047, 0x0500, 0x0013}),
      update("94A4 row 11 of $0F, ball page, flags kept", {0, 0, 0x0010, 0x0400, 0x000F, 0, 7}),
      update("94A4 toucher not recorded while play stopped", {2, 4, 0x003F, 0x0600, 0x000C, 1}),
      update("94A4 both aims: $D322", {1, 3, 0x0001, 0x0500, 0x0002, 0, 0, 1, 1}),
      update("94A4 aim at the point: $D2EE", {3, 1, 0x0002, 0x0500, 0x0004, 0, 0, 0, 0x0100}),
      update("94A4 lift state", {4, 0, 0x0020, 0x0800, 0x000B}),
      update("94A4 the launch handlers' drop", {5, 0, 0x0004, 0x0400, 0x0001}),
      update("94A4 unknown handler address", {6, 7, 0x0004, 0x0400, 0x0001}, 1, 0x83FF00),
      update("94A4 state 30", {30, 6, 0x0004, 0x0400, 0x0007}),
      update("94A4 8-bit", {5, 2, 0x0047, 0x0500, 0x0013}, 0, 0x8394B3),
  };
  return all;
}

const std::vector<Case> &entry_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    const char *names[7] = {"956E at rest",     "956E gravity kept", "956E drop",
                            "956E lift 2.0",    "956E lift 3.5",     "956E the launch handlers' drop",
                            "956E unknown address"};
    // The index is both the state and the position in names, so the two must stay in step. State 6
    // leads to no known handler and therefore stops at $83FF00.
    for (int s = 0; s < 7; s++)
      v.push_back(far(names[s], 0x83956E, 1, in_state((uint16_t)s), s == 6 ? 0x83FF00 : 0));
    v.push_back(far("956E state 20", 0x83956E, 1, in_state(20)));
    // 8-bit: the state byte at $30 + X (X = $00) doubled, the entry's low
    // byte into $00 beside the byte that was in $01.
    Case kept = far("956E 8-bit, $9823 by its low byte", 0x83956E, 0, in_state(1));
    // Replaces the setup made by far. The table entry's low byte $23 joins the $98 already in $01
    // to form $9823; $01 is set after put_ball, which would otherwise leave $BE there.
    kept.setup = [](uint8_t *w) {
      put_ball(w, in_state(0));
      w[0x0030] = 0x01;
      w[0x0031] = 0x01;
      w[0x0001] = 0x98;
    };
    v.push_back(kept);
    Case other = far("956E 8-bit, the old high byte elsewhere", 0x83956E, 0, in_state(1));
    // The same low byte $23 now meets $FF, so the jump goes to $83FF23, where the case stops.
    other.setup = [](uint8_t *w) {
      put_ball(w, in_state(0));
      w[0x0030] = 0x01;
      w[0x0001] = 0xFF;
    };
    other.stop = 0x83FF23;
    v.push_back(other);
    v.push_back(far("95BB", 0x8395BB, 1, in_state(0)));
    // The hand-over is two bytes in, where the 8-bit decoding leaves the 16-bit code.
    v.push_back(far("95BB 8-bit", 0x8395BB, 0, in_state(0), 0x8395BD));
    v.push_back(far("95C0", 0x8395C0, 1, in_state(0)));
    v.push_back(far("95C0 8-bit", 0x8395C0, 0, in_state(0)));
    v.push_back(far("9823", 0x839823, 1, in_state(0)));
    v.push_back(far("9823 8-bit", 0x839823, 0, in_state(0)));
    v.push_back(far("9871", 0x839871, 1, in_state(0)));
    v.push_back(far("9871 8-bit", 0x839871, 0, in_state(0, 5), 0x83981C));
    v.push_back(far("98B1", 0x8398B1, 1, in_state(0)));
    // Both lifts call the at-rest routine, so their 8-bit cases stop at its hand-over, $8395BD.
    v.push_back(far("98B1 8-bit", 0x8398B1, 0, in_state(0), 0x8395BD));
    v.push_back(far("98C3", 0x8398C3, 1, in_state(0)));
    v.push_back(far("98C3 8-bit", 0x8398C3, 0, in_state(0), 0x8395BD));
    return v;
  }();
  return all;
}

// $961E branches on the negative flag it is entered with, not on a stored velocity, so the flag
// has to be part of the case.
Case lifted(Case c, bool negative) {
  c.negative = negative;
  return c;
}

const std::vector<Case> &setup_cases() {
  static const std::vector<Case> all = {
      far("9604", 0x839604, 1, vel(0xFFFF8000, 0x00024000)),
      far("9604 8-bit", 0x839604, 0, vel(0x00014000, 0x00024000)),
      near("960B both signs", 0x83960B, 1, vel(0xFFFF0000, 0x00024000)),
      near("960B zero and one unit below", 0x83960B, 1, vel(0, 0xFFFFFFFF)),
      near("960B integer past 511", 0x83960B, 1, vel(0x02000000, 0xFE000001)),
      near("960B 8-bit", 0x83960B, 0, vel(0x00FF4000, 0x00024000)),
      lifted(near("961E negative", 0x83961E, 1, vel(0, 0)), true),
      near("961E positive", 0x83961E, 1, vel(0, 0)),
      lifted(near("961E 8-bit, negative", 0x83961E, 0, vel(0, 0)), true),
      near("961E 8-bit, positive", 0x83961E, 0, vel(0, 0)),
  };
  return all;
}

const std::vector<Case> &stack_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    Case c = near("9500 8-bit, through $FF29", 0x839500, 0, vel(0, 0), 0x83FF87);
    // The step of 3 is odd, so the 256 bytes of $0100-$01FF are all different and a pull from the
    // wrong slot would show.
    c.setup = [](uint8_t *w) {
      for (int k = 0; k < 0x100; k++) w[0x0100 + k] = (uint8_t)(k * 3 + 1);
    };
    v.push_back(c);
    v.push_back(near("FF29 8-bit", 0x83FF29, 0, vel(0, 0), 0x83FF87));
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, VelocitySettersMatch) {
  for (const Case &c : setter_cases()) check(c);
}
TEST_F(InterpMatchTest, StateUpdateMatches) {
  for (const Case &c : update_cases()) check(c);
}
TEST_F(InterpMatchTest, EntryDispatchAndHandlersMatch) {
  for (const Case &c : entry_cases()) check(c);
}
TEST_F(InterpMatchTest, LaunchSetUpMatches) {
  for (const Case &c : setup_cases()) check(c);
}
TEST_F(InterpMatchTest, StackReadingsMatchUpToTheInterpreter) {
  for (const Case &c : stack_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  // A new case list must be added here too, or its cases do not count towards the variants
  // covered.
  for (const auto *list : {&setter_cases(), &update_cases(), &entry_cases(), &setup_cases(), &stack_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
