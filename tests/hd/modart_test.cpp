// Mod art: pictures, the confined pack files, and the drawers of the
// team-select, stadium, line-up and match screens.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_roles.h"
#include "port/mods/mod_files.h"
#include "port/mods/mod_pack.h"
#include "port/mods/mod_patch.h"
#include "port/mods/mod_registry.h"
#include "port/mods/modart.h"
#include "runtime/host/frame.h"
#include "tests/hd/hd_fixture.h"

namespace {

// Flag, photograph, label and text colours all differ, so one pixel is enough to tell which
// drawing reached it.
constexpr uint32_t kRed = 0xFFCC0000, kPhoto = 0xFF00AA00, kNavy = 0xFF00108C, kGold = 0xFFFFFF00;

// A picture whose pixel (x, y) tells where it came from.
std::vector<uint8_t> pattern_bmp(int32_t w, int32_t h) {
  std::vector<uint32_t> px((size_t)w * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) px[(size_t)y * w + x] = (uint32_t)(y << 8 | x);
  BmpFields s;
  s.width = w;
  s.height = h;  // bottom row first
  return bmp_bytes(s, px);
}

// Gives each test a small pack on disk, a made-up ROM and cleared work RAM. A test picks a screen
// by writing bytes into work RAM, runs the drawers on `frame` and reads pixels back.
class ModArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    mod_loader_reset();
    modart_reset();
    dir = make_scratch_dir("modart");
    pack = dir + "/pack";
    std::filesystem::create_directories(pack + "/flags");
    std::filesystem::create_directories(pack + "/p");
    write_bytes(pack + "/flags/r.bmp", solid_bmp(8, kRed));
    write_bytes(pack + "/flags/pattern.bmp", pattern_bmp(48, 32));
    write_bytes(pack + "/p/r.bmp", solid_bmp(16, kPhoto));
    // Only the signature and two bytes, so the photograph exists as a file but cannot be decoded.
    write_bytes(pack + "/p/broken.bmp", {'B', 'M', 0, 0});
    write_bytes(dir + "/outside.bmp", solid_bmp(8, kRed));
    // Opening a FIFO for reading normally waits for a writer, so a reader that does not check the
    // file type first would hang on this one.
    mkfifo((pack + "/fifo.bmp").c_str(), 0600);
    // The link itself lies inside the pack and its name looks harmless. Only following it shows
    // that the picture is outside.
    symlink((dir + "/outside.bmp").c_str(), (pack + "/link.bmp").c_str());
    const std::string json = R"({"name": "Art", "teams": [
      {"team_id": 3, "plate_name": "ROVERS", "flag": "flags/r.bmp", "photo": "p/r.bmp"},
      {"team_id": 5, "plate_name": "LONGNAMEDTEAM", "flag": "../outside.bmp"},
      {"team_id": 7, "flag": "fifo.bmp", "photo": "p/broken.bmp"},
      {"team_id": 8, "flag": "link.bmp", "plate_name": "TENCHARSXY"},
      {"team_id": 9, "flag": "flags/pattern.bmp", "plate_name": "ABCD"}],
      "stadiums": [{"stadium_id": 2, "display_name": "Riverside P"}]})";
    write_bytes(pack + "/art.json", std::vector<uint8_t>(json.begin(), json.end()));
    ASSERT_EQ(mod_load_pack_file((pack + "/art.json").c_str()), 0);
    mod_set_enabled_list("Art");
    // Select cells: cell c shows team 20 + c, but cells 6, 8 and 9 show
    // teams 5, 3 and 7.
    rom.assign(0x10000, 0);
    // The table holds team numbers doubled: cell 0 gets 40 for team 20, and the 10 put in cell 6
    // below stands for team 5.
    for (int c = 0; c < 42; c++) rom[0xDA3F + c] = (uint8_t)((20 + c) * 2);
    rom[0xDA3F + 6] = 10;
    rom[0xDA3F + 8] = 6;
    rom[0xDA3F + 9] = 14;
    // `rom` is a member so that the bytes last as long as the test. TearDown passes null before
    // the vector is destroyed.
    mod_keep_rom(rom.data(), rom.size());
    memset(runtime_wram(), 0, 0x20000);
    frame.assign(256 * 224, 0);
  }
  void TearDown() override {
    plat_roles_clear();
    mod_keep_rom(nullptr, 0);
    mod_loader_reset();
    modart_reset();
    remove_tree(dir);
  }
  // Writes the six work RAM bytes by which these tests switch from one screen to another.
  void screen(uint8_t top, uint8_t mode, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    uint8_t *w = runtime_wram();
    w[0x32] = top, w[0x70] = mode, w[0x18] = a, w[0x1A] = b, w[0x1C] = c, w[0x1E] = d;
  }
  // The cursor's team is stored doubled, like the entries of the select table.
  void team_select(uint8_t cursor_team) {
    screen(6, 12, 0x14, 0x24, 0x10, 0x20);
    runtime_wram()[0x1526] = (uint8_t)(cursor_team * 2);
  }
  uint32_t at(int x, int y, int width = 256) const { return frame[(size_t)y * width + x]; }
  // Both ranges include their last column and row.
  bool any_in(int x0, int x1, int y0, int y1, uint32_t colour, int width = 256) const {
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++)
        if (at(x, y, width) == colour) return true;
    return false;
  }
  // Runs all five drawers whatever the screen is, so a drawer that answers to the wrong screen can
  // spoil the pixels a test checks.
  void draw_all(int width = 256, int x0 = 0) {
    modart_stadium_name(frame.data(), width, 224, x0);
    modart_squad_photo(frame.data(), width, 224, x0);
    modart_group_labels(frame.data(), width, 224, x0);
    modart_team_plate(frame.data(), width, 224, x0);
    modart_lineup(frame.data(), width, 224, x0);
  }

  std::string dir, pack;
  std::vector<uint8_t> rom;
  std::vector<uint32_t> frame;
};

