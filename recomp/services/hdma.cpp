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
RECOMP_ROUTINE(CODE_808E8A_M1X1) {
  RK_ENTER_HAND_OVER(0x808E8A);
}
// $80:8E9C: slot off in the second mask.
RECOMP_ROUTINE(CODE_808E9C_M0X0) { return slot_switch(cpu, __func__, 0x008E9C, 0x58, false, 0x008EAA); }
RECOMP_ROUTINE(CODE_808E9C_M1X1) {
  RK_ENTER_HAND_OVER(0x808E9C);
}

// $80:8EAE: all slots off.
RECOMP_ROUTINE(CODE_808EAE_M0X0) { return all_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_808EAE_M0X1) { return all_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_808EAE_M1X1) { return all_off(cpu, __func__); }

// $80:8EB3: loads the descriptors of channels 7 down to $1EF6 into the
// channel registers, then $1EF2 into HDMAEN.
RECOMP_ROUTINE(CODE_808EB3_M0X0) {
  RK_ENTER(0x008EB3, 3 + 4 + 2);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_abs(cpu, kHdmaEnableNext)));
  if (cpu->flag_z) {
    RK_BLOCK(0x008EBA, 4 + 3 + 6);
    bus_write8(cpu, cpu->db, 0x420C, (uint8_t)cpu->a);
    rk_rep(cpu, 0x20);
    RK_RTL(0x8EC0);
  }
  RK_BLOCK(0x008EC1, 3 + 2);
  rk_branch_taken(cpu);
  rk_ldx(cpu, 0x4370);
  rk_set_a8(cpu, 0x07);
  static const uint8_t kLoaded[6] = {0, 1, 2, 3, 4, 7};
  for (;;) {
    RK_BLOCK(0x008EC6, 3 + 3 + 3 + 6 + 2 + 3 + 6 * 10 + 3 + 2 + 3 + 2 + 3 + 4 + 2 + 2 + 2);
    rk_wr8(cpu, rk_ea_dp(cpu, 0x08), (uint8_t)cpu->a);
    rk_rep(cpu, 0x20);
    rk_set_a16(cpu, (uint16_t)(cpu->a & 0x00FF));
    rk_set_a16(cpu, (uint16_t)(cpu->a << 3));
    rk_tay(cpu);
    rk_sep(cpu, 0x20);
    for (uint8_t off : kLoaded) {
      rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, (uint16_t)(kHdmaDescriptors + off))));
      rk_wr8(cpu, rk_ea_absx(cpu, off), (uint8_t)cpu->a);
    }
    rk_rep(cpu, 0x20);
    rk_txa(cpu);
    rk_sec(cpu);
    rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    rk_set_a8(cpu, (uint8_t)(rk_rd8(cpu, rk_ea_dp(cpu, 0x08)) - 1));
    if (cpu->flag_n) break;
    rk_cmp8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_abs(cpu, kHdmaLowestLoaded)));
    if (!cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008EFA, 4 + 4 + 3 + 6);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_abs(cpu, kHdmaEnableNext)));
  bus_write8(cpu, cpu->db, 0x420C, (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  RK_RTL(0x8F03);
}
// With 8-bit index registers LDX #$4370 splits and the rest misreads: the
// interpreter runs the bytes from the entry.
RECOMP_ROUTINE(CODE_808EB3_M1X1) {
  RK_ENTER_HAND_OVER(0x808EB3);
}

// $80:8F04: rebuilds the channel descriptors from the slot masks and works
// out the HDMAEN value of the next load.
RECOMP_ROUTINE(CODE_808F04_M0X0) {
  RK_ENTER(0x008F04, 3 + 3 + 5 + 3 + 5);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x0007);
  rk_wr16(cpu, rk_ea_dp(cpu, 0x08), cpu->y);
  rk_ldx(cpu, 0x0000);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x56)));
  RK_JSR_RET(0x8F11, kCallee_808F2D, 3 + 5);
  rk_ldx(cpu, 0x0020);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x58)));
  RK_JSR_RET(0x8F19, kCallee_808F2D, 5 + 2 + 3 + 2);
  rk_ldy(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x08)));
  rk_iny(cpu);
  rk_cmp16(cpu, cpu->y, 0x0008);
  if (!cpu->flag_c) {
    RK_BLOCK(0x008F25, 6 + 5 + 6);
    rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absy(cpu, kHdmaEnableTable)));
    rk_wr16(cpu, rk_ea_abs(cpu, kHdmaEnableNext), cpu->a);
    RK_RTL(0x8F2B);
  }
  RK_BLOCK(0x008F2C, 5 + 6);
  rk_wr16(cpu, rk_ea_abs(cpu, kHdmaEnableNext), 0);
  RK_RTL(0x8F2C);
}
// REP #$20 and LDY #$07 (the operand splits); then the interpreter.
RECOMP_ROUTINE(CODE_808F04_M1X1) {
  RK_ENTER(0x008F04, 3 + 2);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x07);
  RK_HAND_OVER(0x808F08);
}

