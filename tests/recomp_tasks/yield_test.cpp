// The screen-task yield on the canary-WRAM fixture: the resume point taken
// from the task's own return address, the byte above it, the flag test, the
// long form's continuation pointer and the 8-bit stubs' hand-overs.
#include <gtest/gtest.h>

#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class YieldTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
  }
  // A JSL from the task at bank:ret-3 (its bank byte as the caller pushed it).
  void push_jsl(uint8_t bank, uint16_t ret) {
    set8(cpu->s--, bank);
    set8(cpu->s--, (uint8_t)(ret >> 8));
    set8(cpu->s--, (uint8_t)ret);
  }
  uint32_t enter_long(RecompFn fn) {
    cpu->pb = 0x85;
    cpu->entry_kind = 3;
    return fn(cpu);
  }
  // A JSR from inside bank $85 (the return address ret).
  uint32_t enter_near(RecompFn fn, uint16_t ret) {
    set8(cpu->s--, (uint8_t)(ret >> 8));
    set8(cpu->s--, (uint8_t)ret);
    cpu->pb = 0x85;
    cpu->entry_kind = 2;
    return fn(cpu);
  }
};

TEST_F(YieldTest, LongFormRecordsTheTasksResumePointAndContinuation) {
  struct Row {
    uint8_t bank;
    uint16_t ret;     // the task's JSL pushed ret (its last byte)
    uint16_t resume;  // $1446
    uint8_t above;    // the stack byte above the bank byte
    uint16_t flags, flags_after;
  };
  const Row rows[] = {{0x24, 0xABA6, 0xABA8, 0xC3, 0x0000, 0x0200},
                      {0x24, 0xFFFE, 0x0000, 0x00, 0x0104, 0x0304},
                      {0x06, 0xFFFF, 0x0001, 0x7F, 0x0200, 0x0200}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << (int)r.bank << ":" << r.ret);
    native(0, 0);
    cpu->d = 0x0300;
    cpu->a = 0x1111;
    cpu->x = 0x2222;
    cpu->y = 0x3333;
    cpu->flag_c = 1;
    cpu->flag_v = 1;
    set16(kScreenFlags, r.flags);
    set8(kStartS + 1, r.above);
    push_jsl(r.bank, r.ret);
    snapshot();
    ASSERT_EQ(enter_long(CODE_8586A8_M0X0), 0u);
    EXPECT_EQ(w16(kTaskResumePoint), r.resume);
    EXPECT_EQ(w8(kTaskResumeBank), r.bank);
    EXPECT_EQ(w8(kTaskResumeBank + 1), r.above);
    EXPECT_EQ(w16(kTaskYieldKind), 2);
    EXPECT_EQ(w16(kScreenFlags), r.flags_after);
    EXPECT_EQ(w16(0x0300 + kTaskDpContinuation), 0x86DD);
    EXPECT_EQ(w16(0x0300 + kTaskDpContinuationBank), 0x0085);
    EXPECT_EQ(cpu->a, 0x0085);
    EXPECT_EQ(cpu->x, 2);
    EXPECT_EQ(cpu->y, 0x3333);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(cpu->flag_c);
    EXPECT_TRUE(cpu->flag_v);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_FALSE(cpu->flag_z);
    expect_changes_within({{kScreenFlags, kScreenFlags + 1},
                           {kTaskResumePoint, kTaskResumeBank + 1},
                           {kTaskYieldKind, kTaskYieldKind + 1},
                           {0x0338, 0x033B}});
  }
}

