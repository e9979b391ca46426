// The per-frame object and pitch passes against the interpreter on the same
// bytes (tests/support/interp_match.h): the re-basing pass with positive,
// negative and wrapping steps over records at the windows' edges, and the
// dispatch-only entry after it. The 8-bit copies are compared where they hand
// over, since the interpreter then reads the 16-bit bytes at 8 bits.
#include <functional>
#include <vector>

#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// The cases hold starting registers and a memory setup but no expected results: the interpreter's
// run on the same bytes is the expectation. A new case therefore needs inputs that reach the path
// it is named for, as nothing here checks that the name is true.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // put_tables hands out one address and byte at a time, while the cartridge builder takes a
    // pointer and a length; the lambda joins the two with one-byte writes, so the test cartridge
    // gets the tables passes_world defines.
    passes_world::put_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, &b, 1); });
  }
};

// `present` is a mask with one bit for each optional record, fourteen in all: $3FFF puts all of
// them in use and 0 none. The default $2B5D sets nine of the fourteen, so a plain case meets both
// used and unused records in one run.
Case pass(const char *name, uint32_t target, int wide, uint16_t dx, uint16_t dy, uint32_t stop = 0,
          uint32_t present = 0x2B5Du) {
  // `wide` is the inverse of the processor's width flags: 1 gives M = X = 0, 16-bit registers.
  // With 8-bit index registers the 65816 holds X's high byte at zero, hence $21 instead of $4321;
  // A keeps its hidden high byte, so $1234 can stay. The lambda captures by value because it runs
  // after this builder has returned.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x4321 : 0x21), 0x5678,
         [=](uint8_t *w) { passes_world::rebase_world(w, dx, dy, present); }};
  c.stop = stop;
  return c;
}

// The list is a function-local static, built at the first call and shared by the comparison test
// and the coverage test at the end. The steps are two's complement words: $FFFB is -5 and $FFF9 is
// -7. The $83CFB7 cases start with a step that is not zero, since clearing a zero step would show
// nothing.
const std::vector<Case> &rebase_cases() {
  static const std::vector<Case> all = {
      pass("CFBD step right and down", 0x83CFBD, 1, 0x0003, 0x0002),
      pass("CFBD negative step", 0x83CFBD, 1, 0xFFFB, 0xFFF9),
      pass("CFBD zero step", 0x83CFBD, 1, 0, 0),
      pass("CFBD wrapping step, all records present", 0x83CFBD, 1, 0x8001, 0x7FFF, 0, 0x3FFF),
      pass("CFBD no record present", 0x83CFBD, 1, 0x0010, 0xFFF0, 0, 0),
      pass("CFB7 refresh clears the step", 0x83CFB7, 1, 0x0021, 0xFFE7),
      pass("D0F2 replay, negative step", 0x83D0F2, 1, 0xFFFE, 0xFFFD),
      pass("D0F2 replay, positive step", 0x83D0F2, 1, 0x0040, 0x0001, 0, 0x0F0F),
      pass("CFBD 8-bit", 0x83CFBD, 0, 0x00FD, 0x0003, 0x83CFFC),
      pass("CFB7 8-bit", 0x83CFB7, 0, 0x0005, 0x00FE, 0x83CFFC),
      pass("D0F2 8-bit", 0x83D0F2, 0, 0x00FF, 0x0081, 0x83D035),
  };
  return all;
}

