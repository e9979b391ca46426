// The player steps of bank $98, the secondary object's animated tile and
// the byte-width entries against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on the cartridge of
// players_cart.h. Variants that hand over inside 16-bit code read at 8 bits
// are compared at their hand-over (the bytes past it are the interpreter's).
#include <set>
#include <vector>

#include "tests/recomp_replay_players/players_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using players_cart::Player;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const players_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
      cart.put(at, b.data(), b.size());
    };
    players_cart::put(put, [](uint32_t at) { return all_readings().covered(at); });
    // The carried ball's step has no native body yet: a stand-in that
    // counts its calls.
    if (!all_readings().covered(0x83F43E)) put(0x83F43E, {0xEE, 0x30, 0x1F, 0x6B});  // INC $1F30; RTL
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

constexpr uint16_t kPage = players_cart::kPage;
constexpr uint32_t kNearCaller = 0x988000;  // a JSR from bank $98, clear of the readings

// A case on the player's page.
Case on_page(const char *name, uint32_t target, int m, Player p, uint32_t stop = 0,
             std::function<void(uint8_t *)> more = nullptr) {
  Case c{name, target, m, m, 0x1234, 0x0005, 0x0009, [p, more](uint8_t *w) {
           players_cart::put_player(w, p);
           // Pointers the 8-bit readings go through: [$FC],Y, ($D0,X), ($B9),
           // [$22] and the word at S+$22, all into work RAM.
           put16(w, kPage + 0xFC, 0x1E00);
           w[kPage + 0xFE] = 0x7E;
           for (int k = 0; k < 0x10; k += 2) put16(w, kPage + 0xD0 + k, (uint16_t)(0x1E10 + k));
           put16(w, kPage + 0xB9, 0x1E20);
           put16(w, kPage + 0x22, 0x1E30);
           w[kPage + 0x24] = 0x7E;
           put16(w, 0x01CE, 0x1E40);
           if (more) more(w);
         }};
  c.d = kPage;
  c.stop = stop;
  return c;
}
Case near(Case c) {
  c.near = true;
  c.caller = kNearCaller;
  return c;
}
Case with_carry(Case c) {
  c.carry = true;
  return c;
}

