// The vertical-blank frame driver: every frame's work in a fixed order (full
// path), or only the register upload and a guarded sound step when the
// previous frame is still marked busy (short path); the colour and sprite
// upload; the spare interrupt routine that shares the driver's exit.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"

namespace {

// INC / STZ / LDA of a word through the data bank with the accumulator's width.
void inc_m(CpuState *cpu, uint16_t addr) {
  uint32_t a = rk_abs(cpu, addr);
  uint16_t v = (uint16_t)(rk_read_m(cpu, a) + 1);
  rk_write_m(cpu, a, v);
  rk_nzm(cpu, v);
}
void stz_m(CpuState *cpu, uint16_t addr) { rk_write_m(cpu, rk_abs(cpu, addr), 0); }

// REP #$30; PHA; PHX; PHY; PHD; PHB.
void save_registers(CpuState *cpu) {
  rk_rep(cpu, 0x30);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_phd(cpu);
  rk_phb(cpu);
}

// Common exit $80:819C: REP #$30; PLB; PLD; PLY; PLX; PLA (RTI follows).
void restore_registers(CpuState *cpu) {
  rk_rep(cpu, 0x30);
  rk_plb(cpu);
  rk_pld(cpu);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_pla(cpu);
}

}  // namespace

// $80:80E0: the vertical-blank routine.
RECOMP_ROUTINE(CODE_8080E0_M1X1) {
  RK_ENTER(0x0080E0, 3 + 4 + 4 + 4 + 4 + 3 + 3 + 2 + 3 + 4 + 3 + 5 + 3 + 5 + 2);
  save_registers(cpu);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, 0x81);
  rk_pha(cpu);
  rk_plb(cpu);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, 0x4210));
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kFrameBusyFlag));
  if (!cpu->flag_z) {
    // Short path.
    RK_BLOCK(0x008169, 3 + 5 + 6);
    rk_set_a16(cpu, 0x0001);
    rk_dp_write16(cpu, (uint8_t)kFrameBusyFlag, cpu->a);
    RK_JSR(0x816E, kCallee_808232);
    RK_BLOCK(0x008171, 6);
    RK_JSR(0x816E, kCallee_8082AC);
    RK_BLOCK(0x008174, 4 + 3 + 2);
    rk_lda(cpu, rk_read_m(cpu, rk_dp(cpu, (uint8_t)kGameMode)));
    rk_cmp_m(cpu, rk_am(cpu), 0x0008);
    if (cpu->flag_z) {
      RK_BLOCK(0x00817B, 5 + 2);
      rk_lda(cpu, rk_read_m(cpu, rk_abs(cpu, kCommentaryWait)));
      if (!cpu->flag_z) {
        RK_BLOCK(0x008180, 8);
        uint32_t a = rk_abs(cpu, kCommentaryWait);
        uint16_t v = (uint16_t)(rk_read_m(cpu, a) - 1);
        rk_write_m(cpu, a, v);
        rk_nzm(cpu, v);
      }
    }
    RK_BLOCK(0x008183, 5 + 2);
    rk_lda(cpu, rk_read_m(cpu, rk_abs(cpu, kSoundStepGuard)));
    if (cpu->flag_z) {
      RK_BLOCK(0x008188, 5 + 4 + 5 + 4 + 8);
      rk_lda(cpu, rk_read_m(cpu, rk_abs(cpu, kMvnStub)));
      rk_pha(cpu);
      rk_lda(cpu, rk_read_m(cpu, rk_abs(cpu, (uint16_t)(kMvnStub + 2))));
      rk_pha(cpu);
      RK_JSL(0x8190, kCallee_80C14F);
      RK_BLOCK(0x008194, 5 + 5 + 5 + 5);
      rk_pla(cpu);
      rk_write_m(cpu, rk_abs(cpu, (uint16_t)(kMvnStub + 2)), cpu->a);
      rk_pla(cpu);
      rk_write_m(cpu, rk_abs(cpu, kMvnStub), cpu->a);
    }
    RK_BLOCK(0x00819C, 3 + 4 + 5 + 5 + 5 + 5 + 7);
    restore_registers(cpu);
    RK_RTI();
  }
  // Full path.
  RK_BLOCK(0x0080FA, 3 + 5 + 3 + 4 + 5);
  rk_set_a16(cpu, 0x0001);
  rk_dp_write16(cpu, (uint8_t)kFrameBusyFlag, cpu->a);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kShadowInidisp));
  rk_ldy(cpu, rk_dp_read16(cpu, (uint8_t)kBlankDelayCounter));
  if (!cpu->flag_z) {
    RK_BLOCK(0x008108, 6 + 2);
    uint8_t v = (uint8_t)(rk_dp_read8(cpu, (uint8_t)kBlankDelayCounter) - 1);
    rk_dp_write8(cpu, (uint8_t)kBlankDelayCounter, v);
    rk_nz8(cpu, v);
    if (!cpu->flag_z) {
      RK_BLOCK(0x00810C, 2);
      rk_set_a8(cpu, (uint8_t)(cpu->a | 0x80));
    }
  }
  RK_BLOCK(0x00810E, 4 + 3 + 6);
  bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  RK_JSR(0x8113, kCallee_808232);
  RK_BLOCK(0x008116, 6);
  RK_JSR(0x8116, kCallee_8081B3);
  RK_BLOCK(0x008119, 8);
  RK_JSL(0x8119, kCallee_808D5E);
  RK_BLOCK(0x00811D, 8);
  RK_JSL(0x811D, kCallee_808EB3);
  RK_BLOCK(0x008121, 6);
  RK_JSR(0x8121, kCallee_8082AC);
  RK_BLOCK(0x008124, 8);
  RK_JSL(0x8124, kCallee_A4B741);
  RK_BLOCK(0x008128, 6);
  RK_JSR(0x8128, kCallee_80C7C3);
  RK_BLOCK(0x00812B, 8);
  RK_JSL(0x812B, kCallee_808604);
  RK_BLOCK(0x00812F, 6);
  RK_JSR(0x812F, kCallee_80C88C);
  RK_BLOCK(0x008132, 8 + 8);
  inc_m(cpu, kSoundStepGuard);
  RK_JSL(0x8135, kCallee_80BE95);
  RK_BLOCK(0x008139, 8);
  RK_JSL(0x8139, kCallee_80C14F);
  RK_BLOCK(0x00813D, 8);
  RK_JSL(0x813D, kCallee_80844C);
  RK_BLOCK(0x008141, 3 + 5 + 8);
  rk_lda(cpu, 0x0000);
  rk_write_m(cpu, rk_abs(cpu, kSoundStepGuard), cpu->a);
  RK_JSL(0x8147, kCallee_80957B);
  RK_BLOCK(0x00814B, 8);
  RK_JSL(0x814B, kCallee_80A3B1);
  RK_BLOCK(0x00814F, 8);
  RK_JSL(0x814F, kCallee_808F04);
  RK_BLOCK(0x008153, 8);
  RK_JSL(0x8153, kCallee_80B4FA);
  RK_BLOCK(0x008157, 8);
  RK_JSL(0x8157, kCallee_A4B7F3);
  RK_BLOCK(0x00815B, 8 + 8);
  inc_m(cpu, kSoundStepGuard);
  RK_JSL(0x815E, kCallee_80BEBA);
  RK_BLOCK(0x008162, 3 + 4 + 3);
  rk_lda(cpu, 0x0000);
  rk_write_m(cpu, rk_dp(cpu, (uint8_t)kFrameBusyFlag), cpu->a);
  rk_branch_taken(cpu);
  RK_BLOCK(0x00819C, 3 + 4 + 5 + 5 + 5 + 5 + 7);
  restore_registers(cpu);
  RK_RTI();
}

