// The attached sprite records: each player of the first eleven whose squad
// record gives a hair style (the low nibble of byte 6) gets a WRAM record
// whose address comes from the pointer tables of bank $81 ($AF01 team 1,
// $AF07 team 2, taken in turn), filled with his page as its owner, the
// style offset and two tile words from the base tile words at $81:AF0D.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_pages.h"

using namespace setup_pages;

namespace {

// $83:CAB1 body. With 8-bit registers LDA #$AF0D reads as LDA #$0D and the
// bytes of STA $0C with the opcode after them as LDA $A9:0C85; the
// interpreter goes on at $83:CAB7.
uint32_t sprite_records(CpuState *cpu, const char *name) {
  const bool narrow = cpu->flag_m;
  RK_ENTER_AS(name, 0x03CAB1, narrow ? 2 + 5 : 3 + 4 + 3 + 2 + 3 + 3 + 3 + 6);
  if (narrow) {
    rk_lda(cpu, 0xAF0D);
    rk_lda_at(cpu, rk_ea_long(0xA90C85));
    RK_HAND_OVER(0x83CAB7);
  }
  rk_lda(cpu, 0xAF0D);
  rk_sta_at(cpu, rk_ea_dp(cpu, kThirdTable));
  rk_lda(cpu, 0x0500);
  rk_tcd(cpu);
  rk_lda(cpu, 0xAF01);
  rk_ldx(cpu, kLineup);
  rk_ldy(cpu, 0x3DF6);  // team 1's squad records minus 10
  RK_JSR_RET(0xCAC3, kCallee_83CAD7, 3 + 3 + 3 + 6);
  // Team 2 from the page the team-1 pass ended on.
  rk_lda(cpu, 0xAF07);
  rk_ldx(cpu, kLineupTeam2);
  rk_ldy(cpu, 0x3EBE);
  RK_JSR_RET(0xCACF, kCallee_83CAD7, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xCAD6);
}

}  // namespace

// $83:CAB1: the attached sprite records of both teams' players.
RECOMP_ROUTINE(CODE_83CAB1_M0X0) { return sprite_records(cpu, __func__); }
RECOMP_ROUTINE(CODE_83CAB1_M1X1) { return sprite_records(cpu, __func__); }

// $83:CAD7: one team's records from the page D on (A = its first
// record-address entry, X = its line-up, Y = its squad records minus 10).
// The count word $0004 is only counted down: the pass ends early only when
// it reaches 0.
RECOMP_ROUTINE(bank_03_CAD7_M0X0) {
  RK_ENTER(0x03CAD7, 3 + 5 + 4 + 4 + 5 + 5 + 3 + 4 + 3 + 5 + 5);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB: the data bank $7E
  rk_plb(cpu);
  rk_plb(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstTable));
  rk_sty_at(cpu, rk_ea_abs(cpu, kRecordsBase));
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFirstPageWord04));  // through D: the page, not the count word
  rk_lda(cpu, 0x000B);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRecordPagesLeft));
  rk_stx_at(cpu, rk_ea_abs(cpu, kRecordLineupByte));
  for (;;) {
    RK_BLOCK(0x03CAF1, 5 + 6 + 3 + 2 + 6);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kRecordLineupByte));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_and_imm(cpu, 0x00FF);  // the whole line-up byte
    rk_tax(cpu);
    RK_JSR_RET(0xCAFB, kCallee_83CA79, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte6));
    rk_and_imm(cpu, 0x000F);  // the hair style
    if (!cpu->flag_z) {
      RK_BLOCK(0x03CB06, 6);
      RK_JSR_RET(0xCB06, kCallee_83CB2A, 4 * 8 + 8 + 2);
      rk_inc_at(cpu, rk_ea_abs(cpu, kFirstTable));
      rk_inc_at(cpu, rk_ea_abs(cpu, kFirstTable));
      rk_inc_at(cpu, rk_ea_abs(cpu, kThirdTableAbs));
      rk_inc_at(cpu, rk_ea_abs(cpu, kThirdTableAbs));
      rk_dec_at(cpu, rk_ea_abs(cpu, kRecordsToGive));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        break;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03CB1A, 8 + 2 + 2 + 3 + 2 + 8 + 2);
    rk_inc_at(cpu, rk_ea_abs(cpu, kRecordLineupByte));
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRecordPagesLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03CB28, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xCB29);
}

// $83:CB2A: one attached sprite record for the page at D (A = the hair
// style 1-15); returns Y = the record's address from $81:[$0000], with the
// base tile word from $81:[$000C].
RECOMP_ROUTINE(bank_03_CB2A_M0X0) {
  RK_ENTER(0x03CB2A, 2 + 2 + 2 + 2 + 5 + 6 + 2 + 2 + 6 + 2 + 6 + 4 + 3 + 4 + 2 + 5 + 6 + 6 + 2 + 3 + 2 + 4 + 6 + 6);
  rk_dec_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);  // the style offset
  rk_ldx_at(cpu, rk_ea_abs(cpu, kFirstTable));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x810000));  // the record's address
  rk_tax(cpu);
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecordStyle));
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecordOwner));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTileWord));
  rk_and_imm(cpu, 0xFE00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOwnerBits));  // the owner's attribute bits
  rk_txy(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kThirdTableAbs));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x810000));  // the base tile word
  rk_sta_at(cpu, rk_ea_absy(cpu, kRecordBaseTile));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xFE5B));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kOwnerBits));
  rk_sta_at(cpu, rk_ea_absy(cpu, kRecordTile));
  RK_RTS(0xCB5A);
}
