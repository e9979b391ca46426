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

// What a descriptor the table holds stands open on, or what fstat gave for
// a file a reader opened.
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

FileId id_of(const struct stat &st) { return {st.st_dev, st.st_ino}; }

// A file or a folder the table holds open (O_PATH), and the rows whose
// own file it is. While the run holds it, no other file or folder takes
// its number.
struct Held {
  int fd;
  FileId id;
  bool high;              // at kHeldFdFloor or above
  std::vector<int> rows;  // the rows whose own file this is (none for a folder)
};

// A row is one of two kinds. A file the run keeps or an output named at
// start-up holds its own file (`file`) and the folder the name's links lead
// to. A file only read is held by the folder its reader named it in, with
// the last name as the reader gave it and the file the reader opened
// (`id`): no descriptor of its own, so a pack of many tiles costs its
// folder's one. Such a file is met by its number only while that name in
// that folder still leads to it. Either kind whose folder is not made yet
// holds the nearest folder of its path that exists, and the folders below
// it as text (`rest`).
struct RoleRow {
  int role;
  int group;
  const char *option;
  unsigned keeps;  // for a file read by a step that keeps its file, that step's roles
  int file;        // its own held file (a kept file's or an output's, where one stood), -1 when none
  bool has_id;     // a file only read: `id` is the file read (or the name led to), met while at its name
  FileId id;
  int folder;        // the held folder, -1 when none could be held
  std::string rest;  // the folders not made yet between `folder` and the last name, "" when none
  char last[NAME_MAX + 1];
};

// The descriptors the table holds stay at or above this one, so the ones
// the libraries open (some of which wait on select) stay below FD_SETSIZE;
// where the hard limit of open files leaves no room there, they go below.
constexpr int kHeldFdFloor = 1024;

// The descriptors kept for the files the run keeps and the outputs named at
// start-up, which a file only read may not take: at most 30 kept files (the
// cartridge, the settings, the battery saves and backups of both folders,
// the save folder's 18 slot names, three campaign autosaves and the
// favourite match) and 18 outputs, each a descriptor for its file and one
// for its folder.
constexpr int kHeldFdReserve = 96;

// The two standard streams' rows first (what they stand open on is looked
// at anew at every lookup), then every file the run reads or keeps and
// every output named at start-up, each file of each role a row of its own.
// Files of mod packs and HD packs count among them. Rows are found through
// the index of the files held (device and inode) and of the files read, of
// the names (held folder and last name), of the names in folders not made
// yet (by last name); the rows of one step's group through their own.
std::vector<RoleRow> g_rows(2, RoleRow{});
std::vector<Held> g_held;
int g_held_high = 0;  // the held descriptors at kHeldFdFloor or above
std::unordered_map<FileId, int, FileIdHash> g_held_at;
std::unordered_map<FileId, std::vector<int>, FileIdHash> g_read_at;
std::unordered_map<std::string, std::vector<int>> g_rows_at_name;  // "<held folder>/<last name>"
std::unordered_map<std::string, std::vector<int>> g_pending_at_last;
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

// The roles of files only read: held by their folder.
bool only_read(int role) {
  return role == PLAT_ROLE_READ || role == PLAT_ROLE_DEV_INPUT || role == PLAT_ROLE_SCRIPT ||
         role == PLAT_ROLE_PASSWORD_IMPORT || role == PLAT_ROLE_LEGACY_BATTERY;
}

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

