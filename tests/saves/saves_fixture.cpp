/*
 * Gives the save tests a fake machine, a scratch folder and a scripted layer over the platform's
 * file operations. The s_ functions pass through enter, which traces and counts the call and picks
 * a fault or a kill point, and then usually run the system's own operation. State lives in two
 * globals: install_fake_machine resets g_fake, and fs_script_install resets g_script, so faults
 * and kill points have to be set after installing. The helpers read_file and write_file use stdio
 * and therefore stay out of the script's counts. SavesTest ties this together by setting up a
 * known state before each test and dropping it afterwards.
 */
#include "saves_fixture.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "tests/support/temp_dir.h"

// Tests set its flags and read its counters, while the callbacks below act on them. The callbacks
// are plain functions, so they share this global instead of taking an argument.
FakeMachine g_fake;

// The shifted term keeps blocks of 256 bytes from repeating, so swapped or misplaced blocks show.
// With seed 1, byte 4 is 31 + 28 = 59, while byte 260 is 31 + 1820 + 1, which is 60 after the
// cast.
std::vector<uint8_t> fake_state(uint8_t seed, size_t size) {
  std::vector<uint8_t> s(size);
  for (size_t i = 0; i < size; i++) s[i] = (uint8_t)(seed * 31 + i * 7 + (i >> 8));
  // The tag that fake_validator asks for. It overwrites the first four bytes, so size must be at
  // least 4.
  memcpy(s.data(), "SLTR", 4);
  return s;
}

static bool fake_save_to_file(const char *path) {
  if (g_fake.fail_capture) return false;
  FILE *f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(g_fake.state.data(), 1, g_fake.state.size(), f) == g_fake.state.size();
  // fclose comes first in the condition so that the file is closed after a short write as well.
  return fclose(f) == 0 && ok;
}

static bool fake_load_from_file(const char *path) {
  if (g_fake.fail_load) return false;
  std::vector<uint8_t> bytes;
  if (!read_file(path, &bytes)) return false;
  g_fake.loaded = bytes;
  g_fake.loads_from_file++;
  return true;
}

static bool fake_load_from_memory(const uint8_t *bytes, size_t size) {
  if (g_fake.fail_load) return false;
  // Copies the bytes, so a test can compare them after the caller has released its buffer.
  g_fake.loaded.assign(bytes, bytes + size);
  g_fake.loads_from_memory++;
  return true;
}

static bool fake_validator(const uint8_t *bytes, size_t size) {
  // The size is tested before memcmp, which would otherwise read past a payload shorter than four
  // bytes.
  return !g_fake.refuse_payload && size >= 4 && memcmp(bytes, "SLTR", 4) == 0;
}

static void fake_after_load(void) { g_fake.after_loads++; }

void install_fake_machine(void) {
  // Replacing the whole object clears flags and counters. The callbacks are registered again too,
  // which restores a validator that a test had set to null.
  g_fake = FakeMachine();
  g_fake.state = fake_state(1);
  set_snapshot_backend(fake_save_to_file, fake_load_from_file);
  set_snapshot_memory_loader(fake_load_from_memory);
  set_snapshot_validator(fake_validator);
  set_after_load_callback(fake_after_load);
}

// ---- Scratch folder -----------------------------------------------------------------

std::string make_scratch_dir(void) { return make_temp_dir("brelvar_saves"); }

static int remove_entry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