// Called by JSR from a routine entered by JSL, the body records that
// routine's own return address plus 2; Z tells whether bit 9 was clear.
TEST_F(YieldTest, NearYieldRecordsItsCallersReturnAndTestsTheFlag) {
  for (uint16_t flags : {0x0000, 0x0200, 0xFFFF}) {
    native(0, 0);
    set16(kScreenFlags, flags);
    push_jsl(0x0C, 0x9D86);
    snapshot();
    ASSERT_EQ(enter_near(bank_05_869E_M0X0, 0x9000), 0u);
    EXPECT_EQ(w16(kTaskResumePoint), 0x9D88);
    EXPECT_EQ(w8(kTaskResumeBank), 0x0C);
    EXPECT_EQ(w16(kTaskYieldKind), 2);
    EXPECT_EQ(w16(kScreenFlags), flags | 0x0200);
    EXPECT_EQ(cpu->a, 0x0200);
    EXPECT_EQ(cpu->flag_z, (flags & 0x0200) == 0) << std::hex << flags;
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_EQ(cpu->s, kStartS - 3);
    expect_changes_within({{kScreenFlags, kScreenFlags + 1},
                           {kTaskResumePoint, kTaskResumeBank + 1},
                           {kTaskYieldKind, kTaskYieldKind + 1}});
  }
}

// With 8-bit registers the yield entries hand over at their immediate's high
// byte; the long forms go on after the nested hand-over (as when the
// interpreter returns from it) into their continuation store's 8-bit
// reading and hand over there.
TEST_F(YieldTest, ByteRegisterEntriesHandOverWhereTheirImmediatesEnd) {
  struct Row {
    RecompFn fn;
    bool long_form;
    std::vector<uint32_t> hand_overs;
    uint8_t kind;  // X afterwards
  };
  const Row rows[] = {
      {CODE_858670_M1X1, false, {0x858672}, 1},          {CODE_858687_M1X1, false, {0x858689}, 1},
      {bank_05_869E_M1X1, false, {0x8586A0}, 2},         {bank_05_86A3_M1X1, false, {0x8586A5}, 3},
      {CODE_8586BC_M1X1, false, {0x8586BE}, 3},          {CODE_8586C3_M1X1, false, {0x8586C5}, 2},
      {CODE_8586A8_M1X1, true, {0x8586A0, 0x858683}, 2}, {CODE_8586AD_M1X1, true, {0x8586A0, 0x85869A}, 2},
      {CODE_8586B2_M1X1, true, {0x8586A5, 0x858683}, 3}, {CODE_8586B7_M1X1, true, {0x8586A5, 0x85869A}, 3}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << r.hand_overs.back());
    native(1, 1);
    cpu->a = 0x7700;
    cpu->x = 0x99;
    cpu->flag_c = 0;
    snapshot();
    bridges.clear();
    push_jsl(0x24, 0xABA6);
    enter_long(r.fn);
    ASSERT_EQ(bridges.size(), r.hand_overs.size());
    for (size_t k = 0; k < bridges.size(); k++) {
      EXPECT_EQ(bridges[k].kind, 'e');
      EXPECT_EQ(bridges[k].target, r.hand_overs[k]);
    }
    EXPECT_EQ(cpu->x, r.kind);
    if (r.long_form) {
      EXPECT_EQ(bridges.back().a, 0x7785);
      EXPECT_EQ(bridges.back().p & 0x81, 0x81);  // N and C
      EXPECT_EQ(w8(0x85), r.kind);               // STX $85 of the 8-bit reading
      expect_changes_within({{0x85, 0x85}});
    } else {
      EXPECT_EQ(bridges.back().a, 0x7700);
      expect_changes_within({});
    }
  }
}

TEST_F(YieldTest, OpeningOf862EOrsTheByteThroughItsPointer) {
  native(1, 1);
  cpu->a = 0x4411;
  cpu->y = 0x05;
  set16(0xB5, 0x1230);
  set8(0x1235, 0x82);
  snapshot();
  bridges.clear();
  push_jsl(0x00, 0x9003);
  enter_long(CODE_85862E_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x858632u);
  EXPECT_EQ(bridges[0].a, 0x4493);
  EXPECT_EQ(bridges[0].xr, 0xA0);
  EXPECT_EQ(bridges[0].p & 0x82, 0x80);
  expect_changes_within({});
}

}  // namespace
