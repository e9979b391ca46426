// The competition rows, the team colour blocks and row moves, and the
// indexed screen task against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with the tables
// they read (rows_cart.h).
#include <vector>

#include "tests/recomp_mode7_rows/rows_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead of its definition because both fixture tests read the list, while the case table
// stands at the end, after the helpers it is built from.
const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // rows_cart::put hands over an address and a byte vector, but CartBuilder::put wants a pointer
    // and a length, so the lambda adapts one to the other. Capturing cart by reference is enough,
    // as the lambda is used during this call.
    rows_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  // All cases run inside one test, so a failure is told apart by the case's name. Keep the names
  // distinct and start them with the routine's address.
  for (const Case &c : cases()) check(c);
}

// Checks the case list itself against the readings. A case removed from cases() can fail this test
// even when every remaining case matches.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// A plain TEST, as it needs neither the cartridge nor a case.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// An offset into w, the work RAM image, which is indexed from $7E:0000. Low addresses such as
// 0x0DA0 and bank $7E addresses such as this one therefore use the same array.
constexpr uint32_t kTable = 0xE3E8;
// In bank $A4 like the near routines themselves: RTS pulls a 16-bit address and keeps the program
// bank, so a caller in another bank could not be returned to.
constexpr uint32_t kNearCaller = 0xA4FF00;
constexpr uint16_t kTask = 0x1300;  // the task record's page in D

// ---- The competition rows -------------------------------------------------------------------

// Rows 0 and 1 (or `row2` for team 2) with every best-of cell at `cell`,
// the team words, scores and count bytes.
void comp(uint8_t *w, uint8_t cell, uint16_t s1, uint16_t s2, uint16_t row2 = 40) {
  put16(w, 0x0004, 0);
  put16(w, 0x0006, row2);
  // Two rows of 40 bytes with a different value in each byte, 0x40 to 0x8F, so a write or read at
  // the wrong offset shows up. This must come before the cells, which lie inside the same range.
  for (int i = 0; i < 80; i++) w[kTable + i] = (uint8_t)(0x40 + i);
  // Sixteen cells, offsets 0x15 to 0x24, in each row. With row2 = 40 the last one is at 40 + 36 =
  // 76, inside the 80 bytes filled above. With row2 = 0 both writes land on the same row, which is
  // the "one row for both" case.
  for (int c = 0x15; c <= 0x24; c++) {
    w[kTable + c] = cell;
    w[kTable + row2 + c] = cell;
  }
  put16(w, 0x0DA0, 0x0012);
  put16(w, 0x0EA0, 0x0134);
  // The scores are stored as words, low byte first: 0x0105 puts 0x05 at $0DA2 and 0x01 at $0DA3,
  // so a comparison of the low bytes alone would see 5.
  put16(w, 0x0DA2, s1);
  put16(w, 0x0EA2, s2);
  w[0x0DAE] = 3;
  w[0x0DAF] = 0xF0;
  w[0x0EAE] = 0;
  w[0x0EAF] = 5;
}

// The players' rows of both teams' list numbers and the competition word.
void players(uint8_t *w, uint16_t word, uint16_t n1, uint16_t n2) {
  put16(w, 0xDE07, word);
  put16(w, 0xDE37, n1);
  put16(w, 0xDE39, n2);
  // 37 is odd, so 128 neighbouring bytes take all values 0 to 0x7F once each. A row of 20
  // therefore has no equal values of its own, and bit 7 is clear throughout. The tie has to be
  // planted by the two lines that follow.
  for (int i = 0; i < 0x100; i++) w[0xE000 + i] = (uint8_t)((i * 37 + 11) & 0x7F);
  w[0xE000 + 20 * 3 + 7] = 0x7F;  // two equal highs in row 3: the lower index stays
  w[0xE000 + 20 * 3 + 12] = 0x7F;
}

