// The window-shaped HDMA effects on the canary-WRAM fixture: the set-up from
// descriptor lists (fields, first extents by close mode, the window table
// and its split bands, the static table), the per-frame step with its stops,
// and the open, hold and close operations.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"
#include "recomp/services/services_wram.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

constexpr uint16_t kWindowRecord = 0x9100;  // bank $81: 7 bytes for the window shadows
constexpr uint16_t kList = 0x9300;          // bank $81: the list under test

class HdmaTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    rom_put(0x810000 | kWindowRecord, {0x22, 0x00, 0x33, 0x00, 0x00, 0x13, 0x00});
    for (int slot = 0; slot < 10; slot += 2) rom_word(0x818172 + slot, (uint16_t)(1 << (slot / 2)));
    rom_put(0x819280, {0x20, 0xE0, 0x30, 0x80, 0x40, 0x41, 0x50, 0x82});
    rom_put(kEffectOpTable, {0x72, 0xC6, 0x77, 0xC6, 0xBB, 0xC6, 0xBE, 0xC6, 0xC4, 0xC6});
    // The records as the game's RAM clear leaves them: the set-up writes
    // only the low byte of the static flag.
    fill(kEffectRecord1, kEffectRecord2 + 0x2F, 0x00);
    set16(kHdmaMask1, 0);
    snapshot();
  }
  // A list of the given descriptors (9 bytes each) at kList, ended by $FFFF.
  void list(const std::vector<std::vector<uint8_t>> &descriptors) {
    std::vector<uint8_t> bytes = {(uint8_t)kWindowRecord, (uint8_t)(kWindowRecord >> 8)};
    for (const auto &d : descriptors) bytes.insert(bytes.end(), d.begin(), d.end());
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    rom_put(0x810000 | kList, bytes);
  }
  // $80:C511 with Y = the list, X = `x`.
  void set_up(uint16_t x = 0x4321) {
    cpu->x = x;
    cpu->y = kList;
    set_widths(0, 0);
    ASSERT_EQ(call_long(CODE_80C511_M0X0), 0u);
    EXPECT_EQ(cpu->x, x);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
  }
  std::vector<uint8_t> bytes(uint32_t first, uint32_t count) const {
    return std::vector<uint8_t>(wram.begin() + first, wram.begin() + first + count);
  }
};

// A window-form descriptor for `record`.
std::vector<uint8_t> window(uint16_t record, uint8_t step, uint8_t modes, uint8_t line, uint8_t column, uint8_t vtarget,
                            uint8_t htarget) {
  return {(uint8_t)record, (uint8_t)(record >> 8), 0, step, modes, line, column, vtarget, htarget};
}

// ---- Set-up ------------------------------------------------------------------------------

TEST_F(HdmaTest, EmptyListLoadsOnlyTheWindowShadows) {
  list({});
  set_up();
  EXPECT_EQ(w8(0x1EB4), 0x22);  // W12SEL from the window record
  EXPECT_EQ(w8(0x1EC2), 0x13);  // TMW
  EXPECT_EQ(cpu->y, kList + 2);
  expect_changes_within({{0x1EB4, 0x1EC5}, {0x0100, 0x01FF}});
}

struct ExtentCase {
  const char *name;
  uint8_t modes, line, column, vtarget, htarget;
  uint8_t down, up, right, left;
  std::vector<uint8_t> table;  // from record + $22
};

