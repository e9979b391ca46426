// The replay recorder against the interpreter on the same bytes
// (tests/support/interp_match.h): the start of recording with both resets,
// the block and unblock entries, the per-frame recorder over pages that
// pass or fail its tests, both wraps and the drop of overwritten records,
// the index append and the two block writers, on a cartridge with the pack
// table $81:AEDD and the multiplier's reading (tests/recomp_kernel). The
// 8-bit readings that hand over into bytes read at the wrong widths are
// compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using recorder_world::Ring;

constexpr uint32_t kNearCaller = 0x8BFF00;  // a JSR from bank $8B, clear of the readings
constexpr uint32_t kAllPages = 0x3FFFFF;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    recorder_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

// A recorded match: pages, ring words and the index slots given.
struct World {
  uint32_t recorded = 0x00A5A5;
  Ring ring;
  std::vector<std::pair<uint16_t, uint16_t>> slots;  // (slot, start)
};
std::function<void(uint8_t *)> world(World v) {
  return [=](uint8_t *w) {
    recorder_world::put_pages(w, v.recorded);
    recorder_world::put_ring(w, v.ring);
    for (const auto &s : v.slots) recorder_world::put_slot(w, s.first, s.second);
  };
}

Case far(const char *name, uint32_t target, int wide, World v, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x0000, 0x0000, 0x0000, world(v)};
  c.stop = stop;
  return c;
}
Case near(const char *name, uint32_t target, int wide, uint16_t a, uint16_t x, uint16_t y, World v,
          uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, x, y, world(v)};
  c.near = true;
  c.caller = kNearCaller;
  c.stop = stop;
  return c;
}

Ring ring(uint16_t write, uint16_t next, uint16_t oldest, uint16_t index_wrapped, uint16_t buffer_wrapped) {
  Ring r;
  r.write = write;
  r.next = next;
  r.oldest = oldest;
  r.index_wrapped = index_wrapped;
  r.buffer_wrapped = buffer_wrapped;
  return r;
}

World blocked_world() {
  World v;
  v.ring.blocked = 1;
  return v;
}

const std::vector<Case> &reset_cases() {
  static const std::vector<Case> all = {
      far("A966 start recording", 0x8BA966, 1, World{}),
      far("A966 8-bit", 0x8BA966, 0, World{}, 0x8BA999),
      far("A997 index reset", 0x8BA997, 1, World{}),
      far("A997 8-bit", 0x8BA997, 0, World{}, 0x8BA999),
      far("A9E2 buffer reset", 0x8BA9E2, 1, World{}),
      far("A9E2 8-bit", 0x8BA9E2, 0, World{}, 0x8BA9E9),
      far("A96F block", 0x8BA96F, 1, World{}),
      far("A96F 8-bit", 0x8BA96F, 0, World{}),
      far("A976 unblock", 0x8BA976, 0, blocked_world()),
      far("A97A 8-bit reset entry", 0x8BA97A, 0, World{}, 0x8BA999),
  };
  return all;
}

// The spec'd full ring: 133 records of 221 bytes from $0400, slot k at
// $0400 + 221 k.
World full_ring() {
  World v;
  v.recorded = kAllPages;
  v.ring = ring(0x76D1, 133 * 2, 0, 0, 0);
  for (uint16_t k = 0; k < 133; k++) v.slots.push_back({(uint16_t)(2 * k), (uint16_t)(0x0400 + 221 * k)});
  return v;
}

