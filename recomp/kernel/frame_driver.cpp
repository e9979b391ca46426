// The vertical-blank frame driver: every frame's work in a fixed order (full
// path), or only the register upload and a guarded sound step when the
// previous frame is still marked busy (short path); the colour and sprite
// upload; the spare interrupt routine that shares the driver's exit.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"

namespace {

// REP #$30; PHA; PHX; PHY; PHD; PHB.
void save_registers(CpuState *cpu) {
  // The widths go to 16 bits first, so whole registers are saved whatever the interrupted code
  // used; the interrupt has already pushed P, and RTI brings the old widths back.
  rk_rep(cpu, 0x30);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_phd(cpu);
  rk_phb(cpu);
}

// Common exit $80:819C: REP #$30; PLB; PLD; PLY; PLX; PLA (RTI follows).
void restore_registers(CpuState *cpu) {
  // The pulls need the same 16-bit widths as the pushes and must mirror save_registers in reverse.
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
    // Storing 1 clears bit 7 of a $80 mark, which ends the loop in wait_then_blank; an interrupted
    // full pass still finds the word non-zero.
    rk_set_a16(cpu, 0x0001);
    rk_dp_write16(cpu, (uint8_t)kFrameBusyFlag, cpu->a);
    RK_JSR_RET(0x816E, kCallee_808232, 6);
    RK_JSR_RET(0x8171, kCallee_8082AC, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kGameMode));
    rk_cmp_m(cpu, rk_am(cpu), 0x0008);
    if (cpu->flag_z) {
      RK_BLOCK(0x00817B, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
      // The test for zero keeps the countdown from wrapping to $FFFF.
      if (!cpu->flag_z) {
        RK_BLOCK(0x008180, 8);
        rk_dec_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
      }
    }
    RK_BLOCK(0x008183, 5 + 2);
    // Non-zero means the full pass may have been interrupted inside its own sound calls, $80:C14F
    // among them, so the step is not entered a second time.
    rk_lda_at(cpu, rk_ea_abs(cpu, kSoundStepGuard));
    if (cpu->flag_z) {
      RK_BLOCK(0x008188, 5 + 4 + 5 + 4 + 8);
      // The nested step runs with both words on the stack, so the interrupted code gets them back
      // unchanged; the pulls below go in reverse order.
      rk_lda_at(cpu, rk_ea_abs(cpu, kMvnStub));
      rk_pha(cpu);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMvnStub + 2));
      rk_pha(cpu);
      RK_JSL_RET(0x8190, kCallee_80C14F, 5 + 5 + 5 + 5);
      rk_pla(cpu);
      rk_sta_at(cpu, rk_ea_abs(cpu, kMvnStub + 2));
      rk_pla(cpu);
      rk_sta_at(cpu, rk_ea_abs(cpu, kMvnStub));
    }
    RK_BLOCK(0x00819C, 3 + 4 + 5 + 5 + 5 + 5 + 7);
    restore_registers(cpu);
    RK_RTI();
  }
  // Full path.
  RK_BLOCK(0x0080FA, 3 + 5 + 3 + 4 + 5);
  // Marked before any work, because SEI does not hold off an NMI: one that arrives during this
  // pass must find the flag set and take the short path.
  rk_set_a16(cpu, 0x0001);
  rk_dp_write16(cpu, (uint8_t)kFrameBusyFlag, cpu->a);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kShadowRegisters));  // INIDISP
  // The delay forces blank while the count is still non-zero after its decrement. Set to 4, it
  // gives 3, 2 and 1 with bit 7 added ($0F becomes $8F), then 0 and the plain shadow value on the
  // fourth frame. The shadow itself is not changed.
  rk_ldy(cpu, rk_dp_read16(cpu, (uint8_t)kBlankDelayCounter));
  if (!cpu->flag_z) {
    RK_BLOCK(0x008108, 6 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00810C, 2);
      rk_set_a8(cpu, (uint8_t)(cpu->a | 0x80));
    }
  }
  RK_BLOCK(0x00810E, 4 + 3 + 6);
  bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  RK_JSR_RET(0x8113, kCallee_808232, 6);
  // CGRAM and OAM take writes only during blanking, so this upload has to stay early in the pass.
  RK_JSR_RET(0x8116, kCallee_8081B3, 8);
  RK_JSL_RET(0x8119, kCallee_808D5E, 8);
  RK_JSL_RET(0x811D, kCallee_808EB3, 6);
  RK_JSR_RET(0x8121, kCallee_8082AC, 8);
  RK_JSL_RET(0x8124, kCallee_A4B741, 6);
  RK_JSR_RET(0x8128, kCallee_80C7C3, 8);
  RK_JSL_RET(0x812B, kCallee_808604, 6);
  RK_JSR_RET(0x812F, kCallee_80C88C, 8 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSoundStepGuard));
  RK_JSL_RET(0x8135, kCallee_80BE95, 8);
  RK_JSL_RET(0x8139, kCallee_80C14F, 8);
  RK_JSL_RET(0x813D, kCallee_80844C, 3 + 5 + 8);
  rk_lda(cpu, 0x0000);  // LDA #$0000; STA $1D36
  // A store, not a decrement: it also drops a count left by the second INC further down, which
  // this routine does not undo itself.
  rk_sta_at(cpu, rk_ea_abs(cpu, kSoundStepGuard));
  RK_JSL_RET(0x8147, kCallee_80957B, 8);
  RK_JSL_RET(0x814B, kCallee_80A3B1, 8);
  RK_JSL_RET(0x814F, kCallee_808F04, 8);
  RK_JSL_RET(0x8153, kCallee_80B4FA, 8);
  RK_JSL_RET(0x8157, kCallee_A4B7F3, 8 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSoundStepGuard));
  RK_JSL_RET(0x815E, kCallee_80BEBA, 3 + 4 + 3);
  rk_lda(cpu, 0x0000);  // LDA #$0000; STA $3C
  // Cleared only after the last call, since from here on the next NMI takes the full path.
  rk_sta_at(cpu, rk_ea_dp(cpu, kFrameBusyFlag));
  rk_branch_taken(cpu);
  RK_BLOCK(0x00819C, 3 + 4 + 5 + 5 + 5 + 5 + 7);
  restore_registers(cpu);
  RK_RTI();
}

