// The map of the game's work RAM: one name per cell that more than one file
// reads or writes, declared once, in the header of the subsystem that owns
// the cell. The cells that the port (bridge, renderer, saves, mods) shares
// with the game's routines, and those that other subsystems' headers name,
// are declared here, in port/wram/<owner>.h, small headers that port/ and
// recomp/ may include without drawing in a subsystem's other names; the
// cells only the owner's routines use are declared in
// recomp/<owner>/*_wram.h, which includes its port/wram/ header. When port/
// or app/ first needs a cell, its declaration moves here.
//
// A record's base (an object page, a team record) is named as a cell is
// (kTeam1Page): the base and the word at its offset 0 share the one name.
//
// The build holds the map (tools/wram_check, docs/architecture.md): a second
// name for an address (an alias, a record base under another name), or a raw
// index of a named cell, stops it with the file and line; so does, in port/
// and app/, a raw index of a cell nobody names yet. Raw work-RAM indexes
// remain only where memory is walked as data (dumps, hashes, snapshots).
//
// Direct-page scratch cells ($0000-$001F) and D-relative fields are not
// absolute addresses: they are named per record, as offsets in an enum or
// struct of that record, and may share offsets with other records.
#pragma once
#include <cstdint>

// Offset in bank $7E (low work RAM $0000-$1FFF is also reached through the
// mirror in banks $00-$3F and $80-$BF).
using WramField = uint16_t;

// A cell of bank $7E or $7F may be named by its long address instead
// (`constexpr uint32_t kName = 0x7EDC00;`); its index in the 128 KiB of work
// RAM (bank $7F from $10000 on).
constexpr uint32_t wram_index(uint32_t addr24) { return ((addr24 >> 16) - 0x7E) << 16 | (addr24 & 0xFFFF); }
