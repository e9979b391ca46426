// Work-RAM names of the pre-match flow helpers. The helpers' words in the
// kernel's ModeWorkArea ($19A0-$19DF) are offsets into that area, named by
// the pre-match flow (recomp/prematch_flow/prematch_flow_wram.h) where it
// names them; absolute cells that another subsystem already names are used
// by that name, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/services/services_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

// ---- Scene objects, scroll steps and the scene walker ($83:B84D-$83:BF53) ------------------
namespace scene_objects {
// Fields of a scene object record (the start of an object page's layout),
// reached at D + X + offset.
constexpr uint8_t kSceneObjShown = 0x00;     // word: frame shown, 0 = nothing drawn
constexpr uint8_t kSceneObjWord02 = 0x02;    // word: display word
constexpr uint8_t kSceneObjWord04 = 0x04;    // word: display word
constexpr uint8_t kSceneObjX = 0x08;         // word: x
constexpr uint8_t kSceneObjY = 0x0C;         // word: y (signed for the steps)
constexpr uint8_t kSceneObjWord12 = 0x12;    // word
constexpr uint8_t kSceneObjTimer = 0x16;     // word: frame timer
constexpr uint8_t kSceneObjKind = 0x1A;      // word: kind 0 (inactive), 1, 2
constexpr uint8_t kSceneObjFrameIndex = 0x1C;// word: index of the next frame word
constexpr uint8_t kSceneObjSubState = 0x2E;  // word: 0 not started, 1 animating
// The second record of a pair, $30 bytes on ($0AD0 after $0AA0).
constexpr uint8_t kSceneObjNext = 0x30;

// Direct-page scratch.
constexpr uint8_t kDpScratch = 0x00;    // distance / record index / jump target
constexpr uint8_t kDpWalkIndex = 0x18;  // $0018: index of the record being walked
constexpr uint8_t kDpFrameCounter = 0x3A;// $003A as a direct-page operand
constexpr uint16_t kJumpVector = 0x0000;// JMP ($0000)

// Records and pages: the player pages from kFirstPlayerPage, and the
// companion record kCompanionRecord, the one that leaves at the top.
constexpr uint16_t kPlayerPagesEnd = 0x1B00;
constexpr uint16_t kPageStep = 0x0100;
constexpr uint16_t kMovedRecords[8] = {0x04A0, 0x08D0, 0x06A0, 0x07A0, 0x08A0, 0x09A0, 0x09D0, 0x05A0};
constexpr uint16_t kRecord0CA0 = 0x0CA0;   // moved only under the option 2/1
constexpr uint16_t kChoiceRecords = 0x0AA0;// $0AA0 and $0AD0 of the choice screen
// The ball page is kBallPage ($0400, port/wram/ball_states.h), its fields at the record offsets.

// ModeWorkArea words of these steps.
// (the done word of $83:B8B6 is the flow's kFlowPaletteStepFlag, $19DE)
constexpr uint16_t kDoneTask = kFlowPresentWords + 0x04;   // $19D4: done word of $83:B9CD
constexpr uint16_t kDoneVram = kFlowPresentWords + 0x06;   // $19D6: done word of $83:B996
constexpr uint16_t kDoneScripts = kFlowPresentWords + 0x08;// $19D8: done word of $83:B977

// The colours 144-151 of the palette buffers (kWorkingColours, kSecondColours).
constexpr uint16_t kColoursFirst = 0x0120;
constexpr uint16_t kColoursEnd = 0x0130;
constexpr uint16_t kTaskSlot1E90 = 0x1E90;

// The streamer's words in bank $7F.
constexpr uint32_t kScrollPosition = 0x7FFF9A;
constexpr uint16_t kReqRowOffset = 0xFF80;
constexpr uint16_t kReqColumnOffset = 0xFF82;
constexpr uint16_t kReqTileBlocks = 0xFF84;
constexpr uint16_t kReqBlockMap = 0xFF86;
constexpr uint16_t kReqVramBase = 0xFF88;
}  // namespace scene_objects

