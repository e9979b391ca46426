// A windowed run on an X server that resets each time its last client
// leaves, as Xvfb does when xvfb-run starts it: a run that looked for a
// display, let that connection go and connected again for its window met a
// server in its reset now and then, which refused the window ("x11 not
// available"). The program keeps one connection from its look for a display
// to its window, so no reset can come in between; the server's audit trail
// shows when it was left without a client. (The tests' other servers
// never reset; this one is asked to.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// How often the server was left without a client (and so reset), from its
// audit trail's lines in order; `connections` counts the connections made.
int times_left_alone(const std::string &trail, int *connections) {
  int open = 0, alone = 0;
  *connections = 0;
  for (size_t at = 0; at < trail.size();) {
    size_t end = trail.find('\n', at);
    if (end == std::string::npos) end = trail.size();
    const std::string line = trail.substr(at, end - at);
    if (line.find(" connected from ") != std::string::npos) {
      open++;
      (*connections)++;
    } else if (line.find(" disconnected") != std::string::npos && open > 0 && --open == 0) {
      alone++;
    }
    at = end + 1;
  }
  return alone;
}

TEST(WindowDisplay, ARunConnectsOnceSoAServerThatResetsNeverRefusesItsWindow) {
  std::string xvfb;
  if (!find_on_path("Xvfb", &xvfb)) GTEST_SKIP() << "no Xvfb";
  const std::string folder = make_test_folder("display_connection");
  const std::string audit = folder + "/xvfb_audit.log";
  OwnXServer x(xvfb, audit, {"-audit", "4"}, 200, kXServerResetsWhenLeftAlone);
  RunResult r;
  if (x.ready()) {
    const int pid =
        start_program(kProgram, folder,
                      {"--no-launcher", "--frames", "30", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                      {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    if (pid > 0) r = finish_program(pid, folder, 120000);
  }
  x.stop();
  const std::string trail = read_file(audit);
  ASSERT_TRUE(x.ready()) << x.why_not_ready();
  // The run reached its window and played to its end.
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[Running] Starting main execution loop..."), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.out.find("[Shutdown] Clean exit complete."), std::string::npos) << r.out;
  // Its connections overlap from the look for a display to the window's
  // end: the server is left alone once, when the run ends.
  int connections = 0;
  EXPECT_EQ(times_left_alone(trail, &connections), 1) << trail;
  EXPECT_GE(connections, 1) << trail;
}

}  // namespace
