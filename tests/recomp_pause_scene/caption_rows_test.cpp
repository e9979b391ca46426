// The caption rows' 8-bit copies on the canary-WRAM fixture: each row's
// start (LDY and CLI from the 16-bit LDY, the row entry opened, the first
// tile's low byte) and the hand-over at the byte the cartridge decides; the
// captions clear only the blank flag's low byte and run the three rows in
// order.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

uint32_t CODE_A4A7D5_M1X1(CpuState *cpu);
uint32_t CODE_A4A807_M1X1(CpuState *cpu);
uint32_t CODE_A4A816_M1X1(CpuState *cpu);
uint32_t CODE_A4A850_M1X1(CpuState *cpu);
uint32_t CODE_A4A885_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kOpenerRest = 0x808E07;  // where the 8-bit row opener hands over

class CaptionRowsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(1, 1);
    cpu->pb = 0xA4;
    set16(0x0048, 0x2000);
    set16(0x004A, 0x2400);
  }
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') out.push_back(b.target);
    return out;
  }
};

TEST_F(CaptionRowsTest, EachRowRunsToItsFirstTileWord) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint8_t y, a;
    uint32_t hand_over;
    bool clears_blank;
  };
  const Row rows[] = {
      {"$5851", CODE_A4A7D5_M1X1, 0x51, 0xC0, 0xA4A7E0, true},
      {"$582F", CODE_A4A816_M1X1, 0x2F, 0xD1, 0xA4A81F, false},
      {"$5871", CODE_A4A850_M1X1, 0x71, 0xC7, 0xA4A859, false},
      {"$5853", CODE_A4A885_M1X1, 0x53, 0xCA, 0xA4A88E, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    cpu->a = 0x3300;
    cpu->y = 0x00EE;
    set16(0x0018, 0x0707);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{kOpenerRest, r.hand_over}));
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->a, 0x3300 | r.a);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->flag_i, 0);
    EXPECT_EQ(w16(0x0018), r.clears_blank ? 0x0700 : 0x0707);
  }
}

TEST_F(CaptionRowsTest, CaptionsRunTheThreeRowsInOrder) {
  set16(0x0018, 0x0707);
  ASSERT_EQ(call_long(CODE_A4A807_M1X1), 0u);
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{kOpenerRest, 0xA4A81F, kOpenerRest, 0xA4A859, kOpenerRest, 0xA4A88E}));
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(w16(0x0018), 0x0700);  // the byte clear leaves the high byte
}

}  // namespace
