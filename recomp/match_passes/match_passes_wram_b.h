// Work-RAM names of the offside passes and the player-change sequence
// (bank $83). Cells another subsystem already names are used from its
// header: the offside watch $00EA/$00EC (recomp/kickoff/kickoff_wram.h), the
// play words $00BA/$00C0 (recomp/modes/modes_wram.h), the offside player
// $00C4 (recomp/team_panels/team_panels_wram.h), the ball-owner word and the
// ball's pitch words and velocities (recomp/kinematics/kinematics_wram.h),
// the phase kind (recomp/match_phase/match_phase_wram.h), the offside option
// and the base layout (recomp/script/script_wram.h), the player-change slots
// (recomp/match_setup/match_setup_wram.h) and the word $00C6
// (recomp/object_aiming/object_aiming_wram.h); team 2's player-change object
// word $08D0 is the companion frame word of recomp/match_objects/match_objects_wram.h.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

constexpr WramField kChangeObjectWord1 = 0x08A0;  // word: frame word of team 1's player-change object (0: off)
constexpr WramField kSecondObjectByte2 = 0x07A0;  // byte: first byte of the secondary object $07A0
