// The last step of every play frame (and of every replay playback frame):
// every seventh call the three last colours of the last sprite palette take
// the next phase of a six-phase cycle, and the colour buffer goes to CGRAM at
// the next vertical blank. A due change waits while three or more sprite
// tile uploads are queued in the frame. The match loops reach it by a long
// jump, so its RTL returns to the loop's caller.
#include "recomp/ball_update/ball_cycle.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount
#include "recomp/kernel/kernel_wram.h"                                  // kPaletteRequest
#include "recomp/object_aiming/object_aiming_wram.h"                    // kSideNumber
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kColourCycleTable = 0x9B8F;   // two words a phase, in the data bank ($81 in play)
constexpr uint32_t kColourRecords = 0x890000;    // the table's words are addresses in bank $89
constexpr uint32_t kCycledColours = 0x7E2DFA;    // colours 253-255 of the working colour buffer
constexpr uint16_t kFramesPerChange = 0x0006;    // the wait stored after a change: one change per 7 calls
constexpr uint16_t kLastPhase = 0x0014;          // phase offset 20 wraps to 0
constexpr uint16_t kUploadsThatDelay = 0x0003;   // queued sprite uploads that put a change off
constexpr uint16_t kColourUploadBit = 0x8000;

}  // namespace

// $83:80E0 with 16-bit registers.
RECOMP_ROUTINE(CODE_8380E0_M0X0) {
  RK_ENTER(0x0380E0, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kColourCycleWait));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0380EE, 6);
    RK_RTL(0x80EE);
  }
  RK_BLOCK(0x0380E4, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, kUploadsThatDelay);
  if (cpu->flag_c) {
    // Too many uploads this frame: the change is tried again next frame.
    RK_BLOCK(0x0380EC, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kColourCycleWait));
    RK_BLOCK(0x0380EE, 6);
    RK_RTL(0x80EE);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0380EF, 3 + 4 + 4 + 3 + 2);
  rk_lda(cpu, kFramesPerChange);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColourCycleWait));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kColourCyclePhase));
  rk_cmp_x(cpu, cpu->y, kLastPhase);
  if (cpu->flag_z) {
    RK_BLOCK(0x0380FB, 4 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, kColourCyclePhase));
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0380FF, 2 + 2 + 3 + 4);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
    rk_sta_at(cpu, rk_ea_dp(cpu, kColourCyclePhase));
  }
  RK_BLOCK(0x038106, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSideNumber));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03810A, 2 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03810C, 5 + 3 * (6 + 6) + 4 + 3 + 4);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kColourCycleTable));
  for (uint16_t k = 0; k < 6; k += 2) {
    rk_lda_at(cpu, rk_ea_longx(cpu, kColourRecords + 2 + k));
    rk_sta_at(cpu, rk_ea_long(kCycledColours + k));
  }
  rk_lda_at(cpu, rk_ea_dp(cpu, kPaletteRequest));
  rk_ora_imm(cpu, kColourUploadBit);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPaletteRequest));
  RK_RTL(0x812E);
}

// $83:80E0 with 8-bit registers: the byte countdown, then the upload count's
// comparison, whose 16-bit immediate leaves the rest to the interpreter.
RECOMP_ROUTINE(CODE_8380E0_M1X1) {
  RK_ENTER(0x0380E0, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kColourCycleWait));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0380EE, 6);
    RK_RTL(0x80EE);
  }
  RK_BLOCK(0x0380E4, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, kUploadsThatDelay);
  RK_HAND_OVER(0x8380E9);
}

// $83:80D9 with 16-bit registers: the cycle starts at phase 0 with a wait
// of 6, then runs on into its first step, which leaves the wait at 5.
RECOMP_ROUTINE(CODE_8380D9_M0X0) {
  RK_ENTER(0x0380D9, 3 + 4 + 4);
  rk_lda(cpu, kFramesPerChange);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColourCycleWait));
  rk_stz_at(cpu, rk_ea_dp(cpu, kColourCyclePhase));
  RK_JMP_CALLEE(kCallee_8380E0, 0x8380E0);
}

// $83:80D9 with 8-bit registers: LDA #$06; the immediate's high byte is
// where the interpreter goes on.
RECOMP_ROUTINE(CODE_8380D9_M1X1) {
  RK_ENTER(0x0380D9, 2);
  rk_lda(cpu, kFramesPerChange);
  RK_HAND_OVER(0x8380DB);
}
