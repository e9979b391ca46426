// The stadium constructor on the canary-WRAM fixture: the words it derives
// from each layout's records, the halves of odd sizes, the far lines of a
// short pitch, records rewritten in the image, the registers it returns,
// the index widths and the 8-bit prefix.
#include <gtest/gtest.h>

#include <map>

#include "recomp/kickoff/kickoff_stadium.h"
#include "runtime/core/recomp.h"
#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/game_fixture.h"

namespace {

using stadium_cart::kLayouts;

// The 26 words the constructor writes.
constexpr uint16_t kWords[] = {0x12A2, 0x12A4, 0x12F2, 0x12D8, 0x12D6, 0x12D0, 0x12C8, 0x12C6, 0x12E4,
                               0x12E6, 0x12CA, 0x12CC, 0x12CE, 0x12E0, 0x12E8, 0x12BA, 0x12B8, 0x12C4,
                               0x12BC, 0x12B6, 0x12C0, 0x12BE, 0x12B4, 0x12C2, 0x12EA, 0x12E2};

// Every word, from the length, width and view y as the records give them.
std::map<uint16_t, uint16_t> expected(uint16_t length, uint16_t width, uint16_t view_y) {
  const uint16_t hl = length >> 1, hw = width >> 1;
  auto u = [](int v) { return (uint16_t)v; };
  return {{0x12A2, length},        {0x12A4, width},         {0x12F2, hl},            {0x12D8, hw},
          {0x12D6, hw},            {0x12D0, view_y},        {0x12C8, u(hw - 192)},   {0x12C6, u(hw - 128)},
          {0x12E4, u(hw - 48)},    {0x12E6, u(hw + 48)},    {0x12CA, u(hw + 128)},   {0x12CC, u(hw + 192)},
          {0x12CE, u(width - 32)}, {0x12E0, u(width + 24)}, {0x12E8, 0xFFC8},        {0x12BA, u(hl - 256)},
          {0x12B8, u(hl - 128)},   {0x12C4, u(hl + 160)},   {0x12BC, u(hl + 384)},   {0x12B6, u(length - 768)},
          {0x12C0, u(length - 768)}, {0x12BE, u(length - 736)}, {0x12B4, u(length - 384)},
          {0x12C2, u(length - 64)}, {0x12EA, u(length + 56)}, {0x12E2, u(length + 128)}};
}

// The site hook's visits during a call.
std::map<uint32_t, int> g_visits;
void count_visit(CpuState *, uint32_t site) { g_visits[site]++; }

class StadiumTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stadium_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void scene(int m, int x, uint16_t base) {
    native(m, x);
    cpu->a = 0x9876;
    cpu->y = 0x4321;
    set16(0x0086, base);
    bridges.clear();
    snapshot();
  }
  void expect_words(const std::map<uint16_t, uint16_t> &want) {
    for (const auto &[addr, value] : want) EXPECT_EQ(w16(addr), value) << std::hex << "$" << addr;
  }
  void expect_only_the_words() {
    for (const WramChange &c : changes()) {
      bool ours = false;
      for (uint16_t k : kWords) ours |= c.offset == k || c.offset == k + 1u;
      EXPECT_TRUE(ours) << std::hex << "$" << c.offset;
    }
  }
};

// Every layout of the cartridge, at both index widths: each word from its
// records, nothing else written, A = the last word, Y = 4 x the layout.
TEST_F(StadiumTest, EveryLayoutGivesItsWords) {
  for (int x = 0; x <= 1; x++)
    for (uint16_t base = 0; base < 8; base++) {
      SCOPED_TRACE(testing::Message() << "X" << x << " layout " << base);
      scene(0, x, base);
      ASSERT_EQ(call_long(x ? CODE_A4E0B3_M0X1 : CODE_A4E0B3_M0X0), 0u);
      const stadium_cart::Layout &l = kLayouts[base];
      expect_words(expected(l.length, l.width, stadium_cart::view_y(l)));
      expect_only_the_words();
      EXPECT_EQ(cpu->a, w16(0x12CE));
      EXPECT_EQ(cpu->y, base * 4);
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_TRUE(bridges.empty());
    }
}

