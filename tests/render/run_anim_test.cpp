// The running in-betweens on a hand-built 10-frame cycle: which players
// qualify, the piece lists, the morph on small canvases, the tiles the pass
// writes (worked out here pixel by pixel) and VRAM put back afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "port/render/run_anim.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/run_anim_fixture.h"

namespace {

using runfix::frame_ptr;

struct RunAnim : ::testing::Test {
  RomImage rom{0x100000};
  std::vector<uint8_t> wram = std::vector<uint8_t>(0x20000, 0);
  Ppu *ppu = nullptr;

  void SetUp() override {
    runfix::build_rom(rom);
    runfix::match_state(wram.data());
    ppu = ppu_new();
    ppu_reset(ppu);
    ppu->r.obsel = 0x03;
    ppu->r.bgmode = 0x01;
    ppu->r.bgsc[0] = 0x03;
    ppu->r.bgsc[1] = 0x13;
  }
  void TearDown() override {
    run_anim_restore(ppu);
    ppu_free(ppu);
  }
  // The game's VRAM: frame k's tiles in the player's block.
  void vram_frame(int k) {
    uint8_t block[768];
    runfix::frame_block(k, block);
    for (int i = 0; i < 384; i++) ppu->mem.vram[runfix::kBlock + i] = (uint16_t)(block[2 * i] | block[2 * i + 1] << 8);
  }
  bool frames(uint16_t slot, uint16_t *f, uint16_t *n) {
    return run_anim_frames(slot, wram.data(), rom.data(), rom.size(), f, n);
  }
  uint32_t apply() { return run_anim_apply(ppu, wram.data(), rom.data(), rom.size()); }
};

TEST_F(RunAnim, SecondHalfOfTheHoldOnly) {
  const struct {
    int k;
    int16_t hold;
    uint16_t duration;
    bool want;
  } cases[] = {
      {1, 3, 6, true}, {1, 1, 6, true},  {1, 4, 6, false}, {1, 0, 6, false},   {1, -1, 6, false},
      {9, 2, 5, true}, {1, 1, 1, false}, {1, 1, 2, true},  {1, 1, 256, false},
  };
  for (const auto &c : cases) {
    runfix::player(wram.data(), 0x0700, c.k, c.hold, c.duration);
    uint16_t f = 0, n = 0;
    EXPECT_EQ(frames(0x0700, &f, &n), c.want) << c.k << " " << c.hold << "/" << c.duration;
    if (c.want) {
      EXPECT_EQ(f, frame_ptr(c.k));
      EXPECT_EQ(n, frame_ptr((c.k + 1) % 10));
    }
  }
  // Durations from a table in bank $82: frame 1's byte is 4.
  runfix::player(wram.data(), 0x0700, 1, 2, 0xC000);
  rom.put(0x82, 0xC000, {9, 4, 9, 9, 9, 9, 9, 9, 9, 9});
  uint16_t f, n;
  EXPECT_TRUE(frames(0x0700, &f, &n));
  runfix::player(wram.data(), 0x0700, 1, 3, 0xC000);
  EXPECT_FALSE(frames(0x0700, &f, &n));
}

TEST_F(RunAnim, OnlyOutfieldRunners) {
  for (uint16_t slot : {0x0500, 0x1000, 0x0400, 0x0710, 0x1B00}) {
    runfix::player(wram.data(), slot, 1, 2);
    uint16_t f, n;
    EXPECT_FALSE(frames(slot, &f, &n)) << std::hex << slot;
  }
  // Another animation (handler, table or handler data) is not a running cycle.
  runfix::player(wram.data(), 0x0700, 1, 2);
  uint16_t f, n;
  ASSERT_TRUE(frames(0x0700, &f, &n));
  runfix::put16(wram.data(), 0x0700 + 0x92, 0xBF3F);
  EXPECT_FALSE(frames(0x0700, &f, &n));
  runfix::put16(wram.data(), 0x0700 + 0x32, 64);
  EXPECT_TRUE(frames(0x0700, &f, &n)) << "the second 10-frame cycle";
  // An 8-frame handler on this 10-frame script.
  runfix::put16(wram.data(), 0x0700 + 0x1C, 0xCF9F);
  rom.put16(0x82, 0xCF9F, runfix::kScript);
  runfix::put16(wram.data(), 0x0700 + 0x32, 56);
  runfix::put16(wram.data(), 0x0700 + 0x92, 0xBECF);
  EXPECT_FALSE(frames(0x0700, &f, &n));
}

TEST_F(RunAnim, PieceLists) {
  RunPieceList list;
  ASSERT_TRUE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.piece[0].x, 32);
  EXPECT_EQ(list.piece[0].y, 8);
  EXPECT_EQ(list.piece[1].y, 40);
  EXPECT_EQ(list.piece[1].size, 16);
  // 17 pieces: too many for a player.
  std::vector<uint8_t> big = {17};
  for (int i = 0; i < 17; i++) big.insert(big.end(), {0, 0, 0, 0});
  for (size_t i = 0; i < big.size(); i++) rom.put8(0x88, (uint16_t)(runfix::list_ptr(1) + i), big[i]);
  EXPECT_FALSE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  // 16 pieces are fine; a piece reaching 41 pixels below the origin is not.
  rom.put8(0x88, runfix::list_ptr(1), 16);
  EXPECT_TRUE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  rom.put(0x88, runfix::list_ptr(1), {1, 33, 0, 2, 0x10});
  EXPECT_FALSE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  rom.put(0x88, runfix::list_ptr(1), {1, 32, 0, 2, 0x10});
  EXPECT_TRUE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  // The second sprite page (flag bit 0), and pieces outside the player's tiles.
  rom.put(0x88, runfix::list_ptr(1), {1, 0, 0, 2, 0x11});
  EXPECT_FALSE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list));
  rom.put(0x88, runfix::list_ptr(1), {1, 0, 0, 8, 0x10});
  EXPECT_FALSE(run_anim_pieces(wram.data(), rom.data(), rom.size(), frame_ptr(1), &list)) << "no piece left";
}

