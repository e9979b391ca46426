// The presentation sequence's routines against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h), on a cartridge with
// the placement entries and the window entry (presentation_cart.h).
#include <vector>

#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead because both table-driven tests use it, while its definition has to follow the
// scene helpers it calls.
const std::vector<Case> &cases();

// Adds only the cartridge data; running a routine both ways and comparing the outcome is inherited
// from the shared fixture.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // presentation_cart::put hands each block over as an address and a byte vector, while this
    // CartBuilder call takes a pointer and a size, so the lambda converts between them.
    presentation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

// One test walks the whole table, so a new comparison needs only a new row in cases(), with no
// test of its own.
TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// Takes the same table as the comparison above, so one row serves both as a comparison and as
// coverage of its variant.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// A plain TEST without the fixture: the presentation data that put_cartridge adds plays no part in
// it.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

using Setup = std::function<void(uint8_t *)>;

// A JSR from a caller in bank $0B, 16-bit registers.
Case near(const char *name, uint32_t target, uint16_t a, uint16_t xr, uint16_t y, Setup setup) {
  // The fields are positional: the two zeros after the target select 16-bit A and index registers
  // (the 8-bit rows pass 1, 1), then come A, X, Y and the scene. A null setup becomes an empty
  // std::function, for routines that need no prepared memory.
  Case c{name, target, 0, 0, a, xr, y, std::move(setup)};
  c.near = true;
  // JSR replaces only the 16-bit program counter, so the caller has to sit in the target's own
  // bank, $8B. Use this helper only for routines that end in RTS; one that ends in RTL pulls a
  // bank byte as well, which a JSR never pushed, and needs a plain Case row.
  c.caller = 0x8BFE00;
  return c;
}

// The wave phase (integer and fraction) and the selector byte.
void wave(uint8_t *w, uint16_t phase, uint16_t frac, uint8_t selector) {
  // The integer word lies above its fraction word, so $19A0 to $19A3 read as one 16.16 number, low
  // word first. The wave step adds 3 to the integer: $FFFE wraps to $0001, which the phase-wrap
  // row relies on.
  put16(w, 0x19A2, phase);
  put16(w, 0x19A0, frac);
  // Written as a single byte; $EF01 keeps whatever the memory held before.
  w[0xEF00] = selector;
}

// A presentation object at `base`: position and velocity words.
void object(uint8_t *w, uint16_t base, uint16_t xf, uint16_t x, uint16_t yf, uint16_t y, uint16_t vxf, uint16_t vx,
            uint16_t vyf, uint16_t vy) {
  // Each coordinate is a fraction word followed by its integer word, and the velocities repeat
  // that layout from +$22. A move has to carry from the fraction into the integer: in the first
  // D919 row x is $0010.8000 and vx $0003.8000, which gives $0014.0000.
  put16(w, base + 0x06, xf);
  put16(w, base + 0x08, x);
  put16(w, base + 0x0A, yf);
  put16(w, base + 0x0C, y);
  // Velocities are signed across both words, so a negative one still has a positive fraction:
  // $FFFF.4000 is -1 + 0.25 = -0.75.
  put16(w, base + 0x22, vxf);
  put16(w, base + 0x24, vx);
  put16(w, base + 0x26, vyf);
  put16(w, base + 0x28, vy);
}

