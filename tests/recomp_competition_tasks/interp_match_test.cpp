// The competition screens' task routines against the interpreter on the
// same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_competition_tasks/tasks_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead because the tests come before the list, which is built from the Task helpers
// further down.
const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The base set-up runs first; the extra entry is then added to the fixture's own set, so it
  // holds for each case a test checks.
  void SetUp() override {
    InterpMatchFixture::SetUp();
    foreign_entries.insert(0x059FD6);  // the screen-script start's stand-in
  }
  void put_cartridge(CartBuilder &cart) override {
    tasks_cart::put_tasks([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// This checks the same list that the match test runs, so removing a case below can fail here even
// when the remaining cases still match.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The task's fields in its direct page and the words the routines test.
struct Task {
  // The defaults describe a quiet task: both step flags, the tested value and the hold word are
  // zero, while the four counted words are non-zero. A case then changes just the fields it is
  // about.
  uint8_t select = 0, selection = 1, count = 2, record = 1, first = 0, record66 = 0x33, second = 0, test = 0;
  uint16_t hold = 0, kind = 0x0460, set_index = 3;
  uint16_t words[4] = {1, 2, 3, 4};
  uint8_t ora_x = 0, ora_ind = 0;  // the bytes ORA ($D0,X) and ORA ($89) find
};

std::function<void(uint8_t *)> task(Task t) {
  // The Task is captured by value, since the returned function runs after the caller's Task has
  // gone.
  return [t](uint8_t *w) {
    using namespace tasks_cart;
    w[kTask + 0x42] = t.select;
    w[kTask + 0x44] = t.selection;
    w[kTask + 0x60] = t.count;
    w[kTask + 0x62] = t.record;
    w[kTask + 0x64] = t.first;
    w[kTask + 0x66] = t.record66;
    w[kTask + 0x68] = t.second;
    w[kTask + 0x6A] = 0x77;
    w[kTask + 0x1C] = t.test;
    w[kTask + 0xA0] = 0x11;
    // The hold word and the four counted words lie at fixed addresses in page zero, outside the
    // task page, so kTask is not added to them. The counted words fill $0090-$0097.
    put16(w, 0x00C0, t.hold);
    put16(w, 0x1648, t.kind);
    put16(w, 0x11E6, t.set_index);
    put16(w, 0x1F9C, 0x0004);
    for (int i = 0; i < 4; i++) put16(w, 0x0090 + 2 * i, t.words[i]);
    w[kTask + 0xD0] = 0x81;              // TSB $D0
    // The pointer's place depends on the X that on_task passes: $D0 + 4 = $D4 in the task page,
    // which leads to $1260. Another X there would make ORA ($D0,X) take its pointer from
    // elsewhere, and ora_x would go unread.
    put16(w, kTask + 0xD0 + 4, 0x1260);  // ORA ($D0,X) with X = 4
    w[0x1260] = t.ora_x;
    put16(w, kTask + 0x89, 0x1270);  // ORA ($89), ASL $89
    w[0x1270] = t.ora_ind;
  };
}

Case on_task(const char *name, uint32_t target, Task t, uint32_t stop = 0) {
  // A is 0x5A, X is 4 and Y is 6 for each case; X must stay in step with the pointer that task()
  // stores at $D0 + 4.
  Case c{name, target, 1, 1, 0x5A, 4, 6, task(t)};
  c.d = tasks_cart::kTask;
  c.stop = stop;
  return c;
}

Task sel(uint8_t select, uint8_t selection = 1) {
  Task t;
  t.select = select;
  t.selection = selection;
  return t;
}
Task words(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  Task t;
  t.words[0] = a;
  t.words[1] = b;
  t.words[2] = c;
  t.words[3] = d;
  return t;
}
// The flags of the steps and tests: $64, $68, $00C0, and $1C.
Task flags(uint8_t first, uint8_t second, uint16_t hold, uint8_t test = 0) {
  Task t;
  t.first = first;
  t.second = second;
  t.hold = hold;
  t.test = test;
  return t;
}
Task kind(uint16_t k, uint8_t ora_x = 0, uint8_t ora_ind = 0) {
  Task t;
  t.kind = k;
  t.ora_x = ora_x;
  t.ora_ind = ora_ind;
  return t;
}

const std::vector<Case> &cases() {
  // Built once on the first call, so both tests walk the same list and the returned reference
  // stays valid.
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    c.push_back(on_task("C943 first table", 0x8BC943, sel(0, 2)));
    c.push_back(on_task("C943 second table", 0x8BC943, sel(1, 1)));
    c.push_back(on_task("C962 first", 0x8BC962, sel(0)));
    c.push_back(on_task("C962 second", 0x8BC962, sel(1)));
    c.push_back(on_task("C9C0 below the limit", 0x8BC9C0, sel(0, 4)));
    c.push_back(on_task("C9C0 at the limit", 0x8BC9C0, sel(1, 10)));
    c.push_back(on_task("C9C0 above the limit", 0x8BC9C0, sel(0, 0x7F)));
    // 0x90 has bit 7 set: 144 as an unsigned byte, -112 as a signed one. Together with 0x7F, the
    // largest positive signed byte, it shows up a compare that treats the sign differently.
    c.push_back(on_task("C9C0 past a signed limit", 0x8BC9C0, sel(2, 0x90)));
    // The two values differ in bit 5 (0x20) alone: 0x0460 has it, 0x0440 does not.
    c.push_back(on_task("CB53 bit 5 set", 0x8BCB53, kind(0x0460)));
    c.push_back(on_task("CB53 bit 5 clear", 0x8BCB53, kind(0x0440)));
    c.push_back(on_task("CB6E", 0x8BCB6E, kind(0x0460)));
    // 0x0100 and 0x8000 have a zero low byte, so a count of four needs all 16 bits tested even
    // though the registers are 8-bit on entry.
    c.push_back(on_task("CB84 four", 0x8BCB84, words(1, 0x100, 3, 0x8000)));
    c.push_back(on_task("CB84 none", 0x8BCB84, words(0, 2, 3, 4)));
    // Counting stops at the first zero word: 5 and 6 count, and the 8 after the zero does not,
    // which gives two.
    c.push_back(on_task("CB84 two", 0x8BCB84, words(5, 6, 0, 8)));
    c.push_back(on_task("CB84 three", 0x8BCB84, words(5, 6, 7, 0)));
    c.push_back(on_task("CBA7", 0x8BCBA7, Task{}));
    c.push_back(on_task("CBCB none", 0x8BCBCB, flags(0, 0, 0)));
    // Here the hold word is non-zero in its high byte alone; the "last" case below uses 0x0001 for
    // the low byte.
    c.push_back(on_task("CBCB all", 0x8BCBCB, flags(1, 2, 0x0100)));
    c.push_back(on_task("CBCB first", 0x8BCBCB, flags(0x80, 0, 0)));
    c.push_back(on_task("CBCB second", 0x8BCBCB, flags(0, 1, 0)));
    c.push_back(on_task("CBCB last", 0x8BCBCB, flags(0, 0, 0x0001)));
    c.push_back(on_task("CBE9", 0x8BCBE9, Task{}));
    c.push_back(on_task("CC03", 0x8BCC03, Task{}));
    c.push_back(on_task("CC1D", 0x8BCC1D, Task{}));
    c.push_back(on_task("CC3B", 0x8BCC3B, Task{}));
    c.push_back(on_task("CC56", 0x8BCC56, Task{}));
    for (uint8_t n = 0; n < 5; n++) {
      // The names are static because the cases point at them after the loop ends, and each count
      // writes its own row.
      static char names[5][24];
      snprintf(names[n], 24, "CC97 count %d", n);
      Task t = flags(0, 0, 0, 3);
      // The count goes straight into $60, so the dispatch is tested without running the count
      // routine at $8B:CB84 first.
      t.count = n;
      c.push_back(on_task(names[n], 0x8BCC97, t));
    }
    c.push_back(on_task("CCA8", 0x8BCCA8, flags(0, 0, 0, 0x0C)));
    c.push_back(on_task("CCB5 zero", 0x8BCCB5, flags(0, 0, 0, 0)));
    c.push_back(on_task("CCB5 other", 0x8BCCB5, flags(0, 0, 0, 0x21)));
    c.push_back(on_task("CCC4", 0x8BCCC4, flags(0, 0, 0, 8)));
    c.push_back(on_task("CCD8", 0x8BCCD8, flags(0, 0, 0, 1)));
    // The sound check by the test the flags choose and the test's answer.
    c.push_back(on_task("CCEC first test, carry set", 0x8BCCEC, flags(1, 1, 0, 0x0F)));
    c.push_back(on_task("CCEC first test, carry clear", 0x8BCCEC, flags(1, 0, 0, 0x0A)));
    c.push_back(on_task("CCEC second test", 0x8BCCEC, flags(0, 1, 0)));
    c.push_back(on_task("CCEC third test, no hold", 0x8BCCEC, flags(0, 0, 0, 9)));
    c.push_back(on_task("CCEC third test, hold", 0x8BCCEC, flags(0, 0, 0x0200, 9)));
    // With both flags set the first test is still the one expected; the second needs the first
    // flag clear, and the third needs both clear.
    c.push_back(on_task("CCFE first", 0x8BCCFE, flags(1, 1, 0, 4)));
    c.push_back(on_task("CCFE second", 0x8BCCFE, flags(0, 1, 0)));
    c.push_back(on_task("CCFE third", 0x8BCCFE, flags(0, 0, 1, 7)));
    c.push_back(on_task("CD17", 0x8BCD17, flags(0, 0, 0, 0x0D)));
    c.push_back(on_task("CD27", 0x8BCD27, Task{}));
    c.push_back(on_task("CD3D no hold", 0x8BCD3D, flags(0, 0, 0, 8)));
    // 0x8000 has a zero low byte, so a read of just 8 bits would take this for the no-hold case.
    c.push_back(on_task("CD3D hold", 0x8BCD3D, flags(0, 0, 0x8000, 8)));
    c.push_back(on_task("CD4D", 0x8BCD4D, Task{}));
    c.push_back(on_task("CD6B", 0x8BCD6B, Task{}));
    c.push_back(on_task("CD89", 0x8BCD89, kind(0x0420)));
    c.push_back(on_task("CEAE", 0x8BCEAE, sel(1)));
    c.push_back(on_task("CEE5", 0x8BCEE5, sel(1)));
    c.push_back(on_task("CEF1", 0x8BCEF1, sel(0, 0x12)));
    // 0x0100 leaves the low byte of $1648 zero, so in this pair the byte at $1260 decides: 0 here,
    // 0x40 in the next case. The third case has 0x21 in the low byte itself and needs nothing from
    // the pointer.
    c.push_back(on_task("CF39 zero", 0x8BCF39, kind(0x0100)));
    c.push_back(on_task("CF39 non-zero", 0x8BCF39, kind(0x0100, 0x40)));
    c.push_back(on_task("CF39 kind's own bits", 0x8BCF39, kind(0x0021)));
    c.push_back(on_task("CFA0", 0x8BCFA0, sel(1)));
    return c;
  }();
  return v;
}

}  // namespace
