// Hardware multiply and divide: the CPU's unsigned 8x8 multiplier and 16/8
// divider ($4202-$4206, results $4214-$4217) and the PPU's signed 16x8
// multiplier (M7A/M7B, result $2134-$2136), with the 24-bit products and
// quotients built from two hardware steps in the caller's direct page.
#include <initializer_list>

#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

constexpr uint16_t kWrmpya = 0x4202, kWrmpyb = 0x4203, kWrdivl = 0x4204, kWrdivh = 0x4205, kWrdivb = 0x4206;
constexpr uint16_t kRddiv = 0x4214, kRdmpy = 0x4216, kM7a = 0x211B, kM7b = 0x211C, kMpyl = 0x2134, kMpyh = 0x2136;

// $80:8AD8 body.
uint32_t mul8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008AD8, 3 + 4 + 2 + 4 + 3 + 3 + 2 + 5 + 6);
  rk_sep(cpu, 0x20);
  bus_write8(cpu, cpu->db, kWrmpya, (uint8_t)cpu->a);
  rk_tya(cpu);
  bus_write8(cpu, cpu->db, kWrmpyb, (uint8_t)cpu->a);
  rk_xba(cpu);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, bus_read16(cpu, cpu->db, kRdmpy));
  RK_RTL(0x8AE8);
}

// The 8x16 product from $80:8B01 (after SEP #$20): factor in A.lo, multiplicand in Y.
void mul8x16_tail(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrmpya));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrmpyb));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x03));
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kRdmpy)));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x00), cpu->a);
  rk_tya(cpu);
  rk_xba(cpu);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrmpyb));
  rk_rep(cpu, 0x21);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kRdmpy)));
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, 0x01))));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x01), cpu->a);
  rk_ldy(cpu, rk_rd_x(cpu, rk_ea_dp(cpu, 0x02)));
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
}
constexpr uint32_t kMulTailCycles = 4 + 2 + 4 + 4 + 4 + 3 + 5 + 5 + 2 + 3 + 3 + 4 + 3 + 4 + 5 + 6 + 6 + 5 + 5 + 6;

// $80:8AFF body.
uint32_t mul8x16(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008AFF, 3);
  rk_sep(cpu, 0x20);
  RK_BLOCK(0x008B01, kMulTailCycles);
  mul8x16_tail(cpu);
  RK_RTL(0x8B2A);
}

// $80:8AE9 body: as $80:8AFF, a factor of $FF standing for 256.
uint32_t mul8x16_ff(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008AE9, 3 + 2 + 2);
  rk_sep(cpu, 0x20);
  rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x008B01, kMulTailCycles);
    mul8x16_tail(cpu);
    RK_RTL(0x8B2A);
  }
  RK_BLOCK(0x008AEF, 3 + 3 + 3 + 5 + 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x03));
  rk_rep(cpu, 0x20);
  rk_wr_x(cpu, rk_ea_dp(cpu, 0x01), cpu->y);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
  rk_ldy(cpu, rk_rd_x(cpu, rk_ea_dp(cpu, 0x02)));
  RK_RTL(0x8AFB);
}

// $80:8AFC body: A and Y exchanged, then on into $80:8AFF.
uint32_t mul16x8(CpuState *cpu, const char *name, RecompFn next) {
  RK_ENTER_AS(name, 0x008AFC, 4 + 2 + 5);
  rk_pha(cpu);
  rk_tya(cpu);
  rk_ply(cpu);
  RK_JMP(next);
}

// $80:8B2B body: signed 16 x 8 on the PPU multiplier.
uint32_t mul_signed(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008B2B, 3 + 4 + 2 + 3 + 4 + 2 + 4 + 4 + 4 + 2);
  rk_sep(cpu, 0x20);
  bus_write8(cpu, cpu->db, kM7a, (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x00);
  rk_xba(cpu);
  bus_write8(cpu, cpu->db, kM7a, (uint8_t)cpu->a);
  rk_tya(cpu);
  bus_write8(cpu, cpu->db, kM7b, (uint8_t)cpu->a);
  bus_write8(cpu, cpu->db, kM7b, (uint8_t)cpu->a);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kMpyh));
  if (cpu->flag_n) {
    RK_BLOCK(0x008B42, 3 + 2 + 3);
    rk_xba(cpu);
    rk_set_a8(cpu, (uint8_t)(cpu->a - 1));
    rk_xba(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008B45, 3 + 2 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_tay(cpu);
  rk_set_a16(cpu, bus_read16(cpu, cpu->db, kMpyl));
  RK_RTL(0x8B4B);
}

// $80:8B4C body: 16 / 8 division.
uint32_t div16(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008B4C, 5 + 3 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrdivl));
  rk_sep(cpu, 0x20);
  rk_tya(cpu);
  bus_write8(cpu, cpu->db, kWrdivb, (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x03);
  for (;;) {
    RK_BLOCK(0x008B57, 2 + 3);
    rk_set_a8(cpu, (uint8_t)(cpu->a - 1));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008B5A, 3 + 5 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, bus_read16(cpu, cpu->db, kRddiv));
  rk_ldy(cpu, rk_rd_x(cpu, rk_ea_abs(cpu, kRdmpy)));
  RK_RTL(0x8B62);
}

