// The team colour copy: the presentation entry that brings the home team's
// colour blocks into destination set B, the entry for set A with its own
// first-group offset, the opening of a third entry, and the copy step that
// moves one colour block from bank $89 into the colour buffers of bank $7E.
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/cutscene_presentation.h"
#include "recomp/team_presentation/colour_sequence.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace {

// $0B:9078 body: A = team word, Y = variant offset; destination set B. With
// 8-bit registers LDA #$0001 ends at its low byte and the interpreter goes
// on at the high byte.
uint32_t presentation_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9078, 4 + 4 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTeamWord));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpVariant));
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x8B907E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDestSet));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpShortCopy));
  RK_JSL_RET(0x9083, kCallee_80A310, 3 + 5 + 4 + 4 + 4 + 2 + 2 + 2 + 4 + 4 + 3);
  rk_phb(cpu);
  rk_push16(cpu, kColourSourceBank);  // PEA $8800; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpTeamWord));
  rk_asl_a(cpu);
  rk_tax(cpu);  // X1
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVariant));
  rk_pha(cpu);             // X2
  TEAM_COLOUR_SEQUENCE();  // JMP $90FD
}

// $0B:9052 body (8-bit registers): A = team word, Y = variant offset, $1C
// the first group's extra offset; destination set A. The sequence's first
// load reads as LDA #$10 and the interpreter goes on at $0B:90FF.
uint32_t set_a_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9052, 3 + 3 + 3 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTeamWord));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpVariant));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpDestSet));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpShortCopy));
  RK_JSL_RET(0x905A, kCallee_80A310, 3);
  rk_phb(cpu);
  RK_JSR_RET(0x905F, kCallee_8B9066, 3 + 3);
  rk_pha(cpu);            // X2
  RK_BLOCK(0x0B90FD, 2);  // JMP $90FD
  rk_lda(cpu, 0x0010);
  RK_HAND_OVER(0x8B90FF);
}

// $0B:9066 body: DB := $88; X := 2 x [$18] + [$1C]; A := 2 x [$18] + [$1A].
uint32_t group_offsets(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9066, 5 + 4 + 4 + 3 + 2 + 3 + 2 + 3 + 2 + 4 + 2 + 3 + 6);
  rk_push16(cpu, kColourSourceBank);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpTeamWord));
  rk_asl_a(cpu);
  rk_pha(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpFirstExtra));
  rk_tax(cpu);
  rk_pla(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVariant));
  RK_RTS(0x9077);
}

// $0B:918C body: PHB; PHX; PHY; DB := $81; then the colour-block copy
// $80:A4EF, whose RTL returns to this step's caller with X, Y and the data
// bank pulled back.
uint32_t copy_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B918C, 3 + 4 + 4 + 5 + 4 + 4 + 4);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_push16(cpu, kColourDestBank);  // PEA $8100; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JML_CALLEE(0x80, kCallee_80A4EF, 0x80A4EF);
}

}  // namespace

// $0B:900E: an entry that only the interpreted game code reaches; its
// opening (PHA; PHY; STA $18; STY $1A; LDA #$01), then the interpreter.
RECOMP_ROUTINE(CODE_8B900E_M1X1) {
  RK_ENTER(0x0B900E, 3 + 3 + 3 + 3 + 2);
  rk_pha(cpu);
  rk_phy(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTeamWord));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpVariant));
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x8B9016);
}
// $0B:9052: copy a team's colours to destination set A.
RECOMP_ROUTINE(CODE_8B9052_M1X1) { return set_a_entry(cpu, __func__); }
// $0B:9066: the data bank and both group offsets of $0B:9052.
RECOMP_ROUTINE(bank_0B_9066_M1X1) { return group_offsets(cpu, __func__); }
// $0B:9078: copy the team's colours to destination set B (the presentation).
RECOMP_ROUTINE(CODE_8B9078_M0X0) { return presentation_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B9078_M1X1) { return presentation_entry(cpu, __func__); }
// $0B:918C: copy one colour block from bank $89 to the destination entry in A.
RECOMP_ROUTINE(CODE_8B918C_M0X0) { return copy_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B918C_M1X1) { return copy_step(cpu, __func__); }
