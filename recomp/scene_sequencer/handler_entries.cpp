// The handler entries of bank $83 between $83:EB59 and $83:EFE9. The game
// reaches them only through computed jumps and long calls of interpreted
// code, with 8-bit registers: each runs its prefix of the 16-bit code, read
// with one-byte immediates, and hands the rest to the interpreter where its
// reading ends, or returns. With 16-bit registers they run interpreted.
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene_sequencer/object_handlers.h"
#include "recomp/scene_sequencer/scene_sequencer_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace object_handlers;
using namespace scene_sequencer_wram;

namespace {

// $83:EB59 / $83:EF87: the page's team byte, its record's byte +$C8, and
// the byte of low work RAM that one names.
uint32_t team_byte(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 3 + 5 + 2 + 5);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecC8));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  RK_HAND_OVER(entry + 9);
}

// $83:EDD7: the loop step of $83:EDEF and $83:EE1F (a block of both).
#define LOOP_STEP()                                                        \
  do {                                                                     \
    RK_BLOCK(0x03EDD7, 8);                                                 \
    RK_JSL_RET(0xEDD7, kCallee_83EE2E, 2);                                 \
    if (cpu->flag_c) {                                                     \
      rk_branch_taken(cpu); /* BCS $EDEB */                                \
      LOOP_NONE();                                                         \
    }                                                                      \
    RK_BLOCK(0x03EDDD, 4 + 8);                                             \
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageAt7E));                            \
    RK_JSL(0xEDE0, kCallee_80DE35);                                        \
    if (!cpu->flag_m) RK_HAND_OVER(0x83EDE4); /* EOR #$04 reads otherwise */ \
    RK_BLOCK(0x03EDE4, 2);                                                 \
    rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x04));                   \
    RK_HAND_OVER(0x83EDE6);                                                \
  } while (0)

// $83:EDEB: LDX #$0000 read as LDX #$00, where a callee may have left a
// 16-bit index: the interpreter reads it then.
#define LOOP_NONE()                                  \
  do {                                               \
    if (!cpu->flag_x) RK_HAND_OVER(0x83EDEB);        \
    RK_BLOCK(0x03EDEB, 2);                           \
    rk_ldx(cpu, 0x0000);                             \
    RK_HAND_OVER(0x83EDED);                          \
  } while (0)

// $83:EC54: the RTL of $83:EC1B, $83:EC26 and their tail.
#define SIDE_DONE()          \
  do {                       \
    RK_BLOCK(0x03EC54, 6);   \
    RK_RTL(0x03EC54);        \
  } while (0)

// $83:EC2B: the byte in A against the team record's byte +$9A; unequal,
// the ball's frame count and CMP #$18.
#define SIDE_TAIL()                                        \
  do {                                                     \
    RK_BLOCK(0x03EC2B, 3 + 5 + 2);                         \
    rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));              \
    rk_cmp_at(cpu, rk_ea_absy(cpu, kTeamRec9A));           \
    if (cpu->flag_z) {                                     \
      rk_branch_taken(cpu); /* BEQ $EC54 */                \
      SIDE_DONE();                                         \
    }                                                      \
    RK_BLOCK(0x03EC32, 4 + 2);                             \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallFrameCount));       \
    rk_cmp_m(cpu, cpu->a, 0x0018);                         \
    RK_HAND_OVER(0x83EC37);                                \
  } while (0)

// $83:EDEA: the RTL of the loop's entries.
#define LOOP_DONE()          \
  do {                       \
    RK_BLOCK(0x03EDEA, 6);   \
    RK_RTL(0x03EDEA);        \
  } while (0)

}  // namespace

// $83:EB59: a byte named by the team record of the page in D.
RECOMP_ROUTINE(CODE_83EB59_M1X1) { return team_byte(cpu, __func__, 0x83EB59); }

// $83:EF87: the same steps as $83:EB59.
RECOMP_ROUTINE(CODE_83EF87_M1X1) { return team_byte(cpu, __func__, 0x83EF87); }

// $83:EB85: with $00A8 zero LDA #$10; else the team record's byte +$A4
// and its bit 1.
RECOMP_ROUTINE(CODE_83EB85_M1X1) {
  RK_ENTER(0x03EB85, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EBBC
    RK_BLOCK(0x03EBBC, 2);
    rk_lda(cpu, 0x0010);
    RK_HAND_OVER(0x83EBBE);
  }
  RK_BLOCK(0x03EB8A, 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecA4));
  rk_bit_imm(cpu, 0x0002);
  RK_HAND_OVER(0x83EB91);
}

