// The palette task system's long routines on the canary-WRAM fixture: the
// starts and the kinds a start address selects, the slot clear and stop,
// the direct fade starts, the upload request, the whole-buffer copies and
// the colour-block copy.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"
#include "tests/support/game_fixture.h"

namespace {

// Runs each palette task routine on the emulated CPU and compares registers, flags and WRAM with
// expected values. A typical case fills slots with known words, takes a snapshot, sets the
// register widths and inputs, calls the entry, then checks the slot and the bytes that changed.
// The CPU and WRAM are shared by the steps of a test, so setup writes must come before the
// snapshot, or they would count as the routine's own changes.
constexpr uint16_t kSlots[4] = {kPaletteTaskSlots, kPaletteSlot1, kPaletteSlot2, kPaletteSlot3};

class TaskSystemTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    // A non-zero first word marks a slot as taken, so the slots must be zeroed before a start can
    // find one free.
    for (uint16_t s : kSlots) fill(s, s + 15, 0);
    snapshot();
  }
  // Slot n busy with recognisable words.
  void busy(int n) {
    // Word k of slot n is $0100 * (n + 1) + k + 1, so word 3 of slot 2 is $0304. No word is zero,
    // and each names its slot and place, which shows whether it was cleared, kept or moved.
    for (int k = 0; k < 8; k++) set16(kSlots[n] + 2 * k, (uint16_t)(0x0100 * (n + 1) + k + 1));
  }
  uint16_t word(int n, int off) const { return w16(kSlots[n] + off); }
  // Both ends are inclusive: 16 bytes, or eight words.
  WramRange slot_range(int n) const { return {kSlots[n], (uint32_t)kSlots[n] + 15}; }
};

// What the start address selects: a script (first byte, +6) or a direct
// operation on the data at the address, with the pause flag for bit 15 clear.
TEST_F(TaskSystemTest, StartAddressSelectsScriptOrDirectOperation) {
  struct Case {
    uint16_t y;
    uint16_t op, ptr, start;
  };
  rom_put(0x818123, {0x21});
  rom_put(0x819169, {0x05});
  // The rows sit on both sides of each boundary: $9169 is still a script, $916A-$921D gives 2,
  // $921E-$922C gives 3, $922D-$9243 gives 4, and $9244 upwards gives 7. A script's pointer is one
  // past its first byte, while a direct operation keeps the address and stores 0 as its start. Y =
  // $0123 is read as $8123, and its operation $21 becomes $8021.
  const Case cases[] = {
      {0x8123, 0x0021, 0x8124, 0x8123}, {0x0123, 0x8021, 0x8124, 0x8123}, {0x9169, 0x0005, 0x916A, 0x9169},
      {0x916A, 0x0002, 0x916A, 0},      {0x921D, 0x0002, 0x921D, 0},      {0x921E, 0x0003, 0x921E, 0},
      {0x922C, 0x0003, 0x922C, 0},      {0x922D, 0x0004, 0x922D, 0},      {0x9243, 0x0004, 0x9243, 0},
      {0x9244, 0x0007, 0x9244, 0},      {0xFFFF, 0x0007, 0xFFFF, 0},      {0x1244, 0x8007, 0x9244, 0},
      {0x116A, 0x8002, 0x916A, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "Y = $" << std::hex << c.y);
    busy(0);
    snapshot();
    native(0, 0);
    cpu->y = c.y;
    EXPECT_EQ(call_long(CODE_80A34A_M0X0), 0u);
    EXPECT_EQ(word(0, kSlotOp), c.op);
    EXPECT_EQ(word(0, kSlotPtr), c.ptr);
    EXPECT_EQ(word(0, kSlotStart), c.start);
    // With the three words above, these cover all eight words of the slot, so nothing of the old
    // task may remain.
    for (int off : {kSlotCount, kSlotState, kSlotExtra, kSlotReturn, kSlotSaved}) EXPECT_EQ(word(0, off), 0) << off;
    EXPECT_FALSE(cpu->flag_c);
    EXPECT_EQ(cpu->x, kPaletteTaskSlots);
    EXPECT_EQ(cpu->a, c.op);
    EXPECT_EQ(cpu->y, c.ptr);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({slot_range(0)});
  }
}