// $80:8B7E body: 24 / 8 division in two hardware steps.
uint32_t div24(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008B7E, 5 + 3 + 4 + 3 + 2);
  rk_wr_x(cpu, rk_ea_abs(cpu, kWrdivl), cpu->y);
  rk_sep(cpu, 0x20);
  bus_write8(cpu, cpu->db, kWrdivb, (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x03), (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x02);
  for (;;) {
    RK_BLOCK(0x008B8A, 2 + 3);
    rk_set_a8(cpu, (uint8_t)(cpu->a - 1));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008B8D, 3 + 5 + 4 + 3 + 4 + 4 + 3 + 4 + 3 + 4 + 3 + 2);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, bus_read16(cpu, cpu->db, kRddiv));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x01), cpu->a);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kRdmpy));
  bus_write8(cpu, cpu->db, kWrdivh, (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x00)));
  bus_write8(cpu, cpu->db, kWrdivl, (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x03)));
  bus_write8(cpu, cpu->db, kWrdivb, (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x03), 0);
  rk_set_a8(cpu, 0x03);
  for (;;) {
    RK_BLOCK(0x008BAA, 2 + 3);
    rk_set_a8(cpu, (uint8_t)(cpu->a - 1));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008BAD, 4 + 3 + 3 + 4 + 5 + 6);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kRddiv));
  rk_wr8(cpu, rk_ea_dp(cpu, 0x00), (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
  rk_ldy(cpu, rk_rd_x(cpu, rk_ea_dp(cpu, 0x02)));
  RK_RTL(0x8BB8);
}

// 0 - word at D+off (with the carry as it stands), stored back.
void negate_word(CpuState *cpu, uint8_t off) {
  rk_set_a16(cpu, 0x0000);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, off))));
  rk_wr16(cpu, rk_ea_dp(cpu, off), cpu->a);
}

}  // namespace

// $80:8AD8: A.lo x Y.lo, unsigned; A = the 16-bit product.
RECOMP_ROUTINE(CODE_808AD8_M0X0) { return mul8(cpu, __func__); }
RECOMP_ROUTINE(CODE_808AD8_M0X1) { return mul8(cpu, __func__); }
RECOMP_ROUTINE(CODE_808AD8_M1X1) { return mul8(cpu, __func__); }

// $80:8AE9: A.lo x Y with $FF standing for 256; product in D+0..D+3, A and Y.
RECOMP_ROUTINE(CODE_808AE9_M0X0) { return mul8x16_ff(cpu, __func__); }
RECOMP_ROUTINE(CODE_808AE9_M1X1) { return mul8x16_ff(cpu, __func__); }

// $80:8AFC: 16-bit A x Y.lo (operands swapped, then $80:8AFF).
RECOMP_ROUTINE(CODE_808AFC_M0X0) { return mul16x8(cpu, __func__, CODE_808AFF_M0X0); }
RECOMP_ROUTINE(CODE_808AFC_M1X1) { return mul16x8(cpu, __func__, CODE_808AFF_M1X1); }

// $80:8AFF: A.lo x 16-bit Y; 24-bit product in D+0..D+3, A (bits 0-15), Y (16-23).
RECOMP_ROUTINE(CODE_808AFF_M0X0) { return mul8x16(cpu, __func__); }
RECOMP_ROUTINE(CODE_808AFF_M1X1) { return mul8x16(cpu, __func__); }

// $80:8B2B: signed 16-bit A x signed Y.lo; A = bits 0-15, Y = bits 16-23 extended.
RECOMP_ROUTINE(CODE_808B2B_M0X0) { return mul_signed(cpu, __func__); }
RECOMP_ROUTINE(CODE_808B2B_M0X1) { return mul_signed(cpu, __func__); }
RECOMP_ROUTINE(CODE_808B2B_M1X1) { return mul_signed(cpu, __func__); }

// $80:8B4C: A / Y.lo; A = quotient, Y = remainder.
RECOMP_ROUTINE(CODE_808B4C_M0X0) { return div16(cpu, __func__); }
RECOMP_ROUTINE(CODE_808B4C_M1X1) { return div16(cpu, __func__); }

// $80:8B7E: (Y:D+0) / A.lo; 24-bit quotient in D+0..D+3, A and Y.
RECOMP_ROUTINE(CODE_808B7E_M0X0) { return div24(cpu, __func__); }
RECOMP_ROUTINE(CODE_808B7E_M1X1) { return div24(cpu, __func__); }

