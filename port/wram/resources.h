// Work-RAM cells owned by the resource loader (its load contexts and queue)
// that the port reads or writes as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/resources/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kLoadContext0 = 0x0100;    // word: state of context 0
constexpr WramField kLoadContext2 = 0x1F00;    // word: state of context 2
constexpr WramField kLoadQueueCount = 0x0130;  // word: bytes queued (0, 2, 4, 6)
// The stadium's backgrounds as loaded (bank $7F): the metatile sets (32 bytes
// a metatile, 4 rows of 4 tile words) and world maps (4,096 metatile numbers)
// of BG1 and BG2, and the world map's row pitch in bytes.
constexpr uint32_t kBg1Metatiles = 0x7F8000;
constexpr uint32_t kBg2Metatiles = 0x7FA000;
constexpr uint32_t kBg1WorldMap = 0x7FD000;
constexpr uint32_t kBg2WorldMap = 0x7FE000;
constexpr uint32_t kWorldMapPitch = 0x7FFFCC;  // word
