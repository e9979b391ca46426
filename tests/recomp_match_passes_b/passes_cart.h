// The cartridge and work RAM of the offside passes, the state handlers at
// $83:D774 and the player-change sequence: the tables they read (the phase
// bytes $81:DB1E, the side table $81:B0BB, the step frame words $81:B0C7,
// the jump tables $83:D77F and $83:D9A5, the step bytes of $81:B047-$B05D,
// the player-change object's frame records and the roster address table
// $81:95EB that the uploads and line-up lookups read), stand-ins for the
// routines of other packages they call that have no reading here, and the
// worlds the cases set up.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/recomp_commentary_e/commentary_e_cart.h"
#include "tests/support/bytes.h"

namespace passes_cart {

// Team records (pages) and a few player pages.
constexpr uint16_t kTeam1 = 0x0D00, kTeam2 = 0x0E00;
constexpr uint16_t kPasser = 0x0600, kJudged = 0x0800, kLinePlayer = 0x1300;
constexpr uint16_t kChange1 = 0x08A0, kChange2 = 0x08D0;
constexpr uint16_t kPhaseWithBit2 = 7;  // a phase kind whose table byte has bit 2 set

// The stand-ins: $86:D972 and $86:D83D (commentary) return at once; for
// the native offside request, the queue emptying (an RTL) and the queue's
// stand-ins. The callers leave out what a reading holds. (The frame-timer
// entry $84:E8A0 is the sprite animation package's reading.)
inline void put_stand_ins(const Put &put) {
  put(0x86D972, {0x6B});
  put(0x86D83D, {0x6B});
  put(0x86D46D, {0x6B});
  commentary_e_cart::put_queue(put, [](uint32_t) { return false; });
}

// The frame records of the player-change object (bank $82): frame word
// $56xx, both rows' data blocks in bank $9B (a byte count, then the bytes).
constexpr uint16_t kFrameRecords[4] = {0xED3D, 0xED45, 0xED4D, 0xED55};
inline uint16_t frame_word(uint16_t record) { return (uint16_t)(0x5600 | (record & 0xFF)); }
// The roster address table (DB $95EB): T[i] = $3000 + 16 i in bank $7E.
inline uint16_t roster_addr(int i) { return (uint16_t)(0x3000 + 16 * i); }

inline std::vector<uint8_t> words(std::initializer_list<uint16_t> ws) {
  std::vector<uint8_t> v;
  for (uint16_t w : ws) {
    v.push_back((uint8_t)w);
    v.push_back((uint8_t)(w >> 8));
  }
  return v;
}

inline void put_tables(const Put &put) {
  // The phase bytes: kind 7 has bit 2 (no offside), the others not.
  std::vector<uint8_t> phase(32, 0x01);
  phase[kPhaseWithBit2] = 0x04;
  phase[3] = 0xFB;
  put(0x81DB1E, phase);
  // The side table: slot words, objects, x and y bytes.
  put(0x81B0BB, words({0x1E6C, 0x1E6E, kChange1, kChange2}));
  put(0x81B0C3, {0x30, 0xC8, 0xD0, 0xC0});
  // The step frame words (the word at $B0C7 itself is not read).
  put(0x81B0C7, words({0xDEAD, 0x5601, 0x5602, 0x5603, 0x5604, 0x5605, 0x5606}));
  // The state tables.
  put(0x83D77F, words({0xD78F, 0xD82C, 0xD881, 0xD8A8, 0xD8A9, 0xD8E6, 0xD910, 0xD8A8}));
  put(0x83D9A5, words({0xD9B1, 0xD9C7, 0xDA38, 0xDA98, 0xDAD1, 0xDAED}));
  // The step bytes of the 8-bit handlers and the ADC table of $83:D5B4.
  std::vector<uint8_t> steps(0x20);
  for (size_t i = 0; i < steps.size(); i++) steps[i] = (uint8_t)(0x11 * i + 3);
  put(0x81B047, steps);
  put(0x81B05D, steps);
  std::vector<uint8_t> adc(0x100);
  for (size_t i = 0; i < adc.size(); i++) adc[i] = (uint8_t)(i ^ 0x5A);
  put(0x9AB5AA, adc);
  for (int k = 0; k < 4; k++) {
    std::vector<uint8_t> rec = words({frame_word(kFrameRecords[k]), (uint16_t)(0x8000 + 0x40 * k)});
    rec.push_back(0x9B);
    std::vector<uint8_t> lower = words({(uint16_t)(0x8200 + 0x40 * k)});
    rec.insert(rec.end(), lower.begin(), lower.end());
    rec.push_back(0x9B);
    put(0x820000u | kFrameRecords[k], rec);
    for (int r = 0; r < 2; r++) {
      std::vector<uint8_t> block = words({0x0010});
      for (int i = 0; i < 16; i++) block.push_back((uint8_t)(0x10 * k + i + r));
      put(0x9B0000u | (uint16_t)(0x8000 + 0x200 * r + 0x40 * k), block);
    }
  }
  std::vector<uint16_t> roster;
  for (int i = 0; i < 32; i++) roster.push_back(roster_addr(i));
  std::vector<uint8_t> t;
  for (uint16_t r : roster) {
    t.push_back((uint8_t)r);
    t.push_back((uint8_t)(r >> 8));
  }
  put(0x8195EB, t);
}

inline void put_all(const Put &put) {
  put_tables(put);
  put_stand_ins(put);
}

// ---- The offside worlds ---------------------------------------------------------------------

struct Offside {
  uint16_t watch = 0xFFFF, passer = kPasser;
  uint16_t ball_owner = 0x0000, match_word = 0, phase = 1, play = 0;
  uint16_t judged_flags = 0x0040;  // marked, attacking toward higher +$2A
  uint16_t judged_x = 600, judged_y = 300, line = 500, ball_y = 300;
};

inline void put_offside(uint8_t *w, const Offside &o) {
  put16(w, 0x00EA, o.watch);
  put16(w, 0x00EC, o.passer);
  put16(w, 0x11FA, o.ball_owner);
  put16(w, 0x00C0, o.match_word);
  put16(w, 0x12F4, o.phase);
  put16(w, 0x00BA, o.play);
  put16(w, (o.passer & 0x7FFF) + 0x9A, kTeam1);
  put16(w, kTeam1 + 0xC0, kJudged);
  put16(w, kJudged + 0x6E, o.judged_flags);
  put16(w, kJudged + 0x88, kTeam2);
  put16(w, kJudged + 0x9A, kTeam1);
  put16(w, kJudged + 0x2A, o.judged_x);
  put16(w, kJudged + 0x2C, o.judged_y);
  put16(w, kTeam2 + 0xC4, o.line);
  put16(w, kTeam2 + 0xCF, 0x8000);  // $80:D680: bit 7 of +$D0 set ...
  w[kTeam2 + 0xDC] = 8;             // ... and the byte at +$DC is 8
  put16(w, 0x042C, o.ball_y);
}

struct Flags {
  uint16_t passer = kPasser, option = 0, vx = 0x0180, vy = 0x0040;
  uint16_t passer_flags = 0x0000, defender_x = 500, half = 400, ball_x = 300;
  uint16_t team = 0x0500;  // the first page of the passer's team
  std::vector<uint16_t> xs = {100, 512, 511, 540, 700, 300, 800, 512, 600, 200, 900};
  std::vector<uint16_t> active = {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
};

inline void put_flags(uint8_t *w, const Flags &f) {
  put16(w, 0x00EA, 0x0003);
  put16(w, 0x00EC, f.passer);
  put16(w, 0x1E4A, f.option);
  put16(w, 0x0423, f.vx);
  put16(w, 0x0427, f.vy);
  put16(w, 0x12F2, f.half);
  put16(w, 0x042A, f.ball_x);
  const uint16_t other = f.team == 0x0500 ? kTeam2 : kTeam1;
  const uint16_t defender = f.team == 0x0500 ? kLinePlayer : 0x0700;
  put16(w, other + 0xC6, defender);
  put16(w, defender + 0x2A, f.defender_x);
  for (int k = 0; k < 11; k++) {
    const uint16_t page = (uint16_t)(f.team + 0x100 * k);
    put16(w, page + 0x2A, f.xs[k]);
    put16(w, page + 0x30, f.active[k]);
    put16(w, page + 0x6E, (uint16_t)((k & 1 ? 0x0040 : 0x8000) | (f.passer_flags & 1)));
    put16(w, page + 0x88, other);
  }
  put16(w, f.passer + 0x6E, (uint16_t)(0x0040 | f.passer_flags));
}

// ---- The player-change worlds ---------------------------------------------------------------

struct Change {
  uint16_t slot1 = 0x0503, slot2 = 0xFFFF, owner = 0x0041, match_flags = 0x0000, layout = 0;
  uint16_t state = 0, timer = 1, step = 0, out = 0, borrowed = 0x0700, borrowed_out = 0;
  uint16_t leaving_word = 0;  // +$76 of the leaving player's page
  uint16_t d = kChange1;
};

inline void put_change(uint8_t *w, const Change &c) {
  put16(w, 0x1E6C, c.slot1);
  put16(w, 0x1E6E, c.slot2);
  put16(w, 0x11FA, c.owner);
  put16(w, 0x12F6, c.match_flags);
  put16(w, 0x0086, c.layout);
  for (uint16_t o : {kChange1, kChange2}) {
    put16(w, o + 0x00, 0x5622);
    put16(w, o + 0x14, 0xED45);
    put16(w, o + 0x16, c.step);
    put16(w, o + 0x1A, 0xD9E0);
    put16(w, o + 0x1C, 0xD920);
    put16(w, o + 0x1E, c.out);
    put16(w, o + 0x22, o == kChange1 ? c.slot1 : c.slot2);
    put16(w, o + 0x24, c.borrowed);
    put16(w, o + 0x26, c.timer);
    put16(w, o + 0x28, 0x0305);
    put16(w, o + 0x2E, c.state);
    w[o + 0x7B] = 0;  // ORed in by the 8-bit state 3
  }
  put16(w, c.borrowed + 0x1E, c.borrowed_out);
  put16(w, 0x0048, 0xE800);  // the VRAM transfer queue's write pointer
  // The leaving players: position 3 of team 1, position 5 of team 2.
  put16(w, 0x0500 + 0x0300 + 0x76, c.leaving_word);
  put16(w, 0x1000 + 0x0500 + 0x76, c.leaving_word);
}

}  // namespace passes_cart
