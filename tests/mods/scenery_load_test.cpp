// Scenery files: what a valid file loads, each rule that refuses one, the
// pack folder confinement of every file it names (links, "..", case
// variants, FIFOs), and the scenery slots the profile registry keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "mods_fixture.h"
#include "platform/file_roles.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_registry.h"
#include "runtime/core/sha256.h"
#include "tests/support/scenery_files.h"

namespace {

// Writes scenery files into a temporary mods folder and loads them, first directly through
// scenery_load and then through the stadium registry. The small string helpers build JSON
// fragments that scenery_json merges into an otherwise valid file, so a case states just what it
// changes. `loaded` carries over from one load to the next within a test: a success replaces it
// and a failure must leave it alone. The registry tests install a pack, edit its files and call
// stadium_rebuild_profiles after each edit, watching the generation number and the object held for
// the stadium.
class SceneryLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    // `root` is the parent of the pack folder, so a test can place files outside the pack that
    // teardown still removes.
    root = make_mods_dir();
    pack = root + "/pack";
    mkdir(pack.c_str(), 0755);
    // `files` keeps the bytes that were written, and the tests compare loaded data with them.
    files = write_scenery_files(pack, 0, 1);
  }
  void TearDown() override {
    plat_roles_clear();
    // Frees only the object `loaded` points to at the end. A test that sets `loaded` to null to
    // keep an earlier object must free that one itself.
    scenery_free(loaded);
    remove_mods_dir(root);
  }
  // Loads `json` as pack/s.json for `layout`; "" on success, else the reason.
  std::string load(const std::string &json, int layout = 0) {
    // Every call overwrites s.json, so the file on disk is the text of the latest call and can be
    // loaded again by path.
    write_text_file(pack + "/s.json", json);
    return load_path(pack + "/s.json", layout);
  }
  // Loads an existing file without writing it first, which the empty file and FIFO cases need.
  std::string load_path(const std::string &path, int layout) {
    StadiumScenery *before = loaded;
    if (scenery_load(path.c_str(), layout, &loaded)) return "";
    EXPECT_EQ(loaded, before) << "a failed load keeps the old object";
    // An empty string means success to the callers, so a failure that left no reason gets a text
    // of its own.
    return scenery_error()[0] ? scenery_error() : "failed without a reason";
  }
  std::string root, pack;
  SceneryFiles files;
  StadiumScenery *loaded = nullptr;
};

// The leading comma lets the fragment follow members already in the object. An empty `second`
// gives a list of one layer, and a `second` that itself holds two entries gives three.
std::string layers(const std::string &first, const std::string &second) {
  return ", \"layers\": [" + first + (second.empty() ? "" : ", " + second) + "]";
}
// File names follow the layer number, so layer(1, 11, 1) names m1.bin and w1.bin. Only the
// metatile file can be replaced. Text is inserted without JSON escaping, so a path must arrive
// already escaped.
std::string layer(int n, int pages_x, int pages_y, const char *metatiles = nullptr) {
  const std::string m = metatiles ? metatiles : "m" + std::to_string(n) + ".bin";
  return "{\"layer\": " + std::to_string(n) + ", \"pages_x\": " + std::to_string(pages_x) +
         ", \"pages_y\": " + std::to_string(pages_y) + ", \"metatiles\": \"" + m + "\", \"world_map\": \"w" +
         std::to_string(n) + ".bin\"}";
}
std::string tiles(const std::string &entries) { return ", \"tiles\": [" + entries + "]"; }
// Offset and count are in tiles of 32 bytes: the 64 bytes of t0.bin fit a count of 2 and no other.
std::string tile(int slot, int offset, int count, const char *file) {
  return "{\"slot\": " + std::to_string(slot) + ", \"offset_tiles\": " + std::to_string(offset) +
         ", \"tile_count\": " + std::to_string(count) + ", \"file\": \"" + file + "\"}";
}
std::string hd(const std::string &entries) { return ", \"hd\": [" + entries + "]"; }
std::string hd_entry(const char *key, const char *file) {
  return std::string("{\"key\": \"") + key + "\", \"file\": \"" + file + "\"}";
}

