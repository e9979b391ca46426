// The files whose names a run makes up inside a folder (the headless
// snapshots, the frame dumps, the tile dump's tiles.csv and tile pictures)
// are never written through a symbolic link planted at the name: the file
// is skipped with its line, and what the link names stays byte for byte as
// it was. A path the user names whole (--screenshot FILE) still follows a
// link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"

namespace {

namespace fs = std::filesystem;

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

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
  EXPECT_TRUE(has(r.err, "[Screenshot] Cannot create 'f_00001.bmp" + std::string(kLink))) << r.err;
  EXPECT_TRUE(has(r.err, "[Screenshot] Cannot create 'f_00002.bmp" + std::string(kLink))) << r.err;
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

}  // namespace
