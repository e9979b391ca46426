// HDMA slot masks and the per-frame HDMA set-up: 32 numbered slots switched
// on and off in two mask words; the rebuild hands out channels 7 downward to
// the slots that are on (descriptors at $1E00, tables copied from their
// bank-$81 source lists), and the loader writes the descriptors into the
// channel registers and the enable value into HDMAEN.
#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

// Slot on / off in the mask at `mask_dp`, with the accumulator's width.
uint32_t slot_switch(CpuState *cpu, const char *name, uint32_t site, uint8_t mask_dp, bool on, uint32_t tail) {
  RK_ENTER_AS(name, site, 3 + 5 + 4 + 4 + 5 + 3 + 3);
  rk_phb(cpu);
  rk_push16(cpu, 0x8181);
  rk_plb(cpu);
  rk_plb(cpu);
  uint16_t bits = rk_rd_m(cpu, rk_ea_absy(cpu, kHdmaBitTable));
  if (on) {
    rk_lda(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, mask_dp)));
    rk_lda(cpu, (uint16_t)(rk_am(cpu) | bits));
  } else {
    rk_lda(cpu, bits);
    rk_lda(cpu, (uint16_t)(rk_am(cpu) ^ 0xFFFF));
    rk_lda(cpu, (uint16_t)(rk_am(cpu) & rk_rd_m(cpu, rk_ea_dp(cpu, mask_dp))));
  }
  rk_branch_taken(cpu);
  RK_BLOCK(tail, 4 + 4 + 6);
  rk_wr_m(cpu, rk_ea_dp(cpu, mask_dp), cpu->a);
  rk_plb(cpu);
  RK_RTL((uint16_t)(tail + 3));
}

// $80:8EAE body: both masks cleared with the accumulator's width.
uint32_t all_off(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008EAE, 4 + 4 + 6);
  rk_wr_m(cpu, rk_ea_dp(cpu, 0x56), 0);
  rk_wr_m(cpu, rk_ea_dp(cpu, 0x58), 0);
  RK_RTL(0x8EB2);
}

}  // namespace

// $80:8E70: slot on in the first mask ($0056 |= bit table word at Y).
RECOMP_ROUTINE(CODE_808E70_M0X0) { return slot_switch(cpu, __func__, 0x008E70, 0x56, true, 0x008E98); }
RECOMP_ROUTINE(CODE_808E70_M1X1) { return slot_switch(cpu, __func__, 0x008E70, 0x56, true, 0x008E98); }
// $80:8E7D: slot on in the second mask ($0058).
RECOMP_ROUTINE(CODE_808E7D_M0X0) { return slot_switch(cpu, __func__, 0x008E7D, 0x58, true, 0x008EAA); }
RECOMP_ROUTINE(CODE_808E7D_M1X1) { return slot_switch(cpu, __func__, 0x008E7D, 0x58, true, 0x008EAA); }
// $80:8E8A: slot off in the first mask.
RECOMP_ROUTINE(CODE_808E8A_M0X0) { return slot_switch(cpu, __func__, 0x008E8A, 0x56, false, 0x008E98); }
RECOMP_ROUTINE(CODE_808E8A_M0X1) { return slot_switch(cpu, __func__, 0x008E8A, 0x56, false, 0x008E98); }
// With an 8-bit accumulator EOR #$FFFF splits and the rest misreads: the
// interpreter runs the bytes from the entry.
// $80:8E8A with 8-bit registers.
RECOMP_ROUTINE(CODE_808E8A_M1X1) { RK_ENTER_HAND_OVER(0x808E8A); }
// $80:8E9C: slot off in the second mask.
RECOMP_ROUTINE(CODE_808E9C_M0X0) { return slot_switch(cpu, __func__, 0x008E9C, 0x58, false, 0x008EAA); }
RECOMP_ROUTINE(CODE_808E9C_M1X1) { RK_ENTER_HAND_OVER(0x808E9C); }

// $80:8EAE: all slots off.
RECOMP_ROUTINE(CODE_808EAE_M0X0) { return all_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_808EAE_M0X1) { return all_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_808EAE_M1X1) { return all_off(cpu, __func__); }

