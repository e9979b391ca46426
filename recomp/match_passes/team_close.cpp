// The team record set-up at the close of a match mode $83:DCB0 with its
// per-team part $83:DCE7 (the squad and line-up addresses, the per-team
// values and constants, and +$F6 from bit 14 of +$D0), and the entries of
// this range that only the dispatch table reaches: the handler dispatch
// $83:DCA2 through the table $83:DCAA with its handlers $83:DCE6, $83:DD05
// and $83:DD6E, and $83:DEC4/$83:DEC6.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/match_passes/match_passes_wram_c.h"
#include "recomp/modes/modes_wram.h"  // kPlayHoldWord
#include "recomp/scene/scene_wram.h"  // kRebaseY
#include "recomp/tasks/tasks_wram.h"  // kScreenWord14A8, kPadChanBSame
#include "runtime/core/kit.h"

namespace {

// TeamRecord fields (D = the team's page $0D00 / $0E00).
constexpr uint8_t kTeamB2 = 0xB2, kTeamB4 = 0xB4, kTeamB6 = 0xB6;
constexpr uint8_t kTeamB8 = 0xB8;          // from X
constexpr uint8_t kTeamSquad = 0xBA;       // the SquadRecord block (bank $7E), from Y
constexpr uint8_t kTeamLineup = 0xBC;      // the LineupTable (bank $7E)
constexpr uint8_t kTeamBE = 0xBE;
constexpr uint8_t kTeamCE = 0xCE;          // from A
constexpr uint8_t kTeamCommand = 0xD0;     // bit 14 read
constexpr uint8_t kTeamF6 = 0xF6;          // 1 when bit 14 of +$D0 is clear

// Operands of the 8-bit readings of these bytes.
constexpr uint16_t kCloseByteA95B = 0xA95B;  // DB: ORed in by the 8-bit $83:DCB0
constexpr uint16_t kCloseBaseEA9 = 0x0EA9;   // DB: LDX $0EA9,Y of the 8-bit $83:DCB0
constexpr uint16_t kHandlerBaseA9 = 0x00A9;  // DB: CMP $00A9,X of $83:DD05
constexpr uint16_t kHandlerBase6B2B = 0x6B2B;  // DB: CMP $6B2B,X of $83:DD05
constexpr uint16_t kRotateBase9C = 0x009C;   // DB: ROL $009C,X of $83:DEC6
constexpr uint16_t kPageOutside = 0x001E;    // player page: out of the window
constexpr uint16_t kPageActive = 0x0030;     // player page: zero when not active

const RkTarget kHandlers[] = {kCallee_83DCE6, kCallee_83DD05, kCallee_83DD6E};

}  // namespace

uint32_t CODE_83DEC6_M1X1(CpuState *cpu);

// $83:DCB0, 16-bit: both teams' words, the caller's D kept.
RECOMP_ROUTINE(CODE_83DCB0_M0X0) {
  RK_ENTER(0x03DCB0, 4 + 3 + 2 + 3 + 4 + 3 + 4 + 3 + 3 + 3 + 6);
  rk_phd(cpu);
  rk_lda(cpu, kTeam1Page);
  rk_tcd(cpu);
  rk_lda(cpu, 0x3F90);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamLineup));
  rk_lda(cpu, 0x144A);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamBE));
  rk_lda(cpu, 0x140E);
  rk_ldx(cpu, 0x0028);
  rk_ldy(cpu, 0x3E00);
  RK_JSR_RET(0xDCC8, kCallee_83DCE7, 3 + 2 + 3 + 4 + 3 + 4 + 3 + 3 + 3 + 6);
  rk_lda(cpu, kTeam2Page);
  rk_tcd(cpu);
  rk_lda(cpu, 0x3FA4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamLineup));
  rk_lda(cpu, 0x144C);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamBE));
  rk_lda(cpu, 0x141C);
  rk_ldx(cpu, 0x002A);
  rk_ldy(cpu, 0x3EC8);
  RK_JSR_RET(0xDCE2, kCallee_83DCE7, 5);
  rk_pld(cpu);
  RK_BLOCK(0x03DCE6, 6);  // the RTL is the dispatch's first handler too
  RK_RTL(0x03DCE6);
}

// $83:DCE7: one team's words, D = the team page; A, X, Y = +$CE, +$B8, +$BA.
RECOMP_ROUTINE(bank_03_DCE7_M0X0) {
  RK_ENTER(0x03DCE7, 5 * 5 + 3 + 4 + 3 + 4 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamF6));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamB2));
  rk_stx_at(cpu, rk_ea_dp(cpu, kTeamB8));
  rk_sty_at(cpu, rk_ea_dp(cpu, kTeamSquad));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamCE));
  rk_lda(cpu, 0xB010);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamB4));
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamB6));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamCommand));
  rk_bit_imm(cpu, 0x4000);
  if (cpu->flag_z) {
    RK_BLOCK(0x03DD02, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTeamF6));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DD04, 6);
  RK_RTS(0x03DD04);
}

