// The table of the run's files and their roles, and its one lookup.
#include "platform/file_roles.h"

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/file_write.h"
#include "platform/platform.h"

namespace {

constexpr size_t kRoleKeyCap = 1024;

struct RoleRow {
  int role;
  int met;  // the role of a file that got no row of its own and is this row's file, 0 when none
  int group;
  const char *option;
  bool has_file;  // dev and ino hold the file that stood there when the row was made
  dev_t dev;
  ino_t ino;
  bool has_name;  // the folder and last name the name's links lead to
  dev_t dir_dev;
  ino_t dir_ino;
  char last[NAME_MAX + 1];
  // The same name as text, for a folder not made yet (the battery save's
  // folder, made at the end of the run): the real path of the part that
  // exists, the rest as given; "" when there is none.
  char key[kRoleKeyCap];
};

// The two standard streams' rows first, then every file the run reads or
// keeps and every output named at start-up. Files of mod packs and HD packs
// count among them. The files only read (and the development inputs, the
// MSU-1 tracks among them) leave the last rows to the files the run keeps
// and the outputs, so a large HD pack or a folder of tracks never crowds
// the cartridge or an output out. A file that finds the table full is
// still met by the rows of its file: the row carries its role (`met`).
constexpr int kRoleRows = 1280;
constexpr int kKeptRows = 256;
RoleRow g_rows[kRoleRows] = {{PLAT_ROLE_STDOUT, 0, 0, nullptr, false, 0, 0, false, 0, 0, "", ""},
                             {PLAT_ROLE_STDERR, 0, 0, nullptr, false, 0, 0, false, 0, 0, "", ""}};
int g_row_count = 2;
std::mutex g_rows_lock;

// The roles of the files only read, which share the table's first rows.
bool only_read(int role) { return role == PLAT_ROLE_READ || role == PLAT_ROLE_DEV_INPUT; }

// Whether the lookup `q` passes over the role `role` as its own.
bool passes_role(const PlatRoleQuery &q, int role) { return (q.except_roles & plat_role_bit(role)) != 0; }

const char *const kRoleText[] = {
    "",
    "it is the file standing open as standard output",
    "it is the file standing open as standard error",
    "it is the file standing open as standard output and standard error",
    "it is the cartridge this run reads",
    "it is the settings file this run reads and keeps",
    "it is the battery save this run keeps",
    "it is the backup of the battery save this run keeps",
    "it is the old battery save this run may read",
    "it is the netplay folder's battery save this run keeps",
    "it is the backup of the netplay folder's battery save this run keeps",
    "it is a save slot this run keeps",
    "it is the quicksave this run keeps",
    "it is a campaign autosave this run keeps",
    "it is the input script this run reads",
    "it is the password symbols file this run imports",
    "it is a development input this run reads",
    "it is a file this run reads",
    "it is also named by ",
};
static_assert(sizeof kRoleText / sizeof kRoleText[0] == PLAT_ROLE_COUNT, "one reason for every role");

// The text key of the folder `dir` and last name `base`: the real path of
// the longest part of the folder that exists, the rest as given (its "."
// dropped, and each ".." with the folder before it: a folder not made yet is
// made by the run as a folder, whose ".." is the one it stands in), then the
// last name. False when it does not fit.
bool key_of(const char *dir, const char *base, char key[kRoleKeyCap]) {
  char head[PLAT_PATH_CAP];
  if (dir[0] == '/') snprintf(head, sizeof head, "%s", dir);
  else {
    char cwd[PLAT_PATH_CAP];
    if (!getcwd(cwd, sizeof cwd)) return false;
    if ((size_t)snprintf(head, sizeof head, "%s/%s", cwd, dir) >= sizeof head) return false;
  }
  // Cut components off the end until what is left exists; `up` counts the
  // ".." not yet matched with a folder before them.
  char rest[PLAT_PATH_CAP] = "";
  int up = 0;
  for (;;) {
    char *real = realpath(head, nullptr);
    if (real) {
      // What is left of the ".." climbs from the real path, which has no
      // link in it: its parent is the part before its last slash.
      for (; up > 0; up--) {
        char *last = strrchr(real, '/');
        if (last == real) last[1] = '\0';
        else if (last) *last = '\0';
      }
      const int n = snprintf(key, kRoleKeyCap, "%s%s/%s", strcmp(real, "/") == 0 ? "" : real, rest, base);
      free(real);
      return n > 0 && (size_t)n < kRoleKeyCap;
    }
    char *slash = strrchr(head, '/');
    if (!slash || slash == head) return false;
    char joined[PLAT_PATH_CAP];
    if ((size_t)snprintf(joined, sizeof joined, "%s%s", slash, rest) >= sizeof joined) return false;
    if (strcmp(slash, "/..") == 0) up++;
    else if (strcmp(slash, "/.") != 0 && strcmp(slash, "/") != 0) {
      if (up > 0) up--;  // a folder left again by a ".." after it
      else snprintf(rest, sizeof rest, "%s", joined);
    }
    *slash = '\0';
  }
}

// The folder and last name `path` leads to through its links (the file
// itself need not exist; for the folder's identity its folder must), and
// the name's text key.
bool name_of(const char *path, dev_t *dir_dev, ino_t *dir_ino, char last[NAME_MAX + 1], char key[kRoleKeyCap],
             bool *has_dir) {
  *has_dir = false;
  key[0] = '\0';
  char target[PLAT_PATH_CAP];
  int err = 0;
  if (!path || !*path || plat_resolve_target(path, target, &err) != PLAT_WRITE_OK) return false;
  size_t len = strlen(target);
  while (len > 1 && target[len - 1] == '/') target[--len] = '\0';
  const char *slash = strrchr(target, '/');
  const char *base = slash ? slash + 1 : target;
  const size_t base_len = strlen(base);
  if (!*base || strcmp(base, ".") == 0 || strcmp(base, "..") == 0 || base_len > NAME_MAX) return false;
  char dir[PLAT_PATH_CAP];
  if (!slash) snprintf(dir, sizeof dir, ".");
  else snprintf(dir, sizeof dir, "%.*s", slash == target ? 1 : (int)(slash - target), target);
  memcpy(last, base, base_len + 1);  // at most NAME_MAX bytes and its end
  struct stat st;
  if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
    *has_dir = true;
    *dir_dev = st.st_dev;
    *dir_ino = st.st_ino;
  }
  if (!key_of(dir, base, key)) key[0] = '\0';
  return *has_dir || key[0];
}

