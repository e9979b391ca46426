// The score panel sequence's engine and the fade-out mode against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// on a cartridge with the state and submode tables and the start delays
// (panel_cart.h).
#include <vector>

#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead of its definition so that the tests stand first and the long table last. It is a
// function and not a global vector, so the list is built on first use and does not depend on the
// order of static initialisation.
const std::vector<Case> &cases();

// Ties the shared comparison fixture to the panel's cartridge. Both tests written on it take the
// one list from cases().
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // Adapts the builder, which wants a pointer and a size, to the callable that panel_cart::put
    // expects. PanelOpenTest passes rom_put the same way, so both suites run on the same tables.
    // The lambda holds cart by reference and must not be kept beyond this call.
    panel_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  // A case is passed as const, so what a run needs to change belongs in its set-up function and
  // not in the shared list.
  for (const Case &c : cases()) check(c);
}

// Gets the same list as the comparison above, so an entry added here to satisfy the coverage check
// is also one that gets compared.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// A plain TEST without the fixture: it takes no case and does not go through put_cartridge.
TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The panel state words: state, countdown, kind, match type and $00A8.
void panel(uint8_t *w, uint16_t state, uint16_t countdown) {
  // The value is a whole word, so a case can fill the high byte too: the B06C cases start from
  // $0807, where both bytes are non-zero and a clear of only one of them would show.
  put16(w, 0x15A0, state);
  // With an 8-bit accumulator only the low byte counts. $0205 still counts down because its low
  // byte is 5, while $0200 has already ended although the word is not zero.
  put16(w, 0x15AA, countdown);
  // Kind 20 ($14) is the default. Cases that need another kind write $15A4 again after the helper,
  // and the later write wins.
  put16(w, 0x15A4, 0x0014);
}
// Leaves the kind word alone: the B0C4 cases hand the kind over in A ($0014 or $000B). They pair
// $00A8 values 0, 1 and 2 with kind 11.
void match(uint8_t *w, uint16_t type, uint16_t a8) {
  put16(w, 0x00E8, type);
  put16(w, 0x00A8, a8);
}
// The fade-out mode: submode, countdown and the byte the 8-bit jump takes
// as its high byte.
void fade(uint8_t *w, uint16_t submode, uint16_t countdown) {
  // Submode 0 goes with the routine at B046 and submode 1 with the one at B054, which also have
  // cases of their own that enter them directly.
  put16(w, 0x0072, submode);
  // The 8-bit cases of B054 separate byte from word: $0130 waits because its low byte is $30, and
  // $0100 leaves because its low byte is 0.
  put16(w, 0x18B6, countdown);
  // Both submode routines, B046 and B054, lie in page $B0, so this high byte keeps the 8-bit
  // dispatch among them. Without it the jump would go wherever the byte at $0001 happened to
  // point.
  w[0x0001] = 0xB0;
  put16(w, 0x1EA0, 0x000F);
}

// The band: kind, half-height and the toggle byte of the table's buffers.
void band(uint8_t *w, uint16_t kind, uint16_t half, uint8_t toggle) {
  put16(w, 0x15A4, kind);
  // The cases pick values around the edges: $0004 grows, $0036 is at the limit, and $0064 reaches
  // past the centre.
  put16(w, 0x15BA, half);
  // Offsets into w count from $7E:0000, so bank $7F begins at w + 0x10000. The toggle chooses the
  // buffer to build: 0 is buffer B and 1 is buffer A.
  w[0xEFE0] = toggle;  // $7E:EFE0
  // A marker beside the toggle. A 16-bit access at $EFE0 takes this byte in as its high half, so a
  // routine using the wrong width can be told from one that handles the toggle alone.
  w[0xEFE1] = 0x5A;
}
// The hold state: kind, frames left, half-height, colour countdown and offset.
void hold(uint8_t *w, uint16_t kind, uint16_t frames, uint16_t countdown, uint16_t offset) {
  // Starts from a band of half-height $0010 with toggle 1. The words below do not overlap those
  // that band() writes, so their order among themselves does not matter.
  band(w, kind, 0x0010, 1);
  put16(w, 0x15A0, 5);
  // Frames left decides whether the state goes on: the B22E cases hold with 5 here and are done
  // with 0.
  put16(w, 0x15B6, frames);
  // At 0 the colour step is due; otherwise the word is just counted down. In the 8-bit B815 case
  // $0100 is due as well, since its low byte is 0.
  put16(w, 0x15AA, countdown);
  put16(w, 0x15AC, 0x0003);
  // A byte offset into a list of colour words, so the cases move it in twos: 0, 2, 4, 6. Offset 6
  // for kind 20 and offset 4 for kind 0 try the end of the list.
  put16(w, 0x15A8, offset);
  // Sets bits 0 and 1 together, the two list-end bits that the closing cases also set one at a
  // time.
  put16(w, 0x15B0, 0x0003);
  put16(w, 0x15A6, 0x0018);
  put16(w, 0x15AE, 0x0020);
}
// The 8-bit index reads the colour entry from low work RAM at the list
// address's low byte ($A0 for kind 20).
void low_entry(uint8_t *w, uint16_t entry) { put16(w, 0x00A0, entry); }

