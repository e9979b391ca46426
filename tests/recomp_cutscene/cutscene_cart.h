// The cartridge data the cut-scene mode reads, shared by its tests: the
// screen table, the scene-kind resource tables with their (empty) resource
// lists, the video-mode record, the palette-script table, the layout
// tables, and stand-ins for the routines of packages that are not native
// here. A stand-in goes only where no reading holds bytes, so a sibling's
// real reading replaces it once that package comes in as a neighbour.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "tests/recomp_flow_step/scripts_cart.h"
#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/bytes.h"

namespace cutscene_cart {

using Covered = std::function<bool(uint32_t)>;

// The twelve screens in the game's order.
constexpr uint16_t kScreens[12] = {0x8E15, 0x8E62, 0x8E7D, 0x8E96, 0x8EC2, 0x8ED6,
                                   0x8EF8, 0x8F22, 0x8F6C, 0x8F99, 0x8FB6, 0x8FD5};
// The resource references of the three scene-kind tables: A and B by kind
// AND 7, C by bit 0.
constexpr uint16_t res_a(int k) { return k == 6 ? 0x8A40 : k == 7 ? 0x8A60 : (uint16_t)(0xC100 + 0x10 * k); }
// (Table B's last two words are layout 1's y positions, no list.)
constexpr uint16_t res_b(int k) { return k == 6 ? 0x0060 : k == 7 ? 0x0070 : (uint16_t)(0xC200 + 0x10 * k); }
constexpr uint16_t res_c(int k) { return (uint16_t)(0xC300 + 0x10 * k); }
// The two palette scripts of $81:F047.
constexpr uint16_t kScriptClear = 0x8A40, kScriptSet = 0x8A60;
// The WRAM word the fill stand-in counts its calls in; it reports
// completion (carry set) from its third call on.
constexpr uint16_t kFillCalls = 0x1FF0;

inline void put16at(const Put &put, uint32_t at, uint16_t v) { put(at, {(uint8_t)v, (uint8_t)(v >> 8)}); }

// What the scene routines of the sibling packages read once their readings
// replace the stand-ins, so that they run sanely on this cartridge: every
// resource table names the empty list $82:C400, the colour destination
// table names the colour buffer, the colour blocks are real blocks of 16
// bytes, and the goal scene's and sprite objects' tables hold in-range words.
constexpr uint16_t kEmptyList = 0xC400;
constexpr uint16_t kColourBlock = 0xC000;
inline void put_sibling_data(const Put &put, const Covered &covered) {
  put(0x820000u | kEmptyList, {0x80});
  // The resource loader's own tables: the two load contexts' direct pages
  // and rings, its payload handlers and the decompressor's state table.
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  put(0x80B7E1, {0xE9, 0xB7, 0xF7, 0xB7, 0x02, 0xB8, 0x10, 0xB8});
  for (uint32_t a : {0x828578u, 0x82858Fu, 0x82859Cu}) put(a, {0x80});
  // The loaders' word tables by layout ($EF41, $EF51, $EF61, $EF71) and the
  // argument table $F099 (layouts 0-7; layouts 8-10 share $F0A9's words).
  for (uint32_t t : {0x81EF41u, 0x81EF51u, 0x81EF61u, 0x81EF71u})
    for (int l = 0; l < 8; l++) put16at(put, t + 2 * l, kEmptyList);
  for (int l = 0; l < 8; l++) put16at(put, 0x81F099 + 2 * l, l == 5 ? 0 : kEmptyList);
  // The palette entry: scripts by layout ($EF81), colour blocks by layout
  // ($F021) and option ($F031), the option lists by layout ($EF91) at
  // $81:F600, all words naming the block $89:C000.
  for (int l = 0; l < 8; l++) {
    put16at(put, 0x81EF81 + 2 * l, kScriptClear);
    put16at(put, 0x81F021 + 2 * l, kColourBlock);
    put16at(put, 0x81EF91 + 2 * l, 0xF600);
  }
  for (int o = 0; o < 2; o++) put16at(put, 0x81F031 + 2 * o, kColourBlock);
  for (int k = 0; k < 16; k++) put16at(put, 0x81F600 + 2 * k, kColourBlock);
  // The layouts' colour blocks that $83:B3B5 copies (layouts 0-10).
  for (int l = 0; l < 11; l++) put16at(put, 0x81AC3F + 2 * l, kColourBlock);
  // The colour destination table: entry e names $7E:2C00 + 2e.
  for (int e = 0; e < 256; e += 2) put16at(put, 0x819176 + e, (uint16_t)(0x2C00 + 2 * e));
  // Colour blocks: n = 15, then 16 bytes.
  for (uint32_t b : {0x890000u | kColourBlock, 0x899BBAu, 0x899596u, 0x89A8C6u, 0x89A98Au, 0x89A2C2u}) {
    put(b, {0x0F, 0x00});
    for (int k = 0; k < 16; k++) put(b + 2 + k, {(uint8_t)(b + 7 * k)});
  }
  // The team colour copy of the goal scene: seven tables of colour-block
  // addresses in bank $88 (84 words each, team words up to $53) and its
  // fixed block.
  for (uint32_t t : {0x88FB00u, 0x88FBA8u, 0x88FC50u, 0x88FCF8u, 0x88FDA0u, 0x88FE48u, 0x88FEF0u})
    for (int k = 0; k < 84; k++) put16at(put, t + 2 * k, kColourBlock);
  put(0x89B516, {0x0F, 0x00});
  for (int k = 0; k < 16; k++) put(0x89B518 + k, {(uint8_t)(0x40 + k)});
  // The goal scene: its three layouts by kind AND 7, layout 1's y, layout
  // 3's sprite definitions.
  if (!covered(0x8B91F3)) {
    static const uint16_t layouts[6] = {0x91FF, 0x9262, 0x92AE, 0x91FF, 0x9262, 0x92AE};
    for (int k = 0; k < 6; k++) put16at(put, 0x8B91F3 + 2 * k, layouts[k]);
  }
  for (int k = 0; k < 16; k++) put16at(put, 0x81F0A9 + 2 * k, kEmptyList);
  // The sprite objects: two tile-source lists (address, bank) and two
  // sprite-definition tables.
  for (int k = 0; k < 10; k++) put(0x81F06F + 3 * k, {0x00, (uint8_t)(0xC0 + k), 0x82});
  for (int k = 0; k < 3; k++) {
    put16at(put, 0x81F08D + 2 * k, kEmptyList);
    put16at(put, 0x81F093 + 2 * k, kEmptyList);
  }
}

// The match words the goal scene reads, in range: the side credited with
// the goal and both teams' words and control words, no own goal, a squad
// index, the two sides' set-up words.
inline void goal_state(uint8_t *w) {
  put16(w, 0x14D2, 0x0D00);
  put16(w, 0x17C6, 0);
  put16(w, 0x14FC, 3);
  put16(w, 0x0DA0, 0x0008);
  put16(w, 0x0EA0, 0x0022);
  put16(w, 0x0DA4, 0x0000);
  put16(w, 0x0EA4, 0x0010);
  put16(w, 0xD450, 0);
  put16(w, 0xD452, 2);
}

inline void put_all(const Put &put, const Covered &covered) {
  // The flow's video-memory steps that the screens call: their layout
  // tables (the layout colours below reach into them) and the script
  // start's stand-in.
  const auto put_bytes = [&put](uint32_t at, const std::vector<uint8_t> &b) {
    for (size_t k = 0; k < b.size(); k++) put(at + (uint32_t)k, {b[k]});
  };
  substeps_cart::put_layout_tables(put_bytes);
  substeps_cart::put_stand_ins(put_bytes, covered);
  // The five flow scripts the goal screen starts ($83:B949) and their
  // effect entries: the per-frame tail's runner steps them.
  scripts_cart::put_scripts(put_bytes);
  scripts_cart::put_entries(put_bytes);
  for (int i = 0; i < 12; i++) put16at(put, 0x8B8DFD + 2 * i, kScreens[i]);
  // Tables A and B have eight entries, but their last two words are the
  // palette-script table $F047 and layout 1's y positions $F057: the kinds
  // the game sets never read them.
  for (int k = 0; k < 8; k++) {
    put16at(put, 0x81F03B + 2 * k, res_a(k));
    put16at(put, 0x81F04B + 2 * k, res_b(k));
    put(0x820000u | res_a(k), {0x80});
    if (k < 6) put(0x820000u | res_b(k), {0x80});
  }
  for (int k = 0; k < 2; k++) {
    put16at(put, 0x81F037 + 2 * k, res_c(k));
    put(0x820000u | res_c(k), {0x80});
  }
  // The fixed resource lists: end at once.
  for (uint32_t a : {0x828911u, 0x82A085u, 0x82A0E3u, 0x828C36u}) put(a, {0x80});
  // The resource step $83:C298's list by base layout ($81:A985): one that
  // ends at once for every layout.
  for (int l = 0; l < 16; l++) put16at(put, 0x81A985 + 2 * l, 0x8C36);
  // The number objects' BCD start values ($81:AC83, four per row) and
  // glyph frame words ($81:ABF3).
  for (int k = 0; k < 32; k++) put16at(put, 0x81AC83 + 2 * k, (uint16_t)(0x0105 * (k % 8)));
  for (int g = 0; g < 16; g++) put16at(put, 0x81ABF3 + 2 * g, (uint16_t)(0x5300 + g));
  // The scene's video-mode record.
  put(0x81813F, {0x00, 0x00, 0x13, 0x00, 0x09, 0x51, 0x59, 0x5C});
  put16at(put, 0x81F047, kScriptClear);
  put16at(put, 0x81F049, kScriptSet);
  put16at(put, 0x81F057, 0x0060);
  put16at(put, 0x81F059, 0x0070);
  for (uint32_t a : {0x820000u | kScriptClear, 0x820000u | kScriptSet}) put(a, {0x80});
  // The palette scripts: their first byte is an operation number.
  put(0x818928, {0x00});
  put(0x810000u | kScriptClear, {0x00});
  put(0x810000u | kScriptSet, {0x00});
  put_sibling_data(put, covered);
  // The layout tables (eight tables of eleven words, layouts 0-10): the
  // scene loader entry copies layout 8's words into the streamer workspace.
  // Every layout's world is four 256-pixel pages across (stride $100) and
  // three down.
  for (int l = 0; l < 11; l++) {
    const uint16_t words[8] = {(uint16_t)(0x0040 + 4 * l),  (uint16_t)(0x0180 + 8 * l), (uint16_t)(0x0100 + 2 * l),
                               (uint16_t)(0x0260 - 4 * l),  (uint16_t)(0x0200 + 6 * l), 0x00C0,
                               0x0100,                      (uint16_t)(0x1234 + 0x0101 * l)};
    for (int t = 0; t < 8; t++) put16at(put, 0x81EDED + 22 * t + 2 * l, words[t]);
  }
  // The start points of layouts 0-7 (those of layouts 8-10 are the
  // loaders' table $EF41).
  for (int l = 0; l < 8; l++) {
    put16at(put, 0x81EF21 + 4 * l, (uint16_t)(0x0130 + 0x10 * l));
    put16at(put, 0x81EF23 + 4 * l, (uint16_t)(0x0100 + 0x08 * l));
  }
  // The scene loaders, streamer and goal-scene routines of this subsystem
  // and the next: a return while their readings are not here.
  for (uint32_t a : {0x8B8000u, 0x8B8BA0u, 0x8B9098u, 0x8B8FFFu, 0x8B92EEu, 0x8B9325u, 0x8B8CDEu, 0x8B8CCEu,
                     0x8B8CA4u, 0x8B8CECu})
    if (!covered(a)) put(a, {0x6B});
  // The three-way step is a near call: RTS.
  if (!covered(0x8B91E0)) put(0x8B91E0, {0x60});
  // The fill chain: INC $1FF0; LDA $1FF0; CMP #$0003 (carry from the third
  // call on); RTL.
  if (!covered(0x8B8BED)) put(0x8B8BED, {0xEE, 0xF0, 0x1F, 0xAD, 0xF0, 0x1F, 0xC9, 0x03, 0x00, 0x6B});
  // The player pages' squad-record routines where no reading holds them,
  // and the attached-record tables (every player the pages set up may take
  // a record: free work RAM from $2400 on).
  squad_callees::put_stand_ins(put, covered);
  squad_callees::put_record_tables(put, 32, 0x2400);
  // The team colour set-up's tables (it runs natively), with the colour
  // destinations above.
  colours_cart::put_colours(put, false);
  // Routines of packages that are not native yet: RTL at once.
  for (uint32_t a : {0x83B8E1u, 0x83C298u, 0x83B9E7u, 0x83B9C9u, 0x83B949u, 0x83BE16u, 0x83B9F8u, 0x83C201u,
                     0x83BA01u, 0x86D4B9u, 0xA4BFF5u, 0xA4922Au, 0x83B3B5u, 0x83C94Fu, 0x83CAB1u, 0x8386F4u})
    if (!covered(a)) put(a, {0x6B});
  // The home team's colour tables of $A4:BFF5, with their own destinations
  // in place of the ones above (whose entries lie two bytes apart, closer
  // than a table is long).
  colours_cart::put([&put](uint32_t at, const std::vector<uint8_t> &b) {
    for (size_t k = 0; k < b.size(); k++) put(at + (uint32_t)k, {b[k]});
  });
}

}  // namespace cutscene_cart
