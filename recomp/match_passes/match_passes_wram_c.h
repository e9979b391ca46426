// Work-RAM words of the player-change uploads, the tile slot searches, the
// line-up lookup, the team record set-up and the formation step (bank $83
// from $83:DB1B): the absolute fields no other subsystem names.
#pragma once
#include "recomp/common/wram.h"

// The page each borrower of a team's sprite tile block holds.
constexpr WramField kSecondBorrowed1 = 0x06D4;  // word: page borrowed by the secondary object $06A0
constexpr WramField kSecondBorrowed2 = 0x07D4;  // word: the same for $07A0
constexpr WramField kChangeBorrowed1 = 0x08C4;  // word: page borrowed by the player-change object $08A0
constexpr WramField kChangeBorrowed2 = 0x08F4;  // word: the same for $08D0

// Bytes that the 8-bit entries of the handler dispatch only read or rotate.
constexpr WramField kDispatchByte03F0 = 0x03F0;  // byte: ORed in by $83:DEC6