TEST_F(SceneryLoad, ValidFileLoadsEveryPart) {
  ASSERT_EQ(load(scenery_json(0, R"(, "geometry": {"length_units": 1536, "width_units": 576, "note": 1})")), "");
  ASSERT_NE(loaded, nullptr);
  const StadiumScenery &s = *loaded;
  EXPECT_EQ(s.layers.base_layout, 0);
  EXPECT_EQ(s.layers.length_units, 1536);
  EXPECT_EQ(s.layers.width_units, 576);
  // The stride is 64 for each page across, here 11 * 64 = 704.
  EXPECT_EQ(s.layers.map_stride, 11 * 64);
  for (int l = 0; l < 2; l++) {
    EXPECT_EQ(0, memcmp(s.layers.metatiles[l], files.metatiles[l].data(), 8192));
    EXPECT_EQ(0, memcmp(s.layers.world[l], files.world[l].data(), 4096));
  }
  ASSERT_EQ(s.palette_length, 96u);
  EXPECT_EQ(0, memcmp(s.palette, files.palette.data(), 96));
  ASSERT_EQ(s.tile_block_count, 1u);
  EXPECT_EQ(s.tile_blocks[0].vram_word_address, 0x4000);
  ASSERT_EQ(s.tile_blocks[0].size, 64u);
  EXPECT_EQ(0, memcmp(s.tile_blocks[0].data, files.tiles.data(), 64));
  ASSERT_EQ(s.hd_entry_count, 1u);
  EXPECT_EQ(s.hd_entries[0].key, 0x00112233AABBCCDDull);
  uint8_t digest[32];
  // The digest covers the pixel bytes alone. They start after the 54 bytes of BMP headers, and 8 x
  // 8 pixels of 4 bytes make 256.
  sha256(files.bmp.data() + 54, 8 * 8 * 4, digest);
  EXPECT_EQ(0, memcmp(s.hd_entries[0].pixel_digest, digest, 32));
  char final_pack[4096];
  // The loaded path is the resolved one, so the expected path is resolved too. Otherwise a link
  // somewhere above the temporary folder would make the two strings differ.
  ASSERT_NE(realpath(pack.c_str(), final_pack), nullptr);
  EXPECT_EQ(std::string(s.hd_entries[0].path), std::string(final_pack) + "/hd/a.bmp");

  // Without a geometry object both values stay 0; a second load replaces
  // the object and an equal load compares equal.
  StadiumScenery *first = loaded;
  // `first` now owns the earlier object. With `loaded` at null, the next load cannot replace it,
  // and both stay alive for the comparison.
  loaded = nullptr;
  ASSERT_EQ(load(scenery_json(0)), "");
  EXPECT_EQ(loaded->layers.length_units, 0);
  EXPECT_FALSE(scenery_equal(first, loaded));
  StadiumScenery *again = nullptr;
  // Reads the s.json left by the load above, giving two separate objects with equal contents.
  ASSERT_TRUE(scenery_load((pack + "/s.json").c_str(), 0, &again));
  EXPECT_TRUE(scenery_equal(again, loaded));
  EXPECT_TRUE(scenery_equal(nullptr, nullptr));
  EXPECT_FALSE(scenery_equal(again, nullptr));
  scenery_free(again);
  scenery_free(first);
}

