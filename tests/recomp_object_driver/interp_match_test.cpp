// The match object driver and the routines of its frame pass against the
// interpreter on the same bytes (tests/support/interp_match.h): the
// counters, the control-slot pass with pad-driven and computer-driven
// slots, the rotating pair, the four player orders, the secondary objects,
// the pending step and the restart countdown; the Select handler, the
// command-button step and the action setter. The routines of other
// packages that have no reading here are stand-ins on the cartridge; the
// native per-object step $83:8648 and the ball reset $83:87C8 are the stops
// of the cases that reach them.
#include <functional>
#include <vector>

#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_object_driver/driver_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using driver_world::World;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The assignment replaces whatever the set held and the loop then adds to it, so the order of
  // the two matters. The addresses are in bank $04 form while the cases name bank $84; on this
  // cartridge map both name the same bytes.
  void SetUp() override {
    // The player orders' last page (a jump to the player step) and the
    // pending steps' handlers: cartridge code the interpreter runs.
    foreign_entries = {0x04BC91, 0x04FF00, 0x04FF10};
    // The change objects continue into the sprite streaming entries.
    for (uint32_t a : {0x04E60C, 0x04E6C2, 0x04E625, 0x04E641}) foreign_entries.insert(a);
    // Runs after the set is filled, so the base set-up already finds the foreign entries in place.
    InterpMatchFixture::SetUp();
  }
  // Hands the driver's cartridge writer two callbacks: one that writes bytes into the image and
  // one that tells it which addresses a reading already covers.
  void put_cartridge(CartBuilder &cart) override {
    driver_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return all_readings().covered(at); });
  }
};

// Makes one whole-driver case: 16-bit registers, filler values in A, X and Y, and D at $0300. A
// nonzero stop is the address where the comparison ends instead of at the driver's return.
Case driver(const char *name, World wd, uint32_t stop = 0) {
  // The lambda holds its own copy of the world, so a list can go on changing its variable after
  // the push without altering earlier cases.
  Case c{name, 0x848000, 0, 0, 0x1234, 0x5678, 0x9ABC, [=](uint8_t *w) { driver_world::put(w, wd); }};
  c.stop = stop;
  c.d = 0x0300;
  return c;
}

