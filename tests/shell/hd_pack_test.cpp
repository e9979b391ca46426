// HD tile packs in the running program: a frame's background tiles dumped
// with --dump-tiles, turned into a pack of 16 x 16 pictures in inverted
// colours, and that pack, dropped into the packs folder under the name the
// settings enable (the start-up forces "title_screen_hd"), or named by
// --hd-pack, changes the enlarged screenshot exactly
// where the game shows those tiles.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

uint32_t le32(const std::string &b, size_t at) {
  return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
}

// A dumped 8 x 8 tile as a 16 x 16 picture in inverted colours; clear
// pixels stay clear.
std::string inverted_16(const std::string &tile) {
  Bmp out;
  out.width = out.height = 16;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      const uint32_t p = le32(tile, 54 + 4 * ((y / 2) * 8 + x / 2));
      out.pixels.push_back((p >> 24) ? (0xFF000000u | (~p & 0xFFFFFF)) : 0);
    }
  return bmp_bytes(out);
}

TEST(HdPack, DroppedPackChangesTheScreenshot) {
  const std::string folder = make_test_folder("hd_pack");
  RunResult dump = run_brelvar(folder, {"--headless", "6", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                        "--dump-tiles", "dump", "--screenshot", "plain.bmp"});
  ASSERT_EQ(dump.exit_code, 0) << dump.err;
  EXPECT_NE(dump.out.find("[HD] Dumping background tiles to 'dump'.\n"), std::string::npos) << dump.out;
  EXPECT_EQ(read_file(folder + "/dump/tiles.csv").rfind("tile,bpp,first_frame\n", 0), 0u);
  Bmp plain;
  ASSERT_TRUE(read_bmp(folder + "/plain.bmp", &plain));
  ASSERT_EQ(plain.height, 224) << "no HD tiles: the frame as it is";

  std::filesystem::create_directories(folder + "/packs/title_screen_hd");
  int tiles = 0;
  for (const auto &e : std::filesystem::directory_iterator(folder + "/dump")) {
    if (e.path().extension() != ".bmp") continue;
    const std::string tile = read_file(e.path().string());
    ASSERT_EQ(tile.size(), 310u) << e.path();
    ASSERT_TRUE(write_file(folder + "/packs/title_screen_hd/" + e.path().filename().string(), inverted_16(tile)));
    tiles++;
  }
  ASSERT_GT(tiles, 1);

  for (const bool by_option : {false, true}) {
    SCOPED_TRACE(by_option ? "--hd-pack" : "enabled in the settings");
    std::vector<std::string> args = {"--headless",      "6",          "--rom", kDemoRom,       "--config",
                                     "zolt_native.cfg", "--mods-dir", "packs", "--screenshot", "hd.bmp"};
    if (by_option) args.insert(args.end(), {"--hd-pack", "packs/title_screen_hd"});
    RunResult r = run_brelvar(folder, args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(" tile(s), "), std::string::npos) << r.out;
    Bmp hd;
    ASSERT_TRUE(read_bmp(folder + "/hd.bmp", &hd));
    ASSERT_EQ(hd.width, plain.width * 4);
    ASSERT_EQ(hd.height, 224 * 4);
    // Every pixel is the enlarged game pixel, or its inverse where a tile
    // was replaced. The start-up toast (the mod status line, which differs
    // between the runs) sits in the bottom rows of a headless frame: those
    // are left out.
    int changed = 0;
    const int kToastTop = 188;  // game rows from here may hold the toast box
    for (int y = 0; y < kToastTop * 4; y++)
      for (int x = 0; x < hd.width; x++) {
        const uint32_t g = plain.at(x / 4, y / 4) & 0xFFFFFF, h = hd.at(x, y) & 0xFFFFFF;
        if (g == h) continue;
        ASSERT_EQ(h, ~g & 0xFFFFFF) << x << "," << y;
        changed++;
      }
    EXPECT_GT(changed, 1000);
  }

  // In a window the picture is enlarged (internal_res 3: four times) so that
  // the tiles can be painted into it.
  ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "output_resolution=1\nvsync=0\ninternal_res=3\n"));
  RunResult w = run_brelvar(folder, {"--no-launcher", "--frames", "6", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--mods-dir", "packs", "--graphics-report", "report.json"});
  ASSERT_EQ(w.exit_code, 0) << w.err;
  const std::string report = read_file(folder + "/report.json");
  EXPECT_NE(report.find("\"native_width\": 426,\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\"intermediate_width\": 1704,\n"), std::string::npos) << report;
}

}  // namespace
