// The secondary object placed beside a side line on the canary-WRAM
// fixture: the line chosen by bit 15 of the view origin y minus the
// stadium's starting view y, the team record chosen by bit 15 of team 1's
// control word (the other way round on the other line), the whole x and y
// words written from the inverse transform, the caller's D kept.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_kernel/native_callees.h"
#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;

constexpr uint16_t kTeam1X = 0x0111, kTeam2X = 0x0322;

// The inverse view transform $80:E19B runs natively: X, Y := the object
// coordinates of the pitch point in X, Y; $0000 := pitch y.
class SideLineTest : public KinPitchFixture {};

TEST_F(SideLineTest, PlacesTheObjectTenUnitsBeyondTheChosenLine) {
  struct Row {
    uint16_t view_y, start_y, control;
    uint16_t want_py, want_px;
  };
  const uint16_t beyond = kWidth + 10;
  const Row rows[] = {
      {0x0040, 0x0050, 0x0000, 0xFFF6, kTeam1X},  // the view above its start: the line at 0
      {0x0040, 0x0050, 0x8000, 0xFFF6, kTeam2X},
      {0x0050, 0x0050, 0x0000, beyond, kTeam2X},  // equal: the line at the width
      {0x0060, 0x0050, 0x8001, beyond, kTeam1X},
      {0x0000, 0x8001, 0x7FFF, beyond, kTeam2X},  // $7FFF: bit 15 clear, not a signed compare
      {0x8000, 0x0001, 0xFFFF, beyond, kTeam1X},
  };
  ASSERT_TRUE(has_native(0x80E19B, 0, 0));
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.view_y << " " << r.start_y << " " << r.control);
    enter(0, 0, 0x1234);
    set16(0x009A, r.view_y);
    set16(0x12D0, r.start_y);
    set16(0x0DA4, r.control);
    set16(0x0DC4, kTeam1X);
    set16(0x0EC4, kTeam2X);
    snapshot();
    std::vector<uint16_t> call_d;  // D at each entry of the transform
    uint32_t status;
    {
      NativeCallees seen(this, {0x80E19B}, [&] { call_d.push_back(cpu->d); });
      status = call_long(bank_00_D088_M0X0);
    }
    ASSERT_EQ(status, 0u);
    EXPECT_EQ(w16(0x05A8), (uint16_t)(r.want_px + r.want_py - kOriginX));
    EXPECT_EQ(w16(0x05AC), (uint16_t)(r.want_py - r.view_y));
    EXPECT_EQ(w16(0x0000), r.want_py);
    EXPECT_EQ(cpu->d, 0x1234);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x05A8, 0x05A9}, {0x05AC, 0x05AD}, {0x0000, 0x0001}});
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(call_d, std::vector<uint16_t>{0x05A0});  // the call runs on the object's page
  }
}

}  // namespace