TEST_F(HdmaTest, CloseModesChooseTheFirstExtentsAndTheTableFollows) {
  const ExtentCase cases[] = {
      // Modes right 0 (target), left 1 (difference), down 2, up 3 (minus the target).
      {"modes 0 1 2 3",
       0xE4,
       0x70,
       0x80,
       0x30,
       0x40,
       0xD0,
       0xD0,
       0x40,
       0x10,
       {0x70, 0xFF, 0x00, 0x30, 0xFF, 0x00, 0x70, 0x70, 0xBF, 0x30, 0x70, 0xBF, 0x01, 0xFF, 0x00}},
      // Equal targets: both differences 0, so mode 1 starts every extent at 0;
      // the window band has 0 lines.
      {"equal targets",
       0x55,
       0x40,
       0x40,
       0x20,
       0x20,
       0x00,
       0x00,
       0x00,
       0x00,
       {0x40, 0xFF, 0x00, 0x00, 0x40, 0x3F, 0x01, 0xFF, 0x00}},
      // Up at $C4 (-60) under line 112: the first band has 172 lines, $70 + $3C.
      {"minus sixty",
       0xC0,
       0x70,
       0x80,
       0x3C,
       0x10,
       0x3C,
       0xC4,
       0x10,
       0x10,
       {0x70, 0xFF, 0x00, 0x3C, 0xFF, 0x00, 0x00, 0x70, 0x8F, 0x01, 0xFF, 0x00}},
      // Vertical difference (target above the horizontal one) for down in mode 1.
      {"vertical difference",
       0x10,
       0x60,
       0x80,
       0x50,
       0x20,
       0x30,
       0x50,
       0x20,
       0x20,
       {0x10, 0xFF, 0x00, 0x70, 0x60, 0x9F, 0x10, 0x60, 0x9F, 0x01, 0xFF, 0x00}},
  };
  for (const ExtentCase &c : cases) {
    SCOPED_TRACE(c.name);
    fill(0x0000, 0x1FFF, kCanary);
    set16(kHdmaMask1, 0);
    snapshot();
    list({window(kEffectRecord1, 4, c.modes, c.line, c.column, c.vtarget, c.htarget)});
    set_up();
    const uint16_t r = kEffectRecord1;
    EXPECT_EQ(w16(r + kEffectDescriptor), kList + 2);
    EXPECT_EQ(w16(r + kEffectPending), kList + 2);
    EXPECT_EQ(w16(r + kEffectOp), 0);
    EXPECT_EQ(w8(r + kEffectCloseModes), c.modes);
    EXPECT_EQ(w8(r + kEffectDown), c.down);
    EXPECT_EQ(w8(r + kEffectUp), c.up);
    EXPECT_EQ(w8(r + kEffectRight), c.right);
    EXPECT_EQ(w8(r + kEffectLeft), c.left);
    EXPECT_EQ(w16(r + kEffectChannel), 2);
    EXPECT_EQ(w8(r + kEffectStatic), 0);
    EXPECT_EQ(w8(r + kEffectStatic + 1), kCanary);  // only the low byte is written
    EXPECT_EQ(w16(kHdmaMask1), 0x0002);
    EXPECT_EQ(bytes(r + kEffectTable, (uint32_t)c.table.size()), c.table);
    EXPECT_EQ(w8(r + kEffectTable + (uint32_t)c.table.size()), kCanary);  // no end byte
    EXPECT_EQ(w8(0x0008), 0xFF);                                          // the builder's last edges
    EXPECT_EQ(w8(0x0009), 0x00);
    EXPECT_EQ(cpu->y, kList + 2 + 9);
  }
}

TEST_F(HdmaTest, TwoSplitBandsEndOnTheByteAfterTheRecord) {
  // Line $10 - up $50 and up + down $80 both need two entries: five entries,
  // the last one's right edge ($00) on record + $30.
  list({window(kEffectRecord2, 3, 0x1B, 0x10, 0x20, 0x50, 0x20)});
  set_up();
  const uint16_t r = kEffectRecord2;
  const std::vector<uint8_t> want = {0x70, 0xFF, 0x00, 0x50, 0xFF, 0x00, 0x70, 0x40,
                                     0xFF, 0x10, 0x40, 0xFF, 0x01, 0xFF, 0x00};
  EXPECT_EQ(bytes(r + kEffectTable, 15), want);
  EXPECT_EQ(w16(r + kEffectChannel), 4);
  EXPECT_EQ(w16(kHdmaMask1), 0x0004);
  expect_changes_within(
      {{r, r + 0x30}, {0x0000, 0x000D}, {0x001C, 0x001F}, {0x0056, 0x0057}, {0x1EB4, 0x1EC5}, {0x0100, 0x01FF}});
}

TEST_F(HdmaTest, CountOfZeroIsWrittenUnchanged) {
  // Mode 0 for up: up = the vertical target = the centre line.
  list({window(kEffectRecord1, 1, 0x00, 0x30, 0x80, 0x30, 0x30)});
  set_up();
  EXPECT_EQ(w8(kEffectRecord1 + kEffectTable), 0x00);
}

TEST_F(HdmaTest, OtherRecordAddressesFollowOnlyTheComparison) {
  const struct { uint16_t record, slot; } cases[] = {{0x1200, 4}, {0x10CF, 2}, {0x0F00, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.record);
    set16(kHdmaMask1, 0);
    list({window(c.record, 2, 0x00, 0x40, 0x40, 0x10, 0x10)});
    set_up();
    EXPECT_EQ(w16(c.record + kEffectDescriptor), kList + 2);
    EXPECT_EQ(w16(c.record + kEffectChannel), c.slot);
    EXPECT_EQ(w8(c.record + kEffectTable), 0x30);  // $40 - $10 lines above
    EXPECT_EQ(w16(kHdmaMask1), 1u << (c.slot / 2));
  }
}

