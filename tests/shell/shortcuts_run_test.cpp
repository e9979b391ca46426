// The program's --match-action, campaign autosave and --continue on a
// cartridge that walks through the game states the shortcuts and the
// checkpoint detection watch (readings/shortcut_cart.s); each effect is read
// back from the work RAM the run dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

// The walking cartridge; `campaign` selects the cup campaign walk.
std::vector<uint8_t> walk_cart(bool campaign) {
  CartBuilder cart(CartBuilder::kLoRom, 0x8000);
  put_reading(&cart, "shortcut_cart");
  cart.put(0x809000, {(uint8_t)(campaign ? 1 : 0)});
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.title("SHORTCUT WALK").build();
}

struct Walk {
  std::string folder;
  explicit Walk(const std::string &name, bool campaign = false) : folder(make_test_folder(name)) {
    const std::vector<uint8_t> rom = walk_cart(campaign);
    write_file(folder + "/walk.sfc", std::string(rom.begin(), rom.end()));
    // CASUAL rules: time 0, difficulty 0, every switch off.
    write_file(folder + "/zolt_native.cfg", "match_preset=2\n");
  }
  RunResult run(int frames, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--rom",        "walk.sfc", "--config",   "zolt_native.cfg",
                                     "--save-dir",   "saves",    "--headless", std::to_string(frames),
                                     "--dump-state", "end"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_brelvar(folder, args);
  }
  uint16_t word(uint32_t address) {
    const std::string w = read_file(folder + "/end.wram");
    if (w.size() != 0x20000) return 0xFFFF;
    return (uint16_t)((uint8_t)w[address] | (uint8_t)w[address + 1] << 8);
  }
};

