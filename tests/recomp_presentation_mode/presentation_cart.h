// The presentation mode's test cartridge: the step table at $8A:D49A with
// the steps the handler's cases reach, stand-ins at the steps that have no
// reading yet, and the work RAM the handler finds.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/compressed_block.h"

namespace presentation_cart {

using Covered = std::function<bool(uint32_t addr24)>;

constexpr uint32_t kStepTable = 0x8AD49A;
// A step word that names no step: the code there runs as the step.
constexpr uint16_t kForeignStep = 0xF000;
// Submodes of the table below.
constexpr uint8_t kIdle = 0, kClosing = 1, kForeign = 2, kSetUp = 3, kOpening = 4;

// ---- Opening scene ----------------------------------------------------------------------
// The opening scene's data: its three resource lists (a converted
// sprite-piece table and a work-RAM block each, real compressed blocks),
// the figures' animation (direction table $82:CF9F with the time list
// $82:CFAF after it, the frame lists and records of the sprite animation's
// cartridge), the five places $81:E262, the two palette scripts $81:86AF
// and $81:86A4, the drift records' frame words $81:E1F8/$81:E1FE and tile
// sources $81:E204/$81:E216 with their tiles, and a COP handler for the
// 8-bit drift set-up.
constexpr uint16_t kOpeningLists[3] = {0x9A1A, 0x8C36, 0x8922};
constexpr uint32_t kOpeningBlocks = 0x8FE000;  // the lists' blocks, $40 apart
constexpr uint32_t kOpeningTiles = 0x8FE200;   // the ten 32-byte tiles
// Where list k's block goes in work RAM, and its bytes.
inline uint32_t opening_list_dest(int k) { return 0x7F4000u + 0x100u * (uint32_t)k; }
inline std::vector<uint8_t> opening_block_bytes(int k) {
  std::vector<uint8_t> b;
  for (int i = 0; i < 24 + 4 * k; i++) b.push_back((uint8_t)(0x31 * k + 5 * i + 1));
  return b;
}
// Places of the figures: pair k for page $0A00 - $100 k; the last one at
// x = $E0, y = $FF.
constexpr uint8_t kOpeningPlaces[10] = {0x20, 0x90, 0x48, 0x98, 0x70, 0xA0, 0x98, 0x98, 0xE0, 0xFF};
inline uint16_t opening_frame_word(int record, int k) { return (uint16_t)(0x8800 + 0x100 * record + 0x11 * k); }
inline uint32_t opening_tile(int table, int k) { return kOpeningTiles + 0x20u * (uint32_t)(6 * table + k); }
// The 8-bit drift set-up reads its 16-bit bytes on into a COP: the handler
// pulls the COP's status and return and goes on at the drift step's RTS,
// which ends the set-up as its caller's JSR expects.
constexpr uint16_t kOpeningCopHandler = 0xFD40;

inline void put_opening(const Put &put) {
  // Each list converts a packed sprite-piece table first (a chained
  // entry), then loads its block into work RAM; the loader runs such lists
  // itself in both runs.
  const uint32_t pieces = kOpeningBlocks + 0xC0;
  put(pieces, block_of(literal_commands({0x01, 0x01, 0x00, 0x01, 0xFE, 0x05, 0x30, 0x52})));
  for (int k = 0; k < 3; k++) {
    std::vector<uint8_t> list = {0xC0};
    append(list, le24(pieces));
    append16(list, (uint16_t)(0x9100 + 0x100 * k));
    append(list, {0x01, 0x00});
    append(list, le24(opening_list_dest(k)));
    append(list, le24(kOpeningBlocks + 0x40u * (uint32_t)k));
    append16(list, 0xFFFF);
    put(0x820000u | kOpeningLists[k], list);
    put(kOpeningBlocks + 0x40u * (uint32_t)k, block_of(literal_commands(opening_block_bytes(k))));
  }
  // The loader's own tables: the two contexts' direct pages and rings,
  // its payload handlers, the decompressor's states.
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  put(0x80B7E1, {0xE9, 0xB7, 0xF7, 0xB7, 0x02, 0xB8, 0x10, 0xB8});
  put(0x80B95D, {0x80, 0x80, 0x80, 0x80});
  put(0x80B961, {0x01, 0x01, 0x01, 0x01});
  put(0x80B965, {0x18, 0x18, 0x18, 0x18});
  put(kDecompressorStateTable, decompressor_state_table());
  const anim_cart::PutFn anim = [&](uint32_t at, const std::vector<uint8_t> &b) { put(at, b); };
  anim_cart::put(anim);
  anim_cart::put_record(anim, 0xCF9F);
  put(0x81E262, std::vector<uint8_t>(kOpeningPlaces, kOpeningPlaces + 10));
  // The two palette scripts: operation 17 ends each at its first step.
  put(0x8186AF, {0x11, 0x00});
  put(0x8186A4, {0x11, 0x00});
  std::vector<uint8_t> words, sources;
  for (int r = 0; r < 2; r++)
    for (int k = 0; k < 3; k++) append16(words, opening_frame_word(r, k));
  for (int t = 0; t < 2; t++)
    for (int k = 0; k < (t ? 4 : 6); k++) {
      append16(sources, (uint16_t)opening_tile(t, k));
      sources.push_back((uint8_t)(opening_tile(t, k) >> 16));
      std::vector<uint8_t> tile;
      for (int i = 0; i < 32; i++) tile.push_back((uint8_t)(0x40 * t + 7 * k + 3 * i));
      put(opening_tile(t, k), tile);
    }
  put(0x81E1F8, words);
  put(0x81E204, sources);
  put(0x80FFE4, le16(kOpeningCopHandler));
  put(0x800000u | kOpeningCopHandler, {0x28, 0x68, 0x68, 0x68, 0x5C, 0x7C, 0xDF, 0x8A});  // PLP; PLA x3; JML $8A:DF7C
}
inline void put_figures(const Put &put);

// ---- Line-up scene ----------------------------------------------------------------------
// The sprite animation's frame records, sequences and tile blocks, the
// arrived figure's sequence $82:E33B and direction table $82:E340 (its
// lists are the animation cartridge's), and RTS stand-ins at the sprite and
// placement helpers the set-up steps call while they have no reading.
constexpr uint16_t kLineupArrivedSeq = 0xE33B;
constexpr uint16_t kLineupArrivedDir = 0xE340;

inline void put_lineup(const Put &put, const Covered &covered) {
  anim_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { put(a, b); });
  // Two steps, the second the last: the time list is read at the frame
  // list's step, which comes round again after three frames, so a last step
  // further on would never be reached.
  put(0x820000 | kLineupArrivedSeq, {6, 3, 0});
  std::vector<uint8_t> dir;
  for (int f = 0; f < 8; f++) append16(dir, (uint16_t)(0xC100 + 0x20 * f));
  put(0x820000 | kLineupArrivedDir, dir);
  for (uint32_t helper : {0x8AD69Cu, 0x8ADD75u, 0x8ADE13u})
    if (!covered(helper)) put(helper, {0x60});
}

