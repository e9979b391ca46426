/*
 * Wraps a snapshot of the running game in a checked header and decides whether such an image may
 * be loaded again. Everything hangs on one static state, which holds the message, the callbacks
 * and the digests that tie a save to the data in play. A context has to be set before an envelope
 * can be built or pass validation, because both use the identity derived from it. Saving runs from
 * the snapshot callback through a temporary file into a new buffer, which is filled in, digested
 * and then put through the same validation as a file read from disk.
 */
#include "port/saves/save_envelope.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"
#include "runtime/core/sha256.h"

// Constants of the build mixed into the context and identity records, so a
// save only matches data hashed the same way. Seven letters and a version.
static const uint8_t kContextTag[8] = {'Z', 'O', 'L', 'T', 'C', 'T', 'X', 1};
// Differs from kContextTag, so a context record and an identity record never start with the same
// bytes.
static const uint8_t kIdentityTag[8] = {'Z', 'O', 'L', 'T', 'I', 'D', 'N', 1};

static const uint8_t kMagic[4] = {'Z', 'O', 'L', 'V'};

// Holds plain data only, so all-zero bytes are a valid start state: no context, null callbacks,
// empty texts. save_state_reset relies on this when it clears the whole struct with memset.
struct SaveState {
  char message[SAVE_MESSAGE_CAP];
  char reason[SAVE_MESSAGE_CAP];  // what the system said about the message's failure, "" when nothing
  bool context_present;
  uint32_t option_bits;
  uint8_t context_digest[32];
  bool stadium_present;
  uint8_t stadium_digest[32];
  uint8_t identity[32];
  char folder_override[SAVE_PATH_CAP];
  SaveToFileFn save_to_file;
  LoadFromFileFn load_from_file;
  LoadFromMemoryFn load_from_memory;
  SnapshotValidatorFn validator;
  AfterLoadFn after_load;
  SnapshotErrorFn error_source;
};

static SaveState g_save;

// ---- Message and callbacks -------------------------------------------------------

void save_set_message(const char *text) {
  snprintf(g_save.message, sizeof g_save.message, "%.*s", (int)sizeof g_save.message - 1, text ? text : "");
  g_save.reason[0] = '\0';
}
// The reason is written second because save_set_message empties it.
void save_set_message_reason(const char *text, const char *reason) {
  save_set_message(text);
  snprintf(g_save.reason, sizeof g_save.reason, "%s", reason ? reason : "");
}
void save_clear_message(void) {
  g_save.message[0] = '\0';
  g_save.reason[0] = '\0';
}
const char *save_message_reason(void) { return g_save.reason; }

// Joins the text and its cause with a colon: text "Snapshot capture failed" with a null cause and
// an error source answering "disk full" gives "Snapshot capture failed: disk full". Without a
// cause from either side the text stands alone.
void save_set_failure(const char *text, const char *cause) {
  // A cause that is the message in place keeps its reason.
  char reason[SAVE_MESSAGE_CAP] = "";
  if (cause && !strcmp(cause, g_save.message)) snprintf(reason, sizeof reason, "%s", g_save.reason);
  const char *why = cause;
  if ((!why || !*why) && g_save.error_source) why = g_save.error_source();
  // The cause may be the message itself: format into a copy first.
  char full[2 * SAVE_MESSAGE_CAP];
  if (why && *why) snprintf(full, sizeof full, "%s: %s", text, why);
  else snprintf(full, sizeof full, "%s", text);
  save_set_message_reason(full, reason);
}
// Points into the shared state, so the text changes with the next message set or cleared; a caller
// that needs it longer has to copy it.
const char *save_message(void) { return g_save.message; }

void set_after_load_callback(AfterLoadFn fn) { g_save.after_load = fn; }
void set_snapshot_validator(SnapshotValidatorFn fn) { g_save.validator = fn; }
void set_snapshot_backend(SaveToFileFn save_to_file, LoadFromFileFn load_from_file) {
  g_save.save_to_file = save_to_file;
  g_save.load_from_file = load_from_file;
}
void set_snapshot_memory_loader(LoadFromMemoryFn fn) { g_save.load_from_memory = fn; }
void set_snapshot_error_source(SnapshotErrorFn fn) { g_save.error_source = fn; }

SaveToFileFn save_cb_save_to_file(void) { return g_save.save_to_file; }
LoadFromFileFn save_cb_load_from_file(void) { return g_save.load_from_file; }
LoadFromMemoryFn save_cb_load_from_memory(void) { return g_save.load_from_memory; }
SnapshotValidatorFn save_cb_validator(void) { return g_save.validator; }
AfterLoadFn save_cb_after_load(void) { return g_save.after_load; }

