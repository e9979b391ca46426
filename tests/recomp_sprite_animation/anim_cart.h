// The synthetic cartridge and object page of the sprite animation tests: a
// real animation record in bank $82 (eight facings' frame lists, the time
// list after the record), a time list and a pose record of their own, 24
// frame records with tile blocks in bank $9E, the team tile, extra tile and
// extra block tables of bank $81 and the tile data of banks $98 and $A4;
// for this package's own programs also the sprite words $81:967A and a
// box record for the box test $84:E925.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace anim_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;

constexpr uint16_t kRecord = 0xC000;     // frame lists at $C100 + $20 x facing, times at $C010
constexpr uint16_t kTimeList = 0xC200;   // 3, 2, 5, 0
constexpr uint16_t kTimeLoop = 0xC210;   // 1, 1, 1, ... (never 0)
constexpr uint16_t kPoseRecord = 0xC300; // the frame of each facing itself
constexpr uint16_t kOneFrame = 0xC400;   // a record whose lists hold one last-step word each
constexpr uint16_t kFrames = 0xB000;     // frame record i at $B000 + 8i
constexpr int kFrameCount = 24;
constexpr uint8_t kBlockBank = 0x9E;     // tile block i at $9E:8000 + $100 i
constexpr uint16_t kQueue = 0x1D00;      // the test's queue start
constexpr uint16_t kPage = 0x0600;       // the object page

// The descriptor byte (+5) of frame record i.
inline uint8_t descriptor(int i) {
  static const uint8_t d[8] = {0x00, 0x04, 0x81, 0x06, 0x0C, 0x83, 0x02, 0x80};
  return d[i % 8];
}
inline uint16_t frame(int i) { return (uint16_t)(kFrames + 8 * i); }
// The first row's byte count of frame i's block, the second row's.
inline uint16_t row1(int i) { return (uint16_t)(0x40 + 0x20 * (i % 3)); }
inline uint16_t row2(int i) { return (uint16_t)(0x20 + 0x20 * (i % 2)); }
// Team tile table words by team number (even byte offsets $00-$52).
inline uint16_t team_word(int tn) {
  if (tn == 0x10) return 0xF014;
  if (tn == 0x12) return 0xF100;
  return (uint16_t)(0x9000 + 0x40 * tn);
}

// An animation record at `at` in bank $82: facing f's list at $C100 + $20f
// holds frames 3f, 3f+1 and (last step) 3f+2; the time bytes after the
// eight words: 4, 2, 0 (19 bytes).
inline void put_record(const PutFn &put, uint16_t at) {
  std::vector<uint8_t> rec;
  for (int f = 0; f < 8; f++) append16(rec, (uint16_t)(0xC100 + 0x20 * f));
  append(rec, {4, 2, 0});
  put(0x820000 | at, rec);
}

