// The pieces of stadium-layout code that several layout routines jump into
// (bank $83, 16-bit registers, D = 0, X = the ball page $0400, the ball read
// through the data bank). None of them is a routine entry: every layout
// routine whose tests reach one carries it in its own body by expanding its
// macro once, and each macro's first address opens a block there, so the
// site hook sees it the same way from every routine.
//
// Each macro starts with a label of its own (below) that the routine's
// branches go to; a macro that goes on into another piece jumps to that
// piece's label, so the routine expands that piece too. All end in the RTS
// that returns from the layout routine to the ball update, with the carry
// as the layout's result: set makes the ball update skip its own tests.
//
//   macro                      first block  label(s)                    needs
//   LAYOUT_X_REBOUND_EXIT()    $A820        layout_x_exit               -
//   LAYOUT_Y_REBOUND_EXIT()    $A84A        layout_y_exit,              -
//                              $A874          layout_y_silent,
//                              $A87D          layout_rebound_return
//   LAYOUT_NO_HIT_A8BE()       $A8BE        layout_no_hit_a8be          -
//   LAYOUT_NO_HIT()            $A449        layout_no_hit               -
//   LAYOUT_VY_NEG_GATE()       $A48C        layout_vy_neg_gate          no_hit, y_exit
//   LAYOUT_VY_POS_GATE()       $A4C1        layout_vy_pos_gate          no_hit, y_exit
//   LAYOUT_A3AF_JUMP()         $A3AF        layout_a3af                 vy_pos_gate
//   LAYOUT_A3BE_VX_TEST()      $A3FF        layout_a3be_vx_test         a3be_y_bands, x_exit
//   LAYOUT_A3BE_Y_BANDS()      $A43F        layout_a3be_y_bands; holds  vy_pos_gate, y_exit
//                                           LAYOUT_NO_HIT() and
//                                           LAYOUT_VY_NEG_GATE()
//
// A routine that expands LAYOUT_A3BE_Y_BANDS() has $A449 and $A48C from it
// and does not expand those two again.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"
#include "runtime/core/kit.h"

namespace layout_blocks {

constexpr uint16_t kSoundArea = 0xFF00;    // BIT #$FF00: x or x + y outside 0-255 is silent
constexpr uint16_t kSoundSlow = 0x0023;    // sound 35: a rebound below speed 3
constexpr uint16_t kSoundFast = 0x0024;    // sound 36: speed 3 or more
constexpr uint16_t kFastSpeed = 0x0003;    // |velocity integer| from which the fast sound plays
constexpr uint16_t kLowEnough = 0xFFE0;    // height -32: the highest ball the layouts test
constexpr uint16_t kMirrorYAxis = 0x0020;  // direction k becomes 32 - k
constexpr uint16_t kMirrorXAxis = 0x0000;  // direction k becomes 64 - k
constexpr uint16_t kDirectionMask = 0x003F;

}  // namespace layout_blocks

// CLC; LDA $0408; ADC $040C; ORA $0408; BIT #$FF00: Z set while the ball's
// x and the 16-bit sum x + y both lie in 0-255 (the rebound may sound).
#define LAYOUT_SOUND_TEST()                    \
  rk_clc(cpu);                                 \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX)); \
  rk_adc_at(cpu, rk_ea_abs(cpu, kBallWholeY)); \
  rk_ora_at(cpu, rk_ea_abs(cpu, kBallWholeX)); \
  rk_bit_imm(cpu, layout_blocks::kSoundArea)

// $83:A820, the x-rebound exit: JSR $83:A8D4 (position back, x velocity
// reversed and halved, direction mirrored across the y axis, the sound);
// block $83:A823: RTS with the carry the mirror left.
#define LAYOUT_X_REBOUND_EXIT()          \
  layout_x_exit:                         \
  __attribute__((unused));               \
  RK_BLOCK(0x03A820, 6);                 \
  RK_JSR_RET(0xA820, kCallee_83A8D4, 6); \
  RK_RTS(0xA823)