const std::vector<Case> &spare_cases() {
  // The lambda is called on the spot so that a loop can fill a vector that is const afterwards.
  // The two cases differ in their name and in the byte at $0490, $7F or $FF.
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (int borrow = 0; borrow < 2; borrow++) {
      // `borrow` has to be captured by value: the setup runs long after the loop variable is gone.
      Case c{borrow ? "D103 byte above $FF" : "D103", 0x83D103, 1, 1, 0x0077, 0x0003, 0x0011, [=](uint8_t *w) {
               put16(w, 0x00C8, 0x0B0A);
               w[0x0002] = 0x99;
               w[0x0490] = borrow ? 0xFF : 0x7F;
             }};
      c.stop = 0x83D112;
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

// The ball-in-pitch test: mode, ball pitch position and the two words.
struct Pitch {
  // Bit 0 of `flags` is the mode, and the cases set other bits to show that they do not matter:
  // $0002 is still mode 0 and $8003 still mode 1.
  uint16_t flags, x, y, c8, a0;
};
// The pitch measures $0300 by $01C0 in these cases, and both limits lie outside: ($02FF, $01BF) is
// the far corner inside, while y = $01C0 is already on the width. `c8` and `a0` are the two words
// compared; in mode 1, inside the pitch, a differing pair makes the routine copy the second word
// over the first.
Case in_pitch(const char *name, int wide, Pitch p) {
  Case c{name, 0x83D4B6, wide ? 0 : 1, wide ? 0 : 1, 0x1111, 0x2222, 0x3333, [=](uint8_t *w) {
           put16(w, 0x046E, p.flags);
           put16(w, 0x042A, p.x);
           put16(w, 0x042C, p.y);
           put16(w, 0x12A2, 0x0300);
           put16(w, 0x12A4, 0x01C0);
           put16(w, 0x00C8, p.c8);
           put16(w, 0x12A0, p.a0);
         }};
  return c;
}

const std::vector<Case> &pitch_cases() {
  static const std::vector<Case> all = {
      in_pitch("D4B6 mode 0, x negative", 1, {0x0000, 0xFFFF, 0x0010, 1, 2}),
      in_pitch("D4B6 mode 0, inside at the far corner", 1, {0x0002, 0x02FF, 0x01BF, 1, 1}),
      in_pitch("D4B6 mode 0, on the width, words equal", 1, {0x0000, 0x0000, 0x01C0, 0x0900, 0x0900}),
      in_pitch("D4B6 mode 0, on the width, words differ", 1, {0x0000, 0x0000, 0x01C0, 0x0900, 0x0A00}),
      in_pitch("D4B6 mode 1, inside, words differ", 1, {0x0001, 0x0100, 0x0100, 0x0900, 0x0A00}),
      in_pitch("D4B6 mode 1, inside, words equal", 1, {0x8003, 0x0100, 0x0100, 0x0A00, 0x0A00}),
      in_pitch("D4B6 mode 1, y negative", 1, {0x0001, 0x0100, 0xFFFF, 0x0900, 0x0A00}),
      in_pitch("D4B6 mode 1, on the length", 1, {0x0001, 0x0300, 0x0000, 0x0900, 0x0A00}),
      in_pitch("D4B6 8-bit, mode 1, low bytes inside", 0, {0x0001, 0x0310, 0x0150, 0x0905, 0x0A06}),
      in_pitch("D4B6 8-bit, mode 0, low byte beyond", 0, {0x0100, 0x00FF, 0x0000, 0x0001, 0x0001}),
  };
  return all;
}

// The view-anchored object: entry, widths, its world; 8-bit copies stop at
// their hand-overs.
Case anchor(const char *name, uint32_t target, int m, int x, passes_world::Anchor a, uint32_t stop = 0) {
  // Here `m` and `x` are the processor flags themselves, so 1 means 8-bit, the reverse of `wide`
  // in the other builders. They are separate arguments because one case runs a 16-bit accumulator
  // with 8-bit index registers.
  Case c{name, target, m, x, 0x0F0F, 0x0E0E, 0x0D0D, [=](uint8_t *w) { passes_world::anchor_world(w, a); }};
  c.stop = stop;
  return c;
}
// Sets what decides a frame change and leaves the view at the defaults of Anchor. For (1, 7, 1)
// the timer runs out, one upload is too few to defer, and the counter goes from 7 to 8. With two
// uploads the timer stays at 1 and the change waits for a later step.
passes_world::Anchor anchored(uint16_t timer, uint16_t counter, uint16_t uploads, uint16_t outside = 0) {
  passes_world::Anchor a;
  a.timer = timer;
  a.counter = counter;
  a.uploads = uploads;
  a.outside = outside;
  return a;
}
// Sets what decides the boundary point. The view point's pitch y is oy + $80, so oy = $0080 gives
// $0100 and $007F gives $00FF, the pair of cases on either side of half the width.
passes_world::Anchor viewed(uint16_t ox, uint16_t oy, uint16_t length = 0x0400) {
  passes_world::Anchor a;
  a.origin_x = ox;
  a.origin_y = oy;
  a.length = length;
  return a;
}

const std::vector<Case> &anchor_cases() {
  static const std::vector<Case> all = {
      anchor("D4F2 set-up with five uploads queued", 0x83D4F2, 0, 0, anchored(9, 9, 5)),
      anchor("D508 timer running", 0x83D508, 0, 0, anchored(3, 1, 0)),
      anchor("D508 frame change from counter 7", 0x83D508, 0, 0, anchored(1, 7, 1)),
      anchor("D508 change deferred by two uploads", 0x83D508, 0, 0, anchored(1, 2, 2)),
      anchor("D508 timer 0 wraps", 0x83D508, 0, 0, anchored(0, 2, 0)),
      anchor("D50D outside: timer held", 0x83D50D, 0, 0, anchored(1, 3, 0, 1)),
      anchor("D50D inside, frame change", 0x83D50D, 0, 0, anchored(1, 8, 0)),
      anchor("D50D view at the top left", 0x83D50D, 0, 0, viewed(0xFF00, 0xFF80)),
      anchor("D50D view point x $17F", 0x83D50D, 0, 0, viewed(0x017F, 0xFF80)),
      anchor("D50D view point x $180, long pitch", 0x83D50D, 0, 0, viewed(0x0180, 0xFF80)),
      anchor("D50D view near the far end", 0x83D50D, 0, 0, viewed(0x0300, 0x0080)),
      anchor("D50D short pitch", 0x83D50D, 0, 0, viewed(0x0180, 0x0080, 0x0280)),
      anchor("D50D view point y half width", 0x83D50D, 0, 0, viewed(0x0080, 0x0080)),
      anchor("D50D view point y half width - 1", 0x83D50D, 0, 0, viewed(0x0080, 0x007F)),
      anchor("D4F2 8-bit", 0x83D4F2, 1, 1, anchored(3, 1, 0), 0x83D4F9),
      anchor("D508 8-bit, timer running", 0x83D508, 1, 1, anchored(3, 1, 0), 0x83D573),
      anchor("D508 8-bit, frame change", 0x83D508, 1, 1, anchored(1, 2, 0), 0x83D573),
      anchor("D508 8-bit, deferred", 0x83D508, 1, 1, anchored(1, 2, 4), 0x83D573),
      anchor("D508 8-bit, outside", 0x83D508, 1, 1, anchored(1, 2, 0, 1), 0x83D573),
      anchor("D50D 8-bit, timer running", 0x83D50D, 1, 1, anchored(5, 1, 0), 0x83D573),
      anchor("D50D 8-bit, frame change", 0x83D50D, 1, 1, anchored(1, 3, 1), 0x83D573),
      anchor("D50D 8-bit index", 0x83D50D, 0, 1, anchored(1, 3, 1), 0x83D56A),
  };
  return all;
}

// The card routines: the updated player's page in D, the offender's in X.
using passes_world::Squad;
// `mine` is written as team 1 and `theirs` as team 2, whichever side the offender is on. The
// routines choose the side by the offender's page, below $1000 for team 1, so a case has to put
// its statuses in the squad that fits the page.
struct Cards {
  uint16_t offender = 0x0700, kind = 0x0001, slot = 4, d = 0x0600;
  Squad mine = passes_world::clean_squad(), theirs = passes_world::clean_squad();
};
Case cards(const char *name, uint32_t target, int wide, const Cards &k, uint32_t stop = 0) {
  // Capturing `k` by value copies the whole Cards object although the parameter is a reference,
  // which is needed as the callers pass temporaries. At 8 bits X receives just the page's low
  // byte, so $0700 arrives as $00 and $0F80 as $80.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x0A0A, (uint16_t)(wide ? k.offender : (k.offender & 0xFF)),
         0x0B0B, [=](uint8_t *w) {
           passes_world::put_squad(w, 1, k.mine);
           passes_world::put_squad(w, 2, k.theirs);
           put16(w, k.offender + 0x68, k.slot);
           put16(w, k.offender + 0x30, k.kind);
           // Seven work words, D+$40 to D+$4C, start with a recognisable filler. A word that one
           // run writes and the other leaves alone then differs at the end.
           for (int o = 0x40; o < 0x4E; o += 2) put16(w, k.d + o, 0x6B6B);
           put16(w, k.d + 0x5A, 0x0F5B);
         }};
  // The direct page register must name the page the setup has just filled, since the routines
  // reach the updated player's words through D.
  c.d = k.d;
  c.stop = stop;
  return c;
}
Cards offender_status(uint16_t offender, uint16_t slot, uint16_t status) {
  Cards k;
  k.offender = offender;
  k.slot = slot;
  Squad &s = offender < 0x1000 ? k.mine : k.theirs;
  // The slot is turned into a roster index by the low five bits of the line-up byte, as in the
  // routines. The line-up is read at this moment, so a caller that changes it afterwards must keep
  // those bits or the status will belong to another player.
  s.status[s.lineup[slot] & 0x1F] = status;
  return k;
}

// Bit 4 of a status is the caution mark and bit 7 the dismissal. A first caution turns $0404 into
// $0414; a second turns $0414 into $0484, clearing the mark and setting bit 7. The entry $83D14D
// dismisses at once, so $0417 becomes $0487.
const std::vector<Case> &mark_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(cards("D153 first caution", 0x83D153, 1, offender_status(0x0700, 4, 0x0404)));
    v.push_back(cards("D153 second caution", 0x83D153, 1, offender_status(0x0700, 4, 0x0414)));
    v.push_back(cards("D153 bit 7 set, bit 4 clear", 0x83D153, 1, offender_status(0x0700, 4, 0x8185)));
    v.push_back(cards("D14D with the caution mark", 0x83D14D, 1, offender_status(0x0700, 4, 0x0417)));
    v.push_back(cards("D14D clean", 0x83D14D, 1, offender_status(0x0700, 4, 0x0404)));
    v.push_back(cards("D153 page $0FFF, team 1", 0x83D153, 1, offender_status(0x0FFF, 10, 0x0001)));
    v.push_back(cards("D14D page $1000, team 2", 0x83D14D, 1, offender_status(0x1000, 0, 0x0010)));
    // The line-up byte is replaced after the status is stored: $F3 & $1F = $13, which is roster
    // 19. Reading more than five bits would lead to a different table entry.
    Cards masked = offender_status(0x1400, 19, 0x0002);
    masked.theirs.lineup[19] = 0xF3;  // bit 5 and the bits above the roster index
    v.push_back(cards("D153 only bits 0-4 of the line-up byte", 0x83D153, 1, masked));
    // 8-bit: X's low byte with bit 7 clear goes into the re-basing step.
    v.push_back(cards("D14D 8-bit, into the origin step", 0x83D14D, 0, offender_status(0x0700, 4, 0x0404), 0x83D035));
    v.push_back(cards("D153 8-bit, into the origin step", 0x83D153, 0, offender_status(0x0F20, 4, 0x0404), 0x83D035));
    // The low bytes $80 and $C0 have bit 7 set, so these two cases take the other way out and stop
    // at $83D178 instead of $83D035.
    v.push_back(cards("D153 8-bit, on to $D178", 0x83D153, 0, offender_status(0x0F80, 4, 0x0404), 0x83D178));
    v.push_back(cards("D14D 8-bit, on to $D178", 0x83D14D, 0, offender_status(0x0FC0, 4, 0x0404), 0x83D178));
    return v;
  }();
  return all;
}

