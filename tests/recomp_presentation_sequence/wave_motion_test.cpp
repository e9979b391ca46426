// The wave band, the window settings loader and the objects' motion on the
// canary-WRAM fixture: the band's left edges at the start, end and wrapping
// phases, the fixed lines and the byte past each table, the selector's
// alternation; the loader's shadow bytes and the data bank it restores; the
// 8.8 velocities the loader makes and the carries of the position step.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation_sequence/presentation_sequence.h"
#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kTableA = 0xEF10, kTableB = 0xF010;

class WaveMotionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t near(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->db = 0x81;
    return call_near(fn);
  }
  uint32_t jsl(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  // The left edge of band line k of the table at `base`.
  uint8_t edge(uint32_t base, int k) const { return w8(base + 4 + 3 * k); }
  std::vector<int> edges(uint32_t base, int from, int n) const {
    std::vector<int> v;
    for (int k = from; k < from + n; k++) v.push_back(edge(base, k));
    return v;
  }
};

struct EdgeCase {
  uint16_t phase;
  std::vector<int> first, last;
};

// The edges of a table computed at a phase: the start phase 4, the end
// phase $E8, and $FFFE, where the carry of the first addition counts.
TEST_F(WaveMotionTest, BandEdgesFollowThePhase) {
  const EdgeCase kCases[] = {
      {0x0004, {27, 26, 25, 24, 23, 22, 23, 24, 25, 24, 23, 22}, {9, 8, 7, 6, 5, 4, 5, 6}},
      {0x00E8, {252, 251, 252, 253, 254, 253, 252, 251}, {234, 233, 234, 235, 236, 235, 234, 233}},
      {0xFFFE, {21, 20, 21, 21, 20, 19}, {}},
  };
  for (const EdgeCase &c : kCases) {
    SCOPED_TRACE(c.phase);
    set16(0x19A2, c.phase);
    cpu->x = kTableB;
    ASSERT_EQ(near(bank_0B_D6E6_M0X0), 0u);
    EXPECT_EQ(cpu->x, kTableB);
    EXPECT_EQ(edges(kTableB, 0, (int)c.first.size()), c.first);
    if (!c.last.empty()) {
      EXPECT_EQ(edges(kTableB, 80 - (int)c.last.size(), (int)c.last.size()), c.last);
    }
    for (int k = 0; k < 80; k++) EXPECT_EQ(w8(kTableB + 5 + 3 * k), 0xFE) << k;
  }
}

// The initialisation lays out both tables whole (32 + 80 + 64 + 64 lines,
// no end byte) at phase 4 and leaves the selector word 0.
TEST_F(WaveMotionTest, InitialisationBuildsBothTables) {
  set16(0xEF00, 0x0101);
  set16(0x19A0, 0x7777);
  snapshot();
  ASSERT_EQ(near(bank_0B_D67D_M0X0), 0u);
  EXPECT_EQ(w16(0x19A2), 4);
  EXPECT_EQ(w16(0x19A0), 0);
  EXPECT_EQ(w16(0xEF00), 0);
  for (uint32_t base : {kTableA, kTableB}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(w8(base + 0), 0x20);
    EXPECT_EQ(w8(base + 1), 0x01);
    EXPECT_EQ(w8(base + 2), 0x00);
    for (int k = 0; k < 80; k++) EXPECT_EQ(w8(base + 3 + 3 * k), 0x01) << k;
    for (uint32_t at : {base + 0xF3, base + 0xF6}) {
      EXPECT_EQ(w8(at), 0x40);
      EXPECT_EQ(w8(at + 1), 0x01);
      EXPECT_EQ(w8(at + 2), 0x00);
    }
    EXPECT_EQ(edges(base, 0, 3), (std::vector<int>{27, 26, 25}));
  }
  // Both tables, the phase, the selector word, the scratch words and the stack.
  expect_changes_within({{0x0010, 0x0013}, {0x0100, 0x01FF}, {0x19A0, 0x19A3}, {0xEF00, 0xEF01},
                         {kTableA, kTableA + 0xF8}, {kTableB, kTableB + 0xF8}});
}

// The per-frame step writes the half the selector names ($7E:F010 for 0),
// moves the phase 3 further, and flips bit 0 of the selector; the end jump
// sets the phase $E8 and does the same.
TEST_F(WaveMotionTest, StepsAlternateTheHalves) {
  ASSERT_EQ(near(bank_0B_D67D_M0X0), 0u);
  const uint8_t kExpectSel[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const uint32_t written = w8(0xEF00) ? kTableA : kTableB;
    const uint32_t other = written == kTableA ? kTableB : kTableA;
    const std::vector<int> other_before = edges(other, 0, 80);
    ASSERT_EQ(near(bank_0B_D727_M0X0), 0u);
    EXPECT_EQ(w16(0x19A2), 4 + 3 * (i + 1));
    EXPECT_EQ(w8(0xEF00), kExpectSel[i]);
    EXPECT_EQ(edges(other, 0, 80), other_before);
    set16(0x19A2, (uint16_t)(4 + 3 * (i + 1)));
  }
  set8(0xEF00, 6);  // any non-zero selector names $7E:EF10
  ASSERT_EQ(near(bank_0B_D75C_M0X0), 0u);
  EXPECT_EQ(w16(0x19A2), 0x00E8);
  EXPECT_EQ(w8(0xEF00), 7);
  EXPECT_EQ(edges(kTableA, 0, 3), (std::vector<int>{252, 251, 252}));
  EXPECT_EQ(w8(kTableA + 0xF9), kCanary);
  EXPECT_EQ(w8(kTableB + 0xF9), kCanary);
}

