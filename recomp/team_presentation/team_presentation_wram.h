// Work-RAM names of the team presentation and the campaign screens: the
// team colour copy, the goal scene, the cut-scene sprite objects, the
// fixture look-ups, the series ranking and the after-match status update.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/team_presentation.h"
#include "recomp/kernel/kernel_wram.h"            // kModeWorkArea
#include "recomp/script/script_wram.h"            // kMatchGoal ($1E64)
#include "port/wram/match_setup.h"                 // kTeam1Page, kTeam2Page
#include "recomp/team_panels/team_panels_wram.h"  // kSquadRecord1, kSquadRecord2

// Add this subsystem's own cells below, grouped by the routines that own them. Cells that another
// subsystem already names are included from its header.

// ---- The team colour copy ($0B:900E-$0B:918B) and its copy step $0B:918C -----------------------
// Direct-page words of the copy (D = 0).
enum ColourCopyDp : uint8_t {
  kDpTeamTimes2 = 0x12,  // twice the team word of the side shown (the goal scene)
  kDpLooksLow = 0x14,    // low nibble of the appearance byte x 2 (the goal scene, for layout 3)
  kDpShortCopy = 0x16,   // non-zero: the sequence ends after its fourth copy
  kDpTeamWord = 0x18,    // team word of the side to copy
  kDpVariant = 0x1A,     // offset of the second-group tables: 0 or 2
  kDpFirstExtra = 0x1C,  // first-group extra offset; the goal scene's chosen side block
  kDpDestSet = 0x1E,     // zero: destination set A, else set B
};
constexpr uint16_t kColourSourceBank = 0x8800;  // PEA operand: DB := $88
constexpr uint16_t kColourDestBank = 0x8100;    // PEA operand: DB := $81 (the destination table)
// Per-team tables of bank $88: the address in bank $89 of each copy's colour block.
constexpr uint16_t kColourTable1 = 0xFB00;
constexpr uint16_t kColourTable2 = 0xFBA8;
constexpr uint16_t kColourTable3 = 0xFC50;
constexpr uint16_t kColourTable4 = 0xFCF8;
constexpr uint16_t kColourTable5 = 0xFDA0;
constexpr uint16_t kColourTable6 = 0xFE48;
constexpr uint16_t kColourTable8 = 0xFEF0;
constexpr uint16_t kColourFixedBlock = 0xB516;  // the seventh copy's block, whatever the team

// ---- The goal scene ($0B:9098-$0B:92ED) ---------------------------------------------------------
// The goal words of the match events.
constexpr WramField kOwnGoal = 0x17C6;         // word: 1 after an own goal
constexpr WramField kGoalSquadIndex = 0x14FC;  // word: squad index the goal follow-up recorded (low 7 bits)
constexpr WramField kGoalEventCount = 0x14DE;  // word: counted by layout 1
constexpr WramField kSideSetup1 = 0xD450;      // word: side 1's match set-up; 2 tests control bit 4
constexpr WramField kSideSetup2 = 0xD452;      // word: the same for side 2
// The cut-scene mode's words in the ModeWorkArea.
constexpr uint16_t kGoalSceneKind = kModeWorkArea + 0x04;      // (1 for option 2) OR the goal word $14E8
constexpr uint16_t kGoalOverride = kModeWorkArea + 0x10;       // non-zero: the copy offsets from $19B2
constexpr uint16_t kGoalOverrideValue = kModeWorkArea + 0x12;  // that offset
constexpr uint16_t kLooksShiftFrom = 0x0084;                   // scene kinds from here shift the first group
// Team record fields (the record at $0D00 / $0E00, reached as $00A0,Y).
constexpr uint16_t kTeamRecordTeam = 0x00A0;     // team word (team number x 2)
constexpr uint16_t kTeamRecordControl = 0x00A4;  // control word: bits 3 and 4 choose the colour variant
constexpr uint16_t kVariantBitSetup2 = 0x0010;
constexpr uint16_t kVariantBitOther = 0x0008;
constexpr uint16_t kSquadLooksByte = 6;  // the appearance byte of a squad record
// The display objects of the scene and the fields written here.
constexpr uint16_t kSceneObjectA = 0x0800;
constexpr uint16_t kSceneObjectB = 0x0900;
constexpr uint16_t kSceneObjectC = 0x0A00;
constexpr uint16_t kSceneObjectD = 0x0500;  // layout 2 only
enum SceneObjectField : uint8_t {
  kSceneObjDefinition = 0x00,
  kSceneObjAttributes = 0x02,
  kSceneObjFlags = 0x04,
  kSceneObjX = 0x08,
  kSceneObjY = 0x0C,
};
constexpr uint16_t kSceneObjectFlags = 0xA000;
constexpr uint16_t kSceneObjectX = 0x0087;
// Cartridge tables: the layout jump table (bank $0B), layout 1's two y words
// and layout 3's definitions for object $0900 (data bank $81).
constexpr uint32_t kLayoutJumpTable = 0x8B91F3;
constexpr uint16_t kLayout1Y = 0xF057;
constexpr uint16_t kLayout3Definitions = 0xF0A9;

