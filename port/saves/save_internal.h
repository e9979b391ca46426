// Shared helpers of the save component's own files (not for other callers).
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/common/le_bytes.h"

// The save message; setting it drops the reason of the one before.
void save_set_message(const char *text);
// The message with the system's reason for the failure ("Read-only file
// system"), which goes on the failure line after the file, never into the
// message itself (the menu shows the message).
void save_set_message_reason(const char *text, const char *reason);
const char *save_message_reason(void);
void save_clear_message(void);
// Sets "<text>: <reason>": the reason is `cause` when it names one (the
// failed step's own message), else the snapshot backend's last error (for a
// failure of the backend itself); without either, `text` alone.
void save_set_failure(const char *text, const char *cause);

inline void save_put_u16(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
inline void save_put_u32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}
inline void save_put_u64(uint8_t *p, uint64_t v) {
  for (int i = 0; i < 8; i++) p[i] = (uint8_t)(v >> (8 * i));
}
inline uint32_t save_get_u32(const uint8_t *p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = (v << 8) | p[i];
  return v;
}
inline uint64_t save_get_u64(const uint8_t *p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--) v = (v << 8) | p[i];
  return v;
}

// The one log line of a save that failed, on standard error: "[Save]
// <save message> for '<file>'"; while the file has no name, the folder it
// was to be in (`folder`, may be null); neither when that is unknown too.
// The message's reason, when it has one, follows the name (": <reason>"),
// then `suffix` when given (what the failure means for later saves).
void save_report_failure(const char *path, const char *folder, const char *suffix = nullptr);

// Base folder of the per-user saves ("<data dir>/ZOLTNative/saves"); false
// when the system names no per-user data folder.
bool save_user_folder(char *out, size_t cap);
// The save base: the `--save-dir` folder, else the per-user one; false
// (out empty, the save message untouched) without either.
bool save_base_folder(char out[2048]);
// "<save base>/<sub>": the base is the `--save-dir` folder, else the
// per-user one (no relative fallback). False with "Save directory
// unavailable" without a base, "Save path too long" beyond `max_length`.
bool save_base_subfolder(const char *sub, size_t max_length, char out[2048]);
// The `--save-dir` folder, empty when not given.
const char *save_folder_override(void);
void save_folder_override_set(const char *path);