TEST_F(SceneryLoad, RulesOfTheFileRefuseWhatTheyMust) {
  // 352 bytes are 11 tiles, so two such blocks are judged by position alone. At offsets 0 and 10
  // both cover tile 10 and are refused; at 0 and 11 they only touch and are accepted.
  write_bytes(pack + "/t352.bin", std::vector<uint8_t>(352, 7));
  // The contents are a BMP that loads under the name hd/a.bmp, so the bytes are not what gets this
  // file refused.
  write_bytes(pack + "/tile.png", files.bmp);
  // A 24-bit picture is refused, while the 32-bit one on the next line is accepted.
  write_bytes(pack + "/hd/b24.bmp", make_bmp(8, 8, 24, 3));
  write_bytes(pack + "/hd/b.bmp", make_bmp(16, 16, 32, 3));
  const std::string l0 = layer(0, 11, 1), l1 = layer(1, 11, 1);
  struct Case {
    std::string extra;
    // Many cases sit on both sides of a limit. Layers of 11 x 5 pages pass and 11 x 6 fail. In
    // slot 1, offset 9 with 2 tiles ends at 11 and passes, while offset 10 ends at 12 and fails. A
    // length of 1792 passes and 1824 fails. HD keys need 16 hex digits, so one with 15 and one
    // ending in g both fail.
    bool ok;
  } cases[] = {
      {layers(l0, ""), false},
      {layers(l0, l1 + ", " + l0), false},
      {layers(layer(1, 11, 1), l1), false},
      {layers(l0, R"({"pages_x": 11, "pages_y": 1, "metatiles": "m1.bin", "world_map": "w1.bin"})"), false},
      {layers(layer(0, 12, 1), layer(1, 12, 1)), false},
      {layers(layer(0, 11, 5), layer(1, 11, 5)), true},
      {layers(layer(0, 11, 6), layer(1, 11, 6)), false},
      {layers(layer(0, 11, 0), layer(1, 11, 0)), false},
      {layers(l0, layer(1, 11, 2)), false},
      {layers(layer(2, 11, 1), l1), false},
      {R"(, "layers": {"layer": 0})", false},
      {R"(, "layers": 3)", false},
      {R"(, "version": 2)", false},
      {R"(, "version": 01)", false},
      {R"(, "base_layout": 1)", false},
      {R"(, "allocation_profile": "original-scenery-v2")", false},
      {R"(, "geometry": {"length_units": 1536})", false},
      {R"(, "geometry": {"length_units": 1536, "width_units": 577})", false},
      {R"(, "geometry": {"length_units": 1550, "width_units": 576})", false},
      {R"(, "geometry": {"length_units": 1824, "width_units": 576})", false},
      {R"(, "geometry": {"length_units": 1792, "width_units": 576})", true},
      {tiles(tile(0, 0, 11, "t352.bin") + "," + tile(0, 10, 11, "t352.bin")), false},
      {tiles(tile(0, 0, 11, "t352.bin") + "," + tile(0, 11, 11, "t352.bin")), true},
      {tiles(tile(3, 0, 2, "t0.bin")), false},
      {tiles(tile(5, 0, 2, "t0.bin")), false},
      {tiles(tile(1, 11, 1, "t0.bin")), false},
      {tiles(tile(1, 10, 2, "t0.bin")), false},
      {tiles(tile(1, 9, 2, "t0.bin")), true},
      {tiles(tile(0, 0, 0, "t0.bin")), false},
      {tiles(tile(0, 0, 1, "t0.bin")), false},
      {tiles(R"({"slot": 0, "tile_count": 2, "file": "t0.bin"})"), false},
      {tiles("1"), false},
      {hd(hd_entry("00112233AABBccd", "hd/a.bmp")), false},
      {hd(hd_entry("00112233AABBccdg", "hd/a.bmp")), false},
      {hd(hd_entry("0011223344556677", "hd/a.bmp") + "," + hd_entry("0011223344556677", "hd/b.bmp")), false},
      {hd(hd_entry("0011223344556677", "hd/a.bmp") + "," + hd_entry("0011223344556678", "hd/B.BMP")), false},
      {hd(hd_entry("0011223344556677", "hd/a.bmp") + "," + hd_entry("0011223344556678", "hd/b.bmp")), true},
      {hd(hd_entry("0011223344556677", "tile.png")), false},
      {hd(hd_entry("0011223344556677", "hd/b24.bmp")), false},
      {R"(, "palette": ")" + std::string(256, 'p') + "\"", false},
  };
  for (const Case &k : cases) {
    // `loaded` persists across the cases, so each refusal also checks, inside load_path, that the
    // object from the last accepted case survived.
    const std::string why = load(scenery_json(0, k.extra));
    EXPECT_EQ(why.empty(), k.ok) << k.extra << ": " << why;
  }
  // Text after the closing brace is an error, but comments and white space there are accepted.
  EXPECT_NE(load(scenery_json(0) + " x"), "");
  EXPECT_EQ(load(scenery_json(0) + " // done\n /* and */ "), "");
}

