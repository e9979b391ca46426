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

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    std::vector<uint8_t> sources;
    for (int t = 0; t < 3; t++)
      for (int f = 0; f < 4; f++) {
        const uint16_t v = passes_world::frame_source(t, f);
        sources.push_back((uint8_t)v);
        sources.push_back((uint8_t)(v >> 8));
      }
    cart.put(passes_world::kSourcesTop, sources.data(), sources.size());
  }
};

Case pass(const char *name, uint32_t target, int wide, uint16_t dx, uint16_t dy, uint32_t stop = 0,
          uint32_t present = 0x2B5Du) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x4321 : 0x21), 0x5678,
         [=](uint8_t *w) { passes_world::rebase_world(w, dx, dy, present); }};
  c.stop = stop;
  return c;
}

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
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (int borrow = 0; borrow < 2; borrow++) {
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
  uint16_t flags, x, y, c8, a0;
};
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
  Case c{name, target, m, x, 0x0F0F, 0x0E0E, 0x0D0D, [=](uint8_t *w) { passes_world::anchor_world(w, a); }};
  c.stop = stop;
  return c;
}
passes_world::Anchor anchored(uint16_t timer, uint16_t counter, uint16_t uploads, uint16_t outside = 0) {
  passes_world::Anchor a;
  a.timer = timer;
  a.counter = counter;
  a.uploads = uploads;
  a.outside = outside;
  return a;
}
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
  for (const auto *list : {&rebase_cases(), &spare_cases(), &pitch_cases(), &anchor_cases()}) all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
