// The ball-line check of every match frame ($A4:A2C0) and its pieces: the
// reference y from the ball's y ($A4:A3D6, also for the kick-off through
// $A4:A3CA), the ball's x in the team's direction ($A4:A50C), the line word
// $11FE with its mirror into the team's +$E8 ($A4:A4FB/$A4:A4FE, by long
// call $A4:A4F7) and the line reset to the halfway line ($A4:A38D). The
// check alternates the teams by the frame counter and leaves D on the team
// page it chose.
#include "recomp/ball_line_and_screens/ball_line_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// ADC #n / SBC #n at the accumulator's width.
void adc_imm(CpuState *cpu, uint16_t v) { rk_set_am(cpu, rk_adc_m(cpu, cpu->a, v)); }
void sbc_imm(CpuState *cpu, uint16_t v) { rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, v)); }
// CPY abs at the index width.
void cpy_abs(CpuState *cpu, uint16_t addr) { rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, addr))); }

// $A4:A2C0 body. With 8-bit registers the bytes read alike up to the second
// carry test, where the interpreter goes on ($A4:A2C9).
uint32_t line_check(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A2C0, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kModeFrames));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x24A2C5, 5 + 5);
    rk_push16(cpu, kTeam1Page);  // PEA $0D00; PLD
    rk_pld(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  if (cpu->flag_m) RK_HAND_OVER(0xA4A2C9);
  RK_BLOCK(0x24A2C9, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24A2CB, 5 + 5 + 6);
    rk_push16(cpu, kTeam2Page);  // PEA $0E00; PLD
    rk_pld(cpu);
    RK_JSR(0xA2CF, kCallee_A4A3D6);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A2D2, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kLineSearchTypes);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24A2DA, 6);
    RK_JSR(0xA2DA, kCallee_A4A439);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A2DD, 6);
  RK_JSR_RET(0xA2DD, kCallee_A4A50C, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamPageWord76));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    RK_BLOCK(0x24A2E7, 5 + 3 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWord19DC));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A2F0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, kLineCopyFrames);
  if (cpu->flag_z) {
    RK_BLOCK(0x24A2F8, 5 + 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTeamIdleCopy));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A2FD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  if (!cpu->flag_z) {
    // $00C2 non-zero: the table, while this team holds the ball's player.
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A363, 5 + 2);
    rk_bit_at(cpu, rk_ea_dp(cpu, kTeamHoldsBall));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto mirror;
    }
    RK_BLOCK(0x24A367, 2 + 2 + 6);
    rk_asl_a(cpu);
    rk_tax(cpu);
    {
      // JMP ($A36A,X): the target word is read from the program bank at
      // each dispatch; entry 0 is the jump's own operand and an index past
      // entry 14 takes the code bytes after the table.
      static const RkTarget kTargets[] = {kCallee_A4A38D};
      const uint16_t target = rk_rd16(cpu, rk_ea_long(0xA40000u | (uint16_t)(kLineDispatchTable + cpu->x)));
      RK_JMP_INDIRECT(0xA40000u | target, 0x24A369, kTargets, 1);
    }
  }
  RK_BLOCK(0x24A302, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    // No player recorded: nothing more while a phase is pending.
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A34D, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto clear;
    }
    RK_BLOCK(0x24A352, 6);
    RK_RTL(0xA352);
  }
  RK_BLOCK(0x24A307, 7 + 7 + 2 + 5 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTeamCheckCount));
  rk_asl_at(cpu, rk_ea_dp(cpu, kTeamHoldsBall));
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_absx(cpu, kLinePageTeam));
  if (!cpu->flag_z) {
    // The player is of the other team: bit 15 of +$A3 back to 0.
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A353, 2 + 7);
    rk_clc(cpu);
    rk_ror_at(cpu, rk_ea_dp(cpu, kTeamHoldsBall));
    goto mirror;
  }
  RK_BLOCK(0x24A311, 2 + 7 + 5 + 2);
  rk_sec(cpu);
  rk_ror_at(cpu, rk_ea_dp(cpu, kTeamHoldsBall));
  rk_bit_at(cpu, rk_ea_abs(cpu, kAimByte11F9));
  if (cpu->flag_n) {
    RK_BLOCK(0x24A319, 3);
    RK_JMP_CALLEE(kCallee_A4A38D, 0xA4A38D);  // the clock stands: the line reset
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A31C, 5 + 5 + 2 + 2);
  // The line follows the ball's x on the side the player's flag names.
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageSide));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24A325, 5 + 2);
    cpy_abs(cpu, kKickoffHalfLength);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto at_x;
    }
    RK_BLOCK(0x24A32A, 2 + 2 + 3 + 5 + 2);
    rk_tya(cpu);
    rk_clc(cpu);
    adc_imm(cpu, kLineTrackSpan);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto store;
    }
    RK_BLOCK(0x24A334, 3);
    rk_branch_taken(cpu);
    goto keep;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A336, 5 + 2);
  cpy_abs(cpu, kKickoffHalfLength);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto at_x;
  }
  RK_BLOCK(0x24A33B, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto at_x;
  }
  RK_BLOCK(0x24A33D, 2 + 2 + 3 + 5 + 2);
  rk_tya(cpu);
  rk_sec(cpu);
  sbc_imm(cpu, kLineTrackSpan);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto store;
  }