TEST(ShortcutsRun, EachMatchActionRestoresItsMoment) {
  struct Case {
    const char *name;
    std::vector<std::string> actions;
    uint16_t frame_word;  // F after 45 frames
    uint16_t ticks;       // match ticks after 45 frames
  } cases[] = {
      {"no action", {}, 45, 26},
      {"rematch: the exhibition kick-off (F 20)", {"40:rematch"}, 25, 6},
      {"restart match: the current match's kick-off", {"40:restart-match"}, 25, 6},
      {"drill marked at F 30, restarted", {"30:mark-drill", "40:restart-drill"}, 35, 16},
      {"back to the main menu boundary (F 1)", {"40:back-main"}, 6, 0},
      {"start with rules: the set-up (F 10)", {"40:start-rules"}, 15, 0},
      {"favourite saved, then played", {"38:save-favorite", "40:play-favorite"}, 15, 0},
  };
  for (const Case &c : cases) {
    Walk w("shortcuts_run");
    std::vector<std::string> extra;
    for (const std::string &a : c.actions) {
      extra.push_back("--match-action");
      extra.push_back(a);
    }
    const RunResult r = w.run(45, extra);
    ASSERT_EQ(r.exit_code, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(w.word(0x0010), c.frame_word) << c.name;
    EXPECT_EQ(w.word(0x0020), c.ticks) << c.name;
    for (const std::string &a : c.actions) {
      const std::string line =
          "[MatchAction] frame=" + a.substr(0, a.find(':')) + " action=" + a.substr(a.find(':') + 1);
      EXPECT_NE(r.out.find(line), std::string::npos) << c.name << ": " << line;
    }
    // The set-up snapshot was taken after the CASUAL rules went into both
    // copies of the game's settings.
    // (The main-menu boundary was taken before.)
    const uint32_t switches[8] = {0x1E4A, 0x1F92, 0x1E50, 0x1F98, 0x1E52, 0x1F9A, 0x1E64, 0x1FE0};
    const uint16_t expected = c.frame_word > 9 ? 1 : 0;
    for (uint32_t a : switches) EXPECT_EQ(w.word(a), expected) << c.name << " $" << std::hex << a;
    EXPECT_NE(r.err.find("[Match] setup frame=9"), std::string::npos) << c.name;
    EXPECT_NE(r.err.find("[Match] kickoff frame=19"), std::string::npos) << c.name;
  }
}

TEST(ShortcutsRun, RefusedActionsEndTheRunWithTheirReason) {
  struct Case {
    const char *name;
    std::vector<std::string> actions;
    const char *message;
  } cases[] = {
      {"rematch before any kick-off", {"--match-action", "5:rematch"}, "No exhibition checkpoint captured yet"},
      {"a second restore before a healthy frame",
       {"--match-action", "40:rematch", "--match-action", "40:rematch"},
       "Wait for a healthy exhibition frame"},
      {"drill outside a match", {"--match-action", "12:mark-drill"}, "Mark a drill during a live exhibition"},
      {"no favourite yet", {"--match-action", "40:play-favorite"}, "Save file unavailable"},
  };
  for (const Case &c : cases) {
    Walk w("shortcuts_refused");
    const RunResult r = w.run(45, c.actions);
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_NE(r.err.find(std::string("[FATAL ERROR] ") + c.message), std::string::npos) << c.name << "\n" << r.err;
  }
}

TEST(ShortcutsRun, FavouriteOutlivesTheRun) {
  Walk w("shortcuts_favourite");
  ASSERT_EQ(w.run(45, {"--match-action", "38:save-favorite"}).exit_code, 0);
  // From the title-side main menu of a new run: back to the saved set-up.
  const RunResult r = w.run(10, {"--match-action", "5:play-favorite"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(w.word(0x0010), 15);
}

// The campaign autosave is a file the run keeps: an output named over it is
// refused at start-up and the autosave keeps its bytes, while --continue
// reads it and the next autosave replaces it, its own step.
TEST(ShortcutsRun, CampaignAutosaveIsNoOutputsFile) {
  Walk w("campaign_roles", true);
  ASSERT_EQ(w.run(30, {}).exit_code, 0);
  std::string autosave;
  for (const auto &e : std::filesystem::recursive_directory_iterator(w.folder + "/saves/campaigns"))
    if (e.path().filename() == "campaign.sav") autosave = e.path().string();
  ASSERT_FALSE(autosave.empty());
  const std::string name = autosave.substr(w.folder.size() + 1), before = read_file(autosave);
  const RunResult refused = w.run(5, {"--continue", "--graphics-report", name});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("[Report] Cannot create graphics report '" + name +
                             "': it is a campaign autosave this run keeps\n"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(read_file(autosave), before);
  const RunResult resumed = w.run(30, {"--continue"});
  EXPECT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("[Continue] Campaign autosave loaded"), std::string::npos) << resumed.out;
}

TEST(ShortcutsRun, CampaignAutosaveAndContinue) {
  Walk w("campaign_continue", true);
  RunResult none = w.run(5, {"--continue"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.err.find("[Continue] No usable checkpoint"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("[FATAL ERROR] No recoverable campaign save"), std::string::npos) << none.err;

  // F 10 is seen first, F 11 confirms: one autosave, after frame 10.
  RunResult first = w.run(30, {});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::string campaigns = w.folder + "/saves/campaigns";
  RunResult listing = run_program("/usr/bin/find", w.folder, {campaigns, "-name", "campaign*.sav"});
  EXPECT_NE(listing.out.find("/campaign.sav"), std::string::npos) << listing.out;
  EXPECT_EQ(listing.out.find("campaign.1.sav"), std::string::npos) << "a second autosave of the same checkpoint";

  RunResult resumed = w.run(5, {"--continue"});
  ASSERT_EQ(resumed.exit_code, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("[Continue] Campaign autosave loaded"), std::string::npos) << resumed.out;
  EXPECT_EQ(w.word(0x0010), 16);  // saved after F 11, five frames more
  EXPECT_EQ(w.word(0x1648), 4);
  // The loaded checkpoint is the detector's baseline, not a new autosave.
  listing = run_program("/usr/bin/find", w.folder, {campaigns, "-name", "campaign*.sav"});
  EXPECT_EQ(listing.out.find("campaign.1.sav"), std::string::npos) << listing.out;
}

}  // namespace

namespace {

// A "ZOLT" legacy slot file (197,728 bytes) holding raw memories; the
// program loads it into the running machine once confirmed.
TEST(LegacySlotRun, ZoltFileLoadsIntoTheRunningProgram) {
  Walk w("legacy_slot");
  std::string file(197728, '\0');
  memcpy(&file[0], "ZOLT", 4);
  file[4] = 2;
  memcpy(&file[30], "Old save", 8);
  std::string wram(0x20000, '\0');
  // The walk's match at F 30 with 11 ticks, and a marker the walk never writes.
  wram[0x0010] = 30;
  wram[0x0020] = 11;
  wram[0x0032] = 6;
  wram[0x0070] = 8;
  wram[0x1234] = 0x5A;
  memcpy(&file[62], wram.data(), wram.size());
  std::filesystem::create_directories(w.folder + "/saves");
  ASSERT_TRUE(write_file(w.folder + "/saves/quicksave.sav", file));

  const RunResult refused = w.run(3, {"--load-state", "0"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("[FATAL ERROR] Compatibility unknown: confirm legacy load"), std::string::npos)
      << refused.err;

  const RunResult r = w.run(3, {"--load-state", "0", "--allow-legacy-save"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("[Save] Loaded state from"), std::string::npos) << r.out;
  EXPECT_EQ(w.word(0x0010), 33);
  EXPECT_EQ(w.word(0x0020), 14);
  EXPECT_EQ(w.word(0x1234) & 0xFF, 0x5A);
}

}  // namespace

namespace {

// The export at shutdown on a cartridge that is not the retail one (the
// import's refusals are the start-up tests').
TEST(PasswordRun, ExportRefusedByTheRetailCheck) {
  Walk w("password_export");
  const RunResult r = w.run(5, {"--export-password-symbols", "out.bin"});
  // A failed output, after the normal shutdown.
  EXPECT_EQ(r.exit_code, 1);
  // The password's message names the file that was not written.
  EXPECT_NE(
      r.err.find("[Report] Unsupported cartridge for retail passwords (no password exported to 'out.bin')\n"),
      std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("[Shutdown] Exit code 1: "), std::string::npos) << r.out;
  EXPECT_EQ(read_file(w.folder + "/out.bin"), "");
}

}  // namespace
