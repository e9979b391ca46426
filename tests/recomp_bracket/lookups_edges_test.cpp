// The slot lookups, the round progress and the table bytes on the
// canary-WRAM fixture: the values they leave and where they hand over.
// Their interpreted rests are the fixture's recorded hand-overs.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class LookupEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bracket_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(1, 1);
    cpu->pb = 0x85;
  }
  // Searches from the newest record backwards, so records of other kinds made later don't hide the
  // hand-over. With none of kind 'e' it gives 0, which matches no expected address.
  uint32_t last_hand_over() const {
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it)
      if (it->kind == 'e') return it->target;
    return 0;
  }
};

TEST_F(LookupEdges, TheSlotByteOfARoundInTheSecondFamily) {
  // A = round 2, X = offset 4, Y = slot 1: $8B:F59B = $10, + 4 = $14;
  // $0014 = $20, + 1 = $21; $7E:0021 = $55.
  set8(0x0014, 0x20);
  set8(0x0021, 0x55);
  cpu->a = 2;
  cpu->x = 4;
  cpu->y = 1;
  call_long(bank_05_E512_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85E52Eu);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x55);
  EXPECT_EQ(w8(0x0000), 4);
  // The long call's return address takes three bytes and the pushed slot one. S points at the next
  // free byte, so the slot itself is read at S + 1.
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 1);  // the slot pushed below the return
  EXPECT_EQ(w8(bridges[0].s + 1), 1);
}

// The counter is its value before the call; reached is judged after the step has added one.
struct Progress {
  const char *name;
  uint8_t round, counter, count;
  bool reached;
};

TEST_F(LookupEdges, TheCounterStepAgainstTheRoundsCount) {
  // The three rows pin the compare as "not lower" instead of "equal": 2 + 1 = 3 meets 3, 3 stays
  // below 4, and 0 + 1 = 1 is already past 0.
  const Progress steps[] = {
      {"count 3 reached", 1, 2, 3, true},
      {"count 4: a match left", 1, 2, 4, false},
      {"count 0: reached at once", 0, 0, 0, true},
  };
  for (const Progress &p : steps) {
    SCOPED_TRACE(p.name);
    // Entries are two bytes apart, so round 1 has its count at offset 2; just the low byte is
    // replaced.
    rom_put(bracket_cart::kRoundCount + 2 * p.round, {p.count});
    set16(0x1652, p.round);
    set8(0x1680, p.counter);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x85;
    call_long(CODE_85EAD0_M1X1);
    EXPECT_EQ(w8(0x1680), p.counter + 1);
    if (p.reached) {
      EXPECT_TRUE(cpu->flag_c);
      EXPECT_TRUE(bridges.empty());  // no call of the tie routine
    } else {
      EXPECT_EQ(last_hand_over(), 0x85EAE7u);
    }
  }
}

TEST_F(LookupEdges, TheRoundBaseAndTheTeamListRead) {
  set16(0x1652, 0);
  set8(0x1680, 5);
  call_long(CODE_85E68A_M1X1);
  EXPECT_EQ(cpu->a & 0xFF, 0x15);  // $10 + 5
  // Twice the sum zero ($00 or $80): back at once.
  for (const uint8_t counter : {0xF0, 0x70}) {
    // The round is still 0 from above, so this is its entry. $10 + $F0 wraps to $00, and $10 + $70
    // = $80 loses its top bit when doubled.
    rom_put(bracket_cart::kRoundBase, {0x10});
    set8(0x1680, counter);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x85;
    call_long(CODE_85EA94_M1X1);
    EXPECT_TRUE(bridges.empty()) << (int)counter;
    EXPECT_TRUE(cpu->flag_z);
  }
}

TEST_F(LookupEdges, TheSelectorTest) {
  set8(0x1662, 0x01);
  call_long(CODE_85E17F_M1X1);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_TRUE(bridges.empty());
  set8(0x1662, 0x00);
  for (const uint8_t bits : {0x04, 0xFB}) {
    set8(0x1530, bits);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x85;
    call_long(CODE_85E17F_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x85E189u);
    // Bit 1 of P is Z. $04 has bit 2 alone, so Z is clear; $FB has every bit but that one, so Z is
    // set.
    EXPECT_EQ((bridges[0].p & 0x02) != 0, bits == 0xFB) << (int)bits;  // Z: bit 2 clear
  }
}