// The VRAM transfer queue (entries from $3200, data from $3600) and the
// row steps' words: kind, offsets, list ends, pass and the source selector.
void queue(uint8_t *w) {
  // Starts the queue empty, so what a routine adds is the same at each run and begins at known
  // addresses.
  put16(w, 0x0040, 0);
  put16(w, 0x0042, 0x2C00);
  // The next free entry. It moves past $3200 once something is queued, which is how PanelOpenTest
  // tells whether the opening filled VRAM.
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
}
// The base for the reveal, opening and closing cases. It calls queue() and band() first and sets
// state 4, so a helper built on it must write its own state and half-height after the call.
void rows(uint8_t *w, uint16_t kind, uint16_t panel_offset, uint16_t ends, uint16_t pass) {
  queue(w);
  band(w, kind, 0x0008, 0);
  // The offset into the first list. The second list's offset, $15AE, starts at 0 and is raised by
  // cases that need it, such as the end of the first pass with $18 here and $10 there.
  put16(w, 0x15A6, panel_offset);
  put16(w, 0x15AE, 0);
  put16(w, 0x15B0, ends);
  put16(w, 0x15B2, 0x0010);
  // The pass selects the branch in B1AF: the cases use 0 for the first pass and 1 for the second.
  put16(w, 0x15B8, pass);
  put16(w, 0x15A0, 4);
  // The B6ED cases use 0 for the panel map and 1 for the status map. This marker is neither, so a
  // routine that sets the selector leaves a visible change.
  put16(w, 0xFA80 + 0x10000, 0x5A5A);  // $7F:FA80
}