// A match list of n entries at `list` (bank $7E), entries from `e`.
void list(uint8_t *w, uint16_t at, std::vector<uint8_t> e, uint8_t high = 0x00) {
  // The count is one byte, with `high` beside it and the entries from at + 2. An empty list with
  // high = 0x07 reads as 0 by byte but as 0x0700 by word, which shows which width a routine takes
  // as its count.
  w[at] = (uint8_t)e.size();
  w[at + 1] = high;
  for (size_t j = 0; j < e.size(); j++) w[at + 2 + j] = e[j];
}
// Entries with and without bit 7, in mixed order and with repeats. No value occurs more than three
// times (0x03 and 0x85 do), so cells preset to 3 give the "count not above" case.
const std::vector<uint8_t> kMixed = {0x03, 0x83, 0x03, 0x05, 0x85, 0x85, 0x85, 0x15, 0x16, 0x93, 0x00, 0x80, 0x03};
// Every entry has bit 7 set, so the team 1 side finds nothing to count. 0x81 is the one repeated
// value.
const std::vector<uint8_t> kTeam2Only = {0x81, 0x81, 0x82, 0x94, 0x80};

// m sets both the accumulator and the index width. The entry list is captured by value because the
// setup lambda runs later, in check(), when this call's arguments are gone.
Case lists(const char *name, uint32_t target, int m, uint16_t at, std::vector<uint8_t> e, uint8_t cell = 0,
           uint8_t high = 0) {
  Case c{name, target, m, m, 0x1111, 0x2222, 0x3333, [at, e, cell, high](uint8_t *w) {
           comp(w, cell, 2, 1);
           list(w, at, e, high);
         }};
  if (m) c.stop = target + 4;  // the scratch clear comes back with a 16-bit accumulator
  return c;
}

// ---- Colour blocks and row moves -------------------------------------------------------------

void teams(uint8_t *w, uint16_t t1, uint16_t c1, uint16_t t2, uint16_t c2) {
  put16(w, 0x0DA0, t1);
  put16(w, 0x0DA4, c1);
  put16(w, 0x0EA0, t2);
  put16(w, 0x0EA4, c2);
}
void rows(uint8_t *w, uint16_t s1, uint16_t s2) {
  // The BD28 cases set these two words to 2 or to near misses. 0x0102 and 0x0202 have 2 in the low
  // byte only, so a test of one byte would take them for a 2.
  put16(w, 0xD450, s1);
  put16(w, 0xD452, s2);
  for (int i = 0; i < 0x140; i++) w[0xC000 + i] = (uint8_t)(i ^ 0x5A);
}

// This and the next three helpers take the case by value, change one setting and return it, so
// they can be nested in either order. This one marks a routine that returns with RTS.
Case near(Case c) {
  c.near = true;
  c.caller = kNearCaller;
  return c;
}
// Ends the run at an address inside or beyond the routine. It serves runs that do not come back to
// the caller in the usual way, such as entries with 8-bit registers into code written for 16-bit
// ones.
Case stop_at(Case c, uint32_t stop) {
  c.stop = stop;
  return c;
}
// In decimal mode ADC and SBC work on BCD digits: 0x08 + 0x08 gives 0x16, not 0x10. Native
// arithmetic has to agree with the interpreter when the flag is set on entry.
Case decimal(Case c) {
  c.decimal = true;
  return c;
}
// An 8-bit X cannot hold a page such as 0x0D00, so the 8-bit cases move it into D: X = 0x0D00 in
// "BC4D first table" becomes D = 0x0D00 with X = 0 in "BC4D 8-bit".
Case with_d(Case c, uint16_t d) {
  c.d = d;
  return c;
}

// ---- The indexed screen task ----------------------------------------------------------------

