// The ROM check: the one cartridge image the program supports, recognised by
// its size (with or without a 512-byte copier header) and its SHA-256 digest;
// and the system's open-file dialog for choosing it.
#pragma once
#include <cstddef>
#include <cstdint>

enum : uint32_t {
  ROM_IMAGE_SIZE = 2097152u,  // 2 MiB cartridge image
  ROM_COPIER_HEADER = 512u,   // skipped when size % 1024 == 512
  ROM_TITLE_OFFSET = 0x7FC0u,
  ROM_TITLE_LENGTH = 18u,
  ROM_MESSAGE_CAP = 160u,
};

// True when `path` holds the supported image. Otherwise false with one of
// "No ROM selected.", "Could not open that file: <reason>." (a file that
// does not open, a folder, a pipe or a device), "That is not the
// Strikerion (USA) ROM." or "That is a different version or a modified dump.
// Only the original USA ROM works." in `msg` (nothing is written on success).
// When the build has no expected digest (all zeros), the game's image is
// still refused, with "This build has no expected ROM digest: start with
// --rom FILE, or build with -DBRELVAR_ROM_SHA256=...".
// `msg` may be null or `cap` 0.
bool rom_check(const char *path, char *msg, size_t cap);

// The expected digest is the build's BRELVAR_ROM_SHA256 (64 hex digits).
// Tests and tools replace it; null restores the build's value.
void rom_check_set_expected_digest(const uint8_t *digest32);
// The digest currently expected (32 bytes).
const uint8_t *rom_check_expected_digest(void);
// False when the expected digest is all zeros (none was configured).
bool rom_check_has_expected_digest(void);
// Parses 64 hex digits into 32 bytes; false on any other text.
bool rom_digest_from_hex(const char *hex, uint8_t out[32]);

// Shows the system's open-file dialog ("Select SNES ROM", SNES ROMs
// *.sfc/*.smc first, then all files). True when a file was chosen (its full
// path in `out`); false when cancelled, when no dialog program is installed
// (zenity or kdialog) or when `out`/`cap` is null/0. `out` is emptied first.
bool rom_choose_file(char *out, size_t cap);
// rom_choose_file for a caller with a window: while the dialog program is
// open, `tick` (may be null) runs about 60 times a second, so the window
// keeps drawing. Both forms end the dialog program and return false once
// SIGINT, SIGTERM or SIGHUP has been recorded (plat_stop_signal).
typedef void (*RomDialogTick)(void *ctx);
bool rom_choose_file_tick(char *out, size_t cap, RomDialogTick tick, void *ctx);
// True when a dialog program for rom_choose_file is installed.
bool rom_dialog_available(void);