keep:
  RK_BLOCK(0x24A347, 6);
  RK_RTL(0xA347);
at_x:
  RK_BLOCK(0x24A348, 2);
  rk_tya(cpu);
store:
  RK_BLOCK(0x24A349, 6);
  RK_JSR_RET(0xA349, kCallee_A4A4FB, 6);
  RK_RTL(0xA34C);
mirror:
  RK_BLOCK(0x24A356, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  RK_JSR(0xA359, kCallee_A4A4FB);
clear:
  RK_BLOCK(0x24A35C, 4 + 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamLineF4));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamCheckCount));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamLineFC));
  RK_RTL(0xA362);
}

// $A4:A38D body. With 8-bit registers LDX #$00 leaves the immediate's high
// byte to open ORA ($A5,X), LDY $30, ORA $A2,S and a $00; the interpreter
// goes on at $A4:A396.
uint32_t line_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A38D, 3 + 4 + 2);
  if (cpu->flag_m) {
    rk_ldx(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xA5));
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x30));
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xA2));
    RK_HAND_OVER(0xA4A396);
  }
  rk_ldx(cpu, kLineResetStep);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamDirection));
  if (!cpu->flag_n) {
    RK_BLOCK(0x24A394, 3);
    rk_ldx(cpu, (uint16_t)-kLineResetStep);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A397, 2 + 2 + 5 + 6);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  RK_JSR_RET(0xA39C, kCallee_A4A4FB, 6);
  RK_RTL(0xA39F);
}

// $A4:A3CA body: the reference y with D on team 1's page, then A = 0 and
// D = 0. With 8-bit registers LDA #$00 ends at $A4:A3D3, where the
// interpreter goes on.
uint32_t kickoff_ref_y(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A3CA, 5 + 5 + 6);
  rk_push16(cpu, kTeam1Page);  // PEA $0D00; PLD
  rk_pld(cpu);
  RK_JSR_RET(0xA3CE, kCallee_A4A3D6, 3 + 2 + 6);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0xA4A3D3);
  }
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xA3D5);
}

// $A4:A3D6 body: $12D6 from the ball's y against the y-lines $12C6-$12CC.
uint32_t ref_y(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A3D6, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kYMidM192));
  if (cpu->flag_n) {
    // Below the lower outer line.
    RK_BLOCK(0x24A3DE, 5 + 2 + 3 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    rk_sec(cpu);
    sbc_imm(cpu, kLineRefYStep);
    rk_branch_taken(cpu);
    goto store;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A3E7, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kYMidM128));
  if (cpu->flag_n) {
    // The lower transition band: stored while below the pitch width.
    RK_BLOCK(0x24A3EC, 2 + 5 + 2 + 5 + 5 + 2);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kYMidM128));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto store;
    }
    RK_BLOCK(0x24A3F9, 3);
    rk_branch_taken(cpu);
    goto done;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A3FB, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kYMidP128));
  if (cpu->flag_n) {
    // The central band.
    RK_BLOCK(0x24A400, 5 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    rk_branch_taken(cpu);
    goto store;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A405, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kYMidP192));
  if (cpu->flag_n) {
    // The upper transition band: stored while not below the pitch width.
    RK_BLOCK(0x24A40A, 2 + 5 + 2 + 5 + 5 + 2);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kYMidP128));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto store;
    }
    RK_BLOCK(0x24A417, 3);
    rk_branch_taken(cpu);
    goto done;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A419, 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_clc(cpu);
  adc_imm(cpu, kLineRefYStep);