const char *save_folder_override(void) { return g_save.folder_override; }
void save_folder_override_set(const char *path) {
  snprintf(g_save.folder_override, sizeof g_save.folder_override, "%s", path ? path : "");
}

void save_state_reset(void) { memset(&g_save, 0, sizeof g_save); }

// ---- Context and identity ----------------------------------------------------------

static void recompute_identity(void) {
  // Without a stadium profile the identity is the context digest itself, with no second hash.
  if (!g_save.stadium_present) {
    memcpy(g_save.identity, g_save.context_digest, 32);
    return;
  }
  // 72 bytes: the tag (8), the context digest (32) and the stadium digest (32).
  uint8_t record[72];
  memcpy(record, kIdentityTag, 8);
  memcpy(record + 8, g_save.context_digest, 32);
  memcpy(record + 40, g_save.stadium_digest, 32);
  sha256(record, sizeof record, g_save.identity);
}

bool save_set_context(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                      uint32_t option_bits) {
  save_clear_message();
  // The old context is dropped before the arguments are checked, so a failed call leaves none in
  // force and envelope_validate then refuses every save. The stadium digest is kept and goes into
  // the next identity.
  g_save.context_present = false;
  memset(g_save.context_digest, 0, 32);
  memset(g_save.identity, 0, 32);
  if (!base_rom || !live_rom || base_size == 0 || live_size == 0) {
    save_set_message("Save context unavailable");
    return false;
  }
  // 76 bytes: the tag (8), two ROM digests (32 each) and the option bits (4). A change in either
  // image or in one option bit therefore gives another identity.
  uint8_t record[76];
  memcpy(record, kContextTag, 8);
  sha256(base_rom, base_size, record + 8);
  sha256(live_rom, live_size, record + 40);
  save_put_u32(record + 72, option_bits);
  sha256(record, sizeof record, g_save.context_digest);
  g_save.option_bits = option_bits;
  g_save.context_present = true;
  recompute_identity();
  return true;
}

void save_set_stadium_digest(const uint8_t *digest32) {
  if (digest32) {
    memcpy(g_save.stadium_digest, digest32, 32);
    g_save.stadium_present = true;
  } else {
    memset(g_save.stadium_digest, 0, 32);
    g_save.stadium_present = false;
  }
  // The digest may be set before or after the context: without a context the identity stays zero,
  // and save_set_context mixes the digest in later.
  if (g_save.context_present) recompute_identity();
}

bool save_has_context(void) { return g_save.context_present; }
uint32_t save_option_bits(void) { return g_save.option_bits; }
const uint8_t *save_identity(void) { return g_save.identity; }

bool save_identity_hex(char out[65]) {
  if (!out) return false;
  out[0] = '\0';
  if (!g_save.context_present) return false;
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; i++) {
    // High half first: the byte 0xA7 becomes "a7".
    out[2 * i] = kHex[g_save.identity[i] >> 4];
    out[2 * i + 1] = kHex[g_save.identity[i] & 15];
  }
  out[64] = '\0';
  return true;
}

// ---- Digest -------------------------------------------------------------------------

enum DigestResult { DIGEST_OK, DIGEST_TOO_SHORT, DIGEST_NO_MEMORY };

// Hashes the image with its own 32-byte digest field cut out, so the result is the same before and
// after that field is filled. A 1000-byte image gives 160 header bytes plus 808 payload bytes, 968
// in all.
static DigestResult compute_digest(const uint8_t *bytes, size_t size, uint8_t out[32]) {
  if (!bytes || size < SAVE_ENVELOPE_HEADER_SIZE) return DIGEST_TOO_SHORT;
  uint8_t *scratch = (uint8_t *)malloc(size - 32);
  if (!scratch) return DIGEST_NO_MEMORY;
  memcpy(scratch, bytes, SAVE_OFF_DIGEST);
  memcpy(scratch + SAVE_OFF_DIGEST, bytes + SAVE_ENVELOPE_HEADER_SIZE, size - SAVE_ENVELOPE_HEADER_SIZE);
  sha256(scratch, size - 32, out);
  free(scratch);
  return DIGEST_OK;
}

bool envelope_digest(const uint8_t *bytes, size_t size, uint8_t out[32]) {
  if (!out) return false;
  return compute_digest(bytes, size, out) == DIGEST_OK;
}

// ---- Validation ---------------------------------------------------------------------