// The trio as the set-up leaves it, with the palette slots free and the
// VRAM queue's write offset in a free stretch.
void trio(uint8_t *w, uint16_t timer0, uint16_t timer1, uint16_t timer2, uint16_t index, uint16_t countdown) {
  const uint16_t timers[3] = {timer0, timer1, timer2};
  for (int n = 0; n < 3; n++) {
    // The three records are $0400, $0440 and $0480. The last is also the first record that
    // entering() fills, so a scene with both has to call entering() second.
    const uint16_t base = (uint16_t)(0x0400 + 0x40 * n);
    // Each object starts 16 pixels right of the one before and moves by whole pixels, +3 across
    // and -1 down the y axis, so the fractions stay 0.
    object(w, base, 0, (uint16_t)(0x10 * n), 0, 0x0090, 0, 0x0003, 0, 0xFFFF);
    put16(w, base + 0x02, (uint16_t)(0x0980 + 0x20 * n));
    // The frame timers differ per object, but the index at +$1A is shared, so a row can let one
    // object's timer run out while another still counts.
    put16(w, base + 0x16, timers[n]);
    put16(w, base + 0x1A, index);
  }
  put16(w, 0x0556, countdown);
  // Cleared here, so a row that wants another value has to write $055A after calling trio().
  put16(w, 0x055A, 0);
  // These 64 bytes are four palette slots of 16 bytes each; zero marks a slot as free, so a script
  // started by the routine goes into $11A0 first.
  for (int k = 0x11A0; k < 0x11E0; k++) w[k] = 0;
  put16(w, 0x0048, 0x1C00);
}

// The sequence's words: step, countdown, skip flag and step timer, with
// the VRAM queue's write offset in a free stretch, the palette slots free
// and music 12 current.
void sequence(uint8_t *w, uint16_t step, uint16_t countdown, uint16_t skip, uint16_t timer) {
  put16(w, 0x0034, step);
  put16(w, 0x19C0, countdown);
  put16(w, 0x19B6, skip);
  put16(w, 0x19B4, timer);
  put16(w, 0x0048, 0x1C00);
  for (int k = 0x11A0; k < 0x11E0; k++) w[k] = 0;
  put16(w, 0x1D32, 0x000C);
  // No button is held by default. A scene with a press has to write $00F8 after this call, as
  // late() does.
  put16(w, 0x00F8, 0x0000);
}

// The fourteen entering objects of step 12 with their entry delays; the
// record $0500 steps a byte-stream sequence (at $81:E900), the others have
// none.
void entering(uint8_t *w, std::initializer_list<uint16_t> delays) {
  // Fourteen delays fill $0480 to $07FF, ending right below the closing objects at $0800. A longer
  // list would overwrite those.
  uint16_t base = 0x0480;
  for (uint16_t d : delays) {
    // The record's own address serves as its x position, so all the objects differ and a move
    // applied to the wrong record shows up. The velocity is +1.25 in x and -1 in y.
    object(w, base, 0, base, 0, 0x0060, 0x4000, 0x0001, 0, 0xFFFF);
    put16(w, base + 0x3E, d);
    // A zero word at +$18 means no sequence. The loop clears it in every record, so the pointer
    // for $0500 can only be written afterwards.
    put16(w, base + 0x18, 0);
    base = (uint16_t)(base + 0x40);
  }
  // $0500 is the third record, so these writes need a list of at least three delays to land on an
  // object that was filled in. They set its +$18 pointer, +$16 timer byte and +$1A index byte.
  put16(w, 0x0518, 0xE900);
  w[0x0516] = 1;
  w[0x051A] = 0;
}

// The two closing objects, moving.
void closing(uint8_t *w) {
  // Both objects have fractions that matter. Here x is $0080.8000 and vx $FFFE.C000, that is 128.5
  // - 1.25 = 127.25, or $007F.4000 after one move, with a carry out of the fraction.
  object(w, 0x0800, 0x8000, 0x0080, 0, 0x0050, 0xC000, 0xFFFE, 0x2000, 0x0000);
  object(w, 0x0840, 0, 0x00F0, 0x4000, 0x0090, 0x8000, 0x0001, 0, 0x0001);
  // object() does not touch the word at +$00, so it is set separately; zero there would mean a
  // hidden object.
  put16(w, 0x0800, 0xEDD5);
  put16(w, 0x0840, 0xEE12);
}

// Steps 8-17: the step, the timers and counters, the pad word; the trio,
// the wave and the closing objects as the steps find them.
void late(uint8_t *w, uint16_t step, uint16_t skip, uint16_t timer, uint16_t counter, uint16_t countdown,
          uint16_t pads) {
  // The argument order differs: late() takes timer, counter, countdown, while sequence() takes
  // countdown, skip, timer. This call comes first because it clears the pad word that is set
  // below.
  sequence(w, step, countdown, skip, timer);
  // $19B0 has two uses: steps 9 and 10 count it down as the delay before their object moves, and
  // steps 13 to 15 use it as the pass counter.
  put16(w, 0x19B0, counter);
  put16(w, 0x00F8, pads);
  trio(w, 3, 1, 2, 1, 2);
  // Phase $40 is well below $E8, so step 8 keeps waving in these scenes. A row that needs another
  // phase calls wave() again after late().
  wave(w, 0x0040, 0, 0);
  closing(w);
}

