// The mod team pass on a hand-built line-up screen: team plates drawn from
// WRAM sprite lists, flags from cartridge lists, OAM entries written the way
// the game's sprite builder would. Expected positions are worked out here
// from the list formats.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "port/render/team_pass.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/rom_image.h"
#include "tests/support/bytes.h"

namespace {

constexpr uint16_t kFlagList[8] = {0x9000, 0x9040, 0x9080, 0x90C0, 0x9100, 0x9140, 0x9180, 0x91C0};
uint16_t plate_list(int team) { return (uint16_t)(0x3000 + 0x80 * team); }

struct Call {
  int32_t team, x, y, w, h;
  uint8_t flag;
};
std::vector<Call> g_calls;
std::string g_named = ",5,";  // teams with a plate name
std::string g_flagged;        // teams with a flag picture

bool listed(const std::string &set, int32_t t) { return set.find("," + std::to_string(t) + ",") != std::string::npos; }
const char *fake_name(int32_t t) { return listed(g_named, t) ? "MOD FC" : nullptr; }
bool fake_flag(int32_t t) { return listed(g_flagged, t); }
void fake_draw(uint32_t *, int32_t, int32_t, int32_t, int32_t team, int32_t x, int32_t y, int32_t w, int32_t h,
               uint8_t flag) {
  g_calls.push_back(Call{team, x, y, w, h, flag});
}

struct TeamPass : ::testing::Test {
  RomImage rom;
  std::vector<uint8_t> wram = std::vector<uint8_t>(0x20000, 0);
  Ppu *ppu = nullptr;
  int display = 0;

  void SetUp() override {
    ppu = ppu_new();
    ppu_reset(ppu);
    for (int e = 0; e < 128; e++) ppu->mem.oam[4 * e + 1] = 0xE0;  // parked
    for (int t = 0; t < 42; t++) rom.put16(0x82, (uint16_t)(0xF59A + 2 * t), plate_list(t));
    for (int k = 0; k < 8; k++) rom.put16(0x82, (uint16_t)(0xF486 + 2 * k), kFlagList[k]);
    wram[0x0032] = 6;
    wram[0x0070] = 0x0C;
    wram[0x007C] = 0x10;
    g_calls.clear();
    g_named = ",5,";
    g_flagged = "";
    const TeamPassMods mods = {fake_name, fake_flag, fake_draw};
    team_pass_set_mods(&mods);
  }
  void TearDown() override {
    team_pass_restore(ppu);
    team_pass_set_mods(nullptr);
    ppu_free(ppu);
  }
  void put16(uint32_t a, uint16_t v) { ::put16(wram, a, v); }
  void list_page(uint16_t page) {
    put16(0x1D40 + 2u * display++, page);
    put16(0x1D40 + 2u * display, 0);
  }
  // A page at (x, y) drawing list L with tile word $01C0 | base.
  void page(uint16_t p, uint16_t list, int16_t x, int16_t y, uint8_t tile_base = 0x40) {
    put16(p, list);
    put16(p + 2, (uint16_t)(0x0100 | tile_base));
    wram[p + 4] = 0;
    wram[p + 5] = 0xA0;  // own priority source: bits 4-5 = 2
    put16(p + 8, (uint16_t)x);
    put16(p + 0x0C, (uint16_t)y);
    put16(p + 0x10, 0);
    list_page(p);
  }
  // The team's plate: two pieces, a small one at (-4, -4) and a large
  // h-flipped one at (+20 - 8, -8) from the page.
  void plate(int team, int xoff0 = 0) {
    const uint16_t l = plate_list(team);
    wram[l] = 2;
    wram[l + 1] = 0;     // piece 0 small
    wram[l + 3] = 0x80;  // piece 1 large
    put16(l + 0x2000, (uint16_t)xoff0);
    put16(l + 0x4000, 0);
    wram[l + 0x6000] = 0;
    wram[l + 0x6001] = 0;
    put16(l + 0x2002, 20);
    put16(l + 0x4002, 0);
    wram[l + 0x6002] = 2;
    wram[l + 0x6003] = 0x40;
  }
  void oam(int e, int32_t x, int32_t y, uint8_t tile, uint8_t attr, bool large) {
    uint8_t *o = ppu->mem.oam + 4 * e;
    o[0] = (uint8_t)x;
    o[1] = (uint8_t)y;
    o[2] = tile;
    o[3] = attr;
    uint8_t &hi = ppu->mem.oam[512 + e / 4];
    const int sh = 2 * (e % 4);
    hi = (uint8_t)((hi & ~(3 << sh)) | ((x >> 8) & 1) << sh | (large ? 2 : 0) << sh);
  }
  // OAM entries of the plate of a page at (x, y): attribute base
  // (priority $A0 & $30) | $01 = $21; the large piece is h-flipped.
  void plate_oam(int e0, int e1, int32_t x, int32_t y, int xoff0 = 0) {
    if (e0 >= 0) oam(e0, x + xoff0 - 4, y - 4, 0x40, 0x21, false);
    if (e1 >= 0) oam(e1, x + 20 - 8, y - 8, 0x42, 0x61, true);
  }
  void apply() { team_pass_apply(ppu, wram.data(), rom.data(), rom.size()); }
  std::vector<uint8_t> oam_bytes() const { return std::vector<uint8_t>(ppu->mem.oam, ppu->mem.oam + 544); }
};

TEST_F(TeamPass, PlateReplacedAndPutBack) {
  page(0x0AA0, plate_list(5), 100, 50);
  plate(5);
  plate_oam(3, 7, 100, 50);
  const auto before = oam_bytes();
  apply();
  ASSERT_EQ(team_pass_draw_count(), 1);
  EXPECT_EQ(ppu->mem.oam[4 * 3 + 1], 240);
  EXPECT_EQ(ppu->mem.oam[4 * 7 + 1], 240);
  // Box: x 96..127 (the large piece at 112 + 16), y 42..57.
  const TeamSpriteGroup *g = team_pass_draw_entry(0);
  EXPECT_EQ(g->team, 5);
  EXPECT_EQ(g->box_x, 96);
  EXPECT_EQ(g->box_y, 42);
  EXPECT_EQ(g->box_w, 32);
  EXPECT_EQ(g->box_h, 16);
  uint32_t pixel = 0;
  team_pass_draw(&pixel, 1, 1, 0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].x, 96);
  EXPECT_EQ(g_calls[0].w, 32);
  EXPECT_EQ(g_calls[0].flag, 0);
  team_pass_restore(ppu);
  EXPECT_EQ(oam_bytes(), before);
}

