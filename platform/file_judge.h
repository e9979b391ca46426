// The platform's judgements of a name or an open file by a rule, for the
// steps that write nothing themselves: the start-up judgement of each name
// an output or a writer of a file the run keeps will write, and whether a
// file a reader opened is the run's own log. Product code asks these, never
// the roles lookup itself (platform/file_roles.h), so every judgement is
// made by a rule its maker gave (platform/file_rule.h).
#pragma once
#include <cstddef>

#include "platform/file_roles.h"
#include "platform/file_rule.h"

// The role of the file (or the name not made yet) at `path`, its links
// followed, that keeps `rule` from writing there: for an output, any file
// of the run but its own rows; for a kept file, any file but its own roles'
// and its own step's reads; for a made-up name (and a rule with nothing in
// it), any file of the run. PLAT_ROLE_NONE when it may, the log standing
// open as standard output or error among those (it keeps its own rule at
// the open). The hit (may be null) is filled in, its reason for the line
// of the refusal. Each writer asks the same again at its open, for a file
// that comes to such a name later.
int plat_judge_name(const char *path, PlatFileRule rule, PlatRoleHit *hit);

// The same for an output a library opens and writes itself (SDL's disk
// audio driver's file), with no open of ours to hold the log's own rule:
// the regular file standing open as standard output or error is refused
// too, as that open empties what it opens.
int plat_judge_foreign_name(const char *path, PlatFileRule rule, PlatRoleHit *hit);

// Whether the file a reader opened as `fd` (through `path`, which may be
// null) is the regular file standing open as standard output or error, the
// run's log, which holds no save and is never replaced: true with its
// reason in `why` (may be null).
bool plat_read_is_log(int fd, const char *path, char *why, size_t cap);

// Whether `path` names the file, pipe or terminal standing open as
// standard output or error (/dev/stdout, the log file's own name with
// `>> log`): an output so named gets its lines after those already there.
bool plat_names_log(const char *path);
