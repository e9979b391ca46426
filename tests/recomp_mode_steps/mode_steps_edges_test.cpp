// The edge cases of the submode machines and their steps and of the small
// bank-$A4 entries, on the canary-WRAM fixture.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_line_and_screens/mode_steps.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kCommonRest = 0xA4A1EB;  // where the cartridge finishes $A4:A1E6

class ModeStepsEdges : public GameFixture {
 protected:
  void start(int m, int x) {
    native(m, x);
    cpu->pb = 0xA4;
    bridges.clear();
    // The machines' tables as the game's cartridge holds them (the order is
    // the cartridge's; these are the tests').
    rom_put(0xA4A133, {0x4F, 0xA1, 0x9D, 0xA1, 0x40, 0xA2});
    rom_put(0xA4A149, {0x01, 0xA2, 0x0D, 0xA2, 0x41, 0xA2});
  }
  int count(char kind, uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges)
      if (b.kind == kind && b.target == target) n++;
    return n;
  }
  // A return that missed its frame's target: the return protocol's
  // mismatch, or its dispatch of the address pulled.
  bool returned_elsewhere() const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'x' || b.kind == 'm') return true;
    return false;
  }
  const BridgeEvent *first(char kind) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == kind) return &b;
    return nullptr;
  }
};

// The first count-down lowers the byte $19A4 and advances the submode only
// when the result has bit 7 set: 1 to $80 never advance, 0 and $81-$FF do.
TEST_F(ModeStepsEdges, FirstCountDownAdvancesOnANegativeByte) {
  struct Row {
    uint8_t count;
    bool advances;
  } rows[] = {{0x00, true}, {0x01, false}, {0x02, false}, {0x7F, false},
              {0x80, false}, {0x81, true}, {0xC0, true}, {0xFF, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    start(1, 1);
    set8(0x19A4, r.count);
    set16(0x0072, 0x0104);
    snapshot();
    EXPECT_EQ(call_long(bank_24_A201_M1X1), 0u);
    EXPECT_EQ(w8(0x19A4), (uint8_t)(r.count - 1));
    EXPECT_EQ(w16(0x0072), r.advances ? 0x0105u : 0x0104u);
    EXPECT_EQ(count('e', kCommonRest), 1);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({stack_zone, {0x0072, 0x0072}, {0x19A4, 0x19A4}});
  }
}

// Run twice from 1: the first run leaves 0 and stays, the second takes the
// count to $FF and advances.
TEST_F(ModeStepsEdges, FirstCountDownFromOneAdvancesOnTheSecondRun) {
  start(1, 1);
  set8(0x19A4, 1);
  set8(0x0072, 0);
  EXPECT_EQ(call_long(bank_24_A201_M1X1), 0u);
  EXPECT_EQ(w8(0x19A4), 0u);
  EXPECT_EQ(w8(0x0072), 0u);
  EXPECT_EQ(call_long(bank_24_A201_M1X1), 0u);
  EXPECT_EQ(w8(0x19A4), 0xFFu);
  EXPECT_EQ(w8(0x0072), 1u);
}

// The second count-down copies the byte $19A8 into the low byte of $0074
// once its count goes negative, and never touches $0075 or the submode.
TEST_F(ModeStepsEdges, SecondCountDownWritesOnlyTheLowByte) {
  struct Row {
    uint8_t count;
    bool copies;
  } rows[] = {{0x00, true}, {0x01, false}, {0x80, false}, {0x81, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    start(1, 1);
    set8(0x19A4, r.count);
    set8(0x19A8, 0x3C);
    set16(0x0074, 0x7766);
    set16(0x0072, 0x0002);
    snapshot();
    EXPECT_EQ(call_long(bank_24_A241_M1X1), 0u);
    EXPECT_EQ(w16(0x0074), r.copies ? 0x773Cu : 0x7766u);
    EXPECT_EQ(w16(0x0072), 0x0002u);
    if (r.copies) {
      EXPECT_EQ(cpu->a & 0xFF, 0x3Cu);
    }
    expect_changes_within({stack_zone, {0x0074, 0x0074}, {0x19A4, 0x19A4}});
  }
}

// The waiting step: with bit 7 of the new presses set, every pressed bit is
// cleared in $0089, not only bit 7; with bit 7 clear, Y := $0B and the
// cartridge goes on at $A4:A1EB; the submode never changes.
TEST_F(ModeStepsEdges, WaitingStepClearsEveryPressedBit) {
  struct Row {
    uint8_t pressed, keys, after;
    bool handed_over;
  } rows[] = {{0x80, 0xFF, 0x7F, false}, {0xC3, 0xFF, 0x3C, false}, {0xFF, 0x5A, 0x00, false},
              {0x81, 0x00, 0x00, false}, {0x7F, 0xFF, 0xFF, true},  {0x00, 0x12, 0x12, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.pressed);
    start(1, 1);
    set8(0x00F8, r.pressed);
    set8(0x0089, r.keys);
    set8(0x0072, 1);
    cpu->y = 0x44;
    snapshot();
    EXPECT_EQ(call_long(bank_24_A20D_M1X1), 0u);
    EXPECT_EQ(w8(0x0089), r.after);
    EXPECT_EQ(w8(0x0072), 1u);
    // The call of $A4:A1E6, and the branch's own way on from $A4:A1EB.
    EXPECT_EQ(count('e', kCommonRest), r.handed_over ? 2 : 1);
    if (r.handed_over) {
      EXPECT_EQ(bridges.back().y, 0x0Bu);
      EXPECT_EQ(bridges.back().xr, 0x42u);
    }
    expect_changes_within({stack_zone, {0x0089, 0x0089}});
  }
}

// The 8-bit machines store one byte of the table entry at $00 and jump
// through $00:0000 with the high byte $0001 already held; the table is read
// through the bus at each dispatch.
TEST_F(ModeStepsEdges, EightBitDispatchTakesTheHighByteFromWorkRam) {
  struct Row {
    const char *name;
    uint8_t submode, high;
    uint16_t patched;  // a table entry 2 the cartridge holds instead (0: none)
    char kind;
    uint32_t target;
  } rows[] = {
      {"step 2 returns", 2, 0xA2, 0, 0, 0},
      {"stale high byte", 2, 0xFF, 0, 'e', 0xA4FF40},
      {"patched entry", 2, 0xA2, 0xA263, 'e', 0xA4A263},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(1, 1);
    if (r.patched) rom_put(0xA4A137, {(uint8_t)r.patched, (uint8_t)(r.patched >> 8)});
    set8(0x0072, r.submode);
    set8(0x0001, r.high);
    cpu->x = 0x37;
    EXPECT_EQ(call_long(CODE_A4A123_M1X1), 0u);
    EXPECT_EQ(w8(0x0000), r.patched ? (uint8_t)r.patched : 0x40);
    EXPECT_EQ(w8(0x0001), r.high);
    EXPECT_EQ(cpu->x, 0x37u);
    if (r.kind) {
      const BridgeEvent *b = first(r.kind);
      ASSERT_NE(b, nullptr);
      // A word the table does not hold runs in the interpreter, even at an
      // entry that has native code.
      EXPECT_EQ(b->target, r.target);
    } else {
      EXPECT_EQ(first('e'), nullptr);
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

// The set-up step returns by RTS and the bare return by RTL, whichever way
// the machine was entered: a return that does not match its frame goes to
// the return protocol with the bytes the instruction pulls.
TEST_F(ModeStepsEdges, StepsReturnByTheirOwnSize) {
  struct Row {
    const char *name;
    bool near;
    uint8_t submode, high;
    bool mismatch;
  } rows[] = {
      {"set-up after JSR", true, 0, 0xA1, false},
      {"set-up after JSL", false, 0, 0xA1, true},
      {"return after JSL", false, 2, 0xA2, false},
      {"return after JSR", true, 2, 0xA2, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(1, 1);
    set8(0x0072, r.submode);
    set8(0x0001, r.high);
    set8(0x1406, 0x80);
    set8(0x01B0, 0x5B);  // the byte above a JSR's return address
    EXPECT_EQ(r.near ? call_near(CODE_A4A123_M1X1) : call_long(CODE_A4A123_M1X1), 0u);
    if (r.near && r.mismatch) {
      // The RTL takes the byte above the JSR's return address as the bank.
      EXPECT_EQ(cpu->s, kStartS + 1);
      EXPECT_EQ(cpu->pb, 0x5Bu);
    } else {
      EXPECT_EQ(returned_elsewhere(), r.mismatch);
    }
    if (r.submode == 0) {
      // The fill's cartridge part is faked as returning here: the step's
      // own tail runs with the index registers the fill left 16-bit.
      EXPECT_EQ(w8(0x1D32), 0u);
      EXPECT_EQ(w8(0x19A8), 0u);
      EXPECT_EQ(cpu->a & 0xFF, 0x80u);
      EXPECT_EQ(cpu->flag_n, 1);
    }
  }
}

// Every return-only entry returns at once at the widths of its variants:
// registers, flags and memory as they were.
TEST_F(ModeStepsEdges, ReturnOnlyEntriesChangeNothing) {
  struct Row {
    RecompFn fn;
    int m;
  } rows[] = {{CODE_A4A09B_M1X1, 1}, {CODE_A4A0E2_M1X1, 1}, {CODE_A4A0E2_M0X1, 0}, {CODE_A4A0EA_M1X1, 1},
              {CODE_A4A0EB_M1X1, 1}, {CODE_A4A0EB_M0X1, 0}, {CODE_A4A0EC_M1X1, 1}, {CODE_A4A0EC_M0X1, 0},
              {CODE_A4A0EE_M1X1, 1}, {CODE_A4A0EE_M0X1, 0}, {CODE_A4A0EF_M1X1, 1}, {CODE_A4A0F0_M1X1, 1},
              {CODE_A4A0F1_M1X1, 1}, {CODE_A4A103_M1X1, 1}, {CODE_A4A104_M1X1, 1}, {CODE_A4A105_M1X1, 1}};
  int k = 0;
  for (const Row &r : rows) {
    SCOPED_TRACE(k++);
    start(r.m, 1);
    cpu->a = 0x8001;
    cpu->x = 0x7E;
    cpu->y = 0x81;
    cpu->flag_n = 1;
    cpu->flag_c = 1;
    cpu->flag_v = 1;
    cpu_pack_flags(cpu);
    const uint8_t p = cpu->p;
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    cpu_pack_flags(cpu);
    EXPECT_EQ(cpu->a, 0x8001u);
    EXPECT_EQ(cpu->x, 0x7Eu);
    EXPECT_EQ(cpu->y, 0x81u);
    EXPECT_EQ(cpu->p, p);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone});
  }
}

// $A4:A106 compares the byte $11E6 with 8: carry when 8 or more, Z when
// equal, N from the difference, A the byte.
TEST_F(ModeStepsEdges, SetIndexCompare) {
  struct Row {
    uint8_t v;
    int c, z, n;
  } rows[] = {{0x08, 1, 1, 0}, {0x07, 0, 0, 1}, {0x09, 1, 0, 0}, {0x88, 1, 0, 1}, {0x00, 0, 0, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.v);
    start(1, 1);
    set8(0x11E6, r.v);
    set8(0x11E7, 0x08);
    EXPECT_EQ(call_long(CODE_A4A106_M1X1), 0u);
    EXPECT_EQ(cpu->a & 0xFF, r.v);
    EXPECT_EQ(cpu->flag_c, r.c);
    EXPECT_EQ(cpu->flag_z, r.z);
    EXPECT_EQ(cpu->flag_n, r.n);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0xA4A10Bu);
  }
}

// The voice-line step with 8-bit registers: the wait byte counted down and
// stored while it stays positive; a wait of 0 takes the head word, calls the
// line command with nothing pushed, pulls the byte below the return address
// (the data bank pushed at entry) into Y, loads the wait of that record and
// runs the drop at 8 bits; the stack is then a byte off at the RTL.
TEST_F(ModeStepsEdges, VoiceLineStepAtEightBits) {
  struct Row {
    const char *name;
    uint8_t wait;
    uint16_t head;
    uint8_t wait_after;
    bool takes;
  } rows[] = {
      {"wait 5", 5, 0x0012, 4, false},
      {"wait 1", 1, 0x0012, 0, false},
      {"wait $80", 0x80, 0x0012, 0x7F, false},
      {"empty queue", 0, 0x2200, 0x00, false},
      {"a word", 0, 0x0015, 0x00, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(1, 1);
    cpu->db = 0x81;
    // The line table's wait bytes by record offset.
    std::vector<uint8_t> table(0x110);
    for (size_t i = 0; i < table.size(); i++) table[i] = (uint8_t)(i ^ 0x5A);
    rom_put(0x8192A2, table);
    set8(0x1930, r.wait);
    set16(0x1900, r.head);
    set8(0x1D00, 0x01);  // a transfer running: the line command keeps the line
    set8(0x1D2E, 0x07);  // and one is already waiting: it returns at once
    set8(0x005A, 0x41);
    set8(0x01B0, 0x5B);
    snapshot();
    call_long(CODE_A4A062_M1X1);
    if (!r.takes) {
      EXPECT_EQ(w8(0x1930), r.wait_after);
      EXPECT_EQ(w8(0x1931), kCanary);
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_EQ(cpu->db, 0x81u);
      EXPECT_TRUE(bridges.empty());
      continue;
    }
    EXPECT_EQ(w8(0x005A), 0x82u);                             // ASL $5A from the misread bytes
    EXPECT_EQ(w8(0x1930), table[0x81 + 2]);                   // the record Y = $81 names
    EXPECT_EQ(count('c', 0xA4A0BF), 1);                       // the drop, at 8 bits in the interpreter
    // PLB took the low byte of the return address; the RTL the rest of it
    // and the byte above as its bank.
    EXPECT_EQ(cpu->db, 0x03u);
    EXPECT_EQ(cpu->pb, 0x5Bu);
  }
}

}  // namespace
