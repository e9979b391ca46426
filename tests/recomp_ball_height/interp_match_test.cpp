// The end-line exit step with its companions, and the height step with the
// contact damping, against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), on the reading's image and on one whose
// zone operands a stadium profile has rewritten.
#include <functional>
#include <vector>

#include "tests/recomp_ball_cycle/damping_cart.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using height_cart::Drop;
using height_cart::Exit;

// Declared ahead because the test bodies below call both lists, while their definitions need the
// setup helpers that come later. Each list is built on its first call.
const std::vector<Case> &cases();
const std::vector<Case> &patched_cases();

void put_common(CartBuilder &cart) {
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  const auto covered = [](uint32_t at) { return all_readings().covered(at); };
  height_cart::put(put, covered);
  damping_cart::put_velocity_routines(put, covered);
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_common(cart); }
};

// A stadium profile's image: other zone depths and y limits.
class PatchedImageTest : public InterpMatchFixture {
 protected:
  // The common bytes go in first, since the four patches have to land on top of the reading's
  // operands. W1 needs a single byte: $0140 becomes $0100 by its low byte alone, the high byte $01
  // staying as it is. The other three write both bytes, low byte first. The resulting words are
  // repeated by hand in patched_cases(), so a change here needs the same change there.
  void put_cartridge(CartBuilder &cart) override {
    put_common(cart);
    cart.put(0x838EBA, {0x00});        // W1 $0100
    cart.put(0x838ECD, {0x20, 0x00});  // W2 $0020
    cart.put(0x838ED7, {0xF0, 0x00});  // W3 $00F0
    cart.put(0x838EDC, {0x10, 0x01});  // W4 $0110
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(PatchedImageTest, NativeReadsTheRewrittenOperands) {
  for (const Case &c : patched_cases()) check(c);
}

// Looks at cases() only. A variant exercised just in patched_cases() does not count here, so a new
// reading needs its case in the main list.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// Bank $83 routines are called by JSR from bank $83, with X = $0400.
Case near83(const char *name, uint32_t target, std::function<void(uint8_t *)> setup, int wide = 1,
            uint16_t a = 0x1111, bool decimal = false) {
  // The one argument `wide` sets both register-width flags: 1 gives 0 and 0 (16-bit A and index
  // registers), 0 gives 1 and 1 (8-bit), so no case here mixes the widths. The 8-bit cases pass A
  // = $AB11, whose $AB sits in the hidden high byte of the accumulator.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, 0x0400, 0x5678, std::move(setup)};
  c.near = true;
  // JSR carries a 16-bit address and cannot leave its program bank, so the caller shares bank $83
  // with the targets.
  c.caller = 0x83FF00;
  c.decimal = decimal;
  return c;
}

// Applies the tweak once to a default Exit, then captures the result by value. The setup therefore
// stays valid after this function returns and writes the same words however often it is run. An
// empty tweak means a ball at y 200 in state 4, launched from inside the near zone.
template <typename F>
std::function<void(uint8_t *)> exit_at(F tweak) {
  Exit e;
  tweak(e);
  return [e](uint8_t *w) { height_cart::put_exit(w, e); };
}

// An untouched Drop is already a contact: height $FFFF.0000 plus lift $0002.8000 gives $0001.8000,
// whose integer word is above zero. Cases that set only the state or the flags rely on this.
template <typename F>
std::function<void(uint8_t *)> drop(F tweak) {
  Drop d;
  tweak(d);
  return [d](uint8_t *w) { height_cart::put_drop(w, d); };
}

using height_cart::kFrameHigh;
using height_cart::kFrameLow;
using height_cart::kMid;

// With the middle at 256, a distance of 112 is y 144 or 368, and 111 is y 145, still outside the
// frame. kFrameHigh (312) is the first y past the frame and kFrameHigh - 1 the last within it.
// Launch x $0300 lies between the near zone's end $0080 and the far zone's start $04C0, hence in
// neither zone.
const std::vector<Case> &exit_cases() {
  static const std::vector<Case> v = {
      // A pending stoppage: nothing.
      near83("8DDC stop word set", 0x838DDC, exit_at([](Exit &e) { e.stop = 2; })),
      near83("8DDC restart kind set", 0x838DDC, exit_at([](Exit &e) { e.restart = 3; })),
      // 112 from the middle: the restart call, by side and countdown.
      near83("8DDC d 112, other side", 0x838DDC, exit_at([](Exit &e) { e.py = kMid - 112, e.side = 1; })),
      near83("8DDC d 112, same side", 0x838DDC, exit_at([](Exit &e) { e.py = kMid + 112; })),
      near83("8DDC d 112, countdown", 0x838DDC, exit_at([](Exit &e) { e.py = kMid - 112, e.countdown = 9; })),
      // 111: wide, beside the frame.
      near83("8DDC d 111 wide", 0x838DDC, exit_at([](Exit &e) { e.py = kMid - 111; })),
      near83("8DDC y frame high is wide", 0x838DDC, exit_at([](Exit &e) { e.py = kFrameHigh, e.state = 5; })),
      near83("8DDC wide, special match", 0x838DDC, exit_at([](Exit &e) { e.py = kMid - 111, e.match_type = 4; })),
      // States 3 and 6 near the middle: the restart call.
      near83("8DDC state 3", 0x838DDC, exit_at([](Exit &e) { e.state = 3; })),
      near83("8DDC state 6", 0x838DDC, exit_at([](Exit &e) { e.state = 6; })),
      // Within the frame: over the bar, or a restart from an end zone.
      near83("8DDC frame low, from the zone", 0x838DDC, exit_at([](Exit &e) { (void)e; })),
      near83("8DDC over the bar", 0x838DDC, exit_at([](Exit &e) { e.launch_x = 0x0300; })),
      near83("8DDC over the bar, special match", 0x838DDC,
             exit_at([](Exit &e) { e.launch_x = 0x0300, e.match_type = 5, e.layout = 3; })),
      near83("8DDC frame, same side, countdown", 0x838DDC,
             exit_at([](Exit &e) { e.py = kFrameHigh - 1, e.state = 5, e.countdown = 1; })),
      // The companions alone.
      near83("8E67 sound", 0x838E67, exit_at([](Exit &) {})),
      near83("8E67 match type 4", 0x838E67, exit_at([](Exit &e) { e.match_type = 4; })),
      near83("8E67 match type 3", 0x838E67, exit_at([](Exit &e) { e.match_type = 3; })),
      near83("8E81 other side", 0x838E81, [](uint8_t *w) { put16(w, 0x19F0, 1), put16(w, 0x00F4, 7); }),
      near83("8E81 same side", 0x838E81, [](uint8_t *w) { put16(w, 0x19F0, 0), put16(w, 0x048C, 0); }),
      near83("8E81 same side, countdown", 0x838E81, [](uint8_t *w) { put16(w, 0x19F0, 0), put16(w, 0x048C, 480); }),
      near83("8EA0 above the middle", 0x838EA0, exit_at([](Exit &e) { e.py = kMid + 5; })),
      near83("8EA0 below the middle", 0x838EA0, exit_at([](Exit &e) { e.py = kMid - 5; })),
      near83("8EA0 at the middle", 0x838EA0, exit_at([](Exit &e) { e.py = kMid; })),
      near83("8EA0 decimal", 0x838EA0, exit_at([](Exit &e) { e.py = 0x0095; }), 1, 0x1111, true),
      near83("8EE4 layout 2", 0x838EE4, exit_at([](Exit &e) { e.layout = 2; })),
  };
  return v;
}

// The zone test at its edges (the far zone [$0600 - W1, $0600), the near one
// [0, W2), y in [W3, W4)), on either image.
std::vector<Case> zone_cases(uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4) {
  struct Point {
    const char *name;
    uint16_t x, y;
  };
  // Each edge is taken from both sides: for W1 = $0140 the far zone starts at x $04C0, so $04C0 is
  // in and $04BF out; for W1 = $0100 the pair is $0500 and $04FF.
  const Point points[] = {
      {"8EB5 far zone start", (uint16_t)(height_cart::kLength - w1), w3},
      {"8EB5 far zone before", (uint16_t)(height_cart::kLength - w1 - 1), w3},
      {"8EB5 at the length", height_cart::kLength, w3},
      {"8EB5 near zone end", (uint16_t)(w2 - 1), (uint16_t)(w4 - 1)},
      {"8EB5 past the near zone", w2, w3},
      {"8EB5 y at W4", 0, w4},
      {"8EB5 y below W3", 0, (uint16_t)(w3 - 1)},
      {"8EB5 x negative", 0x8000, w3},
      {"8EB5 y negative", 0, 0xFFFF},
  };
  std::vector<Case> v;
  // The point is captured by value because the setup runs after this function and its table are
  // gone.
  for (const Point &p : points)
    v.push_back(near83(p.name, 0x838EB5, exit_at([p](Exit &e) { e.launch_x = p.x, e.launch_y = p.y; })));
  // For W1 = $0140 this x separates the two arithmetics: binary $0499 + $0140 is $05D9, short of
  // the length $0600, while decimal 499 + 140 is 639, past it.
  v.push_back(near83("8EB5 decimal", 0x838EB5, exit_at([](Exit &e) { e.launch_x = 0x0499; }), 1, 0x1111, true));
  return v;
}

// Contact depends on the integer word of the new height. The level case sums to $0000.4000,
// integer 0, so it is none. The fast rebound halves 9.0 to 4.5 and reverses it to $FFFB.8000,
// quicker than the 3 pixels a frame below which the probe is switched off.
const std::vector<Case> &height_cases() {
  static const std::vector<Case> v = {
      // In the air, level with the ground, and through it.
      near83("882A in the air", 0x83882A, drop([](Drop &d) { d.lift = 0x00008000; })),
      near83("882A level, fraction kept", 0x83882A, drop([](Drop &d) { d.height = 0xFFFF8000, d.lift = 0x0000C000; })),
      near83("882A rising", 0x83882A, drop([](Drop &d) { d.height = 0xFFF00000, d.lift = 0xFFFE0001; })),
      // At rest: the dispatcher $83:956E jumps to the stand-in entry handler
      // of state 1, which no reading holds: compared at its entry.
      [] {
        // The highest speed that still rests: the height reaches $0001.3FFF, a contact, and $BFFF
        // halves to $5FFF, just under the limit $6000. The next case, $C000, halves to exactly
        // $6000 and bounces.
        Case c = near83("882A rest at BFFF", 0x83882A,
                        drop([](Drop &d) { d.height = 0x00008000, d.lift = 0x0000BFFF; }));
        // Must equal the address that height_cart::put enters for state 1 in the table at
        // $83:957D; moving the handler means changing both.
        c.stop = 0x83FD00;
        return c;
      }(),
      near83("882A bounce at C000", 0x83882A, drop([](Drop &d) { d.height = 0x00008000, d.lift = 0x0000C000; })),
      near83("882A 7/8 first contact", 0x83882A, drop([](Drop &d) { d.state = 5; })),
      near83("882A 7/8 sprite state", 0x83882A, drop([](Drop &d) { d.state = 7; })),
      near83("882A half after a bounce", 0x83882A, drop([](Drop &d) { d.state = 5, d.flags = 0x0001; })),
      near83("882A 4.0 halved", 0x83882A, drop([](Drop &d) { d.state = 5, d.lift = 0x00060000; })),
      near83("882A fast rebound keeps the probe", 0x83882A, drop([](Drop &d) { d.lift = 0x00090000; })),
      near83("882A first bounce sprite step", 0x83882A, drop([](Drop &d) { d.state = 3; })),
      near83("882A silent off the view", 0x83882A, drop([](Drop &d) { d.state = 3, d.x = 0x0100; })),
      near83("882A decimal", 0x83882A, drop([](Drop &d) { d.height = 0xFFF81999, d.lift = 0x00091999; }), 1,
             0x1111, true),
      near83("882A 8-bit in the air", 0x83882A, drop([](Drop &d) { d.lift = 0x00008000; }), 0, 0xAB11),
      near83("882A 8-bit contact", 0x83882A, drop([](Drop &d) { d.state = 5; }), 0, 0xAB11),
      near83("882A 8-bit decimal", 0x83882A, drop([](Drop &d) { d.height = 0x00F00000, d.lift = 0x00200099; }), 0,
             0xAB11, true),
      // The contact damping alone.
      near83("8941 integer 0", 0x838941, drop([](Drop &d) { d.lift = 0x0000FFFF, d.state = 5; })),
      near83("8941 7/8", 0x838941, drop([](Drop &d) { d.lift = 0x00037777, d.state = 5; })),
      near83("8941 integer 4", 0x838941, drop([](Drop &d) { d.lift = 0x00040000, d.state = 5; })),
      near83("8941 negative", 0x838941, drop([](Drop &d) { d.lift = 0xFFFE0001, d.state = 7; })),
      near83("8941 bounced", 0x838941, drop([](Drop &d) { d.lift = 0x00018001, d.state = 5, d.flags = 3; })),
      near83("8941 state not flagged", 0x838941, drop([](Drop &d) { d.lift = 0x00018001, d.state = 4; })),
      near83("8941 decimal", 0x838941, drop([](Drop &d) { d.lift = 0x00019999, d.state = 5; }), 1, 0x1111, true),
      near83("8941 8-bit integer 0", 0x838941, drop([](Drop &d) { d.lift = 0x00008001; }), 0, 0xAB11),
      near83("8941 8-bit fast", 0x838941, drop([](Drop &d) { d.lift = 0x00028001, d.state = 5; }), 0, 0xAB11),
  };
  return v;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all = exit_cases();
    // These constants have to match the operand words in the unpatched image, or the points no
    // longer sit on the zone edges.
    for (const Case &c : zone_cases(height_cart::kW1, height_cart::kW2, height_cart::kW3, height_cart::kW4))
      all.push_back(c);
    for (const Case &c : height_cases()) all.push_back(c);
    return all;
  }();
  return v;
}

const std::vector<Case> &patched_cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all = zone_cases(0x0100, 0x0020, 0x00F0, 0x0110);
    // On the unpatched image this launch point is inside the near zone ($0030 is below $0080,
    // $0110 within $0100 to $017F). Here it is outside twice over: x is past W2 = $0020 and y
    // equals W4 = $0110, which is excluded. The case thus shows the rewritten operands reaching
    // the whole exit step, beyond the zone test alone.
    all.push_back(near83("8DDC over the bar on the profile", 0x838DDC,
                         exit_at([](Exit &e) { e.launch_x = 0x0030, e.launch_y = 0x0110; })));
    return all;
  }();
  return v;
}

}  // namespace
