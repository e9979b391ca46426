// The ball-state machine's per-frame side against the interpreter on the
// same bytes (the fixture: tests/support/interp_match.h): the dispatcher,
// the sixteen handlers, the kick marks, the rolling tail and height step,
// the reloads, the decay and the shared steps, at both widths where the
// game has both.
#include <functional>
#include <vector>

#include "tests/recomp_ball_states/states_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using states_cart::Ball;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    const auto covered = [](uint32_t at) { return all_readings().covered(at); };
    states_cart::put(put, covered);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

template <typename F>
std::function<void(uint8_t *)> ball(F tweak) {
  Ball b;
  tweak(b);
  return [b](uint8_t *w) { states_cart::put_ball(w, b); };
}

// Handlers and the marks' clears: JSL from bank $80; `wide` 0 for 8-bit.
Case far(const char *name, uint32_t target, std::function<void(uint8_t *)> setup, int wide = 1, uint16_t a = 0x0003,
         bool decimal = false) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, 0x0400, 0x5678, std::move(setup)};
  c.decimal = decimal;
  return c;
}

// The steps: JSR from bank $83 with X = $0400.
Case near83(const char *name, uint32_t target, std::function<void(uint8_t *)> setup, int wide = 1,
            uint16_t a = 0x1111, uint16_t y = 0x5678, bool decimal = false) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, 0x0400, y, std::move(setup)};
  c.near = true;
  c.caller = 0x83FF00;
  c.decimal = decimal;
  return c;
}

const auto kIdle = [](Ball &) {};

// A landing at rest: the height step's dispatcher $83:956E (native) jumps to
// the stand-in entry handler of state 1, which no reading holds: compared at
// its entry.
Case at_rest(Case c) {
  c.stop = 0x83FD00;
  return c;
}

// The 8-bit dispatch stores one byte into $0000 and jumps through the word
// whose high byte $0001 keeps: $92 makes it a handler.
void high92(uint8_t *w) {
  states_cart::put_ball(w, Ball{});
  w[0x0001] = 0x92;
}

const std::vector<Case> &dispatch_cases() {
  static const std::vector<Case> v = {
      far("90E6 state 0", 0x8390E6, ball([](Ball &b) { b.state = 0; })),
      far("90E6 state 2 kicked", 0x8390E6, ball([](Ball &b) { b.state = 2, b.marks = 0x0008, b.height = 0xFFC00000; })),
      far("90E6 state 6 rolling", 0x8390E6, ball([](Ball &b) { b.state = 6, b.height = 0, b.lift = 0; })),
      far("90E6 state 12 idle", 0x8390E6, ball([](Ball &b) { b.state = 12; })),
      far("90E6 state 30", 0x8390E6, ball([](Ball &b) { b.state = 30; })),
      // 8-bit: the low byte of A picks the entry, X = 0.
      far("90E6 8-bit entry 12", 0x8390E6, high92, 0, 0x000C),
      far("90E6 8-bit entry 13", 0x8390E6, high92, 0, 0x000D),
  };
  return v;
}

const std::vector<Case> &handler_cases() {
  static std::vector<Case> v;
  if (!v.empty()) return v;
  const uint32_t plain[] = {0x839137, 0x83913E, 0x839286, 0x8392C8, 0x8392CE, 0x8392CF, 0x8392D9, 0x8392E0};
  for (uint32_t h : plain) {
    v.push_back(far("plain in the air", h, ball(kIdle)));
    v.push_back(far("plain landing", h, ball([](Ball &b) { b.height = 0xFFFF8000, b.lift = 0x00002000; })));
    v.push_back(far("plain 8-bit", h, ball(kIdle), 0));
  }
  for (uint32_t h : {0x839216u, 0x839224u}) {
    v.push_back(far("hang counting", h, ball([](Ball &b) { b.countdown = 0x0010; })));
    v.push_back(far("hang count 0", h, ball([](Ball &b) { b.countdown = 0; })));
    v.push_back(far("hang count $8000", h, ball([](Ball &b) { b.countdown = 0x8000; })));
    v.push_back(far("hang 8-bit", h, ball(kIdle), 0));
  }
  return v;
}

