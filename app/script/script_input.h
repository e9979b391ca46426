// Script input: a text file that sets, at given frames, which buttons each of
// the players P1..P4 holds. Lines read "FRAME [Pn] NAME, NAME, ...".
#pragma once
#include <cstdint>

enum {
  SCRIPT_ENTRY_CAP = 512,
};

struct ScriptEntry {
  int32_t frame;
  uint32_t buttons;  // PadWord bits
  int32_t player;    // 0..3 for P1..P4
};

// Clears the table and reads the file (at most 65,536 lines and 1 MiB);
// returns the number of entries, 0 for a null or empty path, -1 for a file
// that cannot be opened or read. Entries past the 512th and unknown button
// names are reported once.
int script_load(const char *path);
// True while the table holds at least one entry.
bool script_active(void);
// Buttons of the player's last entry at or before `frame`; 0 before the
// first one, for an empty table and for a player outside 0..3.
uint32_t script_buttons_at(int32_t frame, int player);
// Bit n set when some entry belongs to player n.
uint8_t script_player_mask(void);
