// The line-up player byte lookup: the byte five places after the address
// that the table $95EB gives for a roster index, in bank $7E, in team 1's
// copy or $C8 bytes further in team 2's (D = $08A0 chooses team 1);
// $83:DBCB takes a line-up position, $83:DBE3 the roster index.
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kTeam1Change = 0x08A0;   // the direct page that selects team 1
constexpr uint16_t kLineup1 = 0x3F90;       // team 1's line-up table (bank $7E)
constexpr uint16_t kLineupStep = 0x0014;    // to team 2's
constexpr uint16_t kRosterAddresses = 0x95EB;  // DB: a word per roster index
constexpr uint16_t kTeamDataStep = 0x00C8;  // to team 2's copy

}  // namespace

uint32_t bank_03_DBE3_M0X0(CpuState *cpu);

// $83:DBCB: A = the line-up position; its roster index, then $83:DBE3.
RECOMP_ROUTINE(bank_03_DBCB_M0X0) {
  RK_ENTER(0x03DBCB, 2 + 3 + 2 + 2 + 3 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLineup1));
  rk_tax(cpu);
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kTeam1Change);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DBD6, 2 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLineupStep));
    rk_tax(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DBDC, 6 + 3);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_and_imm(cpu, 0x001F);
  RK_JMP(bank_03_DBE3_M0X0);
}

// $83:DBE3: A = the roster index; A := the player's byte (high byte 0).
RECOMP_ROUTINE(bank_03_DBE3_M0X0) {
  RK_ENTER(0x03DBE3, 2 + 2 + 5 + 2 + 2 + 3 + 2);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRosterAddresses));
  rk_tax(cpu);
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kTeam1Change);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DBEF, 2 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTeamDataStep));
    rk_tax(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DBF5, 6 + 3 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0005));
  rk_and_imm(cpu, 0x00FF);
  RK_RTS(0x03DBFC);
}
