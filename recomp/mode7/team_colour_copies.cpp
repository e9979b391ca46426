// The team-1 colour tables copied from bank $89 into work RAM, one table a
// call of the colour copy $A4:C065, their sources from four per-team tables
// of bank $A4; the lone RTL that the game-mode pre-step calls every frame;
// and the two flag-byte helpers of the indexed screen task, whose bytes are
// laid out for a 16-bit accumulator but exist only for 8-bit registers.
#include "recomp/common/kit_extra.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint16_t kAllStarTeams = 0x0048;  // team words from here share the records of the first 36
constexpr uint16_t kSourceBankWord = 0xA400;  // PEA: DB := $A4
// The per-team source tables (addresses in bank $A4; entries are addresses
// in bank $89) and the copy's selectors.
constexpr uint16_t kSourcesA = 0xF8EF, kSourcesB = 0xFA0F, kSourcesC = 0xFA9F, kSourcesD = 0xFB2F;
// The misread long operand of the flag helpers' LDA #$FFFF; STA $146C.
constexpr uint32_t kFlagSbcOperand = 0x146C8D;

// The common head: PHB; LDA $0DA0; CMP #$0048; BCC; SBC #$0048; ASL A;
// TAX; PEA $A400; PLB; PLB. Its blocks: the entry, then `index_site`.
#define COLOUR_HEAD(entry, index_site)                           \
  RK_ENTER_AS(name, (entry), 3 + 5 + 3 + 2);                     \
  rk_phb(cpu);                                                   \
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));                      \
  rk_cmp16(cpu, cpu->a, kAllStarTeams);                          \
  if (cpu->flag_c) {                                             \
    RK_BLOCK((entry) + 9, 3);                                    \
    rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, kAllStarTeams));       \
  } else {                                                       \
    rk_branch_taken(cpu);                                        \
  }                                                              \
  RK_BLOCK((index_site), 2 + 2 + 5 + 4 + 4 + 5 + 3);             \
  rk_asl_a(cpu);                                                 \
  rk_tax(cpu);                                                   \
  rk_push16(cpu, kSourceBankWord);                               \
  rk_plb(cpu);                                                   \
  rk_plb(cpu)

// LDY table,X; LDA #selector; JSL $A4:C065 at `site`, and its return block.
#define COLOUR_COPY(site, table, selector)                        \
  rk_ldy_at(cpu, rk_ea_absx(cpu, (table)));                      \
  rk_lda(cpu, (selector));                                       \
  RK_JSL_RET((site), kCallee_A4C065, 5 + 3)

uint32_t home_two(CpuState *cpu, const char *name) {
  COLOUR_HEAD(0x24BFC7, 0x24BFD3);
  COLOUR_COPY(0xBFE0, kSourcesD, 0x0018);
  COLOUR_COPY(0xBFEA, kSourcesD + 2, 0x001A);
  rk_plb(cpu);
  RK_RTL(0xBFEF);
}

uint32_t home_eight(CpuState *cpu, const char *name) {
  COLOUR_HEAD(0x24BFF5, 0x24C001);
  COLOUR_COPY(0xC00E, kSourcesB, 0x0074);
  COLOUR_COPY(0xC018, kSourcesB + 2, 0x0076);
  COLOUR_COPY(0xC022, kSourcesC, 0x0078);
  COLOUR_COPY(0xC02C, kSourcesC + 2, 0x007A);
  rk_txa(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  COLOUR_COPY(0xC039, kSourcesA, 0x006C);
  COLOUR_COPY(0xC043, kSourcesA + 2, 0x006E);
  COLOUR_COPY(0xC04D, kSourcesA + 4, 0x0070);
  COLOUR_COPY(0xC057, kSourcesA + 6, 0x0072);
  rk_plb(cpu);
  RK_RTL(0xC05C);
}

// With 8-bit registers: PHB; LDA $0DA0; CMP #$48, then the compare's high
// byte, where the interpreter goes on.
uint32_t colour_head_8bit(CpuState *cpu, const char *name, uint32_t entry, uint32_t resume) {
  RK_ENTER_AS(name, entry, 3 + 4 + 2);
  rk_phb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_cmp8(cpu, (uint8_t)cpu->a, (uint8_t)kAllStarTeams);
  RK_HAND_OVER(resume);
}

// LDA #$FF; SBC $14:6C8D,X: the 8-bit reading of LDA #$FFFF; STA $146C.
inline void flag_sbc(CpuState *cpu) {
  rk_set_a8(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kFlagSbcOperand));
}

uint32_t pre_step_rtl(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BFC6, 0);
  RK_RTL(0xBFC6);
}

}  // namespace

// $A4:BFA9: clear the task's flag bytes $149C and $146A (A from the misread
// subtraction between them).
RECOMP_ROUTINE(CODE_A4BFA9_M1X1) {
  RK_ENTER(0x24BFA9, 4 + 2 + 5 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTaskFlagB));
  flag_sbc(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTaskFlagA));
  RK_RTL(0xBFB5);
}

// $A4:BFB6: compare the byte $146C with $7E:D44A; when they agree A is $FF
// less the misread subtraction's byte.
RECOMP_ROUTINE(CODE_A4BFB6_M1X1) {
  RK_ENTER(0x24BFB6, 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTaskWord));
  rk_cmp_at(cpu, rk_ea_long(kTaskWordMatch));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24BFBF, 2 + 5);
    flag_sbc(cpu);
  }
  RK_BLOCK(0x24BFC5, 0);
  RK_RTL(0xBFC5);
}

// $A4:BFC6: a lone RTL.
RECOMP_ROUTINE(CODE_A4BFC6_M0X0) { return pre_step_rtl(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BFC6_M1X1) { return pre_step_rtl(cpu, __func__); }
// $A4:BFC7: team 1's two tables of the fourth source table (selectors $18, $1A).
RECOMP_ROUTINE(CODE_A4BFC7_M0X0) { return home_two(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BFC7_M1X1) { return colour_head_8bit(cpu, __func__, 0x24BFC7, 0xA4BFCD); }
// $A4:BFF5: team 1's eight tables (selectors $74-$7A, then $6C-$72).
RECOMP_ROUTINE(CODE_A4BFF5_M0X0) { return home_eight(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BFF5_M1X1) { return colour_head_8bit(cpu, __func__, 0x24BFF5, 0xA4BFFB); }
