// Every output refuses a regular file standing at its name that is
// read-only (chmod 444), even for root, whom permissions do not bind: the
// stream outputs at their one open, the whole files at their writer. The
// file keeps its bytes and its mode, the line gives the reason the
// screenshot gives ("the file is read-only: Permission denied"), and the run
// ends with the exit code of the output's kind: 1 for what the command line
// asks for and for the manifest ORVIK_TIER2_MANIFEST names, 0 for the
// traces and logs the environment switches on, which only say so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kKept = "kept as it was\n";
const std::string kReadOnly = "the file is read-only: Permission denied";

using Env = std::vector<std::pair<std::string, std::string>>;

// Puts a read-only file at `path` (its folder made first).
void put_read_only(const std::string &path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(write_file(path, kKept)) << path;
  ASSERT_EQ(chmod(path.c_str(), 0444), 0) << path;
}

// The file at `path` is the read-only one put there.
void expect_kept(const std::string &path) {
  EXPECT_EQ(read_file(path), kKept) << path;
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0444u) << path;
}

}  // namespace

TEST(ReadOnlyOutputs, EachOutputRefusesAReadOnlyFileAndLeavesItAsItWas) {
  struct Case {
    const char *what;
    std::vector<std::string> args;  // beside the run's own
    Env env;
    std::string file;  // the read-only file, in the run's folder
    std::string line;  // on standard error
    int exit_code;
  };
  const Case cases[] = {
      {"the tile list",
       {"--dump-tiles", "tdir"},
       {},
       "tdir/tiles.csv",
       "[HD] Cannot create 'tdir/tiles.csv': " + kReadOnly + "\n",
       1},
      {"the address write log",
       {},
       {{"ORVIK_WLOG_ADDR", "0000:FFFF:w.log"}},
       "w.log",
       "[wlog] cannot open the address write log w.log: " + kReadOnly + " (from ORVIK_WLOG_ADDR)\n",
       0},
      {"the sound dump",
       {},
       {{"ORVIK_DSPOUT", "dsp.raw"}},
       "dsp.raw",
       "[audio] cannot open the sound dump dsp.raw: " + kReadOnly + " (from ORVIK_DSPOUT)\n",
       0},
      {"a work-RAM trace",
       {},
       {{"ORVIK_WRAM_TRACE_FILE", "wram.trace"}},
       "wram.trace",
       "[trace] cannot open the ORVIK_WRAM_TRACE_FILE file wram.trace: " + kReadOnly + "\n",
       0},
      {"the hash log",
       {"--net-hash-log", "hash.log"},
       {},
       "hash.log",
       "[Netplay] 'hash.log': " + kReadOnly + "\n",
       1},
      // A demo run misses the dispatch table at least once in 90 frames.
      {"the dispatch-miss journal",
       {},
       {{"ORVIK_TIER2_JOURNAL", "journal.jsonl"}},
       "journal.jsonl",
       "[tier2] cannot append dispatch-miss journal: journal.jsonl (from ORVIK_TIER2_JOURNAL: " + kReadOnly + ")\n",
       0},
      {"the audio statistics",
       {},
       {{"ORVIK_AUDIO_STATS", "stats.txt"}},
       "stats.txt",
       "[audio] cannot open the audio statistics file stats.txt: " + kReadOnly + " (from ORVIK_AUDIO_STATS)\n",
       0},
      {"a frame dump",
       {"--dump-frames", "0:3"},
       {},
       "f_00002.bmp",
       "[Dump] Cannot create the frame dump 'f_00002.bmp': " + kReadOnly + "\n",
       1},
      {"the state dump's work RAM",
       {"--dump-state", "st"},
       {},
       "st.wram",
       "[Dump] Cannot write st.wram: " + kReadOnly + "\n",
       1},
      {"the coverage manifest",
       {},
       {{"ORVIK_TIER2_MANIFEST", "m.json"}},
       "m.json",
       "[tier2] cannot write coverage manifest: m.json (" + kReadOnly + ")\n",
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = make_test_folder("read_only_output");
    put_read_only(folder + "/" + c.file);
    std::vector<std::string> args = {"--headless", "90", "--rom", kDemoRom, "--config", "c.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Env env = {{"ORVIK_TIER2_MANIFEST", ""}};  // the run's own manifest, unless the row names one
    env.insert(env.end(), c.env.begin(), c.env.end());
    const RunResult r = run_brelvar(folder, args, env);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_TRUE(has(r.err, c.line)) << c.line << r.err;
    expect_kept(folder + "/" + c.file);
  }
}

// The netplay diagnostics of SNES_NET_DIAG, a name the run makes up, at a
// read-only file: the host plays its match, says so, and keeps the file.
TEST(ReadOnlyOutputs, TheNetplayDiagnosticsRefuseAReadOnlyFile) {
  const std::string host_dir = make_test_folder("read_only_diag_host"), guest_dir = make_test_folder("read_only_diag_guest");
  const std::string diag = "saves/netplay/net_diag.jsonl";
  put_read_only(host_dir + "/" + diag);
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  auto side = [&](const char *role, uint16_t bind, uint16_t peer) {
    return std::vector<std::string>{"--headless", "100",       "--rom",    kDemoRom,
                                    "--config",   "c.cfg",     "--netplay", role,
                                    "--net-bind", "127.0.0.1:" + std::to_string(bind),
                                    "--net-peer", "127.0.0.1:" + std::to_string(peer)};
  };
  const int guest = start_program(kProgram, guest_dir, side("guest", gp, hp));
  const RunResult h = run_brelvar(host_dir, side("host", hp, gp), {{"SNES_NET_DIAG", "1"}, {"ORVIK_TIER2_MANIFEST", ""}});
  const RunResult g = finish_program(guest, guest_dir, 60000);
  EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
  ASSERT_TRUE(has(h.out, "[Shutdown] Executed 100 frames total.")) << h.out;  // the match was played
  EXPECT_TRUE(has(h.err, "[Netplay] cannot open the netplay diagnostics " + diag + ": " + kReadOnly +
                             " (from SNES_NET_DIAG)\n"))
      << h.err;
  expect_kept(host_dir + "/" + diag);
  EXPECT_EQ(g.exit_code, 0) << g.err;
}
