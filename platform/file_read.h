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
#include <cstdint>
#include <cstdio>

#include "platform/file_write.h"

enum PlatOpenResult : int {
  PLAT_OPEN_FAILED = -1,       // the system refused the open (errno kept; the reason is its text)
  PLAT_OPEN_NOT_REGULAR = -2,  // a folder, pipe, device or socket: not read
  PLAT_OPEN_NO_RULE = -3,      // an output's rule holds nothing (platform/file_rule.h): nothing opened
};

enum { PLAT_REASON_CAP = 96 };

// Flags of the output opens below.
enum PlatOutputFlags : int {
  // A file whose name the program makes up inside a folder (frame pictures,
  // tile dumps): the name is replaced, never written into, so every other
  // name of a file standing there (a hard link) keeps its content; a
  // symbolic link or anything but a regular file at the name is refused and
  // whatever it names is left untouched.
  PLAT_NO_FOLLOW = 1,
  // A path the user names whole (a development log, and what
  // PLAT_WHOLE_OUTPUT writes in place): a named pipe that has a reader is
  // written to. The open still never waits: a pipe nobody reads is refused
  // at once; and the writes wait for the reader only as
  // plat_output_fd_write says.
  PLAT_PIPE_READER = 2,
  // An output the command line asked for (--net-hash-log, the tile dump's
  // tiles.csv): when it loses bytes, or cannot be opened at all, it counts in
  // plat_asked_streams_lost, not with the traces and logs the environment
  // names.
  PLAT_ASKED_OUTPUT = 4,
  // A whole file the user names (--screenshot FILE, --graphics-report FILE)
  // for plat_output_open: a regular file or a new name is replaced through
  // the durable writer (platform/file_write.h), so a write that fails
  // leaves the file there as it was (or none) and its other hard links keep
  // their contents, and a read-only file is refused and kept; a pipe (one
  // that has a reader), a terminal or another device, or the file standing
  // open as standard output or error, is written in place as with
  // PLAT_PIPE_READER, after the log's lines.
  PLAT_WHOLE_OUTPUT = 8,
};

// The words of a stream's failure line, given at its open: "[TAG] cannot
// write the WHAT PATH: reason; it stops here" (PATH is the open's path).
struct PlatStreamName {
  const char *tag;   // "wlog", without the brackets
  const char *what;  // "address write log"
};

// Opens `path` read-only. Returns the descriptor (close-on-exec) or a
// PlatOpenResult; `why` (may be null) receives the reason of a refusal.
// `extra_flags` is added to the open (O_NOFOLLOW for confined files): only
// flags that write nothing are taken (O_NOFOLLOW, O_DIRECTORY, O_NOCTTY,
// O_NOATIME); any other (O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND, ...)
// is refused with EINVAL, before any system call. The file read joins the
// table of the run's files (platform/file_roles.h), held by the folder
// `path` names it in; one whose folder the table cannot hold open (no room
// left outside the descriptors it keeps for the kept files and the outputs)
// is not read (PLAT_OPEN_FAILED, with that reason).
int plat_open_input(const char *path, int extra_flags, char *why, size_t cap);
// The same for the cartridge, read before its role is given: its read may
// take the descriptors the table keeps for the kept files.
int plat_open_reserved_input(const char *path, int extra_flags, char *why, size_t cap);
// The same as a stream for reading ("r" or "rb"); null on a refusal, with
// `result` (may be null) set to the PlatOpenResult.
FILE *plat_fopen_input(const char *path, const char *mode, int *result, char *why, size_t cap);
// The same for the step that keeps its file under the kept rule `rule`
// (PlatFileRule::kept_battery(), ...) reading it: that step's writer passes
// over this read of its own file, where every other writer, and that one
// over any other step's read, meets it. A rule of another kind reads as
// plat_open_input does.
int plat_open_kept_input(const char *path, PlatFileRule rule, int extra_flags, char *why, size_t cap);
FILE *plat_fopen_kept_input(const char *path, PlatFileRule rule, const char *mode, int *result, char *why,
                            size_t cap);
