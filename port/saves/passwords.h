// Campaign passwords: the game turns a cup or series campaign into a
// password of up to 60 symbols (values 0-63) and back with its own
// routines. The port runs those routines, instruction by instruction, in a
// staging machine: a separate interpreter instance over a private copy of
// the work RAM that reaches nothing but that copy, the arithmetic registers
// $4200-$421F and the base ROM as loaded. Only the one retail cartridge,
// unmodified and without gameplay changes, is supported.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t PASSWORD_MAX_SYMBOLS = 60;
constexpr size_t PASSWORD_MESSAGE_CAP = 160;

// The SHA-256 of the supported retail image (the launcher's ROM check
// expects the same one); all zero until set, which no image matches.
void password_set_retail_digest(const uint8_t digest[32]);
// Called with the save context whenever the gameplay options are applied.
bool password_set_context(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                          uint32_t option_bits);
bool password_context_ready(void);
// The last password message (empty after a success).
const char *password_context_message(void);
// Why the cartridge takes no password at any frame ("Unsupported cartridge
// for retail passwords"), empty when it takes them.
const char *password_context_refusal(void);
// "B" ... "HEART" for 0-63, "?" otherwise.
const char *password_symbol_name(int32_t value);

// The present campaign's password into `out` (at most `capacity` symbols).
bool password_export(const uint8_t *wram, uint8_t *out, size_t capacity, size_t *out_length);
// Decodes in the staging machine only; the decoded work RAM goes to
// `out_wram` when given (never the same buffer as `wram`).
bool password_import_symbols(const uint8_t *symbols, size_t length, const uint8_t *wram, uint8_t *out_wram);
// Checks the password, then hands it to the game's own password screen,
// which must be showing, as though the player had typed it.
bool password_import(uint8_t *wram, const uint8_t *symbols, size_t length);

// ---- What the password page and the shell call ------------------------------------
// Import and export for the page and the command line: each checks the
// healthy frame and the settled checkpoint first and clears the match
// checkpoints and the checkpoint detection after an import.
bool password_cb_import(const uint8_t *symbols, size_t length);
bool password_cb_export(uint8_t *out, size_t *length);
const char *password_cb_message(void);
// The symbol's one typed character ("/" for DIV), 0 for the other names.
char password_cb_symbol_char(int32_t value);
const char *password_cb_symbol_name(int32_t value);

// The table through which the password overlay reaches them (the glyph
// entry stays empty).
struct PasswordCallbacks {
  bool (*import_symbols)(const uint8_t *symbols, size_t length);
  bool (*export_symbols)(uint8_t *out, size_t *length);
  const char *(*message)(void);
  char (*symbol_char)(int32_t value);
  const uint8_t *(*symbol_glyph)(int32_t value);
  const char *(*symbol_name)(int32_t value);
};