// The position test: the fouled player's page in D.
struct Foul {
  uint16_t side, x, line, window;
};
// The word at +$88 points to page $0E00, and the line and the window value are read from there at
// +$F8 and +$D6. Moving that page means moving both addresses with it. $12A2 is the pitch length,
// which side 0 gets back in X.
Case foul(const char *name, int wide, Foul f, uint32_t stop = 0) {
  Case c{name, 0x83D1A0, wide ? 0 : 1, wide ? 0 : 1, 0x0C0C, 0x0D0D, 0x0E0E, [=](uint8_t *w) {
           put16(w, 0x0800 + 0x2A, f.x);
           // Bit 6 is set beside the side so that the routine has to isolate bit 0; testing the
           // whole word would take side 0 for side 1.
           put16(w, 0x0800 + 0x6E, (uint16_t)(0x0040 | f.side));
           put16(w, 0x0800 + 0x88, 0x0E00);
           put16(w, 0x0EF8, f.line);
           put16(w, 0x0ED6, f.window);
           put16(w, 0x12A2, 0x0480);
         }};
  c.d = 0x0800;
  c.stop = stop;
  return c;
}

// Side 0 takes window values $18 to $27 without masking, so $58 fails although its low six bits
// are $18. Side 1 masks to six bits and accepts $38 up through $3F and on from 0 to $07: $40
// becomes 0 and passes, $48 becomes 8 and fails. The line is compared by the sign of a 16-bit
// difference: $0000 - $8001 = $7FFF counts as on or past it.
const std::vector<Case> &position_cases() {
  static const std::vector<Case> all = {
      foul("D1A0 side 0 on the line, inside the window", 1, {0, 0x0200, 0x0200, 0x0018}),
      foul("D1A0 side 0 short of the line", 1, {0, 0x01FF, 0x0200, 0x0020}),
      foul("D1A0 side 0 window top", 1, {0, 0x0300, 0x0200, 0x0027}),
      foul("D1A0 side 0 window below", 1, {0, 0x0300, 0x0200, 0x0017}),
      foul("D1A0 side 0 window above, unmasked", 1, {0, 0x0300, 0x0200, 0x0058}),
      foul("D1A0 side 0 wrapped difference", 1, {0, 0x0000, 0x8001, 0x0020}),
      foul("D1A0 side 1 on the line", 1, {1, 0x0200, 0x0200, 0x0000}),
      foul("D1A0 side 1 beyond, window $3F", 1, {1, 0x0100, 0x0200, 0x003F}),
      foul("D1A0 side 1 beyond, window $40", 1, {1, 0x0100, 0x0200, 0x0040}),
      foul("D1A0 side 1 beyond, window $48", 1, {1, 0x0100, 0x0200, 0x0048}),
      foul("D1A0 8-bit, short: its own return", 0, {0, 0x0010, 0x0020, 0x0018}),
      foul("D1A0 8-bit, side 1 window", 0, {1, 0x0010, 0x0020, 0x0003}, 0x83D1BF),
      foul("D1A0 8-bit, side 0 window", 0, {0, 0x0030, 0x0020, 0x0019}, 0x83D1D1),
  };
  return all;
}

