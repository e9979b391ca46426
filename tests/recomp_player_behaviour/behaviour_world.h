// The match world of the outfield behaviour routines' tests: the player's
// page at $0700, the other player's page at $1200, both team records, the
// pitch, the ball and the play words in work RAM, and the cartridge the
// routines and their callees read: the facing and turn tables, the velocity
// factors, the action records, the target choice's and the opponent test's
// tables (real records, chosen so that every path can be reached), and
// stand-ins for the routines of other packages that have no native body:
// the commentary event $86:D656, the facing adjustment $83:F2AC and the
// animation entries $84:E600, $84:E60C and $84:E6AC (and the line test
// $98:FE5B where its reading is missing: carry and A from work-RAM words a
// test sets; the native line check reads an x line placed for the same
// answer).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/recomp_commentary_d/commentary_d_cart.h"
#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/support/bytes.h"

namespace behaviour_world {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr uint16_t kPage = 0x0700;   // the player
constexpr uint16_t kOther = 0x1200;  // the other player (`work_76`)
constexpr uint16_t kTeam1 = 0x0D00, kTeam2 = 0x0E00;

// Stand-ins' marks and inputs.
constexpr uint16_t kMarkEvent = 0x1F40;  // runs of $86:D656
constexpr uint16_t kAdjustIn = 0x1F42;   // $83:F2AC: bit 0 = carry, then A from +2
constexpr uint16_t kLineIn = 0x1F46;     // $98:FE5B: bit 0 = carry, then A from +2
constexpr uint16_t kMarkAnim = 0x1F4A;   // runs of $84:E600 / $84:E60C / $84:E6AC (a word each)

struct World {
  // The player.
  uint16_t x = 0x0400, y = 0x0300, view_x = 0x0500, view_y = 0x0280;
  uint16_t direction = 2, active = 2, slot = 3, status = 0, flags = 0, heading = 5;
  uint16_t team = kTeam1, opponents = kTeam2, team_number = 0x0200;
  uint16_t work_76 = kOther, move_direction = 0x10, work_7a = 0, ref_y = 0x0100, control = 0;
  uint16_t resume = 0, mode_bits = 0, box_select = 0x1234, side_byte = 0;
  uint16_t active_high = 0x0000;  // ORed into `active`: its high byte +$31
  // The other player.
  uint16_t other_x = 0x0480, other_y = 0x0360, other_aim = 0x0012;
  // Team records.
  uint16_t line_mask = 0x0001, ahead_on = 1, opp_a = 0x1300, opp_b = 0x1400, line_far_own = 0x0100,
           line_far_other = 0x0100;
  uint8_t side_bits = 0x80;
  // Pitch, view, ball and play words.
  uint16_t length = 0x1000, width = 0x0800, half_width = 0x0400, end_line = 0x0F00, half_length = 0x0800;
  uint16_t view_ox = 0x0100, view_oy = 0x0080;
  uint16_t ball_x = 0x0500, ball_y = 0x0320, ball_count = 0x0010, ball_arrival = 0x0030, ball_vx = 0x0100,
           ball_vy = 0x0080;
  uint16_t idle = 0x1234, restart_player = 0, pending = 0, play_hold = 1, play_end = 0;
  // Stand-in inputs.
  uint16_t adjust = 0x0003 << 1, line = 0x0000;
  // A match in play with the player's formation place set up, where the
  // game bridge's outfield change acts (put_formation).
  bool formation = false;
};

// The words the outfield change reads: match and play modes, open play, a
// pitch it accepts, formation 0 of team 1 with the player's slot in it (a
// fit squad record, a midfield role and a place ahead and aside).
inline void put_formation(uint8_t *w, const World &s) {
  put16(w, 0x0032, 6);
  put16(w, 0x0070, 8);
  put16(w, 0x00BC, 0);
  put16(w, 0x00D8, 0);
  w[s.team + 0xA6] = 0;
  const bool side2 = s.team == kTeam2;
  const uint16_t lineup = side2 ? 0x3FA4 : 0x3F90, squad = side2 ? 0x3EC8 : 0x3E00;
  const uint16_t positions = side2 ? 0xD140 : 0xD000, roles = side2 ? 0xD320 : 0xD280;
  w[lineup + s.slot] = 2;
  uint8_t *r = w + squad + 20;
  r[0] = 0x55;
  r[7] = 0;
  r[8] = 3;
  w[roles + s.slot - 1] = 1;
  w[positions + 2 * (s.slot - 1)] = 40;
  w[positions + 2 * (s.slot - 1) + 1] = (uint8_t)-20;
  for (int k = 0; k < 5; k++) w[0x1AA0 + 48 * k + 0x2F] = 0x80;
}

inline void put(uint8_t *w, const World &s) {
  auto pg = [&](uint16_t off, uint16_t v) { put16(w, (uint16_t)(kPage + off), v); };
  pg(0x08, s.x);
  pg(0x0C, s.y);
  pg(0x2A, s.view_x);
  pg(0x2C, s.view_y);
  pg(0x2E, s.direction);
  pg(0x30, (uint16_t)(s.active | s.active_high));
  pg(0x32, 0);
  pg(0x54, s.box_select);
  w[kPage + 0x57] = (uint8_t)(s.team_number >> 8);
  pg(0x58, s.move_direction);
  pg(0x60, s.status);
  pg(0x68, s.slot);
  pg(0x6A, s.resume);
  pg(0x6C, s.mode_bits);
  pg(0x6E, s.flags);
  pg(0x76, s.work_76);
  pg(0x7A, s.work_7a);
  pg(0x84, s.heading);
  pg(0x88, s.opponents);
  pg(0x8E, s.ref_y);
  pg(0x9A, s.team);
  w[kPage + 0x9D] = (uint8_t)s.side_byte;
  pg(0x9E, s.control);
  put16(w, kOther + 0x08, s.other_x);
  put16(w, kOther + 0x0C, s.other_y);
  put16(w, kOther + 0x7E, s.other_aim);
  for (uint16_t opp : {s.opp_a, s.opp_b}) {
    if (!opp) continue;
    put16(w, opp + 0x08, (uint16_t)(s.x + 0x20));
    put16(w, opp + 0x0C, (uint16_t)(s.y + 0x08));
  }
  for (uint16_t t : {kTeam1, kTeam2}) {
    const bool own = t == s.team;
    put16(w, t + 0xBE, s.line_mask);
    put16(w, t + 0xCC, own ? s.ahead_on : 0);
    put16(w, t + 0xEC, s.opp_a);
    put16(w, t + 0xC0, s.opp_b);
    put16(w, t + 0xFA, own ? s.line_far_own : s.line_far_other);
  }
  w[0x00CF] = s.side_bits;
  put16(w, 0x12A2, s.length);
  put16(w, 0x12A4, s.width);
  put16(w, 0x12D8, s.half_width);
  put16(w, 0x12B4, s.end_line);
  put16(w, 0x12F2, s.half_length);
  put16(w, 0x0098, s.view_ox);
  put16(w, 0x009A, s.view_oy);
  put16(w, 0x0408, s.ball_x);
  put16(w, 0x040C, s.ball_y);
  put16(w, 0x0422, 0);
  put16(w, 0x0423, s.ball_vx);
  put16(w, 0x0425, 0);
  put16(w, 0x0426, 0);
  put16(w, 0x0427, s.ball_vy);
  put16(w, 0x0429, 0);
  put16(w, 0x0479, 0);
  put16(w, 0x047B, 0);
  put16(w, 0x046C, s.ball_count);
  put16(w, 0x047C, s.ball_arrival);
  put16(w, 0x0078, s.idle);
  put16(w, 0x00A6, s.restart_player);
  put16(w, 0x00A4, s.pending);
  put16(w, 0x00C0, s.play_hold);
  put16(w, 0x00C2, s.play_end);
  put16(w, 0x11FA, 0);
  // The extra-sprite records free, the stand-ins' words.
  for (uint16_t r : {0x1BF0, 0x1C20, 0x1C50}) put16(w, r, 0);
  put16(w, kAdjustIn, s.adjust);
  put16(w, kLineIn, s.line);
  // The x line the line check $98:FE5B reads (the opponents' record +$F8,
  // by the page's +$88), placed for the answer that bit 0 of `line` asks:
  // clear, $100 short of the player's x in his direction (carry clear);
  // set, $90 past it (carry set, A = $0090).
  const bool reversed = s.flags & 1, past = s.line & 1;
  const uint16_t line_x = past ? (uint16_t)(reversed ? s.view_x + 0x90 : s.view_x - 0x90)
                               : (uint16_t)(reversed ? s.view_x - 0x100 : s.view_x + 0x100);
  put16(w, (uint16_t)(0x00F8 + s.opponents), line_x);
  put16(w, kMarkEvent, 0);
  for (int k = 0; k < 3; k++) put16(w, (uint16_t)(kMarkAnim + 2 * k), 0);
  if (s.formation) put_formation(w, s);
}

// Turn codes by facing difference ((wanted - facing) AND 7): the low four
// bits are the turn class; bit 10 the way; bit 15 no turn.
constexpr uint16_t kTurnCodes[8] = {0x0000, 0x0401, 0x0402, 0x0403, 0x8004, 0x0005, 0x0006, 0x0407};

inline void put_tables(const PutFn &put) {
  // A record at each address the native animation starts pass (the frame
  // records and tables come with the driver's tables).
  for (uint16_t r : {0xDA66, 0xE8C4, 0xE75B, 0xEA28, 0xEAFD, 0xE6AB, 0xE924, 0xE9A6, 0xE240, 0xD7DD, 0xE3B2, 0xE714, 0xDA07, 0xDB05, 0xEADD, 0xDF4D}) anim_cart::put_record(put, r);
  driver_cart::put_tables(put);
  std::vector<uint8_t> b;
  // DB:$963A: the facing of each 64-step direction (words read at +d).
  b.assign(0x42, 0);
  for (int d = 0; d < 0x40; d++) b[d] = (uint8_t)(((d + 4) >> 3) & 7);
  put(0x81963A, b);
  // DB:$9632: the 64-step direction of each facing; DB:$96AA: the remap.
  b.clear();
  for (int f = 0; f < 8; f++) b.push_back((uint8_t)(f * 8));
  put(0x819632, b);
  put(0x8196AA, {1, 2, 3, 4, 5, 6, 7, 0, 0});
  // DB:$9702 on: the high bytes of the turn step's difference words at
  // $9701 + d (the byte $9701 is the angle classes' last).
  b.clear();
  for (int d = 0; d < 0x40; d++) b.push_back(handlers_cart::turn_high(d));
  put(0x819702, b);
  // DB:$96B2: the turn codes.
  b.clear();
  for (uint16_t v : kTurnCodes) append16(b, v);
  put(0x8196B2, b);
  // DB:$96C2: angle classes by (direction - move direction) AND $3F.
  b.clear();
  for (int i = 0; i < 0x40; i++) b.push_back(i < 0x10 ? 0x40 : i < 0x20 ? 0xC0 : i < 0x30 ? 0x00 : 0x41);
  put(0x8196C2, b);
  // DB:$9629: turn signs by facing difference (a word at +d).
  put(0x819629, {0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x00});
  // DB:$9742: velocity factors, four bytes by (direction AND $1F).
  b.clear();
  for (int i = 0; i < 32; i++) {
    append16(b, (uint16_t)(0x0100 - 8 * i));
    append16(b, (uint16_t)(8 * i));
  }
  put(0x819742, b);
  // DB:$967A: sprite words by direction (bit 6 the mirror).
  b.clear();
  for (int f = 0; f < 16; f++) append16(b, (uint16_t)(f >= 4 ? 0x0040 : 0x0000));
  put(0x81967A, b);
  // DB:$952D: the extra-sprite records 1-3; DB:$94A1: their first words.
  put(0x81952D, {0, 0, 0xF0, 0x1B, 0x20, 0x1C, 0x50, 0x1C});
  // DB:$9B3B / $9B3F: the direction body's quadrant bases and its 8x8
  // arctangent bytes.
  put(0x819B3B, {0x00, 0x10, 0x20, 0x30});
  b.clear();
  for (int i = 0; i < 64; i++) b.push_back((uint8_t)((i * 5) & 0x0F));
  put(0x819B3F, b);
  // DB:$9B33 / $9B22 / $9B2A: the heading corrections.
  put(0x819B33, {0, 1, 0, 2, 0, 1, 2, 0, 0});
  put(0x819B22, {0, 0, 0, 0x80, 0, 0, 0x80, 0, 0, 0});
  put(0x819B2A, {0, 0x80, 0, 0, 0x80, 0, 0, 0, 0, 0});
  // DB:$95DB: the path step's frame table, as far as the turn signs.
  b.clear();
  for (int i = 0; i < 0x9629 - 0x95DB; i++) b.push_back((uint8_t)i);
  put(0x8195DB, b);
  // DB:$C89F / $C8A7: the restart start's ball offsets by facing.
  put(0x81C89F, {4, 0, 8, 0, 0xFC, 0xFF, 2, 0, 3, 0, 5, 0, 7, 0, 9, 0, 1, 0});
  // DB:$C961: the run heading's deviations.
  put(0x81C961, {1, 0, 2, 0, 3, 0, 5, 0, 6, 0, 7, 0, 4, 0, 2, 0, 0, 0});
  // DB:$CA69: the target choice's selection bytes by team number / 2.
  put(0x81CA69, {0x01, 0x00, 0x03, 0x02, 0x00, 0x00});
  // DB:$CFCB: the opponent test's window; DB:$D007 / $D027: the offset pairs.
  b.clear();
  for (uint16_t v : {0xFFC0, 0x0080, 0xFFE0, 0x0040}) append16(b, v);
  put(0x81CFCB, b);
  b.clear();
  for (int h = 0; h < 8; h++) {
    append16(b, (uint16_t)(0x10 * h));
    append16(b, (uint16_t)(0x08 * h));
  }
  put(0x81D007, b);
  b.clear();
  for (int h = 0; h < 8; h++) {
    append16(b, (uint16_t)(0xFFF0 - 0x10 * h));
    append16(b, (uint16_t)(0x04 * h));
  }
  put(0x81D027, b);
  // $84:D1EE on: the case table's entries 1 ($EA00) and 2 ($FE60); entry 0
  // is the jump's operand. Read as 8-bit code from $84:D1EE the table is
  // INC $00D1; NOP; RTS, so case 0 comes back.
  put(0x84D1F0, {0x00, 0xEA, 0x60, 0xFE});
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      {0x86D656, {0xEE, 0x40, 0x1F, 0x6B}},                          // INC $1F40; RTL
      {0x83F2AC, {0xAD, 0x42, 0x1F, 0x4A, 0xAD, 0x44, 0x1F, 0x6B}},  // LDA $1F42; LSR A; LDA $1F44; RTL
      {0x98FE5B, {0xAD, 0x46, 0x1F, 0x4A, 0xAD, 0x48, 0x1F, 0x6B}},  // LDA $1F46; LSR A; LDA $1F48; RTL
      {0x84E600, {0xEE, 0x4A, 0x1F, 0x60}},                          // INC $1F4A; RTS
      {0x84E60C, {0xEE, 0x4C, 0x1F, 0x60}},                          // INC $1F4C; RTS
      {0x84E6AC, {0xEE, 0x4E, 0x1F, 0x60}},                          // INC $1F4E; RTS
      // The case table's cases 1 and 2: INC $1F50 / $1F52 (bytes); RTS.
      {0x84EA00, {0xEE, 0x50, 0x1F, 0x60}},
      {0x84FE60, {0xEE, 0x52, 0x1F, 0x60}},
      // The code after the short handlers' hand-overs: RTS.
      {0x84CBF2, {0x60}},
      {0x84E055, {0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
  // With the commentary request's reading: the queue services it calls.
  if (covered(0x86D656)) commentary_d_cart::put_stand_ins(put, covered);
}

}  // namespace behaviour_world