// Opens `path` for writing as a stream named `name`: "w"/"wb" empties the
// file, "a"/"ab" appends; a missing file is created (0666 less the umask). A
// regular file or a character device (/dev/null, a terminal) is written: the
// open never waits (a named pipe with no reader would otherwise hold the
// program for ever) and a pipe (unless PLAT_PIPE_READER and it has a
// reader), socket, block device or folder is refused with what it is as the
// reason. Null on a refusal, `result` (may be null) set as for an input.
// `flags` are PlatOutputFlags; with PLAT_NO_FOLLOW a symbolic link at the
// name is refused ("it is a symbolic link"), and "w" removes a regular file
// at the name and creates a new one exclusively; the log standing open as
// standard output or error there is never removed (the file-operation table
// refuses it) and the open is refused with its reason ("it is the file
// standing open as standard output").
//
// A path that is the regular file open as standard output or error (the
// same file however the path is spelt: /dev/stdout, /proc/self/fd/2, its
// own name) is never emptied: it is written through that descriptor, after
// the log lines standing there and in order with those that follow.
//
// The stream writes through plat_output_fd_write: a pipe's slow reader gets
// every byte, and a stop is never held longer than that writer says; a
// stream cut that way fails every later write (plat_stream_cut).
//
// Every stream is opened with its name: one that loses bytes says so in its
// one line (plat_stream_check, plat_streams_finish, or its owner's, counted
// with plat_stream_count_lost) and counts in plat_streams_lost, or with
// PLAT_ASKED_OUTPUT in plat_asked_streams_lost (as does an open of such an
// output that is refused). A name without a tag or a `what` is refused
// (EINVAL).
//
// Every open holds its rule (platform/file_rule.h): an output named at
// start-up (PlatFileRule::output, its option's own rows passed over), a
// name the run makes up (PlatFileRule::made_up), or a kept file's. The open
// is made in the folder the name's links lead to (the folder standing open,
// the last name opened there without following a link, and created only
// where nothing stands), and what it got is looked up with that folder and
// last name before anything is cut or written: a file of another role in
// the run, or a name one is to take (the battery save not made yet), is
// refused with the role's reason ("it is the cartridge this run reads"),
// left as it was, and a file the open made is removed again. With
// PLAT_NO_FOLLOW "w" the file at the name is first taken off it under a
// private name and looked up there: one with a role goes back to its name.
// A rule that holds nothing, or a temporary's, is refused with
// PLAT_OPEN_NO_RULE.
FILE *plat_fopen_output(const char *path, const char *mode, PlatStreamName name, PlatFileRule rule, int *result,
                        char *why, size_t cap, int flags = 0);

// After writes to a stream the program keeps open as it runs (a log, a
// trace): when one of them failed (a reader at the other end of a pipe went
// away, a full disk, a reader that took nothing after a stop), says so on
// standard error in one line, "[TAG] cannot write the WHAT PATH: reason; it
// stops here", closes the stream and sets `*f` to null, so nothing more is
// written to it; returns false then.
bool plat_stream_check(FILE **f, const char *tag, const char *what, const char *path);

// Results of plat_output_fd_write.
enum PlatOutputWrite : int {
  PLAT_OUTPUT_WRITTEN = 0,
  PLAT_OUTPUT_FAILED = -1,       // the system refused a write (errno in *sys_errno)
  PLAT_OUTPUT_STOPPED = -2,      // after a stop the reader took nothing for 2 s: the rest was dropped
  PLAT_OUTPUT_SECOND_STOP = -3,  // a second stop signal ended the wait for the reader: the rest was dropped
  // A wait that began once the stop's 2 s were over: the reader took nothing
  // in the look it was given then, and the rest was dropped.
  PLAT_OUTPUT_LOOK_ENDED = -4,
};
// The writer of every output opened here: writes all `size` bytes to `fd`,
// whatever part each write takes. A full pipe (a non-blocking descriptor)
// is waited for as the outputs' rule of platform/pipe_room.h says: as long
// as it takes while no stop has been asked, so a slow reader gets every
// byte in order; after a stop until the reader has taken nothing for 2 s,
// counted from the later of the stop and `*taken_ms`, when the reader was
// last seen to take a byte of this output (set anew each time a wait sees it
// take some; 0, or null, while it has taken none), a wait that begins later
// still looking about 200 ms (PLAT_OUTPUT_LOOK_ENDED when the reader takes
// nothing then); at once at a second stop signal. A wait so ended drops the
// rest (PLAT_OUTPUT_STOPPED, PLAT_OUTPUT_LOOK_ENDED or
// PLAT_OUTPUT_SECOND_STOP, ECANCELED).
int plat_output_fd_write(int fd, const void *bytes, size_t size, uint64_t *taken_ms, int *sys_errno);
// The reasons of those cuts for a message: "its reader took nothing for 2 s
// after the stop", "its reader took nothing in the 0.2 s it was given once
// the stop's 2 s were over", "its pipe was full and a second stop signal
// ended the wait".
extern const char kPlatReaderStoppedText[];
extern const char kPlatLookEndedText[];
extern const char kPlatSecondStopText[];
// The reason of the cut `result` (PLAT_OUTPUT_STOPPED, PLAT_OUTPUT_LOOK_ENDED
// or PLAT_OUTPUT_SECOND_STOP).
const char *plat_output_cut_text(int result);
// The reason of an output's failed write for its line: that of the cut
// `cut` (as above) when it was cut after a stop, else the system's text for
// `sys_errno` (EIO when 0).
const char *plat_output_failure_text(int cut, int sys_errno);
// How it was cut (a PlatOutputWrite), 0 when it was not; for
// plat_output_failure_text.
int plat_stream_cut(FILE *f);