// The leniency pass: line-up and squad of the offender's team.
Cards lenient(int unfit_slots, int unavailable, uint16_t kind, uint16_t offender_status, uint16_t eleven_status) {
  Cards k;
  k.kind = kind;
  k.slot = 3;
  Squad &s = k.mine;
  // Works down from line-up slot 10 and alternates bit 3 alone with bits 3 and 7. Four unfit slots
  // are 10, 9, 8 and 7, which leaves 7 of the 11 fit, the count at which the pass judges nothing.
  for (int n = 0; n < unfit_slots; n++) s.status[s.lineup[10 - n] & 0x1F] = (uint16_t)(n & 1 ? 0x0088 : 0x0008);
  // Roster 19 down: unavailable ones by bit 7 or by the formula (count 3).
  for (int n = 0; n < unavailable; n++) s.status[19 - n] = (uint16_t)(n & 1 ? 0x0083 : 0x0003);
  // The offender and slot 11 are written last on purpose: the two loops above may already have
  // marked the same players, and these statuses have to win.
  s.status[s.lineup[3] & 0x1F] = offender_status;
  s.status[s.lineup[11] & 0x1F] = eleven_status;
  return k;
}

const std::vector<Case> &leniency_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(cards("D1D6 seven fit: no bits", 0x83D1D6, 1, lenient(4, 0, 1, 0x0013, 0)));
    v.push_back(cards("D1D6 squad of seven, not kind 1", 0x83D1D6, 1, lenient(0, 11, 2, 0x0013, 0)));
    v.push_back(cards("D1D6 squad of six, offender count 2", 0x83D1D6, 1, lenient(1, 12, 2, 0x0002, 0)));
    v.push_back(cards("D1D6 squad of six, offender count 1", 0x83D1D6, 1, lenient(2, 12, 0, 0x0001, 0)));
    v.push_back(cards("D1D6 kind 1, slot 11 passes", 0x83D1D6, 1, lenient(0, 0, 1, 0x0003, 0x0002)));
    v.push_back(cards("D1D6 kind 1, slot 11 fails, offender count 1", 0x83D1D6, 1, lenient(0, 0, 1, 0x0001, 0x0003)));
    v.push_back(cards("D1D6 kind 1, slot 11 fails, offender count 2", 0x83D1D6, 1, lenient(0, 0, 1, 0x0002, 0x0012)));
    v.push_back(cards("D1D6 both verdicts, caution mark", 0x83D1D6, 1, lenient(0, 13, 1, 0x0010, 0x0013)));
    Cards two = lenient(0, 12, 1, 0x0000, 0x0000);
    // lenient() fills team 1's squad, so the squads are swapped and the offender's page is moved
    // to $1300, at or above $1000. Both changes are needed for the pass to find the prepared
    // players.
    std::swap(two.mine, two.theirs);
    two.offender = 0x1300;
    v.push_back(cards("D1D6 team 2", 0x83D1D6, 1, two));
    Cards bit5 = lenient(0, 0, 1, 0, 0);
    // Bit 5 takes a slot out of the fit count whatever its status. With four clean players taken
    // out, 11 - 4 = 7 remain and nothing is judged; a count that ignored the bit would give 11.
    for (int k = 0; k < 4; k++) bit5.mine.lineup[k] |= 0x20;
    v.push_back(cards("D1D6 slots not counted by bit 5", 0x83D1D6, 1, bit5));
    v.push_back(cards("D1D6 8-bit, into the marks' offset load", 0x83D1D6, 0, lenient(0, 0, 1, 0, 0), 0x83D180));
    Cards high = lenient(0, 0, 1, 0, 0);
    // The low byte $80 in X, where the case before has $00, takes the 8-bit copy past that case's
    // stop and through the fit count.
    high.offender = 0x0780;
    v.push_back(cards("D1D6 8-bit, through the fit count", 0x83D1D6, 0, high, 0x83D1FA));
    return v;
  }();
  return all;
}

