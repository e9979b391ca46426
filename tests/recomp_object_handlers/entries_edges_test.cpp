// The handler entries of $83:EB59-$83:EFE9 on the canary-WRAM fixture:
// the compare of the caller's A in $83:EC26, the loop's run on past the
// page test when $1E4A is set, the byte $83:EBC2 writes back unchanged and
// the data bank $83:ECA0 restores.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene_sequencer/object_handlers.h"
#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0700;

class EntriesEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    handlers_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(1, 1);
    cpu->pb = 0x83;
    cpu->d = kPage;
    set8(kPage + 0x9A, 0xA0);
  }
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e') v.push_back(e.target);
    return v;
  }
};

// $83:EC26 compares the A it is called with; $83:EC1B the byte of $0077.
// Equal returns at once, unequal goes on to the frame count's compare.
TEST_F(EntriesEdgesTest, SideCheckComparesTheCallersA) {
  struct Row {
    bool own;  // $83:EC1B
    uint8_t a, b0077, team;
    bool returns;
  };
  const Row rows[] = {
      {false, 0x33, 0x00, 0x33, true},
      {false, 0x34, 0x33, 0x33, false},  // $0077 plays no part
      {true, 0x00, 0x33, 0x33, true},
      {true, 0x33, 0x34, 0x33, false},   // nor does the caller's A
  };
  for (const Row &r : rows) {
    SetUp();
    set8(0x00D8, 0x01);
    set8(kPage + 0x4C, 0x01);
    set8(0x0077, r.b0077);
    set8(0x009A + 0xA0, r.team);
    set8(0x046C, 0x20);
    cpu->a = r.a;
    ASSERT_EQ(call_long(r.own ? CODE_83EC1B_M1X1 : CODE_83EC26_M1X1), 0u);
    if (r.returns) {
      EXPECT_TRUE(bridges.empty());
      continue;
    }
    ASSERT_EQ(hand_overs(), std::vector<uint32_t>{0x83EC37});
    EXPECT_EQ(cpu->flag_c, 1);  // $20 against $18
  }
}

// With $1E4A set the page test returns with the carry clear, so the loop
// goes on to the direction look-up and hands over after EOR #$04; with it
// clear the page test hands over itself.
TEST_F(EntriesEdgesTest, LoopRunsOnWhen1E4AIsSet) {
  set8(0x00C0 + 0xA0, 0x10);
  set8(0x1E4A, 0x01);
  set8(0x007E + 0x10, 0x24);
  callee_effect[0x80DE3B] = [](CpuState *c) { c->a = (uint16_t)((c->a & 0xFF00) | 0x04); };
  ASSERT_EQ(call_long(CODE_83EDEF_M1X1), 0u);
  ASSERT_EQ(hand_overs(), (std::vector<uint32_t>{0x80DE3B, 0x83EDE6}));
  EXPECT_EQ(bridges.back().a & 0xFF, 0x00);  // $04 XOR $04
  EXPECT_EQ(cpu->flag_z, 1);

  SetUp();
  set8(0x00C0 + 0xA0, 0x10);
  set8(0x1E4A, 0x00);
  ASSERT_EQ(call_long(CODE_83EDEF_M1X1), 0u);
  EXPECT_EQ(hand_overs().front(), 0x83EE38u);
}

// $83:EBC2's TSB $14 with A = 0 sets no bit: the byte is written back with
// its own value.
TEST_F(EntriesEdgesTest, BitClearWritesScratchBack) {
  set8(kPage + 0x14, 0x5A);
  set16(kPage + 0x7E, 0xBEEF);
  const uint16_t s0 = cpu->s;
  ASSERT_EQ(call_long(CODE_83EBC2_M1X1), 0u);
  EXPECT_EQ(w8(kPage + 0x14), 0x5A);
  ASSERT_EQ(hand_overs(), std::vector<uint32_t>{0x83EBCF});
  // PEI ($7E) pushed the word under the call's return address.
  EXPECT_EQ(w16((uint16_t)(s0 - 4)), 0xBEEF);
  EXPECT_EQ(bridges[0].s, (uint16_t)(s0 - 5));
}

// $83:ECA0 runs $83:ECBA for both teams with the data bank $7E and returns
// with the caller's data bank.
TEST_F(EntriesEdgesTest, TwoTeamsRestoreTheDataBank) {
  int adds = 0;
  callee_effect[0x83ECBF] = [&adds](CpuState *c) {
    adds++;
    EXPECT_EQ(c->db, 0x7E);
  };
  cpu->x = 0x12;
  ASSERT_EQ(call_long(CODE_83ECA0_M1X1), 0u);
  EXPECT_EQ(adds, 2);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->s, kStartS);
}

}  // namespace
