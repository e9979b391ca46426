// Runs the built program in a folder of its own and reads what it leaves.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunResult {
  int exit_code;  // -1 when the program did not end normally
  std::string out, err;
  int signal = 0;  // the signal that ended it (SIGKILL when a wait ran out)
};

// A fresh, empty folder below the build folder for one test.
std::string make_test_folder(const std::string &name);

// Runs BRELVAR_BINARY_DIR/brelvar with `args` in `folder` with the dummy SDL
// drivers, the native game routines off and the user folders inside `folder`;
// `env` adds variables.
RunResult run_brelvar(const std::string &folder, const std::vector<std::string> &args,
                      const std::vector<std::pair<std::string, std::string>> &env = {});

// The same with another copy of the program.
RunResult run_program(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                      const std::vector<std::pair<std::string, std::string>> &env = {});

// The same in two steps, for programs that run side by side: start returns
// the child's process id; finish waits for it at most `timeout_ms` (-1: no
// limit), kills it by that id when it is still running, and reads what it
// printed (exit code -1 when it was killed). The program starts with
// SIGPIPE, SIGXFSZ, SIGINT, SIGTERM and SIGHUP at their default actions and
// no signal blocked, whatever the test process has.
int start_program(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                  const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with standard output and standard error both on `out_fd` (a
// pipe's write end, say) instead of the files finish_program reads.
int start_program_on(int out_fd, const std::string &program, const std::string &folder,
                     const std::vector<std::string> &args,
                     const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with only standard output on `out_fd` (standard error in its file).
int start_program_out_on(int out_fd, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with only standard error on `err_fd` (standard output in its file).
int start_program_err_on(int err_fd, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with a limit on the size of every file the program writes
// (RLIMIT_FSIZE, as `ulimit -f` sets it): `file_limit` bytes (0: none), set
// in the child only. `out_fd` as for start_program_on; -1 puts standard output and
// error in the files finish_program reads (held by the limit too).
int start_program_limited(long file_limit, int out_fd, const std::string &program, const std::string &folder,
                          const std::vector<std::string> &args,
                          const std::vector<std::pair<std::string, std::string>> &env = {});
// What a child starts under besides, set in the child only: a limit of open
// files, soft and hard (RLIMIT_NOFILE, 0: the test's own), and /proc
// hidden (an empty folder mounted over it in a mount namespace of the
// child's own; where the child cannot make one it ends at once with exit
// code kProcNotHidden), its umask (-1: the test's own), and its standard
// error on `err_fd` (a pipe's write end, say; -1: the file finish_program
// reads).
struct ChildSetup {
  long open_files = 0;
  bool hide_proc = false;
  int umask = -1;
  int err_fd = -1;
};
constexpr int kProcNotHidden = 125;
// Whether a child of this test can hide /proc so (a child tries).
bool can_hide_proc();
int start_program_set_up(const ChildSetup &setup, const std::string &program, const std::string &folder,
                         const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env = {});
// The same in a process group of its own, for a run the test stops
// (SIGSTOP) for a while: while it is stopped in the test's group, that group
// losing its shell (the terminal's, which started the test and leaves
// meanwhile) would have the system send it SIGHUP and SIGCONT.
int start_program_in_own_group(const std::string &program, const std::string &folder,
                               const std::vector<std::string> &args,
                               const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with standard output and error on `out_fd`, as start_program_on.
int start_program_on_in_own_group(int out_fd, const std::string &program, const std::string &folder,
                                  const std::vector<std::string> &args,
                                  const std::vector<std::pair<std::string, std::string>> &env = {});
// The same with standard input, output and error all closed (as with
// `<&- >&- 2>&-`); finish_program reads nothing of what it printed.
int start_program_closed(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env = {});
RunResult finish_program(int pid, const std::string &folder, int timeout_ms);

// The environment of a run with the test library `library` preloaded
// (LD_PRELOAD); a sanitizer's runtime is told that it need not come first.
std::vector<std::pair<std::string, std::string>> preloaded_env(const char *library);

// Reads the reading end `fd` of a pipe until every writer has closed it or
// `timeout_ms` have passed; `*ended` says whether it was closed (a run that
// never closed its output did not reach its end).
std::string read_until_closed(int fd, int timeout_ms, bool *ended);

// The id of a process of ours that has already ended: what a killed run's
// temporaries carry in their names.
int ended_pid();

// Runs the program, waits until its standard output holds `marker`, sends
// it `sig` and waits for it to end (each wait bounded; the program is killed
// when one runs out). `env` adds variables.
RunResult run_brelvar_signalled(const std::string &folder, const std::vector<std::string> &args,
                                const std::string &marker, int sig,
                                const std::vector<std::pair<std::string, std::string>> &env = {});

std::string read_file(const std::string &path);
bool write_file(const std::string &path, const std::string &bytes);

class CartBuilder;
// Puts the main chunks of this program's reading file `name` (a cartridge
// written in readings/<name>.s) into the cartridge at their addresses.
void put_reading(CartBuilder *cart, const char *name);
// The cartridge of readings/battery_cart.s with 2 KB of battery RAM: it
// counts its boots (bytes 0-1 of battery RAM) and its frames (bytes 2-3),
// and writes $0010-$0012 of the work RAM at every frame.
std::vector<uint8_t> battery_counter_cart();

// A 32-bit top-down BMP as written by the program.
struct Bmp {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
  uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};
bool read_bmp(const std::string &path, Bmp *out);
// The bytes of such a BMP (pixels row by row from the top).
std::string bmp_bytes(const Bmp &picture);
