// The cartridge data of the team colour set-up's tests: the colour copy's
// destination table ($81:9176, bank $7E destinations $C000 + 8 x selector),
// the per-team record tables of bank $82 with records of bank $89 ($E000 on,
// six bytes each, every record distinct), the option records, the
// colour-word bytes and words, the first per-team copy's table $81:E7D8, and
// a return where the line-up colour step's cartridge code goes on. Programs
// whose routines call the set-up carry these too.
#pragma once
#include <cstdint>

#include <initializer_list>

namespace colours_cart {

constexpr uint16_t kLastTeam = 0x2E;  // team numbers times 2: 0-$2E
// Team numbers whose optional entries are 0: no first extra, no second
// extra, no colour byte (first set).
constexpr uint16_t kNoFirstExtra = 0x06, kNoSecondExtra = 0x08, kNoColourByte = 0x06;
constexpr uint16_t kNoOptionRecord = 1;  // $1E4C value whose record entry is 0

inline uint16_t dest(uint16_t selector) { return (uint16_t)(0xC000 + 8 * (selector & 0xFE)); }
// Record addresses in bank $89 by kind and team (or option value).
inline uint16_t main_record(uint16_t t, bool second) { return (uint16_t)((second ? 0xE200 : 0xE000) + 8 * t); }
inline uint16_t shared_record(uint16_t t) { return (uint16_t)(0xE400 + 8 * t); }
inline uint16_t first_extra(uint16_t t) { return t == kNoFirstExtra ? 0 : (uint16_t)(0xE600 + 8 * t); }
inline uint16_t second_extra(uint16_t t) { return t == kNoSecondExtra ? 0 : (uint16_t)(0xE800 + 8 * t); }
inline uint16_t option_record(uint16_t v) { return v == kNoOptionRecord ? 0 : (uint16_t)(0xEA00 + 16 * v); }
inline uint16_t scene_record(uint16_t v) { return (uint16_t)(0xEB00 + 16 * v); }
inline uint16_t clock_record(uint16_t t) { return (uint16_t)(0xEC00 + 8 * t); }
constexpr uint16_t kOptionBlockRecord = 0xAE60;
// The colour byte of a team's set: an even offset into $89:832A, 0 = none.
inline uint8_t colour_byte(uint16_t t, bool second) {
  return (t == kNoColourByte && !second) ? 0 : (uint8_t)(2 + t + (second ? 0x5E : 0));
}
inline uint16_t colour_word(uint8_t offset) { return (uint16_t)(0x1000 + 0x0111 * offset); }

template <typename Put>
void word(Put put, uint32_t at, uint16_t v) {
  put(at, {(uint8_t)v, (uint8_t)(v >> 8)});
}
// A record: its byte count less one (5), then six bytes from its address.
template <typename Put>
void record(Put put, uint16_t at) {
  if (!at) return;
  put(0x890000u | at, {0x05, 0x00, (uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at ^ 0x5A), 0x11, 0x22,
                       (uint8_t)(at >> 3)});
}

// `put(address, bytes)` places bytes on the cartridge. A cartridge with a
// destination table of its own keeps it (`dest_table` false); one with its
// own first per-team copy (the table $81:E7D8, selectors $44 and $46)
// keeps that (`clock_table` false).
template <typename Put>
void put_colours(Put put, bool dest_table = true, bool clock_table = true) {
  if (dest_table)
    for (uint16_t s = 0x10; s <= (clock_table ? 0x46 : 0x38); s += 2) word(put, 0x819176 + s, dest(s));
  for (uint16_t t = 0; t <= kLastTeam; t += 2) {
    word(put, 0x82827A + t, main_record(t, false));
    word(put, 0x82827A + 0x56 + t, main_record(t, true));
    word(put, 0x828326 + t, shared_record(t));
    word(put, 0x82837C + t, first_extra(t));
    word(put, 0x8283D2 + t, second_extra(t));
    put(0x828459 + t, {colour_byte(t, false), colour_byte(t, true)});
    if (clock_table) word(put, 0x81E7D8 + t, clock_record(t));
    for (bool second : {false, true}) {
      record(put, main_record(t, second));
      const uint8_t b = colour_byte(t, second);
      if (b) word(put, 0x89832A + b, colour_word(b));
    }
    record(put, shared_record(t));
    record(put, first_extra(t));
    record(put, second_extra(t));
    if (clock_table) record(put, clock_record(t));
  }
  for (uint16_t v = 0; v < 3; v++) {  // $1E4C: three words before the team-pair bytes $82:842E
    word(put, 0x828428 + 2 * v, option_record(v));
    record(put, option_record(v));
  }
  for (uint16_t v = 0; v < 3; v++) {  // $1E58: three words before the main table
    word(put, 0x828274 + 2 * v, scene_record(v));
    record(put, scene_record(v));
  }
  record(put, kOptionBlockRecord);
  put(0x8BD115, {0x6B});  // the line-up step's cartridge code: RTL
}

// The words the set-up reads from work RAM, for the programs whose routines
// call it: teams 2 and 5 (first colour sets), option words 0, the option
// block's flag and the row-move switches clear. `set(offset, word)` writes
// a word of work RAM (bank $7E offsets for $7E:xxxx).
template <typename Set>
void put_team_words(Set set) {
  set(0x0DA0, 0x0004);
  set(0x0EA0, 0x000A);
  set(0x0DA4, 0x0000);
  set(0x0EA4, 0x0000);
  set(0x1E4C, 0x0000);
  set(0x1E58, 0x0000);
  set(0xD855, 0x0000);
  set(0xD450, 0x0000);
  set(0xD452, 0x0000);
}

}  // namespace colours_cart
