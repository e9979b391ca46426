// Angle windows: the window test of a direction (the wrap of window 0, the
// bounds' edges, the match-phase bytes) and the clamp of an angle into the
// window of a sector.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_point.h"
#include "tests/recomp_aim_point/aim_point_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;

class AngleWindowTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_point_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void page() {
    native(1, 1);
    cpu->d = kPage;
    bridges.clear();
  }
};

// Window bounds (lower, upper): direction 0 ($3C, $44), direction 1 ($04,
// $0C), direction 2 ($0C, $14), direction 7 ($42, $4A).
TEST_F(AngleWindowTest, WindowOfTheDirection) {
  struct Row {
    const char *name;
    uint8_t restart, pending, angle, direction;
    bool outside, rep;
  } rows[] = {
      {"restart player: outside, no REP", 0x01, 0x00, 0x06, 1, true, false},
      {"pending phase: outside, no REP", 0x00, 0x80, 0x06, 1, true, false},
      {"direction 0, angle 2 compared as $42", 0, 0, 0x02, 0, false, true},
      {"direction 0, angle 3 compared as $43", 0, 0, 0x03, 0, false, true},
      {"direction 0, angle 4 compared as 4", 0, 0, 0x04, 0, true, true},
      {"direction 0, angle $3C", 0, 0, 0x3C, 0, false, true},
      {"direction 1, angle 2 not wrapped", 0, 0, 0x02, 1, true, true},
      {"lower bound inside", 0, 0, 0x04, 1, false, true},
      {"upper bound outside", 0, 0, 0x0C, 1, true, true},
      {"one below the upper bound", 0, 0, 0x0B, 1, false, true},
      {"direction 7 above $3F", 0, 0, 0x43, 7, false, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set8(0x00A6, r.restart);
    set8(0x00A4, r.pending);
    set8(kPage + 0x7E, r.angle);
    set8(kPage + 0x2E, r.direction);
    snapshot();
    EXPECT_EQ(call_near(CODE_80E444_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.outside);
    EXPECT_EQ(cpu->flag_m == 0, r.rep);
    if (r.rep) {
      EXPECT_EQ(cpu->y, r.direction);
    }
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone});
  }
}

// $80:E450 takes the angle in A.
TEST_F(AngleWindowTest, SecondEntryTakesTheAngleInA) {
  struct Row {
    uint8_t angle, direction;
    bool outside;
  } rows[] = {{0x0C, 2, false}, {0x0B, 2, true}, {0x14, 2, true}, {0x01, 0, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "angle " << (int)r.angle);
    page();
    set8(kPage + 0x2E, r.direction);
    cpu->a = r.angle;
    EXPECT_EQ(call_near(CODE_80E450_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.outside);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The clamp: the direction step's angle (its stand-in here: A and +$40 =
// the angle, a 16-bit accumulator, as the direction body leaves them) goes
// to +$44; the window pair of the sector lies at DB:(+$40) + 2 x sector.
class ClampTest : public AngleWindowTest {
 protected:
  void clamp(uint8_t angle, uint8_t sector, uint8_t low, uint8_t high) {
    page();
    cpu->x = 0x04;
    set8(kPage + 0x84, sector);
    set8(kPage + 0x88, 0x06);
    set8(kPage + 0x45, 0x12);  // overwritten by the 16-bit store
    set8(angle + 2 * sector, low);
    set8(angle + 2 * sector + 1, high);
    set8(angle + 2 * sector + 2, 0x00);
    // The direction to the page at Y, interpreted here, and (once it is
    // native) the interpreted rest of it wherever its native head hands over.
    for (uint32_t a = 0x80F431; a < 0x80F500; a++) {
      callee_effect[a] = [angle](CpuState *c) {
        c->flag_m = 0;
        c->a = angle;
        c->wram[kPage + 0x40] = angle;
        c->wram[kPage + 0x41] = 0;
      };
    }
  }
};

TEST_F(ClampTest, AngleClampedIntoTheSectorWindow) {
  struct Row {
    const char *name;
    uint8_t angle, sector, low, high;
    uint16_t result;
  } rows[] = {
      {"inside: the angle", 0x18, 1, 0x10, 0x20, 0x0018},
      {"on the lower bound: inside", 0x10, 1, 0x10, 0x20, 0x0010},
      {"below: the lower bound", 0x0F, 1, 0x10, 0x20, 0x0010},
      {"on the upper bound: upper - 1", 0x20, 1, 0x10, 0x20, 0x001F},
      {"above: upper - 1", 0x30, 2, 0x10, 0x20, 0x001F},
      {"sector 0, angle $1F compared as $5F", 0x1F, 0, 0x5C, 0x62, 0x001F},
      {"sector 0, angle $20 compared as $20", 0x20, 0, 0x5C, 0x62, 0x001C},
      {"lower bound $42 comes back as 2", 0x28, 3, 0x42, 0x50, 0x0002},
      {"angle $3F on the upper bound $3F", 0x3F, 3, 0x10, 0x3F, 0x003E},
      {"sector 0 wrap above the upper bound $42: 1", 0x05, 0, 0x10, 0x42, 0x0001},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    clamp(r.angle, r.sector, r.low, r.high);
    EXPECT_EQ(call_near(CODE_80E71F_M1X1), 0u);
    // The direction step comes back with a 16-bit accumulator: +$44 takes
    // the whole word, so the inside answer's high byte is 0.
    EXPECT_EQ(w16(kPage + 0x44), r.angle);
    EXPECT_EQ(cpu->a, r.result);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// Should the direction step come back with 16-bit index registers, the
// bytes after the call read otherwise: the interpreter goes on at the
// return point.
TEST_F(ClampTest, WideIndexRegistersAfterTheCallHandOver) {
  clamp(0x18, 1, 0x10, 0x20);
  for (auto &e : callee_effect) {
    auto inner = e.second;
    e.second = [inner](CpuState *c) {
      inner(c);
      c->flag_x = 0;
    };
  }
  call_near(CODE_80E71F_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x00E723u);
}

}  // namespace