// The world variable carries over from case to case until it is assigned World{} again. Inserting,
// moving or removing a case can therefore change the input of those after it.
const std::vector<Case> &driver_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    v.push_back(driver("8000 frame 4: slots, team 1 first upwards", w));
    w = World{};
    w.frame = 1;
    v.push_back(driver("8000 frame 1: pair refresh of inactive pages, team 2 upwards", w));
    w.frame = 2;
    w.pair = 0x0F00;
    v.push_back(driver("8000 frame 2: the pair wraps to the keepers, team 1 downwards", w));
    w.frame = 3;
    w.pair = 0x0700;
    // The pair word is $0700 here, so the world marks the next pages active: $0700 + $100 = $0800,
    // and $0800 + $0B00 = $1300. The frame 6 case below keeps both settings.
    w.active_pair = true;
    v.push_back(driver("8000 frame 3: active pair, odd frame, team 2 downwards", w));
    w.frame = 6;
    v.push_back(driver("8000 frame 6: active pair, even frame", w));
    w = World{};
    // Makes the stored words differ: $19C2 gets $0700 while $00A6 holds $0600, and $19C6 gets
    // $1200 in place of $0900.
    w.changed = true;
    v.push_back(driver("8000 counters change", w));
    w = World{};
    // The slots drive pages $0600, $1200 and $0800: the page base depends on the kind, the offset
    // on the slot's position. Only the second pressed word is nonzero, so a slot reading the wrong
    // pad shows up.
    w.slots = {driver_world::kPad, driver_world::kComputer, driver_world::kPad};
    w.pressed = {0x0000, 0x0880, 0x0000, 0x0000};
    v.push_back(driver("8000 pad, computer, pad: the third reads pad 1", w));
    w.b6 = 1;
    v.push_back(driver("8000 $00B6 set: no buttons", w));
    w = World{};
    w.slots = {driver_world::kPad, driver_world::kPad, driver_world::kPad, driver_world::kPad, driver_world::kPad};
    // The release word goes to +$22 of all five slots.
    w.release = 0x0021;
    w.held = {0x0000, 0x0020, 0x1000, 0x0000};
    v.push_back(driver("8000 five slots, the release latch", w));
    w = World{};
    // An empty list writes 0 to +$2C of all five slots, which is how a slot is marked unused.
    w.slots = {};
    v.push_back(driver("8000 no slot", w));
    w = World{};
    // Select is ORed into the first pad's pressed word, which becomes $0040 | $2000 = $2040.
    w.select = true;
    v.push_back(driver("8000 Select on the first pad", w));
    w = World{};
    w.match_type = 4;
    v.push_back(driver("8000 match type 4: no secondary objects", w));
    w = World{};
    w.obj06 = w.obj07 = 1;
    w.ball_flags = 0x0003;
    v.push_back(driver("8000 both change objects and the change step", w));
    w = World{};
    w.c2 = 1;
    v.push_back(driver("8000 pending step 1", w));
    // Steps 1 and 2 have no stop here, so their handlers at $84:FF00 and $84:FF10 are run; that is
    // why both are among the foreign entries.
    w.c2 = 2;
    v.push_back(driver("8000 pending step 2", w));
    w = World{};
    w.c0 = 1;
    w.countdown = 5;
    v.push_back(driver("8000 restart countdown running", w));
    w.countdown = 0xFFFF;
    v.push_back(driver("8000 restart countdown done", w));
    w.countdown = 0;
    // The last visible pixel of a 256 by 224 screen; x = 256 below is the first column past it.
    w.ball_x = 255;
    w.ball_y = 223;
    v.push_back(driver("8000 restart due, ball on screen", w));
    // From here to the same-player case the ball is off screen but no stop is given: stoppage 11,
    // stoppage 4 and an unchanged player are each expected to keep the driver away from the ball
    // reset.
    w.c0 = 11;
    w.ball_x = 256;
    v.push_back(driver("8000 restart due, stoppage 11", w));
    w.c0 = 4;
    v.push_back(driver("8000 restart due, stoppage 4", w));
    w.c0 = 1;
    w.restart_same = true;
    v.push_back(driver("8000 restart due, same player", w));
    // Only this word differs from the case before: $11E8 goes from $0600 back to $1100, no longer
    // equal to $00A6, and the run now ends at the ball reset.
    w.restart_same = false;
    v.push_back(driver("8000 restart due, ball off screen", w, 0x8387C8));
    w.ball_x = 0x0010;
    // $FFF0 is -16 as a signed word, so the ball is above the top edge.
    w.ball_y = 0xFFF0;
    w.restart_player = 0;
    v.push_back(driver("8000 restart due, ball above the screen, no player", w, 0x8387C8));
    w = World{};
    w.frame = 8;
    // Prepares page $0600, the first slot's object, with $8000 at +$5F and $0E00 at +$88. The
    // later frame 8 cases keep this and vary one condition at a time.
    w.switch_ok = true;
    v.push_back(driver("8000 frame 8: the per-object step", w, 0x838648));
    w.c0 = 5;
    v.push_back(driver("8000 frame 8, stoppage 5, another side", w, 0x838648));
    // Page $1100, which $11E8 names, now has $0D00 at +$88 instead of $0E00. There is no stop,
    // because the per-object step is not expected to be reached.
    w.same_side = true;
    v.push_back(driver("8000 frame 8, stoppage 5, the same side", w));
    w.c0 = 0;
    w.same_side = false;
    // Stoppage and side are back at their defaults, so the slots' +$0E word, $2000 instead of
    // $0001, is what keeps the step out.
    w.no_step_flags = true;
    v.push_back(driver("8000 frame 8, the slot flagged", w));
    // 8-bit: the budget's low byte, the probe, then the interpreter.
    Case e = driver("8000 8-bit", World{}, 0x84800D);
    // Sets both width flags, making the accumulator and the index registers 8 bits wide at entry.
    e.m = e.x = 1;
    v.push_back(e);
    return v;
  }();
  return all;
}

// The orders and the pending-step dispatch by JSR from bank $84.
Case near84(const char *name, uint32_t target, uint16_t a, std::function<void(uint8_t *)> setup,
            uint16_t x = 0, uint32_t stop = 0) {
  Case c{name, target, 0, 0, a, x, 0x4321, setup};
  // A JSR stays in its program bank and pushes a two-byte return address, so the caller has to lie
  // in bank $84 like the target. A long call pushes three bytes.
  c.near = true;
  c.caller = 0x84FE00;
  c.stop = stop;
  return c;
}

