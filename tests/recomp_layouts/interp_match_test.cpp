// The layout dispatcher, the rebound steps, the three layout routines of
// this package and the small ball tests against the interpreter on the same
// bytes (tests/support/interp_match.h). The rebound steps' callees (the
// position restore, the velocity reversals, the sound queue and the
// sprite-stream start) are their packages' readings and native variants.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/recomp_layouts/layouts_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using layouts_cart::Ball;

// Gives the shared fixture this package's cartridge, so the native routines and the interpreter
// work from the same image. The cases themselves only differ in registers and in work RAM.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // layouts_cart::put hands out address and bytes, and this adapter passes them on as the
    // pointer and size that CartBuilder::put takes. It holds cart by reference, so it must not be
    // kept beyond this call.
    layouts_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

// JSR pushes a 16-bit return address and RTS leaves the program bank alone, so the calling code
// has to sit in bank $83 as well for the return to land in it.
constexpr uint32_t kCaller83 = 0x83FF00;  // bank-$83 routines are called by JSR from bank $83

// Builds a case for a routine that ends in RTS. The defaults are 16-bit registers (m and x both 0)
// and $1111 in A; the cases named "8-bit" pass 1, 1 instead.
Case near83(const char *name, uint32_t target, std::function<void(uint8_t *)> setup, uint16_t a = 0x1111,
            int m = 0, int x = 0) {
  // The initialisers go by position, so they must follow the order of Case's fields. $0400 is the
  // base of the ball's words that the setups write, such as $0408, $0410 and $042C.
  Case c{name, target, m, x, a, 0x0400, 0x2222, std::move(setup)};
  // near and caller belong together: a near call is only right when made from the routine's own
  // bank.
  c.near = true;
  c.caller = kCaller83;
  return c;
}

// Case names made up in loops.
const char *name_of(std::string s) {
  // Case names are plain char pointers, so the strings need an owner that outlives the table.
  // Appending to a deque leaves existing elements where they are; a vector would move them as it
  // grows, and the pointers to short strings, whose characters lie inside the string object, would
  // dangle.
  static std::deque<std::string> names;
  names.push_back(std::move(s));
  return names.back().c_str();
}

// Makes a setup from a default Ball with a few fields changed. A case therefore spells out only
// what matters to it, and depends on Ball's defaults for the rest: changing a default changes what
// these cases test.
template <typename F>
std::function<void(uint8_t *)> ball(F tweak) {
  // The tweak runs once, while the table is built. The finished ball is captured by value, so the
  // setup writes the same state however often it is called.
  Ball b;
  tweak(b);
  return [b](uint8_t *w) { layouts_cart::put_ball(w, b); };
}

// Shorthand for the layout routines, with A and the register widths at near83's defaults. A case
// that needs 8-bit registers has to change them afterwards.
Case layout(const char *name, uint32_t target, std::function<void(uint8_t *)> setup) {
  return near83(name, target, std::move(setup));
}

