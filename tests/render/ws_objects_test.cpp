// The widescreen object pass: objects the game no longer draws appear in the
// extra columns with the frame they should show, pixels checked against a
// box worked out from the object's page alone; the OAM rules (parked
// entries only, override block 2 bits, display-list pieces the game drew
// already); replay playback with the object cache; and the game's VRAM and
// OAM after every frame.
#include <cstring>
#include <vector>

#include "port/render/ws_objects.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/match_scene.h"
#include "tests/render/object_scene.h"
#include "tests/render/render_fixture.h"

namespace {

using objscene::colour_of;
using objscene::player;

std::vector<uint8_t> memories(const Ppu *p) {
  return std::vector<uint8_t>((const uint8_t *)&p->mem, (const uint8_t *)&p->mem + sizeof(PpuMemories));
}

struct Objects : RenderTest {
  RomImage rom{0x100000};
  void SetUp() override {
    RenderTest::SetUp();
    objscene::build_rom(rom);
    scene::build(ppu(), wram(), scene::Camera{{800, 800}, {600, 600}});
    // Sprite palette 1 in colours the pitch never shows (red and green full).
    for (int k = 1; k < 16; k++) ppu()->mem.cgram[144 + k] = (uint16_t)(0x03FF | k << 10);
    RenderOptions o{};
    o.true_widescreen = 1;
    o.aspect_ratio = 2;
    o.rom = rom.data();
    o.rom_size = rom.size();
    render_set_options(&o);
  }
  // The colour an object's frame k shows in the picture.
  uint32_t colour(int k) { return rgb_of(ppu()->mem.cgram[144 + colour_of(k)]); }
  // Pixels of the 16 x 16 box of an object at (x, y) inside the frame that
  // show frame k, and how many of the box's pixels lie inside the frame.
  int box_pixels(int32_t x, int32_t y, int k, int *inside) {
    int n = 0;
    *inside = 0;
    for (int32_t py = y - 8; py < y + 8; py++)
      for (int32_t px = x - 8; px < x + 8; px++) {
        if (py < 0 || py >= 224 || px < -columns_ || px >= 256 + columns_) continue;
        (*inside)++;
        n += pic(px, py) == colour(k);
      }
    return n;
  }
  // OAM entries written by the pass: parked ones whose y moved.
  std::vector<int> written(const std::vector<uint8_t> &before) {
    std::vector<int> out;
    for (int e = 0; e < 128; e++)
      if (std::memcmp(&before[4 * e], ppu()->mem.oam + 4 * e, 4) != 0) out.push_back(e);
    return out;
  }
  void pass(int32_t columns, uint8_t override2[16]) {
    ws_object_pass(ppu(), wram(), rom.data(), rom.size(), columns, override2);
  }
};

// Objects straddling the outer edges of a 398-pixel frame, the top and the
// bottom of the picture: every pixel of their boxes that lies inside the
// frame shows their frame's colour, and the game's VRAM and OAM are intact
// after the frame.
TEST_F(Objects, ObjectsCrossingBothWidescreenEdges) {
  const int c = 71;
  const struct {
    int32_t x, y;
    int frame;
  } objects[] = {
      {-c + 2, 100, 1},      // 10 columns inside the left edge
      {256 + c - 2, 60, 2},  // 10 columns inside the right edge
      {-30, -4, 3},          // across the top of the picture
      {290, 220, 4},         // across the bottom
  };
  for (int i = 0; i < 4; i++) player(wram(), i, objects[i].x, objects[i].y, objects[i].frame);
  const std::vector<uint8_t> game = memories(ppu());
  begin_frame(c);
  render_frame();
  for (const auto &o : objects) {
    SCOPED_TRACE(o.x);
    int inside = 0;
    EXPECT_EQ(box_pixels(o.x, o.y, o.frame, &inside), inside);
    EXPECT_GE(inside, 40);
  }
  // Just beside the boxes the pitch shows.
  EXPECT_NE(pic(-c + 2 + 8, 100), colour(1));
  EXPECT_NE(pic(256 + c - 2 - 9, 60), colour(2));
  EXPECT_EQ(memories(ppu()), game);
  EXPECT_EQ(g_ws.swap_ppu, nullptr);
}

// The pass writes only entries the game parked off screen and stops when
// none is left; a piece at x >= 0 gets its override bit (its 9-bit x reads
// as 256 and above), one at a negative x does not.
TEST_F(Objects, ParkedEntriesAndOverrideBits) {
  for (int e = 0; e < 128; e++) ppu()->mem.oam[4 * e + 1] = 0x10;  // all on screen
  for (int e : {10, 20, 30}) ppu()->mem.oam[4 * e + 1] = 0xE0;
  for (int i = 0; i < 5; i++) player(wram(), i, -20 - 10 * i, 100, 0);
  const std::vector<uint8_t> oam(ppu()->mem.oam, ppu()->mem.oam + 544);
  uint8_t map[16];
  pass(71, map);
  EXPECT_EQ(written(oam), (std::vector<int>{10, 20, 30}));
  ws_restore_ppu_memories(ppu());

  SetUp();
  player(wram(), 0, -2, 100, 0);                                // piece at x = -10
  player(wram(), 1, 308, 100, 0);                               // piece at x = 300
  objscene::put16(wram(), objscene::slot_page(1) + 0x12, 150);  // deeper: drawn first
  const std::vector<uint8_t> parked(ppu()->mem.oam, ppu()->mem.oam + 544);
  pass(71, map);
  const std::vector<int> e = written(parked);
  ASSERT_EQ(e.size(), 2u);
  const uint8_t *oam_now = ppu()->mem.oam;
  auto high_bits = [&](int k) { return (oam_now[512 + k / 4] >> (2 * (k % 4))) & 3; };
  // Entry e[0]: the object at x = 300; e[1]: the one at x = -10.
  EXPECT_EQ(oam_now[4 * e[0]], (uint8_t)300);
  EXPECT_EQ(high_bits(e[0]), 3);  // bit 8 of x, large
  EXPECT_TRUE(map[e[0] >> 3] & (1 << (e[0] & 7)));
  EXPECT_EQ(oam_now[4 * e[1]], (uint8_t)-10);
  EXPECT_EQ(high_bits(e[1]), 3);
  EXPECT_FALSE(map[e[1] >> 3] & (1 << (e[1] & 7)));
  ws_restore_ppu_memories(ppu());
}

// An object on the game's display list was drawn by the game inside its
// picture: only its pieces beyond column 255 (or left of -16) are added.
TEST_F(Objects, DisplayListObjectsAddOnlyThePiecesOutside) {
  rom.put(0x88, 0x9800, {2, 0, 0, 0, 0x10, 0, 96, 2, 0x10});  // two large pieces, 96 apart
  const uint32_t page = objscene::slot_page(3);
  player(wram(), 3, 200, 100, 0);
  wram()[page + 0x30] = 0;  // no kind: the game's own list draws it
  objscene::put16(wram(), page, 0x9800);
  objscene::put16(wram(), 0x1D40, (uint16_t)page);
  const std::vector<uint8_t> oam(ppu()->mem.oam, ppu()->mem.oam + 544);
  uint8_t map[16];
  pass(71, map);
  const std::vector<int> e = written(oam);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(ppu()->mem.oam[4 * e[0]], (uint8_t)(200 + 96 - 8));
  EXPECT_EQ(ppu()->mem.oam[4 * e[0] + 2], 2 + objscene::tile_slot(3));
  ws_restore_ppu_memories(ppu());
}

// Without the swap for this PPU the pass writes nothing: the memories it
// would change could not be put back.
TEST_F(Objects, NoWritesWithoutTheSwap) {
  player(wram(), 0, -30, 100, 0);
  Ppu *other = ppu_new();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(ws_swap_begin(other));
  const std::vector<uint8_t> game = memories(ppu());
  uint8_t map[16];
  std::memset(map, 0xFF, sizeof map);
  pass(71, map);
  EXPECT_EQ(memories(ppu()), game);
  for (uint8_t b : map) EXPECT_EQ(b, 0);
  ws_restore_ppu_memories(other);
  ppu_free(other);
}

// A load replaces VRAM and OAM with the snapshot's own: a swap still open
// at that moment is dropped, not written back over the loaded memories.
TEST_F(Objects, LoadKeepsTheLoadedMemories) {
  player(wram(), 0, -30, 100, 0);
  ws_configure_ppu(ppu(), wram(), rom.data(), rom.size(), 71);
  ASSERT_EQ(g_ws.swap_ppu, ppu());
  for (uint16_t &v : ppu()->mem.vram) v = 0x1234;  // what the load brought
  std::memset(ppu()->mem.oam, 0x56, 544);
  const std::vector<uint8_t> loaded = memories(ppu());
  ws_reset_after_load(ppu(), wram());
  EXPECT_EQ(g_ws.swap_ppu, nullptr);
  EXPECT_EQ(memories(ppu()), loaded);
  ws_restore_ppu_memories(ppu());
  EXPECT_EQ(memories(ppu()), loaded);
}

// Replay playback: the game hides the slots it does not replay (+$1E set);
// the object cache brings them back from the frame the recorder kept, as
// long as the replay data is the data the record was taken with.
TEST_F(Objects, ReplayShowsHiddenObjectsFromTheCache) {
  uint8_t *w = wram();
  // Recording: replay frame index $12 filled record 8 (key $10), data
  // $7F:0400..$04FF.
  objscene::put16(w, 0x18A4, 0x12);
  objscene::put16(w, 0x10010, 0x0400);
  objscene::put16(w, 0x18A0, 0x0500);
  for (int i = 0; i < 0x100; i++) w[0x10400 + i] = (uint8_t)(i * 7);
  player(w, 0, -40, 100, 2);
  ws_object_cache_step(w, 0x8BAAFD);
  const WsCacheRecord *r = ws_cache_record(8);
  ASSERT_EQ(r->start, 0x0400);
  ASSERT_EQ(r->slot[0].flag, 1);

  // Playback: the game moved slot 0 inside and hides it.
  objscene::put16(w, 0x0070, 0x13);
  player(w, 0, 100, 100, 0);
  objscene::put16(w, objscene::slot_page(0) + 0x1E, 1);
  objscene::put16(w, 0x18AA, 0x0010);
  ws_object_cache_step(w, 0x8BAE80);
  EXPECT_EQ(g_ws.key_b, 0x0010);
  int inside = 0;
  begin_frame(71);
  render_frame();
  EXPECT_EQ(box_pixels(-40, 100, 2, &inside), 256);
  EXPECT_EQ(box_pixels(100, 100, 0, &inside), 0);
  EXPECT_EQ(w[objscene::slot_page(0) + 0x1E], 1) << "the cache writes the view, never the game's WRAM";

  // One byte of the replay data changed since: the record no longer holds.
  w[0x10480] ^= 1;
  ws_reset_after_load(ppu(), nullptr);
  begin_frame(71);
  render_frame();
  EXPECT_EQ(box_pixels(-40, 100, 2, &inside), 0);

  // The game's replay reset empties the cache.
  ws_object_cache_step(w, 0x8BA997);
  EXPECT_EQ(ws_cache_record(8)->start, 0);
  EXPECT_EQ(g_ws.key_a, 0xFFFF);
  EXPECT_EQ(g_ws.key_b, 0xFFFF);
}

// The recorder's index must be even and below $400; the data must start at
// $0400 or later and end before $7701.
TEST_F(Objects, RecorderSkipsUnusableFrames) {
  uint8_t *w = wram();
  const struct {
    uint16_t index, start, end;
    bool kept;
  } cases[] = {
      {0x0012, 0x0400, 0x0500, true},  {0x0013, 0x0400, 0x0500, false}, {0x0412, 0x0400, 0x0500, false},
      {0x0012, 0x03FF, 0x0500, false}, {0x0012, 0x0400, 0x0400, false}, {0x0012, 0x0400, 0x7701, false},
      {0x0012, 0x0400, 0x7700, true},  {0x0000, 0x0400, 0x0500, true},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.index);
    ws_object_cache_reset();
    objscene::put16(w, 0x18A4, k.index);
    const int32_t key = ws_replay_key(k.index);
    objscene::put16(w, 0x10000 + (key < 0 ? 0 : key), k.start);
    objscene::put16(w, 0x18A0, k.end);
    ws_object_cache_step(w, 0x8BAAFD);
    bool any = false;
    for (uint32_t r = 0; r < kWsCacheRecordCount; r++) any |= ws_cache_record(r)->start != 0;
    EXPECT_EQ(any, k.kept);
  }
  EXPECT_EQ(ws_replay_key(0x0000), 0x03FE);  // the frame before index 0 wraps
}

}  // namespace
