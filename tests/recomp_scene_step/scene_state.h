// A scene in work RAM for the scene step's tests: the streamer workspace of
// a layout after its set-up (the layout's words, the scroll position, the
// accumulators, the previous frame's position), the follow target, the
// reference steps and limiter mode the cartridge's follow code would have
// set, the VRAM transfer queue at its start and the match words the step
// reads. What a real scroll or strip step needs runs sanely from it.
#pragma once
#include <cstdint>

#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/support/bytes.h"

namespace scene_state {

constexpr uint32_t ws(uint16_t addr) { return 0x10000u + addr; }

struct Scene {
  int layout = 3;
  uint16_t x = 0x0140, y = 0x0110;                // scroll position
  uint16_t target_x = 0x01C0, target_y = 0x0190;  // follow target (background), inside both dead zones
  uint16_t vacc = 0, hacc = 0;                    // accumulators
  uint16_t ref_x = 4, ref_y = 3, limiter = 0;     // reference steps, limiter mode
  uint16_t hold = 0;                              // direct-page $C0
  uint16_t switches = 0;                          // direct-page $F0
  bool moved_since_last_frame = false;            // $FFBE/$FFC0 differ from the position
};

inline void put(uint8_t *w, const Scene &s) {
  using namespace scene_cart;
  put16(w, 0x0086, (uint16_t)s.layout);
  const uint16_t words[7] = {0xFFC2, 0xFFC4, 0xFFC6, 0xFFC8, 0xFFCE, 0xFFCA, 0xFFCC};
  for (int t = 0; t < 7; t++) put16(w, ws(words[t]), layout_word(t, s.layout));
  put16(w, ws(0xFF98), s.x);
  put16(w, ws(0xFF9A), s.y);
  put16(w, ws(0xFF9E), s.vacc);
  put16(w, ws(0xFFA0), s.hacc);
  put16(w, ws(0xFFBE), (uint16_t)(s.x - (s.moved_since_last_frame ? 3 : 0)));
  put16(w, ws(0xFFC0), (uint16_t)(s.y - (s.moved_since_last_frame ? 2 : 0)));
  put16(w, ws(0xFFAE), s.ref_x);
  put16(w, ws(0xFFB2), s.ref_y);
  put16(w, ws(0xFFDA), s.limiter);
  put16(w, ws(0x00F0), 0);  // the diagonal follow-ups' switch (data bank $7F)
  put16(w, kTargetX, s.target_x);
  put16(w, kTargetY, s.target_y);
  put16(w, 0x00C0, s.hold);
  put16(w, 0x00F0, s.switches);
  put16(w, 0x13D0, s.y);  // background 2's scroll y: the previous frame's
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
}

}  // namespace scene_state
