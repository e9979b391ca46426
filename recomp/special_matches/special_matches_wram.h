// Work RAM of the special match types and the number panels.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"                  // kPadPressed, kShadowRegisters, kIdleSum
#include "recomp/kickoff/kickoff_wram.h"                // kSpecialKind5, kSpecialKind4, kPlayWord19C0
#include "recomp/kinematics/kinematics_wram.h"          // the ball's pitch point, kRestartPlayer
#include "recomp/match_clock/match_clock_wram.h"        // kMatchStateB6
#include "recomp/match_setup/match_setup_wram.h"        // kLineup, kLineupTeam2
#include "recomp/modes/modes_wram.h"                    // kMatchType, kStoppageWord, kRestartKind
#include "recomp/object_aiming/object_aiming_wram.h"    // kRestartPointX/Y, kBallWholeX/Y
#include "recomp/script/script_wram.h"                  // kMatch1E54, kBaseLayout
#include "recomp/team_panels/team_panels_wram.h"        // kTeam2Control, kBookedPlayer
#include "recomp/team_presentation/team_presentation_wram.h"  // kOwnGoal

namespace special_matches_wram {

// ---- Bank $A4: the sequence, the countdown clocks and the panels ----------------------------

// SequenceState: the on-screen sequence of the special match types.
constexpr WramField kSequenceState = 0x1CE0;  // word: the sequence state (type 5: 0-9, type 4: 0-1)
constexpr WramField kSequenceTimer = 0x1CE2;  // word: frames of the state, acts once negative
constexpr WramField kBlinkCount = 0x1CE4;     // word: blinks of the prompt done
constexpr WramField kBlinkPhase = 0x1CE6;     // word: 1 while the prompt is hidden
constexpr WramField kClockOutCount = 0x1CE8;  // word: countdown steps that found a clock at zero
constexpr WramField kSequenceSpare = 0x1CEA;  // word: cleared by the set-up of types 5 and above
constexpr WramField kTextBlankWord = 0x007A;  // word: non-zero blanks the next text printed

// ---- Bank $0C: the frame step, kick-off, situations and play step ---------------------------

// SequenceBlock words in bank $7E beside the two kind words of the kick-off's header.
constexpr WramField kSpecialVariant = 0xD70A;   // word in bank $7E: variant of the type-5 kind, 0-3
constexpr WramField kSpecialResult = 0xD70C;    // word in bank $7E: 0, 1 (aim reached), $8000 / $4000
constexpr WramField kAttemptValue = 0xD712;     // word in bank $7E: signed attempt value (50, -10, -30)
constexpr WramField kStartSignal = 0xD716;      // word in bank $7E: 1 once the start timer ran out
constexpr WramField kResumeRequest = 0xD718;    // word in bank $7E: 1 when the sequence lets play go on

// Timers and counts of an attempt.
constexpr WramField kAttemptStartTimer = 0x06B8;   // word: frames before the attempt starts
constexpr WramField kAttemptSecondTimer = 0x06BC;  // word: type 5's second start timer
constexpr WramField kMarkersLeft = 0x06B4;         // word: markers still standing (type 5, kind 0)
constexpr WramField kMatesLeft = 0x06B6;           // word: team-mates still to touch (type 5, kind 1)
constexpr WramField kTargetSprite1 = 0x06B0;       // word: +$10 of the target object $06A0
constexpr WramField kTargetSprite2 = 0x07B0;       // word: +$10 of the target object $07A0

// Team words the situations set.
constexpr WramField kTeam1WordE2 = 0x0DE2;   // word: +$42 of team 1's record
constexpr WramField kTeam1WordE8 = 0x0DE8;   // word: +$48 of team 1's record
constexpr WramField kTeam1WordFA = 0x0DFA;   // word: +$5A of team 1's record
constexpr WramField kTeam1WordFE = 0x0DFE;   // word: +$5E of team 1's record
constexpr WramField kTeam2WordE2 = 0x0EE2;   // word: +$42 of team 2's record
constexpr WramField kTeam2WordE8 = 0x0EE8;   // word: +$48 of team 2's record
constexpr WramField kTeam2WordFA = 0x0EFA;   // word: +$5A of team 2's record
constexpr WramField kKindFlagWord1 = 0x1AD0;  // word: cleared by the kind flag
constexpr WramField kKindFlagWord2 = 0x1AFC;  // word: cleared by the kind flag

// The result fields and the countdown clocks they are made from.
constexpr WramField kClock1MinSec = 0x14F0;     // word: clock 1, minutes and seconds (BCD)
constexpr WramField kClock1Fraction = 0x14F2;   // word: clock 1, its high byte tenths and hundredths
constexpr WramField kClock2MinSec = 0x14F4;     // word: clock 2, minutes and seconds (BCD)
constexpr WramField kClock2Fraction = 0x14F6;   // word: clock 2, its high byte tenths and hundredths
constexpr WramField kResultBonus = 0x1CEC;      // word: added to the clock-1 value
constexpr WramField kResultUsed = 0x1CF0;       // byte hundredths, then the word of seconds and minutes
constexpr WramField kResultUsedTime = 0x1CF1;   // word: whole seconds used (BCD)
constexpr WramField kResultClock1 = 0x1CF3;     // word: clock 1 in tenths plus the bonus
constexpr WramField kResultClock2Hund = 0x1CF5; // byte: clock 2's tenths and hundredths
constexpr WramField kResultClock2Time = 0x1CF6; // word: clock 2's minutes and seconds
constexpr WramField kResultClock2 = 0x1CF8;     // word: clock 2 in tenths, or 0
constexpr WramField kResultTotal = 0x1CFA;      // word: the sum, or 0 when it has bit 15

// The presentation roll.
constexpr WramField kRollFraction = 0x13F2;    // word: fraction of the roll position
constexpr WramField kRollPosition = 0x13F4;    // word: whole lines of the roll position
constexpr WramField kRollSpeedFrac = 0x13F6;   // word: fraction of the roll speed
constexpr WramField kRollSpeed = 0x13F8;       // word: whole lines of the roll speed

}  // namespace special_matches_wram
