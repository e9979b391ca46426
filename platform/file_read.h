// Opening the files the program reads: cartridge images, settings, input
// scripts, save files, chip firmware, mod and pack files; and the one open
// of the files it writes as streams (screenshots, reports, logs, dumps).
//
// Only a regular file is read. The open itself never waits (a named pipe
// or a device given as a file would otherwise hold the start for ever, deaf
// even to SIGTERM), and the type is checked on the opened descriptor, so a
// file swapped between a check and the open cannot slip through. On a
// refusal the caller gets a short English reason to put in its message.
//
// The open goes through the file-operation table (platform/file_write.h),
// so tests can fail it like any other step.
#pragma once
#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

enum PlatOpenResult : int {
  PLAT_OPEN_FAILED = -1,       // the system refused the open (errno kept; the reason is its text)
  PLAT_OPEN_NOT_REGULAR = -2,  // a folder, pipe, device or socket: not read
};

enum { PLAT_REASON_CAP = 96 };

// Open flag for files whose names the program makes up inside a folder
// (frame pictures, tile dumps): a symbolic link at the final name is
// refused instead of followed. Paths the user names whole follow links.
enum : int { PLAT_NO_FOLLOW = O_NOFOLLOW };

// Opens `path` read-only. Returns the descriptor (close-on-exec) or a
// PlatOpenResult; `why` (may be null) receives the reason of a refusal.
// `extra_flags` is added to the open (O_NOFOLLOW for confined files).
int plat_open_input(const char *path, int extra_flags, char *why, size_t cap);
// The same as a stream for reading ("r" or "rb"); null on a refusal, with
// `result` (may be null) set to the PlatOpenResult.
FILE *plat_fopen_input(const char *path, const char *mode, int *result, char *why, size_t cap);
// Opens `path` for writing as a stream: "w"/"wb" empties the file, "a"/"ab"
// appends; a missing file is created (0666 less the umask). A regular file
// or a character device (/dev/null, a terminal) is written: the open never
// waits (a named pipe with no reader would otherwise hold the program for
// ever) and a pipe, socket, block device or folder is refused with what it
// is as the reason. Null on a refusal, `result` (may
// be null) set as for an input. `extra_flags` is added to the open: with
// PLAT_NO_FOLLOW a symbolic link at the name is refused ("it is a symbolic
// link") and whatever it names is left untouched.
FILE *plat_fopen_output(const char *path, const char *mode, int *result, char *why, size_t cap, int extra_flags = 0);
// What a file of type `mode` (st_mode) is, for a message: "it is a folder",
// "it is a named pipe (FIFO), not a regular file", "it is a symbolic link"
// (for a type read without following links), ... ; "" for a regular file.
const char *plat_file_kind_text(mode_t mode);
// The same for the file at `path` as it stands now (links followed); "" for
// a regular file or one that cannot be looked at.
const char *plat_path_kind_text(const char *path);
