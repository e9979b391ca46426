// Operating-system layer: the few services the program takes from the host
// system (clocks, environment, folders, crash reports, relaunch), written for
// POSIX. Everything above this header is platform-neutral.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_rule.h"

// ---- Clocks -------------------------------------------------------------
// Monotonic milliseconds (never CPU time).
uint64_t plat_ticks_ms(void);
// The same clock as it really runs, whatever test clock is set: for waits on
// other processes (a pipe's reader), which a test clock cannot move.
uint64_t plat_real_ticks_ms(void);
// High-resolution monotonic counter and its frequency (ticks per second).
uint64_t plat_perf_counter(void);
uint64_t plat_perf_frequency(void);
// Tests replace the clocks; a null function restores the real one.
typedef uint64_t (*PlatClockFn)(void);
void plat_set_test_clock(PlatClockFn ticks_ms, PlatClockFn perf_counter);
void plat_sleep_ms(uint32_t ms);

// ---- Environment --------------------------------------------------------
// Value of an environment variable, read once per process and cached.
// Returns null when unset.
const char *plat_env(const char *name);
// True when the variable is set, non-empty and does not start with '0'.
bool plat_env_flag(const char *name);
// Integer value of a cached variable, or `fallback` when unset/unparsable.
long plat_env_long(const char *name, long fallback);
// One line on standard error for a variable whose text was not taken as
// written, in the form of the command line's warnings:
// "<tag> Variable 'NAME': 'TEXT' <what>; <instead>".
void plat_env_warn(const char *tag, const char *name, const char *value, const char *what, const char *instead);
// The one form of every such line, for options, settings and variables
// alike: "<tag> <kind> 'NAME': 'TEXT' <what>; <instead>" on standard error
// (a null what or instead prints as empty). TEXT stays on the line: a control
// character in it shows as \n, \r, \t or \xHH, and a backslash as two.
void plat_warn_value(const char *tag, const char *kind, const char *name, const char *value, const char *what,
                     const char *instead);
// A value as those lines show it (TEXT above), for the other lines that
// quote a value the user gave: it stays on the line.
std::string plat_shown_value(const char *value);
// Forgets every cached value, and every text already named by
// plat_env_first_mention (tests change the environment between cases).
void plat_env_reset_cache(void);
// Sets a variable for this process (and its children); also refreshes the cache.
bool plat_setenv(const char *name, const char *value);
bool plat_unsetenv(const char *name);
// True the first time this text of the variable is seen (again after the
// variable had another text): for a warning that is read at every use but
// said once.
bool plat_env_first_mention(const char *name, const char *value);
// An on/off variable read by its first character: unset or empty gives
// `unset_reading`, a text beginning with '0' off, any other text on. A text
// other than "0" and "1" is named once with how it is read.
bool plat_env_switch(const char *tag, const char *name, const char *value, bool unset_reading);

