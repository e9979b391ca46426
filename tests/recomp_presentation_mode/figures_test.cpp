// The line-up figures on the canary-WRAM fixture: the placement from the
// position pairs, the sprite set-up of the six and the five figures under
// the upload limit, the first-character helper, and the shift helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kPairs = presentation_cart::kFiguresPositions;

uint16_t page_of(int k) { return (uint16_t)(0x0500 + 0x100 * k); }

class FiguresTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put_figures([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    presentation_cart::figures_pages(wram.data());
    native(0, 0);
  }
  // Both teams' set-up runs natively before the placement.
  void teams() {
    presentation_cart::figures_teams([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                                     wram.data());
    squad_callees::install(callee_effect);
  }
  // The registers and flags of every call, so that runs from one state
  // agree.
  void registers(int m, int x, uint16_t d = 0) {
    native(m, x);
    cpu->d = d;
    cpu->a = 0x4321;
    cpu->x = x ? 0x21 : 0x1111;
    cpu->y = x ? 0x22 : 0x2222;
    cpu->flag_n = cpu->flag_v = cpu->flag_z = cpu->flag_c = 0;
    cpu_pack_flags(cpu);
  }
  uint32_t near(RecompFn fn, int m, int x, uint16_t d = 0) {
    registers(m, x, d);
    return call_near(fn);
  }
};

// ---- Placement --------------------------------------------------------------------------

// Against both teams' set-up alone from the same state: the placement adds
// exactly the x word and the two y words of each of team 1's eleven pages,
// zero-extended from the bytes (a pair of $FF bytes gives $00FF, never
// $FFFF), with the last pair for page $0500; team 2's pages keep what the
// set-up gave them. Both variants store words after the set-up.
TEST_F(FiguresTest, PlacementWritesThreeWordsPerPageFromThePairs) {
  teams();
  rom_put(kPairs + 2 * 3, {0xFF, 0xFF});  // page $0C00
  rom_put(kPairs + 2 * 10, {0x80, 0x7F});  // page $0500
  const std::vector<uint8_t> start = wram;
  struct Variant {
    const char *name;
    RecompFn place, teams;
    int m;
  };
  const Variant variants[] = {{"M0X0", bank_0A_D69C_M0X0, CODE_8ADD5E_M0X0, 0},
                              {"M1X0", bank_0A_D69C_M1X0, CODE_8ADD5E_M1X0, 1}};
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.name);
    wram = start;
    registers(v.m, 0);
    cpu->pb = 0x8A;
    ASSERT_EQ(call_long(v.teams), 0u);
    const std::vector<uint8_t> set_up = wram;
    wram = start;
    ASSERT_EQ(near(v.place, v.m, 0), 0u);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->a, 0x1000);
    EXPECT_EQ(cpu->x, 0x0F00);
    EXPECT_EQ(cpu->y, 0x0000);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(w16(0x0010), 0x0000);
    EXPECT_EQ(w16(0x0012), 0x1000);
    EXPECT_EQ(w16(0x11E2), 0x0005);
    std::vector<bool> placed(0x10000, false);
    for (int k = 0; k < 11; k++) {
      const uint16_t page = page_of(k);
      const int pair = 10 - k;
      uint8_t x = presentation_cart::figures_x(pair), y = presentation_cart::figures_y(pair);
      if (page == 0x0C00) x = y = 0xFF;
      if (page == 0x0500) x = 0x80, y = 0x7F;
      EXPECT_EQ(w16(page + 0x08), x) << std::hex << page;
      EXPECT_EQ(w16(page + 0x0C), y) << std::hex << page;
      EXPECT_EQ(w16(page + 0x12), y) << std::hex << page;
      for (int f : {0x08, 0x0C, 0x12}) placed[page + f] = placed[page + f + 1] = true;
    }
    for (uint32_t a : {0x0010u, 0x0011u, 0x0012u, 0x0013u, 0x11E2u, 0x11E3u}) placed[a] = true;
    for (uint32_t a = 0; a < 0x10000; a++) {
      if (placed[a] || (a >= stack_zone.first && a <= stack_zone.last)) continue;
      ASSERT_EQ(wram[a], set_up[a]) << "byte $" << std::hex << a;
    }
  }
}

// ---- Sprite set-up -------------------------------------------------------------------------

