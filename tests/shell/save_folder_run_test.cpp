// The save folder at the start of a run: what a killed writer left of the
// program's own files there is removed, and nothing else, however much a
// user's file looks like one of the writer's temporary names.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

}  // namespace

// The battery RAM and the save slots share the folder here (--save-dir
// saves), so both sweeps of the start go through it.
TEST(SaveFolderRun, TheStartRemovesOnlyTheTemporariesOfTheProgramsOwnFiles) {
  const std::string folder = make_test_folder("save_folder_sweep");
  const int child = ended_pid();
  const std::string dead = std::to_string(child);
  const std::string saves = folder + "/saves";
  std::filesystem::create_directories(saves);
  const std::vector<std::string> theirs = {
      "thesis.file.31337.2.tmp", "budget.2024.file.123456.7.tmp", "notes.state.4242.1.tmp",
      "photo.load.9999.3.tmp",   "report.publish.77777.1.tmp",    "draft.settings.55555.2.tmp",
      "mix.capture.88888.4.tmp", "thesis.file.31337.2.tmp.tmp",
  };
  const std::vector<std::string> ours = {
      "save.srm.sram." + dead + ".1.tmp",
      "slot_2.sav.publish." + dead + ".2.tmp",
      "quicksave.sav.capture." + dead + ".3.tmp.state." + dead + ".4.tmp",
  };
  for (const std::string &n : theirs) ASSERT_TRUE(write_file(saves + "/" + n, "a user's " + n)) << n;
  for (const std::string &n : ours) ASSERT_TRUE(write_file(saves + "/" + n, std::string(100, 'x'))) << n;
  const RunResult r =
      run_brelvar(folder, {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--save-dir", "saves"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const std::string &n : theirs) {
    EXPECT_EQ(read_file(saves + "/" + n), "a user's " + n) << n;
    EXPECT_FALSE(has(r.out, n)) << n << "\n" << r.out;
  }
  for (const std::string &n : ours) {
    EXPECT_FALSE(std::filesystem::exists(saves + "/" + n)) << n;
    EXPECT_TRUE(has(r.out, "[Save] Removed stale temporary file 'saves/" + n + "'")) << n << "\n" << r.out;
  }
}

// A save.srm that is a link is written beside the file it names, so what a
// killed writer left of it lies there (store/game.srm.sram.<pid>.<n>.tmp):
// the start removes those of an ended run, and nothing else in that folder,
// not even the temporaries of save.srm's own name or of a running process.
TEST(SaveFolderRun, TheStartRemovesTheTemporariesBesideALinkedSavesFile) {
  const std::string folder = make_test_folder("save_folder_linked_sweep");
  const int child = ended_pid();
  const std::string dead = std::to_string(child), alive = std::to_string(getpid());
  const std::string store = folder + "/store";
  std::filesystem::create_directories(folder + "/saves");
  std::filesystem::create_directories(store);
  std::filesystem::create_symlink("../store/game.srm", folder + "/saves/save.srm");
  std::vector<std::string> theirs = {
      "thesis.file.31337.2.tmp", "budget.2024.file.123456.7.tmp", "notes.state.4242.1.tmp",
      "photo.load.9999.3.tmp",   "report.publish.77777.1.tmp",    "draft.settings.55555.2.tmp",
      "mix.capture.88888.4.tmp", "thesis.file.31337.2.tmp.tmp",
  };
  theirs.insert(theirs.end(), {
                                  "game.srm.sram." + alive + ".1.tmp",       // a run still going
                                  "save.srm.sram." + dead + ".1.tmp",        // not a name written here
                                  "old_game.srm.sram." + dead + ".1.tmp",    // another file's name
                                  "game.srm.notes.sram." + dead + ".1.tmp",  // the same
                                  "game.srm.sram." + dead + ".1.tmp.keep",   // not a temporary
                              });
  const std::vector<std::string> ours = {"game.srm.sram." + dead + ".1.tmp", "game.srm.sram." + dead + ".2.tmp"};
  for (const std::string &n : theirs) ASSERT_TRUE(write_file(store + "/" + n, "a user's " + n)) << n;
  for (const std::string &n : ours) ASSERT_TRUE(write_file(store + "/" + n, std::string(100, 'x'))) << n;
  const RunResult r = run_brelvar(folder, {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const std::string &n : theirs) {
    EXPECT_EQ(read_file(store + "/" + n), "a user's " + n) << n;
    EXPECT_FALSE(has(r.out, n)) << n << "\n" << r.out;
  }
  for (const std::string &n : ours) {
    EXPECT_FALSE(std::filesystem::exists(store + "/" + n)) << n;
    EXPECT_TRUE(has(r.out, "[Save] Removed stale temporary file 'saves/../store/" + n + "'")) << n << "\n" << r.out;
  }
}

// A guest keeps the session's battery RAM in saves/netplay, and its writer
// leaves its temporaries there: the session's start removes those of an
// ended run, and nothing else there (a running process's, look-alikes),
// whichever way the side became the guest. The guest waits for a host that
// never comes and is stopped.
TEST(SaveFolderRun, AGuestsStartRemovesTheTemporariesInTheNetplayFolder) {
  struct Case {
    const char *what;
    const char *role;  // --netplay
    std::vector<std::pair<std::string, std::string>> env;
  } cases[] = {
      {"--netplay guest", "guest", {}},
      {"--netplay host, made the guest by SNES_NET_SLOT=1", "host", {{"SNES_NET_SLOT", "1"}}},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    const std::string folder = make_test_folder("save_folder_netplay_sweep");
    const int child = ended_pid();
    const std::string dead = std::to_string(child), alive = std::to_string(getpid());
    const std::string netplay = folder + "/saves/netplay";
    std::filesystem::create_directories(netplay);
    const std::vector<std::string> theirs = {
        "save.srm.sram." + alive + ".1.tmp",       // a run still going
        "old_save.srm.sram." + dead + ".1.tmp",    // another file's name
        "save.srm.notes.sram." + dead + ".1.tmp",  // the same
        "save.srm.sram." + dead + ".1.tmp.keep",   // not a temporary
        "thesis.file.31337.2.tmp",
    };
    const std::vector<std::string> ours = {"save.srm.sram." + dead + ".1.tmp", "save.srm.sram." + dead + ".2.tmp"};
    for (const std::string &n : theirs) ASSERT_TRUE(write_file(netplay + "/" + n, "a user's " + n)) << n;
    for (const std::string &n : ours) ASSERT_TRUE(write_file(netplay + "/" + n, std::string(100, 'x'))) << n;
    const uint16_t bind = loopback_free_udp_port(), peer = loopback_free_udp_port(bind);
    const RunResult r = run_brelvar_signalled(
        folder,
        {"--headless", "0", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--netplay", t.role, "--net-bind",
         "127.0.0.1:" + std::to_string(bind), "--net-peer", "127.0.0.1:" + std::to_string(peer)},
        "[Netplay] waiting for the host", SIGTERM, t.env);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    ASSERT_TRUE(has(r.out, "snes_netplay: guest save root -> saves/netplay\n")) << r.out;
    ASSERT_TRUE(has(r.out, "[Netplay] waiting for the host at 127.0.0.1:" + std::to_string(peer))) << r.out;
    for (const std::string &n : theirs) {
      EXPECT_EQ(read_file(netplay + "/" + n), "a user's " + n) << n;
      EXPECT_FALSE(has(r.out, n)) << n << "\n" << r.out;
    }
    for (const std::string &n : ours) {
      EXPECT_FALSE(std::filesystem::exists(netplay + "/" + n)) << n;
      EXPECT_TRUE(has(r.out, "[Save] Removed stale temporary file 'saves/netplay/" + n + "'")) << n << "\n" << r.out;
    }
  }
}
