// The scene palettes on the canary-WRAM fixture: the colour blocks the
// palette entry copies for each layout and option words, in order and to
// which entries, the script it starts, the hook points it passes, and the
// palette copy's destination entry, block length and exit state.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_load/scene_load_fixture.h"

namespace {

using namespace scene_load_cart;

constexpr uint32_t kEntry = 0x0B8CEC;
constexpr uint32_t kCopy = 0x0B8DC1;
constexpr uint32_t kReturn = 0x0B8DC0;
constexpr uint32_t kScriptStart = 0x00A31D;

struct Copy {
  uint16_t block;
  uint8_t entry;
  bool operator==(const Copy &o) const { return block == o.block && entry == o.entry; }
};
std::ostream &operator<<(std::ostream &os, const Copy &c) {
  return os << std::hex << "{$" << c.block << " -> $" << (int)c.entry << "}";
}

class PaletteTest : public SceneLoadFixture {
 protected:
  void SetUp() override {
    SceneLoadFixture::SetUp();
    watched = {kEntry, kCopy, kReturn, kScriptStart};
    for (uint32_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0);
  }
  std::vector<Copy> copies() const {
    std::vector<Copy> v;
    for (const Visit &e : at(kCopy)) v.push_back({e.y, (uint8_t)(e.a & 0xFE)});
    return v;
  }
  // The bytes of the colour block at $89:block as the cartridge holds them.
  std::vector<uint8_t> block_bytes(uint16_t block) const {
    const uint32_t off = ((0x89 & 0x7F) << 15) | (block & 0x7FFF);
    const uint16_t n = (uint16_t)(rom[off] | rom[off + 1] << 8);
    return std::vector<uint8_t>(rom.begin() + off + 2, rom.begin() + off + 2 + n + 1);
  }
  bool holds(uint16_t dest_addr, const std::vector<uint8_t> &bytes) const {
    for (size_t k = 0; k < bytes.size(); k++)
      if (w8(dest_addr + k) != bytes[k]) return false;
    return true;
  }
};

// Every layout and option case: the fixed blocks to entries 0 and $1E,
// layout 6's extra block to entry 4 before (O <> 1) or after (O = 1, S = 2)
// the main block, the layout block to $0A, the option block to $3A, the
// main block of offset k (2O, 6 for O = 1 and S = 2) to 4 or 6, and the
// second block of the same offset to $0E when it is not 0 (offset 2 has
// none here).
TEST_F(PaletteTest, TheEntryCopiesTheBlocksTheLayoutAndOptionsChoose) {
  struct Case {
    uint16_t l, o, s;
    int k;
    uint8_t main_dest;
    bool extra_first, extra_last;
  };
  const Case cases[] = {
      {3, 0, 0, 0, 4, false, false}, {3, 1, 2, 6, 4, false, false}, {3, 1, 0, 2, 4, false, false},
      {3, 3, 2, 6, 4, false, false}, {0, 2, 2, 4, 4, false, false}, {6, 0, 0, 0, 6, true, false},
      {6, 1, 2, 6, 6, false, true},  {6, 1, 0, 2, 4, false, false}, {6, 2, 1, 4, 6, true, false},
      {2, 1, 2, 6, 6, false, false}, {2, 1, 0, 2, 4, false, false}, {2, 2, 1, 4, 6, false, false},
      {2, 0, 2, 0, 6, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "L " << c.l << " O " << c.o << " S " << c.s);
    visits.clear();
    for (uint32_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0);
    set16(0x0086, c.l);
    set16(0x1E4C, c.o);
    set16(0x1E5C, c.s);
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8B8CEC_M0X0), 0u);
    std::vector<Copy> want = {{kBlockBase, 0x00}, {kBlockSecond, 0x1E}};
    if (c.extra_first) want.push_back({kBlockExtra6, 0x04});
    want.push_back({layout_block(c.l), 0x0A});
    want.push_back({option_block(c.o), 0x3A});
    want.push_back({main_block(c.l, c.k), c.main_dest});
    if (second_block(c.l, c.k)) want.push_back({second_block(c.l, c.k), 0x0E});
    if (c.extra_last) want.push_back({kBlockNight6, 0x04});
    EXPECT_EQ(copies(), want);
    // The hook points: the entry once, one per copy, the return once, last.
    EXPECT_EQ(at(kEntry).size(), 1u);
    EXPECT_EQ(at(kReturn).size(), 1u);
    EXPECT_EQ(order().back(), kReturn);
    // The layout's script started in the first free slot.
    ASSERT_EQ(at(kScriptStart).size(), 1u);
    EXPECT_EQ(at(kScriptStart)[0].y, script(c.l));
    EXPECT_EQ(w16(0x11A6), script(c.l));
    // A later copy to the same bytes wins: entry 4 holds the last block
    // copied there.
    uint16_t last4 = 0;
    for (const Copy &k : want)
      if (k.entry == 4) last4 = k.block;
    if (last4) EXPECT_TRUE(holds(dest(4), block_bytes(last4)));
    EXPECT_TRUE(holds(dest(0x3A), block_bytes(option_block(c.o))));
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// With all four palette-task slots busy the script starts nowhere and the
// blocks are copied all the same.
TEST_F(PaletteTest, FullSlotsStartNoScript) {
  for (uint32_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0x0002);
  set16(0x0086, 4);
  set16(0x1E4C, 0);
  set16(0x1E5C, 0);
  native(0, 0);
  snapshot();
  ASSERT_EQ(call_long(CODE_8B8CEC_M0X0), 0u);
  EXPECT_TRUE(unchanged(0x11A0, 0x11DF));
  EXPECT_EQ(copies().size(), 6u);
}

// The palette copy: the destination entry is A AND $FE ($0103 is entry 2),
// the block carries its own length (word 0: one byte; $001F: 32 bytes);
// only those bytes change; X, Y and the data bank come back, A = $FFFF,
// the registers 16-bit and the carry, overflow and decimal clear.
TEST_F(PaletteTest, TheCopyTakesTheEvenEntryAndTheBlocksLength) {
  struct Case {
    uint16_t a, block;
    int entry;
    uint8_t db;
  };
  for (const Case &c : {Case{0x0103, kBlockBase, 2, 0x81}, Case{0x001E, kBlockSecond, 0x1E, 0x81},
                        Case{0xFF3A, kBlockExtra6, 0x3A, 0x81}}) {
    SCOPED_TRACE(c.a);
    native(0, 0);
    cpu->a = c.a;
    cpu->x = 0x4321;
    cpu->y = c.block;
    cpu->db = c.db;
    cpu->flag_c = 1;
    cpu->flag_v = 1;
    snapshot();
    ASSERT_EQ(call_long(CODE_8B8DC1_M0X0), 0u);
    const std::vector<uint8_t> bytes = block_bytes(c.block);
    EXPECT_TRUE(holds(dest(c.entry), bytes));
    expect_changes_within({{dest(c.entry), (uint32_t)(dest(c.entry) + bytes.size() - 1)}});
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->y, c.block);
    EXPECT_EQ(cpu->db, c.db);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(cpu->flag_v, 0);
    EXPECT_EQ(cpu->flag_n, 1);  // from the data bank $81
  }
}