TEST_F(ModArtTest, PicturesScaleByNearestSampling) {
  const std::vector<uint8_t> b = pattern_bmp(48, 32);
  uint32_t flag[24 * 16];
  ASSERT_TRUE(modart_decode_picture(b.data(), b.size(), flag, 24, 16));
  EXPECT_EQ(flag[0], 0xFF000000u) << "row 0 is the stored last row of a bottom-first file";
  // Halving 48 columns to 24 takes every second one: column 23 reads column 46, which is 0x2E. In
  // the same way row 15 reads row 30, or 0x1E. The pattern has no alpha, so the 0xFF on top comes
  // from the decoder.
  EXPECT_EQ(flag[23], 0xFF00002Eu) << "column 23 from source column 46";
  EXPECT_EQ(flag[15 * 24], 0xFF001E00u);
  BmpFields sixteen;
  sixteen.bpp = 16;
  BmpFields rle;
  rle.compression = 4;
  for (const BmpFields &s : {sixteen, rle}) {
    const std::vector<uint8_t> bad = bmp_bytes(s, std::vector<uint32_t>(64, 1));
    EXPECT_FALSE(modart_decode_picture(bad.data(), bad.size(), flag, 24, 16));
  }
  // 3000 x 2000 is refused from its header alone.
  std::vector<uint8_t> huge = bmp_bytes(BmpFields{}, std::vector<uint32_t>(64, 1));
  const uint32_t w = 3000, h = 2000;
  memcpy(&huge[18], &w, 4);
  memcpy(&huge[22], &h, 4);
  EXPECT_FALSE(modart_decode_picture(huge.data(), huge.size(), flag, 24, 16));
}

TEST_F(ModArtTest, PackFilesStayInsideThePackFolder) {
  EXPECT_TRUE(modart_flag_ready(3));
  EXPECT_FALSE(modart_flag_ready(5)) << "'..' leaves the folder";
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(modart_flag_ready(7)) << "a FIFO is not a picture";
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_FALSE(modart_flag_ready(8)) << "a link out of the folder";
  // No team 42 is in the pack, so there is no flag to find.
  EXPECT_FALSE(modart_flag_ready(42));

  char out[4096];
  struct Case {
    const char *rel;
    bool ok;
  } cases[] = {{"flags/r.bmp", true},
               {"./flags/r.bmp", true},
               {"flags/./r.bmp", true},
               {"flags//r.bmp", false},
               {"../outside.bmp", false},
               {"flags/../flags/r.bmp", false},
               {"flags/", false},
               {"/etc/passwd", false},
               {"c:/x.bmp", false},
               {"flags\\r.bmp", false},
               {"", false},
               {"link.bmp", false},
               {"fifo.bmp", false},
               {"flags", false},
               {"missing.bmp", false}};
  // Single dots are accepted, but '..' is refused even where the path would end inside the pack
  // again. A folder is refused too, with or without the closing slash.
  for (const Case &c : cases) EXPECT_EQ(resolve_confined_path(pack.c_str(), c.rel, out, sizeof out), c.ok) << c.rel;
  ASSERT_TRUE(resolve_confined_path((pack + "/").c_str(), "flags/r.bmp", out, sizeof out));
  // The result is compared in canonical form because the temporary folder may itself be reached
  // through a link.
  EXPECT_EQ(std::string(out), std::filesystem::canonical(pack + "/flags/r.bmp").string());
  EXPECT_FALSE(resolve_confined_path(pack.c_str(), "flags/r.bmp", out, 10)) << "capacity";
  uint8_t *data = nullptr;
  size_t len = 0;
  EXPECT_FALSE(read_regular_file((pack + "/fifo.bmp").c_str(), 1 << 20, &data, &len));
}

