// Calls into the object pool of the kick-off code: screen-state words
// cleared before the work records are cleared or a pool record is given
// back, and the long-call wrappers of the two near routines.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// The work-record clear $A4:D3C5 is linked in its M0X1 and M1X1 variants.
constexpr RkCallee kClearWorkRecords = rk_linked(kCallee_A4D3C5, false, true, false, true);

}  // namespace

// $85:87CB: long call of $85:87E2 (brightness and screen words cleared).
RECOMP_ROUTINE(CODE_8587CB_M1X1) {
  RK_ENTER(0x0587CB, 6);
  RK_JSR_RET(0x87CB, kCallee_8587E2, 6);
  RK_RTL(0x87CE);
}

// $85:87CF: long call of $85:880E (a pool record given back).
RECOMP_ROUTINE(CODE_8587CF_M1X1) {
  RK_ENTER(0x0587CF, 6);
  RK_JSR_RET(0x87CF, kCallee_85880E, 6);
  RK_RTL(0x87D2);
}

// $85:87D3: clear $1464 and $140A, then the work records.
RECOMP_ROUTINE(CODE_8587D3_M1X1) {
  RK_ENTER(0x0587D3, 4 + 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord1464));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord140A));
  RK_JSL_RET(0x87D9, kClearWorkRecords, 8);
  RK_JSL_RET(0x87DD, kCallee_A4D3B5, 6);
  RK_RTL(0x87E1);
}

// $85:87E2 (8-bit opening): brightness shadow, $1462, $1466 and $14A8
// cleared, A := $0F; the interpreter goes on at the immediate's high byte.
RECOMP_ROUTINE(bank_05_87E2_M1X1) {
  RK_ENTER(0x0587E2, 4 + 4 + 4 + 4 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_abs(cpu, kYieldAux));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord1466));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord14A8));
  rk_lda(cpu, 0x000F);
  RK_HAND_OVER(0x8587F0);
}

// $85:880E: clear $0054, $1464 and $140A, give the record of D back to the
// pool and clear the work records.
RECOMP_ROUTINE(bank_05_880E_M1X1) {
  RK_ENTER(0x05880E, 4 + 4 + 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kDisplaySortSwitch));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord1464));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord140A));
  RK_JSL_RET(0x8817, kCallee_A4D597, 8);
  RK_JSL_RET(0x881B, kClearWorkRecords, 6);
  RK_RTS(0x881F);
}
