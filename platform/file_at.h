// The platform's three steps on a file at a name, which every entry that
// creates, cuts, writes, removes or renames a file is made of:
//   the target: the name's links followed once at the start (a name the run
//     makes up that replaces its own name taken as it stands), the folder
//     opened O_PATH, the last name kept; every later step works on that
//     folder's descriptor;
//   the lookup by the caller's rule, on the descriptor of what the open got
//     or of what was taken off the name;
//   the take-off and the put-back, through the file-operation table, to and
//     from a private name "<last name>.aside.<16 hex digits>" (the digits
//     from getrandom, so no other process can tell the name beforehand),
//     which no sweep removes.
// Only the platform's files include this, and only the platform calls
// them: the object check (cmake/OwnCalls.cmake) refuses a library above the
// platform that takes one of these names.
#pragma once
#include <limits.h>
#include <sys/stat.h>

#include "platform/file_rule.h"

struct PlatRoleHit;

// Opens the folder of `path` (O_PATH, the folder's own links followed by
// the system) and puts its last name in `last`; the descriptor
// (close-on-exec), or -1 with errno set (ENAMETOOLONG, EISDIR for a name
// that ends in a slash or is "." or "..", or the open's).
int plat_folder_of(const char *path, char last[NAME_MAX + 1]);
// The target of `path`: with `follow`, its symbolic links followed to the
// name they finally lead to (into `resolved`, PLAT_PATH_CAP bytes, may be
// null), else `path` as it stands; then its folder, as plat_folder_of.
int plat_target_of(const char *path, bool follow, char *resolved, char last[NAME_MAX + 1]);

// The role that keeps `rule` from making, cutting, writing or removing the
// file standing open as `fd` (-1 where none stands yet) at `last` in the
// folder `dir_fd`, PLAT_ROLE_NONE when it may; the hit (may be null) filled
// in, its reason for a line.
int plat_rule_role_at(const PlatFileRule &rule, int fd, int dir_fd, const char *last, PlatRoleHit *hit);

// Moves what stands at `last` in `dir_fd` to a private name beside it that
// nothing stands at (into `hold`), through the file-operation table: 0, or
// -1 with errno set (ENOENT when nothing stands there). Where the file
// system has no RENAME_NOREPLACE, a plain rename onto a placeholder made
// for it with O_EXCL.
int plat_take_off_at(int dir_fd, const char *last, char hold[NAME_MAX + 1]);
// Moves `hold` back to `last` only while nothing stands there: 0, or -1
// with errno set (EEXIST when another file came to the name meanwhile).
// Where the file system has no RENAME_NOREPLACE, a hard link and the
// removal of `hold`; where it has no hard links either, a plain rename once
// nothing is seen at `last` (the one step a file coming to the name in that
// instant is replaced by).
int plat_put_back_at(int dir_fd, const char *hold, const char *last);

// Judges the file taken off a name, standing open as `fd` (O_PATH) with
// `st` its status: PLAT_JUDGED_GO when it may be removed, PLAT_JUDGED_BACK
// when it goes back to the name, PLAT_JUDGED_LEAVE when it stays at its
// private name, named (a file that came to a temporary's private name,
// which must never stand at a name a sweep removes).
enum PlatJudged : int { PLAT_JUDGED_LEAVE = -1, PLAT_JUDGED_BACK = 0, PLAT_JUDGED_GO = 1 };
typedef int (*PlatMayGo)(int fd, const struct stat &st, void *ctx);
enum PlatTakenResult : int {
  PLAT_TAKEN_REMOVED = 0,  // taken off, judged, removed
  PLAT_TAKEN_GONE = 1,     // nothing stood at the name
  PLAT_TAKEN_BACK = 2,     // judged to stay: back at its name
  PLAT_TAKEN_ASIDE = 3,    // judged to stay (or its removal failed) and it could not go back: left at `hold`
  PLAT_TAKEN_FAILED = -1,  // not taken off (errno set): left at its name
};
// The one removal: what stands at `last` in `dir_fd` is taken off under a
// private name, judged there on its own descriptor by `may_go`, then that
// private name removed, or the file put back (or left there). A file left at its private
// name is named in a line; after a removal, a file the run holds that no
// name leads to any more is named in a line. `path` names `last` in lines.
// errno is set for PLAT_TAKEN_FAILED and for a removal that failed.
int plat_remove_at(int dir_fd, const char *last, const char *path, PlatMayGo may_go, void *ctx,
                   char hold[NAME_MAX + 1], bool tell = true);
// The line for a file left at the private name `hold` beside `path` that
// could not go back to its name (`why`, the reason).
void plat_tell_left_aside(const char *path, const char *hold, const char *why);
// Removes the file `made` (what an open of the run made) at `last` in
// `dir_fd`, through the one removal: another that came to the name goes
// back to it.
void plat_remove_made_at(int dir_fd, const char *last, const char *path, const struct stat &made);
// Names each file an earlier run left at a private name of `path` (its
// last name in its folder, "<last name>.aside.<16 hex digits>"), for an
// output opened there that no sweep of its folder names; none is removed.
void plat_tell_left_before(const char *path);
