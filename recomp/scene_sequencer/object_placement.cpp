// Placement handlers of bank $83 for the secondary objects: the
// player-change placement $83:F222, the special match types' object pair
// ($83:F2EB ball test, $83:F323 set-up) and the restart set-up jump
// $83:F36D with its two placements of the object at $04A0. Their 8-bit
// entries run the bytes read with one-byte immediates up to the high byte
// of the first 16-bit operand and hand over there.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_passes/match_passes_wram_b.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/scene_sequencer/object_handlers.h"
#include "recomp/scene_sequencer/scene_sequencer_wram.h"
#include "recomp/special_matches/special_matches_wram.h"
#include "runtime/core/kit.h"

using namespace object_handlers;
using namespace scene_sequencer_wram;

namespace {

// One field f exchanged between the player page in X and the object in D:
// LDY f,X; LDA f; STA f,X; STY f.
void swap_with_page(CpuState *cpu, uint8_t f) {
  rk_ldy_at(cpu, rk_ea_absx(cpu, f));
  rk_lda_at(cpu, rk_ea_dp(cpu, f));
  rk_sta_at(cpu, rk_ea_absx(cpu, f));
  rk_sty_at(cpu, rk_ea_dp(cpu, f));
}

// $83:F222 body: the entry point (team 1 64 units short of half length,
// team 2 32 beyond it, the pitch width + 8 across), the outgoing player's
// page from the slot byte +$3C swapped with the object, then the object's
// direction towards the entry point and a team-mate page. The slot byte is
// trusted, as the game does: a slot above 10 names a page beyond the side.
uint32_t change_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F222, 4 + 2 + 3 + 4 + 4 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
  if (cpu->flag_m) RK_HAND_OVER(0x83F228);  // ADC #$08: the high byte follows
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecTargetY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecPitchY));
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kChangeObject1);
  if (cpu->flag_z) {
    RK_BLOCK(0x03F233, 3 + 3 + 3);
    rk_lda(cpu, kFirstPlayerPage);
    rk_ldx(cpu, 0xFFC0);
    rk_branch_taken(cpu);  // BRA $F241
  } else {
    rk_branch_taken(cpu);  // BNE $F23B
    RK_BLOCK(0x03F23B, 3 + 3);
    rk_lda(cpu, kTeam2FirstPage);
    rk_ldx(cpu, 0x0020);
  }
  RK_BLOCK(0x03F241, 4 + 2 + 2 + 5 + 4 + 4 + 2 + 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecTeamBase));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecTargetX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecPitchX));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kSecPitchY));
  RK_JSL_RET(0xF24F, kCallee_80E19B, 5 + 5 + 4 + 3 + 2 + 4 + 4 + 2 + 3 + 6 + 4 * (6 + 4 + 6 + 5) + 8);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecSlotWord));
  rk_and_imm(cpu, 0xFF00);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kSecTeamBase));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecPlayerPage));
  rk_tax(cpu);
  rk_lda(cpu, 0xB80E);
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x006A));
  swap_with_page(cpu, kSecX);
  swap_with_page(cpu, kSecY);
  swap_with_page(cpu, kSecPitchX);
  swap_with_page(cpu, kSecPitchY);
  RK_JSL_RET(0xF290, kCallee_80F43D, 8);
  RK_JSL_RET(0xF294, kCallee_80DE35, 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecDirection));
  RK_JSL_RET(0xF29A, kCallee_80DD80, 8);
  RK_JSL_RET(0xF29E, kCallee_83DC5D, 7 + 3 + 4 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kSecCounter));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecChangeWait));
  RK_RTL(0x03F2A9);
}

