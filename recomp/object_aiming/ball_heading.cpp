// The heading of the ball's motion (the ball's own, or that of the player
// who restarts play), the side number of the page at D, the clear of the
// follower records and the scratch saves that begin two routines the
// interpreter runs.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/aim_path.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_path;

constexpr uint32_t kBrkCycles = 8;       // an immediate's high byte where the interpreter goes on
constexpr uint16_t kSavedWord = kPadRaw;  // $0010, borrowed as a scratch word

// $80:EB91 / $80:EBC1 body with 8-bit registers: STA $0010, TDC, PHA (the
// page's low byte), LDA #$00; the interpreter goes on at `resume` with the
// byte still pushed.
uint32_t save_word(CpuState *cpu, const char *name, uint32_t entry, uint32_t resume) {
  const uint32_t body = 4 + 2 + 3 + 2 + kBrkCycles;
  RK_ENTER_AS(name, entry, entry == 0x00EBBF ? 3 + body : body);
  if (entry == 0x00EBBF) rk_lda_at(cpu, rk_ea_dp(cpu, kPathPoseTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSavedWord));
  rk_tdc(cpu);
  rk_pha(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(resume);
}

}  // namespace

namespace {

// $80:EB5B body: the heading of the ball's motion: $0452 with nobody named
// in $00A6; else that player's +$58 while bit 15 of his +$60 is set, or the
// table byte of his facing. With 8-bit registers $00A6's low byte (zero for
// every page) gives the low byte of $0452 with B kept; a non-zero byte runs
// AND #$00, a BRA to $80:EB37 (EOR [$EB]) and a BRA into the motion step's
// product tail, read from AND ($8A,X) at $80:EAE1.
uint32_t heading(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00EB5B, 4 + w + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00EB76, 4 + w + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
    RK_RTL(0xEB79);
  }
  RK_BLOCK(0x00EB60, 5 + w + 2 + w + 2 + (cpu->flag_m ? 1 : 0));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPathHolderStatus));
  rk_and_imm(cpu, 0x8000);  // AND #$00 with an 8-bit accumulator
  if (cpu->flag_m) {
    rk_branch_taken(cpu);  // BRA $EB37: AND's high byte
    RK_BLOCK(0x00EB37, 7 + 3);
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpindl(cpu, kPathStrayEB))));
    rk_branch_taken(cpu);
    RK_BLOCK(0x00EAE1, 7 + 4 + 4 + 3 + 5 + 2 + 4 + 6);
    rk_and_at(cpu, rk_ea_dpxind(cpu, kPathStray8A));
    AIM_STEP_PRODUCT_TAIL();
  }
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00EB72, 6 + 6);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPathHolderHeading));
    RK_RTL(0xEB75);
  }
  RK_BLOCK(0x00EB68, 6 + 6 + 3 + 6);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kPathHolderFacing));
  rk_lda_at(cpu, rk_ea_absy(cpu, kFacingHeadings));
  rk_and_imm(cpu, 0x00FF);
  RK_RTL(0xEB71);
}

}  // namespace

// $80:EB5B: the heading word of the ball's motion.
RECOMP_ROUTINE(CODE_80EB5B_M0X0) { return heading(cpu, __func__); }
RECOMP_ROUTINE(CODE_80EB5B_M1X1) { return heading(cpu, __func__); }

// $80:EB7A with 8-bit registers: STZ clears $00D2's low byte; CMP #$00 and
// a BPL whose offset is BCC's opcode. With bit 7 of D's low byte clear the
// branch goes to XBA at $80:EB12 and on into the motion step at $80:EABB,
// where TCS loads S from A (D's bytes swapped) and the step's RTL at
// $80:EAF1 returns through the bytes there; otherwise ORA $EE,S, CMP ($00)
// and RTL.
RECOMP_ROUTINE(CODE_80EB7A_M1X1) {
  RK_ENTER(0x00EB7A, 4 + 2 + 2 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSideNumber));
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, 0x00);
  if (cpu->flag_n) {
    RK_BLOCK(0x00EB82, 4 + 5 + 6);
    rk_ora_at(cpu, rk_ea_sr(cpu, kPathStrayEE));
    rk_cmp_at(cpu, rk_ea_dpind(cpu, kPathStray00));
    RK_RTL(0xEB86);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00EB12, 3 + 3);
  rk_xba(cpu);
  rk_branch_taken(cpu);
  RK_BLOCK(0x00EABB, 2 + 7 + 4 + 4 + 4 + 4 + 2 + 4 + 2);
  rk_tcs(cpu);
  rk_and_at(cpu, rk_ea_dpxind(cpu, kPathStrayEB));
  AIM_STEP_FROM_HIGH_STORE();
}

// $80:EB87: the first words of the three follower records cleared (one
// byte each with an 8-bit accumulator: the low bytes).
RECOMP_ROUTINE(CODE_80EB87_M1X1) {
  RK_ENTER(0x00EB87, 4 + 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot1));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot3));
  RK_RTL(0xEB90);
}

// $80:EB91: A saved in $0010 and D's low byte pushed; the interpreter goes on.
RECOMP_ROUTINE(CODE_80EB91_M1X1) { return save_word(cpu, __func__, 0x00EB91, 0x80EB98); }
// $80:EBBF: the same with A = +$76.
RECOMP_ROUTINE(CODE_80EBBF_M1X1) { return save_word(cpu, __func__, 0x00EBBF, 0x80EBC8); }
// $80:EBC1: the same as $80:EB91, going on at $80:EBC8.
RECOMP_ROUTINE(CODE_80EBC1_M1X1) { return save_word(cpu, __func__, 0x00EBC1, 0x80EBC8); }
