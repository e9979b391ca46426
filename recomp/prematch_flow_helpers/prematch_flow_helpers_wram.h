// Work-RAM names of the pre-match flow helpers: the helpers of the flow
// states, the highlight-bar tables, the choice steps and the number
// objects. The flow's words in the ModeWorkArea are named by the flow's own
// header (recomp/prematch_flow/prematch_flow_wram.h); absolute cells that
// another subsystem already names are included from its header, never named
// twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"

// ---- Flow-state helpers ($83:B88E, $83:BBCD-$83:BC0C, $83:BCAE, $83:BEC4, $83:C2A5) -----------
namespace flow_helpers {
constexpr uint16_t kExtraObject = 0x0CA0;   // the scene object record placed by $83:B88E
constexpr uint16_t kBallPageBase = 0x0400;  // the ball page as a display object
// Record fields (offsets from X).
constexpr uint16_t kShown = 0x00, kAttr = 0x02, kX = 0x08, kY = 0x0C, kFrameTimer = 0x16, kFrameIndex = 0x1C;
constexpr uint16_t kScratch = 0x00;          // direct page: the compared value
constexpr uint16_t kTaskSlot0 = 0x1E70;      // the three NMI task slots, 16 bytes apart
constexpr uint16_t kTaskSlotEnd = 0x1EA0;
constexpr uint16_t kEffect2Table = 0x10D0;   // the second HDMA effect record
// ROM tables of bank $81 (read through the data bank).
constexpr uint16_t kBallFrames = 0xABD1;     // 5 frame words
constexpr uint16_t kCursorColours = 0xABB1;  // by the choosing side
}  // namespace flow_helpers

// ---- Highlight-bar tables ($83:C0AC-$83:C1DE) ---------------------------------------------------
namespace highlight_bars {
constexpr uint32_t kSelector = 0x7EEF00;     // byte: bit 0 names the half written last
constexpr uint16_t kHalfA = 0xEF10, kHalfB = 0xEF30;
constexpr uint32_t kBank7E = 0x7E0000;        // the halves' entries, long indexed by the half
}  // namespace highlight_bars

// ---- Choice steps ($83:BFAD-$83:C0AB) -------------------------------------------------------------
namespace choice_steps {
constexpr uint16_t kPad2Pressed = 0x002A;    // pad 2's buttons pressed anew (kPadPressed + 2)
constexpr uint16_t kComputerDelay = 0x19CA;  // ModeWorkArea: frames between the computer's moves
constexpr uint16_t kBallYByOption = 0xABB9;  // ROM: the ball's y by two-way option
constexpr uint16_t kPointerYByOption = 0xABED;  // ROM: the pointer's y by three-way option
}  // namespace choice_steps

// ---- Number objects ($83:C1DF-$83:C2A4) ------------------------------------------------------------
namespace number_objects {
constexpr uint16_t kShownValue = 0x1C;       // direct page: the BCD value whose byte is shown
constexpr uint16_t kShownHigh = 0x1E;        // direct page: non-zero = its high byte
constexpr uint16_t kGlyphFrames = 0xABF3;    // ROM: frame word by glyph
constexpr uint16_t kSecondGlyph = 0xAC77;    // ROM: glyph of the second object by $1E5C
constexpr uint16_t kStartValues = 0xAC83;    // ROM: BCD start values, four per row
constexpr uint16_t kResourceByLayout = 0xA985;  // ROM: resource number by layout
constexpr uint16_t kDigitY = 0x0247, kDigitAttr = 0x0800;
}  // namespace number_objects
