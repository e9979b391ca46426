// Durable file replacement: the one way the program writes a file it keeps
// (settings, save states, battery RAM, save slots, reports, screenshots).
//
// The new contents go into a temporary file of a unique name beside the
// target, created exclusively in the target's folder (never through a
// planted link) with mode 0600 and written through that one descriptor; the
// file is flushed to the disk, given the target's mode, moved to a private
// name and exchanged with the file at the target (platform/file_at.h), and
// the folder is flushed so the exchange survives a power loss. A reader therefore sees the
// old file or the new one, never a torn one, and two processes writing the
// same target never mix their bytes. A target that is a symbolic link is
// written through the link (the file it names is replaced, the link stays).
//
// Temporary names are "<target>.<purpose>.<pid>.<counter>.tmp"; a start-up
// sweep removes those whose process no longer runs, for the targets the
// program writes in the folder swept.
//
// Every file-system call goes through one table of operations, so tests can
// fail or interrupt any single step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits.h>
#include <sys/types.h>

#include "platform/file_rule.h"

struct stat;

struct PlatFileOps {
  int (*open)(const char *path, int flags, int mode);
  ssize_t (*read)(int fd, void *buf, size_t count);
  ssize_t (*write)(int fd, const void *buf, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char *from, const char *to);
  int (*unlink)(const char *path);
  int (*mkdir)(const char *path, int mode);
  // The same three for a last name in a folder standing open as `dir_fd`
  // (O_PATH): openat(2), renameat2(2) with its `flags` (RENAME_NOREPLACE,
  // ...) and unlinkat(2) of a file.
  int (*openat)(int dir_fd, const char *name, int flags, int mode);
  int (*renameat)(int from_dir, const char *from, int to_dir, const char *to, unsigned flags);
  int (*unlinkat)(int dir_fd, const char *name);
  // linkat(2) of a last name to another, no link followed, and getrandom(2)
  // (the digits of the private names a file is moved to while it is
  // judged, platform/file_at.h).
  int (*linkat)(int from_dir, const char *from, int to_dir, const char *to);
  ssize_t (*getrandom)(void *buf, size_t count, unsigned flags);
};

// The system's operations (open(2), read(2), ...). Their unlink and rename
// never take the regular file standing open as standard output or error
// (the log) as their victim, by any name it has: the name unlink removes,
// the name rename replaces and the name rename moves a file off are each
// refused (EBUSY) when they hold that file (the standard streams' rows of
// plat_file_role, platform/file_roles.h), so no
// path removes the log, renames over it or moves it off its name.
// plat_file_op_error_text gives the reason for a line.
//
// The table holds entries that create, truncate, remove and rename files, so
// only the platform and the tests name these three accessors: the build's
// object check (cmake/OwnCalls.cmake) refuses them in every other library.
// The layers above read, close and make folders through the entries below,
// and open, write and remove files through the platform's readers, writers
// and the entries that hold their rules.
const PlatFileOps *plat_system_file_ops(void);
// Replaces the operations; null restores the system's. The table must stay
// alive while installed.
void plat_set_file_ops(const PlatFileOps *ops);
const PlatFileOps *plat_file_ops(void);

// The entries of the table installed that neither create, truncate, remove
// nor rename a file, for the layers above: read(2) and close(2) of a
// descriptor the platform opened, and mkdir(2) of a folder.
ssize_t plat_fd_read(int fd, void *buf, size_t count);
int plat_fd_close(int fd);
int plat_make_folder(const char *path, int mode);

enum { PLAT_PATH_CAP = 2048 };