// $80:81A4: the spare interrupt routine: saves and restores the registers.
RECOMP_ROUTINE(CODE_8081A4_M1X1) {
  RK_ENTER(0x0081A4, 3 + 4 + 4 + 4 + 4 + 3 + 3 + 2 + 3);
  // DB is not changed here, but the shared exit pulls it, so it must be pushed as well.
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
  // Y stays 1 to the end: it is the channel 0 start bit for each write to $420B, while X carries
  // the bank bytes.
  rk_ldy(cpu, 0x01);
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPaletteRequest));
  if (cpu->flag_n) {
    RK_BLOCK(0x0081BB, 3 + 6 + 5 + 5 + 5 + 3 + 5 + 2 + 4 + 3 + 5 + 2 + 4 + 4);
    // Only bit 15 is dropped, so a request is served once and bit 14 still counts below: $C000
    // becomes $4000, which sends the colours and skips the sprites.
    rk_set_a16(cpu, (uint16_t)(cpu->a & 0x7FFF));
    rk_dp_write16(cpu, (uint8_t)kPaletteRequest, cpu->a);
    rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPaletteSource));
    bus_write16(cpu, cpu->db, 0x4302, cpu->a);
    // Low byte $00 is the mode (one register, source counting up), high byte $22 the target $2122;
    // $0200 bytes fill all 256 colours.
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
  rk_bit_at(cpu, rk_ea_dp(cpu, kPaletteRequest));  // BIT $40: V = bit 14
  if (!cpu->flag_v) {
    RK_BLOCK(0x0081E2, 5 + 3 + 5 + 3 + 5 + 2 + 4 + 3 + 5 + 4 + 3 + 5 + 3 + 5 + 3 + 5 + 4);
    bus_write16(cpu, cpu->db, 0x2102, 0x0000);
    // Mode $10 counts the source down: 512 bytes from $03DF to $01E0, so the sprite at the highest
    // address comes first in OAM and each entry lies backwards in the buffer.
    rk_set_a16(cpu, 0x0410);
    bus_write16(cpu, cpu->db, 0x4300, cpu->a);
    rk_set_a16(cpu, 0x03DF);
    bus_write16(cpu, cpu->db, 0x4302, cpu->a);
    rk_ldx(cpu, 0x00);
    bus_write8(cpu, cpu->db, 0x4304, (uint8_t)cpu->x);
    rk_set_a16(cpu, 0x0200);
    bus_write16(cpu, cpu->db, 0x4305, cpu->a);
    bus_write8(cpu, cpu->db, 0x420B, (uint8_t)cpu->y);
    // The high table's 32 bytes go upwards from $03E0. OAMADD is not set again: the first
    // transfer's exact length leaves it at the high table.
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
