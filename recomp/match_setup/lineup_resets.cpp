// The line-up steps of the match set-up: the per-slot byte block cleared,
// the per-frame sprite-upload limit taken from the set index, both line-ups
// and their saved copies reset to the roster order, and both line-ups
// saved.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_squads.h"
#include "recomp/script/script_wram.h"

using namespace setup_squads;

namespace {

// $7E:D410-$7E:D438 := 0 by overlapping word stores.
uint32_t block_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C65C, 3 + 3);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83C65E);  // LDA #$00
  if (cpu->flag_x) {
    // LDX #$10, then PEI ($9F) over the $D4 and the store's opcode.
    rk_ldx(cpu, 0x0010);
    rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x9F)));
    RK_HAND_OVER(0x83C663);
  }
  rk_ldx(cpu, kSlotBytes);
  for (;;) {
    RK_BLOCK(0x03C662, 6 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16));
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kSlotBytesEnd);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C66C, 6);
  RK_RTL(0xC66C);
}

// The sprite-upload limit: the byte of the limit table at the set index
// (read as a word, the high byte masked off).
uint32_t upload_limit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C66D, 5 + 5 + 3 + 5 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_lda_at(cpu, rk_ea_absx(cpu, kUploadLimits));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x83C675);  // AND #$FF
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  RK_RTL(0xC679);
}

// Both line-ups and both saved copies := 0, 1, ..., 19 (with D = 0).
uint32_t lineup_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C6E6, 3 + 2 + 2);
  rk_sep(cpu, 0x20);
  rk_tdc(cpu);
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x03C6EA, 4 * 5 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kLineup));
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kLineupTeam2));
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kSavedLineup));
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kSavedLineupTeam2));
    rk_inc_a(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0014);
    if (cpu->flag_x) RK_HAND_OVER(0x83C6FE);  // CPX #$14, then its high byte
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C701, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_RTL(0xC703);
}

}  // namespace

// The per-slot byte block of the player set-up cleared.
// $83:C65C.
RECOMP_ROUTINE(CODE_83C65C_M0X0) { return block_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C65C_M0X1) { return block_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C65C_M1X1) { return block_clear(cpu, __func__); }

// The per-frame sprite-upload limit from the set index.
// $83:C66D.
RECOMP_ROUTINE(CODE_83C66D_M0X0) { return upload_limit(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C66D_M1X1) { return upload_limit(cpu, __func__); }

// Both line-ups and their saved copies back to the roster order.
// $83:C6E6.
RECOMP_ROUTINE(CODE_83C6E6_M0X0) { return lineup_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C6E6_M0X1) { return lineup_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C6E6_M1X0) { return lineup_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C6E6_M1X1) { return lineup_reset(cpu, __func__); }

// Both line-ups saved: 40 bytes from $7E:3F90 to $7E:D864 in one move.
// $83:C704 with 16-bit registers.
RECOMP_ROUTINE(CODE_83C704_M0X0) {
  RK_ENTER(0x03C704, 3 + 3 + 3 + 3);
  rk_phb(cpu);
  rk_ldx(cpu, kLineup);
  rk_ldy(cpu, kSavedLineup);
  rk_lda(cpu, 0x0027);
  RK_MVN(0x03C70E, kWram, kWram);
  rk_plb(cpu);
  RK_RTL(0xC712);
}

// With 8-bit registers: PHB; LDX #$90; AND $D864A0,X; LDA #$27, then the
// interpreter.
// $83:C704 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C704_M1X1) {
  RK_ENTER(0x03C704, 3 + 2 + 5 + 2);
  rk_phb(cpu);
  rk_ldx(cpu, 0x0090);
  rk_and_at(cpu, rk_ea_longx(cpu, 0xD864A0));
  rk_lda(cpu, 0x0027);
  RK_HAND_OVER(0x83C70D);
}