// Results (0 success, negative failure).
enum PlatWriteResult : int {
  PLAT_WRITE_OK = 0,
  PLAT_WRITE_BAD_PATH = -1,     // no target, a name too long, or a loop of links
  PLAT_WRITE_NOT_REGULAR = -2,  // the target is a folder, device or pipe: left alone
  PLAT_WRITE_READ_ONLY = -3,    // the target is read-only: left as it is
  PLAT_WRITE_CREATE = -4,       // the temporary file could not be created
  PLAT_WRITE_NAMES_TAKEN = -5,  // every temporary name tried was taken
  PLAT_WRITE_IO = -6,           // a write, flush or close failed (disk full, I/O error)
  PLAT_WRITE_RENAME = -7,       // the replacement failed; the target is unchanged
  PLAT_WRITE_FOLDER_SYNC = -8,  // the new file is in place, its folder was not flushed
  PLAT_WRITE_ON_STDOUT = -9,    // the target is the file standing open as standard output: left alone
  PLAT_WRITE_ON_STDERR = -10,   // the same for standard error
  PLAT_WRITE_HAS_ROLE = -11,    // a writer of a file the run keeps: the target is a file of another role
                                // in this run (plat_kept_role, platform/file_roles.h): left alone
  PLAT_WRITE_NO_RULE = -12,     // the rule given holds nothing (an output with no option, a kept file with
                                // no roles), or does not allow the step: nothing made, nothing written
};
// A short English reason for a result ("" for success).
const char *plat_write_result_text(int result);
// True when `result` leaves the new contents whole at the target: written,
// or in place with only the folder's flush failed (PLAT_WRITE_FOLDER_SYNC:
// every reader sees the new file, only a power loss could still take the
// rename back). A file written so counts as written; its writer may say
// that the folder was not flushed.
bool plat_write_stands_whole(int result);
// The line of a file that stands whole at its name though its folder alone
// could not be flushed (PLAT_WRITE_FOLDER_SYNC, PLAT_WHOLE_FOLDER_UNFLUSHED),
// on standard error in one write: the caller's head (its tag, what failed
// closing and the name, as "[Config] Failed closing settings file '%s'"),
// then " (the <noun> was written whole; its folder was not flushed: <why>)",
// `why` being the system's reason (EIO's when empty).
void plat_warn_folder_unflushed(const char *noun, const char *why, const char *head, ...)
    __attribute__((format(printf, 3, 4)));
// What stands at `path` when a write refused it for what it is: "it is a
// folder", "it is a named pipe (FIFO), not a regular file", ...
// (plat_path_kind_text) for PLAT_WRITE_NOT_REGULAR, "it is the file
// standing open as standard error" for PLAT_WRITE_ON_STDERR (and the same
// for standard output), the role's reason ("it is the cartridge this run
// reads") for PLAT_WRITE_HAS_ROLE (the one this thread's writer met last);
// "" for any other result or when nothing can be looked at there.
const char *plat_write_refused_kind(int result, const char *path);
// Why a write of `path` failed with `result`, for a line: what stands there
// when it was refused for what it is ("it is a folder", "it is the file
// standing open as standard output"), else the result's text and the
// system's reason ("write or flush failed: No space left on device"; EIO
// when the failed step left no errno), with no brackets of its own, so a
// line may put it in one pair. Written into `out` (truncated to `cap`),
// which is returned.
const char *plat_write_failure_text(int result, const char *path, int sys_errno, char *out, size_t cap);

// The reason of an unlink or rename of the table that failed at `path` with
// errno `err`: the log's reason (plat_file_role, platform/file_roles.h) where
// the table refused the log there, else the system's text (EIO for 0).
const char *plat_file_op_error_text(int err, const char *path);

// The file the writer replaces for `path`: symbolic links followed to the
// file they finally name (which may not exist yet), into `out`
// (PLAT_PATH_CAP bytes). PLAT_WRITE_OK, or PLAT_WRITE_BAD_PATH for a name
// too long or a loop of links (errno in `err`). Files kept beside a target
// (a backup) belong beside this name.
int plat_resolve_target(const char *path, char *out, int *err);

