// The side routines on the canary-WRAM fixture: the window set-up from a
// record, drawing records A, B and C, the header records, the team blocks
// and graphics list, the side record of a panel, the formation lists and
// the side variant selector.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

// Entries of the common-fields routine $85:9EC4 (native: its first block).
struct CommonEntry {
  uint16_t d, a;
};
std::vector<CommonEntry> g_common;
void common_hook(CpuState *c, uint32_t site) {
  if ((site & 0x7FFFFF) == 0x059EC4) g_common.push_back({c->d, c->a});
}

class SidesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->db = 0x81;
    rom_put(0x82F7BB, {0x00, 0x13, 0x40, 0x13, 0x80, 0x13, 0xC0, 0x13});  // records A, B
    rom_put(0x82F7C3, {0x00, 0x12, 0x40, 0x12});                          // record C
    rom_put(0x82F486, {0x11, 0x11, 0x22, 0x22});
    for (int k = 0; k < 16; k++) rom_put(0x82F59A + 2 * k, {(uint8_t)k, 0x90});
    for (int k = 0; k < 9; k++) rom_put(0x82F3D4 + 2 * k, {(uint8_t)k, 0x30});
    rom_put(0x81D8C9, {0x00, 0x04, 0x00, 0x06});
    rom_put(0x81D8D9, {0x00, 0x0D, 0x00, 0x0E});
    set16(0x0DA0, 0x0004);
    set16(0x0EA0, 0x000A);
    set16(kCompKind, 0);
    set16(kMatchSetIndex, 5);
    set16(kScreenFlags, 0);
  }
  uint32_t call(RecompFn fn, uint16_t side, uint16_t a, uint16_t x, uint16_t y) {
    set16(kSideIndex, side);
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
    cpu->d = 0;
    snapshot();
    bridges.clear();
    g_common.clear();
    recomp_set_site_hook(common_hook);
    const uint32_t code = call_long(fn);
    recomp_set_site_hook(nullptr);
    return code;
  }
};

// Record A of side 1 at (3, 7); record B's attribute is $0A00 and its
// graphic follows the side's team.
TEST_F(SidesTest, RecordsAAndBOfTheSide) {
  ASSERT_EQ(call(CODE_85A958_M0X0, 1, 0, 3, 7), 0u);
  EXPECT_EQ(w16(0x1340 + 0x08), 3);
  EXPECT_EQ(w16(0x1340 + 0x02), 0x0600);
  EXPECT_EQ(w16(0x1340 + 0x00), 0x2222);
  EXPECT_EQ(cpu->a, 0x1340);
  EXPECT_EQ(cpu->x, 0x1340);
  EXPECT_EQ(cpu->d, 0);
  ASSERT_EQ(g_common.size(), 1u);  // the common fields
  EXPECT_EQ(g_common[0].d, 0x1340);
  EXPECT_EQ(g_common[0].a, 7);

  for (uint16_t side : {0, 1}) {
    ASSERT_EQ(call(CODE_85A99D_M0X0, side, 0, 3, 0xFF), 0u);
    const uint16_t rec = side ? 0x13C0 : 0x1380;
    EXPECT_EQ(w16(rec + 0x02), 0x0A00);
    EXPECT_EQ(w16(rec + 0x00), 0x9000 | (side ? 5 : 2));  // team $0004 -> entry 2, $000A -> 5
    EXPECT_EQ(cpu->y, side ? 0x0E00 : 0x0D00);
    EXPECT_EQ(cpu->a, rec);
  }
}

