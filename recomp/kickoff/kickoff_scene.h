// The kick-off initialisation, the restart view and the match-type scene
// set-up, and the scene objects' steps of bank $A4: direct-page cells, the
// cartridge tables they read and the work-RAM cells of other subsystems
// they reach.
#pragma once
#include <cstdint>

#include "port/wram/services.h"  // kFirstPlayerPage
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace kickoff_scene {

// Direct-page words of the kick-off and restart set-up (D = 0 in the game,
// the caller's D in the restart view).
constexpr uint8_t kDpScratch0 = 0x00;      // restart view: the point's y from the pitch's middle
constexpr uint8_t kDpScratch2 = 0x02;      // restart view: the streamer x
constexpr uint8_t kDpPointX = 0x04;        // restart view: the point to centre on
constexpr uint8_t kDpPointY = 0x06;
constexpr uint8_t kDpSpotPointer = 0x78;   // match type 4, kind 2: selects its record
constexpr uint8_t kDpWord7C = 0x7C;        // := $0030 at a kick-off
constexpr uint8_t kDpBaseLayout = 0x86;    // the stadium's base layout 0-7
constexpr uint8_t kDpViewX = 0x98;         // view origin
constexpr uint8_t kDpViewY = 0x9A;
constexpr uint8_t kDpRestartWord = 0xBC;   // restart kind word of the restart placement
constexpr uint8_t kDpRestartKind = 0xC0;   // kind of the kick-off or restart (0-14)
constexpr uint8_t kDpDeferredKind = 0xC2;  // the kind the entries 12-14 dispatch on
constexpr uint8_t kDpMatchType = 0xE8;     // 4 and 5 are the special match types
constexpr uint8_t kDpPlayFlags = 0xF0;     // bit 15 set when the set-up is done

constexpr uint16_t kSpecialTypeFirst = 0x0004;  // match types from 4 on take the special road
constexpr uint16_t kSpecialType5 = 0x0005;
constexpr uint16_t kKickoffTeamBits = 0x5800;   // bits 11, 12 and 14 of the team flag words
constexpr uint16_t kPendingChangeKind = 0x000E;  // the kind a pending player change sets
constexpr uint16_t kSpecialTeam = 0x0054;        // the team number the special types play

// Resources of the special match types and of set 6.
constexpr uint16_t kSpecialResource = 0x8DC3;
constexpr uint16_t kSet6Resource = 0x8BF3;

// Cartridge tables in bank $A4 (read in the program bank).
constexpr uint16_t kSetupTable = 0xD809;  // 15 words: the set-up by kind
constexpr uint16_t kViewTable = 0xD696;   // 14 words: the view by kind
constexpr uint16_t kStepTable = 0xD216;   // 3 words: scene object steps by +$1C

// Cartridge tables in the data bank (4-byte records {x, y} by layout or kind).
constexpr uint16_t kPitchSizes = 0xEC47;     // {length, width} by base layout
constexpr uint16_t kViewRecords = 0xEC67;    // {x, y} the default view origin
constexpr uint16_t kStreamerStarts = 0xEF21; // {x, y} the streamer's default position
constexpr uint16_t kSpotsType4 = 0xEC9B;     // {x, y} by the type-4 situation
constexpr uint16_t kSpotsType5 = 0xECAB;     // {x, y} by the type-5 situation
constexpr uint16_t kLayoutSpotOffsets = 0xF993;  // {x, y} added to type-4 points
constexpr uint16_t kKind2RecordBase = 0xF943;    // added to ($78 AND $FF3C)
constexpr uint16_t kKind2RecordMask = 0xFF3C;

// Scene object records (the direct page at the object's pool record).
constexpr uint8_t kObjWord00 = 0x00;
constexpr uint8_t kObjByte08 = 0x08;
constexpr uint8_t kObjRandom0C = 0x0C;
constexpr uint8_t kObjIndex = 0x14;      // index byte of the object's tables
constexpr uint8_t kObjByte16 = 0x16;
constexpr uint8_t kObjPointer = 0x18;    // 24-bit pointer +$18-+$1A
constexpr uint8_t kObjDriftIndex = 0x1A; // 16-bit step: index into the drift table
constexpr uint8_t kObjIndex2 = 0x1C;     // second index byte
constexpr uint8_t kObjByte1E = 0x1E;
constexpr uint8_t kObjWord22 = 0x22;
constexpr uint8_t kObjCount = 0x24;      // countdown byte
constexpr uint8_t kObjDrift = 0x26;
constexpr uint8_t kObjByte28 = 0x28;
constexpr uint8_t kObjByte2A = 0x2A;
constexpr uint8_t kObjByte2C = 0x2C;
constexpr uint8_t kObjFirstPass = 0x30;
constexpr uint8_t kObjParent = 0x36;     // address of the parent record
constexpr uint8_t kObjStep = 0x38;       // step address (word) and bank +$3A
constexpr uint8_t kObjStepBank = 0x3A;
constexpr uint8_t kObjByteA2 = 0xA2;
// The parent's fields, read with the parent's address in Y.
constexpr uint16_t kParentField0C = 0x000C;
constexpr uint16_t kParentField1C = 0x001C;
constexpr uint16_t kParentField1E = 0x001E;

constexpr uint32_t kObjTableFB4D = 0x82FB4D;  // bytes by the parent's +$1C x 2
constexpr uint32_t kObjTableDCFE = 0x87DCFE;  // bytes by +$14 x 2
constexpr uint32_t kObjTableDCEC = 0x87DCEC;  // bytes by +$1C x 2
constexpr uint16_t kObjTableEB95 = 0xEB95;    // bytes by +$14 (data bank)
constexpr uint16_t kObjTableEBAB = 0xEBAB;    // bytes by +$14 x 2 (data bank)
constexpr uint16_t kObjTableEB9E = 0xEB9E;
constexpr uint16_t kDriftTable = 0xDF1A;      // words by +$1A (data bank)
constexpr uint32_t kCompareByteA4A2 = 0x00A4A2;  // compared by $A4:D0A8 (flags only)
constexpr uint16_t kDriftNextStep = 0xC8EB;    // the step after $A4:C8BE, in bank $A4

}  // namespace kickoff_scene

struct CpuState;
// The step entry that the cartridge's code runs from its first byte
// (declared for the tests).
uint32_t bank_24_D222_M1X1(CpuState *cpu);
