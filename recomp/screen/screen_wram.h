// Work-RAM addresses owned by screen control and the HDMA effects: the
// warm-boot marker, the two-row tile writers' cursor and the window-effect
// records.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services_wram.h"

// ---- Warm-boot marker (its second word $1F82 is kWarmBootLevel of the kernel) ----
constexpr WramField kWarmBootMarker = 0x1F80;  // word: $1234 once written
constexpr WramField kWarmBootSpare = 0x1FEE;   // word: cleared with the marker
constexpr uint16_t kWarmBootMagic = 0x1234;

// ---- PPU ports the fills use -----------------------------------------------------
constexpr uint16_t kVmain = 0x2115;
constexpr uint16_t kVmadd = 0x2116;
constexpr uint16_t kVmdata = 0x2118;

// ---- Two-row tile writers ---------------------------------------------------------
constexpr WramField kTwoRowCursor = 0x1E46;  // VRAM word address of the next column or row (used as a byte)
constexpr WramField kTwoRowString = 0x1E48;  // address in the data bank of the string to write (byte)
constexpr WramField kTwoRowSavedY = 0x000A;  // the string address kept across the queue call
constexpr uint16_t kTwoRowTable = 0x8496;    // bank $81: entry bytes by item code + row
// Their cells in the caller's direct page (D = $0000).
enum TwoRowDp : uint8_t {
  kTwoRowDpCode = 0x02,  // byte: item code; 0 takes the fill path
  kTwoRowDpRow = 0x06,   // byte: 0 upper row, 1 lower row
};

// ---- Boot and attract sequence ----------------------------------------------------
// Its step and exit words are the kernel's kBootState ($0060) and kBootResult
// ($0062); $0064 (kTopDelay), $0068 (kPauseWord) and $006A (kHdmaStepTimer,
// the frames left of its waits) serve as its counters.
constexpr WramField kAttractCount = 0x0066;               // word: rotations left; a signed countdown in the phases
constexpr uint16_t kAttractVector = 0x0000;               // word: the handler address jumped through
constexpr uint16_t kAttractBg1V = kBgScrollBlock + 0x10;  // $13B0: BG1 vertical scroll
constexpr uint32_t kAttractStateTable = 0x80A0C9;         // cartridge: one handler address per step
constexpr uint16_t kBg12nba = 0x210B;

// ---- Background text printer: its cells in the caller's direct page (D = $0000) ----
enum TextDp : uint8_t {
  kTextDpCursor = 0x00,         // word: address in the data bank of the next string byte
  kTextDpNewEntry = 0x02,       // word: 1 = read a header and open an entry first
  kTextDpAttribute = 0x04,      // word: ORed into every tile byte
  kTextDpAttributeHigh = 0x05,  // its high byte ($FD n; the store also reaches $06)
  kTextDpBlank = 0x7A,          // word: non-zero queues the attribute alone
};

// ---- Window-shaped HDMA effects ---------------------------------------------------
// Two 48-byte records, reached as direct-page operands indexed by X (D = 0).
constexpr WramField kEffectRecord1 = 0x10A0;  // window slot 2, static slot 6
constexpr WramField kEffectRecord2 = 0x10D0;  // window slot 4, static slot 8
enum EffectField : uint8_t {
  kEffectDescriptor = 0x00,    // word: descriptor address; 0 = free
  kEffectOp = 0x02,            // word: operation index 0-4
  kEffectCloseModes = 0x04,    // byte: 2-bit modes right, left, down, up (bits 0-1 first)
  kEffectCentreLine = 0x06,    // byte
  kEffectCentreColumn = 0x08,  // byte
  kEffectChannel = 0x0A,       // word: slot offset into the channel-bit table
  kEffectStatic = 0x0C,        // word: non-zero = a fixed table the step leaves alone
  kEffectVTarget = 0x0E,       // byte: end value of the up and down extents
  kEffectVTargetCopy = 0x0F,   // byte: the static form's second copy
  kEffectHTarget = 0x10,       // byte: end value of the left and right extents
  kEffectDown = 0x12,          // signed byte (the static form: word 0)
  kEffectUp = 0x14,            // signed byte (the static form: the table address)
  kEffectRight = 0x16,         // signed byte
  kEffectLeft = 0x18,          // signed byte
  kEffectPending = 0x1E,       // word: the descriptor address until the first hold
  kEffectStep = 0x20,          // byte: extent change per frame
  kEffectTable = 0x22,         // the window table: {count, left, right} entries
};
// Their cells in the direct page (D = $0000).
enum EffectDp : uint8_t {
  kEffectDpDiffH = 0x00,      // byte: horizontal target - vertical target, or 0
  kEffectDpVector = 0x00,     // word: the operation the step jumps to
  kEffectDpDiffV = 0x02,      // byte: vertical target - horizontal target, or 0
  kEffectDpModes = 0x08,      // byte: close modes not yet used; the table entry's left edge
  kEffectDpRightEdge = 0x09,  // byte: the table entry's right edge
  kEffectDpTarget = 0x0A,     // byte: end value of the pair being set or moved
  kEffectDpDiff = 0x0C,       // word: the pair's difference; the extent before its move
  kEffectDpFloor = 0x0E,      // byte: 0 - the end value (close modes 2 and 3)
  kEffectDpEntry = 0x1C,      // word: the descriptor being set up
  kEffectDpRecord = 0x1E,     // word: the record being set up or stepped
};
constexpr uint16_t kStaticHdmaSource = 0x9280;  // bank $81: two words per record
constexpr uint32_t kEffectOpTable = 0x80C667;   // cartridge: five operation addresses