// Record C: the side's table entry, or $1300 while ScreenFlags bit 2 is
// set; +$02 is 0 for side 0 and $0200 for side 1; the graphic by the side
// variant (no competition: side 0 gets 0, side 1 gets 1 with set index 5).
TEST_F(SidesTest, RecordCFromAPosition) {
  struct Row {
    uint16_t side, flags, record, attr, graphic;
  };
  for (const Row &r : {Row{0, 0, 0x1200, 0x0000, 0x3000}, Row{1, 0, 0x1240, 0x0200, 0x3001},
                       Row{0, 4, 0x1300, 0x0000, 0x3000}, Row{1, 4, 0x1300, 0x0200, 0x3001}}) {
    SCOPED_TRACE(::testing::Message() << r.side << " " << r.flags);
    set16(kScreenFlags, r.flags);
    ASSERT_EQ(call(CODE_85A83B_M0X0, r.side, 0x9999, 5, 7), 0u);
    EXPECT_EQ(w16(r.record + 0x08), 5);
    EXPECT_EQ(w16(r.record + 0x02), r.attr);
    EXPECT_EQ(w16(r.record + 0x00), r.graphic);
    EXPECT_EQ(cpu->a, r.record);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->y, 0);
    EXPECT_EQ(w16(0x0000), 2 * r.side);  // the variant selector keeps its argument there last
  }
}

// Record C from a pointed value: 8 replaces a value at or above the limit;
// ScreenFlags bit 2 is ignored.
TEST_F(SidesTest, RecordCFromAPointedValue) {
  struct Row {
    uint16_t value, graphic;
  };
  set16(kCompLimit, 6);
  set16(kScreenFlags, 4);
  for (const Row &r : {Row{5, 0x3005}, Row{6, 0x3008}, Row{0xFFFF, 0x3008}, Row{0, 0x3000}}) {
    SCOPED_TRACE(r.value);
    set16(0x1000, r.value);
    ASSERT_EQ(call(CODE_85A88B_M0X0, 1, 0x1000, 5, 7), 0u);
    EXPECT_EQ(w16(0x1240 + 0x00), r.graphic);
    EXPECT_EQ(w16(0x1240 + 0x02), 0x0600);
    EXPECT_EQ(w16(0x1240 + 0x08), 5);
    EXPECT_EQ(cpu->a, 0x1240);
    EXPECT_EQ(cpu->x, 2);
    EXPECT_EQ(cpu->d, 0);
  }
}

// The header: C, A and B of the current side at x = $20, $30, $48.
TEST_F(SidesTest, HeaderSetsUpTheThreeRecords) {
  ASSERT_EQ(call(CODE_85A815_M0X0, 1, 0, 0, 0), 0u);
  EXPECT_EQ(w16(0x1240 + 0x08), 0x20);
  EXPECT_EQ(w16(0x1340 + 0x08), 0x30);
  EXPECT_EQ(w16(0x13C0 + 0x08), 0x48);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(cpu->a, 0x13C0);
  ASSERT_EQ(g_common.size(), 3u);
  for (const CommonEntry &e : g_common) EXPECT_EQ(e.a, 8);
}

