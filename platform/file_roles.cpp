// The table of the run's files and their roles, and its one lookup.
#include "platform/file_roles.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_write.h"
#include "platform/platform.h"

namespace {

constexpr size_t kRoleKeyCap = 1024;

// What a descriptor the table holds stands open on.
struct FileId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FileId &) const = default;
};
struct FileIdHash {
  size_t operator()(const FileId &id) const {
    return std::hash<uint64_t>()((uint64_t)id.ino * 0x9e3779b97f4a7c15ull ^ (uint64_t)id.dev);
  }
};

// A file or a folder the table holds open (O_PATH), and the rows whose
// file it is. While the run holds it, no other file or folder takes its
// number.
struct Held {
  int fd;
  FileId id;
  std::vector<int> rows;  // the rows whose file this is (none for a folder)
};

struct RoleRow {
  int role;
  int group;
  const char *option;
  unsigned keeps;  // for a file read by a step that keeps its file, that step's roles
  int file;        // the held file that stood at the name when the row was made, -1 when none did
  int folder;      // the held folder the name's links lead to, -1 when it is not made yet
  char last[NAME_MAX + 1];
  // The same name as text, for a folder not made yet (the battery save's
  // folder, made at the end of the run): the real path of the part that
  // exists, the rest as given; "" when there is none.
  char key[kRoleKeyCap];
};

// The descriptors the table holds stay at or above this one, so the ones
// the libraries open (some of which wait on select) stay below FD_SETSIZE;
// where the hard limit of open files leaves no room there, they go below.
constexpr int kHeldFdFloor = 1024;

// The two standard streams' rows first (what they stand open on is looked
// at anew at every lookup), then every file the run reads or keeps and
// every output named at start-up, each file of each role a row of its own.
// Files of mod packs and HD packs count among them. Rows are found through
// the index of the files held (device and inode), of the names (held folder
// and last name) and of the text keys; the rows of one step's group
// through their own.
std::vector<RoleRow> g_rows(2, RoleRow{});
std::vector<Held> g_held;
std::unordered_map<FileId, int, FileIdHash> g_held_at;
std::unordered_map<std::string, std::vector<int>> g_rows_at_name;  // "<held folder>/<last name>"
std::unordered_map<std::string, std::vector<int>> g_rows_at_key;
std::unordered_map<int, std::vector<int>> g_rows_of_group;
// The reads kept steps made of their own files (a save read back after it
// was written, its temporary among them), and the rows and held entries
// let go since, taken again by the next ones.
std::vector<int> g_kept_reads;
std::vector<int> g_free_rows;
std::vector<int> g_free_held;
// The held files of a role a line named as having no name left (or that
// had none before a step), told once each while the table holds them.
std::vector<FileId> g_told_nameless;
std::mutex g_rows_lock;

std::string name_index(int folder, const char *last) { return std::to_string(folder) + "/" + last; }

// The held file or folder `id` is, -1 when the table holds none: what the
// index gives is looked at again through the descriptor held.
int held_at(const FileId &id) {
  const auto it = g_held_at.find(id);
  if (it == g_held_at.end()) return -1;
  struct stat now;
  const Held &h = g_held[(size_t)it->second];
  if (fstat(h.fd, &now) != 0 || now.st_dev != id.dev || now.st_ino != id.ino) return -1;
  return it->second;
}

// Takes the descriptor `fd` (O_PATH, closed here in every case): the held
// entry of what it stands open on, the one already held where the table
// holds it; -1 with errno where it cannot be held.
int hold(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  const FileId id = {st.st_dev, st.st_ino};
  if (const int known = held_at(id); known >= 0) {
    close(fd);
    return known;
  }
  int high = fcntl(fd, F_DUPFD_CLOEXEC, kHeldFdFloor);
  if (high < 0 && (errno == EINVAL || errno == EMFILE)) {
    // No room at the floor or above it under the soft limit (a program
    // that did not raise it at its start, as the tests): raised, tried
    // once more.
    plat_raise_open_file_limit();
    high = fcntl(fd, F_DUPFD_CLOEXEC, kHeldFdFloor);
  }
  if (high < 0 && errno == EINVAL) {
    // The hard limit itself is at or below the floor: every descriptor of
    // the process is below FD_SETSIZE then, so the lowest free one will do.
    high = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  }
  const int err = errno;
  close(fd);
  if (high < 0) {
    errno = err;
    return -1;
  }
  int at = (int)g_held.size();
  if (!g_free_held.empty()) {
    at = g_free_held.back();
    g_free_held.pop_back();
    g_held[(size_t)at] = {high, id, {}};
  } else {
    g_held.push_back({high, id, {}});
  }
  g_held_at[id] = at;
  return at;
}