// The opening state: kind, setting $1E4C and the script's flag $15A2,
// with the transfer queue and the row words of the reveal.
void opening(uint8_t *w, uint16_t kind, uint16_t setting, uint16_t script) {
  // The offsets, end bits and row word begin non-zero on purpose: the opening clears $15A6, $15B0,
  // $15B2 and $15BA, and a missed clear would go unnoticed if they were 0 already. $15AE is the
  // exception, as rows() sets it to 0.
  rows(w, kind, 0x0018, 3, 0);
  // Must follow rows(), which leaves state 4. That is the state the opening moves on to, so
  // without this write the start would look like the result.
  put16(w, 0x15A0, 3);
  // Any non-zero value keeps the state waiting. With an 8-bit accumulator $0001 waits, but $0100
  // goes on, because only the low byte is tested.
  put16(w, 0x15A2, script);
  put16(w, 0x1E4C, setting);
  // A marker that the opening replaces with $00A0.
  put16(w, 0x1EB8, 0x5A5A);
  put16(w, 0x0056, 0x0001);
  put16(w, 0x0058, 0x0000);
}
// The window shape: growth value and the toggle of its halves.
void shape(uint8_t *w, uint8_t growth, uint8_t toggle) {
  // Written as a word, so the high byte becomes 0. The stages change at $20, $30 and $38. Below
  // $30 the first three line counts add up to $60: growth $1F gives $4F + $01 + $10, and $2F gives
  // $30 + $2F + $01.
  put16(w, 0x15B2, growth);
  // Zero selects the half at $7E:EF30 and any other value tried here the one at $7E:EF10; the
  // build then flips bit 0. A toggle of 2 becomes 3 and so stays on $EF10.
  w[0xEF00] = toggle;  // $7E:EF00
}
// The score line: both scores and team 1's control word.
void scores(uint8_t *w, uint16_t first, uint16_t second, uint16_t control) {
  // The second team's words lie $100 above the first team's: $0DA2 and $0EA2 for the scores, $0DA4
  // and $0EA4 for the control words.
  put16(w, 0x0DA2, first);
  put16(w, 0x0EA2, second);
  // Only bit 15 matters to the score line. With scores 12 and 45, $8000 prints 45 first, while
  // $7FFF keeps 12 first.
  put16(w, 0x0DA4, control);
}
// The closing state: kind, frames left, the list offsets and end bits.
void closing(uint8_t *w, uint16_t kind, uint16_t frames, uint16_t first, uint16_t second, uint16_t ends) {
  // The offset of the first list goes in through the panel offset of rows(). State, second offset
  // and half-height are then written over what rows() left, so this call has to come first.
  rows(w, kind, first, ends, 0);
  put16(w, 0x15A0, 6);
  put16(w, 0x15AE, second);
  // The same word as in the hold state: with 2 the closing waits, with 0 it takes its next step.
  put16(w, 0x15B6, frames);
  // Replaces the $0008 from rows(). The B2FA cases try this word by itself, down to $0002, from
  // which it reaches 0.
  put16(w, 0x15BA, 0x0010);
  put16(w, 0x15BC, 0x0018);
  put16(w, 0x15AA, 3);
  put16(w, 0x15AC, 3);
  put16(w, 0x15A8, 0);
  put16(w, 0x00F2, 0x0001);
}
// The score step: situation, end word, pass, team 1's status and both
// teams' control words and scores, the setting $1E4C.
void step(uint8_t *w, uint16_t situation, uint16_t pass, uint16_t status) {
  // Only the queue is prepared, not the row words, since rows() would also put state 4 and the
  // band's words in place.
  queue(w);
  put16(w, 0x15A0, 7);
  put16(w, 0x15A4, 0x0014);
  // Pass 0 chooses by situation. Pass 1 goes by the status word or, when that is 0, by the scores;
  // a separate case covers pass 2.
  put16(w, 0x15B8, pass);
  // In the B45A cases Y is twice the situation, as for an index into a table of words: situation 3
  // goes with Y = 6.
  put16(w, 0x00C0, situation);
  // Zero by default; one case of situation 3 sets it to 6 after the helper.
  put16(w, 0x00C2, 0);
  put16(w, 0x04DE, 0);
  // The cases try bits 11, 12 and 14 of this word ($0800, $1000, $4000), and both of the first two
  // together as $1800.
  put16(w, 0x0DD0, status);
  put16(w, 0x0ED0, 0);
  put16(w, 0x1E4C, 0);
  put16(w, 0x00F2, 0x0001);
  put16(w, 0x006C, 0x0001);
  put16(w, 0x00E6, 0);
  put16(w, 0x003A, 0);
  put16(w, 0x17A2, 0);
  // Team 1 leads 2 to 1 by default, so the outcome by scores is decided. The level case writes 2
  // and 2 over it.
  scores(w, 2, 1, 0x0000);
  // Needed separately because scores() writes only team 1's control word. The one-side case swaps
  // the two values, 2 for team 1 and 0 here.
  put16(w, 0x0EA4, 0x0002);
}

// Sets the data bank on a copy, so a case can name it without filling in every field before it.
// B6ED runs with $7F, the bank of its selector at $7F:FA80; B743 starts with $8B and leaves $81,
// so the change can be seen.
Case with_db(Case c, uint8_t db) {
  c.db = db;
  return c;
}

