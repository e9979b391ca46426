// Game controller slots P1..P4: seating, removal with the reconnect window,
// reading each slot into a PadInputMask with dead zones, and turning fresh
// presses into the 12-bit pad word through the player's bindings.
// Main thread only (SDL's game-controller calls live on the event thread).
#pragma once
#include <cstdint>

#include "app/config/config.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

enum {
  PAD_SLOT_COUNT = 4,
  PAD_DEFAULT_DEADZONE = 12000,
  PAD_DEADZONE_MAX = 30000,
  PAD_RESEAT_RECENT_MS = 3000,  // the returning controller was seated at most this long ago
  PAD_RESEAT_AFTER_MS = 1000,   // ... and at least this long after the one it replaces
};

// Registers the four players' settings (null: none; then the fallback preset
// of pad_new_presses decides and dead zones are 12000).
void pad_set_profiles(const PadPlayerSettings *players);
// Closes every slot, enables input, seats every joystick present. Returns the
// last joystick count SDL gave.
int pad_open_present(void);
// Seats the game controller at an SDL joystick device index: its slot, or -1.
int pad_device_added(int device_index);
// Frees the slot of a removed controller (SDL instance id) and may move a
// returning controller back into it. The freed slot, or -1.
int pad_device_removed(int32_t instance_id);
int pad_slot_of_instance(int32_t instance_id);
SDL_GameController *pad_in_slot(int slot);
// Bit n: slot n holds an attached controller.
uint8_t pad_attached_mask(void);
// Current inputs of a slot (0 when free or detached).
PadInputMask pad_read_buttons(int slot);
// Resynchronisation: every input held now stays silent until released.
void pad_poll_all(void);
void pad_set_input_enabled(uint8_t on);
uint8_t pad_input_enabled(void);
// Pad word of the inputs pressed since the last resynchronisation.
uint16_t pad_new_presses(int slot, int fallback_preset);
// Raw inputs for the binding capture (0 while input is disabled).
PadInputMask pad_capture_input(int slot);
void pad_close_all(void);
