// The end reference point: a point a few units beyond the end line that the
// object's side bit names, beside the centre line by a signed offset from the
// cartridge's tables, left in $00AE/$00B0 for the direction step that aims at
// it.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/object_aiming/aim_point.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace aim_point;

namespace {

// $80:E807 / $80:E81A and the shared tail: $00AE beyond the far end
// (pitch length + distance) or the near one (-distance), the offset byte of
// that end's table sign-extended into +$40, and $00B0 = centre line +
// offset; RTL.
#define END_POINT_FROM_INDEX(far)                                           \
  do {                                                                      \
    bool negative;                                                          \
    if (far) {                                                              \
      RK_BLOCK(0x00E807, 5 + 2 + 4 + 5 + 5 + 3 + 2);                        \
      rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));                         \
      rk_clc(cpu);                                                          \
      rk_adc_at(cpu, rk_ea_dp(cpu, kWork42));                               \
      rk_sta_at(cpu, rk_ea_abs(cpu, kEndPointX));                           \
      rk_lda_at(cpu, rk_ea_absy(cpu, kOffsetFar));                          \
      rk_bit_imm(cpu, 0x0080);                                              \
      negative = !cpu->flag_z;                                              \
      if (negative) {                                                       \
        RK_BLOCK(0x00E818, 3); /* BRA $E82B */                              \
      }                                                                     \
    } else {                                                                \
      RK_BLOCK(0x00E81A, 4 + 3 + 2 + 5 + 5 + 3 + 2);                        \
      rk_lda_at(cpu, rk_ea_dp(cpu, kWork42));                               \
      rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0xFF)      \
                                 : rk_eor16(cpu, cpu->a, 0xFFFF));          \
      rk_inc_a(cpu);                                                        \
      rk_sta_at(cpu, rk_ea_abs(cpu, kEndPointX));                           \
      rk_lda_at(cpu, rk_ea_absy(cpu, kOffsetNear));                         \
      rk_bit_imm(cpu, 0x0080);                                              \
      negative = !cpu->flag_z;                                              \
    }                                                                       \
    if (negative) {                                                         \
      if (far) rk_branch_taken(cpu); /* BRA $E82B */                        \
      RK_BLOCK(0x00E82B, 3 + 3);                                            \
      rk_ora_imm(cpu, 0xFF00);                                              \
      rk_branch_taken(cpu); /* BRA $E833 */                                 \
    } else {                                                                \
      rk_branch_taken(cpu); /* BEQ $E830 */                                 \
      RK_BLOCK(0x00E830, 3);                                                \
      rk_and_imm(cpu, 0x00FF);                                              \
    }                                                                       \
    RK_BLOCK(0x00E833, 4 + 5 + 2 + 4 + 5 + 6);                              \
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));                                 \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));                        \
    rk_clc(cpu);                                                            \
    rk_adc_at(cpu, rk_ea_dp(cpu, kWork40));                                 \
    rk_sta_at(cpu, rk_ea_abs(cpu, kEndPointY));                             \
    RK_RTL(0x00E83E);                                                       \
  } while (0)

// Y = the second-level byte of the first-level byte at Y (mirrored in bit 2
// for the near end).
#define END_POINT_RECORD_INDEX(mirror)                  \
  do {                                                  \
    rk_lda_at(cpu, rk_ea_absy(cpu, kFirstLevel));       \
    rk_and_imm(cpu, 0x00FF);                            \
    if (mirror) {                                       \
      rk_set_am(cpu, cpu->flag_m                        \
                         ? rk_eor8(cpu, (uint8_t)cpu->a, 0x04) \
                         : rk_eor16(cpu, cpu->a, 0x0004));     \
    }                                                   \
    rk_tay(cpu);                                        \
    rk_lda_at(cpu, rk_ea_absy(cpu, kSecondLevel));      \
    rk_and_imm(cpu, 0x00FF);                            \
    rk_tay(cpu);                                        \
    rk_branch_taken(cpu); /* BRA to the end's block */  \
  } while (0)

}  // namespace

// $80:E7B0 with 16-bit registers: the whole routine.
RECOMP_ROUTINE(CODE_80E7B0_M0X0) {
  RK_ENTER(0x00E7B0, 5 + 3 + 2 + 3 + 4 + 4 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x000F);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordControl));
  rk_bit_imm(cpu, 0x0002);
  if (cpu->flag_z) {
    // The pad byte's low nibble is the offset index.
    rk_branch_taken(cpu);  // BEQ $E7F8
    RK_BLOCK(0x00E7F8, 5 + 5 + 3 + 2 + 4 + 2 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
    rk_lda_at(cpu, rk_ea_absx(cpu, kPadHighBytes));
    rk_and_imm(cpu, 0x000F);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);  // BCS $E81A
      END_POINT_FROM_INDEX(false);
    }
    END_POINT_FROM_INDEX(true);
  }
  // The TeamRecord's row and the column word index two table levels.
  RK_BLOCK(0x00E7C6, 5 + 2 + 2 + 2 + 5 + 2 + 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordRow));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kEndPointColumn));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $E7E5
    RK_BLOCK(0x00E7E5, 5 + 3 + 3 + 2 + 5 + 3 + 2 + 3);
    END_POINT_RECORD_INDEX(true);
    END_POINT_FROM_INDEX(false);
  }
  RK_BLOCK(0x00E7D5, 5 + 3 + 2 + 5 + 3 + 2 + 3);
  END_POINT_RECORD_INDEX(false);
  END_POINT_FROM_INDEX(true);
}

// $80:E7B0 with 8-bit registers: LDA $0078; AND #$0F, then the BRK of the
// 16-bit immediate's high byte.
RECOMP_ROUTINE(CODE_80E7B0_M1X1) {
  RK_ENTER(0x00E7B0, 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x80E7B5);
}