store:
  RK_BLOCK(0x24A420, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kZoneLineY));
done:
  RK_BLOCK(0x24A423, 6);
  RK_RTS(0xA423);
}

// $A4:A439 body: on frames 2-7 of every eight it runs on into the search
// $A4:A442, whose RTS then returns for it.
uint32_t search_gate(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A439, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, kLineSearchFrames);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_A4A442, 0xA4A442);
  }
  RK_BLOCK(0x24A441, 6);
  RK_RTS(0xA441);
}

// $A4:A4F7 body: the mirror by long call.
uint32_t mirror_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A4F7, 6);
  RK_JSR_RET(0xA4F7, kCallee_A4A4FE, 6);
  RK_RTL(0xA4FA);
}

// $A4:A4FB body: $11FE := A, then on into the mirror.
uint32_t line_store(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A4FB, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  RK_JMP_CALLEE(kCallee_A4A4FE, 0xA4A4FE);
}

// $A4:A4FE body: +$E8 := A, or the pitch length less $11FE for a team that
// defends the far end. The test reads X at the index width, so with 8-bit
// index registers it sees bit 7 of +$A4.
uint32_t line_mirror(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A4FE, 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTeamDirection));
  if (cpu->flag_n) {
    RK_BLOCK(0x24A502, 5 + 2 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A509, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamLineFromGoal));
  RK_RTS(0xA50B);
}

// $A4:A50C body: +$FA := the ball's (or the probe's) x from the team's goal
// line.
uint32_t ball_from_goal(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A50C, 3 + 5 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbeFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A514, 3);
    rk_ldx(cpu, kMoveProbePage);  // while the probe flag is set
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A517, 4 + 2);
  rk_bit_at(cpu, rk_ea_dp(cpu, kTeamDirection));
  if (cpu->flag_n) {
    RK_BLOCK(0x24A51B, 5 + 2 + 6 + 4 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_absx(cpu, kLinePageX));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTeamBallFromGoal));
    RK_RTS(0xA524);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A525, 6 + 4 + 6);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamBallFromGoal));
  RK_RTS(0xA52A);
}

}  // namespace

// $A4:A2C0: the ball-line check of one match frame.
RECOMP_ROUTINE(CODE_A4A2C0_M0X0) { return line_check(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A2C0_M1X1) { return line_check(cpu, __func__); }

// $A4:A38D: the line word reset to the halfway line, $100 towards the team's goal.
RECOMP_ROUTINE(CODE_A4A38D_M0X0) { return line_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A38D_M1X1) { return line_reset(cpu, __func__); }

// $A4:A3CA: the reference y for the kick-off.
RECOMP_ROUTINE(CODE_A4A3CA_M0X0) { return kickoff_ref_y(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A3CA_M1X1) { return kickoff_ref_y(cpu, __func__); }

// $A4:A3D6: the reference y from the ball's y.
RECOMP_ROUTINE(bank_24_A3D6_M0X0) { return ref_y(cpu, __func__); }

// $A4:A439: the gate of the per-frame offside-line search.
RECOMP_ROUTINE(bank_24_A439_M0X0) { return search_gate(cpu, __func__); }

// $A4:A4F7: the line word mirrored into the team's +$E8, by long call.
RECOMP_ROUTINE(CODE_A4A4F7_M0X0) { return mirror_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A4F7_M0X1) { return mirror_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A4F7_M1X1) { return mirror_long(cpu, __func__); }

// $A4:A4FB: a new line word, mirrored into the team's +$E8.
RECOMP_ROUTINE(bank_24_A4FB_M0X0) { return line_store(cpu, __func__); }

// $A4:A4FE: the line word measured from the team's goal line into +$E8.
RECOMP_ROUTINE(bank_24_A4FE_M0X0) { return line_mirror(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A4FE_M0X1) { return line_mirror(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A4FE_M1X1) { return line_mirror(cpu, __func__); }

// $A4:A50C: the ball's x from the team's goal line into +$FA.
RECOMP_ROUTINE(bank_24_A50C_M0X0) { return ball_from_goal(cpu, __func__); }
