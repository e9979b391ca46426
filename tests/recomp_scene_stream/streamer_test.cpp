// The row and column streamers on the machine fixture: the queue entries a
// strip makes (where they start, how many metatiles each holds) and, with
// the entries replayed as the vertical blank's DMA would, that every tile
// word lands where the world map and the metatile set say.
#include <gtest/gtest.h>

#include "recomp/scene/scene_stream.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_scene_stream/stream_cart.h"
#include "tests/recomp_scene_stream/stream_model.h"

namespace {

using stream_cart::ws;
using stream_cart::ws_get;

class StreamerTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    stream_cart::put_tables([this](uint32_t a, uint16_t v) { rom_word(a, v); });
    stream_cart::layout(wram.data());
    stream_cart::layers(wram.data());
    stream_cart::empty_queue(wram.data());
  }
  // Streams one strip of `layer` at scroll (sx, sy) + offset (dx, dy).
  void stream(RecompFn fn, int layer, uint16_t sx, uint16_t sy, uint16_t dx, uint16_t dy) {
    const stream_model::Layer l = stream_model::layer(layer);
    ws(wram.data(), 0xFF98, sx);
    ws(wram.data(), 0xFF9A, sy);
    ws(wram.data(), 0xFF80, dy);
    ws(wram.data(), 0xFF82, dx);
    ws(wram.data(), 0xFF84, l.set);
    ws(wram.data(), 0xFF86, l.map);
    ws(wram.data(), 0xFF88, l.base);
    native(0, 0);
    cpu->db = 0x7F;
    ASSERT_EQ(call_long(fn), 0u);
  }
};

struct StripRow {
  const char *what;
  bool row;
  int layer;
  uint16_t sx, sy, dx, dy;
  std::vector<int> metatiles;     // per queue entry
  std::vector<uint16_t> starts;   // VRAM word address of each entry
};

// Each strip: 12 metatiles, 48 words, 96 bytes of data, two or three
// entries starting where the Part's crossings put them, and every word
// where the world map puts it.
TEST_F(StreamerTest, StripsLandWhereTheWorldMapSays) {
  const StripRow rows[] = {
      // x AND $FF = 0: eight metatiles, then four from column 0 of the next screen.
      {"row from a screen's left edge", true, 1, 0x0128, 0x0080, 0xFFD8, 0xFFE0, {8, 4}, {0x0580, 0x0180}},
      // x AND $FF = 224: one, eight, three; the same tile row at column 0 of the other screen, then back.
      {"row from a screen's last metatile", true, 1, 0x0108, 0x0080, 0xFFD8, 0xFFE0, {1, 8, 3}, {0x019C, 0x0580, 0x0180}},
      // Bottom-right screen to the bottom-left one (the XOR with $1800).
      {"row wrapping in the bottom screens", true, 1, 0x01E8, 0x0080, 0xFFD8, 0x0120, {2, 8, 2}, {0x0E98, 0x0A80, 0x0E80}},
      // Layer 2, y AND $18 = $18: the fourth tile row of each metatile.
      {"row of layer 2 on a last tile row", true, 2, 0x0150, 0x0098, 0xFFD8, 0xFFE0, {7, 5}, {0x15E4, 0x11E0}},
      // From the last metatile of the top half to row 0 of the bottom half.
      {"column from the top half", false, 1, 0x0150, 0x0108, 0xFFE0, 0xFFD8, {1, 8, 3}, {0x0786, 0x0C06, 0x0406}},
      // From the bottom half back to row 0 of the top half (layer 2).
      {"column from the bottom half", false, 2, 0x0150, 0x01A8, 0x0120, 0xFFD8, {4, 8}, {0x1A0E, 0x100E}},
  };
  for (const StripRow &r : rows) {
    SCOPED_TRACE(r.what);
    stream_cart::empty_queue(wram.data());
    stream(r.row ? CODE_8B85E3_M0X0 : CODE_8B86E9_M0X0, r.layer, r.sx, r.sy, r.dx, r.dy);
    const std::vector<stream_model::Entry> es = stream_model::entries(wram.data());
    ASSERT_EQ(es.size(), r.metatiles.size());
    for (size_t k = 0; k < es.size(); k++) {
      EXPECT_EQ(es[k].vmain, r.row ? 0x80 : 0x81);
      EXPECT_EQ(es[k].bank, 0x7E);
      EXPECT_EQ(es[k].dma, 0x1801);
      EXPECT_EQ(es[k].bytes, 8 * r.metatiles[k]) << "entry " << k;
      EXPECT_EQ(es[k].vram, r.starts[k]) << "entry " << k;
    }
    EXPECT_EQ(w16(0x004A), 0x3600 + 96);
    int words = 0;
    const auto got = stream_model::replay(wram.data(), es, &words);
    EXPECT_EQ(words, 48);
    const uint16_t x = (uint16_t)(r.sx + r.dx), y = (uint16_t)(r.sy + r.dy);
    EXPECT_EQ(got, stream_model::expected_strip(wram.data(), stream_model::layer(r.layer), 3 * 64, x, y, r.row));
  }
}