// Whether the writer (plat_writer_begin) would replace the file `path`
// leads to: PLAT_WRITE_OK for a regular file that is not the log, and for
// no file at all (a new name, or a link that leads nowhere yet: the writer
// makes the file it names); PLAT_WRITE_NOT_REGULAR for a folder, pipe,
// device or socket there; PLAT_WRITE_ON_STDOUT or PLAT_WRITE_ON_STDERR for
// the regular file standing open as that stream (the one the name leads
// through where both stand open on it). The name is looked at as the
// system follows it (a link of /proc/self/fd leads to what the descriptor
// stands open on) and as its links' text leads (`resolved`, from
// plat_resolve_target; null to work it out here). `st` (may be null)
// receives what stands there and `*there` (may be null) whether anything
// does. A read-only file is replaceable here; the writer refuses it
// itself (plat_file_read_only).
int plat_writer_replaces(const char *path, const char *resolved, struct stat *st, bool *there);
// True when the regular file `st` describes, at `path`, may not be written:
// no write bit at all (which binds even a user whom permissions do not),
// or none for this user.
bool plat_file_read_only(const char *path, const struct stat *st);
// Why such a file may not be written: EROFS where its file system is
// mounted read-only (the file itself would let this user write it), else
// EACCES (the file is read-only); 0 when it may be written.
int plat_file_read_only_reason(const char *path, const struct stat *st);

struct PlatFileMark;
// For a file written so through links at `path`: removes `target` (the name
// it was written under) only while `path` still leads through its links to
// that very name and it is still the file `mark` describes; the links stay.
// PLAT_MARKED_RELINKED, nothing removed, when `path` leads elsewhere now (or
// its links cannot be followed). `aside` and `rule` as for plat_remove_marked.
int plat_remove_marked_target(const char *path, const char *target, const PlatFileMark *mark, int *err, char *aside,
                              PlatFileRule rule);

// Mode of a new target when the caller names none: what a file created by
// the program would get (0666 less the process's umask).
enum { PLAT_MODE_DEFAULT = 0 };

struct PlatFileWriter {
  char target[PLAT_PATH_CAP];  // the file replaced (links followed)
  char temp[PLAT_PATH_CAP];    // the temporary file, "" when none
  int fd;                      // descriptor of the temporary file, -1 when closed
  unsigned mode;               // mode the finished file gets
  int sys_errno;               // errno of the failed step, 0 when none (a target that is
                               // not a regular file: EISDIR for a folder, else 0)
  bool no_flush;               // set after begin: finish and commit skip the disk flushes (for
                               // files the program can make again, such as frame pictures)
  int rule_kind;               // the PlatRuleKind of the rule given at begin
  unsigned keeps;              // a kept file's roles (PLAT_RULE_KEPT), else 0
  const char *output_option;   // an output's option (PLAT_RULE_OUTPUT), else null
  int dir_fd;                  // the target's folder (O_PATH) while `folder_held`
  bool folder_held;            // begin opened the folder and no step has let it go yet
  char last[NAME_MAX + 1];      // the target's last name in it
  uint64_t made_dev, made_ino;  // the temporary file as made
};