TEST_F(TeamPass, OnlyOnTheTeamScreens) {
  page(0x0AA0, plate_list(5), 100, 50);
  plate(5);
  plate_oam(3, 7, 100, 50);
  const auto before = oam_bytes();
  for (uint8_t mode : {0x08, 0x0B, 0x11, 0x13}) {
    wram[0x0070] = mode;
    apply();
    EXPECT_EQ(team_pass_draw_count(), 0) << (int)mode;
    EXPECT_EQ(oam_bytes(), before) << (int)mode;
  }
  wram[0x0070] = 0x12;
  wram[0x0032] = 3;
  apply();
  EXPECT_EQ(team_pass_draw_count(), 0);
  // A cartridge image too short for the plate table.
  wram[0x0032] = 6;
  rom.bytes.resize(0x175ED);
  apply();
  EXPECT_EQ(team_pass_draw_count(), 0);
  EXPECT_EQ(oam_bytes(), before);
  rom.bytes.resize(0x175EE);
  apply();
  EXPECT_EQ(team_pass_draw_count(), 1);
}

TEST_F(TeamPass, PartlyOffScreenAndIncompleteGroups) {
  // Piece 0 pushed 20 pixels right: with the page at x 240 it lies at 256,
  // off screen; only the visible large piece must be found.
  page(0x0AA0, plate_list(5), 240, 50);
  plate(5, 20);
  plate_oam(-1, 9, 240, 50, 20);
  apply();
  EXPECT_EQ(team_pass_draw_count(), 1);
  EXPECT_EQ(ppu->mem.oam[4 * 9 + 1], 240);
  team_pass_restore(ppu);

  // Visible piece missing from OAM: the group stays as the game drew it.
  ppu->mem.oam[4 * 9 + 1] = 0xE0;
  plate(5, 0);
  plate_oam(4, -1, 240, 50);
  const auto before = oam_bytes();
  apply();
  EXPECT_EQ(team_pass_draw_count(), 0);
  EXPECT_EQ(oam_bytes(), before);
}

