// The bracket advance, the register copies, the slot lookups, the round
// progress and the table bytes against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h), on a cartridge with the
// tables they read and small stand-ins for their interpreted rests
// (bracket_cart.h).
#include <vector>

#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    bracket_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The screen step calls the advance by JSR from bank $85.
constexpr uint32_t kNearCaller = 0x85FE00;

// The lists filled, the round index and the work bytes' neighbours.
std::function<void(uint8_t *)> bracket(uint16_t round, uint8_t slot_high = 0x00) {
  return [=](uint8_t *w) {
    bracket_cart::put_lists(w);
    put16(w, 0x1652, round);
    w[0x000B] = slot_high;
  };
}

Case advance(const char *name, uint16_t a, uint16_t x, uint16_t y, uint16_t round, int m = 0) {
  Case c{name, 0x85DB4D, m, 1, a, x, y, bracket(round)};
  c.near = true;
  c.caller = kNearCaller;
  if (m) c.stop = 0x85DB58;
  return c;
}

// A helper of the body as the body calls it: D = 0, DB = $8B, 16-bit A.
Case helper(const char *name, uint32_t target, uint16_t a, uint16_t x, uint16_t y,
            std::function<void(uint8_t *)> more) {
  Case c{name, target, 0, 1, a, x, y, [more](uint8_t *w) {
           bracket(2)(w);
           more(w);
         }};
  c.near = true;
  c.caller = kNearCaller;
  c.db = 0x8B;
  return c;
}
// The two pointers at the lists of `from` and `to` (first family, t = 0).
std::function<void(uint8_t *)> pointers(int from, int to, uint16_t slot = 5) {
  return [=](uint8_t *w) {
    put16(w, 0x0018, bracket_cart::list(0, 0, from));
    put16(w, 0x001A, 0x007E);
    put16(w, 0x001C, bracket_cart::list(0, 0, to));
    put16(w, 0x001E, 0x007E);
    put16(w, 0x000A, slot);
    w[0x0008] = 0;
  };
}

// The register and the campaign values with distinct bytes.
void registers(uint8_t *w) {
  for (int k = 0; k < 16; k++) w[0x1684 + k] = (uint8_t)(0x11 * (k + 1));
  for (int k = 0; k < 8; k++) w[0xDC00 + k] = (uint8_t)(0xA0 + k);
  for (int k = 0; k < 8; k++) w[0xC100 + k] = (uint8_t)(0x50 + k);
  w[0x164A] = 0x77;
  w[0x164C] = 0x66;
}
Case copy(const char *name, uint32_t target, uint16_t a, uint16_t x, uint32_t stop = 0, bool near = false) {
  Case c{name, target, 1, 1, a, x, 0x3333, registers};
  c.stop = stop;
  if (near) {
    c.near = true;
    c.caller = kNearCaller;
  }
  return c;
}

// ---- The slot lookups, the round progress and the table bytes ------------------------------