// The subroutines of the pass, each called by JSR from bank $83 with its
// inputs in place (data bank $7E, as inside the pass).
Case lenient_near(const char *name, uint32_t target, int wide, Cards k, uint16_t a, uint16_t y, bool carry = false,
                  bool zero = false, uint32_t stop = 0) {
  Case c = cards(name, target, wide, k, stop);
  const auto inner = c.setup;
  const uint16_t d = k.d, offender = k.offender;
  // The earlier setup must run first, because it fills D+$40 to D+$4C with the filler. The words
  // the whole pass would have prepared by this point, the offender's page and the two table
  // addresses, are then written over it.
  c.setup = [=](uint8_t *w) {
    inner(w);
    put16(w, d + 0x40, offender);
    put16(w, d + 0x42, offender < 0x1000 ? passes_world::kLineup1 : passes_world::kLineup2);
    put16(w, d + 0x44, offender < 0x1000 ? passes_world::kSquad1 : passes_world::kSquad2);
    put16(w, d + 0x4A, 0x0004);
  };
  c.a = a;
  c.y = y;
  c.near = true;
  c.caller = 0x83FE00;
  c.db = 0x7E;
  c.zero = zero;
  if (carry) {
    // The carry at the call: set by a hook at the entry in both runs.
    c.hook_at = target & 0x7FFFFF;
    c.hook_action = [](CpuState *cpu) { cpu->flag_c = 1; };
  }
  return c;
}

