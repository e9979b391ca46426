// The campaign's round screens: four submode dispatchers that pick a step
// by the byte $0072 through a small jump table of the cartridge, and the
// steps they pick (set-up steps that draw a round's boxes and look up its
// fixture block, the wait and redraw steps that poll the round check, a
// pause step and two flag steps). Every routine here runs natively with
// 8-bit registers only; the set-up steps and the carry-set exits run a short
// stretch and leave the rest to the interpreter, which runs the cartridge's
// code there.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// The dispatchers' jump pointer: direct-page $00/$01 (bank 0 $0000 while D = 0).
constexpr uint8_t kDpJump = 0x00;
constexpr uint32_t kTableBank = 0x8B0000;

// A dispatcher at `entry` with its table at $8B:`table`: the byte $0072
// picks a table word, whose low byte goes to $0000; the JMP ($0000) at
// `entry` + 13 takes the word there within the program bank, so the
// target's high byte is whatever $0001 holds. A known target runs its
// native variant for the widths now; anything else goes on in the
// interpreter.
uint32_t submode_dispatch(CpuState *cpu, const char *name, uint16_t entry, uint16_t table, const RkTarget *known,
                          int count) {
  RK_ENTER_AS(name, 0x0B0000 | entry, 4 + 3 + 2 + 2 + 5 + 4 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kTableBank | table, kDpJump);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0B0000 | (uint16_t)(entry + 13), known, count);
}

// The shared tail $0B:9C37 (block), reached with the widths of the caller:
// the number print at Y, the fixture block offset for the screen, Y :=
// $D962 (16-bit index) and the campaign kind's bit 6 tested; the
// interpreter goes on at $0B:9C45 with the branch on it. With 8-bit index
// registers the bytes after the two calls read as LDY #$62, CMP $48AD,Y,
// ASL $89,X and an RTI.
#define ROUND_TAIL(x16)                                                      \
  do {                                                                       \
    RK_JSR_RET_WIDTHS(0x9C37, kCallee_8B9DAF, 1, (x16) ? 0 : 1, 6);          \
    RK_JSR_RET_WIDTHS(0x9C3A, kCallee_8B96AA, 1, (x16) ? 0 : 1, 3 + 5 + 2);  \
    if (x16) {                                                               \
      rk_ldy(cpu, 0xD962);                                                   \
      rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));                             \
      rk_bit_imm(cpu, 0x40);                                                 \
      RK_HAND_OVER(0x8B9C45);                                                \
    }                                                                        \
    rk_ldy(cpu, 0x62);                                                       \
    rk_cmp_at(cpu, rk_ea_absy(cpu, 0x48AD));                                 \
    {                                                                        \
      const RkEa e = rk_ea_dpx(cpu, 0x89);                                   \
      if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));         \
      else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));                  \
    }                                                                        \
    RK_RTI();                                                                \
  } while (0)

}  // namespace

// $0B:9B54: the first round screen's dispatcher (set-up, wait). Its switch
// also knows the three words a submode past the table reads.
RECOMP_ROUTINE(CODE_8B9B54_M1X1) {
  static const RkTarget kSteps[] = {kCallee_8B9B68, kCallee_8B9C5F, kCallee_8BC522, kCallee_8B8B95, kCallee_8BA89C};
  return submode_dispatch(cpu, __func__, 0x9B54, 0x9B64, kSteps, 5);
}

// $0B:9B86: the next round's screen (set-up for progress + 1, redraw and
// wait, pause).
RECOMP_ROUTINE(CODE_8B9B86_M1X1) {
  static const RkTarget kSteps[] = {kCallee_8B9B9C, kCallee_8B9BD1, kCallee_8B9C75};
  return submode_dispatch(cpu, __func__, 0x9B86, 0x9B96, kSteps, 3);
}

// $0B:9BEE: the current round's screen (set-up clearing $19C2, set-up for
// the current progress, wait).
RECOMP_ROUTINE(CODE_8B9BEE_M1X1) {
  static const RkTarget kSteps[] = {kCallee_8B9C1A, kCallee_8B9C2B, kCallee_8B9C5F};
  return submode_dispatch(cpu, __func__, 0x9BEE, 0x9BFE, kSteps, 3);
}

// $0B:9C04: the redraw screen (redraw and wait, pause, flag test). Its
// switch also knows the three words a submode past the table reads.
RECOMP_ROUTINE(CODE_8B9C04_M1X1) {
  static const RkTarget kSteps[] = {kCallee_8B9BD1, kCallee_8B9C75, kCallee_8B9C7B,
                                    kCallee_8BC29C, kCallee_8BA219, kCallee_8B8553};
  return submode_dispatch(cpu, __func__, 0x9C04, 0x9C14, kSteps, 6);
}

// $0B:9B68: set-up of the first round screen: the round's start, the page
// cleared, the per-frame row routine; A := 1 and the interpreter goes on.
RECOMP_ROUTINE(bank_0B_9B68_M1X1) {
  RK_ENTER(0x0B9B68, 8);
  RK_JSL_RET_WIDTHS(0x9B68, kCallee_8B95C5, 1, 1, 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSeriesPage));
  RK_JSR_RET_WIDTHS(0x9B6F, kCallee_8B9D8B, 1, 1, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x8B9B74);
}

