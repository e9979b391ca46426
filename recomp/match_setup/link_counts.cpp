// The link records by team count: each team's count and record list come
// from its team record. A team with one record gives it to the restart
// player when he is in the team; otherwise its records go to its active
// pages from the last page down (team 2 offers eleven pages, team 1 has no
// bound). A linked page gets bit 7 of its flags and the record's +$2A.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_links.h"

using namespace setup_links;

namespace {

// STY $2C,X; LDA $006E,Y; ORA #$0080; STA $006E,Y; LDA $2A,X; STA $005C,Y:
// record X gets page Y, the page its flag and the record's value.
#define LINK_RECORD_TO_PAGE()                                \
  do {                                                       \
    rk_sty_at(cpu, rk_ea_dpx(cpu, kLinkPage));               \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));             \
    rk_ora_imm(cpu, kLinkedBit);                             \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPageFlags));             \
    rk_lda_at(cpu, rk_ea_dpx(cpu, kLinkValue));              \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPageLinked));            \
  } while (0)

// TYA; SEC; SBC #$0100; TAY: the page below (8-bit: SBC #$00 and the next
// instructions differ, so only the 16-bit walks use it).
#define PAGE_BELOW()                                         \
  do {                                                       \
    rk_tya(cpu);                                             \
    rk_sec(cpu);                                             \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));           \
    rk_tay(cpu);                                             \
  } while (0)

// $83:CEC8 body: X = A = $1AA0 + the list byte at A + $02 (data bank). With
// 8-bit registers AND #$00FF reads as AND #$FF and the interpreter goes on
// at $83:CED1.
uint32_t list_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CEC8, 2 + 4 + 2 + 6 + 3 + 2 + 3 + 2 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kListIndex));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x83CED1);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLinkRecords));
  rk_tax(cpu);
  RK_RTS(0xCED7);
}

}  // namespace

// $83:CEC8: the record at index $02 of the record list at A.
RECOMP_ROUTINE(bank_03_CEC8_M0X0) { return list_record(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CEC8_M1X1) { return list_record(cpu, __func__); }

// $83:CED8: with a count (A) of 1 and the restart player in $00A6 on the
// team whose record page is X, the team's first listed record goes to him
// (Z set, A = 0); else Z clear. His +$30 is not looked at.
RECOMP_ROUTINE(bank_03_CED8_M0X0) {
  RK_ENTER(0x03CED8, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03CEDD, 5 + 2 + 6 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  rk_txa(cpu);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kPageTeam));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03CEE6, 5 + 6);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamLinkList));
  RK_JSR_RET(0xCEE8, kCallee_83CEC8, 5 + 6 + 3 + 6 + 5 + 6 + 3);
  LINK_RECORD_TO_PAGE();
  rk_lda(cpu, 0x0000);
done:
  RK_BLOCK(0x03CEFE, 6);
  RK_RTS(0xCEFE);
}
// With an 8-bit accumulator CMP #$0001 reads as CMP #$01; the interpreter
// goes on at $83:CEDA.
// $83:CED8 with 8-bit registers.
RECOMP_ROUTINE(bank_03_CED8_M1X1) {
  RK_ENTER(0x03CED8, 2);
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x83CEDA);
}

// $83:CE43: both teams' link records by their counts (D = 0). Team 1's walk
// starts with the record at $1AA0 itself and steps down from $0F00 until
// its count runs out, past $0500 when it must; team 2's starts with the
// first record of its list and offers $1A00 down to $1000. Scratch: $00
// records left, $02 list index, $04 team-2 pages left.
RECOMP_ROUTINE(CODE_83CE43_M0X0) {
  RK_ENTER(0x03CE43, 3 + 5 + 4 + 4 + 6);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamLinkCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
  rk_stz_at(cpu, rk_ea_dp(cpu, kListIndex));
  RK_JSR_RET(0xCE4C, kCallee_83CED8, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto team2;
  }
  RK_BLOCK(0x03CE51, 3 + 3);
  rk_ldx(cpu, kLinkRecords);
  rk_ldy(cpu, 0x0F00);
  for (;;) {
    RK_BLOCK(0x03CE57, 6 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageActive));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03CE78, 2 + 2 + 3 + 2 + 3);
    } else {
      RK_BLOCK(0x03CE5C, 5 + 6 + 3 + 6 + 5 + 6 + 7 + 2);
      LINK_RECORD_TO_PAGE();
      rk_dec_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        goto team2;
      }
      RK_BLOCK(0x03CE70, 7 + 5 + 6);
      rk_inc_at(cpu, rk_ea_dp(cpu, kListIndex));
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1LinkList));
      RK_JSR_RET(0xCE75, kCallee_83CEC8, 2 + 2 + 3 + 2 + 3);
    }
    PAGE_BELOW();
    rk_branch_taken(cpu);  // BRA $CE57
  }
