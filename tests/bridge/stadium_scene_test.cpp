// Stadium scene hooks on a running machine: a pack with two profiled
// stadiums (one with its own scenery file, one that re-lays the cartridge's
// scenery out) over a synthetic cartridge that holds the layout's tables,
// lists and compressed scenery. The hooks fire from the interpreter at
// their game addresses and change the cartridge, WRAM, VRAM and colours;
// a snapshot load with other scenery re-installs it.
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "port/bridge/game_hooks.h"
#include "port/mods/mod_registry.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_registry.h"
#include "port/mods/stadium_scene.h"
#include "runtime/machine/cart.h"
#include "runtime/ppu/ppu.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/support/scenery_cart.h"
#include "tests/support/scenery_files.h"

namespace {

constexpr int kWithScenery = 4, kRelaid = 5, kPlain = 6;

const uint32_t kSceneHooks[] = {0x85A50A, 0x83B165, 0x8B8000, 0x8B85E3, 0x8B86E9,
                                0x8B8CEB, 0x8B8CC4, 0x8B8DC0, 0x80B518, 0x80B909};

const char *kPack = R"({"name": "S", "stadiums": [
  {"stadium_id": 4, "stadium_profile": {"version": 1, "base_layout": 0, "artwork": "art/scenery.json",
   "geometry": {"length_units": 1536, "width_units": 576}}},
  {"stadium_id": 5, "stadium_profile": {"version": 1, "base_layout": 0,
   "geometry": {"length_units": 1536, "width_units": 576}}},
  {"stadium_id": 6, "name": "plain"}]})";

class StadiumScene : public BridgeFixture {
 protected:
  void add_to_cart(CartBuilder &cart) override {
    scenery = put_scenery_cart(cart.data(), cart.size(), 0);
    for (uint32_t a : kSceneHooks) cart.put(a, {0xEA});
  }
  void SetUp() override {
    BridgeFixture::SetUp();
    folder = make_temp_folder();
    mkdir((folder + "/art").c_str(), 0755);
    files = write_scenery_files(folder + "/art", 0, 9);
    const std::string json = scenery_json(0);
    write_bytes(folder + "/art/scenery.json", std::vector<uint8_t>(json.begin(), json.end()));
    write_bytes(folder + "/s.json", std::vector<uint8_t>(kPack, kPack + strlen(kPack)));
    mod_loader_reset();
    mod_scan_folder(folder.c_str());
    mod_set_enabled_list("S");
    ASSERT_TRUE(stadium_rebuild_profiles());
    bridge_services_reset();  // the real stadium services
    base_rom = live_rom = rom;
    apply({});
    cart = g_snes->cart;
    ppu = g_snes->ppu;
    set_word(0x0086, 3);
  }
  void TearDown() override {
    stadium_reset_view(cart);
    stadium_expect_fingerprint(nullptr, false);
    mod_loader_reset();
    stadium_rebuild_profiles();
    remove_temp_folder(folder);
    BridgeFixture::TearDown();
  }
  void hook(uint32_t address) { ASSERT_EQ(interpret_one(address), 1) << std::hex << address; }
  // Selects stadium `id` and loads its scene in a match the way the game
  // does: selection, scene loader entry in mode 4, map loading, a streamer
  // entry in mode 8 once the deferral words are clear.
  void enter_match(int id) {
    set_word(0x1FA2, (uint16_t)id);
    hook(0x85A50A);
    set_word(0x0070, 4);
    hook(0x8B8000);
    hook(0x8B8CEB);
    set_word(0x0070, 8);
    hook(0x8B85E3);
  }
  uint16_t cart_word(uint8_t bank, uint16_t address) {
    return (uint16_t)(cart_read(cart, bank, address) | cart_read(cart, bank, (uint16_t)(address + 1)) << 8);
  }
  bool wram_holds(const uint8_t *layers_m0, const uint8_t *layers_m1, const uint8_t *w0, const uint8_t *w1) {
    return !memcmp(w + 0x18000, layers_m0, 8192) && !memcmp(w + 0x1A000, layers_m1, 8192) &&
           !memcmp(w + 0x1D000, w0, 4096) && !memcmp(w + 0x1E000, w1, 4096);
  }
  void scenery_video(void) {
    ppu->r.bgmode = 1;
    ppu->r.bg12nba = 0x22;
  }
  std::string folder;
  SceneryCart scenery;
  SceneryFiles files;
  Cart *cart = nullptr;
  Ppu *ppu = nullptr;
};

