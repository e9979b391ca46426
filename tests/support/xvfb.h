// Running a window test on an X server: without a display a test starts
// itself again under xvfb-run (filtered to the one test) and reports what
// that run did; or a test starts an X server of its own (OwnXServer) and
// runs the program on it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// The full path of a program on PATH; false when there is none.
bool find_on_path(const char *name, std::string *out);

// Runs the current test again under xvfb-run with `child_flag` set to "1",
// `marker_env` naming `marker` (the child touches it once it has a display)
// and SDL on X11. True when the child got that far; its exit code goes to
// *exit_code.
bool rerun_under_xvfb(const char *child_flag, const char *marker_env, const std::string &marker, int *exit_code);

// A display number no X server holds here (no lock file, no socket), the
// first from `first` plus a number of this process's own (so that tests
// that run at once look from numbers of their own); 0 when none of 100 is.
int free_display_number(int first);

// Whether a test's own X server resets each time its last client leaves
// (as Xvfb does by default, and under xvfb-run): a server that resets
// drops a client that connects during the reset, so the tests' servers
// never do unless a test asks for it.
enum XServerResets { kXServerNeverResets, kXServerResetsWhenLeftAlone };

// An X server of the test's own (Xvfb at `xvfb`, its output in the file
// `log`) on a display number no other holds, from `first` on as
// free_display_number looks; `extra` arguments go before its screen (such
// as {"-audit", "4"}). It is handed out (ready()) once it has written its
// display number on a pipe (-displayfd) and a connection to it has
// succeeded, within 30 s. Ended (with every client still connected to it)
// when the object goes, or by stop().
class OwnXServer {
 public:
  OwnXServer(const std::string &xvfb, const std::string &log, const std::vector<std::string> &extra = {},
             int first = 300, XServerResets resets = kXServerNeverResets);
  ~OwnXServer() { stop(); }
  OwnXServer(const OwnXServer &) = delete;
  OwnXServer &operator=(const OwnXServer &) = delete;
  // True once the server has answered, and it is this object's (not
  // another's that took the number first).
  bool ready() const { return ready_; }
  // ":N", empty when no free number was found.
  const std::string &display() const { return display_; }
  // The server's process id (a server started with -displayfd leaves no
  // lock file to read it from), -1 when none runs.
  pid_t pid() const { return pid_; }
  // Why the server is not ready, for a test's failure message: the display,
  // what was missing, the time waited and the server's log; empty once
  // ready.
  std::string why_not_ready() const;
  // Ends the server (SIGTERM, by its id) and waits for it.
  void stop();
  // The names of the windows on the server, as `xwininfo -root -tree` lists
  // them.
  std::string window_list() const;

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string display_;
  std::string log_;
  std::string missing_;  // what kept it from being ready
  long waited_ms_ = 0;
};