Case lookup(const char *name, uint32_t target, uint16_t a, uint16_t x, uint16_t y, uint32_t stop,
            std::function<void(uint8_t *)> setup = nullptr, bool decimal = false) {
  Case c{name, target, 1, 1, a, x, y, [setup](uint8_t *w) {
           registers(w);
           for (int i = 0x10; i < 0x100; i++) w[i] = (uint8_t)(i * 7 + 3);
           if (setup) setup(w);
         }};
  c.stop = stop;
  c.decimal = decimal;
  return c;
}
// The second family's lists as the 8-bit reads see them: the byte $20 at
// $0014 (the table byte $10 at $8B:F59B plus twice round 2), $55 at
// $7E:0021 (plus slot 1).
void low_bytes(uint8_t *w) {
  w[0x0014] = 0x20;
  w[0x0021] = 0x55;
  w[0x0023] = 0x08;
  put16(w, 0x1652, 2);
  w[0x1680] = 1;
}
std::function<void(uint8_t *)> counter(uint8_t round, uint8_t count) {
  return [=](uint8_t *w) {
    put16(w, 0x1652, round);
    w[0x1680] = count;
    for (int i = 0; i < 0x40; i++) w[0xDDC0 + i] = (uint8_t)(0x90 + i);
    low_bytes(w);
    put16(w, 0x1652, round);
    w[0x1680] = count;
  };
}
std::function<void(uint8_t *)> selector(uint8_t s, uint8_t bits) {
  return [=](uint8_t *w) {
    w[0x1662] = s;
    w[0x1530] = bits;
  };
}
std::function<void(uint8_t *)> limit(uint8_t byte, uint8_t lim) {
  return [=](uint8_t *w) {
    w[0x168C] = byte;
    w[0x167C] = lim;
  };
}
// $85:C231 reads its offset from $0060 (selector 0, round 0).
std::function<void(uint8_t *)> offset(uint8_t y, uint8_t count) {
  return [=](uint8_t *w) {
    w[0x0060] = y;
    w[0x1662] = 0;
    put16(w, 0x1652, 0);
    w[0x1680] = count;
  };
}

// ---- The hand-off, the restart checks, the object steps and the prefixes ------------------

