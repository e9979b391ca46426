// The sprite animation routine's entries and the long-call entries against
// the interpreter on the same bytes (tests/support/interp_match.h): every
// entry with both widths, the frame lookup's steps and last steps, the
// upload gate (hold, stream hold, budget), the two tile rows and the extra
// transfers of every kind and descriptor form. The 8-bit cases that hand
// over stop at their hand-over, where both runs are compared.
#include <vector>

#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using anim_cart::Page;

// Installs the animation data in the cartridge and runs each Case through check(). The four list
// functions build the cases with anim(). Near targets are called from inside bank $84 and
// long-call targets keep the Case's own defaults, so a new case only needs a Page, the registers
// and, where an 8-bit run hands over, a stop address.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // CartBuilder::put takes a pointer and a length while the shared data writers pass a vector,
    // so this lambda adapts one to the other. It holds cart by reference and must not be kept past
    // this call.
    const anim_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    anim_cart::put(put);
    anim_cart::put_own(put);
  }
};

// Near routines are reached by a 16-bit call that stays in its bank, so the caller has to lie in
// bank $84 like the targets.
constexpr uint32_t kNearCaller = 0x84FF00;

// Looks at the low 16 bits alone: $84:E8AC gives $E8AC, which is long, and $84:E6C6 gives $E6C6,
// which is near. A near routine tested at or above $E884 would need a change here.
bool long_entry(uint32_t target) { return (target & 0xFFFF) >= 0xE884; }

// w8 fills both width fields, so accumulator and index registers are 16-bit or 8-bit together. A
// stop of 0 means no hand-over address is given.
Case anim(const char *name, uint32_t target, const Page &p, uint16_t a = 0, uint16_t x = 0, uint16_t y = 0,
          int w8 = 0, uint32_t stop = 0) {
  // The page is captured by value. The lists go on changing the same Page after adding a case, and
  // a reference would give earlier cases the later state.
  Case c{name, target, w8, w8, a, x, y, [p](uint8_t *w) { anim_cart::put_page(w, p); }};
  if (!long_entry(target)) {
    c.near = true;
    c.caller = kNearCaller;
  }
  // The routines find their object through the direct page, so D has to name the object page.
  c.d = anim_cart::kPage;
  c.stop = stop;
  return c;
}

// Bit 15 marks a running time list: the step cases use the bare address kTimeList for a stopped
// one.
constexpr uint16_t kTimes = 0x8000 | anim_cart::kTimeList;

