// The panel, row and palette-copy helpers, the closing step with the
// match-ending setter, and the small set-up steps of bank $A4: the
// cartridge addresses, operands and direct-page offsets they use. Work-RAM
// cells are named in the owners' headers (recomp/kickoff/kickoff_wram.h for
// this subsystem's own).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "runtime/core/cpu.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/modes/modes_wram.h"

// The routines of these files (the tests call them by name).
uint32_t CODE_A4C065_M0X0(CpuState *cpu);
uint32_t CODE_A4C065_M1X1(CpuState *cpu);
uint32_t CODE_A4C1CA_M1X1(CpuState *cpu);
uint32_t CODE_A4C1FE_M1X1(CpuState *cpu);
uint32_t CODE_A4C3F2_M1X1(CpuState *cpu);
uint32_t CODE_A4C473_M1X1(CpuState *cpu);
uint32_t CODE_A4C4C0_M1X1(CpuState *cpu);
uint32_t CODE_A4C4F4_M1X1(CpuState *cpu);
uint32_t CODE_A4C5CA_M1X1(CpuState *cpu);
uint32_t bank_24_CBA4_M1X1(CpuState *cpu);
uint32_t CODE_A4D10E_M1X1(CpuState *cpu);
uint32_t bank_24_D1C1_M0X1(CpuState *cpu);
uint32_t CODE_A4D29A_M1X1(CpuState *cpu);
uint32_t CODE_A4D2E5_M1X1(CpuState *cpu);
uint32_t CODE_A4D2EA_M1X1(CpuState *cpu);
uint32_t CODE_A4D2F4_M1X1(CpuState *cpu);
uint32_t CODE_A4D32B_M1X1(CpuState *cpu);
uint32_t CODE_A4D335_M1X1(CpuState *cpu);
uint32_t CODE_A4D991_M0X0(CpuState *cpu);
uint32_t CODE_A4D991_M1X1(CpuState *cpu);
uint32_t bank_24_DA3A_M0X0(CpuState *cpu);
uint32_t CODE_A4DA8E_M0X0(CpuState *cpu);
uint32_t CODE_A4DA8E_M1X1(CpuState *cpu);
uint32_t bank_24_DAC0_M0X0(CpuState *cpu);
uint32_t bank_24_DAC0_M1X1(CpuState *cpu);
uint32_t bank_24_E022_M1X1(CpuState *cpu);
uint32_t CODE_A4E026_M1X1(CpuState *cpu);
uint32_t CODE_A4E02D_M0X0(CpuState *cpu);
uint32_t CODE_A4E02D_M1X1(CpuState *cpu);
uint32_t CODE_A4E032_M1X1(CpuState *cpu);
uint32_t bank_24_F680_M1X1(CpuState *cpu);

