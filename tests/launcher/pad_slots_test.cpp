// Controller slots with SDL's virtual joysticks: seating, removal and the
// reconnect window on the program clock, dead zones and fresh presses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <vector>

#include "app/input/pad_slots.h"
#include "platform/platform.h"
#include "tests/support/row_names.h"

namespace {

// Attaches SDL virtual controllers, drives their raw inputs and checks what the pad module then
// reports by slot. Each test starts from the fixture's SetUp, which fixes the clock at 100000 ms
// and clears the player settings; TearDown closes the module's pads before the virtual devices go.
// A helper named attach only creates a device, while seat also announces it to the module, so a
// test can change inputs or time in between. Time moves only when a test adds to g_now_ms, which
// makes the reconnect limits exact to the millisecond. The helpers number pads by order of
// attachment, which need not be the slot number.
uint64_t g_now_ms = 100000;
uint64_t test_clock(void) { return g_now_ms; }

class PadSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_set_test_clock(test_clock, nullptr);
    g_now_ms = 100000;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    pad_set_profiles(nullptr);
    pad_open_present();
  }
  void TearDown() override {
    pad_close_all();
    // The module reads settings straight from the caller's array, and tests keep that array on
    // their stack, so the pointer must not stay set for the next test.
    pad_set_profiles(nullptr);
    // Pads removed by detach() are null here; SDL_JoystickClose turns a null handle away.
    for (SDL_Joystick *j : joys_) SDL_JoystickClose(j);
    // Backwards, because detaching a device shifts the indexes of those after it down by one.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; i--)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    plat_set_test_clock(nullptr, nullptr);
  }

  // Attaches a virtual game controller; `product` makes its GUID. Returns the
  // device index; the test keeps a joystick handle to drive its inputs.
  int attach(uint16_t product = 0x0101) {
    SDL_VirtualJoystickDesc desc;
    memset(&desc, 0, sizeof desc);
    // SDL refuses a description whose version differs from its own.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // This type gives the device SDL's built-in controller mapping, so the raw button and axis
    // numbers equal the SDL_CONTROLLER_ values the tests pass.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x7E57;
    desc.product_id = product;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick *j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    // Triggers rest at the bottom of their range.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    // A raw 0 is mid-travel for a trigger and reads as pressed with the default zone; left there,
    // both triggers would add bits to every button read.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    // Virtual values reach the joystick state only at an update, so button() and axis() end with
    // one too.
    SDL_JoystickUpdate();
    joys_.push_back(j);
    return index;
  }
  SDL_Joystick *joy(int n) { return joys_[n]; }
  int32_t instance(int n) { return SDL_JoystickInstanceID(joys_[n]); }
  // Detaches pad n; the slot keeps its now-detached handle until removal.
  void detach(int n) {
    // The id is read first: the handle is gone after the close, and the device index may have
    // shifted since the pad was attached.
    int32_t id = instance(n);
    // SDL counts the opens of a joystick, so a controller handle held by a slot outlives this
    // close.
    SDL_JoystickClose(joys_[n]);
    // The entry stays as null instead of being erased, so later pads keep their numbers.
    // instance(n) must therefore be saved before detach(n) if a test needs it afterwards.
    joys_[n] = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  void button(int n, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joy(n), b, down ? 1 : 0);
    SDL_JoystickUpdate();
  }
  void axis(int n, SDL_GameControllerAxis a, int16_t v) {
    SDL_JoystickSetVirtualAxis(joy(n), a, v);
    SDL_JoystickUpdate();
  }
  // Gives the slot taken, or -1 when none is free.
  int seat(uint16_t product = 0x0101) { return pad_device_added(attach(product)); }

  std::vector<SDL_Joystick *> joys_;
};

