// The display-list set-ups and the sort on the canary-WRAM fixture: which
// records are listed, in which order, and that nothing beyond the list, its
// keys and the sort's three scratch words changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/sprites/sprites.h"
#include "recomp/sprites/sprites_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class DisplayListTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
  }
  // Cells $1D40 upward with their keys; X = the cell after the last.
  void put_cells(const std::vector<uint16_t> &keys) {
    for (size_t i = 0; i < keys.size(); i++) {
      set16(kDisplayList + 2 * i, (uint16_t)(0x0400 + 0x40 * i));
      set16(kDisplayListKeys + 2 * i, keys[i]);
    }
    cpu->x = (uint16_t)(kDisplayList + 2 * keys.size());
  }
  std::vector<uint16_t> list_words(uint32_t at, size_t n) const {
    std::vector<uint16_t> v;
    for (size_t i = 0; i < n; i++) v.push_back(w16(at + 2 * i));
    return v;
  }
  // The list from $1D40 up to its zero cell (at most 48 cells).
  std::vector<uint16_t> listed() const {
    std::vector<uint16_t> v;
    for (uint32_t at = kDisplayList; at < kDisplayListKeys && w16(at); at += 2) v.push_back(w16(at));
    return v;
  }
  void expect_list_area_only() const {
    expect_changes_within({{kSortDpEnd, kSortDpCell + 1}, {kDisplayList, kDisplayListKeys + 0x5F}});
  }
};

struct SortCase {
  const char *name;
  std::vector<uint16_t> in, out;  // keys before and after
};

TEST_F(DisplayListTest, SortOrdersTheKeysGreatestFirstByTheirWrappingDifference) {
  const SortCase kCases[] = {
      {"empty", {}, {}},
      {"one", {5}, {5}},
      {"two swapped", {1, 2}, {2, 1}},
      {"two equal", {7, 7}, {7, 7}},
      {"three", {2, 9, 4}, {9, 4, 2}},
      {"nine ascending", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"$9000 counts as negative", {0x0000, 0x9000}, {0x0000, 0x9000}},
      {"signed", {0xFFFF, 0x0003, 0x8001, 0x7FFF, 0x0000}, {0x7FFF, 0x0003, 0x0000, 0xFFFF, 0x8001}},
  };
  for (const SortCase &c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    put_cells(c.in);
    std::vector<uint16_t> records = list_words(kDisplayList, c.in.size());
    snapshot();
    EXPECT_EQ(call_near(bank_00_9B86_M0X0), 0u);
    // The first cell's key word is $1DA0, which the sort clears at its end.
    std::vector<uint16_t> keys_after = c.out;
    if (!keys_after.empty()) keys_after[0] = 0;
    EXPECT_EQ(list_words(kDisplayListKeys, c.out.size()), keys_after);
    // Each record travels with its key.
    for (size_t i = 0; i < c.out.size(); i++) {
      size_t from = std::find(c.in.begin(), c.in.end(), c.out[i]) - c.in.begin();
      if (std::count(c.in.begin(), c.in.end(), c.out[i]) == 1) {
        EXPECT_EQ(w16(kDisplayList + 2 * i), records[from]) << i;
      }
    }
    EXPECT_EQ(w16(kDisplayList + 2 * c.in.size()), 0) << "the end cell";
    EXPECT_EQ(w16(kDisplayListKeys), 0);
    expect_list_area_only();
  }
}

TEST_F(DisplayListTest, LongEntryOfTheSortReturnsLong) {
  put_cells({3, 1, 2});
  EXPECT_EQ(call_long(bank_00_9C73_M0X0), 0u);
  EXPECT_EQ(list_words(kDisplayListKeys, 3), (std::vector<uint16_t>{0, 2, 1}));  // key 3 sits at $1DA0, cleared
  EXPECT_EQ(w16(kDisplayList), 0x0400);
  EXPECT_EQ(cpu->s, kStartS);
}