// $83:EBC2: the 8-bit reading of the flag clear and the table load:
// LDA #$00, TSB $14 (written back unchanged), ROR $3AAF, PEI ($7E), TAY
// and LDA $D06C,Y.
RECOMP_ROUTINE(CODE_83EBC2_M1X1) {
  RK_ENTER(0x03EBC2, 2 + 5 + 6 + 6 + 2 + 5);
  rk_lda(cpu, 0x0000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kScratch14));
  // $3AAF of the data bank decodes no register: the read answers with the
  // open-bus byte, the operand's high byte fetched just before.
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xEBC8));
  rk_ror_at(cpu, rk_ea_abs(cpu, 0x3AAF));
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x7E)));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0xD06C));
  RK_HAND_OVER(0x83EBCF);
}

// $83:EBE0: D against the page $00C8. Not equal: the bytes of the flag
// clear read as ORA ($1C,X) and two STZ; equal: the flag test's bytes up
// to an RTI.
RECOMP_ROUTINE(CODE_83EBE0_M1X1) {
  RK_ENTER(0x03EBE0, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03EBE6, 2 + 6 + 5 + 5);
    rk_lda(cpu, 0x0000);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x1C));
    rk_stz_at(cpu, rk_ea_absx(cpu, 0xAD04));
    rk_stz_at(cpu, rk_ea_absx(cpu, 0x8904));
    RK_HAND_OVER(0x83EBF0);
  }
  rk_branch_taken(cpu);  // BEQ $EBEC
  RK_BLOCK(0x03EBEC, 4 + 2 + 6 + 4 + 7 + 6 + 7);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags9E));
  rk_bit_imm(cpu, 0x0000);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xD0));
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xEBF5));  // open bus, as at $EBC6
  rk_ora_at(cpu, rk_ea_absx(cpu, 0x5B22));
  rk_inc_at(cpu, rk_ea_absx(cpu, 0x9098));
  rk_ora_at(cpu, rk_ea_dpindly(cpu, 0xA5));
  RK_RTI();
}

// $83:EC1B: the foul-keep byte against the team record's byte +$9A, when
// bit 7 is clear and +$4C holds a page.
RECOMP_ROUTINE(CODE_83EC1B_M1X1) {
  RK_ENTER(0x03EC1B, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFoulKeepFlag));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $EC54
    SIDE_DONE();
  }
  RK_BLOCK(0x03EC20, 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPage4C));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EC54
    SIDE_DONE();
  }
  RK_BLOCK(0x03EC24, 3);
  rk_branch_taken(cpu);  // BRA $EC2B
  SIDE_TAIL();
}

// $83:EC26: the caller's A against the team record's byte +$9A, when the
// candidate page $00D8 is set.
RECOMP_ROUTINE(CODE_83EC26_M1X1) {
  RK_ENTER(0x03EC26, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCandidatePage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EC54
    SIDE_DONE();
  }
  SIDE_TAIL();
}

// $83:ECA0: both teams' line-up words through $83:ECBA, with the data bank
// $7E and back. The 8-bit reading loads $90 and $A4 and ANDs bytes of bank
// $3E with them.
RECOMP_ROUTINE(CODE_83ECA0_M1X1) {
  RK_ENTER(0x03ECA0, 3 + 5 + 4 + 4 + 2 + 5 + 6);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda(cpu, 0x0090);
  rk_and_at(cpu, rk_ea_longx(cpu, 0x3E00A2));
  RK_JSR(0xECAC, kCallee_83ECBA);
  // The callee goes on in the interpreter: LDA #$A4 reads otherwise with a
  // 16-bit accumulator.
  if (!cpu->flag_m) RK_HAND_OVER(0x83ECAF);
  RK_BLOCK(0x03ECAF, 2 + 5 + 6);
  rk_lda(cpu, 0x00A4);
  rk_and_at(cpu, rk_ea_longx(cpu, 0x3EC8A2));
  RK_JSR_RET(0xECB5, kCallee_83ECBA, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x03ECB9);
}

// $83:ECBA: the team's word into +$04 and $0B added.
RECOMP_ROUTINE(bank_03_ECBA_M1X1) {
  RK_ENTER(0x03ECBA, 3 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch04));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000B));
  RK_HAND_OVER(0x83ECBF);
}

// $83:ED72: the team record's byte +$D4 into X, LDY #$0A.
RECOMP_ROUTINE(CODE_83ED72_M1X1) {
  RK_ENTER(0x03ED72, 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kTeamRecD4));
  rk_ldy(cpu, 0x000A);
  RK_HAND_OVER(0x83ED79);
}

