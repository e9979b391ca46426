// Short campaign entries of bank $85 between $85:C929 and $85:DA5C, with
// 8-bit registers only. Each runs the few instructions its 8-bit bytes share
// with the 16-bit code and the interpreter goes on at the first byte where
// they part (mostly the high byte of a 16-bit immediate); two return at
// once.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kScratch2 = 0x0002;  // low work RAM, through DB
constexpr uint16_t kScratch8 = 0x0008;
constexpr uint8_t kShifted = 0xA9;      // direct page byte shifted by X
constexpr uint32_t kRotateSource = 0xDDB08F;
constexpr uint16_t kRotated = 0x40A9;
constexpr uint8_t kWramBank = 0x7E;

// $85:C9AC and $85:C9F4, the same bytes at two addresses: the word $0000
// pushed and its low byte compared with the tie offset $165E; a zero offset
// makes A = 2, any other X = Y = 0. The pushed word stays for the
// interpreted code.
uint32_t tie_offset_test(CpuState *cpu, const char *name, uint32_t entry, uint32_t zero_site, uint32_t other_pc,
                         uint32_t zero_pc) {
  RK_ENTER_AS(name, entry, 5 + 5 + 4 + 2);
  rk_push16(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBracketTable));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(zero_site, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_clc(cpu);
    rk_set_a8(cpu, rk_adc8(cpu, (uint8_t)cpu->a, 0x02));
    RK_HAND_OVER(zero_pc);
  }
  RK_BLOCK(entry + 0x0A, 2 + 2);
  rk_tax(cpu);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(other_pc);
}

}  // namespace

// $85:C929: the campaign step compared with 1.
RECOMP_ROUTINE(CODE_85C929_M1X1) {
  RK_ENTER(0x05C929, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignSelector));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0x01);
  RK_HAND_OVER(0x85C92E);
}

// $85:C952: D pushed, A's low byte 0.
RECOMP_ROUTINE(CODE_85C952_M1X1) {
  RK_ENTER(0x05C952, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85C955);
}

// $85:C994: Y := 0.
RECOMP_ROUTINE(CODE_85C994_M1X1) {
  RK_ENTER(0x05C994, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x85C996);
}

// $85:C9AC: the word $0000 pushed and its low byte compared with the cup's tie
// offset (8-bit registers).
RECOMP_ROUTINE(CODE_85C9AC_M1X1) { return tie_offset_test(cpu, __func__, 0x05C9AC, 0x05C9D1, 0x85C9B9, 0x85C9D6); }

// $85:C9E1: Y := 0.
RECOMP_ROUTINE(CODE_85C9E1_M1X1) {
  RK_ENTER(0x05C9E1, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x85C9E3);
}

// $85:C9F4: the word $0000 pushed and its low byte compared with the cup's tie
// offset (8-bit registers).
RECOMP_ROUTINE(CODE_85C9F4_M1X1) { return tie_offset_test(cpu, __func__, 0x05C9F4, 0x05CA14, 0x85CA01, 0x85CA19); }

// $85:CCA5: X and Y pushed, A := the low four bits of $1656.
RECOMP_ROUTINE(CODE_85CCA5_M1X1) {
  RK_ENTER(0x05CCA5, 3 + 3 + 4 + 2);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenGroup));
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x85CCAC);
}

// $85:CE7C: a near call of an RTS, then a long return.
RECOMP_ROUTINE(CODE_85CE7C_M1X1) {
  RK_ENTER(0x05CE7C, 6);
  RK_JSR_RET(0xCE7C, kCallee_85CE80, 6);
  RK_RTL(0xCE7F);
}

// $85:CE80: returns at once.
RECOMP_ROUTINE(bank_05_CE80_M1X1) {
  RK_ENTER(0x05CE80, 6);
  RK_RTS(0xCE80);
}

// $85:CEFD: A's low byte := 4.
RECOMP_ROUTINE(CODE_85CEFD_M1X1) {
  RK_ENTER(0x05CEFD, 2);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x85CEFF);
}

// $85:CF29: A's low byte := 1.
RECOMP_ROUTINE(CODE_85CF29_M1X1) {
  RK_ENTER(0x05CF29, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x85CF2B);
}

// $85:D505: D pushed, A's low byte 0.
RECOMP_ROUTINE(CODE_85D505_M1X1) {
  RK_ENTER(0x05D505, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D508);
}

