// The password screen's 8-bit entries on the canary-WRAM fixture with the
// direct page at the PasswordEntryRecord ($1500): the symbol store's slot
// byte, full mark and state; the slot walk's end test on the count's low
// byte; the tests that hand over after their compare.
#include "tests/recomp_text/text_fixture.h"

#include "recomp/front_end_mode_screens/password_screen.h"

namespace {

class PasswordScreenTest : public TextTest {
 protected:
  static constexpr uint32_t kRecord = 0x1500;
  static constexpr uint32_t kBuffer = 0xE2D0;

  void SetUp() override {
    TextTest::SetUp();
    std::vector<uint8_t> slots;
    for (int s = 0; s < 60; s++) {
      slots.push_back((uint8_t)(0x80 + 2 * s));
      slots.push_back(0x01);
    }
    rom_put(0x81E355, slots);
    set16(0x1406, 0x0100);  // no upload: with 8-bit X the queue append unbalances the stack
  }
  // The record and the one-character text that the 8-bit address of the
  // symbol's text reaches (the low byte of $DD45 + cursor, in low WRAM).
  void record(uint16_t count, uint16_t cursor, uint16_t slot, uint16_t state) {
    set16(kRecord + 0x42, count);
    set16(kRecord + 0x44, cursor);
    set16(kRecord + 0x46, slot);
    set16(kRecord + 0x48, state);
    set16(kRecord + 0x4C, 0x5555);
    const uint8_t text = (uint8_t)(0x45 + cursor);
    set8(text, 0x41);
    set8((uint8_t)(text + 1), 0xFF);
    snapshot();
  }
  uint32_t run(RecompFn fn) {
    native(1, 1);
    cpu->d = kRecord;
    return call_long(fn);
  }
};

TEST_F(PasswordScreenTest, SymbolStoreWritesTheCursorByteAndMarksTheLastSlot) {
  struct Row {
    uint16_t cursor, slot;
    uint8_t stored;
    uint16_t state, full;
  };
  const Row rows[] = {
      {0x0021, 0, 0x21, 0x0007, 0},   // first slot
      {0x003F, 58, 0x3F, 0x0007, 0},  // one before the last: state kept
      {0x0005, 59, 0x05, 0x0002, 1},  // the 60th slot: $7E:E30B, state 2, full
      {0x0047, 12, 0x47, 0x0007, 0},  // cursor above 63: its low byte stored
      {0x0110, 3, 0x10, 0x0007, 0},   // 8-bit reads: only the cursor's low byte
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.slot);
    record(30, r.cursor, r.slot, 0x0007);
    ASSERT_EQ(run(CODE_8AECCD_M1X1), 0u);
    EXPECT_EQ(w8(kBuffer + r.slot), r.stored);
    EXPECT_EQ(w16(kRecord + 0x48), r.state);
    EXPECT_EQ(w16(kRecord + 0x4C), r.full);
    EXPECT_EQ(w16(kRecord + 0x46), r.slot);  // the slot index is not advanced
    EXPECT_EQ(w16(kRecord + 0x42), 30);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0000, 0x001B},  // the scratch word and the string routine's work words
                           {kBuffer + r.slot, kBuffer + r.slot},
                           {kRecord + 0x48, kRecord + 0x49},
                           {kRecord + 0x4C, kRecord + 0x4D},
                           {0x10000, 0x1FFFF}});
  }
}

TEST_F(PasswordScreenTest, SlotWalkEndsAtOnceWhenTheCountsLowByteIsZero) {
  struct Row {
    uint16_t count;
    bool returns;
  };
  // 8-bit: STZ $46 clears one byte and CMP $42 compares one byte.
  const Row rows[] = {{0, true}, {0x0100, true}, {4, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    record(r.count, 0, 0x0709, 0);
    set8(kBuffer, 0x2A);
    if (!r.returns) stop_at_block(0x0AF2E2, 1);
    run(CODE_8AF2DA_M1X1);
    EXPECT_EQ(w8(kRecord + 0x46), 0x00);
    EXPECT_EQ(w8(kRecord + 0x47), 0x07);  // the high byte stays at 8 bits
    if (r.returns) {
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

}  // namespace