// $0B:9B9C: set-up for the next round (progress + 1): the mode timer
// cleared, the pad bits tested, then the shared continuation: 16-bit index
// registers, the round's boxes, X := progress + 1 (under the accumulator's
// hidden byte) and the shared tail, which hands over at $0B:9C45.
RECOMP_ROUTINE(bank_0B_9B9C_M1X1) {
  RK_ENTER(0x0B9B9C, 4 + 4 + 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kModeTimer));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_bit_imm(cpu, 0x80);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B9B76, 3 + 6);
  rk_rep(cpu, 0x19);
  RK_JSR_RET_WIDTHS(0x9B78, kCallee_8BA032, 1, 0, 3 + 4 + 2 + 2 + 3);
  rk_ldy(cpu, 0x0417);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_inc_a(cpu);
  rk_tax(cpu);
  RK_BLOCK(0x0B9C37, 6);  // JMP $9C37
  ROUND_TAIL(true);
}

// $0B:9BD1: redraw and wait: the per-frame row routine, then the round
// check; not done: return (the step runs again next call); done: one step
// back, A := 6 and the interpreter goes on.
RECOMP_ROUTINE(bank_0B_9BD1_M1X1) {
  RK_ENTER(0x0B9BD1, 6);
  RK_JSR_RET_WIDTHS(0x9BD1, kCallee_8B9D8B, 1, 1, 6);
  RK_JSR_RET_WIDTHS(0x9BD4, kCallee_8B9745, 1, 1, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B9BB9, 6);
    RK_RTL(0x9BB9);
  }
  RK_BLOCK(0x0B9BD9, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_lda(cpu, 0x06);
  RK_HAND_OVER(0x8B9BDE);
}

// $0B:9BDF: clears in $00A0 the bits set in A (X := $C0), then the
// interpreter goes on.
RECOMP_ROUTINE(CODE_8B9BDF_M1X1) {
  RK_ENTER(0x0B9BDF, 2 + 6);
  rk_ldx(cpu, 0xC0);
  const RkEa e = rk_ea_abs(cpu, kRebaseX);
  if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
  RK_HAND_OVER(0x8B9BE4);
}

// $0B:9C1A: set-up that clears $19C2, read with 8-bit index registers:
// X := $53, A stored at $22, ANDed with the byte at the long pointer $B5;
// the branch back to $0B:9BC1 is the interpreter's.
RECOMP_ROUTINE(bank_0B_9C1A_M1X1) {
  RK_ENTER(0x0B9C1A, 4 + 2 + 3 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kModeWorkArea + kRoundCurrent));
  rk_ldx(cpu, 0x53);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x22));
  rk_and_at(cpu, rk_ea_dpindl(cpu, 0xB5));
  RK_HAND_OVER(0x8B9C23);
}

// $0B:9C2B: set-up for the current round: the boxes and the screen's
// header, then (8-bit index registers) Y := $17, the bits of A set at
// $AE, A EORed with the byte at the pointer $16, and the shared tail,
// which ends in an RTI; with 16-bit index registers Y := $0417, X :=
// progress and the tail hands over at $0B:9C45.
RECOMP_ROUTINE(bank_0B_9C2B_M1X1) {
  RK_ENTER(0x0B9C2B, 6);
  RK_JSR_RET_WIDTHS(0x9C2B, kCallee_8BA02C, 1, 1, 6);
  RK_JSR_RET_WIDTHS(0x9C2E, kCallee_8BA06F, 1, 1, 2 + 5 + 5);
  rk_ldy(cpu, 0x17);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xAE));
  {
    const RkEa e = rk_ea_dpind(cpu, 0x16);
    if (cpu->flag_m) rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    else rk_set_a16(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, e)));
  }
  ROUND_TAIL(false);
}

// $0B:9C5F: wait on the round check: not done, return; done, A := 6 and
// the interpreter goes on.
RECOMP_ROUTINE(bank_0B_9C5F_M1X1) {
  RK_ENTER(0x0B9C5F, 6);
  RK_JSR_RET_WIDTHS(0x9C5F, kCallee_8B9745, 1, 1, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B9C5E, 6);
    RK_RTL(0x9C5E);
  }
  RK_BLOCK(0x0B9C64, 2);
  rk_lda(cpu, 0x06);
  RK_HAND_OVER(0x8B9C66);
}

// $0B:9C75: pause: the counter $19A2 counts down; when it turns negative
// the submode advances.
RECOMP_ROUTINE(bank_0B_9C75_M1X1) {
  RK_ENTER(0x0B9C75, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B9C5B, 6 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_RTL(0x9C5E);
  }
  RK_BLOCK(0x0B9C7A, 6);
  RK_RTL(0x9C7A);
}

// $0B:9C7B: the pad bits' bit 7 tested; the interpreter goes on with the
// branch on it.
RECOMP_ROUTINE(bank_0B_9C7B_M1X1) {
  RK_ENTER(0x0B9C7B, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_bit_imm(cpu, 0x80);
  RK_HAND_OVER(0x8B9C80);
}