// ---- Shots ----------------------------------------------------------------------------
// The shot steps' placement lists (data bank $81: 4-byte entries, then the
// word $FFFF), their palette scripts (each ends at its first step) and
// resource lists (lists the loader ends at once) with the loader's context
// tables, the home side's colour tables of bank $88 with their blocks in
// bank $89 and the destination entries of the second set that the team
// colour set-up's table leaves out, and stand-ins for the panorama's
// routines while no reading holds them.
namespace shots {

struct List {
  uint16_t at;
  int entries;
};
constexpr List kLists[] = {{0xE282, 4}, {0xE294, 3}, {0xE2A2, 3}, {0xE2B0, 3}, {0xE2BE, 2}};
// Word w (0 or 1) of entry k of the list at `at`: distinct in every list.
inline uint16_t entry_word(uint16_t at, int k, int w) {
  return (uint16_t)(w ? 0x3000 + 0x0100 * k + (at & 0xFF) : 0x8000 + 0x0010 * k + (at & 0xFF));
}
constexpr uint16_t kEmptyList = 0xE3F0;  // a list that ends at once
constexpr uint16_t kScripts[] = {0x86CA, 0x86E5};
constexpr uint16_t kResources[] = {0x9A7C, 0x9A84, 0x9A91};
// The team colour load: every entry of table k (seven tables of $A8 bytes
// from $88:FB00) names block k at $89:F400 + 16k; the seventh copy's fixed
// block $89:B516. Each block: its length word 7, then eight bytes.
constexpr uint32_t kColourTables = 0x88FB00;
constexpr uint16_t kColourTableBytes = 0x00A8;
inline uint16_t colour_block(int k) { return (uint16_t)(0xF400 + 0x10 * k); }
constexpr uint16_t kFixedColourBlock = 0xB516;
inline uint8_t colour_byte(uint16_t block, int j) { return (uint8_t)((block >> 4) * 7 + 13 * j + 1); }
// The second set's destinations past the team colour set-up's table (the
// same rule: $7E:C000 + 8 x selector).
constexpr uint16_t kSetBSelectors[] = {0x60, 0x62, 0x64, 0x66};

inline void put(const Put &put, const Covered &covered) {
  for (const List &l : kLists) {
    std::vector<uint8_t> b;
    for (int k = 0; k < l.entries; k++)
      for (int w = 0; w < 2; w++) {
        const uint16_t v = entry_word(l.at, k, w);
        b.push_back((uint8_t)v);
        b.push_back((uint8_t)(v >> 8));
      }
    b.insert(b.end(), {0xFF, 0xFF});
    put(0x810000u | l.at, b);
  }
  put(0x810000u | kEmptyList, {0xFF, 0xFF});
  for (uint16_t s : kScripts) put(0x810000u | s, {0x11, 0x00});
  for (uint16_t r : kResources) put(0x820000u | r, {0x80});
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  for (int k = 0; k < 7; k++) {
    std::vector<uint8_t> words;
    for (int x = 0; x < kColourTableBytes; x += 2) {
      words.push_back((uint8_t)colour_block(k));
      words.push_back((uint8_t)(colour_block(k) >> 8));
    }
    put(kColourTables + (uint32_t)k * kColourTableBytes, words);
  }
  for (int k = 0; k <= 7; k++) {
    const uint16_t at = k < 7 ? colour_block(k) : kFixedColourBlock;
    std::vector<uint8_t> b = {0x07, 0x00};
    for (int j = 0; j < 8; j++) b.push_back(colour_byte(at, j));
    put(0x890000u | at, b);
  }
  for (uint16_t s : kSetBSelectors) {
    const uint16_t d = (uint16_t)(0xC000 + 8 * s);
    put(0x819176u + s, {(uint8_t)d, (uint8_t)(d >> 8)});
  }
  if (!covered(0x8AE168)) put(0x8AE168, {0x60});  // the shot tail: RTS
  if (!covered(0x8AE004)) put(0x8AE004, {0x60});  // the palette cycling start: RTS
  if (!covered(0x8AE051)) put(0x8AE051, {0x6B});  // the column request: RTL
}

}  // namespace shots

