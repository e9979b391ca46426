// The scene screen on the canary-WRAM fixture: what each state routine
// finds in the registers after the dispatch, the entry that state 0 always
// resets to 0, the base layout around state 1's calls, the states that go
// on when no palette slot is free, and the entry graphics block skipped for
// a zero bank or address.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "tests/recomp_pause_scene/scene_screen_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_A4A8B5_M0X0(CpuState *cpu);
uint32_t bank_24_A8CF_M0X0(CpuState *cpu);
uint32_t bank_24_A8FC_M0X0(CpuState *cpu);
uint32_t CODE_A4A974_M0X0(CpuState *cpu);
uint32_t CODE_A4A94F_M1X1(CpuState *cpu);

namespace {

using namespace pause_scene;

constexpr uint16_t kEntriesQ = 0x2000;
constexpr uint16_t kDataQ = 0x2400;

class SceneScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene_screen_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The entry lists of the flow set-up ($81:AC2F, ending at once) and the
    // second list table ($81:F099, 0: nothing to load).
    rom_word(0x81AC2F, 0xD000);
    rom_put(0x82D000, {0x80});
    rom_word(0x81F099, 0x0000);
    native(0, 0);
    cpu->pb = 0xA4;
    set16(0x0048, kEntriesQ);
    set16(0x004A, kDataQ);
    set16(0x0070, 0x0011);
    for (uint16_t a : {0x0100, 0x1F00, 0x0130}) set16(a, 0);
    for (uint16_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0);
  }
  // Records the words `watch` at each visit of the block sites `at`.
  void watch(const std::vector<uint32_t> &at, uint16_t word) {
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this, at, word](uint32_t site) {
      for (uint32_t a : at)
        if (a == site) seen[site].push_back(w16(word));
    };
  }
  std::map<uint32_t, std::vector<uint16_t>> seen;
};

// The dispatch keeps X and Y for the state routine and leaves its address
// in A and in the direct-page word $00.
TEST_F(SceneScreenTest, StatesStartWithTheCallersXAndY) {
  const uint32_t sites[5] = {0x24A8CF, 0x24A8FC, 0x24A946, 0x24A963, 0x24A96F};
  for (uint16_t state = 0; state < 5; state++) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    SetUp();
    set16(0x0072, state);
    cpu->x = 0x1357;
    cpu->y = 0x2468;
    cpu->a = 0xFFFF;
    stop_at_block(sites[state], 1);
    EXPECT_EQ(call_long(CODE_A4A8B5_M0X0), kBailCode);
    EXPECT_EQ(cpu->x, 0x1357);
    EXPECT_EQ(cpu->y, 0x2468);
    EXPECT_EQ(cpu->a, scene_screen_cart::kStates[state]);
    EXPECT_EQ(w16(0x0000), scene_screen_cart::kStates[state]);
  }
}

// State 0 shows entry 0 whatever an earlier mode left in $19A2 and $0086,
// and goes on to state 1 also when no palette slot takes its script.
TEST_F(SceneScreenTest, SetUpAlwaysTakesEntryZero) {
  struct Row {
    uint16_t entry, base;
    bool slots_busy;
  };
  for (const Row &r : {Row{5, 6, false}, Row{0, 0, false}, Row{7, 3, true}}) {
    SCOPED_TRACE(testing::Message() << "entry " << r.entry << " base " << r.base << " busy " << r.slots_busy);
    SetUp();
    set16(0x0072, 0);
    set16(0x19A2, r.entry);
    set16(0x0086, r.base);
    for (uint16_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, r.slots_busy ? 5 : 0);
    ASSERT_EQ(call_long(bank_24_A8CF_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x19A2), 0);
    EXPECT_EQ(w16(0x0086), 0);
    EXPECT_EQ(w16(0x1EA0), 0);  // dark after the screen clear's full brightness
    EXPECT_EQ(w16(0x0072), 1);
    // Entry 0's palette script in the first slot, or nothing started.
    if (r.slots_busy) {
      for (uint16_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) EXPECT_EQ(w16(slot), 5);
    } else {
      EXPECT_NE(w16(0x11A0), 0);
    }
  }
}

