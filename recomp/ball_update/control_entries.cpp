// Four entries between the controller set-up and the player switch that the
// dispatch table holds only for 8-bit registers. The first three are 16-bit
// routines on a controller record (X) and the player it steers (D); read with
// 8-bit registers their bytes run a few instructions and meet the high byte
// of a 16-bit immediate or the middle of the game's code, where the
// interpreter goes on. The fourth is a lone RTI inside the game's code.
#include "recomp/ball_update/ball_cycle.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"                  // kPadOffset: the controller record in use
#include "recomp/modes/modes_wram.h"                            // kModeFrames
#include "recomp/team_presentation/team_presentation_wram.h"   // kMatchWordA8
#include "runtime/core/kit.h"

namespace {

// Player page fields (D-relative) and controller record fields (X-relative).
constexpr uint8_t kDpPlayerTeam = 0x9A;     // the TeamRecord page of the steered player
constexpr uint8_t kDpPlayerC9 = 0xC9;       // the player byte the automatic switch shifts
constexpr uint16_t kRecordIndex = 0x0010;   // the record's pad index
constexpr uint16_t kRecordButtons = 0x0012; // the pad's buttons this frame
constexpr uint16_t kPreviousPage = 0x0000;  // the switch's saved page (scratch word $0000)

// $83:81BB / $83:81CD: Y = the team byte, then the team's word +$A8 decides.
void team_word(CpuState *cpu) {
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpPlayerTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kMatchWordA8));
}

}  // namespace

// $83:81BB with 8-bit registers: return when the team's byte is 0, else test
// the buttons against $10; the immediate's high byte is where the
// interpreter goes on.
RECOMP_ROUTINE(CODE_8381BB_M1X1) {
  RK_ENTER(0x0381BB, 3 + 4 + 2);
  team_word(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x0381C2, 6);
    RK_RTL(0x81C2);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0381C3, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRecordButtons));
  rk_bit_imm(cpu, 0x10);
  RK_HAND_OVER(0x8381C8);
}

// $83:81CD with 8-bit registers: a non-zero team byte tests the buttons
// against $20; a zero one starts the automatic switch's opening as 8-bit
// code reads it: the low byte of D to $0000, Y = 0, ASL of D+$C9.
RECOMP_ROUTINE(CODE_8381CD_M1X1) {
  RK_ENTER(0x0381CD, 3 + 4 + 2);
  team_word(cpu);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0381D4, 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kRecordButtons));
    rk_bit_imm(cpu, 0x20);
    RK_HAND_OVER(0x8381D9);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0381F0, 2 + 4 + 2 + 5);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPreviousPage));
  rk_ldy(cpu, 0x00);
  const RkEa shifted = rk_ea_dp(cpu, kDpPlayerC9);
  rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
  RK_HAND_OVER(0x8381F8);
}

// $83:8414 with 8-bit registers: X = the record in use, A = (its index plus
// the frame counter) AND 3; the mask's high byte is where the interpreter
// goes on.
RECOMP_ROUTINE(CODE_838414_M1X1) {
  RK_ENTER(0x038414, 4 + 4 + 2 + 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
  rk_lda_at(cpu, rk_ea_absx(cpu, kRecordIndex));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, 0x03);
  RK_HAND_OVER(0x838420);
}

// $83:8500: a single RTI inside the game's code, reached only by an 8-bit
// reading of $83:DCB0 that calls it with JSR. The RTI pulls the status and
// goes to the address it pulls (not a return to the caller): the
// interpreter runs it.
RECOMP_ROUTINE(bank_03_8500_M1X1) { RK_ENTER_HAND_OVER(0x038500); }