// $83:A84A, the y-rebound exit: the sound test; then, unless the
// rebound-sound latch $17C8 is set, latch + 1 and sound 35 (36 from |vy| 3)
// queued through $80:BF05. $83:A874 (layout_y_silent, also a jump target of
// its own): the position back ($83:8A65), the y velocity reversed and
// quartered ($83:9073), the direction mirrored across the x axis
// ($83:A90E). $83:A87D (layout_rebound_return, also a jump target): SEC;
// RTS.
#define LAYOUT_Y_REBOUND_EXIT()                       \
  layout_y_exit:                                      \
  __attribute__((unused));                            \
  RK_BLOCK(0x03A84A, 2 + 5 + 5 + 5 + 3 + 2);          \
  LAYOUT_SOUND_TEST();                                \
  if (!cpu->flag_z) {                                 \
    rk_branch_taken(cpu);                             \
    goto layout_y_silent;                             \
  }                                                   \
  RK_BLOCK(0x03A859, 5 + 2);                          \
  rk_lda_at(cpu, rk_ea_abs(cpu, kLayoutBounceCount)); \
  if (!cpu->flag_z) {                                 \
    rk_branch_taken(cpu);                             \
    goto layout_y_silent;                             \
  }                                                   \
  RK_BLOCK(0x03A85E, 8 + 3 + 6);                      \
  rk_inc_at(cpu, rk_ea_abs(cpu, kLayoutBounceCount)); \
  rk_ldy(cpu, layout_blocks::kSoundSlow);             \
  RK_JSR_RET(0xA864, kCallee_83A8CA, 3 + 2);          \
  rk_cmp_m(cpu, cpu->a, layout_blocks::kFastSpeed);   \
  if (cpu->flag_c) {                                  \
    RK_BLOCK(0x03A86C, 3);                            \
    rk_ldy(cpu, layout_blocks::kSoundFast);           \
  } else {                                            \
    rk_branch_taken(cpu);                             \
  }                                                   \
  RK_BLOCK(0x03A86F, 2 + 8);                          \
  rk_tya(cpu);                                        \
  RK_JSL(0xA870, kCallee_80BF05);                     \
  layout_y_silent:                                    \
  __attribute__((unused));                            \
  RK_BLOCK(0x03A874, 6);                              \
  RK_JSR_RET(0xA874, kCallee_838A65, 6);              \
  RK_JSR_RET(0xA877, kCallee_839073, 6);              \
  RK_JSR(0xA87A, kCallee_83A90E);                     \
  layout_rebound_return:                              \
  __attribute__((unused));                            \
  RK_BLOCK(0x03A87D, 2 + 6);                          \
  rk_sec(cpu);                                        \
  RK_RTS(0xA87E)

// $83:A8BE: CLC; RTS (no rebound).
#define LAYOUT_NO_HIT_A8BE() \
  layout_no_hit_a8be:        \
  __attribute__((unused));   \
  RK_BLOCK(0x03A8BE, 2 + 6); \
  rk_clc(cpu);               \
  RK_RTS(0xA8BF)

// $83:A449: CLC; RTS (no rebound).
#define LAYOUT_NO_HIT()      \
  layout_no_hit:             \
  __attribute__((unused));   \
  RK_BLOCK(0x03A449, 2 + 6); \
  rk_clc(cpu);               \
  RK_RTS(0xA44A)

// $83:A48C, the vy < 0 gate: LDY $0428; BPL $A449; (block $83:A491) JMP
// $A84A.
#define LAYOUT_VY_NEG_GATE()                   \
  layout_vy_neg_gate:                          \
  __attribute__((unused));                     \
  RK_BLOCK(0x03A48C, 5 + 2);                   \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelY)); \
  if (!cpu->flag_n) {                          \
    rk_branch_taken(cpu);                      \
    goto layout_no_hit;                        \
  }                                            \
  RK_BLOCK(0x03A491, 3);                       \
  goto layout_y_exit

// $83:A4C1, the vy >= 0 gate: LDY $0428; BMI $A449; (block $83:A4C6) JMP
// $A84A.
#define LAYOUT_VY_POS_GATE()                   \
  layout_vy_pos_gate:                          \
  __attribute__((unused));                     \
  RK_BLOCK(0x03A4C1, 5 + 2);                   \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelY)); \
  if (cpu->flag_n) {                           \
    rk_branch_taken(cpu);                      \
    goto layout_no_hit;                        \
  }                                            \
  RK_BLOCK(0x03A4C6, 3);                       \
  goto layout_y_exit

// $83:A3AF (in the bytes of the layout routine $83:A299): JMP $A4C1.
#define LAYOUT_A3AF_JUMP()   \
  layout_a3af:               \
  __attribute__((unused));   \
  RK_BLOCK(0x03A3AF, 3);     \
  goto layout_vy_pos_gate

// $83:A3FF (in the bytes of the layout routine $83:A3BE), the high-x end's
// vx test: LDA $0424; BPL $A43F (the y bands); (block $83:A404) JMP $A820.
#define LAYOUT_A3BE_VX_TEST()                  \
  layout_a3be_vx_test:                         \
  __attribute__((unused));                     \
  RK_BLOCK(0x03A3FF, 5 + 2);                   \
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX)); \
  if (!cpu->flag_n) {                          \
    rk_branch_taken(cpu);                      \
    goto layout_a3be_y_bands;                  \
  }                                            \
  RK_BLOCK(0x03A404, 3);                       \
  goto layout_x_exit

// One compare-and-branch block: the block at `at` (bank $83), CMP #value
// (LAYOUT_CMP) or CPY #value (LAYOUT_CPY), and the branch to `label` when
// `taken_if` (a test of the flags) holds. The layout routines' bands are
// runs of these.
#define LAYOUT_CMP(at, value, taken_if, label) \
  RK_BLOCK(0x030000u | (at), 3 + 2);           \
  rk_cmp_m(cpu, cpu->a, (value));              \
  if (taken_if) {                              \
    rk_branch_taken(cpu);                      \
    goto label;                                \
  }
