// The outfield behaviour routines against the interpreter on the same bytes
// (tests/support/interp_match.h): the action choice of family A, the action
// starts of family B, the run to the predicted ball point, the
// reference-point facing, the short 8-bit handlers, the target position with
// the game bridge's outfield change off and on, the opponent-ahead test, the
// run heading and the one-shot continuation. The animation entries and the
// routines of other packages that have no native body are stand-ins on the
// cartridge (tests/recomp_player_behaviour/behaviour_world.h).
#include <functional>
#include <vector>

#include "port/bridge/gameplay.h"
#include "tests/recomp_player_behaviour/behaviour_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using behaviour_world::World;

constexpr uint32_t kNearCaller = 0x84F000;    // a JSR from bank $84
constexpr uint32_t kResumeAt = 0x84F100;      // a continuation's code
constexpr uint32_t kResumeCaller = 0x84F200;  // code that calls the continuation

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The animation entries and the code after the short handlers'
    // hand-overs are cartridge code no reading here holds.
    for (uint32_t a : {0x04E600, 0x04E60C, 0x04E6AC, 0x04CBF2, 0x04E055, 0x04EA00, 0x04FE60}) foreign_entries.insert(a);
    InterpMatchFixture::SetUp();
  }
  void TearDown() override {
    GameplaySettings none = {};
    gameplay_settings_store(&none);
    InterpMatchFixture::TearDown();
  }
  void put_cartridge(CartBuilder &cart) override {
    auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    auto covered = [](uint32_t at) { return all_readings().covered(at); };
    driver_cart::put_stand_ins(put, covered);
    behaviour_world::put_tables(put);
    behaviour_world::put_stand_ins(put, covered);
    // A continuation (INC $1F54; RTS) and a caller of the continuation
    // routine whose own code after the call is skipped when it runs
    // (JSR $B9D7; INC $1F56; RTS).
    put(kResumeAt, {0xEE, 0x54, 0x1F, 0x60});
    put(kResumeCaller, {0x20, 0xD7, 0xB9, 0xEE, 0x56, 0x1F, 0x60});
  }
};

