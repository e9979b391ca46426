#include "platform/platform.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/socket.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

// ---- Clocks ---------------------------------------------------------------

static PlatClockFn g_test_ticks_ms = nullptr;
static PlatClockFn g_test_perf = nullptr;

static uint64_t monotonic_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000000ull + (uint64_t)ts.tv_nsec;
}

uint64_t plat_real_ticks_ms(void) { return monotonic_ns() / 1000000ull; }

uint64_t plat_ticks_ms(void) {
  if (g_test_ticks_ms) return g_test_ticks_ms();
  return plat_real_ticks_ms();
}

uint64_t plat_perf_counter(void) {
  if (g_test_perf) return g_test_perf();
  return monotonic_ns();
}

uint64_t plat_perf_frequency(void) { return 1000000000ull; }

void plat_set_test_clock(PlatClockFn ticks_ms, PlatClockFn perf_counter) {
  g_test_ticks_ms = ticks_ms;
  g_test_perf = perf_counter;
}

void plat_sleep_ms(uint32_t ms) {
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = (long)(ms % 1000) * 1000000L;
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// ---- Environment ------------------------------------------------------------
// Variables are read once and cached; the cache holds copies so later changes
// of the process environment do not move the pointers we handed out.

namespace {
struct EnvEntry {
  bool set;
  std::string value;
};
std::unordered_map<std::string, EnvEntry> &env_cache() {
  static std::unordered_map<std::string, EnvEntry> cache;
  return cache;
}
}  // namespace

const char *plat_env(const char *name) {
  if (!name) return nullptr;
  auto &cache = env_cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    const char *v = getenv(name);
    EnvEntry e{v != nullptr, v ? std::string(v) : std::string()};
    it = cache.emplace(name, std::move(e)).first;
  }
  return it->second.set ? it->second.value.c_str() : nullptr;
}

bool plat_env_flag(const char *name) {
  const char *v = plat_env(name);
  return v && v[0] && v[0] != '0';
}

long plat_env_long(const char *name, long fallback) {
  const char *v = plat_env(name);
  if (!v || !*v) return fallback;
  char *end = nullptr;
  errno = 0;
  long r = strtol(v, &end, 0);
  if (end == v || errno == ERANGE) return fallback;
  return r;
}

