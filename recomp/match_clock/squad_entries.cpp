// The composite squads: a team whose team word is $48 or more has its
// 160-byte squad block assembled from twenty 8-byte slices of other teams'
// squad data, as its slice list names them. Also the four short routines at
// the end of the bank, which exist only for 8-bit registers and hand their
// work to the interpreter after a few instructions.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_loads.h"
#include "runtime/core/kit.h"

namespace {

using namespace clock_loads;

// The view-table load at $A4:A009: LDA $82:FAED,X with the operand as the
// image holds it now (a stadium profile patches it).
void view_table_load(CpuState *cpu) {
  const uint16_t low = rk_rd16(cpu, rk_ea_long(kViewTableOperand));
  const uint8_t bank = rk_rd8(cpu, rk_ea_long(kViewTableOperand + 2));
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)bank << 16 | low));
}

// From $A4:A004 on: LDA $4C; ASL A; TAX; PHA; LDA $82:FAED,X.
void view_index_steps(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpViewIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_pha(cpu);
  view_table_load(cpu);
}

// $A4:9C89 body: A = team word ($48 or more), Y = destination in bank $7E.
uint32_t squad_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249C89, 4 + 2 + 3);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpSliceDest));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kFirstCompositeTeam));
  if (cpu->flag_m) RK_HAND_OVER(0xA49C8E);  // the 8-bit reading stops here
  rk_tay(cpu);
  rk_lda(cpu, kSliceCount);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSlicesLeft));
  rk_phb(cpu);
  rk_push16(cpu, kSliceListBankWord);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSliceLists));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSliceEntry));
  rk_cycles(cpu, 2 + 3 + 4 + 3 + 5 + 4 + 4 + 5 + 4);
  for (;;) {
    // One slice: source team word and offset from the entry at A.
    RK_BLOCK(0x249CA0, 2 + 5 + 4 + 5 + 5 + 4 + 6);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_ply(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpSliceDest));
    RK_JSR_RET(0x9CAB, kCallee_A49CC4, 4 + 2 + 3 + 4 + 4 + 2 + 3 + 4 + 7 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpSliceDest));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpSliceDest));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpSliceEntry));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpSliceEntry));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpSlicesLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249CC2, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x9CC3);
}

}  // namespace

// $A4:9C89: build a composite squad block from its twenty slices.
RECOMP_ROUTINE(CODE_A49C89_M0X0) { return squad_build(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49C89_M1X1) { return squad_build(cpu, __func__); }

// $A4:9CC4: copy one 8-byte slice (A = offset, Y = source team word,
// X = destination in bank $7E).
RECOMP_ROUTINE(bank_24_9CC4_M0X0) {
  RK_ENTER(0x249CC4, 4 + 4 + 2 + 6 + 4 + 5 + 2 + 4 + 2 + 5);
  rk_phx(cpu);
  rk_pha(cpu);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_lda_at(cpu, rk_ea_longx(cpu, kSquadPointers));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSquadData));
  rk_pla(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSquadData));
  rk_tax(cpu);
  rk_ply(cpu);
  rk_phb(cpu);
  rk_push16(cpu, kSquadWramBankWord);
  rk_plb(cpu);
  rk_plb(cpu);
  for (uint16_t k = 0; k < 8; k += 2) {
    rk_lda_at(cpu, rk_ea_longx(cpu, kSquadBank | k));
    rk_sta_at(cpu, rk_ea_absy(cpu, k));
  }
  rk_cycles(cpu, 4 * (6 + 6) + 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x9CF6);
}

// $A4:9F44 (8-bit registers): the two bank-end steps $A4:9F90 and $A4:9FFD.
RECOMP_ROUTINE(CODE_A49F44_M1X1) {
  RK_ENTER(0x249F44, 8);
  RK_JSL_RET(0x9F44, kCallee_A49F90, 8);
  RK_JSL_RET(0x9F48, kCallee_A49FFD, 6);
  RK_RTL(0x9F4C);
}

// $A4:9F90 (8-bit registers): A := $7F, then the cartridge's code.
RECOMP_ROUTINE(CODE_A49F90_M1X1) {
  RK_ENTER(0x249F90, 2);
  rk_lda(cpu, 0x7F);
  RK_HAND_OVER(0xA49F92);
}

// $A4:9FFD (8-bit registers): the routine at $A4:A031, then A := $12 OR
// the byte at [$48], the view-table byte for the doubled index at $4C (the
// index pushed), and the cartridge's code.
RECOMP_ROUTINE(CODE_A49FFD_M1X1) {
  RK_ENTER(0x249FFD, 6);
  // The routine at $A4:A031 goes on in the interpreter: its return may come
  // back at other widths, which read the bytes at $A4:A000 otherwise.
  RK_JSR_RET_WIDTHS(0x9FFD, kCallee_A4A031, 1, 1, 2 + 7 + 3 + 2 + 2 + 3 + 5);
  rk_lda(cpu, 0x12);
  rk_ora_at(cpu, rk_ea_dpindl(cpu, kDpViewPointer));
  view_index_steps(cpu);
  RK_HAND_OVER(0xA4A00D);  // the listing ends here
}

// $A4:9FF8 (8-bit registers): A := $0F, D saved, then the same index and
// view-table steps from the PHA at $A4:A003.
RECOMP_ROUTINE(CODE_A49FF8_M1X1) {
  RK_ENTER(0x249FF8, 2 + 4 + 3);
  rk_lda(cpu, 0x0F);
  rk_phd(cpu);
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A003, 3 + 3 + 2 + 2 + 3 + 5);
  rk_pha(cpu);
  view_index_steps(cpu);
  RK_HAND_OVER(0xA4A00D);  // the listing ends here
}
