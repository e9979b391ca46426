// The presentation roll on the canary-WRAM fixture: the first and second
// frame after the start, the cues of table A (any number per frame) and of
// table B (one per frame), the signed threshold test, the row blanking and
// the byte list's gaps and end. The record drawer $8A:988F and the row
// clear $8A:9AEE run natively; their entries are counted with the record
// and VRAM word they are given.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/special_matches/special_matches.h"
#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class RollTest : public GameFixture {
 protected:
  struct Draw {
    uint16_t record, vram;
  };
  void SetUp() override {
    GameFixture::SetUp();
    special_cart::put_roll([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    for (bool copy : {false, true}) {
      const uint32_t bank = copy ? 0x870000u : 0x810000u;
      rom_put(bank | kBlockColumn, block_image({0xA1}, 2, 1, copy));
      rom_put(bank | kBlockA2, block_image({0xA2}, 2, 2, copy));
      rom_put(bank | kBlock91, block_image({0x91}, 1, 1, copy));
    }
    set16(0x0048, 0xC000);
    set16(0x004A, 0xC800);
    on_block = [this](uint32_t site) {
      if (site == 0x0A988F) draws.push_back({cpu->x, cpu->y});
      if (site == 0x0A9AEE) blanks.push_back(cpu->y);
    };
    stop_at_block(0xFFFFFFFF);  // arms the site hook
  }
  uint32_t step(RecompFn fn) {
    draws.clear();
    blanks.clear();
    native(0, 0);
    cpu->pb = 0x8C;
    return call_long(fn);
  }
  std::vector<Draw> draws;
  std::vector<uint16_t> blanks;
};

// The first frame after the start: position 0 with the fraction $8000,
// every record of table A at threshold 0 drawn, table B's first record,
// and the blanking of row 48; the second frame: position 1, no blanking.
TEST_F(RollTest, FirstAndSecondFrames) {
  ASSERT_EQ(step(CODE_8CAFC9_M0X0), 0u);
  EXPECT_EQ(w16(0x13F6), 0x8000);
  EXPECT_EQ(w16(0x13F8), 0);
  ASSERT_EQ(step(CODE_8CAFE8_M0X0), 0u);
  EXPECT_EQ(w16(0x13F2), 0x8000);
  EXPECT_EQ(w16(0x13F4), 0);
  EXPECT_EQ(w16(0x13F0), 0);
  EXPECT_EQ(w16(0x19B6), 2);
  EXPECT_EQ(w16(0x19B8), 1);
  // Two cues of table A, then table B's list ($CB00: entries 0, gap, 1).
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].record, special_cart::kCuesA[0].record);
  EXPECT_EQ(draws[0].vram, special_cart::kCuesA[0].vram);
  EXPECT_EQ(draws[1].record, special_cart::kCuesA[1].record);
  EXPECT_EQ(draws[1].vram, special_cart::kCuesA[1].vram);
  EXPECT_EQ(draws[2].record, special_cart::kListRecords[0]);
  EXPECT_EQ(draws[2].vram, 0x5080);
  EXPECT_EQ(draws[3].record, special_cart::kListRecords[1]);
  EXPECT_EQ(draws[3].vram, 0x5082);  // the gap took a place
  EXPECT_EQ(blanks, std::vector<uint16_t>{0x5600});
  ASSERT_EQ(step(CODE_8CAFE8_M0X0), 0u);
  EXPECT_EQ(w16(0x13F2), 0);
  EXPECT_EQ(w16(0x13F4), 1);
  EXPECT_EQ(w16(0x13F0), 1);
  EXPECT_TRUE(blanks.empty());
  EXPECT_EQ(w16(0x19B8), 2);  // table B's second record, the next one waits
}

// Table B fires one record per frame even when several are reached; a
// blanking runs on both frames of an integer position that is a multiple
// of 8.
TEST_F(RollTest, TableBOnePerFrameAndBlankingTwice) {
  set16(0x13F4, 7);
  set16(0x13F2, 0x8000);
  set16(0x13F8, 0);
  set16(0x13F6, 0x8000);
  set16(0x19B6, 3);
  set16(0x19B8, 1);
  std::vector<uint16_t> cues_b;
  for (int f = 0; f < 3; f++) {
    ASSERT_EQ(step(CODE_8CAFE8_M0X0), 0u);
    cues_b.push_back(w16(0x19B8));
    EXPECT_EQ(blanks.size(), f < 2 ? 1u : 0u) << f;  // position 8 on frames 0 and 1
    if (!blanks.empty()) {
      EXPECT_EQ(blanks[0], 0x5000 + 4 * ((8 + 0x180) & 0x1F8));
    }
  }
  EXPECT_EQ(cues_b, (std::vector<uint16_t>{2, 3, 4}));  // the third at position 9
  EXPECT_EQ(w16(0x19B6), 4);  // table A's threshold 6 passed, $8006 not
}

// The signed test: a threshold more than $8000 above the position counts as
// reached; one exactly $8000 above does not.
TEST_F(RollTest, ThresholdTestIsSigned) {
  struct Row {
    uint16_t position;
    bool reached;
  };
  for (const Row &r : {Row{0x0006, false}, Row{0x0005, true}, Row{0x0004, true}, Row{0x0007, false}}) {
    SCOPED_TRACE(r.position);
    set16(0x13F4, r.position);
    set16(0x13F2, 0);
    set16(0x13F6, 0);
    set16(0x13F8, 0);
    set16(0x19B6, 4);  // the record at $8006
    set16(0x19B8, 4);  // the record at $7FFF
    ASSERT_EQ(step(CODE_8CAFE8_M0X0), 0u);
    EXPECT_EQ(w16(0x19B6), r.reached ? 5 : 4);
  }
}

// The byte list: $FE leaves its place empty but advances both the VRAM
// word and the offset; $FF ends without advancing.
TEST_F(RollTest, ByteListGapsAndEnd) {
  set16(0x0010, 0x5100);
  set16(0x0012, 0xCB30);  // gap, gap, 0, end
  ASSERT_EQ(step(CODE_8CB078_M0X0), 0u);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vram, 0x5102);
  EXPECT_EQ(draws[0].record, special_cart::kListRecords[0]);
  EXPECT_EQ(w16(0x0010), 0x5103);
  EXPECT_EQ(w16(0x0012), 0xCB33);
  EXPECT_EQ(w16(0x0014), 0);
  EXPECT_EQ(w8(0x0016), 0x0C);
  set16(0x0012, 0xCB20);  // an empty list
  ASSERT_EQ(step(CODE_8CB078_M0X0), 0u);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(w16(0x0010), 0x5103);
  EXPECT_EQ(w16(0x0012), 0xCB20);
}

}  // namespace
