// Work-RAM names of the submode steps and the small entries of bank $A4:
// the count of the two count-down steps, the key bits the waiting step
// clears, and the queue and wait of the second voice-line step. The submode
// $0072 (kSubmode), $0074 (kModeTimer), the new presses $00F8
// (kPadPressedAny), $1406 (kScreenFlags), $19A8 (kSeriesPage), $1D32
// (kSoundLoadedMusic), $0BA0 (kAwayTeamSprite) and $11E6 (kMatchSetIndex)
// keep the names their subsystems gave them.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/ball_line_and_screens.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/sound/sound_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

// ---- The submode steps ----------------------------------------------------------------------
constexpr WramField kStepCountdown = 0x19A4;  // byte: the count both count-down steps lower

// ---- The second voice-line step -------------------------------------------------------------
constexpr WramField kLineStepQueue = 0x1900;  // word: event word at the head of the step's queue
constexpr WramField kLineStepWait = 0x1930;   // word: runs of the step before it takes a word
constexpr WramField kLineStepCount = 0x1932;  // byte: cleared with the wait by the step's reset
