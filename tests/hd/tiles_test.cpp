// Tile keys, replacement pictures, stadium-local sets, the pack list and
// the tile store.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_roles.h"
#include "port/mods/hd_tiles.h"
#include "runtime/ppu/ppu.h"
#include "tests/hd/hd_fixture.h"

namespace {

// The tile store, the pack list and the selected stadium set outlive a test, so they are reset on
// both sides of each one. Every test also gets its own folder.
class TilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    hd_reset_all();
    dir = make_scratch_dir("hd_tiles");
  }
  void TearDown() override {
    plat_roles_clear();
    hd_reset_all();
    remove_tree(dir);
  }
  // Creates the folders in `name` as well, so one call can lay out a whole pack. Returns the full
  // path for the loaders that take one.
  std::string file(const std::string &name, const std::vector<uint8_t> &bytes) {
    const std::string path = dir + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_bytes(path, bytes);
    return path;
  }
  std::string dir;
};

TEST(TileKey, FnvOverSixteenBitUnitsAndPaletteMatters) {
  uint16_t vram[32768] = {};
  uint16_t cgram[256] = {};
  // Word 100 lies within the tile's words 96..111 and colour 17 within its palette 16..31, so both
  // values enter the key.
  vram[100] = 0x1234;
  cgram[17] = 0x7FFF;
  // Worked by hand: bpp, 16 words, 16 colours, each unit XORed then multiplied.
  uint64_t h = 0xCBF29CE484222325ull;
  // This uses the 64-bit FNV start value and prime but takes 16 bits per step, so a byte-wise
  // FNV-1a would give other keys. The product wraps at 64 bits.
  auto unit = [&h](uint16_t u) { h = (h ^ u) * 0x100000001B3ull; };
  unit(4);
  for (int i = 0; i < 16; i++) unit(vram[96 + i]);
  for (int i = 0; i < 16; i++) unit(cgram[16 + i]);
  EXPECT_EQ(hd_tile_key(vram, 96, cgram, 16, 4), h);
  // The same tile under another sub-palette is another tile.
  EXPECT_NE(hd_tile_key(vram, 96, cgram, 16, 4), hd_tile_key(vram, 96, cgram, 32, 4));
  // Addresses and colours wrap.
  EXPECT_EQ(hd_tile_key(vram, 96 + 0x8000, cgram, 16 + 256, 4), h);
  EXPECT_NE(hd_tile_key(vram, 96, cgram, 16, 2), hd_tile_key(vram, 96, cgram, 16, 8));
}

TEST_F(TilesTest, ReplacementPicturesGoodAndDamaged) {
  std::vector<uint32_t> px(256);
  // A half-set alpha shows whether the reader keeps the top byte or overwrites it, and the index
  // in the low bits shows a misplaced row or column.
  for (int i = 0; i < 256; i++) px[i] = 0x80000000u | (uint32_t)i;
  BmpFields top;
  top.width = 16;
  top.height = -16;
  BmpFields bottom = top;
  bottom.height = 16;
  // The two files store their rows in opposite order but hold the same picture, so they must
  // decode to the same bytes.
  for (const BmpFields &s : {top, bottom}) {
    int32_t edge = 0;
    uint32_t *img = bmp_read_tile_image(file("t.bmp", bmp_bytes(s, px)).c_str(), &edge);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(edge, 16);
    EXPECT_EQ(memcmp(img, px.data(), 1024), 0) << "row 0 is the top, alpha kept";
    // The decoded picture belongs to the caller and is released with free().
    free(img);
  }
  struct Case {
    const char *what;
    BmpFields fields;
    size_t cut;  // bytes removed from the end
  } cases[] = {
      {"12 x 12", {12, -12, 32, 0, 54}, 0},
      {"520 x 520", {520, -520, 32, 0, 54}, 0},
      {"16 x 8", {16, -8, 32, 0, 54}, 0},
      {"24-bit", {16, -16, 24, 0, 54}, 0},
      {"compression 4", {16, -16, 32, 4, 54}, 0},
      {"pixels cut short", {16, -16, 32, 0, 54}, 1},
      {"pixel offset inside the headers", {16, -16, 32, 0, 20}, 0},
      {"pixel offset past the end", {16, -16, 32, 0, 5000}, 0},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> b = bmp_bytes(c.fields, px);
    if (c.fields.offset == 20) b[10] = 20, b[11] = 0;  // the header says 20, the pixels follow at 54
    // The builder pads the file up to the offset. Cutting it to headers plus 16 * 16 * 4 bytes
    // leaves a file of the right size whose offset points beyond its end.
    if (c.fields.offset == 5000) b.resize(54 + 1024);
    b.resize(b.size() - c.cut);
    // Starts at a value other than 0, so the zero checked below must have been written by the
    // decoder.
    int32_t edge = 7;
    EXPECT_EQ(bmp_decode_tile_image(b.data(), b.size(), &edge), nullptr) << c.what;
    EXPECT_EQ(edge, 0) << c.what;
  }
}

