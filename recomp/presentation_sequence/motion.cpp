// The presentation objects' straight-line motion: the loader that gives a
// record its start position and velocity from an 8-byte entry of the data
// bank's placement table ($F56F + Y: x, y, and two 8.8 velocities), and the
// position step that adds the 16.16 velocity to the 16.16 position once.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

// $0B:D919 body: +$08:+$06 += +$24:+$22, then +$0C:+$0A += +$28:+$26,
// the carry cleared in between; at the widths of the entry.
uint32_t position_step(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BD919, 2 * (2 + 6 * (4 + m16)) + 6);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjXFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kObjVxFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kObjVx));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kObjVyFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kObjVy));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  RK_RTL(0xD933);
}

}  // namespace

// One 8.8 velocity word of the table into a 16.16 pair: the integer word
// gets the high byte sign-extended, the fraction word the low byte x $100.
// The blocks of the x pair start at `site` ($0B:D8E9 for x, $0B:D902 for y).
#define MOTION_VELOCITY(site, entry, integer, fraction, tail_cycles)        \
  if (!cpu->flag_n) {                                                        \
    rk_branch_taken(cpu);                                                    \
    RK_BLOCK(0x0B0000 | (uint16_t)((site) + 5), 3);                          \
    rk_and_imm(cpu, 0xFF00);                                                 \
  } else {                                                                   \
    RK_BLOCK(0x0B0000 | (uint16_t)(site), 3 + 2);                            \
    rk_ora_imm(cpu, 0x00FF);                                                 \
    rk_branch_taken(cpu);                                                    \
  }                                                                          \
  RK_BLOCK(0x0B0000 | (uint16_t)((site) + 8), 3 + 5 + 6 + 3 + 3 + 5 + (tail_cycles)); \
  rk_xba(cpu);                                                               \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (integer)));                                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kMotionTable + (entry))));       \
  rk_xba(cpu);                                                               \
  rk_and_imm(cpu, 0xFF00);                                                   \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (fraction)))

// $0B:D8D6: record X placed from the placement entry at $F56F + Y: the
// integer x and y with zero fractions, both velocities, the attribute word
// cleared.
RECOMP_ROUTINE(bank_0B_D8D6_M0X0) {
  RK_ENTER(0x0BD8D6, 6 + 5 + 5 + 6 + 5 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kMotionTable));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjXFrac));
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kMotionTable + 2)));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kMotionTable + 4)));
  MOTION_VELOCITY(0xD8E9, 4, kObjVx, kObjVxFrac, 6 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kMotionTable + 6)));
  MOTION_VELOCITY(0xD902, 6, kObjVy, kObjVyFrac, 5 + 6);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  RK_RTS(0xD918);
}

// $0B:D919: record X moved by its velocity for one frame.
RECOMP_ROUTINE(CODE_8BD919_M0X0) { return position_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BD919_M1X1) { return position_step(cpu, __func__); }

// $0B:D9CC with 8-bit registers: LDY #$0C; the interpreter runs the rest.
RECOMP_ROUTINE(CODE_8BD9CC_M1X1) {
  RK_ENTER(0x0BD9CC, 2);
  rk_ldy(cpu, 0x0C);
  RK_HAND_OVER(0x8BD9CE);
}