void drop_from(std::vector<int> &rows, int row) { rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end()); }

void drop_from_index(std::unordered_map<std::string, std::vector<int>> &index, const std::string &at, int row) {
  const auto it = index.find(at);
  if (it == index.end()) return;
  drop_from(it->second, row);
  if (it->second.empty()) index.erase(it);
}

// Lets go the kept steps' reads of files no name leads to any more (a save
// replaced by a newer one, a temporary renamed over its file and replaced
// since): no step can write such a file again, and the descriptor held
// would keep its space on the disk and take one more of the run's open
// files at every save. With the descriptor the row goes, so no row knows
// the number the file had.
// Closes the held file or folder `held` once no row knows it.
void let_go_held_if_unused(int held) {
  Held &h = g_held[(size_t)held];
  if (!h.rows.empty()) return;
  g_held_at.erase(h.id);
  g_told_nameless.erase(std::remove(g_told_nameless.begin(), g_told_nameless.end(), h.id), g_told_nameless.end());
  close(h.fd);
  h.fd = -1;
  g_free_held.push_back(held);
}

void let_go_unlinked_kept_reads(void) {
  for (size_t k = 0; k < g_kept_reads.size();) {
    const int i = g_kept_reads[k];
    RoleRow &r = g_rows[(size_t)i];
    struct stat st;
    if (r.file < 0 || fstat(g_held[(size_t)r.file].fd, &st) != 0 || st.st_nlink > 0) {
      k++;
      continue;
    }
    drop_from(g_held[(size_t)r.file].rows, i);
    let_go_held_if_unused(r.file);
    if (r.folder >= 0) drop_from_index(g_rows_at_name, name_index(r.folder, r.last), i);
    if (r.key[0]) drop_from_index(g_rows_at_key, r.key, i);
    if (r.group) drop_from(g_rows_of_group[r.group], i);
    r = RoleRow{};
    r.file = -1;
    r.folder = -1;
    g_free_rows.push_back(i);
    g_kept_reads[k] = g_kept_reads.back();
    g_kept_reads.pop_back();
  }
}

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
// the name's text key; `dir` (may be null) receives the folder's path.
bool name_of(const char *path, dev_t *dir_dev, ino_t *dir_ino, char last[NAME_MAX + 1], char key[kRoleKeyCap],
             bool *has_dir, char *dir = nullptr) {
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
  char own_dir[PLAT_PATH_CAP];
  if (!dir) dir = own_dir;
  if (!slash) snprintf(dir, PLAT_PATH_CAP, ".");
  else snprintf(dir, PLAT_PATH_CAP, "%.*s", slash == target ? 1 : (int)(slash - target), target);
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

// Whether the rows of `group` hold one of the output `option`'s own.
bool group_of_output(int group, const char *option) {
  if (!group || !option) return false;
  const auto it = g_rows_of_group.find(group);
  if (it == g_rows_of_group.end()) return false;
  for (int i : it->second)
    if (is_own_row(g_rows[(size_t)i], option)) return true;
  return false;
}

// A row the lookup found, and how: by its file, by its name, or both.
struct Found {
  int row;
  bool file;
  bool name;
};

void note_rows(std::vector<Found> &found, const std::vector<int> &rows, bool by_file) {
  for (int row : rows) {
    Found *f = nullptr;
    for (Found &k : found)
      if (k.row == row) f = &k;
    if (!f) {
      found.push_back({row, false, false});
      f = &found.back();
    }
    (by_file ? f->file : f->name) = true;
  }
}

void note_rows_at(std::vector<Found> &found, const std::unordered_map<std::string, std::vector<int>> &index,
                  const std::string &at) {
  const auto it = index.find(at);
  if (it != index.end()) note_rows(found, it->second, false);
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
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  // The rows of the file and of the name, in the order they were added.
  std::vector<Found> found;
  if (have)
    if (const int file = held_at({st.st_dev, st.st_ino}); file >= 0) note_rows(found, g_held[(size_t)file].rows, true);
  if (named && has_dir)
    if (const int folder = held_at({dir_dev, dir_ino}); folder >= 0)
      note_rows_at(found, g_rows_at_name, name_index(folder, last));
  if (named && key[0]) note_rows_at(found, g_rows_at_key, key);
  std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.row < b.row; });
  // The first row of another role; a file merely read only where no other
  // role says more.
  int read_row = -1;
  for (const Found &f : found) {
    const RoleRow &r = g_rows[(size_t)f.row];
    const bool read_elsewhere = (q.look & PLAT_LOOK_READ_IN_PLACE) && r.role == PLAT_ROLE_READ && !(f.file && f.name);
    // A kept step's own read of its file is that step's.
    const bool own_read = r.role == PLAT_ROLE_READ && (r.keeps & q.except_roles) != 0;
    const bool own = f.row == q.except_row || (q.except_group && r.group == q.except_group) ||
                     (q.own_option && (is_own_row(r, q.own_option) || group_of_output(r.group, q.own_option))) ||
                     passes_role(q, r.role) || read_elsewhere || own_read;
    if (own) continue;
    if (r.role != PLAT_ROLE_READ) {
      fill_hit(hit, f.row, r.role, r.option);
      return r.role;
    }
    if (read_row < 0) read_row = f.row;
  }
  if (read_row < 0) return PLAT_ROLE_NONE;
  fill_hit(hit, read_row, PLAT_ROLE_READ, nullptr);
  return PLAT_ROLE_READ;
}