// With 8-bit registers and the object page in D; the stop where the
// interpreter goes on (0: the routine's own return).
Case object(const char *name, uint32_t target, uint16_t d, uint32_t stop,
            std::function<void(uint8_t *)> setup = nullptr) {
  Case c{name, target, 1, 1, 0x1010, 0x0004, 0x3333, [setup](uint8_t *w) {
           bracket_cart::put_lists(w);
           put16(w, 0x1652, 2);
           w[0x165E] = 0;
           w[0x1660] = 5;
           if (setup) setup(w);
         }};
  c.d = d;
  c.stop = stop;
  return c;
}
// The result check (the campaign steps' native routine) with 8-bit
// registers decides by bit 7 of the home team word's low byte: set, the away
// side (SEC, RTL); clear, EOR $ADDB and a near return that keeps the carry
// of the call and leaves the call's bank byte on the stack.
std::function<void(uint8_t *)> verdict(uint8_t team_word) {
  return [=](uint8_t *w) {
    put16(w, 0x0DD0, team_word);
    w[0x0003] = 0x7C;  // the code word's high byte, which the entry leaves
  };
}
// The restart byte and the team bytes: the object's +$9A is $21, the byte
// at $009A + 5 equals it, the one at $009A + 6 does not.
std::function<void(uint8_t *)> restart_side(uint8_t restart) {
  return [=](uint8_t *w) {
    w[0x00A6] = restart;
    w[0x0A9A] = 0x21;
    w[0x009F] = 0x21;
    w[0x00A0] = 0x22;
    w[0x09B0] = 0x01;
  };
}
std::function<void(uint8_t *)> pointer_at(uint16_t d, uint16_t x = 0x04) {
  return [=](uint8_t *w) {
    const uint16_t at = (uint16_t)(d + x + 0x6B);
    w[at] = 0x40;
    w[(uint16_t)(at + 1)] = 0x1E;
    w[0x1E40] = 0x81;
  };
}
// The object check's carry (bit 0) and the byte $0078.
std::function<void(uint8_t *)> phase(uint8_t carry, uint8_t b78) {
  return [=](uint8_t *w) {
    w[0x1FF2] = carry;
    w[0x0078] = b78;
  };
}
// A service that comes back at other widths: its last block (a native
// block site and the interpreter's instruction alike) sets them, so the
// caller finds them at the return point in both runs.
Case back_at(Case c, uint32_t site, int m, int x) {
  c.hook_at = site & 0x7FFFFF;
  c.hook_action = [m, x](CpuState *cpu) {
    cpu->flag_m = (uint8_t)m;
    cpu->flag_x = (uint8_t)x;
  };
  return c;
}
// The ball-owner service's compare misses (restart byte 5, page $0A00):
// it returns at once; the object's index byte $12 and a distinct word at
// $002C + $12.
void owner_index(uint8_t *w) {
  w[0x00A6] = 0x05;
  w[0x0A76] = 0x12;
  w[0x0A77] = 0x00;
  w[0x003E] = 0x9C;
  w[0x003F] = 0x4B;
}
std::function<void(uint8_t *)> seconds(uint8_t s) {
  return [=](uint8_t *w) { w[0x16D0] = s; };
}
std::function<void(uint8_t *)> byte_c2(uint8_t b) {
  return [=](uint8_t *w) { w[0x00C2] = b; };
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v = {
        // Outcome 2: slot X itself; other outcomes: its partner.
        advance("DB4D slot 5 advances", 0x0002, 5, 0, 2),
        advance("DB4D partner 4 advances", 0x0000, 5, 0, 2),
        advance("DB4D only the low bits: 6 as 2", 0x0006, 5, 0, 2),
        advance("DB4D 1 and 3 as 0", 0x0001, 3, 0, 3),
        advance("DB4D 3: the partner", 0xFFFF, 2, 0, 3),
        advance("DB4D slot 0, partner 1", 0x0000, 0, 0, 1),
        advance("DB4D round 0: the lists of round 4", 0x0002, 7, 0, 0),
        advance("DB4D the second competition", 0x0002, 6, 2, 4),
        advance("DB4D 8-bit: the stores and the AND", 0x00FE, 5, 2, 2, 1),
    };
    // A word $000A with its high byte set: the partner word keeps it.
    Case high = advance("DB4D $000B kept in the partner word", 0x0000, 3, 0, 2);
    high.setup = bracket(2, 0x5A);
    v.push_back(high);
    // The three entry stores go through the caller's data bank.
    Case db80 = advance("DB4D entered with DB $80", 0x0002, 1, 0, 1);
    db80.db = 0x80;
    v.push_back(db80);
    v.push_back(helper("DBB5 the move", 0x85DBB5, 0x1234, 0x99, 5, pointers(2, 1)));
    v.push_back(helper("DBB5 an empty slot moves too", 0x85DBB5, 0x0000, 0x00, 2, [](uint8_t *w) {
      pointers(3, 2)(w);
      w[bracket_cart::list(0, 0, 3) + 2] = 0xFF;
    }));
    v.push_back(helper("DBCB odd slot", 0x85DBCB, 0, 0, 0, pointers(0, 0, 7)));
    v.push_back(helper("DBCB even slot", 0x85DBCB, 0, 0, 0, pointers(0, 0, 4)));
    v.push_back(helper("DBEE next list", 0x85DBEE, 0, 2, 6, pointers(0, 0)));
    v.push_back(helper("DBFD second family", 0x85DBFD, 0, 0, 4, pointers(0, 0)));
    v.push_back(helper("DC0C second family's next list", 0x85DC0C, 0, 2, 2, pointers(0, 0)));
    // The register copies.
    v.push_back(copy("E4CA four even bytes", 0x85E4CA, 0x00, 0x00, 0, true));
    v.push_back(copy("E483 copy, mark cleared, Y = 8", 0x85E483, 0x12, 0x34, 0x85E48B));
    Case on = copy("E090 on to $7E:C100 from DB $80", 0x85E090, 0x5C, 0x00, 0x85E0B9);
    on.db = 0x80;
    v.push_back(on);
    for (const bool carry : {true, false}) {
      for (const bool decimal : {false, true}) {
        Case f = copy(carry ? (decimal ? "DDB5 carry set, decimal" : "DDB5 carry set")
                            : (decimal ? "DDB5 carry clear, decimal" : "DDB5 carry clear"),
                      0x85DDB5, 0x00, 0x03, 0x85DDD2);
        f.carry = carry;
        f.decimal = decimal;
        v.push_back(f);
      }
    }
    // The slot lookups (the interpreted rests are the cartridge's small
    // stand-ins: the slot test's RTS, the slot byte's PLY and RTS, the tie
    // routine's RTL).
    v.push_back(lookup("E50B register byte 3", 0x85E50B, 0x00, 3, 0, 0x85E510));
    v.push_back(lookup("E512 round 2, offset 4, slot 1", 0x85E512, 0x02, 4, 1, 0x85E52E, low_bytes));
    Case sum_zero = lookup("E53F A = 0 skips the table", 0x85E58D, 0x1000, 3, 0x20, 0x858F11);
    v.push_back(sum_zero);
    v.push_back(lookup("E53F A = 5 adds its table byte", 0x85E58D, 0x1005, 3, 0x20, 0x858F11));
    // Called near from $85:FE00: the RTS takes the sum's high byte $10 and
    // the return's high byte $FE... as $85:0211 after the high byte $02.
    Case sum_near = lookup("E53F called near", 0x85E53F, 0x1005, 2, 0x10, 0x850211);
    sum_near.near = true;
    sum_near.caller = kNearCaller;
    v.push_back(sum_near);
    v.push_back(lookup("E56F X = 0", 0x85E56F, 0x00, 0, 0, 0x85E571));
    v.push_back(lookup("E56F X = $80", 0x85E56F, 0x00, 0x80, 0, 0x85E571));
    v.push_back(lookup("E592 the tie's slot byte", 0x85E592, 0x00, 0, 0, 0x85E5A8, low_bytes));
    v.push_back(lookup("E598 from the slot test", 0x85E598, 0x01, 2, 1, 0x85E5A8, low_bytes));
    v.push_back(lookup("E59B from the push", 0x85E59B, 0x01, 2, 3, 0x85E5A8, low_bytes));
    v.push_back(lookup("E641 the tie stored", 0x85E641, 0x00, 0, 2, 0x85E653, low_bytes));
    // The round progress.
    v.push_back(lookup("E68A round 0, counter 5", 0x85E68A, 0x00, 0, 0, 0, counter(0, 5)));
    v.push_back(lookup("E68A decimal", 0x85E68A, 0x00, 0, 0, 0, counter(1, 9), true));
    v.push_back(lookup("EA94 zero returns", 0x85EA94, 0x00, 0, 0, 0, counter(2, 0)));
    v.push_back(lookup("EA94 $80 returns", 0x85EA94, 0x00, 0, 0, 0, counter(3, 0x10)));
    v.push_back(lookup("EA94 the team list byte", 0x85EA94, 0x00, 0, 0, 0x85EAAC, counter(1, 2)));
    v.push_back(lookup("EAD0 count reached", 0x85EAD0, 0x00, 0, 0, 0, counter(1, 2)));
    v.push_back(lookup("EAD0 a match left", 0x85EAD0, 0x00, 0, 0, 0x85EAE7, counter(2, 1)));
    v.push_back(lookup("EAE1 the tie against 3", 0x85EAE1, 0x00, 0, 0, 0x85EAE7, counter(2, 1)));
    v.push_back(lookup("E17F selector set", 0x85E17F, 0x00, 0, 0, 0, selector(1, 0x00)));
    v.push_back(lookup("E17F bit 2 set", 0x85E17F, 0x00, 0, 0, 0x85E189, selector(0, 0x04)));
    v.push_back(lookup("E17F bit 2 clear", 0x85E17F, 0x00, 0, 0, 0x85E189, selector(0, 0xFB)));
    v.push_back(lookup("E0EE not lower", 0x85E0EE, 0x00, 2, 0, 0x85E105, limit(0x30, 0x30)));
    v.push_back(lookup("E0EE lower", 0x85E0EE, 0x00, 2, 0, 0x85E11B, limit(0x2F, 0x30)));
    v.push_back(lookup("E007", 0x85E007, 0x00, 0, 0, 0x85E009));
    Case page = lookup("E8E1 D = $1234", 0x85E8E1, 0x00, 0, 0, 0x85E8E8);
    page.d = 0x1234;
    v.push_back(page);
    // The table bytes.
    v.push_back(lookup("DFB3 variant byte 2", 0x85DFB3, 0x00, 2, 0, 0x85DFB8));
    v.push_back(lookup("DFBA offset 4, counter 3", 0x85DFBA, 0x00, 0, 0, 0, offset(4, 3)));
    v.push_back(lookup("DFBA the first sum's carry dropped", 0x85DFBA, 0x00, 0, 0, 0, offset(0xF0, 0x10)));
    Case stored = lookup("DFD2 in the caller's bank", 0x85DFD2, 0x00, 0, 0, 0x85DFDE, offset(4, 3));
    stored.db = 0x80;
    v.push_back(stored);
    // The result hand-off with the result check's 8-bit course, which never
    // changes the widths.
    v.push_back(object("EB1F bit 7 clear, carry clear: home won", 0x85EB1F, 0x0000, 0x85EB2A, verdict(0x35)));
    v.push_back(object("EB1F bit 7 set: away won", 0x85EB1F, 0x0000, 0x85DB58, verdict(0x80)));
    Case kept = object("EB1F bit 7 clear, carry set: away won", 0x85EB1F, 0x0000, 0x85DB58, verdict(0x10));
    kept.carry = true;
    v.push_back(kept);
    // The result check coming back at other widths (its last block sets
    // them): the home side's near return at $85:DAAD keeps the entry's carry,
    // the away side's $85:DAFF sets it. With a 16-bit accumulator the code
    // word and the 16-bit bracket advance; the home side's return leaves the
    // bank byte on the stack, so that run is compared after the advance.
    v.push_back(
        back_at(object("EB1F back M=0, X=1, carry clear: the word 2", 0x85EB1F, 0x0000, 0x85EB3A, verdict(0x35)),
                0x85DAAD, 0, 1));
    v.push_back(
        back_at(object("EB1F back M=0, X=1, carry set: the word with $0003", 0x85EB1F, 0x0000, 0, verdict(0x80)),
                0x85DAFF, 0, 1));
    // With 16-bit index registers the interpreter goes on at the branch.
    v.push_back(
        back_at(object("EB1F back M=1, X=0, carry set", 0x85EB1F, 0x0000, 0x85EB26, verdict(0x80)), 0x85DAFF, 1, 0));
    v.push_back(
        back_at(object("EB1F back M=0, X=0, carry clear", 0x85EB1F, 0x0000, 0x85EB26, verdict(0x35)), 0x85DAAD, 0, 0));
    // The restart-player checks: no restart, the same side, the other side.
    Case side = object("ED3A same side", 0x85ED3A, 0x0A00, 0, restart_side(0x05));
    side.near = true;
    side.caller = kNearCaller;
    v.push_back(side);
    Case none = side;
    none.name = "ED3A no restart";
    none.setup = restart_side(0x00);
    v.push_back(none);
    Case other = side;
    other.name = "ED3A other side";
    other.setup = restart_side(0x06);
    v.push_back(other);
    v.push_back(object("EBB2 same side", 0x85EBB2, 0x0A00, 0, restart_side(0x05)));
    v.push_back(object("EBB2 other side", 0x85EBB2, 0x0A00, 0x85EBBF, restart_side(0x06)));
    v.push_back(object("EC06 same side", 0x85EC06, 0x0A00, 0, restart_side(0x05)));
    v.push_back(object("EC06 AND, DEC and SBC", 0x85EC06, 0x0A00, 0x85EC22, restart_side(0x00)));
    Case decimal = object("EC06 decimal", 0x85EC06, 0x0A00, 0x85EC22, restart_side(0x06));
    decimal.decimal = true;
    v.push_back(decimal);
    v.push_back(object("EC15 same side", 0x85EC15, 0x0A00, 0, restart_side(0x05)));
    v.push_back(object("EC15 no restart", 0x85EC15, 0x0A00, 0x85EC22, restart_side(0x00)));
    v.push_back(object("ED4A same side", 0x85ED4A, 0x0A00, 0, restart_side(0x05)));
    v.push_back(object("ED4A the page's low byte is the restart byte", 0x85ED4A, 0x0A06, 0, restart_side(0x06)));
    v.push_back(object("ED4A neither", 0x85ED4A, 0x0A00, 0x85ED5D, restart_side(0x06)));
    v.push_back(object("EE57 a restart", 0x85EE57, 0x0A00, 0, restart_side(0x06)));
    v.push_back(object("EE57 none", 0x85EE57, 0x0A00, 0x85EE64, restart_side(0x00)));
    v.push_back(object("EDB7 ORA through D + X + $6B", 0x85EDB7, 0x0A00, 0x85EDC3, pointer_at(0x0A00)));
    Case wrap = object("EDB7 the pointer's address wraps", 0x85EDB7, 0xFF90, 0x85EDC3, pointer_at(0xFF90, 0x10));
    wrap.xr = 0x10;
    v.push_back(wrap);
    v.push_back(object("EDC6", 0x85EDC6, 0x0A00, 0x85EDCE));
    // The short prefixes.
    v.push_back(object("EB3B seconds 58", 0x85EB3B, 0x0000, 0x85EB42, seconds(0x58)));
    v.push_back(object("EB3B seconds 59", 0x85EB3B, 0x0000, 0x85EB42, seconds(0x59)));
    v.push_back(object("EB3B seconds 96: carry", 0x85EB3B, 0x0000, 0x85EB42, seconds(0x96)));
    v.push_back(object("EB3B seconds 05", 0x85EB3B, 0x0000, 0x85EB42, seconds(0x05)));
    for (const uint8_t b : {0x06, 0x05, 0x07, 0x87}) {
      Case c = object("ED67 the byte $00C2 against 6", 0x85ED67, 0x0000, 0x85ED6C, byte_c2(b));
      v.push_back(c);
    }
    v.push_back(object("EDD1", 0x85EDD1, 0x0000, 0x85EDD3));
    v.push_back(object("EE00", 0x85EE00, 0x0000, 0x85EE02));
    v.push_back(object("EE38", 0x85EE38, 0x0000, 0x85EE3A));
    v.push_back(object("EFF0", 0x85EFF0, 0x0000, 0x85EFF2));
    v.push_back(object("EEC3", 0x85EEC3, 0x0000, 0x85EEC5));
    // The possession steps and the object check.
    v.push_back(object("EEB9", 0x85EEB9, 0x0A00, 0x85EEC5));
    v.push_back(object("EED9", 0x85EED9, 0x0A00, 0x85EEDF));
    v.push_back(object("EEF2", 0x85EEF2, 0x0A00, 0x85EF05));
    v.push_back(object("EF32", 0x85EF32, 0x0A00, 0x85EF4B));
    v.push_back(object("EF51", 0x85EF51, 0x0A00, 0x85EF70));
    v.push_back(object("EBA1 check clear", 0x85EBA1, 0x0A00, 0, phase(0x00, 0x80)));
    v.push_back(object("EBA1 bit 7 set: mask 3", 0x85EBA1, 0x0A00, 0x85ECFB, phase(0x01, 0x80)));
    v.push_back(object("EBA1 bit 7 clear: mask 7", 0x85EBA1, 0x0A00, 0x85EBD6, phase(0x01, 0x7F)));
    // The ball-owner service of $85:EF51 coming back with a 16-bit
    // accumulator (the words), and with 16-bit index registers too (the
    // interpreter goes on after the call).
    v.push_back(back_at(object("EF51 service back M=0, X=1", 0x85EF51, 0x0A00, 0x85EF70, owner_index), 0x80D7B7, 0, 1));
    v.push_back(back_at(object("EF51 service back M=0, X=0", 0x85EF51, 0x0A00, 0x85EF55, owner_index), 0x80D7B7, 0, 0));
    return v;
  }();
  return all;
}

}  // namespace
