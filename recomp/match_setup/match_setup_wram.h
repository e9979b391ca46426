// Work-RAM names of the match set-up services in bank $83: team records,
// restart takers, squad records and line-up tables, player changes, player
// pages, attached sprite records, pitch scale factors, the for-each-player
// iterator, the stamina table, formation placement and the link records.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/match_setup.h"
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// The player-change set-up and objects ($83:C71D, $83:C74F, $83:C7CB,
// $83:C870, $83:C903).
constexpr WramField kPlayerChange1 = 0x1E6C;   // word: bit 15 set = no change; high byte gone, low byte slot
constexpr WramField kPlayerChange2 = 0x1E6E;   // the same for team 2
constexpr WramField kChangeFlags = 0x19D4;     // word: bits 15-12 from the changed player's record
constexpr WramField kChangeObject1Word = 0x06DC;  // team 1's change word in its page-top object (+$3C)
constexpr WramField kChangeObject2Word = 0x07DC;  // the same for team 2

// The player pages from the line-ups ($83:C94F, $83:C9C5): the goalkeepers'
// sprite tile words (+$02 of the pages $0500 and $1000), written last.
constexpr WramField kKeeper1TileWord = 0x0502;
constexpr WramField kKeeper2TileWord = 0x1002;

// Squad records, line-up tables and their saved copies, the per-slot byte
// block (the squad-record set-up $83:C57E-$83:C6E5 and the line-up steps
// $83:C65C-$83:C712; all in bank $7E).
constexpr WramField kSavedLineup = 0xD864;        // team 1's saved line-up
constexpr WramField kSavedLineupTeam2 = 0xD878;   // team 2's
constexpr WramField kSlotBytes = 0xD410;          // first byte of the per-slot block cleared at set-up
constexpr WramField kSlotBytesEnd = 0xD438;       // X at the end of the clear (its last byte)

// Team records and the restart taker ($83:C2EE-$83:C65B). The set index
// $11E6, the option word $1E54, the chosen team page $11EA, the set-up kind
// $00C0, the restart kind $00C2, the phase player page $00C8, the restart
// player $00A6, the restart set-up page $11E8, the pitch length $12A2 and
// both teams' control words are named by their owners' headers (included
// where they are used).

// The for-each-player iterator and its wrappers, the stamina table and the
// formation placement ($83:CB88-$83:CE42). The team control words are named
// by their owners' headers (kTeam1Control, kTeam2Control), as are the match
// type and the pitch length.
constexpr WramField kIteratorBody = 0x12FC;       // word: the body the iterator runs (bank $83)
constexpr WramField kTeam1ListC0 = 0x0DC0;        // team 1's record words +$C0, +$D8, +$EC,
constexpr WramField kTeam1ListD8 = 0x0DD8;        // cleared before the heads body runs
constexpr WramField kTeam1ListEC = 0x0DEC;
constexpr WramField kTeam2ListC0 = 0x0EC0;        // the same words of team 2's record
constexpr WramField kTeam2ListD8 = 0x0ED8;
constexpr WramField kTeam2ListEC = 0x0EEC;
constexpr WramField kTeam1Formation = 0x0DA6;     // word: team 1's formation number
constexpr WramField kTeam2Formation = 0x0EA6;     // word: team 2's
constexpr WramField kStaminaTable = 0xD3C0;       // bank $7E: 40 words, one per squad record (team 2 from $D3E8)
// The link records ($83:CE43, $83:CEC8, $83:CED8, $83:CEFF): the records in
// low WRAM and the absolute words of both team records that the walks read.
constexpr WramField kTeam1LinkList = 0x0DC8; // word: team 1's record list (+$C8 of its record)
constexpr WramField kTeam2LinkList = 0x0EC8; // word: team 2's
