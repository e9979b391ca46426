// File primitives under every save publication: whole-file reads with a
// size limit, exclusive temporary files beside a target, atomic publication
// through the platform's durable writer (temporary file written through its
// own descriptor, flush, read back, rename, folder flush) and folder
// creation. All file system calls go through the platform's table of
// operations so tests can fail or interrupt any single step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "platform/file_write.h"
#include "port/saves/save_envelope.h"

// Reads a whole file of 1 to `limit` bytes into a new buffer (caller frees).
// `unreadable` (may be null) receives the system's error when a regular
// file (or a link to one) stands at the path and could not be opened or
// read (EACCES, EIO), else 0: a missing, empty, oversized or cut file, or
// anything but a regular file, is no such failure.
bool read_whole_file(const char *path, size_t limit, uint8_t **out, size_t *out_size, int *unreadable = nullptr);
// Creates an empty, unique "<target>.<purpose>.<pid>.<counter>.tmp" file.
bool reserve_temp_file(const char *target, const char *purpose, char out[SAVE_PATH_CAP]);
// Publishes an envelope image at `target`: temporary file, durable write,
// read back and validate, atomic rename, folder flush. On failure the
// target keeps its old contents and the temporary file is removed.
bool publish_file(const char *target, const SaveBuffer *envelope);
// The two halves of a publication, for callers that do more in between:
// staging writes the bytes durably to a temporary file beside `target`,
// reads them back and checks them (an envelope validates, other bytes
// compare equal); committing renames it over the target and flushes the
// folder. A failed stage leaves no temporary file; after a successful one
// the caller commits or calls plat_writer_abort.
bool save_stage_file(const char *target, const uint8_t *bytes, size_t size, bool is_envelope, PlatFileWriter *w);
bool save_commit_file(PlatFileWriter *w);
// The same for a file that is not an envelope: the copy read back must
// equal the bytes written.
bool publish_raw_file(const char *target, const uint8_t *bytes, size_t size);
// Creates every missing folder of the path. A folder that cannot be made
// fails with "Cannot create save directory"; save_folder_failure then names
// it and the reason: "'<path>': <reason>", or "'<path>': cannot make
// '<folder>': <reason>" for a folder on the way to it.
bool make_directories(const char *path);
const char *save_folder_failure(void);

// Takes the publication lock "<target>.lock" (an exclusive flock, created
// when missing and never deleted) and returns its descriptor, or -1 with
// the save message set when another process holds it or it cannot be
// opened. Closing the descriptor drops the lock. `held` (optional) tells the
// two apart: true when another instance holds the lock (the "Save skipped"
// line is already printed).
int save_lock_acquire(const char *target, bool *held = nullptr);
void save_lock_release(int fd);

// Removes the temporary files in `folder` that processes which no longer
// run left of the files named in `targets` (the file names the save
// component writes there, ended by a null: save_slot_file_names,
// favorite_file_names, campaign_file_names); returns how many were removed.
// Files of running processes and files made for any other name stay.
int save_sweep_stale_temps(const char *folder, const char *const *targets);
