// The box tests: the edges of the box around the formation point and around
// the middle of an end line, and what the routines leave besides the carry.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_flags.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;

class BoxTest : public GameFixture {
 protected:
  void page(int m, int x) {
    native(m, x);
    cpu->d = kPage;
    bridges.clear();
  }
};

// Around the formation point (Px, Py) = ($0800, $0300): the low edges are
// inside, the high edges outside; only a reference point whose box edge
// carries past $FFFF moves the included edge up by one.
TEST_F(BoxTest, FormationBoxEdges) {
  struct Row {
    const char *name;
    uint16_t px, py, qx, qy;
    bool inside;
  } rows[] = {
      {"centre", 0x0800, 0x0300, 0x0800, 0x0300, true},
      {"low x edge", 0x0800, 0x0300, 0x0680, 0x0300, true},
      {"just below the low x edge", 0x0800, 0x0300, 0x067F, 0x0300, false},
      {"high x edge", 0x0800, 0x0300, 0x0980, 0x0300, false},
      {"just inside the high x edge", 0x0800, 0x0300, 0x097F, 0x0300, true},
      {"low y edge", 0x0800, 0x0300, 0x0800, 0x0240, true},
      {"high y edge", 0x0800, 0x0300, 0x0800, 0x03C0, false},
      {"corner just inside", 0x0800, 0x0300, 0x097F, 0x03BF, true},
      {"x box past $FFFF: low edge out", 0xFF00, 0x0300, 0xFD80, 0x0300, false},
      {"x box past $FFFF: high edge in", 0xFF00, 0x0300, 0x0080, 0x0300, true},
  };
  for (const Row &r : rows) {
    for (RecompFn fn : {CODE_80D953_M0X0, CODE_80D958_M0X0}) {
      SCOPED_TRACE(r.name);
      const uint16_t rec = fn == CODE_80D953_M0X0 ? 0x1B90 : 0x0400;
      page(0, 0);
      set16(kPage + 0x8C, r.px);
      set16(kPage + 0x8E, r.py);
      set16(rec + 0x2A, r.qx);
      set16(rec + 0x2C, r.qy);
      snapshot();
      EXPECT_EQ(call_long(fn), 0u);
      EXPECT_EQ(cpu->flag_c == 0, r.inside);
      EXPECT_EQ(cpu->y, rec);
      EXPECT_TRUE(bridges.empty());
      expect_changes_within({stack_zone});
    }
  }
}

// Outside in x the routine returns with the result of the subtraction of
// $0300 in A, without reading the y words.
TEST_F(BoxTest, OutsideInXReturnsBeforeTheYWords) {
  page(0, 0);
  set16(kPage + 0x8C, 0x0800);
  set16(0x0400 + 0x2A, 0x0980);
  // The y words keep the canary: a y test would read them and give another A.
  EXPECT_EQ(call_long(CODE_80D958_M0X0), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->a, 0xFCFF);  // $0180 + $0800 - $0980 - 1 - $0300
}

// Around the middle of an end line: bit 0 of `flags` picks the far line
// ($12A2) for $D985 and the near one (x = 0) for $D978. +$40 keeps the
// chosen x, also when the test fails in x.
TEST_F(BoxTest, EndLineBox) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t flags, x, y;
    uint16_t line_x;
    bool inside;
  } rows[] = {
      {"D985 near line, on it", CODE_80D985_M0X0, 0x0000, 0x0000, 0x0380, 0x0000, true},
      {"D985 near line, just inside", CODE_80D985_M0X0, 0x0000, 0x017F, 0x02C0, 0x0000, true},
      {"D985 near line, x edge", CODE_80D985_M0X0, 0x0000, 0x0180, 0x0380, 0x0000, false},
      {"D985 near line, behind it", CODE_80D985_M0X0, 0x0000, 0xFE80, 0x043F, 0x0000, true},
      {"D985 near line, too far behind", CODE_80D985_M0X0, 0x0000, 0xFE7F, 0x0380, 0x0000, false},
      {"D985 near line, y edge", CODE_80D985_M0X0, 0x0000, 0x0000, 0x0440, 0x0000, false},
      {"D985 far line", CODE_80D985_M0X0, 0x0001, 0x1300, 0x0380, 0x1400, true},
      {"D985 far line, object at the near one", CODE_80D985_M0X0, 0x0001, 0x0000, 0x0380, 0x1400, false},
      {"D978 far line", CODE_80D978_M0X0, 0x0000, 0x1300, 0x0380, 0x1400, true},
      {"D978 near line", CODE_80D978_M0X0, 0x0001, 0x0010, 0x0380, 0x0000, true},
      {"D978 near line, object at the far one", CODE_80D978_M0X0, 0x0003, 0x1400, 0x0380, 0x0000, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(0, 0);
    set16(0x12A2, 0x1400);
    set16(0x12D8, 0x0380);
    set16(kPage + 0x6E, r.flags);
    set16(kPage + 0x2A, r.x);
    set16(kPage + 0x2C, r.y);
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->flag_c == 0, r.inside);
    EXPECT_EQ(w16(kPage + 0x40), r.line_x);
    EXPECT_EQ(cpu->y, r.line_x);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone, {kPage + 0x40, kPage + 0x41}});
  }
}

// The 8-bit forms hand over where their decoding meets a BRK.
TEST_F(BoxTest, ByteFormsHandOverAtTheirBrk) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t flags;
    uint32_t pc;
  } rows[] = {
      {"D958", CODE_80D958_M1X1, 0, 0x80D96C},
      {"D978 bit set", CODE_80D978_M1X1, 1, 0x80D982},
      {"D978 bit clear", CODE_80D978_M1X1, 0, 0x80D9A2},
      {"D985", CODE_80D985_M1X1, 1, 0x80D987},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(1, 1);
    set16(kPage + 0x6E, r.flags);
    set16(kPage + 0x18, 0x1000);
    call_long(r.fn);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.pc & 0x7FFFFF);
  }
}

}  // namespace