TEST_F(StadiumScene, SceneryFileReachesCartridgeWramVramAndColours) {
  EXPECT_EQ(cart_word(0x81, 0xEC47), 1792);
  set_word(0x1FA2, kWithScenery);
  hook(0x85A50A);
  EXPECT_EQ(word(0x0086), 0);  // the profile's base layout
  EXPECT_EQ(cart->alt_rom, nullptr);
  set_word(0x0070, 4);
  hook(0x8B8000);
  ASSERT_NE(cart->alt_rom, nullptr);
  EXPECT_EQ(cart_word(0x81, 0xEC47), 1536);  // every cartridge read sees the shorter pitch
  EXPECT_EQ(cart_word(0x83, 0x8E1B), 768);
  EXPECT_EQ(stadium_view_selected(), kWithScenery);

  // The layers wait for a streamer entry with no deferred scene work.
  hook(0x8B8CEB);
  set_word(0x0070, 8);
  set_word(0x0100, 1);
  hook(0x8B85E3);
  EXPECT_FALSE(
      wram_holds(files.metatiles[0].data(), files.metatiles[1].data(), files.world[0].data(), files.world[1].data()));
  set_word(0x0100, 0);
  hook(0x8B86E9);
  EXPECT_TRUE(
      wram_holds(files.metatiles[0].data(), files.metatiles[1].data(), files.world[0].data(), files.world[1].data()));

  // Tile blocks at the end of the graphics loading (stadium video mode
  // only), the palette at the end of the palette loading.
  hook(0x8B8CC4);
  EXPECT_NE(0, memcmp(&ppu->mem.vram[0x4000], files.tiles.data(), 64));
  scenery_video();
  hook(0x8B8CC4);
  EXPECT_EQ(0, memcmp(&ppu->mem.vram[0x4000], files.tiles.data(), 64));
  hook(0x8B8DC0);
  EXPECT_EQ(0, memcmp(w + 0x2C40, files.palette.data(), 96));

  uint8_t print[16], zero[16] = {};
  scenery_fingerprint(w, print);
  EXPECT_NE(0, memcmp(print, zero, 16));

  // Back at the front end the cartridge reads its own image again and the
  // 2 MiB copy is gone.
  set_word(0x0070, 12);
  hook(0x80B909);
  EXPECT_EQ(cart->alt_rom, nullptr);
  EXPECT_EQ(stadium_view_selected(), 32);
  EXPECT_EQ(cart_word(0x81, 0xEC47), 1792);
}

TEST_F(StadiumScene, ProfileWithoutSceneryReLaysTheCartridgeSceneryOut) {
  enter_match(kRelaid);
  ASSERT_NE(cart->alt_rom, nullptr);
  auto full = std::make_unique<SceneryLayers>();
  auto want = std::make_unique<SceneryLayers>();
  ASSERT_TRUE(scenery_extract_maps(rom.data(), rom.size(), 0, full.get()));
  ASSERT_TRUE(scenery_relayout(full.get(), stadium_profile_for(kRelaid), want.get()));
  EXPECT_NE(0, memcmp(want->world, scenery.world, sizeof scenery.world));
  EXPECT_TRUE(wram_holds(want->metatiles[0], want->metatiles[1], want->world[0], want->world[1]));
  uint8_t print[16], zero[16] = {};
  scenery_fingerprint(w, print);
  EXPECT_EQ(0, memcmp(print, zero, 16));
  // The resource hooks have nothing to install for it.
  scenery_video();
  memset(w + 0x2C40, 0x66, 96);
  hook(0x8B8DC0);
  EXPECT_EQ(w[0x2C40], 0x66);
}