// The closing shots' world on the cartridge: stand-ins (RTS) for the mode's
// routines they call that have no reading yet, their placement lists (words
// a and b of each page, ended by $FFFF), their resource lists (empty lists:
// a lone end byte), and the camera path's event tables.
inline void put_closing(const Put &put, const Covered &covered) {
  for (uint32_t a : {0x8AE168u, 0x8ADCF7u, 0x8ADCF0u, 0x8ADD28u, 0x8ADD21u, 0x8AD69Cu, 0x8ADD75u, 0x8ADE13u,
                     0x8ADEA4u, 0x8ADEB4u, 0x8ADE7Fu, 0x8AE009u})
    if (!covered(a)) put(a, {0x60});
  struct List {
    uint16_t at;
    int pages;
  };
  static const List kLists[] = {{0xE2C8, 5}, {0xE2DE, 3}, {0xE2EC, 3}, {0xE2FA, 2}, {0xE304, 2}, {0xE30E, 1}};
  for (const List &l : kLists) {
    std::vector<uint8_t> b;
    for (int k = 0; k < l.pages; k++) {
      const uint16_t a = (uint16_t)(0xC400 + 0x0C * k + l.at % 0x40);  // a frame word of bank $82
      const uint16_t attr = (uint16_t)(0x0100 + 0x20 * k);               // first sprite character
      b.insert(b.end(), {(uint8_t)a, (uint8_t)(a >> 8), (uint8_t)attr, (uint8_t)(attr >> 8)});
    }
    b.insert(b.end(), {0xFF, 0xFF});
    put(0x810000u | l.at, b);
  }
  put(0x829A9E, {0x80});
  put(0x829AB0, {0x80});
  special_cart::put_roll(put);
}