// ---- Paths and folders ------------------------------------------------------
// Full path of the running program; false when it cannot be found.
bool plat_module_path(char *out, size_t cap);
// Folder holding the running program (no trailing separator).
bool plat_module_dir(char *out, size_t cap);
// Per-user settings folder (the roaming profile on other systems):
// $XDG_CONFIG_HOME, else ~/.config.
bool plat_user_config_dir(char *out, size_t cap);
// Per-user data folder (the local profile): $XDG_DATA_HOME, else ~/.local/share.
bool plat_user_data_dir(char *out, size_t cap);
// Creates a folder; an existing one counts as success.
bool plat_mkdir(const char *path);
// Creates a folder and every missing parent.
bool plat_mkdir_p(const char *path);
bool plat_file_exists(const char *path);
bool plat_is_dir(const char *path);
// What a file the run wrote was right after the write: enough to tell later
// whether its name still holds that very file before the run removes it
// (a user's copy put there since, even one that got the old inode number,
// differs in one of these).
struct PlatFileMark {
  uint64_t dev, ino;
  int64_t size;
  int64_t mtime_sec, mtime_nsec, ctime_sec, ctime_nsec;
};
// Marks the regular file at `path` (the name itself: a link is not
// followed). False, nothing marked, for anything else or nothing there.
bool plat_file_mark(const char *path, PlatFileMark *out);
// Whether two marks describe the same file with the same contents; the
// change time counts only `with_ctime` (a rename of the file changes it).
bool plat_file_mark_same(const PlatFileMark *a, const PlatFileMark *b, bool with_ctime);
enum PlatRemoveMarked : int {
  PLAT_MARKED_REMOVED = 0,    // the marked file was there and is gone now
  PLAT_MARKED_GONE = 1,       // nothing stands at the name
  PLAT_MARKED_CHANGED = 2,    // something else stands there: left alone
  PLAT_MARKED_RELINKED = 3,   // the links at the name lead to another file now: left alone
  PLAT_MARKED_SET_ASIDE = 4,  // another file came there at the removal and another again
                              // took the name meanwhile: that first one is kept under the
                              // name in `aside`
  PLAT_MARKED_FAILED = -1,    // it could not be looked at or removed (errno in *err)
  PLAT_MARKED_NO_RULE = -2,   // the rule given holds nothing, or allows no removal: nothing looked at
};
// Removes `path` only while it is still the file `mark` describes: the
// file removed is the very file checked, even when another is put at the
// name in that instant (that one stays). `aside` (PLAT_PATH_CAP bytes, may
// be null) receives the name a file was kept under when it could not go
// back to its own (PLAT_MARKED_SET_ASIDE, or a failed removal), else "".
// The file taken off the name is looked up there by `rule` (as the writers
// do, platform/file_write.h): one with a role in the run the rule does not
// pass over goes back to its name, PLAT_MARKED_CHANGED. A temporary's rule
// removes nothing here (PLAT_MARKED_NO_RULE).
int plat_remove_marked(const char *path, const PlatFileMark *mark, int *err, char *aside, PlatFileRule rule);
// For a file written through the symbolic links at its name, the pair
// plat_write_output_file_marked and plat_remove_marked_target
// (platform/file_write.h).
int plat_getpid(void);
// True when a process with that id still runs.
bool plat_process_alive(int pid);

