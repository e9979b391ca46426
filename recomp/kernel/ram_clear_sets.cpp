// Screen RAM-clear sets: fixed lists of work-RAM ranges put back to zero (or
// $F0 for the sprite buffer) before new screens, matches and states, each
// with the fill block; $80:87A1 also clears the lower 160 bytes of the
// player pages $0C00-$1A00 in a page loop.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"

namespace {

// One fill block at `site` followed by RTL.
uint32_t single_fill(CpuState *cpu, const char *name, uint32_t site, uint16_t start, uint16_t len) {
  RK_ENTER_AS(name, site, kRkFillCycles + 6);
  RK_FILL_BLOCK(site, true, 0x00, start, len, 0x0000);
  RK_RTL((uint16_t)(site + 22));
}

// $80:8738 body.
uint32_t palette_slots(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008738, 8);
  RK_JSL_RET(0x8738, kCallee_808757, 8);
  RK_JSL_RET(0x873C, kCallee_808785, kRkFillCycles + 6);
  RK_FILL_BLOCK(0x008740, true, 0x00, kPaletteTaskSlots, 64, 0x0000);
  RK_RTL(0x8756);
}

// $80:8785 body.
uint32_t loader_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008785, 8);
  RK_JSL_RET(0x8785, kCallee_80B459, 6);
  RK_RTL(0x8789);
}

// $80:87A1 body.
uint32_t screen_set(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0087A1, kRkFillCycles);
  RK_FILL_BLOCK(0x0087A1, true, 0x00, 0x0400, 2304, 0x0000);
  RK_BLOCK(0x0087B7, 3 + 3 + 4 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, 0x0C00);
  rk_dp_write16(cpu, 0x00, cpu->a);
  rk_set_a16(cpu, 0x000F);
  rk_dp_write16(cpu, 0x02, cpu->a);
  for (;;) {
    RK_BLOCK(0x0087C2, 3 + 6 + 3 + 4 + 2 + 2 + 2 + 7 + 7 + 7 + 2);
    rk_set_a16(cpu, 0x0000);
    uint16_t ptr = rk_dp_read16(cpu, 0x00);
    bus_write16(cpu, cpu->db, ptr, cpu->a);
    rk_set_a16(cpu, 0x009D);
    rk_ldx(cpu, rk_dp_read16(cpu, 0x00));
    rk_inx(cpu);
    rk_txy(cpu);
    rk_iny(cpu);
    RK_MVN(0x0087CF, 0x00, 0x00);
    uint16_t p = (uint16_t)(rk_dp_read16(cpu, 0x01) + 1);
    rk_dp_write16(cpu, 0x01, p);
    uint16_t n = (uint16_t)(rk_dp_read16(cpu, 0x02) - 1);
    rk_dp_write16(cpu, 0x02, n);
    rk_nz16(cpu, n);
    if (n == 0) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0087D8, 4 + kRkFillCycles);
  rk_plb(cpu);
  RK_FILL_BLOCK(0x0087D9, true, 0x00, 0x1AA0, 480, 0x0000);
  RK_BLOCK(0x0087EF, kRkFillCycles);
  RK_FILL_BLOCK(0x0087EF, true, 0x00, 0x12A0, 96, 0x0000);
  RK_JMP(CODE_808805_M0X0);
}

}  // namespace

// $80:8738: palette-task slots and the small blocks at $0100, $1E70, $1F00.
RECOMP_ROUTINE(CODE_808738_M0X0) { return palette_slots(cpu, __func__); }
RECOMP_ROUTINE(CODE_808738_M1X1) { return palette_slots(cpu, __func__); }

// $80:8757: $1E70-$1E9F := 0.
RECOMP_ROUTINE(CODE_808757_M0X0) { return single_fill(cpu, __func__, 0x008757, 0x1E70, 48); }
RECOMP_ROUTINE(CODE_808757_M1X1) { return single_fill(cpu, __func__, 0x008757, 0x1E70, 48); }

// $80:876E: the mode work area $19A0-$19DF := 0.
RECOMP_ROUTINE(CODE_80876E_M0X0) { return single_fill(cpu, __func__, 0x00876E, kModeWorkArea, 64); }
RECOMP_ROUTINE(CODE_80876E_M1X1) { return single_fill(cpu, __func__, 0x00876E, kModeWorkArea, 64); }

// $80:8785: the resource loader's words ($80:B459).
RECOMP_ROUTINE(CODE_808785_M0X0) { return loader_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_808785_M1X1) { return loader_words(cpu, __func__); }

// $80:878A: the direct page and $0100-$013F := 0.
RECOMP_ROUTINE(CODE_80878A_M0X0) { return single_fill(cpu, __func__, 0x00878A, 0x0000, 320); }
RECOMP_ROUTINE(CODE_80878A_M1X1) { return single_fill(cpu, __func__, 0x00878A, 0x0000, 320); }

// $80:87A1: object pages, match blocks and the sprite buffer before a new screen.
RECOMP_ROUTINE(CODE_8087A1_M0X0) { return screen_set(cpu, __func__); }
RECOMP_ROUTINE(CODE_8087A1_M0X1) { return screen_set(cpu, __func__); }
RECOMP_ROUTINE(CODE_8087A1_M1X1) { return screen_set(cpu, __func__); }