// $80:8EB3: loads the descriptors of channels 7 down to $1EF6 into the
// channel registers, then $1EF2 into HDMAEN.
RECOMP_ROUTINE(CODE_808EB3_M0X0) {
  RK_ENTER(0x008EB3, 3 + 4 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kHdmaEnableNext));
  if (!cpu->flag_z) {
    RK_BLOCK(0x008EBA, 3 + 2);
    rk_ldx(cpu, 0x4370);
    rk_lda(cpu, 0x07);
    for (;;) {
      // Channel's descriptor to its registers (D = 0: $00,X is $43c0).
      RK_BLOCK(0x008EBF, 3 + 3 + 3 + 6 + 2 + 2 * (6 + 6) + 3 + 2 * (5 + 5) + 3 + 2 + 2 + 3 + 2 + 3);
      rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
      rk_rep(cpu, 0x20);
      rk_lda(cpu, (uint16_t)(cpu->a & 0x00FF));
      rk_asl_a(cpu);
      rk_asl_a(cpu);
      rk_asl_a(cpu);
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaDescriptors + 0));  // +0/+1 as a word
      rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
      rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaDescriptors + 2));  // +2/+3
      rk_sta_at(cpu, rk_ea_dpx(cpu, 0x02));
      rk_sep(cpu, 0x20);
      rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaDescriptors + 4));
      rk_sta_at(cpu, rk_ea_dpx(cpu, 0x04));
      rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaDescriptors + 7));
      rk_sta_at(cpu, rk_ea_dpx(cpu, 0x07));
      rk_rep(cpu, 0x20);
      rk_txa(cpu);
      rk_sec(cpu);
      rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
      rk_tax(cpu);
      rk_sep(cpu, 0x20);
      rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
      rk_lda(cpu, (uint16_t)(rk_am(cpu) - 1));  // DEC A
      if (cpu->flag_n) {
        rk_branch_taken(cpu);  // BMI: channel 0 was the last
        break;
      }
      rk_cmp_at(cpu, rk_ea_abs(cpu, kHdmaLowestLoaded));
      if (!cpu->flag_c) break;
      rk_branch_taken(cpu);  // BCS: the next channel
    }
    RK_BLOCK(0x008EF4, 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kHdmaEnableNext));
  } else {
    rk_branch_taken(cpu);  // BEQ $8EF7
  }
  RK_BLOCK(0x008EF7, 4 + 3 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x420C));
  rk_rep(cpu, 0x20);
  RK_RTL(0x8EFC);
}
// With 8-bit index registers LDX #$4370 splits and the rest misreads: the
// interpreter runs the bytes from the entry.
// $80:8EB3 with 8-bit registers.
RECOMP_ROUTINE(CODE_808EB3_M1X1) { RK_ENTER_HAND_OVER(0x808EB3); }

// $80:8F04: rebuilds the channel descriptors from the slot masks and works
// out the HDMAEN value of the next load.
RECOMP_ROUTINE(CODE_808F04_M0X0) {
  RK_ENTER(0x008F04, 3 + 3 + 5 + 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x0007);
  rk_sty_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
  rk_ldx(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaMask1));
  RK_JSR_RET(0x8F10, kCallee_808F2D, 3 + 5 + 6);
  rk_ldx(cpu, 0x0020);
  rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaMask2));
  RK_JSR_RET(0x8F18, kCallee_808F2D, 5 + 2 + 3 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
  rk_iny(cpu);
  rk_lda(cpu, 0x0000);
  rk_cmp_x(cpu, cpu->y, 0x0008);  // CPY #$0008
  if (!cpu->flag_c) {
    RK_BLOCK(0x008F26, 6);
    rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaEnableTable));
  } else {
    rk_branch_taken(cpu);  // BCS $8F29: no channel handed out
  }
  RK_BLOCK(0x008F29, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHdmaEnableNext));
  RK_RTL(0x8F2C);
}
// REP #$20 and LDY #$07 (the operand splits); then the interpreter.
// $80:8F04 with 8-bit registers.
RECOMP_ROUTINE(CODE_808F04_M1X1) {
  RK_ENTER(0x008F04, 3 + 2);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x07);
  RK_HAND_OVER(0x808F08);
}

// $80:8F2D: walks the 16 bits of a mask word (A) for the slots X/2 onward.
RECOMP_ROUTINE(bank_00_8F2D_M0X0) {
  RK_ENTER(0x008F2D, 2);
  if (!cpu->flag_z) {  // BEQ $8F44 on the caller's load of the mask
    RK_BLOCK(0x008F2F, 3 + 5);
    rk_ldy(cpu, 0x0010);
    rk_sty_at(cpu, rk_ea_dp(cpu, kHdmaDpBitCount));
    for (;;) {
      RK_BLOCK(0x008F34, 2 + 2);
      rk_lsr_a(cpu);
      if (cpu->flag_c) {
        RK_BLOCK(0x008F37, 4 + 4);
        rk_pha(cpu);
        rk_phx(cpu);
        RK_JSR_RET(0x8F39, kCallee_808F45, 5 + 5);
        rk_plx(cpu);
        rk_pla(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x008F3E, 2 + 2 + 8 + 2);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kHdmaDpBitCount));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008F44, 6);
  RK_RTS(0x8F44);
}