// The log a run writes stands open as standard output or error; a regular
// file there is never replaced, whatever name or link leads to it
// (/dev/stdout, /proc/self/fd/2, its own name, a symbolic or hard link):
// begin refuses it with PLAT_WRITE_ON_STDOUT or PLAT_WRITE_ON_STDERR. A name
// that leads to a pipe, a terminal or another device (/dev/stdout on a
// pipe) is refused as PLAT_WRITE_NOT_REGULAR. Outputs that belong in the
// log write it in place themselves (plat_fopen_output).
//
// Steps, for callers that check the written file before it replaces the
// target (the save files read theirs back). Each returns a PlatWriteResult;
// after a failure of begin, write or finish the temporary file is already
// removed. `purpose` is one word for the temporary name ("settings",
// "state", ...); `new_mode` is the mode of a target that does not exist yet
// (PLAT_MODE_DEFAULT for the usual one); an existing target keeps its own.
//
// Every writer holds the rule its caller gives (platform/file_rule.h): at
// begin, and again at the commit's rename over the name, a target that is
// a file of another role in this run is refused with PLAT_WRITE_HAS_ROLE,
// before anything is written there. For a kept file (PlatFileRule::kept)
// that is another role than its own (the cartridge, the script, another
// kept file, an output; plat_kept_role); for an output
// (PlatFileRule::output) any role but its own rows' (plat_output_role), and
// for a name the run makes up (PlatFileRule::made_up) any role. A writer of
// the platform's own temporary (PlatFileRule::temporary) makes its
// temporary beside the target and never puts it there: its commit is
// refused with PLAT_WRITE_NO_RULE. A rule that holds nothing is refused at
// begin with PLAT_WRITE_NO_RULE.
int plat_writer_begin(PlatFileWriter *w, const char *target, const char *purpose, unsigned new_mode, PlatFileRule rule);
int plat_writer_write(PlatFileWriter *w, const void *bytes, size_t size);
// Applies the mode, flushes the data to the disk and closes the descriptor.
int plat_writer_finish(PlatFileWriter *w);
// What the writer's target leads to now (its links followed) looked up
// again by the rule it was begun with, before a step of its caller that
// acts on the file read there (the battery save's rotation): PLAT_WRITE_OK,
// or PLAT_WRITE_HAS_ROLE when a file of another role came there since the
// begin (its reason from plat_write_refused_kind). The writer stays as it
// was.
int plat_writer_recheck(const PlatFileWriter *w);
// Puts the temporary file at the target and flushes the folder: the file
// is moved to a private name, which is exchanged with the file standing at
// the target in one step (a reader sees the old file or the new); the old
// file, now at the private name, is looked up there by the writer's rule:
// one of another role is exchanged back (PLAT_WRITE_HAS_ROLE), and the
// writer's file removed once it is seen to be that; any other is removed. A
// name where nothing stands is looked up and taken only while nothing does.
// Where the file system has no exchange, the old file is taken off to a
// second private name and looked up there first. On a failed step the
// writer's own file is removed; a file that cannot go back to its name
// stays at its private name, named in a line.
int plat_writer_commit(PlatFileWriter *w);
// The same, and `mark` (plat_file_mark) what stands at the target right
// after the rename when that is the very file made; `*marked` is false,
// nothing marked, when it is not (someone put another there in that
// instant) or the commit failed.
int plat_writer_commit_marked(PlatFileWriter *w, PlatFileMark *mark, bool *marked);
// Closes and removes the temporary file (safe after any step): it is taken
// off its name first and removed only when it is the file the writer made.
void plat_writer_abort(PlatFileWriter *w);

// All steps for bytes held in memory, under the rule `rule` (as for
// plat_writer_begin; the platform's own temporary is refused with
// PLAT_WRITE_NO_RULE: nothing is put at a target under it). `sys_errno`
// (may be null) receives the errno of a failed step.
int plat_write_file(const char *target, const char *purpose, const void *bytes, size_t size, unsigned new_mode,
                    int *sys_errno, PlatFileRule rule);
// The same for an output of the run written whole that the caller may
// remove again later (the invite code file): `written` (PLAT_PATH_CAP bytes) receives the name of the file written
// (the one the links at `target` led to, `target` itself when it is no
// link) and `mark` what that file was right after the write
// (plat_file_mark). `*marked` is false, nothing marked, when the file
// standing there by then is not the one written (someone put another there
// in that instant).
int plat_write_output_file_marked(const char *target, const char *purpose, const void *bytes, size_t size,
                                  unsigned new_mode, int *sys_errno, PlatFileRule rule, char *written,
                                  PlatFileMark *mark, bool *marked);