// The task record at kTask on index i, the step X the key sound's rest
// leaves, the marks, the set index, the counters and the limit.
struct Task {
  uint8_t index = 0, step_x = 0, marks = 0, set = 0;
  // The limit starts at 5 so that cases which do not care about the counters still have a usable
  // range. The limit 0 cases have to ask for it.
  uint8_t counter6 = 0, counter7 = 0, limit = 5, key_choice = 0;
  uint16_t count = 0x0041;
};
void task(uint8_t *w, const Task &t) {
  w[kTask + 0x22] = t.index;
  // The index's high byte is cleared so that a word read gives the same number as a byte read.
  w[kTask + 0x23] = 0x00;
  w[rows_cart::kKeyRestX] = t.step_x;
  w[0x146A] = t.marks;
  // Holds the marks plus bits 1, 3, 4 and 6, so it differs from $146A unless all four are marked.
  // Marks 0x02 give 0x5A here, and code that mixes up the two bytes is noticed.
  w[0x149C] = (uint8_t)(t.marks | 0x5A);
  put16(w, 0x11E6, t.set);
  w[kTask + 0x28] = t.counter6;
  w[kTask + 0x2A] = t.counter7;
  w[kTask + 0x42] = t.limit;
  w[kTask + 0x44] = t.key_choice;
  put16(w, kTask + 0x30, t.count);
  // Clears both bytes of the pointer, so it must come before the high byte is set. The cartridge's
  // key sound bytes are 0x20 + i, which with 0x1E above them address $1E20 + i: index 4 reaches
  // $1E24, where the value 4 has bit 2 set.
  put16(w, kTask + 0x40, 0x0000);
  w[kTask + 0x41] = 0x1E;  // the key sound's pointer: $1E2x
  for (int i = 0; i < 16; i++) w[0x1E20 + i] = (uint8_t)i;  // bit 2 for indices 4-7 and 12
  put16(w, 0x1444, 0x0004);
}
// The task cases enter with 8-bit registers and D on the task's page. A, X and Y start with
// distinct values, so a register left unchanged can be told from one that was loaded. The task is
// copied into the lambda, which outlives the argument.
Case on_task(const char *name, uint32_t target, const Task &t) {
  Case c{name, target, 1, 1, 0x0007, 0x0003, 0x0009, [t](uint8_t *w) { task(w, t); }};
  c.d = kTask;
  return c;
}
// step_x is the byte offset into the step table, normally twice the index: idx(6, 12) picks word
// 6, $BF41. idx(6, 4) keeps index 6 but picks word 2, $BF3F, which separates code using the index
// from code using X.
Task idx(uint8_t i, uint8_t step_x) {
  Task t;
  t.index = i;
  t.step_x = step_x;
  return t;
}
// Sets both fields, so leaving out `set` puts it back to 0. The sets pick the cartridge's required
// masks: index 1 (mask 0x02) with marks 0x01 makes 0x03, just what set 1 requires, while index 0
// from no marks makes 0x01 and falls short.
Task with_marks(Task t, uint8_t marks, uint8_t set = 0) {
  t.marks = marks;
  t.set = set;
  return t;
}
// c6 serves the index 6 cases, which count down, and c7 the index 7 cases, which count up. With
// limit 5 the edges are 0 going to 4 and 4 going to 0.
Task counters(Task t, uint8_t c6, uint8_t c7, uint8_t limit) {
  t.counter6 = c6;
  t.counter7 = c7;
  t.limit = limit;
  return t;
}