void orders_world(uint8_t *w) {
  driver_world::put(w, World{});
}

// For $84:83BC the step number is passed in A, and each case ends at the handler it selects. Step
// 3 leads to $84:FF20, which is not a foreign entry, so its stop is essential.
const std::vector<Case> &order_cases() {
  static const std::vector<Case> all = {
      near84("8288 team 1 upwards", 0x848288, 0, orders_world),
      near84("82D5 team 2 upwards", 0x8482D5, 0, orders_world),
      near84("8322 team 1 downwards", 0x848322, 0, orders_world),
      near84("836F team 2 downwards", 0x84836F, 0, orders_world),
      near84("83BC step 1", 0x8483BC, 1, orders_world, 0, 0x84FF00),
      near84("83BC step 2", 0x8483BC, 2, orders_world, 0, 0x84FF10),
      near84("83BC step 3, a word no handler knows", 0x8483BC, 3, orders_world, 0, 0x84FF20),
  };
  return all;
}

// The slot steps: D = 0, X = the slot.
Case slot_case(const char *name, uint32_t target, driver_world::Buttons b) {
  // X and Y repeat what put_buttons stores at $0088 and $008A: the slot $1AA0 and the index 2.
  // Change them together.
  Case c{name, target, 0, 0, 0x1111, 0x1AA0, 0x0002, [=](uint8_t *w) { driver_world::put_buttons(w, b); }};
  c.near = true;
  c.caller = 0x84FE00;
  return c;
}

const std::vector<Case> &slot_cases() {
  static const std::vector<Case> all = [] {
    using driver_world::Buttons;
    std::vector<Case> v;
    // The defaults are the full Select path: Select newly pressed, no stoppage, and bit 4 of $12F6
    // set. The cases below each spoil or change one of these.
    Buttons b;
    Case first = slot_case("8416 Select sets the toggle", 0x848416, b);
    // Only this case reaches the closing step; the other Select cases have no stop and run to
    // their return.
    first.stop = 0xA4E02D;  // the closing step, native, without a reading here
    v.push_back(first);
    b.command = 0x4083;
    v.push_back(slot_case("8416 Select clears the toggle", 0x848416, b));
    b = Buttons{};
    b.stoppage = 2;
    v.push_back(slot_case("8416 Select, the stoppage keeps the closing step out", 0x848416, b));
    b = Buttons{};
    b.match_type = 3;
    v.push_back(slot_case("8416 match type 3", 0x848416, b));
    b = Buttons{};
    b.restart_bits = 0x0000;
    v.push_back(slot_case("8416 Select, bit 4 of $12F6 clear", 0x848416, b));
    // Command buttons, layout B (bit 14 of +$2E).
    const struct {
      const char *name;
      // Held and pressed use the pad's bit order: $80A0 is B ($8000), A ($0080) and L ($0020). Bit
      // 0 of control also picks the team record, so $4001 places the command word at $0E00 + $D0
      // and $4000 at $0D00 + $D0.
      uint16_t control, held, pressed, command;
    } rows[] = {
        {"84A3 B: L with A and B chooses 0", 0x4000, 0x80A0, 0x0000, 0x0000},
        {"84A3 B: L with B", 0x4001, 0x8020, 0x0000, 0x0001},
        {"84A3 B: L with X", 0x4000, 0x0060, 0x0000, 0x0081},
        {"84A3 B: L with Y", 0x4000, 0x4020, 0x0000, 0x0002},
        {"84A3 B: L alone", 0x4000, 0x0020, 0x0000, 0x0000},
        {"84A3 B: released, not holding", 0x4000, 0x0000, 0x0000, 0x0081},
        {"84A3 B: released after a choice", 0x40C0, 0x0000, 0x0000, 0x0081},
        {"84A3 B: released without a choice", 0x4081, 0x0000, 0x0000, 0x0083},
        {"84A3 A: R held", 0x0040, 0x0030, 0x0020, 0x0000},
        {"84A3 A: L pressed", 0x0000, 0x0020, 0x0020, 0x0000},
        {"84A3 A: L held, not new", 0x0000, 0x0020, 0x0000, 0x0000},
        {"84A3 A: tap released, nothing shown", 0x0040, 0x0000, 0x0000, 0x4002},
        {"84A3 A: tap released, a command shown", 0x0041, 0x0000, 0x0000, 0x4082},
        {"84A3 A: no tap", 0x0000, 0x0000, 0x0000, 0x0000},
    };
    for (const auto &r : rows) {
      // A fresh Buttons for each row keeps match type, stoppage and $12F6 at their defaults.
      Buttons c;
      c.control = r.control;
      c.held = r.held;
      c.pressed = r.pressed;
      c.command = r.command;
      v.push_back(slot_case(r.name, 0x8484A3, c));
    }
    b = Buttons{};
    b.match_type = 4;
    b.control = 0x4000;
    b.held = 0x00A0;
    v.push_back(slot_case("84A3 match type 4", 0x8484A3, b));
    b = Buttons{};
    b.control = 0x8001;
    v.push_back(slot_case("8538 team 2", 0x848538, b));
    // $7FFE is $8001 with all bits inverted, so the two cases show that bit 0 alone selects the
    // team.
    b.control = 0x7FFE;
    v.push_back(slot_case("8538 team 1", 0x848538, b));
    return v;
  }();
  return all;
}