// ---- Panorama: the scene change, the timed steps and the shot tail ----------------------
// The palette cycle's six script addresses ($81:E1EC, just before the
// drift records' tables), the three resource lists of the scene change
// (each a list of type $80, which the loader ends at once), the resource
// loader's two contexts. The metatile column drawing and the animation
// timer pass run as stand-ins until they have readings. The camera path's
// event tables are the closing shots' (below).
constexpr uint16_t kPanCycleScripts[6] = {0x8754, 0x875C, 0x8764, 0x876C, 0x8774, 0x877C};
inline void put_panorama(const Put &put, const Covered &covered) {
  for (int i = 0; i < 6; i++) put(0x81E1EC + 2 * (uint32_t)i, {(uint8_t)kPanCycleScripts[i], (uint8_t)(kPanCycleScripts[i] >> 8)});
  for (uint32_t list : {0x829A5Eu, 0x829ABDu, 0x829A65u}) put(list, {0x80});
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  if (!covered(0x8ADE7F)) put(0x8ADE7F, {0x60});  // RTS
  if (!covered(0x8AE070)) put(0x8AE070, {0x6B});  // RTL
  if (!covered(0x8AE081)) put(0x8AE081, {0x60});  // RTS
}

inline void put(const Put &put, const Covered &covered) {
  put(kStepTable, {0xBA, 0xDC, 0xA6, 0xDC, 0x00, 0xF0, 0xFE, 0xD4, 0x79, 0xD5});
  put(0x8A0000 | kForeignStep, {0xEE, 0x40, 0x03, 0x6B});  // INC $0340; RTL
  // The colour set-up of both teams has no native body yet: RTL.
  if (!covered(0x8BCFAF)) put(0x8BCFAF, {0x6B});
  // The player pages' squad-record routines and attached-record tables.
  squad_callees::put_stand_ins([&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); },
                               covered);
  squad_callees::put_record_tables(
      [&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); }, 32, 0x2400);
  put_opening(put);
  put_figures(put);
  put_lineup(put, covered);
  shots::put(put, covered);
  put_closing(put, covered);
  put_panorama(put, covered);
}

// ---- Figures: the line-up scene's positions, frames and animations -------------------
// The position pairs at $81:E26C (page $0F00 first), the still frame
// records and the three animations (sequence, direction table, frame list,
// frame records) the sprite set-up helpers name in bank $82, and the tile
// blocks of every frame in bank $9C from $9C:E000.
constexpr uint32_t kFiguresPositions = 0x81E26C;
constexpr uint8_t kFiguresBlockBank = 0x9C;
constexpr uint16_t kFiguresBlocks = 0xE000;  // block n at $9C:E000 + $80 n

// Pair n: {x, y} of page $0F00 - $100 n.
inline uint8_t figures_x(int n) { return (uint8_t)(0x18 + 0x14 * n); }
inline uint8_t figures_y(int n) { return (uint8_t)(0x90 - 0x05 * n); }

// A frame record (head word, tile block, its bank, descriptor 0) with the
// two tile rows of its block.
inline void figures_frame(const Put &put, uint16_t at, int n) {
  const uint16_t block = (uint16_t)(kFiguresBlocks + 0x80 * n);
  put(0x820000 | at, {(uint8_t)(0x40 + n), 0x5B, (uint8_t)block, (uint8_t)(block >> 8), kFiguresBlockBank, 0, 0, 0});
  std::vector<uint8_t> b;
  append16(b, 0x0040);
  for (int k = 0; k < 0x40; k++) b.push_back((uint8_t)(n * 11 + k));
  append16(b, 0x0020);
  for (int k = 0; k < 0x20; k++) b.push_back((uint8_t)(0xC0 ^ (n * 5 + k)));
  put((uint32_t)kFiguresBlockBank << 16 | block, b);
}

// An animation: time bytes at `seq`, eight facings' entries at `dir` all
// naming the frame list at `list`, whose frames (the last with bit 15
// clear) are records from `frames` on, 8 bytes apart.
inline void figures_animation(const Put &put, uint16_t seq, std::initializer_list<uint8_t> times, uint16_t dir,
                              uint16_t list, uint16_t frames, int count, int first_block) {
  put(0x820000 | seq, std::vector<uint8_t>(times));
  std::vector<uint8_t> d, l;
  for (int f = 0; f < 8; f++) append16(d, list);
  put(0x820000 | dir, d);
  for (int k = 0; k < count; k++) {
    const uint16_t rec = (uint16_t)(frames + 8 * k);
    append16(l, k + 1 < count ? rec : (uint16_t)(rec & 0x7FFF));
    figures_frame(put, rec, first_block + k);
  }
  put(0x820000 | list, l);
}

