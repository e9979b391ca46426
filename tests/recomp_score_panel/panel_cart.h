// The cartridge data of the score panel sequence's tests: the state table
// behind the per-frame dispatcher, the fade-out mode's submode table, the
// per-kind tables of bank $81, the row, colour and block lists of bank
// $8B, the match situations' kinds and events and the score line's digit
// tables.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace panel_cart {

constexpr uint32_t kStateTable = 0x8BB10B;
constexpr uint32_t kSubmodeTable = 0x8BB042;
constexpr uint32_t kDelays = 0x81ACBF;
constexpr uint32_t kResourceList = 0x82A033;
// The handlers of states 0-8, as the cartridge lists them.
constexpr uint16_t kStates[9] = {0xB14C, 0xB11D, 0xB126, 0xB14D, 0xB1AF, 0xB22E, 0xB257, 0xB344, 0xB41A};
constexpr uint16_t kSubmodes[2] = {0xB046, 0xB054};

// The per-kind tables hold kKinds words each (kinds 0 to 34), back to back
// in bank $81 as the game's tables lie.
constexpr int kKinds = 18;

// The delays as the cartridge holds them: one word per even kind.
inline uint16_t delay_entry(int j) { return (uint16_t)(j % 7); }
// The start delay of kind k: the word at $ACBF + k (odd kinds read the
// high byte of one entry and the low byte of the next).
inline uint16_t delay(int k) {
  auto byte = [](int i) { return (uint8_t)(i % 2 ? delay_entry(i / 2) >> 8 : delay_entry(i / 2)); };
  return (uint16_t)(byte(k) | byte(k + 1) << 8);
}

inline void put_words(const Put &put, uint32_t at, const uint16_t *w, int n) {
  std::vector<uint8_t> b;
  for (int i = 0; i < n; i++) b.insert(b.end(), {(uint8_t)w[i], (uint8_t)(w[i] >> 8)});
  put(at, b);
}

// The window band's limits: the half-height stays below the word at
// $AE43 + kind (kind 0 grows no band at all).
constexpr uint32_t kBandLimits = 0x81AE43;
inline uint16_t band_limit(int j) { return j == 0 ? 2 : (uint16_t)(0x10 + 4 * j); }  // entry of kind 2j

// The colour cycle: a list per kind through $8B:E5CE, entries naming
// colour records of bank $89 (n + 1 bytes after a count byte n and a 0)
// that the colour copy puts where selector $4C's destination lies.
constexpr uint32_t kColourLists = 0x8BE5CE;
constexpr uint32_t kColourDestTable = 0x819176;
constexpr uint16_t kColourDest = 0xC400;  // bank $7E, selector $4C
inline uint16_t colour_list(int j) { return (uint16_t)(0xF400 + 0x10 * j); }
inline uint16_t colour_record(int r) { return (uint16_t)(0xA000 + 0x20 * r); }
constexpr int kRecordBytes = 8;
inline uint8_t colour_byte(int r, int i) { return (uint8_t)(0x31 * r + 5 * i + 1); }
// The list of kind 2j: kind 0 wraps after two records, kind 2 ends at once,
// kind 20 shows three records and ends, every other kind one.
inline std::vector<uint16_t> colours_of(int j) {
  if (j == 0) return {colour_record(0), colour_record(1), 0x0000};
  if (j == 1) return {0xFFFF};
  if (j == 10) return {colour_record(2), colour_record(3), colour_record(4), 0xFFFF};
  return {colour_record(5), 0xFFFF};
}