// The length of the valid UTF-8 sequence of more than one byte that begins
// at `s` (2 to 4; no overlong form, surrogate or code point past U+10FFFF),
// 0 when none begins there; `*code` receives its code point.
static int utf8_sequence(const unsigned char *s, uint32_t *code) {
  const int n = s[0] >= 0xC2 && s[0] <= 0xDF   ? 2
                : s[0] >= 0xE0 && s[0] <= 0xEF ? 3
                : s[0] >= 0xF0 && s[0] <= 0xF4 ? 4
                                               : 0;
  if (n == 0) return 0;
  static const uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  const uint32_t least = kLeast[n];
  uint32_t c = s[0] & (0x7Fu >> n);
  for (int i = 1; i < n; i++) {
    if ((s[i] & 0xC0) != 0x80) return 0;  // the end of the text too
    c = c << 6 | (s[i] & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return n;
}

std::string plat_shown_value(const char *value) {
  // The value as written, kept on the one line: a control character shows
  // as C writes it (\n, \r, \t, otherwise \xHH) and a backslash doubled, so
  // every character of the value can be told from the text around it. A
  // control character of the C1 range (U+0080 to U+009F, which a terminal
  // may take as the start of a sequence) and any byte that is not part of
  // valid UTF-8 show as \xHH each byte; letters in UTF-8 stay as they are.
  std::string shown;
  const unsigned char *c = (const unsigned char *)(value ? value : "");
  while (*c) {
    const unsigned char u = *c;
    uint32_t code = 0;
    const int n = u >= 0x80 ? utf8_sequence(c, &code) : 1;
    if (n > 1 && code > 0x9F) {
      shown.append((const char *)c, (size_t)n);
      c += n;
      continue;
    }
    const int bytes = n > 1 ? n : 1;  // a C1 control in UTF-8: both its bytes
    for (int i = 0; i < bytes; i++, c++) {
      const unsigned char b = *c;
      if (b == '\\') shown += "\\\\";
      else if (b == '\n') shown += "\\n";
      else if (b == '\r') shown += "\\r";
      else if (b == '\t') shown += "\\t";
      else if (b < 0x20 || b >= 0x7F) {
        char hex[5];
        snprintf(hex, sizeof hex, "\\x%02X", b);
        shown += hex;
      } else shown += (char)b;
    }
  }
  return shown;
}

void plat_warn_value(const char *tag, const char *kind, const char *name, const char *value, const char *what,
                     const char *instead) {
  fprintf(stderr, "%s %s '%s': '%s' %s; %s\n", tag, kind, name, plat_shown_value(value).c_str(), what ? what : "",
          instead ? instead : "");
}

void plat_env_warn(const char *tag, const char *name, const char *value, const char *what, const char *instead) {
  if (!name || !value) return;
  plat_warn_value(tag ? tag : "[Env]", "Variable", name, value, what, instead);
}

bool plat_setenv(const char *name, const char *value) {
  if (!name || !*name || strchr(name, '=')) return false;
  if (setenv(name, value ? value : "", 1) != 0) return false;
  env_cache().erase(name);
  return true;
}

bool plat_unsetenv(const char *name) {
  if (!name || !*name) return false;
  if (unsetenv(name) != 0) return false;
  env_cache().erase(name);
  return true;
}

namespace {
// The texts already named, one per variable (a handful of variables warn at
// every use). A full table names every text again rather than none.
struct MentionedText {
  char name[48];
  char value[64];
};
MentionedText g_mentioned[16];
std::mutex g_mentioned_lock;
}  // namespace

void plat_env_reset_cache(void) {
  env_cache().clear();
  std::lock_guard<std::mutex> hold(g_mentioned_lock);
  for (MentionedText &m : g_mentioned) m = MentionedText{};
}

bool plat_env_first_mention(const char *name, const char *value) {
  if (!name || !value) return false;
  std::lock_guard<std::mutex> hold(g_mentioned_lock);
  MentionedText *free_slot = nullptr;
  for (MentionedText &m : g_mentioned) {
    if (!m.name[0]) {
      if (!free_slot) free_slot = &m;
      continue;
    }
    if (strncmp(m.name, name, sizeof m.name) != 0) continue;
    if (strncmp(m.value, value, sizeof m.value - 1) == 0) return false;
    snprintf(m.value, sizeof m.value, "%s", value);
    return true;
  }
  if (free_slot) {
    snprintf(free_slot->name, sizeof free_slot->name, "%s", name);
    snprintf(free_slot->value, sizeof free_slot->value, "%s", value);
  }
  return true;
}

bool plat_env_switch(const char *tag, const char *name, const char *value, bool unset_reading) {
  if (!value || !*value) return unset_reading;
  const bool on = value[0] != '0';
  if (strcmp(value, "0") != 0 && strcmp(value, "1") != 0 && plat_env_first_mention(name, value))
    plat_env_warn(tag, name, value, on ? "is read as on" : "is read as off",
                  "only the first character counts: 0 is off, anything else on");
  return on;
}

// ---- Paths ------------------------------------------------------------------

static bool copy_out(const std::string &s, char *out, size_t cap) {
  if (!out || cap == 0 || s.size() + 1 > cap) return false;
  memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

bool plat_module_path(char *out, size_t cap) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    return copy_out(buf, out, cap);
  }
  // Without /proc: the name the program was started by, which the system
  // passes to every program it starts; a relative one from the working
  // folder (which the program does not change).
  const char *started = (const char *)getauxval(AT_EXECFN);
  if (!started || !*started) return false;
  if (started[0] == '/') return copy_out(started, out, cap);
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return false;
  std::string full = std::string(cwd) + "/" + (strncmp(started, "./", 2) == 0 ? started + 2 : started);
  return copy_out(full, out, cap);
}

bool plat_module_dir(char *out, size_t cap) {
  char buf[PATH_MAX];
  if (!plat_module_path(buf, sizeof buf)) return false;
  std::string s(buf);
  size_t slash = s.rfind('/');
  if (slash == std::string::npos) return copy_out(".", out, cap);
  if (slash == 0) return copy_out("/", out, cap);
  return copy_out(s.substr(0, slash), out, cap);
}

static bool xdg_dir(const char *var, const char *home_suffix, char *out, size_t cap) {
  const char *v = getenv(var);
  if (v && v[0] == '/') return copy_out(v, out, cap);
  const char *home = getenv("HOME");
  if (!home || !*home) return false;
  return copy_out(std::string(home) + home_suffix, out, cap);
}

bool plat_user_config_dir(char *out, size_t cap) { return xdg_dir("XDG_CONFIG_HOME", "/.config", out, cap); }

bool plat_user_data_dir(char *out, size_t cap) { return xdg_dir("XDG_DATA_HOME", "/.local/share", out, cap); }

bool plat_mkdir(const char *path) {
  if (!path || !*path) return false;
  if (mkdir(path, 0755) == 0) return true;
  return errno == EEXIST && plat_is_dir(path);
}

bool plat_mkdir_p(const char *path) {
  if (!path || !*path) return false;
  std::string p(path);
  for (size_t i = 1; i < p.size(); i++) {
    if (p[i] == '/') {
      std::string part = p.substr(0, i);
      if (!plat_is_dir(part.c_str()) && !plat_mkdir(part.c_str())) return false;
    }
  }
  return plat_is_dir(path) || plat_mkdir(path);
}

bool plat_file_exists(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0;
}

bool plat_is_dir(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static void mark_of(const struct stat &st, PlatFileMark *out) {
  *out = {(uint64_t)st.st_dev,        (uint64_t)st.st_ino,         (int64_t)st.st_size,
          (int64_t)st.st_mtim.tv_sec, (int64_t)st.st_mtim.tv_nsec, (int64_t)st.st_ctim.tv_sec,
          (int64_t)st.st_ctim.tv_nsec};
}

bool plat_file_mark(const char *path, PlatFileMark *out) {
  struct stat st;
  if (!path || !out || lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  mark_of(st, out);
  return true;
}

bool plat_file_mark_same(const PlatFileMark *a, const PlatFileMark *b, bool with_ctime) {
  return a->dev == b->dev && a->ino == b->ino && a->size == b->size && a->mtime_sec == b->mtime_sec &&
         a->mtime_nsec == b->mtime_nsec &&
         (!with_ctime || (a->ctime_sec == b->ctime_sec && a->ctime_nsec == b->ctime_nsec));
}

int plat_getpid(void) { return (int)getpid(); }

bool plat_process_alive(int pid) {
  if (pid <= 0) return false;
  if (kill(pid, 0) == 0) return true;
  return errno == EPERM;
}

// ---- Crash handler ------------------------------------------------------------

// Hexadecimal digits of v into buf (no prefix): at least `width` digits,
// upper or lower case. Returns the count. Async-signal-safe.
static int format_hex(char *buf, uint64_t v, int width, bool upper) {
  const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char tmp[16];
  int n = 0;
  do {
    tmp[n++] = digits[v & 15];
    v >>= 4;
  } while (v && n < 16);
  while (n < width && n < 16) tmp[n++] = '0';
  for (int i = 0; i < n; i++) buf[i] = tmp[n - 1 - i];
  return n;
}

// A crash line being made, in a buffer of its own (async-signal-safe).
struct CrashText {
  char line[96];
  size_t n = 0;
  void put(const char *t) {
    while (*t && n < sizeof line) line[n++] = *t++;
  }
  // Into out, cut to cap - 1 characters and terminated; its length.
  size_t copy_to(char *out, size_t cap) const {
    if (cap == 0) return n;
    size_t k = n < cap - 1 ? n : cap - 1;
    memcpy(out, line, k);
    out[k] = 0;
    return k;
  }
};

// The line the crash filter prints: "[CRASH] Exception Code: 0x%08lX at
// Address: %p\n" with the signal number as the code and the fault address.
size_t plat_crash_line(char *out, size_t cap, int sig, const void *addr) {
  CrashText text;
  text.put("[CRASH] Exception Code: 0x");
  text.n += (size_t)format_hex(text.line + text.n, (uint32_t)sig, 8, true);
  text.put(" at Address: ");
  if (addr) {
    text.put("0x");
    text.n += (size_t)format_hex(text.line + text.n, (uint64_t)(uintptr_t)addr, 1, false);
  } else {
    text.put("(nil)");  // as printf's %p writes a null pointer
  }
  text.put("\n");
  return text.copy_to(out, cap);
}

// Writes the crash line to standard error without ever waiting: a full
// pipe or socket, or a terminal held with ^S, must not keep a crashed
// process alive. A regular file is written through the descriptor itself
// (at its offset, in order with the log); anything else through a
// non-blocking open of its own of the same file, or as a non-blocking send
// on a socket (which cannot be opened that way). A line that does not fit
// at once is dropped. Only async-signal-safe calls.
static void write_crash_line(const char *line, size_t n) {
  struct stat st;
  if (fstat(2, &st) != 0) return;
  ssize_t r = -1;
  if (S_ISREG(st.st_mode)) {
    r = write(2, line, n);
  } else {
    const int fd = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      r = write(fd, line, n);
      close(fd);
    } else if (S_ISSOCK(st.st_mode)) {
      r = send(2, line, n, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else if (S_ISFIFO(st.st_mode) && n <= PIPE_BUF) {
      // Without /proc: a pipe that has room takes a line of at most
      // PIPE_BUF bytes whole at once.
      struct pollfd room = {2, POLLOUT, 0};
      if (poll(&room, 1, 0) == 1 && (room.revents & POLLOUT) && !(room.revents & (POLLERR | POLLHUP)))
        r = write(2, line, n);
    }
  }
  (void)r;
}

// The signals of a crash: the crash handler's, set back to their defaults
// in a child that goes on without an exec.
static const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Decimal digits of v into buf (no sign). Returns the count.
// Async-signal-safe.
static int format_decimal(char *buf, uint64_t v) {
  char tmp[20];
  int n = 0;
  do {
    tmp[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v && n < 20);
  for (int i = 0; i < n; i++) buf[i] = tmp[n - 1 - i];
  return n;
}

size_t plat_crash_sender_line(char *out, size_t cap, int sig, int pid) {
  CrashText text;
  text.put("[CRASH] Signal ");
  text.n += (size_t)format_decimal(text.line + text.n, (uint32_t)sig);
  text.put(" was sent by process ");
  text.n += (size_t)format_decimal(text.line + text.n, (uint32_t)pid);
  text.put(", not raised by a fault\n");
  return text.copy_to(out, cap);
}

static void crash_handler(int sig, siginfo_t *info, void *) {
  char line[96];
  size_t n = plat_crash_line(line, sizeof line, sig, info ? info->si_addr : nullptr);
  write_crash_line(line, n);
  // Sent with kill by another process (or this one), no fault behind it:
  // the address above is no address then, and the sender is named.
  if (info && info->si_code == SI_USER) {
    n = plat_crash_sender_line(line, sizeof line, sig, (int)info->si_pid);
    write_crash_line(line, n);
  }
  // Re-raise with the default action so the exit status tells the signal.
  signal(sig, SIG_DFL);
  raise(sig);
}

void plat_install_crash_handler(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = crash_handler;
  sa.sa_flags = SA_SIGINFO | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int s : kCrashSignals) sigaction(s, &sa, nullptr);
}

// ---- Stop requests ------------------------------------------------------------

// The first stop signal: a later one (a second Ctrl-C, a SIGTERM after a
// SIGINT) only counts. Lock-free, so the handler may set it.
static std::atomic<int> g_stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the stop handler stores the first signal");
static volatile sig_atomic_t g_stop_count = 0;
// When the first one came (monotonic milliseconds): a handler may store it,
// the word being lock-free, and clock_gettime may be called from a handler.
static std::atomic<uint64_t> g_stop_ms{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the stop handler stores the stop's time");

static void stop_handler(int sig) {
  if (!g_stop_count) {
    const uint64_t ms = plat_real_ticks_ms();
    g_stop_ms = ms ? ms : 1;
  }
  int none = 0;
  g_stop_signal.compare_exchange_strong(none, sig);
  if (g_stop_count < 1000) g_stop_count = g_stop_count + 1;
}

void plat_install_stop_handler(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = stop_handler;
  // The three stop signals wait while the handler runs: two that come
  // together are then taken one after the other, the lower number first
  // (the order in which the kernel hands out pending signals), and the first
  // one taken is the one recorded. With nothing masked, the second would
  // interrupt the first handler before it records and be named instead.
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGINT);
  sigaddset(&sa.sa_mask, SIGTERM);
  sigaddset(&sa.sa_mask, SIGHUP);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // A closed terminal (or a session that ends) stops the run the same way,
  // battery RAM and settings saved, instead of killing it mid-frame.
  sigaction(SIGHUP, &sa, nullptr);
  // A parent may have started the program with them blocked (one raised
  // then waits at the exec): they are taken from here on, a waiting one at
  // once, so that it ends the run with its line at the first step.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

int plat_stop_signal(void) { return g_stop_signal.load(); }

// Said outside the handler, by whichever code sees the stop first: a caller
// that finds the line being printed waits for it, so nothing it prints after
// (an output's cut line) can come before it.
static std::atomic<bool> g_stop_said{false};
static std::mutex g_stop_line_lock;

int plat_stop_seen(void) {
  const int sig = g_stop_signal.load();
  if (!sig || g_stop_said) return sig;
  std::lock_guard<std::mutex> hold(g_stop_line_lock);
  if (!g_stop_said) {
    printf("[Shutdown] Stop requested (signal %d)\n", sig);
    fflush(stdout);
    g_stop_said = true;
  }
  return sig;
}

int plat_stop_count(void) { return (int)g_stop_count; }

uint64_t plat_stop_time_ms(void) { return g_stop_ms; }

void plat_ignore_broken_pipe(void) { signal(SIGPIPE, SIG_IGN); }

void plat_ignore_file_size_limit(void) { signal(SIGXFSZ, SIG_IGN); }

void plat_child_signal_defaults(void) {
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  // A child that crashes ends by its signal, which its parent sees; the
  // crash line would name this process's crash and not the child's.
  for (int s : kCrashSignals) signal(s, SIG_DFL);
}

bool plat_child_input_from_null(void) {
  const int fd = open("/dev/null", O_RDONLY);
  if (fd < 0) return false;
  if (fd != STDIN_FILENO) {
    dup2(fd, STDIN_FILENO);
    close(fd);
  }
  return true;
}

bool plat_child_sockets_to_null(void) {
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) return false;
  long top = sysconf(_SC_OPEN_MAX);
  if (top < 0 || top > 4096) top = 4096;
  for (int fd = 3; fd < (int)top; fd++) {
    struct stat st;
    if (fd != null_fd && fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) dup2(null_fd, fd);
  }
  close(null_fd);
  return true;
}

// ---- Group children -------------------------------------------------------------

// In a group child: the whole group goes, this process with it. The child
// leads its group (plat_fork_group_child installs this after setpgid), so
// the group is its own and never the parent's; a process it started, which
// has the handler too but leads no group, only ends itself. A child that
// a signal ends steps into its parent's group first, so that the rest of
// its own group is killed and it ends by the signal it got: the parent
// names that one, and not the kill.
static void end_own_group(int sig) {
  const pid_t group = getpid();
  if (sig > 0 && getpgrp() == group && setpgid(0, getpgid(getppid())) == 0) {
    kill(-group, SIGKILL);
    signal(sig, SIG_DFL);
    raise(sig);  // taken as the handler returns
    return;
  }
  kill(-group, SIGKILL);
  _exit(1);
}

int plat_fork_group_child(void) {
  fflush(stdout);
  fflush(stderr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid > 0) {
    setpgid(pid, pid);  // as the child does: whichever comes first
    return (int)pid;
  }
  // A group of its own, so that what it starts ends with it and a Ctrl-C at
  // the terminal reaches the parent only.
  if (setpgid(0, 0) != 0 || getpgrp() != getpid()) _exit(1);
  plat_child_signal_defaults();
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = end_own_group;
  sigemptyset(&sa.sa_mask);
  const int ends[] = {SIGINT, SIGTERM, SIGHUP};
  sigset_t open_ends;
  sigemptyset(&open_ends);
  for (int s : ends) {
    sigaction(s, &sa, nullptr);
    sigaddset(&open_ends, s);
  }
  sigprocmask(SIG_UNBLOCK, &open_ends, nullptr);
#ifdef __linux__
  // The parent's death reaches the child only (its parent-death signal is
  // not inherited by what it starts): the handler ends the rest.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  if (getppid() != parent) end_own_group(0);  // the parent died before the line above
  return 0;
}

bool plat_group_child_ended(int pid, int *end_signal) {
  if (end_signal) *end_signal = 0;
  siginfo_t ended;
  memset(&ended, 0, sizeof ended);
  // Seen without reaping it, so that its id names its group (and no new
  // process) while what is left of the group is killed.
  const int r = waitid(P_PID, (id_t)pid, &ended, WEXITED | WNOHANG | WNOWAIT);
  if (r == 0 && ended.si_pid != pid) return false;
  if (r != 0 && errno == EINTR) return false;
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (end_signal && WIFSIGNALED(status)) *end_signal = WTERMSIG(status);
  return true;
}

void plat_end_group_child(int pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 30; i++) {
    if (plat_group_child_ended(pid)) return;
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  while (!plat_group_child_ended(pid)) usleep(1000);
}

// ---- Relaunch ------------------------------------------------------------------

bool plat_relaunch(int argc, char **argv) {
  if (argc <= 0 || !argv) return false;
  char self[PATH_MAX];
  const char *prog = plat_module_path(self, sizeof self) ? self : argv[0];
  fflush(stdout);
  fflush(stderr);
  // The new image is this program, which ignores SIGPIPE and SIGXFSZ as its
  // first step: the two stay as they are (an ignored signal stays ignored
  // across the exec), since setting them back to their defaults here would
  // let a write on another thread in that instant end this process.
  execv(prog, argv);
  return false;
}

bool plat_spawn(const char *const *argv) {
  if (!argv || !argv[0]) return false;
  // The child gets the default actions of SIGPIPE and SIGXFSZ back, whatever
  // this process does with them.
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], nullptr, &attr, const_cast<char *const *>(argv), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0;
}
