// Save envelope: the 192-byte "ZOLV" header in front of every save file the
// port publishes, the identity that binds a save to the data in play, and the
// save component's shared state (message, context, snapshot callbacks).
//
// Layout (little-endian, offsets from the start of the file):
//   0 magic "ZOLV" | 4 version 1 | 8 payload format 1 | 12 header size 192
//   16 u64 payload size | 24 u64 generation | 32 s64 saved_at (UTC seconds)
//   40 identity[32] | 72 u32 kind | 76 u32 option bits | 80 label[64]
//   144 reserved[16] (zero) | 160 SHA-256 over bytes 0-159 + payload
//   192 payload: one runtime save state ("SLTR"), stored unchanged
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t SAVE_ENVELOPE_HEADER_SIZE = 192;
constexpr size_t SAVE_PAYLOAD_MAX = 16777216;  // 16 MiB
constexpr size_t SAVE_ENVELOPE_FILE_MAX = SAVE_PAYLOAD_MAX + SAVE_ENVELOPE_HEADER_SIZE;
constexpr size_t SAVE_PATH_CAP = 2048;
constexpr size_t SAVE_MESSAGE_CAP = 160;
constexpr size_t SAVE_LABEL_FIELD = 64;

constexpr uint32_t SAVE_KIND_MANUAL = 0;    // slots, quicksave, favourite
constexpr uint32_t SAVE_KIND_CAMPAIGN = 1;  // campaign autosave

// Field offsets inside the header.
constexpr size_t SAVE_OFF_MAGIC = 0;
constexpr size_t SAVE_OFF_VERSION = 4;
constexpr size_t SAVE_OFF_FORMAT = 8;
constexpr size_t SAVE_OFF_HEADER_SIZE = 12;
constexpr size_t SAVE_OFF_PAYLOAD_SIZE = 16;
constexpr size_t SAVE_OFF_GENERATION = 24;
constexpr size_t SAVE_OFF_SAVED_AT = 32;
constexpr size_t SAVE_OFF_IDENTITY = 40;
constexpr size_t SAVE_OFF_KIND = 72;
constexpr size_t SAVE_OFF_OPTION_BITS = 76;
constexpr size_t SAVE_OFF_LABEL = 80;
constexpr size_t SAVE_OFF_RESERVED = 144;
constexpr size_t SAVE_OFF_DIGEST = 160;

// An envelope image in memory; the caller frees `bytes` with free().
struct SaveBuffer {
  uint8_t *bytes;
  size_t size;
  uint64_t generation;
};

// Callbacks the shell registers at start-up (the machine's snapshot backend,
// its validator and the shell's after-load fix-up). Each is null until set.
typedef bool (*SaveToFileFn)(const char *path);
typedef bool (*LoadFromFileFn)(const char *path);
typedef bool (*LoadFromMemoryFn)(const uint8_t *bytes, size_t size);
typedef bool (*SnapshotValidatorFn)(const uint8_t *bytes, size_t size);
typedef void (*AfterLoadFn)(void);
typedef const char *(*SnapshotErrorFn)(void);

// The last failure text of any save operation; empty after a success.
const char *save_message(void);

void set_after_load_callback(AfterLoadFn fn);
void set_snapshot_validator(SnapshotValidatorFn fn);
void set_snapshot_backend(SaveToFileFn save_to_file, LoadFromFileFn load_from_file);
// Loads a validated payload straight from memory (the machine's
// state_load_memory), so loading a save never needs a writable disk.
void set_snapshot_memory_loader(LoadFromMemoryFn fn);
// Why the backend's last save or load failed (the machine's
// state_last_error); its text follows a failed snapshot's message.
void set_snapshot_error_source(SnapshotErrorFn fn);

SaveToFileFn save_cb_save_to_file(void);
LoadFromFileFn save_cb_load_from_file(void);
LoadFromMemoryFn save_cb_load_from_memory(void);
SnapshotValidatorFn save_cb_validator(void);
AfterLoadFn save_cb_after_load(void);

// Derives the save context and identity from both ROM images and the
// gameplay option bits. Null buffers or zero sizes leave no context.
bool save_set_context(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                      uint32_t option_bits);
// Sets (or, with null, clears) the stadium-profile digest mixed into the identity.
void save_set_stadium_digest(const uint8_t *digest32);

bool save_has_context(void);
uint32_t save_option_bits(void);
// The 32-byte identity in force (all zero without a context).
const uint8_t *save_identity(void);
// The identity as 64 lower-case hexadecimal digits; false without a context.
bool save_identity_hex(char out[65]);

// Builds a validated envelope in a new buffer; on failure `out` is zeroed.
bool envelope_build(const uint8_t *payload, size_t payload_size, const char *label, uint64_t generation, uint32_t kind,
                    SaveBuffer *out);
// Runs every check in order; the first failure sets the save message.
bool envelope_validate(const uint8_t *bytes, size_t size);
// SHA-256 over bytes 0-159 and the payload; false (no message) below 192 bytes.
bool envelope_digest(const uint8_t *bytes, size_t size, uint8_t out[32]);
// Captures the running game through the save-to-file callback (into a
// temporary file next to `target`) and wraps it in an envelope.
bool envelope_from_snapshot(const char *target, const char *label, uint64_t generation, uint32_t kind, SaveBuffer *out);

// Header readers for a validated image.
uint64_t envelope_generation(const uint8_t *bytes);
int64_t envelope_saved_at(const uint8_t *bytes);
// Copies the label (always NUL-terminated) into out[64].
void envelope_label(const uint8_t *bytes, char out[SAVE_LABEL_FIELD]);
// Formats saved_at as "%Y-%m-%d %H:%M" in local time, or "Saved".
void save_format_time(int64_t saved_at, char *out, size_t cap);
// "label (local time)" of a validated envelope, as the listings show it.
void envelope_describe(const uint8_t *bytes, char *text, size_t capacity);

// Returns the component to its start state: no context, no callbacks, no
// save folder override, empty message. Tests use it between cases.
void save_state_reset(void);