Player ball_at(uint16_t height, uint16_t speed) {
  Player p;
  p.ball_height = height;
  p.ball_speed = speed;
  return p;
}
Player counting(uint16_t countdown, uint16_t timer = 3) {
  Player p;
  p.countdown = countdown;
  p.timer = timer;
  return p;
}
Player line(uint16_t flags, uint16_t x, uint16_t line_x, uint16_t ball_y) {
  Player p;
  p.flags = flags;
  p.pitch_x = x;
  p.ball_pitch_y = ball_y;
  p.pending = line_x;  // stored at the line word below
  return p;
}
Case line_case(const char *name, int m, uint16_t flags, uint16_t x, uint16_t line_x, uint16_t ball_y,
               uint32_t stop = 0) {
  Player p = line(flags, x, line_x, ball_y);
  p.pending = 0;
  return on_page(name, 0x98FE5B, m, p, stop, [line_x](uint8_t *w) { put16(w, 0x00F8 + 4, line_x); });
}
// The secondary object's tile counter and the budget.
Case tile_case(const char *name, int m, uint16_t counter, uint16_t count, uint16_t limit, uint16_t offset,
               uint32_t stop = 0) {
  Case c{name, 0x98FDC4, m, m, 0, 0, 0, [=](uint8_t *w) {
           put16(w, 0x05A0 + 0x5C, counter);
           put16(w, 0x05A0 + 0x5E, offset);
           put16(w, 0x11E0, count);
           put16(w, 0x11E2, limit);
           put16(w, 0x0048, 0x3200);
         }};
  c.d = 0x05A0;
  c.stop = stop;
  return c;
}
// The holder test's pages.
Case holder_case(const char *name, uint16_t restart, uint16_t pending, uint32_t stop = 0) {
  Player p;
  p.restart = restart;
  p.pending = pending;
  return on_page(name, 0x98FE8D, 1, p, stop);
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> v;
    // The animated tile.
    v.push_back(tile_case("FDC4 counter to 8", 0, 0x0007, 0, 3, 2));
    v.push_back(tile_case("FDC4 counter to $18", 0, 0x0017, 2, 3, 6));
    v.push_back(tile_case("FDC4 counter to 3", 0, 0x0002, 0, 3, 0));
    v.push_back(tile_case("FDC4 counter $FFFF wraps to 0", 0, 0xFFFF, 1, 3, 4));
    v.push_back(tile_case("FDC4 budget spent", 0, 0x0007, 3, 3, 0));
    v.push_back(tile_case("FDC4 count above the limit", 0, 0x0007, 5, 3, 0));
    v.push_back(tile_case("FDC4 8-bit spent", 1, 0x0007, 3, 3, 0));
    v.push_back(tile_case("FDC4 8-bit room", 1, 0x0007, 0, 3, 0, 0x98FDD2));
    // The steering: chase values below 5 and from 5 up, both turn values.
    for (uint16_t bx : {0x0420, 0x0300, 0x0500, 0x03F0}) {
      for (uint16_t heading : {0x0012, 0x0030, 0x0005}) {
        Player p;
        p.ball_x = bx;
        p.ball_heading = heading;
        p.turn_ref = (uint16_t)(bx >> 4);
        v.push_back(on_page("FE0F steer", 0x98FE0F, 0, p));
      }
    }
    {
      Player p;
      p.restart = 0x0700;  // the ball's heading from another player's facing
      v.push_back(on_page("FE0F steer, a restart player", 0x98FE0F, 0, p, 0, [](uint8_t *w) {
        put16(w, 0x0760, 0x0000);
        put16(w, 0x072E, 0x0003);
      }));
    }
    v.push_back(on_page("FE0F 8-bit", 0x98FE0F, 1, Player{}, 0x98FE11));
    // The line check: behind, on the line, near and far past it, reversed,
    // the ball band's edges.
    v.push_back(line_case("FE5B behind", 0, 0, 0x0100, 0x0140, 0x0400));
    v.push_back(line_case("FE5B on the line, ball in the band", 0, 0, 0x0140, 0x0140, 0x0400));
    v.push_back(line_case("FE5B $7F past, ball at the band's top", 0, 0, 0x01BF, 0x0140, 0x0400 + 0xC0));
    v.push_back(line_case("FE5B $7F past, ball at the band's bottom", 0, 0, 0x01BF, 0x0140, 0x0400 - 0xC0));
    v.push_back(line_case("FE5B $80 past", 0, 0, 0x01C0, 0x0140, 0x0000));
    v.push_back(line_case("FE5B reversed", 0, 1, 0x0100, 0x0140, 0x0400));
    v.push_back(line_case("FE5B reversed, behind", 0, 1, 0x0180, 0x0140, 0x0400));
    v.push_back(line_case("FE5B 8-bit behind", 1, 0, 0x0100, 0x0140, 0x0400));
    v.push_back(line_case("FE5B 8-bit reversed behind", 1, 1, 0x0180, 0x0140, 0x0400));
    v.push_back(line_case("FE5B 8-bit past", 1, 0, 0x0150, 0x0140, 0x0400, 0x98FE78));
    // The holder test.
    v.push_back(holder_case("FE8D no player", 0x0000, 0x0000));
    v.push_back(holder_case("FE8D pages with a zero low byte", 0x0700, 0x0500));
    v.push_back(holder_case("FE8D the player", 0x1000, 0x0000, 0));
    v.push_back(holder_case("FE8D the pending page is the player", 0x0000, 0x0000, 0));
    v.push_back(holder_case("FE8D another page", 0x07A0, 0x0000, 0x98FEA9));
    v.push_back(holder_case("FE8D the pending page", 0x0000, 0x1040, 0x98FEA9));
    {
      Case c = holder_case("FE8D the player, low byte $40", 0x0740, 0x0000);
      c.d = 0x0640;
      v.push_back(c);
    }
    // The cup's flag step.
    v.push_back(on_page("FC0F flags", 0x98FC0F, 1, Player{}, 0x98FC1C, [](uint8_t *w) {
      w[kPage + 0x6E] = 0x35;
      w[kPage + 0xD0] = 0x0C;
      w[kPage + 0xAD] = 0xFF;
    }));
    v.push_back(on_page("FC0F no flags", 0x98FC0F, 1, Player{}, 0x98FC1C));
    // The ball at the feet (JSR).
    {
      Player p;
      p.restart = kPage;
      v.push_back(near(on_page("FC41 the holder", 0x98FC41, 0, p)));
      v.push_back(near(on_page("FC41 8-bit the holder", 0x98FC41, 1, p)));
      p.restart = 0x0500;
      v.push_back(near(on_page("FC41 another player", 0x98FC41, 0, p)));
      v.push_back(near(on_page("FC41 8-bit, low bytes both 0", 0x98FC41, 1, p)));
      p.restart = 0x0520;
      v.push_back(near(on_page("FC41 8-bit another low byte", 0x98FC41, 1, p)));
    }
    // The receiving player's action by the ball's height.
    for (uint16_t h : {0xFFFA, 0xFFF9, 0x0000, 0x8000, 0x7FFA}) {
      Player p = ball_at(h, 0);
      p.restart = kPage;
      v.push_back(on_page("FC4C", 0x98FC4C, 0, p));
    }
    v.push_back(on_page("FC4C not the holder", 0x98FC4C, 0, ball_at(0xFFF0, 0)));
    v.push_back(on_page("FC4C 8-bit", 0x98FC4C, 1, ball_at(0xFFF0, 0), 0x98FC58));
    v.push_back(on_page("FC6F 8-bit", 0x98FC6F, 1, Player{}));
    // Waiting for the ball, and the turn steps.
    v.push_back(on_page("FC78 ball rising", 0x98FC78, 1, ball_at(0xFFF0, 0xFFFE)));
    v.push_back(on_page("FC78 ball falling, counting", 0x98FC78, 1, ball_at(0xFFF0, 0x0002)));
    v.push_back(on_page("FC89 counting, the frame runs", 0x98FC89, 1, counting(2)));
    v.push_back(on_page("FC89 countdown 0 wraps", 0x98FC89, 1, counting(0)));
    v.push_back(on_page("FC89 the countdown runs out", 0x98FC89, 1, counting(1), 0x85F400));
    v.push_back(on_page("FC89 the next frame", 0x98FC89, 1, counting(2, 1), 0x98FCA6));
    // The carried ball's step.
    auto pads = [](uint8_t held, uint8_t mask) {
      return [held, mask](uint8_t *w) {
        put16(w, 0x0088, 0x0002);
        w[0x0014] = held;
        w[0x001A] = mask;
      };
    };
    v.push_back(on_page("FCF5 no pad bit, ball down", 0x98FCF5, 1, ball_at(0x0000, 0x0000), 0x85EED0,
                        pads(0x10, 0x01)));
    v.push_back(on_page("FCF5 no pad bit, ball rising", 0x98FCF5, 1, ball_at(0x0000, 0x00F0), 0, pads(0x10, 0x01)));
    v.push_back(on_page("FCF5 no pad bit, ball up", 0x98FCF5, 1, ball_at(0x00F0, 0x0000), 0, pads(0x10, 0x01)));
    v.push_back(on_page("FCF5 pad bit, ball rising", 0x98FCF5, 1, ball_at(0x0000, 0x0080), 0, pads(0x11, 0x01)));
    v.push_back(on_page("FCF5 pad bit, counting", 0x98FCF5, 1, ball_at(0x0000, 0x0000), 0, pads(0x11, 0x01)));
    {
      Player p = ball_at(0x0000, 0x0000);
      p.countdown = 1;
      v.push_back(on_page("FCF5 pad bit, countdown out", 0x98FCF5, 1, p, 0x98FD1A, pads(0x11, 0x01)));
    }
    // The phase countdown and its ball reset.
    v.push_back(on_page("FD3D counting", 0x98FD3D, 1, counting(2)));
    v.push_back(on_page("FD3D countdown 0 wraps", 0x98FD3D, 1, counting(0)));
    v.push_back(on_page("FD3D runs out", 0x98FD3D, 1, counting(1), 0x85F412));
    for (uint16_t src : {0x0041, 0x0080, 0x003F}) {
      Player p;
      p.target_src = src;
      v.push_back(near(on_page("FDB0", 0x98FDB0, 1, p)));
    }
    // The countdown steps and the action starts.
    v.push_back(on_page("FEF6 counting", 0x98FEF6, 1, counting(2)));
    v.push_back(on_page("FEF6 runs out", 0x98FEF6, 1, counting(1)));
    v.push_back(on_page("FEF6 countdown 0 wraps", 0x98FEF6, 1, counting(0)));
    v.push_back(on_page("FF30 runs out", 0x98FF30, 1, counting(1)));
    v.push_back(on_page("FF30 counting, on into FEE0", 0x98FF30, 1, counting(2), 0x98FEE9));
    v.push_back(on_page("FEE0", 0x98FEE0, 1, Player{}, 0x98FEE9));
    v.push_back(on_page("FF02", 0x98FF02, 1, Player{}, 0x98FF10, [](uint8_t *w) { w[0x08A8] = 0x00; }));
    // The byte-width entries.
    v.push_back(on_page("F691", 0x98F691, 1, Player{}, 0x98F694));
    v.push_back(on_page("F703 team 1", 0x98F703, 1, Player{}, 0x98F713, [](uint8_t *w) {
      w[0x1700] = 0;
      w[0x0DA4] = 0x08;
      w[0x0EA4] = 0x00;
    }));
    v.push_back(on_page("F703 team 2", 0x98F703, 1, Player{}, 0x98F713, [](uint8_t *w) {
      w[0x1700] = 0x40;
      w[0x0DA4] = 0x08;
      w[0x0EA4] = 0x00;
    }));
    v.push_back(on_page("F71C", 0x98F71C, 1, Player{}, 0x80A328));
    v.push_back(on_page("F8E3", 0x98F8E3, 1, Player{}, 0x98F8F7));
    v.push_back(on_page("F8F0", 0x98F8F0, 1, Player{}, 0x98F8F7));
    v.push_back(on_page("F95F", 0x98F95F, 1, Player{}, 0x98F969));
    v.push_back(on_page("F9A3 carry clear", 0x98F9A3, 1, Player{}, 0x98F9CB));
    v.push_back(with_carry(on_page("F9A3 carry set", 0x98F9A3, 1, Player{}, 0x98F9B6)));
    v.push_back(on_page("F9B1", 0x98F9B1, 1, Player{}, 0x98F9B6));
    v.push_back(on_page("F9F8", 0x98F9F8, 1, Player{}, 0x98F969));
    for (Case &c : v) c.a = c.m ? 0x0012 : c.a;  // the block moves' count: C = $00xx + 1 bytes
    return v;
  }();
  return v;
}

}  // namespace

