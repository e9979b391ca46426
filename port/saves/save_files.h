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

// The save files go through the platform's file operations (platform/file_write.h).
using SaveFileOps = PlatFileOps;

// The system's operations (open(2), read(2), ...).
const SaveFileOps *save_system_file_ops(void);
// Replaces the operations; null restores the system's. The table must stay
// alive while installed.
void save_set_file_ops(const SaveFileOps *ops);
const SaveFileOps *save_file_ops(void);

// Reads a whole file of 1 to `limit` bytes into a new buffer (caller frees).
bool read_whole_file(const char *path, size_t limit, uint8_t **out, size_t *out_size);
// Creates an empty, unique "<target>.<purpose>.<pid>.<counter>.tmp" file.
bool reserve_temp_file(const char *target, const char *purpose, char out[SAVE_PATH_CAP]);
// Publishes an envelope image at `target`: temporary file, durable write,
// read back and validate, atomic rename, folder flush. On failure the
// target keeps its old contents and the temporary file is removed.
bool publish_file(const char *target, const SaveBuffer *envelope);
// The same for a file that is not an envelope: the copy read back must
// equal the bytes written.
bool publish_raw_file(const char *target, const uint8_t *bytes, size_t size);
// Creates every missing folder of the path.
bool make_directories(const char *path);

// Removes temporary save files in `folder` left by processes that no longer
// run; returns how many were removed. Files of running processes stay.
int save_sweep_stale_temps(const char *folder);
