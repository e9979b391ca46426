// Entries of the stretch $80:CFA7-$80:D43F that the game only reaches with
// 8-bit registers: each runs the 16-bit code's bytes as an 8-bit decoding
// yields them (one-byte immediates, byte loads and stores) up to a return
// or to where the interpreter takes over.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"  // kIdleSum ($0078)
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

namespace {

// $80:D047 / $80:D058 body: the box test $80:D978 on the page that
// $00A4 OR $00A6 names (its high byte is B); $80:D047 first pushes P.
uint32_t box_entry(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, entry == 0xD047 ? 4 + 4 + 2 + 4 + 2 + 3 + 2 : 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  rk_ora_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  rk_tay(cpu);
  if (entry == 0xD047) {
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageStatus));
    rk_bit_imm(cpu, 0x00);  // Z = 1
    rk_php(cpu);
    rk_branch_taken(cpu);  // BEQ at $80:D054, always taken
  }
  RK_BLOCK(0x00D05F, 4 + 2 + 2 + 8);
  rk_phd(cpu);
  rk_tya(cpu);
  rk_tcd(cpu);
  RK_JSL_RET_WIDTHS(0xD062, kCallee_80D978, 1, 1, 2 + 2 + 5 + 2);
  rk_tdc(cpu);
  rk_tay(cpu);  // the low byte of the page tested
  rk_pld(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00D06B, 4 + 2);  // inside
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_and_imm(cpu, 0x0F);
    RK_HAND_OVER(0x80D070);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00D073, 4 + 2 + 3 + 2);  // outside
  rk_lda_at(cpu, rk_ea_absy(cpu, kin_motion::kPageFacing));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kObjWork42))));
  rk_and_imm(cpu, 0x07);
  RK_HAND_OVER(0x80D07B);
}

// $80:D42F / $80:D435 body: the byte +$44 := 1 or 0, then $12AC and $12AE
// cleared.
uint32_t flag_entry(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, entry == 0xD42F ? 4 + 6 + 3 : 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjWork44));
  if (entry == 0xD42F) {
    rk_inc_at(cpu, rk_ea_dp(cpu, kObjWork44));
    rk_branch_taken(cpu);  // BRA $80:D437
  }
  RK_BLOCK(0x00D437, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineCount1));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineCount2));
  rk_lda(cpu, 0x03);
  RK_HAND_OVER(0x80D43F);
}

}  // namespace

// $80:CFA7: a pitch point from the tables DB:$CCDE/$CCE0 into the target
// words, for a negative pitch-y byte; then two instructions at $80:CF60.
RECOMP_ROUTINE(CODE_80CFA7_M1X1) {
  RK_ENTER(0x00CFA7, 4 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x00CFAE, 2 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CFB0, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchY));
  if (!cpu->flag_n) {
    RK_BLOCK(0x00CFB4, 2);
    rk_cmp_m(cpu, cpu->a, 0xE0);
    RK_HAND_OVER(0x80CFB6);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00CFBA, 2 + 2 + 2 + 2 + 4 + 2 + 4 + 3 + 4 + 2 + 2 + 4 + 2);
  rk_tya(cpu);  // Y = 4 x Y (8-bit)
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointTableY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointTableX));
  if (cpu->flag_c) {
    RK_BLOCK(0x00CFD1, 2 + 4);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kPitchLength));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CFD5, 3 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetX));
  rk_lda(cpu, 0x90);
  rk_branch_taken(cpu);  // BMI $80:CF60: N = 1
  RK_BLOCK(0x00CF60, 2 + 6 + 2 + 2);
  rk_sec(cpu);
  rk_sta_at(cpu, rk_ea_dpxind(cpu, kObjPointer87));
  rk_tax(cpu);
  rk_lda(cpu, 0x9F);
  RK_HAND_OVER(0x80CF66);
}

// $80:D047: push P, then the box test on the restart page ($80:D058's tail).
RECOMP_ROUTINE(CODE_80D047_M1X1) { return box_entry(cpu, __func__, 0xD047); }
// $80:D058: the box test on the page that $00A4 OR $00A6 names.
RECOMP_ROUTINE(CODE_80D058_M1X1) { return box_entry(cpu, __func__, 0xD058); }

// $80:D0CF: the aim direction from the goal line to the move probe or the
// ball, mixed with the direction to the ball by the team's byte.
RECOMP_ROUTINE(CODE_80D0CF_M1X1) {
  RK_ENTER(0x00D0CF, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbeFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00D0D4, 4 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchX));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
    if (!cpu->flag_c) {
      RK_BLOCK(0x00D0DC, 8);
      RK_JSL_RET_WIDTHS(0xD0DC, kCallee_80D732, 1, 1, 2 + 3 + 4 + 2);
      rk_tax(cpu);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kObjTeam));
      rk_lda_at(cpu, rk_ea_absy(cpu, kTeamBytesBE));
      if (!cpu->flag_n) {
        RK_BLOCK(0x00D0E8, 2 + 3);
        rk_txa(cpu);
        rk_branch_taken(cpu);  // BRA $80:D11E
        goto mask;
      }
      rk_branch_taken(cpu);
      RK_BLOCK(0x00D0EB, 3 + 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kObjBallDir));
      rk_ldy_at(cpu, rk_ea_abs(cpu, kBallAim));
      if (!cpu->flag_n) {
        rk_branch_taken(cpu);
        goto keep;
      }
      RK_BLOCK(0x00D0F2, 2 + 2 + 3 + 2 + 2 + 2);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_adc_at(cpu, rk_ea_dp(cpu, kObjBallDir));
      rk_lsr_a(cpu);
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x08));
      RK_HAND_OVER(0x80D0FA);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00D119, 8);
  RK_JSL(0xD119, kCallee_80D73E);
  RK_WIDTH_GUARD(1, 1, 0x80D11D);
