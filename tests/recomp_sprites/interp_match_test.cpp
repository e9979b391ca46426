// The display-list set-ups and the sort against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <cstring>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Keys for every record the set-ups can list: the fixed slots, the object
// pages and their sub-objects, from a small linear generator (`seed` picks
// the series; equal keys and keys $8000 apart occur among them).
void keys(uint8_t *w, uint16_t seed) {
  uint16_t k = seed;
  for (uint32_t rec = 0x0400; rec < 0x1C80; rec += 0x10) {
    k = (uint16_t)(k * 0x6D + 0x3A1);
    put16(w, rec + 0x12, (uint16_t)(k & 0x8F0F));
  }
}

// The match objects: pages listed by the bits of `pages` (bit n: page
// $0400 + $100 n), sub-objects at +$A0 and +$D0 by `subs_a` and `subs_b`
// (bit n: page $0400 + $100 n present and shown).
void match(uint8_t *w, uint32_t pages, uint16_t subs_a, uint16_t subs_b) {
  for (int n = 0; n < 23; n++) {
    uint32_t p = 0x0400 + 0x100 * n;
    put16(w, p + 0x1E, pages >> n & 1 ? 0 : 0x0101);
    put16(w, p + 0xA0, subs_a >> n & 1 ? 0x8123 : 0);
    put16(w, p + 0xBE, subs_a >> n & 1 ? 0 : 0x0001);
    put16(w, p + 0xD0, subs_b >> n & 1 ? 0x8456 : 0);
    put16(w, p + 0xEE, subs_b >> n & 1 ? 0 : 0x0100);
  }
}

// A list of `n` cells with the given keys, for the sort (X = $1D40 + 2n).
void cells(uint8_t *w, std::initializer_list<uint16_t> ks) {
  uint16_t at = 0x1D40;
  for (uint16_t k : ks) {
    put16(w, at, (uint16_t)(0x0400 + (at - 0x1D40) * 0x20));
    put16(w, at + 0x60, k);
    at += 2;
  }
}

// ---- The builder ----

// Metasprites of bank $88 (count, then dy, dx, tile, attribute per piece):
// $88:8000 four pieces of both sizes, palette-adjust and flip bits, offsets
// of both signs; $88:8100 200 small pieces at the origin (fills the image);
// $88:8400 one piece far outside the screen.
void put_rom_metasprites(CartBuilder &cart) {
  cart.put(0x888000,
           {4, 0xFD, 0x05, 0x10, 0x00, 0x10, 0xF8, 0xFF, 0x31, 0x7F, 0x80, 0x20, 0xE0, 0x00, 0x00, 0x30, 0x1E});
  std::vector<uint8_t> many = {200};
  for (int i = 0; i < 200; i++) {
    many.insert(many.end(), {(uint8_t)(i & 7), (uint8_t)(0 - (i & 3)), (uint8_t)i, (uint8_t)(i & 0x31)});
  }
  cart.put(0x888100, many.data(), many.size());
  cart.put(0x888400, {1, 0x00, 0x7F, 0x44, 0x10});
  // A count byte of 0 (outside the format): the count is tested after the
  // first piece, so 200 drawable pieces follow and the image fills.
  many[0] = 0;
  cart.put(0x888800, many.data(), many.size());
}

// A metasprite of bank $7E at P: count, then per piece kind (bit 7 large),
// dx, dy, tile and attribute in the four planes $2000 apart.
struct RamPiece {
  uint8_t kind;
  uint16_t dx, dy;
  uint8_t tile, attr;
};
void ram_metasprite(uint8_t *w, uint16_t p, uint8_t count, std::initializer_list<RamPiece> pieces) {
  w[p] = count;
  uint16_t at = p;
  for (const RamPiece &q : pieces) {
    w[at + 1] = q.kind;
    put16(w, at + 0x2000, q.dx);
    put16(w, at + 0x4000, q.dy);
    w[at + 0x6000] = q.tile;
    w[at + 0x6001] = q.attr;
    at += 2;
  }
}

// A display record or a sprite slot.
struct Rec {
  uint16_t at, meta, bases;
  uint8_t flags, prio;
  uint16_t x, y, height;
};
void record(uint8_t *w, const Rec &r) {
  put16(w, r.at, r.meta);
  put16(w, r.at + 2, r.bases);
  w[r.at + 4] = r.flags;
  w[r.at + 5] = r.prio;
  put16(w, r.at + 8, r.x);
  put16(w, r.at + 0xC, r.y);
  put16(w, r.at + 0x10, r.height);
}

