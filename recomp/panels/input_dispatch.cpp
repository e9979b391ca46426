// The two-sided option panel's input step, its actions and the choice value
// adjusters. The game runs them with 16-bit registers; their 8-bit entries
// hand the routine to the interpreter, except the actions whose bytes do
// the same at either width: the empty actions (RTL) and the long jump into
// the kick-off code of bank $A4.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"

// $86:C857: the option panel: key sound, then the action (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86C857_M1X1) { RK_ENTER_HAND_OVER(0x86C857); }  // key sound, then the action

// Actions 4, 5 (and 2, 3, 12 below): nothing, the key sound alone.
// $86:C881 with 8-bit registers.
RECOMP_ROUTINE(bank_06_C881_M1X1) {
  RK_ENTER(0x06C881, 6);
  RK_RTL(0xC881);
}

// Action 11: the long jump to $A4:CBA4. The jump pushes nothing, so the
// code there returns to the caller of the input step; without a native body
// for these widths it runs in the interpreter from its entry.
// $86:C882 with 8-bit registers.
RECOMP_ROUTINE(bank_06_C882_M1X1) {
  RK_ENTER(0x06C882, 4);
  if (RecompFn fn = kCallee_A4CBA4.variants.v[rk_variant(cpu)]) RK_JML(0xA4, fn);
  RK_HAND_OVER(0xA4CBA4);
}

// $86:C886: the option panel's action 12: nothing.
RECOMP_ROUTINE(bank_06_C886_M1X1) {
  RK_ENTER(0x06C886, 6);
  RK_RTL(0xC886);
}
// $86:C887: the option panel: actions 0 and 10: +$30 counted (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C887_M1X1) { RK_ENTER_HAND_OVER(0x86C887); }  // actions 0 and 10: +$30 counted
// $86:C8C5: the option panel: action 1: request bits, yield (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C8C5_M1X1) { RK_ENTER_HAND_OVER(0x86C8C5); }  // action 1: request bits, yield
// $86:C8E3: the option panel's action 2: nothing.
RECOMP_ROUTINE(bank_06_C8E3_M1X1) {
  RK_ENTER(0x06C8E3, 6);
  RK_RTL(0xC8E3);
}
// $86:C8E4: the option panel's action 3: nothing.
RECOMP_ROUTINE(bank_06_C8E4_M1X1) {
  RK_ENTER(0x06C8E4, 6);
  RK_RTL(0xC8E4);
}
// $86:C8E5: the option panel: action 6: previous choice (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C8E5_M1X1) { RK_ENTER_HAND_OVER(0x86C8E5); }  // action 6: previous choice
// $86:C8F3: the option panel: action 7: next choice (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C8F3_M1X1) { RK_ENTER_HAND_OVER(0x86C8F3); }  // action 7: next choice

// ---- Choice value adjusters (actions 8 and 9) ----
// $86:C902, one of the choice value adjusters: raise, by choice (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C902_M1X1) { RK_ENTER_HAND_OVER(0x86C902); }  // raise, by choice
// $86:C914, one of the choice value adjusters: choice 0 + step (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C914_M1X1) { RK_ENTER_HAND_OVER(0x86C914); }  // choice 0 + step
// $86:C933, one of the choice value adjusters: choice 1 + 1 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C933_M1X1) { RK_ENTER_HAND_OVER(0x86C933); }  // choice 1 + 1
// $86:C947, one of the choice value adjusters: choice 2 + step (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C947_M1X1) { RK_ENTER_HAND_OVER(0x86C947); }  // choice 2 + step
// $86:C966, one of the choice value adjusters: lower, by choice (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C966_M1X1) { RK_ENTER_HAND_OVER(0x86C966); }  // lower, by choice
// $86:C978, one of the choice value adjusters: choice 0 - step (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C978_M1X1) { RK_ENTER_HAND_OVER(0x86C978); }  // choice 0 - step
// $86:C997, one of the choice value adjusters: choice 1 - 1, compared (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_C997_M1X1) { RK_ENTER_HAND_OVER(0x86C997); }  // choice 1 - 1, compared
// $86:C9A9, one of the choice value adjusters: choice 2 - step (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_C9A9_M1X1) { RK_ENTER_HAND_OVER(0x86C9A9); }  // choice 2 - step
