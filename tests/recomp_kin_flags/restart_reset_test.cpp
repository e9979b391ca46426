// The restart player's reset and the short 8-bit entries after it on the
// canary-WRAM fixture: which pages are reset, what the reset writes, the D
// the caller gets back, where the 8-bit forms hand over, and the bytes the
// short entries leave.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_flags.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kCaller = 0x0500;  // the object page in D
constexpr uint32_t kActionSetterSite = 0x048544;  // the action setter's entry block (native)

class RestartResetTest : public GameFixture {
 protected:
  // Registers at the widths with D = the caller's page; the restart player,
  // its status word at $0060 + the page (as X indexes it) and its height
  // word; the action setter (native) is seen at its entry block with the D
  // and A it was called with, and its record 0 has the status word $8001.
  struct SetterCall {
    uint16_t d, a;
  };
  std::vector<SetterCall> setter_calls;
  void scene(int m, int x, uint16_t restart, uint16_t status, uint16_t a = 0x1234) {
    native(m, x);
    cpu->d = kCaller;
    cpu->a = a;
    set16(0x00A6, restart);
    set16((uint16_t)(0x0060 + (x ? restart & 0xFF : restart)), status);
    set16((uint16_t)(restart + 0x10), 0x7766);
    rom_word(0x81BD5E, 0x8001);  // the fourth word of action record 0
    setter_calls.clear();
    stop_at_block(0x7FFFFF);  // a block never reached: the hook watches the setter's entry
    on_block = [this](uint32_t site) {
      if (site == kActionSetterSite) setter_calls.push_back({cpu->d, cpu->a});
    };
    bridges.clear();
    snapshot();
  }
  const SetterCall *setter_call() const { return setter_calls.empty() ? nullptr : &setter_calls[0]; }
};

// The 16-bit forms: the reset clears the height word of the restart page,
// gives action 0 with D on that page and returns with the caller's D and
// X = the page; otherwise nothing is written.
TEST_F(RestartResetTest, ResetOnlyForAnEnabledRestartPlayer) {
  struct Row {
    const char *what;
    int x;
    uint16_t restart, status;
    bool reset;
  };
  const Row rows[] = {
      {"bit 8 set", 0, 0x0A00, 0x0100, true},
      {"bit 8 and others set", 0, 0x0A00, 0xFFFF, true},
      {"bit 8 clear", 0, 0x0A00, 0xFEFF, false},
      {"no restart player", 0, 0x0000, 0xFFFF, false},
      {"8-bit index, page base: its low byte is 0", 1, 0x0500, 0x0100, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, r.x, r.restart, r.status);
    ASSERT_EQ(call_long(r.x ? CODE_80D9F7_M0X1 : CODE_80D9F7_M0X0), 0u);
    EXPECT_EQ(cpu->d, kCaller);
    EXPECT_EQ(cpu->s, kStartS);
    const SetterCall *call = setter_call();
    if (!r.reset) {
      EXPECT_EQ(call, nullptr);
      EXPECT_TRUE(changes().empty());
      continue;
    }
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->d, r.restart);
    EXPECT_EQ(call->a, 0x0000);
    EXPECT_EQ(w16(r.restart + 0x10), 0x0000);
    EXPECT_EQ(cpu->x, r.restart);
    EXPECT_EQ(cpu->a, 0x8001);
    EXPECT_EQ(cpu->y, 0x0000);
    // The height word, and the action fields the setter fills from record 0.
    expect_changes_within({{r.restart + 0x10u, r.restart + 0x11u},
                           {r.restart + 0x32u, r.restart + 0x33u},
                           {r.restart + 0x60u, r.restart + 0x61u},
                           {r.restart + 0x90u, r.restart + 0x95u}});
  }
}

// With an 8-bit index and 16-bit A the page is the byte $00A6: the status
// word is read at $0060 + that byte and D becomes that byte.
TEST_F(RestartResetTest, EightBitIndexUsesTheLowByte) {
  scene(0, 1, 0x0A40, 0x0100);
  ASSERT_EQ(call_long(CODE_80D9F7_M0X1), 0u);
  const SetterCall *call = setter_call();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->d, 0x0040);
  EXPECT_EQ(w16(0x0050), 0x0000);
  EXPECT_EQ(w16(0x0A50), 0x7766);
  EXPECT_EQ(cpu->d, kCaller);
  EXPECT_EQ(cpu->x, 0x40);
}

