// The edge cases of the competition option menu on the canary-WRAM fixture:
// the cursor's wrap both ways with the previous cursor kept, the changes,
// the inputs that do nothing, the set-up's cursor from the competition
// value (none for 0) and the stored value by the selector, and the
// dispatch's way to each handler.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/recomp.h"
#include "tests/recomp_competition_menu/menu_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_0B_C29C_M1X1(CpuState *cpu);
uint32_t bank_0B_C2BF_M1X1(CpuState *cpu);
uint32_t bank_0B_C2C0_M1X1(CpuState *cpu);
uint32_t bank_0B_C2D7_M1X1(CpuState *cpu);
uint32_t bank_0B_C2D8_M1X1(CpuState *cpu);
uint32_t bank_0B_C2EC_M1X1(CpuState *cpu);
uint32_t bank_0B_C302_M1X1(CpuState *cpu);
uint32_t bank_0B_C30F_M1X1(CpuState *cpu);
uint32_t CODE_8BC31C_M1X1(CpuState *cpu);
uint32_t CODE_8BC3AD_M1X1(CpuState *cpu);

namespace {

using namespace menu_cart;

class MenuEdges : public GameFixture {
 protected:
  uint8_t key_x = 0;  // the X the key scan's rest gives

  void start(uint8_t select, uint8_t cursor, uint8_t wrap = 8) {
    native(1, 1);
    cpu->d = kTask;
    cpu->pb = 0x8B;
    menu_cart::put_menu([this](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); });
    set8(kTask + 0x42, select);
    set8(kTask + 0x44, cursor);
    set8(kTask + 0x46, 0x77);
    set8(kTask + 0x48, wrap);
    set8(kTask + 0x4A, (uint8_t)(wrap + 2));
    callee_effect[0x858158] = [this](CpuState *c) { c->x = key_x; };
    bridges.clear();
    snapshot();
  }
  bool handed_to(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == target) return true;
    return false;
  }
  uint8_t cursor() const { return w8(kTask + 0x44); }
  uint8_t previous() const { return w8(kTask + 0x46); }
};

// Back from 0 lands on the last position, forward from the last on 0; the
// cursor before the move is kept; the redraw follows by the selector.
TEST_F(MenuEdges, CursorMovesWrap) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint8_t select, before, after;
  } rows[] = {
      {"back", bank_0B_C2D8_M1X1, 0, 4, 2},         {"back to 0", bank_0B_C2D8_M1X1, 1, 2, 0},
      {"back from 0", bank_0B_C2D8_M1X1, 0, 0, 8},  {"forward", bank_0B_C2EC_M1X1, 1, 4, 6},
      {"forward to the last", bank_0B_C2EC_M1X1, 0, 6, 8},
      {"forward from the last", bank_0B_C2EC_M1X1, 1, 8, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(r.select, r.before);
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cursor(), r.after);
    EXPECT_EQ(previous(), r.before);
    EXPECT_EQ(cpu->y, 5);
    EXPECT_TRUE(handed_to(r.select ? 0x8BC38A : 0x8BC365));
    expect_changes_within({{kTask + 0x44, kTask + 0x44}, {kTask + 0x46, kTask + 0x46}});
  }
}

// A change keeps the cursor, records it as the previous one and hands the
// cursor's low bit on.
TEST_F(MenuEdges, ChangesKeepTheCursor) {
  for (RecompFn fn : {bank_0B_C302_M1X1, bank_0B_C30F_M1X1}) {
    start(0, 5);
    EXPECT_EQ(call_long(fn), 0u);
    EXPECT_EQ(cursor(), 5);
    EXPECT_EQ(previous(), 5);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0].target, 0x8BC355u);
    EXPECT_EQ(bridges[0].a & 0xFF, 1);
    EXPECT_TRUE(handed_to(0x8BC365));
  }
}

