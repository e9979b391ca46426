// The booking-mark refresh of one player after a booking: his squad
// record's flags byte and his team panel's three mark cells, queued as one
// entry of the VRAM transfer queue.
#include "recomp/common/kit_extra.h"
#include "recomp/tasks/tasks_wram.h"  // kTeamControlWord
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// $80:CD38 body. With 8-bit A the high byte of AND #$00FF is where the
// interpreter goes on.
uint32_t refresh_marks(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CD38, 6);
  RK_JSR_RET(0xCD38, kCallee_80CD61, 3 + 3 + 2);
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x80CD3D);
  rk_bit_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    // Bit 7 of the flags byte: the one mark $24D0 and two blanks.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CD52, 8);
    RK_JSL_RET(0xCD52, kCallee_808DE8, 3 + 6);
    rk_lda(cpu, kTileMarkOff);
    RK_JSR_RET(0xCD59, kCallee_80CCFC, 8);
    RK_JSL_RET(0xCD5C, kCallee_808E22, 6);
    RK_RTL(0xCD60);
  }
  RK_BLOCK(0x00CD43, 6);
  RK_JSR_RET(0xCD43, kCallee_80CB6B, 8);  // $16C2 := the count; Y is kept
  RK_JSL_RET(0xCD46, kCallee_808DE8, 6);
  RK_JSR_RET(0xCD4A, kCallee_80CCE2, 8);
  RK_JSL_RET(0xCD4D, kCallee_808E22, 6);
  RK_RTL(0xCD51);
}

// $80:CD61 body: A = bytes 7 and 8 of the squad record of the player in
// $00C4, X = his TeamRecord page, Y = the first mark cell of his panel. With
// 8-bit A, CMP #$0E00 ends after its low byte and the bytes after it read
// ASL $27F0, LDA $7E:3F90,X, AND #$1F; the interpreter goes on at $80:CD75.
uint32_t find_flags(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CD61, 5 + 6 + 6 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kObjSlot));
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjTeam));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x00);
    const RkEa shifted = rk_ea_abs(cpu, 0x27F0);
    rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
    rk_lda_at(cpu, rk_ea_longx(cpu, kLineup1));
    rk_and_imm(cpu, kRosterMask);
    RK_HAND_OVER(0x80CD75);
  }
  rk_cmp_m(cpu, cpu->a, kTeam2Page);
  const bool team2 = cpu->flag_z;  // any other team word takes team 1's tables
  if (team2) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CD96, 6 + 3 + 3 + 8);
  } else {
    RK_BLOCK(0x00CD6F, 6 + 3 + 3 + 8);
  }
  rk_lda_at(cpu, rk_ea_longx(cpu, team2 ? kLineup2 : kLineup1));
  rk_and_imm(cpu, kRosterMask);
  rk_ldy(cpu, 0x000A);
  if (team2) {
    RK_JSL_RET(0xCDA0, kCallee_808AD8, 2 + 6 + 3 + 3);
  } else {
    RK_JSL_RET(0xCD79, kCallee_808AD8, 2 + 6 + 3);
  }
  rk_tax(cpu);  // roster index x 10
  rk_lda_at(cpu, rk_ea_longx(cpu, team2 ? kSquadFlags2 : kSquadFlags1));
  rk_ldx(cpu, team2 ? kTeam2Page : kTeam1Page);
  if (team2) rk_branch_taken(cpu);
  RK_BLOCK(0x00CD85, 4 + 3 + 6 + 3 + 2);
  rk_pha(cpu);
  rk_ldy(cpu, kMarksLeft);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControlWord));
  rk_and_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CD91, 3);
    rk_ldy(cpu, kMarksRight);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CD94, 5 + 6);
  rk_pla(cpu);
  RK_RTS(0xCD95);
}

}  // namespace

// $80:CD38: redraw the booking marks of the player in $00C4 on his panel.
RECOMP_ROUTINE(CODE_80CD38_M0X0) { return refresh_marks(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CD38_M1X1) { return refresh_marks(cpu, __func__); }
// $80:CD61: that player's flags byte and the place of his panel's marks.
RECOMP_ROUTINE(bank_00_CD61_M0X0) { return find_flags(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CD61_M1X1) { return find_flags(cpu, __func__); }
