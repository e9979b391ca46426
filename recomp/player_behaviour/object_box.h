// The two-object box test of bank $84 from $84:E929, the block that the
// opponent-ahead test $84:C67D jumps into after loading its offsets: the
// object at X against the one at D, shifted by `box_offset_x`/`box_offset_y`,
// through the box record at Y; carry clear = inside, RTS at $84:E94B.
#pragma once

#include "recomp/common/kit_extra.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

// One axis: LDA rec+o,Y; CLC; ADC own; CLC; ADC offset; SBC other,X; SEC;
// SBC rec+s,Y.
#define OBJECT_BOX_AXIS(rec_offset, own, offset, other, rec_span) \
  do {                                                            \
    rk_lda_at(cpu, rk_ea_absy(cpu, (rec_offset)));                \
    rk_clc(cpu);                                                  \
    rk_adc_at(cpu, rk_ea_dp(cpu, (own)));                         \
    rk_clc(cpu);                                                  \
    rk_adc_at(cpu, rk_ea_dp(cpu, (offset)));                      \
    rk_sbc_at(cpu, rk_ea_absx(cpu, (other)));                     \
    rk_sec(cpu);                                                  \
    rk_sbc_at(cpu, rk_ea_absy(cpu, (rec_span)));                  \
  } while (0)

// $84:E929 to the RTS at $84:E94B.
#define OBJECT_BOX_FROM_E929()                                                                                        \
  do {                                                                                                                \
    RK_BLOCK(0x04E929, 5 + 2 + 4 + 2 + 4 + 5 + 2 + 5 + 2);                                                            \
    OBJECT_BOX_AXIS(0x0000, player_behaviour::kX, player_behaviour::kBoxOffsetX, player_behaviour::kPageX, 0x0002);   \
    if (!cpu->flag_c) {                                                                                               \
      RK_BLOCK(0x04E93B, 5 + 2 + 4 + 2 + 4 + 5 + 2 + 5);                                                              \
      OBJECT_BOX_AXIS(0x0004, player_behaviour::kY, player_behaviour::kBoxOffsetY, player_behaviour::kPageY, 0x0006); \
    } else {                                                                                                          \
      rk_branch_taken(cpu);                                                                                           \
    }                                                                                                                 \
    RK_BLOCK(0x04E94B, 6);                                                                                            \
    RK_RTS(0x04E94B);                                                                                                 \
  } while (0)
