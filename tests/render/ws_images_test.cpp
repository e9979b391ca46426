// The byte images of the widescreen records that snapshots carry: the
// layouts round-trip exactly, and an image that breaks any rule is refused
// whole, leaving the live records as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "tests/render/object_scene.h"

namespace {

using Image = std::vector<uint8_t>;

// The capture goes into a fresh buffer each time, so two images taken at different moments can be
// compared byte for byte to tell whether the live table changed.
Image slot_image(void) {
  Image b(kWsSlotTableImageSize);
  ws_slot_table_capture(b.data());
  return b;
}
Image record_image(void) {
  Image b(kWsObjectRecordsImageSize);
  ws_object_records_capture(b.data());
  return b;
}
Image cache_image(void) {
  Image b(kWsObjectCacheImageSize);
  ws_object_cache_capture(b.data());
  return b;
}

// Fills all three records the way a match does: a frozen runner stepped by
// its script, a learned cycle, and a recorded replay frame.
struct Images : ::testing::Test {
  RomImage rom{0x100000};
  Image wram = Image(0x20000, 0);
  void SetUp() override {
    // The three records are global and outlive a test, so each test empties them before filling
    // them again.
    ws_slot_table_clear();
    ws_object_records_clear();
    ws_object_cache_reset();
    objscene::build_rom(rom);
    uint8_t *w = wram.data();
    // Slot 2 stands at x = 400, outside the picture, on frame 1 with hold 1 and duration 4; the
    // word at +$1E then marks it frozen, which the native stepping needs before it takes over.
    objscene::player(w, 2, 400, 100, 1, 1, 4);
    objscene::put16(w, objscene::slot_page(2) + 0x1E, 1);
    uint16_t f;
    for (int i = 0; i < 3; i++) ws_step_anim_script(0x0700, w, rom.data(), rom.size(), false, &f);
    // Each of the four frames $8100, $8108, $8110 and $8118 is held for 3 steps while the object
    // moves 2 pixels a step. Both matter: an object that does not move learns no cycle. The 30
    // steps give two and a half rounds, ending on $8108.
    for (int t = 0; t < 30; t++)
      ws_learn_animation(0x0900, 100 + 2 * t, 90, 1100 + 2 * t, 500, (uint16_t)(0x8100 + 8 * ((t / 3) % 4)));
    // x = 300 is past the picture's last column, 287, so this is the object's first frame outside.
    ws_learn_animation(0x0900, 300, 90, 1200, 500, 0x8110);
    ws_offscreen_frame(0x0900, 300, 90, 0x8110);
    // Recorder index $12 gives key $10, the frame before it. The data start is therefore read from
    // $10000 + $10, and the record filled is number 8. $18A0 holds the end of the data, and $18AA
    // the key that the playback step below picks up.
    objscene::put16(w, 0x18A4, 0x0012);
    objscene::put16(w, 0x10010, 0x0400);
    objscene::put16(w, 0x18A0, 0x0600);
    objscene::put16(w, 0x18AA, 0x0010);
    ws_object_cache_step(w, 0x8BAAFD);
    ws_object_cache_step(w, 0x8BAE80);
  }
};

TEST_F(Images, CaptureClearRestoreRoundTrip) {
  const Image s = slot_image(), r = record_image(), c = cache_image();
  // Entries are 32 bytes and begin with page $0500, so page $0700 is entry 2 at byte 64. Object
  // records begin one page earlier, which makes page $0900 record 5.
  ASSERT_EQ(s[64], 1) << "slot entry 2 active";
  ASSERT_EQ(r[176 * 5], 1) << "object record 5 seen";
  ASSERT_EQ(c[0], 0x10);
  // This has to be a copy: the clear below wipes the live record that the pointer refers to.
  const WsObjectRecord kept = *ws_object_record(0x0900);
  ws_slot_table_clear();
  ws_object_records_clear();
  ws_object_cache_reset();
  // Shows that the reset took effect, so the matches below come from the restore and not from
  // leftover state.
  EXPECT_EQ(g_ws.key_b, 0xFFFF);
  ASSERT_TRUE(ws_slot_table_restore(s.data(), s.size()));
  ASSERT_TRUE(ws_object_records_restore(r.data(), r.size()));
  ASSERT_TRUE(ws_object_cache_restore(c.data(), c.size()));
  EXPECT_EQ(slot_image(), s);
  EXPECT_EQ(record_image(), r);
  EXPECT_EQ(cache_image(), c);
  // The image has room for one key in its 4-byte header, yet both live keys must come back from
  // it.
  EXPECT_EQ(g_ws.key_a, 0x10);
  EXPECT_EQ(g_ws.key_b, 0x10);
  const WsObjectRecord &now = *ws_object_record(0x0900);
  // Equal images prove only that the captured bytes agree. Comparing the live fields also catches
  // a field that the capture leaves out.
  EXPECT_EQ(0, std::memcmp(now.ring_x, kept.ring_x, sizeof kept.ring_x));
  EXPECT_EQ(0, std::memcmp(now.ring_y, kept.ring_y, sizeof kept.ring_y));
  EXPECT_EQ(0, std::memcmp(now.cycle, kept.cycle, sizeof kept.cycle));
  EXPECT_EQ(now.cycle_length, kept.cycle_length);
  EXPECT_EQ(now.frozen_count, kept.frozen_count);
}

struct Damage {
  const char *what;
  int image;  // 0 slot table, 1 object records, 2 object cache
  std::function<void(Image &)> edit;
  bool accepted;
};

// Each edit breaks (or keeps) one rule; a refused image changes nothing.
TEST_F(Images, DamagedImagesAreRefusedWhole) {
  // SetUp never touches this record, so the edits start from a cleared one, and a check that stops
  // early would miss them.
  const size_t rec = 176 * 22;      // the last object record
  // A 4-byte header precedes 512 records of 448 bytes: 8 bytes of start, end and hash, then 22
  // slots of 20 bytes. This record is still empty here.
  const size_t c0 = 4 + 448 * 511;  // the last cache record
  const Damage cases[] = {
      {"slot: active 2", 0, [](Image &b) { b[0] = 2; }, false},
      {"slot: reserved byte", 0, [](Image &b) { b[32 * 21 + 3] = 1; }, false},
      {"slot: odd script position", 0, [](Image &b) { put16(b, 10, 5); }, false},
      {"slot: script position 130", 0, [](Image &b) { put16(b, 10, 130); }, false},
      {"slot: animation index 8", 0, [](Image &b) { put16(b, 14, 8); }, false},
      {"slot: kind 256", 0, [](Image &b) { put16(b, 24, 256); }, false},
      {"slot: odd native position", 0, [](Image &b) { put16(b, 32 * 21 + 30, 3); }, false},
      {"slot: active 1 is fine", 0, [](Image &b) { b[32 * 21] = 1; }, true},
      {"slot: one byte short", 0, [](Image &b) { b.pop_back(); }, false},
      {"record: seen 2", 1, [&](Image &b) { b[rec] = 2; }, false},
      {"record: moved 2", 1, [&](Image &b) { b[rec + 10] = 2; }, false},
      {"record: ring count 9", 1, [&](Image &b) { b[rec + 75] = 9; }, false},
      {"record: ring index 8", 1, [&](Image &b) { b[rec + 76] = 8; }, false},
      {"record: history length 27", 1, [&](Image &b) { b[rec + 129] = 27; }, false},
      {"record: period 6", 1, [&](Image &b) { put16(b, rec + 134, 6); }, false},
      {"record: cycle length 3", 1, [&](Image &b) { b[rec + 160] = 3; }, false},
      {"record: cycle length 13", 1, [&](Image &b) { b[rec + 160] = 13; }, false},
      {"record: cycling 1 at index = length", 1,
       [&](Image &b) {
         // A length of 4 allows indices 0 to 3, so index 4 is the first one refused while cycling.
         b[rec + 160] = 4;
         b[rec + 161] = 1;
         b[rec + 162] = 4;
       },
       false},
      {"record: cycling 1 at the last index", 1,
       [&](Image &b) {
         b[rec + 160] = 4;
         b[rec + 161] = 1;
         b[rec + 162] = 3;
       },
       true},
      {"record: cycle index 12", 1, [&](Image &b) { b[rec + 162] = 12; }, false},
      {"record: step count 5", 1, [&](Image &b) { put16(b, rec + 163, 5); }, false},
      {"record: frozen count 8", 1, [&](Image &b) { put16(b, rec + 169, 8); }, false},
      {"record: reserved byte", 1, [&](Image &b) { b[rec + 175] = 1; }, false},
      {"cache: key $0400", 2, [](Image &b) { put16(b, 0, 0x0400); }, false},
      {"cache: odd key", 2, [](Image &b) { put16(b, 0, 0x0011); }, false},
      {"cache: key $FFFF", 2, [](Image &b) { put16(b, 0, 0xFFFF); }, true},
      {"cache: key $03FE", 2, [](Image &b) { put16(b, 0, 0x03FE); }, true},
      {"cache: reserved bytes 2-3", 2, [](Image &b) { b[3] = 1; }, false},
      {"cache: empty record with one byte", 2, [&](Image &b) { b[c0 + 300] = 1; }, false},
      {"cache: empty record with a hash", 2, [&](Image &b) { b[c0 + 5] = 1; }, false},
      {"cache: end $7701", 2,
       [&](Image &b) {
         put16(b, c0, 0x0400);
         put16(b, c0 + 2, 0x7701);
       },
       false},
      {"cache: end $7700", 2,
       [&](Image &b) {
         put16(b, c0, 0x0400);
         put16(b, c0 + 2, 0x7700);
       },
       true},
      {"cache: start below $0400", 2,
       [&](Image &b) {
         put16(b, c0, 0x03FF);
         put16(b, c0 + 2, 0x7700);
       },
       false},
      {"cache: start = end", 2,
       [&](Image &b) {
         put16(b, c0, 0x0500);
         put16(b, c0 + 2, 0x0500);
       },
       false},
      {"cache: flag 2", 2,
       [&](Image &b) {
         // Start and end are made valid first. In an empty record any nonzero byte is refused
         // already, and the flag rule would go untested.
         put16(b, c0, 0x0400);
         put16(b, c0 + 2, 0x0500);
         b[c0 + 8 + 20 * 21 + 18] = 2;
       },
       false},
      {"cache: reserved byte of a slot", 2,
       [&](Image &b) {
         put16(b, c0, 0x0400);
         put16(b, c0 + 2, 0x0500);
         // 8 + 420 + 19 = 447, the very last byte of the image.
         b[c0 + 8 + 20 * 21 + 19] = 1;
       },
       false},
      {"cache: one byte long", 2, [](Image &b) { b.push_back(0); }, false},
  };
  using Check = bool (*)(const uint8_t *, size_t);
  // Both arrays follow the numbering of Damage::image, as does the order of the images in before.
  const Check checks[3] = {ws_slot_table_check, ws_object_records_check, ws_object_cache_check};
  const Check restores[3] = {ws_slot_table_restore, ws_object_records_restore, ws_object_cache_restore};
  for (const Damage &k : cases) {
    SCOPED_TRACE(k.what);
    const Image before[3] = {slot_image(), record_image(), cache_image()};
    Image b = before[k.image];
    k.edit(b);
    EXPECT_EQ(checks[k.image](b.data(), b.size()), k.accepted);
    EXPECT_EQ(restores[k.image](b.data(), b.size()), k.accepted);
    if (!k.accepted) {
      // All three records are compared, so a refused image may not disturb its neighbours either.
      EXPECT_EQ(slot_image(), before[0]);
      EXPECT_EQ(record_image(), before[1]);
      EXPECT_EQ(cache_image(), before[2]);
    } else {
      // An accepted edit is now live; putting the undamaged image back gives the next case the
      // same starting point.
      ASSERT_TRUE(restores[k.image](before[k.image].data(), before[k.image].size()));
    }
  }
  // The size is right here, so the null pointer alone must cause the refusal.
  EXPECT_FALSE(ws_slot_table_check(nullptr, kWsSlotTableImageSize));
  EXPECT_FALSE(ws_object_cache_restore(nullptr, kWsObjectCacheImageSize));
}

// A restored slot-table entry with an active byte of 1 is active.
TEST_F(Images, RestoredEntryIsActive) {
  Image b(kWsSlotTableImageSize, 0);
  // Entry 3 belongs to page $0500 + 3 * $100 = $0800, the one looked up below. The native frame
  // sits at byte 26 of the entry, and everything else stays zero.
  b[32 * 3] = 1;
  put16(b, 32 * 3 + 26, 0x8123);
  ws_slot_table_clear();
  ASSERT_TRUE(ws_slot_table_restore(b.data(), b.size()));
  const WsSlotEntry *e = ws_slot_entry(0x0800);
  EXPECT_EQ(e->active, 1);
  EXPECT_EQ(e->native_frame, 0x8123);
}

}  // namespace
