// The platform's own steps on a last name in a folder standing open: the
// folder a name leads to, the lookup of what stands there by a caller's
// rule, and the move of a file off its name under a private name and back.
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

// The role that keeps `rule` from making, cutting, writing or removing the
// file standing open as `fd` (-1 where none stands yet) at `last` in the
// folder `dir_fd`, PLAT_ROLE_NONE when it may; the hit (may be null) filled
// in, its reason for a line.
int plat_rule_role_at(const PlatFileRule &rule, int fd, int dir_fd, const char *last, PlatRoleHit *hit);

// Moves what stands at `last` in `dir_fd` to a private name beside it that
// nothing stands at (into `hold`), through the file-operation table: 0, or
// -1 with errno set (ENOENT when nothing stands there).
int plat_take_off_at(int dir_fd, const char *last, char hold[NAME_MAX + 1]);
// Moves `hold` back to `last` only while nothing stands there: 0, or -1
// with errno set (EEXIST when another file came to the name meanwhile).
int plat_put_back_at(int dir_fd, const char *hold, const char *last);
