// The 8-bit object handler entries on the canary-WRAM fixture: the
// results of the short prefixes, the byte copy, the RTI exit of the carry
// step and the paths of the facing step.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene_sequencer/object_handlers.h"
#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class StepsEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    handlers_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    cpu->pb = 0x83;
  }
  void enter(int m, uint16_t d) {
    native(m, m);
    cpu->pb = 0x83;
    cpu->d = d;
  }
  const BridgeEvent *hand_over() const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e') return &e;
    return nullptr;
  }
};

// The short 8-bit entries: their results at the hand-over or return.
TEST_F(StepsEdgesTest, EightBitEntries) {
  // $83:F021 with A = $1234 hands over with A = $12C0 and $00F4 cleared.
  set8(0x00F4, 0x55);
  enter(1, 0);
  cpu->a = 0x1234;
  ASSERT_EQ(call_long(CODE_83F021_M1X1), 0u);
  ASSERT_NE(hand_over(), nullptr);
  EXPECT_EQ(hand_over()->target, 0x83F026u);
  EXPECT_EQ(hand_over()->a, 0x12C0);
  EXPECT_EQ(w8(0x00F4), 0);

  // $83:F215 copies bytes: X = $20, Y = $40: $0048 to $0028, $004C to $002C.
  SetUp();
  set16(0x0048, 0x1177);
  set16(0x004C, 0x2288);
  snapshot();
  enter(1, 0);
  cpu->x = 0x20;
  cpu->y = 0x40;
  ASSERT_EQ(call_long(CODE_83F215_M1X1), 0u);
  EXPECT_EQ(w8(0x0028), 0x77);
  EXPECT_EQ(w8(0x002C), 0x88);
  expect_changes_within({{0x0028, 0x0028}, {0x002C, 0x002C}});
}

// $83:F12B: $30 + the byte +$14,X + the entry carry, binary or decimal,
// the carry out rotated into $00A9, then RTI: P from the stack.
TEST_F(StepsEdgesTest, CarryStepReturnsByRti) {
  struct Row {
    bool decimal;
    uint8_t a;
  };
  for (const Row &r : {Row{false, 0x40}, Row{true, 0x46}}) {
    SetUp();
    set8(0x0900 + 0x14 + 4, 0x0F);
    set8(0x0900 + 0x82, 0x77);
    set8(0x00A9, 0x02);
    enter(1, 0x0900);
    cpu->x = 4;
    cpu->flag_c = 1;
    cpu->flag_d = r.decimal;
    const uint16_t s0 = cpu->s;
    for (uint8_t b : {0x80, 0x12, 0x34, 0x30}) bus_write8(cpu, 0, cpu->s--, b);  // the status the RTI pulls last
    cpu->entry_kind = 0;
    ASSERT_EQ(CODE_83F12B_M1X1(cpu), 0u);
    EXPECT_EQ(cpu->a & 0xFF, r.a);
    EXPECT_EQ(w8(0x0900 + 0x82), 0);
    EXPECT_EQ(w8(0x00A9), 0x01);  // carry clear rotated in
    EXPECT_EQ(cpu->p, 0x30);
    EXPECT_EQ(cpu->s, s0);
  }
}

// $83:F1C0 returns at once when the look-up comes back with the carry
// clear, with Y the A it returned; with the carry and bit 7 of the flags
// it runs the relative direction step and clears +$86 when allowed.
TEST_F(StepsEdgesTest, FacingStep) {
  callee_effect[0x80DD39] = [](CpuState *c) {
    c->flag_c = 0;
    c->a = (uint16_t)((c->a & 0xFF00) | 0x05);
  };
  enter(1, 0x0900);
  ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
  EXPECT_EQ(cpu->y, 0x05);
  EXPECT_EQ(bridges.size(), 1u);
  struct Row {
    uint8_t flags, b68;
    bool negative, cleared;
  };
  for (const Row &r : {Row{0x80, 0, false, true}, Row{0x80, 1, false, false}, Row{0x80, 0, true, false}}) {
    SetUp();
    callee_effect[0x80DD39] = [](CpuState *c) {
      c->flag_c = 1;
      c->a = (uint16_t)((c->a & 0xFF00) | 0x03);
    };
    const bool neg = r.negative;
    callee_effect[0x80E492] = [neg](CpuState *c) { c->flag_n = neg; };
    set8(0x0900 + 0x6E, r.flags);
    set8(0x0900 + 0x68, r.b68);
    set8(0x0900 + 0x86, 0x99);
    enter(1, 0x0900);
    ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
    EXPECT_EQ(w8(0x0900 + 0x86), r.cleared ? 0 : 0x99);
  }
  // Bit 7 clear: the flags kept, LDA #$10, the interpreter takes the branch.
  SetUp();
  callee_effect[0x80DD39] = [](CpuState *c) { c->flag_c = 1; };
  set8(0x0900 + 0x6E, 0x21);
  enter(1, 0x0900);
  ASSERT_EQ(call_long(CODE_83F1C0_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[1].target, 0x83F1CFu);
  EXPECT_EQ(bridges[1].a & 0xFF, 0x10);
  EXPECT_EQ(w8(0x0900 + 0x6E), 0x21);
}

}  // namespace
