// Work RAM of the score panel sequence: the words of its state record
// from $15A0 (others of them are named by the team panels, the Mode 7
// tasks and the match clock, which share them).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/score_panel.h"
#include "recomp/action_replay/action_replay_wram.h"

namespace score_panel_wram {

constexpr WramField kPanelState = 0x15A0;      // word: state 0-8, an index into the state table
constexpr WramField kPanelRowOffset = 0x15A6;  // word: next entry of the panel-row list
constexpr WramField kColourOffset = 0x15A8;    // word: next entry of the colour list
constexpr WramField kColourPeriod = 0x15AC;    // word: the colour cycle's reload value
constexpr WramField kStatusRowOffset = 0x15AE; // word: next entry of the status-row list
constexpr WramField kListEnds = 0x15B0;        // word: bit 0 the panel-row list ended, bit 1 the status-row list
constexpr WramField kPanelFrames = 0x15B6;     // word: frames to the reveal, hold and closing steps
constexpr WramField kPanelPass = 0x15B8;       // word: 0 on the first panel, 1 on the second
constexpr WramField kShapeGrowth = 0x15B2;     // word: the window shape's growth, + 8 a reveal step
constexpr WramField kBandHalf = 0x15BA;        // word: the window band's half-height in lines (low byte)
constexpr WramField kPanelRowLast = 0x15BC;    // word: the last panel-row offset reached

// The double-buffered window band table and its toggle (bank $7E).
constexpr uint32_t kBandToggle = 0x7E0000u | kListBandHalf;
constexpr uint16_t kBandBufferA = 0xEFF0;  // written while the toggle is non-zero
constexpr uint16_t kBandBufferB = 0xF010;

// The ROM tables the sequence reads: the state and submode tables in its
// own bank, the per-kind start delays in the data bank ($81 in the match).
constexpr uint32_t kStateTable = 0x8BB10B;
constexpr uint32_t kFadeSubmodeTable = 0x8BB042;
constexpr uint16_t kKindDelays = 0xACBF;
constexpr uint16_t kPanelScripts = 0xAC9B;   // per kind: the panel script's header in bank $A4
constexpr uint16_t kColourPeriods = 0xADCB;  // per kind: the colour cycle's period
constexpr uint16_t kBlockLayouts = 0xE7D2;   // bank $8B: the block list of each layout
constexpr uint16_t kPanelScriptSlot = 0x1E90;  // the script slot the panel's script runs in
constexpr uint16_t kBandLimits = 0xAE43;     // per kind: the band's half-height stays below it
constexpr uint16_t kStatusLists = 0xADF3;    // per kind: the number of its status-row list
constexpr uint16_t kDisplayTimes = 0xACE7;   // per kind: frames the hold state keeps the panel
constexpr uint16_t kNoShapeList = 0x0028;    // the status list whose kinds grow no window shape
constexpr uint16_t kStatusRowLists = 0xE682; // bank $8B: the status-row lists by number
constexpr uint16_t kPanelRowLists = 0xE772;  // bank $8B: the panel-row list of each kind
constexpr uint16_t kColourLists = 0xE5CE;    // bank $8B: the colour list of each kind
constexpr uint16_t kOneListKinds = 0xAD7F;   // per kind: non-zero when it closes by its first row list alone
constexpr uint16_t kSecondLists = 0xAE1B;    // per kind: the number of its second closing list
constexpr uint16_t kSituationKinds = 0xAD37;   // per match situation: the next panel's kind, 0 for none
constexpr uint16_t kSituationEvents = 0xAD5F;  // per match situation: the event selector

}  // namespace score_panel_wram