TEST_F(TilesTest, PackScanListsFoldersWithBitmaps) {
  file("mods/b/0000000000000001.bmp", solid_bmp(8, 0xFF00FF00));
  file("mods/a/0000000000000002.bmp", solid_bmp(8, 0xFF0000FF));
  file("mods/pngs/0000000000000003.png", {1, 2, 3});
  file("mods/.hidden/0000000000000004.bmp", solid_bmp(8, 0xFF0000FF));
  file("mods/loose.bmp", solid_bmp(8, 0xFF0000FF));
  const std::string mods = dir + "/mods";
  // Only `a` and `b` count: the others are a folder without a .bmp, a hidden folder and a file
  // outside any folder. The list is sorted by name, although `b` was created first.
  ASSERT_EQ(hd_scan_packs(mods.c_str()), 2);
  EXPECT_STREQ(hd_pack_name(0), "a");
  EXPECT_STREQ(hd_pack_name(1), "b");
  EXPECT_STREQ(hd_pack_name(2), "");

  // The unknown name `x` is dropped. The order given here is kept, so `b` stays ahead of `a`
  // although its index is higher.
  hd_set_enabled_list("b|a|x");
  EXPECT_TRUE(hd_pack_enabled(0));
  EXPECT_EQ(hd_enabled_count(), 2);
  char list[64];
  // These calls give four different results: 2 when the list fits, 3 when the buffer is too small,
  // 1 without a buffer and 0 for a capacity of zero.
  EXPECT_EQ(hd_enabled_list(list, sizeof list), 2);
  EXPECT_STREQ(list, "b|a");
  EXPECT_EQ(hd_enabled_list(list, 3), 3);  // "b|a" needs 3 characters and the terminator
  EXPECT_EQ(hd_enabled_list(nullptr, 8), 1);
  EXPECT_EQ(hd_enabled_list(list, 0), 0);

  EXPECT_EQ(hd_load_enabled_packs(mods.c_str()), 2);
  // With several packs loaded the status is a count. With a single one, as below, it is that
  // pack's name.
  EXPECT_STREQ(hd_status_text(), "2 packs");
  EXPECT_TRUE(hd_has_tiles());
  EXPECT_EQ(hd_tile_count(), 2u);
  hd_set_pack_enabled(1, false);
  EXPECT_EQ(hd_load_enabled_packs(mods.c_str()), 1);
  EXPECT_STREQ(hd_status_text(), "a");
}

TEST_F(TilesTest, ThirtyThirdPackIsIgnored) {
  for (int i = 0; i < 33; i++) {
    char name[64];
    snprintf(name, sizeof name, "mods/p%02d/0000000000000001.bmp", i);
    file(name, solid_bmp(8, 0xFF00FF00));
  }
  // All 33 folders would qualify, so the limit of 32 alone decides the count.
  EXPECT_EQ(hd_scan_packs((dir + "/mods").c_str()), 32);
}