// State 1: the base layout is 10 while the scene loader, the palette script
// start and the streamer set-up run, and the entry (0) when it returns.
TEST_F(SceneScreenTest, SceneLoadHoldsLayoutTenAroundItsCalls) {
  set16(0x0072, 1);
  set16(0x19A2, 0);
  set16(0x0086, 4);
  watch({0x0B8000, 0x00A31D, 0x0B8BA0}, 0x0086);
  ASSERT_EQ(call_long(bank_24_A8FC_M0X0), 0u);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(seen[0x0B8000], std::vector<uint16_t>{kSceneLayout});
  EXPECT_EQ(seen[0x00A31D], std::vector<uint16_t>{kSceneLayout});
  EXPECT_EQ(seen[0x0B8BA0], std::vector<uint16_t>{kSceneLayout});
  EXPECT_EQ(w16(0x0086), 0);
  EXPECT_EQ(w16(0x0072), 2);
  for (uint16_t a : {0x13A0, 0x13B0, 0x13C0, 0x13D0}) EXPECT_EQ(w16(a), kSceneScroll);
}

// The entry graphics block: one queue entry to $3900 from the entry's
// source, or none when its bank byte or its address is 0; the direct-page
// words $00 and $02 change either way.
TEST_F(SceneScreenTest, EntryBlockSkippedForZeroBankOrAddress) {
  for (int e : {0, 3, 5, 7}) {
    SCOPED_TRACE(testing::Message() << "entry " << e);
    SetUp();
    set16(0x19A2, (uint16_t)e);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4A974_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0002), 2 * e);
    const bool queued = scene_screen_cart::gfx_bank(e) && scene_screen_cart::gfx_addr(e);
    if (!queued) {
      EXPECT_EQ(w16(0x0048), kEntriesQ);
      EXPECT_EQ(w16(0x0000), scene_screen_cart::gfx_bank(e) ? scene_screen_cart::gfx_bank(e) : e);
      expect_changes_within({{0x0000, 0x0003}, stack_zone});
      continue;
    }
    EXPECT_EQ(w16(0x0048), kEntriesQ + 10);
    EXPECT_EQ(w8(kEntriesQ), 0x80);
    EXPECT_EQ(w8(kEntriesQ + 1), scene_screen_cart::gfx_bank(e));
    EXPECT_EQ(w16(kEntriesQ + 4), kSceneGfxVram);
    EXPECT_EQ(w16(kEntriesQ + 6), scene_screen_cart::gfx_addr(e));
    EXPECT_EQ(w16(kEntriesQ + 8), scene_screen_cart::gfx_bytes(e));
  }
}

// The fill's lists with 8-bit index registers: each list's address is a
// byte ($82:0000 for entry 0's $C900, $82:0057 from LDX #$8B57), and the
// high byte $8B reads as PHB, so the RTL takes the data bank and the low
// bytes of the call's return address: it returns to $90:0382 with one byte
// of the call left on the stack.
TEST_F(SceneScreenTest, EightBitFillReturnsThroughThePushedBank) {
  rom_put(0x820000, {0x80});
  rom_put(0x820057, {0x80});
  native(1, 1);
  cpu->pb = 0xA4;
  set16(0x19A2, 0);
  ASSERT_EQ(call_long(CODE_A4A94F_M1X1), 0u);
  std::vector<uint32_t> mismatches;
  for (const BridgeEvent &b : bridges)
    if (b.kind == 'x') mismatches.push_back(b.target & 0xFFFFFF);
  EXPECT_EQ(mismatches, std::vector<uint32_t>{0x900382});
  EXPECT_EQ(cpu->s, kStartS - 1);
  EXPECT_EQ(cpu->x, 0x57);
}

}  // namespace
