// The X servers the window tests start of their own (OwnXServer): one is
// handed out once it has written its display number and answered a
// connection, and it does not reset when its last client leaves (a server
// that resets drops a client that connects during the reset, as a run's
// look for a display after a test's look at the windows), unless the test
// asks for resets. One that never answers is not handed out, and the
// test's message says where it looked, how long it waited and what the
// server logged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/xvfb.h"

namespace {

// What `command` prints on standard output and error, run with DISPLAY
// naming `display`.
std::string output_of(const std::string &display, const std::string &command) {
  std::string text;
  const std::string line = "DISPLAY=" + display + " " + command + " 2>&1";
  if (FILE *p = popen(line.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    pclose(p);
  }
  return text;
}

const char kSet[] = "xprop -root -f BRELVAR_KEPT 8s -set BRELVAR_KEPT kept";
const char kGet[] = "xprop -root BRELVAR_KEPT";
const char kKept[] = "BRELVAR_KEPT(STRING) = \"kept\"";
const char kGone[] = "BRELVAR_KEPT:  no such atom on any window.";  // made anew, without it

// A property a client put on the root window and left: a server that
// resets when it is left alone clears it (its root window and names are
// made anew).
TEST(OwnXServer, KeepsWhatALeavingClientLeftUnlessAskedToReset) {
  std::string xvfb, xprop;
  if (!find_on_path("Xvfb", &xvfb) || !find_on_path("xprop", &xprop)) GTEST_SKIP() << "no Xvfb or xprop";
  struct Case {
    const char *name;
    XServerResets resets;
  };
  const Case cases[] = {
      {"never resets", kXServerNeverResets},
      // guard: Xvfb resets unless told not to.
      {"resets when left alone", kXServerResetsWhenLeftAlone},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = make_test_folder("own_x_server_resets");
    OwnXServer x(xvfb, folder + "/xvfb.log", {}, 300, c.resets);
    ASSERT_TRUE(x.ready()) << x.why_not_ready();
    ASSERT_EQ(output_of(x.display(), kSet), "");
    std::string seen = output_of(x.display(), kGet);
    if (c.resets == kXServerNeverResets) {
      EXPECT_TRUE(has(seen, kKept)) << "the server reset when the client that set the property left\n" << seen;
      // Nor after the client that read it left.
      seen = output_of(x.display(), kGet);
      EXPECT_TRUE(has(seen, kKept)) << seen;
    } else {
      // A look that meets the reset itself is dropped: looked at again
      // until one gets an answer (at most 10 s).
      for (int i = 0; i < 500 && !has(seen, kGone) && !has(seen, kKept); i++) {
        usleep(20000);
        seen = output_of(x.display(), kGet);
      }
      EXPECT_TRUE(has(seen, kGone)) << "the server did not reset when it was left alone\n" << seen;
    }
  }
}

// Programs standing in for the X server, each failing another way: none is
// handed out, and the message names the display, the time waited, what
// was missing and the server's log.
TEST(OwnXServer, AServerThatNeverAnswersIsNotHandedOutAndItsLogIsShown) {
  struct Case {
    const char *name;
    const char *script;  // a shell script; $1 is the display (":N"), -displayfd's number follows it
    const char *missing;
  };
  // The number of the descriptor given with -displayfd, and the display's number.
  const std::string head =
      "#!/bin/sh\n"
      "n=${1#:}; fd=; prev=\n"
      "for a in \"$@\"; do [ \"$prev\" = -displayfd ] && fd=$a; prev=$a; done\n";
  const Case cases[] = {
      {"ends at once", "echo 'Fatal server error: no screen here' >&2\nexit 1\n",
       "it ended with exit code 1 before writing its display number"},
      // A file at the socket's name, where nothing listens.
      {"leaves a file at its socket's name",
       "echo 'Fatal server error: a file, no socket' >&2\n: > /tmp/.X11-unix/X$n\nsleep 1\nexit 0\n",
       "it ended with exit code 0 before writing its display number"},
      {"writes its number and never listens",
       "echo 'Fatal server error: no socket after the number' >&2\necho $n >&$fd\nsleep 1\nexit 0\n",
       "it ended with exit code 0 after writing its display number (the connect to /tmp/.X11-unix/X"},
  };
  struct stat sockets;
  const bool socket_folder = stat("/tmp/.X11-unix", &sockets) == 0 && S_ISDIR(sockets.st_mode);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = make_test_folder("own_x_server_fails");
    const std::string script = folder + "/fake_xvfb";
    if (has(c.script, "/tmp/.X11-unix") && !socket_folder) {
      std::printf("[ skipped ] %s: no /tmp/.X11-unix here\n", c.name);
      continue;
    }
    ASSERT_TRUE(write_file(script, head + c.script));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    std::string why;
    {
      OwnXServer x(script, folder + "/xvfb.log");
      ASSERT_NE(x.display(), "");
      unlink(("/tmp/.X11-unix/X" + x.display().substr(1)).c_str());
      EXPECT_FALSE(x.ready()) << "a server that never answered was handed out";
      why = x.why_not_ready();
      EXPECT_TRUE(has(why, "the X server on '" + x.display() + "' was not ready: ")) << why;
    }
    EXPECT_TRUE(has(why, c.missing)) << why;
    EXPECT_TRUE(has(why, " ms of at most 30000)\n")) << why;
    EXPECT_TRUE(has(why, "Fatal server error: ")) << "the server's log is not shown\n" << why;
  }
}

}  // namespace