// A descriptor the table may hold `fd` at: at kHeldFdFloor or above while
// the hard limit leaves room there, else the lowest free one. A file only
// read (`may_reserve` false) leaves kHeldFdReserve of the table's room to
// the kept files and outputs: above the floor, counted; below it, as the
// lowest free descriptor shows how many are taken. -1 with errno (EMFILE
// where there is no room for it).
int place(int fd, bool may_reserve) {
  struct rlimit lim;
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) lim.rlim_cur = lim.rlim_max = kHeldFdFloor;
  const long hard = lim.rlim_max == RLIM_INFINITY ? (long)INT_MAX : (long)lim.rlim_max;
  const long room_high = hard > kHeldFdFloor ? hard - kHeldFdFloor : 0;
  int high = -1;
  if (room_high > 0 && (may_reserve || g_held_high + 1 + kHeldFdReserve <= room_high)) {
    high = fcntl(fd, F_DUPFD_CLOEXEC, kHeldFdFloor);
    if (high < 0 && (errno == EINVAL || errno == EMFILE) && lim.rlim_cur < lim.rlim_max) {
      // No room at the floor or above it under the soft limit (a program
      // that did not raise it at its start, as the tests): raised, tried
      // once more.
      plat_raise_open_file_limit();
      high = fcntl(fd, F_DUPFD_CLOEXEC, kHeldFdFloor);
    }
    if (high >= 0) {
      g_held_high++;
      return high;
    }
  }
  // Below the floor: the lowest free descriptor, every one below it taken.
  const int low = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (low < 0) return -1;
  const long top = std::min(hard, (long)kHeldFdFloor);
  if (!may_reserve && low + kHeldFdReserve >= top) {
    close(low);
    errno = EMFILE;
    return -1;
  }
  return low;
}

// Takes the descriptor `fd` (O_PATH, closed here in every case): the held
// entry of what it stands open on, the one already held where the table
// holds it; -1 with errno where it cannot be held.
int hold(int fd, bool may_reserve) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  const FileId id = id_of(st);
  if (const int known = held_at(id); known >= 0) {
    close(fd);
    return known;
  }
  const int at_fd = place(fd, may_reserve);
  const int err = errno;
  close(fd);
  if (at_fd < 0) {
    errno = err;
    return -1;
  }
  const Held entry = {at_fd, id, at_fd >= kHeldFdFloor, {}};
  int at = (int)g_held.size();
  if (!g_free_held.empty()) {
    at = g_free_held.back();
    g_free_held.pop_back();
    g_held[(size_t)at] = entry;
  } else {
    g_held.push_back(entry);
  }
  g_held_at[id] = at;
  return at;
}

// The held folder that `dir` names (links followed), held now where the
// table does not hold it yet; -1 with errno.
int hold_folder(const char *dir, bool may_reserve) {
  struct stat st;
  if (stat(dir, &st) != 0) return -1;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  if (const int known = held_at(id_of(st)); known >= 0) return known;
  const int fd = open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  return hold(fd, may_reserve);
}

// The components of `rest` ("a/b").
std::vector<std::string> components(const std::string &rest) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < rest.size()) {
    const size_t slash = rest.find('/', at);
    const size_t end = slash == std::string::npos ? rest.size() : slash;
    if (end > at) out.push_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Opens (O_PATH) the nearest folder of the folder `dir` that exists, and
// puts the folders below it not made yet in `rest` ("a/b", "" when `dir`
// itself exists): "." is dropped there, and each ".." with the folder
// before it (a folder not made yet is made by the run as a folder, whose
// ".." is the one it stands in); a ".." left over climbs from the folder
// that exists. The descriptor (close-on-exec), or -1 with errno.
int open_nearest_folder(const char *dir, std::string *rest) {
  rest->clear();
  std::string head = dir && *dir ? dir : ".";
  std::vector<std::string> below;  // nearest first
  int up = 0;
  for (;;) {
    int fd = open(head.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      for (; up > 0; up--) {
        const int parent = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int err = errno;
        close(fd);
        if (parent < 0) {
          errno = err;
          return -1;
        }
        fd = parent;
      }
      for (size_t k = below.size(); k-- > 0;) {
        if (!rest->empty()) rest->push_back('/');
        rest->append(below[k]);
      }
      return fd;
    }
    if (errno != ENOENT) return -1;
    while (head.size() > 1 && head.back() == '/') head.pop_back();
    const size_t slash = head.rfind('/');
    std::string part;
    if (slash == std::string::npos) {
      if (head == ".") {
        errno = ENOENT;
        return -1;
      }
      part = head;
      head.clear();
      head.push_back('.');
    } else {
      part = head.substr(slash + 1);
      head = slash == 0 ? "/" : head.substr(0, slash);
    }
    if (part == "..") up++;
    else if (part.empty() || part == ".") continue;
    else if (up > 0) up--;  // a folder left again by a ".." after it
    else below.push_back(part);
  }
}

void drop_from(std::vector<int> &rows, int row) { rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end()); }

