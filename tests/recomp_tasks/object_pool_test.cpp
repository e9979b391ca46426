// Object-pool calls on the canary-WRAM fixture: the bytes cleared with
// 8-bit registers, the services called in order with the return addresses
// the JSLs push, and the long-call wrapper's single return.
#include <gtest/gtest.h>

#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class ObjectPoolTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(1, 1);
    cpu->a = 0x1234;
    cpu->x = 0x56;
    cpu->y = 0x78;
    cpu->pb = 0x85;  // the running routine's bank, which the kit's JSL pushes
    snapshot();
    bridges.clear();
    // The pool's services run natively: each entry is a block start, where
    // the return address the JSL pushed is on the stack.
    stop_at_block(0x7FFFFF);
    on_block = [this](uint32_t site) {
      const uint32_t at = site | 0x800000;
      if (at != 0xA4D3C5 && at != 0xA4D3B5 && at != 0xA4D597) return;
      if (pushed.empty()) x_at_first_call = cpu->x;
      pushed.push_back({at, (uint32_t)(w8(cpu->s + 3) << 16 | w8(cpu->s + 2) << 8 | w8(cpu->s + 1))});
    };
  }
  std::vector<std::pair<uint32_t, uint32_t>> pushed;
  uint16_t x_at_first_call = 0;
};

TEST_F(ObjectPoolTest, WorkRecordClearTouchesOnlyTheLowBytes) {
  ASSERT_EQ(call_long(CODE_8587D3_M1X1), 0u);
  EXPECT_EQ(w8(kScreenWord1464), 0);
  EXPECT_EQ(w8(kScreenWord140A), 0);
  EXPECT_EQ(w8(kScreenWord1464 + 1), kCanary);
  EXPECT_EQ(w8(kScreenWord140A + 1), kCanary);
  expect_changes_within({{kScreenWord1464, kScreenWord1464}, {kScreenWord140A, kScreenWord140A}});
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0xA4D3C5, 0x8587DC}, {0xA4D3B5, 0x8587E0}};
  EXPECT_EQ(pushed, expected);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(cpu->a, 0x1234);
  EXPECT_EQ(x_at_first_call, 0x56);  // X after that is the services' own
}

TEST_F(ObjectPoolTest, GiveBackWrapperReturnsOnceToTheCaller) {
  ASSERT_EQ(call_long(CODE_8587CF_M1X1), 0u);
  EXPECT_EQ(cpu->s, kStartS);
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0xA4D597, 0x85881A}, {0xA4D3C5, 0x85881E}};
  EXPECT_EQ(pushed, expected);
  expect_changes_within({{kDisplaySortSwitch, kDisplaySortSwitch},
                         {kScreenWord1464, kScreenWord1464},
                         {kScreenWord140A, kScreenWord140A}});
}

TEST_F(ObjectPoolTest, ShadowClearHandsOverAtTheImmediatesHighByte) {
  call_long(CODE_8587CB_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x8587F0u);
  EXPECT_EQ(bridges[0].a, 0x120F);
  for (uint16_t at : {kShadowRegisters, kYieldAux, kScreenWord1466, kScreenWord14A8}) {
    EXPECT_EQ(w8(at), 0) << std::hex << at;
    EXPECT_EQ(w8(at + 1), kCanary) << std::hex << at;
  }
}

}  // namespace
