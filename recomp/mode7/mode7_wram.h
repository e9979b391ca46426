// Work RAM of the Mode 7 screens and the cycling match set-up: the flag
// bytes of the indexed screen task, the VRAM task slots, the panel
// sequence's wait flag that a task handler clears, the ball-position sound
// cues and the demonstration match.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/common/wram.h"
#include "port/wram/ball_update.h"  // the line-table pointers $1C80-$1C86

namespace mode7_wram {

constexpr WramField kTaskFlagA = 0x146A;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr WramField kTaskWord = 0x146C;       // byte compared with $7E:D44A
constexpr WramField kTaskFlagB = 0x149C;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr uint32_t kTaskWordMatch = 0x7ED44A;  // byte the task word is compared with

// The VRAM task slots: three 16-byte records from $1E70, named by their
// address in X and reached as D + X + field (other headers name the words
// of the first two slots for their own use).
constexpr uint16_t kFirstTaskSlot = 0x1E70;
constexpr uint16_t kTaskSlotsEnd = 0x1EA0;  // one past the third slot
constexpr uint16_t kTaskSlotSize = 0x0010;
constexpr uint8_t kSlotHandler = 0x00;   // word: 0 free; handler number, bit 15 pausable
constexpr uint8_t kSlotParam = 0x02;     // word: address in bank $A4 of the task's data
constexpr uint8_t kSlotPasses = 0x04;    // word: passes of a transfer script
constexpr uint8_t kSlotIndex = 0x06;     // word: byte offset of the next script or list word
constexpr uint8_t kSlotDelay = 0x08;     // word: frames to the script's next step
constexpr uint32_t kTaskHandlerTable = 0xA4B82B;  // handler addresses in bank $A4, number 1 first
constexpr uint8_t kDpTaskSlot = 0xFC;    // direct page: the slot the runner is on
constexpr uint8_t kDpTaskData = 0x00;    // direct page: handler address, then script or list address
constexpr uint8_t kDpRecordHead = 0x02;  // direct page: word 0 of the record being queued
constexpr WramField kPanelWait = 0x15A2;  // word: the score panel waits while non-zero

// ---- The competition table's best-of rows -----------------------------------------------------
// Scratch words of the row writers in low work RAM (through the data bank),
// cleared by the scratch clear $A4:AE8C.
constexpr uint16_t kBestIndex = 0x0008;      // word: the index i of the list writers
constexpr uint16_t kBestPosition = 0x000A;   // word: the list position j
constexpr uint16_t kBestCount = 0x0010;      // word: the count of i (the player rows: i itself)
constexpr uint16_t kBestTotal = 0x0012;      // word: all the team's entries of the list
constexpr uint16_t kBestLength = 0x0014;     // word: the list length n
constexpr uint16_t kPlayerRowBase1 = 0x0018; // word: team 1's row offset in the player rows
constexpr uint16_t kPlayerRowBase2 = 0x001A; // word: team 2's
constexpr uint32_t kPlayerRows = 0x7EE000;   // 20 bytes per list number

// ---- The team colour blocks and the row moves --------------------------------------------------
constexpr WramField kTeam1ColourBlock = 0xE348;  // bank $7E: team 1's 16 colour bytes
constexpr WramField kTeam2ColourBlock = 0xE358;  // bank $7E: team 2's
constexpr uint8_t kTeamNumberField = 0xA0;        // word: team number x 2
constexpr uint8_t kTeamControlField = 0xA4;       // word: bit 3 takes the second colours
constexpr uint16_t kSecondColours = 0x0008;
constexpr uint32_t kFirstColourPointers = 0x82827A;   // word per team number x 2: address in bank $89
constexpr uint32_t kSecondColourPointers = 0x8282D0;
constexpr uint16_t kRowSources = 0xEB14;        // word per row offset (data bank): bank-$7E source
constexpr uint16_t kRowDestinations = 0xEB34;   // word per row offset: bank-$7E destination
constexpr uint16_t kCopyTeamPages = 0xEB0C;     // byte per Y (data bank): the 32-byte copy's team page
constexpr uint16_t kCopyDestinations = 0xEB24;  // byte per Y: its destination
constexpr uint16_t kCopyColourWords = 0xEB2C;   // byte per Y: the address handed to $8B:D151
constexpr uint16_t kRowsAsked = 0x0002;         // a switch word asking for its team's two row moves

// ---- The indexed screen task -------------------------------------------------------------------
// Fields of the task record at D.
enum IndexedTaskField : uint8_t {
  kTaskCounters = 0x1C,   // byte per index (2i): the counters of steps 6 and 7
  kTaskIndex = 0x22,      // byte: the current index i
  kTaskCount = 0x30,      // word: counted up when the required set is marked
  kTaskKeySound = 0x40,   // byte: the key sound's pointer (low byte)
  kTaskLimit = 0x42,      // byte: the counters run 0 to limit - 1
  kTaskKeyChoice = 0x44,  // byte: index into the byte table $EB53 of step 1
};
// Tables of the data bank, read as bytes.
constexpr uint16_t kTaskKeySounds = 0xD8ED;   // per 2i: the key sound's pointer byte
constexpr uint16_t kTaskIndexMasks = 0x810A;  // per 2i: the index's bits in the flag bytes
constexpr uint16_t kTaskRequired = 0xDCF1;    // per set index: the bits step 0 waits for
constexpr uint16_t kTaskKeyChoices = 0xEB53;  // per D+$44: bit 0 tested by step 1
constexpr uint32_t kTaskSteps = 0xA4BE66;     // the step routines' addresses, 2i

// ---- The Mode 7 shadow -------------------------------------------------------------------------
// The ball-position sound cues: the zone last cued (0-2; $FFFF after the
// reset). The end cue $17CC and the end whose halfway check is pending
// $14D0 are named by the game modes (kMatchSoundSide, kMatchSoundStep).
constexpr WramField kBallZone = 0x17BE;
constexpr uint8_t kDpZone = 0x00;      // direct page: the zone the step builds up
constexpr uint8_t kDpBoundary = 0x10;  // direct page: a boundary moved by the hysteresis
// The cue tables, read through the data bank (words; index L = the base layout).
constexpr uint16_t kEndMarkTable = 0xEA92;      // 4L: high-end mark, low-end mark
constexpr uint16_t kZoneMarkTable = 0xEAB2;     // 8L: low near, low far, high far, high near
constexpr uint16_t kZoneCueSounds = 0xEAF2;     // 2 x zone
constexpr uint16_t kEndCueSounds = 0xEAF8;      // 2 x (end cue - 1)
constexpr uint16_t kStadiumCueSounds = 0xEAFC;  // 2L

// The demonstration match: the number of the next one (0-7; 8 and up count
// as 0), which picks its pairing and its base layout. (The team-record
// words $0DE2/$0EE2 that its set-up clears are named by the special match
// types.)
constexpr WramField kDemoMatchCounter = 0x1FF8;
constexpr uint16_t kPairingTable = 0xEA72;  // data bank: {team 1 word, team 2 word} per demonstration

// The Mode 7 shadow: the matrix words, the enable word and the parameters
// of the matrix step and the line tables (M7SEL $1EC6 and M7X $1ED0 are
// named with the front-end screens that write them).
constexpr WramField kMode7Enable = 0x1C60;     // word: 0 off, 1 whole-screen matrix, other: line tables
constexpr WramField kMode7LineState = 0x1C62;  // word: line-table state 0-2
constexpr WramField kMode7ScaleH = 0x1C6E;     // word: horizontal scale, 2 x (word + $80) / 256
constexpr WramField kMode7ScaleV = 0x1C70;     // word: vertical scale, the same unit
constexpr WramField kMode7LastLine = 0x1C72;   // word: the line the tables end at
constexpr WramField kMode7NextLine = 0x1C74;   // word: the next line the line step computes
// The line tables keep their two bases and the current line's two entry
// addresses, all in bank $7E, in the words $1C80-$1C86, which hold the
// goal's y limits in a match: the words are named with the ball update
// (kGoalFrameYLow, kGoalMouthYLow, kGoalMouthYHigh, kGoalFrameYHigh,
// port/wram/ball_update.h).
constexpr WramField kMode7A = 0x1EC8;          // word: M7A, signed 8.8
constexpr WramField kMode7B = 0x1ECA;          // word: M7B
constexpr WramField kMode7C = 0x1ECC;          // word: M7C
constexpr WramField kMode7D = 0x1ECE;          // word: M7D
constexpr WramField kMode7CentreY = 0x1ED2;    // word: M7Y, the rotation centre's line
constexpr WramField kMode7Angle = 0x1ED4;      // word: rotation angle, 512 to the turn
constexpr WramField kMode7Tilt = 0x1EDA;       // word: tilt angle of the line tables
constexpr WramField kHdmaTableCopy = 0xEF20;   // bank $7E: copy of the table selector after a flip
constexpr uint32_t kMode7StateTable = 0xA4B4FC;  // three state addresses in bank $A4
// Sine magnitudes, one byte per angle step read as the low byte of a word:
// the sine of n at $8C:CD01 + 2n, the cosine at $8C:CE01 + 2n.
constexpr uint32_t kSineBytes = 0x8CCD01;
constexpr uint32_t kCosineBytes = 0x8CCE01;
// The two halves of the line tables: table 1 (M7A, M7B) and table 2
// (M7C, M7D) of each, by bit 0 of the selector $7E:EF00.
constexpr uint16_t kLineTable1Odd = 0xEF40, kLineTable2Odd = 0xF740;
constexpr uint16_t kLineTable1Even = 0xF340, kLineTable2Even = 0xFB40;
// Direct-page scratch of the term pair and the line step (D = $0000).
enum Mode7Scratch : uint8_t {
  kM7Product = 0x00,    // products and quotients of the arithmetic routines
  kM7Middle = 0x01,     // their bits 8-23
  kM7Budget = 0x06,     // lines left in this call
  kM7Scale = 0x08,      // the doubled scale, |h| in the line step
  kM7TiltCos = 0x0A,    // cosine term of the pair; cb / 2 in the line step
  kM7TiltSin = 0x0C,    // sb
  kM7Sign = 0x0E,       // sign of the scale (first 2a in the line step)
  kM7SinA = 0x10,       // sa
  kM7SinANeg = 0x12,    // 1: the sine of a is negative
  kM7CosA = 0x14,       // ca
  kM7CosANeg = 0x16,    // 1: the cosine of a is negative
  kM7LineSigns = 0x18,  // sign flags of the line
  kM7LineScale = 0x1A,  // sign of d, then the line's scale
  kM7Distance = 0x1C,   // |d|
  kM7Line = 0x1E,       // the current line
};

}  // namespace mode7_wram
