// Screen clears before a new screen is built: display and NMI off, the work
// areas of low WRAM cleared, a group of VRAM fills, NMI back on. The fill
// presets load a fixed VRAM range and call one of the two fill routines,
// which store one word ($0000 or the tilemap entry $2300) into consecutive
// VRAM words through the data port.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

namespace {

// $80:9F13, $80:9F23, $80:9F33: screen off, RAM clear, the fill group at
// `group`, then the long jump into NMI on, whose RTL returns to our caller.
uint32_t clear_sequence(CpuState *cpu, const char *name, uint16_t at, const RkCallee &group) {
  RK_ENTER_AS(name, at, 8);
  RK_JSL_RET(at, kCallee_8082E0, 8);
  RK_JSL_RET((uint16_t)(at + 4), kCallee_8087A1, 8);
  RK_JSL_RET((uint16_t)(at + 8), group, 4);
  if (cpu->flag_m || cpu->flag_x) RK_HAND_OVER(0x800000u | (uint16_t)(at + 12));
  RK_JML(0x80, CODE_808217_M0X0);
}

// $80:9F43, $80:9F50, $80:9F5D: the two character-area presets and `third`.
uint32_t fill_group(CpuState *cpu, const char *name, uint16_t at, const RkCallee &third) {
  RK_ENTER_AS(name, at, 8);
  RK_JSL_RET(at, kCallee_809F6A, 8);
  RK_JSL_RET((uint16_t)(at + 4), kCallee_809F77, 8);
  RK_JSL_RET((uint16_t)(at + 8), third, 6);
  RK_RTL((uint16_t)(at + 12));
}

// A preset at `at`: 16-bit index registers, Y := words - 1, X := first word,
// then the fill routine `fill`.
uint32_t fill_preset(CpuState *cpu, const char *name, uint16_t at, uint16_t first, uint16_t count,
                     const RkCallee &fill) {
  RK_ENTER_AS(name, at, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldy(cpu, (uint16_t)(count - 1));
  rk_ldx(cpu, first);
  RK_JSL_RET((uint16_t)(at + 8), fill, 6);
  RK_RTL((uint16_t)(at + 12));
}

// The common part of the fills from $80:9FF1: push the value, VMAIN := $80
// (8-bit store), VMADD := X, pull the value, store it Y + 1 times (at least
// once: Y is tested after the store), RTL.
#define FILL_WORDS_RTL()                         \
  RK_BLOCK(0x009FF1, 4 + 3 + 2 + 4 + 3 + 5 + 5); \
  rk_pha(cpu);                                   \
  rk_sep(cpu, 0x20);                             \
  rk_lda(cpu, 0x80);                             \
  rk_sta_at(cpu, rk_ea_abs(cpu, kVmain));        \
  rk_rep(cpu, 0x20);                             \
  rk_stx_at(cpu, rk_ea_abs(cpu, kVmadd));        \
  rk_pla(cpu);                                   \
  for (;;) {                                     \
    RK_BLOCK(0x009FFF, 5 + 2 + 3);               \
    rk_sta_at(cpu, rk_ea_abs(cpu, kVmdata));     \
    rk_dey(cpu);                                 \
    if (cpu->flag_n) break;                      \
    rk_branch_taken(cpu);                        \
  }                                              \
  RK_BLOCK(0x00A005, 6);                         \
  RK_RTL(0xA005)

// $80:9FEE: fill with $0000. With an 8-bit accumulator only LDA #$00 reads
// alike; the interpreter goes on at $80:9FF0.
uint32_t fill_zero(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009FEE, 3);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x809FF0);
  FILL_WORDS_RTL();
}

// $80:9FE9: fill with $2300 (BRA over the LDA of $80:9FEE). With an 8-bit
// accumulator the bytes read LDA #$00; AND $80,S; ORA $A9,S and the
// interpreter goes on at $80:9FEF.
uint32_t fill_2300(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009FE9, cpu->flag_m ? 2 + 4 + 4 : 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_and_at(cpu, rk_ea_sr(cpu, 0x80));
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xA9));
    RK_HAND_OVER(0x809FEF);
  }
  rk_lda(cpu, 0x2300);
  rk_branch_taken(cpu);  // BRA $9FF1
  FILL_WORDS_RTL();
}

}  // namespace