// The 8-bit forms hand over at the high byte of LDA #$0000 with D = B : the
// page's low byte and the caller's D on the stack; only the byte +$10 is
// cleared. $80:DA05 compares low bytes and skips the page in D.
TEST_F(RestartResetTest, EightBitFormsHandOverBeforeTheCall) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t d, restart, a;
    bool reset;
    uint16_t new_d;
  };
  const Row rows[] = {
      {"DA05 other page", CODE_80DA05_M1X1, kCaller, 0x0A40, 0x3300, true, 0x0540},
      {"DA05 the page in D", CODE_80DA05_M1X1, kCaller, kCaller, 0x3300, false, 0},
      {"DA05 same low byte", CODE_80DA05_M1X1, kCaller, 0x0A00, 0x3300, false, 0},
      {"DA05 no restart player", CODE_80DA05_M1X1, 0x0510, 0x0000, 0x3300, false, 0},
      {"D9F7 no restart player", CODE_80D9F7_M1X1, kCaller, 0x0000, 0x3300, false, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(1, 1, r.restart, 0, r.a);
    cpu->d = r.d;
    ASSERT_EQ(call_long(r.fn), 0u);
    if (!r.reset) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_TRUE(changes().empty());
      EXPECT_EQ(cpu->d, r.d);
      continue;
    }
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00DA17u);
    EXPECT_EQ(bridges[0].d, r.new_d);
    EXPECT_EQ(bridges[0].a & 0xFF, 0x00);
    EXPECT_EQ(bridges[0].s, kStartS - 5);  // the return address and the old D
    EXPECT_EQ(w16(kStartS - 4), r.d);
    EXPECT_EQ(w8(r.new_d + 0x10), 0x00);
    EXPECT_EQ(w8(r.new_d + 0x11), 0xA5);
    expect_changes_within({{r.new_d + 0x10u, r.new_d + 0x10u}});
  }
}

// $80:D9F7 with 8-bit registers: BIT #$00 and ORA ($D0,X) stand where the
// bit test was, so the status bit plays no part; A (the status byte ORed
// with the pointed byte) against the restart byte decides.
TEST_F(RestartResetTest, EightBitStatusTestComparesTheOredByte) {
  struct Row {
    uint8_t status, pointed;
    bool reset;
  };
  for (const Row &r : {Row{0x00, 0x03, true}, Row{0x40, 0x03, false}, Row{0x01, 0x00, true}}) {
    SCOPED_TRACE(testing::Message() << int(r.status) << " " << int(r.pointed));
    scene(1, 1, 0x0A43, r.status, 0x1200);
    set16(kCaller + 0xD0 + 0x43, 0x1C00);
    set8(0x1C00, r.pointed);
    snapshot();
    ASSERT_EQ(call_long(CODE_80D9F7_M1X1), 0u);
    if (!r.reset) {
      EXPECT_TRUE(bridges.empty());
      continue;
    }
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00DA17u);
    EXPECT_EQ(bridges[0].d, 0x1243);  // B : the page's low byte
  }
}

class ShortEntriesTest : public GameFixture {
 protected:
  void page() {
    native(1, 1);
    cpu->d = kCaller;
    bridges.clear();
  }
  void expect_hand_over(uint32_t pc) const {
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
  }
};

// $80:DA68 (and $80:DA65 through its X load): no bit in common clears D+$80
// and returns; a common bit loads D+$82 and compares it with 11.
TEST_F(ShortEntriesTest, MaskTestReturnsOrComparesWithEleven) {
  struct Row {
    RecompFn fn;
    uint8_t mask, tested, work;
    bool returns;
    bool c, z;
  };
  const Row rows[] = {
      {CODE_80DA68_M1X1, 0x00, 0xFF, 0x0B, true, false, false},
      {CODE_80DA68_M1X1, 0x0F, 0xF0, 0x0B, true, false, false},
      {CODE_80DA68_M1X1, 0x81, 0x01, 0x0B, false, true, true},
      {CODE_80DA68_M1X1, 0x81, 0x80, 0x0A, false, false, false},
      {CODE_80DA65_M1X1, 0xC0, 0x40, 0x0C, false, true, false},
      {CODE_80DA65_M1X1, 0x00, 0x40, 0x0C, true, false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << int(r.mask) << " " << int(r.tested));
    page();
    cpu->x = 3;
    set8(0x0088, 3);
    set8(0x0012 + 3, r.tested);
    set8(kCaller + 0x80, r.mask);
    set8(kCaller + 0x82, r.work);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->x, 3);
    if (r.returns) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(w8(kCaller + 0x80), 0x00);
      EXPECT_EQ(cpu->s, kStartS);
      expect_changes_within({{kCaller + 0x80u, kCaller + 0x80u}});
      continue;
    }
    expect_hand_over(0x80DA73);
    EXPECT_EQ(bridges[0].a & 0xFF, r.work);
    EXPECT_EQ(bridges[0].p & 0x01, r.c ? 1 : 0);
    EXPECT_EQ((bridges[0].p >> 1) & 1, r.z ? 1 : 0);
    EXPECT_TRUE(changes().empty());
  }
}

