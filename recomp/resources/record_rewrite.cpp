// The resource record rewrite: a resource load followed by the rewrite of
// the two tile-map areas $7F:8000 and $7F:A000. Every 32-byte block whose
// first word M is $FF00 or more becomes the 16 words at the long pointer
// $7F:base + (M << 5), each row of four mirrored: the order reversed and
// the horizontal-flip bit (bit 14) inverted. The pointer's sum carries
// into the bank byte as the 65816's [dp],Y does.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"

namespace {

constexpr uint32_t kAreaBank = 0x7F0000;

// TXA; CLC; ADC #step; TAX.
void advance_x(CpuState *cpu, uint16_t step) {
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, step));
  rk_tax(cpu);
}

// $80:B48B: load the list at X, then rewrite both areas.
uint32_t load_rewrite(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m, x = cpu->flag_x;
  RK_ENTER_AS(name, 0x00B48B, 8);
  // The loader comes back with 16-bit registers after a load and with the
  // entry widths after a queued or dropped request; the bytes after the
  // call are read at the entry widths, else the interpreter reads them.
  RK_JSL_RET_WIDTHS(0xB48B, kCallee_80B527, m, x, 3 + 6);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x00);     // LDX #$00
    rk_branch_taken(cpu);  // BRA $B4B3
    RK_HAND_OVER(0x80B4B3);
  }
  rk_ldx(cpu, 0x8000);
  RK_JSR_RET(0xB492, kCallee_80B49C, 3 + 6);
  rk_ldx(cpu, 0xA000);
  RK_JSR_RET(0xB498, kCallee_80B49C, 6);
  RK_RTL(0xB49B);
}

}  // namespace

// $80:B48B: load the list at X, then rewrite both areas.
RECOMP_ROUTINE(CODE_80B48B_M0X0) { return load_rewrite(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B48B_M1X1) { return load_rewrite(cpu, __func__); }

// $00:B49C: rewrite the 256 blocks of the area at $7F:X.
RECOMP_ROUTINE(bank_00_B49C_M0X0) {
  RK_ENTER(0x00B49C, 3 + 4 + 4 + 3 + 4);
  rk_lda(cpu, 0x0100);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRewriteBlocks));
  rk_stx_at(cpu, rk_ea_dp(cpu, kRewritePointer));
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRewriteBank));
  do {
    RK_BLOCK(0x00B4A8, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kAreaBank));
    rk_cmp_m(cpu, cpu->a, 0xFF00);
    if (cpu->flag_c) {
      RK_BLOCK(0x00B4B1, 2 * 5 + 2 + 4 + 3 + 5);
      for (int i = 0; i < 5; i++) rk_asl_a(cpu);
      rk_tay(cpu);
      rk_phx(cpu);
      rk_lda(cpu, 0x0004);
      rk_sta_at(cpu, rk_ea_dp(cpu, kRewriteRecords));
      do {
        RK_BLOCK(0x00B4BD, 6);
        RK_JSR_RET(0xB4BD, kCallee_80B4F2, 6 + 6);
        rk_sta_at(cpu, rk_ea_longx(cpu, kAreaBank + 6));
        RK_JSR_RET(0xB4C4, kCallee_80B4F2, 6 + 6);
        rk_sta_at(cpu, rk_ea_longx(cpu, kAreaBank + 4));
        RK_JSR_RET(0xB4CB, kCallee_80B4F2, 6 + 6);
        rk_sta_at(cpu, rk_ea_longx(cpu, kAreaBank + 2));
        RK_JSR_RET(0xB4D2, kCallee_80B4F2, 6 + 2 + 2 + 3 + 2 + 7 + 2);
        rk_sta_at(cpu, rk_ea_longx(cpu, kAreaBank));
        advance_x(cpu, 0x0008);
        rk_dec_at(cpu, rk_ea_dp(cpu, kRewriteRecords));
        if (!cpu->flag_z) rk_branch_taken(cpu);
      } while (!cpu->flag_z);
      RK_BLOCK(0x00B4E3, 5);
      rk_plx(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00B4E4, 2 + 2 + 3 + 2 + 7 + 2);
    advance_x(cpu, 0x0020);
    rk_dec_at(cpu, rk_ea_dp(cpu, kRewriteBlocks));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x00B4EE, 6);
  RK_RTS(0xB4EE);
}

// $00:B4F2: A = the word at [dp $00],Y with bit 14 inverted; Y += 2.
RECOMP_ROUTINE(bank_00_B4F2_M0X0) {
  RK_ENTER(0x00B4F2, 7 + 2 + 2 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kRewritePointer));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x4000));  // EOR #$4000 (entered with 16-bit A only)
  RK_RTS(0xB4F9);
}
