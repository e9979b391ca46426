// Mod packs at start-up in the running program: the mods folder is scanned,
// the packs named by `active_mod_packs` are patched into the cartridge image
// before the machine starts, a broken pack is reported while the others
// still apply, and the status line is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/process.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

TEST(ModsStartup, EnabledPackIsPatchedBeforeTheMachineStarts) {
  std::string folder = make_test_folder("mods_startup");
  // The demo cartridge padded to hold the roster tables (which start well
  // beyond its 32 KiB); the padding is never reached by its code.
  std::string rom = read_file(kDemoRom);
  ASSERT_EQ(rom.size(), 32768u);
  rom.resize(0x60000, '\0');
  ASSERT_TRUE(write_file(folder + "/big.sfc", rom));
  std::filesystem::create_directories(folder + "/packs");
  ASSERT_TRUE(write_file(folder + "/packs/alpha.json", R"({
    // enabled through the settings
    "name": "Alpha",
    "teams": [{"team_id": 9, "name": "Nines", "players": [{"name": "Tim", "speed": 90}]}]
  })"));
  ASSERT_TRUE(write_file(folder + "/packs/beta.json",
                         R"({"name": "Beta", "teams": [{"team_id": 4, "players": [{"name": "Off"}]}]})"));
  ASSERT_TRUE(write_file(folder + "/packs/broken.json", "{\"name\": \"Broken\",\n\"teams\": [}"));
  ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "active_mod_packs=Alpha\n"));

  RunResult r = run_brelvar(
      folder, {"--headless", "2", "--rom", "big.sfc", "--config", "zolt_native.cfg", "--mods-dir", "packs"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "[ModLoader] Scanning for mod packages in 'packs'...\n")) << r.out;
  EXPECT_TRUE(has(r.out, "[ModLoader] Loaded pack 'Alpha' (1 teams, 0 stadiums) from 'packs/alpha.json'\n"));
  EXPECT_TRUE(has(r.out, "[ModLoader] 2 pack(s) available.\n"));
  EXPECT_TRUE(has(r.err, "[ModLoader] broken.json line 2: expected an object\n")) << r.err;
  EXPECT_TRUE(has(r.out, "[ModLoader] Patched team 9 'Nines' (1 players)\n")) << r.out;
  EXPECT_FALSE(has(r.out, "Patched team 4")) << r.out;
  EXPECT_TRUE(has(r.out, "[ModLoader] Mods: 1 FAILED - broken.json line 2: expected an object\n")) << r.out;
  // The image is patched before the machine is made from it.
  size_t patched = r.out.find("Patched team 9");
  size_t machine = r.out.find("[Init] SnesInit succeeded");
  ASSERT_NE(machine, std::string::npos) << r.out;
  EXPECT_LT(patched, machine);
  // The enabled list is kept in the settings.
  EXPECT_TRUE(has(read_file(folder + "/zolt_native.cfg"), "active_mod_packs=Alpha\n"));
}

// A stadium profile with its own scenery file (and a stadium-local HD tile)
// is accepted at start-up; a scenery file that names a file outside its
// pack stops the program before the machine starts.
TEST(ModsStartup, StadiumSceneryLoadsOrStopsTheStart) {
  std::string folder = make_test_folder("mods_scenery");
  ASSERT_TRUE(write_stadium_pack(folder, "zolt_native.cfg"));
  const std::vector<std::string> args = {"--headless",      "1",          "--rom", kDemoRom, "--config",
                                         "zolt_native.cfg", "--mods-dir", "packs"};
  RunResult r = run_brelvar(folder, args);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(has(r.err, "FATAL")) << r.err;

  ASSERT_TRUE(write_file(folder + "/packs/art/scenery.json", scenery_json(0, R"(, "palette": "../s.json")")));
  r = run_brelvar(folder, args);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, "[ModLoader] Stadium 2: palette file '../s.json' is not a plain relative path")) << r.err;
  EXPECT_TRUE(has(r.err, "[FATAL ERROR] Invalid stadium profile resources")) << r.err;
  EXPECT_FALSE(has(r.out, "[Init] SnesInit succeeded")) << r.out;
}

TEST(ModsStartup, NoPacksMeansVanilla) {
  std::string folder = make_test_folder("mods_vanilla");
  RunResult r = run_brelvar(folder, {"--headless", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "[ModLoader] Scanning for mod packages in 'mods'...\n")) << r.out;
  EXPECT_TRUE(has(r.out, "[ModLoader] 0 pack(s) available.\n"));
  EXPECT_TRUE(has(r.out, "[ModLoader] Mods: none enabled (vanilla)\n")) << r.out;
}

}  // namespace
