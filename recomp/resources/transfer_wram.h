// Work-RAM addresses and direct-page cells of the chunk consumers of the
// resource loader: the decompress-to-WRAM entries and block set-ups, the
// copy of chunks to work RAM, the video-memory payload transfer and the
// sprite-piece table conversion. Low WRAM addresses are reached through the
// low mirror; bank-$7E addresses say so.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/resources/resources_wram.h"
#include "recomp/services/services_wram.h"

// ---- Chunked decompression ---------------------------------------------------------------
constexpr WramField kSoundChunkRing = 0x2800;  // bank $7E: the sound path's 1,024-byte ring
constexpr uint16_t kRingSize = 0x0400;

// Cells of a consumer's direct page (a load context, or $1D00 for the sound
// path): the list entry, the block and the chunk being produced.
enum ChunkDp : uint8_t {
  kChunkDpState = 0x00,        // word: the load context's state word
  kChunkDpEntryState = 0x02,   // byte (cleared as a word): 0 new, 1 set up, bit 7 finished
  kChunkDpFlags = 0x04,        // word: bit 15 interleave layout, bit 14 byte spread / link
  kChunkDpLayout = 0x05,       // byte: the same flags as bits 7 and 6
  kChunkDpEntry = 0x06,        // word: list entry or BlockReference in bank $82
  kChunkDpModeWord = 0x07,     // word whose bit 15 is bit 7 of the mode byte
  kChunkDpMode = 0x08,         // byte: the list's mode byte
  kChunkDpBase = 0x0A,         // word: base added to the block address (0)
  kChunkDpBank = 0x0C,         // byte: the block's bank
  kChunkDpSource = 0x0D,       // word: next command byte
  kChunkDpEnd = 0x0F,          // word: the block's end
  kChunkDpRing = 0x11,         // word: the ring in bank $7E
  kChunkDpWrite = 0x13,        // word: ring write position
  kChunkDpDest = 0x15,         // word: destination address (VRAM word address for video lists)
  kChunkDpDestHigh = 0x16,     // word: destination high byte and bank
  kChunkDpDestBank = 0x17,     // byte: destination bank
  kChunkDpStart = 0x18,        // word: ring position of the chunk's first byte
  kChunkDpLength = 0x1A,       // word: the chunk's length
  kChunkDpSize = 0x1E,         // word: chunk size asked for
  kChunkDpLimit = 0x20,        // word: stop position; after $80:B72C the chunk's end, even
  kChunkDpDecodeState = 0x22,  // word: the decompressor's state
  kChunkDpScratch = 0x2A,      // word: transfer source; byte: group counter of the copy
  kChunkDpSourceBank = 0x2C,   // byte: transfer source bank ($7E)
  kChunkDpTiles = 0x2D,        // byte: tile counter of the transfer's interleave
  kChunkDpRow = 0x2E,          // word: row of the block destination table
};

// ---- Cartridge tables ----------------------------------------------------------------------
constexpr uint32_t kBlockDestinationTable = 0x80BE83;  // 8 rows of a 24-bit destination
constexpr uint16_t kShapeVmain = 0xB95D;               // bank $80: VMAIN by transfer shape
constexpr uint16_t kShapeDmaControl = 0xB961;          // bank $80: DMA control by shape
constexpr uint16_t kShapeBBus = 0xB965;                // bank $80: B-bus register by shape

// ---- Sprite-piece table conversion ---------------------------------------------------------
constexpr WramField kPackedPieces = 0xC000;     // bank $7E: byte n, the group count
constexpr WramField kPackedPlaneSize = 0xC001;  // bank $7E: word S, one plane's length
constexpr WramField kPackedGroups = 0xC003;     // bank $7E: the group table, n bytes
// The conversion's state block, in the top of team 1's last player page
// (kTeam1LastPage, $0F00), which is its direct page.
constexpr WramField kPiecesLeft = 0x0FA0;       // byte: pieces left in the group
constexpr WramField kPieceGroupsLeft = 0x0FA2;  // word, counted as a byte
constexpr WramField kPieceGroupIndex = 0x0FA4;  // word: next group in the group table
constexpr WramField kPiecePlane0 = 0x0FA6;      // word: horizontal offsets
constexpr WramField kPiecePlane1 = 0x0FA8;      // word: vertical offsets
constexpr WramField kPiecePlane2 = 0x0FAA;      // word: tiles
constexpr WramField kPiecePlane3 = 0x0FAC;      // word: attributes
constexpr WramField kPiecePlaneIndex = 0x0FAE;  // word: next piece in the planes
constexpr WramField kPieceOutput = 0x0FB0;      // word: output offset of the next piece
constexpr WramField kPieceBudget = 0x0FB2;      // word: pieces per call
constexpr WramField kPiecesDone = 0x0FB4;       // word: pieces converted in this call
// Output arrays, relative to a piece's offset o (bank $7E).
constexpr uint16_t kPieceXArray = 0x2000;
constexpr uint16_t kPieceYArray = 0x4000;
constexpr uint16_t kPieceTileArray = 0x6000;

// A state cell as a direct-page offset of the state block.
constexpr uint8_t piece_dp(WramField cell) { return (uint8_t)(cell - kTeam1LastPage); }
