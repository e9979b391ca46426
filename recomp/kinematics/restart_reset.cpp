// The action reset of the restart player (the page in $00A6): its height
// word cleared and action 0 given through the action setter, with D on that
// page for the call and the caller's D back afterwards. $80:D9F7 resets it
// when bit 8 of its status is set; $80:DA05 when it is not the page in D.
// With 8-bit registers both run as far as the high byte of LDA #$0000,
// where the interpreter goes on with the old D on the stack.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_flags.h"
#include "recomp/kinematics/kinematics_wram.h"

using namespace kin_flags;

namespace {

// The RTL at $80:DA1D.
#define RESET_RTL()          \
  do {                       \
    RK_BLOCK(0x00DA1D, 6);   \
    RK_RTL(0xDA1D);          \
  } while (0)

// From $80:DA10 with a 16-bit accumulator (X = the page): PHD; TXA; TCD;
// STZ $10; LDA #$0000; JSL $84:8544; PLD; RTL.
#define RESET_PAGE()                                              \
  do {                                                            \
    RK_BLOCK(0x00DA10, 4 + 2 + 2 + 4 + 3 + 8);                    \
    rk_phd(cpu);                                                  \
    rk_txa(cpu);                                                  \
    rk_tcd(cpu);                                                  \
    rk_stz_at(cpu, rk_ea_dp(cpu, kHeightWhole));                  \
    rk_lda(cpu, 0x0000);                                          \
    RK_JSL_RET(0xDA18, kCallee_848544, 5);                        \
    rk_pld(cpu);                                                  \
    RESET_RTL();                                                  \
  } while (0)

// From the BEQ at $80:DA09 with 8-bit registers: LDX $00A6; BEQ; PHD; TXA;
// TCD (D = B : the page's low byte); STZ $10; LDA #$00; then the BRK.
#define RESET_FROM_COMPARE_M1()                                   \
  do {                                                            \
    if (cpu->flag_z) {                                            \
      rk_branch_taken(cpu);                                       \
      RESET_RTL();                                                \
    }                                                             \
    RK_BLOCK(0x00DA0B, 4 + 2);                                    \
    rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));               \
    if (cpu->flag_z) {                                            \
      rk_branch_taken(cpu);                                       \
      RESET_RTL();                                                \
    }                                                             \
    RK_BLOCK(0x00DA10, 4 + 2 + 2 + 3 + 2 + 8);                    \
    rk_phd(cpu);                                                  \
    rk_txa(cpu);                                                  \
    rk_tcd(cpu);                                                  \
    rk_stz_at(cpu, rk_ea_dp(cpu, kHeightWhole));                  \
    rk_lda(cpu, 0x0000);                                          \
    RK_HAND_OVER(0x80DA17);                                       \
  } while (0)

// $80:D9F7 body. With 8-bit registers BIT #$0100 reads as BIT #$00, the
// BNE, RTL and TDC after it as ORA ($D0,X) and TSB $7B6B, and the code runs
// on into the compare of $80:DA05.
uint32_t reset_enabled(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D9F7, (cpu->flag_x ? 4 : 5) + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $DA1D: no restart player
    RESET_RTL();
  }
  if (cpu->flag_m) {
    RK_BLOCK(0x00D9FC, 4 + 2 + 6 + 6 + 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageStatus));
    rk_bit_imm(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xD0));
    rk_tsb_at(cpu, rk_ea_abs(cpu, 0x7B6B));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
    RESET_FROM_COMPARE_M1();
  }
  RK_BLOCK(0x00D9FC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageStatus));
  rk_bit_imm(cpu, kResetEnable);
  if (cpu->flag_z) {
    RK_BLOCK(0x00DA04, 6);  // bit 8 clear
    RK_RTL(0xDA04);
  }
  rk_branch_taken(cpu);  // BNE $DA10
  RESET_PAGE();
}

}  // namespace

// $80:D9F7: resets the player who restarts play when that player's status bit 8
// is set.
RECOMP_ROUTINE(CODE_80D9F7_M0X0) { return reset_enabled(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D9F7_M0X1) { return reset_enabled(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D9F7_M1X1) { return reset_enabled(cpu, __func__); }

// $80:DA05 with 8-bit registers: the reset when the low byte of D differs
// from the restart player's and that is not 0.
RECOMP_ROUTINE(CODE_80DA05_M1X1) {
  RK_ENTER(0x00DA05, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  RESET_FROM_COMPARE_M1();
}