// How many streams of plat_fopen_output lost bytes in this run, each said in
// its one line (by plat_stream_check, plat_streams_finish, or by its owner,
// which then counts it with plat_stream_count_lost): the traces and logs the
// environment names or switches on, and (plat_asked_streams_lost) those
// opened with PLAT_ASKED_OUTPUT, or whose open with it was refused. A run
// whose trace or log lost bytes has failed, however it ends.
int plat_streams_lost(void);
int plat_asked_streams_lost(void);
// Counts the stream `f`, whose owner said in its own line that it lost
// bytes, as plat_stream_check would; a later check or finish says nothing
// more of it.
void plat_stream_count_lost(FILE *f);

// Writes out what every stream of plat_fopen_output still holds in its
// buffer, through the same wait for its reader as every other write. Each that cannot take
// it all (a reader that took nothing after a stop, one that went away, a
// full disk) says so in its one plat_stream_check line; its later writes
// fail and say nothing more. The stream stays open for its owner to close.
// Runs by itself at exit too, before the streams' last flush, for a run
// that ends without it. Each stream that lost bytes here counts in
// plat_streams_lost.
void plat_streams_finish(void);

// A whole file written in one go (a picture). With PLAT_NO_FOLLOW the bytes
// go into a new file beside the name, renamed over it at the end (what
// stood there is replaced, never written into); with PLAT_WHOLE_OUTPUT as
// that flag says; otherwise into the path itself, opened and written as
// plat_fopen_output does. A file that cannot be written whole is removed
// when this open created it as a regular file (the new file, or a path that
// did not exist), never a device or a pipe.
struct PlatOutputFile {
  PlatFileWriter w;   // PLAT_NO_FOLLOW, or PLAT_WHOLE_OUTPUT at a file replaced: the new file
  int result;         // PLAT_WHOLE_OUTPUT at a file replaced: the writer's PlatWriteResult, else 0
  bool replaced;      // PLAT_WHOLE_OUTPUT: the file goes through the writer (not in place)
  int fd;             // otherwise: the path's descriptor, -1 when closed
  bool created;       // the path was made by this open
  int cut;            // how a write was cut after a stop (PLAT_OUTPUT_STOPPED, ..._LOOK_ENDED, ..._SECOND_STOP), else 0
  int sys_errno;      // errno of the first failed step, 0 when none
  int folder_errno;   // a file replaced whole whose folder could not be flushed: why, else 0
  // PLAT_NO_FOLLOW, or PLAT_WHOLE_OUTPUT at a file replaced: the open or
  // the close was refused for a file of another role of the run at the
  // name or where its link leads (the refusal's reason is that role's).
  bool has_role;
  uint64_t taken_ms;  // when the reader last took a byte, 0 while it took none
  char path[PLAT_PATH_CAP];
};
// Returns 0 or a PlatOpenResult, with the reason of a refusal in `why`.
// `rule` as for plat_fopen_output: held at the open and, for a file
// replaced, again at its rename.
int plat_output_open(PlatOutputFile *o, const char *path, int flags, char *why, size_t cap, PlatFileRule rule);
// False once a write failed; later writes do nothing.
bool plat_output_write(PlatOutputFile *o, const void *bytes, size_t size);
// Closes (and renames into place); true when the file is whole, else the
// system's reason (or that of a cut after a stop) goes to `why` and a file this
// open created is removed. With PLAT_WHOLE_OUTPUT a file replaced whose
// folder could not be flushed stands whole (plat_write_stands_whole), and
// the reasons are the writer's (plat_write_failure_text: "the file is
// read-only: Permission denied", "write or flush failed: File too large").
bool plat_output_close(PlatOutputFile *o, char *why, size_t cap);

// Results of plat_write_whole_output.
enum PlatWholeOutputResult : int {
  PLAT_WHOLE_WRITTEN = 0,
  PLAT_WHOLE_NOT_MADE = -1,         // the file could not be made or opened: what stood there is left as it was
  PLAT_WHOLE_NOT_WRITTEN = -2,      // a write, a flush or the replacement failed, or a pipe's reader took
                                    // nothing after a stop: what stood at a file replaced is left as it was
  PLAT_WHOLE_FOLDER_UNFLUSHED = 1,  // written whole and in place; only its folder could not be flushed
};
// Writes `size` bytes held in memory as the whole file `path` the user
// names, opened with PLAT_WHOLE_OUTPUT (plat_output_open); a
// PlatWholeOutputResult, with the reason of a failure (or of the folder's
// flush) in `why`.
int plat_write_whole_output(const char *path, const void *bytes, size_t size, char *why, size_t cap, PlatFileRule rule);

// What a file of type `mode` (st_mode) is, for a message: "it is a folder",
// "it is a named pipe (FIFO), not a regular file", "it is a symbolic link"
// (for a type read without following links), ... ; "" for a regular file.
const char *plat_file_kind_text(mode_t mode);
// The same for the file at `path` as it stands now (links followed); "" for
// a regular file or one that cannot be looked at.
const char *plat_path_kind_text(const char *path);
