// Colour-block sequences: operation 1 copies one colour block named by its
// slot and frees the slot; operation 2 plays a list of colour blocks, one
// per period of passes, run r + 1 times or without end, and requests the
// colour upload every pass.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"

// JMP $A2D9: the slot clear at the widths now returns for the body.
#define BLOCK_FREE_SLOT() RK_JMP(cpu->flag_m ? CODE_80A2D9_M1X1 : CODE_80A2D9_M0X0)

namespace {

// Direct-page scratch of operation 2.
constexpr uint8_t kSeqList = 0x00;  // word: the list address, every step

// $80:A4D4: Y := +4, A := +6, the colour-block copy, the slot clear.
uint32_t one_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A4D4, 5 + 5 + 8);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  if (cpu->flag_m) {
    RK_JSL_RET_WIDTHS(0xA4D8, kCallee_80A4DF, 1, 1, 3);
  } else {
    RK_JSL_RET(0xA4D8, kCallee_80A4DF, 3);
  }
  BLOCK_FREE_SLOT();
}

// $80:A4E5: PHB PHX PHY; X := A; Y := W, A := the selector word; on into
// the colour-block copy.
uint32_t descriptor_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A4E5, 3 + 4 + 4 + 2 + 6 + 6);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
  RK_JMP(cpu->flag_m ? bank_00_A4EF_M1X1 : bank_00_A4EF_M0X0);
}

// $80:A529: one pass of the list player for slot X.
uint32_t sequence(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A529, 5 + 2);
  for (bool again = false;; again = true) {
    if (again) RK_BLOCK(0x00A529, 5 + 2);  // BRA back after a copy
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00A52D, 8 + 6);
      rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
      RK_RTL(0xA52F);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A530, 5 + 4 + 6 + 3 + 5);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSeqList));
    rk_lda_at(cpu, rk_ea_dpind(cpu, kSeqList));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_m) RK_HAND_OVER(0x80A538);  // the AND's high operand byte
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    for (;;) {
      RK_BLOCK(0x00A53B, 8 + 8 + 5 + 7 + 2);
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotState));
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotState));
      rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotState));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, kSeqList));
      if (!cpu->flag_z) break;
      RK_BLOCK(0x00A545, 8 + 5 + 6 + 3 + 3 + 2);
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotStart));
      rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState));
      rk_lda_at(cpu, rk_ea_dpind(cpu, kSeqList));
      rk_xba(cpu);
      rk_bit_imm(cpu, 0x0080);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        continue;  // endless
      }
      RK_BLOCK(0x00A551, 3 + 5 + 2);
      rk_and_imm(cpu, 0x007F);
      rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotStart)));
      if (!cpu->flag_c) {
        RK_BLOCK(0x00A558, 3);
        BLOCK_FREE_SLOT();
      }
      rk_branch_taken(cpu);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A55B, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00A566, 4 + 2 + 6 + 8 + 3);
      rk_lda_at(cpu, rk_ea_dp(cpu, kSeqList));
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotState))));
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotState));
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00A55D, 3);
      rk_ora_imm(cpu, 0x8000);
    }
    RK_BLOCK(0x00A560, 8);
    RK_JSL_RET(0xA560, kCallee_80A4E5, 3);
    rk_branch_taken(cpu);
  }
}

// $80:A4CE / $80:A51F: TAX; JSL body (operation 2: then the upload
// request); RTS.
uint32_t block_op(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 2 + 8);
  rk_tax(cpu);
  if (entry == 0xA4CE) {
    RK_JSL_RET(0xA4CF, kCallee_80A4D4, 6);
    RK_RTS(0xA4D3);
  }
  RK_JSL_RET(0xA520, kCallee_80A529, 8);
  RK_JSL_RET(0xA524, kCallee_80A310, 6);
  RK_RTS(0xA528);
}

}  // namespace

// $80:A4CE: operation 1, one colour block, then the slot is free.
RECOMP_ROUTINE(bank_00_A4CE_M0X0) { return block_op(cpu, __func__, 0xA4CE); }
// $80:A51F: operation 2, a timed list of colour blocks.
RECOMP_ROUTINE(bank_00_A51F_M0X0) { return block_op(cpu, __func__, 0xA51F); }
// $80:A4D4: operation 1's body (8-bit: the low bytes of +4 and +6).
RECOMP_ROUTINE(CODE_80A4D4_M0X0) { return one_block(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A4D4_M1X1) { return one_block(cpu, __func__); }
// $80:A4E5: copy the colour block a descriptor names.
RECOMP_ROUTINE(CODE_80A4E5_M0X0) { return descriptor_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A4E5_M1X1) { return descriptor_copy(cpu, __func__); }
// $80:A529: operation 2's body, one pass.
RECOMP_ROUTINE(CODE_80A529_M0X0) { return sequence(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A529_M1X1) { return sequence(cpu, __func__); }
