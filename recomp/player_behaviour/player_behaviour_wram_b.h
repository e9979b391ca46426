// Work-RAM names of the outfield share of player behaviour (bank $84): the
// page fields, TeamRecord words and cartridge tables that the action starts,
// the target position, the run heading, the short handlers and the one-shot
// continuation use beyond player_behaviour_wram.h. Absolute cells come from
// the headers of the subsystems that own them.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"

namespace player_behaviour {

// Fields of a player's page (offsets from D) beyond the shared header's.
enum PlayerFieldB : uint8_t {
  kActiveHigh = 0x31,     // byte: high byte of `active`
  kTeamNumber = 0x57,     // byte: team number (read as a word and masked)
  kStatus = 0x60,         // word: action status
  kResumeAddress = 0x6A,  // word: one-shot continuation, bank $84 (0 = none)
  kWork82 = 0x82,         // word: cleared by the reference-point facing
  kOpponents = 0x88,      // word: the other team's TeamRecord page
  kRefY = 0x8E,           // word: reference y; its sign picks the touchline
  kSideByte = 0x9D,       // byte: bit 7 ends the side-bits handler at once
  kControl = 0x9E,        // word: bit 14 skips the central band
};

// `flags` bits of the reference-point facing.
constexpr uint16_t kFlagFacingChosen = 0x0010;
constexpr uint16_t kFlagKeepFacingA = 0x2000;
constexpr uint16_t kFlagKeepFacingB = 0x4000;
// `mode_bits`: the jump's mark.
constexpr uint16_t kModeJumpMark = 0x0100;

// TeamRecord words, read as $00xx,X or $00xx,Y with the record's page.
constexpr uint16_t kTeamLineMask = 0x00BE;   // ANDed with the team's selection byte
constexpr uint16_t kTeamOpponentB = 0x00C0;  // a page of an opposing player
constexpr uint16_t kTeamAheadOn = 0x00CC;    // non-zero enables the opponent test
constexpr uint16_t kTeamOpponentA = 0x00EC;  // a page of an opposing player (0: take +$C0)
constexpr uint16_t kTeamLineFar = 0x00FA;    // an x line of the target choice and the window tables
constexpr uint16_t kSideBitsBase = 0x00CF;   // byte read at $00CF + the team's low byte

// Cartridge tables in the data bank.
constexpr uint16_t kTurnSignTable = 0x9629;     // words by facing difference: bit 15 = turn by -1
constexpr uint16_t kDeviationTable = 0xC961;    // 16 bytes: the run heading's deviation
constexpr uint16_t kLineSelection = 0xCA69;     // bytes by team number / 2
constexpr uint16_t kAheadWindow = 0xCFCB;       // the box record of the opponent test
constexpr uint16_t kAheadOffsetsNear = 0xD007;  // 4-byte offset pairs by heading
constexpr uint16_t kAheadOffsetsFar = 0xD027;   // the same past the line $01C0
constexpr uint16_t kBallOffsetsA = 0xC89F;      // ball offsets of the restart start's first animation
constexpr uint16_t kBallOffsetsB = 0xC8A7;      // ... and of its second
// Bank $84.
constexpr uint32_t kHandlerCaseTable = 0x84D1EE;  // words: case k at +2k (entry 0 is the jump's operand)

}  // namespace player_behaviour

struct CpuState;
// The routines of the outfield share.
uint32_t bank_04_A36D_M0X0(CpuState *cpu);
uint32_t bank_04_A3AB_M0X0(CpuState *cpu);
uint32_t bank_04_A3B5_M0X0(CpuState *cpu);
uint32_t bank_04_A3EB_M0X0(CpuState *cpu);
uint32_t bank_04_A430_M0X0(CpuState *cpu);
uint32_t bank_04_A736_M0X0(CpuState *cpu);
uint32_t bank_04_A76F_M0X0(CpuState *cpu);
uint32_t bank_04_A7C3_M0X0(CpuState *cpu);
uint32_t bank_04_9C7F_M0X0(CpuState *cpu);
uint32_t bank_04_C820_M0X0(CpuState *cpu);
uint32_t CODE_84CB59_M1X1(CpuState *cpu);
uint32_t CODE_84CB60_M1X1(CpuState *cpu);
uint32_t bank_04_C85D_M0X0(CpuState *cpu);
uint32_t bank_04_CBE9_M1X1(CpuState *cpu);
uint32_t bank_04_D1EB_M1X1(CpuState *cpu);
uint32_t bank_04_D1EE_M1X1(CpuState *cpu);
uint32_t bank_04_E043_M1X1(CpuState *cpu);
uint32_t bank_04_C5CE_M0X0(CpuState *cpu);
uint32_t bank_04_C631_M0X0(CpuState *cpu);
uint32_t bank_04_C67D_M0X0(CpuState *cpu);
uint32_t bank_04_E94E_M0X0(CpuState *cpu);
uint32_t bank_04_BC2D_M0X0(CpuState *cpu);
uint32_t bank_04_B9D7_M0X0(CpuState *cpu);
uint32_t bank_04_BC6F_M0X0(CpuState *cpu);
uint32_t bank_04_BC91_M0X0(CpuState *cpu);
uint32_t bank_04_C197_M0X0(CpuState *cpu);

// A native entry whose whole routine is cartridge code that runs in the
// interpreter inside this frame (`pc24` its 24-bit address): the prologue,
// then the scoped bridge from the entry, whose result is the routine's.
#define RK_ENTER_SCOPED(pc24)                                                                      \
  static RecompAuditRef rk_audit_;                                                                 \
  RkFrame rk_f_;                                                                                   \
  uint32_t rk_code_ = 0;                                                                           \
  if (rk_prologue(cpu, &rk_f_, __func__, (pc24)&0x7FFFFF, &rk_code_, &rk_audit_)) return rk_code_; \
  rk_leave(&rk_f_);                                                                                \
  return bridge_scoped(cpu, (pc24), (pc24)&0xFFFF, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2)
