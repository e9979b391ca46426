// Work-RAM names of the stadium-layout collisions (bank $83). The layout
// routines read the ball page through the data bank (absolute operands) and
// use the names their owners give: the ball's integer position and height
// and its direction (recomp/object_aiming/object_aiming_wram.h), its pitch
// position and the pitch width (recomp/kinematics/kinematics_wram.h), its
// velocity and the rebound-sound latch $17C8 (recomp/ball_states/
// ball_states_wram.h), the stadium base layout $0086 (recomp/script/
// script_wram.h), the end-line flag $19F0, the net animation's count $16BA
// and the far goal's back-net lines $1C8A/$1C8C (recomp/ball_update/
// ball_update_wram.h), the last toucher (recomp/modes/modes_wram.h) and the
// play-frame countdown $00EE (recomp/team_panels/team_panels_wram.h).
// Only the direct-page scratch cells are named here.
#pragma once
#include <cstdint>

#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace layout_wram {

// Direct-page scratch (D = 0 while the ball routines run).
enum LayoutScratch : uint8_t {
  kDpLayoutTarget = 0x00,  // word: the layout routine the dispatcher jumps through
  kDpZoneBase = 0x00,      // word: half the pitch width minus 64 (the zone choice)
  kDpZoneHeight = 0x02,    // word: the height group of the zone choice, 0 or 6
  kDpExitSide = 0x00,      // word: the side bit of the end-line flag, 0 or $8000
};

}  // namespace layout_wram