const std::vector<Case> &record_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    const World blocked = blocked_world();
    v.push_back(far("AA1B blocked", 0x8BAA1B, 1, blocked));
    World none;
    none.recorded = 0;
    none.ring = ring(0x1234, 0x0010, 0x0000, 0, 0);
    v.push_back(far("AA1B no page recorded", 0x8BAA1B, 1, none));
    World some;
    some.ring = ring(0x2000, 0x0120, 0x0000, 0, 0);
    some.ring.sample1 = 0x0F00;
    some.ring.sample2 = 0x1A00;
    v.push_back(far("AA1B some pages, samples wrap", 0x8BAA1B, 1, some));
    World all_pages;
    all_pages.recorded = kAllPages;
    all_pages.ring = ring(0x0400, 0x0000, 0x0000, 0, 0);
    v.push_back(far("AA1B all pages", 0x8BAA1B, 1, all_pages));
    v.push_back(far("AA1B the 134th full record restarts and drops", 0x8BAA1B, 1, full_ring()));
    World index_wrap = some;
    index_wrap.ring = ring(0x3000, 0x03FE, 0x0000, 0, 0);
    v.push_back(far("AA1B the 512th append", 0x8BAA1B, 1, index_wrap));
    // After a restart: the oldest record lies more than $0FFF below the
    // pointer, a nearer one behind it; then the oldest above the pointer.
    World far_oldest = some;
    far_oldest.ring = ring(0x2000, 0x0100, 0x0040, 1, 1);
    far_oldest.slots = {{0x0040, 0x0F00}, {0x0042, 0x1F00}};
    v.push_back(far("AA1B drop stops at a far record", 0x8BAA1B, 1, far_oldest));
    World above = far_oldest;
    above.slots = {{0x0040, 0x5000}, {0x0042, 0x5100}};
    v.push_back(far("AA1B drop stops at a record above", 0x8BAA1B, 1, above));
    World near_drop = far_oldest;
    near_drop.slots = {{0x0040, 0x2000}, {0x0042, 0x2010}, {0x0044, 0x3300}};
    v.push_back(far("AA1B drop of two near records", 0x8BAA1B, 1, near_drop));
    World drop_wrap = far_oldest;
    drop_wrap.ring = ring(0x0500, 0x0010, 0x03FE, 1, 1);
    drop_wrap.slots = {{0x03FE, 0x0500}, {0x0000, 0x3000}};
    v.push_back(far("AA1B drop wraps the oldest slot", 0x8BAA1B, 1, drop_wrap));
    // 8-bit: the block test, and the run out of step with S from the
    // accumulator ($01 above the byte that ORA ($A8,X) brings).
    Case nblocked = far("AA1B 8-bit blocked", 0x8BAA1B, 0, blocked);
    v.push_back(nblocked);
    for (int negative = 0; negative < 2; negative++) {
      Case c = far(negative ? "AA1B 8-bit, ORA [$B9] negative" : "AA1B 8-bit, ORA [$B9] positive", 0x8BAA1B, 0,
                   some, 0x8BAA41);
      c.a = 0x0100;
      c.xr = 0x04;
      c.setup = [negative, some](uint8_t *w) {
        world(some)(w);
        w[0x18A2] = 0;
        w[0x00B9] = 0x00;                         // ORA $B9
        w[0x00BA] = 0x80;                         // [$B9]: $7E:1F80
        w[0x00BB] = 0x7E;
        w[0x1F80] = negative ? 0x81 : 0x01;
        put16(w, 0x00AC, 0x1F90);                 // ($A8,X) with X = 4
        w[0x1F90] = 0xE0;                         // S := $01E0
      };
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &append_cases() {
  static const std::vector<Case> all = {
      near("A9B2 append", 0x8BA9B2, 1, 0x1234, 0, 0, World{World{}.recorded, ring(0x1234, 0x0020, 0, 0, 0), {}}),
      near("A9B2 slot $03FE wraps", 0x8BA9B2, 1, 0x2345, 0, 0, World{0, ring(0x2345, 0x03FE, 0x0000, 0, 0), {}}),
      near("A9B2 wrapped, oldest moves", 0x8BA9B2, 1, 0x3456, 0, 0, World{0, ring(0x3456, 0x0100, 0x0102, 1, 0), {}}),
      near("A9B2 wrapped, oldest wraps", 0x8BA9B2, 1, 0x4567, 0, 0, World{0, ring(0x4567, 0x03FC, 0x03FE, 1, 0), {}}),
      near("AF2D ball block", 0x8BAF2D, 1, 0x1111, 0x2000, 0x0400, World{}),
      near("AF87 player block", 0x8BAF87, 1, 0x1111, 0x2009, 0x0D00, World{}),
      near("AF87 8-bit", 0x8BAF87, 0, 0x1111, 0x09, 0x05, World{}, 0x8BAF8E),
  };
  return all;
}

TEST_F(InterpMatchTest, ResetsAndBlockFlagMatch) {
  for (const Case &c : reset_cases()) check(c);
}
TEST_F(InterpMatchTest, RecorderMatches) {
  for (const Case &c : record_cases()) check(c);
}
TEST_F(InterpMatchTest, IndexAppendAndBlocksMatch) {
  for (const Case &c : append_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&reset_cases(), &record_cases(), &append_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