// A frame that the gate holds back counts on its page (+$20); one that is
// queued adds two entries to the VRAM queue. The six figures share one count
// for rows 1-5 and clear it before page $0500, which therefore fits even
// when the others used the limit up.
TEST_F(FiguresTest, SixFiguresShareOneCountUpToTheLastPage) {
  struct Row {
    uint16_t limit;
    std::vector<uint16_t> held;
  };
  const Row rows[] = {
      {5, {}},
      {4, {0x0B00}},
      {1, {0x0E00, 0x0D00, 0x0C00, 0x0B00}},
      {0, {0x0F00, 0x0E00, 0x0D00, 0x0C00, 0x0B00, 0x0500}},
  };
  const uint16_t order[6] = {0x0F00, 0x0E00, 0x0D00, 0x0C00, 0x0B00, 0x0500};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.limit);
    presentation_cart::figures_pages(wram.data(), r.limit);
    ASSERT_EQ(near(bank_0A_DD75_M0X0, 0, 0, 0x0300), 0u);
    int queued = 0;
    for (uint16_t page : order) {
      const bool held = std::find(r.held.begin(), r.held.end(), page) != r.held.end();
      EXPECT_EQ(w16(page + 0x20), held ? 1 : 0) << std::hex << page;
      queued += held ? 0 : 1;
    }
    EXPECT_EQ(w16(0x0048), 0x3200 + 20 * queued);
    EXPECT_EQ(w16(0x11E0), r.limit ? 1 : 0);  // page $0500's frame alone since the clear
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->a, 0x0000);
  }
}

// The page words of the six: the first characters 32 apart over the kept
// upper bits, the mirrored still pair, the facings, and page $0500's whole
// tile word; none of the five others is touched.
TEST_F(FiguresTest, SixFiguresPageWords) {
  snapshot();
  ASSERT_EQ(near(bank_0A_DD75_M0X0, 0, 0), 0u);
  struct Page {
    uint16_t page, tile, facing;
    bool mirrored;
  };
  const Page pages[] = {
      {0x0F00, 0x0008, 0, true},  {0x0E00, 0x0028, 2, false}, {0x0D00, 0x0048, 0, true},
      {0x0C00, 0x0068, 2, false}, {0x0B00, 0x0088, 2, false},
  };
  for (const Page &p : pages) {
    EXPECT_EQ(w16(p.page + 0x02), (uint16_t)((before[p.page + 0x03] << 8 & 0xFE00) | p.tile)) << std::hex << p.page;
    EXPECT_EQ(w16(p.page + 0x2E), p.facing) << std::hex << p.page;
    if (p.mirrored) EXPECT_EQ(w16(p.page + 0x04), 0x0040) << std::hex << p.page;
    else EXPECT_TRUE(unchanged(p.page + 0x04, p.page + 0x05)) << std::hex << p.page;
  }
  EXPECT_EQ(w16(0x0502), 0x0800);
  EXPECT_EQ(w16(0x052E), 0x0002);
  EXPECT_TRUE(unchanged(0x0600, 0x0AFF));
  EXPECT_TRUE(unchanged(0x1000, 0x10FF));
}

// The five figures clear the count before each page, so each frame fits a
// limit of 1; page $0600 runs at x velocity 2.0 and D and A end at 0.
TEST_F(FiguresTest, FiveFiguresEachFromAClearedCount) {
  presentation_cart::figures_pages(wram.data(), 1);
  snapshot();
  ASSERT_EQ(near(bank_0A_DE13_M0X0, 0, 0, 0x0E00), 0u);
  for (uint16_t page : {0x0A00, 0x0900, 0x0800, 0x0700, 0x0600}) {
    EXPECT_EQ(w16(page + 0x20), 0) << std::hex << page;
    EXPECT_EQ(w16(page + 0x2E), 0) << std::hex << page;
    EXPECT_TRUE(unchanged(page + 0x02, page + 0x03)) << std::hex << page;
  }
  EXPECT_EQ(w16(0x0048), 0x3200 + 20 * 5);
  EXPECT_EQ(w16(0x11E0), 1);
  EXPECT_EQ(w16(0x0622), 0x0000);
  EXPECT_EQ(w16(0x0624), 0x0002);
  EXPECT_EQ(w16(0x0626), 0x0000);
  EXPECT_EQ(w16(0x0628), 0x0000);
  EXPECT_EQ(w16(0x0814), presentation_cart::kFiguresStills[4]);  // the still frame of page $0800
  EXPECT_EQ(cpu->d, 0x0000);
  EXPECT_EQ(cpu->a, 0x0000);
  EXPECT_TRUE(unchanged(0x0500, 0x05FF));
  EXPECT_TRUE(unchanged(0x0B00, 0x0FFF));
}

