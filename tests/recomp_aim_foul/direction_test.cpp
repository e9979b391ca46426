// The direction finding on the canary-WRAM fixture: the body's quadrants,
// halving and mirroring against a model of the two tables, the work words
// it leaves, X kept, and what each entry loads.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/object_aiming/aim_foul.h"
#include "tests/recomp_aim_foul/aim_foul_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0700;

// What the body leaves for the difference (dx, dy).
struct Expect {
  uint16_t dir, abs_dx, abs_dy, q, reduced_dy, angle, m;
  bool carry;
};
Expect model(uint16_t dx, uint16_t dy) {
  Expect e{};
  e.q = (uint16_t)((dx & 0x8000 ? 1 : 0) | (dy & 0x8000 ? 2 : 0));
  e.abs_dx = dx & 0x8000 ? (uint16_t)-dx : dx;
  e.abs_dy = dy & 0x8000 ? (uint16_t)-dy : dy;
  uint16_t rx = e.abs_dx, ry = e.abs_dy;
  if (ry >= rx) {
    while (ry >= 8) ry >>= 1, rx >>= 1;
  } else {
    while (rx >= 8) rx >>= 1, ry >>= 1;
  }
  e.reduced_dy = ry;
  e.m = (uint16_t)(ry * 8 + rx);
  uint8_t a = aim_foul_cart::angle(e.m);
  if (e.q == 1 || e.q == 2) a = (uint8_t)(16 - a);
  e.angle = a;
  const unsigned sum = a + aim_foul_cart::quadrant_base(e.q);
  e.carry = sum > 0xFF;
  e.dir = (uint16_t)(sum & 0x3F);
  return e;
}

class DirectionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_foul_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    install_recorders();
  }
  void start(int w) {
    native(w, w);
    cpu->d = kPage;
    cpu->x = w ? 0x0021 : 0x1234;
    cpu->y = w ? 0x0080 : 0x0900;
  }
  void expect_body(const Expect &e, const char *what) {
    EXPECT_EQ(cpu->a, e.dir) << what;
    EXPECT_EQ(w16(kPage + 0x40), e.dir) << what;
    EXPECT_EQ(w16(kPage + 0x48), e.abs_dx) << what;
    EXPECT_EQ(w16(kPage + 0x4A), e.abs_dy) << what;
    EXPECT_EQ(w16(kPage + 0x46), e.q) << what;
    EXPECT_EQ(w16(kPage + 0x42), e.reduced_dy) << what;
    EXPECT_EQ(w16(kPage + 0x44), e.angle) << what;
    EXPECT_EQ(cpu->flag_c, e.carry ? 1 : 0) << what;
    EXPECT_EQ(cpu->x, 0x1234) << what;  // X comes back; N and Z describe it
    EXPECT_EQ(cpu->flag_z, 0) << what;
    EXPECT_EQ(cpu->flag_m, 0) << what;
    EXPECT_EQ(cpu->y, 0x0900) << what;
  }
};

// The body on the differences the rules single out: equal points, the
// worked example, a tie, a zero dx with a negative dy, dx = -32768, sizes
// just below and at 8, and a base sum that carries.
TEST_F(DirectionTest, BodyQuadrantHalvingAndMirror) {
  struct Row {
    const char *what;
    uint16_t dx, dy;
    uint16_t want_m;  // 8 x reduced |dy| + reduced |dx|
  };
  const Row rows[] = {
      {"equal points", 0, 0, 0},
      {"worked example", 40, (uint16_t)-100, 8 * 6 + 2},
      {"tie", 100, 100, 8 * 6 + 6},
      {"dx 0, dy -1", 0, 0xFFFF, 8 * 1},
      {"dx -32768", 0x8000, 0, 4},
      {"(1, 0)", 1, 0, 1},
      {"(7, 0)", 7, 0, 7},
      {"(8, 0): halved once", 8, 0, 4},
      {"(0, 7)", 0, 7, 8 * 7},
      {"(-9, -9)", (uint16_t)-9, (uint16_t)-9, 8 * 4 + 4},
      {"(-3, 2)", (uint16_t)-3, 2, 8 * 2 + 3},
  };
  for (const Row &r : rows) {
    start(0);
    const uint16_t fx = 0x4000, fy = 0x2000;
    set16(kPage + 0x40, (uint16_t)(fx + r.dx));
    set16(kPage + 0x42, (uint16_t)(fy + r.dy));
    set16(kPage + 0x44, fx);
    set16(kPage + 0x46, fy);
    snapshot();
    ASSERT_EQ(call_long(CODE_80F47F_M0X0), 0u) << r.what;
    const Expect e = model(r.dx, r.dy);
    EXPECT_EQ(e.m, r.want_m) << r.what;
    expect_body(e, r.what);
    expect_changes_within({{kPage + 0x40, kPage + 0x4B}});
  }
}