// ---- The presentation's display objects ($83:BA58-$83:BBCC) -----------------------------------
// Five 48-byte records in the tops of the pages $0A-$0C: +$00 sprite word (0 hides), +$02
// attribute, +$08 x, +$0C y. The sprite words of $0AA0 and $0AD0 are named by the flow's toss
// (kUpperSymbolSprite, kLowerSymbolSprite).
namespace present_objects {
constexpr WramField kHomeTeamAttr = 0x0AA2;
constexpr WramField kHomeTeamX = 0x0AA8;
constexpr WramField kHomeTeamY = 0x0AAC;
constexpr WramField kHomeSideAttr = 0x0AD2;
constexpr WramField kHomeSideX = 0x0AD8;
constexpr WramField kHomeSideY = 0x0ADC;
constexpr WramField kAwayTeamSprite = 0x0BA0;
constexpr WramField kAwayTeamAttr = 0x0BA2;
constexpr WramField kAwayTeamX = 0x0BA8;
constexpr WramField kAwayTeamY = 0x0BAC;
constexpr WramField kAwaySideSprite = 0x0BD0;
constexpr WramField kAwaySideAttr = 0x0BD2;
constexpr WramField kAwaySideX = 0x0BD8;
constexpr WramField kAwaySideY = 0x0BDC;
constexpr WramField kCentreSprite = 0x0CD0;
constexpr WramField kCentreAttr = 0x0CD2;
constexpr WramField kCentreX = 0x0CD8;
constexpr WramField kCentreY = 0x0CDC;
}  // namespace present_objects

// ---- The NMI script slots ($83:B9E7 starts the layout's script in the first) ------------------
constexpr WramField kNmiScriptSlot0 = 0x1E70;  // 16 bytes: +0, +2 the script head's two words

// Direct-page scratch of these routines (D = $0000).
namespace flow_helpers_dp {
constexpr uint8_t kVector = 0x00;   // word: the sub-step dispatcher's jump vector; the slide distance
constexpr uint8_t kSrcBank = 0x00;  // byte: the VRAM queue's source bank, $01 the extra VMAIN bits
constexpr uint8_t kTwiceLayout = 0x02;  // word: 2 x $19A2 in $83:B99E
constexpr uint8_t kScriptHead = 0x00;   // word: the flow runners' current script (left there)
}  // namespace flow_helpers_dp

// ---- The flow script list ($7F:FF00-$7F:FF35; $83:B8E1-$83:B976, $83:BE16-$83:BEF8) ----------
// Nine 6-byte records from $7F:FF00, reached as $7F:0000,X with X = $FF00 + 6n.
namespace flow_scripts {
constexpr uint32_t kFlowScriptWait = 0x7F0000;     // +0 word: runner passes to wait, 0 = step now
constexpr uint32_t kFlowScriptPointer = 0x7F0002;  // +2 word: the script in the data bank, 0 = free
constexpr uint32_t kFlowScriptOffset = 0x7F0004;   // +4 word: offset of the script word run last
constexpr uint16_t kFlowScriptFirst = 0xFF00;      // X of record 0
constexpr uint16_t kFlowScriptEnd = 0xFF36;        // X past record 8
constexpr uint16_t kFlowScriptEndFive = 0xFF1E;    // X past record 4
constexpr uint16_t kFlowScriptStride = 0x0006;
}  // namespace flow_scripts


// ---- Flow-state helpers ($83:B88E, $83:BBCD-$83:BC0C, $83:BCAE, $83:BEC4, $83:C2A5) -----------
namespace flow_helpers {
constexpr uint16_t kExtraObject = 0x0CA0;  // the scene object record placed by $83:B88E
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
constexpr uint32_t kSelector = 0x7E0000u | kHdmaTableHalf;     // byte: bit 0 names the half written last
constexpr uint16_t kHalfA = 0xEF10, kHalfB = 0xEF30;
constexpr uint32_t kBank7E = 0x7E0000;        // the halves' entries, long indexed by the half
}  // namespace highlight_bars

// ---- Choice steps ($83:BFAD-$83:C0AB) -------------------------------------------------------------
namespace choice_steps {
constexpr uint16_t kPad2Pressed = 0x002A;    // pad 2's buttons pressed anew (kPadPressed + 2)
constexpr uint16_t kComputerDelay = kFlowChoiceWords + 0x10;  // $19CA: frames between the computer's moves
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
