// The HD compositor against an independent computation of what it must
// paint, and the tile dump read back as a pack.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_roles.h"
#include "port/mods/hd_tiles.h"
#include "runtime/ppu/ppu.h"
#include "tests/hd/hd_fixture.h"

namespace {

// BG1 tile 1: a diagonal ramp with holes (index 0) in it.
int ramp(int x, int y) { return (x * 2 + y) & 15; }
// BG2 tile 3: only its left half is drawn.
int left_half(int x, int) { return x < 4 ? 9 : 0; }
int solid_five(int, int) { return 5; }

class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    hd_reset_all();
    dir = make_scratch_dir("hd_compose");
    Ppu *p = scene.ppu;
    p->r.bgmode = 1;
    p->r.bgsc[0] = 0x40;  // BG1 map at $4000
    p->r.bgsc[1] = 0x48;  // BG2 map at $4800
    p->r.bg12nba = 0x00;  // both layers' characters at $0000
    p->r.tm = 0x03;
    scene.put_tile4(16 * 1, ramp);
    scene.put_tile4(16 * 2, solid_five);
    scene.put_tile4(16 * 3, left_half);
    for (int i = 0; i < 256; i++) p->mem.cgram[i] = (uint16_t)((i * 0x0421 + 0x1234) & 0x7FFF);
    p->mem.cgram[0] = 0;
    // BG1: tile 1 (palette 1) at cell (2, 3), the same tile flipped at (5, 3),
    // tile 2 (palette 2, no replacement) at (10, 10).
    p->mem.vram[0x4000 + 3 * 32 + 2] = 0x0400 | 1;
    p->mem.vram[0x4000 + 3 * 32 + 5] = 0x4400 | 1;
    p->mem.vram[0x4000 + 10 * 32 + 10] = 0x0800 | 2;
    // BG2: tile 3 with priority over the left half of cell (2, 3).
    p->mem.vram[0x4800 + 3 * 32 + 2] = 0x2000 | 0x0C00 | 3;
    key = hd_tile_key(p->mem.vram, 16, p->mem.cgram, 16, 4);
  }
  void TearDown() override {
    plat_roles_clear();
    hd_reset_all();
    remove_tree(dir);
  }

  // A 16 x 16 replacement for tile 1 / palette 1, transparent at (0, 0).
  void write_pack(void) {
    std::vector<uint32_t> px(256);
    for (int r = 0; r < 16; r++)
      for (int c = 0; c < 16; c++)
        px[r * 16 + c] = 0xFF000000u | (uint32_t)(r * 9) << 16 | (uint32_t)(c * 13) << 8 | 0x55;
    px[0] = 0x00FFFFFF;
    BmpFields s;
    s.width = 16;
    s.height = -16;
    std::filesystem::create_directories(dir + "/pack");
    char name[64];
    snprintf(name, sizeof name, "/pack/%016llx.bmp", (unsigned long long)key);
    write_bytes(dir + name, bmp_bytes(s, px));
    image = px;
    ASSERT_EQ(hd_reload_packs((dir + "/pack").c_str()), 1);
  }

  // What the compositor must produce, worked out from the scene's layout:
  // frame row y shows BG row y + 1 (line y + 1, vertical scroll 0).
  std::vector<uint32_t> expected(int scale, bool masked_cell = false) {
    std::vector<uint32_t> out = upscale(scene.frame, 256, 224, scale);
    const uint32_t t31 = scene.ppu->bright[31];
    for (int fy = 0; fy < 224; fy++) {
      const int by = fy + 1;
      if (by / 8 != 3) continue;
      for (int fx = 0; fx < 256; fx++) {
        const int cell = fx / 8;
        if (cell != 2 && cell != 5) continue;
        const bool hflip = cell == 5;
        const int cx = fx & 7, cy = by & 7;
        const int px = hflip ? 7 - cx : cx;
        if (ramp(px, cy) == 0) continue;
        if (cell == 2 && (cx < 4 || masked_cell)) continue;  // BG2 shows there, or the logo mask
        for (int k = 0; k < scale; k++)
          for (int l = 0; l < scale; l++) {
            const int sub_c = 2 * l / scale;
            const uint32_t ip = image[(2 * cy + 2 * k / scale) * 16 + 2 * px + (hflip ? 1 - sub_c : sub_c)];
            if ((ip >> 24) == 0) continue;
            uint32_t r = (ip >> 16) & 0xFF, g = (ip >> 8) & 0xFF, b = ip & 0xFF;
            if (t31 < 255) r = r * t31 / 255, g = g * t31 / 255, b = b * t31 / 255;
            out[(size_t)(fy * scale + k) * 256 * scale + fx * scale + l] = r << 16 | g << 8 | b;
          }
      }
    }
    return out;
  }

  std::vector<uint32_t> compose(int scale) {
    std::vector<uint32_t> out = upscale(scene.frame, 256, 224, scale);
    hd_compose_frame(scene.ppu, scene.frame.data(), 256, 224, out.data(), scale, 0);
    return out;
  }

  static int differences(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
    return n;
  }

  PpuScene scene;
  std::string dir;
  uint64_t key = 0;
  std::vector<uint32_t> image;
};