// $80:81A4: the spare interrupt routine: saves and restores the registers.
RECOMP_ROUTINE(CODE_8081A4_M1X1) {
  RK_ENTER(0x0081A4, 3 + 4 + 4 + 4 + 4 + 3 + 3 + 2 + 3);
  save_registers(cpu);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  RK_BLOCK(0x00819C, 3 + 4 + 5 + 5 + 5 + 5 + 7);
  restore_registers(cpu);
  RK_RTI();
}

// $80:81B3: colours to CGRAM when requested, the sprite buffer to OAM unless
// suppressed; DMA channel 0.
RECOMP_ROUTINE(bank_00_81B3_M0X0) {
  RK_ENTER(0x0081B3, 3 + 2 + 5 + 2);
  rk_sep(cpu, 0x10);
  rk_ldy(cpu, 0x01);
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPaletteRequest));
  if (cpu->flag_n) {
    RK_BLOCK(0x0081BB, 3 + 6 + 5 + 5 + 5 + 3 + 5 + 2 + 4 + 3 + 5 + 2 + 4 + 4);
    rk_set_a16(cpu, (uint16_t)(cpu->a & 0x7FFF));
    rk_dp_write16(cpu, (uint8_t)kPaletteRequest, cpu->a);
    rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPaletteSource));
    bus_write16(cpu, cpu->db, 0x4302, cpu->a);
    rk_set_a16(cpu, 0x2200);
    bus_write16(cpu, cpu->db, 0x4300, cpu->a);
    rk_ldx(cpu, 0x7E);
    bus_write8(cpu, cpu->db, 0x4304, (uint8_t)cpu->x);
    rk_set_a16(cpu, 0x0200);
    bus_write16(cpu, cpu->db, 0x4305, cpu->a);
    rk_ldx(cpu, 0x00);
    bus_write8(cpu, cpu->db, 0x2121, (uint8_t)cpu->x);
    bus_write8(cpu, cpu->db, 0x420B, (uint8_t)cpu->y);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0081DE, 4 + 2);
  rk_bit16(cpu, cpu->a, rk_dp_read16(cpu, (uint8_t)kPaletteRequest));  // BIT $40: V = bit 14
  if (!cpu->flag_v) {
    RK_BLOCK(0x0081E2, 5 + 3 + 5 + 3 + 5 + 2 + 4 + 3 + 5 + 4 + 3 + 5 + 3 + 5 + 3 + 5 + 4);
    bus_write16(cpu, cpu->db, 0x2102, 0x0000);  // STZ $2102 (16-bit)
    rk_set_a16(cpu, 0x0410);
    bus_write16(cpu, cpu->db, 0x4300, cpu->a);
    rk_set_a16(cpu, 0x03DF);
    bus_write16(cpu, cpu->db, 0x4302, cpu->a);
    rk_ldx(cpu, 0x00);
    bus_write8(cpu, cpu->db, 0x4304, (uint8_t)cpu->x);
    rk_set_a16(cpu, 0x0200);
    bus_write16(cpu, cpu->db, 0x4305, cpu->a);
    bus_write8(cpu, cpu->db, 0x420B, (uint8_t)cpu->y);
    rk_set_a16(cpu, 0x0400);
    bus_write16(cpu, cpu->db, 0x4300, cpu->a);
    rk_set_a16(cpu, 0x03E0);
    bus_write16(cpu, cpu->db, 0x4302, cpu->a);
    rk_set_a16(cpu, 0x0020);
    bus_write16(cpu, cpu->db, 0x4305, cpu->a);
    bus_write8(cpu, cpu->db, 0x420B, (uint8_t)cpu->y);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008214, 3 + 6);
  rk_rep(cpu, 0x10);
  RK_RTS(0x8216);
}