// $80:8F2D: walks the 16 bits of a mask word (A) for the slots X/2 onward.
RECOMP_ROUTINE(bank_00_8F2D_M0X0) {
  RK_ENTER(0x008F2D, 2);
  if (cpu->a == 0) {
    rk_nz16(cpu, 0);
    RK_RTS(0x8F2F);
  }
  RK_BLOCK(0x008F30, 3 + 5);
  rk_ldy(cpu, 0x0010);
  rk_wr16(cpu, rk_ea_dp(cpu, 0x0A), cpu->y);
  for (;;) {
    RK_BLOCK(0x008F35, 2 + 2);
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    if (cpu->flag_c) {
      RK_BLOCK(0x008F38, 4 + 4);
      rk_pha(cpu);
      rk_phx(cpu);
      RK_JSR_RET(0x8F3A, kCallee_808F45, 5 + 5);
      rk_plx(cpu);
      rk_pla(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x008F3F, 2 + 2 + 8 + 2);
    rk_inx(cpu);
    rk_inx(cpu);
    uint16_t n = (uint16_t)(rk_rd16(cpu, rk_ea_dp(cpu, 0x0A)) - 1);
    rk_wr16(cpu, rk_ea_dp(cpu, 0x0A), n);
    rk_nz16(cpu, n);
    if (n == 0) break;
    rk_branch_taken(cpu);
  }
  RK_RTS(0x8F44);
}

// $80:8F45: builds the channels of one slot (X = 2 x slot number).
RECOMP_ROUTINE(bank_00_8F45_M0X0) {
  RK_ENTER(0x008F45, 5 + 2);
  if (rk_rd16(cpu, rk_ea_dp(cpu, 0x6A)) != 0) {
    RK_BLOCK(0x008F49, 5 + 2);
    if (rk_rd16(cpu, rk_ea_absx(cpu, kHdmaSlotTimed)) != 0) {
      RK_RTS(0x008F4E);
    }
  }
  RK_BLOCK(0x008F4F, 5);
  rk_ldy(cpu, rk_rd16(cpu, rk_ea_absx(cpu, kHdmaSlotLists)));
  for (;;) {
    RK_BLOCK(0x008F52, 4 + 2 + 2 + 2 + 2 + 3 + 2 + 3 + 5 + 2 + 2);
    rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x08)));
    rk_set_a16(cpu, (uint16_t)(cpu->a << 3));
    rk_clc(cpu);
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kHdmaDescriptors));
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0000)));
    rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
    if (cpu->flag_z) {
      RK_BLOCK(0x008F63, 3 + 6);
      rk_rep(cpu, 0x20);
      RK_RTS(0x8F65);
    }
    RK_BLOCK(0x008F66, 5 + 5 + 5 + 3 + 4 + 5 + 3);
    rk_wr8(cpu, rk_ea_absx(cpu, 0x0000), (uint8_t)cpu->a);
    rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0001)));
    rk_wr8(cpu, rk_ea_absx(cpu, 0x0001), (uint8_t)cpu->a);
    rk_rep(cpu, 0x20);
    rk_wr16(cpu, rk_ea_dp(cpu, 0x06), 0);
    rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absy(cpu, 0x0002)));
    rk_cmp16(cpu, cpu->a, 0xFFFF);
    if (cpu->flag_z) {
      RK_BLOCK(0x008F7A, 7 + 6 + 5 + 6 + 5 + 8 + 3 + 6 + 2 + 2 + 2 + 2 + 2 + 2 + 2);
      rk_wr16(cpu, rk_ea_dp(cpu, 0x06), 1);
      rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absy(cpu, 0x0004)));
      rk_wr16(cpu, rk_ea_dp(cpu, 0x00), cpu->a);
      rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absy(cpu, 0x0005)));
      rk_wr16(cpu, rk_ea_dp(cpu, 0x01), cpu->a);
      rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dpindl(cpu, 0x00)));  // LDA [$00]
      uint16_t off = (cpu->a & 1) ? 0x0009 : 0x0007;
      rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absy(cpu, off)));
      uint16_t hdr = cpu->a;
      rk_set_a16(cpu, (uint16_t)(cpu->y + 7));
      rk_tay(cpu);
      rk_set_a16(cpu, hdr);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x008F97, 6);
    RK_JSR_RET(0x8F97, kCallee_808FA5, 2 + 2 + 2 + 2 + 8 + 3);
    for (int i = 0; i < 4; i++) rk_iny(cpu);
    uint16_t n = (uint16_t)(rk_rd16(cpu, rk_ea_dp(cpu, 0x08)) - 1);
    rk_wr16(cpu, rk_ea_dp(cpu, 0x08), n);
    rk_nz16(cpu, n);
    if (n == 0) break;
    rk_branch_taken(cpu);
  }
  RK_RTS(0x8FA4);
}