// The three $83D217 cases differ just in the flags at entry: carry set for no verdict, zero set
// for a caution at most, neither for no card. The last case passes $FFE5 in A, where $FFE5 & $1F =
// 5 names roster 5 and the rest must be masked away.
const std::vector<Case> &lenient_part_cases() {
  static const std::vector<Case> all = {
      lenient_near("D226 fit count", 0x83D226, 1, lenient(3, 0, 1, 0, 0), 0, 0),
      lenient_near("D226 8-bit", 0x83D226, 0, lenient(3, 0, 1, 0, 0), 0, 0, false, false, 0x83D228),
      lenient_near("D247 squad of eight", 0x83D247, 1, lenient(0, 10, 1, 0x0001, 0), 0, 0),
      lenient_near("D247 squad of six, caution mark", 0x83D247, 1, lenient(0, 12, 1, 0x0011, 0), 0, 0),
      lenient_near("D247 squad of five, count 0", 0x83D247, 1, lenient(0, 13, 1, 0x0000, 0), 0, 0),
      lenient_near("D29D slot 11 fails, count 3", 0x83D29D, 1, lenient(0, 0, 1, 0x0003, 0x0003), 0, 0),
      lenient_near("D29D slot 11 passes", 0x83D29D, 1, lenient(0, 0, 1, 0x0003, 0x0013), 0, 0),
      lenient_near("D217 no verdict", 0x83D217, 1, lenient(0, 0, 1, 0, 0), 0, 0, true),
      lenient_near("D217 caution at most", 0x83D217, 1, lenient(0, 0, 1, 0, 0), 0, 0, false, true),
      lenient_near("D217 no card", 0x83D217, 1, lenient(0, 0, 1, 0, 0), 0, 0, false, false),
      lenient_near("D2D7 offender's status", 0x83D2D7, 1, lenient(0, 0, 1, 0x1234, 0), 0, 0),
      lenient_near("D2DD slot 11's status", 0x83D2DD, 1, lenient(0, 0, 1, 0, 0x4321), 0, 11),
      lenient_near("D2DF from a line-up byte", 0x83D2DF, 1, lenient(0, 0, 1, 0, 0), 0xFFE5, 0),
  };
  return all;
}