#define LAYOUT_CPY(at, value, taken_if, label) \
  RK_BLOCK(0x030000u | (at), 3 + 2);           \
  rk_cmp_x(cpu, cpu->y, (value));              \
  if (taken_if) {                              \
    rk_branch_taken(cpu);                      \
    goto label;                                \
  }

// $83:A43F-$83:A4AC (in the bytes of the layout routine $83:A3BE), its
// y-band stage, which the layout routine $83:A299 also goes on in: nothing
// above height -32 ($A449: CLC; RTS); for y < 0 the band -96 <= y < -80
// where 688 <= x < 1200, else the band -56 <= y < -40 where 96 <= x < 688
// or 1200 <= x < 1960, through the vy < 0 gate $A48C; for y >= 0 the band
// 600 <= y < 624 where x >= 0 ends in its compares of y with 560 and 736 at
// no rebound. The compare at $A476 (x is at least 1200 there) branches to
// $A449 when x is below 1200, which never holds; nor does the way on past
// $A4A8, whose bytes from $83:A4AD the interpreter would run.
#define LAYOUT_A3BE_Y_BANDS()                                                                       \
  layout_a3be_y_bands:                                                                              \
  __attribute__((unused));                                                                          \
  RK_BLOCK(0x03A43F, 5 + 2);                                                                        \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));                                                 \
  if (!cpu->flag_n) {                                                                               \
    rk_branch_taken(cpu);                                                                           \
    goto layout_a3be_low_side;                                                                      \
  }                                                                                                 \
  LAYOUT_CMP(0xA444, layout_blocks::kLowEnough, cpu->flag_c, layout_a3be_low_side)      \
  LAYOUT_NO_HIT();                                                                                  \
  layout_a3be_low_side:                                                                             \
  RK_BLOCK(0x03A44B, 5 + 2);                                                                        \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));                                                      \
  if (!cpu->flag_n) {                                                                               \
    rk_branch_taken(cpu);                                                                           \
    goto layout_a3be_high_side;                                                                     \
  }                                                                                                 \
  RK_BLOCK(0x03A450, 5 + 3 + 2);                                                                    \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));                                                      \
  rk_cmp_x(cpu, cpu->y, 0x02B0);                                                                    \
  if (!cpu->flag_c) {                                                                               \
    rk_branch_taken(cpu);                                                                           \
    goto layout_a3be_outer;                                                                         \
  }                                                                                                 \
  LAYOUT_CPY(0xA458, 0x04B0, !cpu->flag_c, layout_a3be_deep)                            \
  layout_a3be_outer:                                                                                \
  LAYOUT_CMP(0xA45D, 0xFFD8, cpu->flag_c, layout_no_hit)                                \
  LAYOUT_CMP(0xA462, 0xFFC8, !cpu->flag_c, layout_no_hit)                               \
  RK_BLOCK(0x03A467, 5 + 2);                                                                        \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));                                                      \
  if (cpu->flag_n) {                                                                                \
    rk_branch_taken(cpu);                                                                           \
    goto layout_no_hit;                                                                             \
  }                                                                                                 \
  LAYOUT_CPY(0xA46C, 0x0060, !cpu->flag_c, layout_no_hit)                               \
  LAYOUT_CPY(0xA471, 0x02B0, !cpu->flag_c, layout_vy_neg_gate)                          \
  LAYOUT_CPY(0xA476, 0x04B0, !cpu->flag_c, layout_no_hit)                               \
  LAYOUT_CPY(0xA47B, 0x07A8, !cpu->flag_c, layout_vy_neg_gate)                          \
  RK_BLOCK(0x03A480, 2);                                                                            \
  rk_branch_taken(cpu);                                                                             \
  goto layout_no_hit;                                                                               \
  layout_a3be_deep:                                                                                 \
  LAYOUT_CMP(0xA482, 0xFFB0, cpu->flag_c, layout_no_hit)                                \
  LAYOUT_CMP(0xA487, 0xFFA0, !cpu->flag_c, layout_no_hit)                               \
  LAYOUT_VY_NEG_GATE();                                                                             \
  layout_a3be_high_side:                                                                            \
  LAYOUT_CMP(0xA494, 0x0258, !cpu->flag_c, layout_no_hit)                               \
  LAYOUT_CMP(0xA499, 0x0270, cpu->flag_c, layout_no_hit)                                \
  RK_BLOCK(0x03A49E, 5 + 2);                                                                        \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));                                                      \
  if (cpu->flag_n) {                                                                                \
    rk_branch_taken(cpu);                                                                           \
    goto layout_no_hit;                                                                             \
  }                                                                                                 \
  LAYOUT_CMP(0xA4A3, 0x0230, !cpu->flag_c, layout_vy_pos_gate)                          \
  RK_BLOCK(0x03A4A8, 3 + 2);                                                                        \
  rk_cmp_m(cpu, cpu->a, 0x02E0);                                                                    \
  if (!cpu->flag_c) {                                                                               \
    rk_branch_taken(cpu);                                                                           \
    goto layout_no_hit;                                                                             \
  }                                                                                                 \
  RK_UNCOVERED(0x83A4AD)