TEST_F(StadiumScene, UnprofiledStadiumAndNonStadiumScenesAreLeftAlone) {
  enter_match(kPlain);
  EXPECT_EQ(cart->alt_rom, nullptr);
  EXPECT_EQ(word(0x0086), 3);  // the game's own value
  // A profiled id with base layout 8 (no stadium) builds nothing.
  set_word(0x1FA2, kWithScenery);
  hook(0x85A50A);
  set_word(0x0086, 8);
  set_word(0x0070, 4);
  hook(0x8B8000);
  set_word(0x0070, 8);
  hook(0x8B85E3);
  EXPECT_EQ(cart->alt_rom, nullptr);
  EXPECT_EQ(word(0x0086), 8);
  EXPECT_FALSE(
      wram_holds(files.metatiles[0].data(), files.metatiles[1].data(), files.world[0].data(), files.world[1].data()));
}

TEST_F(StadiumScene, ViewThatCannotBeBuiltFailsTheHook) {
  set_word(0x1FA2, kWithScenery);
  set_word(0x0086, 0);
  set_word(0x0070, 4);
  std::vector<uint8_t> small(1024 * 1024, 0);
  EXPECT_FALSE(stadium_scene_hook(cart, w, small.data(), small.size(), 0x0B8000));
  EXPECT_EQ(cart->alt_rom, nullptr);
  EXPECT_EQ(stadium_view_selected(), 32);
  // Native entries (FastROM bit clear) reach the same hook as interpreted ones.
  EXPECT_TRUE(stadium_scene_hook(cart, w, rom.data(), rom.size(), 0x0B8000));
  EXPECT_NE(cart->alt_rom, nullptr);
}

TEST_F(StadiumScene, SnapshotWithOtherSceneryIsReinstalledOnceTheSceneSettles) {
  enter_match(kWithScenery);
  scenery_video();
  uint8_t print[16];
  scenery_fingerprint(w, print);

  // A load of a snapshot taken with the same scenery: nothing to do.
  restore_stadium_view();
  ASSERT_NE(cart->alt_rom, nullptr);
  memset(w + 0x18000, 0, 8192);
  stadium_expect_fingerprint(print, true);
  stadium_restore_scenery(ppu, w);
  EXPECT_EQ(w[0x18000 + 1], 0);

  // One taken with other scenery: re-installed once the scene has settled.
  uint8_t other[16] = {1};
  stadium_expect_fingerprint(other, true);
  memset(&ppu->mem.vram[0x4000], 0, 0x1000 * 2);
  memset(w + 0x2C40, 0, 96);
  memset(w + 0x2E40, 0, 96);
  set_word(0x0040, 0x0001);
  set_word(0x11C0, 1);
  stadium_restore_scenery(ppu, w);
  EXPECT_EQ(ppu->mem.vram[0x4000], 0);
  set_word(0x11C0, 0);
  stadium_restore_scenery(ppu, w);
  EXPECT_TRUE(
      wram_holds(files.metatiles[0].data(), files.metatiles[1].data(), files.world[0].data(), files.world[1].data()));
  // The slots from the cartridge, the scenery's block over slot 0's start.
  EXPECT_EQ(0, memcmp(&ppu->mem.vram[0x4000], files.tiles.data(), 64));
  EXPECT_EQ(0, memcmp(&ppu->mem.vram[0x4020], scenery.vram.data() + 0x8040, 95 * 32 - 64));
  EXPECT_EQ(0, memcmp(&ppu->mem.vram[0x45F0], scenery.vram.data() + 0x45F0 * 2, 11 * 32));
  EXPECT_EQ(0, memcmp(&ppu->mem.vram[0x46A0], scenery.vram.data() + 0x46A0 * 2, 22 * 32));
  EXPECT_EQ(ppu->mem.vram[0x1000], 0);  // outside the slots
  EXPECT_EQ(0, memcmp(w + 0x2C40, files.palette.data(), 96));
  EXPECT_EQ(0, memcmp(w + 0x2E40, files.palette.data(), 96));
  EXPECT_EQ(word(0x0040), 0x8001);
  // Done: a later frame changes nothing.
  memset(w + 0x18000, 0, 8192);
  stadium_restore_scenery(ppu, w);
  EXPECT_EQ(w[0x18000 + 1], 0);

  // Restoring the view outside a match drops it.
  set_word(0x0070, 12);
  restore_stadium_view();
  EXPECT_EQ(cart->alt_rom, nullptr);
}

}  // namespace