// The same for the last name `base` in the folder standing open as
// `dir_fd`: the folder's identity from the descriptor, its text key from the
// path the descriptor stands for.
bool name_in(int dir_fd, const char *base, dev_t *dir_dev, ino_t *dir_ino, char last[NAME_MAX + 1],
             char key[kRoleKeyCap], bool *has_dir) {
  *has_dir = false;
  key[0] = '\0';
  const size_t base_len = strlen(base);
  if (!*base || strchr(base, '/') || strcmp(base, ".") == 0 || strcmp(base, "..") == 0 || base_len > NAME_MAX)
    return false;
  memcpy(last, base, base_len + 1);
  struct stat st;
  if (fstat(dir_fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *has_dir = true;
  *dir_dev = st.st_dev;
  *dir_ino = st.st_ino;
  char entry[64];
  snprintf(entry, sizeof entry, "/proc/self/fd/%d", dir_fd);
  char dir[PLAT_PATH_CAP];
  const ssize_t n = readlink(entry, dir, sizeof dir - 1);
  if (n > 0 && dir[0] == '/') {
    dir[n] = '\0';
    if (!key_of(dir, base, key)) key[0] = '\0';
  }
  return true;
}

// The standard stream (1 or 2) whose entry among this process's open
// descriptors `name` is (/proc/self/fd/2, /dev/fd/1 once its folder is
// followed, /proc/PID/fd/2, a thread's /proc/thread-self/fd/1), else -1.
int fd_entry_stream(const char *name) {
  const char *slash = strrchr(name, '/');
  const char *base = slash ? slash + 1 : name;
  if (strcmp(base, "1") != 0 && strcmp(base, "2") != 0) return -1;
  char dir[PLAT_PATH_CAP];
  if (!slash) snprintf(dir, sizeof dir, ".");
  else snprintf(dir, sizeof dir, "%.*s", slash == name ? 1 : (int)(slash - name), name);
  char *real = realpath(dir, nullptr);
  if (!real) return -1;
  char own[32];
  snprintf(own, sizeof own, "/proc/%d/", plat_getpid());
  bool entry = false;
  if (strncmp(real, own, strlen(own)) == 0) {
    const char *rest = real + strlen(own);
    if (strncmp(rest, "task/", 5) == 0) {
      rest += 5;
      const char *digits = rest;
      while (*rest >= '0' && *rest <= '9') rest++;
      entry = rest > digits && strcmp(rest, "/fd") == 0;
    } else {
      entry = strcmp(rest, "fd") == 0;
    }
  }
  free(real);
  return entry ? base[0] - '0' : -1;
}

// Where both streams stand open on one file (`> log 2>&1`): the stream
// whose own descriptor `path` goes through (/dev/stderr), following its
// links one by one; PLAT_ROLE_STD_BOTH for the file's own name or a link to it.
int stream_path_names(const char *path) {
  char name[PLAT_PATH_CAP];
  if (!path || strlen(path) >= sizeof name) return PLAT_ROLE_STD_BOTH;
  snprintf(name, sizeof name, "%s", path);
  for (int hop = 0; hop < 32; hop++) {
    const int stream = fd_entry_stream(name);
    if (stream > 0) return stream;
    struct stat st;
    if (lstat(name, &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char link[PLAT_PATH_CAP];
    const ssize_t n = readlink(name, link, sizeof link - 1);
    if (n <= 0) break;
    link[n] = '\0';
    char next[PLAT_PATH_CAP];
    const char *slash = strrchr(name, '/');
    const int m = link[0] == '/' || !slash ? snprintf(next, sizeof next, "%s", link)
                                           : snprintf(next, sizeof next, "%.*s/%s", (int)(slash - name), name, link);
    if (m < 0 || (size_t)m >= sizeof next) break;
    memcpy(name, next, (size_t)m + 1);
  }
  return PLAT_ROLE_STD_BOTH;
}

void fill_hit(PlatRoleHit *hit, int row, int role, const char *option) {
  if (!hit) return;
  hit->row = row;
  hit->role = role;
  hit->streams = 0;
  hit->named = role;
  hit->option = option;
  if (role == PLAT_ROLE_OUTPUT)
    snprintf(hit->reason, sizeof hit->reason, "%s%s", kRoleText[role], option ? option : "");
  else snprintf(hit->reason, sizeof hit->reason, "%s", kRoleText[role]);
}

// A row of the output `option` names.
bool is_own_row(const RoleRow &r, const char *option) {
  return r.role == PLAT_ROLE_OUTPUT && r.option && strcmp(r.option, option) == 0;
}

}  // namespace

int plat_output_role(const char *path, const char *option, PlatRoleHit *hit) {
  PlatRoleHit own;
  PlatRoleHit *h = hit ? hit : &own;
  const int role = plat_file_role({.path = path, .own_option = option}, h);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

int plat_output_role_at(int fd, int dir_fd, const char *last, const char *option, PlatRoleHit *hit) {
  PlatRoleHit own;
  PlatRoleHit *h = hit ? hit : &own;
  const int role = plat_file_role({.fd = fd, .dir_fd = dir_fd, .last = last, .own_option = option}, h);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

const char *plat_role_text(int role) { return role > 0 && role < PLAT_ROLE_COUNT ? kRoleText[role] : ""; }

int plat_file_role(const PlatRoleQuery &q, PlatRoleHit *hit) {
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  struct stat st;
  bool have = false;
  if (q.fd >= 0) have = fstat(q.fd, &st) == 0;
  else if (q.st) {
    st = *q.st;
    have = true;
  } else if (q.path && *q.path) {
    have = ((q.look & PLAT_LOOK_AT_NAME) ? lstat(q.path, &st) : stat(q.path, &st)) == 0;
  }
  if ((q.look & PLAT_LOOK_AT_NAME) && (!have || !S_ISREG(st.st_mode))) return PLAT_ROLE_NONE;
  // The standard streams' rows: what they stand open on now.
  if (have) {
    int streams = 0;
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      struct stat log;
      if (fstat(fd, &log) != 0 || log.st_dev != st.st_dev || log.st_ino != st.st_ino ||
          (log.st_mode & S_IFMT) != (st.st_mode & S_IFMT))
        continue;
      if (S_ISREG(log.st_mode) ||
          ((q.look & PLAT_LOOK_PIPES) && (S_ISFIFO(log.st_mode) || (S_ISCHR(log.st_mode) && isatty(fd)))))
        streams |= fd;
    }
    if (streams) {
      const int role = (streams & STDOUT_FILENO) ? PLAT_ROLE_STDOUT : PLAT_ROLE_STDERR;
      fill_hit(hit, role - 1, role, nullptr);
      if (hit) {
        hit->streams = streams;
        hit->named = streams == PLAT_ROLE_STD_BOTH && q.path ? stream_path_names(q.path) : streams;
        if (streams == PLAT_ROLE_STD_BOTH && !q.path) hit->named = role;
        snprintf(hit->reason, sizeof hit->reason, "%s", kRoleText[hit->named]);
      }
      return role;
    }
  }
  if (q.look & PLAT_LOOK_STD_ONLY) return PLAT_ROLE_NONE;
  // A pipe, a terminal or a device shares its name with nothing.
  if (have && !S_ISREG(st.st_mode)) return PLAT_ROLE_NONE;
  dev_t dir_dev = 0;
  ino_t dir_ino = 0;
  char last[NAME_MAX + 1] = "";
  char key[kRoleKeyCap] = "";
  bool has_dir = false;
  bool named = false;
  if (q.dir_fd >= 0 && q.last) named = name_in(q.dir_fd, q.last, &dir_dev, &dir_ino, last, key, &has_dir);
  else named = q.path && q.fd < 0 && !q.st && name_of(q.path, &dir_dev, &dir_ino, last, key, &has_dir);
  std::lock_guard<std::mutex> hold(g_rows_lock);
  // The groups of the output's own rows: one step's files with them.
  int own_groups[4] = {0, 0, 0, 0};
  int own_group_count = 0;
  for (int i = 2; q.own_option && i < g_row_count; i++) {
    const RoleRow &r = g_rows[i];
    if (!is_own_row(r, q.own_option) || !r.group) continue;
    bool known = false;
    for (int k = 0; k < own_group_count; k++) known = known || own_groups[k] == r.group;
    if (!known && own_group_count < 4) own_groups[own_group_count++] = r.group;
  }
  int met_row = -1;  // a row passed over that carries a file without a row of its own
  for (int i = 2; i < g_row_count; i++) {
    const RoleRow &r = g_rows[i];
    const bool same_file = have && r.has_file && r.dev == st.st_dev && r.ino == st.st_ino;
    const bool same_name =
        named &&
        ((has_dir && r.has_name && r.dir_dev == dir_dev && r.dir_ino == dir_ino && strcmp(r.last, last) == 0) ||
         (key[0] && r.key[0] && strcmp(r.key, key) == 0));
    if (!same_file && !same_name) continue;
    bool own_group = false;
    for (int k = 0; k < own_group_count; k++) own_group = own_group || (r.group && r.group == own_groups[k]);
    const bool read_elsewhere =
        (q.look & PLAT_LOOK_READ_IN_PLACE) && r.role == PLAT_ROLE_READ && !(same_file && same_name);
    const bool own = i == q.except_row || (q.except_group && r.group == q.except_group) ||
                     (q.own_option && is_own_row(r, q.own_option)) || own_group || passes_role(q, r.role) ||
                     read_elsewhere;
    if (!own) {
      fill_hit(hit, i, r.role, r.option);
      return r.role;
    }
    // A file with no row of its own stands here too: the row's own lookup
    // still meets it, unless a row of its own says more.
    if (r.met && !passes_role(q, r.met) && met_row < 0) met_row = i;
  }
  if (met_row >= 0) {
    fill_hit(hit, met_row, g_rows[met_row].met, nullptr);
    return g_rows[met_row].met;
  }
  return PLAT_ROLE_NONE;
}

int plat_kept_role(const char *path, unsigned keeps, PlatRoleHit *hit) {
  const int role = plat_file_role({.path = path, .except_roles = keeps | plat_role_bit(PLAT_ROLE_READ)}, hit);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

int plat_kept_role_at(int fd, int dir_fd, const char *last, unsigned keeps, PlatRoleHit *hit) {
  const int role = plat_file_role(
      {.fd = fd, .dir_fd = dir_fd, .last = last, .except_roles = keeps | plat_role_bit(PLAT_ROLE_READ)}, hit);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

int plat_role_add(int role, const char *path, const char *option, int group) {
  if (role <= PLAT_ROLE_STD_BOTH || role >= PLAT_ROLE_COUNT || !path || !*path) return -1;
  RoleRow row = {};
  row.role = role;
  row.group = group;
  row.option = option;
  struct stat st;
  if (stat(path, &st) == 0) {
    if (!S_ISREG(st.st_mode)) return -1;
    row.has_file = true;
    row.dev = st.st_dev;
    row.ino = st.st_ino;
  }
  bool has_dir = false;
  name_of(path, &row.dir_dev, &row.dir_ino, row.last, row.key, &has_dir);
  row.has_name = has_dir;
  if (!row.has_file && !row.has_name && !row.key[0]) return -1;
  std::lock_guard<std::mutex> hold(g_rows_lock);
  const auto same = [&row](const RoleRow &r) {
    return (row.has_file && r.has_file && r.dev == row.dev && r.ino == row.ino) ||
           (row.has_name && r.has_name && r.dir_dev == row.dir_dev && r.dir_ino == row.dir_ino &&
            strcmp(r.last, row.last) == 0) ||
           (row.key[0] && r.key[0] && strcmp(r.key, row.key) == 0);
  };
  for (int i = 2; i < g_row_count; i++) {
    RoleRow &r = g_rows[i];
    if (!same(r)) continue;
    // A file read before its role was known takes the role; one read again
    // keeps the row it has.
    if (r.role == PLAT_ROLE_READ && role != PLAT_ROLE_OUTPUT) {
      r = row;
      return i;
    }
    // An output's row is no read of its file: a file read after an output
    // was named over it gets a row of its own, which that output meets.
    if (role == PLAT_ROLE_READ && r.role != PLAT_ROLE_OUTPUT) return i;
    if (r.role == role && r.group == group && r.option == option) return i;
  }
  if (g_row_count >= (only_read(role) ? kRoleRows - kKeptRows : kRoleRows)) {
    // No room for a row of its own: every row of its file carries it.
    for (int i = 2; i < g_row_count; i++)
      if (same(g_rows[i]) && !g_rows[i].met) g_rows[i].met = role;
    return -1;
  }
  g_rows[g_row_count] = row;
  return g_row_count++;
}

void plat_roles_clear(void) {
  std::lock_guard<std::mutex> hold(g_rows_lock);
  g_row_count = 2;
}