// A JSR from bank $84 with D = the player's page.
Case on_page(const char *name, uint32_t target, const World &w, uint16_t a = 0, uint16_t x = 0, uint16_t y = 0) {
  Case c{name, target, 0, 0, a, x, y, [=](uint8_t *wr) { behaviour_world::put(wr, w); }};
  c.near = true;
  c.caller = kNearCaller;
  c.d = behaviour_world::kPage;
  return c;
}
Case on_page8(const char *name, uint32_t target, const World &w, bool near = true) {
  Case c = on_page(name, target, w);
  c.m = c.x = 1;
  c.near = near;
  if (!near) c.caller = 0;
  return c;
}
// The game bridge's outfield change at its two hook sites, as the bridge
// runs it when the option is on.
Case with_outfield_change(Case c, uint32_t site) {
  c.hook_at = site;
  c.hook_action = [site](CpuState *cpu) {
    GameplaySettings on = {0, 0, 1, 0};
    gameplay_settings_store(&on);
    GameplayKeeper(cpu, site, 1);
  };
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    World w;
    // Family A: the facings 0-7 against the other player ahead and behind
    // give every turn class; `status` bit 1, `slot` 0 and the sign of $0078
    // steer the gates and the choice test.
    for (uint16_t dir = 0; dir < 8; dir++) {
      w = World{};
      w.direction = dir;
      v.push_back(on_page("A36D by facing", 0x84A36D, w));
      v.push_back(on_page("A3B5 by facing", 0x84A3B5, w));
      v.push_back(on_page("A3EB by facing", 0x84A3EB, w));
      w.other_x = 0x0300;
      w.other_y = 0x0200;
      w.idle = 0x8000;
      v.push_back(on_page("A36D by facing, the other behind, $0078 negative", 0x84A36D, w));
      v.push_back(on_page("A3B5 by facing, the other behind, $0078 negative", 0x84A3B5, w));
      v.push_back(on_page("A3EB by facing, the other behind, $0078 negative", 0x84A3EB, w));
      w.status = 0x0002;
      w.slot = 0;
      v.push_back(on_page("A36D by facing, status bit 1, goalkeeper", 0x84A36D, w));
    }
    w = World{};
    w.direction = 4;
    w.other_x = 0x0300;
    w.other_y = 0x0300;
    v.push_back(on_page("A36D facing 4, ahead", 0x84A36D, w));
    w.pending = behaviour_world::kPage;
    v.push_back(on_page("A3EB the pending phase is this player's", 0x84A3EB, w));
    w.pending = 0x0900;
    v.push_back(on_page("A3EB the pending phase is another's", 0x84A3EB, w));
    v.push_back(on_page("A3AB the commentary event first", 0x84A3AB, w));
    v.push_back(on_page("A430 stand", 0x84A430, w));
    w.mode_bits = 0x0002;
    v.push_back(on_page("A430 stand, an extra sprite held", 0x84A430, w));
    // Family B.
    w = World{};
    v.push_back(on_page("A736 not the restarting player", 0x84A736, w));
    w.idle = 0x8000;
    v.push_back(on_page("A736 not the restarting player, $0078 negative", 0x84A736, w));
    w.restart_player = behaviour_world::kPage;
    w.idle = 0x7FFF;
    v.push_back(on_page("A736 restarting player, $0078 positive", 0x84A736, w));
    w.idle = 0x8000;
    for (uint16_t dir : {0, 3, 5}) {
      w.direction = dir;
      w.adjust = (uint16_t)(((dir + 1) & 7) << 1);  // carry clear, turned by one
      v.push_back(on_page("A736 restart start, turned", 0x84A736, w));
      w.adjust = 0x0001;  // carry set: the facing stays
      v.push_back(on_page("A736 restart start, facing kept", 0x84A736, w));
    }
    w.mode_bits = 0x0100;
    v.push_back(on_page("A76F mark already set", 0x84A76F, w));
    w.mode_bits = 0x0000;
    v.push_back(on_page("A76F mark", 0x84A76F, w));
    for (uint16_t dir = 0; dir < 8; dir++) {
      w = World{};
      w.direction = dir;
      w.move_direction = (uint16_t)(dir * 8 + 3);
      v.push_back(on_page("A7C3 by facing", 0x84A7C3, w));
      w.restart_player = behaviour_world::kPage;
      w.move_direction = (uint16_t)(0x3F - dir * 5);
      v.push_back(on_page("A7C3 by facing, restarting player", 0x84A7C3, w));
    }
    w = World{};
    w.pending = behaviour_world::kPage;
    w.play_hold = 0;
    v.push_back(on_page("A7C3 pending phase cleared while play runs", 0x84A7C3, w));
    w.play_hold = 1;
    v.push_back(on_page("A7C3 pending phase kept while play is stopped", 0x84A7C3, w));
    // The predicted ball point.
    w = World{};
    v.push_back(on_page("9C7F lead 16 frames", 0x849C7F, World{}));
    w.work_76 = 0x0040;  // past the ball's count: the frame count wraps
    w.view_oy = 0x0020;
    w.ball_y = 0xFFF0;
    v.push_back(on_page("9C7F the count wraps", 0x849C7F, w));
    // The reference-point facing.
    const struct {
      const char *name;
      uint16_t flags, view_x, active;
    } facing_rows[] = {
        {"C820 bit $2000 keeps the heading", 0x2000, 0x0900, 1},
        {"C820 bit $4000 keeps the heading", 0x4000, 0x0900, 1},
        {"C820 past half way, active 1", 0x0000, 0x0800, 1},
        {"C820 before half way", 0x0000, 0x07FF, 1},
        {"C820 mirrored side at half way", 0x0001, 0x0800, 1},
        {"C820 mirrored side before half way, active 2", 0x0001, 0x0700, 2},
    };
    for (const auto &r : facing_rows) {
      for (uint16_t dir : {0, 4, 6}) {
        w = World{};
        w.flags = r.flags;
        w.view_x = r.view_x;
        w.active = r.active;
        w.direction = dir;
        Case c = on_page(r.name, 0x84C820, w);
        // The side test $80:E770 returns by RTS from the JSL at $84:C82E: into
        // bank $80 at $80:C832, where both runs are compared.
        if (!(r.flags & 0x6000)) c.stop = 0x80C832;
        v.push_back(c);
      }
    }
    // The short handlers (8-bit).
    w = World{};
    for (uint16_t k : {1, 2, 0x81}) {
      w.play_end = k;
      v.push_back(on_page8("CB59 case", 0x84CB59, w, false));
      v.push_back(on_page8("D1EB case", 0x84D1EB, w));
    }
    {
      w.play_end = 0;
      v.push_back(on_page8("CB59 case 0 lands in the jump's operand", 0x84CB59, w, false));
      Case c = on_page8("D1EB case 0", 0x84D1EB, w);
      c.a = 0x0080;  // bit 7 goes to the carry, case 0 all the same
      v.push_back(c);
    }
    const struct {
      const char *name;
      uint8_t side_byte, side_bits;
      uint16_t slot;
    } side_rows[] = {
        {"byte +$9D bit 7", 0x80, 0x80, 3},
        {"team byte bit 7 clear", 0x00, 0x7F, 3},
        {"goalkeeper", 0x00, 0x80, 0},
        {"the hand-over", 0x00, 0x81, 3},
    };
    for (const auto &r : side_rows) {
      w = World{};
      w.side_byte = r.side_byte;
      w.side_bits = r.side_bits;
      w.slot = r.slot;
      Case c = on_page8(r.name, 0x84E043, w);
      c.a = 0x5AC3;
      v.push_back(c);
      v.push_back(on_page8(r.name, 0x84CBE9, w));
      v.push_back(on_page8(r.name, 0x84CB60, w, false));
    }
    // The target position, with the outfield change off and on.
    for (uint16_t flags : {0x0000, 0x0001}) {
      w = World{};
      w.flags = flags;
      v.push_back(on_page("C631 the point in X and Y", 0x84C631, w, 0x0042, 0x0100, 0x0050));
      v.push_back(with_outfield_change(on_page("C631 with the outfield change", 0x84C631, w, 0x0042, 0x0100, 0x0050),
                                       flags ? 0x04C63D : 0x04C638));
      const struct {
        const char *name;
        uint16_t team_number, control, view_y, line_far, ref_y;
      } rows[] = {
          {"C5CE zero selection: goal centre", 0x0200, 0x0000, 0x0100, 0x0100, 0x0000},
          {"C5CE band low edge", 0x0000, 0x0000, 0x0380, 0x0100, 0x0000},
          {"C5CE band high edge", 0x0000, 0x0000, 0x047F, 0x0100, 0x0000},
          {"C5CE below the band, touchline 0", 0x0000, 0x0000, 0x037F, 0x0100, 0x8000},
          {"C5CE above the band, far touchline", 0x0000, 0x0000, 0x0480, 0x0100, 0x0010},
          {"C5CE control bit 14, own y", 0x0400, 0x4000, 0x0400, 0x0F00, 0x0000},
          {"C5CE line past $12B4 wraps", 0x0600, 0x4000, 0x0123, 0xFF80, 0x0000},
      };
      for (const auto &r : rows) {
        w.team_number = r.team_number;
        w.control = r.control;
        w.view_y = r.view_y;
        w.line_far_own = r.line_far;
        w.ref_y = r.ref_y;
        v.push_back(on_page(r.name, 0x84C5CE, w));
        v.push_back(with_outfield_change(on_page(r.name, 0x84C5CE, w), flags ? 0x04C63D : 0x04C638));
      }
    }
    // The opponent-ahead test and its offsets.
    const struct {
      const char *name;
      uint16_t ahead_on, opp_a, line_far_other, heading;
    } ahead_rows[] = {
        {"C67D test off", 0, 0x1300, 0x0100, 3},        {"C67D +$EC, near table", 1, 0x1300, 0x01BF, 3},
        {"C67D +$C0, far table", 1, 0x0000, 0x01C0, 5}, {"C67D heading 0", 1, 0x1300, 0x0100, 0},
        {"C67D heading 7, far", 1, 0x1300, 0x0800, 7},
    };
    for (const auto &r : ahead_rows) {
      w = World{};
      w.ahead_on = r.ahead_on;
      w.opp_a = r.opp_a;
      w.line_far_other = r.line_far_other;
      w.heading = r.heading;
      v.push_back(on_page(r.name, 0x84C67D, w, 0x1111, 0x2222, 0x3333));
    }
    v.push_back(on_page("E94E record 3 of $D007", 0x84E94E, World{}, 3, 0, 0xD007));
    v.push_back(on_page("E94E record 6 of $D027", 0x84E94E, World{}, 6, 0, 0xD027));
    // The run heading: past the line (corner) or the target choice, with or
    // without the opponent test, near the touchlines and the own goal line.
    const struct {
      const char *name;
      uint16_t line, ahead_on, idle, view_x, view_y, flags;
    } heading_rows[] = {
        {"BC2D corner", 0x0001 | (0x0090 << 1), 1, 0x0003, 0x0500, 0x0280, 0},
        {"BC2D target choice, opponent test", 0x0000, 1, 0x0007, 0x0500, 0x0280, 0},
        {"BC2D target choice, no opponent test", 0x0000, 0, 0x000C, 0x0500, 0x0280, 0},
        {"BC2D near the far touchline", 0x0000, 0, 0x0001, 0x0500, 0x07F0, 0},
        {"BC2D near the own goal line", 0x0000, 0, 0x0002, 0x0040, 0x0010, 0},
        {"BC2D mirrored, near its goal line", 0x0000, 1, 0x0005, 0x0FC0, 0x0400, 1},
    };
    for (const auto &r : heading_rows) {
      for (bool formation : {false, true}) {  // the second world lets the outfield change act
        w = World{};
        w.formation = formation;
        if (formation) {
          w.width = 0x0400;
          w.half_width = 0x0200;
        }
        w.line = r.line;
        w.ahead_on = r.ahead_on;
        w.idle = r.idle;
        w.view_x = r.view_x;
        w.view_y = r.view_y;
        w.flags = r.flags;
        w.team_number = 0x0000;
        v.push_back(on_page(r.name, 0x84BC2D, w));
        v.push_back(with_outfield_change(on_page(r.name, 0x84BC2D, w), r.flags ? 0x04C63D : 0x04C638));
      }
    }
    // The one-shot continuation: none, dropped for the restarting player
    // while play is stopped, run (compared where it starts).
    w = World{};
    v.push_back(on_page("B9D7 no continuation", 0x84B9D7, w));
    w.resume = (uint16_t)kResumeAt;
    w.play_hold = 0;
    w.restart_player = behaviour_world::kPage;
    v.push_back(on_page("B9D7 dropped for the restarting player", 0x84B9D7, w));
    w.restart_player = 0x0900;
    {
      Case c = on_page("B9D7 runs for another player", 0x84B9D7, w);
      c.stop = kResumeAt;
      v.push_back(c);
      w.play_hold = 1;
      w.restart_player = behaviour_world::kPage;
      c = on_page("B9D7 runs while play goes on", 0x84B9D7, w);
      c.stop = kResumeAt;
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// $84:D1EE lies in the reading of $84:D1EB (the jump's operand) but runs
// whole in the interpreter, so no native block of its own can be probed; the
// case-0 dispatch above runs it, and the canary tests call it alone.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  expect_every_variant_has_a_case(cases(), {0x04D1EE});
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