TEST_F(ComposeTest, PaintsOnlyWhereTheFinishedPixelShowsTheTile) {
  write_pack();
  scene.render();
  for (int scale : {2, 3, 4}) {
    const std::vector<uint32_t> got = compose(scale), want = expected(scale);
    EXPECT_EQ(differences(got, want), 0) << "scale " << scale;
    EXPECT_GT(differences(got, upscale(scene.frame, 256, 224, scale)), 0) << "scale " << scale;
  }
}

TEST_F(ComposeTest, HalfBrightnessScalesThePaintAndBlackPaintsNothing) {
  write_pack();
  scene.ppu->r.inidisp = 0x07;
  scene.render();
  EXPECT_EQ(differences(compose(2), expected(2)), 0);
  scene.ppu->r.inidisp = 0x00;
  scene.render();
  EXPECT_EQ(differences(compose(2), upscale(scene.frame, 256, 224, 2)), 0);
}

TEST_F(ComposeTest, LogoMaskAndChangedPixelsKeepTheGamePicture) {
  write_pack();
  scene.render();
  // The title logo owns cell (2, 3): frame columns 16..23, rows 23..30.
  hd_set_logo_mask(16, 23, 8, 8, nullptr);
  EXPECT_EQ(differences(compose(2), expected(2, true)), 0);
  // A mask byte of 0 gives the pixel back to the tiles.
  std::vector<uint8_t> mask(64, 0);
  hd_set_logo_mask(16, 23, 8, 8, mask.data());
  EXPECT_EQ(differences(compose(2), expected(2)), 0);
  hd_set_logo_mask(0, 0, 0, 0, nullptr);
  // An overlay drawn over the frame after rendering hides the tile there.
  for (int fy = 23; fy <= 30; fy++)
    for (int fx = 40; fx < 48; fx++) scene.frame[fy * 256 + fx] = 0xFF123456;
  const std::vector<uint32_t> got = compose(2);
  for (int y = 46; y < 62; y++)
    for (int x = 80; x < 96; x++) ASSERT_EQ(got[y * 512 + x], 0xFF123456u);
}

TEST_F(ComposeTest, NothingWithoutTilesOrAtScaleOne) {
  scene.render();
  EXPECT_FALSE(hd_has_tiles());
  EXPECT_EQ(differences(compose(2), upscale(scene.frame, 256, 224, 2)), 0);
  write_pack();
  scene.render();
  std::vector<uint32_t> same = scene.frame;
  hd_compose_frame(scene.ppu, scene.frame.data(), 256, 224, same.data(), 1, 0);
  EXPECT_EQ(differences(same, scene.frame), 0);
}

uint32_t le32(const std::string &b, size_t at) {
  return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
}

std::string slurp(const std::string &path) {
  std::string s;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
  }
  return s;
}