void remove_tree(const std::string &path) {
  // FTW_DEPTH visits a folder's contents before the folder, as remove needs it empty; FTW_PHYS
  // removes a link itself and does not follow it. The path is empty when no scratch folder could
  // be made.
  if (!path.empty()) nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

bool read_file(const std::string &path, std::vector<uint8_t> *out) {
  // Cleared before the open, so a missing file gives false and an empty vector, and an empty file
  // gives true and an empty vector.
  out->clear();
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  fclose(f);
  return true;
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  // A failed ASSERT returns from this helper alone; the calling test records the failure and goes
  // on.
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::vector<std::string> temp_files_in(const std::string &folder) {
  std::vector<std::string> names;
  DIR *d = opendir(folder.c_str());
  if (!d) return names;
  while (struct dirent *e = readdir(d)) {
    size_t len = strlen(e->d_name);
    if (len > 4 && !strcmp(e->d_name + len - 4, ".tmp")) names.push_back(e->d_name);
  }
  closedir(d);
  return names;
}

// ---- Scripted operations -------------------------------------------------------------

namespace {
struct Script {
  std::vector<FsFault> faults;
  int counts[FS_KIND_COUNT] = {};
  std::vector<FsTraceEntry> trace;
  // Reads, writes, flushes and closes get just a descriptor; this map lets the trace name the file
  // behind it.
  std::map<int, std::string> fd_paths;
  int pending_short[1024] = {};  // per fd: 1 = next write makes no progress, 2 = fails
  int pending_err[1024] = {};
  // Counts calls of all kinds together, unlike counts; kill_step is compared with this number.
  int steps = 0;
  int kill_step = 0;
  FsKillMode kill_mode = KILL_NONE;
};
Script g_script;

const PlatFileOps *sys(void) { return plat_system_file_ops(); }

// Counts the call; returns the fault that applies to it, if any.
const FsFault *enter(FsOpKind kind, const std::string &path, bool *kill_after, bool *kill_mid) {
  // Recorded before the operation runs, so the trace also holds calls that a fault then prevents.
  g_script.trace.push_back({kind, path});
  g_script.counts[kind]++;
  g_script.steps++;
  *kill_after = false;
  *kill_mid = false;
  if (g_script.kill_mode != KILL_NONE && g_script.steps == g_script.kill_step) {
    if (g_script.kill_mode == KILL_BEFORE) raise(SIGKILL);
    if (g_script.kill_mode == KILL_AFTER) *kill_after = true;
    if (g_script.kill_mode == KILL_MID_WRITE) {
      // Only a write can be cut in the middle. At another kind of call this mode kills before the
      // operation.
      if (kind == FS_WRITE) *kill_mid = true;
      else raise(SIGKILL);
    }
  }
  // Ordinals start at 1 and the counter was just raised: {FS_FSYNC, 2, ...} matches the second
  // flush and no other call.
  for (const FsFault &f : g_script.faults) {
    if (f.kind == kind && f.nth == g_script.counts[kind]) return &f;
  }
  return nullptr;
}

std::string fd_path(int fd) {
  auto it = g_script.fd_paths.find(fd);
  return it == g_script.fd_paths.end() ? std::string() : it->second;
}

// The path of `name` in the folder standing open as `dir_fd`.
std::string at_path(int dir_fd, const char *name) {
  if (dir_fd == AT_FDCWD || name[0] == '/') return name;
  char folder[4096];
  // readlink does not terminate its result, so the string is built from the returned length. If
  // the link cannot be read, the bare name is used.
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(dir_fd)).c_str(), folder, sizeof folder - 1);
  return n > 0 ? std::string(folder, (size_t)n) + "/" + name : name;
}

int s_open(const char *path, int flags, int mode) {
  // The order of these tests decides the kind: a create with O_EXCL also carries a write flag and
  // must not count as FS_OPEN_WRITE. O_RDONLY is 0 and has no bit to test, so reading is what
  // remains.
  FsOpKind kind = (flags & O_EXCL)                ? FS_OPEN_EXCL
                  : (flags & O_DIRECTORY)         ? FS_OPEN_DIR
                  : (flags & (O_WRONLY | O_RDWR)) ? FS_OPEN_WRITE
                                                  : FS_OPEN_READ;
  bool after, mid;
  const FsFault *f = enter(kind, path, &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int fd = sys()->open(path, flags, mode);
  if (fd >= 0) g_script.fd_paths[fd] = path;
  if (after) raise(SIGKILL);
  return fd;
}

ssize_t s_read(int fd, void *buf, size_t count) {
  bool after, mid;
  const FsFault *f = enter(FS_READ, fd_path(fd), &after, &mid);
  if (f && f->action == FAULT_ERRNO) {
    errno = f->err;
    return -1;
  }
  ssize_t n = sys()->read(fd, buf, count);
  // Changes the caller's buffer and not the file: a last byte of 0xab arrives as 0xbb.
  if (f && f->action == FAULT_FLIP_BIT && n > 0) ((uint8_t *)buf)[n - 1] ^= 0x10;
  if (after) raise(SIGKILL);
  return n;
}

ssize_t s_write(int fd, const void *buf, size_t count) {
  bool after, mid;
  const FsFault *f = enter(FS_WRITE, fd_path(fd), &after, &mid);
  int slot = fd & 1023;
  // Second half of a short-write fault. The caller was told of a partial write and calls again for
  // the rest; that call makes no progress here, or fails just below. The mark is cleared, so it
  // happens once.
  if (g_script.pending_short[slot] == 1) {
    g_script.pending_short[slot] = 0;
    return 0;
  }
  if (g_script.pending_short[slot] == 2) {
    g_script.pending_short[slot] = 0;
    errno = g_script.pending_err[slot];
    return -1;
  }
  if (f && f->action == FAULT_ERRNO) {
    errno = f->err;
    return -1;
  }
  if ((f && (f->action == FAULT_SHORT_THEN_0 || f->action == FAULT_SHORT_THEN_ERR)) || mid) {
    // Half the bytes really reach the file: of 5,000 bytes, 2,500 are written and reported.
    size_t half = count / 2;
    ssize_t n = sys()->write(fd, buf, half);
    // When just mid is set, f can be null. SIGKILL ends the process here, before f is used below.
    if (mid) raise(SIGKILL);
    g_script.pending_short[slot] = f->action == FAULT_SHORT_THEN_0 ? 1 : 2;
    g_script.pending_err[slot] = f->err;
    return n;
  }
  ssize_t n = sys()->write(fd, buf, count);
  if (after) raise(SIGKILL);
  return n;
}

int s_fsync(int fd) {
  bool after, mid;
  const FsFault *f = enter(FS_FSYNC, fd_path(fd), &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->fsync(fd);
  if (after) raise(SIGKILL);
  return r;
}

int s_close(int fd) {
  bool after, mid;
  const FsFault *f = enter(FS_CLOSE, fd_path(fd), &after, &mid);
  // Dropped after enter has looked up the path, because the system may give the same number to the
  // next file opened.
  g_script.fd_paths.erase(fd);
  int r = sys()->close(fd);  // the descriptor is gone either way, as on Linux
  if (after) raise(SIGKILL);
  if (f) {
    errno = f->err;
    return -1;
  }
  return r;
}

int s_rename(const char *from, const char *to) {
  bool after, mid;
  const FsFault *f = enter(FS_RENAME, to, &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->rename(from, to);
  if (after) raise(SIGKILL);
  return r;
}

// The same steps for a last name in a folder standing open.
int s_openat(int dir_fd, const char *name, int flags, int mode) {
  FsOpKind kind = (flags & O_EXCL)                ? FS_OPEN_EXCL
                  : (flags & O_DIRECTORY)         ? FS_OPEN_DIR
                  : (flags & (O_WRONLY | O_RDWR)) ? FS_OPEN_WRITE
                                                  : FS_OPEN_READ;
  bool after, mid;
  // Traced under the full path, so tests can compare it with a target whichever kind of open was
  // used.
  const std::string path = at_path(dir_fd, name);
  const FsFault *f = enter(kind, path, &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int fd = sys()->openat(dir_fd, name, flags, mode);
  if (fd >= 0) g_script.fd_paths[fd] = path;
  if (after) raise(SIGKILL);
  return fd;
}

int s_unlinkat(int dir_fd, const char *name) {
  bool after, mid;
  const FsFault *f = enter(FS_UNLINK, at_path(dir_fd, name), &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->unlinkat(dir_fd, name);
  if (after) raise(SIGKILL);
  return r;
}

// The writer puts a file at its name by renameat: the same step.
int s_renameat(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  bool after, mid;
  // Counted together with s_rename and traced under the destination, so one fault kind covers both
  // calls.
  const FsFault *f = enter(FS_RENAME, at_path(to_dir, to), &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->renameat(from_dir, from, to_dir, to, flags);
  if (after) raise(SIGKILL);
  return r;
}

int s_unlink(const char *path) {
  bool after, mid;
  const FsFault *f = enter(FS_UNLINK, path, &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->unlink(path);
  if (after) raise(SIGKILL);
  return r;
}

int s_mkdir(const char *path, int mode) {
  bool after, mid;
  const FsFault *f = enter(FS_MKDIR, path, &after, &mid);
  if (f) {
    errno = f->err;
    return -1;
  }
  int r = sys()->mkdir(path, mode);
  if (after) raise(SIGKILL);
  return r;
}

// The entries are positional and must follow the order of PlatFileOps. linkat and getrandom go
// straight to the system, so they are neither traced nor counted and cannot be made to fail.
const PlatFileOps kScriptOps = {s_open,   s_read,  s_write,       s_fsync,    s_close,        s_rename,
                                s_unlink, s_mkdir, s_openat,      s_renameat, s_unlinkat,
                                sys()->linkat, sys()->getrandom};
}  // namespace

const char *fs_op_name(FsOpKind kind) {
  // Indexed by the enum's value, so a new kind needs its name at the same position.
  static const char *const names[] = {"open-excl", "open-write", "open-read", "open-dir", "read", "write",
                                      "fsync",     "close",      "rename",    "unlink",   "mkdir"};
  return kind < FS_KIND_COUNT ? names[kind] : "?";
}

void fs_script_install(void) {
  // Destroys and rebuilds the object in place, which clears faults, counts, trace, descriptor
  // paths and the kill point in one go.
  g_script.~Script();
  new (&g_script) Script();
  plat_set_file_ops(&kScriptOps);
}

// The script's data stays, so the trace and step count can still be read after removal.
void fs_script_remove(void) { plat_set_file_ops(nullptr); }
void fs_script_fail(const FsFault &fault) { g_script.faults.push_back(fault); }
void fs_script_kill_at(int step, FsKillMode mode) {
  g_script.kill_step = step;
  g_script.kill_mode = mode;
}
int fs_script_steps(void) { return g_script.steps; }
const std::vector<FsTraceEntry> &fs_script_trace(void) { return g_script.trace; }

// ---- Fixture ------------------------------------------------------------------------

#include "platform/file_roles.h"
#include "platform/platform.h"
#include "port/saves/save_slots.h"

std::vector<uint8_t> synthetic_rom(uint8_t seed, size_t size) {
  std::vector<uint8_t> rom(size);
  // A xorshift generator stays at 0 once its state is 0. Adding 1 to the seed avoids that for seed
  // 0, and the same seed gives the same image again.
  uint32_t x = 0x9E3779B9u * (seed + 1);
  for (size_t i = 0; i < size; i++) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rom[i] = (uint8_t)x;
  }
  return rom;
}

void SavesTest::SetUp() {
  // The files an earlier test read or kept are no files of this one.
  plat_roles_clear();
  save_state_reset();
  fs_script_remove();
  save_set_machine_view(nullptr);
  install_fake_machine();
  dir = make_scratch_dir();
  // A fatal failure here skips the test body but not TearDown, where remove_tree accepts the empty
  // path.
  ASSERT_FALSE(dir.empty());
  // Points the per-user folder into the scratch folder, so a test that falls back to it does not
  // touch the real one.
  plat_setenv("XDG_DATA_HOME", (dir + "/data").c_str());
  apply_context();
  ASSERT_TRUE(save_set_folder((dir + "/saves").c_str())) << save_message();
}

void SavesTest::TearDown() {
  fs_script_remove();
  save_set_machine_view(nullptr);
  // The state is reset with the system's operations back in place, and the folder it refers to is
  // deleted last.
  save_state_reset();
  plat_roles_clear();
  remove_tree(dir);
}

void SavesTest::apply_context(uint32_t option_bits, uint8_t live_seed) {
  // The base is fixed at seed 1. A live seed of 1 gives two equal images, and another seed stands
  // for changed gameplay data.
  std::vector<uint8_t> base = synthetic_rom(1), live = synthetic_rom(live_seed);
  ASSERT_TRUE(save_set_context(base.data(), base.size(), live.data(), live.size(), option_bits));
}

std::vector<uint8_t> SavesTest::build_envelope(const std::vector<uint8_t> &payload, uint64_t generation,
                                               const char *label, uint32_t kind) {
  SaveBuffer b;
  if (!envelope_build(payload.data(), payload.size(), label, generation, kind, &b)) {
    // ADD_FAILURE is used because an ASSERT needs a function that returns nothing. The caller gets
    // an empty vector.
    ADD_FAILURE() << save_message();
    return {};
  }
  // Copied so that tests own a plain vector; the buffer allocated by envelope_build is freed right
  // after.
  std::vector<uint8_t> out(b.bytes, b.bytes + b.size);
  free(b.bytes);
  return out;
}
