/*
 * Keeps one saved match in a fixed file: saving wraps the payload in an envelope and publishes it
 * under a lock, while loading and describing share one read that validates the envelope first. All
 * of them take the path from the same function, which refuses without a save context or a snapshot
 * validator. The shared save message, cleared on entry to each of the three operations, carries
 * the failure text.
 */
#include "port/saves/save_favorite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"

const char *const favorite_file_names[] = {"favorite.sav", nullptr};

bool favorite_path(char out[SAVE_PATH_CAP], bool create_folder) {
  if (out) out[0] = '\0';
  if (!save_has_context()) {
    save_set_message("Save context unavailable");
    return false;
  }
  if (!save_cb_validator()) {
    save_set_message("Snapshot validator unavailable");
    return false;
  }
  // The favourite lives only in the chosen or per-user folder.
  char folder[SAVE_PATH_CAP];
  if (!save_base_subfolder("matches", FAVORITE_FOLDER_MAX, folder)) return false;
  if (create_folder && !make_directories(folder)) return false;
  // A null `out` is allowed: the call then only checks the folder's path, or creates the folder.
  if (!out) return true;
  const int n = snprintf(out, SAVE_PATH_CAP, "%s/%s", folder, favorite_file_names[0]);
  if (n < 0 || (size_t)n >= SAVE_PATH_CAP) {
    out[0] = '\0';
    save_set_message("Save path too long");
    return false;
  }
  return true;
}

bool favorite_save(const uint8_t *payload, size_t size, const char *label) {
  save_clear_message();
  char path[SAVE_PATH_CAP];
  // No folder is made yet, so a payload that cannot be wrapped leaves nothing new on disk.
  if (!favorite_path(path, false)) return false;
  SaveBuffer env;
  if (!envelope_build(payload, size, (label && *label) ? label : "Favorite match", 1, SAVE_KIND_MANUAL, &env)) {
    return false;
  }
  // The folder must exist before the lock, whose file is created inside it.
  if (!favorite_path(path, true)) {
    free(env.bytes);
    return false;
  }
  // One publisher per folder at a time, across processes.
  const int lock = save_lock_acquire(path);
  if (lock < 0) {
    free(env.bytes);
    return false;
  }
  bool ok = publish_file(path, &env);
  save_lock_release(lock);
  free(env.bytes);
  if (!ok) return false;
  // A publication can succeed and still leave a folder flush warning as the message; success
  // reports none.
  save_clear_message();
  return true;
}

// Reads and validates the favourite; the caller frees the image.
static bool read_favorite(uint8_t **bytes, size_t *size) {
  char path[SAVE_PATH_CAP];
  if (!favorite_path(path, false)) return false;
  if (!read_whole_file(path, SAVE_ENVELOPE_FILE_MAX, bytes, size)) return false;
  if (!envelope_validate(*bytes, *size)) {
    free(*bytes);
    *bytes = nullptr;
    *size = 0;
    return false;
  }
  return true;
}

bool favorite_load(uint8_t **out_payload, size_t *out_size) {
  save_clear_message();
  if (out_size) *out_size = 0;
  if (!out_payload || !out_size) {
    save_set_message("Invalid favorite payload output");
    return false;
  }
  *out_payload = nullptr;
  uint8_t *bytes = nullptr;
  size_t size = 0;
  if (!read_favorite(&bytes, &size)) return false;
  size_t payload_size = size - SAVE_ENVELOPE_HEADER_SIZE;
  // The payload slides over the header within one buffer, so the caller can free the very pointer
  // that was allocated; the ranges may overlap, which memcpy does not permit.
  memmove(bytes, bytes + SAVE_ENVELOPE_HEADER_SIZE, payload_size);
  *out_payload = bytes;
  *out_size = payload_size;
  return true;
}

bool favorite_info_text(char *text, size_t capacity) {
  save_clear_message();
  if (!text || capacity == 0) {
    save_set_message("Invalid save information buffer");
    return false;
  }
  uint8_t *bytes = nullptr;
  size_t size = 0;
  if (!read_favorite(&bytes, &size)) {
    snprintf(text, capacity, "%s", save_message());
    return false;
  }
  envelope_describe(bytes, text, capacity);
  free(bytes);
  return true;
}
