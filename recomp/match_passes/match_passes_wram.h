// Work-RAM names of the per-frame object and pitch passes (bank $83,
// $83:CFB7-$83:D4F1 and the view-anchored object after it). Cells another
// subsystem already names are used from its header: the view origin and the
// frame's step words (recomp/scene/scene_wram.h), the sprite upload count
// (recomp/front_end_mode_screens/front_end_mode_screens_wram.h), the pitch
// geometry and the ball's pitch coordinates (recomp/kinematics/kinematics_wram.h),
// the line-up and squad tables (recomp/match_setup/match_setup_wram.h), the
// aim words (recomp/kickoff/kickoff_wram.h, recomp/object_aiming/object_aiming_wram.h).
// The other engineers of this subsystem keep their names in
// match_passes_wram_b.h and match_passes_wram_c.h.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- The view-anchored object, the page-top record at $09A0 ------------------------------------
constexpr WramField kAnchorObject = 0x09A0;  // word: its frame word, $55D8 once set up (non-zero: present)

// Fields of the view-anchored object's record (offsets from $09A0, reached as dp,X with D = 0).
namespace anchor {
constexpr uint8_t kFrameWord = 0x00;  // $55D8 after the set-up
constexpr uint8_t kTiles = 0x02;      // $0E00 after the set-up
constexpr uint8_t kAttr = 0x04;       // $B000 after the set-up
constexpr uint8_t kX = 0x08;
constexpr uint8_t kY = 0x0C;
constexpr uint8_t kTimer = 0x16;    // animation timer, 6 steps per frame
constexpr uint8_t kCounter = 0x18;  // frame counter; bits 0-1 choose the frame
constexpr uint8_t kOutside = 0x1E;  // out-of-window flag of the re-basing pass
constexpr uint8_t kPitchX = 0x2A;
constexpr uint8_t kPitchY = 0x2C;
}  // namespace anchor

// Work words of the card routines in the page addressed by D (the player the
// per-player update runs on).
namespace card_marks {
constexpr uint8_t kLineupBase = 0x40;  // the marked player's line-up table
constexpr uint8_t kSquadBase = 0x42;   // ... and squad records
constexpr uint8_t kEntryFlag = 0x44;   // 1 after $83:D14D, 0 after $83:D153; shifted out
}  // namespace card_marks
namespace card_leniency {
constexpr uint8_t kOffender = 0x40;    // the offender's page
constexpr uint8_t kLineupBase = 0x42;  // his team's line-up table
constexpr uint8_t kSquadBase = 0x44;   // ... and squad records
constexpr uint8_t kAvailable = 0x46;   // available squad members
constexpr uint8_t kScratch = 0x48;     // the fit count's slot; masked status values
constexpr uint8_t kBits = 0x4A;        // the card-leniency bits (result)
constexpr uint8_t kFit = 0x4C;         // fit line-up players (result)
}  // namespace card_leniency
// Player page fields the card routines read (offsets).
namespace card_fields {
constexpr uint8_t kSlot = 0x68;      // the line-up slot
constexpr uint8_t kKind = 0x30;      // the offender's kind word, compared with 1
constexpr uint8_t kPitchX = 0x2A;
constexpr uint8_t kFlags = 0x6E;     // bit 0: the side of the player's team
constexpr uint8_t kOpponents = 0x88; // page of the opposing team's record
constexpr uint16_t kLine = 0x00F8;   // team record word: the defending line
constexpr uint16_t kWindowWord = 0x00D6;
}  // namespace card_fields
