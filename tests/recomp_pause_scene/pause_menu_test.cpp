// The pause menu on the canary-WRAM fixture: what the open, the close, the
// marks and the teams' marks queue for VRAM, in order, and what they leave
// in the sprite window shadow and the HDMA mask.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_A4A64A_M0X0(CpuState *cpu);
uint32_t CODE_A4A696_M0X0(CpuState *cpu);
uint32_t CODE_A4A70A_M0X0(CpuState *cpu);
uint32_t bank_24_A766_M0X0(CpuState *cpu);

namespace {

using namespace pause_scene;

constexpr uint16_t kEntries = 0x2000;  // the queue's entries ...
constexpr uint16_t kData = 0x2400;     // ... and its data words
constexpr uint16_t kMaskStart = 0x8421;

// One queue entry: VMAIN, source bank, VRAM address, source, byte count,
// and the words it sends when its source is the queue's data.
struct Q {
  uint8_t vmain, bank;
  uint16_t vram, src, count;
  std::vector<uint16_t> words;
};

class PauseMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pause_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(0, 0);
    cpu->pb = 0xA4;
    set16(0x0048, kEntries);
    set16(0x004A, kData);
    set16(0x0056, kMaskStart);
    set16(0x15B4, 0);
    set16(0x0DA4, 0x0000);  // team 1's mark on the left ...
    set16(0x0EA4, 0x8000);  // ... team 2's on the right
  }

  std::vector<Q> queue() const {
    std::vector<Q> out;
    for (uint16_t e = kEntries; e < w16(0x0048); e = (uint16_t)(e + 10)) {
      Q q{w8(e), w8(e + 1), w16(e + 4), w16(e + 6), w16(e + 8), {}};
      if (q.bank == 0x7E)
        for (uint16_t k = 0; k < q.count; k = (uint16_t)(k + 2)) q.words.push_back(w16(q.src + k));
      out.push_back(q);
    }
    return out;
  }

  static uint16_t play_bits() { return (uint16_t)(pause_cart::hdma_bits(kHdmaPlayA) | pause_cart::hdma_bits(kHdmaPlayB)); }
  static uint16_t menu_bit() { return pause_cart::hdma_bits(kHdmaMenu); }
};

// What a menu body queues after the ten fill blocks: the four option rows
// and the graphics block.
void expect_body(const std::vector<Q> &q, size_t at, bool blank) {
  const uint16_t vram[4] = {kMenuRow1a, kMenuRow1b, kMenuRow2a, kMenuRow2b};
  ASSERT_GE(q.size(), at + 5);
  for (int r = 0; r < 4; r++) {
    SCOPED_TRACE(testing::Message() << "row " << r);
    EXPECT_EQ(q[at + r].vmain, 0x80);
    EXPECT_EQ(q[at + r].vram, vram[r]);
    std::vector<uint16_t> want;
    for (int k = 0; k < pause_cart::kListWords[r]; k++)
      want.push_back(blank ? kOptionTileBase : (uint16_t)(pause_cart::list_word(r, k) | kOptionTileBase));
    EXPECT_EQ(q[at + r].words, want);
  }
  const Q &b = q[at + 4];
  EXPECT_EQ(b.vmain, 0x80);
  EXPECT_EQ(b.bank, 0xAA);
  EXPECT_EQ(b.src, kMenuBlockSource);
  EXPECT_EQ(b.count, kMenuBlockBytes);
  EXPECT_EQ(b.vram, kMenuBlockVram);
}

// The ten 16-byte blocks from $9A:B529 to $5F80-$5FC8, from `at`.
void expect_fill_blocks(const std::vector<Q> &q, size_t at) {
  ASSERT_GE(q.size(), at + 10);
  for (int k = 0; k < 10; k++) {
    EXPECT_EQ(q[at + k].bank, 0x9A);
    EXPECT_EQ(q[at + k].src, 0xB529);
    EXPECT_EQ(q[at + k].count, 0x0010);
    EXPECT_EQ(q[at + k].vram, 0x5F80 + 8 * k);
  }
}

// The two mark positions: column entries of two words each.
void expect_marks(const std::vector<Q> &q, size_t at, bool first_marked, bool second_marked) {
  ASSERT_GE(q.size(), at + 2);
  const std::vector<uint16_t> marked = {kMarkTileUpper, kMarkTileLower}, empty = {0, 0};
  EXPECT_EQ(q[at].vmain, 0x81);
  EXPECT_EQ(q[at].vram, kMarkFirst);
  EXPECT_EQ(q[at].words, first_marked ? marked : empty);
  EXPECT_EQ(q[at + 1].vmain, 0x81);
  EXPECT_EQ(q[at + 1].vram, kMarkSecond);
  EXPECT_EQ(q[at + 1].words, second_marked ? marked : empty);
}

