// Target box tests: the object's view position against its target point
// through the box record its `box_select` picks in the box table (DB:$CABF),
// the same on the x axis alone, and the object at X against the one at D
// through the box record at Y. Carry clear = inside, carry set = outside.
#include "recomp/common/kit_extra.h"
#include "recomp/player_behaviour/object_box.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

// One axis of the view box: LDA p; CLC; ADC rec+o,X; SBC t; SEC; SBC rec+s,X
// (the span's subtraction leaves the carry set outside).
#define VIEW_AXIS(pos, rec_offset, target, rec_span)                  \
  do {                                                                \
    rk_lda_at(cpu, rk_ea_dp(cpu, (pos)));                             \
    rk_clc(cpu);                                                      \
    rk_adc_at(cpu, rk_ea_absx(cpu, (uint16_t)(kTargetBoxTable + (rec_offset)))); \
    rk_sbc_at(cpu, rk_ea_dp(cpu, (target)));                          \
    rk_sec(cpu);                                                      \
    rk_sbc_at(cpu, rk_ea_absx(cpu, (uint16_t)(kTargetBoxTable + (rec_span))));   \
  } while (0)

constexpr uint32_t kAxisCycles = 4 + 2 + 5 + 4 + 2 + 5;

// $84:DA49 on: x axis, BCS to the RTS at $84:DA63, y axis, RTS.
#define BOX_TARGET_AXES()                                      \
  do {                                                         \
    VIEW_AXIS(kViewX, 0, kTargetX, 2);                         \
    if (cpu->flag_c) {                                         \
      rk_branch_taken(cpu);                                    \
      RK_BLOCK(0x04DA63, 6);                                   \
      RK_RTS(0x04DA63);                                        \
    }                                                          \
    RK_BLOCK(0x04DA57, kAxisCycles + 6);                       \
    VIEW_AXIS(kViewY, 4, kTargetY, 6);                         \
    RK_BLOCK(0x04DA63, 6);                                     \
    RK_RTS(0x04DA63);                                          \
  } while (0)

// LDA $54; AND #$007F; TAX: the selector.
#define LOAD_SELECTOR()                           \
  do {                                            \
    rk_lda_at(cpu, rk_ea_dp(cpu, kBoxSelect));    \
    rk_and_imm(cpu, 0x007F);                      \
    rk_tax(cpu);                                  \
  } while (0)

// $84:E925 body; with 8-bit registers the same bytes clear one byte of each
// offset and take every word as its low byte.
uint32_t box_objects(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E925, 4 + 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kBoxOffsetX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kBoxOffsetY));
  OBJECT_BOX_FROM_E929();  // the test itself, which $84:C67D jumps into
}

}  // namespace

// $84:DA43: has the object reached the box around its target?
RECOMP_ROUTINE(bank_04_DA43_M0X0) {
  RK_ENTER(0x04DA43, 4 + 3 + 2);
  LOAD_SELECTOR();
  RK_BLOCK(0x04DA49, kAxisCycles + 2);  // on into the entry $84:DA49
  BOX_TARGET_AXES();
}

// $84:DA43 with 8-bit registers: the selector's byte masked, then the high
// byte of the 16-bit mask, where the interpreter goes on.
RECOMP_ROUTINE(bank_04_DA43_M1X1) {
  RK_ENTER(0x04DA43, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBoxSelect));
  rk_and_imm(cpu, 0x7F);
  RK_HAND_OVER(0x84DA47);
}

// $84:DA49: the same box test with the selector in X.
RECOMP_ROUTINE(bank_04_DA49_M0X0) {
  RK_ENTER(0x04DA49, kAxisCycles + 2);
  BOX_TARGET_AXES();
}

// $84:DA64: has the object reached its target's box on the x axis?
RECOMP_ROUTINE(bank_04_DA64_M0X0) {
  RK_ENTER(0x04DA64, 4 + 3 + 2 + kAxisCycles + 6);
  LOAD_SELECTOR();
  VIEW_AXIS(kViewX, 0, kTargetX, 2);
  RK_RTS(0x04DA76);
}

// $84:E925: is the object at X inside the box at Y around the object at D?
RECOMP_ROUTINE(bank_04_E925_M0X0) { return box_objects(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E925_M1X1) { return box_objects(cpu, __func__); }
