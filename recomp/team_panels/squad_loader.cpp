// The squad loader: before a match, both teams' twenty player names go from
// the cartridge's squad blocks (bank $87) into work RAM; an all-star side
// (id word $48 and up) is assembled name by name by $A4:9C89.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// The id-word threshold is the operand of the two CPX instructions, read
// from the live image each time: mod packs that add teams raise it there.
constexpr uint32_t kTeam1Threshold = 0x80CF2E;
constexpr uint32_t kTeam2Threshold = 0x80CF50;

// $80:CF2A body (16-bit A and index; with an 8-bit index only the id test).
uint32_t squad_loader(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CF2A, 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_long(kTeam1Threshold)));
  if (cpu->flag_x) RK_HAND_OVER(0x80CF2F);  // the 8-bit reading stops here
  if (!cpu->flag_c) {
    // A squad of the cartridge: 160 bytes from its pointer-table entry.
    RK_BLOCK(0x00CF32, 6 + 2 + 3 + 3 + 3);
    rk_lda_at(cpu, rk_ea_longx(cpu, kSquadPointerTable));
    rk_tax(cpu);
    rk_lda(cpu, kSquadBlockLast);
    rk_ldy(cpu, kSquadBlock1);
    rk_phb(cpu);
    RK_MVN(0x00CF3E, 0x7E, 0x87);
    rk_cycles(cpu, 4 + 3);
    rk_plb(cpu);
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CF4C, 5 + 3 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CF44, 2 + 3 + 8);
    rk_txa(cpu);
    rk_ldy(cpu, kSquadBlock1);
    RK_JSL_RET(0xCF48, kCallee_A49C89, 5 + 3 + 2);
  }
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_long(kTeam2Threshold)));
  if (cpu->flag_c) {
    // All-star team 2: the builder's RTL returns to the loader's caller.
    RK_BLOCK(0x00CF54, 2 + 3 + 4);
    rk_txa(cpu);
    rk_ldy(cpu, kSquadBlock2);
    RecompFn builder = kCallee_A49C89.variants.v[rk_variant(cpu)];
    if (builder) RK_JML(0xA4, builder);
    RK_HAND_OVER(0x80CF58);  // the interpreter makes the JML
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00CF5C, 5 + 6 + 2 + 3 + 3 + 3);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kSquadPointerTable));
  rk_tax(cpu);
  rk_lda(cpu, kSquadBlockLast);
  rk_ldy(cpu, kSquadBlock2);
  rk_phb(cpu);
  RK_MVN(0x00CF6B, 0x7E, 0x87);
  rk_cycles(cpu, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x00CF6F);
}

}  // namespace

// $80:CF2A: load both squads of names (team ids $0DA0 and $0EA0).
RECOMP_ROUTINE(CODE_80CF2A_M0X0) { return squad_loader(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CF2A_M0X1) { return squad_loader(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CF2A_M1X1) { return squad_loader(cpu, __func__); }
