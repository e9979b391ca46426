// The cartridge of the presentation, coin toss and display-list tests: the
// tables of bank $81 these states read (the slide record's rows, the
// layouts' resources and colour blocks, the phases, the result colours),
// the resource lists and colour blocks behind them, the HDMA channel bits,
// the tile pattern, and stand-ins for the flow's other routines while no
// reading holds them (guarded, so the real readings replace them).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_flow_step/scripts_cart.h"
#include "tests/support/bytes.h"

namespace present_cart {

using Covered = std::function<bool(uint32_t)>;

// The slide record's three tables, two rows each.
constexpr uint16_t kSlideRows[3][2] = {{0x5A01, 0x5A02}, {0x0031, 0x0032}, {0x0071, 0x0072}};
// Layout l's resource list in bank $82 (layout 3 has none) and colour block.
inline uint16_t layout_resource(int l) { return l == 3 ? 0 : (uint16_t)(0x9000 + 0x10 * l); }
inline uint16_t layout_colours(int l) { return (uint16_t)(0xC000 + 0x20 * l); }
constexpr int kLayouts = 11;
// The phases: sprite words and countdown starts (phase 1 lasts one frame).
constexpr uint16_t kPhaseSprites[5] = {0x6001, 0x6102, 0x6203, 0x6304, 0x6405};
constexpr uint16_t kPhaseFrames[5] = {2, 0, 3, 1, 4};
// The result colours by the option $1E58: a colour block in bank $89 and,
// at the same address of bank $81, the window-effect list that $80:C511
// walks from Y (one window record, then the end word).
inline uint16_t result_colours(int o) { return (uint16_t)(0xC400 + 0x40 * o); }
constexpr uint16_t kColourDest8 = 0xC200;   // $7E, selector $0008
constexpr uint16_t kColourDest1E = 0xC300;  // selector $001E

inline void colour_block(const Put &put, uint16_t at, uint8_t seed) {
  std::vector<uint8_t> b = {7, 0x00};
  for (int i = 0; i < 8; i++) b.push_back((uint8_t)(seed + 11 * i));
  put(0x890000u | at, b);
}

inline void put(const Put &put, const Covered &covered) {
  for (int t = 0; t < 3; t++)
    for (int r = 0; r < 2; r++) word(put, 0x81AA5D + 4 * t + 2 * r, kSlideRows[t][r]);
  for (int l = 0; l < kLayouts; l++) {
    word(put, 0x81AC1F + 2 * l, layout_resource(l));
    if (layout_resource(l)) put(0x820000u | layout_resource(l), {0x80});
    word(put, 0x81AC3F + 2 * l, layout_colours(l));
    colour_block(put, layout_colours(l), (uint8_t)(0x10 + l));
  }
  // The presentation's and the closed boxes' resource lists: empty.
  put(0x828B78, {0x80});
  put(0x828BA1, {0x80});
  for (int k = 0; k < 5; k++) {
    word(put, 0x81ABBD + 2 * k, kPhaseSprites[k]);
    word(put, 0x81ABC7 + 2 * k, kPhaseFrames[k]);
  }
  for (int o = 0; o < 4; o++) {
    const uint16_t at = result_colours(o);
    word(put, 0x81ABDB + 2 * o, at);
    colour_block(put, at, (uint8_t)(0x80 + o));
    word(put, 0x810000u | at, (uint16_t)(at + 0x20));
    word(put, 0x810000u | (uint16_t)(at + 2), 0xFFFF);
    put(0x810000u | (uint16_t)(at + 0x20), {0x22, 0x00, 0x0A, 0x00, 0x02, 0x13, 0x00});
  }
  word(put, 0x819176 + 0x08, kColourDest8);
  word(put, 0x819176 + 0x1E, kColourDest1E);
  for (int slot = 0; slot < 20; slot += 2) word(put, 0x818172 + slot, (uint16_t)(1 << (slot / 2 % 8)));
  std::vector<uint8_t> pattern;
  for (int i = 0; i < 16; i++) pattern.push_back((uint8_t)(0xA5 ^ i));
  put(0x9AB529, pattern);
  // The five flow scripts state 11 starts, their effect entries and the
  // slot fill's stand-in.
  scripts_cart::put(put, covered);

  // The flow's other routines where no reading holds them: near ones RTS,
  // long ones RTL; the flow step leaves X = 0 (LDX #$0000 reads as LDX #$00
  // and a passed-over $00 at 8 bits), the spin steps X = $0400 from the
  // word $1FF0 that the cases set.
  for (uint32_t a : {0x83BA36u, 0x83BD6Au, 0x83BCBEu, 0x83BCD1u, 0x83BF1Du, 0x83B8B6u, 0x83B977u, 0x83B9CDu,
                     0x83B996u, 0x83BE71u, 0x83BC0Du, 0x83BF9Au, 0x83B88Eu, 0x83BD37u, 0x83BFADu, 0x83C149u,
                     0x83C2A5u})
    if (!covered(a)) put(a, {0x60});
  for (uint32_t a : {0x83A97Eu, 0x83AA4Cu, 0x83B9F8u, 0x83BA01u, 0x83B84Du, 0x98FB18u})
    if (!covered(a)) put(a, {0x6B});
  if (!covered(0x83B87A)) put(0x83B87A, {0xA2, 0x00, 0x00, 0x60});
  for (uint32_t a : {0x83BBCDu, 0x83BBD5u})
    if (!covered(a)) put(a, {0xAE, 0xF0, 0x1F, 0x60});
}

}  // namespace present_cart