// $83:F2EB body: with play word 5 and the ball at or past half length, the
// pitch position of the object at $06A0 and, with the ball less than 20
// units across from it, both objects' sprite words $0C00 and the attempt
// value 50.
uint32_t ball_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F2EB, 4 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_m) RK_HAND_OVER(0x83F2EF);  // CMP #$05: the high byte follows
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $F322
    RK_BLOCK(0x03F322, 6);
    RK_RTL(0x03F322);
  }
  RK_BLOCK(0x03F2F2, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $F322
    RK_BLOCK(0x03F322, 6);
    RK_RTL(0x03F322);
  }
  RK_BLOCK(0x03F2FA, 4 + 3 + 2 + 8);
  rk_phd(cpu);
  rk_lda(cpu, kChangeObject1);
  rk_tcd(cpu);
  RK_JSL_RET(0xF2FF, kCallee_80DCA9, 5 + 2 + 4 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kSecPitchY));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0014));
  rk_cmp_m(cpu, cpu->a, 0x0028);
  if (!cpu->flag_c) {
    RK_BLOCK(0x03F312, 3 + 4 + 5 + 3 + 6);
    rk_lda(cpu, 0x0C00);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSecSprite));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPairSecondSprite));
    rk_lda(cpu, 0x0032);
    rk_sta_at(cpu, rk_ea_long(0x7E0000 | special_matches_wram::kAttemptValue));
  } else {
    rk_branch_taken(cpu);  // BCS $F321
  }
  RK_BLOCK(0x03F321, 5);
  rk_pld(cpu);
  RK_BLOCK(0x03F322, 6);
  RK_RTL(0x03F322);
}

// $83:F36D body: the placement by the stoppage kind, through the jump table
// $83:F375 read at each jump; a kind past the table's 15 entries goes
// wherever the cartridge's word there points, as the game does.
uint32_t restart_jump(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F36D, 5 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t target = rk_rd16(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | (uint16_t)(0xF375 + cpu->x)));
  static const RkTarget kPlacements[] = {kCallee_83F393, kCallee_83F3B2};
  RK_JMP_INDIRECT((uint32_t)cpu->pb << 16 | target, 0x03F372, kPlacements, 2);
}

// $83:F3AE: the long jump to the touchline placement of the object at
// $05A0, whose RTL returns to the caller of $83:F36D.
#define SIDE_PLACE()                                            \
  do {                                                          \
    RK_BLOCK(0x03F3AE, 4);                                      \
    RK_JML_CALLEE(0x80, kCallee_80D088, 0x80D088);              \
  } while (0)

}  // namespace

// $83:F222: the entry point (team 1 64 units short of half length, team 2 32
// beyond it, the pitch width + 8 across), the outgoing player's page from the
// slot byte +$3C swapped with the object, then the object's direction towards
// the entry point and a team-mate page.
RECOMP_ROUTINE(CODE_83F222_M0X0) { return change_place(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F222_M1X1) { return change_place(cpu, __func__); }

// $83:F2EB: with play word 5 and the ball at or past half length, the pitch
// position of the object at $06A0 and, with the ball less than 20 units across
// from it, both objects' sprite words $0C00 and the attempt value 50.
RECOMP_ROUTINE(CODE_83F2EB_M0X0) { return ball_test(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F2EB_M1X1) { return ball_test(cpu, __func__); }

// $83:F323: both objects of the special match types at the far goal line,
// across by the running counter's table word, heights -33 and -64.
RECOMP_ROUTINE(CODE_83F323_M0X0) {
  RK_ENTER(0x03F323, 4 + 3 + 2 + 3 + 4 + 3 + 4 + 5 + 5 + 3 + 2 + 5 + 2 + 5 + 2 + 8);
  rk_phd(cpu);
  rk_lda(cpu, kChangeObject1);
  rk_tcd(cpu);
  rk_lda(cpu, 0xEED9);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecSprite));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x000E);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPairAcross));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_tay(cpu);
  RK_JSL_RET(0xF344, kCallee_80E19B, 5 + 5 + 3 + 5 + 4 * (4 + 5) + 3 + 5 + 5 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_lda(cpu, 0xFFDF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSecHeight));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecSprite));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPairSecondSprite));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPairSecondX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPairSecondY));
  rk_lda(cpu, 0xFFC0);
  rk_sta_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTargetSprite2));
  rk_pld(cpu);
  RK_RTL(0x03F36C);
}