const std::vector<Case> &cases() {
  // Built on first use and then kept, so both tests that call cases() walk the same table,
  // whichever of them runs first.
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    // ---- The dispatcher: the table read, a word past the table, the WRAM target.
    for (uint16_t base : {0, 1, 2, 6, 7, 8, 0x8001}) {
      // The table holds words, so a layout's offset is twice its number. For $8001 the doubling
      // overflows 16 bits and leaves $0002, the same offset as layout 1, which is why that case
      // needs no stop address.
      c.push_back(near83(name_of("A07C layout " + std::to_string(base)), 0x83A07C, [base](uint8_t *w) {
        layouts_cart::put_ball(w, Ball{});
        put16(w, 0x0086, base);
        // $83:1F80 (low WRAM): INC $1F90; SEC; RTS. $83:10AD (the word after
        // the table for layout 8): INC $1F92; CLC; RTS.
        const uint8_t stub[] = {0xEE, 0x90, 0x1F, 0x38, 0x60};
        // Bank $83 shows the first 8 KB of work RAM at $0000-$1FFF, so bytes stored at offset
        // $1F80 are the code found at $83:1F80. The same holds for $10AD below.
        for (int i = 0; i < 5; i++) w[0x1F80 + i] = stub[i];
        const uint8_t past[] = {0xEE, 0x92, 0x1F, 0x18, 0x60};
        for (int i = 0; i < 5; i++) w[0x10AD + i] = past[i];
      }));
      // A target that is no layout routine goes to the interpreter: compared there.
      if (base == 7) c.back().stop = 0x831F80;
      // c.back() is the case just pushed, so the stop addresses must be set before another case is
      // added.
      if (base == 8) c.back().stop = 0x8310AD;
    }
    // ---- The rebound steps.
    c.push_back(near83("A8C0 vx -3", 0x83A8C0, ball([](Ball &b) { b.vx = 0xFFFD8000; })));
    // The high word of a velocity is its integer part. The case above, $FFFD8000, is -2.5 but has
    // the integer word $FFFD, the -3 of its name. $8000 here is the word whose 16-bit negation is
    // $8000 again, so reversing it cannot make it positive.
    c.push_back(near83("A8C0 vx $8000", 0x83A8C0, ball([](Ball &b) { b.vx = 0x80000000; })));
    c.push_back(near83("A8C0 vx +2", 0x83A8C0, ball([](Ball &b) { b.vx = 0x00020000; })));
    c.push_back(near83("A8CA vy -1", 0x83A8CA, ball([](Ball &b) { b.vy = 0xFFFF0000; })));
    // A quarter of a pixel per step: the integer word is 0 while the full 32-bit value is not,
    // which tells a test of the word from a test of the whole velocity.
    c.push_back(near83("A8CA vy 0", 0x83A8CA, ball([](Ball &b) { b.vy = 0x00004000; })));
    // The same ball as the "vx +2" case, entered with 8-bit registers, so the widths are the one
    // difference between the two.
    c.push_back(near83("A8C0 8-bit", 0x83A8C0, ball([](Ball &b) { b.vx = 0x00020000; }), 0x1111, 1, 1));
    c.push_back(near83("A8CA 8-bit", 0x83A8CA, ball([](Ball &b) { b.vy = 0x00020000; }), 0x1111, 1, 1));
    c.push_back(near83("A8D4 slow, sounds", 0x83A8D4, ball([](Ball &b) { b.vx = 0xFFFE0000; })));
    c.push_back(near83("A8D4 fast, sounds", 0x83A8D4, ball([](Ball &b) { b.vx = 0x00030000, b.dir = 40; })));
    c.push_back(near83("A8D4 x 256, silent", 0x83A8D4, ball([](Ball &b) { b.x = 0x0100; })));
    // $C0 + $40 = $100, or 192 + 64 = 256: neither coordinate reaches 256 alone, but the sum does.
    // The case above gets there with x by itself.
    c.push_back(near83("A8D4 x+y 256, silent", 0x83A8D4, ball([](Ball &b) { b.x = 0x00C0, b.y = 0x0040; })));
    c.push_back(near83("A8D4 sound waiting", 0x83A8D4, [](uint8_t *w) {
      layouts_cart::put_ball(w, Ball{});
      // $4F is the index at which the next sound goes in, so 9 puts the newest entry at index 8.
      // The queue's bytes start at $E680, which makes that entry $E688, and $23 is 35.
      w[0x004F] = 9;  // sound 35 waits at index 8
      w[0xE688] = 0x23;
    }));
    c.push_back(near83("A900 dir 10", 0x83A900, ball([](Ball &b) { b.dir = 10; })));
    // $1228 has 40 ($28) in its low byte and $12 above it, so a routine that takes the whole word
    // and one that takes the byte see different directions.
    c.push_back(near83("A900 dir 40 high byte", 0x83A900, ball([](Ball &b) { b.dir = 0x1228; })));
    c.push_back(near83("A900 8-bit", 0x83A900, ball([](Ball &b) { b.dir = 10; }), 0x1111, 1, 1));
    c.push_back(near83("A90E dir 0", 0x83A90E, ball([](Ball &b) { b.dir = 0; })));
    c.push_back(near83("A90E dir 8", 0x83A90E, ball([](Ball &b) { b.dir = 8; })));
    // ---- $83:A09C and its second entry.
    c.push_back(layout("A09C high ball", 0x83A09C, ball([](Ball &b) { b.h = 0xFFDF, b.px = 0xFFD7, b.py = 100; })));
    // Positions and heights are signed words, and a higher ball has a more negative height: $FFE0
    // is -32, one step lower than the -33 ($FFDF) of the case above. The pitch x $FFD7 is -41, and
    // the next case moves it to -40.
    c.push_back(layout("A09C low wall", 0x83A09C, ball([](Ball &b) { b.h = 0xFFE0, b.px = 0xFFD7, b.py = 100; })));
    c.push_back(layout("A09C low wall -40", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD8, b.py = 100; })));
    c.push_back(layout("A09C gap 128", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 128; })));
    c.push_back(layout("A09C gap 0-31", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 31; })));
    c.push_back(layout("A09C deep -150", 0x83A09C, ball([](Ball &b) { b.px = 0xFF6A, b.py = 300, b.vx = 0xFFFE0000; })));
    c.push_back(layout("A09C deep, x -48", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 300; })));
    // From here to y 704 the ball stays at x -48 and only its pitch y changes, so the cases walk
    // along one end of the pitch.
    c.push_back(layout("A09C y 500, near", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 500; })));
    c.push_back(layout("A09C y 600 gap", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 600; })));
    c.push_back(layout("A09C y 650", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 650; })));
    c.push_back(layout("A09C y 704", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 704; })));
    c.push_back(layout("A09C moving in", 0x83A09C, ball([](Ball &b) { b.px = 0xFFD0, b.py = 100, b.vx = 0x00010000; })));
    c.push_back(layout("A09C high end 2240", 0x83A09C, ball([](Ball &b) { b.px = 2240, b.py = 100, b.vx = 0; })));
    c.push_back(layout("A09C high end 200", 0x83A09C, ball([](Ball &b) { b.px = 2240, b.py = 200, b.vx = 0x00010000; })));
    c.push_back(layout("A09C high end 2330", 0x83A09C, ball([](Ball &b) { b.px = 2330, b.py = 300, b.vx = 0; })));
    // vx is left at Ball's default, unlike the case above, which sets it to 0 at the same
    // position. The two differ in the velocity alone.
    c.push_back(layout("A09C high end moving in", 0x83A09C, ball([](Ball &b) { b.px = 2330, b.py = 300; })));
    c.push_back(layout("A09C high gaps", 0x83A09C, ball([](Ball &b) { b.px = 2240, b.py = 40; })));
    c.push_back(layout("A09C y 500 x 2240", 0x83A09C, ball([](Ball &b) { b.px = 2240, b.py = 500, b.vx = 0x00030000; })));
    c.push_back(layout("A09C y 500 x 600", 0x83A09C, ball([](Ball &b) { b.px = 600, b.py = 500; })));
    c.push_back(layout("A09C y 500 x 650", 0x83A09C, ball([](Ball &b) { b.px = 650, b.py = 500; })));
    c.push_back(layout("A09C y 500 x 800", 0x83A09C, ball([](Ball &b) { b.px = 800, b.py = 500; })));
    c.push_back(layout("A09C y 420 x 2320", 0x83A09C, ball([](Ball &b) { b.px = 2320, b.py = 420; })));
    c.push_back(layout("A09C beyond -65", 0x83A09C, ball([](Ball &b) { b.py = 0xFFBF; })));
    c.push_back(layout("A09C beyond -65 vy 0", 0x83A09C, ball([](Ball &b) { b.py = 0xFFBF, b.vy = 0; })));
    // 1024 and 1023 are neighbours at the same y of -30 ($FFE2). This one also sets dir to 40, so
    // the pair does not differ in x alone.
    c.push_back(layout("A09C strip x 1024", 0x83A09C, ball([](Ball &b) { b.py = 0xFFE2, b.px = 1024, b.dir = 40; })));
    c.push_back(layout("A09C strip x 1023", 0x83A09C, ball([](Ball &b) { b.py = 0xFFE2, b.px = 1023; })));
    c.push_back(layout("A09C strip x 50", 0x83A09C, ball([](Ball &b) { b.py = 0xFFD8, b.px = 50, b.latch = 1; })));
    c.push_back(layout("A09C strip x 2100", 0x83A09C, ball([](Ball &b) { b.py = 0xFFE7, b.px = 2100; })));
    c.push_back(layout("A09C strip y -24", 0x83A09C, ball([](Ball &b) { b.py = 0xFFE8, b.px = 50; })));
    c.push_back(layout("A09C near x < 0", 0x83A09C, ball([](Ball &b) { b.py = 0xFFE2, b.px = 0xFFF0; })));
    // 2167 and the 2168 of the next case are neighbouring x values at the same y of 720.
    c.push_back(layout("A09C far 720", 0x83A09C, ball([](Ball &b) { b.py = 720, b.px = 2167, b.vy = 0xFFFC0000; })));
    c.push_back(layout("A09C far x 2168", 0x83A09C, ball([](Ball &b) { b.py = 720, b.px = 2168; })));
    c.push_back(layout("A09C far 736", 0x83A09C, ball([](Ball &b) { b.py = 736, b.px = 100; })));
    c.push_back(layout("A09C far vy 0", 0x83A09C, ball([](Ball &b) { b.py = 725, b.px = 100, b.vy = 0; })));
    // $A0AE lies 18 bytes into the routine at $A09C. The position, x -41 and y 100, is that of the
    // "low wall" case, so the two show what the later entry leaves out.
    c.push_back(layout("A0AE skips the walls", 0x83A0AE, ball([](Ball &b) { b.px = 0xFFD7, b.py = 100; })));
    c.push_back(layout("A0AE far 720", 0x83A0AE, ball([](Ball &b) { b.py = 730, b.px = 10; })));
    c.push_back(layout("A0AE high ball", 0x83A0AE, ball([](Ball &b) { b.h = 0xFF00, b.py = 730; })));
    {
      Case m1 = layout("A0AE 8-bit", 0x83A0AE, ball([](Ball &b) { b.h = 0xFF00; }));
      m1.m = m1.x = 1;
      // The stop address is the target itself, so the two sides are compared at the entry. This
      // follows the rule of the dispatcher cases: where control goes to the interpreter, the
      // comparison is made there.
      m1.stop = 0x83A0AE;
      c.push_back(m1);
    }
    // ---- $83:A1B7.
    c.push_back(layout("A1B7 h -33", 0x83A1B7, ball([](Ball &b) { b.h = 0xFFDF, b.px = 0xFF60, b.py = 300; })));
    // Same position as the case above, x -160 and y 300, with the height changed from -33 to -32.
    c.push_back(layout("A1B7 deep -160", 0x83A1B7, ball([](Ball &b) { b.h = 0xFFE0, b.px = 0xFF60, b.py = 300; })));
    c.push_back(layout("A1B7 deep -144", 0x83A1B7, ball([](Ball &b) { b.px = 0xFF70, b.py = 300; })));
    c.push_back(layout("A1B7 near -64 y 239", 0x83A1B7, ball([](Ball &b) { b.px = 0xFFC0, b.py = 239; })));
    c.push_back(layout("A1B7 near y 448", 0x83A1B7, ball([](Ball &b) { b.px = 0xFFC8, b.py = 448, b.vx = 0; })));
    c.push_back(layout("A1B7 near -48", 0x83A1B7, ball([](Ball &b) { b.px = 0xFFD0, b.py = 100; })));
    c.push_back(layout("A1B7 below -64", 0x83A1B7, ball([](Ball &b) { b.px = 0xFFBF, b.py = 100; })));
    c.push_back(layout("A1B7 y < 0 at the end", 0x83A1B7, ball([](Ball &b) { b.px = 0xFF60, b.py = 0xFFFF; })));
    c.push_back(layout("A1B7 high deep", 0x83A1B7, ball([](Ball &b) { b.px = 1940, b.py = 232, b.vx = 0; })));
    // 487 and the 488 of the next case are neighbouring y values, though x and vx change between
    // them too.
    c.push_back(layout("A1B7 high deep vx < 0", 0x83A1B7, ball([](Ball &b) { b.px = 1940, b.py = 487; })));
    c.push_back(layout("A1B7 high near y 488", 0x83A1B7, ball([](Ball &b) { b.px = 1850, b.py = 488, b.vx = 0x10000; })));
    // 1856 and the 1839 below lie just outside the range 1840 to 1855, at the same y and vx; the
    // 1850 of the case above lies inside it.
    c.push_back(layout("A1B7 high near 1856", 0x83A1B7, ball([](Ball &b) { b.px = 1856, b.py = 100, b.vx = 0x10000; })));
    c.push_back(layout("A1B7 high near 1839", 0x83A1B7, ball([](Ball &b) { b.px = 1839, b.py = 100, b.vx = 0x10000; })));
    c.push_back(layout("A1B7 near side x<0", 0x83A1B7, ball([](Ball &b) { b.px = 0xFFF0, b.py = 0xFFB5; })));
    c.push_back(layout("A1B7 near -70 x 50", 0x83A1B7, ball([](Ball &b) { b.px = 50, b.py = 0xFFBA; })));
    c.push_back(layout("A1B7 near -30 x 100", 0x83A1B7, ball([](Ball &b) { b.px = 100, b.py = 0xFFE2, b.latch = 3; })));
    c.push_back(layout("A1B7 near -30 x 1400", 0x83A1B7, ball([](Ball &b) { b.px = 1400, b.py = 0xFFE2, b.vy = 0; })));
    c.push_back(layout("A1B7 near -70 x 1500", 0x83A1B7, ball([](Ball &b) { b.px = 1500, b.py = 0xFFBA; })));
    // $FFB0 is -80 and the next case's $FFAF is -81, both at x 1800, so the pair straddles one y
    // value.
    c.push_back(layout("A1B7 near -70 x 1800", 0x83A1B7, ball([](Ball &b) { b.px = 1800, b.py = 0xFFB0; })));
    c.push_back(layout("A1B7 near -81", 0x83A1B7, ball([](Ball &b) { b.px = 1800, b.py = 0xFFAF; })));
    c.push_back(layout("A1B7 far x 79", 0x83A1B7, ball([](Ball &b) { b.px = 79, b.py = 725, b.vy = 0; })));
    // 1759 and the 1760 below are neighbours, with y 725 and vy 0 in both.
    c.push_back(layout("A1B7 far 725 x 1759", 0x83A1B7, ball([](Ball &b) { b.px = 1759, b.py = 725, b.vy = 0; })));
    c.push_back(layout("A1B7 far x 1760", 0x83A1B7, ball([](Ball &b) { b.px = 1760, b.py = 725, b.vy = 0; })));
    c.push_back(layout("A1B7 far vy < 0", 0x83A1B7, ball([](Ball &b) { b.px = 100, b.py = 725; })));
    // The pitch y here is 760; the next case keeps x and vy and moves it to 768.
    c.push_back(layout("A1B7 far 735 x 480", 0x83A1B7, ball([](Ball &b) { b.px = 480, b.py = 760, b.vy = 0x20000; })));
    c.push_back(layout("A1B7 far 768", 0x83A1B7, ball([](Ball &b) { b.px = 480, b.py = 768, b.vy = 0x20000; })));
    c.push_back(layout("A1B7 far 740", 0x83A1B7, ball([](Ball &b) { b.px = 1400, b.py = 740, b.vy = 0x20000; })));
    // ---- $83:A299.
    c.push_back(layout("A299 h -33", 0x83A299, ball([](Ball &b) { b.h = 0xFFDF, b.px = 0xFF6A, b.py = 400; })));
    c.push_back(layout("A299 low y < 0", 0x83A299, ball([](Ball &b) { b.px = 0xFF6A, b.py = 0xFFC9; })));
    c.push_back(layout("A299 low y 100", 0x83A299, ball([](Ball &b) { b.px = 0xFF6A, b.py = 100; })));
    c.push_back(layout("A299 low near -100", 0x83A299, ball([](Ball &b) { b.px = 0xFF9C, b.py = 200; })));
    c.push_back(layout("A299 low near -88", 0x83A299, ball([](Ball &b) { b.px = 0xFFA8, b.py = 200; })));
    c.push_back(layout("A299 low y 300", 0x83A299, ball([](Ball &b) { b.px = 0xFF6A, b.py = 300; })));
    c.push_back(layout("A299 low y 352", 0x83A299, ball([](Ball &b) { b.px = 0xFF6A, b.py = 352; })));
    c.push_back(layout("A299 low y 700 vx 0", 0x83A299, ball([](Ball &b) { b.px = 0xFF6A, b.py = 700, b.vx = 0; })));
    c.push_back(layout("A299 low beyond -160", 0x83A299, ball([](Ball &b) { b.px = 0xFF5F, b.py = 400; })));
    // $FFFF is -1, and the next case has y 0 at the same x of 2020: the two sides of the sign
    // change.
    c.push_back(layout("A299 high y -1", 0x83A299, ball([](Ball &b) { b.px = 2020, b.py = 0xFFFF; })));
    c.push_back(layout("A299 high 2020 y 0", 0x83A299, ball([](Ball &b) { b.px = 2020, b.py = 0; })));
    c.push_back(layout("A299 high 2020 vx+1", 0x83A299, ball([](Ball &b) { b.px = 2020, b.py = 100, b.vx = 0x10000; })));
    c.push_back(layout("A299 high deep 2080", 0x83A299, ball([](Ball &b) { b.px = 2080, b.py = 200; })));
    c.push_back(layout("A299 high deep 2088", 0x83A299, ball([](Ball &b) { b.px = 2088, b.py = 200; })));
    c.push_back(layout("A299 high near 2032", 0x83A299, ball([](Ball &b) { b.px = 2032, b.py = 400; })));
    c.push_back(layout("A299 B inner -33", 0x83A299, ball([](Ball &b) { b.px = 300, b.py = 0xFFDF; })));
    c.push_back(layout("A299 B -45", 0x83A299, ball([](Ball &b) { b.px = 300, b.py = 0xFFD3; })));
    c.push_back(layout("A299 B -50", 0x83A299, ball([](Ball &b) { b.px = 300, b.py = 0xFFCE; })));
    c.push_back(layout("A299 B -32", 0x83A299, ball([](Ball &b) { b.px = 800, b.py = 0xFFE0; })));
    c.push_back(layout("A299 A -50 vy 0", 0x83A299, ball([](Ball &b) { b.px = 2000, b.py = 0xFFCE, b.vy = 0; })));
    c.push_back(layout("A299 A x<0 -50", 0x83A299, ball([](Ball &b) { b.px = 0xFFF0, b.py = 0xFFCE; })));
    c.push_back(layout("A299 A -33", 0x83A299, ball([](Ball &b) { b.px = 1300 + 300, b.py = 0xFFDF; })));
    c.push_back(layout("A299 A 1900 -57", 0x83A299, ball([](Ball &b) { b.px = 1900, b.py = 0xFFC7; })));
    // 1903 and 1904 are neighbouring x values at y 690 with vy 0. The case after them leaves vy at
    // Ball's default.
    c.push_back(layout("A299 C 690 x 1903", 0x83A299, ball([](Ball &b) { b.px = 1903, b.py = 690, b.vy = 0; })));
    c.push_back(layout("A299 C x 1904", 0x83A299, ball([](Ball &b) { b.px = 1904, b.py = 690, b.vy = 0; })));
    c.push_back(layout("A299 C vy<0", 0x83A299, ball([](Ball &b) { b.px = 500, b.py = 690; })));
    c.push_back(layout("A299 D 670", 0x83A299, ball([](Ball &b) { b.px = 700, b.py = 670, b.vy = 0x10000; })));
    c.push_back(layout("A299 D 680", 0x83A299, ball([](Ball &b) { b.px = 1100, b.py = 680, b.vy = 0x10000; })));
    c.push_back(layout("A299 D 663", 0x83A299, ball([](Ball &b) { b.px = 1500, b.py = 663, b.vy = 0x10000; })));
    c.push_back(layout("A299 far x<0", 0x83A299, ball([](Ball &b) { b.px = 0xFFF0, b.py = 690; })));
    // The "high 2020 y 0" case again, with vx set to 0 in place of the default, so the velocity
    // alone decides any difference in path.
    c.push_back(layout("A299 A3BE bands -90", 0x83A299, ball([](Ball &b) { b.px = 2020, b.py = 0, b.vx = 0; })));
    c.push_back(layout("A299 A3BE bands far", 0x83A299, ball([](Ball &b) { b.px = 2085, b.py = 610, b.vx = 0x10000; })));
    // ---- The small ball tests.
    auto pos = [](uint16_t x, uint16_t y) {
      // Writes the words directly instead of through a Ball. The two bytes at $1FF98 lie in the
      // second 64 KB of work RAM, $7F:FF98, and form the word $0100, low byte first.
      return [x, y](uint8_t *w) {
        put16(w, 0x0408, x);
        put16(w, 0x040C, y);
        put16(w, 0x0410, 0xFFD0);
        put16(w, 0x042C, 200);
        put16(w, 0x12A4, 480);
        put16(w, 0x16BA, 0);
        put16(w, 0x16C0, 0);
        w[0x1FF98] = 0x00;
        w[0x1FF99] = 0x01;
      };
    };
    // The last argument goes into A in place of the usual $1111.
    c.push_back(near83("A000 animation 11", 0x83A000, pos(0, 0), 11));
    for (uint16_t py : {175, 176, 191, 192, 255, 256, 300}) {
      for (uint16_t h : {0xFFD8, 0xFFD7, 0x0004}) {
        // Seven y values by three heights give 21 cases. 175/176, 191/192 and 255/256 are
        // neighbours, as are the heights -40 ($FFD8) and -41 ($FFD7). The names print heights
        // unsigned, so -40 shows as 65496.
        c.push_back(near83(name_of("A007 y " + std::to_string(py) + " h " + std::to_string(h)), 0x83A007, [py, h](uint8_t *w) {
          put16(w, 0x0410, h);
          put16(w, 0x042C, py);
          put16(w, 0x12A4, 481);
        }));
      }
    }
    auto toucher = [](uint16_t px, uint16_t control) {
      // A chain of pointers: $045C names page $0700, the word at +$9A of that page ($079A) names
      // $0E00, and the control word is at +$A4 of that record ($0EA4). $19F0 starts as $5555, so
      // both clearing and setting it would show.
      return [px, control](uint8_t *w) {
        put16(w, 0x042A, px);
        put16(w, 0x045C, 0x0700);
        put16(w, 0x079A, 0x0E00);
        put16(w, 0x0EA4, control);
        put16(w, 0x19F0, 0x5555);
      };
    };
    // $8001 and $C000 have bit 15 set along with another bit, while $7FFF has the other fifteen
    // bits and not this one, so a test of the wrong bit would give a different answer.
    c.push_back(near83("A056 x 0, bit set", 0x83A056, toucher(0, 0x8001)));
    c.push_back(near83("A056 x -1, bit set", 0x83A056, toucher(0xFFFF, 0xC000)));
    c.push_back(near83("A056 x -1, bit clear", 0x83A056, toucher(0xFFFF, 0x7FFF)));
    c.push_back(near83("A056 x 5, bit clear", 0x83A056, toucher(5, 0x0000)));
    auto high = [](uint16_t px, uint16_t h) {
      // The words at $1C8C and $1C8A are a length of 1000 plus 56 and plus 72. The cases at x 1056
      // and 1072 below therefore sit exactly on these two limits.
      return [px, h](uint8_t *w) {
        put16(w, 0x042A, px);
        put16(w, 0x0410, h);
        put16(w, 0x0404, 0x0123);
        put16(w, 0x1C8C, 1000 + 56);
        put16(w, 0x1C8A, 1000 + 72);
      };
    };
    c.push_back(near83("A91C x -64", 0x83A91C, high(0xFFC0, 0xFFBF)));
    // One step in x from the case above, -63 against -64, at the same height of -65. The next case
    // then brings the height to -64.
    c.push_back(near83("A91C x -63 h -65", 0x83A91C, high(0xFFC1, 0xFFBF)));
    c.push_back(near83("A91C x -1 h -64", 0x83A91C, high(0xFFFF, 0xFFC0)));
    c.push_back(near83("A91C x -1 h 0", 0x83A91C, high(0xFFFF, 0x0000)));
    c.push_back(near83("A91C length+56", 0x83A91C, high(1056, 0xFFBF)));
    c.push_back(near83("A91C length+72", 0x83A91C, high(1072, 0xFFBF)));
    c.push_back(near83("A91C inside", 0x83A91C, high(500, 0xFFBF)));
    return c;
  }();
  return v;
}

// One test runs the whole table, so the case names are what tells the entries apart.
TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The 8-bit cases above matter here as well as in the comparison: a new variant of a routine that
// has a reading needs its own entry in cases().
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases(), {}); }

// Needs neither the fixture nor the table of cases, so it is a plain TEST.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