TEST_F(TilesTest, FileNamesAndLaterPacksWin) {
  file("p1/00000000000000ab.bmp", solid_bmp(8, 0xFF111111));
  file("p1/00000000000000AC.BMP", solid_bmp(16, 0xFF111111));
  file("p1/0000000000000000.bmp", solid_bmp(8, 0xFF111111));
  file("p1/00ab.bmp", solid_bmp(8, 0xFF111111));
  file("p1/00000000000000ab_x.bmp", solid_bmp(8, 0xFF111111));
  file("p1/00000000000000ad.bmp", solid_bmp(12, 0xFF111111));
  file("p2/00000000000000ab.bmp", solid_bmp(8, 0xFF222222));
  testing::internal::CaptureStderr();
  // Two files are taken: the plain one and the one with capitals in its key and extension. A zero
  // key, a short name and a name with a suffix do not count as tiles, and the 12-pixel picture is
  // refused with a message.
  EXPECT_EQ(hd_load_pack_folder((dir + "/p1").c_str()), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[HD] 00000000000000ad.bmp is not a square 32-bit BMP whose edge is a multiple of 8. Skipped."),
            std::string::npos)
      << err;
  // The result is the number of tiles now stored, not of files read: p2 has one file, and it
  // replaces the picture of a key already there.
  EXPECT_EQ(hd_load_pack_folder((dir + "/p2").c_str()), 2);
  // A set number of -1 searches the packs without any stadium set.
  const HdTileEntry *e = hd_find_tile(0xab, -1, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pixels[0], 0xFF222222u);
  ASSERT_NE(hd_find_tile(0xac, -1, 0), nullptr);
  EXPECT_EQ(hd_find_tile(0xac, -1, 0)->edge, 16);
  testing::internal::CaptureStdout();
  EXPECT_EQ(hd_load_pack_folder((dir + "/p2").c_str()), 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[HD] No replacement tiles in"), std::string::npos);
}

// A tile's name that holds no picture file says what stands there before
// the line that skips it, and so does a picture refused only for its size;
// a folder at a tile's name has a line of its own.
TEST_F(TilesTest, ATileNameWithoutAPictureFileSaysWhatStandsThere) {
  const std::string skipped = " is not a square 32-bit BMP whose edge is a multiple of 8. Skipped.\n";
  const struct {
    const char *what;
    // Plain function pointers, so the lambdas may not capture and get the path as an argument.
    // They return nothing, as the ASSERT macros inside them require.
    void (*make)(const std::string &path);
    std::string line;  // before the skipped line ("" none)
    bool skipped_line;
  } rows[] = {
      {"a named pipe", [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is a named pipe (FIFO), not a regular file", true},
      {"a link to a device", [](const std::string &p) { ASSERT_EQ(symlink("/dev/null", p.c_str()), 0); },
       "is a character device, not a regular file", true},
      {"a link that leads nowhere", [](const std::string &p) { ASSERT_EQ(symlink("gone.bmp", p.c_str()), 0); },
       "cannot be opened (No such file or directory)", true},
      {"a 2-byte file",
       [](const std::string &p) {
         write_bytes(p, {'B', 'M'});
       },
       "holds 2 bytes, fewer than the 54 of a BMP's headers", true},
      {"a folder", [](const std::string &p) { std::filesystem::create_directories(p); },
       "is a folder, not a tile picture. Skipped.", false},
      // guard: a picture whose headers the rules refuse has the one line.
      {"a 12 x 12 picture", [](const std::string &p) { write_bytes(p, solid_bmp(12, 0xFF111111)); }, "", true},
      // A square 32-bit picture whose edge is a multiple of 8, larger than
      // a tile may be, is told why the line after it skips it.
      {"a 520 x 520 picture", [](const std::string &p) { write_bytes(p, solid_bmp(520, 0xFF111111)); },
       "is 520 pixels a side, more than the 512 a tile may have", true},
      {"a 1024 x 1024 picture", [](const std::string &p) { write_bytes(p, solid_bmp(1024, 0xFF111111)); },
       "is 1024 pixels a side, more than the 512 a tile may have", true},
      // guard: one above 512 that is no multiple of 8 has the one line.
      {"a 516 x 516 picture", [](const std::string &p) { write_bytes(p, solid_bmp(516, 0xFF111111)); }, "", true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    // Starts each row with an empty folder, because mkfifo and symlink fail when the name is
    // already taken.
    remove_tree(dir + "/p");
    std::filesystem::create_directories(dir + "/p");
    row.make(dir + "/p/3900c22ec1f444fe.bmp");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(hd_reload_packs((dir + "/p").c_str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The text is not checked here, but the capture has to be ended before the next row can start
    // another.
    testing::internal::GetCapturedStdout();
    std::string want = row.line.empty() ? "" : "[HD] 3900c22ec1f444fe.bmp " + row.line + "\n";
    if (row.skipped_line) want += "[HD] 3900c22ec1f444fe.bmp" + skipped;
    // Compares the whole of standard error, so an extra line fails as surely as a missing one. The
    // 520-pixel picture expects two lines, the folder one.
    EXPECT_EQ(err, want);
  }
}

// A pack folder that is not there (a mistyped --hd-pack) is named as such,
// beside the line that it gave no tiles.
TEST_F(TilesTest, MissingPackFolderIsNamed) {
  file("plain.txt", {'x'});
  const struct {
    std::string folder, line;
  } cases[] = {
      {dir + "/no-such-pack", "[HD] The folder '" + dir + "/no-such-pack' does not exist.\n"},
      {dir + "/plain.txt", "[HD] '" + dir + "/plain.txt' is not a folder.\n"},
  };
  for (const auto &c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(hd_reload_packs(c.folder.c_str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, c.line);
    EXPECT_EQ(out, "[HD] No replacement tiles in '" + c.folder + "'.\n");
  }
  // An empty folder that exists gets only the Part's line.
  file("empty/readme.txt", {});
  testing::internal::CaptureStderr();
  hd_reload_packs((dir + "/empty").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TilesTest, StoreGrowsAndKeepsEveryKey) {
  for (int i = 1; i <= 1500; i++) {
    char name[64];
    // Multiples of 2048 have their low 11 bits clear, so keys placed by those bits all collide and
    // every lookup has to search on from there.
    snprintf(name, sizeof name, "p/%016x.bmp", i * 2048);  // every key on one start slot
    file(name, solid_bmp(8, 0xFF000000u | (uint32_t)i));
  }
  EXPECT_EQ(hd_reload_packs((dir + "/p").c_str()), 1500);
  for (int i = 1; i <= 1500; i++) {
    const HdTileEntry *e = hd_find_tile((uint64_t)i * 2048, -1, 0);
    ASSERT_NE(e, nullptr) << i;
    // Each picture carries its own number, which exposes a key that leads to another key's tile
    // after the store has grown.
    EXPECT_EQ(e->pixels[0], 0xFF000000u | (uint32_t)i);
  }
}

TEST_F(TilesTest, StadiumSetsComeFirstWhileTheirGenerationHolds) {
  const std::string a = file("a.bmp", solid_bmp(8, 0xFFAAAAAA));
  const std::string b = file("b.bmp", solid_bmp(16, 0xFFBBBBBB));
  file("p/0000000000000005.bmp", solid_bmp(8, 0xFF555555));
  hd_reload_packs((dir + "/p").c_str());
  const uint64_t keys[2] = {5, 6};
  const char *paths[2] = {a.c_str(), b.c_str()};
  // Key 5 is in the pack as well as in the set, key 6 only in the set. That separates a tile that
  // is overridden from one that is added.
  ASSERT_TRUE(hd_set_stadium_tiles(3, 7, keys, paths, 2));
  EXPECT_EQ(hd_tile_count(), 3u);
  EXPECT_EQ(hd_find_tile(5, 3, 7)->pixels[0], 0xFFAAAAAAu);
  EXPECT_EQ(hd_find_tile(5, 3, 8)->pixels[0], 0xFF555555u) << "an older set is ignored";
  // Once the generation no longer matches there is no pack tile to fall back on, unlike for key 5.
  EXPECT_EQ(hd_find_tile(6, 3, 8), nullptr);

  const uint64_t twice[2] = {9, 9};
  EXPECT_FALSE(hd_set_stadium_tiles(4, 1, twice, paths, 2));
  const char *missing[1] = {"/no/such/file.bmp"};
  EXPECT_FALSE(hd_set_stadium_tiles(4, 1, keys, missing, 1));
  EXPECT_FALSE(hd_set_stadium_tiles(32, 1, keys, paths, 1));
  std::vector<uint64_t> many(513);
  std::vector<const char *> many_paths(513, a.c_str());
  // The keys are distinct and not zero and the file is a good one, so the count of 513 is the only
  // reason for a refusal.
  for (int i = 0; i < 513; i++) many[i] = (uint64_t)i + 1;
  EXPECT_FALSE(hd_set_stadium_tiles(4, 1, many.data(), many_paths.data(), 513));
  EXPECT_EQ(hd_tile_count(), 3u) << "refused sets change nothing";
  // Replacing a set adjusts the total.
  ASSERT_TRUE(hd_set_stadium_tiles(3, 8, keys, paths, 1));
  EXPECT_EQ(hd_tile_count(), 2u);
  hd_clear_stadium_sets();
  EXPECT_EQ(hd_tile_count(), 1u);
}

TEST_F(TilesTest, RendererLookupUsesTheSelectedSet) {
  PpuScene scene;
  Ppu *p = scene.ppu;
  int32_t edge = 5;
  EXPECT_EQ(hd_lookup_tile(p, 0, 1, 16, &edge), nullptr);
  EXPECT_EQ(edge, 0) << "no tiles at all";
  // Tile 1 of a 4-bit layer based at word 0 starts at word 16, since such a tile takes 16 words.
  // The key below is taken from that address.
  p->mem.vram[16] = 0xFFFF;
  const uint64_t key = hd_tile_key(p->mem.vram, 16, p->mem.cgram, 16, 4);
  const std::string a = file("a.bmp", solid_bmp(8, 0xFFAAAAAA));
  const char *paths[1] = {a.c_str()};
  ASSERT_TRUE(hd_set_stadium_tiles(2, 4, &key, paths, 1));
  EXPECT_EQ(hd_lookup_tile(p, 0, 1, 16, &edge), nullptr) << "set not selected";
  // Number and generation must both match what the set was stored with.
  hd_select_stadium_set(2, 4);
  const uint32_t *px = hd_lookup_tile(p, 0, 1, 16, &edge);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(edge, 8);
  // Unlike hd_tile_key, the lookup refuses values out of range and does not wrap them. A palette
  // at 241 would end at colour 256, one past the last, and word 0x8000 is just beyond video
  // memory.
  EXPECT_EQ(hd_lookup_tile(p, 0, 1, 241, &edge), nullptr);
  EXPECT_EQ(hd_lookup_tile(p, 0, 1024, 16, &edge), nullptr);
  EXPECT_EQ(hd_lookup_tile(p, 0x8000, 1, 16, &edge), nullptr);
  EXPECT_EQ(hd_lookup_tile(nullptr, 0, 1, 16, &edge), nullptr);
  // An invalid number ends the selection and does not leave set 2 in force.
  hd_select_stadium_set(40, 4);
  EXPECT_EQ(hd_selected_stadium_set(), -1);
}

}  // namespace
