// Box tests: is a point inside the $0300 by $0180 box around a reference
// point of the object in D? The carry comes back clear when it is. The
// formation-point box tests the record at Y (the ball or its next position);
// the end-line box tests the object itself around the middle of an end line.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_flags.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "runtime/core/kit.h"

using namespace kin_flags;

namespace {

// SBC on an operand at the accumulator's width.
#define BOX_SBC_AT(ea) rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, (ea))))

// $80:D95B: the body of the formation-point box with 16-bit registers. The
// subtractions of the tested point keep the carry of the addition before
// them, so the low edges are inside and the high edges outside.
#define FORMATION_BOX()                                            \
  do {                                                             \
    rk_lda(cpu, 0x0180);                                           \
    rk_clc(cpu);                                                   \
    rk_adc_at(cpu, rk_ea_dp(cpu, kFormationX));                    \
    BOX_SBC_AT(rk_ea_absy(cpu, 0x002A));                           \
    rk_sec(cpu);                                                   \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0300));                 \
    if (cpu->flag_c) {                                             \
      rk_branch_taken(cpu); /* BCS $D977 */                        \
      RK_BLOCK(0x00D977, 6);                                       \
      RK_RTL(0x00D977);                                            \
    }                                                              \
    RK_BLOCK(0x00D96A, 3 + 2 + 5 + 6 + 2 + 3);                     \
    rk_lda(cpu, 0x00C0);                                           \
    rk_clc(cpu);                                                   \
    rk_adc_at(cpu, rk_ea_dp(cpu, kFormationY));                    \
    BOX_SBC_AT(rk_ea_absy(cpu, 0x002C));                           \
    rk_sec(cpu);                                                   \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0180));                 \
    RK_BLOCK(0x00D977, 6);                                         \
    RK_RTL(0x00D977);                                              \
  } while (0)

// The same bytes with 8-bit registers from $80:D95F up to the BRK at
// $80:D96C: ADC $8C; SBC $002A,Y; SEC; SBC #$00; ORA $B0,S; ORA $C0A9.
#define FORMATION_BOX_M1()                                         \
  do {                                                             \
    rk_adc_at(cpu, rk_ea_dp(cpu, kFormationX));                    \
    BOX_SBC_AT(rk_ea_absy(cpu, 0x002A));                           \
    rk_sec(cpu);                                                   \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));                   \
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xB0));                           \
    rk_ora_at(cpu, rk_ea_abs(cpu, 0xC0A9));                        \
    RK_HAND_OVER(0x80D96C);                                        \
  } while (0)

// $80:D953: the box around the formation point against the ball's next
// position ($1B90). With 8-bit registers LDY #$1B90 reads as LDY #$90 and a
// TCS, and the body as the other decoding of the same bytes.
uint32_t probe_box(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D953, (cpu->flag_x ? 2 + 2 : 3) + 3);
  if (cpu->flag_x) {
    rk_ldy(cpu, 0x90);
    rk_tcs(cpu);
    rk_branch_taken(cpu);  // BRA $D95B
    RK_BLOCK(0x00D95B, 2 + 7 + 3 + 5 + 2 + 2 + 5 + 4 + 8);
    rk_lda(cpu, 0x80);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x18));
    FORMATION_BOX_M1();
  }
  rk_ldy(cpu, 0x1B90);
  rk_branch_taken(cpu);  // BRA $D95B
  RK_BLOCK(0x00D95B, 3 + 2 + 4 + 6 + 2 + 3 + 2);
  FORMATION_BOX();
}

// $80:D958: the same box against the ball page ($0400). With 8-bit
// registers: LDY #$00; TSB $A9; BRA $D95F into the other decoding.
uint32_t ball_box(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D958, cpu->flag_x ? 2 + 5 + 3 : 3);
  if (cpu->flag_x) {
    rk_ldy(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA9));
    rk_branch_taken(cpu);  // BRA $D95F
    RK_BLOCK(0x00D95F, 3 + 5 + 2 + 2 + 5 + 4 + 8);
    FORMATION_BOX_M1();
  }
  rk_ldy(cpu, 0x0400);
  RK_BLOCK(0x00D95B, 3 + 2 + 4 + 6 + 2 + 3 + 2);
  FORMATION_BOX();
}

