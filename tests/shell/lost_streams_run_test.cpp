// Outputs that lose bytes are never lost unseen: the coverage manifest that
// ORVIK_TIER2_MANIFEST names is written before the run says how it ended,
// and fails it; the hash log of --net-hash-log and the netplay diagnostics
// of SNES_NET_DIAG end with their line on a full disk or past a file-size
// limit, and fail the run with the line of their kind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

using Env = std::vector<std::pair<std::string, std::string>>;

// The lines of `text`, without their newlines.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Runs the program with standard output and error both on one pipe, whose
// bytes a thread of this test takes as they come (in the order written), and
// with `file_limit` bytes as the largest file it may write (0: none).
RunResult run_piped(long file_limit, const std::string &folder, const std::vector<std::string> &args, const Env &env,
                    std::string *both) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return RunResult{-1, "", ""};
  const int pid = start_program_limited(file_limit, fds[1], kProgram, folder, args, env);
  close(fds[1]);
  std::thread reader([&] {
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;)
      if (n > 0) both->append(buf, (size_t)n);
      else if (errno != EINTR) break;
  });
  RunResult r = finish_program(pid, folder, 60000);
  reader.join();
  close(fds[0]);
  return r;
}

// The coverage manifest that ORVIK_TIER2_MANIFEST names is written at the
// normal end before the run's last line: one that cannot be written says so
// there and fails the run (exit code 1, with a line of its own); one that is
// written leaves the clean end. Without the variable the manifest of the
// default name is written at exit as on every run.
TEST(LostStreams, TheNamedManifestIsWrittenBeforeTheLastLineAndFailsTheRun) {
  struct Case {
    const char *name;
    const char *manifest;  // ORVIK_TIER2_MANIFEST ("" for the default name)
    int exit_code;
    const char *failure;  // its line, or null when it is written
  };
  const Case cases[] = {
      {"/dev/full", "/dev/full", 1,
       "[tier2] cannot write coverage manifest: /dev/full (it is a character device, not a regular file)"},
      {"a missing folder", "nodir/t.json", 1, "[tier2] cannot write coverage manifest: nodir/t.json ("},
      {"a file", "t.json", 0, nullptr},
      {"the default name", "", 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = make_test_folder("named_manifest");
    std::string both;
    const RunResult r = run_piped(0, folder, {"--headless", "30", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                                  {{"ORVIK_TIER2_MANIFEST", c.manifest}}, &both);
    EXPECT_EQ(r.exit_code, c.exit_code) << both;
    const std::vector<std::string> lines = lines_of(both);
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(has(both, "[Shutdown] Executed 30 frames total.")) << both;  // the run reached its end
    if (c.failure) {
      EXPECT_EQ(lines.back(),
                "[Shutdown] Exit code 1: the coverage manifest that ORVIK_TIER2_MANIFEST names was not written.")
          << both;
      size_t at = 0;
      while (at < lines.size() && lines[at].rfind(c.failure, 0) != 0) at++;
      ASSERT_LT(at, lines.size()) << both;
      EXPECT_LT(at, lines.size() - 1);
      EXPECT_FALSE(has(both, "[Shutdown] Clean exit complete.")) << both;
      EXPECT_EQ(both.find("[tier2] cannot write coverage manifest"),
                both.rfind("[tier2] cannot write coverage manifest"));
    } else {
      EXPECT_EQ(lines.back(), "[Shutdown] Clean exit complete.") << both;
      EXPECT_FALSE(has(both, "[tier2] cannot write coverage manifest")) << both;
      bool found = false;
      for (const auto &e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (*c.manifest ? name == c.manifest : name.rfind("tier2_", 0) == 0) found = true;
      }
      EXPECT_TRUE(found);
    }
  }
}

// Runs that name one manifest at the same time (as the test scripts do) all
// end clean, and what stands there is a whole manifest.
TEST(LostStreams, RunsSharingTheNamedManifestAllEndClean) {
  const std::string shared = make_test_folder("shared_manifest") + "/tier2.json";
  std::vector<std::string> folders;
  std::vector<int> pids;
  for (int i = 0; i < 4; i++) {
    folders.push_back(make_test_folder("shared_manifest_" + std::to_string(i)));
    pids.push_back(start_program(kProgram, folders.back(),
                                 {"--headless", "30", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                                 {{"ORVIK_TIER2_MANIFEST", shared}}));
  }
  for (size_t i = 0; i < pids.size(); i++) {
    const RunResult r = finish_program(pids[i], folders[i], 60000);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
  }
  const std::string text = read_file(shared);
  EXPECT_EQ(text.rfind("{\n  \"schema\": \"orvik tier2 coverage v1\",", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

// A dispatch-miss journal past a file-size limit in bytes below what the
// run writes to it (a demo run's journal is one or two lines of about 330
// bytes) ends at its first failed write with its one line, and the run ends
// with the line of a trace or log that lost bytes.
TEST(LostStreams, AJournalPastAFileSizeLimitEndsWithItsLineAndFailsTheRun) {
  const std::string folder = make_test_folder("journal_limit");
  std::string both;
  const RunResult r =
      run_piped(200, folder, {"--headless", "90", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                {{"ORVIK_TIER2_JOURNAL", "journal.jsonl"}, {"ORVIK_TIER2_MANIFEST", ""}}, &both);
  EXPECT_EQ(r.exit_code, 1) << both;
  ASSERT_TRUE(has(both, "[Shutdown] Executed 90 frames total.")) << both;
  const std::string text = "\n" + both;
  const std::string line =
      "\n[tier2] failed appending dispatch-miss journal: journal.jsonl (File too large); it stops here\n";
  EXPECT_TRUE(has(text, line)) << both;
  EXPECT_EQ(text.find("dispatch-miss journal"), text.rfind("dispatch-miss journal")) << both;
  EXPECT_TRUE(has(text, "\n[Shutdown] Exit code 1: a trace or log the environment named lost bytes.\n")) << both;
  EXPECT_LE(read_file(folder + "/journal.jsonl").size(), 200u);
}

// A host's --net-hash-log and SNES_NET_DIAG outputs that lose bytes (on a
// full disk, past a file-size limit in bytes below what the match writes)
// end with their line, and the run ends with the line of their kind; the
// diagnostics, a name the run makes up, are never written through a link.
TEST(LostStreams, NetplayOutputsThatLoseBytesEndWithTheirLineAndFailTheRun) {
  struct Case {
    const char *name;
    std::vector<std::string> args;  // the host's, beside the match's own
    Env env;
    std::function<void(const std::string &folder)> setup;  // may be empty
    long file_limit;
    int exit_code;
    std::string line;      // on the host's standard error
    std::string shutdown;  // the host's line of the loss, or "" when none
  };
  const std::string kAsked = "[Shutdown] Exit code 1: an output the command line asked for could not be written.";
  const std::string kTraces = "[Shutdown] Exit code 1: a trace or log the environment named lost bytes.";
  const std::string kDiag = "saves/netplay/net_diag.jsonl";
  const Case cases[] = {
      {"hash log on a full disk",
       {"--net-hash-log", "/dev/full"},
       {},
       nullptr,
       0,
       1,
       "[Netplay] cannot write the --net-hash-log file /dev/full: No space left on device; it stops here",
       kAsked},
      // 100 frames of about 20 bytes each.
      {"hash log past a file-size limit",
       {"--net-hash-log", "hash.log"},
       {},
       nullptr,
       1000,
       1,
       "[Netplay] cannot write the --net-hash-log file hash.log: File too large; it stops here",
       kAsked},
      // A summary line and a status line of about 400 bytes each.
      {"diagnostics past a file-size limit",
       {},
       {{"SNES_NET_DIAG", "1"}},
       nullptr,
       600,
       1,
       "[Netplay] cannot write the netplay diagnostics " + kDiag + ": File too large; it stops here",
       kTraces},
      {"diagnostics at a link to a full disk",
       {},
       {{"SNES_NET_DIAG", "1"}},
       [](const std::string &folder) {
         std::filesystem::create_directories(folder + "/saves/netplay");
         std::filesystem::create_symlink("/dev/full", folder + "/saves/netplay/net_diag.jsonl");
       },
       0,
       0,
       "[Netplay] cannot open the netplay diagnostics " + kDiag + ": it is a symbolic link (from SNES_NET_DIAG)",
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (has(c.name, "full disk") && access("/dev/full", W_OK) != 0) continue;  // no /dev/full here
    const std::string host_dir = make_test_folder("lost_streams_host"), guest_dir = make_test_folder("lost_streams_guest");
    if (c.setup) c.setup(host_dir);
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    auto side = [&](const char *role, uint16_t bind, uint16_t peer) {
      return std::vector<std::string>{"--headless",  "100",
                                      "--rom",       kDemoRom,
                                      "--config",    "zolt_native.cfg",
                                      "--netplay",   role,
                                      "--net-bind",  "127.0.0.1:" + std::to_string(bind),
                                      "--net-peer",  "127.0.0.1:" + std::to_string(peer)};
    };
    std::vector<std::string> host_args = side("host", hp, gp);
    host_args.insert(host_args.end(), c.args.begin(), c.args.end());
    // The host's manifest has the default name: the limit would fail the
    // shared one as well.
    Env host_env = c.env;
    host_env.push_back({"ORVIK_TIER2_MANIFEST", ""});
    const int guest = start_program(kProgram, guest_dir, side("guest", gp, hp));
    std::string both;
    const RunResult h = run_piped(c.file_limit, host_dir, host_args, host_env, &both);
    const RunResult g = finish_program(guest, guest_dir, 60000);
    EXPECT_EQ(h.exit_code, c.exit_code) << both;
    ASSERT_TRUE(has(both, "[Shutdown] Executed 100 frames total.")) << both;  // the match was played
    const std::string text = "\n" + both;
    EXPECT_TRUE(has(text, "\n" + c.line + "\n")) << both;
    EXPECT_EQ(text.find(c.line), text.rfind(c.line)) << "said more than once";
    // The line of the loss's own kind, and never the other's.
    for (const std::string &kind : {kAsked, kTraces}) {
      EXPECT_EQ(has(text, "\n" + kind + "\n"), kind == c.shutdown) << kind << "\n" << both;
    }
    EXPECT_EQ(g.exit_code, 0) << g.err;
  }
}

}  // namespace