// $80:8FA5: fills one channel descriptor (X) from a table header (A) and
// copies the header's source list into the table.
RECOMP_ROUTINE(bank_00_8FA5_M0X0) {
  RK_ENTER(0x008FA5, 4 + 2 + 3 + 3 * 10 + 5 * 4 + 4 + 4 + 3 + 2 + 3 + 4 + 3);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0000)));
  rk_wr8(cpu, rk_ea_absx(cpu, 0x0002), (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x00), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0001)));
  rk_wr8(cpu, rk_ea_absx(cpu, 0x0003), (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x01), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0002)));
  rk_wr8(cpu, rk_ea_absx(cpu, 0x0004), (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_absx(cpu, 0x0007), (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x02), (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x05), (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  rk_wr16(cpu, rk_ea_dp(cpu, 0x10), cpu->x);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x03), cpu->a);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, rk_rd16(cpu, rk_ea_absy(cpu, 0x0003)));
  rk_cmp16(cpu, cpu->x, 0xFFFF);
  if (!cpu->flag_z) {
    RK_BLOCK(0x008FD9, 3 + 2);
    if (rk_rd8(cpu, rk_ea_dp(cpu, 0x06)) == 0) {
      RK_BLOCK(0x008FDD, 6 + 2 + 2);
      rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dpindl(cpu, 0x03)));  // LDA [$03]
      if (cpu->a & 1) {
        RK_BLOCK(0x008FE3, 3 + 4 + 2 + 3 + 5 + 5 + 6 + 3 + 5);
        rk_rep(cpu, 0x20);
        rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
        rk_clc(cpu);
        rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0008));
        rk_wr16(cpu, rk_ea_dp(cpu, 0x00), cpu->a);
        rk_ldx(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x10)));
        rk_wr16(cpu, rk_ea_absx(cpu, 0x0002), cpu->a);
        rk_sep(cpu, 0x20);
        rk_ldx(cpu, rk_rd16(cpu, rk_ea_absy(cpu, 0x0005)));
      } else {
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x008FFB, 3);
    rk_ldy(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x008FFE, 5 + 7 + 2);
      rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absx(cpu, 0x0000)));
      rk_wr8(cpu, rk_ea_dpindly(cpu, 0x00), (uint8_t)cpu->a);  // STA [$00],Y
      if (cpu->flag_z) break;
      RK_BLOCK(0x009005, 2 + 3 + 6 + 8 + 3 + 2 + 2 + 2 + 2 + 2 + 3);
      rk_iny(cpu);
      rk_rep(cpu, 0x20);
      rk_set_a16(cpu, rk_rd16(cpu, rk_ea_absx(cpu, 0x0001)));
      rk_wr16(cpu, rk_ea_dpindly(cpu, 0x00), cpu->a);
      rk_sep(cpu, 0x20);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x009019, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_ply(cpu);
  RK_RTS(0x901C);
}
