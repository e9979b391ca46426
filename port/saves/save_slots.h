// Save folder, the eight save slots and the quicksave.
//
// Slot files are "<folder>/slot_<n>.sav" (n = 0..7) and
// "<folder>/quicksave.sav" (slot -1), published as envelopes of kind 0. The
// loaders also read two older forms under the same names, or under "saves/"
// in the working folder: a raw runtime save state ("SLTR") and the
// 197,728-byte legacy slot file ("ZOLT"); both load only after the caller
// has confirmed it, since nothing in them says which data they were made with.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/saves/save_envelope.h"

constexpr int SAVE_SLOT_COUNT = 8;
constexpr int SAVE_QUICKSAVE_SLOT = -1;
constexpr size_t SAVE_FOLDER_OVERRIDE_MAX = 1856;

// Legacy slot file ("ZOLT", version 2), little-endian.
constexpr size_t LEGACY_SLOT_SIZE = 197728;
constexpr size_t LEGACY_OFF_SAVED_AT = 8;
constexpr size_t LEGACY_OFF_FRAME = 16;
constexpr size_t LEGACY_OFF_TOP_STATE = 20;
constexpr size_t LEGACY_OFF_GAME_MODE = 21;
constexpr size_t LEGACY_OFF_TEAM1 = 22;
constexpr size_t LEGACY_OFF_TEAM2 = 23;
constexpr size_t LEGACY_OFF_SCORE1 = 24;
constexpr size_t LEGACY_OFF_SCORE2 = 25;
constexpr size_t LEGACY_OFF_CLOCK = 26;
constexpr size_t LEGACY_OFF_LABEL = 30;
constexpr size_t LEGACY_OFF_WRAM = 62;
constexpr size_t LEGACY_OFF_CGRAM = 131134;
constexpr size_t LEGACY_OFF_OAM = 131646;
constexpr size_t LEGACY_OFF_OAM_HIGH = 132158;
constexpr size_t LEGACY_OFF_VRAM = 132190;

constexpr size_t SAVE_WRAM_SIZE = 131072;
constexpr size_t SAVE_CGRAM_SIZE = 512;
constexpr size_t SAVE_OAM_SIZE = 512;
constexpr size_t SAVE_OAM_HIGH_SIZE = 32;
constexpr size_t SAVE_VRAM_SIZE = 65536;

// What the legacy slot file reads and writes of the machine. The shell
// registers it once the machine exists; null memories read as zeros and
// are not written.
struct SaveMachineView {
  uint8_t *wram;            // 128 KiB work RAM
  uint8_t *cgram;           // 512-byte colour memory
  uint8_t *oam;             // 512-byte object memory, main table
  uint8_t *oam_high;        // 32-byte object memory, high table
  uint8_t *vram;            // 64 KiB video memory
  uint32_t *frame_counter;  // the machine's frame counter
  // Fills the 20-byte game summary: top state, game mode, scores of both
  // sides, team numbers of both sides, clock minutes, clock seconds, ...
  void (*read_summary)(uint8_t out[20]);
  // Drops the renderer's caches after memories were replaced.
  void (*reset_caches)(void);
};
void save_set_machine_view(const SaveMachineView *view);

// The slot and quicksave file names in the save folder, ended by a null.
extern const char *const save_slot_file_names[];

// Start-up: empties the message, prepares the folder and removes the
// temporary files that dead processes left in it. Without any folder for
// want of XDG_DATA_HOME and HOME the message says so (this once).
bool save_folder_init(void);
// Resolves the save folder and creates it.
bool save_folder_prepare(void);
// The `--save-dir` folder: created first, kept only when that succeeds.
bool save_set_folder(const char *path);
// The line a failed save_set_folder is reported with: the save message,
// and for a folder that could not be made, the folder and why
// ("Cannot create save directory 'F': <reason>").
const char *save_set_folder_failure(void);
// The resolved save folder: the `--save-dir` folder; with a save context the
// per-user folder; without one "saves". False (out empty) when unresolved.
bool save_resolve_folder(char *out, size_t cap);
// File name of a slot or the quicksave in the resolved folder; false when
// the folder is unresolved or the slot number is bad.
bool slot_path(int slot, char out[SAVE_PATH_CAP]);

// Saves slot `slot` (the quicksave for -1); a failure leaves its reason in
// the save message and prints one line, "[Save] <reason> for '<file>'".
bool save_slot(int slot, const char *label);
bool quicksave(void);
// Loads slot `slot`; a failure leaves its reason in the save message and
// prints one line, "[Save] <reason> for '<file>'", with what the system said
// or what stands there after the file when the file could not be read.
bool load_slot(int slot, bool legacy_confirmed);
// Where load_slot finds a slot's file: in the save folder, or under the
// legacy name "saves/..." in the working folder because no save folder can
// be named or the one there is holds no such file.
enum SlotSource { SLOT_IN_SAVE_FOLDER, SLOT_LEGACY_NO_FOLDER, SLOT_LEGACY_NOT_IN_FOLDER };
// The file load_slot reads for the slot; false for a bad slot number.
// `source` (may be null) gets where that file is.
bool slot_load_path(int slot, char out[SAVE_PATH_CAP], SlotSource *source = nullptr);
bool slot_is_legacy(int slot);
// One listing line for the menu; true for a loadable or legacy slot.
bool slot_info(int slot, char *text, size_t capacity);