TEST_F(LookupEdges, TheVariantByteAgainstTheLimit) {
  // Equal: not lower, A := 0 at $85:E105; lower: the byte plus one at $0002.
  for (const uint8_t byte : {0x30, 0x2F}) {
    set8(0x168C, byte);
    set8(0x167C, 0x30);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x85;
    call_long(CODE_85E0EE_M1X1);
    const uint32_t at = last_hand_over();
    if (byte == 0x30) {
      EXPECT_EQ(at, 0x85E105u);
      EXPECT_EQ(bridges.back().a & 0xFF, 0x00);
    } else {
      EXPECT_EQ(at, 0x85E11Bu);
      EXPECT_EQ(w8(0x0002), 0x30);
      EXPECT_EQ(w8(0x0000), 0x00);
      // This $30 is $2F + 1, not the limit, though the two are equal here.
      EXPECT_EQ(bridges.back().a & 0xFF, 0x30);
      EXPECT_EQ(bridges.back().y & 0xFF, 0x00);
    }
  }
}

TEST_F(LookupEdges, TheDirectPagesLowByte) {
  cpu->d = 0x1234;
  call_long(CODE_85E8E1_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85E8E8u);
  EXPECT_EQ(w8(0x0008), 0x34);
  // The low byte $34 has gone to $0008; A keeps the high byte $12 over a zero low byte, and the
  // whole of D lies on top of the stack.
  EXPECT_EQ(bridges[0].a, 0x1200);
  EXPECT_EQ(w16(bridges[0].s + 1), 0x1234);
}

TEST_F(LookupEdges, TheTieIsStoredBeforeTheLongCall) {
  set16(0x1652, 2);
  cpu->a = 0x03;
  cpu->y = 0x02;
  call_long(CODE_85E641_M1X1);
  // Y goes to $165E and A to $1660; the unequal values would reveal a swap.
  EXPECT_EQ(w8(0x165E), 0x02);
  EXPECT_EQ(w8(0x1660), 0x03);
  EXPECT_EQ(last_hand_over(), 0x85E653u);
}

struct Offset {
  uint8_t y, counter, index;
};

TEST_F(LookupEdges, TheTableByteAtTwiceTheCounter) {
  // 4 + 3 + 3 = 10; $F0 + $10 = $00 with carry, which the second CLC drops.
  const Offset offsets[] = {{4, 3, 0x0A}, {0xF0, 0x10, 0x10}};
  for (const Offset &o : offsets) {
    // Each byte encodes its own address, so the A read back shows which index was used: $CA for
    // $0A. A carry kept from the first sum would give $D1 in the second row.
    for (int i = 0; i < 0x20; i++) set8(i, (uint8_t)(0xC0 + i));
    set8(0x1680, o.counter);
    set8(0x0060, o.y);  // $85:C231's offset (selector 0, round 0)
    set8(0x1662, 0);
    set16(0x1652, 0);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x85;
    cpu->db = 0x80;
    call_long(CODE_85DFBA_M1X1);
    EXPECT_EQ(cpu->a & 0xFF, 0xC0 + o.index);
    EXPECT_EQ(cpu->x & 0xFF, o.index);
    EXPECT_EQ(cpu->db, 0x80);
  }
}

TEST_F(LookupEdges, TheStoredByteGoesToTheCallersBank) {
  set8(0x1680, 3);
  set8(0x0060, 4);
  set8(0x1662, 0);
  set16(0x1652, 0);
  set8(0x000A, 0x5D);
  // A nonzero filler, so that the zero expected below must come from a store. The index is 4 + 3 +
  // 3 = $0A, where $5D waits to be copied to $0000.
  set8(0x0002, 0x77);
  cpu->db = 0x80;
  call_long(CODE_85DFD2_M1X1);
  EXPECT_EQ(w8(0x0002), 0x00);
  EXPECT_EQ(w8(0x0000), 0x5D);
  EXPECT_EQ(last_hand_over(), 0x85DFDEu);
}

}  // namespace
