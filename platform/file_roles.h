// The files a run uses and the role each has in it: the regular file
// standing open as standard output or error (the log), the files the run
// reads or keeps (the cartridge, the settings, the battery save, ...), and
// the outputs named at start-up. One table holds them, a row for each file
// of each role, growing with the files; one lookup tells the role of a name
// and why an output may not be written there.
//
// A row of a file the run keeps or of an output holds its file open
// (O_PATH) where the file stands, and the folder the name's links lead to
// with the last name there, so a file not made yet is known as well, and
// links, hard links and other spellings of one file meet. What such a row
// holds keeps its device and inode numbers for as long as the run holds it,
// so no file made later takes a number a row knows. A file only read (a
// tile, a track, the script, ...) is held by the folder its reader named
// it in, one descriptor for every file read there: its row keeps the last
// name as the reader gave it and the file the reader opened, and meets that
// file (by any name) only while that name in that folder still leads to it,
// so no file that takes its number later meets it, and one renamed, moved
// or removed is no longer met (a removed one frees its space at once). A
// name in a folder not made yet is held by the nearest folder of its path
// that exists, with the folders below it as text. The first two rows are
// the standard streams' file: what they stand open on is looked at anew at
// every lookup. No lookup needs /proc.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

enum PlatFileRole : int {
  PLAT_ROLE_NONE = 0,
  PLAT_ROLE_STDOUT = 1,    // the regular file standing open as standard output
  PLAT_ROLE_STDERR = 2,    // the same for standard error
  PLAT_ROLE_STD_BOTH = 3,  // both stand open on it (only as the stream a name names)
  PLAT_ROLE_CARTRIDGE,
  PLAT_ROLE_SETTINGS,
  PLAT_ROLE_BATTERY,
  PLAT_ROLE_BATTERY_BACKUP,
  PLAT_ROLE_LEGACY_BATTERY,
  PLAT_ROLE_NET_BATTERY,
  PLAT_ROLE_NET_BATTERY_BACKUP,
  PLAT_ROLE_SLOT,
  PLAT_ROLE_QUICKSAVE,
  PLAT_ROLE_AUTOSAVE,
  PLAT_ROLE_SCRIPT,
  PLAT_ROLE_PASSWORD_IMPORT,
  PLAT_ROLE_DEV_INPUT,
  PLAT_ROLE_READ,    // any other file the run has read through plat_open_input (mod and HD pack files among them)
  PLAT_ROLE_OUTPUT,  // an output named at start-up
  PLAT_ROLE_COUNT
};

// How the lookup takes its file.
enum PlatRoleLook : int {
  PLAT_LOOK_FOLLOW = 0,    // `path`, links followed; a name not made yet by its folder and last name
  PLAT_LOOK_AT_NAME = 1,   // what stands at `path` itself (a link there is not followed), a regular file only
  PLAT_LOOK_STD_ONLY = 2,  // only the standard streams' rows
  PLAT_LOOK_PIPES = 4,     // the standard streams' rows also when they stand open on a pipe or a terminal
  // A file merely read (PLAT_ROLE_READ) is met only where its file stands
  // at the name it was read by and is looked up by that name: not at
  // another name of that file, nor in a new file at that name.
  PLAT_LOOK_READ_IN_PLACE = 8,
};

// What is looked up: a name, an open file or what stat gave (the first of
// `fd` >= 0, `st`, `path` that is given), or a name opened in its folder:
// `last` in the folder standing open as `dir_fd` (O_PATH), with `fd` the
// file opened there (-1 where nothing stands there yet). There both the
// file and the name are met: a row of the file, and a row of a file not
// made yet at that folder and last name.
struct PlatRoleQuery {
  const char *path = nullptr;
  int fd = -1;
  int dir_fd = -1;
  const char *last = nullptr;
  const struct stat *st = nullptr;
  int look = PLAT_LOOK_FOLLOW;
  int except_row = -1;   // this row is passed over (an output's own)
  int except_group = 0;  // rows of this group (when not 0) are passed over: one step's own files
  // Rows of these roles (plat_role_bit) are passed over: a kept file's own,
  // and the reads its own step made of its file (plat_open_kept_input).
  unsigned except_roles = 0;
  // The option or variable of an output named at start-up: its own rows
  // (PLAT_ROLE_OUTPUT rows naming it, and the rows of their groups) are
  // passed over.
  const char *own_option = nullptr;
};

// The bit of a role in a set of roles (PlatRoleQuery::except_roles).
constexpr unsigned plat_role_bit(int role) { return 1u << role; }
static_assert(PLAT_ROLE_COUNT <= 32, "a set of roles fits in an unsigned");

// The roles each writer of a file the run keeps writes its file in (the
// sets of PlatFileRule's kept makers, platform/file_rule.h): the battery
// save and its backup of the personal save folder; those of the netplay
// folder, kept apart, so neither writer passes over the other's files (a
// guest's session never writes into the personal save); the save folder's
// files (the quicksave, the slots and the favourite match, the campaign
// autosaves) and the settings.
constexpr unsigned PLAT_KEEPS_BATTERY = plat_role_bit(PLAT_ROLE_BATTERY) | plat_role_bit(PLAT_ROLE_BATTERY_BACKUP);
constexpr unsigned PLAT_KEEPS_NET_BATTERY =
    plat_role_bit(PLAT_ROLE_NET_BATTERY) | plat_role_bit(PLAT_ROLE_NET_BATTERY_BACKUP);
constexpr unsigned PLAT_KEEPS_SAVES =
    plat_role_bit(PLAT_ROLE_SLOT) | plat_role_bit(PLAT_ROLE_QUICKSAVE) | plat_role_bit(PLAT_ROLE_AUTOSAVE);