// Screen clear with the main screen's fills (tilemap $5000-$53FF := $2300).
// $80:9F13.
RECOMP_ROUTINE(CODE_809F13_M0X0) { return clear_sequence(cpu, __func__, 0x9F13, kCallee_809F5D); }
RECOMP_ROUTINE(CODE_809F13_M0X1) { return clear_sequence(cpu, __func__, 0x9F13, kCallee_809F5D); }
RECOMP_ROUTINE(CODE_809F13_M1X1) { return clear_sequence(cpu, __func__, 0x9F13, kCallee_809F5D); }
// Screen clear with tilemap $5800-$5BFF zeroed.
// $80:9F23.
RECOMP_ROUTINE(CODE_809F23_M0X0) { return clear_sequence(cpu, __func__, 0x9F23, kCallee_809F43); }
RECOMP_ROUTINE(CODE_809F23_M1X1) { return clear_sequence(cpu, __func__, 0x9F23, kCallee_809F43); }
// Screen clear with tilemaps $5000-$57FF zeroed.
// $80:9F33.
RECOMP_ROUTINE(CODE_809F33_M0X0) { return clear_sequence(cpu, __func__, 0x9F33, kCallee_809F50); }
RECOMP_ROUTINE(CODE_809F33_M1X1) { return clear_sequence(cpu, __func__, 0x9F33, kCallee_809F50); }
// Fill groups: characters $0000-$1FFF and one tilemap range.
// $80:9F43.
RECOMP_ROUTINE(CODE_809F43_M0X0) { return fill_group(cpu, __func__, 0x9F43, kCallee_809F91); }
RECOMP_ROUTINE(CODE_809F43_M1X1) { return fill_group(cpu, __func__, 0x9F43, kCallee_809F91); }
// $80:9F50: a group of character-area clears.
RECOMP_ROUTINE(CODE_809F50_M0X0) { return fill_group(cpu, __func__, 0x9F50, kCallee_809F9E); }
RECOMP_ROUTINE(CODE_809F50_M1X1) { return fill_group(cpu, __func__, 0x9F50, kCallee_809F9E); }
// $80:9F5D: a group of character-area clears.
RECOMP_ROUTINE(CODE_809F5D_M0X0) { return fill_group(cpu, __func__, 0x9F5D, kCallee_809F84); }
RECOMP_ROUTINE(CODE_809F5D_M1X1) { return fill_group(cpu, __func__, 0x9F5D, kCallee_809F84); }
// Presets: VRAM $0000-$0FFF := 0.
// $80:9F6A.
RECOMP_ROUTINE(CODE_809F6A_M0X0) { return fill_preset(cpu, __func__, 0x9F6A, 0x0000, 0x1000, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F6A_M1X1) { return fill_preset(cpu, __func__, 0x9F6A, 0x0000, 0x1000, kCallee_809FEE); }
// VRAM $1000-$1FFF := 0.
// $80:9F77.
RECOMP_ROUTINE(CODE_809F77_M0X0) { return fill_preset(cpu, __func__, 0x9F77, 0x1000, 0x1000, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F77_M1X0) { return fill_preset(cpu, __func__, 0x9F77, 0x1000, 0x1000, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F77_M1X1) { return fill_preset(cpu, __func__, 0x9F77, 0x1000, 0x1000, kCallee_809FEE); }
// VRAM $5000-$53FF := $2300.
// $80:9F84.
RECOMP_ROUTINE(CODE_809F84_M0X0) { return fill_preset(cpu, __func__, 0x9F84, 0x5000, 0x0400, kCallee_809FE9); }
RECOMP_ROUTINE(CODE_809F84_M1X0) { return fill_preset(cpu, __func__, 0x9F84, 0x5000, 0x0400, kCallee_809FE9); }
RECOMP_ROUTINE(CODE_809F84_M1X1) { return fill_preset(cpu, __func__, 0x9F84, 0x5000, 0x0400, kCallee_809FE9); }
// VRAM $5800-$5BFF := 0.
// $80:9F91.
RECOMP_ROUTINE(CODE_809F91_M0X0) { return fill_preset(cpu, __func__, 0x9F91, 0x5800, 0x0400, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F91_M1X0) { return fill_preset(cpu, __func__, 0x9F91, 0x5800, 0x0400, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F91_M1X1) { return fill_preset(cpu, __func__, 0x9F91, 0x5800, 0x0400, kCallee_809FEE); }
// VRAM $5000-$57FF := 0.
// $80:9F9E.
RECOMP_ROUTINE(CODE_809F9E_M0X0) { return fill_preset(cpu, __func__, 0x9F9E, 0x5000, 0x0800, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F9E_M1X0) { return fill_preset(cpu, __func__, 0x9F9E, 0x5000, 0x0800, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809F9E_M1X1) { return fill_preset(cpu, __func__, 0x9F9E, 0x5000, 0x0800, kCallee_809FEE); }
// VRAM $5800-$587F := 0.
// $80:9FAB.
RECOMP_ROUTINE(CODE_809FAB_M0X0) { return fill_preset(cpu, __func__, 0x9FAB, 0x5800, 0x0080, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809FAB_M1X1) { return fill_preset(cpu, __func__, 0x9FAB, 0x5800, 0x0080, kCallee_809FEE); }
// VRAM $5C00-$5C5F := 0.
// $80:9FB8.
RECOMP_ROUTINE(CODE_809FB8_M0X0) { return fill_preset(cpu, __func__, 0x9FB8, 0x5C00, 0x0060, kCallee_809FEE); }
RECOMP_ROUTINE(CODE_809FB8_M1X1) { return fill_preset(cpu, __func__, 0x9FB8, 0x5C00, 0x0060, kCallee_809FEE); }
// VRAM $5800-$5FFF := 0.
// $80:9FC5 with 8-bit registers.
RECOMP_ROUTINE(CODE_809FC5_M1X1) { return fill_preset(cpu, __func__, 0x9FC5, 0x5800, 0x0800, kCallee_809FEE); }
// VRAM $0800-$0BFF := 0.
// $80:9FD2 with 8-bit registers.
RECOMP_ROUTINE(CODE_809FD2_M1X1) { return fill_preset(cpu, __func__, 0x9FD2, 0x0800, 0x0400, kCallee_809FEE); }
// VRAM fill with the tilemap entry $2300: X = first word, Y = words - 1.
// $80:9FE9.
RECOMP_ROUTINE(CODE_809FE9_M0X0) { return fill_2300(cpu, __func__); }
RECOMP_ROUTINE(CODE_809FE9_M1X0) { return fill_2300(cpu, __func__); }
RECOMP_ROUTINE(CODE_809FE9_M1X1) { return fill_2300(cpu, __func__); }
// VRAM fill with $0000: X = first word, Y = words - 1.
// $80:9FEE.
RECOMP_ROUTINE(CODE_809FEE_M0X0) { return fill_zero(cpu, __func__); }
RECOMP_ROUTINE(CODE_809FEE_M1X0) { return fill_zero(cpu, __func__); }
RECOMP_ROUTINE(CODE_809FEE_M1X1) { return fill_zero(cpu, __func__); }