TEST_F(HdmaTest, StaticFormWritesItsTableInBank7E) {
  const struct {
    uint16_t record, slot;
    std::vector<uint8_t> table;
  } cases[] = {{kEffectRecord1, 6, {0x01, 0x00, 0x20, 0xE0, 0x30, 0x80}},
               {kEffectRecord2, 8, {0x01, 0x00, 0x40, 0x41, 0x50, 0x82}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.slot);
    fill(0x0000, 0x1FFF, kCanary);
    fill(0x3000, 0x3010, kCanary);
    set16(kHdmaMask1, 0);
    snapshot();
    list({{(uint8_t)c.record, (uint8_t)(c.record >> 8), 0x80, 0x05, 0x12, 0x34, 0x56, 0x00, 0x30}});
    set_up();
    const uint16_t r = c.record;
    EXPECT_EQ(bytes(0x3000, 6), c.table);
    EXPECT_EQ(w8(r + kEffectStatic), 0x80);
    EXPECT_EQ(w8(r + kEffectStep), 0x05);
    EXPECT_EQ(w8(r + kEffectCentreLine), 0x12);
    EXPECT_EQ(w8(r + kEffectCentreColumn), 0x34);
    EXPECT_EQ(w8(r + kEffectVTarget), 0x56);
    EXPECT_EQ(w8(r + kEffectVTargetCopy), 0x56);
    EXPECT_EQ(w16(r + kEffectDown), 0x0000);
    EXPECT_EQ(w16(r + kEffectUp), 0x3000);
    EXPECT_EQ(w16(r + kEffectChannel), c.slot);
    EXPECT_EQ(w16(kHdmaMask1), 1u << (c.slot / 2));
    EXPECT_EQ(cpu->y, kList + 2 + 9);
    // Close modes, the horizontal target, the other extents and the table
    // inside the record stay as they were.
    EXPECT_TRUE(unchanged(r + kEffectCloseModes, r + kEffectCloseModes));
    EXPECT_TRUE(unchanged(r + kEffectHTarget, r + kEffectHTarget + 1));
    EXPECT_TRUE(unchanged(r + kEffectRight, r + kEffectLeft + 1));
    EXPECT_TRUE(unchanged(r + kEffectTable, r + 0x2F));
    EXPECT_TRUE(unchanged(0x3006, 0x3010));
  }
}

// ---- Records, step and stops ------------------------------------------------------