// The builder's inputs: layout, frame counter, reserved mode, situation and
// default priority; every record, page, sub-object and slot empty first.
void scene(uint8_t *w, uint16_t layout, uint16_t counter, uint16_t reserved, uint16_t situation = 0) {
  memset(w + 0x0400, 0, 0x1D40 - 0x0400);
  for (uint16_t p = 0x0400; p <= 0x1A00; p += 0x100) {
    put16(w, p + 0x1E, 1);
    put16(w, p + 0xBE, 1);
    put16(w, p + 0xEE, 1);
  }
  put16(w, 0x50, layout);
  put16(w, 0x76, counter);
  put16(w, 0xE4, reserved);
  put16(w, 0xC0, situation);
  put16(w, 0x54, 0);
  w[0x7C] = 0x20;
  ram_metasprite(w, 0x3000, 5,
                 {{0x00, 0x0004, 0xFFF8, 0x40, 0x21},
                  {0x80, 0xFFE0, 0x0010, 0x41, 0xC0},
                  {0x7F, 0x0100, 0, 0x42, 0x00},
                  {0xFF, 0x0008, 0xFFE0, 0x43, 0x2F},
                  {0x01, 0xFFF0, 0x00E8, 0x44, 0x01}});
  ram_metasprite(w, 0x3400, 0, {});  // 256 small pieces at the origin
}

// A match object page shown in the list (its word +$1E zero).
void shown(uint8_t *w, uint16_t page, uint16_t key) {
  put16(w, page + 0x1E, 0);
  put16(w, page + 0x12, key);
}