// $83:DCB0 with 8-bit registers: PHD, LDA #$00, ORA $A95B; with the carry
// set STA $BC, LDA #$4A, TRB $85, LDX $0EA9,Y, TRB $A2 and PLP up to
// $83:DCC4; with it clear the branch to $83:DCF7, whose bytes read as
// JSR $8500, LDX $A5,Y and BNE into the 8-bit reading of the secondary
// objects' search loop at $83:DC87 (else the BRK at $83:DCFE).
RECOMP_ROUTINE(CODE_83DCB0_M1X1) {
  RK_ENTER(0x03DCB0, 4 + 2 + 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, kCloseByteA95B));
  if (cpu->flag_c) {
    RK_BLOCK(0x03DCB8, 3 + 2 + 5 + 4 + 5 + 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTeamLineup));
    rk_lda(cpu, 0x4A);
    rk_trb_at(cpu, rk_ea_dp(cpu, 0x85));
    rk_ldx_at(cpu, rk_ea_absy(cpu, kCloseBaseEA9));
    rk_trb_at(cpu, rk_ea_dp(cpu, 0xA2));
    rk_plp(cpu);
    RK_HAND_OVER(0x83DCC4);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DCF7, 6);
  // $83:8500 takes one byte of the return address into the status.
  RK_JSR_RET_WIDTHS(0xDCF7, kCallee_838500, 1, 1, 4 + 2);
  rk_ldx_at(cpu, rk_ea_dpy(cpu, 0xA5));
  if (cpu->flag_z) RK_HAND_OVER(0x83DCFE);
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DC87, 2 + 2 + 6 + 2 + 2);
  for (;;) {
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xAA));
    rk_dey(cpu);
    if (cpu->flag_z) {
      RK_BLOCK(0x03DC8F, 2 + 6);
      rk_sec(cpu);
      RK_RTL(0x03DC90);
    }
    rk_branch_taken(cpu);
    bool next = false;
    RK_BLOCK(0x03DC74, 3 + 2);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, 0x40)));
    if (cpu->flag_z) {
      next = true;
    } else {
      RK_BLOCK(0x03DC78, 3 + 2);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, 0x3E)));
      next = cpu->flag_z;
    }
    if (next) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03DC7C, 4 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kPageOutside));
      bool found = !cpu->flag_z;
      if (!found) {
        RK_BLOCK(0x03DC81, 4 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
        found = cpu->flag_z;
      }
      if (found) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x03DC91, 2 + 6);
        rk_lda(cpu, 0xFF);
        rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x14));
        RK_HAND_OVER(0x83DC95);
      }
    }
    RK_BLOCK(0x03DC86, 2);
    rk_txa(cpu);
    RK_BLOCK(0x03DC87, 2 + 2 + 6 + 2 + 2);
  }
}

// $83:DCA2 (8-bit, dispatch table only): the handler of the byte $14A8
// through the table $83:DCAA, read at every dispatch.
RECOMP_ROUTINE(CODE_83DCA2_M1X1) {
  RK_ENTER(0x03DCA2, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenWord14A8));
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t handler = rk_rd16(cpu, rk_ea_longx(cpu, 0x83DCAA));
  RK_JMP_INDIRECT(0x830000u | handler, 0x03DCA7, kHandlers, 3);
}

// $83:DCE6: the first handler, a bare RTL.
RECOMP_ROUTINE(bank_03_DCE6_M1X1) {
  RK_ENTER(0x03DCE6, 6);
  RK_RTL(0x03DCE6);
}

// $83:DD05 (8-bit): PHD, LDA #$00, ORA $1420, CMP $00A9,X, ASL $1420,
// CMP $6B2B,X, TCD, LDA $A4, BIT #$02; then the interpreter.
RECOMP_ROUTINE(bank_03_DD05_M1X1) {
  RK_ENTER(0x03DD05, 4 + 2 + 4 + 4 + 6 + 4 + 2 + 3 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadChanBSame));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kHandlerBaseA9));
  rk_asl_at(cpu, rk_ea_abs(cpu, kPadChanBSame));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kHandlerBase6B2B));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0xA4));
  rk_bit_imm(cpu, 0x02);
  RK_HAND_OVER(0x83DD19);
}

// $83:DD6E (8-bit): PHD, LDA #$00, ORA $00A2; then the interpreter.
RECOMP_ROUTINE(bank_03_DD6E_M1X1) {
  RK_ENTER(0x03DD6E, 4 + 2 + 4);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, kRebaseY));
  RK_HAND_OVER(0x83DD74);
}

// $83:DEC4 (8-bit): TDC, TAY, then on into $83:DEC6.
RECOMP_ROUTINE(CODE_83DEC4_M1X1) {
  RK_ENTER(0x03DEC4, 2 + 2);
  rk_tdc(cpu);
  rk_tay(cpu);
  RK_JMP(CODE_83DEC6_M1X1);
}

// $83:DEC6 (8-bit): LDX #$00, ROL $00C0, ORA $03F0, LDX #$C8, ROL $009C,X;
// then the interpreter.
RECOMP_ROUTINE(CODE_83DEC6_M1X1) {
  RK_ENTER(0x03DEC6, 2 + 6 + 4 + 2 + 7);
  rk_ldx(cpu, 0x00);
  rk_rol_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_ora_at(cpu, rk_ea_abs(cpu, kDispatchByte03F0));
  rk_ldx(cpu, 0xC8);
  rk_rol_at(cpu, rk_ea_absx(cpu, kRotateBase9C));
  RK_HAND_OVER(0x83DED3);
}