int plat_kept_role(const char *path, unsigned keeps, PlatRoleHit *hit) {
  const int role = plat_file_role({.path = path, .except_roles = keeps}, hit);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

int plat_kept_role_at(int fd, int dir_fd, const char *last, unsigned keeps, PlatRoleHit *hit) {
  const int role = plat_file_role({.fd = fd, .dir_fd = dir_fd, .last = last, .except_roles = keeps}, hit);
  if (role > PLAT_ROLE_STD_BOTH) return role;
  fill_hit(hit, -1, PLAT_ROLE_NONE, nullptr);
  return PLAT_ROLE_NONE;
}

namespace {

bool same_option(const char *a, const char *b) { return a == b || (a && b && strcmp(a, b) == 0); }

// Adds a row of `role` for the file `path` leads to, the file standing open
// as `opened` when it is not -1 (a reader's). -1 when the name leads to no
// regular file or new name; -2 with errno where the table cannot hold the
// file or its folder open.
int add_row(int role, const char *path, const char *option, int group, unsigned keeps, int opened) {
  if (role <= PLAT_ROLE_STD_BOTH || role >= PLAT_ROLE_COUNT || !path || !*path) return -1;
  RoleRow row = {};
  row.role = role;
  row.group = group;
  row.option = option;
  row.keeps = keeps;
  row.file = -1;
  row.folder = -1;
  // A file read that the table cannot hold open is not read; a file of any
  // other role (a track named at start-up under a low limit of open files)
  // keeps a row by its name then: its folder and last name, else its text
  // key.
  const bool by_name_alone = role != PLAT_ROLE_READ;
  // The file: the one a reader opened, else what the name leads to now.
  int file_fd = -1;
  if (opened >= 0) {
    char entry[64];
    snprintf(entry, sizeof entry, "/proc/self/fd/%d", opened);
    file_fd = open(entry, O_PATH | O_CLOEXEC);
    if (file_fd < 0) return -2;
  } else {
    file_fd = open(path, O_PATH | O_CLOEXEC);
    if (file_fd < 0 && (errno == EMFILE || errno == ENFILE) && !by_name_alone) return -2;
  }
  if (file_fd >= 0) {
    struct stat st;
    if (fstat(file_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(file_fd);
      return -1;
    }
  }
  dev_t dir_dev = 0;
  ino_t dir_ino = 0;
  bool has_dir = false;
  char dir[PLAT_PATH_CAP];
  name_of(path, &dir_dev, &dir_ino, row.last, row.key, &has_dir, dir);
  int dir_fd = has_dir ? open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
  if (has_dir && dir_fd < 0 && (errno == EMFILE || errno == ENFILE) && !by_name_alone) {
    const int err = errno;
    if (file_fd >= 0) close(file_fd);
    errno = err;
    return -2;
  }
  if (file_fd < 0 && dir_fd < 0 && !row.key[0]) return -1;
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  if (role == PLAT_ROLE_READ && keeps) let_go_unlinked_kept_reads();
  if (file_fd >= 0 && (row.file = hold(file_fd)) < 0 && !by_name_alone) {
    const int err = errno;
    if (dir_fd >= 0) close(dir_fd);
    errno = err;
    return -2;
  }
  if (dir_fd >= 0 && (row.folder = hold(dir_fd)) < 0 && !by_name_alone) {
    // The file held a moment ago for this row alone goes again.
    const int err = errno;
    if (row.file >= 0) let_go_held_if_unused(row.file);
    errno = err;
    return -2;
  }
  // The same row made before (a file read again) is the one there is.
  const std::string at_name = row.folder >= 0 ? name_index(row.folder, row.last) : std::string();
  const auto same = [&row](int i) {
    const RoleRow &r = g_rows[(size_t)i];
    return r.role == row.role && r.group == row.group && same_option(r.option, row.option) && r.keeps == row.keeps &&
           r.file == row.file && r.folder == row.folder && strcmp(r.last, row.last) == 0 && strcmp(r.key, row.key) == 0;
  };
  const std::vector<int> *earlier = nullptr;
  if (row.file >= 0) earlier = &g_held[(size_t)row.file].rows;
  else if (row.folder >= 0) {
    const auto it = g_rows_at_name.find(at_name);
    if (it != g_rows_at_name.end()) earlier = &it->second;
  } else {
    const auto it = g_rows_at_key.find(row.key);
    if (it != g_rows_at_key.end()) earlier = &it->second;
  }
  for (size_t k = 0; earlier && k < earlier->size(); k++)
    if (same((*earlier)[k])) return (*earlier)[k];
  int i = (int)g_rows.size();
  if (!g_free_rows.empty()) {
    i = g_free_rows.back();
    g_free_rows.pop_back();
    g_rows[(size_t)i] = row;
  } else {
    g_rows.push_back(row);
  }
  if (role == PLAT_ROLE_READ && keeps) g_kept_reads.push_back(i);
  if (row.file >= 0) g_held[(size_t)row.file].rows.push_back(i);
  if (row.folder >= 0) g_rows_at_name[at_name].push_back(i);
  if (row.key[0]) g_rows_at_key[row.key].push_back(i);
  if (row.group) g_rows_of_group[row.group].push_back(i);
  return i;
}

}  // namespace

int plat_role_add(int role, const char *path, const char *option, int group) {
  const int row = add_row(role, path, option, group, 0, -1);
  return row < 0 ? -1 : row;
}

bool plat_role_add_read(const char *path, int fd, unsigned keeps) {
  return add_row(PLAT_ROLE_READ, path, nullptr, 0, keeps, fd) != -2;
}

void plat_roles_clear(void) {
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  for (const Held &h : g_held)
    if (h.fd >= 0) close(h.fd);
  g_held.clear();
  g_held_at.clear();
  g_rows.resize(2);
  g_rows_at_name.clear();
  g_rows_at_key.clear();
  g_rows_of_group.clear();
  g_kept_reads.clear();
  g_free_rows.clear();
  g_free_held.clear();
  g_told_nameless.clear();
}

void plat_raise_open_file_limit(void) {
  struct rlimit lim;
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == lim.rlim_max) return;
  lim.rlim_cur = lim.rlim_max;
  setrlimit(RLIMIT_NOFILE, &lim);
}

// The held files of a role that no name leads to, told once each: those
// nameless before a step are noted without a line (a file the user removed
// is not the step's).
static void each_nameless(const char *removed, const struct stat *judged) {
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  for (size_t i = 2; i < g_rows.size(); i++) {
    const RoleRow &r = g_rows[i];
    struct stat st;
    if (r.file < 0 || r.role == PLAT_ROLE_READ || r.role >= PLAT_ROLE_COUNT ||
        fstat(g_held[(size_t)r.file].fd, &st) != 0 || st.st_nlink > 0)
      continue;
    const FileId id = g_held[(size_t)r.file].id;
    // The file the step judged and removed is the one it meant to.
    if (judged && judged->st_dev == id.dev && judged->st_ino == id.ino) continue;
    if (std::find(g_told_nameless.begin(), g_told_nameless.end(), id) != g_told_nameless.end()) continue;
    g_told_nameless.push_back(id);
    if (removed)
      fprintf(stderr,
              "[Files] The step at '%s' took the last name of a file this run holds (%s%s, last named '%s'): its "
              "bytes stay only while the run holds it open.\n",
              removed, kRoleText[r.role], r.role == PLAT_ROLE_OUTPUT && r.option ? r.option : "", r.last);
  }
}

void plat_roles_note_nameless(void) { each_nameless(nullptr, nullptr); }

void plat_roles_tell_nameless(const char *removed, const struct stat *judged) { each_nameless(removed, judged); }