// Creates an empty, unique "<target>.<purpose>.<pid>.<counter>.tmp" beside
// `target` (exclusively, mode 0600) and returns its open descriptor, or a
// negative PlatWriteResult. The name goes to `out` (PLAT_PATH_CAP bytes).
// `rule` is that of the file at `target` the temporary is made for (a save
// state's PlatFileRule::kept_saves(), say): a target of another role under
// it gets none (PLAT_WRITE_HAS_ROLE, its reason from
// plat_write_refused_kind), and a rule with nothing in it, or the
// temporary's own, is refused (PLAT_WRITE_NO_RULE) before any system call.
int plat_temp_create(const char *target, const char *purpose, char *out, int *sys_errno, PlatFileRule rule);
// Removes `temp`, a temporary file of this process (a name plat_temp_create
// gave: "<target>.<purpose>.<pid>.<counter>.tmp" with this process's id),
// once its caller is done with it. Any other name is refused (EINVAL) and
// nothing is removed. The file is taken off the name first and removed only
// when it is the one made there (or the one a writer of the run put there
// since); another stays at its private name, named. 0, or -1 with errno
// set.
int plat_temp_remove(const char *temp);

// Results of plat_lock_take below it that are not a descriptor.
enum PlatLockResult : int {
  PLAT_LOCK_FAILED = -1,   // the lock file could not be made or opened (the system's reason given)
  PLAT_LOCK_HELD = -2,     // another process holds the lock
  PLAT_LOCK_REFUSED = -3,  // the name is a file of another role in the run (its reason given)
};
// Takes the lock file `path`, made when missing (mode 0600) and never
// removed: an exclusive flock(2), never waited for. Returns its descriptor
// (close-on-exec; plat_fd_close drops the lock) or a PlatLockResult, with
// the reason of a failure in `why`. A name whose file has a role in the run
// (platform/file_roles.h: the cartridge, a save, an output, the log, ...)
// is left as it is: PLAT_LOCK_REFUSED with the role's reason. The name's
// links are followed once; the last name is opened in the folder they lead
// to with no link followed (made only where nothing stands), and what the
// open got is looked up before the lock: a file this open made for a name
// refused is removed again.
int plat_lock_take(const char *path, char *why, size_t cap);

// The process id in a temporary name this program makes, or -1 when the
// name is not one of them. A name that is such a temporary name followed by
// ".tmp" (left by older versions that put a temporary beside a temporary)
// counts as well.
long plat_temp_owner(const char *name);
// Removes the temporary files in `folder` whose process no longer runs and
// that were made for one of `targets`, a list of the file names the program
// writes in that folder, ended by a null: "<target>.<purpose>.<pid>.<n>.tmp",
// also where its target part is itself a temporary name of one of them (a
// state written into a save's capture file) and in the older ".tmp" form.
// A file made for any other name is never removed, whatever it looks like,
// nor is a file with a role in this run (plat_file_role: the cartridge, a
// script, a save, the log, a file read at that very name, ...) that is
// named as one: it stays where it is.
// `tag`, when given, is the sweeping component's tag for the lines that say
// so, "[TAG] Removed stale temporary file 'PATH'" on standard output and
// "[TAG] Kept 'PATH', named as a stale temporary file: why" on standard
// error. Returns how many were removed.
int plat_sweep_stale_temps(const char *folder, const char *const *targets, const char *tag);
// The same for files whose names the program makes up by a pattern (the
// frame pictures "test_step_0120.bmp", say): `own` says whether the first
// `len` characters of `name` are such a name, one the program itself would
// make (never merely one that looks like it).
int plat_sweep_stale_temps_named(const char *folder, bool (*own)(const char *name, size_t len), const char *tag);
// The same for the temporaries of one target file only ("<target>.*.tmp"
// beside it, and beside the file it names when it is a symbolic link, where
// the writer puts them), for files that live in folders the program does
// not own.
int plat_sweep_target_temps(const char *target, const char *tag);