// The state a walk has when the builder tail-jumps to $9634 or $90DC: the
// high table one byte from full, the stack save below the caller's return.
void mid_walk(uint8_t *w) {
  put16(w, 0x00, 0x0080);
  put16(w, 0x02, 0x03FE);
  put16(w, 0x04, 0x01AB);
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_rom_metasprites(cart); }
};

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // $80:9A98 with 8-bit registers: the fixed-slot list's 8-bit reading
      // hands over at $9AA7.
      {"9A98 8-bit", 0x809A98, 1, 1, 0x12, 0x34, 0x56, [](uint8_t *w) { w[0xDD] = 0x81; }, false, 0x809AA7},
      {"9A9E 8-bit", 0x809A9E, 1, 1, 0x0012, 0x34, 0x56, [](uint8_t *w) { w[0x5B] = 0x0C; }, true, 0x809AA7},
      {"9A9E plain", 0x809A9E, 0, 0, 0x1111, 0x2222, 0x3333,
       [](uint8_t *w) {
         keys(w, 1);
         put16(w, 0x54, 0);
       },
       true},
      {"9A9E sorted", 0x809A9E, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 7);
         put16(w, 0x54, 0x0100);
       },
       true},
      {"9A9E sorted 2", 0x809A9E, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 0x1234);
         put16(w, 0x54, 1);
       },
       true},
      {"9B04 none", 0x809B04, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 3);
         match(w, 0, 0, 0);
       },
       true},
      {"9B04 all", 0x809B04, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 5);
         match(w, 0x7FFFFF, 0x01FF, 0x01F0);
       },
       true},
      {"9B04 some", 0x809B04, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 9);
         match(w, 0x512345, 0x0125, 0x0150);
       },
       true},
      {"9B04 one", 0x809B04, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         keys(w, 9);
         match(w, 0x000400, 0, 0);
       },
       true},
      {"9B86 empty", 0x809B86, 0, 0, 0, 0x1D40, 0, nullptr, true},
      {"9B86 one", 0x809B86, 0, 0, 0, 0x1D42, 0, [](uint8_t *w) { cells(w, {5}); }, true},
      {"9B86 two", 0x809B86, 0, 0, 0, 0x1D44, 0,
       [](uint8_t *w) {
         cells(w, {1, 2});
       },
       true},
      {"9B86 four", 0x809B86, 0, 0, 0, 0x1D48, 0,
       [](uint8_t *w) {
         cells(w, {3, 9, 1, 9});
       },
       true},
      {"9B86 eight", 0x809B86, 0, 0, 0, 0x1D50, 0,
       [](uint8_t *w) {
         cells(w, {1, 2, 3, 4, 5, 6, 7, 8});
       },
       true},
      {"9B86 nine", 0x809B86, 0, 0, 0, 0x1D52, 0,
       [](uint8_t *w) {
         cells(w, {1, 2, 3, 4, 5, 6, 7, 8, 9});
       },
       true},
      {"9B86 wrap", 0x809B86, 0, 0, 0, 0x1D46, 0,
       [](uint8_t *w) {
         cells(w, {0x0000, 0x9000, 0x7FFF});
       },
       true},
      {"9C73", 0x809C73, 0, 0, 0, 0x1D5A, 0,
       [](uint8_t *w) {
         cells(w, {4, 0xFFFF, 8, 0x8000, 2, 2, 0x7000, 1, 0, 0x0010, 3, 5, 6});
       }},
      // ---- $80:957B the builder ----
      {"957B empty screen", 0x80957B, 0, 0, 0, 0, 0, [](uint8_t *w) { scene(w, 0, 0, 1); }},
      {"957B screen bank 88", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x0440, 0x8000, 0x0E02, 0x00, 0x00, 0x0010, 0x0020, 0x0008});
         record(w, {0x0480, 0x8000, 0x0102, 0x50, 0x80, 0x00F8, 0x00E0, 0x0000});
         record(w, {0x0C00, 0x8400, 0x0000, 0x00, 0x00, 0x0080, 0x0080, 0x0000});
         record(w, {0x1C40, 0x8000, 0x0000, 0xC0, 0xB0, 0x0002, 0xFFF4, 0x0000});
       }},
      {"957B screen bank 7E", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         put16(w, 0x54, 1);
         record(w, {0x0400, 0x3000, 0x0C10, 0x00, 0x00, 0x0004, 0x0010, 0x0000});
         record(w, {0x0500, 0x3000, 0x0406, 0x40, 0x00, 0x00F0, 0x00D0, 0x0008});
         put16(w, 0x0512, 9);
       }},
      {"957B screen slots", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x1200, 0x8000, 0x0E0A, 0x00, 0x00, 0x0030, 0x0040, 0});
         record(w, {0x1240, 0x8000, 0x0003, 0x40, 0x80, 0x0000, 0x0000, 0});
         record(w, {0x1260, 0x3000, 0x0005, 0x80, 0x00, 0x00FC, 0x0008, 0});
         record(w, {0x1320, 0x3000, 0x000C, 0x70, 0xB0, 0x0020, 0x0020, 0});
       }},
      {"957B 8-bit entry", 0x80957B, 1, 1, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x0440, 0x8000, 0x0E02, 0x40, 0x00, 0x0010, 0x0020, 0x0008});
       }},
      {"957B match list", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 4, 0);
         shown(w, 0x0500, 3);
         shown(w, 0x0600, 7);
         record(w, {0x0500, 0x8000, 0x0000, 0x00, 0x00, 0x0040, 0x0040, 0});
         record(w, {0x0600, 0x3000, 0x0000, 0x40, 0x00, 0x0048, 0x0040, 0});
         put16(w, 0x061E, 0);
         record(w, {0x1AA0, 0x8000, 0x0002, 0x00, 0x00, 0x0060, 0x0060, 0});
         record(w, {0x1B10, 0x3000, 0x0004, 0x40, 0x00, 0x0060, 0x0060, 0});
       }},
      {"957B match odd reserved", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 5, 1, 3);
         for (int n = 0; n < 23; n++) {
           put16(w, 0x045C + 0x100 * n, (uint16_t)(0x1100 * n + 0x0203));
           put16(w, 0x045E + 0x100 * n, (uint16_t)(0x0A0B + 0x0101 * n));
         }
         put16(w, 0x1D40, 0x0500);
         put16(w, 0x1D42, 0);
         record(w, {0x0500, 0x8000, 0x0000, 0x00, 0x00, 0x0040, 0x0040, 0});
       }},
      {"957B match even reserved, situation 14", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 2, 1, 14);
         put16(w, 0x1D40, 0);
       }},
      {"957B full in bank 88", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x0400, 0x8100, 0x0000, 0x00, 0x00, 0x0080, 0x0070, 0});
       }},
      {"957B full in bank 7E", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 3, 1);
         put16(w, 0x1D40, 0x0700);
         put16(w, 0x1D42, 0);
         record(w, {0x0700, 0x3400, 0x0000, 0x40, 0x00, 0x0080, 0x0070, 0});
       }},
      {"957B count 0 in bank 88", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x0400, 0x8800, 0x0000, 0x40, 0x00, 0x0080, 0x0070, 0});
       }},
      {"957B count 0 in walk 2", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x1200, 0x8800, 0x0000, 0x00, 0x00, 0x0080, 0x0070, 0});
       }},
      {"957B full in walk 2", 0x80957B, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         record(w, {0x1200, 0x8100, 0x0000, 0x40, 0x00, 0x0080, 0x0070, 0});
       }},
      // The entries the walks tail-jump to, entered directly mid-walk.
      {"9634 16-bit", 0x809634, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 0, 0, 0);
         mid_walk(w);
         put16(w, 0xFE, 0x1D40);
         put16(w, 0x1D40, 0x0400);
         put16(w, 0x1D42, 0x0440);
         put16(w, 0x1D44, 0);
         record(w, {0x0440, 0x3000, 0x0000, 0x00, 0x00, 0x0080, 0x0070, 0});
       }},
      {"9634 8-bit A", 0x809634, 1, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 0, 0);
         mid_walk(w);
         put16(w, 0xFE, 0x1D40);
         put16(w, 0x1D40, 0x0400);
         put16(w, 0x1D42, 0);
       }},
      {"90DC", 0x8090DC, 1, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene(w, 1, 0, 0);
         mid_walk(w);
         put16(w, 0xFC, 0x1AA0);
         put16(w, 0x9C, 0x0030);
         put16(w, 0x9E, 0x1C80);
         record(w, {0x1AD0, 0x3000, 0x0000, 0x40, 0x00, 0x0080, 0x0070, 0});
       }},
  };
  return v;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