TEST_F(PadSlots, SeatsInOrderWithPlayerIndexes) {
  EXPECT_EQ(seat(), 0);
  EXPECT_EQ(seat(), 1);
  EXPECT_EQ(pad_attached_mask(), 0x03);
  // The player index SDL holds follows the slot number.
  EXPECT_EQ(SDL_GameControllerGetPlayerIndex(pad_in_slot(1)), 1);
  EXPECT_EQ(pad_slot_of_instance(instance(1)), 1);
  // The same device again keeps its slot.
  EXPECT_EQ(pad_device_added(1), 1);
  EXPECT_EQ(pad_in_slot(2), nullptr);
  // Slots run from 0 to 3; the numbers just outside give null, like an empty slot.
  EXPECT_EQ(pad_in_slot(-1), nullptr);
  EXPECT_EQ(pad_in_slot(4), nullptr);
  EXPECT_EQ(pad_slot_of_instance(12345), -1);
}

TEST_F(PadSlots, OpenPresentSeatsEveryControllerAndAFifthFindsNoSlot) {
  for (int i = 0; i < 5; i++) attach();
  // The result counts the controllers found, 5, not those seated: the mask 0x0F below shows four.
  EXPECT_EQ(pad_open_present(), 5);
  EXPECT_EQ(pad_attached_mask(), 0x0F);
  EXPECT_EQ(pad_device_added(4), -1);
  EXPECT_EQ(pad_device_added(99), -1);  // no such device
}

TEST_F(PadSlots, UnplugP1WhileP2StaysThenNextTakesSlot0) {
  seat();
  seat();
  // Both pads share a GUID, so timing must keep P2 from moving to slot 0: it was seated 0 ms after
  // P1 and 10 s before the removal, outside both limits of the reconnect rule.
  g_now_ms += 10000;
  detach(0);
  int32_t gone = SDL_GameControllerGetAttached(pad_in_slot(0)) ? -1 : 0;
  EXPECT_EQ(gone, 0);
  // The mask tells which slots hold an attached controller, not which are occupied.
  EXPECT_EQ(pad_attached_mask(), 0x02);  // slot 0 holds a detached handle
  // joys_[0] is null by now, so the id comes from the slot's own handle, which still knows it
  // after the detach.
  EXPECT_EQ(pad_device_removed(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_in_slot(0)))), 0);
  EXPECT_EQ(pad_in_slot(0), nullptr);
  EXPECT_EQ(pad_attached_mask(), 0x02);
  EXPECT_EQ(seat(), 0);
  EXPECT_EQ(pad_attached_mask(), 0x03);
}

TEST_F(PadSlots, VanishedControllerWithoutRemovalGivesItsSlotUp) {
  seat();
  detach(0);
  // A detached handle reads as no buttons.
  EXPECT_EQ(pad_read_buttons(0), 0u);
  EXPECT_EQ(seat(), 0);  // the stale handle is reclaimed
}

struct Reseat {
  const char *name;
  uint32_t return_after_ms;   // the second instance is seated this long after the first
  uint32_t removal_after_ms;  // and the old one's removal comes this long after that
  uint16_t product;           // 0x0101 is the same GUID
  int old_slot;               // the slot the first controller holds
  // True needs the same GUID, at least 1000 ms between the two seatings and at most 3000 ms from
  // the second seating to the removal.
  bool moves_back;
};
void PrintTo(const Reseat &c, std::ostream *os) {
  *os << c.name << " (back after " << c.return_after_ms << " ms, removal " << c.removal_after_ms
      << " ms later, product " << c.product << ", slot " << c.old_slot << ")";
}

class PadReseat : public PadSlots, public ::testing::WithParamInterface<Reseat> {};

