// The routines of bank $0C that run the special match types (the frame
// step, the kick-off steps and situations, the per-kind play step) and the
// result record of bank $24: their work-RAM names, page fields, ROM tables
// and the values they compare with.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/common/kit_extra.h"
#include "recomp/special_matches/special_matches.h"
#include "recomp/special_matches/special_matches_wram.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "port/wram/services.h"     // kFirstPlayerPage, kTeam1LastPage, kTeam2FirstPage

namespace bank0c_steps {

using namespace special_matches_wram;

// Fields of an object page (the players, the markers, the ball), relative to
// its page in D or indexed by the page in X.
enum PageField : uint8_t {
  kPageSprite = 0x00,    // word: sprite word (non-zero: a marker still stands)
  kPageSprite2 = 0x02,   // word
  kPageSprite4 = 0x04,   // word
  kPageX = 0x08,         // word: object x
  kPageY = 0x0C,         // word: object y
  kPagePitchX = 0x2A,    // word: pitch x
  kPagePitchY = 0x2C,    // word: pitch y
  kPageInPlay = 0x30,    // word: 0 = out of play
  kPageInPlayHi = 0x31,  // byte: its low two bits keep a page in play (type 4, kind 1)
  kPageSprite5C = 0x5C,  // word
  kPageScreen = 0x5E,    // word: screen position bytes
  kPageFlags = 0x6C,     // word: flag word
  kPagePointX = 0x8C,    // word: a pitch point of the page
  kPagePointY = 0x8E,    // word
};

// Pages the situations name.
constexpr uint16_t kMarkerEnd = 0x0A00;     // the markers are the pages $0500-$0900
constexpr uint16_t kTeam1Mate = 0x0A00;     // the page type 5's kind 1 restarts with
constexpr uint16_t kTeam2Restart = 0x1800;  // the page type 4's kind 1 restarts with
constexpr uint16_t kPageStep = 0x0100;

// Match types and kinds.
constexpr uint16_t kTimedType = 5;
constexpr uint16_t kSelectType = 4;
constexpr uint16_t kGoalStop = 5;

// Banks of long accesses.
constexpr uint32_t kBank7E = 0x7E0000;
constexpr uint32_t kBank81 = 0x810000;
inline uint32_t wram7e(WramField f) { return kBank7E | f; }

// ROM tables of bank $81 (the data bank) that the kick-off reads.
constexpr uint16_t kStartTimers4 = 0xF7EB;   // 4 words by the type-4 kind
constexpr uint16_t kSecondTimers5 = 0xF7F3;  // 6 words by the type-5 kind
constexpr uint16_t kStartTimers5 = 0xF7FF;   // 6 words by the type-5 kind
constexpr uint16_t kKindFlags5 = 0xF80A;     // bit 15 of the word at + 4 x kind + variant
constexpr uint16_t kKindFlags4 = 0xF822;     // bit 15 of the word at + kind
constexpr uint16_t kLineupMasks5 = 0xF827;   // two words by 16 x kind + 4 x variant
constexpr uint16_t kSettings5 = 0xF887;      // a byte by 4 x kind + variant
constexpr uint16_t kLineupMasks4 = 0xF89F;   // two words by 4 x kind
constexpr uint16_t kMarkerPatterns = 0xF8AF; // an address by 2 x variant
constexpr uint16_t kRestartPoints = 0xF983;  // x and y words by 4 x variant
constexpr uint16_t kLayoutShifts = 0xF995;   // a y shift every 4 bytes by the layout
constexpr uint16_t kMarkerBox = 0xCFCB;      // the touch box around a marker
// The point lists of the situations.
constexpr uint16_t kListKind2Team1 = 0xF8DF;
constexpr uint16_t kListKind2Team2 = 0xF8E7;
constexpr uint16_t kListKind0Team2 = 0xF90B;
constexpr uint16_t kListOther1Team2 = 0xF913;
constexpr uint16_t kListKind3Team1 = 0xF91F;
constexpr uint16_t kListKind3Team2 = 0xF92B;
constexpr uint16_t kListOther3Team1 = 0xF937;
constexpr uint16_t kListOther3Team2 = 0xF93B;

// Kind tables in bank $0C, each right after the jump that reads it (the
// frame step's lies after its handlers' code).
constexpr uint16_t kStopHandlers = 0xAAAF;  // 4 words: the type-4 stoppage handlers
constexpr uint16_t kPlayKinds4 = 0xAB2B;    // 4 words: all the empty step
constexpr uint16_t kPlayKinds5 = 0xAB3C;    // 6 words: the type-5 kind routines
constexpr uint16_t kSetups4 = 0xABFE;       // 4 words: the type-4 situations
constexpr uint16_t kSetups5 = 0xAC2C;       // 6 words: the type-5 situations

// Direct-page scratch of the kick-off steps and the result record.
enum Scratch : uint8_t {
  kDpMask = 0x00,      // word: the mask being shifted
  kDpMaskHi = 0x01,
  kDpMask2 = 0x02,     // word: team 2's mask while team 1 is done
  kDpSlots = 0x04,     // byte: slots left
  kDpTenths = 0x00,    // word: the tenths counted
  kDpSteps = 0x02,     // word: min_sec steps left
  kDpFraction = 0x08,  // word: the clock's fraction
  kDpFracHi = 0x09,
  kDpMinSec = 0x0A,    // word: the clock's min_sec
  kDpHundredths = 0x18, // word: clock 1's tenths and hundredths
};
// Absolute scratch words of the placements (read whatever D is).
constexpr uint16_t kShiftX = 0x0000;
constexpr uint16_t kShiftY = 0x0002;
constexpr uint16_t kPatternPtr = 0x0008;

}  // namespace bank0c_steps
