// The cartridge and the work-RAM scene of the set-up dispatch tests: the
// step table $A4:D809 as the game lays it out, the tables of bank $81 that
// the set-up services read (clock start times and digits, the set tables
// and kick-off takers, the stamina values and formations, the attached
// records, the link-record lists and the restart links' filter table), the per-player bodies behind the iterator's wrappers, and small
// stand-ins for the routines that neither this program's readings nor a
// neighbour's hold yet (each put only where no reading covers it, so a
// routine's own bytes replace its stand-in once they land).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "tests/recomp_clock_count/clock_cart.h"
#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/recomp_setup_links/links_scene.h"
#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_setup_teams/setup_cart.h"
#include "tests/support/bytes.h"

namespace kickoff_cart {

using PutFn = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;
using CoveredFn = std::function<bool(uint32_t at)>;

constexpr uint32_t kStepTable = 0xA4D809;
// The step of each set-up kind 0-14.
constexpr uint16_t kSteps[15] = {0xD868, 0xD918, 0xD918, 0xD918, 0xD918, 0xD918, 0xD827, 0xD8AA,
                                 0xD8AA, 0xD898, 0xD8AA, 0xD8AA, 0xD845, 0xD845, 0xD84B};

// Routines of other packages without a reading here: an RTL each (the
// match-event reset, $1CB6, the object step set-up, the formation step, the
// player search, the ball-line test, the placement jump, the ball-owner
// rows, the object placement shim, the gauge's display passes and the
// player-change object's first frame upload).
constexpr uint32_t kReturnAtOnce[] = {0x86D407, 0x86D78E, 0x83D4F2, 0x83DF33, 0xA4A428, 0xA4A3CA,
                                      0x83F36D, 0x83D920, 0x84F80F, 0xA49498, 0xA49434, 0x83DB1B};

inline void put_cart(const PutFn &put, const CoveredFn &covered) {
  std::vector<uint8_t> table;
  for (uint16_t s : kSteps) {
    table.push_back((uint8_t)s);
    table.push_back((uint8_t)(s >> 8));
  }
  put(kStepTable, table);
  // The restart set-up jump's table ($83:F375), which it reads once native.
  handlers_cart::put_restart_jumps(put);
  clock_cart::put_tables([&](uint32_t at, uint8_t b) { put(at, {b}); });
  setup_scene::put_set_tables([&](uint32_t at, uint8_t b) { put(at, {b}); });
  iterate_cart::put_bodies(put, covered);
  iterate_cart::put_tables(put);
  links_scene::put_tables([&](uint32_t at, uint8_t b) { put(at, {b}); });
  // The attached-record tables ($AF01 team 1, $AF07 team 2, base tiles
  // $AF0D) and the upload limits by set index at $AF19.
  put(0x81AF01, {0x00, 0x24, 0x20, 0x24, 0x40, 0x24, 0x60, 0x24, 0x80, 0x24, 0xA0, 0x24,
                 0x00, 0x01, 0x40, 0x01, 0x80, 0x01, 0xC0, 0x01, 0x00, 0x02, 0x40, 0x02});
  put(0x81AF19, {0x05, 0x00, 0x04, 0x00, 0x03, 0x00, 0x00, 0x00});
  squad_callees::put_stand_ins([&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); },
                               covered);
  for (uint32_t at : kReturnAtOnce)
    if (!covered(at)) put(at, {0x6B});
  // The view-anchored object's frame sources ($81:B0A3, $B0AB, $B0B3: four
  // words each), which its set-up reads once it is native.
  if (covered(0x83D4F2)) {
    std::vector<uint8_t> sources;
    for (int k = 0; k < 12; k++) {
      sources.push_back((uint8_t)(0x40 * k));
      sources.push_back((uint8_t)(0x90 + k));
    }
    put(0x81B0A3, sources);
  }
  // The player-change start's side table: the slot words $1E6C/$1E6E, the
  // objects $08A0/$08D0 and their x and y bytes.
  put(0x81B0BB, {0x6C, 0x1E, 0x6E, 0x1E, 0xA0, 0x08, 0xD0, 0x08, 0x30, 0xC8, 0xD0, 0xC0});
  // The action setter: the action number into +$32 of the page in D.
  if (!covered(0x848544)) put(0x848544, {0x85, 0x32, 0x6B});
}

// A match ready for a set-up: squads and line-ups, the 22 player pages,
// both team records, the set index, the pitch, the view origin, the clock
// words, the restart point and the kinds.
struct Scene {
  uint16_t kind = 0;
  uint16_t queued = 0;
  uint16_t kicking_team = 0x0D00;  // $11EA
  uint16_t carrier = 0x0700;       // $00C8
  uint16_t point_x = 0x0123, point_y = 0x00A0;
  uint16_t period = 0;
  uint16_t flags = 0x1234;  // $00F0
};

inline void scene(uint8_t *w, const Scene &s) {
  pages_scene::scene(w);
  iterate_cart::pages(w);
  setup_scene::team_record(w, 0x0D00, 3, 0x8000, 1, 2, 0xFFFF);
  setup_scene::team_record(w, 0x0E00, 7, 0x0004, 2, 1, 0x4000 | 0x3883);
  pages_scene::teams(w, 0x8000, 0x0004);
  put16(w, 0x0DA6, 1);
  put16(w, 0x0EA6, 2);
  put16(w, 0x0DA2, 0x0003);
  put16(w, 0x0EA2, 0x0102);
  put16(w, 0x00E8, 0);
  put16(w, 0x11E6, 1);
  put16(w, 0x00C0, s.kind);
  put16(w, 0x00C2, s.queued);
  put16(w, 0x00BC, 0x0005);
  put16(w, 0x11EA, s.kicking_team);
  put16(w, 0x00C8, s.carrier);
  put16(w, 0x11E8, 0x0A00);
  put16(w, 0x00F0, s.flags);
  put16(w, 0x11FA, 0x0040);
  put16(w, 0x1E6C, 0xFFFF);
  put16(w, 0x1E6E, 0xFFFF);
  put16(w, 0x0086, 2);
  put16(w, 0x12A2, 0x0A00);
  put16(w, 0x12A4, 0x0600);
  put16(w, 0x12F2, 0x0500);
  put16(w, 0x12D8, 0x0300);
  put16(w, 0x0098, 0x0040);
  put16(w, 0x009A, 0x0020);
  put16(w, 0x11F0, s.point_x);
  put16(w, 0x11F2, s.point_y);
  put16(w, 0x1E5A, 1);
  put16(w, 0x00A8, s.period);
  put16(w, 0x00D0, 0x0007);
  put16(w, 0x00B6, 1);
  put16(w, 0x00B8, 1);
  put16(w, 0x11E0, 0);
  put16(w, 0x15B4, 0);
  // The VRAM transfer queue: entries from $7E:C000, data from $7E:C800.
  put16(w, 0x0048, 0xC000);
  put16(w, 0x004A, 0xC800);
}

}  // namespace kickoff_cart