// The row lists: the status-row list number and the display time of each
// kind (bank $81), the lists by number and by kind (bank $8B), entries of
// {row, VRAM address, row, VRAM address} up to an end mark $FFFF.
constexpr uint32_t kStatusNumbers = 0x81ADF3, kDisplayTimes = 0x81ACE7;
constexpr uint32_t kStatusListTable = 0x8BE682, kPanelListTable = 0x8BE772;
constexpr uint16_t kNoShape = 0x0028;
constexpr uint16_t kSpriteRows = 0x0024;  // the status list whose kinds clear sprite rows at the opening
inline uint16_t status_number(int j) { return j == 0 ? kNoShape : j == 1 ? 2 : j == 2 ? kSpriteRows : 0; }
inline uint16_t display_time(int j) { return (uint16_t)(3 + j); }
inline uint16_t status_list(int n) { return (uint16_t)(0xF600 + 0x20 * (n / 2)); }
inline uint16_t panel_list(int j) { return (uint16_t)(0xF900 + 0x20 * j); }
// Status lists: number 0 has two entries, 2 ends at once, 40 has one.
inline std::vector<uint16_t> status_rows(int n) {
  if (n == 0) return {3, 0x6040, 4, 0x6060, 5, 0x6080, 6, 0x60A0, 0xFFFF};
  if (n == kNoShape) return {1, 0x6100, 2, 0x6120, 0xFFFF};
  return {0xFFFF};
}
// Panel lists: kind 20 has three entries, kind 0 one, the others none.
inline std::vector<uint16_t> panel_rows(int j) {
  if (j == 10) return {0, 0x5800, 1, 0x5820, 2, 0x5840, 3, 0x5860, 4, 0x5880, 5, 0x58A0, 0xFFFF};
  if (j == 0) return {8, 0x5900, 9, 0x5920, 0xFFFF};
  return {0xFFFF};
}

// The preparation state's tables: each kind's script header in bank $A4
// and colour period; the block layouts (bank $8B) of {map offset, source
// in bank $7F} entries up to an end mark.
constexpr uint32_t kPanelScripts = 0x81AC9B, kColourPeriods = 0x81ADCB, kBlockLayouts = 0x8BE7D2;
inline uint16_t script_header(int j) { return (uint16_t)(0xFE00 + 4 * j); }
inline uint16_t colour_period(int j) { return (uint16_t)(j % 3); }
inline uint16_t block_list(int j) { return (uint16_t)(0xFD00 + 0x10 * j); }
inline std::vector<uint16_t> blocks_of(int j) {
  if (j == 10) return {0x008C, 0xC000, 0x0094, 0xC020, 0xFFFF};
  if (j == 0) return {0xFFFF};
  return {0x0000, 0xC040, 0xFFFF};
}

// The closing state's tables: kinds 0 and 6 close by two lists (the
// first by the kind, the second by its number), every other kind by the
// first alone; the second lists of kinds 0 and 6 have one and two
// entries, the others end at once.
constexpr uint32_t kOneList = 0x81AD7F, kSecondLists = 0x81AE1B;
inline uint16_t one_list(int j) { return j == 0 || j == 3 ? 0 : 1; }
inline uint16_t second_list(int j) { return j == 0 ? kNoShape : j == 3 ? 0 : 2; }

// The score step's tables per match situation n: the next kind (2n
// modulo 36; none for n = 0 and 7) and the event selector (n modulo 7).
constexpr uint32_t kSituationKinds = 0x81AD37, kSituationEvents = 0x81AD5F;
constexpr int kSituations = 20, kEventEntries = 16;
inline uint16_t situation_kind(int n) { return n == 0 || n == 7 ? 0 : (uint16_t)((2 * n) % 36); }
inline uint16_t situation_event(int n) { return (uint16_t)(n % 7); }
// The colours that the closing and the finish put back (selector $4C).
constexpr uint16_t kRestColours = 0x9BD4;

// The score line's digit blocks in bank $7F: the right cells' table
// ($81:AD0F) and the left cells' ($81:AD23) name one 4x4 block per digit;
// the separator's block lies at $7F:C9C0.
constexpr uint32_t kRightCells = 0x81AD0F, kLeftCells = 0x81AD23;
inline uint16_t right_digit(int d) { return (uint16_t)(0xC400 + 0x20 * d); }
inline uint16_t left_digit(int d) { return (uint16_t)(0xC600 + 0x20 * d); }
constexpr uint16_t kSeparator = 0xC9C0;

// The HDMA channel bits of the mask table ($81:8172 + Y): Y = $0C, $10
// (the match band) and $14 (the panel's band) name channels 2, 3 and 4.
constexpr uint32_t kChannelBits = 0x81817E;