// The ball vector: the ball at (bx, by), the pitch point, the aim point and
// the aim object; A = the speed, X = the ball page.
struct Aim {
  uint16_t speed, bx, by;
  uint16_t px = 0, py = 0;        // the pitch point ($00AE/$00B0)
  uint16_t ax = 0, ay = 0;        // the aim point ($00D4/$00D6)
  // A page of 0 means that the case has no aim object, and the setup then writes no position for
  // one.
  uint16_t page = 0, ox = 0, oy = 0;  // the aim object ($00AC) and its position
};
Case aim(const char *name, uint32_t target, int wide, Aim a, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a.speed, (uint16_t)(wide ? 0x0400 : 0x00), 0x9999, [=](uint8_t *w) {
           put16(w, 0x0098, 0x0140);
           put16(w, 0x009A, 0x0030);
           put16(w, 0x0408, a.bx);
           put16(w, 0x040C, a.by);
           for (int o = 0x22; o < 0x2A; o += 2) put16(w, 0x0400 + o, 0x7E7E);
           put16(w, 0x0452, 0x0077);
           put16(w, 0x00AE, a.px);
           put16(w, 0x00B0, a.py);
           put16(w, 0x00D4, a.ax);
           put16(w, 0x00D6, a.ay);
           put16(w, 0x00AC, a.page);
           if (a.page) {
             put16(w, a.page + 0x08, a.ox);
             put16(w, a.page + 0x0C, a.oy);
           }
           // These words cover $0008 and $000C, where the object's position is read when an 8-bit
           // Y drops the page's high byte. The 8-bit object cases therefore aim at $31 bytes and
           // not at the `ox` and `oy` they were given, so changing this filler changes the path
           // they take.
           for (int o = 0; o < 0x0E; o += 2) put16(w, o, 0x3131);
         }};
  c.stop = stop;
  return c;
}
// A pitch point (x, y) for the entry $83:D2EE: object x = x + y - $140, y - $30.
Aim point(uint16_t speed, uint16_t bx, uint16_t by, uint16_t px, uint16_t py) {
  // For the case on the ball, ($0120, $00A0) gives x = $0120 + $00A0 - $0140 = $0080 and y = $00A0
  // - $0030 = $0070, the ball's own position, so both differences are zero.
  Aim a{speed, bx, by};
  a.px = px;
  a.py = py;
  return a;
}
Aim at_point(uint16_t speed, uint16_t bx, uint16_t by, uint16_t ax, uint16_t ay) {
  Aim a{speed, bx, by};
  a.ax = ax;
  a.ay = ay;
  // The page is valid but its object stays at (0, 0), so a routine that read the object instead of
  // the aim point would get a different vector.
  a.page = 0x0900;
  return a;
}
// Leaves the aim point at (0, 0), and the object supplies the target. With the ball at 0 and the
// object at $8000 the difference is $8000, which negation leaves unchanged, so its magnitude has
// to be handled as unsigned.
Aim at_object(uint16_t speed, uint16_t bx, uint16_t by, uint16_t ox, uint16_t oy) {
  Aim a{speed, bx, by};
  a.page = 0x0B00;
  a.ox = ox;
  a.oy = oy;
  return a;
}