team2:
  RK_BLOCK(0x03CE80, 3 + 5 + 4 + 4 + 3 + 4 + 6);
  rk_ldx(cpu, kTeam2Page);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamLinkCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
  rk_stz_at(cpu, rk_ea_dp(cpu, kListIndex));
  rk_ldy(cpu, 0x000B);
  rk_sty_at(cpu, rk_ea_dp(cpu, kPagesLeft));
  RK_JSR_RET(0xCE8E, kCallee_83CED8, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03CE93, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2LinkList));
  RK_JSR_RET(0xCE96, kCallee_83CEC8, 3);
  rk_ldy(cpu, 0x1A00);
  for (;;) {
    RK_BLOCK(0x03CE9C, 6 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageActive));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03CEBD, 2 + 2 + 3 + 2 + 7 + 2);
    } else {
      RK_BLOCK(0x03CEA1, 5 + 6 + 3 + 6 + 5 + 6 + 7 + 2);
      LINK_RECORD_TO_PAGE();
      rk_dec_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        goto done;
      }
      RK_BLOCK(0x03CEB5, 7 + 5 + 6);
      rk_inc_at(cpu, rk_ea_dp(cpu, kListIndex));
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2LinkList));
      RK_JSR_RET(0xCEBA, kCallee_83CEC8, 2 + 2 + 3 + 2 + 7 + 2);
    }
    PAGE_BELOW();
    rk_dec_at(cpu, rk_ea_dp(cpu, kPagesLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);  // BNE $CE9C
  }
done:
  RK_BLOCK(0x03CEC7, 6);
  RK_RTL(0xCEC7);
}

// With 8-bit registers: LDX #$00, ORA $CAB5, STA $00, STZ $02 and the
// one-record call. Z set from it: team 2's LDX #$00, ASL $CAB5, STA $00,
// STZ $02 and LDY #$0B, then the interpreter at $83:CE8B. Else LDX #$A0,
// INC A, LDY #$00, ORA $0030B9 (a long address); on zero TYA, SEC, SBC #$00,
// ORA ($A8,X) and back into the long ORA, which reads LDA $0030,Y there (Y
// stays 0, so a zero byte $0030 loops: the watchdog bounds the frame); on
// non-zero STY $2C,X, LDA $006E,Y and ORA #$80, then the interpreter at
// $83:CE63.
// $83:CE43 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CE43_M1X1) {
  RK_ENTER(0x03CE43, 2 + 4 + 3 + 3 + 6);
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, 0xCAB5));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
  rk_stz_at(cpu, rk_ea_dp(cpu, kListIndex));
  RK_JSR_RET_WIDTHS(0xCE4C, kCallee_83CED8, 1, 1, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03CE80, 2 + 6 + 3 + 3 + 2);
    rk_ldx(cpu, 0x00);
    rk_wr8(cpu, rk_ea_abs(cpu, 0xCAB5), rk_asl8(cpu, rk_rd8(cpu, rk_ea_abs(cpu, 0xCAB5))));
    rk_sta_at(cpu, rk_ea_dp(cpu, kRecordsLeft));
    rk_stz_at(cpu, rk_ea_dp(cpu, kListIndex));
    rk_ldy(cpu, 0x0B);
    RK_HAND_OVER(0x83CE8B);
  }
  RK_BLOCK(0x03CE51, 2 + 2 + 2 + 5 + 2);
  rk_ldx(cpu, 0xA0);
  rk_inc_a(cpu);
  rk_ldy(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_long(0x0030B9));
  while (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03CE78, 2 + 2 + 2 + 6 + 3);
    rk_tya(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xA8));
    rk_branch_taken(cpu);  // BRA $CE57
    RK_BLOCK(0x03CE57, 4 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageActive));
  }
  RK_BLOCK(0x03CE5C, 4 + 4 + 2);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kLinkPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
  rk_ora_imm(cpu, 0x80);
  RK_HAND_OVER(0x83CE63);
}