// The phase grows by 3 per step with the fraction's carry, and wraps.
TEST_F(WaveMotionTest, PhaseWrapsAtSixteenBits) {
  set16(0x19A2, 0xFFFE);
  set16(0x19A0, 0x1234);
  set8(0xEF00, 0);
  ASSERT_EQ(near(bank_0B_D727_M0X0), 0u);
  EXPECT_EQ(w16(0x19A2), 0x0001);
  EXPECT_EQ(w16(0x19A0), 0x1234);
}

// The loader: every entry byte to the low byte of its shadow word, the high
// bytes untouched, the four window positions empty both windows, and the
// caller's data bank back.
TEST_F(WaveMotionTest, WindowSettingsLoadTheShadowLowBytes) {
  const uint16_t kShadows[11] = {0x1EB4, 0x1EB6, 0x1EB8, 0x1EBA, 0x1EBC, 0x1EBE,
                                 0x1EC0, 0x1EC2, 0x1EC4, 0x1EDC, 0x1EDE};
  struct Entry {
    uint16_t at;
    std::vector<uint8_t> bytes;
    uint8_t db;
  };
  const Entry kEntries[] = {
      {0xD934, std::vector<uint8_t>(presentation_cart::kWindowBytes, presentation_cart::kWindowBytes + 11), 0x81},
      {0xE000, std::vector<uint8_t>(11, 0), 0x7E},
  };
  for (const Entry &e : kEntries) {
    SCOPED_TRACE(e.at);
    rom_put(0x8B0000 | e.at, e.bytes);
    native(0, 0);
    cpu->db = e.db;
    cpu->x = e.at;
    cpu->a = 0x5A00;
    snapshot();
    regs.clear();
    ASSERT_EQ(jsl(CODE_8BD777_M0X0), 0u);
    EXPECT_EQ(cpu->db, e.db);
    EXPECT_EQ(cpu->a, 0x5A01);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->x, e.at);
    for (int n = 0; n < 11; n++) {
      EXPECT_EQ(w8(kShadows[n]), e.bytes[n]) << n;
      EXPECT_EQ(w8(kShadows[n] + 1), kCanary) << n;
    }
    EXPECT_EQ(last_write(0x2126), 0x01);
    EXPECT_EQ(last_write(0x2127), 0x00);
    EXPECT_EQ(last_write(0x2128), 0x01);
    EXPECT_EQ(last_write(0x2129), 0x00);
  }
}

struct VelocityCase {
  uint16_t v, integer, fraction;
};

// An 8.8 velocity becomes the integer word (high byte, sign-extended) and
// the fraction word (low byte x $100); positions get zero fractions.
TEST_F(WaveMotionTest, LoaderMakesSixteenSixteenVelocities) {
  const VelocityCase kCases[] = {
      {0x0180, 0x0001, 0x8000}, {0xFF80, 0xFFFF, 0x8000}, {0x0000, 0x0000, 0x0000},
      {0x7FFF, 0x007F, 0xFF00}, {0x8001, 0xFF80, 0x0100},
  };
  for (const VelocityCase &c : kCases) {
    SCOPED_TRACE(c.v);
    rom_word(0x81F56F + 0x40, 0x0123);
    rom_word(0x81F56F + 0x42, 0x0045);
    rom_word(0x81F56F + 0x44, c.v);
    rom_word(0x81F56F + 0x46, c.v);
    set16(0x0402, 0x0C00);
    cpu->x = 0x0400;
    cpu->y = 0x0040;
    snapshot();
    ASSERT_EQ(near(bank_0B_D8D6_M0X0), 0u);
    EXPECT_EQ(w16(0x0408), 0x0123);
    EXPECT_EQ(w16(0x040C), 0x0045);
    EXPECT_EQ(w16(0x0406), 0);
    EXPECT_EQ(w16(0x040A), 0);
    EXPECT_EQ(w16(0x0424), c.integer);
    EXPECT_EQ(w16(0x0422), c.fraction);
    EXPECT_EQ(w16(0x0428), c.integer);
    EXPECT_EQ(w16(0x0426), c.fraction);
    EXPECT_EQ(w16(0x0402), 0);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_EQ(cpu->y, 0x0040);
    EXPECT_EQ(cpu->a, c.fraction);
  }
}

// The position step: the fraction's carry reaches the integer, the x
// carry never reaches y, and nothing but the four position words changes.
TEST_F(WaveMotionTest, PositionStepCarriesWithinEachAxis) {
  set16(0x0406, 0x8000);
  set16(0x0408, 0x0010);
  set16(0x0422, 0x8000);
  set16(0x0424, 0xFFFF);
  set16(0x040A, 0x0000);
  set16(0x040C, 0x0020);
  set16(0x0426, 0x0000);
  set16(0x0428, 0x0001);
  native(0, 0);
  cpu->x = 0x0400;
  cpu->y = 0x7777;
  snapshot();
  ASSERT_EQ(jsl(CODE_8BD919_M0X0), 0u);
  EXPECT_EQ(w16(0x0406), 0x0000);
  EXPECT_EQ(w16(0x0408), 0x0010);  // $0010 + $FFFF + carry
  EXPECT_EQ(w16(0x040C), 0x0021);  // the x carry does not reach y
  EXPECT_EQ(cpu->a, 0x0021);
  EXPECT_EQ(cpu->x, 0x0400);
  EXPECT_EQ(cpu->y, 0x7777);
  expect_changes_within({{0x0100, 0x01FF}, {0x0406, 0x0409}, {0x040A, 0x040D}});
}

}  // namespace