// The tables alone, for the cartridges of the sequence's callers.
inline void put_tables(const Put &put) {
  put_words(put, kStateTable, kStates, 9);
  put_words(put, kSubmodeTable, kSubmodes, 2);
  uint16_t d[kKinds];
  for (int j = 0; j < kKinds; j++) d[j] = delay_entry(j);
  put_words(put, kDelays, d, kKinds);
  put(kResourceList, {0x80});  // the set-up's resource list: one that loads nothing
  uint16_t limits[kKinds];
  for (int j = 0; j < kKinds; j++) limits[j] = band_limit(j);
  put_words(put, kBandLimits, limits, kKinds);
  put_words(put, kColourDestTable + 0x4C, &kColourDest, 1);
  for (int j = 0; j < kKinds; j++) {
    const uint16_t l = colour_list(j);
    put_words(put, kColourLists + 2 * j, &l, 1);
    const std::vector<uint16_t> c = colours_of(j);
    put_words(put, 0x8B0000u | l, c.data(), (int)c.size());
  }
  for (int j = 0; j < kKinds; j++) {
    const uint16_t n = status_number(j), t = display_time(j), l = panel_list(j);
    put_words(put, kStatusNumbers + 2 * j, &n, 1);
    put_words(put, kDisplayTimes + 2 * j, &t, 1);
    put_words(put, kPanelListTable + 2 * j, &l, 1);
    const std::vector<uint16_t> rows = panel_rows(j);
    put_words(put, 0x8B0000u | l, rows.data(), (int)rows.size());
  }
  for (int j = 0; j < kKinds; j++) {
    const uint16_t h = script_header(j), p = colour_period(j);
    put_words(put, kPanelScripts + 2 * j, &h, 1);
    put_words(put, kColourPeriods + 2 * j, &p, 1);
  }
  for (int j = 0; j < 16; j++) {
    const uint16_t l = block_list(j);
    put_words(put, kBlockLayouts + 2 * j, &l, 1);
    const std::vector<uint16_t> b = blocks_of(j);
    put_words(put, 0x8B0000u | l, b.data(), (int)b.size());
  }
  for (int n = 0; n <= kNoShape; n += 2) {
    const uint16_t l = status_list(n);
    put_words(put, kStatusListTable + n, &l, 1);
    const std::vector<uint16_t> rows = status_rows(n);
    put_words(put, 0x8B0000u | l, rows.data(), (int)rows.size());
  }
  for (int r = 0; r < 6; r++) {
    std::vector<uint8_t> b = {kRecordBytes - 1, 0x00};
    for (int i = 0; i < kRecordBytes; i++) b.push_back(colour_byte(r, i));
    put(0x890000u | colour_record(r), b);
  }
  {
    std::vector<uint8_t> b = {kRecordBytes - 1, 0x00};
    for (int i = 0; i < kRecordBytes; i++) b.push_back((uint8_t)(0x90 + 3 * i));
    put(0x890000u | kRestColours, b);
  }
  for (int j = 0; j < kKinds; j++) {
    const uint16_t o = one_list(j), l = second_list(j);
    put_words(put, kOneList + 2 * j, &o, 1);
    put_words(put, kSecondLists + 2 * j, &l, 1);
  }
  for (int n = 0; n < kSituations; n++) {
    const uint16_t k = situation_kind(n);
    put_words(put, kSituationKinds + 2 * n, &k, 1);
  }
  for (int n = 0; n < kEventEntries; n++) {
    const uint16_t e = situation_event(n);
    put_words(put, kSituationEvents + 2 * n, &e, 1);
  }
  for (int d = 0; d < 10; d++) {
    const uint16_t r = right_digit(d), l = left_digit(d);
    put_words(put, kRightCells + 2 * d, &r, 1);
    put_words(put, kLeftCells + 2 * d, &l, 1);
  }
  put(kChannelBits, {0x04, 0x00});
  put(kChannelBits + 4, {0x08, 0x00});
  put(kChannelBits + 8, {0x10, 0x00});
}

inline void put(const Put &put) { put_tables(put); }

}  // namespace panel_cart