// $80:8F45: builds the channels of one slot (X = 2 x slot number).
RECOMP_ROUTINE(bank_00_8F45_M0X0) {
  RK_ENTER(0x008F45, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaStepTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x008F49, 5 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kHdmaSlotTimed));
    if (!cpu->flag_z) {
      RK_BLOCK(0x008F4E, 6);
      RK_RTS(0x8F4E);  // skipped while the step timer runs
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x008F4F, 5);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kHdmaSlotLists));
  for (;;) {
    // X := the descriptor of the next channel.
    RK_BLOCK(0x008F52, 4 + 2 + 2 + 2 + 3 + 2 + 3 + 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_lda(cpu, (uint16_t)(cpu->a | kHdmaDescriptors));  // ORA #$1E00
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_cmp_m(cpu, rk_am(cpu), 0xFF);
    if (cpu->flag_z) {
      RK_BLOCK(0x008F64, 3 + 6);  // the list's end
      rk_rep(cpu, 0x20);
      RK_RTS(0x8F66);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x008F67, 5 + 4 + 5 + 3 + 5 + 5 + 3 + 2);
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0001));
    rk_rep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kHdmaDpConditional));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_cmp_m(cpu, rk_am(cpu), 0xFFFF);
    if (cpu->flag_z) {
      // Conditional entry: the header by bit 0 of the condition word.
      RK_BLOCK(0x008F7C, 7 + 5 + 4 + 5 + 4 + 2 + 2 + 3 + 2 + 7 + 2 + 5 + 2);
      rk_inc_at(cpu, rk_ea_dp(cpu, kHdmaDpConditional));
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));
      rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr));
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0005));
      rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr + 1));
      rk_tya(cpu);
      rk_clc(cpu);
      rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0007));
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_dpindl(cpu, kHdmaDpPtr));  // LDA [$00]
      rk_lsr_a(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));  // entry +7
      if (cpu->flag_c) {
        RK_BLOCK(0x008F96, 5);
        rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));  // entry +9
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x008F99, 6);
    RK_JSR_RET(0x8F99, kCallee_808FA5, 2 + 2 + 2 + 2 + 8 + 3);
    for (int i = 0; i < 4; i++) rk_iny(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kHdmaDpNextChannel));
    if (cpu->flag_z) break;  // channel 1 was the last to hand out
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008FA4, 6);
  RK_RTS(0x8FA4);
}

// $80:8FA5: fills one channel descriptor (X) from a table header (A) and
// copies the header's source list into the table.
RECOMP_ROUTINE(bank_00_8FA5_M0X0) {
  RK_ENTER(0x008FA5, 4 + 2 + 3 + 3 * 10 + 5 * 4 + 3 + 5 + 4 + 3 + 3 + 4 + 3 + 6 + 3 + 2);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0003));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr + 1));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0007));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr + 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpFlagPtr + 2));
  rk_rep(cpu, 0x20);
  rk_stx_at(cpu, rk_ea_dp(cpu, kHdmaDpDescriptor));
  rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpFlagPtr));
  rk_sep(cpu, 0x20);
  rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_cmp_x(cpu, cpu->x, 0xFFFF);
  if (!cpu->flag_z) {
    RK_BLOCK(0x008FDC, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaDpConditional));
    if (cpu->flag_z) {
      // A plain entry: the flag byte 16 below the table picks the list.
      RK_BLOCK(0x008FE0, 6 + 2 + 2);
      rk_lda_at(cpu, rk_ea_dpindl(cpu, kHdmaDpFlagPtr));  // LDA [$03]
      rk_lsr_a(cpu);
      if (cpu->flag_c) {
        RK_BLOCK(0x008FE5, 3 + 4 + 2 + 3 + 4 + 4 + 6 + 3 + 5);
        rk_rep(cpu, 0x20);
        rk_lda_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr));
        rk_clc(cpu);
        rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0008));
        rk_sta_at(cpu, rk_ea_dp(cpu, kHdmaDpPtr));
        rk_ldx_at(cpu, rk_ea_dp(cpu, kHdmaDpDescriptor));
        rk_sta_at(cpu, rk_ea_absx(cpu, 0x0002));
        rk_sep(cpu, 0x20);
        rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0005));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    // The source list into the table: count byte, then a data word, until 0.
    RK_BLOCK(0x008FF9, 3);
    rk_ldy(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x008FFC, 5 + 7 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_dpindly(cpu, kHdmaDpPtr));  // STA [$00],Y
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        break;
      }
      RK_BLOCK(0x009003, 2 + 3 + 6 + 8 + 3 + 2 + 2 + 2 + 2 + 2 + 3);
      rk_iny(cpu);
      rk_rep(cpu, 0x20);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
      rk_sta_at(cpu, rk_ea_dpindly(cpu, kHdmaDpPtr));
      rk_sep(cpu, 0x20);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x009014, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_ply(cpu);
  RK_RTS(0x9017);
}
