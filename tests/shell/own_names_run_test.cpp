// The files whose names a run makes up inside a folder (the headless
// snapshots, the frame dumps, the tile dump's tiles.csv and tile pictures)
// are never written through a symbolic link planted at the name: the file
// is skipped with its line, and what the link names stays byte for byte as
// it was. A path the user names whole (--screenshot FILE) still follows a
// link. A hard link at such a name keeps its other names as they were, and
// a second tile dump into a folder keeps the pictures already there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace {

namespace fs = std::filesystem;

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

TEST(OwnNames, LinksAtTheNamesARunMakesUpAreRefused) {
  const std::string folder = make_test_folder("own_names");
  // A first run learns the name of one dumped tile picture.
  RunResult first = run_brelvar(
      folder, {"--headless", "6", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--dump-tiles", "learn"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  std::string tile;
  for (const auto &e : fs::directory_iterator(folder + "/learn"))
    if (e.path().extension() == ".bmp") tile = e.path().filename().string();
  ASSERT_FALSE(tile.empty());

  struct Planted {
    std::string link;    // the name the run makes up (or the user names)
    std::string target;  // what the link names
    bool exists;         // the target is a user's file (else the link dangles)
  };
  const std::vector<Planted> planted = {
      {"test_step_0120.bmp", "notes_1.txt", true}, {"f_00001.bmp", "notes_2.txt", true},
      {"f_00002.bmp", "made_up.bmp", false},       {"tiles/tiles.csv", "../notes_3.txt", true},
      {"tiles/" + tile, "../notes_4.txt", true},
  };
  fs::create_directories(folder + "/tiles");
  for (const Planted &p : planted) {
    if (p.exists) {
      ASSERT_TRUE(write_file(folder + "/" + fs::path(p.link).parent_path().string() + "/" + p.target,
                             "a user's file: " + p.target + "\n"));
    }
    ASSERT_EQ(symlink(p.target.c_str(), (folder + "/" + p.link).c_str()), 0) << p.link;
  }
  ASSERT_TRUE(write_file(folder + "/shot_target.bmp", "to be replaced"));
  ASSERT_EQ(symlink("shot_target.bmp", (folder + "/shot.bmp").c_str()), 0);

  RunResult r = run_brelvar(folder, {"--headless", "120", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--dump-frames", "1:2", "--dump-tiles", "tiles", "--screenshot", "shot.bmp"});
  // The refused frame dumps were asked for: the run ends as a failure, after
  // the normal shutdown.
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: an output the command line asked for could not be written."))
      << r.out;
  for (const Planted &p : planted) {
    const std::string link = folder + "/" + p.link;
    const std::string target = fs::path(link).parent_path().string() + "/" + p.target;
    EXPECT_TRUE(fs::is_symlink(link)) << p.link;
    if (p.exists) {
      EXPECT_EQ(read_file(target), "a user's file: " + p.target + "\n") << p.link;
    } else {
      EXPECT_FALSE(fs::exists(target)) << p.link;
    }
  }
  const char *kLink = "': it is a symbolic link\n";
  EXPECT_TRUE(has(r.err, "[Screenshot] Cannot create 'test_step_0120.bmp" + std::string(kLink))) << r.err;
  EXPECT_TRUE(has(r.err, "[Dump] Cannot create the frame dump 'f_00001.bmp" + std::string(kLink))) << r.err;
  EXPECT_TRUE(has(r.err, "[Dump] Cannot create the frame dump 'f_00002.bmp" + std::string(kLink))) << r.err;
  EXPECT_TRUE(has(r.err, "[HD] Cannot create 'tiles/tiles.csv" + std::string(kLink))) << r.err;
  EXPECT_TRUE(has(r.err, "[HD] Cannot write the dumped tile 'tiles/" + tile + "' (it is a symbolic link)")) << r.err;
  // The other tiles are dumped as usual.
  int pictures = 0;
  for (const auto &e : fs::directory_iterator(folder + "/tiles"))
    pictures += e.path().extension() == ".bmp" && !fs::is_symlink(e.path());
  EXPECT_GT(pictures, 0);
  // The path the user named is written through its link.
  Bmp shot;
  EXPECT_TRUE(fs::is_symlink(folder + "/shot.bmp"));
  EXPECT_TRUE(read_bmp(folder + "/shot_target.bmp", &shot));
}

// The names of the tile pictures in a dump folder.
std::set<std::string> tile_pictures(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().extension() == ".bmp") names.insert(e.path().filename().string());
  return names;
}

// The keys listed in a tiles.csv, after its header.
std::vector<std::string> csv_keys(const std::string &path) {
  std::istringstream in(read_file(path));
  std::string line;
  std::vector<std::string> keys;
  std::getline(in, line);
  EXPECT_EQ(line, "tile,bpp,first_frame");
  while (std::getline(in, line)) keys.push_back(line.substr(0, line.find(',')));
  return keys;
}

// A hard link at a name the run makes up (a user's file with a second name
// there, as a backup tree made with "cp -al" has) keeps its other name byte
// for byte: the run replaces the name instead of writing into the file.
TEST(OwnNames, HardLinksAtTheNamesARunMakesUpKeepTheirOtherNames) {
  const std::string folder = make_test_folder("own_names_hard");
  RunResult first = run_brelvar(
      folder, {"--headless", "6", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--dump-tiles", "tiles"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::set<std::string> tiles = tile_pictures(folder + "/tiles");
  ASSERT_FALSE(tiles.empty());
  const std::string tile = "tiles/" + *tiles.begin();
  const std::vector<std::string> names = {"test_step_0120.bmp", "f_00001.bmp", "tiles/tiles.csv", tile};
  fs::create_directories(folder + "/docs");
  for (size_t i = 0; i < names.size(); i++) {
    const std::string user = folder + "/docs/thesis_" + std::to_string(i) + ".txt";
    ASSERT_TRUE(write_file(user, "chapter " + std::to_string(i) + " of a thesis\n"));
    fs::remove(folder + "/" + names[i]);
    ASSERT_EQ(link(user.c_str(), (folder + "/" + names[i]).c_str()), 0) << names[i];
  }
  RunResult r = run_brelvar(folder, {"--headless", "120", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--dump-frames", "1:1", "--dump-tiles", "tiles"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  for (size_t i = 0; i < names.size(); i++) {
    EXPECT_EQ(read_file(folder + "/docs/thesis_" + std::to_string(i) + ".txt"),
              "chapter " + std::to_string(i) + " of a thesis\n")
        << names[i];
  }
  // The run's own files are there, new; the tile picture (a regular file
  // already in the folder) is kept as it is.
  Bmp snapshot, frame;
  EXPECT_TRUE(read_bmp(folder + "/test_step_0120.bmp", &snapshot));
  EXPECT_TRUE(read_bmp(folder + "/f_00001.bmp", &frame));
  const std::vector<std::string> keys = csv_keys(folder + "/tiles/tiles.csv");
  EXPECT_FALSE(keys.empty());
  EXPECT_EQ(read_file(folder + "/" + tile), "chapter 3 of a thesis\n");
}

// The state dump's files are named by the run from the base: a hard link at
// BASE.wram keeps its other name byte for byte (the run puts a new file in
// its place), a symbolic link at BASE.ppu is refused with its line and what
// it names stays, and the refused output makes the exit code 1.
TEST(OwnNames, TheStateDumpReplacesItsNamesAndRefusesALink) {
  const std::string folder = make_test_folder("own_names_dump_state");
  fs::create_directories(folder + "/docs");
  ASSERT_TRUE(write_file(folder + "/docs/notes.txt", "abc"));
  ASSERT_EQ(link((folder + "/docs/notes.txt").c_str(), (folder + "/d.wram").c_str()), 0);
  ASSERT_TRUE(write_file(folder + "/docs/plan.txt", "a user's plan\n"));
  ASSERT_EQ(symlink("docs/plan.txt", (folder + "/d.ppu").c_str()), 0);
  RunResult r = run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--dump-state", "d"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(has(r.out, "[CPU] S=")) << r.out;
  // (Compared whole but not printed: a file written through would hold the dump.)
  EXPECT_TRUE(read_file(folder + "/docs/notes.txt") == "abc") << fs::file_size(folder + "/docs/notes.txt");
  EXPECT_FALSE(fs::is_symlink(folder + "/d.wram"));
  EXPECT_EQ(fs::file_size(folder + "/d.wram"), 131072u);
  EXPECT_EQ(fs::hard_link_count(folder + "/docs/notes.txt"), 1u);
  EXPECT_TRUE(fs::is_symlink(folder + "/d.ppu"));
  EXPECT_EQ(read_file(folder + "/docs/plan.txt"), "a user's plan\n");
  EXPECT_TRUE(has(r.err, "[Dump] Cannot write d.ppu: it is a symbolic link\n")) << r.err;
  // A second dump replaces the run's own files as they stand.
  fs::remove(folder + "/d.ppu");
  RunResult again = run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                         "--dump-state", "d"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(fs::file_size(folder + "/d.wram"), 131072u);
  EXPECT_GT(fs::file_size(folder + "/d.ppu"), 0u);
}

// What a killed run left of the temporaries of the names it makes up (the
// snapshots and frame dumps and a coverage manifest of the default name in
// the working folder, the tile pictures in the dump folder, the state dump)
// goes at the next start. A name that only looks like one of them (another
// width of number, another case, another extension, a tile's name in the
// working folder, a frame picture's in the tile folder), a user's file in
// the temporary form, and one whose process still runs all stay.
TEST(OwnNames, TheStartRemovesTheTemporariesOfTheNamesARunMakesUp) {
  const std::string folder = make_test_folder("own_names_sweep");
  const int child = ended_pid();
  const std::string dead = std::to_string(child), alive = std::to_string(getpid());
  const std::string t = ".file." + dead + ".7.tmp";
  fs::create_directories(folder + "/tiles");
  struct Planted {
    std::string name;
    std::string tag;  // the line that names its removal; "" when it stays
  };
  const std::vector<Planted> planted = {
      {"test_step_0120.bmp" + t, "Screenshot"},
      {"test_step_12240.bmp" + t, "Screenshot"},
      {"test_step_0120.bmp.file." + dead + ".3.tmp.tmp", "Screenshot"},
      {"f_00001.bmp" + t, "Screenshot"},
      {"f_123456.bmp" + t, "Screenshot"},
      {"tier2_demo_20261230T231500Z_p" + dead + ".json" + t, "tier2"},
      {"tier2__20261230T231500Z_p4242.json" + t, "tier2"},
      {"tier2_strikerion_96__20250101T000000Z_p77.json" + t, "tier2"},
      {"tiles/0123456789abcdef.bmp" + t, "HD"},
      {"d.wram" + t, "Dump"},
      {"d.ppu" + t, "Dump"},
      // Stay: look-alikes of the names, users' files, a running process's.
      {"test_step_120.bmp" + t, ""},
      {"test_step_00120.bmp" + t, ""},
      {"test_step_0120.BMP" + t, ""},
      {"test_step_0120.png" + t, ""},
      {"test_step_0120.bmp.bak" + t, ""},
      {"my_test_step_0120.bmp" + t, ""},
      {"test_step_0x12.bmp" + t, ""},
      {"f_0001.bmp" + t, ""},
      {"f_00001.bmp.notes" + t, ""},
      {"tier2_Demo_20261230T231500Z_p12.json" + t, ""},
      {"tier2_demo_2026_p12.json" + t, ""},
      {"tier2_demo_20261230T231500Z_p12.json.bak" + t, ""},
      {"tier2_demo_20261230T231500Z.json" + t, ""},
      {"0123456789abcdef.bmp" + t, ""},
      {"tiles/0123456789ABCDEF.bmp" + t, ""},
      {"tiles/0123456789abcde.bmp" + t, ""},
      {"tiles/test_step_0120.bmp" + t, ""},
      {"tiles/tiles.csv" + t, ""},
      {"test_step_0240.bmp.file." + alive + ".1.tmp", ""},
      {"thesis.file.31337.2.tmp", ""},
      {"budget.2024.file.123456.7.tmp", ""},
      {"notes.state.4242.1.tmp", ""},
      {"photo.load.9999.3.tmp", ""},
      {"report.publish.77777.1.tmp", ""},
      {"draft.settings.55555.2.tmp", ""},
      {"mix.capture.88888.4.tmp", ""},
      {"thesis.file.31337.2.tmp.tmp", ""},
  };
  for (const Planted &p : planted) ASSERT_TRUE(write_file(folder + "/" + p.name, "kept: " + p.name)) << p.name;
  RunResult r = run_brelvar(folder, {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--dump-tiles", "tiles", "--dump-state", "d"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const Planted &p : planted) {
    SCOPED_TRACE(p.name);
    const std::string shown = p.name.compare(0, 6, "tiles/") == 0 ? p.name : "./" + p.name;
    if (p.tag.empty()) {
      EXPECT_EQ(read_file(folder + "/" + p.name), "kept: " + p.name);
      EXPECT_FALSE(has(r.out, "'" + shown + "'")) << r.out;
    } else {
      EXPECT_FALSE(fs::exists(folder + "/" + p.name));
      EXPECT_TRUE(has(r.out, "[" + p.tag + "] Removed stale temporary file '" + shown + "'\n")) << r.out;
    }
  }
}

// The pack maker's round: dump, repaint a picture (here a 64 x 64 one in
// place of the 8 x 8 original), dump again to catch more tiles. The second
// dump keeps every picture already in the folder as it is, still lists its
// tile in tiles.csv (written afresh) and says once how many it kept.
TEST(TileDump, ASecondDumpKeepsThePicturesAlreadyInTheFolder) {
  const std::string folder = make_test_folder("tile_dump_again");
  const std::vector<std::string> args = {"--headless",   "6",   "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                         "--dump-tiles", "pack"};
  RunResult first = run_brelvar(folder, args);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_FALSE(has(first.out, "were kept as they are")) << first.out;
  const std::set<std::string> before = tile_pictures(folder + "/pack");
  ASSERT_FALSE(before.empty());
  const std::string edited = *before.begin();
  // A repainted picture, 64 x 64 pixels.
  const std::vector<uint8_t> bytes = make_bmp(64, -64, 32, 7);
  const std::string big(bytes.begin(), bytes.end());
  ASSERT_TRUE(write_file(folder + "/pack/" + edited, big));
  const std::string untouched = *before.rbegin();
  const std::string original = read_file(folder + "/pack/" + untouched);

  RunResult second = run_brelvar(folder, args);
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(read_file(folder + "/pack/" + edited), big);
  EXPECT_EQ(read_file(folder + "/pack/" + untouched), original);
  const std::vector<std::string> keys = csv_keys(folder + "/pack/tiles.csv");
  const std::string edited_key = edited.substr(0, edited.size() - 4);
  EXPECT_NE(std::find(keys.begin(), keys.end(), edited_key), keys.end()) << edited_key;
  int kept = 0;
  for (const std::string &k : keys) kept += before.count(k + ".bmp") ? 1 : 0;
  ASSERT_GT(kept, 0);
  const std::string line =
      "[HD] " + std::to_string(kept) + " tile picture(s) already in 'pack' were kept as they are.\n";
  EXPECT_TRUE(has(second.out, line)) << line << second.out;
  size_t said = 0;
  for (size_t at = second.out.find("were kept as they are"); at != std::string::npos;
       at = second.out.find("were kept as they are", at + 1))
    said++;
  EXPECT_EQ(said, 1u);
}

// A tile picture the dump never wrote by the end of the run is lost to the
// pack being made: the run ends with exit code 1 and says how many, each
// tile counted once however often it was tried. Under a file-size limit
// below a picture's size (the settings kept out of it by being read-only)
// no picture is written and every tile the dump met is lost; a folder at
// one picture's name loses that one, and so does a link there to the
// cartridge, refused for its role. Standard output and error are a pipe,
// which the limit does not hold.
TEST(TileDump, PicturesNeverWrittenCountInTheExitCode) {
  const std::string learn = make_test_folder("tile_dump_lost_learn");
  const RunResult first = run_brelvar(
      learn, {"--headless", "60", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--dump-tiles", "tiles"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::set<std::string> met = tile_pictures(learn + "/tiles");
  ASSERT_GT(met.size(), 1u);
  const std::string taken = *met.begin();

  struct Case {
    const char *what;
    long file_limit;  // bytes (0: none)
    bool folder_at_picture;
    bool cartridge_at_picture;  // a symbolic link to the cartridge
    size_t lost;
    const char *why;  // of the dump's one failure line
  };
  const Case cases[] = {
      {"a file-size limit of 200 bytes, the settings read-only", 200, false, false, met.size(), "File too large"},
      {"a folder at one picture's name", 0, true, false, 1, "it is a folder"},
      {"a link to the cartridge at one picture's name", 0, false, true, 1, "it is the cartridge this run reads"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    const std::string folder = make_test_folder("tile_dump_lost");
    ASSERT_TRUE(write_file(folder + "/ro.cfg", "master_volume=50\n"));
    ASSERT_EQ(chmod((folder + "/ro.cfg").c_str(), 0444), 0);
    fs::create_directories(folder + "/tiles");
    if (t.folder_at_picture) fs::create_directories(folder + "/tiles/" + taken);
    if (t.cartridge_at_picture) fs::create_symlink(kDemoRom, folder + "/tiles/" + taken);
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    const int pid =
        start_program_limited(t.file_limit, p[1], std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder,
                              {"--headless", "60", "--rom", kDemoRom, "--config", "ro.cfg", "--dump-tiles", "tiles"},
                              {{"ORVIK_TIER2_MANIFEST", ""}});
    close(p[1]);
    ASSERT_GT(pid, 0);
    bool ended = false;
    const std::string got = read_until_closed(p[0], 120000, &ended);
    close(p[0]);
    const RunResult r = finish_program(pid, folder, 10000);
    ASSERT_TRUE(ended) << "the run never closed its output";
    ASSERT_TRUE(has(got, "[Shutdown] Executed 60 frames total")) << got;
    EXPECT_EQ(r.exit_code, 1) << got;
    const std::string failed = "[HD] Cannot write the dumped tile '";
    size_t said = 0;
    for (size_t at = got.find(failed); at != std::string::npos; at = got.find(failed, at + 1)) said++;
    EXPECT_EQ(said, 1u) << got;
    EXPECT_TRUE(has(got, "(" + std::string(t.why) + "); it is tried again later.\n")) << got;
    EXPECT_TRUE(has(got, "[Config] Settings not saved to 'ro.cfg': the file is read-only and is kept as it is\n"))
        << got;
    const size_t last = got.rfind("[Shutdown] ");
    EXPECT_EQ(
        last == std::string::npos ? "" : got.substr(last, got.find('\n', last) + 1 - last),
        "[Shutdown] Exit code 1: " + std::to_string(t.lost) + " tile picture(s) of the tile dump were never written.\n")
        << got;
    EXPECT_FALSE(has(got, "Clean exit complete")) << got;
    size_t pictures = 0;
    for (const auto &e : fs::directory_iterator(folder + "/tiles"))
      pictures += e.path().extension() == ".bmp" && !fs::is_symlink(e.path()) && fs::is_regular_file(e.path());
    EXPECT_EQ(pictures, met.size() - t.lost);
  }
}

}  // namespace