TEST(RunAnimMorph, MidpointsAndDirections) {
  static RunCanvas a, b, m, o;
  std::memset(a, 0, sizeof a);
  std::memset(b, 0, sizeof b);
  std::memset(o, 0, sizeof o);
  std::memset(m, 1, sizeof m);
  a[40][10] = 3;  // matched 4 to the right
  b[40][14] = 3;
  a[50][20] = 7;  // no partner: forward keeps it in place
  b[60][30] = 9;  // no partner: backward drops it
  a[70][40] = 2;  // two partners at equal cost: the first scanned (up) wins
  b[68][40] = 2;
  b[72][40] = 2;
  run_anim_morph(a, b, m, o, 1);
  EXPECT_EQ(o[40][12], 3);
  EXPECT_EQ(o[50][20], 7);
  EXPECT_EQ(o[69][40], 2);
  EXPECT_EQ(o[71][40], 0);
  run_anim_morph(b, a, m, o, 0);
  EXPECT_EQ(o[60][30], 0);
  EXPECT_EQ(o[71][40], 2) << "b(72,40) finds a(70,40)";
  // Outside the mask the pixel falls back: forward to its own place,
  // backward to its match.
  std::memset(o, 0, sizeof o);
  std::memset(m, 0, sizeof m);
  m[40][10] = 1;
  m[40][14] = 1;
  run_anim_morph(a, b, m, o, 1);
  EXPECT_EQ(o[40][10], 3);
  EXPECT_EQ(o[40][12], 0);
  std::memset(o, 0, sizeof o);
  run_anim_morph(b, a, m, o, 0);
  EXPECT_EQ(o[40][10], 3);
  EXPECT_EQ(o[40][14], 0);
  // Rows above 30 are never morphed.
  std::memset(o, 0, sizeof o);
  std::memset(m, 1, sizeof m);
  a[20][10] = 4;
  b[20][12] = 4;
  run_anim_morph(a, b, m, o, 1);
  EXPECT_EQ(o[20][11], 0);
}