const std::vector<Case> &cases() {
  // Built once, on first use, and shared by both tests. The lambdas in it run only when a case is
  // checked.
  static const std::vector<Case> v = [] {
    std::vector<Case> v = {
        // $A4:B049: every cell raised, none, and ties (equal values keep the cells).
        Case{"B049 all raised", 0xA4B049, 0, 0, 0, 0, 0, [](uint8_t *w) { comp(w, 0x00, 4, 2); }},
        Case{"B049 none raised", 0xA4B049, 0, 0, 0, 0, 0, [](uint8_t *w) { comp(w, 0xFE, 4, 2); }},
        Case{"B049 ties", 0xA4B049, 0, 0, 0, 0, 0, [](uint8_t *w) { comp(w, 0x03, 3, 3); }},
        Case{"B049 one row for both", 0xA4B049, 0, 0, 0, 0, 0, [](uint8_t *w) { comp(w, 0x01, 9, 0, 0); }},
        Case{"B049 score word $0105", 0xA4B049, 0, 0, 0, 0, 0, [](uint8_t *w) { comp(w, 0x10, 0x0105, 0); }},
        stop_at(Case{"B049 8-bit", 0xA4B049, 1, 1, 0, 0, 0, [](uint8_t *w) { comp(w, 0, 1, 1); }}, 0xA4B04E),
        // $A4:B13A: the list numbers as they stand and remapped.
        Case{"B13A plain", 0xA4B13A, 0, 0, 0, 0, 0,
             [](uint8_t *w) {
               comp(w, 0x20, 0, 0);
               // With the word 0 the numbers select rows 3 and 5 directly, and row 3 is the one
               // with the planted tie.
               players(w, 0x0000, 3, 5);
             }},
        Case{"B13A remapped", 0xA4B13A, 0, 0, 0, 0, 0,
             [](uint8_t *w) {
               comp(w, 0x00, 0, 0);
               players(w, 0xFFFF, 2, 7);
             }},
        Case{"B13A rows past the table", 0xA4B13A, 0, 0, 0, 0, 0,
             [](uint8_t *w) {
               comp(w, 0x70, 0, 0);
               // At 20 bytes a row, number 0x0C starts at $E0F0, 16 bytes before the end of the
               // filled area, and number 0xFF would start at $E000 + 5100 = $F3EC, far beyond it.
               players(w, 0x0003, 0x00FF, 0x0C);
             }},
        stop_at(Case{"B13A 8-bit", 0xA4B13A, 1, 1, 0, 0, 0, [](uint8_t *w) { players(w, 0x0004, 3, 5); }},
                0xA4B13E),
        // The list writers.
        lists("B1E7 mixed", 0xA4B1E7, 0, 0x3FB8, kMixed),
        lists("B1E7 team 2 only", 0xA4B1E7, 0, 0x3FB8, kTeam2Only),
        lists("B1E7 empty", 0xA4B1E7, 0, 0x3FB8, {}, 0, 0x07),
        lists("B1E7 count not above", 0xA4B1E7, 0, 0x3FB8, kMixed, 3),
        lists("B1E7 8-bit", 0xA4B1E7, 1, 0x3FB8, kMixed),
        lists("B257 mixed", 0xA4B257, 0, 0x3FB8, kMixed),
        lists("B257 team 2 only", 0xA4B257, 0, 0x3FB8, kTeam2Only, 1),
        lists("B257 8-bit", 0xA4B257, 1, 0x3FB8, kMixed),
        lists("B2CA mixed", 0xA4B2CA, 0, 0xD7F4, kMixed),
        lists("B2CA team 2 only", 0xA4B2CA, 0, 0xD7F4, kTeam2Only),
        lists("B2CA empty, high byte set", 0xA4B2CA, 0, 0xD7F4, {}, 0, 0x11),
        lists("B2CA 8-bit", 0xA4B2CA, 1, 0xD7F4, kMixed),
        lists("B34D mixed", 0xA4B34D, 0, 0xD7F4, kMixed),
        lists("B34D team 2 only", 0xA4B34D, 0, 0xD7F4, kTeam2Only, 2),
        lists("B34D 8-bit", 0xA4B34D, 1, 0xD7F4, kMixed),

        // $A4:BC1B and its parts.
        Case{"BC1B no clash", 0xA4BC1B, 0, 0, 0x1234, 0x5678, 0x9ABC,
             [](uint8_t *w) { teams(w, 0x0000, 0x0000, 0x0010, 0x8003); }},
        Case{"BC1B team 2 clashes", 0xA4BC1B, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0x0014, 0x0001, 0x0052, 0x0018); }},
        Case{"BC1B team 1 bit 3 only", 0xA4BC1B, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0x0054, 0xFFF8, 0x0002, 0xFFF7); }},
        with_d(Case{"BC1B D elsewhere", 0xA4BC1B, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0x0020, 0, 0x0022, 8); }},
               0x1200),
        decimal(Case{"BC1B decimal", 0xA4BC1B, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0x0004, 0, 0x0008, 0); }}),
        stop_at(Case{"BC1B 8-bit index", 0xA4BC1B, 0, 1, 0x0102, 0x03, 0x04, [](uint8_t *w) { teams(w, 2, 0, 4, 0); }},
                0xA4BC37),
        stop_at(Case{"BC1B 8-bit", 0xA4BC1B, 1, 1, 0x12, 0, 0, nullptr}, 0xA4BC1E),
        stop_at(Case{"BC14 8-bit", 0xA4BC14, 1, 1, 0x34, 0, 0, nullptr}, 0xA4BC17),
        stop_at(Case{"BC75 8-bit", 0xA4BC75, 1, 1, 0x56, 0, 0, nullptr}, 0xA4BC78),
        near(Case{"BC28", 0xA4BC28, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0x0006, 0x0008, 0, 0); }}),
        near(Case{"BC30", 0xA4BC30, 0, 0, 0, 0, 0, [](uint8_t *w) { teams(w, 0, 0, 0x0030, 0x0000); }}),
        stop_at(near(Case{"BC28 8-bit index", 0xA4BC28, 0, 1, 0x4321, 0, 0, nullptr}), 0xA4BC37),
        stop_at(near(Case{"BC30 8-bit index", 0xA4BC30, 0, 1, 0x8765, 0, 0, nullptr}), 0xA4BC37),
        near(Case{"BC4D first table", 0xA4BC4D, 0, 0, 0, 0x0D00, 0, [](uint8_t *w) { teams(w, 0x0010, 0x0010, 0, 0); }}),
        near(Case{"BC4D second table", 0xA4BC4D, 0, 0, 0, 0x0E00, 0, [](uint8_t *w) { teams(w, 0, 0, 0x0010, 0x0008); }}),
        with_d(near(Case{"BC4D 8-bit", 0xA4BC4D, 1, 1, 0x0000, 0x00, 0, [](uint8_t *w) { teams(w, 0x000C, 0x0008, 0, 0); }}),
               0x0D00),
        with_d(Case{"BC49 8-bit", 0xA4BC49, 1, 1, 0x0000, 0x00, 0, [](uint8_t *w) { teams(w, 0, 0, 0x0018, 0x0000); }},
               0x0E00),
        Case{"BC61 8-bit", 0xA4BC61, 1, 1, 0x0016, 0x99, 0, nullptr},
        near(Case{"BC65", 0xA4BC65, 0, 0, 0x0020, 0x1111, 0, nullptr}),
        near(Case{"BC65 8-bit", 0xA4BC65, 1, 1, 0x0022, 0x11, 0, nullptr}),
        near(Case{"BC6D", 0xA4BC6D, 0, 0, 0x0052, 0, 0, nullptr}),
        with_d(Case{"BCD2 8-bit", 0xA4BCD2, 1, 1, 0x0000, 0x77, 0x01, [](uint8_t *w) { teams(w, 0x0008, 0, 0, 0); }},
               0x0D00),
        with_d(near(Case{"BCD6 8-bit", 0xA4BCD6, 1, 1, 0x0000, 0x00, 0x03,
                         [](uint8_t *w) { teams(w, 0x0002, 0x0008, 0, 0); }}),
               0x0D00),
        with_d(near(Case{"BCED 8-bit", 0xA4BCED, 1, 1, 0x0000, 0x00, 0x40,
                         [](uint8_t *w) { teams(w, 0, 0, 0x0004, 0x0000); }}),
               0x0E00),
        Case{"BCFA 8-bit", 0xA4BCFA, 1, 1, 0x0000, 0x12, 0x02, [](uint8_t *w) { rows(w, 0, 0); }},
        near(Case{"BCFE row 0", 0xA4BCFE, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0, 0); }}),
        near(Case{"BCFE row 6", 0xA4BCFE, 0, 0, 0, 0, 6, [](uint8_t *w) { rows(w, 0, 0); }}),
        near(Case{"BCFE 8-bit", 0xA4BCFE, 1, 1, 0x0000, 0, 4, [](uint8_t *w) { rows(w, 0, 0); }}),
        stop_at(Case{"BD0F 8-bit", 0xA4BD0F, 1, 1, 0, 0, 0x77, nullptr}, 0xA4BD11),
        Case{"BD28 team 1", 0xA4BD28, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0002, 0x0000); }},
        Case{"BD28 team 2", 0xA4BD28, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0001, 0x0002); }},
        Case{"BD28 both", 0xA4BD28, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0002, 0x0002); }},
        Case{"BD28 whole word", 0xA4BD28, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0102, 0x0202); }},
        stop_at(Case{"BD28 8-bit accumulator", 0xA4BD28, 1, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0102, 2); }},
                0xA4BD2E),
        stop_at(Case{"BD28 8-bit", 0xA4BD28, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x0002, 2); }}, 0xA4BD2E),

        // The indexed screen task.
        on_task("BE53 index 0", 0xA4BE53, idx(0, 0)),
        on_task("BE53 index 0, completes", 0xA4BE53, with_marks(idx(0, 0), 0x00, 8)),
        on_task("BE53 index 1, marked", 0xA4BE53, with_marks(idx(1, 2), 0x02)),
        on_task("BE53 index 1, unmarked", 0xA4BE53, idx(1, 2)),
        on_task("BE53 index 6", 0xA4BE53, idx(6, 12)),
        on_task("BE53 index 7", 0xA4BE53, idx(7, 14)),
        on_task("BE53 index 12", 0xA4BE53, idx(12, 24)),
        on_task("BE53 X not 2i", 0xA4BE53, idx(6, 4)),
        // X past the 2i entries: a misaligned word ($BF of entry 3, $80 of
        // entry 4) and the RTLs after the table, both in the interpreter.
        stop_at(on_task("BE53 odd X", 0xA4BE53, idx(3, 7)), 0xA480BF),
        stop_at(on_task("BE53 X 26", 0xA4BE53, idx(2, 26)), 0xA46B6B),
        on_task("BE82 already marked", 0xA4BE82, with_marks(idx(0, 0), 0x01)),
        on_task("BE82 not complete", 0xA4BE82, with_marks(idx(0, 0), 0x00, 1)),
        on_task("BE82 completes", 0xA4BE82, with_marks(idx(1, 0), 0x01, 1)),
        on_task("BE82 completes, count $00FF", 0xA4BE82, [] {
          // Index 7 has mask 0x80, and with marks 0x41 that makes 0xC1, exactly the mask set 2
          // requires.
          Task t = with_marks(idx(7, 0), 0x41, 2);
          // One more than 0x00FF carries into the high byte, so a count kept in a byte would
          // differ from one kept in a word.
          t.count = 0x00FF;
          return t;
        }()),
        on_task("BE82 set needs none", 0xA4BE82, with_marks(idx(4, 0), 0x00, 3)),
        on_task("BF08 marked", 0xA4BF08, with_marks(idx(9, 0), 0x0C)),
        on_task("BF08 one bit of the mask", 0xA4BF08, with_marks(idx(9, 0), 0x04)),
        on_task("BF08 unmarked", 0xA4BF08, idx(1, 0)),
        on_task("BF41 0 to limit - 1", 0xA4BF41, counters(idx(6, 0), 0, 0, 5)),
        on_task("BF41 3 to 2", 0xA4BF41, counters(idx(6, 0), 3, 0, 5)),
        on_task("BF41 limit 0", 0xA4BF41, counters(idx(6, 0), 0, 0, 0)),
        on_task("BF41 marked", 0xA4BF41, with_marks(counters(idx(6, 0), 2, 0, 5), 0x40)),
        on_task("BF57 4 to 0", 0xA4BF57, counters(idx(7, 0), 0, 4, 5)),
        on_task("BF57 2 to 3", 0xA4BF57, counters(idx(7, 0), 0, 2, 5)),
        on_task("BF57 limit 0", 0xA4BF57, counters(idx(7, 0), 0, 9, 0)),
        on_task("BF57 marked", 0xA4BF57, with_marks(counters(idx(7, 0), 0, 2, 5), 0x80)),
        on_task("BE80", 0xA4BE80, idx(4, 0)),
        on_task("BE81", 0xA4BE81, idx(10, 0)),
        on_task("BF3F", 0xA4BF3F, idx(2, 0)),
        on_task("BF40", 0xA4BF40, idx(3, 0)),
        on_task("BF6E", 0xA4BF6E, idx(8, 0)),
        on_task("BF6F", 0xA4BF6F, idx(9, 0)),
        near(on_task("BEE7", 0xA4BEE7, with_marks(idx(11, 0), 0x40))),
        near(on_task("BEFD marked", 0xA4BEFD, with_marks(idx(11, 0), 0x40))),
        near(on_task("BEFD unmarked", 0xA4BEFD, with_marks(idx(5, 0), 0xDF))),
        near(on_task("BF88", 0xA4BF88, idx(0, 0))),
        near(on_task("BF8D", 0xA4BF8D, idx(0, 0))),
    };
    return v;
  }();
  // The reference stays valid for the whole run, as the vector is static.
  return v;
}

}  // namespace