// $80:DA7C: D+$42 becomes $FF whatever it held; X = the low byte of D, Y = 0,
// A = D ORed (low byte) with D+$C9.
TEST_F(ShortEntriesTest, ByteFortyTwoEndsAtFF) {
  for (uint8_t before : {0x00, 0x01, 0x80, 0xFF}) {
    page();
    cpu->d = 0x0734;
    set8(0x0734 + 0x42, before);
    set8(0x0734 + 0xC9, 0x81);
    snapshot();
    ASSERT_EQ(call_long(CODE_80DA7C_M1X1), 0u);
    expect_hand_over(0x80DA86);
    EXPECT_EQ(w8(0x0734 + 0x42), 0xFF);
    EXPECT_EQ(bridges[0].xr, 0x34);
    EXPECT_EQ(bridges[0].y, 0x00);
    EXPECT_EQ(bridges[0].a, 0x07B5);
    expect_changes_within({{0x0734 + 0x42u, 0x0734 + 0x42u}});
  }
}

// $80:DA3C: the carry enters bit 7 of the byte $00A0 and bit 0 leaves into
// the carry; D+$82 and D+X+$14 are cleared, A = $20 with B kept.
TEST_F(ShortEntriesTest, RotateTakesTheCarryIntoBitSeven) {
  struct Row {
    bool carry;
    uint8_t before, after;
    bool carry_after;
  };
  for (const Row &r : {Row{true, 0x00, 0x80, false}, Row{false, 0x81, 0x40, true}, Row{true, 0x03, 0x81, true}}) {
    page();
    cpu->x = 5;
    cpu->a = 0x4411;
    cpu->flag_c = r.carry;
    set8(0x00A0, r.before);
    snapshot();
    ASSERT_EQ(call_long(CODE_80DA3C_M1X1), 0u);
    expect_hand_over(0x80DA45);
    EXPECT_EQ(w8(0x00A0), r.after);
    EXPECT_EQ(bridges[0].p & 0x01, r.carry_after ? 1 : 0);
    EXPECT_EQ(bridges[0].a, 0x4420);
    EXPECT_EQ(w8(kCaller + 0x82), 0x00);
    EXPECT_EQ(w8(kCaller + 0x14 + 5), 0x00);
    expect_changes_within({{0x00A0, 0x00A0}, {kCaller + 0x82u, kCaller + 0x82u}, {kCaller + 0x19u, kCaller + 0x19u}});
  }
}

// $80:DA1E stores X at $002C + the pad offset byte and loads $80 into A's
// low byte; $80:D9AE loads the facing table's byte at Y.
TEST_F(ShortEntriesTest, StoreAndTableLoad) {
  page();
  cpu->x = 0x5A;
  cpu->a = 0x1100;
  set8(0x0088, 0x07);
  snapshot();
  ASSERT_EQ(call_long(CODE_80DA1E_M1X1), 0u);
  expect_hand_over(0x80DA27);
  EXPECT_EQ(w8(0x002C + 7), 0x5A);
  EXPECT_EQ(bridges[0].a, 0x1180);
  EXPECT_EQ(bridges[0].y, 0x07);
  expect_changes_within({{0x0033, 0x0033}});

  page();
  cpu->y = 0x05;
  cpu->a = 0x2200;
  rom_put(0x819632 + 5, {0x9C});
  ASSERT_EQ(call_long(CODE_80D9AE_M1X1), 0u);
  expect_hand_over(0x80D9B1);
  EXPECT_EQ(bridges[0].a, 0x229C);
  EXPECT_EQ(bridges[0].p & 0x80, 0x80);
}

}  // namespace