TEST_P(PadReseat, ReturningControllerTakesItsSlotBack) {
  const Reseat &c = GetParam();
  // Fill the slots before the first controller with other pads.
  for (int i = 0; i < c.old_slot; i++) ASSERT_EQ(seat(0x0200 + i), i);
  const int first = c.old_slot;
  ASSERT_EQ(seat(), first);
  // Slots were filled in order of attachment, so `first` is also the pad number here.
  const int32_t old_id = instance(first);
  g_now_ms += c.return_after_ms;
  const int back = seat(c.product);
  // The old controller still occupies its slot, so the new instance has to land in a later one.
  ASSERT_GT(back, first);
  g_now_ms += c.removal_after_ms;
  detach(first);
  // The result names the slot the removed instance held, even when another controller has already
  // moved into it.
  EXPECT_EQ(pad_device_removed(old_id), first);
  const bool reconnected = (pad_attached_mask() >> first) & 1;
  EXPECT_EQ(reconnected, c.moves_back);
  if (c.moves_back) {
    EXPECT_EQ(pad_in_slot(back), nullptr);
    EXPECT_EQ(SDL_GameControllerGetPlayerIndex(pad_in_slot(first)), first);
    // The second instance was attached right after the first. With old_slot 2, the fillers are
    // pads 0 and 1, the old one is 2 and the new one is 3, which must now be found in slot 2.
    EXPECT_EQ(pad_slot_of_instance(instance(first + 1)), first);
  } else {
    EXPECT_EQ(pad_in_slot(first), nullptr);
    EXPECT_NE(pad_in_slot(back), nullptr);
  }
}

// The rows sit on both sides of each limit. For seated_3000_ago the pad is seated at 100000,
// returns at 101500 and the old one goes at 104500: exactly 3000 ms, still in time. One
// millisecond more and it stays in slot 1.
INSTANTIATE_TEST_SUITE_P(Windows, PadReseat,
                         ::testing::Values(Reseat{"same_pad_1500_then_500", 1500, 500, 0x0101, 0, true},
                                           Reseat{"other_guid", 1500, 500, 0x0999, 0, false},
                                           Reseat{"seated_3001_ago", 1500, 3001, 0x0101, 0, false},
                                           Reseat{"seated_3000_ago", 1500, 3000, 0x0101, 0, true},
                                           Reseat{"returned_999_after", 999, 10, 0x0101, 0, false},
                                           Reseat{"returned_1000_after", 1000, 10, 0x0101, 0, true},
                                           Reseat{"slot2_to_3", 1500, 500, 0x0101, 2, true}),
                         RowNameFrom<&Reseat::name>{});

TEST_F(PadReseat, AtMostOneControllerMovesBack) {
  // Slot 0's controller returns twice (slots 1 and 2); one moves back.
  ASSERT_EQ(seat(), 0);
  const int32_t old_id = instance(0);
  g_now_ms += 1500;
  ASSERT_EQ(seat(), 1);
  // Seated at the same clock value with the same GUID, both qualify equally; the lower slot is the
  // one that moves.
  ASSERT_EQ(seat(), 2);
  detach(0);
  EXPECT_EQ(pad_device_removed(old_id), 0);
  EXPECT_EQ(pad_attached_mask(), 0x05);  // slot 1's moved to 0, slot 2 stays
}

TEST_F(PadSlots, RemovalOfSlot3NeverReseats) {
  for (int i = 0; i < 3; i++) ASSERT_EQ(seat(0x0200 + i), i);
  ASSERT_EQ(seat(), 3);
  const int32_t old_id = instance(3);
  // Free slot 0; the same pad's return lands there, 1.5 s later.
  detach(0);
  ASSERT_EQ(pad_device_removed(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_in_slot(0)))), 0);
  g_now_ms += 1500;
  // Timing and GUID would allow a move (1500 ms, then 500 ms), so only the slot order is left to
  // prevent it: a controller doesn't move from slot 0 to a later one.
  ASSERT_EQ(seat(), 0);
  g_now_ms += 500;
  detach(3);
  EXPECT_EQ(pad_device_removed(old_id), 3);
  // Slots 0 to 2 stay as they were and slot 3 is empty.
  EXPECT_EQ(pad_attached_mask(), 0x07);
  EXPECT_EQ(SDL_GameControllerGetPlayerIndex(pad_in_slot(0)), 0);
}