// The list is built on the first call and shared afterwards, so the variant check at the end sees
// the very cases the match tests ran.
const std::vector<Case> &start_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // One row per path of the extra transfers. Mirrored rows set $40 in attr, which swaps
    // descriptors 4 and 6. Kinds with a high byte tell word compares from byte compares: $0100 and
    // $0101 stay with the rows only, like 0 and 1, but $0108 takes the descriptor and not the
    // block of kind 8.
    const struct {
      const char *name;
      uint16_t kind, facing, attr;
      uint8_t team;
      uint16_t queue;
    } kinds[] = {
        {"E600 kind 2, descriptor 6", 2, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor 6 mirrored: 4", 2, 1, 0x3240, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor 4 mirrored: 6", 2, 3, 0x3240, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor 4", 2, 3, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor 2 with its group", 2, 2, 0x3240, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor $0C: no group", 2, 4, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 2, descriptor 0: the fixed tile", 2, 0, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 3, team tile $80: 32 bytes below", 3, 5, 0x3200, 0x06, anim_cart::kQueue},
        {"E600 kind 3, team tile $81", 3, 6, 0x3200, 0x06, anim_cart::kQueue},
        {"E600 kind 3, team tile $83", 3, 7, 0x3200, 0x06, anim_cart::kQueue},
        {"E600 kind 3, team set $F014", 3, 6, 0x3200, 0x10, anim_cart::kQueue},
        {"E600 kind 3, team set above $F014: the carry", 3, 6, 0x3200, 0x12, anim_cart::kQueue},
        {"E600 kind 4, team $54: the fixed tile", 4, 3, 0x3200, 0x54, anim_cart::kQueue},
        {"E600 kind 0: the rows only", 0, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 1: the rows only", 1, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind $0100: the rows only", 0x0100, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind $0101: the rows only", 0x0101, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind $0108: the descriptor", 0x0108, 1, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 7: the fixed tile", 7, 6, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 8: the block and the fixed tile", 8, 6, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 9: the rows only", 9, 6, 0x3200, 0x04, anim_cart::kQueue},
        {"E600 kind 9 at the queue's end", 9, 6, 0x3200, 0x04, 0xFFF0},
        {"E600 facing 8: past the eight words", 2, 8, 0x3200, 0x04, anim_cart::kQueue},
    };
    for (const auto &k : kinds) {
      Page p;
      p.kind = k.kind;
      p.facing = k.facing;
      p.attr = k.attr;
      p.team = k.team;
      p.queue = k.queue;
      v.push_back(anim("", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
      v.back().name = k.name;
    }
    // This Page is shared by the cases below and its changes add up, so it is set back to Page{}
    // wherever a case must differ from the default in its own fields alone.
    Page p;
    p.hold = 1;
    v.push_back(anim("E600 held: recorded only", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
    p = Page{};
    p.stream = 4;
    v.push_back(anim("E600 stream hold: deferred", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
    p = Page{};
    // Counts 3 and 2 stand on the two sides of the budget compare: at 3 the upload is deferred, at
    // 2 it still goes out.
    p.count = 3;
    v.push_back(anim("E600 budget spent: deferred", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
    p.count = 2;
    v.push_back(anim("E600 the budget's last frame", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
    p = Page{};
    // With a limit of 0 no upload fits, and deferred starts at $FFFF, where one more 16-bit
    // increment gives 0.
    p.limit = 0;
    p.deferred = 0xFFFF;
    v.push_back(anim("E600 limit 0: the count wraps", 0x84E600, p, kTimes, 0, anim_cart::kRecord));
    p = Page{};
    v.push_back(anim("E600 8-bit", 0x84E600, p, kTimes, 0, anim_cart::kRecord, 1, 0x84E653));
    // X carries the step into this entry, while E600 above is given X = 0.
    v.push_back(anim("E5FC step 2", 0x84E5FC, p, kTimes, 2, anim_cart::kRecord));
    v.push_back(anim("E5FC step 4: the list's last step", 0x84E5FC, p, kTimes, 4, anim_cart::kRecord));
    v.push_back(anim("E5FC 8-bit", 0x84E5FC, p, kTimes, 2, anim_cart::kRecord, 1, 0x84E653));
    v.push_back(anim("E608 step 4, kind 2", 0x84E608, p, anim_cart::kRecord, 4, 0x1234));
    p.kind = 1;
    // Kind 1 takes its record from Y and kind 2 from A. The other register holds $1234, so a run
    // that picked the wrong one would look up a different frame. Clearing bit 15 of Y selects the
    // second set.
    v.push_back(anim("E608 step 2, kind 1, second set", 0x84E608, p, 0x1234, 2, anim_cart::kRecord & 0x7FFF));
    p = Page{};
    v.push_back(anim("E60C kind 2: the record in A", 0x84E60C, p, anim_cart::kRecord, 0, 0x1234));
    p.kind = 1;
    v.push_back(anim("E60C kind 1, Y bit 15 clear", 0x84E60C, p, 0x1234, 0, anim_cart::kRecord & 0x7FFF));
    v.push_back(anim("E60C kind 1, Y bit 15 set", 0x84E60C, p, 0x1234, 0, anim_cart::kRecord));
    p = Page{};
    v.push_back(anim("E60C 8-bit kind 2", 0x84E60C, p, anim_cart::kRecord, 0, 0x1234, 1, 0x84E614));
    p.kind = 2;
    v.push_back(anim("E58F kind 2", 0x84E58F, p, 0xD000, 0, 0x5000));
    p.kind = 1;
    v.push_back(anim("E58F kind 1, Y $0123", 0x84E58F, p, 0xD000, 0, 0x0123));
    v.push_back(anim("E58F kind 1, Y $D000", 0x84E58F, p, 0x1111, 0, 0xD000));
    // The kind is compared as a word: $0101 has the low byte of kind 1 but still takes A, not Y.
    p.kind = 0x0101;
    v.push_back(anim("E58F kind $0101: A", 0x84E58F, p, 0xD000, 0, 0x5000));
    p.kind = 2;
    v.push_back(anim("E58F 8-bit kind 2", 0x84E58F, p, 0xD000, 0, 0x5000, 1));
    return v;
  }();
  return all;
}

// The step entries take their state from the object page, not from registers, so these cases vary
// timer, step and sequence and leave A, X and Y at 0.
const std::vector<Case> &step_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    Page p;
    p.timer = 2;
    v.push_back(anim("E5D1 the time runs", 0x84E5D1, p));
    v.push_back(anim("E5D1 8-bit, the time runs", 0x84E5D1, p, 0, 0, 0, 1));
    // A timer of 2 counts down to 1 and the frame stays. A timer of 1 reaches 0 and moves on to
    // the next step.
    p.timer = 1;
    p.step = 2;
    v.push_back(anim("E5D1 next step", 0x84E5D1, p));
    p.step = 4;
    v.push_back(anim("E5D1 next time 0: the last step", 0x84E5D1, p));
    // Timer 1 and step 4 are still set from the case before, so only the cleared bit 15 makes the
    // routine stop.
    p.sequence = anim_cart::kTimeList;
    v.push_back(anim("E5D1 stopped: Z set", 0x84E5D1, p));
    v.push_back(anim("E5D1 8-bit stopped", 0x84E5D1, p, 0, 0, 0, 1));
    p.sequence = kTimes;
    v.push_back(anim("E5D1 8-bit running", 0x84E5D1, p, 0, 0, 0, 1, 0x84E5F5));
    p = Page{};
    p.timer = 2;
    v.push_back(anim("E641 the time runs", 0x84E641, p));
    v.push_back(anim("E641 8-bit, the time runs", 0x84E641, p, 0, 0, 0, 1));
    p.timer = 1;
    p.step = 4;
    v.push_back(anim("E641 next step", 0x84E641, p));
    p.sequence = 0x0005;
    // Counting down from 0 gives $FFFF, which is not 0, so the step does not change.
    p.timer = 0;
    v.push_back(anim("E641 timer 0 wraps", 0x84E641, p));
    p.timer = 1;
    // The sequence word 5 is a time for E683 but a list address for E641. Both runs must read the
    // same words from there when the timer runs out.
    v.push_back(anim("E641 a constant time read as a list", 0x84E641, p));
    p = Page{};
    v.push_back(anim("E641 8-bit", 0x84E641, p, 0, 0, 0, 1, 0x84E653));
    p.sequence = 5;
    p.timer = 2;
    v.push_back(anim("E683 the time runs", 0x84E683, p));
    v.push_back(anim("E683 8-bit, the time runs", 0x84E683, p, 0, 0, 0, 1));
    p.timer = 1;
    v.push_back(anim("E683 next step", 0x84E683, p));
    p.step = 4;
    v.push_back(anim("E683 the list's last step", 0x84E683, p));
    p.step = 0;
    v.push_back(anim("E683 8-bit", 0x84E683, p, 0, 0, 0, 1, 0x84E6F8));
    p = Page{};
    v.push_back(anim("E65A A 3", 0x84E65A, p, 3, 0, anim_cart::kRecord));
    v.push_back(anim("E65A A 0", 0x84E65A, p, 0, 0, anim_cart::kRecord));
    v.push_back(anim("E65A one-frame list", 0x84E65A, p, 3, 0, anim_cart::kOneFrame));
    v.push_back(anim("E65A 8-bit", 0x84E65A, p, 3, 0, anim_cart::kRecord, 1, 0x84E6F8));
    // In 8-bit mode this byte decides the path: with $00 the run hands over at $84:E653, otherwise
    // at $84:E6F8.
    p.list_byte = 0x00;
    v.push_back(anim("E65A 8-bit last step", 0x84E65A, p, 3, 0, anim_cart::kRecord, 1, 0x84E653));
    p.list_byte = 0x80;
    // A held object returns before the hand-over, so this case and the one with the budget spent
    // need no stop address.
    p.hold = 1;
    v.push_back(anim("E65A 8-bit held", 0x84E65A, p, 3, 0, anim_cart::kRecord, 1));
    p = Page{};
    p.count = 3;
    v.push_back(anim("E65A 8-bit budget spent", 0x84E65A, p, 3, 0, anim_cart::kRecord, 1));
    p = Page{};
    v.push_back(anim("E668 step 2", 0x84E668, p, anim_cart::kRecord, 2, 0x1234));
    v.push_back(anim("E66C", 0x84E66C, p, anim_cart::kOneFrame, 0, 0x1234));
    p.kind = 1;
    v.push_back(anim("E66C kind 1", 0x84E66C, p, 0x1234, 0, anim_cart::kRecord & 0x7FFF));
    return v;
  }();
  return all;
}

const std::vector<Case> &queue_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    Page p;
    v.push_back(anim("E6AC kind 2", 0x84E6AC, p, anim_cart::kPoseRecord, 0, 0x1234));
    p.kind = 1;
    v.push_back(anim("E6AC kind 1", 0x84E6AC, p, 0x1234, 0, anim_cart::kPoseRecord & 0x7FFF));
    p.kind = 2;
    v.push_back(anim("E6AC 8-bit", 0x84E6AC, p, anim_cart::kPoseRecord, 0, 0x1234, 1, 0x84E6F8));
    p.hold = 1;
    v.push_back(anim("E6AC 8-bit held", 0x84E6AC, p, anim_cart::kPoseRecord, 0, 0x1234, 1));
    p = Page{};
    // The default Page has no frame recorded, so the entry returns early in either width and needs
    // no stop.
    v.push_back(anim("E6C2 no frame", 0x84E6C2, p));
    v.push_back(anim("E6C2 8-bit no frame", 0x84E6C2, p, 0, 0, 0, 1));
    p.frame = anim_cart::frame(4);
    v.push_back(anim("E6C2 the frame again", 0x84E6C2, p));
    p.hold = 1;
    v.push_back(anim("E6C2 held", 0x84E6C2, p));
    v.push_back(anim("E6C2 8-bit held", 0x84E6C2, p, 0, 0, 0, 1));
    p = Page{};
    p.frame = anim_cart::frame(4);
    p.count = 3;
    v.push_back(anim("E6C2 deferred", 0x84E6C2, p));
    p = Page{};
    // E6C6 takes the frame from X, where E6C2 reads it from the page.
    v.push_back(anim("E6C6 frame 5", 0x84E6C6, p, 0, anim_cart::frame(5)));
    p.kind = 8;
    v.push_back(anim("E6C6 kind 8", 0x84E6C6, p, 0, anim_cart::frame(6)));
    p = Page{};
    p.stream = 1;
    v.push_back(anim("E6C6 stream hold", 0x84E6C6, p, 0, anim_cart::frame(5)));
    p.stream = 0;
    // An 8-bit index register holds one byte, so X is $28 here and not a full frame word.
    v.push_back(anim("E6C6 8-bit", 0x84E6C6, p, 0, 0x28, 0, 1, 0x84E6F8));
    return v;
  }();
  return all;
}

const std::vector<Case> &long_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // held and waiting make 8-bit runs return early, through the upload gate or because a timer of
    // 3 has not run out, so those cases have no stop address.
    Page p, held, waiting;
    held.hold = 1;
    waiting.timer = 3;
    p.frame = anim_cart::frame(2);
    v.push_back(anim("E884 8-bit held", 0x84E884, held, anim_cart::kPoseRecord, 0, 0x1234, 1));
    v.push_back(anim("E888", 0x84E888, p));
    v.push_back(anim("E888 8-bit no frame", 0x84E888, Page{}, 0, 0, 0, 1));
    v.push_back(anim("E88C", 0x84E88C, p, 0, anim_cart::frame(7)));
    v.push_back(anim("E88C 8-bit held", 0x84E88C, held, 0, 0x20, 0, 1));
    // The long entries take the same registers as their near routines and hand over at the same
    // addresses: E890 stops at $84:E653 like E600, and E898 at $84:E614 like E60C.
    v.push_back(anim("E890", 0x84E890, p, kTimes, 0, anim_cart::kRecord));
    v.push_back(anim("E890 8-bit", 0x84E890, p, kTimes, 0, anim_cart::kRecord, 1, 0x84E653));
    v.push_back(anim("E894", 0x84E894, p));
    v.push_back(anim("E894 8-bit", 0x84E894, waiting, 0, 0, 0, 1));
    v.push_back(anim("E898", 0x84E898, p, anim_cart::kRecord, 0, 0x1234));
    v.push_back(anim("E898 8-bit", 0x84E898, p, anim_cart::kRecord, 0, 0x1234, 1, 0x84E614));
    v.push_back(anim("E89C", 0x84E89C, p, kTimes, 0, anim_cart::kRecord));
    v.push_back(anim("E89C 8-bit", 0x84E89C, p, kTimes, 0, anim_cart::kRecord, 1, 0x84E653));
    v.push_back(anim("E8A0", 0x84E8A0, p));
    v.push_back(anim("E8A0 8-bit", 0x84E8A0, waiting, 0, 0, 0, 1));
    v.push_back(anim("E8A4", 0x84E8A4, p, 3, 0, anim_cart::kRecord));
    v.push_back(anim("E8A4 8-bit held", 0x84E8A4, held, 3, 0, anim_cart::kRecord, 1));
    v.push_back(anim("E8A8 8-bit", 0x84E8A8, waiting, 0, 0, 0, 1));
    v.push_back(anim("E8AC", 0x84E8AC, p, kTimes, 2, anim_cart::kRecord));
    v.push_back(anim("E8AC 8-bit", 0x84E8AC, p, kTimes, 2, anim_cart::kRecord, 1, 0x84E653));
    v.push_back(anim("E921", 0x84E921, p, 0, 0x0700, 0x9800));
    v.push_back(anim("E921 8-bit", 0x84E921, p, 0, 0x07, 0x98, 1));
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, StartsAndSetUpMatch) {
  for (const Case &c : start_cases()) check(c);
}
TEST_F(InterpMatchTest, StepsAndConstantTimeEntriesMatch) {
  for (const Case &c : step_cases()) check(c);
}
TEST_F(InterpMatchTest, PoseAndQueueEntriesMatch) {
  for (const Case &c : queue_cases()) check(c);
}
TEST_F(InterpMatchTest, LongCallEntriesMatch) {
  for (const Case &c : long_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  // The braces hold pointers, so the lists are not copied just to walk them. A new list has to be
  // added here as well as to a test of its own, or its cases do not count towards the variants.
  for (const auto *list : {&start_cases(), &step_cases(), &queue_cases(), &long_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