namespace {
// Between them the cases reach every block of the steps natively, but for
// the turn step after $98:FC94: the animation step leaves Z set only when
// its timer runs out, and its 8-bit reading then hands over, so the
// interpreter runs the rest in both runs (the edge tests run it natively).
TEST_F(InterpMatchTest, CasesReachEveryBlock) {
  std::set<uint32_t> seen;
  for (const Case &c : cases()) {
    const Snapshot n = run(c, true, {});
    seen.insert(n.rec.sites.begin(), n.rec.sites.end());
  }
  for (uint32_t site : {0x18FDCCu, 0x18FDD5u, 0x18FE0Eu, 0x18FE35u, 0x18FE40u, 0x18FE4Du, 0x18FE50u, 0x18FE62u,
                        0x18FE6Au, 0x18FE6Cu, 0x18FE74u, 0x18FE7Bu, 0x18FE8Bu, 0x18FE8Cu, 0x18FE95u, 0x18FE9Au,
                        0x18FE9Cu, 0x18FEA0u, 0x18FEA2u, 0x18FC47u, 0x18FC4Bu, 0x18FC57u, 0x18FC68u, 0x18FC72u,
                        0x18FC88u, 0x18FC80u, 0x18FC90u, 0x18FC94u, 0x18FD00u,
                        0x18FD09u, 0x18FD18u, 0x18FD2Du, 0x18FD32u, 0x18FD37u, 0x18FD2Bu, 0x18FDAFu, 0x18FD41u,
                        0x18FEFAu, 0x18FF00u, 0x18FF34u, 0x18FF3Du, 0x18FEE7u, 0x18FF09u, 0x18F70Eu, 0x18F711u,
                        0x18F9C9u, 0x18F9A7u, 0x18FA0Bu}) {
    EXPECT_TRUE(seen.count(site)) << "no case reaches $" << std::hex << site;
  }
}
}  // namespace