struct DeadZone {
  const char *name;
  int32_t zone;         // the player's stick dead zone
  int16_t value;        // left stick X
  PadInputMask expect;  // the direction read
};
void PrintTo(const DeadZone &c, std::ostream *os) {
  *os << c.name << " (zone " << c.zone << ", stick " << c.value << ")";
}

class PadDeadZone : public PadSlots, public ::testing::WithParamInterface<DeadZone> {};

TEST_P(PadDeadZone, StickComparesStrictlyWithClampedZone) {
  const DeadZone &c = GetParam();
  PadPlayerSettings players[4];
  memset(players, 0, sizeof players);
  // The other zones get an ordinary value, so only player 0's stick zone varies between rows.
  for (auto &p : players) p.stick_deadzone = p.trigger_deadzone = 12000;
  players[0].stick_deadzone = c.zone;
  pad_set_profiles(players);
  ASSERT_EQ(seat(), 0);
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, c.value);
  // Masked to the horizontal pair, so the check depends on this axis alone.
  EXPECT_EQ(pad_read_buttons(0) & (PAD_IN_STICK_LEFT | PAD_IN_STICK_RIGHT), c.expect);
  // The vertical axis follows the same rule (up is negative).
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0);
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, c.value);
  PadInputMask vertical = 0;
  if (c.expect == PAD_IN_STICK_LEFT) vertical = PAD_IN_STICK_UP;
  if (c.expect == PAD_IN_STICK_RIGHT) vertical = PAD_IN_STICK_DOWN;
  EXPECT_EQ(pad_read_buttons(0) & (PAD_IN_STICK_UP | PAD_IN_STICK_DOWN), vertical);
}

// A direction counts only beyond the zone: 12000 is silent, 12001 reads right. Zones are clamped
// to 0..30000 first, so 40000 acts as 30000 and -5 as 0, where a value of 1 already counts but a
// centred stick still doesn't.
INSTANTIATE_TEST_SUITE_P(Zones, PadDeadZone,
                         ::testing::Values(DeadZone{"at_zone", 12000, 12000, 0},
                                           DeadZone{"past_zone", 12000, 12001, PAD_IN_STICK_RIGHT},
                                           DeadZone{"at_negative_zone", 12000, -12000, 0},
                                           DeadZone{"past_negative_zone", 12000, -12001, PAD_IN_STICK_LEFT},
                                           DeadZone{"zone_40000_is_30000", 40000, 30000, 0},
                                           DeadZone{"past_30000", 40000, 30001, PAD_IN_STICK_RIGHT},
                                           DeadZone{"negative_zone_is_0", -5, 1, PAD_IN_STICK_RIGHT},
                                           DeadZone{"zone_0_centre", 0, 0, 0}),
                         RowNameFrom<&DeadZone::name>{});