bool envelope_validate(const uint8_t *bytes, size_t size) {
  if (!bytes || size < SAVE_ENVELOPE_HEADER_SIZE || memcmp(bytes, kMagic, 4) != 0) {
    save_set_message("Invalid save envelope");
    return false;
  }
  if (save_get_u32(bytes + SAVE_OFF_VERSION) != 1 || save_get_u32(bytes + SAVE_OFF_FORMAT) != 1 ||
      save_get_u32(bytes + SAVE_OFF_HEADER_SIZE) != SAVE_ENVELOPE_HEADER_SIZE) {
    save_set_message("Unsupported save version");
    return false;
  }
  uint64_t payload_size = save_get_u64(bytes + SAVE_OFF_PAYLOAD_SIZE);
  // The upper limit is tested before the header size is added, so a huge stored size cannot wrap
  // the sum round to the real file size. Generation 0 is refused; campaign autosaves start at 1.
  if (payload_size < 1 || payload_size > SAVE_PAYLOAD_MAX ||
      (uint64_t)size != payload_size + SAVE_ENVELOPE_HEADER_SIZE || save_get_u64(bytes + SAVE_OFF_GENERATION) == 0) {
    save_set_message("Invalid save length or generation");
    return false;
  }
  uint32_t kind = save_get_u32(bytes + SAVE_OFF_KIND);
  bool label_ok = false;
  // A kind above 1 skips the label scan and so fails with the same metadata message as a bad
  // label.
  if (kind <= SAVE_KIND_CAMPAIGN) {
    for (size_t i = 0; i < SAVE_LABEL_FIELD; i++) {
      uint8_t c = bytes[SAVE_OFF_LABEL + i];
      if (c == 0) {
        label_ok = true;
        break;
      }
      // A control byte before the first zero ends the scan with the label refused, as do 64 bytes
      // without a zero. Bytes from 0x80 up pass.
      if (c < 0x20 || c == 0x7F) break;
    }
  }
  if (!label_ok) {
    save_set_message("Invalid save metadata");
    return false;
  }
  for (size_t i = 0; i < 16; i++) {
    if (bytes[SAVE_OFF_RESERVED + i] != 0) {
      save_set_message("Unsupported save metadata");
      return false;
    }
  }
  uint8_t digest[32];
  DigestResult dr = compute_digest(bytes, size, digest);
  // Kept apart from a mismatch, so that a lack of memory is not reported as a damaged file.
  if (dr == DIGEST_NO_MEMORY) {
    save_set_message("Cannot allocate save validation buffer");
    return false;
  }
  if (dr != DIGEST_OK || memcmp(digest, bytes + SAVE_OFF_DIGEST, 32) != 0) {
    save_set_message("Save integrity check failed");
    return false;
  }
  if (!g_save.context_present || memcmp(bytes + SAVE_OFF_IDENTITY, g_save.identity, 32) != 0 ||
      save_get_u32(bytes + SAVE_OFF_OPTION_BITS) != g_save.option_bits) {
    save_set_message("Save is incompatible with applied gameplay data");
    return false;
  }
  // Comes last, so the validator sees only a payload whose digest and identity already match. With
  // no validator registered this check is skipped.
  if (g_save.validator && !g_save.validator(bytes + SAVE_ENVELOPE_HEADER_SIZE, (size_t)payload_size)) {
    save_set_message("Invalid snapshot payload");
    return false;
  }
  // A success leaves the message as it was; clearing it is up to the caller.
  return true;
}

// ---- Building -----------------------------------------------------------------------