const std::vector<Case> &cases() {
  // Built once, on the first call, and then shared by the tests. The lambda lets the list be
  // completed before it becomes const.
  static const std::vector<Case> v = [] {
    // Fields go by position: name, entry address, the M and X width flags (1 is 8-bit), A, X, Y,
    // the memory set-up or nullptr for none, then the near-call flag and the address where the
    // comparison is made if it is not the routine's own end. Names begin with the low word of the
    // entry address.
    std::vector<Case> v = {
      Case{"B032 submode 0", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 0, 0x0021); }},
      Case{"B032 submode 1", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 1, 0x0021); }},
      Case{"B032 submode 1 ends", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 1, 0x0000); }},
      Case{"B032 8-bit", 0x8BB032, 1, 1, 0, 0x34, 0x78, [](uint8_t *w) { fade(w, 1, 0x0005); }},
      Case{"B046", 0x8BB046, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { fade(w, 0, 0x7777); }},
      Case{"B046 8-bit", 0x8BB046, 1, 1, 0x1111, 0x22, 0x33, [](uint8_t *w) { fade(w, 0, 0x7777); }},
      Case{"B054 waits", 0x8BB054, 0, 0, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0030); }},
      Case{"B054 leaves", 0x8BB054, 0, 0, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0000); }},
      Case{"B054 8-bit waits", 0x8BB054, 1, 1, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0130); }},
      Case{"B054 8-bit leaves", 0x8BB054, 1, 1, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0100); }},
      Case{"B064", 0x8BB064, 0, 0, 0x4444, 0, 0, nullptr},
      Case{"B064 8-bit", 0x8BB064, 1, 1, 0x44, 0, 0, nullptr, false, 0x8BB0D7},
      Case{"B070 8-bit", 0x8BB070, 1, 1, 0, 0, 0, [](uint8_t *w) { match(w, 5, 0); }, false, 0x8BB075},
      Case{"B06C", 0x8BB06C, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 0x0807, 0); }},
      Case{"B06C 8-bit", 0x8BB06C, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 0x0807, 0); }},
      Case{"B0C4 goal", 0x8BB0C4, 0, 0, 0x0014, 0x1234, 0, [](uint8_t *w) { match(w, 0, 0); }},
      Case{"B0C4 type 4", 0x8BB0C4, 0, 0, 0x0014, 0, 0, [](uint8_t *w) { match(w, 4, 0); }},
      Case{"B0C4 type 5", 0x8BB0C4, 0, 0, 0x0014, 0, 0, [](uint8_t *w) { match(w, 5, 0); }},
      Case{"B0C4 kind 11, $00A8 1", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 1, 1); }},
      Case{"B0C4 kind 11, $00A8 0", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 3, 0); }},
      Case{"B0C4 kind 11, $00A8 2", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 2, 2); }},
      Case{"B0C4 8-bit", 0x8BB0C4, 1, 1, 0x14, 0, 0, [](uint8_t *w) { match(w, 0, 0); }, false, 0x8BB0C9},
      Case{"B0FB state 0", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 0, 3); }},
      Case{"B0FB state 1", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 1, 3); }},
      Case{"B0FB state 1 ends", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 1, 0); }},
      Case{"B0FB state 3", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 3, 0); }, false, 0x8BB14D},
      Case{"B0FB state 8", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 8, 0); }, false, 0x8BB41A},
      Case{"B0FB 8-bit", 0x8BB0FB, 1, 1, 0, 0x21, 0, [](uint8_t *w) {
             // The high byte $01 is there to be ignored: in 8-bit mode the countdown is 5, so
             // state 1 counts and does not end.
             panel(w, 1, 0x0105);
             // State 1 is the routine at B11D, so the 8-bit jump needs $B1 as its high byte here,
             // where the fade-out cases need $B0.
             w[0x0001] = 0xB1;
           }},
      Case{"B11D counts", 0x8BB11D, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 5); }},
      Case{"B11D ends", 0x8BB11D, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0); }},
      Case{"B11D 8-bit counts", 0x8BB11D, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0x0205); }},
      Case{"B11D 8-bit ends", 0x8BB11D, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0x0200); }},
      Case{"B21B grows", 0x8BB21B, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x14, 0x0004, 0); }, true},
      Case{"B21B at the limit", 0x8BB21B, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x14, 0x0036, 0); }, true},
      Case{"B21B kind 0", 0x8BB21B, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0, 0, 0); }, true},
      Case{"B21B 8-bit", 0x8BB21B, 1, 1, 0, 0, 0, [](uint8_t *w) { band(w, 0x14, 0x0004, 0); }, true},
      Case{"B22E holds", 0x8BB22E, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 2, 0); }},
      Case{"B22E colour step", 0x8BB22E, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 0, 2); }},
      Case{"B22E done", 0x8BB22E, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 0, 0, 4); }},
      Case{"B22E done kind 0", 0x8BB22E, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0, 0, 0, 4); }},
      Case{"B22E 8-bit", 0x8BB22E, 1, 1, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 2, 0); }, false, 0x8BB5A8},
      Case{"B248 kind 20", 0x8BB248, 0, 0, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15A4, 0x14); }},
      Case{"B248 kind 0", 0x8BB248, 0, 0, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15A4, 0); }},
      Case{"B248 8-bit index, kind $0100", 0x8BB248, 0, 1, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15A4, 0x0100); }},
      Case{"B248 8-bit", 0x8BB248, 1, 1, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15A4, 0x14); }},
      Case{"B59E", 0x8BB59E, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x14, 0x0022, 0); }, true},
      Case{"B5A8 buffer B", 0x8BB5A8, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x14, 0x0022, 0); }, true},
      Case{"B5A8 buffer A, kind 0", 0x8BB5A8, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0, 0x0010, 1); }, true},
      Case{"B5A8 toggle 2", 0x8BB5A8, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x02, 0x1270, 2); }, true},
      Case{"B5A8 half past the centre", 0x8BB5A8, 0, 0, 0, 0, 0, [](uint8_t *w) { band(w, 0x02, 0x0064, 0); }, true},
      Case{"B5A8 8-bit", 0x8BB5A8, 1, 1, 0, 0, 0, [](uint8_t *w) { band(w, 0x02, 0x0010, 0); }, true, 0x8BB5A8},
      Case{"B80A kind 20", 0x8BB80A, 0, 0, 0x0003, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 9, 6); }, true},
      Case{"B80A list ends at once", 0x8BB80A, 0, 0, 0x0000, 0, 0, [](uint8_t *w) { hold(w, 0x02, 5, 9, 6); }, true},
      Case{"B80A 8-bit", 0x8BB80A, 1, 1, 0x03, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 9, 6); low_entry(w, 0xA040); },
           true, 0x8BB83F},
      Case{"B815 counts", 0x8BB815, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 4, 2); }, true},
      Case{"B815 steps", 0x8BB815, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 0, 2); }, true},
      Case{"B815 at the end", 0x8BB815, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 0, 6); }, true},
      Case{"B815 wraps", 0x8BB815, 0, 0, 0, 0, 0, [](uint8_t *w) { hold(w, 0, 5, 0, 4); }, true},
      // With an 8-bit index the colour copy's entry pushes bytes and its
      // copy pulls words: the case reads the end mark from low work RAM.
      Case{"B815 8-bit index", 0x8BB815, 0, 1, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 0, 0); low_entry(w, 0xFFFF); },
           true},
      Case{"B815 8-bit", 0x8BB815, 1, 1, 0, 0, 0, [](uint8_t *w) { hold(w, 0x14, 5, 0x0100, 0); low_entry(w, 0xA040); },
           true, 0x8BB83F},
      Case{"B1A3", 0x8BB1A3, 0, 0, 0, 0, 0, nullptr},
      Case{"B1A3 8-bit index", 0x8BB1A3, 0, 1, 0, 0, 0, nullptr},
      Case{"B1A3 8-bit", 0x8BB1A3, 1, 1, 0, 0, 0, nullptr},
      Case{"B1AF waits", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); put16(w, 0x15B6, 2); }},
      Case{"B1AF first pass step", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); put16(w, 0x15B6, 0); }},
      Case{"B1AF first pass ends", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0x18, 0, 0); put16(w, 0x15AE, 0x10); put16(w, 0x15B6, 0); }},
      Case{"B1AF no shape", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0, 0, 0, 0); put16(w, 0x15B6, 0); }},
      Case{"B1AF second pass", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 1); put16(w, 0x15B6, 0); }},
      Case{"B1AF second pass ends", 0x8BB1AF, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x02, 0, 0, 1); put16(w, 0x15B6, 0); }},
      Case{"B1AF 8-bit", 0x8BB1AF, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); put16(w, 0x15B6, 2); }, false, 0x8BB5A8},
      Case{"B5FE rows", 0x8BB5FE, 0, 0, 0x0000, 0x1234, 0x0008, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true},
      Case{"B5FE end", 0x8BB5FE, 0, 0, 0x0000, 0x1234, 0x0010, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true},
      Case{"B5FE list at its end", 0x8BB5FE, 0, 0, 0x0002, 0x1234, 0x0000, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true},
      Case{"B5FE 8-bit index", 0x8BB5FE, 0, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB5FE},
      Case{"B5FE 8-bit", 0x8BB5FE, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB5FE},
      Case{"B662 rows", 0x8BB662, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0x08, 0, 0); }, true},
      Case{"B662 end", 0x8BB662, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0x18, 2, 0); }, true},
      Case{"B662 8-bit index", 0x8BB662, 0, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB662},
      Case{"B662 8-bit", 0x8BB662, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB662},
      Case{"B6AF", 0x8BB6AF, 0, 0, 0x001F, 0, 0x7000, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true},
      Case{"B6AF 8-bit index", 0x8BB6AF, 0, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB6AF},
      Case{"B6AF 8-bit", 0x8BB6AF, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB6AF},
      Case{"B6B5", 0x8BB6B5, 0, 0, 0x0009, 0, 0x7100, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true},
      Case{"B6B5 8-bit index", 0x8BB6B5, 0, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB6B5},
      Case{"B6B5 8-bit", 0x8BB6B5, 1, 1, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); }, true, 0x8BB6B5},
      with_db(Case{"B6ED panel map", 0x8BB6ED, 0, 0, 0, 0, 0x0046, [](uint8_t *w) { put16(w, 0xFA80 + 0x10000, 0); }, true}, 0x7F),
      with_db(Case{"B6ED status map", 0x8BB6ED, 0, 0, 0, 0, 0x0046, [](uint8_t *w) { put16(w, 0xFA80 + 0x10000, 1); }, true}, 0x7F),
      with_db(Case{"B6ED 8-bit index", 0x8BB6ED, 0, 1, 0, 0, 0x46, nullptr, true, 0x8BB6ED}, 0x7F),
      // The clock's tiles hand over at their entry with 8-bit registers, and
      // the team panel's line calls the number printer: the 8-bit cases
      // and the compositions are compared where those calls begin.
      Case{"B126 slot busy", 0x8BB126, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); put16(w, 0x1E90, 3); }},
      Case{"B126 starts", 0x8BB126, 0, 0, 0, 0, 0, [](uint8_t *w) { rows(w, 0x14, 0, 0, 0); put16(w, 0x1E90, 0); put16(w, 0x15A0, 2); }},
      Case{"B126 8-bit waits", 0x8BB126, 1, 1, 0, 0, 0, [](uint8_t *w) {
             rows(w, 0x14, 0, 0, 0);
             // The low word of a 24-bit pointer at $A4; the bank byte at $A6 completes it to
             // $7E:1234.
             put16(w, 0x00A4, 0x1234);  // LDA [$A4],Y reads a non-zero byte
             w[0x00A6] = 0x7E;
             // Covers each value an 8-bit Y can have, so the byte read is non-zero whatever Y
             // holds and the slot counts as busy.
             for (int i = 0; i < 256; i++) w[0x1234 + i] = 0x77;
           }, false, 0xA49344},
      Case{"B126 8-bit starts", 0x8BB126, 1, 1, 0, 0, 0, [](uint8_t *w) {
             rows(w, 0x14, 0, 0, 0);
             put16(w, 0x00A4, 0x1234);
             w[0x00A6] = 0x7E;
             // The opposite of the case above: a zero at every possible Y makes the slot free, and
             // the state starts.
             for (int i = 0; i < 256; i++) w[0x1234 + i] = 0x00;
             // Starting also reads a colour entry, which 8-bit index registers fetch from $00A0.
             // The word fills $A0 and $A1 and leaves the pointer at $A4 as it is.
             low_entry(w, 0xA040);
           }, false, 0xA49344},
      Case{"B6FB two blocks", 0x8BB6FB, 0, 0, 0, 0, 0x0014, [](uint8_t *w) { put16(w, 0x15A4, 0); }, true, 0x80C932},
      Case{"B6FB no blocks", 0x8BB6FB, 0, 0, 0, 0, 0x0000, [](uint8_t *w) { put16(w, 0x15A4, 0); }, true, 0x80C932},
      Case{"B6FB one block", 0x8BB6FB, 0, 0, 0, 0, 0x0004, [](uint8_t *w) { put16(w, 0x15A4, 0); }, true, 0x80C932},
      Case{"B733", 0x8BB733, 0, 0, 0x1234, 0x5678, 0, nullptr, true},
      with_db(Case{"B743", 0x8BB743, 0, 0, 0, 0x0100, 0xC000, nullptr, true}, 0x8B),
      Case{"B14D script runs", 0x8BB14D, 0, 0, 0, 0, 0, [](uint8_t *w) { opening(w, 0x14, 0, 1); }},
      Case{"B14D kind 20", 0x8BB14D, 0, 0, 0, 0, 0, [](uint8_t *w) { opening(w, 0x14, 0, 0); }},
      Case{"B14D setting 1, sprite rows", 0x8BB14D, 0, 0, 0, 0, 0, [](uint8_t *w) { opening(w, 0x04, 1, 0); }},
      Case{"B14D score line", 0x8BB14D, 0, 0, 0, 0, 0, [](uint8_t *w) { opening(w, 0x22, 2, 0); scores(w, 3, 12, 0); }},
      Case{"B14D 8-bit waits", 0x8BB14D, 1, 1, 0, 0, 0, [](uint8_t *w) { opening(w, 0x14, 0, 0x0001); }},
      Case{"B14D 8-bit", 0x8BB14D, 1, 1, 0, 0, 0, [](uint8_t *w) { opening(w, 0x14, 1, 0x0100); }, false, 0x8BB157},
      Case{"B495 below $20", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0x00, 0); }, true},
      Case{"B495 $1F, half $EF10", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0x1F, 1); }, true},
      Case{"B495 $20", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0x20, 0); }, true},
      Case{"B495 $2F", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0x2F, 2); }, true},
      Case{"B495 $30", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0x30, 0); }, true},
      Case{"B495 $FF", 0x8BB495, 0, 0, 0, 0, 0, [](uint8_t *w) { shape(w, 0xFF, 1); }, true},
      Case{"B495 8-bit index", 0x8BB495, 0, 1, 0, 0, 0, [](uint8_t *w) { shape(w, 0x10, 0); }, true, 0x8BB499},
      Case{"B771 single digits", 0x8BB771, 0, 0, 0, 0, 0, [](uint8_t *w) { scores(w, 3, 7, 0x0000); }, true},
      Case{"B771 tens, reversed", 0x8BB771, 0, 0, 0, 0, 0, [](uint8_t *w) { scores(w, 12, 45, 0x8000); }, true},
      Case{"B771 tens first only", 0x8BB771, 0, 0, 0, 0, 0, [](uint8_t *w) { scores(w, 105, 0x0203, 0x7FFF); }, true},
      Case{"B257 waits", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x14, 2, 0, 0, 0); }},
      Case{"B257 one list ends", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x14, 0, 0, 0, 0); }},
      Case{"B257 one list, bit 1 set", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x14, 0, 0, 0, 2); }},
      Case{"B257 two lists go on", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x00, 0, 0, 0, 0); }},
      Case{"B257 two lists end", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x00, 0, 0x10, 0x08, 0); }},
      Case{"B257 kind 6, second list goes on", 0x8BB257, 0, 0, 0, 0, 0, [](uint8_t *w) { closing(w, 0x06, 0, 0, 0, 1); }},
      Case{"B257 8-bit", 0x8BB257, 1, 1, 0, 0, 0, [](uint8_t *w) { closing(w, 0x14, 0, 0, 0, 0); }, false, 0x8BB25A},
      Case{"B2FA", 0x8BB2FA, 0, 0, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15BA, 0x0010); }, true},
      Case{"B2FA to 0", 0x8BB2FA, 0, 0, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15BA, 0x0002); }, true},
      Case{"B2FA 8-bit", 0x8BB2FA, 1, 1, 0, 0, 0, [](uint8_t *w) { put16(w, 0x15BA, 0x0102); }, true},
      Case{"B344 held", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 12, 0, 0); }},
      Case{"B344 13 after the foul", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 13, 0, 0); put16(w, 0x04DE, 0x0800); }},
      Case{"B344 situation 1", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 1, 0, 0); }},
      Case{"B344 situation 2, one list", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 2, 0, 0); put16(w, 0x15A4, 0); }},
      Case{"B344 situation 4", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 4, 0, 0); }, false, 0x80CD38},
      Case{"B344 situation 5", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 5, 0, 0); }, false, 0x80CD38},
      Case{"B344 situation 3, end word 6", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 3, 0, 0); put16(w, 0x00C2, 6); }},
      Case{"B344 situation 10 by status", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 10, 0, 0x0800); }},
      Case{"B344 no panel", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 7, 0, 0); }},
      Case{"B344 by status, bit 12", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 10, 1, 0x1000); }},
      Case{"B344 by status, one side", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 3, 1, 0x0800); put16(w, 0x0DA4, 2); put16(w, 0x0EA4, 0); }},
      Case{"B344 by scores", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 10, 1, 0); scores(w, 1, 3, 2); }},
      Case{"B344 scores level", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 10, 1, 0); scores(w, 2, 2, 2); put16(w, 0x1E4C, 1); }},
      Case{"B344 pass 2", 0x8BB344, 0, 0, 0, 0, 0, [](uint8_t *w) { step(w, 9, 2, 0x1800); put16(w, 0x15A4, 0x0022); }},
      Case{"B344 8-bit", 0x8BB344, 1, 1, 0, 0, 0, [](uint8_t *w) { step(w, 1, 0, 0); }, false, 0x8BB349},
      Case{"B41A", 0x8BB41A, 0, 0, 0x1234, 0, 0, nullptr},
      Case{"B41A 8-bit", 0x8BB41A, 1, 1, 0x12, 0, 0, nullptr},
      Case{"B45A selector 1", 0x8BB45A, 0, 0, 0, 0, 2, [](uint8_t *w) { step(w, 1, 0, 0x4000); }, true},
      Case{"B45A selector 2", 0x8BB45A, 0, 0, 0, 0, 4, [](uint8_t *w) { step(w, 2, 0, 0); }, true},
      Case{"B45A selector 3", 0x8BB45A, 0, 0, 0, 0, 6, [](uint8_t *w) { step(w, 3, 0, 0); }, true},
      Case{"B45A selector 4", 0x8BB45A, 0, 0, 0, 0, 8, [](uint8_t *w) { step(w, 4, 0, 0); }, true, 0x80CD38},
      Case{"B45A selector 5", 0x8BB45A, 0, 0, 0, 0, 10, [](uint8_t *w) { step(w, 5, 0, 0); }, true, 0x80CD38},
      Case{"B14C", 0x8BB14C, 0, 0, 0x1234, 0, 0, nullptr},
      Case{"B14C 8-bit", 0x8BB14C, 1, 1, 0x12, 0, 0, nullptr},
    };
    // The near calls come from a caller in bank $8B.
    for (Case &c : v)
      if (c.near) c.caller = 0x8BFE00;
    // The callers had to be set before this point, as the outer list is const. A near return pulls
    // only a 16-bit address and stays in the current bank, so a caller outside bank $8B could not
    // be returned to.
    return v;
  }();
  // The static list lives until the program ends, so callers may keep the reference, and each call
  // gives the same list.
  return v;
}

}  // namespace