// A strip that starts in page column P continues at column 0 of page P + 1
// (rows) or at row 0 of the page below (columns): the words after the
// crossing are those of the next page, not of the bytes that follow.
TEST_F(StreamerTest, WorldMapCrossesIntoTheNextPage) {
  // Mark the first metatile of page 1 (row 3) and of the page below page 1 (column 4).
  wram[0x10000 + 0xD000 + 64 + 3 * 8 + 0] = 0x42;  // page 1, metatile row 3, column 0
  wram[0x10000 + 0xD000 + 192 + 64 + 4] = 0x43;    // page row 1, page 1, metatile row 0, column 4
  stream(CODE_8B85E3_M0X0, 1, 0x00E8, 0x0070, 0xFFD8, 0x0000);  // x $C0: 2 metatiles, then page 1
  std::vector<stream_model::Entry> es = stream_model::entries(wram.data());
  ASSERT_EQ(es.size(), 3u);
  EXPECT_EQ(get16(wram, es[1].source) >> 4 & 0xFF, 0x42);
  stream_cart::empty_queue(wram.data());
  stream(CODE_8B86E9_M0X0, 1, 0x0180, 0x00E8, 0x0000, 0xFFD8);  // y $C0: 2 metatiles, then the page below
  es = stream_model::entries(wram.data());
  ASSERT_EQ(es.size(), 3u);
  EXPECT_EQ(get16(wram, es[1].source) >> 4 & 0xFF, 0x43);
}

// The scratch words the streamer leaves: $FF88 at the last metatile written,
// the inputs $FF80/$FF82 untouched; nothing outside the workspace, the queue
// and its data changes (and the multiply's direct-page scratch $00-$03).
TEST_F(StreamerTest, WritesOnlyTheWorkspaceAndTheQueue) {
  snapshot();
  stream(CODE_8B85E3_M0X0, 1, 0x0128, 0x0080, 0xFFD8, 0xFFE0);
  EXPECT_EQ(ws_get(wram.data(), 0xFF80), 0xFFE0);
  EXPECT_EQ(ws_get(wram.data(), 0xFF82), 0xFFD8);
  EXPECT_EQ(ws_get(wram.data(), 0xFF88), 0x018C);  // the 12th metatile's top-left tile
  EXPECT_EQ(ws_get(wram.data(), 0xFF9C), 0);
  expect_changes_within({{0x0000, 0x0003}, {0x0048, 0x004B}, {0x3200, 0x3213}, {0x3600, 0x365F}, {0x1FF80, 0x1FFDF}});
}

}  // namespace

namespace {

// What the stadium scenery copy at the streamers' entries stands for: the
// site hook at $0B:85E3 / $0B:86E9 rewrites the source buffers, and the
// strip is made from what it wrote.
uint8_t *g_hook_wram = nullptr;
void scenery_at_entry(CpuState *, uint32_t site) {
  if ((site & 0x7FFFFF) != 0x0B85E3 && (site & 0x7FFFFF) != 0x0B86E9) return;
  for (int i = 0; i < 0x1000; i++) g_hook_wram[0x10000 + 0xD000 + i] = 0x99;
}

TEST_F(StreamerTest, EntryHookRunsBeforeTheBuffersAreRead) {
  g_hook_wram = wram.data();
  for (RecompFn fn : {CODE_8B85E3_M0X0, CODE_8B86E9_M0X0}) {
    stream_cart::layers(wram.data());
    stream_cart::empty_queue(wram.data());
    recomp_set_site_hook(scenery_at_entry);
    stream(fn, 1, 0x0150, 0x0108, 0xFFD8, 0xFFE0);
    recomp_set_site_hook(nullptr);
    int words = 0;
    const auto got = stream_model::replay(wram.data(), stream_model::entries(wram.data()), &words);
    EXPECT_EQ(words, 48);
    for (const auto &[addr, word] : got) EXPECT_EQ(word >> 4 & 0xFF, 0x99) << std::hex << addr;
  }
}

}  // namespace