TEST_F(SceneryLoad, FileSizesAndContents) {
  const std::string json = scenery_json(0);
  write_text_file(pack + "/s.json", "");
  EXPECT_NE(load_path(pack + "/s.json", 0), "");
  // A zero byte inside the text must be refused, not taken as its end.
  EXPECT_NE(load(json.substr(0, 10) + std::string(1, '\0') + json.substr(10)), "");
  // Padding with spaces keeps the JSON valid, so size alone decides: exactly 1 MiB loads and one
  // more byte does not.
  std::string big = json + std::string(1024 * 1024 - json.size(), ' ');
  EXPECT_EQ(load(big), "");
  EXPECT_NE(load(big + " "), "");

  struct FileCase {
    const char *name;
    std::vector<uint8_t> bytes;
    int layout;
  } cases[] = {
      {"m0.bin", std::vector<uint8_t>(8191), 0}, {"m0.bin", std::vector<uint8_t>(8193), 0},
      {"w1.bin", std::vector<uint8_t>(4095), 0}, {"t0.bin", std::vector<uint8_t>(65), 0},
      {"pal.bin", std::vector<uint8_t>(64), 0},  // layout 0 needs 96
      {"pal.bin", std::vector<uint8_t>(96), 2},  // layout 2 needs 64
  };
  for (const FileCase &k : cases) {
    // Writing the full set again repairs the file the previous case spoiled and switches to this
    // case's layout.
    files = write_scenery_files(pack, k.layout, 1);
    write_bytes(pack + "/" + k.name, k.bytes);
    const std::string why = load(scenery_json(k.layout), k.layout);
    // Checking the wording shows that the size was refused and not some other property of the
    // zero-filled file.
    EXPECT_NE(why.find("must hold exactly"), std::string::npos) << k.name << ": " << why;
  }
  // Colour 16 must be black; no colour may set bit 15.
  for (size_t byte : {size_t{32}, size_t{5}}) {
    files = write_scenery_files(pack, 0, 1);
    files.palette[byte] = byte == 5 ? 0x80 : 0x01;
    write_bytes(pack + "/pal.bin", files.palette);
    EXPECT_NE(load(scenery_json(0)), "") << byte;
  }
  // Layout 2 with its own 64-byte palette, and layout 7 with 13 x 4 pages.
  files = write_scenery_files(pack, 2, 5);
  EXPECT_EQ(load(scenery_json(2), 2), "");
  EXPECT_EQ(loaded->palette_length, 64u);
  files = write_scenery_files(pack, 7, 5);
  // 13 x 4 pages load for layout 7, and one more row on both layers is refused.
  EXPECT_EQ(load(scenery_json(7, layers(layer(0, 13, 4), layer(1, 13, 4))), 7), "");
  EXPECT_NE(load(scenery_json(7, layers(layer(0, 13, 5), layer(1, 13, 5))), 7), "");
}

// Every file a scenery names must be a regular file inside the pack's
// folder. Names are case-sensitive and the folder prefix is compared on a
// whole path component.
TEST_F(SceneryLoad, PathsThatLeaveThePackFolderAreRefusedWithTheirReason) {
  const std::string outside = root + "/PACK";  // the pack folder's name in capitals
  mkdir(outside.c_str(), 0755);
  // The outside files hold valid metatile bytes, so only their location can get them refused.
  write_bytes(outside + "/evil.bin", files.metatiles[0]);
  // This path begins with the same characters as the pack folder's path, so a plain text prefix
  // test would wrongly accept it.
  write_bytes(root + "/pack2.bin", files.metatiles[0]);
  mkdir((pack + "/sub").c_str(), 0755);
  ASSERT_EQ(symlink("../PACK/evil.bin", (pack + "/case.bin").c_str()), 0);
  ASSERT_EQ(symlink((root + "/pack2.bin").c_str(), (pack + "/prefix.bin").c_str()), 0);
  // The link target contains "..", yet it resolves to a file inside the pack. The ban on ".."
  // applies to the name in the JSON, not to where a link points.
  ASSERT_EQ(symlink("../m0.bin", (pack + "/sub/inside.bin").c_str()), 0);
  // Opening a FIFO for reading normally waits for a writer, and this test has none. The file type
  // must therefore be found out without a blocking open, or the test would hang.
  ASSERT_EQ(mkfifo((pack + "/fifo.bin").c_str(), 0600), 0);
  // Names are judged by shape before they are resolved: "sub/../m0.bin" would end up inside the
  // pack and is still refused, while a leading "./" is allowed.
  const char *shape = "is not a plain relative path";
  struct Case {
    const char *path;
    const char *reason;  // null: accepted
  } cases[] = {
      {"./m0.bin", nullptr},
      {"sub/../m0.bin", shape},
      {"../pack/m0.bin", shape},
      {"sub//inside.bin", shape},
      {"sub/", shape},
      {"c:m0.bin", shape},
      {"/m0.bin", shape},
      {"sub\\\\inside.bin", shape},
      {"sub/inside.bin", nullptr},  // a link that stays inside
      {"case.bin", "leads outside the pack folder"},
      {"prefix.bin", "leads outside the pack folder"},
      {"M0.bin", "does not exist"},
      {"fifo.bin", "is not a regular file"},
      {"sub", "is not a regular file"},
  };
  for (const Case &k : cases) {
    // Only layer 0's metatile path varies and the rest of the file is valid, so the reason
    // returned belongs to that path.
    const std::string why = load(scenery_json(0, layers(layer(0, 11, 1, k.path), layer(1, 11, 1))));
    if (!k.reason) {
      EXPECT_EQ(why, "") << k.path;
    } else {
      EXPECT_NE(why.find(k.reason), std::string::npos) << k.path << ": " << why;
    }
  }
  // The same rule for an HD picture, and for the scenery file itself.
  EXPECT_NE(load(scenery_json(0, hd(hd_entry("0011223344556677", "case.bin")))).find("leads outside"),
            std::string::npos);
  ASSERT_EQ(mkfifo((pack + "/s.fifo").c_str(), 0600), 0);
  // Goes through load_path because load would write and read s.json instead.
  EXPECT_NE(load_path(pack + "/s.fifo", 0).find("is not a regular file"), std::string::npos);
}

