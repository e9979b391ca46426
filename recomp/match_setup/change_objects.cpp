// The player-change objects: for each team with a change pending, the
// page-top object at $06A0 / $07A0 stands for the player who left the
// first eleven, with his looks from his squad record, an attached sprite
// record when he has one, and the goalkeeper's palette for position code 1.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_pages.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace setup_pages;

namespace {

// One team's object after LDA of its change word: BPL to `site` (else JMP
// on from `jmp_site`); STA of the word into the object, XBA, AND #$00FF
// (the 8-bit reading hands over at `narrow_pc`), TAX, D = `page`, the tile
// word, the per-frame constant, the first-table pointer and the team
// number; JSR $C903 at `call_site`; the goalkeeper's palette `keeper_bits`
// when +$30 reads 1.
#define TEAM_OBJECT(site, object_word, narrow_pc, page, tile, handler, first_table, team_id, records, call_site, \
                    keeper_bits, jmp_site)                                                                  \
  do {                                                                                                      \
    if (cpu->flag_n) {                                                                                      \
      RK_BLOCK((jmp_site), 3);                                                                              \
      break;                                                                                                \
    }                                                                                                       \
    rk_branch_taken(cpu);                                                                                   \
    RK_BLOCK((site), 5 + 3 + 3 + 2 + 3 + 2 + 3 + 4 + 3 + 5 + 5 + 5 + 3 + 6);                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, (object_word)));                                                          \
    rk_xba(cpu);                                                                                            \
    rk_and_imm(cpu, 0x00FF);                                                                                \
    if (narrow) RK_HAND_OVER(narrow_pc);                                                                    \
    rk_tax(cpu); /* the roster index that left the eleven */                                                \
    rk_lda(cpu, (page));                                                                                    \
    rk_tcd(cpu);                                                                                            \
    rk_lda(cpu, (tile));                                                                                    \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTileWord));                                                               \
    rk_lda(cpu, (handler));                                                                                 \
    rk_sta_at(cpu, rk_ea_dp(cpu, kHandlerWord));                                                            \
    rk_lda(cpu, (first_table));                                                                             \
    rk_sta_at(cpu, rk_ea_abs(cpu, kFirstTable));                                                            \
    rk_lda_at(cpu, rk_ea_abs(cpu, (team_id)));                                                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, kTeamNumber));                                                            \
    rk_ldy(cpu, (records));                                                                                 \
    RK_JSR_RET((call_site), kCallee_83C903, 5 + 3 + 2);                                                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, kPosition));                                                               \
    rk_cmp_m(cpu, cpu->a, 0x0001);                                                                          \
    if (!cpu->flag_z) {                                                                                     \
      rk_branch_taken(cpu);                                                                                 \
      break;                                                                                                \
    }                                                                                                       \
    RK_BLOCK(rk_f_.site_bank | (uint16_t)((call_site) + 10), 5 + 3 + 3 + 5); /* the goalkeeper's palette */ \
    rk_lda_at(cpu, rk_ea_dp(cpu, kTileWord));                                                               \
    rk_and_imm(cpu, 0x01FF);                                                                                \
    rk_ora_imm(cpu, (keeper_bits));                                                                         \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTileWord));                                                               \
  } while (0)

// $83:C870 body. With 8-bit registers LDA #$AF17 reads as LDA #$17 and a
// long load over the bytes of STA $0C and PHB; the reading holds up to the
// high byte of AND #$00FF (team 1 at $83:C889, team 2 at $83:C8CA) or of
// LDA #$0000 at the end ($83:C900), where the interpreter goes on.
uint32_t change_objects(CpuState *cpu, const char *name) {
  const bool narrow = cpu->flag_m;
  RK_ENTER_AS(name, 0x03C870, 3 + 4 + 3 + 5 + 4 + 4 + 5 + 2);
  if (narrow) {
    rk_lda(cpu, 0x17);
    rk_lda_at(cpu, rk_ea_long(0x8B0C85));
  } else {
    rk_lda(cpu, 0xAF17);
    rk_sta_at(cpu, rk_ea_dp(cpu, kThirdTable));
    rk_phb(cpu);
  }
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  TEAM_OBJECT(0x03C883, kChangeObject1Word, 0x83C889, 0x06A0, 0x0000, 0x863F, 0xAF05, kTeam1Id, 0x3DF6, 0xC8A8,
              0x0800, 0x03C880);
  RK_BLOCK(0x03C8BC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
  TEAM_OBJECT(0x03C8C4, kChangeObject2Word, 0x83C8CA, 0x07A0, 0x0208, 0x963F, 0xAF0B, kTeam2Id, 0x3EBE, 0xC8E9,
              0x0A00, 0x03C8C1);
  RK_BLOCK(0x03C8FD, 4 + 3 + 2 + 6);
  rk_plb(cpu);
  rk_lda(cpu, 0x0000);
  if (narrow) RK_HAND_OVER(0x83C900);
  rk_tcd(cpu);
  RK_RTL(0xC902);
}

}  // namespace

// $83:C870: the page-top objects of the players who left the first eleven.
RECOMP_ROUTINE(bank_03_C870_M0X0) { return change_objects(cpu, __func__); }
RECOMP_ROUTINE(bank_03_C870_M1X1) { return change_objects(cpu, __func__); }

// $83:C903: one player-change object (D = its page) from the squad record
// of roster index X (Y = the squad records minus 10): looks, position code,
// an attached sprite record for a hair style, then placed and animated.
RECOMP_ROUTINE(bank_03_C903_M0X0) {
  RK_ENTER(0x03C903, 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjectField32));
  rk_sty_at(cpu, rk_ea_abs(cpu, kRecordsBase));
  RK_JSR_RET(0xC908, kCallee_83CA79, 3 + 4 + 2 + 3 + 4 + 3 + 4 + 6);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte5));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLooks56));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeamNumber));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamByte));
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte4));
  RK_JSR_RET(0xC91B, kCallee_83CA74, 3 + 4 + 2 + 2 + 2 + 2 + 3 + 3 + 3 + 4 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPosition));
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte6));  // four times the skin tone
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x78);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kTileHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTileHigh));
  rk_rep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAttached));
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadByte6));
  rk_and_imm(cpu, 0x000F);  // the hair style
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C938, 6);
    RK_JSR_RET(0xC938, kCallee_83CB2A, 5 + 8 + 8);
    rk_sty_at(cpu, rk_ea_dp(cpu, kAttached));
    rk_dec_at(cpu, rk_ea_abs(cpu, kThirdTableAbs));
    rk_dec_at(cpu, rk_ea_abs(cpu, kThirdTableAbs));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C943, 3 + 5 + 4 + 4 + 8);
  rk_phb(cpu);
  rk_push16(cpu, 0x8100);  // PEA $8100; PLB; PLB: the data bank $81
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSL_RET(0xC949, kCallee_84F80F, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xC94E);
}
