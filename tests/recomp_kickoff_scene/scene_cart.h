// The cartridge data the kick-off initialisation, the restart view and the
// scene object steps read: the set-up table $A4:D809, the view table
// $A4:D696, the step table $A4:D216, the stadium tables of bank $81 and the
// object tables, plus one-byte stand-ins (RTL) for the routines of packages
// that land alongside this one, where the program has no reading of them.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "tests/support/bytes.h"

namespace scene_cart {

using Covered = std::function<bool(uint32_t at)>;

// Pitch length and width, default view, streamer start, by layout 0-7.
struct Layout {
  uint16_t length, width, view_x, view_y, streamer_x, streamer_y, spot_dx, spot_dy;
};
inline const Layout kLayouts[8] = {
    {0x0600, 0x0300, 0x0350, 0x0080, 0x0100, 0x0040, 0x0010, 0x0008},
    {0x0640, 0x0320, 0x0370, 0x0090, 0x0108, 0x0048, 0x0020, 0x0004},
    {0x0680, 0x0340, 0x0390, 0x00A0, 0x0113, 0x0055, 0xFFF0, 0x0002},
    {0x0700, 0x0380, 0x03C0, 0x00B0, 0x0120, 0x0060, 0x0008, 0xFFFC},
    {0x0620, 0x0310, 0x0360, 0x0088, 0x0104, 0x0044, 0x0000, 0x0000},
    {0x0660, 0x0330, 0x0380, 0x0098, 0x010C, 0x004C, 0x0030, 0x0010},
    {0x06A0, 0x0350, 0x03A0, 0x00A8, 0x0117, 0x0059, 0x0004, 0x0006},
    {0x0720, 0x0390, 0x03D0, 0x00B8, 0x0125, 0x0067, 0x0002, 0x0001},
};

// The set-up routine of each restart kind 0-14 and the view of each kind 0-13.
inline const uint16_t kSetupTargets[15] = {0xD868, 0xD918, 0xD918, 0xD918, 0xD918, 0xD918, 0xD827, 0xD8AA,
                                           0xD8AA, 0xD898, 0xD8AA, 0xD8AA, 0xD845, 0xD845, 0xD84B};
inline bool default_view_kind(unsigned kind) { return kind == 0 || (kind >= 7 && kind <= 10); }

// The record of the type-4 kind 2 chosen through $78 = $F000:
// ($F000 AND $FF3C) + $F943 = $E943 in the data bank.
constexpr uint16_t kKind2Pointer = 0xF000;
constexpr uint32_t kKind2Record = 0x81E943;

inline void put_tables(const Put &put) {
  for (unsigned k = 0; k < 15; k++) word(put, 0xA4D809 + 2 * k, kSetupTargets[k]);
  for (unsigned k = 0; k < 14; k++) word(put, 0xA4D696 + 2 * k, default_view_kind(k) ? 0xD6B2 : 0xD6C5);
  word(put, 0xA4D216, 0xD21C);
  word(put, 0xA4D218, 0xD23C);
  word(put, 0xA4D21A, 0xD25E);
  for (unsigned l = 0; l < 8; l++) {
    const Layout &r = kLayouts[l];
    word(put, 0x81EC47 + 4 * l, r.length);
    word(put, 0x81EC49 + 4 * l, r.width);
    word(put, 0x81EC67 + 4 * l, r.view_x);
    word(put, 0x81EC69 + 4 * l, r.view_y);
    word(put, 0x81EF21 + 4 * l, r.streamer_x);
    word(put, 0x81EF23 + 4 * l, r.streamer_y);
    word(put, 0x81F993 + 4 * l, r.spot_dx);
    word(put, 0x81F995 + 4 * l, r.spot_dy);
  }
  // Special-type spots: type 4 by kind 0-3, type 5 by kind 0-5.
  for (unsigned k = 0; k < 4; k++) {
    word(put, 0x81EC9B + 4 * k, (uint16_t)(0x0200 + 0x40 * k));
    word(put, 0x81EC9D + 4 * k, (uint16_t)(0x0100 + 0x10 * k));
  }
  for (unsigned k = 0; k < 6; k++) {
    word(put, 0x81ECAB + 4 * k, (uint16_t)(0x0280 + 0x30 * k));
    word(put, 0x81ECAD + 4 * k, (uint16_t)(0x0120 + 0x08 * k));
  }
  // The special types' and set 6's resource lists: lists the loader ends
  // at once (type $80), so the runs compare everything but the loading.
  put(0x828DC3, {0x80, 0x00, 0xFF});
  put(0x828BF3, {0x80, 0x00, 0xFF});
  word(put, kKind2Record, 0x0123);
  word(put, kKind2Record + 2, 0x0145);
  // Object tables: drift words, index bytes, step bytes.
  for (unsigned i = 0; i < 16; i++) {
    word(put, 0x81DF1A + 2 * i, (uint16_t)(0x0110 * i + 0x0099));
    put(0x81EB95 + i, {(uint8_t)(0x70 + 0x13 * i)});
    put(0x81EBAB + 2 * i, {(uint8_t)(0x20 + i), (uint8_t)(0x90 + i)});
    put(0x81EB9E + 2 * i, {(uint8_t)(0x40 + 3 * i), (uint8_t)(0xA0 + i)});
    put(0x82FB4D + 2 * i, {(uint8_t)(0x31 + 5 * i), (uint8_t)(0xC0 + i)});
    put(0x87DCFE + 2 * i, {(uint8_t)(0x11 + 7 * i), (uint8_t)(0xD0 + i)});
    put(0x87DCEC + 2 * i, {(uint8_t)(0x05 + 9 * i), (uint8_t)(0xE0 + i)});
  }
}

// What the interpreter finds after the steps' hand-overs (their code is the
// cartridge's and not given): a return, so the cases come back to their
// caller. $A4:D141 pulls the word the step pushed first.
inline void put_continuations(const Put &put, const Covered &covered) {
  auto at = [&](uint32_t a, std::initializer_list<uint8_t> b) {
    if (!covered(a)) put(a, b);
  };
  for (uint32_t a : {0xA4CCA8u, 0xA4CE60u, 0xA4D06Du, 0xA4D0A2u, 0xA4D157u, 0xA4D1A0u, 0xA4D1F0u, 0xA4D222u,
                     0xA4D242u, 0xA4D264u})
    at(a, {0x6B});
  at(0xA4D175, {0x60});
  at(0xA4D27A, {0x60});
  at(0xA4D141, {0x68, 0x68, 0x6B});  // PLA, PLA (8-bit), RTL
  at(0xA4D087, {0x28, 0x6B});        // PLP, RTL
}

// Routines that the kick-off initialisation, the restart view and the
// steps call, of this package's other parts, of the ball update core, of
// the special match types and of the match set-up: they return at once
// where the program has no reading of them (the set-up routines' per-player
// bodies and line-up tables would need a whole match's work RAM).
inline void put_stand_ins(const Put &put, const Covered &covered) {
  for (uint32_t a : {0xA4E0B3u, 0xA4E082u, 0xA4D868u, 0xA4D918u, 0xA4D827u, 0xA4D8AAu, 0xA4D898u, 0xA4D845u,
                     0xA4D84Bu, 0x8386BFu, 0x838080u, 0x838000u, 0x8380D9u, 0x8CAB9Fu, 0x8CAE2Cu, 0x83D4F2u,
                     0x83DF33u, 0xA4A428u, 0x8CAE94u, 0x8CABBEu, 0xA4D4A3u, 0xA4D564u, 0x83CB5Bu, 0x85A67Au,
                     0x85AA33u, 0x83C65Cu, 0x83C66Du, 0x83C69Au, 0x83C67Au, 0x83C57Eu, 0x83CBF2u, 0x83C3C3u,
                     0x83C94Fu, 0x83CAB1u, 0x83CC80u, 0x83CC28u, 0x83CBE5u, 0x83CE43u, 0x83CBC5u, 0x83C2EEu,
                     0x83CC5Cu, 0x83CD4Du, 0x83CBB5u, 0x83C71Du, 0x868000u})
    if (!covered(a)) put(a, {0x6B});
  if (!covered(0xA4DA3A)) put(0xA4DA3A, {0x60});  // near call
  // $A4:D564 with 8-bit registers pushes A and X as bytes and hands over here.
  if (!covered(0xA4D568)) put(0xA4D568, {0x68, 0x68, 0x6B});
}

}  // namespace scene_cart
