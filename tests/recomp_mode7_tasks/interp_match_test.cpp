// The VRAM task slots, their runner and dispatch, and the task handlers
// against the interpreter on the same bytes (tests/support/interp_match.h),
// on a cartridge with the handler table and the task data of bank $A4
// (tasks_cart.h).
#include <vector>

#include "tests/recomp_mode7_tasks/tasks_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using namespace tasks_cart;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // Handler number 7 reads the first handler's first word, $08B5: low
  // work RAM, where its case puts an RTL.
  InterpMatchTest() { foreign_entries.insert(0x2408B5); }
  void put_cartridge(CartBuilder &cart) override {
    tasks_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

constexpr uint16_t kSlot1 = 0x1E70, kSlot2 = 0x1E80, kSlot3 = 0x1E90;

// The queue's write offset and the frame's sprite-tile uploads.
void queue(uint8_t *w, uint16_t write = 0x3200, uint16_t uploads = 0) {
  put16(w, 0x0048, write);
  put16(w, 0x11E0, uploads);
  put16(w, 0x15A2, 1);
}
void busy(uint8_t *w, int mask) {
  queue(w);
  for (uint16_t at = kSlot1; at < 0x1EA0; at++) w[at] = 0;
  if (mask & 1) slot(w, kSlot1, kSingle, kRecordA);
  if (mask & 2) slot(w, kSlot2, kPausable | kScript, kScriptRepeat, 0, 2, 1);
  if (mask & 4) slot(w, kSlot3, kFlagged, kListAB);
}
// All three slots running, with the pause word p.
void running(uint8_t *w, uint16_t pause) {
  queue(w);
  put16(w, 0x00FC, kSlot1);
  put16(w, 0x0068, pause);
  slot(w, kSlot1, kPausable | kSingleToo, kRecordB);
  slot(w, kSlot2, kScript, kScriptRepeat);
  slot(w, kSlot3, kPaced, kListAB, 0, 2);
}
// With 8-bit registers the handlers' slot is X = $70 and every address
// they form is a byte: with DB = $A4 their data lie in low work RAM. A
// record at $0040 and a zero byte where the 8-bit record loop looks next.
void low8(uint8_t *w) {
  queue(w, 0x3280);
  w[0x0001] = 0x00;  // ($00) = the parameter byte
  w[0x00FC] = 0x70;
  for (int k = 0; k < 11; k++) w[0x40 + k] = kRecords[0][k];
  w[0x3B] = 0;
}
// The 8-bit runner's slot byte at $0070 and the word of the slot it then
// reads: the handler table's entry 2 low byte $AA with $B8 at $0001.
void runner8(uint8_t *w, uint8_t mode, uint8_t pause) {
  low8(w);
  w[0x0070] = mode;
  w[0x0072] = 0x40;
  w[0x0068] = pause;
  w[0x0001] = 0xB8;
  slot(w, kSlot1, kSingle, kRecordA);
}
// The 8-bit script at $0020: delay byte d, then the first block's byte.
void script8(uint8_t *w, uint8_t delay_counter, uint8_t block) {
  low8(w);
  w[0x0078] = delay_counter;
  w[0x0072] = 0x20;
  w[0x0074] = 0;
  w[0x0076] = 0;
  w[0x0020] = 3;
  w[0x0022] = block;
  w[0x0030] = 0x80;
}
Case a4(Case c) {
  c.db = 0xA4;
  return c;
}

Case at(Case c, uint8_t db) {
  c.db = db;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // $A4:B794: the first free slot.
      Case{"B794 all free", 0xA4B794, 0, 0, 0, 0x5555, kDescSingle, [](uint8_t *w) { busy(w, 0); }},
      Case{"B794 slot 3 free", 0xA4B794, 0, 0, 0, 0x5555, kDescFlagged, [](uint8_t *w) { busy(w, 3); }},
      Case{"B794 all busy", 0xA4B794, 0, 0, 0, 0x5555, kDescScript, [](uint8_t *w) { busy(w, 7); }},
      Case{"B794 8-bit zero byte", 0xA4B794, 1, 1, 0, 0, 0x04,
           [](uint8_t *w) {
             put16(w, 0x00A4, 0x2000);
             w[0x00A6] = 0x7E;
             w[0x2004] = 0;
           }},
      Case{"B794 8-bit byte set", 0xA4B794, 1, 1, 0, 0, 0x04,
           [](uint8_t *w) {
             put16(w, 0x00A4, 0x2000);
             w[0x00A6] = 0x7E;
             w[0x2004] = 0x5A;
           }},
      // $A4:B7AF: a descriptor into a free or a busy slot, and a stop.
      Case{"B7AF free", 0xA4B7AF, 0, 0, 0, kSlot2, kDescScript, [](uint8_t *w) { busy(w, 5); }},
      at(Case{"B7AF busy, DB $7E", 0xA4B7AF, 0, 0, 0, kSlot2, kDescScript, [](uint8_t *w) { busy(w, 7); }}, 0x7E),
      Case{"B7AF stop into busy", 0xA4B7AF, 0, 0, 0, kSlot2, kDescStop, [](uint8_t *w) { busy(w, 7); }},
      Case{"B7AF 8-bit started", 0xA4B7AF, 1, 1, 0, 0x70, 0x18, [](uint8_t *w) { w[0x0070] = 0; }},
      Case{"B7AF 8-bit refused", 0xA4B7AF, 1, 1, 0, 0x70, 0x04, [](uint8_t *w) { w[0x0070] = 3; }},
      // $A4:B7D6: only into a free slot.
      Case{"B7D6 free", 0xA4B7D6, 0, 0, 0, kSlot1, kDescPaced, [](uint8_t *w) { busy(w, 6); }},
      Case{"B7D6 busy pausable", 0xA4B7D6, 0, 0, 0, kSlot2, kDescPaced, [](uint8_t *w) { busy(w, 7); }},
      Case{"B7D6 stop into busy", 0xA4B7D6, 0, 0, 0, kSlot3, kDescStop, [](uint8_t *w) { busy(w, 7); }},
      Case{"B7D6 8-bit busy", 0xA4B7D6, 1, 1, 0, 0x70, 0x04, [](uint8_t *w) { w[0x0070] = 8; }},
      Case{"B7D6 8-bit free", 0xA4B7D6, 1, 1, 0, 0x70, 0x04, [](uint8_t *w) { w[0x0070] = 0; }},
      // $A4:B7E2.
      Case{"B7E2", 0xA4B7E2, 0, 0, 0x1234, kSlot3, 0x9ABC, [](uint8_t *w) { busy(w, 7); }},
      Case{"B7E2 8-bit", 0xA4B7E2, 1, 1, 0x1234, 0x70, 0x9A, [](uint8_t *w) { busy(w, 7); }},
      // $A4:B7F3: the runner over the three slots.
      Case{"B7F3 none busy", 0xA4B7F3, 0, 0, 0, 0, 0, [](uint8_t *w) { busy(w, 0); }},
      Case{"B7F3 slots 1 and 3", 0xA4B7F3, 0, 0, 0, 0, 0, [](uint8_t *w) { busy(w, 5); }},
      Case{"B7F3 all, not paused", 0xA4B7F3, 0, 0, 0, 0, 0, [](uint8_t *w) { running(w, 0); }},
      Case{"B7F3 all, paused", 0xA4B7F3, 0, 0, 0, 0, 0, [](uint8_t *w) { running(w, 1); }},
      Case{"B7F3 8-bit free", 0xA4B7F3, 1, 1, 0, 0, 0, [](uint8_t *w) { runner8(w, 0, 0); }},
      Case{"B7F3 8-bit task", 0xA4B7F3, 1, 1, 0, 0, 0, [](uint8_t *w) { runner8(w, 2, 0); }},
      Case{"B7F3 8-bit pausable, paused", 0xA4B7F3, 1, 1, 0, 0, 0, [](uint8_t *w) { runner8(w, 0x82, 1); }},
      Case{"B7F3 8-bit pausable", 0xA4B7F3, 1, 1, 0, 0, 0, [](uint8_t *w) { runner8(w, 0x82, 0); }},
      // $A4:B81D: each table entry, and a number past the table (its word
      // is the first handler's first two bytes, $08B5: low work RAM, where
      // the case puts an RTL).
      a4(Case{"B81D 1", 0xA4B81D, 0, 0, 1, kSlot1, 0, [](uint8_t *w) { running(w, 0); }}),
      a4(Case{"B81D 2", 0xA4B81D, 0, 0, 2, kSlot1, 0, [](uint8_t *w) { busy(w, 1); }}),
      a4(Case{"B81D 3", 0xA4B81D, 0, 0, 3, kSlot3, 0, [](uint8_t *w) { running(w, 0); }}),
      a4(Case{"B81D 4", 0xA4B81D, 0, 0, 4, kSlot3, 0, [](uint8_t *w) { running(w, 0); }}),
      a4(Case{"B81D 5", 0xA4B81D, 0, 0, 5, kSlot3, 0, [](uint8_t *w) { busy(w, 4); }}),
      a4(Case{"B81D 6", 0xA4B81D, 0, 0, 6, kSlot1, 0, [](uint8_t *w) { running(w, 0); }}),
      Case{"B81D 7", 0xA4B81D, 0, 0, 7, kSlot1, 0, [](uint8_t *w) { w[0x08B5] = 0x6B; }},
      a4(Case{"B81D 8-bit", 0xA4B81D, 1, 1, 2, 0x70, 0,
              [](uint8_t *w) {
                low8(w);
                w[0x0001] = 0xB8;
                w[0x0072] = 0x40;
              }}),
      // $A4:B837: the transfer script.
      a4(Case{"B837 first run", 0xA4B837, 0, 0, 0, kSlot2, 0,
              [](uint8_t *w) {
                running(w, 0);
                put16(w, 0x00FC, kSlot2);
              }}),
      a4(Case{"B837 waiting", 0xA4B837, 0, 0, 0, kSlot2, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot2, kScript, kScriptRepeat, 0, 2, 2);
           }}),
      a4(Case{"B837 pass end repeats", 0xA4B837, 0, 0, 0, kSlot2, 0,
           [](uint8_t *w) {
             queue(w, 0x3214);
             slot(w, kSlot2, kScript, kScriptRepeat, 1, 4, 0);
             put16(w, 0x00FC, kSlot2);
           }}),
      a4(Case{"B837 first block 0", 0xA4B837, 0, 0, 0, kSlot2, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot2, kScript, kScriptZero);
           }}),
      a4(Case{"B837 empty block", 0xA4B837, 0, 0, 0, kSlot1, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot1, kScript, kScriptEmptyFirst);
             put16(w, 0x00FC, kSlot1);
           }}),
      a4(Case{"B837 8-bit waiting", 0xA4B837, 1, 1, 0, 0x70, 0, [](uint8_t *w) { script8(w, 2, 0x30); }}),
      a4(Case{"B837 8-bit block", 0xA4B837, 1, 1, 0, 0x70, 0, [](uint8_t *w) { script8(w, 0, 0x30); }}),
      a4(Case{"B837 8-bit pass end", 0xA4B837, 1, 1, 0, 0x70, 0, [](uint8_t *w) { script8(w, 0, 0x00); }}),
      // $A4:B8AA: one record.
      a4(Case{"B8AA", 0xA4B8AA, 0, 0, 0, kSlot1, 0, [](uint8_t *w) { busy(w, 1); }}),
      a4(Case{"B8AA 8-bit", 0xA4B8AA, 1, 1, 0, 0x70, 0,
              [](uint8_t *w) {
                low8(w);
                w[0x0072] = 0x40;
              }}),
      // $A4:B8B5 and $A4:B8BF: paced by the sprite-tile uploads.
      a4(Case{"B8B5 3 uploads", 0xA4B8B5, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             running(w, 0);
             put16(w, 0x11E0, 3);
           }}),
      a4(Case{"B8B5 4 uploads", 0xA4B8B5, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             running(w, 0);
             put16(w, 0x11E0, 4);
           }}),
      a4(Case{"B8B5 list end", 0xA4B8B5, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot3, kPaced, kListAB, 0, 4);
           }}),
      a4(Case{"B8B5 8-bit", 0xA4B8B5, 1, 1, 0, 0x70, 0, [](uint8_t *w) { low8(w); }}),
      a4(Case{"B8BF first", 0xA4B8BF, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot3, kPacedB, kListC);
           }}),
      a4(Case{"B8BF $FFFF uploads", 0xA4B8BF, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w, 0x3200, 0xFFFF);
             slot(w, kSlot3, kPacedB, kListC);
           }}),
      a4(Case{"B8BF list end", 0xA4B8BF, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot3, kPacedB, kListC, 0, 2);
           }}),
      a4(Case{"B8BF 8-bit", 0xA4B8BF, 1, 1, 0, 0x70, 0, [](uint8_t *w) { low8(w); }}),
      // $A4:B8D8: the append.
      Case{"B8D8", 0xA4B8D8, 0, 0, kRecordA, 0, 0, [](uint8_t *w) { queue(w, 0x3232); }},
      at(Case{"B8D8 bank or, DB $A4", 0xA4B8D8, 0, 0, kRecordB, 0, 0, [](uint8_t *w) { queue(w); }}, 0xA4),
      a4(Case{"B8D8 8-bit", 0xA4B8D8, 1, 1, 0x40, 0, 0, [](uint8_t *w) { low8(w); }}),
      // $A4:B911: the list that releases the panel.
      a4(Case{"B911 first", 0xA4B911, 0, 0, 0, kSlot3, 0, [](uint8_t *w) { busy(w, 4); }}),
      a4(Case{"B911 end", 0xA4B911, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot3, kFlagged, kListAB, 0, 4);
           }}),
      a4(Case{"B911 empty list", 0xA4B911, 0, 0, 0, kSlot3, 0,
           [](uint8_t *w) {
             queue(w);
             slot(w, kSlot3, kFlagged, kListEmpty);
           }}),
      a4(Case{"B911 8-bit end", 0xA4B911, 1, 1, 0, 0x70, 0,
              [](uint8_t *w) {
                low8(w);
                w[0x0072] = 0x20;
                w[0x0076] = 0;
                w[0x0020] = 0;
              }}),
      a4(Case{"B911 8-bit record", 0xA4B911, 1, 1, 0, 0x70, 0,
              [](uint8_t *w) {
                low8(w);
                w[0x0072] = 0x20;
                w[0x0076] = 0;
                w[0x0020] = 0x40;
              }}),
  };
  return v;
}

}  // namespace