// $85:D573: D pushed, A's low byte 0.
RECOMP_ROUTINE(CODE_85D573_M1X1) {
  RK_ENTER(0x05D573, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D576);
}

// $85:D590: the status of $14A6 (Z set by BIT #$00, N its bit 7) pushed,
// then bit 4 of the campaign kind tested.
RECOMP_ROUTINE(CODE_85D590_M1X1) {
  RK_ENTER(0x05D590, 4 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlag));
  rk_bit_imm(cpu, 0x00);
  rk_php(cpu);
  // Z is set: the BNE never branches.
  RK_BLOCK(0x05D598, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x10);
  RK_HAND_OVER(0x85D59D);
}

// $85:D60A: the low byte of D to $0008, D pushed, A's low byte 0.
RECOMP_ROUTINE(CODE_85D60A_M1X1) {
  RK_ENTER(0x05D60A, 2 + 4 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratch8));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D611);
}

// $85:D756: D pushed, A's low byte 0.
RECOMP_ROUTINE(CODE_85D756_M1X1) {
  RK_ENTER(0x05D756, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D759);
}

// $85:D7B4: the round index compared with 3.
RECOMP_ROUTINE(CODE_85D7B4_M1X1) {
  RK_ENTER(0x05D7B4, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0x03);
  RK_HAND_OVER(0x85D7B9);
}

// $85:D88E: DB pushed; $FF minus the byte $DD:B08F + X (the entry's carry,
// decimal when D is set), whose carry is rotated into bit 7 of DB:$40A9 + X.
RECOMP_ROUTINE(CODE_85D88E_M1X1) {
  RK_ENTER(0x05D88E, 3 + 2 + 5 + 7);
  rk_phb(cpu);
  rk_lda(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kRotateSource));
  // ROR $40A9,X: outside bank $7E's work RAM no device may answer, and the
  // open bus gives the operand's high byte, fetched just before.
  rk_rd8(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | 0xD897));
  rk_ror_at(cpu, rk_ea_absx(cpu, kRotated));
  RK_HAND_OVER(0x85D898);
}

// $85:D8B8: X, Y and DB pushed, DB := $7E (PEA $7E7E, PLB, PLB), Y := 0.
RECOMP_ROUTINE(CODE_85D8B8_M1X1) {
  RK_ENTER(0x05D8B8, 3 + 3 + 3 + 5 + 4 + 4 + 2);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_phb(cpu);
  rk_push16(cpu, (uint16_t)(kWramBank << 8 | kWramBank));
  rk_plb(cpu);
  rk_plb(cpu);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x85D8C2);
}

// $85:D8FE: the tie offset cleared, A := the home team number and the count
// step $85:D8E8; its X compared with 8.
RECOMP_ROUTINE(CODE_85D8FE_M1X1) {
  RK_ENTER(0x05D8FE, 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBracketTable));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  RK_JSR_RET_WIDTHS(0xD904, kCallee_85D8E8, 1, 1, 2);
  rk_cmp8(cpu, (uint8_t)cpu->x, 0x08);
  RK_HAND_OVER(0x85D909);
}

// $85:D8E8: X := $0F; its interpreted rest returns to $85:D8FE.
RECOMP_ROUTINE(bank_05_D8E8_M1X1) {
  RK_ENTER(0x05D8E8, 2);
  rk_ldx(cpu, 0x0F);
  RK_HAND_OVER(0x85D8EA);
}

// $85:D913: A := the home team number, X := $1D.
RECOMP_ROUTINE(CODE_85D913_M1X1) {
  RK_ENTER(0x05D913, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_ldx(cpu, 0x1D);
  RK_HAND_OVER(0x85D918);
}

// $85:DA5C: $0002 cleared, A's low byte 0 (LDA #$0000: its high byte passes
// as BRK), BRA to $85:DA6F: A pushed and direct page $A9 + X shifted left.
RECOMP_ROUTINE(CODE_85DA5C_M1X1) {
  RK_ENTER(0x05DA5C, 4 + 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScratch2));
  rk_lda(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_BLOCK(0x05DA6F, 3 + 6);
  rk_pha(cpu);
  rk_asl_at(cpu, rk_ea_dpx(cpu, kShifted));
  RK_HAND_OVER(0x85DA72);
}