TEST_F(ComposeTest, DumpedFrameReloadedAsAPackGivesTheSamePicture) {
  const std::string dump = dir + "/dump";
  hd_set_dump_folder(dump.c_str());
  scene.render();
  hd_dump_frame(scene.ppu);
  // Tile 0 (palette 0, both layers), tile 1 / palette 1, tile 2 / palette 2,
  // tile 3 / palette 3; the flipped tile 1 is the same tile.
  EXPECT_EQ(hd_dumped_count(), 4);
  char name[64];
  snprintf(name, sizeof name, "/%016llx.bmp", (unsigned long long)key);
  const std::string tile = slurp(dump + name);
  ASSERT_EQ(tile.size(), 310u);
  EXPECT_EQ(tile.substr(0, 2), "BM");
  EXPECT_EQ(le32(tile, 2), 310u);
  EXPECT_EQ(le32(tile, 10), 54u);
  EXPECT_EQ(le32(tile, 14), 40u);
  EXPECT_EQ(le32(tile, 18), 8u);
  EXPECT_EQ((int32_t)le32(tile, 22), -8);
  EXPECT_EQ(le32(tile, 26), 1u | 32u << 16);
  EXPECT_EQ(le32(tile, 30), 0u);
  EXPECT_EQ(le32(tile, 34), 256u);
  EXPECT_EQ(le32(tile, 38), 2835u);
  EXPECT_EQ(le32(tile, 42), 2835u);
  // Pixel (3, 2) of the ramp: index 8 of palette 1.
  const uint16_t c = scene.ppu->mem.cgram[16 + 8];
  const uint8_t *bt = scene.ppu->bright;
  EXPECT_EQ(le32(tile, 54 + 4 * (2 * 8 + 3)), 0xFF000000u | bt[c & 31] << 16 | bt[(c >> 5) & 31] << 8 | bt[c >> 10]);
  EXPECT_EQ(le32(tile, 54), 0u);  // index 0
  const std::string csv = slurp(dump + "/tiles.csv");
  EXPECT_EQ(csv.rfind("tile,bpp,first_frame\n", 0), 0u) << csv;
  char line[64];
  snprintf(line, sizeof line, "%016llx,4,%u\n", (unsigned long long)key, hd_frame_counter());
  EXPECT_NE(csv.find(line), std::string::npos) << csv;
  // The same frame again dumps nothing new.
  scene.render();
  hd_dump_frame(scene.ppu);
  EXPECT_EQ(hd_dumped_count(), 4);

  hd_set_dump_folder(nullptr);
  ASSERT_EQ(hd_reload_packs(dump.c_str()), 4);
  scene.render();
  const std::vector<uint32_t> plain = upscale(scene.frame, 256, 224, 2);
  const std::vector<uint32_t> got = compose(2);
  int painted = 0;
  for (size_t i = 0; i < got.size(); i++) {
    ASSERT_EQ(got[i] & 0xFFFFFF, plain[i] & 0xFFFFFF) << i;
    painted += (got[i] >> 24) == 0;
  }
  EXPECT_GT(painted, 0);
}

TEST_F(ComposeTest, FailedDumpWriteIsTriedAgainLater) {
  // The dump folder's name is taken by a file: nothing can be written.
  const std::string dump = dir + "/dump";
  write_bytes(dump, {1, 2, 3});
  hd_set_dump_folder(dump.c_str());
  testing::internal::CaptureStderr();
  scene.render();
  hd_dump_frame(scene.ppu);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(hd_dumped_count(), 0);
  EXPECT_NE(err.find("[HD] Cannot write the dumped tile"), std::string::npos) << err;
  // Once the folder exists the same tiles are written: none was marked.
  std::filesystem::remove(dump);
  std::filesystem::create_directories(dump);
  scene.render();
  hd_dump_frame(scene.ppu);
  EXPECT_EQ(hd_dumped_count(), 4);
  char name[64];
  snprintf(name, sizeof name, "/%016llx.bmp", (unsigned long long)key);
  EXPECT_TRUE(std::filesystem::exists(dump + name));
}

// Each tile whose picture is not written counts once as lost, however often
// the dump tries it, the tiles after a failed write in the same walk
// included; a later walk that writes it takes it off the count. A folder at
// one picture's name loses only that picture.
TEST_F(ComposeTest, ATileWhosePictureIsNeverWrittenCountsOnceAsLost) {
  const std::string dump = dir + "/dump";
  write_bytes(dump, {1, 2, 3});
  hd_set_dump_folder(dump.c_str());
  testing::internal::CaptureStderr();
  for (int walk = 0; walk < 2; walk++) {
    scene.render();
    hd_dump_frame(scene.ppu);
  }
  testing::internal::GetCapturedStderr();
  bool at_least = true;
  EXPECT_EQ(hd_dump_lost_count(&at_least), 4);
  EXPECT_FALSE(at_least);
  std::filesystem::remove(dump);
  std::filesystem::create_directories(dump);
  scene.render();
  hd_dump_frame(scene.ppu);
  EXPECT_EQ(hd_dumped_count(), 4);
  EXPECT_EQ(hd_dump_lost_count(nullptr), 0);

  hd_set_dump_folder(nullptr);
  std::filesystem::remove_all(dump);
  char name[64];
  snprintf(name, sizeof name, "/%016llx.bmp", (unsigned long long)key);
  std::filesystem::create_directories(dump + name);
  hd_set_dump_folder(dump.c_str());
  EXPECT_EQ(hd_dump_lost_count(nullptr), 0);
  testing::internal::CaptureStderr();
  scene.render();
  hd_dump_frame(scene.ppu);
  scene.render();
  hd_dump_frame(scene.ppu);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(hd_dumped_count(), 3);
  EXPECT_EQ(hd_dump_lost_count(nullptr), 1);
}

}  // namespace