namespace kickoff_helpers {

// ---- Panel, row and palette-copy helpers ----

// PEA $8100 then PLB twice: DB := $00, then $81.
constexpr uint16_t kColourCopyBankWord = 0x8100;
// Cell parameters the cell steps leave in their caller's data bank.
constexpr uint16_t kCellValue = 0x0000;    // DB:$0000
constexpr uint16_t kCellColumn = 0x0018;   // DB:$0018
// The bank numbers the two cell set-ups load into A.
constexpr uint8_t kCellBankC = 0x0C;
constexpr uint8_t kCellBank7 = 0x07;
// Direct-page fields of the screen record a row or panel step runs on.
enum RowRecord : uint8_t {
  kDpRowFlag = 0x42,    // 0: the row has six cells, else eight
  kDpLimitCopy = 0x44,  // the campaign byte $167C
  kDpRowCells = 0x46,   // eight cell values, two bytes apart
  kDpPanelIndex = 0x14,
  kDpPanelNumber = 0x24,
};
// The position bytes of the row: $70 for every cell but the sixth ($6F).
constexpr uint8_t kRowPosition = 0x70;
// The set index that the set-index test compares with.
constexpr uint8_t kSetIndexSplit = 0x04;
// Panel-line tables: a byte per number index in bank $82, and the
// position bytes and field offsets of the data bank.
constexpr uint32_t kPanelNumberBytes = 0x82FB59;
constexpr uint16_t kPanelPositions = 0xEBA9;
constexpr uint16_t kPanelFields = 0xEBA6;
constexpr uint16_t kPanelNumberAttr = 0x20D3;  // A for the number printer
// The text call: its scratch word in the data bank, its direct-page
// parameters (D = 0) and the text pointer table in bank $82.
constexpr uint16_t kTextScratch = 0x0006;
enum TextCall : uint8_t {
  kDpTextColumn = 0x18,
  kDpTextRow = 0x1C,
  kDpTextPointer = 0x1E,
};
constexpr uint32_t kTextPointers = 0x82FB13;
constexpr uint16_t kTextKind = 0x0007;
// The bit of the campaign kind byte that the side tests read.
constexpr uint8_t kCompKindSideBit = 0x02;

// ---- Closing step and match-ending setter ----

// The game modes the closing step requests.
enum NextMode : uint16_t {
  kModeResults = 0x0001,
  kModeWithWord = 0x000B,  // with the word passed in $1408
  kModeEvent = 0x0010,
  kModeEnd = 0x0012,
  kModeType1 = 0x0013,
  kModeNextSituation = 0x001B,
};
// The queued set-up kinds and the period the decision tests.
constexpr uint16_t kQueuedKindRestart6 = 0x0006;
constexpr uint16_t kQueuedKindNewPeriod = 0x0009;
constexpr uint16_t kLastPeriod = 0x0003;
constexpr uint16_t kWordForKind6 = 0x0009;  // $1408 with mode 11 after kind 6
// Bits of the restart flags word $12F6.
constexpr uint16_t kRestartFlagsEvent = 0x2000;
constexpr uint16_t kRestartFlagsTeams = 0x0002;
// Bit 14 of the team records' +$D0.
constexpr uint16_t kTeamEndingBit = 0x4000;
// Match types.
constexpr uint16_t kFirstSpecialType = 0x0004;
constexpr uint16_t kSecondSpecialType = 0x0005;
// Bit 12 of $7E:DE07.
constexpr uint16_t kCompetitionResumeBit = 0x1000;
// Long addresses in bank $7E read or written by the closing step.
constexpr uint32_t kMatchExitWordLong = 0x7E0000u | kMatchExitWord;
constexpr uint32_t kCloseOptionWordLong = 0x7E0000u | kCloseOptionWord;
constexpr uint32_t kCompetitionWordLong = 0x7E0000u | kCompetitionWord;
constexpr uint32_t kSavedTeam1WordA8Long = 0x7E0000u | kSavedTeam1WordA8;
// The 8-bit reading's SBC long,X over the two stores of $FFFF.
constexpr uint32_t kClosing8BitOperand1 = 0x1E6C8D;
constexpr uint32_t kClosing8BitOperand2 = 0x1E6E8D;
// The match-ending setter: the game mode it compares with, the state it
// sets and its two countdowns.
constexpr uint16_t kEndingPlayMode = 0x0008;
constexpr uint16_t kEndingMatchType = 0x0003;
constexpr uint16_t kEndingCountdownShort = 0x0080;
constexpr uint16_t kEndingCountdownLong = 0x0100;

// ---- Small set-up steps ----

constexpr uint16_t kControlMoveBits = 0x800B;
constexpr uint32_t kSpecialSoundOnceLong = 0x7E0000u | kSpecialSoundOnce;
constexpr uint32_t kSpecialSituationLong = 0x7E0000u | kSpecialKind5;
// Palette scripts (bank $81) of the set-up.
constexpr uint16_t kScriptSetup = 0x8B7F;
constexpr uint16_t kScriptSpecial = 0x8FF8;
constexpr uint16_t kScriptSpecialFive = 0x9003;

}  // namespace kickoff_helpers
