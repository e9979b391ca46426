// A quiet match object driver for the programs whose cases run the match
// frames around it: stand-ins for the routines the driver runs that have no
// native body (the player steps, the secondary objects, the player-change
// step, the pending steps' handlers) and the words that keep its pass short:
// no control slot, an inactive rotating pair, both change objects off, the
// restart countdown done, object $04A0 in a long wait, the touchline object
// $05A0 with tiles held back that the streaming entry holds back again each
// frame (no upload budget in these frames). The driver then only clears the upload budget,
// refreshes the move probe's pitch point, steps its counters, runs the
// player orders into the stand-ins and has the touchline object retry its
// tiles.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace driver_quiet {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  // RTS for the player steps, the secondary objects and the pending steps'
  // handler; RTL for the player-change step.
  for (uint32_t a : {0x84BC6Fu, 0x84BC91u, 0x84C197u, 0x848571u, 0x84F922u, 0x84FC6Bu, 0x84F7D9u, 0x84FF00u})
    if (!covered(a)) put(a, {0x60});
  if (!covered(0x83D980)) put(0x83D980, {0x6B});
  // Object $04A0's state table (states 0-8), for its long wait in state 7.
  put(0x84F938, {0x4A, 0xF9, 0x79, 0xF9, 0xF7, 0xF9, 0x21, 0xFA, 0x87, 0xFA, 0xCF, 0xFA, 0x1B, 0xFB, 0x31, 0xFB, 0x58, 0xFB});
  // The streaming entry the touchline object's retry jumps to, where no
  // program has its reading: the budget is spent, the tiles wait (INC
  // $05C0; RTS).
  if (!covered(0x84E6C2)) put(0x84E6C2, {0xEE, 0xC0, 0x05, 0x60});
  // Every pending step 1-31 to the handler at $84:FF00.
  std::vector<uint8_t> steps;
  for (int k = 1; k < 32; k++) steps.insert(steps.end(), {0x00, 0xFF});
  put(0x8483C1, steps);
}

inline void put_w16(uint8_t *w, uint16_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
}

inline void quiet(uint8_t *w) {
  put_w16(w, 0x1AA0 + 0x2C, 0x0000);  // no control slot
  put_w16(w, 0x12D4, 0x0500);         // the next pair $0600/$1100, inactive
  put_w16(w, 0x0630, 0x0000);
  put_w16(w, 0x1130, 0x0000);
  put_w16(w, 0x06D0, 0x0000);  // both change objects off
  put_w16(w, 0x07D0, 0x0000);
  put_w16(w, 0x19DE, 0xFFFF);  // the restart countdown done
  // Object $04A0 counting down a long state 7: its step only steps the timer.
  put_w16(w, 0x04BE, 0x0000);
  put_w16(w, 0x04C0, 0x0000);
  put_w16(w, 0x04D2, 0x0007);
  put_w16(w, 0x04D6, 0x8000);
  put_w16(w, 0x05BE, 0x0000);  // the touchline object in view, tiles held
  put_w16(w, 0x05C0, 0x0001);  // back, beyond line A
  put_w16(w, 0x05CC, 0xFFF0);
  put_w16(w, 0x05B4, 0xB000);  // its current frame, which the retry queues
  put_w16(w, 0x11E2, 0x0000);  // no upload budget: the retry's frame waits again
}

}  // namespace driver_quiet
