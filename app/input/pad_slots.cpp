// Game controller slots.
#include "app/input/pad_slots.h"

#include <SDL.h>
#include <cstring>

#include "platform/platform.h"

namespace {

struct PadSlot {
  // Owned by the slot: opened in pad_device_added and closed by close_slot. Null marks a free
  // slot.
  SDL_GameController *controller;
  // Inputs to keep silent: those down at the last resynchronisation and not released since. This
  // is not the current state of the pad.
  PadInputMask held;
  uint32_t seat_time;  // milliseconds on the program clock
};

PadSlot g_slots[PAD_SLOT_COUNT];
uint8_t g_input_enabled = 1;
// Borrowed, not copied, so the array must outlive its registration and hold an entry for each
// slot. Edits to bindings or dead zones take effect at the next read.
const PadPlayerSettings *g_profiles = nullptr;

// The reseat windows run on the program's replaceable clock.
uint32_t now_ms(void) { return (uint32_t)plat_ticks_ms(); }

// The unsigned cast turns a negative slot into a huge number, so one comparison covers both ends.
bool slot_ok(int slot) { return (unsigned)slot < PAD_SLOT_COUNT; }

// The upper limit stays below SDL's axis maximum of 32767, so a full push still counts whatever
// the setting says.
int32_t clamp_deadzone(int32_t v) {
  if (v >= PAD_DEADZONE_MAX) return PAD_DEADZONE_MAX;
  if (v <= 0) return 0;
  return v;
}

// Forgets the handle without closing it, for when another slot has taken it over. Use close_slot
// when the slot still owns its controller.
void clear_slot(PadSlot *s) {
  s->controller = nullptr;
  s->held = 0;
}

void close_slot(PadSlot *s) {
  if (s->controller) SDL_GameControllerClose(s->controller);
  clear_slot(s);
}

bool same_guid(SDL_JoystickGUID a, SDL_JoystickGUID b) { return memcmp(a.data, b.data, 16) == 0; }

// Fallback bindings when no settings table is registered.
PadInputMask fallback_binding(int preset, int bit) {
  // Gives the same masks as the three controller schemas, with the bit numbers in pad word order.
  // A preset other than 0 or 2 behaves as 1.
  switch (bit) {
    case 0: return PAD_IN_A;
    case 1:
      if (preset == 2) return PAD_IN_B | PAD_IN_RIGHT_SHOULDER | PAD_IN_RIGHT_TRIGGER;
      if (preset == 0) return PAD_IN_X | PAD_IN_RIGHT_TRIGGER;
      return PAD_IN_X | PAD_IN_RIGHT_SHOULDER | PAD_IN_RIGHT_TRIGGER;
    case 2: return PAD_IN_BACK;
    case 3: return PAD_IN_START;
    case 4: return PAD_IN_DPAD_UP | PAD_IN_STICK_UP;
    case 5: return PAD_IN_DPAD_DOWN | PAD_IN_STICK_DOWN;
    case 6: return PAD_IN_DPAD_LEFT | PAD_IN_STICK_LEFT;
    case 7: return PAD_IN_DPAD_RIGHT | PAD_IN_STICK_RIGHT;
    case 8: return preset == 2 ? PAD_IN_X : PAD_IN_B;
    case 9: return PAD_IN_Y;
    case 10: return PAD_IN_LEFT_SHOULDER;
    case 11: return preset == 0 ? (PAD_IN_LEFT_TRIGGER | PAD_IN_RIGHT_SHOULDER) : PAD_IN_LEFT_TRIGGER;
  }
  return 0;
}

}  // namespace

void pad_set_profiles(const PadPlayerSettings *players) { g_profiles = players; }

void pad_close_all(void) {
  for (PadSlot &s : g_slots) close_slot(&s);
}

int pad_open_present(void) {
  pad_close_all();
  g_input_enabled = 1;
  // The count is read again on each turn, so a device that appears or goes during the loop moves
  // its end. The result counts joysticks, including ones that got no slot.
  int count, i = 0;
  while (i < (count = SDL_NumJoysticks())) pad_device_added(i++);
  return count;
}

int pad_slot_of_instance(int32_t instance_id) {
  for (int i = 0; i < PAD_SLOT_COUNT; i++) {
    SDL_GameController *c = g_slots[i].controller;
    if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance_id) return i;
  }
  return -1;
}

SDL_GameController *pad_in_slot(int slot) { return slot_ok(slot) ? g_slots[slot].controller : nullptr; }

uint8_t pad_attached_mask(void) {
  uint8_t mask = 0;
  for (int i = 0; i < PAD_SLOT_COUNT; i++)
    if (g_slots[i].controller && SDL_GameControllerGetAttached(g_slots[i].controller)) mask |= (uint8_t)(1u << i);
  return mask;
}

PadInputMask pad_read_buttons(int slot) {
  if (!slot_ok(slot)) return 0;
  SDL_GameController *c = g_slots[slot].controller;
  if (!c || !SDL_GameControllerGetAttached(c)) return 0;
  // The default holds until a settings table is registered; stored values then pass through
  // clamp_deadzone, so a negative or oversized setting cannot break the comparisons below.
  int32_t stick_dz = PAD_DEFAULT_DEADZONE, trigger_dz = PAD_DEFAULT_DEADZONE;
  if (g_profiles) {
    stick_dz = g_profiles[slot].stick_deadzone;
    trigger_dz = g_profiles[slot].trigger_deadzone;
  }
  stick_dz = clamp_deadzone(stick_dz);
  trigger_dz = clamp_deadzone(trigger_dz);

  PadInputMask m = 0;
  for (int b = 0; b <= 20; b++) {
    if (b == 5) continue;  // Guide belongs to the system
    // Each button lands on the bit of its SDL button number, which is why the loop variable serves
    // as both.
    if (SDL_GameControllerGetButton(c, (SDL_GameControllerButton)b)) m |= 1ull << b;
  }
  int32_t lx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  int32_t ly = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  int32_t lt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  int32_t rt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // SDL's Y axis grows downwards, so up is the negative side. The comparisons are strict: with a
  // dead zone of 12000, -12000 is still neutral and -12001 is up.
  if (ly < -stick_dz) m |= PAD_IN_STICK_UP;
  if (ly > stick_dz) m |= PAD_IN_STICK_DOWN;
  if (lx < -stick_dz) m |= PAD_IN_STICK_LEFT;
  if (lx > stick_dz) m |= PAD_IN_STICK_RIGHT;
  if (lt > trigger_dz) m |= PAD_IN_LEFT_TRIGGER;
  if (rt > trigger_dz) m |= PAD_IN_RIGHT_TRIGGER;
  return m;
}