// The yield is entered by a real JSL: the bytes above S at its entry are
// the return address $8B:C2C3, from which the yield takes the resume point
// $0B:C2C5.
TEST_F(MenuEdges, YieldSeesTheJslsReturnAddress) {
  start(0, 4);
  std::vector<uint8_t> pushed;
  on_block = [&](uint32_t site) {
    if (site == 0x0586A8 && pushed.empty())
      for (int i = 1; i <= 3; i++) pushed.push_back(w8((uint16_t)(cpu->s + i)));
  };
  stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  call_long(bank_0B_C2C0_M1X1);
  EXPECT_EQ(pushed, (std::vector<uint8_t>{0xC3, 0xC2, 0x8B}));
}

// The inputs 2-5 and 10-12 only return.
TEST_F(MenuEdges, NoActionInputsChangeNothing) {
  for (RecompFn fn : {bank_0B_C2BF_M1X1, bank_0B_C2D7_M1X1}) {
    start(1, 4);
    cpu->a = 0x12;
    cpu->x = 0x34;
    EXPECT_EQ(call_long(fn), 0u);
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(cpu->a, 0x12);
    EXPECT_EQ(cpu->x, 0x34);
  }
}

// The set-up: value 0 puts the cursor on 0 with no table read; else the
// cursor of value - 1 from the selector's table.
TEST_F(MenuEdges, SetupPlacesTheCursor) {
  struct Row {
    const char *name;
    uint16_t value;
    uint8_t ora, select, cursor;
  } rows[] = {
      {"value 0", 0, 1, 1, 0},
      {"value 1, first table", 1, 0, 0, table_byte(0x99 - 0x61)},
      {"value 3, first table", 3, 0, 0, table_byte(0x99 - 0x61 + 4)},
      {"value 2, second table", 2, 1, 1, table_byte(0xA5 - 0x61 + 2)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0x55, 0x66);
    set16(0x167C, r.value);
    set16(0x1648, 0x0400);
    set16(kTask + 0x00, 0x1230);
    set8(0x1230, r.ora);
    set8(kTask + 0xA9, 0);
    set8(kTask + 0xF0, 0);
    cpu->x = 0;
    snapshot();
    EXPECT_EQ(call_long(CODE_8BC31C_M1X1), 0u);
    EXPECT_EQ(w8(kTask + 0x42), r.select);
    EXPECT_EQ(cursor(), r.cursor);
    expect_changes_within({{kTask + 0x42, kTask + 0x42}, {kTask + 0x44, kTask + 0x44}});
  }
}

// The stored value: the entry of the cursor in the selector's table.
TEST_F(MenuEdges, StoredValueFollowsTheSelector) {
  struct Row {
    uint8_t select, cursor;
    uint8_t value;
  } rows[] = {{0, 0, table_byte(0x7D - 0x61)}, {0, 4, table_byte(0x7D - 0x61 + 8)}, {1, 2, table_byte(0x89 - 0x61 + 4)}};
  for (const Row &r : rows) {
    start(r.select, r.cursor);
    set16(0x167C, 0xBEEF);
    snapshot();
    EXPECT_EQ(call_long(CODE_8BC3AD_M1X1), 0u);
    EXPECT_EQ(w16(0x167C), (uint16_t)(0xBE00 | r.value));
    expect_changes_within({{0x167C, 0x167C}});
  }
}

// The dispatch keeps the input code and runs the handler of the key scan's
// X: the cursor moves for 12 and 14, nothing for 8.
TEST_F(MenuEdges, DispatchRunsTheInputsHandler) {
  struct Row {
    uint8_t x, after;
  } rows[] = {{12, 2}, {14, 6}, {8, 4}, {20, 4}};
  for (const Row &r : rows) {
    start(0, 4);
    key_x = r.x;
    cpu->a = 0x5D;
    EXPECT_EQ(call_long(bank_0B_C29C_M1X1), 0u);
    EXPECT_EQ(w8(kTask + 0x6B), 0x5D);
    EXPECT_EQ(cursor(), r.after);
  }
}

}  // namespace