// The first-free-slot starts search their own list of slots only.
TEST_F(TaskSystemTest, FirstFreeStartsSearchTheirSlots) {
  struct Case {
    const char *name;
    RecompFn fn;
    std::vector<int> busy;
    int taken;  // -1: none free
  };
  rom_put(0x818123, {0x21});
  // A324 takes slot 2 although slot 0 is free, and A32B fails with slots 0 and 1 free: neither
  // falls back to a slot outside its list.
  const Case cases[] = {
      {"A31D slots 0 and 2 busy", CODE_80A31D_M0X0, {0, 2}, 1},  {"A31D all free", CODE_80A31D_M0X0, {}, 0},
      {"A31D all busy", CODE_80A31D_M0X0, {0, 1, 2, 3}, -1},     {"A324 slot 0 free", CODE_80A324_M0X0, {1}, 2},
      {"A32B slots 2 and 3 busy", CODE_80A32B_M0X0, {2, 3}, -1}, {"A332 slot 3 free", CODE_80A332_M0X0, {0, 1, 2}, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves the slot it started taken, which would change this search.
    for (uint16_t s : kSlots) fill(s, s + 15, 0);
    for (int n : c.busy) busy(n);
    snapshot();
    native(0, 0);
    cpu->y = 0x8123;
    cpu->a = 0x5555;
    EXPECT_EQ(call_long(c.fn), 0u);
    if (c.taken < 0) {
      // Carry is the result: set when no slot was free, clear when one was started. On failure X
      // and A still hold the last slot tried and its first word, and Y is kept so the caller still
      // has its start address.
      EXPECT_TRUE(cpu->flag_c);
      EXPECT_EQ(cpu->x, kPaletteSlot3);
      EXPECT_EQ(cpu->a, word(3, kSlotOp));
      EXPECT_EQ(cpu->y, 0x8123);
      EXPECT_TRUE(changes().empty());
    } else {
      EXPECT_FALSE(cpu->flag_c);
      EXPECT_EQ(cpu->x, kSlots[c.taken]);
      EXPECT_EQ(word(c.taken, kSlotOp), 0x0021);
      expect_changes_within({slot_range(c.taken)});
    }
  }
}

// A script whose first byte is 0, started as pausable, leaves the slot busy
// with $8000.
TEST_F(TaskSystemTest, PausableEmptyScriptLeavesPauseFlagOnly) {
  rom_put(0x818000, {0x00});
  cpu->y = 0x0000;
  EXPECT_EQ(call_long(CODE_80A31D_M0X0), 0u);
  EXPECT_EQ(word(0, kSlotOp), 0x8000);
  EXPECT_EQ(word(0, kSlotPtr), 0x8001);
}

// The tail alone (operations 22 and 23) clears nothing: a direct operation
// writes +0, +4 and +8 only; a script +0, +4, +6 and +8.
TEST_F(TaskSystemTest, TailWritesOnlyItsWords) {
  rom_put(0x818200, {0x11});
  for (uint16_t y : {0x9300, 0x8200}) {
    SCOPED_TRACE(y);
    busy(2);
    snapshot();
    native(0, 0);
    // The tail does no search, so X must already point at the slot.
    cpu->x = kPaletteSlot2;
    cpu->y = y;
    EXPECT_EQ(call_long(CODE_80A351_M0X0), 0u);
    EXPECT_EQ(word(2, kSlotOp), y == 0x9300 ? 7 : 0x11);
    EXPECT_EQ(word(2, kSlotState), 0);
    // For a direct operation +6 keeps the filler of word 3, $0304. The words at +2, +12 and +14
    // keep theirs in both cases: $0302, $0307 and $0308.
    EXPECT_EQ(word(2, kSlotStart), y == 0x9300 ? 0x0304 : 0x8200);
    EXPECT_EQ(word(2, kSlotCount), 0x0302);
    EXPECT_EQ(word(2, kSlotReturn), 0x0307);
    EXPECT_EQ(word(2, kSlotSaved), 0x0308);
  }
}

TEST_F(TaskSystemTest, SlotClearAndStopAll) {
  for (int n = 0; n < 4; n++) busy(n);
  snapshot();
  cpu->x = kPaletteSlot1;
  EXPECT_EQ(call_long(CODE_80A2D9_M0X0), 0u);
  EXPECT_TRUE(all_bytes(kPaletteSlot1, kPaletteSlot1 + 15, 0));
  expect_changes_within({slot_range(1)});

  // Slots 0, 2 and 3 are still busy here, so the stop has real work to do; the three register
  // values differ to show that each is preserved.
  native(0, 0);
  cpu->a = 0x1111;
  cpu->x = 0x2222;
  cpu->y = 0x3333;
  EXPECT_EQ(call_long(CODE_80A2BA_M0X0), 0u);
  EXPECT_TRUE(all_bytes(kPaletteTaskSlots, kPaletteSlot3 + 15, 0));
  EXPECT_EQ(cpu->a, 0x1111);
  EXPECT_EQ(cpu->x, 0x2222);
  EXPECT_EQ(cpu->y, 0x3333);
  EXPECT_EQ(cpu->s, kStartS);

  // 8-bit A: only the low byte of each word.
  busy(2);
  native(1, 1);
  // An 8-bit X can't hold the whole slot address, so D supplies the rest: $1100 + $C0 = $11C0,
  // slot 2.
  cpu->x = 0xC0;
  cpu->d = 0x1100;
  EXPECT_EQ(call_long(CODE_80A2D9_M1X1), 0u);
  for (int k = 0; k < 8; k++) {
    EXPECT_EQ(w8(kPaletteSlot2 + 2 * k), 0);
    EXPECT_EQ(w8(kPaletteSlot2 + 2 * k + 1), 0x03);
  }
}

// The direct fades drop slot 0's task and leave the other slots alone.
TEST_F(TaskSystemTest, FadeStartsReplaceSlotZero) {
  struct Case {
    RecompFn fn;
    uint16_t op, level;
  };
  for (const Case &c : {Case{CODE_80A294_M0X0, 8, 15}, Case{CODE_80A2A3_M0X0, 9, 0}}) {
    SCOPED_TRACE(c.op);
    for (int n = 0; n < 4; n++) busy(n);
    snapshot();
    native(0, 0);
    // Carry goes in set so that the check below can tell that the routine leaves it alone.
    cpu->flag_c = 1;
    EXPECT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(word(0, kSlotOp), c.op);
    EXPECT_EQ(word(0, kSlotStart), c.level);
    EXPECT_EQ(word(0, kSlotState), 1);
    for (int off : {kSlotCount, kSlotPtr, kSlotExtra, kSlotReturn, kSlotSaved}) EXPECT_EQ(word(0, off), 0);
    EXPECT_EQ(cpu->a, c.op);
    EXPECT_EQ(cpu->x, kPaletteTaskSlots);
    EXPECT_EQ(cpu->y, 1);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_FALSE(cpu->flag_z);
    EXPECT_TRUE(cpu->flag_c);
    expect_changes_within({slot_range(0)});
  }
}

TEST_F(TaskSystemTest, UploadRequestSetsBit15Only) {
  struct Case {
    uint16_t before;
    // Z reports the request as it was before the call: true when bit 15 was clear, so $3FFF gives
    // true and becomes $BFFF.
    bool z;
  };
  for (const Case &c :
       {Case{0x0000, true}, Case{0x4000, true}, Case{0x3FFF, true}, Case{0x8000, false}, Case{0xFFFF, false}}) {
    SCOPED_TRACE(c.before);
    set16(kPaletteRequest, c.before);
    snapshot();
    native(0, 1);
    EXPECT_EQ(call_long(CODE_80A310_M0X1), 0u);
    EXPECT_EQ(w16(kPaletteRequest), c.before | 0x8000);
    EXPECT_EQ(cpu->a, 0x8000);
    EXPECT_EQ(cpu->flag_z, c.z ? 1 : 0);
    // Bit 15 lies in the high byte of the little-endian word, so the low byte must not change.
    expect_changes_within({{kPaletteRequest + 1u, kPaletteRequest + 1u}});
  }
}

TEST_F(TaskSystemTest, BufferCopiesRoundTrip) {
  // Neighbouring bytes differ by 3, so a copy shifted by one byte would show.
  for (int i = 0; i < 512; i++) set8(kWorkingColours + i, (uint8_t)(i * 3 + 1));
  std::vector<uint8_t> working(wram.begin() + kWorkingColours, wram.begin() + kWorkingColours + 512);
  snapshot();
  cpu->x = 0x1234;
  cpu->y = 0x5678;
  cpu->db = 0x81;
  // This call must come first: it saves the working colours to the second buffer. Run the other
  // way round, a copy back would overwrite them with what that buffer held before.
  EXPECT_EQ(call_long(CODE_80A2EA_M0X0), 0u);
  EXPECT_EQ(call_long(CODE_80A2FD_M0X0), 0u);
  EXPECT_TRUE(std::equal(working.begin(), working.end(), wram.begin() + kWorkingColours));
  EXPECT_TRUE(std::equal(working.begin(), working.end(), wram.begin() + kSecondColours));
  EXPECT_EQ(cpu->x, 0x1234);
  EXPECT_EQ(cpu->y, 0x5678);
  EXPECT_EQ(cpu->db, 0x81);
  // The count in A is the length less one and runs down past zero, as a 65816 block move leaves
  // it.
  EXPECT_EQ(cpu->a, 0xFFFF);
  expect_changes_within({{kSecondColours, kSecondColours + 511u}});
}

// One block from bank $89 to the selected destination; the selector keeps
// bits 1-7 only; the whole status byte comes back clear of C, D, I and V.
TEST_F(TaskSystemTest, ColourBlockCopy) {
  struct Case {
    const char *name;
    uint16_t selector, block, length;
    uint32_t dest;
  };
  // Entry k holds $2C00 + 4 * k, so the destination shows which entry was read. Selector $FF0B is
  // cut to $0A, the byte offset of entry 5, which gives $2C14.
  for (int k = 0; k < 128; k++) rom_word(0x819176 + 2 * k, (uint16_t)(0x2C00 + 4 * k));
  const Case cases[] = {
      {"even block", 0x0004, 0x8000, 0x001F, 0x2C08},
      {"odd block", 0x0006, 0x8101, 0x0003, 0x2C0C},
      {"one byte", 0x0008, 0x8200, 0x0000, 0x2C10},
      {"selector bits 0 and 8-15", 0xFF0B, 0x8300, 0x0001, 0x2C14},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A block opens with its length less one, low byte first: $001F means 32 data bytes, $40-$5F,
    // and $0000 means one.
    std::vector<uint8_t> data = {(uint8_t)c.length, (uint8_t)(c.length >> 8)};
    for (int i = 0; i <= c.length; i++) data.push_back((uint8_t)(0x40 + i));
    rom_put(0x890000 | c.block, data);
    // The first case writes $2C08-$2C27, which takes in the other three destinations, so each case
    // needs fresh canary bytes.
    fill(kWorkingColours, kWorkingColours + 0x1FF, kCanary);
    snapshot();
    native(0, 0);
    cpu->flag_c = cpu->flag_d = cpu->flag_i = cpu->flag_v = 1;
    cpu->a = c.selector;
    cpu->x = 0x4444;
    cpu->y = c.block;
    cpu->db = 0x81;
    EXPECT_EQ(call_long(CODE_80A4DF_M0X0), 0u);
    for (int i = 0; i <= c.length; i++) EXPECT_EQ(w8(c.dest + i), 0x40 + i) << i;
    expect_changes_within({{c.dest, c.dest + c.length}});
    EXPECT_EQ(cpu->x, 0x4444);
    EXPECT_EQ(cpu->y, c.block);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_FALSE(cpu->flag_c || cpu->flag_d || cpu->flag_i || cpu->flag_v);
    EXPECT_FALSE(cpu->flag_m || cpu->flag_x);
  }
}

}  // namespace