// The fixed slots in address order.
std::vector<uint16_t> fixed_slots() {
  std::vector<uint16_t> v;
  for (uint16_t r = 0x0400; r < 0x0C00; r += 0x40) v.push_back(r);
  for (uint16_t r = 0x0C00; r < 0x1200; r += 0x100) v.push_back(r);
  for (uint16_t r = 0x1A00; r < 0x1C40; r += 0x40) v.push_back(r);
  return v;
}

TEST_F(DisplayListTest, FixedSlotsAreListedThenTheTailRecordUnsorted) {
  for (uint16_t sw : {0x0000, 0x0100}) {
    SCOPED_TRACE(sw);
    SetUp();
    set16(kDisplaySortSwitch, sw);
    // Keys ascending with the address, and the tail record the greatest.
    std::vector<uint16_t> slots = fixed_slots();
    for (size_t i = 0; i < slots.size(); i++) set16(slots[i] + 0x12, (uint16_t)(i * 3));
    set16(0x1C40 + 0x12, 0x7000);
    snapshot();
    EXPECT_EQ(call_near(bank_00_9A9E_M0X0), 0u);
    std::vector<uint16_t> want = slots;
    if (sw) std::reverse(want.begin(), want.end());
    want.push_back(0x1C40);
    EXPECT_EQ(listed(), want);
    EXPECT_EQ(w16(kDisplayListKeys), 0);
    EXPECT_EQ(cpu->a, 0x1C40);
    EXPECT_EQ(cpu->d, 0);
    expect_list_area_only();
  }
}

struct MatchCase {
  const char *name;
  std::function<void(DisplayListTest *)> set;
  std::vector<uint16_t> want;
};

TEST_F(DisplayListTest, MatchObjectsAreListedByTheirHiddenWords) {
  auto hide_all = [](DisplayListTest *t) {
    for (uint16_t p = 0x0400; p <= 0x1A00; p += 0x100) {
      t->set16(p + 0x1E, 1);
      t->set16(p + 0xA0, 0);
      t->set16(p + 0xBE, 1);
      t->set16(p + 0xD0, 0);
      t->set16(p + 0xEE, 1);
      t->set16(p + 0x12, 0);
      t->set16(p + 0xB2, 0);
      t->set16(p + 0xE2, 0);
    }
  };
  const MatchCase kCases[] = {
      {"none", hide_all, {}},
      {"pages",
       [&](DisplayListTest *t) {
         hide_all(t);
         t->set16(0x0500 + 0x1E, 0);
         t->set16(0x1A00 + 0x1E, 0);
       },
       {0x0500, 0x1A00}},
      // Pages $0400-$0700 list +$A0 on +$BE alone; from $0800 its word +$A0 must be non-zero.
      {"sub-objects",
       [&](DisplayListTest *t) {
         hide_all(t);
         t->set16(0x04BE, 0);
         t->set16(0x08BE, 0);
         t->set16(0x09A0, 0x8000);
         t->set16(0x09BE, 0);
         t->set16(0x0CD0, 0x0001);
         t->set16(0x0CEE, 0);
         t->set16(0x0DA0, 0x8000);  // past $0C00: never a sub-object
         t->set16(0x0DBE, 0);
       },
       {0x04A0, 0x09A0, 0x0CD0}},
      {"sorted by key",
       [&](DisplayListTest *t) {
         hide_all(t);
         t->set16(0x0400 + 0x1E, 0);
         t->set16(0x0600 + 0x1E, 0);
         t->set16(0x0612, 5);
         t->set16(0x05BE, 0);
         t->set16(0x05B2, 9);
       },
       {0x05A0, 0x0600, 0x0400}},
  };
  for (const MatchCase &c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set(this);
    snapshot();
    EXPECT_EQ(call_near(bank_00_9B04_M0X0), 0u);
    EXPECT_EQ(listed(), c.want);
    EXPECT_EQ(w16(kDisplayList + 2 * c.want.size()), 0);
    EXPECT_EQ(w16(kDisplayListKeys), 0);
    EXPECT_EQ(cpu->d, 0);
    expect_list_area_only();
  }
}

}  // namespace
