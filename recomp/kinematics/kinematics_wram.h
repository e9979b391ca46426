// Work-RAM names of the object kinematics library in bank $80: the pitch
// coordinates and map position, facings and velocities, the ball's arrival
// divides and predictions, the box tests and the flag words of the match.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/scene/scene_wram.h"  // the view origin $0098/$009A

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Pitch coordinates, map position, facings, velocities, height step --------------------
// ($80:DBCE-$80:DE30)
constexpr WramField kPadOffset = 0x0088;       // word: offset of the pad byte the pad direction reads
constexpr WramField kPadHighBytes = 0x0013;    // pad bytes at +X: bits 3-0 Up, Down, Left, Right
constexpr WramField kPointerLowTable = 0x00C8;  // bytes at +Y: the pointer's low byte
constexpr WramField kPointerValueTable = 0x00CA;  // bytes at +Y
constexpr WramField kPitchLength = 0x12A2;     // word, pitch units
constexpr WramField kPitchWidth = 0x12A4;      // word, pitch units
constexpr WramField kMapScaleX = 0x12A6;       // byte, a signed multiplier
constexpr WramField kMapScaleY = 0x12A8;       // byte, a signed multiplier
constexpr WramField kPitchHalfWidth = 0x12D8;  // word: the pitch y of the centre line