// $80:8BFB: PHP, PHY, PHX, LDY #$50 natively; the rest in the interpreter.
RECOMP_ROUTINE(CODE_808BFB_M1X1) {
  RK_ENTER(0x008BFB, 3 + 3 + 3 + 2);
  rk_php(cpu);
  rk_phy(cpu);
  rk_phx(cpu);
  rk_ldy(cpu, 0x50);
  RK_HAND_OVER(0x808C00);
}

// $80:8C0C: the two table products of $80:8C2A for A x 8, each halved.
RECOMP_ROUTINE(CODE_808C0C_M1X1) {
  RK_ENTER(0x008C0C, 3 + 2 + 2 + 2 + 8);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x08), (uint8_t)cpu->a);
  for (int i = 0; i < 3; i++) rk_set_a8(cpu, rk_asl8(cpu, (uint8_t)cpu->a));
  RK_JSL_RET(0x8C11, kCallee_808C2A, 2 + 5 + 2);
  for (uint8_t hi : {(uint8_t)0x00, (uint8_t)0x04}) {
    rk_clc(cpu);
    rk_lda(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, hi)));
    if (cpu->flag_n) rk_sec(cpu);
    rk_ror_at(cpu, rk_ea_dp(cpu, hi));
    uint8_t lo = (uint8_t)(hi + 2);
    rk_ror_at(cpu, rk_ea_dp(cpu, lo));
  }
  RK_RTL(0x8C29);
}

// $80:8C2A: Y x T1[X] and Y x T2[X] (tables $8C:CD01/$8C:CE01) as two signed
// 32-bit values, high word first, in D+0..D+7.
RECOMP_ROUTINE(CODE_808C2A_M1X1) {
  RK_ENTER(0x008C2A, 3 + 3 + 2 + 4 + 5 + 4 + 3 + 3 + 4 + 3 + 4 + 3 + 5 + 4 + 4 + 3 + 4 + 3 + 4 + 3 + 3 + 4 + 2 + 3 + 3);
  rk_phx(cpu);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x05), (uint8_t)cpu->a);
  rk_tya(cpu);
  bus_write8(cpu, cpu->db, kWrmpya, (uint8_t)cpu->a);
  rk_lda(cpu, rk_rd8(cpu, rk_ea_longx(cpu, 0x8CCD01)));
  bus_write8(cpu, cpu->db, kWrmpyb, (uint8_t)cpu->a);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x01), 0);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x02), 0);
  rk_lda(cpu, bus_read8(cpu, cpu->db, kRdmpy));
  rk_wr8(cpu, rk_ea_dp(cpu, 0x07), (uint8_t)cpu->a);
  rk_lda(cpu, bus_read8(cpu, cpu->db, kRdmpy + 1));
  rk_wr8(cpu, rk_ea_dp(cpu, 0x04), (uint8_t)cpu->a);
  rk_lda(cpu, rk_rd8(cpu, rk_ea_longx(cpu, 0x8CCE01)));
  bus_write8(cpu, cpu->db, kWrmpyb, (uint8_t)cpu->a);
  rk_plx(cpu);
  rk_xba(cpu);
  rk_lda(cpu, bus_read8(cpu, cpu->db, kRdmpy));
  rk_wr8(cpu, rk_ea_dp(cpu, 0x03), (uint8_t)cpu->a);
  rk_lda(cpu, bus_read8(cpu, cpu->db, kRdmpy + 1));
  rk_wr8(cpu, rk_ea_dp(cpu, 0x00), (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x05)));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0080));
  cpu->flag_z = (cpu->a & 0x0100) == 0;  // BIT #$0100 sets Z only
  rk_sync_p(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x008C66, 3 + 2 + 5 + 5 + 3 + 5 + 5);
    rk_sec(cpu);
    negate_word(cpu, 0x02);
    negate_word(cpu, 0x00);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008C75, 5 + 2 + 5 + 2);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x06)));
  rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x05), 0);
  if (cpu->flag_c) {
    RK_BLOCK(0x008C7C, 3 + 5 + 5 + 3 + 5 + 5);
    negate_word(cpu, 0x06);
    negate_word(cpu, 0x04);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008C8A, 6);
  RK_RTL(0x8C8A);
}

// $80:8CFC: PHX, STY $08, AND #$FF natively; the rest in the interpreter.
RECOMP_ROUTINE(CODE_808CFC_M1X1) {
  RK_ENTER(0x008CFC, 3 + 3 + 2);
  rk_phx(cpu);
  rk_wr8(cpu, rk_ea_dp(cpu, 0x08), (uint8_t)cpu->y);
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0xFF));
  RK_HAND_OVER(0x808D01);
}
