#include "tests/shell/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

// Folders made by this process; removed at exit when every test passed, kept
// for a look otherwise.
std::vector<std::string> g_folders;

void remove_folders(void) {
  if (!::testing::UnitTest::GetInstance()->Passed()) return;
  std::error_code ec;
  for (const std::string &dir : g_folders) std::filesystem::remove_all(dir, ec);
}

}  // namespace

std::string make_test_folder(const std::string &name) {
  std::string dir = std::string(BRELVAR_BINARY_DIR) + "/shell_tests/" + name + "_" + std::to_string(getpid());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  if (g_folders.empty()) atexit(remove_folders);
  g_folders.push_back(dir);
  return dir;
}

RunResult run_brelvar(const std::string &folder, const std::vector<std::string> &args,
                      const std::vector<std::pair<std::string, std::string>> &env) {
  return run_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, env);
}

RunResult run_program(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                      const std::vector<std::pair<std::string, std::string>> &env) {
  return finish_program(start_program(program, folder, args, env), folder, -1);
}

int start_program(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                  const std::vector<std::pair<std::string, std::string>> &env) {
  return start_program_on(-1, program, folder, args, env);
}

// Writes `text` to the file `path` (a child's own id maps).
static bool put_text(const char *path, const char *text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text, strlen(text)) == (ssize_t)strlen(text);
  close(fd);
  return ok;
}