// The still frames: pages $0F00 and $0D00 of the six, $0A00, $0900 (and
// $0700), $0800 of the five, and page $0600 before its shift.
constexpr uint16_t kFiguresStills[6] = {0xC129, 0xB6D3, 0xC44A, 0xC441, 0xC42F, 0xC438};

inline void put_figures(const Put &put) {
  std::vector<uint8_t> pairs;
  for (int n = 0; n < 11; n++) append(pairs, {figures_x(n), figures_y(n)});
  put(kFiguresPositions, pairs);
  for (int n = 0; n < 6; n++) figures_frame(put, kFiguresStills[n], n);
  figures_animation(put, 0xDD74, {6, 4, 5, 3}, 0xDD8C, 0xDDA0, 0xDDB0, 3, 6);
  figures_animation(put, 0xDD7E, {3, 7, 2, 4}, 0xDD8C, 0xDDA0, 0xDDB0, 3, 6);
  figures_animation(put, 0xE68D, {5, 5, 5, 5}, 0xE67D, 0xE6A0, 0xE6B0, 2, 9);
  figures_animation(put, 0xCFAF, {2, 3, 2, 3}, 0xCF9F, 0xCFC0, 0xCFD0, 3, 11);
}

// Team 1's eleven pages as the sprite services find them: no tiles held,
// kind 0 (the two tile rows only), a tile word each; the tile stream idle,
// the VRAM queue empty at $3200, the upload limit.
inline void figures_pages(uint8_t *w, uint16_t limit = 5) {
  for (int k = 0; k < 11; k++) {
    const uint16_t page = (uint16_t)(0x0500 + 0x100 * k);
    put16(w, page + 0x02, (uint16_t)(0x3400 | (0x20 * k + 0x11)));
    put16(w, page + 0x1E, 0x0000);
    put16(w, page + 0x20, 0x0000);
    w[page + 0x30] = 0;
  }
  put16(w, 0x14E4, 0x0000);
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  put16(w, 0x11E2, limit);
}

// With 8-bit registers the five figures' bytes ($8A:DE13 entered with A's
// high byte $0A and Y = $8C) run on page $0A00 (D from A's high byte): the
// long pointer that ORA [$5B] reads names the position table, and the one
// animation the bytes start finds its page's high address bytes and ends
// at the held-tiles test.
inline void figures_five_8bit(uint8_t *w) {
  figures_pages(w);
  w[0x0A5B] = 0x6C;
  w[0x0A5C] = 0xE2;
  w[0x0A5D] = 0x81;
  put16(w, 0x0A18, 0xDD00);
  put16(w, 0x0A1A, 0xDD00);
  put16(w, 0x0A1C, 0xDD00);
  put16(w, 0x0A1E, 0x0001);
}

// Both teams' set-up as the placement $8A:D69C runs it natively, for the
// canary tests: the team colour set-up's tables and team words, the squad
// records and the attached-record tables (the tests also install
// squad_callees::install for the squad-record routines it calls in the
// interpreter).
inline void figures_teams(const Put &put, uint8_t *w) {
  const auto bytes = [&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); };
  colours_cart::put_colours(bytes);
  colours_cart::put_team_words([w](uint32_t at, uint16_t v) { put16(w, at, v); });
  squad_callees::put_record_tables(bytes, 32, 0x2400);
  for (int i = 0; i < 40; i++)
    for (int b = 0; b < 10; b++) w[0x3E00 + 10 * i + b] = (uint8_t)(i * 3 + b * 7);
}

// The handler's world: the director waits (its count above 0, the queue
// empty), the submode, and the byte that an 8-bit table read leaves at $0001.
inline void mode(uint8_t *w, uint8_t submode, uint8_t high = 0xDC) {
  put16(w, 0x17A6, 0x0005);
  put16(w, 0x14A0, 0x0000);
  put16(w, 0x17A2, 0x0000);
  put16(w, 0x0072, submode);
  w[0x0001] = high;
}

}  // namespace presentation_cart