const std::vector<Case> &vector_cases() {
  static const std::vector<Case> all = {
      aim("D2EE right and down", 0x83D2EE, 1, point(0x0040, 0x0080, 0x0070, 0x0100, 0x00B0)),
      aim("D2EE left, y major", 0x83D2EE, 1, point(0x0090, 0x0180, 0x0040, 0x0100, 0x00B0)),
      aim("D2EE up, x major", 0x83D2EE, 1, point(0x0020, 0x0010, 0x0100, 0x0180, 0x0040)),
      aim("D2EE on the ball", 0x83D2EE, 1, point(0x0030, 0x0080, 0x0070, 0x0120, 0x00A0)),
      aim("D2EE speed 0", 0x83D2EE, 1, point(0x0000, 0x0080, 0x0070, 0x0100, 0x00F0)),
      aim("D2EE far: both halved", 0x83D2EE, 1, point(0x00FF, 0x0000, 0x0000, 0x7000, 0x0100)),
      aim("D322 aim point, both negative", 0x83D322, 1, at_point(0x0050, 0x0100, 0x0100, 0x00C0, 0x0020)),
      aim("D322 aim point, dx 0", 0x83D322, 1, at_point(0x0050, 0x0100, 0x0100, 0x0100, 0x0180)),
      aim("D322 aim point, dy 0", 0x83D322, 1, at_point(0x0050, 0x0100, 0x0100, 0x0020, 0x0100)),
      aim("D322 aim point, equal magnitudes", 0x83D322, 1, at_point(0x0070, 0x0100, 0x0100, 0x0140, 0x00C0)),
      aim("D322 object, difference $8000", 0x83D322, 1, at_object(0x0060, 0x0000, 0x0000, 0x8000, 0x0010)),
      aim("D322 object, speed $80", 0x83D322, 1, at_object(0x0080, 0x0100, 0x0100, 0x0130, 0x0150)),
      aim("D322 object, no scale word", 0x83D322, 1, at_object(0x0044, 0x0100, 0x0100, 0x0100, 0x0140)),
      aim("D322 object, no scale word, x major", 0x83D322, 1, at_object(0x0044, 0x0100, 0x0100, 0x0060, 0x0100)),
      aim("D2EE 8-bit", 0x83D2EE, 0, point(0x0040, 0x0080, 0x0070, 0x0100, 0x00B0), 0x83D2F4),
      aim("D322 8-bit, aim point, y major", 0x83D322, 0, at_point(0x0040, 0x0010, 0x0020, 0x0008, 0x0060), 0x83D380),
      aim("D322 8-bit, aim point, x major", 0x83D322, 0, at_point(0x0040, 0x0010, 0x0010, 0x0060, 0x0020), 0x83D3B0),
      aim("D322 8-bit, aim point, negative", 0x83D322, 0, at_point(0x0040, 0x0060, 0x0020, 0x0010, 0x0010)),
      aim("D322 8-bit, object, y major", 0x83D322, 0, at_object(0x0040, 0x0030, 0x0030, 0x0020, 0x0010)),
      aim("D322 8-bit, object, x major", 0x83D322, 0, at_object(0x0040, 0x0030, 0x0030, 0x0050, 0x0031)),
      aim("D322 8-bit, object, negative", 0x83D322, 0, at_object(0x0040, 0x0050, 0x0030, 0x0010, 0x0010)),
  };
  return all;
}

// The 8-bit copies' negations read SBC long,X over the bytes after them, so
// and with an 8-bit Y the object is read at $0008/$000C: which hand-over
// those cases reach is probed (the aim point's positive differences stop
// where they lead).
TEST_F(InterpMatchTest, BallVectorMatches) {
  for (const Case &c : vector_cases()) {
    // A case goes to the probe when its accumulator is 8 bits wide and it names no stop. Elsewhere
    // a missing stop means comparing up to the routine's return, so an 8-bit case moved from this
    // list to another would be checked differently.
    if (c.m && !c.stop) check_up_to_first_hand_over(c);
    else check(c);
  }
}

TEST_F(InterpMatchTest, CautionAndDismissalMarksMatch) {
  for (const Case &c : mark_cases()) check(c);
}
TEST_F(InterpMatchTest, FouledPlayersPositionTestMatches) {
  for (const Case &c : position_cases()) check(c);
}
TEST_F(InterpMatchTest, CardLeniencyPassMatches) {
  for (const Case &c : leniency_cases()) check(c);
  for (const Case &c : lenient_part_cases()) check(c);
}

TEST_F(InterpMatchTest, BallInPitchTestMatches) {
  for (const Case &c : pitch_cases()) check(c);
}
TEST_F(InterpMatchTest, ViewAnchoredObjectMatches) {
  for (const Case &c : anchor_cases()) check(c);
}

TEST_F(InterpMatchTest, RebasingPassMatches) {
  for (const Case &c : rebase_cases()) check(c);
}
TEST_F(InterpMatchTest, DispatchOnlyEntryMatchesUpToItsHandOver) {
  for (const Case &c : spare_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  // The lists are visited through pointers, which avoids copying each vector into the initializer
  // list. A new case list has to be added here as well as to a test of its own, or its cases will
  // not count towards the coverage check.
  for (const auto *list : {&rebase_cases(), &spare_cases(), &pitch_cases(), &anchor_cases(), &mark_cases(),
                            &position_cases(), &leniency_cases(), &lenient_part_cases(),
                            &vector_cases()}) all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