// The action setter: D = the object page.
Case action(const char *name, uint32_t target, int wide, uint16_t a, bool near = true, uint16_t action = 0x0300,
            int x8 = -1) {
  // Fills +$90 to +$95 of the page with six different bytes ($F0, $F7, $FE, $05, $0C, $13) and
  // +$60 with $5A5A, so that a store that is missing or misplaced leaves a visible difference.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, 0x2222, 0x3333, [=](uint8_t *w) {
           put16(w, 0x0632, action);
           for (int k = 0x90; k < 0x96; k++) w[0x0600 + k] = (uint8_t)(k * 7);
           put16(w, 0x0660, 0x5A5A);
         }};
  // Overrides the index width alone, which allows a 16-bit accumulator with 8-bit index registers;
  // -1 leaves the width chosen by wide.
  if (x8 >= 0) c.x = x8;
  c.d = 0x0600;
  c.near = near;
  if (near) c.caller = 0x84FE00;
  return c;
}

// The $84:8548 cases vary the word already at +$32 ($0300 or $FFF8) and leave A at $7777. In the
// 8-bit case with A = $12F8 the accumulator is $F8, and $12 sits in its hidden high half.
const std::vector<Case> &action_cases() {
  static const std::vector<Case> all = {
      action("854E action 0", 0x84854E, 1, 0x0000),
      action("854E action $3F0", 0x84854E, 1, 0x03F0),
      action("854E action 5, not a multiple of 8", 0x84854E, 1, 0x0005),
      action("854E 8-bit index, action $308", 0x84854E, 1, 0x0308, true, 0x0300, 1),
      action("854E 8-bit, action $F8", 0x84854E, 0, 0x12F8),
      action("8548 after $300", 0x848548, 1, 0x7777),
      action("8548 after $FFF8", 0x848548, 1, 0x7777, true, 0xFFF8),
      action("8544 long, action $258", 0x848544, 1, 0x0258, false),
      action("8544 long, 8-bit index", 0x848544, 1, 0x0250, false, 0x0300, 1),
      action("8544 long, 8-bit", 0x848544, 0, 0x0010, false),
  };
  return all;
}

// $84:8566 calls the interpreted $84:856A, a stand-in here.
const std::vector<Case> &other_cases() {
  static const std::vector<Case> all = [] {
    Case c = action("8566 8-bit", 0x848566, 0, 0x0001, false);
    return std::vector<Case>{c};
  }();
  return all;
}

// The change objects: D = the object, called from bank $84.
Case change(const char *name, uint32_t target, driver_world::Change ch, int wide = 1, bool near = true,
            uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x0004, 0x0004, 0x7777, [=](uint8_t *w) { driver_world::put_change(w, ch); }};
  // D comes from the same field that put_change uses for the object's page, so the routine works
  // on the object that was filled.
  c.d = ch.d;
  c.near = near;
  if (near) c.caller = 0x84FE00;
  c.stop = stop;
  return c;
}