// The reduced |dx| the table reads: checked through the table byte, with
// one entry at a time marked.
TEST_F(DirectionTest, TableEntryReadIsTheReducedPair) {
  struct Row {
    uint16_t dx, dy;
    int m;
  };
  for (const Row &r : {Row{40, (uint16_t)-100, 50}, Row{100, 100, 54}, Row{0x8000, 0, 4}, Row{1, 0, 1}, Row{7, 0, 7},
                       Row{8, 0, 4}, Row{15, 3, 15}, Row{16, 3, 4}}) {
    start(0);
    rom_put(aim_foul_cart::kAngleTable + r.m, {0x2A});
    set16(kPage + 0x40, r.dx);
    set16(kPage + 0x42, r.dy);
    set16(kPage + 0x44, 0);
    set16(kPage + 0x46, 0);
    ASSERT_EQ(call_long(CODE_80F47F_M0X0), 0u);
    const uint16_t q = w16(kPage + 0x46);
    const uint8_t a = (q == 1 || q == 2) ? (uint8_t)(16 - 0x2A) : 0x2A;
    EXPECT_EQ(w16(kPage + 0x44), a) << r.m;
    EXPECT_EQ(cpu->a, (a + aim_foul_cart::quadrant_base(q)) & 0x3F) << r.m;
    aim_foul_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
}

// The entries: what each loads as "to" and "from".
TEST_F(DirectionTest, EntriesLoadTheirPoints) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t to_x, to_y, from_x, from_y;
  };
  // Object at (0x0200, 0x0100), pitch point (0x01C0, 0x0118), target
  // (0x0123, 0x0045), ball (0x0300, 0x0080), end point (0x0400, 0x0050) with
  // the view origin (0x0110, 0x0020), the record at Y = $0900 at (0x0010, 0x0700).
  const Row rows[] = {
      {"F46D ball", CODE_80F46D_M0X0, 0x0300, 0x0080, 0x0200, 0x0100},
      {"F431 record", CODE_80F431_M0X0, 0x0010, 0x0700, 0x0200, 0x0100},
      {"F455 end point", CODE_80F455_M0X0, 0x0400 + 0x0050 - 0x0110, 0x0050 - 0x0020, 0x0200, 0x0100},
      {"F43D target", CODE_80F43D_M0X0, 0x0123 + 0x0045, 0x0045, 0x01C0 + 0x0118, 0x0118},
      {"F477 given", CODE_80F477_M0X0, 0x0555, 0x0666, 0x0200, 0x0100},
  };
  for (const Row &r : rows) {
    start(0);
    set16(kPage + 0x08, 0x0200);
    set16(kPage + 0x0C, 0x0100);
    set16(kPage + 0x2A, 0x01C0);
    set16(kPage + 0x2C, 0x0118);
    set16(kPage + 0x50, 0x0123);
    set16(kPage + 0x52, 0x0045);
    set16(0x0408, 0x0300);
    set16(0x040C, 0x0080);
    set16(0x00AE, 0x0400);
    set16(0x00B0, 0x0050);
    set16(0x0098, 0x0110);
    set16(0x009A, 0x0020);
    set16(0x0908, 0x0010);
    set16(0x090C, 0x0700);
    set16(kPage + 0x40, 0x0555);
    set16(kPage + 0x42, 0x0666);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u) << r.what;
    expect_body(model((uint16_t)(r.to_x - r.from_x), (uint16_t)(r.to_y - r.from_y)), r.what);
    // The end point stays as it was; only the page's work words change.
    expect_changes_within({{kPage + 0x40, kPage + 0x4B}});
  }
}

// With 8-bit registers every entry loads its bytes and the body hands over
// after LDX #$00, with the byte +$40 holding X.
TEST_F(DirectionTest, EightBitEntriesHandOverAfterTheIndexClear) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint8_t to_x;  // the byte A holds at the hand-over
  };
  const Row rows[] = {
      {"F46D", CODE_80F46D_M1X1, 0x34},
      {"F477", CODE_80F477_M1X1, 0x55},
      {"F47F", CODE_80F47F_M1X1, 0x55},
      {"F431", CODE_80F431_M1X1, 0x10},
      {"F455", CODE_80F455_M1X1, (uint8_t)(0x00 + 0x50 - 0x10)},
      {"F43D", CODE_80F43D_M1X1, (uint8_t)(0x23 + 0x45)},
  };
  for (const Row &r : rows) {
    start(1);
    set16(0x0408, 0x1234);
    set8(0x0088, 0x10);  // the record at Y = $80
    set16(0x00AE, 0x0400);
    set16(0x00B0, 0x0050);
    set16(0x0098, 0x0110);
    set16(kPage + 0x50, 0x0123);
    set16(kPage + 0x52, 0x0045);
    set16(kPage + 0x40, 0x0555);
    cpu->a = 0xCD00;
    bridges.clear();
    ASSERT_EQ(call_long(r.fn), 0u) << r.what;
    ASSERT_EQ(bridges.size(), 1u) << r.what;
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F485u) << r.what;
    EXPECT_EQ(bridges[0].a, 0xCD00 | r.to_x) << r.what;
    EXPECT_EQ(bridges[0].xr, 0) << r.what;
    EXPECT_EQ(w8(kPage + 0x40), 0x21) << r.what;
    EXPECT_EQ(w8(kPage + 0x41), 0x05) << r.what;  // the high byte stays
  }
}

}  // namespace
