// Work-RAM names of the pre-match flow helpers: the flow step, the flow
// script list, the video-memory steps, the presentation's sub-steps and the
// team-control choice. The flow's ModeWorkArea words are named by the flow
// itself (recomp/prematch_flow/prematch_flow_wram.h); absolute cells that
// another subsystem already names are included from its header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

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
}  // namespace flow_helpers_dp
