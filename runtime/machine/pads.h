// Controller ports: the serial registers $4016/$4017, the automatic joypad
// read into $4218-$421F and a multitap in port 2 (players 2 to 4, pair
// chosen by $4201 bit 7). Pad words use the SNES serial order: bit 0 B,
// 1 Y, 2 Select, 3 Start, 4 Up, 5 Down, 6 Left, 7 Right, 8 A, 9 X, 10 L, 11 R.
#pragma once
#include <cstdint>

struct Snes;

typedef uint16_t PadWord;

enum : PadWord {
  kPadB = 1 << 0,
  kPadY = 1 << 1,
  kPadSelect = 1 << 2,
  kPadStart = 1 << 3,
  kPadUp = 1 << 4,
  kPadDown = 1 << 5,
  kPadLeft = 1 << 6,
  kPadRight = 1 << 7,
  kPadA = 1 << 8,
  kPadX = 1 << 9,
  kPadL = 1 << 10,
  kPadR = 1 << 11,
};

void input_latch(Snes *m, const PadWord pads[4], uint8_t connected_mask, uint8_t multitap);
void pad_strobe_write(Snes *m, uint8_t value);
void pad_set_wrio(Snes *m, uint8_t value);
uint8_t pad_serial_read(Snes *m, int port);
void joypad_auto_read(Snes *m);
uint8_t joypad_register_read(Snes *m, uint16_t addr);
