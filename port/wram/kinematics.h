// Work-RAM cells owned by the kinematics (the pitch) that the port reads or
// writes as well (port/wram/wram.h); the cells only the routines use are named
// in recomp/kinematics/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kPitchLength = 0x12A2;        // word, pitch units
constexpr WramField kPitchWidth = 0x12A4;         // word, pitch units
constexpr WramField kPadOffset = 0x0088;          // word: offset of the pad byte the pad direction reads
constexpr WramField kPointerValueTable = 0x00CA;  // bytes at +Y
constexpr WramField kBallPitchX = 0x042A;         // word: the ball's pitch x
constexpr WramField kBallPitchY = 0x042C;         // word: the ball's pitch y
constexpr WramField kBallFlags = 0x11FA;          // `ball`: bit 15 held for a restart, bit 7 stops the clock
constexpr WramField kPitchHalfLength = 0x12F2;    // word, pitch units
constexpr WramField kCandidatePage = 0x00D8;      // word: a page $80:D3D9 tests first
constexpr WramField kPhaseBits = 0x00BE;          // byte: bit 1 moves the table row of $80:CFA7