class EffectRecordTest : public HdmaTest {
 protected:
  // The record `rec` with descriptor `desc` (0 = free), operation `op`, the
  // static flag and its slot.
  void record(uint16_t rec, uint16_t desc, uint16_t op, uint16_t static_flag, uint16_t slot) {
    set16(rec + kEffectDescriptor, desc);
    set16(rec + kEffectOp, op);
    set16(rec + kEffectStatic, static_flag);
    set16(rec + kEffectChannel, slot);
    set16(rec + kEffectPending, desc);
  }
  void step() {
    set_widths(0, 0);
    cpu->pb = 0x80;  // called by JSL $80:C641: the operations lie in bank $80
    ASSERT_EQ(call_long(CODE_80C641_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(EffectRecordTest, FreeAndStaticRecordsAreNotStepped) {
  // Free records whatever their operation and flag; static records in any
  // operation: nothing changes but the current record word.
  const struct {
    const char *name;
    uint16_t desc1, static1, desc2, static2;
    uint16_t current;  // $001E after the step
  } cases[] = {
      {"both free", 0, 0, 0, 1, 0x7777},
      {"first static", 0x9240, 1, 0, 0, kEffectRecord1},
      {"second static", 0, 0, 0x9250, 0x8000, kEffectRecord2},
      {"both static", 0x9240, 0x0100, 0x9250, 1, kEffectRecord2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fill(0x0000, 0x1FFF, kCanary);
    record(kEffectRecord1, c.desc1, 1, c.static1, 2);
    record(kEffectRecord2, c.desc2, 3, c.static2, 4);
    set16(kEffectDpRecord, 0x7777);
    snapshot();
    bridges.clear();
    step();
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(w16(kEffectDpRecord), c.current);
    expect_changes_within({{kEffectDpRecord, kEffectDpRecord + 1}, {0x0100, 0x01FF}});
  }
}

TEST_F(EffectRecordTest, StopsClearTheRecordAndReleaseOnlyARunningSlot) {
  const struct {
    const char *name;
    uint16_t desc1, desc2;
    uint16_t mask_after;
  } cases[] = {
      {"both running", 0x9240, 0x9250, 0x0010},
      {"first free", 0, 0x9250, 0x0012},
      {"both free", 0, 0, 0x0016},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fill(0x0000, 0x1FFF, kCanary);
    record(kEffectRecord1, c.desc1, 2, 0, 2);
    record(kEffectRecord2, c.desc2, 2, 0, 4);
    set16(kHdmaMask1, 0x0016);
    snapshot();
    set_widths(0, 0);
    ASSERT_EQ(call_long(CODE_80C4D7_M0X0), 0u);
    for (uint16_t r : {kEffectRecord1, kEffectRecord2}) {
      EXPECT_EQ(w16(r + kEffectDescriptor), 0);
      EXPECT_EQ(w16(r + kEffectPending), 0);
    }
    EXPECT_EQ(w16(kHdmaMask1), c.mask_after);
    EXPECT_EQ(cpu->flag_m, 0);
    expect_changes_within({{kEffectRecord1, kEffectRecord1 + 1},
                           {kEffectRecord1 + 0x1E, kEffectRecord1 + 0x1F},
                           {kEffectRecord2, kEffectRecord2 + 1},
                           {kEffectRecord2 + 0x1E, kEffectRecord2 + 0x1F},
                           {kHdmaMask1, kHdmaMask1 + 1},
                           {0x0100, 0x01FF}});
  }
}

TEST_F(EffectRecordTest, ClearKeepsTheFlagsItWasEnteredWith) {
  record(kEffectRecord2, 0x9250, 2, 0, 4);
  cpu->x = kEffectRecord2;
  set_widths(0, 0);
  cpu->flag_z = 1;
  cpu->flag_n = 1;
  cpu->flag_c = 1;
  ASSERT_EQ(call_near(bank_00_C70E_M0X0), 0u);
  EXPECT_EQ(cpu->flag_z, 1);
  EXPECT_EQ(cpu->flag_n, 1);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(w16(kEffectRecord2 + kEffectDescriptor), 0);
  // With an 8-bit accumulator only the low bytes are cleared.
  record(kEffectRecord2, 0x9250, 2, 0, 4);
  set_widths(1, 1);
  cpu->x = 0xD0;
  set16(0x00D0, 0x1234);
  set16(0x00EE, 0x5678);
  ASSERT_EQ(call_near(bank_00_C70E_M1X1), 0u);
  EXPECT_EQ(w16(0x00D0), 0x1200);
  EXPECT_EQ(w16(0x00EE), 0x5600);
}

// ---- Operations ----------------------------------------------------------------------

class EffectOpTest : public EffectRecordTest {
 protected:
  // Steps until `done` holds, at most `limit` frames: the frames taken, or -1.
  template <typename F>
  int frames_until(F done, int limit = 64) {
    for (int n = 1; n <= limit; n++) {
      step();
      if (done()) return n;
    }
    return -1;
  }
};

TEST_F(EffectOpTest, OpenTakesFramesUntilEveryExtentArrives) {
  const struct {
    const char *name;
    uint8_t step, modes, vtarget, htarget;
    int frames;  // frames in operation 1; -1: never
  } cases[] = {
      {"from minus the target", 8, 0xE4, 0x30, 0x40, 12}, {"step 0 at the targets", 0, 0x00, 0x30, 0x40, 1},
      {"step 0 below", 0, 0xAA, 0x30, 0x40, -1},          {"target $80", 4, 0x00, 0x80, 0x10, -1},
      {"past $7F and back", 0x50, 0xAA, 0x70, 0x70, 6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    list({window(kEffectRecord1, c.step, c.modes, 0x70, 0x80, c.vtarget, c.htarget)});
    set_up();
    const uint16_t r = kEffectRecord1;
    step();  // operation 0: one frame
    ASSERT_EQ(w16(r + kEffectOp), 1);
    EXPECT_EQ(frames_until([&] { return w16(r + kEffectOp) != 1; }), c.frames);
    if (c.frames > 0) {
      EXPECT_EQ(w16(r + kEffectOp), 2);
      EXPECT_EQ(w8(r + kEffectRight), c.htarget);
      EXPECT_EQ(w8(r + kEffectLeft), c.htarget);
      EXPECT_EQ(w8(r + kEffectDown), c.vtarget);
      EXPECT_EQ(w8(r + kEffectUp), c.vtarget);
      // The table of the final frame: the window band up + down lines from
      // line $70 - up.
      EXPECT_EQ(w8(r + kEffectTable), (uint8_t)(0x70 - c.vtarget));
    }
  }
}

TEST_F(EffectOpTest, EachRecordRunsOneOperationPerFrame) {
  // Both records start at operation 0: one frame advances each to 1, the
  // first record's open runs before the second's (the second one's table
  // is built last, so $001E ends at $10D0).
  list({window(kEffectRecord1, 4, 0x00, 0x70, 0x80, 0x30, 0x40),
        window(kEffectRecord2, 4, 0x00, 0x40, 0x40, 0x10, 0x10)});
  set_up();
  step();
  EXPECT_EQ(w16(kEffectRecord1 + kEffectOp), 1);
  EXPECT_EQ(w16(kEffectRecord2 + kEffectOp), 1);
  step();  // both open at their targets at once (close modes 0)
  EXPECT_EQ(w16(kEffectRecord1 + kEffectOp), 2);
  EXPECT_EQ(w16(kEffectRecord2 + kEffectOp), 2);
  EXPECT_EQ(w16(kEffectDpRecord), kEffectRecord2);
  EXPECT_EQ(w16(kHdmaMask1), 0x0006);
}

TEST_F(EffectOpTest, HoldClearsPendingAndRebuildsNothing) {
  list({window(kEffectRecord1, 8, 0x00, 0x70, 0x80, 0x30, 0x40)});
  set_up();
  set16(kEffectRecord1 + kEffectOp, 2);
  snapshot();
  for (int n = 0; n < 3; n++) step();
  EXPECT_EQ(w16(kEffectRecord1 + kEffectPending), 0);
  EXPECT_EQ(w16(kEffectRecord1 + kEffectOp), 2);
  // Besides pending only the dispatcher's jump vector and current record.
  expect_changes_within({{kEffectRecord1 + kEffectPending, kEffectRecord1 + kEffectPending + 1},
                         {kEffectDpVector, kEffectDpVector + 1},
                         {kEffectDpRecord, kEffectDpRecord + 1},
                         {0x0100, 0x01FF}});
}

TEST_F(EffectOpTest, CloseEndsByModeThenStopsOrClears) {
  const struct {
    const char *name;
    uint8_t modes, step, right, left, down, up;
    int frames;  // frames until the record is free; -1: never
  } cases[] = {
      // Right jumps, left shrinks to 0 (counted once it borrows), down and
      // up shrink through 0 to minus the target.
      {"modes 0 1 2 3", 0xE4, 8, 0x40, 0x40, 0x30, 0x30, 13},
      {"step 0 in mode 1", 0x04, 0, 0x40, 0x40, 0x30, 0x30, -1},
      {"mode 2 to minus 0", 0x0A, 8, 0x40, 0x40, 0x30, 0x30, -1},
      {"mode 1 from a negative extent", 0x01, 0x20, 0x90, 0x40, 0x30, 0x30, 5},
  };
  for (const auto &c : cases) {
    for (uint16_t op : {3, 4}) {
      SCOPED_TRACE(std::string(c.name) + (op == 3 ? ", op 3" : ", op 4"));
      // Horizontal target 0 for the mode-2 case, so minus the target is 0.
      const uint8_t htarget = c.modes == 0x0A ? 0x00 : 0x40;
      set16(kHdmaMask1, 0);
      list({window(kEffectRecord1, c.step, c.modes, 0x70, 0x80, 0x30, htarget)});
      set_up();
      const uint16_t r = kEffectRecord1;
      set16(r + kEffectOp, op);
      set8(r + kEffectRight, c.right);
      set8(r + kEffectLeft, c.left);
      set8(r + kEffectDown, c.down);
      set8(r + kEffectUp, c.up);
      EXPECT_EQ(frames_until([&] { return w16(r + kEffectDescriptor) == 0; }), c.frames);
      if (c.frames < 0) continue;
      EXPECT_EQ(w16(r + kEffectPending), 0);
      // Operation 3 releases the slot; operation 4 leaves it on.
      EXPECT_EQ(w16(kHdmaMask1), op == 3 ? 0 : 2);
      if (c.modes == 0xE4) {
        // The final frame's table: the rectangle at its close ends.
        const std::vector<uint8_t> want = {0x70, 0xFF, 0x00, 0x30, 0xFF, 0x00, 0x70, 0x80,
                                           0xBF, 0x30, 0x80, 0xBF, 0x01, 0xFF, 0x00};
        EXPECT_EQ(bytes(r + kEffectTable, 15), want);
      }
      // A freed record is skipped from the next frame on.
      snapshot();
      step();
      expect_changes_within({{0x0100, 0x01FF}});
    }
  }
}

}  // namespace
