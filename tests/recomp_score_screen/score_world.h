// The score screen's world for its tests: the cartridge tables the screen
// reads (handler table, text list and its records, statistic tables, digit
// glyphs, object x, option tables, box texts) and a finished match in work
// RAM (scores, team-control words, a goal log, the list's scroll state).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/support/bytes.h"

namespace score_world {

using PutFn = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;

inline std::vector<uint8_t> words(std::initializer_list<uint16_t> list) {
  std::vector<uint8_t> b;
  for (uint16_t w : list) {
    b.push_back((uint8_t)w);
    b.push_back((uint8_t)(w >> 8));
  }
  return b;
}

constexpr uint32_t kTextRecords = 0x81F400;  // two text records, VRAM word, tiles, $FF

inline void put_tables(const PutFn &put) {
  put(0x8BA302, words({0xA314, 0xA32A, 0xA354, 0xA375, 0xA3B3, 0xA3D5, 0xA4AE, 0xA4C6, 0xA51C}));
  put(0x81F1B1, words({0xF000, 0xF010, 0xF020, 0xF030}));  // box texts in bank $87
  put(0x81F1BF, words({0xA2, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5}));            // statistic offsets
  put(0x81F1CD, words({0x0000, 0x0040, 0x0080, 0x00C0, 0x0100, 0x0140, 0x0180}));  // row VRAM offsets
  put(0x81F1DB, words({0xF400, 0xF408, 0xFFFF}));  // the text list
  put(kTextRecords, {0x03, 0x59, 0x41, 0x42, 0x43, 0xFF, 0x00, 0x00, 0x43, 0x59, 0x44, 0xFF});
  std::vector<uint16_t> glyphs;
  for (uint16_t v = 0; v < 11; v++) {
    glyphs.push_back((uint16_t)(0x2100 | (0x30 + v)));
    glyphs.push_back((uint16_t)(0x2100 | (0x50 + v)));
  }
  std::vector<uint8_t> g;
  for (uint16_t w : glyphs) {
    g.push_back((uint8_t)w);
    g.push_back((uint8_t)(w >> 8));
  }
  put(0x81F285, g);                                 // digit glyphs, 10 = blank
  put(0x81F2B1, words({0x0040, 0x00C0}));           // team object x, left and right
  put(0x81F2B5, words({0x9000, 0x9010, 0x9020, 0x9030, 0x9040, 0x9050}));  // resource lists (bank $82)
  put(0x81F2C1, words({0x8871, 0x8879, 0x87BE, 0x87C6, 0x87E2, 0x88A0}));  // palette scripts
  // The goal list's places, labels and small digits and the large digits,
  // for the goal rows' score and time and the score panel.
  panels_cart::put_digits(put);
  panels_cart::put_goal_list(put);
}

// A finished match: scores, sides, team statistics, a goal log of `goals`
// entries, the VRAM queue empty.
struct Match {
  uint16_t home = 2, away = 1;
  uint16_t home_control = 0x0000, away_control = 0x8000;
  uint16_t goals = 3;
  uint16_t a8 = 2;
  uint16_t event = 0;  // $14DE
};

inline void put_match(uint8_t *w, const Match &m) {
  put16(w, 0x0DA2, m.home);
  put16(w, 0x0EA2, m.away);
  put16(w, 0x0DA4, m.home_control);
  put16(w, 0x0EA4, m.away_control);
  for (int k = 0; k < 7; k++) {
    w[0x0DB0 + k] = (uint8_t)(3 * k + 1);
    w[0x0EB0 + k] = (uint8_t)(100 + 25 * k);
  }
  put16(w, 0x00A8, m.a8);
  put16(w, 0x14DE, m.event);
  put16(w, 0xD6FC, (uint16_t)(5 * m.goals));
  put16(w, 0xD702, m.goals);
  for (uint16_t g = 0; g < 48; g++) {
    uint8_t *e = w + 0xD60C + 5 * g;
    if (g < m.goals) {
      e[0] = (uint8_t)(g & 1 ? 0x83 : 0x04);
      e[1] = (uint8_t)(g / 2);
      e[2] = (uint8_t)((g + 1) / 2);
      e[3] = 0x15;
      e[4] = (uint8_t)(0x10 + g);
    } else {
      for (int k = 0; k < 5; k++) e[k] = 0;
    }
  }
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
}

// The list's scroll state.
struct Scroll {
  uint16_t ring = 0, line = 0, limit = 0, active = 0, delta = 0, frames = 0, top = 0;
};

inline void put_scroll(uint8_t *w, const Scroll &s) {
  put16(w, 0x19A6, s.ring);
  put16(w, 0x19A8, s.line);
  put16(w, 0x19AA, s.limit);
  put16(w, 0x19AC, s.active);
  put16(w, 0x19AE, s.delta);
  put16(w, 0x19B0, s.frames);
  put16(w, 0x19B2, s.top);
}

}  // namespace score_world