TEST_F(ModArtTest, TeamSelectScreen) {
  team_select(3);
  draw_all();
  // Squad photograph at columns 24..119, rows 40..111.
  EXPECT_EQ(at(24, 40), kPhoto);
  // The photograph is 96 x 72: 24 + 95 = 119 and 40 + 71 = 111. Column 120 is the first one it
  // must leave alone.
  EXPECT_EQ(at(119, 111), kPhoto);
  EXPECT_EQ(at(120, 60), 0u);
  // The plate: gradient rows 32..46 at columns 160..231, gold text with a
  // crimson outline, 6 characters from column 172.
  EXPECT_EQ(at(160, 32), 0xFF9CEFFFu);
  EXPECT_EQ(at(231, 46), 0xFF31A5FFu);
  // Six characters of 8 pixels fill columns 172..219. The outline adds one pixel on each side,
  // hence 171..220 and 35..44 below.
  EXPECT_TRUE(any_in(172, 219, 36, 43, kGold));
  EXPECT_FALSE(any_in(160, 170, 32, 46, kGold));
  EXPECT_TRUE(any_in(171, 220, 35, 44, 0xFFEF0063));
  // Group of cell 8: cells 6..11. Cell 6 (team 5) labelled at centre 71 row
  // 168, cell 8 (team 3) at centre 183; cell 9 (team 7) has no plate name.
  EXPECT_EQ(at(44, 168), kNavy);
  EXPECT_EQ(at(97, 175), kNavy);
  EXPECT_EQ(at(156, 168), kNavy);
  // This is 32 rows below cell 6's label, where cell 9 would have its own if team 7 had a plate
  // name.
  EXPECT_EQ(at(44, 200), 0u);
  // Flags: the cursor's at (135, 32); cell 8 is the third of the first row.
  EXPECT_EQ(at(135, 32), kRed);
  // A flag is 24 x 16, so its last pixel is at 135 + 23 and 32 + 15.
  EXPECT_EQ(at(158, 47), kRed);
  EXPECT_EQ(at(172, 151), kRed);
  EXPECT_EQ(at(60, 151), 0u) << "team 5's flag lies outside its pack";
}

TEST_F(ModArtTest, WidescreenShiftsEverything) {
  // 384 columns are the 256 of the picture with 64 more on either side. With x0 = 64 the
  // photograph moves from columns 24..119 to 88..183.
  frame.assign(384 * 224, 0);
  team_select(3);
  draw_all(384, 64);
  EXPECT_EQ(at(88, 40, 384), kPhoto);
  EXPECT_EQ(at(183, 111, 384), kPhoto);
  EXPECT_EQ(at(87, 40, 384), 0u);
}

TEST_F(ModArtTest, PhotographFailureReportedOncePerTeamChange) {
  team_select(7);
  testing::internal::CaptureStderr();
  // Two frames with the same team may give one line only. Going to team 3 and back is a change, so
  // the line appears a second time, and the last search makes sure there is no third.
  draw_all();
  draw_all();
  team_select(3);
  draw_all();
  team_select(7);
  draw_all();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string line = "[Mods] cannot read the squad photograph '" + pack + "/p/broken.bmp'.\n";
  size_t first = err.find(line);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_NE(err.find(line, first + 1), std::string::npos) << err;
  EXPECT_EQ(err.find(line, err.find(line, first + 1) + 1), std::string::npos) << err;
}

TEST_F(ModArtTest, StadiumName) {
  screen(6, 12, 0x34, 0x2C, 0x30, 0x28);
  // The stadium number is stored as it is, not doubled like a team.
  runtime_wram()[0x154C] = 2;
  draw_all();
  EXPECT_EQ(at(56, 48), 0xFFFFFFFFu);
  EXPECT_EQ(at(127, 63), 0xFF636363u);
  // 11 characters at 6 pixels from column 59.
  EXPECT_FALSE(any_in(56, 58, 52, 59, 0xFF1039B5));
  EXPECT_TRUE(any_in(59, 64, 52, 59, 0xFF1039B5));
}