// Both sides' team blocks: $7F:(team x $40), 64 bytes, to the side's VRAM.
TEST_F(SidesTest, TeamBlocksQueueOneEntryPerSide) {
  rom_put(0x82F7F7, {0x00, 0x60, 0x40, 0x60});
  set16(0x0DA0, 0x0024);
  set16(0x0EA0, 0x1208);  // only the low byte counts
  set16(0x0048, 0x3200);
  ASSERT_EQ(call(CODE_85A8CB_M0X0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(w16(0x3204), 0x6000);
  EXPECT_EQ(w16(0x3206), 0x0480);
  EXPECT_EQ(w16(0x3208), 0x0040);
  EXPECT_EQ(w16(0x320E), 0x6040);
  EXPECT_EQ(w16(0x3210), 0x0100);
  EXPECT_EQ(w8(0x3201), 0x7F);
  EXPECT_EQ(w16(0x0048), 0x3214);
}

// The graphics list: the template copied to $1202 with the four team words
// patched, run by the loader; the data bank kept.
TEST_F(SidesTest, TeamGraphicsListIsTheTemplateWithTheTeamsWords) {
  std::vector<uint8_t> tmpl(23);
  for (int k = 0; k < 23; k++) tmpl[k] = (uint8_t)(0x40 + k);
  tmpl[0] = 0x80;  // the list ends at once
  rom_put(0x82F7A4, tmpl);
  for (int k = 0; k < 16; k++) rom_put(0x81E730 + 4 * k, {(uint8_t)k, 0xA0, (uint8_t)k, 0xB0});
  for (int k = 0; k < 16; k++) rom_put(0x81E7D8 + 2 * k, {(uint8_t)(0x10 * k), 0x80});
  set16(0x0100, 0);
  set16(0x1F00, 0);
  ASSERT_EQ(call(CODE_85A8FB_M0X0, 0, 0, 0, 0), 0u);
  for (int k = 0; k < 23; k++) {
    if (k == 4 || k == 5 || k == 9 || k == 10 || k == 14 || k == 15 || k == 19 || k == 20) continue;
    EXPECT_EQ(w8(0x1202 + k), tmpl[k]) << k;
  }
  EXPECT_EQ(w16(0x1206), 0xA002);  // team word $0004: the pair at $81:E730 + 8
  EXPECT_EQ(w16(0x120B), 0xB002);
  EXPECT_EQ(w16(0x1210), 0xA005);  // team word $000A: the pair at + $14
  EXPECT_EQ(w16(0x1215), 0xB005);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->s, kStartS);
}

// A panel's side record: flags from $00E8 and the competition bits, the pad
// control of SideIndex's team (not the record's side), 16-bit registers after.
TEST_F(SidesTest, SideRecordFlagsAndPadControl) {
  rom_put(0x81D8DD, {0x10, 0x00, 0x20, 0x00});
  rom_put(0x81D8ED, {0x33, 0x00, 0x44, 0x00});
  struct Row {
    uint16_t e8, kind, flags;
  };
  for (const Row &r : {Row{0, 0x0001, 0}, Row{0, 0x0004, 2}, Row{5, 0x0004, 3}, Row{1, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << r.e8 << " " << r.kind);
    callee_effect[0x859E82] = [](CpuState *c) {
      c->flag_m = 0;
      c->flag_x = 0;
      cpu_pack_flags(c);
    };
    set16(0x00E8, r.e8);
    set16(kCompKind, r.kind);
    set16(0x0DA4, 0x8000);  // side 0's team is pad-controlled
    set16(0x0EA4, 0x0000);
    set16(kSideIndex, 0);
    native(1, 1);
    cpu->db = 0x81;
    cpu->d = 0x1300;
    set16(0x1300 + 0x22, 1);
    snapshot();
    ASSERT_EQ(call_long(CODE_85A756_M1X1), 0u);
    EXPECT_EQ(w16(0x1320), r.flags);
    EXPECT_EQ(w16(0x132C), 0x0E00);
    EXPECT_EQ(w16(0x1328), 0x0020);
    EXPECT_EQ(w16(0x1340), 0x0044);
    EXPECT_EQ(w16(0x1326), 0x000A);
    EXPECT_EQ(w16(0x132E), 2);  // SideIndex 0's team, not side 1's
    EXPECT_EQ(w8(0x1466), 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
  }
}

// The formation lists of both sides: standard records but the team's own
// formation n; +$A6 = n (a word); SideIndex kept.
TEST_F(SidesTest, FormationListsTakeTheTeamsOwnFormation) {
  rom_put(0x81D8E5, {0x00, 0xD0, 0x40, 0xD1, 0x80, 0xD2, 0x20, 0xD3});
  for (int k = 0; k < 320; k++) rom_put(0x828134 + k, {(uint8_t)k});
  for (int k = 0; k < 160; k++) rom_put(0x828074 + k, {(uint8_t)(0x80 + k)});
  // Team $0004 plays formation 0, team $000A formation 0 as well.
  rom_put(0x8BEF48 + 4, {0x00, 0x90});
  rom_put(0x8BEF48 + 10, {0x40, 0x90});
  std::vector<uint8_t> a(31, 0xAA), b(31, 0xBB);
  a[0] = 0;
  b[0] = 0;
  rom_put(0x8B9000, a);
  rom_put(0x8B9040, b);
  set16(0x0DA6, 0xFFFF);
  ASSERT_EQ(call(CODE_85AA33_M0X0, 1, 0, 0, 0), 0u);
  EXPECT_EQ(w16(kSideIndex), 1);
  EXPECT_EQ(w16(0x0DA6), 0);
  EXPECT_EQ(w16(0x0EA6), 0);
  for (int k = 0; k < 20; k++) {
    EXPECT_EQ(w8(0xD000 + k), 0xAA);
    EXPECT_EQ(w8(0xD140 + k), 0xBB);
  }
  for (int k = 0; k < 10; k++) {
    EXPECT_EQ(w8(0xD280 + k), 0xAA);
    EXPECT_EQ(w8(0xD320 + k), 0xBB);
  }
  for (int k = 20; k < 320; k++) EXPECT_EQ(w8(0xD000 + k), (uint8_t)k) << k;
  for (int k = 10; k < 160; k++) EXPECT_EQ(w8(0xD320 + k), (uint8_t)(0x80 + k)) << k;
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->d, 0);
}

// The side variant selector by the Part's cases.
TEST_F(SidesTest, VariantSelector) {
  struct Row {
    const char *what;
    uint16_t kind, a, side0, side1, limit, set, result;
  };
  const Row rows[] = {
      {"indirect side 0", 0x0002, 0, 3, 1, 6, 5, 5},
      {"indirect side 0 at the limit", 0x0002, 0, 3, 1, 5, 5, 8},
      {"both kind bits: indirect", 0x0402, 0, 3, 1, 6, 5, 5},
      {"direct side 1 equal", 0x0400, 2, 3, 7, 7, 5, 8},
      {"direct side 1 below", 0x0400, 2, 3, 6, 7, 5, 6},
      {"none, set 8, side 0", 0, 0, 0, 0, 0, 8, 8},
      {"none, set 8, side 1", 0, 2, 0, 0, 0, 8, 8},
      {"none, set 2, side 0", 0, 0, 0, 0, 0, 2, 0},
      {"none, set 2, side 1", 0, 2, 0, 0, 0, 2, 8},
      {"none, set 5, side 1", 0, 2, 0, 0, 0, 5, 1},
  };
  set8(0x168F, 5);
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(kCompKind, r.kind);
    set16(kCompSide0, r.side0);
    set16(kCompSide1, r.side1);
    set16(kCompLimit, r.limit);
    set16(kMatchSetIndex, r.set);
    ASSERT_EQ(call(CODE_85AB7A_M0X0, 0, r.a, 0x4444, 0x5555), 0u);
    EXPECT_EQ(cpu->a, r.result);
    EXPECT_EQ(cpu->y, 0x5555);
    EXPECT_EQ(w16(0x0000), r.a);
  }
}

// The window set-up: the record's bytes into the low bytes of the shadows,
// the window edges written at once, the triple (3 x m) AND $FF, INIDISP 0,
// the data bank left at $81.
TEST_F(SidesTest, WindowSetFromARecord) {
  rom_put(0x87AC06, {0x00, 0xAD, 0x10, 0xAD});
  rom_put(0x87AD10, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 86});
  rom_put(0x87ABF7, {0x30, 0x31, 0x32, 0x40, 0x41, 0x42});
  set16(0x1EA0, 0x0F0F);
  cpu->db = 0x80;
  cpu->d = 0x1234;
  cpu->a = 1;
  snapshot();
  ASSERT_EQ(call_long(CODE_85A32F_M0X0), 0u);
  const uint16_t shadows[] = {0x1EB4, 0x1EB6, 0x1EB8, 0x1EBA, 0x1EBC, 0x1EBE, 0x1EC0, 0x1EC2, 0x1EC4, 0x1EDC, 0x1EDE};
  for (int k = 0; k < 11; k++) {
    EXPECT_EQ(w8(shadows[k]), 0x21 + k);
    EXPECT_EQ(w8(shadows[k] + 1), kCanary);
  }
  EXPECT_EQ(w8(0x1EAC), 0x32);  // (3 x 86) AND $FF = 2
  EXPECT_EQ(w8(0x1EAE), 0x40);
  EXPECT_EQ(w8(0x1EB0), 0x41);
  EXPECT_EQ(w8(0x1EA0), 0);
  EXPECT_EQ(w8(0x1EA1), 0x0F);
  EXPECT_EQ(last_write(0x210C), 0x2C);
  EXPECT_EQ(last_write(0x2126), 1);
  EXPECT_EQ(last_write(0x2128), 1);
  EXPECT_EQ(last_write(0x2127), 0);
  EXPECT_EQ(last_write(0x2129), 0);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->d, 0x1234);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->x, 0xAD10);
}

}  // namespace