// Flags: the flag object stands 24 pixels left of the team's plate object.
TEST_F(TeamPass, FlagBesideThePlate) {
  g_named = "";
  g_flagged = ",5,6,";
  page(0x0AA0, plate_list(5), 100, 50);
  plate(5);
  plate_oam(3, 7, 100, 50);
  page(0x0B00, kFlagList[2], 76, 50, 0x10);
  // Flag list: one large piece at (0, 0), tile 4 -> x 68, y 42.
  rom.put(0x88, kFlagList[2], {1, 0, 0, 4, 0x10});
  // Attribute: $01 | ($7C $10 & $30) | 0 = $11.
  oam(12, 68, 42, 0x14, 0x11, true);
  apply();
  ASSERT_EQ(team_pass_draw_count(), 1);
  EXPECT_EQ(team_pass_draw_entry(0)->flag, 1);
  EXPECT_EQ(team_pass_draw_entry(0)->team, 5);
  EXPECT_EQ(ppu->mem.oam[4 * 12 + 1], 240);
  EXPECT_EQ(ppu->mem.oam[4 * 3 + 1], 50 - 4) << "the plate has no mod name";

  // A second team whose flag object uses the same list: a conflict, neither
  // flag is replaced.
  team_pass_restore(ppu);
  page(0x0BA0, plate_list(6), 100, 120);
  plate(6);
  page(0x0C00, kFlagList[2], 76, 120, 0x10);
  apply();
  EXPECT_EQ(team_pass_draw_count(), 0);
  EXPECT_EQ(ppu->mem.oam[4 * 12 + 1], 42);
}

TEST_F(TeamPass, PitchBoardFlags) {
  wram[0x0070] = 0x0F;
  g_named = "";
  g_flagged = ",5,";
  page(0x0AA0, plate_list(5), 100, 50);
  plate(5);
  page(0x0AD0, 0xE886, 30, 100, 0x20);
  rom.put(0x88, 0xE886, {1, 0xFC, 0x02, 0x01, 0x00});  // small, y -4, x +2, tile 1
  // x = 2 + 30 - 4 = 28, y = 100 - 4 - 4 = 92; attribute $11.
  oam(20, 28, 92, 0x21, 0x11, false);
  apply();
  ASSERT_EQ(team_pass_draw_count(), 1);
  EXPECT_EQ(ppu->mem.oam[4 * 20 + 1], 240);
  // Another list at $0AD0 is not the pitch board's flag.
  team_pass_restore(ppu);
  put16(0x0AD0, 0xE887);
  apply();
  EXPECT_EQ(team_pass_draw_count(), 0);
}

TEST_F(TeamPass, DrawListHolds96) {
  apply();  // empties the draw list on a team screen
  TeamSpriteGroup g{};
  g.count = 1;
  g.box_w = g.box_h = 8;
  for (int e = 0; e < 97; e++) {
    oam(e, e, 100, (uint8_t)e, 0x20, false);
    g.team = e % 42;
    g.piece[0] = TeamPiece{e, 100, 8, (uint16_t)(0x2000 | e)};
    g.box_x = e;
    g.box_y = 100;
    EXPECT_EQ(team_pass_replace(ppu, &g), e < 96) << e;
  }
  EXPECT_EQ(team_pass_draw_count(), 96);
  EXPECT_EQ(ppu->mem.oam[4 * 96 + 1], 100);
}

// Damaged WRAM: random display lists, pages and sprite lists never make the
// pass read or write out of bounds, and OAM comes back whole.
TEST_F(TeamPass, DamagedWram) {
  g_named = ",0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,";
  g_flagged = g_named;
  uint32_t seed = 7;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 100; round++) {
    for (uint32_t a = 0; a < 0x20000; a += 4) {
      const uint32_t v = rnd();
      std::memcpy(&wram[a], &v, 4);
    }
    wram[0x0032] = 6;
    wram[0x0070] = (uint8_t)(round % 3 == 0 ? 0x0C : round % 3 == 1 ? 0x0F : 0x12);
    for (int k = 0; k < 128; k++) put16(0x1D40 + 2u * k, (uint16_t)(round % 2 ? plate_list((int)(rnd() % 42)) : rnd()));
    for (int k = 0; k < 128; k += 5) put16(0x1D40 + 2u * k, (uint16_t)((0x04 + rnd() % 26) << 8 | (rnd() & 0xF0)));
    const auto before = oam_bytes();
    apply();
    EXPECT_LE(team_pass_draw_count(), 96);
    team_pass_restore(ppu);
    ASSERT_EQ(oam_bytes(), before) << round;
  }
}

}  // namespace