// Bits 0-8 of +$02 take Y; bits 9-15 stay.
TEST_F(FiguresTest, FirstCharacterReplacesTheLowNineBits) {
  struct Row {
    uint16_t word, y, expect;
  };
  const Row rows[] = {{0x0E00, 0x0048, 0x0E48}, {0x01FF, 0x0008, 0x0008}, {0xFFFF, 0x0000, 0xFE00}, {0x3400, 0x01FF, 0x35FF}};
  for (const Row &r : rows) {
    set16(0x0D02, r.word);
    native(0, 0);
    cpu->d = 0x0D00;
    cpu->y = r.y;
    ASSERT_EQ(call_near(bank_0A_DE76_M0X0), 0u);
    EXPECT_EQ(w16(0x0D02), r.expect) << std::hex << r.word << " " << r.y;
    EXPECT_EQ(cpu->a, r.y);
    EXPECT_EQ(cpu->d, 0x0D00);
  }
}

// ---- Shifts -------------------------------------------------------------------------------

// Each shift helper moves its group's x words by $00C0 (a carry out of bit
// 15 dropped) and no other page's; the five's helper first puts page $0600
// at $0080 with its still frame. The counter ends at 0.
TEST_F(FiguresTest, ShiftHelpersMoveTheirGroupOnly) {
  struct Row {
    const char *name;
    RecompFn fn;
    std::vector<uint16_t> group;
    uint16_t end;
  };
  const Row rows[] = {
      {"DEA4", bank_0A_DEA4_M0X0, {0x0500, 0x0B00, 0x0C00, 0x0D00, 0x0E00, 0x0F00}, 0x1000},
      {"DEB4", bank_0A_DEB4_M0X0, {0x0600, 0x0700, 0x0800, 0x0900, 0x0A00}, 0x0B00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    for (int k = 0; k < 11; k++) set16(page_of(k) + 0x08, (uint16_t)(0x1000 * k + 0x11));
    set16(0x0C08, 0xFF80);
    set16(0x0808, 0xFFA0);
    snapshot();
    ASSERT_EQ(near(r.fn, 0, 0), 0u);
    for (int k = 0; k < 11; k++) {
      const uint16_t page = page_of(k);
      const uint16_t was = get16(before.data(), page + 0x08);
      const bool moved = std::find(r.group.begin(), r.group.end(), page) != r.group.end();
      uint16_t expect = moved ? (uint16_t)(was + 0x00C0) : was;
      if (moved && page == 0x0600) expect = 0x0140;
      EXPECT_EQ(w16(page + 0x08), expect) << std::hex << page;
    }
    EXPECT_EQ(w16(0x0010), 0x0000);
    EXPECT_EQ(cpu->x, r.end);
    EXPECT_EQ(cpu->a, r.end);
    EXPECT_EQ(cpu->d, 0x0000);
    if (r.fn == bank_0A_DEB4_M0X0) EXPECT_EQ(w16(0x0614), presentation_cart::kFiguresStills[5]);
    else EXPECT_TRUE(unchanged(0x0614, 0x0615));
  }
}

// One page: A holds the new x and the carry the carry out of bit 15.
TEST_F(FiguresTest, ShiftOnePageLeavesTheCarryOut) {
  struct Row {
    uint16_t x, expect;
    uint8_t carry;
  };
  const Row rows[] = {{0xFF80, 0x0040, 1}, {0xFF40, 0x0000, 1}, {0xFF3F, 0xFFFF, 0}, {0x0080, 0x0140, 0}};
  for (const Row &r : rows) {
    set16(0x0908, r.x);
    native(0, 0);
    cpu->x = 0x0900;
    cpu->flag_c = 1;  // CLC first: no carry goes in
    ASSERT_EQ(call_near(bank_0A_DEE1_M0X0), 0u);
    EXPECT_EQ(w16(0x0908), r.expect) << std::hex << r.x;
    EXPECT_EQ(cpu->a, r.expect);
    EXPECT_EQ(cpu->flag_c, r.carry) << std::hex << r.x;
  }
}

}  // namespace
