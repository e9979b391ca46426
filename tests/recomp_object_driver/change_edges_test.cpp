// The player-change objects on the canary-WRAM fixture: the mover's 16.16
// sums, the reserved sprite of each object, the upload hold and the
// held-back tiles before the state runs, the arrival beyond the touchline
// by base layout, and the switch-off that ends the player change. The
// arrival box test runs natively on the world's target and view position
// and so do the sprite animation entries (their entries counted at the
// site hook).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "recomp/match_objects/match_objects.h"
#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_object_driver/driver_world.h"
#include "tests/support/game_fixture.h"

namespace {

using driver_world::Change;

class ChangeEdgesTest : public GameFixture {
 protected:
  int box_tests = 0;  // entries of the arrival box test $84:DA43
  void SetUp() override {
    GameFixture::SetUp();
    driver_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  std::set<uint32_t> native_sites;
  void run(RecompFn fn, const Change &ch) {
    native(0, 0);
    cpu->pb = 0x84;
    cpu->d = ch.d;
    driver_world::put_change(wram.data(), ch);
    box_tests = 0;
    stop_at_block(0xFFFFFFFF, 1);  // a stop that never comes: the site hook counts
    on_block = [this](uint32_t site) {
      box_tests += site == 0x04DA43;
      native_sites.insert(site & 0x7FFFFF);  // the native streaming entries count here
    };
    snapshot();
    bridges.clear();
    native_sites.clear();
    EXPECT_EQ(call_near(fn), 0u);
  }
  bool entered(uint32_t target) const {
    if (native_sites.count(target & 0x7FFFFF)) return true;
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return true;
    return false;
  }
};

TEST_F(ChangeEdgesTest, MoverAddsTheVelocityAsSixteenSixteen) {
  Change c;
  run(bank_04_F8F8_M0X0, c);  // the world's words: y $0080.4000 + $0001.4000, x $0100.C000 + $FFFF.8000
  EXPECT_EQ(w16(0x06AA), 0x8000);
  EXPECT_EQ(w16(0x06AC), 0x0081);
  EXPECT_EQ(w16(0x06CC), 0x0081 + 0x0020);
  EXPECT_EQ(w16(0x06A6), 0x4000);
  EXPECT_EQ(w16(0x06A8), 0x0100);
  EXPECT_EQ(w16(0x06CA), (uint16_t)(0x0100 + 0x0040 - 0x00A1));
  // The Part's case: a carry out of the y fraction and a velocity of -1/65536.
  set16(0x06AA, 0xC000);
  set16(0x06AC, 0x0010);
  set16(0x06C6, 0x8000);
  set16(0x06C8, 0x0001);
  set16(0x06A6, 0x0000);
  set16(0x06A8, 0x0100);
  set16(0x06C2, 0xFFFF);
  set16(0x06C4, 0xFFFF);
  cpu->d = 0x06A0;
  EXPECT_EQ(call_near(bank_04_F8F8_M0X0), 0u);
  EXPECT_EQ(w16(0x06AA), 0x4000);
  EXPECT_EQ(w16(0x06AC), 0x0012);
  EXPECT_EQ(w16(0x06CC), 0x0032);
  EXPECT_EQ(w16(0x06A6), 0xFFFF);
  EXPECT_EQ(w16(0x06A8), 0x00FF);
  EXPECT_EQ(w16(0x06CA), 0x010D);
}

TEST_F(ChangeEdgesTest, ReservedSpriteOfEachObject) {
  for (uint16_t d : {0x06A0, 0x07A0}) {
    Change c;
    c.d = d;
    run(bank_04_F7D9_M0X0, c);  // state 1, walking
    const uint16_t at = d == 0x06A0 ? 0x0370 : 0x036C;
    EXPECT_EQ(w8(at), 0x3F);
    EXPECT_EQ(w8(at + 1), 0x86);
    // The mini-map position the projection left in +$5E.
    EXPECT_EQ(w16(at + 2), w16(d + 0x5E));
    EXPECT_TRUE(unchanged(d == 0x06A0 ? 0x036C : 0x0370, d == 0x06A0 ? 0x036F : 0x0373));
  }
}

TEST_F(ChangeEdgesTest, UploadHoldAndHeldBackTiles) {
  Change c;
  c.state = 2;
  c.hold = 1;
  c.deferred = 0;
  run(bank_04_F7D9_M0X0, c);
  EXPECT_EQ(w16(0x06C0), 1);  // the deferred count takes the hold
  EXPECT_EQ(w16(0x06D0), 0);  // and state 2 ran: switched off
  c = Change{};
  c.deferred = 1;
  c.frame = 0;
  run(bank_04_F7D9_M0X0, c);
  EXPECT_EQ(w16(0x06C0), 0);
  EXPECT_TRUE(entered(0x84E6C2));
  EXPECT_EQ(box_tests, 0);  // no state handler this frame
}

TEST_F(ChangeEdgesTest, ArrivalTakesTheTargetBeyondTheTouchline) {
  const struct {
    uint16_t layout, want_y;
  } rows[] = {{1, 0x01B0}, {2, 0x0280}};
  for (const auto &r : rows) {
    Change c;
    c.box = 0;
    c.layout = r.layout;
    run(bank_04_F820_M0X0, c);
    EXPECT_EQ(w16(0x06D2), 2);
    EXPECT_EQ(w16(0x0876), 1);  // the waiting player's page
    EXPECT_EQ(w16(0x06F2), r.want_y);
    EXPECT_EQ(w16(0x06F0), 0x0100);
    EXPECT_TRUE(entered(0x84E66C));
  }
}

TEST_F(ChangeEdgesTest, SwitchOffEndsTheChangeWhenBothAreOff) {
  Change c;
  c.state = 2;
  c.hold = 1;
  c.clear_record = 0x1C40;
  c.other_on = 1;
  run(bank_04_F88F_M0X0, c);
  EXPECT_EQ(w16(0x06A0), 0);
  EXPECT_EQ(w16(0x06D0), 0);
  EXPECT_EQ(w16(0x06FE), 0xF0F0);
  EXPECT_EQ(w16(0x1C40), 0);
  EXPECT_EQ(w16(0x1C5C), 0);
  EXPECT_EQ(w16(0x00F0), 0x8123);
  EXPECT_EQ(w16(0x00C0), 0);
  c.other_on = 0;
  c.clear_record = 0;
  run(bank_04_F88F_M0X0, c);
  EXPECT_EQ(w16(0x00F0), 0x0123);
  EXPECT_EQ(w16(0x11FA), 0x0001);
  EXPECT_EQ(w16(0x00C0), 5);
  // A commentary event waiting: it walks on, out of view or not.
  c.commentary = 0x0042;
  run(bank_04_F88F_M0X0, c);
  EXPECT_EQ(w16(0x06D0), 1);
  EXPECT_EQ(box_tests, 1);
}

}  // namespace