TEST_F(PadSlots, TriggerZoneAndDefaultZone) {
  ASSERT_EQ(seat(), 0);
  // Without settings the zone is 12000: drive the trigger to what the
  // controller reports around it.
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  // The controller rescales the trigger's raw range to 0..32767, so the test takes the reported
  // value instead of assuming one for raw 0.
  const int16_t reported = SDL_GameControllerGetAxis(pad_in_slot(0), SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // Must lie above the default zone, or the next check would prove nothing.
  ASSERT_GT(reported, 12000);
  EXPECT_TRUE(pad_read_buttons(0) & PAD_IN_RIGHT_TRIGGER);
  PadPlayerSettings players[4];
  memset(players, 0, sizeof players);
  players[0].trigger_deadzone = reported;
  pad_set_profiles(players);
  // Equal to the zone is not beyond it, as with the sticks.
  EXPECT_FALSE(pad_read_buttons(0) & PAD_IN_RIGHT_TRIGGER);
  // Changed in place without another pad_set_profiles: the module reads the caller's array at each
  // read, so the array must stay alive while it is set.
  players[0].trigger_deadzone = reported - 1;
  EXPECT_TRUE(pad_read_buttons(0) & PAD_IN_RIGHT_TRIGGER);
  EXPECT_FALSE(pad_read_buttons(0) & PAD_IN_LEFT_TRIGGER);
}

TEST_F(PadSlots, ButtonsMapToSdlNumbersAndGuideIsNotRead) {
  ASSERT_EQ(seat(), 0);
  button(0, SDL_CONTROLLER_BUTTON_GUIDE, true);
  // With only Guide down the whole mask is 0, so no other bit stands for it.
  EXPECT_EQ(pad_read_buttons(0), 0u);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  button(0, SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(pad_read_buttons(0), PAD_IN_DPAD_RIGHT | PAD_IN_START);
}

TEST_F(PadSlots, ButtonHeldWhileSeatedStaysSilentUntilReleased) {
  const int index = attach();
  // Pressed between attaching and seating, so the button is already down when the module first
  // sees the pad.
  button(0, SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_EQ(pad_device_added(index), 0);
  EXPECT_EQ(pad_new_presses(0, 0), 0);
  button(0, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(pad_new_presses(0, 0), 0);
  button(0, SDL_CONTROLLER_BUTTON_A, true);
  // SDL's A sits where the console pad has B, and preset 0 maps by position.
  EXPECT_EQ(pad_new_presses(0, 0), PADWORD_B);
  EXPECT_EQ(pad_new_presses(0, 0), PADWORD_B);  // reported while held
  // Polling takes whatever is down as already held, so A is silent again until it is released and
  // pressed anew.
  pad_poll_all();                               // resynchronisation
  EXPECT_EQ(pad_new_presses(0, 0), 0);
}

TEST_F(PadSlots, DisabledInputStillDropsReleasedButtons) {
  ASSERT_EQ(seat(), 0);
  button(0, SDL_CONTROLLER_BUTTON_X, true);
  pad_set_input_enabled(0);  // X is now held
  EXPECT_EQ(pad_capture_input(0), 0u);
  button(0, SDL_CONTROLLER_BUTTON_X, false);
  // The call has an effect although it reports nothing: a release is noted even while input is
  // off.
  EXPECT_EQ(pad_new_presses(0, 0), 0);  // drops X from the held set
  pad_input_enabled();
  // Enabling resynchronises with nothing held; pressing X again counts.
  pad_set_input_enabled(1);
  button(0, SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(pad_new_presses(0, 0), PADWORD_Y);
  EXPECT_EQ(pad_capture_input(0), PAD_IN_X);
  // A value other than 0 and 1 keeps presses off but allows the capture.
  pad_set_input_enabled(2);
  EXPECT_EQ(pad_new_presses(0, 0), 0);
  EXPECT_EQ(pad_capture_input(0), PAD_IN_X);
  pad_set_input_enabled(1);
  // Slot numbers outside 0..3 give no input in either call.
  EXPECT_EQ(pad_new_presses(5, 0), 0);
  EXPECT_EQ(pad_capture_input(-1), 0u);
}

struct Preset {
  int preset;
  SDL_GameControllerButton button;
  uint16_t word;
};
// The pad word's button by its name on the console's pad.
const char *padword_name(uint16_t word) {
  static const struct {
    uint16_t word;
    const char *name;
  } kNames[] = {{PADWORD_B, "B"},   {PADWORD_Y, "Y"},       {PADWORD_SELECT, "Select"}, {PADWORD_START, "Start"},
                {PADWORD_A, "A"},   {PADWORD_X, "X"},       {PADWORD_L, "L"},           {PADWORD_R, "R"},
                {PADWORD_UP, "Up"}, {PADWORD_DOWN, "Down"}, {PADWORD_LEFT, "Left"},     {PADWORD_RIGHT, "Right"}};
  // Compares whole words, so a combination of buttons is named "other".
  for (const auto &n : kNames)
    if (n.word == word) return n.name;
  return "other";
}
void PrintTo(const Preset &c, std::ostream *os) {
  *os << "preset " << c.preset << ", " << SDL_GameControllerGetStringForButton(c.button) << ": "
      << padword_name(c.word);
}

class PadFallback : public PadSlots, public ::testing::WithParamInterface<Preset> {};

TEST_P(PadFallback, PresetDecidesWithoutSettings) {
  const Preset &c = GetParam();
  ASSERT_EQ(seat(), 0);
  button(0, c.button, true);
  // No settings are set, so the preset passed with the call picks the mapping.
  EXPECT_EQ(pad_new_presses(0, c.preset), c.word);
}

// The same button changes its meaning with the preset: X is Y in preset 0 but A in preset 2.
// Preset 7 gives the right shoulder the same button as preset 1.
INSTANTIATE_TEST_SUITE_P(
    Presets, PadFallback,
    ::testing::Values(Preset{0, SDL_CONTROLLER_BUTTON_X, PADWORD_Y},
                      Preset{0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADWORD_R},
                      Preset{1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADWORD_Y},
                      Preset{7, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADWORD_Y},
                      Preset{2, SDL_CONTROLLER_BUTTON_B, PADWORD_Y}, Preset{2, SDL_CONTROLLER_BUTTON_X, PADWORD_A},
                      Preset{1, SDL_CONTROLLER_BUTTON_B, PADWORD_A}, Preset{0, SDL_CONTROLLER_BUTTON_Y, PADWORD_X},
                      Preset{2, SDL_CONTROLLER_BUTTON_BACK, PADWORD_SELECT},
                      Preset{1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PADWORD_L}),
    [](const ::testing::TestParamInfo<Preset> &i) {
      // Test names may hold only letters, digits and underscores; SDL's button strings fit, giving
      // for example preset0_x_is_Y.
      return row_name_f("preset%d_%s_is_%s", i.param.preset, SDL_GameControllerGetStringForButton(i.param.button),
                        padword_name(i.param.word));
    });

TEST_F(PadSlots, OppositeDirectionsCancel) {
  PadPlayerSettings players[4];
  // Binds left at 0 have no input, so only the four directions below can appear in the word.
  memset(players, 0, sizeof players);
  players[0].bind[4] = PAD_IN_DPAD_UP;                // Up
  players[0].bind[5] = PAD_IN_A;                      // Down
  players[0].bind[6] = PAD_IN_DPAD_LEFT;              // Left
  // Either input alone is enough for Right.
  players[0].bind[7] = PAD_IN_DPAD_RIGHT | PAD_IN_A;  // Right: two inputs
  pad_set_profiles(players);
  ASSERT_EQ(seat(), 0);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  // Left and Right are both down and drop out, leaving Up.
  EXPECT_EQ(pad_new_presses(0, 0), PADWORD_UP);
  button(0, SDL_CONTROLLER_BUTTON_A, true);  // Down and Right
  // A adds Down, which cancels Up, while Left still cancels Right, so nothing is left.
  EXPECT_EQ(pad_new_presses(0, 0), 0);
}

TEST_F(PadSlots, StickDirectionsFeedTheFallbackWord) {
  ASSERT_EQ(seat(), 0);
  // Beyond the default zone of 12000; negative is up.
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, -20000);
  EXPECT_EQ(pad_new_presses(0, 0), PADWORD_UP);
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  // The stick is still up and counts as a press until a resynchronisation, so Up stays in the
  // word. Preset 1 adds R for the left trigger.
  EXPECT_EQ(pad_new_presses(0, 1), PADWORD_UP | PADWORD_R);
}

}  // namespace