// ---- Process ----------------------------------------------------------------
// Installs a handler for fatal signals that prints the signal and faulting
// address on standard error (async-signal-safe) and ends the process. The
// line never waits for room: where standard error cannot take it at once
// (a full pipe nobody reads) it is dropped, and the process still ends.
// A crash signal that another process sent (kill, no fault behind it) gets
// a second line that names the sender (plat_crash_sender_line).
void plat_install_crash_handler(void);
// "[CRASH] Signal N was sent by process P, not raised by a fault\n" into
// out (cut to cap - 1 characters and terminated). Returns its length.
// Async-signal-safe.
size_t plat_crash_sender_line(char *out, size_t cap, int sig, int pid);
// Records SIGINT, SIGTERM and SIGHUP instead of ending the process, so the
// program can stop at its next safe point and shut down normally (replaces
// any handler installed before, SIG_IGN too). Other calls interrupted by
// them go on. The three are unblocked here: one that waited blocked (from
// the parent that started the program) is taken at once.
void plat_install_stop_handler(void);
// The first stop signal that arrived (SIGINT, SIGTERM or SIGHUP), 0 while
// none did: one that comes after it only counts (plat_stop_count). Two that
// arrive together (both pending at once) are taken in signal-number order.
int plat_stop_signal(void);
// The same for code that acts on the stop: the first call after a stop
// signal arrived prints "[Shutdown] Stop requested (signal N)" on standard
// output, once a process. Whatever sees the stop first calls it (the
// outputs' waits for a pipe's room among them), so the line comes before
// anything that counts from the stop.
int plat_stop_seen(void);
// How many stop signals have arrived (a second one asks not to wait at all).
int plat_stop_count(void);
// When the first stop signal arrived, on the clock of plat_real_ticks_ms; 0
// while none did.
uint64_t plat_stop_time_ms(void);
// Ignores SIGPIPE: a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the process. Programs the process starts get the
// default action back (plat_spawn, plat_child_signal_defaults).
void plat_ignore_broken_pipe(void);
// Ignores SIGXFSZ: a write past the file-size limit (`ulimit -f`) fails with
// EFBIG ("File too large") and takes the path of any other failed write
// instead of ending the process. Programs the process starts get the default
// action back (plat_spawn, plat_child_signal_defaults).
void plat_ignore_file_size_limit(void);
// In a child between fork and exec, or one that goes on without an exec:
// the signal actions a started program expects (SIGPIPE and SIGXFSZ back to
// their defaults) and the crash signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) at their defaults too, so a child that crashes ends by its
// signal without this process's crash line. Async-signal-safe.
void plat_child_signal_defaults(void);
// In a child between fork and exec: standard input read from /dev/null, so
// the started program never takes the terminal's input. False when /dev/null
// does not open (standard input is then left as it is). Async-signal-safe.
bool plat_child_input_from_null(void);
// In a child process that goes on without an exec: every socket it inherited
// (a display connection, the netplay sockets) is put on /dev/null, so what the
// child writes there never reaches the parent's peers; the descriptors stay
// open, so the child's own use of them fails nowhere. False when /dev/null
// does not open (the sockets are then left as they are).
bool plat_child_sockets_to_null(void);
// A child that goes on without an exec (a copy of this process with the
// calling thread only), in a process group of its own that ends with it:
// whatever it starts in turn is in that group. In the child, SIGINT, SIGTERM
// and SIGHUP, and the death of the parent thread that called this (its
// parent-death signal), each kill the whole group, the child with it; so
// does a parent already gone by the time the child is set up. SIGPIPE,
// SIGXFSZ and the crash signals are at their defaults there
// (plat_child_signal_defaults). Returns the child's id in the parent, 0 in
// the child, -1 when there is no child.
// Standard output and error are flushed first, so the child repeats nothing.
int plat_fork_group_child(void);
// Whether the group child `pid` has ended. Once it has, what is left of its
// group (a process it started that outlived it) is killed and the child is
// reaped: true, with the signal that ended the child in *end_signal (0 when
// it exited; end_signal may be null). False while it runs.
bool plat_group_child_ended(int pid, int *end_signal = nullptr);
// Ends the group child `pid` and its group: SIGTERM, then SIGKILL for what
// is still there once the child has gone or 300 ms on; the child is reaped.
void plat_end_group_child(int pid);
// Started with standard input, output or error closed (`<&- >&- 2>&-`), the
// program's own files and SDL's sockets would take those numbers: log lines
// would go into a save's temporary or a socket, and an output would be taken
// for standard error's file. Opens each closed one on /dev/null (input for
// reading, the others for writing); run before anything else opens a file.
// False when /dev/null does not open there.
bool plat_fill_closed_std_fds(void);
// Makes standard output and standard error unbuffered writers that never
// hold the run once a stop signal has come: a line waits for a slow reader
// to make room, as a plain write would, until a stop is requested; from
// then on what the reader has no room for at once is dropped. A line whose
// reader has gone (or that fails otherwise) is dropped. The descriptors
// keep their flags: the shell or terminal shares them.
void plat_guard_log_streams(void);
// The writer behind those streams: writes `n` bytes to `fd` by that rule.
// Returns the count written (the rest was dropped).
size_t plat_log_write(int fd, const char *bytes, size_t n);
// The crash line, as printf's "[CRASH] Exception Code: 0x%08lX at Address:
// %p\n" would write it for the signal number and the fault address; built
// without printf so the handler can use it. Returns the length written.
size_t plat_crash_line(char *out, size_t cap, int sig, const void *addr);
// Replaces the process by a new instance of the program with the given
// argument vector (argv[0] is replaced by the program's own path when known).
// SIGPIPE and SIGXFSZ keep their actions: the new instance is this program,
// which ignores both. Returns only on failure.
bool plat_relaunch(int argc, char **argv);
// Starts the program with the argument vector as a child process (no shell)
// and returns without waiting; false when it could not be started.
bool plat_spawn(const char *const *argv);
// Runs the program `argv` names (argv[0] a path; no shell) as a child with
// its standard input on /dev/null and collects its standard output into
// `output`. True when it exited with 0. While it runs, `tick` (when set) is
// called about 60 times a second. A stop request (SIGINT, SIGTERM or SIGHUP)
// ends the program (SIGTERM, then SIGKILL after a second; reaped either way)
// and the wait: false.
bool plat_run_capture(const char *const *argv, std::string *output, void (*tick)(void *ctx), void *ctx);
