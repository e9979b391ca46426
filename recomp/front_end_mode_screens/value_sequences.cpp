// The timed value sequences: a list of (value word, frames) entries in the
// data bank steps the word +$00 of an object record, one entry after the
// other, with a repeat count or endlessly, and a jump code that goes on with
// another list. The start loads a list into the record at D+X; the step,
// called once a frame, counts the entry's frames down and answers in the
// carry whether it loaded something this frame.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

// SEP #$20; STZ $1A,X; LDA $0000,Y; STA $1C,X; LDA $0003,Y; STA $16,X;
// REP #$20; LDA $0001,Y; STA $00,X; INY; STY $18,X: the list at Y becomes
// the record's running list at entry 0.
void load_list(CpuState *cpu) {
  rk_sep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSeqIndex));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));  // the repeat byte
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSeqPlays));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));  // entry 0's frames
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSeqFrames));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));  // entry 0's value
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSeqValue));
  rk_iny(cpu);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSeqList));
}
constexpr uint32_t kLoadListCycles = 3 + 5 + 5 + 4 + 5 + 4 + 3 + 5 + 5 + 2 + 5;

// $8A:986B: X = the record, Y = the list.
uint32_t seq_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0A986B, kLoadListCycles + 6);
  load_list(cpu);
  RK_RTL(0x9883);
}

// $8A:9816: X = the record.
uint32_t seq_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0A9816, 5 + 2);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSeqList));
  bool idle = cpu->flag_z;  // no list running
  if (!idle) {
    RK_BLOCK(0x0A981A, 3 + 7 + 2);
    rk_sep(cpu, 0x20);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSeqFrames));
    idle = !cpu->flag_z;  // frames left of the entry
  }
  if (idle) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0A9862, 3 + 2 + 6);
    rk_rep(cpu, 0x20);
    rk_clc(cpu);
    RK_RTL(0x9865);
  }
  RK_BLOCK(0x0A9820, 7 + 3 + 5 + 3 + 4 + 2 + 2 + 4 + 4 + 6 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSeqIndex));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSeqIndex));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeqDpOffset));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kSeqDpOffset));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeqDpOffset));  // 3 x index
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kSeqDpOffset));
  rk_cmp_m(cpu, cpu->a, kSeqCodeJump);
  if (cpu->flag_z) {  // a jump: the word after the code is the next list
    rk_branch_taken(cpu);
    RK_BLOCK(0x0A9866, 2 + 2 + 6 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kSeqDpOffset));
    rk_tay(cpu);
    RK_BLOCK(0x0A986B, kLoadListCycles + 6);  // runs on into the start
    load_list(cpu);
    RK_RTL(0x9883);
  }
  RK_BLOCK(0x0A9838, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kSeqCodeEnd);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {  // end of list: entry 0 again, or the end of the last play
    RK_BLOCK(0x0A983D, 4 + 3 + 5 + 4 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kSeqDpOffset));
    rk_sep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSeqIndex));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSeqPlays));
    if (!cpu->flag_n) {
      RK_BLOCK(0x0A9847, 7 + 2);
      rk_dec_at(cpu, rk_ea_dpx(cpu, kSeqPlays));
      if (cpu->flag_z) {
        RK_BLOCK(0x0A984B, 3 + 6 + 6);
        rk_rep(cpu, 0x20);
        rk_stz_at(cpu, rk_ea_dpx(cpu, kSeqList));
        RK_RTL(0x984F);  // carry still set by the compare with $FFFF
      }
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0A9850, 3 + 7 + 5 + 3 + 2 + 2 + 6 + 4 + 3 + 2 + 6);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kSeqDpOffset));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSeqValue));
  rk_sep(cpu, 0x20);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kSeqDpOffset));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSeqFrames));
  rk_rep(cpu, 0x20);
  rk_sec(cpu);
  RK_RTL(0x9861);
}

}  // namespace

// Steps the value sequence of the object record at D+X by one frame.
// $8A:9816.
RECOMP_ROUTINE(CODE_8A9816_M0X0) { return seq_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8A9816_M1X1) { return seq_step(cpu, __func__); }
// Starts the value sequence at Y on the object record at D+X.
// $8A:986B.
RECOMP_ROUTINE(CODE_8A986B_M0X0) { return seq_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_8A986B_M1X1) { return seq_start(cpu, __func__); }