const std::vector<Case> &kick_cases() {
  static const std::vector<Case> v = {
      far("9145 clearance 48 up", 0x839145, ball([](Ball &b) { b.clearance = 0x0080, b.height = 0xFFD00000, b.lift = 0; })),
      far("9145 clearance 49 up", 0x839145,
          ball([](Ball &b) { b.clearance = 0x0100, b.height = 0xFFCF0000, b.lift = 0, b.marks = 0xFFFF; })),
      far("9145 clearance on the ground", 0x839145,
          ball([](Ball &b) { b.clearance = 0x0180, b.height = 0, b.lift = 0xFFFC0000; })),
      far("9145 no requests", 0x839145, ball([](Ball &b) { b.play_end = 4, b.marks = 0x060C, b.clearance = 0x0040; })),
      far("9145 wing 41 up", 0x839145, ball([](Ball &b) { b.marks = 0x0408, b.height = 0xFFD70000, b.lift = 0; })),
      far("9145 cross 41 up", 0x839145, ball([](Ball &b) { b.marks = 0x0008, b.height = 0xFFD70000, b.lift = 0; })),
      far("9145 cross 40 up", 0x839145, ball([](Ball &b) { b.marks = 0x0004, b.height = 0xFFD80000, b.lift = 0; })),
      at_rest(far("9145 cross below the line", 0x839145, ball([](Ball &b) { b.marks = 0x0004, b.height = 0x00010000, b.lift = 0; }))),
      far("9145 no marks", 0x839145, ball([](Ball &b) { b.marks = 0xF803, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 zone 40 up", 0x839145, ball([](Ball &b) { b.marks = 0x0010, b.height = 0xFFD80000, b.lift = 0; })),
      at_rest(far("9145 zone below the line", 0x839145, ball([](Ball &b) { b.marks = 0x0010, b.height = 0x00010000, b.lift = 0; }))),
      far("9145 zone bit 4", 0x839145, ball([](Ball &b) { b.marks = 0x0010, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 zone bit 5", 0x839145, ball([](Ball &b) { b.marks = 0x0020, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 zone bit 6", 0x839145, ball([](Ball &b) { b.marks = 0x0040, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 zone bit 7", 0x839145, ball([](Ball &b) { b.marks = 0x008C, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 zone bit 9", 0x839145, ball([](Ball &b) { b.marks = 0x0200, b.height = 0xFFC00000, b.lift = 0; })),
      far("9145 8-bit", 0x839145, ball([](Ball &b) { b.marks = 0xFFFF, b.clearance = 0xFFFF; }), 0),
      far("9168 landing clear", 0x839168, ball([](Ball &b) { b.marks = 0xFFFF, b.clearance = 0xFFFF; })),
      far("9168 8-bit", 0x839168, ball([](Ball &b) { b.marks = 0xFFFF, b.clearance = 0xFFFF; }), 0),
      far("9199 marks clear", 0x839199, ball([](Ball &b) { b.marks = 0xFFFF; })),
      far("9199 8-bit", 0x839199, ball([](Ball &b) { b.marks = 0xFFFF; }), 0),
      far("91EC zone clear", 0x8391EC, ball([](Ball &b) { b.marks = 0xFFFF; })),
      far("91EC 8-bit", 0x8391EC, ball([](Ball &b) { b.marks = 0xFFFF; }), 0),
  };
  return v;
}

// The rolling ball on the ground (height 0, no vertical motion) unless a
// case lifts it.
const auto kRolling = [](Ball &b) { b.height = 0, b.lift = 0; };

const std::vector<Case> &rolling_cases() {
  static std::vector<Case> v;
  if (!v.empty()) return v;
  for (uint32_t h : {0x8391F6u, 0x83928Du, 0x8392A9u}) {
    v.push_back(far("bounce frame", h, ball([](Ball &b) { b.row = 1; })));
    v.push_back(far("roll counting", h, ball([](Ball &b) { kRolling(b), b.countdown = 3; })));
    v.push_back(far("roll decay", h, ball([](Ball &b) { kRolling(b), b.countdown = 0; })));
    v.push_back(far("roll stop", h, ball([](Ball &b) { kRolling(b), b.countdown = 0, b.vx = 0x00000FFF, b.vy = 0xFFFFF001; })));
    v.push_back(far("roll landing", h, ball([](Ball &b) { b.height = 0xFFFF8000, b.lift = 0x00008000; })));
    v.push_back(far("bounce 8-bit", h, ball([](Ball &b) { b.row = 1; }), 0));
    v.push_back(far("roll 8-bit", h, ball(kRolling), 0));
    v.push_back(far("roll 8-bit landing", h, ball([](Ball &b) { b.height = 0xFFFF8000, b.lift = 0x00008000; }), 0));
  }
  for (uint32_t h : {0x83922Fu, 0x839240u}) {
    v.push_back(far("roll counting", h, ball([](Ball &b) { kRolling(b), b.countdown = 3; })));
    v.push_back(far("roll reload", h, ball([](Ball &b) { kRolling(b), b.countdown = 0; })));
    v.push_back(far("roll reload option 2", h, ball([](Ball &b) { kRolling(b), b.countdown = 0, b.option = 2; })));
    v.push_back(far("roll stop", h, ball([](Ball &b) { kRolling(b), b.countdown = 0, b.vx = 0, b.vy = 0; })));
    v.push_back(far("roll in the air", h, ball([](Ball &b) { b.height = 0xFFFE0000, b.lift = 0x00008000; })));
    v.push_back(far("roll landing", h, ball([](Ball &b) { b.height = 0xFFFF8000, b.lift = 0x00008000, b.countdown = 0; })));
    v.push_back(far("roll decimal", h, ball([](Ball &b) { kRolling(b), b.countdown = 0, b.vx = 0x00991999; }), 1, 3, true));
    v.push_back(far("roll 8-bit", h, ball([](Ball &b) { kRolling(b), b.vx = 0x00040000, b.vy = 0x00040000; }), 0));
  }
  return v;
}

const std::vector<Case> &step_cases() {
  static const std::vector<Case> v = {
      // The countdown reloads.
      near83("927B option 0", 0x83927B, ball(kIdle)),
      near83("927B option 3", 0x83927B, ball([](Ball &b) { b.option = 3; })),
      near83("927B 8-bit", 0x83927B, ball([](Ball &b) { b.option = 2; }), 0),
      near83("92E7 fast integer", 0x8392E7, ball([](Ball &b) { b.vx = 0x00030000; })),
      near83("92E7 fast negative", 0x8392E7, ball([](Ball &b) { b.vx = 0xFFFD0000; })),
      near83("92E7 slow", 0x8392E7, ball([](Ball &b) { b.vx = 0x0002BFFF, b.vy = 0xFFFF0000; })),
      near83("92E7 fast fraction", 0x8392E7, ball([](Ball &b) { b.vx = 0x0000C000; })),
      near83("92E7 -0.75", 0x8392E7, ball([](Ball &b) { b.vx = 0xFFFF4000, b.vy = 0x00050000; })),
      near83("92E7 8-bit", 0x8392E7, ball(kIdle), 0),
      near83("932A negative", 0x83932A, [](uint8_t *w) { put16(w, 0x0000, 0x4000); }, 1, 0xFFFF),
      // The decay.
      near83("933B both", 0x83933B, ball([](Ball &b) { b.vx = 0x00030003, b.vy = 0xFFFFD000; })),
      near83("933B zeros", 0x83933B, ball([](Ball &b) { b.vx = 0, b.vy = 0; })),
      near83("933B small", 0x83933B, ball([](Ball &b) { b.vx = 0x00001000, b.vy = 0xFFFFF001; })),
      near83("933B 8-bit", 0x83933B, ball([](Ball &b) { b.vx = 0x00000000, b.vy = 0x01000080; }), 0),
      near83("935C zero", 0x83935C, nullptr, 1, 0x0000, 0x0000),
      near83("935C 0.0FFF", 0x83935C, nullptr, 1, 0x0000, 0x0FFF),
      near83("935C 0.1000", 0x83935C, nullptr, 1, 0x0000, 0x1000),
      near83("935C 0.2FFF", 0x83935C, nullptr, 1, 0x0000, 0x2FFF),
      near83("935C 0.3000", 0x83935C, nullptr, 1, 0x0000, 0x3000),
      near83("935C 1.0", 0x83935C, nullptr, 1, 0x0001, 0x0000),
      near83("935C 3.0003", 0x83935C, nullptr, 1, 0x0003, 0x0003),
      near83("935C -0.0FFF", 0x83935C, nullptr, 1, 0xFFFF, 0xF001),
      near83("935C -0.2FFF", 0x83935C, nullptr, 1, 0xFFFF, 0xD001),
      near83("935C -0.3000", 0x83935C, nullptr, 1, 0xFFFF, 0xD000),
      near83("935C -1.0", 0x83935C, nullptr, 1, 0xFFFF, 0x0000),
      near83("935C $8000.0000", 0x83935C, nullptr, 1, 0x8000, 0x0000),
      near83("935C decimal", 0x83935C, nullptr, 1, 0x0019, 0x9999, true),
      near83("935C 8-bit", 0x83935C, nullptr, 0, 0x0005, 0x0000),
      near83("937C", 0x83937C, [](uint8_t *w) { put16(w, 0x0000, 0x0001), put16(w, 0x0002, 0x8000); }),
      near83("937C 8-bit", 0x83937C, [](uint8_t *w) { put16(w, 0x0000, 0x0001), put16(w, 0x0002, 0x8000); }, 0),
      near83("93A5", 0x8393A5, [](uint8_t *w) { put16(w, 0x0000, 0x0003), put16(w, 0x0002, 0x0003); }),
      near83("93A5 8-bit", 0x8393A5, [](uint8_t *w) { put16(w, 0x0000, 0x0303), put16(w, 0x0002, 0x0107); }, 0),
      // The shared steps.
      near83("941F on the ground", 0x83941F, ball([](Ball &b) { b.height = 0, b.lift = 0; })),
      near83("941F launched", 0x83941F, ball([](Ball &b) { b.height = 0, b.lift = 0xFFFC0000; })),
      near83("941F fraction up", 0x83941F, ball([](Ball &b) { b.height = 0x00000001, b.lift = 0; })),
      near83("941F carry", 0x83941F, ball([](Ball &b) { b.lift = 0xFFFFF000; })),
      near83("941F decimal", 0x83941F, ball([](Ball &b) { b.lift = 0x00018999, b.gravity = 0x1999; }), 1, 0x1111, 0x5678,
             true),
      near83("941F 8-bit", 0x83941F, ball(kIdle), 0, 0x1187),
      near83("942E", 0x83942E, ball([](Ball &b) { b.lift = 0xFFFFF000; })),
      near83("943D state 14", 0x83943D, ball([](Ball &b) { b.state = 14; })),
      near83("943D at rest", 0x83943D, ball([](Ball &b) { b.height = 0, b.lift = 0; })),
      near83("943D lands", 0x83943D, ball([](Ball &b) { b.height = 0xFFFF8000, b.lift = 0x00006000; })),
      near83("943D in the air", 0x83943D, ball([](Ball &b) { b.height = 0xFFFE0000, b.lift = 0xFFFF0000; })),
      near83("9497", 0x839497, ball(kIdle)),
      near83("93F2 -1.0", 0x8393F2, ball([](Ball &b) { b.vy = 0xFFFF0000; })),
      near83("93F2 -0.0001", 0x8393F2, ball([](Ball &b) { b.vy = 0xFFFFFFFF; })),
      near83("93F2 3.0001", 0x8393F2, ball([](Ball &b) { b.vy = 0x00030001; })),
      near83("93F2 $8000.0000", 0x8393F2, ball([](Ball &b) { b.vy = 0x80000000; })),
  };
  return v;
}

// $83:946E hands over at $83:947F with its pushed byte on the stack: both
// runs are compared there.
Case x946e() {
  Case c = near83("946E 8-bit", 0x83946E, [](uint8_t *w) {
    put16(w, 0x00A6, 0x0530);
    w[0x0530 & 0xFF] = 0;
    w[0x005E] = 0x2D;  // the byte at D + X + $2E with X = $30
    w[0x0029] = 0x41;
  }, 0, 0x1234);
  c.stop = 0x83947F;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all;
    for (const auto *part : {&dispatch_cases(), &handler_cases(), &kick_cases(), &rolling_cases(), &step_cases()})
      for (const Case &c : *part) all.push_back(c);
    all.push_back(x946e());
    return all;
  }();
  return v;
}

}  // namespace