template <typename Index, typename Key>
void drop_from_index(Index &index, const Key &at, int row) {
  const auto it = index.find(at);
  if (it == index.end()) return;
  drop_from(it->second, row);
  if (it->second.empty()) index.erase(it);
}

// Whether the name of the row `r`, a file only read, still leads to the
// file it was read as.
bool still_at_its_name(const RoleRow &r) {
  if (!r.has_id || r.folder < 0 || !r.rest.empty()) return false;
  struct stat now;
  return fstatat(g_held[(size_t)r.folder].fd, r.last, &now, 0) == 0 && id_of(now) == r.id;
}

// Lets go the kept steps' reads of files their names no longer lead to (a
// save replaced by a newer one, a temporary renamed over its file and
// replaced since): no step can write such a file again, and the rows would
// grow with every save of a long run.
void let_go_moved_kept_reads(void) {
  for (size_t k = 0; k < g_kept_reads.size();) {
    const int i = g_kept_reads[k];
    RoleRow &r = g_rows[(size_t)i];
    if (still_at_its_name(r)) {
      k++;
      continue;
    }
    if (r.has_id) drop_from_index(g_read_at, r.id, i);
    if (r.folder >= 0 && r.rest.empty()) drop_from_index(g_rows_at_name, name_index(r.folder, r.last), i);
    if (!r.rest.empty()) drop_from_index(g_pending_at_last, std::string(r.last), i);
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

// Splits `path` into its folder ("." where it has none) and its last name;
// false for a name that ends in a slash, is "." or "..", or is too long.
bool split_name(const char *path, char *dir, size_t cap, char last[NAME_MAX + 1]) {
  if (!path || !*path) return false;
  const char *slash = strrchr(path, '/');
  const char *base = slash ? slash + 1 : path;
  const size_t base_len = strlen(base);
  if (!*base || strcmp(base, ".") == 0 || strcmp(base, "..") == 0 || base_len > NAME_MAX) return false;
  const int n =
      !slash ? snprintf(dir, cap, ".") : snprintf(dir, cap, "%.*s", slash == path ? 1 : (int)(slash - path), path);
  if (n < 0 || (size_t)n >= cap) return false;
  memcpy(last, base, base_len + 1);  // at most NAME_MAX bytes and its end
  return true;
}

// The folder and last name `path` leads to through its links (the file
// itself need not exist; for the folder's identity its folder must);
// `dir` receives the folder's path.
bool name_of(const char *path, dev_t *dir_dev, ino_t *dir_ino, char last[NAME_MAX + 1], bool *has_dir,
             char dir[PLAT_PATH_CAP]) {
  *has_dir = false;
  char target[PLAT_PATH_CAP];
  int err = 0;
  if (!path || !*path || plat_resolve_target(path, target, &err) != PLAT_WRITE_OK) return false;
  size_t len = strlen(target);
  while (len > 1 && target[len - 1] == '/') target[--len] = '\0';
  if (!split_name(target, dir, PLAT_PATH_CAP, last)) return false;
  struct stat st;
  if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
    *has_dir = true;
    *dir_dev = st.st_dev;
    *dir_ino = st.st_ino;
  }
  return true;
}

// Whether the folder `dir` (links followed) is this process's list of its
// open descriptors: its own /proc/<pid>/fd, or a thread's
// /proc/<pid>/task/<tid>/fd. Compared by device and inode, so no path is
// worked out; where /proc is not there, no name is such an entry.
bool is_own_fd_folder(const char *dir) {
  const int fd = open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st, own;
  bool found = fstat(fd, &st) == 0 && ((stat("/proc/self/fd", &own) == 0 && id_of(own) == id_of(st)) ||
                                       (stat("/proc/thread-self/fd", &own) == 0 && id_of(own) == id_of(st)));
  if (!found) {
    // Another thread's: the "fd" of a folder whose folder is this
    // process's list of threads.
    const int thread = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int threads = thread >= 0 ? openat(thread, "..", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    struct stat entry, list;
    found = threads >= 0 && fstatat(thread, "fd", &entry, 0) == 0 && id_of(entry) == id_of(st) &&
            fstat(threads, &list) == 0 && stat("/proc/self/task", &own) == 0 && id_of(own) == id_of(list);
    if (threads >= 0) close(threads);
    if (thread >= 0) close(thread);
  }
  close(fd);
  return found;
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
  return is_own_fd_folder(dir) ? base[0] - '0' : -1;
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

void note_row(std::vector<Found> &found, int row, bool by_file) { note_rows(found, std::vector<int>{row}, by_file); }

// The rows of files only read that the file `id` is, each while its name
// still leads to it.
void note_read_rows(std::vector<Found> &found, const FileId &id) {
  const auto it = g_read_at.find(id);
  if (it == g_read_at.end()) return;
  for (int row : it->second)
    if (still_at_its_name(g_rows[(size_t)row])) note_row(found, row, true);
}

// Whether the name `last` in the folder `folder_fd`, its symbolic links
// followed one by one, is or comes to the name `name` in the folder `dir`.
bool leads_through(int folder_fd, const char *last, const FileId &dir, const char *name) {
  std::string at = last;
  int cur = folder_fd;  // a folder opened here once a link leaves `folder_fd`
  bool met = false;
  for (int hop = 0; hop < 40; hop++) {
    struct stat st;
    if (at == name && fstat(cur, &st) == 0 && id_of(st) == dir) {
      met = true;
      break;
    }
    char link[PLAT_PATH_CAP];
    const ssize_t n = readlinkat(cur, at.c_str(), link, sizeof link - 1);
    if (n <= 0 || (size_t)n >= sizeof link - 1) break;
    std::string text(link, (size_t)n);
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const size_t slash = text.rfind('/');
    const std::string head = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
    const int next = openat(cur, head.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (cur != folder_fd) close(cur);
    cur = next >= 0 ? next : folder_fd;
    if (next < 0) break;
    at = slash == std::string::npos ? text : text.substr(slash + 1);
  }
  if (cur != folder_fd) close(cur);
  return met;
}

// The rows of files only read that the file `id`, taken off the name
// `name` in the folder `dir` by a step that holds it open, is: a row whose
// name leads there through its links (a tile linked to its picture) read
// that file, though its link leads nowhere, or to the step's new file, now.
void note_read_rows_taken(std::vector<Found> &found, const FileId &id, const FileId &dir, const char *name) {
  const auto it = g_read_at.find(id);
  if (it == g_read_at.end()) return;
  for (int row : it->second) {
    const RoleRow &r = g_rows[(size_t)row];
    if (r.folder < 0 || !r.rest.empty() || !leads_through(g_held[(size_t)r.folder].fd, r.last, dir, name)) continue;
    note_row(found, row, true);
    note_row(found, row, false);
  }
}

// The rows of names whose folder was not made yet when they were added
// that the last name `last` is, in the folder `folder` (one that exists)
// and the folders `below` it not made yet (none for a folder that exists):
// a row whose folders below its own lead to that folder, the folders not
// made yet ending alike.
void note_pending_rows(std::vector<Found> &found, const char *last, const FileId &folder,
                       const std::vector<std::string> &below) {
  const auto it = g_pending_at_last.find(last);
  if (it == g_pending_at_last.end()) return;
  for (int row : it->second) {
    const RoleRow &r = g_rows[(size_t)row];
    if (r.folder < 0) continue;
    std::vector<std::string> parts = components(r.rest);
    if (parts.size() < below.size() || !std::equal(below.rbegin(), below.rend(), parts.rbegin())) continue;
    parts.resize(parts.size() - below.size());
    bool same = false;
    if (parts.empty()) {
      same = g_held[(size_t)r.folder].id == folder;
    } else {
      std::string made;
      for (const std::string &p : parts) made += (made.empty() ? "" : "/") + p;
      const int fd = openat(g_held[(size_t)r.folder].fd, made.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      struct stat st;
      same = fd >= 0 && fstat(fd, &st) == 0 && id_of(st) == folder;
      if (fd >= 0) close(fd);
    }
    if (same) note_row(found, row, false);
  }
}

// The rows of the name `last` in the folder `folder`: its index, and the
// rows of names in folders not made yet when they were added.
void note_name_rows(std::vector<Found> &found, const FileId &folder, const char *last) {
  if (const int held = held_at(folder); held >= 0) note_rows_at(found, g_rows_at_name, name_index(held, last));
  note_pending_rows(found, last, folder, {});
}

// The last name `base` in the folder standing open as `dir_fd`: the
// folder's identity from the descriptor.
bool name_in(int dir_fd, const char *base, dev_t *dir_dev, ino_t *dir_ino, char last[NAME_MAX + 1], bool *has_dir) {
  *has_dir = false;
  const size_t base_len = strlen(base);
  if (!*base || strchr(base, '/') || strcmp(base, ".") == 0 || strcmp(base, "..") == 0 || base_len > NAME_MAX)
    return false;
  memcpy(last, base, base_len + 1);
  struct stat st;
  if (fstat(dir_fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *has_dir = true;
  *dir_dev = st.st_dev;
  *dir_ino = st.st_ino;
  return true;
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
  char dir[PLAT_PATH_CAP] = "";
  bool has_dir = false;
  bool named = false;
  bool by_path = false;
  if (q.dir_fd >= 0 && q.last) {
    named = name_in(q.dir_fd, q.last, &dir_dev, &dir_ino, last, &has_dir);
  } else if (q.path && q.fd < 0 && !q.st) {
    named = by_path = name_of(q.path, &dir_dev, &dir_ino, last, &has_dir, dir);
  }
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  // The rows of the file and of the name, in the order they were added.
  std::vector<Found> found;
  if (have) {
    const FileId id = id_of(st);
    if (const int file = held_at(id); file >= 0) note_rows(found, g_held[(size_t)file].rows, true);
    note_read_rows(found, id);
  }
  if (named && has_dir) {
    note_name_rows(found, {dir_dev, dir_ino}, last);
  } else if (named && by_path) {
    // A name in a folder not made yet: the nearest folder of its path that
    // exists, and the folders below it.
    std::string rest;
    const int near = open_nearest_folder(dir, &rest);
    struct stat folder;
    if (near >= 0 && fstat(near, &folder) == 0) {
      if (rest.empty()) note_name_rows(found, id_of(folder), last);
      else note_pending_rows(found, last, id_of(folder), components(rest));
    }
    if (near >= 0) close(near);
  }
  // A file only read met by its name whose number is that of the file the
  // lookup holds open is that file, though a step has taken it off its
  // name meanwhile (a removal's lookup of the file it took off, by the name
  // it stood at): the descriptor keeps the number from another file.
  if (have && named && has_dir && q.dir_fd >= 0) note_read_rows_taken(found, id_of(st), {dir_dev, dir_ino}, last);
  if (have)
    for (Found &f : found) {
      const RoleRow &r = g_rows[(size_t)f.row];
      if (f.name && !f.file && r.has_id && r.id == id_of(st)) f.file = true;
    }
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

// Holds the folder `dir` for `row`, or the nearest folder of it that exists
// with the folders below it as text. False with errno where none is held.
bool hold_row_folder(RoleRow &row, const char *dir, bool may_reserve) {
  row.folder = hold_folder(dir, may_reserve);
  if (row.folder >= 0) return true;
  if (errno != ENOENT) return false;
  std::string rest;
  const int near = open_nearest_folder(dir, &rest);
  if (near < 0) return false;
  row.folder = hold(near, may_reserve);
  if (row.folder < 0) return false;
  row.rest = rest;
  return true;
}

// Adds a row of `role` for the file `path` names. A file only read is held
// by the folder `path` names it in, with the file `opened` (what fstat gave
// for its reader's descriptor) or, where no reader opened it, what the name
// leads to now; any other role by the file and the folder its links lead
// to. -1 when the name leads to no regular file or new name; -2 with errno
// where the table cannot hold what the row needs. `may_reserve`: the row
// may take the descriptors kept for the kept files and the outputs.
int add_row(int role, const char *path, const char *option, int group, unsigned keeps, const struct stat *opened,
            bool may_reserve) {
  if (role <= PLAT_ROLE_STD_BOTH || role >= PLAT_ROLE_COUNT || !path || !*path) return -1;
  RoleRow row = {};
  row.role = role;
  row.group = group;
  row.option = option;
  row.keeps = keeps;
  row.file = -1;
  row.folder = -1;
  const bool by_folder = only_read(role);
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  if (role == PLAT_ROLE_READ && keeps) let_go_moved_kept_reads();
  char dir[PLAT_PATH_CAP];
  if (by_folder) {
    if (!split_name(path, dir, sizeof dir, row.last)) return -1;
    struct stat st;
    if (opened) st = *opened;
    const bool there = opened || stat(path, &st) == 0;
    if (there && !S_ISREG(st.st_mode)) return -1;
    if (there) {
      row.has_id = true;
      row.id = id_of(st);
    }
    if (!hold_row_folder(row, dir, may_reserve)) {
      if (errno == ENOENT || errno == ENOTDIR) return -1;
      return -2;
    }
    // A file read is known while it stands at its name: a name that no
    // longer leads to the file its reader opened (moved in the instant
    // between) is still the name read.
  } else {
    // A file of a kept role or an output: its own descriptor where it
    // stands, and its folder. Where the table cannot hold one of them, the
    // other still meets its file or its name.
    int file_fd = open(path, O_PATH | O_CLOEXEC);
    if (file_fd >= 0) {
      struct stat st;
      if (fstat(file_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(file_fd);
        return -1;
      }
    }
    const int file_err = errno;
    dev_t dir_dev = 0;
    ino_t dir_ino = 0;
    bool has_dir = false;
    const bool named = name_of(path, &dir_dev, &dir_ino, row.last, &has_dir, dir);
    if (file_fd >= 0) row.file = hold(file_fd, may_reserve);
    int err = row.file < 0 && file_fd >= 0 ? errno : file_fd < 0 ? file_err : 0;
    if (named && !hold_row_folder(row, dir, may_reserve)) {
      if (errno != ENOENT && errno != ENOTDIR) err = errno;
    }
    if (row.file < 0 && row.folder < 0) {
      errno = err;
      return err == EMFILE || err == ENFILE || err == ENOMEM ? -2 : -1;
    }
  }
  // The same row made before (a file read again) is the one there is.
  const std::string at_name = row.folder >= 0 && row.rest.empty() ? name_index(row.folder, row.last) : std::string();
  const auto same = [&row](int i) {
    const RoleRow &r = g_rows[(size_t)i];
    return r.role == row.role && r.group == row.group && same_option(r.option, row.option) && r.keeps == row.keeps &&
           r.file == row.file && r.has_id == row.has_id && (!r.has_id || r.id == row.id) && r.folder == row.folder &&
           r.rest == row.rest && strcmp(r.last, row.last) == 0;
  };
  const std::vector<int> *earlier = nullptr;
  if (row.file >= 0) {
    earlier = &g_held[(size_t)row.file].rows;
  } else if (row.has_id) {
    const auto it = g_read_at.find(row.id);
    if (it != g_read_at.end()) earlier = &it->second;
  } else if (!at_name.empty()) {
    const auto it = g_rows_at_name.find(at_name);
    if (it != g_rows_at_name.end()) earlier = &it->second;
  } else if (row.folder >= 0) {
    const auto it = g_pending_at_last.find(row.last);
    if (it != g_pending_at_last.end()) earlier = &it->second;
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
  if (row.has_id) g_read_at[row.id].push_back(i);
  if (!at_name.empty()) g_rows_at_name[at_name].push_back(i);
  else if (row.folder >= 0) g_pending_at_last[row.last].push_back(i);
  if (row.group) g_rows_of_group[row.group].push_back(i);
  return i;
}

}  // namespace

int plat_role_add(int role, const char *path, const char *option, int group) {
  const int row = add_row(role, path, option, group, 0, nullptr, !only_read(role));
  return row < 0 ? -1 : row;
}

bool plat_role_add_read(const char *path, int fd, unsigned keeps) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  return plat_role_add_read_stat(path, &st, keeps, false);
}

bool plat_role_add_read_stat(const char *path, const struct stat *st, unsigned keeps, bool reserved) {
  return add_row(PLAT_ROLE_READ, path, nullptr, 0, keeps, st, reserved || keeps != 0) != -2;
}

void plat_roles_clear(void) {
  std::lock_guard<std::mutex> hold_rows(g_rows_lock);
  for (const Held &h : g_held)
    if (h.fd >= 0) close(h.fd);
  g_held.clear();
  g_held_high = 0;
  g_held_at.clear();
  g_read_at.clear();
  g_rows.resize(2);
  g_rows_at_name.clear();
  g_pending_at_last.clear();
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
    if (r.file < 0 || only_read(r.role) || r.role >= PLAT_ROLE_COUNT ||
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