constexpr unsigned PLAT_KEEPS_SETTINGS = plat_role_bit(PLAT_ROLE_SETTINGS);

enum { PLAT_ROLE_TEXT_CAP = 96 };  // as PLAT_REASON_CAP: a reason fits where an open puts its own

struct PlatRoleHit {
  int row;             // the row found, -1 when none
  int role;            // its PlatFileRole (standard output's first where both streams stand open on the file)
  int streams;         // the standard streams standing open on it (1, 2, or 3 for both), 0 for other rows
  int named;           // the stream a name names: where both stand open on the file, the one whose descriptor the
                       // path goes through (/dev/stderr), else PLAT_ROLE_STD_BOTH; otherwise `role`
  const char *option;  // for an output, the option or variable that names it
  char reason[PLAT_ROLE_TEXT_CAP];  // "it is the cartridge this run reads", "it is also named by --screenshot"
};

// The lookups below are the platform's own: product code asks the
// platform's entries, whose results carry the role met and its reason, or
// its judgements by a rule (platform/file_judge.h); the object check
// (cmake/OwnCalls.cmake) refuses a library above the platform that takes
// plat_file_role, plat_output_role, plat_kept_role or their _at forms.

// The one lookup: the role of the file `q` names (PLAT_ROLE_NONE when it has
// none), the hit (may be null) filled in. A name that leads to something
// that is not a regular file (a pipe, a terminal, /dev/null) has no role,
// except as PLAT_LOOK_PIPES says.
int plat_file_role(const PlatRoleQuery &q, PlatRoleHit *hit);

// The one lookup of an output's open: the role that keeps `path` from being
// written by the output `option` names (null for a name the run makes up),
// PLAT_ROLE_NONE when it may be (no role, its own rows only, or the log
// standing open as standard output or error, which keeps its own rule); the
// hit (may be null) filled in, its reason for the output's line.
int plat_output_role(const char *path, const char *option, PlatRoleHit *hit);
// The same for a name opened in its folder (PlatRoleQuery's `dir_fd` and
// `last`, `fd` the file opened there or -1): what is judged is what the open
// got, not what a name led to a moment before.
int plat_output_role_at(int fd, int dir_fd, const char *last, const char *option, PlatRoleHit *hit);

// The one lookup for a writer of a file the run keeps, in the roles `keeps`
// (PLAT_KEEPS_BATTERY, ...): the role of another file at `path` (links
// followed; a name not made yet by its folder and last name) over which
// it may not write, PLAT_ROLE_NONE when there is none. Its own roles' rows
// are passed over, and so are the reads its own step made of its file (a
// reader naming those roles, plat_open_kept_input); a file any other step
// reads is met as every other role is. The log standing open as standard
// output or error keeps the writer's own rule (PLAT_WRITE_ON_STDOUT,
// platform/file_write.h).
int plat_kept_role(const char *path, unsigned keeps, PlatRoleHit *hit);
// The same for a name opened in its folder, as plat_output_role_at.
int plat_kept_role_at(int fd, int dir_fd, const char *last, unsigned keeps, PlatRoleHit *hit);

// The reason text of a role ("it is the file standing open as standard
// output", "... standard output and standard error" for PLAT_ROLE_STD_BOTH);
// for PLAT_ROLE_OUTPUT "it is also named by " followed by the option.
const char *plat_role_text(int role);

// Adds the file `path` leads to (links followed; a name not made yet by its
// folder and last name) in `role`; an output with the option or variable
// `option` that names it (kept as given: it must outlive the run). `group`
// (0 for none) joins rows of one step that reads and writes one file. Each
// file gets a row of its own in each role (the same row again where it is
// added again alike), however many files there are.
// A file only read (the development inputs, the script, the imported
// password symbols, the older battery save) is held by the folder `path`
// names it in, as a reader's read is.
// Returns the row, or -1 when the name leads to no regular file or new name
// (a pipe, a device, a folder, a name too long), or the table cannot hold
// the file or its folder open (errno says why).
int plat_role_add(int role, const char *path, const char *option, int group);

// The row of a file a reader opened as `fd` by the name `path`
// (PLAT_ROLE_READ), read by a step that keeps its file in the roles `keeps`
// (0 for any other reader). False with errno when the table cannot hold the
// folder `path` names it in (EMFILE where holding it would leave less than
// the descriptors kept for the kept files and the outputs): the reader does
// not read it then.
bool plat_role_add_read(const char *path, int fd, unsigned keeps);
// The same with what fstat gave for the reader's descriptor. A read by a
// kept file's own step (`keeps` not 0), or one with `reserved` (the
// cartridge's, whose role is given just after), may take the descriptors
// kept for the kept files and the outputs.
bool plat_role_add_read_stat(const char *path, const struct stat *st, unsigned keeps, bool reserved);

// After a removal at the name `removed` (for the line), or a plain rename
// onto it where the file system has no step that refuses to replace: every
// file of a
// role the table holds (a file only read aside) that no name leads to any
// more is named on standard error, once each. Linux removes no name on a
// condition of its file, so a file brought to a private name after its
// lookup, by a process that read the folder, is what such a removal took.
// plat_roles_note_nameless, just before the step, notes those no name
// leads to already, which are not named then.
void plat_roles_note_nameless(void);
// `judged` (may be null), the file the step looked up and meant to remove,
// is passed over.
void plat_roles_tell_nameless(const char *removed, const struct stat *judged);

// Empties the table but for the standard streams' rows, closing what it
// holds (tests, and a run that starts over).
void plat_roles_clear(void);

// Raises the soft limit of open files to the hard one (at start-up): the
// table holds its files and folders open at descriptors of 1024 and above.
void plat_raise_open_file_limit(void);