void pad_poll_all(void) {
  for (int i = 0; i < PAD_SLOT_COUNT; i++) g_slots[i].held = pad_read_buttons(i);
}

// Resynchronises after the switch, so a button held across it does not count as a press once input
// is back on.
void pad_set_input_enabled(uint8_t on) {
  g_input_enabled = on;
  pad_poll_all();
}

uint8_t pad_input_enabled(void) { return g_input_enabled; }

int pad_device_added(int device_index) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || !SDL_IsGameController(device_index)) return -1;
  int existing = pad_slot_of_instance(id);
  // SDL may announce a device that is already seated, for instance after pad_open_present found
  // it. Returning its slot avoids opening it a second time.
  if (existing >= 0) return existing;
  // A controller that vanished without its removal event gives its slot up.
  for (PadSlot &s : g_slots)
    if (s.controller && !SDL_GameControllerGetAttached(s.controller)) close_slot(&s);
  int slot = -1;
  for (int i = 0; i < PAD_SLOT_COUNT; i++)
    if (!g_slots[i].controller) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  SDL_GameController *c = SDL_GameControllerOpen(device_index);
  if (!c) return -1;
  // The handle must be stored before the next line, because pad_read_buttons reads through the
  // slot.
  g_slots[slot].controller = c;
  g_slots[slot].held = pad_read_buttons(slot);  // held while plugging in: silent until released
  g_slots[slot].seat_time = now_ms();
  SDL_GameControllerSetPlayerIndex(c, slot);
  return slot;
}

int pad_device_removed(int32_t instance_id) {
  int s = pad_slot_of_instance(instance_id);
  if (s < 0) return -1;
  PadSlot &gone = g_slots[s];
  // The GUID and seat time must be read before close_slot, which makes the handle unusable.
  SDL_JoystickGUID guid = SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(gone.controller));
  uint32_t gone_seat = gone.seat_time;
  close_slot(&gone);

  // Some systems report a controller's return before its removal: the
  // returning one sits in a later slot, seated shortly before, and takes
  // its player's slot back.
  if (s <= 2) {
    uint32_t now = now_ms();
    for (int k = s + 1; k < PAD_SLOT_COUNT; k++) {
      PadSlot &later = g_slots[k];
      if (!later.controller) continue;
      // Unsigned subtraction keeps the age right when the 32-bit clock wraps. With the leaving pad
      // seated at 10000, the later one at 50000 and now at 51000, the age is 1000 and the gap
      // 40000, so it moves. Two equal pads seated 5 ms apart at start fail the gap test and stay
      // put.
      if ((uint32_t)(now - later.seat_time) > PAD_RESEAT_RECENT_MS) continue;
      if ((int32_t)(later.seat_time - gone_seat) < PAD_RESEAT_AFTER_MS) continue;
      if (!same_guid(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(later.controller)), guid)) continue;
      // The whole slot moves, with its silenced inputs and seat time. The old place is cleared,
      // not closed, since the open handle now lives in the earlier slot.
      gone = later;
      clear_slot(&later);
      SDL_GameControllerSetPlayerIndex(gone.controller, s);
      break;
    }
  }
  return s;
}

uint16_t pad_new_presses(int slot, int fallback_preset) {
  if (!slot_ok(slot)) return 0;
  PadInputMask raw = pad_read_buttons(slot);
  PadInputMask previous = g_slots[slot].held;
  // Releases drop out of held, but new presses are not added to it. With A silenced and B just
  // pressed, each call reports B while it stays down, until pad_poll_all silences it; letting go
  // of A makes its next press count. This runs before the enabled check so that releases are
  // followed while input is off.
  g_slots[slot].held = previous & raw;
  if (g_input_enabled != 1) return 0;
  PadInputMask fresh = raw & ~previous;
  uint16_t word = 0;
  for (int i = 0; i < PAD_BIND_COUNT; i++) {
    PadInputMask bind = g_profiles ? g_profiles[slot].bind[i] : fallback_binding(fallback_preset, i);
    if (fresh & bind) word |= (uint16_t)(1u << i);
  }
  // Opposite directions cancel out. They can meet when, say, the D-pad and the stick are pushed
  // different ways.
  if ((word & (PADWORD_UP | PADWORD_DOWN)) == (PADWORD_UP | PADWORD_DOWN))
    word &= (uint16_t) ~(PADWORD_UP | PADWORD_DOWN);
  if ((word & (PADWORD_LEFT | PADWORD_RIGHT)) == (PADWORD_LEFT | PADWORD_RIGHT))
    word &= (uint16_t) ~(PADWORD_LEFT | PADWORD_RIGHT);
  return word;
}

PadInputMask pad_capture_input(int slot) {
  if (!slot_ok(slot) || g_input_enabled == 0) return 0;
  return pad_read_buttons(slot);
}