// $83:F323 with 8-bit registers: PHD, then LDA #$06A0, TCD, LDA #$EED9,
// STA $00 and LDA #$0600 read as LDA #$A0, ASL $5B, LDA #$D9, INC $0085,
// LDA #$00 and ASL $85; the $02 of STA $02 is a COP.
RECOMP_ROUTINE(CODE_83F323_M1X1) {
  RK_ENTER(0x03F323, 4 + 2 + 5 + 2 + 6 + 2 + 5);
  rk_phd(cpu);
  rk_lda(cpu, 0x00A0);
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x5B));
  rk_lda(cpu, 0x00D9);
  rk_inc_at(cpu, rk_ea_abs(cpu, 0x0085));
  rk_lda(cpu, 0x0000);
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x85));
  RK_HAND_OVER(0x83F331);
}

// $83:F36D: the placement by the stoppage kind, through the jump table $83:F375
// read at each jump.
RECOMP_ROUTINE(CODE_83F36D_M0X0) { return restart_jump(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F36D_M1X1) { return restart_jump(cpu, __func__); }

// $83:F393: the object at $04A0 by the restart quadrant: y 256, or -64 in
// the lower half across; x 320, or -64 in the far half.
RECOMP_ROUTINE(bank_03_F393_M0X0) {
  RK_ENTER(0x03F393, 3 + 3 + 4 + 2 + 2);
  rk_ldx(cpu, kPlaceObjectA);
  rk_ldy(cpu, 0x0100);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRestartQuadrant));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x03F39E, 3);
    rk_ldy(cpu, 0xFFC0);
  } else {
    rk_branch_taken(cpu);  // BCC $F3A1
  }
  RK_BLOCK(0x03F3A1, 5 + 3 + 2 + 2);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSecY));
  rk_ldy(cpu, 0x0140);
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x03F3A9, 3);
    rk_ldy(cpu, 0xFFC0);
  } else {
    rk_branch_taken(cpu);  // BCC $F3AC
  }
  RK_BLOCK(0x03F3AC, 5);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSecX));
  SIDE_PLACE();
}

// $83:F393 with 8-bit registers: LDX #$A0 and TSB $A0 (the high byte of
// LDX #$04A0 and the opcode of LDY).
RECOMP_ROUTINE(bank_03_F393_M1X1) {
  RK_ENTER(0x03F393, 2 + 5);
  rk_ldx(cpu, 0x00A0);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA0));
  RK_HAND_OVER(0x83F397);
}

// $83:F3B2: the object at $04A0 at x 32, y 64, then the touchline
// placement through $83:F3AE.
RECOMP_ROUTINE(bank_03_F3B2_M0X0) {
  RK_ENTER(0x03F3B2, 3 + 3 + 5 + 3 + 5 + 3);
  rk_ldx(cpu, kPlaceObjectA);
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSecX));
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSecY));
  rk_branch_taken(cpu);  // BRA $F3AE
  SIDE_PLACE();
}

// $83:F3B2 with 8-bit registers: LDX #$A0, TSB $A9, the bytes of LDA #$0020
// and STA $08,X as JSR $9500, then PHP and LDA #$40.
RECOMP_ROUTINE(bank_03_F3B2_M1X1) {
  RK_ENTER(0x03F3B2, 2 + 5 + 6);
  rk_ldx(cpu, 0x00A0);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA9));
  RK_JSR(0xF3B6, kCallee_839500);
  if (!cpu->flag_m) RK_HAND_OVER(0x83F3B9);  // LDA #$40 reads otherwise
  RK_BLOCK(0x03F3B9, 3 + 2);
  rk_php(cpu);
  rk_lda(cpu, 0x0040);
  RK_HAND_OVER(0x83F3BC);
}
