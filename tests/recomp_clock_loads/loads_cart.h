// The cartridge data of the team loads, the composite squads and the
// camera-side switches, for the interpreter-match cartridge and the
// canary-WRAM fixture alike: resource-list templates, per-team source and
// colour tables, colour blocks in bank $89, squad data in bank $87 with the
// slice lists of three composite teams, the camera tables of the eight
// layouts and the task records in bank $A4.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/compressed_block.h"

namespace loads_cart {

// ---- Team graphics ---------------------------------------------------------------------------

constexpr uint32_t kSlotTemplate = 0x81E6B4;
constexpr uint32_t kPairTemplate = 0x81E715;
constexpr uint32_t kSlotSources = 0x81E6C1;
constexpr uint32_t kPairSources = 0x81E730;
constexpr uint32_t kColourSources = 0x81E7D8;
constexpr uint16_t kLastTeamWord = 0x52;  // 42 teams fit the tables before the next one starts
constexpr uint8_t kBlockBank = 0x8E;      // the templates' source bank

// Where team word t's blocks lie in bank $8E: its slot block and its two
// pair blocks.
inline uint16_t slot_block(uint16_t t) { return (uint16_t)(0x8000 + 0x40 * t); }
inline uint16_t pair_block(uint16_t t, int k) { return (uint16_t)(0xA000 + 0x40 * t + 0x20 * k); }
// The bytes a block of team word t decodes to (kind 0 slot, 1-2 pair).
inline std::vector<uint8_t> block_bytes(uint16_t t, int kind) {
  std::vector<uint8_t> b;
  for (int i = 0; i < 12; i++) b.push_back((uint8_t)(0x11 * kind + 3 * t + i));
  return b;
}

// A resource list template of `entries` entries: type, mode, then {VRAM
// word address, source in bank $8E (low word 0 until the routine fills
// it)}, the end byte and `spare` bytes.
inline std::vector<uint8_t> list_template(uint8_t type, const std::vector<uint16_t> &vram, int spare) {
  std::vector<uint8_t> b = {type, 0x00};
  for (uint16_t v : vram) b.insert(b.end(), {(uint8_t)v, (uint8_t)(v >> 8), 0x00, 0x00, kBlockBank});
  b.push_back(0xFF);
  for (int i = 0; i < spare; i++) b.push_back(0x5A);
  return b;
}
constexpr uint16_t kSlotVram[2] = {0x4000, 0x4100};
constexpr uint16_t kPairVram[4] = {0x4200, 0x4300, 0x4400, 0x4500};

// The templates (type 0: the real list form; type $80: a list the loader
// ends at once, for runs that compare everything but the loader) and the
// per-team tables, with real compressed blocks behind every source.
inline void put_team_graphics(const Put &put, uint8_t list_type) {
  put(kSlotTemplate, list_template(list_type, {kSlotVram[0], kSlotVram[1]}, 0));
  put(kPairTemplate, list_template(list_type, {kPairVram[0], kPairVram[1], kPairVram[2], kPairVram[3]}, 1));
  for (uint16_t t = 0; t <= kLastTeamWord; t += 2) {
    word(put, kSlotSources + t, slot_block(t));
    word(put, kPairSources + 2 * t, pair_block(t, 0));
    word(put, kPairSources + 2 * t + 2, pair_block(t, 1));
    put((uint32_t)kBlockBank << 16 | slot_block(t), block_of(literal_commands(block_bytes(t, 0))));
    put((uint32_t)kBlockBank << 16 | pair_block(t, 0), block_of(literal_commands(block_bytes(t, 1))));
    put((uint32_t)kBlockBank << 16 | pair_block(t, 1), block_of(literal_commands(block_bytes(t, 2))));
  }
  put(kDecompressorStateTable, decompressor_state_table());
}

// ---- Team colours ----------------------------------------------------------------------------

constexpr uint32_t kColourDestTable = 0x819176;  // the colour copy's destinations, by selector
constexpr uint16_t kColourDest1 = 0xC100;        // bank $7E, selector $44
constexpr uint16_t kColourDest2 = 0xC180;        // selector $46
inline uint16_t colour_block(uint16_t t) { return (uint16_t)(0x8000 + 0x40 * t); }
inline uint16_t colour_count(uint16_t t) { return (uint16_t)(5 + (t & 0x0E)); }  // n: n + 1 bytes follow
inline uint8_t colour_byte(uint16_t t, int i) { return (uint8_t)(0xC0 ^ (7 * t + 3 * i)); }

inline void put_team_colours(const Put &put) {
  word(put, kColourDestTable + 0x44, kColourDest1);
  word(put, kColourDestTable + 0x46, kColourDest2);
  for (uint16_t t = 0; t <= kLastTeamWord; t += 2) {
    word(put, kColourSources + t, colour_block(t));
    std::vector<uint8_t> b = {(uint8_t)colour_count(t), 0x00};
    for (int i = 0; i <= colour_count(t); i++) b.push_back(colour_byte(t, i));
    put(0x890000u | colour_block(t), b);
  }
}

// ---- Squads ----------------------------------------------------------------------------------

constexpr uint32_t kSquadPointers = 0x878138;
constexpr uint32_t kSliceLists = 0xA4F643;
inline uint16_t squad_data(uint16_t t) { return (uint16_t)(0x9000 + 80 * t); }  // 160 bytes per team
inline uint8_t squad_byte(uint16_t t, int k) { return (uint8_t)(t * 5 + k * 3 + 1); }
inline uint16_t slice_list(uint16_t composite) { return (uint16_t)(0xF700 + 0x40 * (composite - 0x48)); }

struct Slice {
  uint16_t team, offset;
};
// The slice lists of the composite team words $48, $4A and $4C: one team's
// squad in order; a mix of teams at odd offsets; slices reaching past the
// end of a team's 160 bytes into the next team's.
inline std::vector<Slice> slices(uint16_t composite) {
  std::vector<Slice> v;
  for (uint16_t k = 0; k < 20; k++) {
    if (composite == 0x48) v.push_back({0x0A, (uint16_t)(8 * k)});
    if (composite == 0x4A) v.push_back({(uint16_t)(2 * (k % 7)), (uint16_t)(13 * k % 150 + 1)});
    if (composite == 0x4C) v.push_back({(uint16_t)(0x20 + 2 * (k % 3)), (uint16_t)(153 + k % 5)});
  }
  return v;
}

inline void put_squads(const Put &put) {
  for (uint16_t t = 0; t <= kLastTeamWord; t += 2) {
    word(put, kSquadPointers + t, squad_data(t));
    std::vector<uint8_t> b;
    for (int k = 0; k < 160; k++) b.push_back(squad_byte(t, k));
    put(0x870000u | squad_data(t), b);
  }
  for (uint16_t c = 0x48; c <= 0x4C; c += 2) {
    word(put, kSliceLists + (c - 0x48), slice_list(c));
    std::vector<uint8_t> b;
    for (const Slice &s : slices(c))
      b.insert(b.end(), {(uint8_t)s.team, (uint8_t)(s.team >> 8), (uint8_t)s.offset, (uint8_t)(s.offset >> 8)});
    put(0xA40000u | slice_list(c), b);
  }
}

// ---- Camera-side switches --------------------------------------------------------------------

constexpr uint32_t kBandLimits = 0x81E8B1;
constexpr uint32_t kBandExitTasks = 0x81E8D1;
constexpr uint32_t kSideLeftX = 0x81E8E1;
constexpr uint32_t kSideRightX = 0x81E8F1;
constexpr uint32_t kSideY = 0x81E901;
constexpr uint16_t kLeftTask = 0xEDCE, kRightTask = 0xEDD2;
constexpr int kZeroTaskLayout = 6;  // its band-exit task word is 0
inline uint16_t band_low(int l) { return (uint16_t)(0x0100 + 0x10 * l); }
inline uint16_t band_high(int l) { return (uint16_t)(0x0300 + 0x20 * l); }
inline uint16_t band_task(int l) { return l == kZeroTaskLayout ? 0 : (uint16_t)(0xEDD6 + 4 * l); }
inline uint16_t left_x(int l) { return (uint16_t)(0x0040 + 3 * l); }
inline uint16_t right_x(int l) { return (uint16_t)(0x07C0 - 5 * l); }
inline uint16_t side_y(int l) { return (uint16_t)(0x0180 + 2 * l); }

inline void put_camera_tables(const Put &put) {
  for (int l = 0; l < 8; l++) {
    word(put, kBandLimits + 4 * l, band_low(l));
    word(put, kBandLimits + 4 * l + 2, band_high(l));
    word(put, kBandExitTasks + 2 * l, band_task(l));
    word(put, kSideLeftX + 2 * l, left_x(l));
    word(put, kSideRightX + 2 * l, right_x(l));
    word(put, kSideY + 2 * l, side_y(l));
    word(put, 0xA40000u | (uint16_t)(0xEDD6 + 4 * l), (uint16_t)(0x0005 + l));
    word(put, 0xA40000u | (uint16_t)(0xEDD8 + 4 * l), (uint16_t)(0x0100 * l + 0x33));
  }
  put(0xA40000u | kLeftTask, {0x03, 0x00, 0x11, 0x00});
  put(0xA40000u | kRightTask, {0x04, 0x00, 0x22, 0x00});
}

// The task start $A4:B7AF of another package, as it behaves for a free
// slot: DB := $A4, the slot's 16 bytes cleared, the record's two words
// copied, DB back, A = 0.
inline std::vector<uint8_t> task_start_stand_in() {
  std::vector<uint8_t> b = {0x8B, 0xF4, 0x00, 0xA4, 0xAB, 0xAB};  // PHB; PEA $A400; PLB; PLB
  for (uint8_t k = 0; k < 16; k += 2) b.insert(b.end(), {0x74, k});  // STZ k,X
  b.insert(b.end(), {0xB9, 0x00, 0x00, 0x95, 0x00,                  // LDA $0000,Y; STA $00,X
                     0xB9, 0x02, 0x00, 0x95, 0x02,                  // LDA $0002,Y; STA $02,X
                     0xAB, 0xA9, 0x00, 0x00, 0x6B});                // PLB; LDA #$0000; RTL
  return b;
}

// ---- Bank-end routines -----------------------------------------------------------------------

constexpr uint32_t kViewTable = 0x82FAED;     // the table the game's operand names
constexpr uint32_t kPatchedView = 0x82FB61;   // a stadium profile's operand ($FB5D + 2 x 2)
inline void put_view_tables(const Put &put) {
  std::vector<uint8_t> game, patched;
  for (int i = 0; i < 64; i++) {
    game.push_back((uint8_t)(0x40 + i));
    patched.push_back((uint8_t)(0x90 ^ i));
  }
  put(kViewTable, game);
  put(kPatchedView, patched);
}

}  // namespace loads_cart