// ---- The cut-scene sprite objects ($0B:92EE-$0B:93D7) -------------------------------------------
constexpr uint16_t kSpriteListA = kModeWorkArea + 0x08;      // index into the first tile-source list, 0-5
constexpr uint16_t kSpriteListB = kModeWorkArea + 0x0A;      // index into the second, 0-3
constexpr uint16_t kSpriteCountdown = kModeWorkArea + 0x0C;  // frames to the next shared step
constexpr uint16_t kSpriteDefStep = kModeWorkArea + 0x0E;    // sprite-definition step, 0-2
constexpr uint16_t kSpriteObjectA = 0x0B00;
constexpr uint16_t kSpriteObjectB = 0x0C00;
enum SpriteObjectField : uint8_t { kSprFraction = 0x0A, kSprWord26 = 0x26, kSprWord28 = 0x28 };
constexpr uint16_t kSpriteKindFrom = 0x0082;  // scene kinds from here show the objects
constexpr uint16_t kSpriteX = 0x0080;
constexpr uint16_t kSpriteWrapAt = 0x0180;
constexpr uint16_t kSpriteWrapTo = 0xFF80;
constexpr uint16_t kSpriteSteps = 0x0010;  // countdown after each shared step
// Cartridge lists of bank $81.
constexpr uint32_t kTileSourcesA = 0x81F06F;  // six entries: address word, bank byte
constexpr uint32_t kTileSourcesB = 0x81F081;  // four entries
constexpr uint16_t kSpriteDefsA = 0xF08D;     // three definition words for $0B00 (data bank)
constexpr uint16_t kSpriteDefsB = 0xF093;     // three for $0C00
constexpr uint16_t kTileVramA = 0x6D30;
constexpr uint16_t kTileVramB = 0x6D40;
constexpr uint16_t kTileBytes = 0x0020;

// ---- The series screens, the team presentation and the after-match status
// update ($0B:9CA0-$0B:A02B) ----
#include "recomp/kernel/kernel_wram.h"            // kPadPressedAny ($00F8)
#include "recomp/modes/modes_wram.h"              // kSubmode ($0072)
#include "recomp/script/script_wram.h"            // kCompKind ($1648)
#include "recomp/sprites/sprites_wram.h"          // kDisplayList ($1D40)
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Id, kTeam2Id, kPanelRowUpper ($1CC0), kSquadFlags1/2

constexpr WramField kSeriesPause = 0x19A2;       // byte: the pause step's counter
constexpr WramField kSeriesFavoured = 0x19A6;    // word: team word that wins ties in the ranking key
constexpr WramField kSeriesPage = 0x19A8;        // word: page of the ranking list on show
constexpr WramField kSeriesPageStart = 0x19AA;   // word: byte offset of the page's first rank
constexpr WramField kSeriesRow = 0x19AC;         // word: row offset 0, 2, ... 10 of the row being built
constexpr WramField kSeriesRowTeam = 0x19AE;     // word: team word of that row
constexpr WramField kSeriesRowWord = 0x19B0;     // word: copy of its series word
constexpr WramField kSeriesSideTeams = 0x1CC6;   // bytes: team words of side 1 / side 2
constexpr uint32_t kSeriesTable = 0x7EDC26;      // words by team word: high and low byte, the two values
constexpr uint32_t kRankingList = 0x7EDD08;      // words by 2 x rank: team word at that rank
constexpr uint32_t kPlacingTable = 0x7EDD50;     // words by team word: placing, 1 for the top
// Direct-page scratch of the ranking routines and the status update.
enum SeriesDp : uint8_t {
  kSeriesDpJump = 0x00,   // dispatchers: jump pointer; ranking: the key / the sorted position
  kSeriesDpIndex = 0x08,  // the outer loop's team word
  kSeriesDpCount = 0x0A,  // the placing being counted
  kStatusDpPlayer = 0x18, // the player index i
  kStatusDpScratch = 0x1A,
};

// ---- The campaign screens' steps ($0B:9B54-$0B:9C80) and fixture helpers ($0B:9564-$0B:9ABD) ----
// Their mode work bytes lie in the mode work area (kModeWorkArea, kernel)
// and are named as offsets in it; the game-mode, pad, team and campaign
// words they share with others come from those owners' headers; the
// progress, the ranking list, the pause counter and the page are the series
// screens' names above; the re-basing word $00A0 is the scene step's
// kRebaseX (recomp/scene/scene_wram.h).
constexpr WramField kCheckByte = 0x0A60;         // byte: compared by the 8-bit check pick
constexpr WramField kFixtureRow = 0xDC24;        // bank $7E, word: row of the fixture block table
constexpr WramField kSeriesWordDE11 = 0xDE11;    // bank $7E, word: cleared by the series reset
// Offsets in the mode work area.
enum : uint16_t {
  kRoundBlock = 0x04,       // byte: low byte of the fixture block offset
  kRoundCountA = 0x12,      // byte: counter summed by the check (indexes the pick table)
  kRoundCountB = 0x14,      // byte: the other counter
  kRoundScore1 = 0x1A,      // byte: copy of side 1's score
  kRoundScore2 = 0x1C,      // byte: copy of side 2's score
  kRoundPeriod = 0x20,      // byte: copy of the byte $0078
  kRoundCurrent = 0x22,     // byte (word with 16-bit index): 0 = the previous round's block
};