// Frame 1 (bar in column 4) towards frame 2 (column 6): the in-between bar
// stands in column 5; the body (rows above 30) keeps frame 1's tiles.
TEST_F(RunAnim, InBetweenTilesAndRestore) {
  runfix::player(wram.data(), 0x0700, 1, 2);
  vram_frame(1);
  const std::vector<uint16_t> game(ppu->mem.vram, ppu->mem.vram + 32768);
  EXPECT_EQ(apply(), 1u);

  uint8_t want[768];
  runfix::frame_block(1, want);
  uint8_t pix[8][8] = {};
  for (int r = 0; r < 8; r++) pix[r][5] = 5;
  uint8_t blank[8][8] = {};
  encode_tile(pix, want + 32 * 2);
  encode_tile(pix, want + 32 * 18);
  encode_tile(blank, want + 32 * 3);
  encode_tile(blank, want + 32 * 19);
  for (int i = 0; i < 384; i++)
    ASSERT_EQ(ppu->mem.vram[runfix::kBlock + i], (uint16_t)(want[2 * i] | want[2 * i + 1] << 8)) << "word " << i;
  for (uint32_t i = 0; i < 32768; i++)
    if (i < runfix::kBlock || i >= runfix::kBlock + 384) {
      ASSERT_EQ(ppu->mem.vram[i], game[i]) << i;
    }

  run_anim_restore(ppu);
  EXPECT_EQ(std::vector<uint16_t>(ppu->mem.vram, ppu->mem.vram + 32768), game);
}

TEST_F(RunAnim, NothingOutsideAMatchOrInTheFirstHalf) {
  runfix::player(wram.data(), 0x0700, 1, 2);
  vram_frame(1);
  const std::vector<uint16_t> game(ppu->mem.vram, ppu->mem.vram + 32768);
  auto unchanged = [&] { return std::vector<uint16_t>(ppu->mem.vram, ppu->mem.vram + 32768) == game; };
  runfix::put16(wram.data(), 0x0070, 9);
  EXPECT_EQ(apply(), 0u);
  EXPECT_TRUE(unchanged());
  runfix::put16(wram.data(), 0x0070, 8);
  ppu->r.obsel = 0x23;  // 8/32 sprites
  EXPECT_EQ(apply(), 0u);
  ppu->r.obsel = 0x1B;  // name-select bits do not matter
  EXPECT_EQ(apply(), 1u);
  run_anim_restore(ppu);
  runfix::player(wram.data(), 0x0700, 1, 4);
  EXPECT_EQ(apply(), 0u);
  EXPECT_TRUE(unchanged());
  // Goalkeepers keep their frames.
  std::memset(&wram[0x0700], 0, 0x100);
  runfix::player(wram.data(), 0x1000, 1, 2);
  EXPECT_EQ(apply(), 0u);
  EXPECT_EQ(run_anim_apply(ppu, wram.data(), nullptr, 0), 0u);
  EXPECT_TRUE(unchanged());
}

// A backup left from an earlier frame is repaired before the next apply,
// and a backup never goes into another PPU.
TEST_F(RunAnim, PendingBackupRepairedFirst) {
  runfix::player(wram.data(), 0x0700, 1, 2);
  vram_frame(1);
  const std::vector<uint16_t> game(ppu->mem.vram, ppu->mem.vram + 32768);
  EXPECT_EQ(apply(), 1u);
  Ppu *other = ppu_new();
  ppu_reset(other);
  const std::vector<uint16_t> other_vram(other->mem.vram, other->mem.vram + 32768);
  run_anim_restore(other);
  EXPECT_EQ(std::vector<uint16_t>(other->mem.vram, other->mem.vram + 32768), other_vram);
  runfix::player(wram.data(), 0x0700, 1, 4);  // first half now: nothing to do
  EXPECT_EQ(apply(), 0u);
  EXPECT_EQ(std::vector<uint16_t>(ppu->mem.vram, ppu->mem.vram + 32768), game);
  ppu_free(other);
}

}  // namespace