// The option copy: the block at $F031 + Y to entry $3A.
TEST_F(PaletteTest, TheOptionCopyNamesItsBlockByY) {
  native(0, 0);
  cpu->y = 6;
  ASSERT_EQ(call_long(CODE_8B8DC8_M0X0), 0u);
  EXPECT_EQ(copies(), (std::vector<Copy>{{option_block(3), 0x3A}}));
  EXPECT_TRUE(holds(dest(0x3A), block_bytes(option_block(3))));
}

// The 8-bit prefixes: the palette entry's LDY #$BA, TXY, LDA #$00 to
// $0B:8CF1; the option copy's byte load and LDA #$3A to $0B:8DCE; $0B:8DD4's
// three instructions to $0B:8DD9.
TEST_F(PaletteTest, EightBitPrefixesHandOver) {
  native(1, 1);
  cpu->a = 0x7766;
  cpu->x = 0x9B;
  ASSERT_EQ(call_long(CODE_8B8CEC_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8B8CF1u);
  EXPECT_EQ(bridges[0].y, 0x9B);
  EXPECT_EQ(bridges[0].a, 0x7700);

  bridges.clear();
  native(1, 1);
  cpu->y = 2;
  ASSERT_EQ(call_long(CODE_8B8DC8_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8B8DCEu);
  EXPECT_EQ(bridges[0].y, option_block(1) & 0xFF);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x3A);

  bridges.clear();
  native(1, 1);
  cpu->a = 0x5500;
  cpu->x = 0x42;
  snapshot();
  ASSERT_EQ(call_long(CODE_8B8DD4_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8B8DD9u);
  EXPECT_EQ(bridges[0].a, 0x55FF);
  EXPECT_EQ(bridges[0].y, 0x28);
  EXPECT_EQ(w8(0x00D1), 0x42);
  expect_changes_within({{0x00D1, 0x00D1}});
}

}  // namespace