// The worked figures: length 1792 and width 576; an odd width loses its
// low bit in the half (577: half 288, width - 32 = 545); a short pitch's
// far lines wrap (700: 65468); the two far copies agree.
TEST_F(StadiumTest, WorkedFigures) {
  struct Row {
    const char *what;
    uint16_t base;
    std::map<uint16_t, uint16_t> words;
  };
  const Row rows[] = {
      {"1792 x 576", 0,
       {{0x12F2, 896}, {0x12D8, 288}, {0x12D6, 288}, {0x12C8, 96},   {0x12C6, 160},  {0x12E4, 240},
        {0x12E6, 336}, {0x12CA, 416}, {0x12CC, 480}, {0x12CE, 544},  {0x12E0, 600},  {0x12E8, 0xFFC8},
        {0x12BA, 640}, {0x12B8, 768}, {0x12C4, 1056}, {0x12BC, 1280}, {0x12B6, 1024}, {0x12C0, 1024},
        {0x12BE, 1056}, {0x12B4, 1408}, {0x12C2, 1728}, {0x12EA, 1848}, {0x12E2, 1920}, {0x12D0, 160}}},
      {"odd width 577", 5, {{0x12A4, 577}, {0x12D8, 288}, {0x12D6, 288}, {0x12CE, 545}, {0x12E0, 601}}},
      {"short pitch 700", 6, {{0x12F2, 350}, {0x12B6, 65468}, {0x12C0, 65468}, {0x12BE, 65500}, {0x12B4, 316}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, r.base);
    ASSERT_EQ(call_long(CODE_A4E0B3_M0X0), 0u);
    expect_words(r.words);
  }
}

// The records are read from the image each time: rewritten records (as a
// stadium profile writes them) give their own words, a second run with the
// same layout writes the same words, and another layout replaces them all.
TEST_F(StadiumTest, RecordsAreReadFromTheImageEachRun) {
  scene(0, 0, 2);
  ASSERT_EQ(call_long(CODE_A4E0B3_M0X0), 0u);
  const std::vector<uint8_t> first(wram.begin() + 0x12A2, wram.begin() + 0x12F4);
  scene(0, 0, 2);
  ASSERT_EQ(call_long(CODE_A4E0B3_M0X0), 0u);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), wram.begin() + 0x12A2));
  EXPECT_TRUE(changes().empty());
  // A profile's record: length 1536, the layout's width, its view.
  rom_word(stadium_cart::kSizeRecords + 4 * 2, 1536);
  rom_word(stadium_cart::kViewRecords + 4 * 2 + 2, 0x00B0);
  scene(0, 0, 2);
  ASSERT_EQ(call_long(CODE_A4E0B3_M0X0), 0u);
  expect_words(expected(1536, 608, 0x00B0));
  // Layout 3 after layout 2: every word but the constant -56 changes.
  scene(0, 0, 3);
  ASSERT_EQ(call_long(CODE_A4E0B3_M0X0), 0u);
  for (uint16_t k : kWords) {
    if (k == 0x12E8) continue;  // -56 for every layout
    EXPECT_NE(w16(k), get16(first, k - 0x12A2)) << std::hex << "$" << k;
  }
}

// The site hook sees the entry $A4:E0B3 once per run (the stadium trace's
// constructor entry), whatever the width.
TEST_F(StadiumTest, EntryReachesTheSiteHookOnce) {
  for (int x = 0; x <= 1; x++) {
    scene(0, x, 0);
    g_visits.clear();
    recomp_set_site_hook(count_visit);
    ASSERT_EQ(call_long(x ? CODE_A4E0B3_M0X1 : CODE_A4E0B3_M0X0), 0u);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(g_visits[0x24E0B3], 1);
    EXPECT_EQ(g_visits.size(), 1u);
  }
}

// With an 8-bit accumulator: byte stores of the first six words, the first
// subtraction, and the interpreter at $A4:E0D9 with the low byte 160 - 128.
TEST_F(StadiumTest, EightBitFormHandsOverAfterTheFirstSubtraction) {
  scene(1, 1, 0);
  cpu->a = 0xAB00;
  snapshot();
  ASSERT_EQ(call_long(CODE_A4E0B3_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0xA4E0D9u);
  // 1792 = $0700 and 576 = $0240: low bytes $00 and $40; halves $00 and $20.
  EXPECT_EQ(bridges[0].a, 0xABA0);  // $20 - $80 with the carry set
  EXPECT_EQ(bridges[0].y, 0x00);
  EXPECT_EQ(w8(0x12A2), 0x00);
  EXPECT_EQ(w8(0x12A4), 0x40);
  EXPECT_EQ(w8(0x12F2), 0x00);
  EXPECT_EQ(w8(0x12D8), 0x20);
  EXPECT_EQ(w8(0x12D6), 0x20);
  EXPECT_EQ(w8(0x12D0), 160);
  expect_changes_within({{0x12A2, 0x12A2}, {0x12A4, 0x12A4}, {0x12F2, 0x12F2}, {0x12D8, 0x12D8}, {0x12D6, 0x12D6},
                         {0x12D0, 0x12D0}});
}

}  // namespace