TEST_F(ModArtTest, LineUpScreensAndPlay) {
  uint8_t *w = runtime_wram();
  w[0x0DA0] = 6;   // team 3
  w[0x0EA0] = 16;  // team 8: name, no flag
  screen(6, 12, 0x74, 0x34, 0, 0);
  draw_all();
  EXPECT_EQ(at(88, 55), kRed);
  EXPECT_EQ(at(17, 56), 0xFF9CEFFFu) << "banner a = 17";
  EXPECT_EQ(at(238, 70), 0xFF31A5FFu) << "banner b = 238";
  // Team 8's flag is the link out of the pack, so its place stays empty.
  EXPECT_EQ(at(144, 55), 0u);

  frame.assign(256 * 224, 0);
  screen(6, 12, 0x74, 0x1C, 0, 0);
  w[0x0DA0] = 16;  // team 8 first: ten characters
  w[0x0EA0] = 6;
  draw_all();
  EXPECT_EQ(at(140, 31), kRed);
  EXPECT_EQ(at(76, 47), 0xFF2152BDu);
  EXPECT_EQ(at(184, 55), 0xFF2152BDu);
  // Ten characters centred as nine of 5 pixels: from column 82, outline at 81.
  for (int y = 47; y <= 55; y++) EXPECT_EQ(at(80, y), 0xFF2152BDu);
  // The expected picture is a plain plate with the text put on by modart_outlined_text itself. The
  // comparison therefore checks where the text goes and what surrounds it, not the shape of the
  // letters.
  std::vector<uint32_t> want(256 * 224, 0);
  for (int y = 47; y <= 55; y++)
    for (int x = 76; x <= 124; x++) want[y * 256 + x] = 0xFF2152BD;
  modart_outlined_text(want.data(), 256, 224, 82, 48, "TENCHARSXY", 5, 0xFFFFFFFF, 0xFF000000);
  for (int y = 46; y <= 57; y++)
    for (int x = 60; x <= 128; x++) ASSERT_EQ(at(x, y), want[y * 256 + x]) << x << "," << y;
  // Puts team 8 back as the second team, whose label the play screen must still show when there is
  // no first team.
  w[0x0EA0] = 16;

  frame.assign(256 * 224, 0);
  screen(0, 8, 0, 0, 0, 0);
  w[0x0DA0] = 84;  // no first team
  draw_all();
  EXPECT_EQ(at(12, 8), 0u);
  EXPECT_EQ(at(8, 24), 0u);
  EXPECT_EQ(at(80, 24), kNavy);
  w[0x0DA0] = 6;
  draw_all();
  EXPECT_EQ(at(12, 8), kRed);
  EXPECT_EQ(at(43, 31), kNavy);
}

TEST_F(ModArtTest, FlagOrNameInAnyBox) {
  // Team 9 has both a flag and a name. The last argument chooses: 1 draws the flag, 0 the name.
  modart_draw_flag(frame.data(), 256, 224, 0, 9, 10, 20, 48, 32, 1);
  uint32_t flag[24 * 16];
  ASSERT_TRUE(modart_read_picture((pack + "/flags/pattern.bmp").c_str(), flag, 24, 16));
  // A 48 x 32 box is twice the 24 x 16 flag, so each flag pixel covers a 2 x 2 block.
  for (int i = 0; i < 32; i++)
    for (int j = 0; j < 48; j++) ASSERT_EQ(at(10 + j, 20 + i), flag[(i / 2) * 24 + j / 2]);
  std::vector<uint32_t> before = frame;
  // A box 257 columns wide or 65 rows high draws nothing at all, not even a clipped part.
  modart_draw_flag(frame.data(), 256, 224, 0, 9, 0, 0, 257, 16, 1);
  modart_draw_flag(frame.data(), 256, 224, 0, 9, 0, 0, 16, 65, 1);
  EXPECT_EQ(frame, before);
  // "ABCD" in a 64 x 16 box: 32 columns, 8 rows from row y + 4.
  frame.assign(256 * 224, 0);
  modart_draw_flag(frame.data(), 256, 224, 0, 9, 100, 100, 64, 16, 0);
  EXPECT_TRUE(any_in(100, 131, 104, 111, kGold));
  EXPECT_FALSE(any_in(132, 170, 96, 120, kGold));
  EXPECT_FALSE(any_in(90, 140, 96, 103, kGold));
  EXPECT_FALSE(any_in(90, 140, 112, 120, kGold));
  // Columns beyond the 256-pixel picture are never written.
  frame.assign(300 * 224, 0);
  // The box would reach column 288 of a 256-column picture. The buffer still has 22 columns to the
  // right, so it is the picture's edge that must stop the drawing, not the buffer's.
  modart_draw_flag(frame.data(), 300, 224, 22, 9, 240, 0, 48, 16, 1);
  EXPECT_NE(at(22 + 255, 0, 300), 0u);
  EXPECT_EQ(at(22 + 256, 0, 300), 0u);
}

}  // namespace