// $80:D990: stores the end-line x from Y in +$40 and tests the object's
// pitch position against the box around (that x, half the pitch width).
#define END_LINE_BOX()                                             \
  do {                                                             \
    rk_sty_at(cpu, rk_ea_dp(cpu, kObjEndLineX));                      \
    rk_lda(cpu, 0x0180);                                           \
    rk_clc(cpu);                                                   \
    rk_adc_at(cpu, rk_ea_dp(cpu, kObjEndLineX));                      \
    BOX_SBC_AT(rk_ea_dp(cpu, kPitchX));                            \
    rk_sec(cpu);                                                   \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0300));                 \
    if (cpu->flag_c) {                                             \
      rk_branch_taken(cpu); /* BCS $D9AD */                        \
      RK_BLOCK(0x00D9AD, 6);                                       \
      RK_RTL(0x00D9AD);                                            \
    }                                                              \
    RK_BLOCK(0x00D9A0, 3 + 2 + 5 + 4 + 2 + 3);                     \
    rk_lda(cpu, 0x00C0);                                           \
    rk_clc(cpu);                                                   \
    rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));               \
    BOX_SBC_AT(rk_ea_dp(cpu, kPitchY));                            \
    rk_sec(cpu);                                                   \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0180));                 \
    RK_BLOCK(0x00D9AD, 6);                                         \
    RK_RTL(0x00D9AD);                                              \
  } while (0)

// $80:D978: the box around the middle of the end line that bit 0 of `flags`
// does not pick. With 8-bit registers the bit-set path hands over at the BRK
// of LDY #$0000 and the bit-clear path runs the other decoding of the body.
uint32_t other_end_box(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D978, 4 + 3 + 2 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $D990
    if (cpu->flag_x) {
      RK_BLOCK(0x00D990, 4 + 2 + 7 + 3 + 3 + 2 + 2 + 5 + 4 + 8);
      rk_sty_at(cpu, rk_ea_dp(cpu, kObjEndLineX));
      rk_lda(cpu, 0x80);
      rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x18));
      rk_adc_at(cpu, rk_ea_dp(cpu, kObjEndLineX));
      BOX_SBC_AT(rk_ea_dp(cpu, kPitchX));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
      rk_ora_at(cpu, rk_ea_sr(cpu, 0xB0));
      rk_ora_at(cpu, rk_ea_abs(cpu, 0xC0A9));
      RK_HAND_OVER(0x80D9A2);
    }
    RK_BLOCK(0x00D990, 5 + 3 + 2 + 5 + 5 + 2 + 3 + 2);
    END_LINE_BOX();
  }
  RK_BLOCK(0x00D980, cpu->flag_x ? 2 + 8 : 3 + 3);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80D982);
  rk_branch_taken(cpu);  // BRA $D990
  RK_BLOCK(0x00D990, 5 + 3 + 2 + 5 + 5 + 2 + 3 + 2);
  END_LINE_BOX();
}

// $80:D985: the box around the middle of the end line that bit 0 of `flags`
// picks. With 8-bit registers LDY #$0000 reads as LDY #$00 and a BRK.
uint32_t own_end_box(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D985, cpu->flag_x ? 2 + 8 : 3 + 3 + 2 + 2);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80D987);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $D990
    RK_BLOCK(0x00D990, 5 + 3 + 2 + 5 + 5 + 2 + 3 + 2);
    END_LINE_BOX();
  }
  RK_BLOCK(0x00D98D, 5);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchLength));
  RK_BLOCK(0x00D990, 5 + 3 + 2 + 5 + 5 + 2 + 3 + 2);
  END_LINE_BOX();
}

}  // namespace

// $80:D953: the box around the formation point against the ball's next position
// ($1B90).
RECOMP_ROUTINE(CODE_80D953_M0X0) { return probe_box(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D953_M1X1) { return probe_box(cpu, __func__); }
// $80:D958: the same box against the ball page ($0400).
RECOMP_ROUTINE(CODE_80D958_M0X0) { return ball_box(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D958_M1X1) { return ball_box(cpu, __func__); }
// $80:D978: carry clear when the object is in the box around the middle of
// the other end line.
RECOMP_ROUTINE(CODE_80D978_M0X0) { return other_end_box(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D978_M1X1) { return other_end_box(cpu, __func__); }
// $80:D985: carry clear when the object is in the box around the middle of
// its own end line.
RECOMP_ROUTINE(CODE_80D985_M0X0) { return own_end_box(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D985_M1X1) { return own_end_box(cpu, __func__); }
