// Aim-word presets with a pitch refresh: the entries $80:DFFB, $80:E009
// and $80:E00D set the page words +$40/+$42 to (0, 0) for the restart
// player or (0, 1) ($80:DFFB), (0, 0) or (1, 0), refresh the pitch
// coordinates ($80:DCA9) and leave the rest to the interpreter at $80:E019;
// $80:E086 clears Y and does the same at $80:E088. Only the 8-bit forms are
// entered, so the stores are byte stores.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_transform.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_transform;

// $80:DFFB body (`entry` is the one called): the preset, then the pitch
// refresh and LDA #$C0, the last instruction that decodes the same whatever
// the code behind it is.
uint32_t preset(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == 0x00DFFB ? 2 + 4 + 2 : entry == 0x00E009 ? 3 + 3 : 3 + 5);
  if (entry == 0x00E009) goto zero_body;
  if (entry == 0x00E00D) {
    rk_stz_at(cpu, rk_ea_dp(cpu, kAimTargetX));
    rk_inc_at(cpu, rk_ea_dp(cpu, kAimTargetX));
    goto y_clear;
  }
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E009, 3 + 3);
    goto zero_body;
  }
  RK_BLOCK(0x00E001, 3 + 3 + 5 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAimTargetX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kAimTargetY));
  rk_inc_at(cpu, rk_ea_dp(cpu, kAimTargetY));
  goto refresh;  // BRA $E013
zero_body:
  rk_stz_at(cpu, rk_ea_dp(cpu, kAimTargetX));
  // BRA $E011
y_clear:
  RK_BLOCK(0x00E011, 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAimTargetY));
refresh:
  RK_BLOCK(0x00E013, 8);
  RK_JSL_RET_WIDTHS(0xE013, kCallee_80DCA9, 1, 1, 2);
  rk_lda(cpu, 0xC0);
  RK_HAND_OVER(0x80E019);
}

// $80:E086 body: LDY #$00, then the high byte $00 of the 16-bit immediate
// (a BRK in this reading), where the interpreter goes on.
uint32_t clear_y(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00E086, 2 + 8);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x80E088);
}

}  // namespace

// $80:DFFB: (0, 0) for the restart player, else (0, 1); pitch refresh.
RECOMP_ROUTINE(CODE_80DFFB_M1X1) { return preset(cpu, __func__, 0x00DFFB); }
// $80:E009: (0, 0); pitch refresh.
RECOMP_ROUTINE(CODE_80E009_M1X1) { return preset(cpu, __func__, 0x00E009); }
// $80:E00D: (1, 0); pitch refresh.
RECOMP_ROUTINE(CODE_80E00D_M1X1) { return preset(cpu, __func__, 0x00E00D); }
// $80:E086: Y = 0, then the interpreter.
RECOMP_ROUTINE(CODE_80E086_M1X1) { return clear_y(cpu, __func__); }