// $83:EDEF: the team record's page byte +$C0 into X for the loop step,
// unless it is zero or D's low byte.
RECOMP_ROUTINE(CODE_83EDEF_M1X1) {
  RK_ENTER(0x03EDEF, 2 + 3 + 5 + 2);
  rk_tdc(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kTeamRecC0));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EDEA
    LOOP_DONE();
  }
  RK_BLOCK(0x03EDF7, 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecC0));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EDEA
    LOOP_DONE();
  }
  RK_BLOCK(0x03EDFC, 2 + 3);
  rk_tax(cpu);
  rk_branch_taken(cpu);  // BRA $EDD7
  LOOP_STEP();
}

// $83:EE1F: the team record's byte +$F4, the team-mate test $80:E408, then
// the loop step.
RECOMP_ROUTINE(CODE_83EE1F_M1X1) {
  RK_ENTER(0x03EE1F, 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecF4));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EDEA
    LOOP_DONE();
  }
  RK_BLOCK(0x03EE26, 8);
  RK_JSL_RET(0xEE26, kCallee_80E408, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $EDEB
    LOOP_NONE();
  }
  RK_BLOCK(0x03EE2C, 3);
  rk_branch_taken(cpu);  // BRA $EDD7
  LOOP_STEP();
}

// $83:EE2E: with $1E4A set, carry clear and return; else the page's byte
// +$7C and CMP #$60.
RECOMP_ROUTINE(CODE_83EE2E_M1X1) {
  RK_ENTER(0x03EE2E, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E4A));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $EE51
    RK_BLOCK(0x03EE51, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0x03EE52);
  }
  RK_BLOCK(0x03EE33, 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageAt7C));
  rk_cmp_m(cpu, cpu->a, 0x0060);
  RK_HAND_OVER(0x83EE38);
}

// $83:EE55: LDA #$03.
RECOMP_ROUTINE(CODE_83EE55_M1X1) {
  RK_ENTER(0x03EE55, 2);
  rk_lda(cpu, 0x0003);
  RK_HAND_OVER(0x83EE57);
}

// $83:EEC6: the restart quadrant doubled into Y, CMP #$04.
RECOMP_ROUTINE(CODE_83EEC6_M1X1) {
  RK_ENTER(0x03EEC6, 4 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0004);
  RK_HAND_OVER(0x83EECD);
}

// $83:EF16: the page's counter +$72 up by one, CMP #$80.
RECOMP_ROUTINE(CODE_83EF16_M1X1) {
  RK_ENTER(0x03EF16, 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kPageCount72));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageCount72));
  rk_cmp_m(cpu, cpu->a, 0x0080);
  RK_HAND_OVER(0x83EF1C);
}

// $83:EF42: the holder choice $85:F9CE, then the side offset's 8-bit
// reading: LDA #$F8, SBC $A9:0390,X, PHP.
RECOMP_ROUTINE(CODE_83EF42_M1X1) {
  RK_ENTER(0x03EF42, 8);
  RK_JSL(0xEF42, kCallee_85F9CE);
  // The callee may come back with a 16-bit accumulator: LDA #$F8 reads
  // otherwise then.
  if (!cpu->flag_m) RK_HAND_OVER(0x83EF46);
  RK_BLOCK(0x03EF46, 3 + 2 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lsr_a(cpu);
  rk_lda(cpu, 0x00F8);
  rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA90390));
  rk_php(cpu);
  RK_HAND_OVER(0x83EF50);
}

// $83:EF69: D's low byte into the restart set-up page, the wider side
// offset's 8-bit reading with its JSR $AA00, CLC and ADC #$80.
RECOMP_ROUTINE(CODE_83EF69_M1X1) {
  RK_ENTER(0x03EF69, 2 + 4 + 3 + 2 + 2 + 5 + 6);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lsr_a(cpu);
  rk_lda(cpu, 0x00E0);
  rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA90390));
  RK_JSR(0xEF76, kCallee_83AA00);
  if (!cpu->flag_m) RK_HAND_OVER(0x83EF79);  // ADC #$80 reads otherwise
  RK_BLOCK(0x03EF79, 2 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  RK_HAND_OVER(0x83EF7C);
}

// $83:EFE9: LDA #$C0.
RECOMP_ROUTINE(CODE_83EFE9_M1X1) {
  RK_ENTER(0x03EFE9, 2);
  rk_lda(cpu, 0x00C0);
  RK_HAND_OVER(0x83EFEB);
}