// ---- The registry's scenery slots ------------------------------------------------------

std::string pack_with_artwork(int id, int length, const char *artwork) {
  return R"({"name": "S", "stadiums": [{"stadium_id": )" + std::to_string(id) +
         R"(, "stadium_profile": {"version": 1, "base_layout": 0, "artwork": ")" + artwork +
         R"(", "geometry": {"length_units": )" + std::to_string(length) + R"(, "width_units": 576}}}]})";
}

// Adds nothing to ModsTest except a suite name of its own.
class SceneryRegistry : public ModsTest {};

TEST_F(SceneryRegistry, ProfilesLoadTheirSceneryAndKeepItWhileUnchanged) {
  // The pack is installed before its artwork exists, so the scenery is picked up by the explicit
  // rebuild that follows the file writes.
  dir = load_packs({{"s.json", pack_with_artwork(4, 1536, "art/scenery.json")}}, "S");
  mkdir((dir + "/art").c_str(), 0755);
  // The names in scenery.json are relative to its own folder, so the files go into art and
  // hd/a.bmp is found as art/hd/a.bmp.
  write_scenery_files(dir + "/art", 0, 9);
  write_text_file(dir + "/art/scenery.json",
                  scenery_json(0, R"(, "geometry": {"length_units": 1536, "width_units": 576})"));
  ASSERT_TRUE(stadium_rebuild_profiles());
  const uint32_t generation = stadium_generation();
  const StadiumScenery *s = stadium_scenery_for(4);
  ASSERT_NE(s, nullptr);
  // A stadium without a profile and the number 32 both give null, not an error.
  EXPECT_EQ(stadium_scenery_for(3), nullptr);
  EXPECT_EQ(stadium_scenery_for(32), nullptr);
  uint64_t keys[4];
  const char *paths[4];
  // The last argument is the capacity of both arrays, and the return value is the number of
  // entries filled.
  ASSERT_EQ(stadium_scenery_hd(4, keys, paths, 4), 1);
  EXPECT_EQ(keys[0], 0x00112233AABBCCDDull);
  EXPECT_NE(std::string(paths[0]).find("/art/hd/a.bmp"), std::string::npos);
  EXPECT_EQ(stadium_scenery_hd(3, keys, paths, 4), 0);

  // Unchanged files: same generation, same object.
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_EQ(stadium_generation(), generation);
  // Pointer equality is the point here: a rebuild that finds equal contents keeps the old object,
  // so pointers handed out earlier stay usable.
  EXPECT_EQ(stadium_scenery_for(4), s);

  // A changed tile file is a new scenery and a new generation.
  write_bytes(dir + "/art/t0.bin", std::vector<uint8_t>(64, 0x42));
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_EQ(stadium_generation(), generation + 1);
  ASSERT_NE(stadium_scenery_for(4), nullptr);
  EXPECT_EQ(stadium_scenery_for(4)->tile_blocks[0].data[0], 0x42);

  // A scenery whose geometry differs from the profile's fails the rebuild
  // and leaves the slots as they were.
  const StadiumScenery *kept = stadium_scenery_for(4);
  write_text_file(dir + "/art/scenery.json",
                  scenery_json(0, R"(, "geometry": {"length_units": 1600, "width_units": 576})"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(stadium_rebuild_profiles());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[ModLoader] Stadium 4: scenery geometry"), std::string::npos);
  // A failed rebuild does not advance the generation, so users of the number see no change.
  EXPECT_EQ(stadium_generation(), generation + 1);
  EXPECT_EQ(stadium_scenery_for(4), kept);

  // A broken scenery file names its fault.
  write_text_file(dir + "/art/scenery.json", scenery_json(0, layers(layer(0, 11, 1, "../s.json"), "")));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(stadium_rebuild_profiles());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[ModLoader] Stadium 4: "), std::string::npos);

  // No profile: the slot's scenery goes with it.
  mod_loader_reset();
  // Having no profiles is a success, and this rebuild is what must leave the slot empty.
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_EQ(stadium_scenery_for(4), nullptr);
}

}  // namespace
