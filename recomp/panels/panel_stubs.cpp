// The panel script-start steps, the side value helpers and stubs, and the
// last routines of the subsystem's bank-$86 range. The game runs them with
// 16-bit registers; only the per-side block clear has a body for those
// widths, and the 8-bit entries (which the game never makes) hand their
// routines to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"

// ---- Panel script-start steps ----
// $86:C01B, one of the panel script-start steps: display, command or script
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86C01B_M1X1) { RK_ENTER_HAND_OVER(0x86C01B); }   // display, command or script
// $86:C052, one of the panel script-start steps: display, sound counter or
// script (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86C052_M1X1) { RK_ENTER_HAND_OVER(0x86C052); }   // display, sound counter or script
// $86:C2AB, one of the panel script-start steps: the selected script (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_86C2AB_M1X1) { RK_ENTER_HAND_OVER(0x86C2AB); }   // the selected script
// $86:C2B4, one of the panel script-start steps: +$C0 := side (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_C2B4_M1X1) { RK_ENTER_HAND_OVER(0x86C2B4); }  // +$C0 := side

// ---- Side value helpers and stubs ----
// $86:B29C: a side value stub (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_B29C_M1X1) { RK_ENTER_HAND_OVER(0x86B29C); }
// $86:B2A5, one of the side value helpers and stubs: side value less +$E4, Y :=
// +$4A (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_B2A5_M1X1) { RK_ENTER_HAND_OVER(0x86B2A5); }  // side value less +$E4, Y := +$4A
// $86:B468, one of the side value helpers and stubs: side value less +$E4
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_B468_M1X1) { RK_ENTER_HAND_OVER(0x86B468); }  // side value less +$E4
// $86:B3D3, one of the side value helpers and stubs: the panel side's word to
// $0002 (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86B3D3_M1X1) { RK_ENTER_HAND_OVER(0x86B3D3); }   // the panel side's word to $0002
// $86:B3D5, one of the side value helpers and stubs: side A's word to $0002
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86B3D5_M1X1) { RK_ENTER_HAND_OVER(0x86B3D5); }   // side A's word to $0002
// $86:B3F0, one of the side value helpers and stubs: combined side lookup
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86B3F0_M1X1) { RK_ENTER_HAND_OVER(0x86B3F0); }   // combined side lookup
// $86:B631, one of the side value helpers and stubs: position against the
// camera (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86B631_M1X1) { RK_ENTER_HAND_OVER(0x86B631); }   // position against the camera
// $86:B648: a side panel step that saves the direct page (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86B648_M1X1) { RK_ENTER_HAND_OVER(0x86B648); }

// ---- Per-side block clear, child-object start and entry stubs ----
namespace {

// $86:C0DB: the 10-byte block of index A (address from the word table $D901
// in the data bank) cleared in bank $7E.
uint32_t side_block_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06C0DB, 2 + 2 + 5 + 3 + 6 * 5 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSideBlockTable));
  rk_lda(cpu, 0x0000);
  for (uint32_t off = 0; off < 10; off += 2) rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000 + off));
  RK_RTL(0xC0F7);
}

}  // namespace

// $86:C0DB: the 10-byte block of index A (address from the word table $D901 in
// the data bank) cleared in bank $7E (16-bit registers).
RECOMP_ROUTINE(CODE_86C0DB_M0X0) { return side_block_clear(cpu, __func__); }
// Its 8-bit twin, which the match set-up never selects.
// $86:C0DB with 8-bit registers.
RECOMP_ROUTINE(CODE_86C0DB_M1X1) { RK_ENTER_HAND_OVER(0x86C0DB); }
// $86:C4D1: a panel step: child record, step $86:C708 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86C4D1_M1X1) { RK_ENTER_HAND_OVER(0x86C4D1); }  // child record, step $86:C708
// $86:CA23: a panel script-start step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86CA23_M1X1) { RK_ENTER_HAND_OVER(0x86CA23); }
// $86:CAFE: a panel step: $7E:E2D0 := $FFFF (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86CAFE_M1X1) { RK_ENTER_HAND_OVER(0x86CAFE); }  // $7E:E2D0 := $FFFF
// $86:CB27: a panel step with its data bank kept (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86CB27_M1X1) { RK_ENTER_HAND_OVER(0x86CB27); }
// $86:CB64: a panel step that marks $7E:E2D0 first (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86CB64_M1X1) { RK_ENTER_HAND_OVER(0x86CB64); }
// $86:CB13: a panel step: data bank kept (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_CB13_M1X1) { RK_ENTER_HAND_OVER(0x86CB13); }  // data bank kept