// Hides /proc from this process (a child about to start the program): a
// mount namespace of its own (in a user namespace of its own where it is
// not root), and an empty folder mounted over /proc there.
static bool hide_proc(void) {
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized program's runtime reads its options and, for its leak
  // check, its threads from /proc: it cannot run without one.
  return false;
#endif
  if (unshare(CLONE_NEWNS) != 0) {
    const unsigned uid = (unsigned)getuid(), gid = (unsigned)getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    char map[64];
    snprintf(map, sizeof map, "0 %u 1", uid);
    if (!put_text("/proc/self/uid_map", map)) return false;
    put_text("/proc/self/setgroups", "deny");
    snprintf(map, sizeof map, "0 %u 1", gid);
    if (!put_text("/proc/self/gid_map", map)) return false;
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k,mode=555") == 0;
}

bool can_hide_proc() {
  const pid_t child = fork();
  if (child == 0) _exit(hide_proc() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the program with standard output on `out_fd` and standard error on
// `err_fd`; -1 puts either in its file for finish_program. With `closed` the
// program starts with standard input, output and error all closed instead.
// A `file_limit` above 0 is the largest file it may write (RLIMIT_FSIZE).
// With `own_group` it starts in a process group of its own.
static int start_child(int out_fd, int err_fd, bool closed, const std::string &program, const std::string &folder,
                       const std::vector<std::string> &args,
                       const std::vector<std::pair<std::string, std::string>> &env, long file_limit = 0,
                       bool own_group = false, const ChildSetup &setup = {}) {
  const std::string out_path = folder + "/.stdout", err_path = folder + "/.stderr";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  // Both sides set the group, so it is in place whichever runs first.
  if (pid > 0 && own_group) setpgid(pid, pid);
  if (pid == 0) {
    if (own_group && setpgid(0, 0) != 0) _exit(126);
    if (chdir(folder.c_str()) != 0) _exit(126);
    // What finish_program reads of an output that goes elsewhere is nothing.
    if (out_fd >= 0 || closed) unlink(out_path.c_str());
    if (err_fd >= 0 || closed) unlink(err_path.c_str());
    if (closed) {
      for (int fd = 0; fd <= 2; fd++) close(fd);
    } else {
      int out = out_fd >= 0 ? out_fd : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = err_fd >= 0 ? err_fd : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0) _exit(126);
      dup2(out, 1);
      dup2(err, 2);
    }
    // The program starts as from a shell, whatever the test runner passed
    // down: the signals it handles at their default actions and none
    // blocked, so what a test sees is the program's own handling.
    for (int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (file_limit > 0) {
      struct rlimit limit;
      if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      limit.rlim_cur = (rlim_t)file_limit;
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (setup.open_files > 0) {
      const struct rlimit files = {(rlim_t)setup.open_files, (rlim_t)setup.open_files};
      if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(126);
    }
    if (setup.hide_proc && !hide_proc()) _exit(kProcNotHidden);
    if (setup.umask >= 0) umask((mode_t)setup.umask);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORVIK_LLE_BOUNCE", "0", 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // No display: a message box or a dialog must never wait for a click.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("ORVIK_DSPOUT");
    unsetenv("ORVIK_LLE_INTERP_TARGET_FILE");
    for (const auto &kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int start_program_on(int out_fd, const std::string &program, const std::string &folder,
                     const std::vector<std::string> &args,
                     const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(out_fd, out_fd, false, program, folder, args, env);
}

int start_program_out_on(int out_fd, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(out_fd, -1, false, program, folder, args, env);
}

int start_program_err_on(int err_fd, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(-1, err_fd, false, program, folder, args, env);
}

int start_program_limited(long file_limit, int out_fd, const std::string &program, const std::string &folder,
                          const std::vector<std::string> &args,
                          const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(out_fd, out_fd, false, program, folder, args, env, file_limit);
}

int start_program_set_up(const ChildSetup &setup, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(-1, setup.err_fd, false, program, folder, args, env, 0, false, setup);
}

int start_program_in_own_group(const std::string &program, const std::string &folder,
                               const std::vector<std::string> &args,
                               const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(-1, -1, false, program, folder, args, env, 0, true);
}

int start_program_on_in_own_group(int out_fd, const std::string &program, const std::string &folder,
                                  const std::vector<std::string> &args,
                                  const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(out_fd, out_fd, false, program, folder, args, env, 0, true);
}

int start_program_closed(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env) {
  return start_child(-1, -1, true, program, folder, args, env);
}

int ended_pid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return (int)child;
}

std::string read_until_closed(int fd, int timeout_ms, bool *ended) {
  std::string got;
  *ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!*ended && std::chrono::steady_clock::now() < until) {
    pollfd w = {fd, POLLIN, 0};
    if (poll(&w, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, (size_t)n);
    else if (n == 0 || errno != EINTR) *ended = true;
  }
  return got;
}

RunResult finish_program(int pid, const std::string &folder, int timeout_ms) {
  RunResult r = {-1, "", ""};
  int status = 0;
  bool ended = false;
  if (pid > 0 && timeout_ms < 0) {
    ended = waitpid(pid, &status, 0) == pid;
  } else if (pid > 0) {
    for (int waited = 0; !ended && waited <= timeout_ms; waited += 10) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) usleep(10000);
    }
    if (!ended) {
      kill(pid, SIGKILL);  // our own child, by its id
      waitpid(pid, &status, 0);
    }
  }
  if (ended && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = read_file(folder + "/.stdout");
  r.err = read_file(folder + "/.stderr");
  return r;
}

std::vector<std::pair<std::string, std::string>> preloaded_env(const char *library) {
  const char *asan = getenv("ASAN_OPTIONS");
  return {{"LD_PRELOAD", library},
          {"ASAN_OPTIONS",
           std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0"}};
}

RunResult run_brelvar_signalled(const std::string &folder, const std::vector<std::string> &args,
                                const std::string &marker, int sig,
                                const std::vector<std::pair<std::string, std::string>> &env) {
  int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, env);
  if (pid <= 0) return {-1, "", ""};
  // At most 30 s for the marker; then the signal, to our own child by its id.
  bool seen = false;
  for (int i = 0; i < 3000 && !seen; i++) {
    seen = read_file(folder + "/.stdout").find(marker) != std::string::npos;
    if (!seen) usleep(10000);
  }
  kill(pid, seen ? sig : SIGKILL);
  // The program must end by itself after the signal: at most 30 s more.
  return finish_program(pid, folder, 30000);
}

std::vector<uint8_t> battery_counter_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x8000);
  put_reading(&cart, "battery_cart");
  cart.vector(kVecNativeNmi, 0x80E0);
  cart.chipset(0x02).ram_size_byte(1);  // ROM, RAM and battery; 2 KB
  return cart.title("BOOT COUNTER").build();
}

void put_reading(CartBuilder *cart, const char *name) {
  uint32_t count = 0;
  const ReadingFile *const *files = readings_table(&count);
  for (uint32_t f = 0; f < count; f++) {
    if (!files[f] || strcmp(files[f]->name, name) != 0) continue;
    for (uint32_t c = 0; c < files[f]->chunk_count; c++) {
      const ReadingChunk &k = files[f]->chunks[c];
      if (k.m == 255) cart->put(k.at, k.bytes, k.size);
    }
  }
}

std::string read_file(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool write_file(const std::string &path, const std::string &bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  return (bool)f;
}

static uint32_t le32(const std::string &s, size_t at) {
  return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 | (uint32_t)(uint8_t)s[at + 2] << 16 |
         (uint32_t)(uint8_t)s[at + 3] << 24;
}

std::string bmp_bytes(const Bmp &picture) {
  std::string out(54, '\0');
  auto put32 = [&out](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) out[at + i] = (char)(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  put32(2, (uint32_t)(54 + picture.pixels.size() * 4));
  put32(10, 54);
  put32(14, 40);
  put32(18, (uint32_t)picture.width);
  put32(22, (uint32_t)-picture.height);
  out[26] = 1, out[28] = 32;
  for (uint32_t v : picture.pixels)
    for (int i = 0; i < 4; i++) out.push_back((char)(v >> (8 * i)));
  return out;
}

bool read_bmp(const std::string &path, Bmp *out) {
  std::string s = read_file(path);
  if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return false;
  int32_t w = (int32_t)le32(s, 18), h = -(int32_t)le32(s, 22);
  if (w <= 0 || h <= 0 || le32(s, 10) != 54 || s.size() != 54 + (size_t)w * h * 4) return false;
  out->width = w;
  out->height = h;
  out->pixels.resize((size_t)w * h);
  for (size_t i = 0; i < out->pixels.size(); i++) out->pixels[i] = le32(s, 54 + 4 * i);
  return true;
}