const std::vector<Case> &change_cases() {
  static const std::vector<Case> all = [] {
    using driver_world::Change;
    std::vector<Case> v;
    Change c;
    v.push_back(change("F7D9 state 1 walking", 0x84F7D9, c));
    // Also changes the words derived from the page: +$3E becomes $1300, and the other object is
    // $07A0 ^ $0100 = $06A0.
    c.d = 0x07A0;
    v.push_back(change("F7D9 $07A0: sprite 28", 0x84F7D9, c));
    c = Change{};
    c.hold = 1;
    c.state = 2;
    v.push_back(change("F7D9 out of view, state 2 switches off", 0x84F7D9, c));
    c = Change{};
    c.deferred = 1;
    v.push_back(change("F7D9 back in view: the held tiles only", 0x84F7D9, c));
    c.frame = 0;
    v.push_back(change("F7D9 back in view, no frame", 0x84F7D9, c));
    c = Change{};
    c.state = 0;
    v.push_back(change("F7D9 state 0", 0x84F7D9, c));
    // State 3 takes its jump address from beyond the state table. It leads to $84:1320, in the
    // work RAM mirror, so the comparison has to end there.
    c.state = 3;
    v.push_back(change("F7D9 state 3: the bytes after the table", 0x84F7D9, c, 1, true, 0x841320));
    c = Change{};
    c.state = 0;
    v.push_back(change("F80F", 0x84F80F, c, 1, false));
    // With 8-bit registers state 0 calls the placement $83:F222 first,
    // whose 8-bit entry hands its 16-bit bytes to the interpreter at
    // $83:F228: the runs are compared there.
    v.push_back(change("F80F 8-bit", 0x84F80F, c, 0, false, 0x83F228));
    v.push_back(change("F813", 0x84F813, c));
    v.push_back(change("F813 8-bit", 0x84F813, c, 0, true, 0x83F228));
    const struct {
      const char *name;
      // Box 1 puts the target far away and box 0 puts it where the move ends, which gives the
      // arrived rows.
      uint16_t box, layout, facing, move_facing;
    } walks[] = {
        {"F820 walking, turning", 1, 1, 2, 3},
        {"F820 walking, facing already", 1, 1, 3, 3},
        {"F820 walking, facing 6", 1, 1, 6, 0},
        {"F820 arrived, near layout", 0, 1, 2, 3},
        {"F820 arrived, far layout", 0, 2, 2, 3},
    };
    for (const auto &r : walks) {
      Change w;
      w.box = r.box;
      w.layout = r.layout;
      w.facing = r.facing;
      w.move_facing = r.move_facing;
      v.push_back(change(r.name, 0x84F820, w));
    }
    c = Change{};
    c.state = 2;
    // Switching off needs $14A0 to be zero and +$1E to be nonzero. This case fails the first
    // condition, the next fails the second, and the ones after it meet both.
    c.commentary = 0x0042;
    c.hold = 1;
    v.push_back(change("F88F commentary waiting, out of view: walks on", 0x84F88F, c));
    c.commentary = 0;
    c.hold = 0;
    v.push_back(change("F88F in view: walks", 0x84F88F, c));
    c.hold = 1;
    c.clear_record = 0x1C40;
    v.push_back(change("F88F off, the other still on", 0x84F88F, c));
    // Clears +$30 of the other object, so this one is the last to go.
    c.other_on = 0;
    v.push_back(change("F88F off, both off: the change ends", 0x84F88F, c));
    c.clear_record = 0;
    v.push_back(change("F88F off, no record", 0x84F88F, c));
    v.push_back(change("F8F8 mover", 0x84F8F8, Change{}));
    v.push_back(change("F90B the mover's x half", 0x84F90B, Change{}));
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, ChangeObjectsMatch) {
  for (const Case &c : change_cases()) check(c);
}

TEST_F(InterpMatchTest, DriverMatches) {
  for (const Case &c : driver_cases()) check(c);
}
TEST_F(InterpMatchTest, OrdersAndPendingStepMatch) {
  for (const Case &c : order_cases()) check(c);
}
TEST_F(InterpMatchTest, SlotStepsMatch) {
  for (const Case &c : slot_cases()) check(c);
}
TEST_F(InterpMatchTest, ActionSetterMatches) {
  for (const Case &c : action_cases()) check(c);
  for (const Case &c : other_cases()) check(c);
}

// Coverage is judged from the lists gathered here. A new case list must be added to the loop as
// well, or its cases do not count.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list :
       {&driver_cases(), &order_cases(), &slot_cases(), &action_cases(), &other_cases(), &change_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

// A plain TEST, so it runs without the fixture and its cartridge.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
