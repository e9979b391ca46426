// The stadium-layout dispatcher and the steps the layout routines share:
// once per play frame the ball update runs the layout routine of the
// stadium's base layout, which tests the ball against that layout's fixed
// bands and makes it rebound; the rebound steps here restore the ball's
// position, reverse and damp a velocity component, mirror the direction and
// queue a hit sound.
#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_blocks.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"

using namespace layout_blocks;
using namespace layout_wram;

namespace {

constexpr uint32_t kLayoutTable = 0x83A08C;  // eight words: the layout routines by base layout

}  // namespace

// $83:A07C: the layout routine of the base layout $0086, from the
// cartridge's table (read at every dispatch, the word neither masked nor
// checked); its RTS returns to the ball update.
RECOMP_ROUTINE(bank_03_A07C_M0X0) {
  RK_ENTER(0x03A07C, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_table_entry(cpu, kLayoutTable, kDpLayoutTarget);
  static const RkTarget kLayouts[] = {kCallee_83A09C, kCallee_83A1B7, kCallee_83A299, kCallee_83A3BE,
                                      kCallee_83A4C9, kCallee_83A567, kCallee_83A661, kCallee_83A7EE};
  const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);  // JMP ($0000) reads bank 0
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03A089, kLayouts, 8);
}

// $83:A8C0: A := |x velocity integer| ($8000 stays $8000); N and Z from A.
RECOMP_ROUTINE(bank_03_A8C0_M0X0) {
  RK_ENTER(0x03A8C0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A8C5, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A8C9, 6);
  RK_RTS(0xA8C9);
}

// With 8-bit registers the bytes read otherwise; no caller enters there.
// $83:A8C0 with 8-bit registers.
RECOMP_ROUTINE(bank_03_A8C0_M1X1) { RK_ENTER_HAND_OVER(0x83A8C0); }

// $83:A8CA: A := |y velocity integer|; N and Z from A.
RECOMP_ROUTINE(bank_03_A8CA_M0X0) {
  RK_ENTER(0x03A8CA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A8CF, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A8D3, 6);
  RK_RTS(0xA8D3);
}

// $83:A8CA with 8-bit registers.
RECOMP_ROUTINE(bank_03_A8CA_M1X1) { RK_ENTER_HAND_OVER(0x83A8CA); }

// $83:A8D4: the x rebound: sound 35 (36 from |vx| 3) while x and x + y lie
// in 0-255, the position of the frame's start back, the x velocity reversed
// and halved, the direction mirrored across the y axis (carry set when it
// was at most $20).
RECOMP_ROUTINE(bank_03_A8D4_M0X0) {
  RK_ENTER(0x03A8D4, 2 + 5 + 5 + 5 + 3 + 2);
  LAYOUT_SOUND_TEST();
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto restore;
  }
  RK_BLOCK(0x03A8E3, 3 + 6);
  rk_ldy(cpu, kSoundSlow);
  RK_JSR_RET(0xA8E6, kCallee_83A8C0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kFastSpeed);
  if (cpu->flag_c) {
    RK_BLOCK(0x03A8EE, 3);
    rk_ldy(cpu, kSoundFast);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A8F1, 2 + 8);
  rk_tya(cpu);
  RK_JSL(0xA8F2, kCallee_80BF05);
restore:
  RK_BLOCK(0x03A8F6, 6);
  RK_JSR_RET(0xA8F6, kCallee_838A65, 6);
  RK_JSR_RET(0xA8F9, kCallee_8390B3, 6);
  RK_JSR_RET(0xA8FC, kCallee_83A900, 6);
  RK_RTS(0xA8FF);
}

// SEC; LDA #mirror; SBC $0452; AND #$3F; STA $0452; RTS: the direction's
// mirror image (the high byte cleared).
#define LAYOUT_MIRROR(rts_at, mirror)                 \
  rk_sec(cpu);                                        \
  rk_lda(cpu, (mirror));                              \
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));   \
  rk_and_imm(cpu, kDirectionMask);                    \
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));   \
  RK_RTS(rts_at)

// $83:A900: direction k := 32 - k (mirrored across the y axis); C set when
// the old word was at most $20.
RECOMP_ROUTINE(bank_03_A900_M0X0) {
  RK_ENTER(0x03A900, 2 + 3 + 5 + 3 + 5 + 6);
  LAYOUT_MIRROR(0xA90D, kMirrorYAxis);
}

// With 8-bit registers: SEC and LDA #$20, then the interpreter goes on at
// the immediate's high byte.
// $83:A900 with 8-bit registers.
RECOMP_ROUTINE(bank_03_A900_M1X1) {
  RK_ENTER(0x03A900, 2 + 2);
  rk_sec(cpu);
  rk_lda(cpu, kMirrorYAxis);
  RK_HAND_OVER(0x83A903);
}

// $83:A90E: direction k := 64 - k (mirrored across the x axis).
RECOMP_ROUTINE(bank_03_A90E_M0X0) {
  RK_ENTER(0x03A90E, 2 + 3 + 5 + 3 + 5 + 6);
  LAYOUT_MIRROR(0xA91B, kMirrorXAxis);
}