inline void put(const PutFn &put) {
  put_record(put, kRecord);
  for (int f = 0; f < 8; f++) {
    std::vector<uint8_t> list;
    append16(list, frame(3 * f));
    append16(list, frame(3 * f + 1));
    append16(list, (uint16_t)(frame(3 * f + 2) & 0x7FFF));
    put(0x820000 | (uint16_t)(0xC100 + 0x20 * f), list);
  }
  put(0x820000 | kTimeList, {3, 2, 5, 0});
  put(0x820000 | kTimeLoop, {1, 1, 1, 1, 1, 1, 1, 1});
  std::vector<uint8_t> pose, one;
  for (int f = 0; f < 8; f++) append16(pose, frame(20 - f));
  for (int f = 0; f < 8; f++) append16(one, (uint16_t)(0xC480 + 2 * f));
  append(one, {6, 0});
  put(0x820000 | kPoseRecord, pose);
  put(0x820000 | kOneFrame, one);
  std::vector<uint8_t> last;
  for (int f = 0; f < 8; f++) append16(last, (uint16_t)(frame(f) & 0x7FFF));
  put(0x820000 | 0xC480, last);
  // Frame records and their tile blocks (real bytes: the frames test sends
  // them to video memory).
  std::vector<uint8_t> frames;
  for (int i = 0; i < kFrameCount; i++) {
    append16(frames, (uint16_t)(0x5A00 + i));
    append16(frames, (uint16_t)(0x8000 + 0x100 * i));
    append(frames, {kBlockBank, descriptor(i), 0, 0});
    std::vector<uint8_t> block;
    append16(block, row1(i));
    for (int k = 0; k < row1(i); k++) block.push_back((uint8_t)(i * 7 + k));
    append16(block, row2(i));
    for (int k = 0; k < row2(i); k++) block.push_back((uint8_t)(0x80 + i * 3 + k));
    put((uint32_t)kBlockBank << 16 | (uint16_t)(0x8000 + 0x100 * i), block);
  }
  put(0x820000 | kFrames, frames);
  // Bank $81: team tiles ($CE8A), extra tiles ($CEDE, seven words for the
  // even descriptors 0-$0C), extra blocks ($CEEC).
  std::vector<uint8_t> team, extra, blocks;
  for (int tn = 0; tn < 0x54; tn += 2) append16(team, team_word(tn));
  for (int d = 0; d < 0x0E; d += 2) append16(extra, (uint16_t)(0xA000 + 0x100 * d));
  for (int e = 0; e < 0x20; e += 2) append16(blocks, (uint16_t)(0xB000 + 0x40 * e));
  put(0x81CE8A, team);
  put(0x81CEDE, extra);
  put(0x81CEEC, blocks);
  // The fixed tile and the tile sets the extra tiles name (bank $98), and
  // the kind-8 blocks (bank $A4): real bytes for the frames test.
  std::vector<uint8_t> tile(0x20);
  for (int k = 0; k < 0x20; k++) tile[k] = (uint8_t)(0xF0 ^ k);
  put(0x98F014, tile);
  std::vector<uint8_t> set(0x400);
  for (size_t k = 0; k < set.size(); k++) set[k] = (uint8_t)(k * 5);
  put(0x98A000, set);
  put(0x989000, set);
  put(0xA4B000, set);
}

// What only this package's programs put: the sprite words $81:967A that
// the kind-1 set-up reads through $80:DD80 (three rows of eight facings),
// and the box record at $81:9800 that the tests of $84:E921 give the box
// test behind it.
inline void put_own(const PutFn &put) {
  std::vector<uint8_t> sprite;
  for (int k = 0; k < 24; k++) append16(sprite, (uint16_t)(0x3000 | (k & 1 ? 0x0040 : 0) | k << 1));
  put(0x81967A, sprite);
  std::vector<uint8_t> box;
  for (uint16_t v : {0x0010, 0x0040, 0x0008, 0x0020}) append16(box, v);
  put(0x819800, box);
}

// The object page and the words around it the routine reads.
struct Page {
  uint16_t kind = 2, facing = 1, timer = 1, sequence = 0x8000 | kTimeList, step = 0, record = kRecord;
  uint16_t hold = 0, deferred = 0, frame = 0, head = 0x1111, tile_base = 0x0C12, attr = 0x3200;
  uint8_t variant = 1, team = 0x04;
  uint16_t table_offset = 0x0033;
  uint16_t count = 0, limit = 3, stream = 0, queue = kQueue;
  uint8_t list_byte = 0x80;  // low work RAM $0020 (below)
};

inline void put_page(uint8_t *w, const Page &p) {
  uint8_t *g = w + kPage;
  put16(g, 0x00, p.head);
  put16(g, 0x02, p.tile_base);
  put16(g, 0x04, p.attr);
  put16(g, 0x14, p.frame);
  put16(g, 0x16, p.timer);
  put16(g, 0x18, p.sequence);
  put16(g, 0x1A, p.step);
  put16(g, 0x1C, p.record);
  put16(g, 0x1E, p.hold);
  put16(g, 0x20, p.deferred);
  put16(g, 0x2E, p.facing);
  put16(g, 0x30, p.kind);
  g[0x56] = p.variant;
  g[0x57] = p.team;
  put16(g, 0x5A, p.table_offset);
  put16(w, 0x11E0, p.count);
  put16(w, 0x11E2, p.limit);
  put16(w, 0x14E4, p.stream);
  put16(w, 0x0048, p.queue);
  // With 8-bit registers the frame lookup reads a byte of the list's low
  // address byte from low work RAM: for facing 1 of the record, $0020;
  // bit 7 set takes its next-step path.
  w[0x0020] = p.list_byte;
}

}  // namespace anim_cart