bool envelope_build(const uint8_t *payload, size_t payload_size, const char *label, uint64_t generation, uint32_t kind,
                    SaveBuffer *out) {
  save_clear_message();
  // Emptied before the first check, so after any failure the caller holds no buffer to free.
  if (out) memset(out, 0, sizeof *out);
  if (!g_save.context_present) {
    save_set_message("Save context unavailable");
    return false;
  }
  if (!out || !payload || payload_size == 0 || payload_size > SAVE_PAYLOAD_MAX) {
    save_set_message("Invalid or oversized snapshot payload");
    return false;
  }
  size_t total = SAVE_ENVELOPE_HEADER_SIZE + payload_size;
  // The zeros from calloc matter: the reserved bytes, the end of the label and the upper bytes of
  // the kind are not written below, and validation depends on them.
  uint8_t *b = (uint8_t *)calloc(1, total);
  if (!b) {
    save_set_message("Cannot allocate save envelope");
    return false;
  }
  memcpy(b + SAVE_OFF_MAGIC, kMagic, 4);
  save_put_u32(b + SAVE_OFF_VERSION, 1);
  save_put_u32(b + SAVE_OFF_FORMAT, 1);
  save_put_u32(b + SAVE_OFF_HEADER_SIZE, SAVE_ENVELOPE_HEADER_SIZE);
  save_put_u64(b + SAVE_OFF_PAYLOAD_SIZE, payload_size);
  save_put_u64(b + SAVE_OFF_GENERATION, generation);
  save_put_u64(b + SAVE_OFF_SAVED_AT, (uint64_t)(int64_t)time(nullptr));
  memcpy(b + SAVE_OFF_IDENTITY, g_save.identity, 32);
  b[SAVE_OFF_KIND] = (uint8_t)kind;  // one byte, three zero bytes
  save_put_u32(b + SAVE_OFF_OPTION_BITS, g_save.option_bits);

  if (!label || !*label) label = kind == SAVE_KIND_CAMPAIGN ? "Campaign checkpoint" : "Manual state";
  // Stops after 63 characters, which keeps the last byte of the field zero. Control characters
  // turn into spaces, since envelope_validate would refuse them: a tab in "Cup<tab>Final" is
  // stored as a space.
  for (size_t i = 0; i < SAVE_LABEL_FIELD - 1 && label[i]; i++) {
    uint8_t c = (uint8_t)label[i];
    b[SAVE_OFF_LABEL + i] = (c <= 0x20 || c == 0x7F) ? ' ' : c;
  }
  memcpy(b + SAVE_ENVELOPE_HEADER_SIZE, payload, payload_size);

  // Has to follow every other write, because the digest covers the rest of the header and the
  // payload.
  DigestResult dr = compute_digest(b, total, b + SAVE_OFF_DIGEST);
  // The image is longer than its header here, so only a failed allocation can lead to this branch.
  if (dr != DIGEST_OK) {
    free(b);
    save_set_message("Cannot allocate save validation buffer");
    return false;
  }
  // Catches what the arguments were not checked for, such as generation 0 or a payload the
  // validator refuses. The message set there stays for the caller.
  if (!envelope_validate(b, total)) {
    free(b);
    return false;
  }
  // Ownership of the buffer passes to the caller only here, after every check.
  out->bytes = b;
  out->size = total;
  out->generation = generation;
  return true;
}

// The snapshot callback writes to a path, not to memory, so the payload takes a detour through a
// reserved temporary file, which is removed on every way out once it has been reserved.
bool envelope_from_snapshot(const char *target, const char *label, uint64_t generation, uint32_t kind,
                            SaveBuffer *out) {
  if (out) memset(out, 0, sizeof *out);
  if (!g_save.save_to_file) {
    save_set_message("Full snapshot backend unavailable");
    return false;
  }
  char temp[SAVE_PATH_CAP];
  if (!reserve_temp_file(target, "capture", temp)) return false;
  if (!g_save.save_to_file(temp)) {
    plat_temp_remove(temp);
    // The null cause makes save_set_failure ask the registered error source for the reason.
    save_set_failure("Snapshot capture failed", nullptr);
    return false;
  }
  uint8_t *raw = nullptr;
  size_t raw_size = 0;
  bool ok = read_whole_file(temp, SAVE_PAYLOAD_MAX, &raw, &raw_size);
  plat_temp_remove(temp);
  if (!ok) return false;
  ok = envelope_build(raw, raw_size, label, generation, kind, out);
  // envelope_build has copied the payload into its own buffer, so the raw bytes are freed whether
  // it succeeded or not.
  free(raw);
  return ok;
}

// ---- Header readers -------------------------------------------------------------------

uint64_t envelope_generation(const uint8_t *bytes) { return save_get_u64(bytes + SAVE_OFF_GENERATION); }

int64_t envelope_saved_at(const uint8_t *bytes) { return (int64_t)save_get_u64(bytes + SAVE_OFF_SAVED_AT); }

void envelope_label(const uint8_t *bytes, char out[SAVE_LABEL_FIELD]) {
  memcpy(out, bytes + SAVE_OFF_LABEL, SAVE_LABEL_FIELD);
  // Cuts off a label that fills the whole field, so `out` is a proper string even then.
  out[SAVE_LABEL_FIELD - 1] = '\0';
}

void save_format_time(int64_t saved_at, char *out, size_t cap) {
  if (!out || cap == 0) return;
  struct tm tmv;
  time_t t = (time_t)saved_at;
  // "Saved" stands in for a negative time, one that does not fit time_t, a failed conversion, or a
  // buffer too small: the formatted text usually needs 17 bytes with its terminator.
  if (saved_at < 0 || (int64_t)t != saved_at || !localtime_r(&t, &tmv) ||
      strftime(out, cap, "%Y-%m-%d %H:%M", &tmv) == 0) {
    snprintf(out, cap, "%s", "Saved");
  }
}

void envelope_describe(const uint8_t *bytes, char *text, size_t capacity) {
  char label[SAVE_LABEL_FIELD];
  char when[64];
  envelope_label(bytes, label);
  save_format_time(envelope_saved_at(bytes), when, sizeof when);
  // A text longer than `capacity` is cut short but still ends in a zero.
  snprintf(text, capacity, "%s (%s)", label, when);
}