// The open: choice 0 marked, the texts drawn, WOBJSEL $A0 and the menu's
// channel on; the play channels and the ten blocks only when the match
// option is not 1.
TEST_F(PauseMenuTest, OpenByMatchOption) {
  for (uint16_t setting : {0, 1, 2, 0x0101}) {
    SCOPED_TRACE(testing::Message() << "option " << setting);
    SetUp();
    set16(0x1E4C, setting);
    set16(0x14EE, 1);
    set16(0x0018, 7);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4A696_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    const bool keep = setting == 1;
    const std::vector<Q> q = queue();
    ASSERT_EQ(q.size(), keep ? 7u : 17u);
    expect_marks(q, 0, false, true);
    if (!keep) expect_fill_blocks(q, 2);
    expect_body(q, keep ? 2 : 12, false);
    EXPECT_EQ(w16(0x14EE), 0);
    EXPECT_EQ(w16(0x0018), 0);
    EXPECT_EQ(w16(0x1EB8), kWobjselMenu);
    const uint16_t mask = keep ? kMaskStart : (uint16_t)(kMaskStart & ~play_bits());
    EXPECT_EQ(w16(0x0056), (uint16_t)(mask | menu_bit()));
  }
}

// The close: both positions marked, the body once more with blank words of
// the lists' lengths, four zero words at $592A, WOBJSEL $20, the menu's
// channel off, the play channels on (the body's run switched them off
// first) unless the match option is 1.
TEST_F(PauseMenuTest, CloseQueuesInOrderAndRestoresPlay) {
  for (uint16_t setting : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "option " << setting);
    SetUp();
    set16(0x1E4C, setting);
    set16(0x0056, (uint16_t)((kMaskStart | menu_bit()) & ~play_bits()));
    set16(0x14EE, 0);
    ASSERT_EQ(call_long(CODE_A4A64A_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    const bool keep = setting == 1;
    const std::vector<Q> q = queue();
    ASSERT_EQ(q.size(), keep ? 8u : 18u);
    expect_marks(q, 0, true, true);
    if (!keep) expect_fill_blocks(q, 2);
    expect_body(q, keep ? 2 : 12, true);
    const Q &z = q.back();
    EXPECT_EQ(z.vmain, 0x81);
    EXPECT_EQ(z.vram, kCloseColumn);
    EXPECT_EQ(z.words, (std::vector<uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(w16(0x0018), 1);
    EXPECT_EQ(w16(0x1EB8), kWobjselPlay);
    const uint16_t start = (uint16_t)((kMaskStart | menu_bit()) & ~play_bits());
    EXPECT_EQ(w16(0x0056), (uint16_t)((keep ? start : (start | play_bits())) & ~menu_bit()));
  }
}

// The marks for the choice: only bit patterns that are zero choose the
// first option.
TEST_F(PauseMenuTest, MarksByChoice) {
  for (uint16_t choice : {0, 1, 2, 0x0100, 0x8000, 0xFFFF}) {
    SCOPED_TRACE(testing::Message() << "choice " << choice);
    SetUp();
    set16(0x14EE, choice);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4A70A_M0X0), 0u);
    const std::vector<Q> q = queue();
    ASSERT_EQ(q.size(), 2u);
    expect_marks(q, 0, choice != 0, choice == 0);
    EXPECT_EQ(w16(0x001A), choice == 0 ? 1 : 0);  // the flag as the second position left it
    expect_changes_within({{0x0048, 0x004B}, {0x001A, 0x001B}, {kEntries, kEntries + 19}, {kData, kData + 7},
                           stack_zone});
  }
}

// The teams' marks: each team whose word +$D0 has bit $4000 gets its mark
// (the status cells' pair at its side's position), team 1 first; nothing
// while the panel sequence holds the display.
TEST_F(PauseMenuTest, TeamsMarksByTheirBit) {
  struct Row {
    uint16_t team1, team2, hold;
    std::vector<uint16_t> vram;
  };
  const Row rows[] = {
      {0x4000, 0x4000, 0, {0x5865, 0x5868}}, {0xBFFF, 0xFFFF, 0, {0x5868}}, {0x4001, 0x8000, 0, {0x5865}},
      {0x0000, 0x0000, 0, {}},               {0x4000, 0x4000, 1, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.team1 << " " << r.team2 << " hold " << r.hold);
    SetUp();
    set16(0x0DD0, r.team1);
    set16(0x0ED0, r.team2);
    set16(0x15B4, r.hold);
    ASSERT_EQ(call_near(bank_24_A766_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    std::vector<uint16_t> got;
    for (const Q &q : queue()) {
      got.push_back(q.vram);
      EXPECT_EQ(q.words, (std::vector<uint16_t>{0x24E8, 0x24E9}));
    }
    EXPECT_EQ(got, r.vram);
    EXPECT_EQ(cpu->x, kTeam2Page);
  }
}

}  // namespace