keep:
  RK_BLOCK(0x00D11D, 2);
  rk_tax(cpu);
mask:
  RK_BLOCK(0x00D11E, 2);
  rk_and_imm(cpu, 0x1F);
  RK_HAND_OVER(0x80D120);
}

// $80:D1C3: the page's low byte into +$40, the team's byte $00D4,Y into
// +$44, then a byte of the table DB:$9AEB.
RECOMP_ROUTINE(CODE_80D1C3_M1X1) {
  RK_ENTER(0x00D1C3, 2 + 3 + 3 + 4 + 3 + 4 + 2 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjWork40));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamBytesD4));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjWork44));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamBytesA6));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowTable));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80D1D6);
}

// $80:D220: push D and keep its low byte in $0002.
RECOMP_ROUTINE(CODE_80D220_M1X1) {
  RK_ENTER(0x00D220, 4 + 2 + 4 + 2);
  rk_phd(cpu);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPageLowCell));
  rk_lda(cpu, 0x0A);
  RK_HAND_OVER(0x80D227);
}

// $80:D33F: the page's low byte into +$40, X := 0, A |= the byte +$E4, then
// RTI: the flags (M and X included) come from the stack.
RECOMP_ROUTINE(CODE_80D33F_M1X1) {
  RK_ENTER(0x00D33F, 2 + 3 + 2 + 3 + 7);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjWork40));
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, kObjTopE4));
  RK_RTI();
}

// $80:D3AB: the low nibble of the byte +$86.
RECOMP_ROUTINE(CODE_80D3AB_M1X1) {
  RK_ENTER(0x00D3AB, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjAngleWord));
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x80D3AF);
}

// $80:D3D9: three candidate pages (the one in $00D8, then $00C0,Y and
// $00D8,Y); the first that passes its tests and has bit 7 of $006D,X clear
// ends the routine; with none the interpreter goes on at $80:D41A.
RECOMP_ROUTINE(CODE_80D3D9_M1X1) {
  RK_ENTER(0x00D3D9, 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCandidatePage));
  if (cpu->flag_z) goto second_taken;
  RK_BLOCK(0x00D3DE, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
  if (cpu->flag_z) goto second_taken;
  RK_BLOCK(0x00D3E3, 2 + 4 + 2);
  rk_tya(cpu);
  rk_cmp_at(cpu, rk_ea_absx(cpu, kPageTeam));
  if (!cpu->flag_z) goto second_taken;
  RK_BLOCK(0x00D3E9, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCandidatePage));
  if (cpu->flag_z) goto second_taken;
  RK_BLOCK(0x00D3EF, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageFlagsHigh));
  if (!cpu->flag_n) goto found_taken;
  goto second;
second_taken:
  rk_branch_taken(cpu);
second:
  RK_BLOCK(0x00D3F4, 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPickBytesC0));
  if (cpu->flag_z) goto third_taken;
  RK_BLOCK(0x00D3F9, 2 + 4 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
  if (cpu->flag_z) goto third_taken;
  RK_BLOCK(0x00D3FF, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageFlagsHigh));
  if (!cpu->flag_n) goto found_taken;
  goto third;
third_taken:
  rk_branch_taken(cpu);
third:
  RK_BLOCK(0x00D404, 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPickBytesD8));
  if (cpu->flag_z) goto none_taken;
  RK_BLOCK(0x00D409, 2 + 4 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
  if (cpu->flag_z) goto none_taken;
  RK_BLOCK(0x00D40F, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageFlagsHigh));
  if (!cpu->flag_n) goto found_taken;
  goto none;
none_taken:
  rk_branch_taken(cpu);
none:
  RK_BLOCK(0x00D414, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamBytesD4));
  rk_tax(cpu);
  rk_ldy(cpu, 0x0A);
  RK_HAND_OVER(0x80D41A);
found_taken:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00D42E, 6);
  RK_RTL(0xD42E);
}

// $80:D42F: the byte +$44 := 1, $12AC and $12AE cleared.
RECOMP_ROUTINE(CODE_80D42F_M1X1) { return flag_entry(cpu, __func__, 0xD42F); }
// $80:D435: the byte +$44 := 0, $12AC and $12AE cleared.
RECOMP_ROUTINE(CODE_80D435_M1X1) { return flag_entry(cpu, __func__, 0xD435); }
