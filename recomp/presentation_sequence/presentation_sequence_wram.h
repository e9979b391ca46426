// Work RAM of the match situations, the presentation sequence of top-level
// state 1 and the competition tasks of bank $0B. Most of the words these
// routines use are named by their owners and taken from there:
//   $0034 step number               kernel_wram::kTopStep
//   $19A0 wave phase, fraction      kernel_wram::kModeWorkArea (the area's first word)
//   $19A2 wave phase, integer       team_presentation_wram::kSeriesPause
//   $19B0 delay or pass counter     team_presentation_wram::kSeriesRowWord
//   $19B2, $19B4, $19B8             kickoff_wram::kRestartWord19B2/19B4/19B8
//   $19B6 skip flag                 kernel_wram::kStartRequestFlag
//   $19C0 sequence countdown        kickoff_wram::kPlayWord19C0
//   $7E:EF00 half written next      front_end_mode_screens_wram::kHdmaTableHalf
//   $7E:E52A situation number       front_end_mode_screens_wram::kSituationIndex
//   $1EB4-$1EDE window and colour-math shadows   kernel_wram::kShadow...
// The names below are the ones no other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/presentation_sequence.h"
#include "port/wram/ball_states.h"  // kBallPage

namespace presentation_sequence_wram {

// The palette sequence beside the object trio: fields +$16 and +$1A of the
// record at $0540.
constexpr WramField kPaletteSeqCountdown = 0x0556;  // word: frames to the next palette script
constexpr WramField kPaletteSeqEntry = 0x055A;      // word: number of the current sequence entry

// The presentation objects: 64-byte records from the ball's page on
// (kBallPage, $0400), and their fields.
constexpr uint16_t kObjectSize = 0x0040;
enum PresentationObjectField : uint8_t {
  kObjDisplay = 0x00,    // word: display pointer, 0 hides
  kObjAttribute = 0x02,  // word: attribute word
  kObjWord04 = 0x04,
  kObjXFrac = 0x06,
  kObjX = 0x08,
  kObjYFrac = 0x0A,
  kObjY = 0x0C,
  kObjTimer = 0x16,      // word: frames to the next animation frame
  kObjIndex = 0x1A,      // word: current animation frame
  kObjVxFrac = 0x22,
  kObjVx = 0x24,
  kObjVyFrac = 0x26,
  kObjVy = 0x28,
  kObjEntryDelay = 0x3E,
};
// The two closing objects of the closing picture: the one that blinks (its
// first word, the display pointer, cleared and set again) and its partner.
constexpr WramField kBlinkingObject = 0x0800;
constexpr WramField kPartnerObject = 0x0840;

// Direct-page scratch words of the wave computation, the list printer and
// the object loops (D = 0 while they run).
enum PresentationScratch : uint8_t {
  kDpJump = 0x00,     // the driver's jump word; the queue entry's source bank and VMAIN bits
  kDpCounter = 0x10,  // word: line, block or record counter
  kDpWork = 0x12,     // word: the quarter line, the block pointer or the next attribute word
};

// The wave band's double-buffered HDMA tables in bank $7E.
constexpr uint16_t kWaveTableA = 0xEF10;  // written while the selector byte is non-zero
constexpr uint16_t kWaveTableB = 0xF010;  // written while it is zero
constexpr uint16_t kWaveLines = 0x0050;   // band lines with an edge of their own
constexpr uint16_t kWaveStartPhase = 0x0004;
constexpr uint16_t kWaveEndPhase = 0x00E8;

// ROM tables of the sequence: in bank $0B, and in the data bank ($81 while
// the frame code runs).
constexpr uint32_t kStepTable = 0x8BD199;     // eighteen step addresses
constexpr uint16_t kWindowEntryD934 = 0xD934; // the set-up step's window settings
constexpr uint16_t kTrioDelays = 0xF50E;      // byte per trio record
constexpr uint16_t kTrioStarts = 0xF511;      // word x, word y per trio record
constexpr uint16_t kTrioFrames = 0xF51D;      // word display pointer, word duration per frame
constexpr uint16_t kPaletteSequence = 0xF54B; // word script, word duration per entry
constexpr uint16_t kMotionTable = 0xF56F;     // 8-byte placement entries

// ---- Competition screens ----------------------------------------------------------------
constexpr WramField kCompPickByte = 0xE322;      // bank $7E, byte: copied into the task by $0B:BF46

}  // namespace presentation_sequence_wram