// Works on a copy and sets the data bank by name, so a row can change it without spelling out the
// positional fields before it.
Case with_db(Case c, uint8_t db) {
  c.db = db;
  return c;
}

const std::vector<Case> &cases() {
  // Built on the first call and kept for the whole run, so both tests read the same rows and the
  // returned reference stays valid.
  static const std::vector<Case> v = {
      Case{"D176 step 2", 0x8BD176, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { sequence(w, 2, 5, 0, 3); }},
      Case{"D176 step 6", 0x8BD176, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { sequence(w, 6, 0, 0, 3); }},
      Case{"D176 step 8", 0x8BD176, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { sequence(w, 8, 0, 0, 3); }},
      Case{"D176 8-bit", 0x8BD176, 1, 1, 0, 0x21, 0, [](uint8_t *w) { sequence(w, 6, 0, 0, 3); }, false,
           0x8BD17C},
      Case{"D1BD", 0x8BD1BD, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 0, 7, 1, 0); }},
      near("D295", 0x8BD295, 0, 0, 0, [](uint8_t *w) { sequence(w, 0, 0, 0, 0); }),
      Case{"D270 waits", 0x8BD270, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 1, 0, 0, 0x0020); }},
      Case{"D270 acts", 0x8BD270, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 1, 0, 0, 0x0000); }},
      Case{"D270 skipped", 0x8BD270, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 1, 0, 1, 0x0020); }},
      Case{"D2BC waits", 0x8BD2BC, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 2, 0, 0, 0x0005); }},
      Case{"D2BC acts", 0x8BD2BC, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 2, 0, 0, 0x0000); }},
      Case{"D2CE skipped", 0x8BD2CE, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 3, 0, 1, 0x0005); }},
      Case{"D2E0 acts", 0x8BD2E0, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 4, 0, 0, 0xFFFF); }},
      Case{"D2F2 skipped", 0x8BD2F2, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 5, 0, 1, 0x0009); }},
      Case{"D304", 0x8BD304, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 6, 0, 0, 0); }},
      Case{"D308", 0x8BD308, 0, 0, 0, 0, 0, [](uint8_t *w) {
             sequence(w, 7, 0, 0, 0);
             trio(w, 9, 9, 9, 4, 9);
           }},
      Case{"D308 skipped", 0x8BD308, 0, 0, 0, 0, 0, [](uint8_t *w) { sequence(w, 7, 0, 1, 0); }},
      near("D67D", 0x8BD67D, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { wave(w, 0x0777, 0x8888, 1); }),
      near("D69A table A", 0x8BD69A, 0, 0xEF10, 0, [](uint8_t *w) { wave(w, 0x0004, 0, 0); }),
      near("D69A table B, phase $FFFE", 0x8BD69A, 0, 0xF010, 0, [](uint8_t *w) { wave(w, 0xFFFE, 0, 1); }),
      near("D6E6 phase 4", 0x8BD6E6, 0, 0xF010, 0x4444, [](uint8_t *w) { wave(w, 0x0004, 0, 0); }),
      near("D6E6 phase $E8", 0x8BD6E6, 0, 0xEF10, 0x4444, [](uint8_t *w) { wave(w, 0x00E8, 0, 0); }),
      near("D6E6 phase $FFFE", 0x8BD6E6, 0, 0xEF10, 0, [](uint8_t *w) { wave(w, 0xFFFE, 0, 0); }),
      near("D71B 3", 0x8BD71B, 0x0003, 0, 0, nullptr),
      near("D71B 5", 0x8BD71B, 0x0005, 0, 0, nullptr),
      near("D71B $FFFC", 0x8BD71B, 0xFFFC, 0, 0, nullptr),
      near("D71B $8008", 0x8BD71B, 0x8008, 0, 0, nullptr),
      near("D727 selector 0", 0x8BD727, 0, 0, 0, [](uint8_t *w) { wave(w, 0x0004, 0x1234, 0); }),
      near("D727 selector 1", 0x8BD727, 0, 0, 0, [](uint8_t *w) { wave(w, 0x0007, 0xFFFF, 1); }),
      near("D727 selector 6, phase wraps", 0x8BD727, 0, 0, 0, [](uint8_t *w) { wave(w, 0xFFFE, 0, 6); }),
      near("D75C selector 0", 0x8BD75C, 0, 0, 0, [](uint8_t *w) { wave(w, 0x0040, 0x5555, 0); }),
      near("D75C selector 1", 0x8BD75C, 0, 0, 0, [](uint8_t *w) { wave(w, 0x0040, 0x5555, 1); }),
      Case{"D777 entry $D934", 0x8BD777, 0, 0, 0x1234, 0xD934, 0x5678, [](uint8_t *w) { put16(w, 0x1EB4, 0xA5A5); }},
      with_db(Case{"D777 data bank $7E", 0x8BD777, 0, 0, 0x1234, 0xD934, 0x5678, nullptr}, 0x7E),
      Case{"D777 8-bit", 0x8BD777, 1, 1, 0x12, 0x40, 0x56,
           [](uint8_t *w) {
             // With 8-bit index registers X can only reach $00 to $FF, so the entry is laid in low
             // work RAM at $40 instead of at $D934. Its eleven bytes, $10 to $1A, all differ, so a
             // byte stored in the wrong place is noticed.
             for (int n = 0; n < 11; n++) w[0x40 + n] = (uint8_t)(0x10 + n);
           }},
      near("D8D6 entry 0", 0x8BD8D6, 0, 0x0400, 0x0000, [](uint8_t *w) { put16(w, 0x0402, 0x0C00); }),
      near("D8D6 entry $80", 0x8BD8D6, 0, 0x0800, 0x0080, nullptr),
      near("D8D6 entry $88", 0x8BD8D6, 0, 0x0840, 0x0088, nullptr),
      Case{"D919", 0x8BD919, 0, 0, 0, 0x0400, 0x9999,
           [](uint8_t *w) { object(w, 0x0400, 0x8000, 0x0010, 0xC000, 0x0020, 0x8000, 0x0003, 0x4000, 0xFFFF); }},
      Case{"D919 wraps", 0x8BD919, 0, 0, 0, 0x0600, 0,
           [](uint8_t *w) { object(w, 0x0600, 0xFFFF, 0xFFFF, 0, 0, 0x0001, 0x0000, 0x0000, 0x8000); }},
      Case{"D919 8-bit", 0x8BD919, 1, 1, 0, 0x40, 0,
           [](uint8_t *w) { object(w, 0x0040, 0x80F0, 0x0010, 0xC0C0, 0x0020, 0x8020, 0x0003, 0x4050, 0xFFFF); }},
      near("D7D0", 0x8BD7D0, 0, 0x1234, 0, [](uint8_t *w) { trio(w, 9, 9, 9, 4, 9); }),
      near("D804 record 1", 0x8BD804, 0, 0x0440, 0,
           [](uint8_t *w) {
             // The routine is entered directly, so the scene itself supplies $0010 and $0012 next
             // to X. The 1 belongs with X = $0440, since record n lies at $0400 + $40 * n.
             trio(w, 9, 9, 9, 4, 9);
             put16(w, 0x0010, 1);
             put16(w, 0x0012, 0x01A0);
           }),
      near("D84C", 0x8BD84C, 0, 0, 0, [](uint8_t *w) { trio(w, 1, 2, 1, 0, 1); }),
      near("D867 counts", 0x8BD867, 0, 0, 0, [](uint8_t *w) { trio(w, 1, 1, 1, 0, 2); }),
      near("D867 next script", 0x8BD867, 0, 0, 0, [](uint8_t *w) {
        // The countdown of 1 runs out in this call, whereas the 2 of the row above only drops to
        // 1. $055A is set after trio(), which would clear it.
        trio(w, 1, 1, 1, 0, 1);
        put16(w, 0x055A, 1);
      }),
      near("D884 moves", 0x8BD884, 0, 0x0440, 0, [](uint8_t *w) { trio(w, 1, 2, 1, 0, 1); }),
      near("D884 first frame", 0x8BD884, 0, 0x0400, 0, [](uint8_t *w) { trio(w, 1, 2, 1, 0, 1); }),
      near("D884 end entry", 0x8BD884, 0, 0x0480, 0, [](uint8_t *w) { trio(w, 1, 2, 1, 2, 1); }),
      near("D8AD no frame", 0x8BD8AD, 0, 0x0400, 0, [](uint8_t *w) { trio(w, 1, 1, 1, 0, 1); }),
      near("D8AD frame 3", 0x8BD8AD, 0, 0x0480, 0, [](uint8_t *w) { trio(w, 1, 1, 1, 3, 1); }),
      Case{"D9CC 8-bit", 0x8BD9CC, 1, 1, 0, 0, 0, nullptr, false, 0x8BD9CE},
      Case{"D31B wave runs", 0x8BD31B, 0, 0, 0, 0x1234, 0, [](uint8_t *w) { late(w, 8, 0, 0, 0, 0, 0); }},
      Case{"D31B phase reaches $E8", 0x8BD31B, 0, 0, 0, 0, 0, [](uint8_t *w) {
             // The second wave() call replaces the phase $40 from late(). $E5 + 3 is exactly $E8,
             // the first phase that ends the wave; the fraction $FFFF would tip it to $E9 if the
             // step added any fraction at all.
             late(w, 8, 0, 0, 0, 0, 0);
             wave(w, 0x00E5, 0xFFFF, 1);
           }},
      Case{"D31B Start pressed", 0x8BD31B, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 8, 0, 5, 0, 0, 0x1000); }},
      Case{"D31B skip pending", 0x8BD31B, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 8, 1, 5, 0, 0, 0x1000); }},
      Case{"D37C flag at delay 2", 0x8BD37C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 9, 0, 20, 2, 9, 0); }},
      Case{"D37C delay", 0x8BD37C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 9, 0, 20, 7, 9, 0); }},
      Case{"D37C moves", 0x8BD37C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 9, 0, 20, 0, 9, 0); }},
      Case{"D37C last move", 0x8BD37C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 9, 0, 1, 0, 9, 0); }},
      Case{"D37C skipped", 0x8BD37C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 9, 0, 1, 0, 9, 0x1000); }},
      Case{"D3BD delay", 0x8BD3BD, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 10, 0, 20, 3, 9, 0); }},
      Case{"D3BD moves", 0x8BD3BD, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 10, 0, 7, 0, 9, 0); }},
      Case{"D3BD last move", 0x8BD3BD, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 10, 0, 1, 0, 9, 0); }},
      Case{"D3BD skip pending", 0x8BD3BD, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 10, 1, 1, 0, 9, 0); }},
      Case{"D3F3 waits", 0x8BD3F3, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 11, 0, 16, 0, 9, 0); }},
      Case{"D3F3 acts", 0x8BD3F3, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 11, 0, 1, 0, 9, 0); }},
      Case{"D3F3 skipped", 0x8BD3F3, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 11, 0, 1, 0, 9, 0x1000); }},
      Case{"D43C entry loop", 0x8BD43C, 0, 0, 0, 0, 0, [](uint8_t *w) {
             // The delays mix 0 and 1, the neighbours 16, 17 and 18, and $9000, which is negative
             // as a signed word. The third one, 16, goes to the record with the byte-stream
             // sequence. A step timer of 9 keeps the step from ending in this call.
             late(w, 12, 0, 9, 0, 9, 0);
             entering(w, {0, 1, 16, 17, 18, 0x9000, 2, 3, 40, 5, 0, 16, 17, 1});
           }},
      Case{"D43C end", 0x8BD43C, 0, 0, 0, 0, 0, [](uint8_t *w) {
             // The same objects and delays as the row above; only the step timer is 1 instead of
             // 9, so this call is the step's last frame.
             late(w, 12, 0, 1, 0, 9, 0);
             entering(w, {0, 1, 16, 17, 18, 0x9000, 2, 3, 40, 5, 0, 16, 17, 1});
           }},
      Case{"D43C skipped", 0x8BD43C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 12, 0, 1, 0, 9, 0x1000); }},
      Case{"D4B5 moves", 0x8BD4B5, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 13, 0, 30, 4, 9, 0); }},
      Case{"D4B5 stops", 0x8BD4B5, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 13, 0, 1, 4, 9, 0); }},
      Case{"D4B5 skip pending", 0x8BD4B5, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 13, 1, 1, 4, 0, 0); }},
      Case{"D4DE hides", 0x8BD4DE, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 14, 0, 0x0061, 4, 9, 0); }},
      Case{"D4DE shows", 0x8BD4DE, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 14, 0, 0x0079, 4, 9, 0); }},
      Case{"D4DE keeps", 0x8BD4DE, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 14, 0, 0x0075, 4, 9, 0); }},
      Case{"D4DE ends", 0x8BD4DE, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 14, 0, 1, 4, 9, 0); }},
      Case{"D4DE skipped", 0x8BD4DE, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 14, 0, 1, 4, 9, 0x1000); }},
      Case{"D50C moves", 0x8BD50C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 15, 0, 0, 4, 9, 0); }},
      Case{"D50C next pass", 0x8BD50C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 15, 0, 0xFFFF, 1, 9, 0); }},
      Case{"D50C last pass", 0x8BD50C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 15, 0, 0xFFFF, 0, 9, 0); }},
      Case{"D50C skip pending", 0x8BD50C, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 15, 1, 0, 0, 9, 0); }},
      Case{"D54E hides", 0x8BD54E, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 16, 1, 0x0058, 0, 9, 0); }},
      Case{"D54E shows", 0x8BD54E, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 16, 1, 0x005A, 0, 9, 0); }},
      Case{"D54E keeps", 0x8BD54E, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 16, 1, 0x005B, 0, 9, 0); }},
      Case{"D54E waits", 0x8BD54E, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 16, 1, 0, 0, 9, 0); }},
      Case{"D54E fades", 0x8BD54E, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 16, 1, 0, 0, 0, 0); }},
      Case{"D580 waits", 0x8BD580, 0, 0, 0, 0, 0, [](uint8_t *w) { late(w, 17, 0, 1, 0, 0, 0); }},
      Case{"D580 to state 3", 0x8BD580, 0, 0, 0, 0x4444, 0, [](uint8_t *w) { late(w, 17, 0, 0, 0, 0, 0); }},
      Case{"D580 to state 5", 0x8BD580, 0, 0, 0, 0x4444, 0, [](uint8_t *w) { late(w, 17, 1, 0, 0, 0, 0); }},
      near("D59C nothing", 0x8BD59C, 0, 0x1111, 0x2222, [](uint8_t *w) { late(w, 12, 0, 1, 0, 9, 0x0800); }),
      near("D59C press in step 3", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 3, 0, 1, 0, 9, 0x9000); }),
      near("D59C pending in step 5", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 5, 1, 1, 0, 9, 0); }),
      near("D59C press in step 8", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 8, 0, 1, 0, 9, 0x1000); }),
      near("D59C pending in step 10", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 10, 1, 1, 0, 9, 0); }),
      near("D59C press in step 12", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 12, 0, 1, 0, 9, 0x1000); }),
      near("D59C pending in step 13", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 13, 1, 1, 0, 9, 0); }),
      near("D59C pending in step 15", 0x8BD59C, 0, 0, 0, [](uint8_t *w) { late(w, 15, 1, 1, 0, 9, 0x1000); }),
      near("D63B", 0x8BD63B, 0x7777, 0x1234, 0x5678, [](uint8_t *w) { late(w, 10, 1, 1, 0, 9, 0); }),
  };
  return v;
}

}  // namespace
