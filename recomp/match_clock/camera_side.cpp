// Camera-side switches and the task queue: when the camera reaches an end
// of the pitch the side object moves there and that side's vertical-blank
// task is queued; when the camera y leaves the stadium's band its band-exit
// task is queued once; the queue hands one task per frame to the slot at
// $1E80 whenever that slot is free.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_loads.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"    // kCounterRecord: the task slot at $1E80
#include "recomp/scene/scene_wram.h"    // kWsScrollX/Y, kViewOriginX/Y
#include "recomp/script/script_wram.h"  // kBaseLayout
#include "runtime/core/kit.h"

namespace {

using namespace clock_loads;

constexpr uint32_t kCameraX = 0x7F0000u | kWsScrollX;
constexpr uint32_t kCameraY = 0x7F0000u | kWsScrollY;

// LDA $0086; ASL A; TAY: the base layout as a word index.
void layout_word_index(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
}

// LDX #$09D0; LDA #word; STA $00,X; the layout's pitch x from `table` into
// +$2A; JSL $A4:9A56 (at `site`); LDA #task; JML $A4:9AB4: the side object
// to one end of the pitch and that end's task queued.
#define SIDE_OBJECT_TO_END(word, table, site, task) \
  do {                                              \
    rk_ldx(cpu, kSceneryObject);                    \
    rk_lda(cpu, (word));                            \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjWord));   \
    layout_word_index(cpu);                         \
    rk_lda_at(cpu, rk_ea_absy(cpu, (table)));       \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjPitchX)); \
    RK_JSL_RET((site), kCallee_A49A56, 3 + 4);      \
    rk_lda(cpu, (task));                            \
    RK_JMP_CALLEE(kCallee_A49AB4, 0xA49AB4);        \
  } while (0)

// $A4:99C7 body: place the side object, then its set-up words and the
// camera-side state (with 8-bit registers: LDA #$00; LDY #$95; TSB $A9 and
// the interpreter).
uint32_t side_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2499C7, 8);
  RK_JSL_RET(0x99C7, kCallee_A499DF, 3 + 5 + 3 + 5);
  rk_lda(cpu, kSetupWord4);
  if (cpu->flag_m) {
    rk_ldy(cpu, 0x95);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA9));
    RK_HAND_OVER(0xA499D1);  // the 8-bit reading stops here
  }
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjWord4));
  rk_lda(cpu, kSetupWord2);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjWord2));
  rk_lda(cpu, kSideUnknown);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCameraSide));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBandExitLatch));
  rk_cycles(cpu, 3 + 5 + 5 + 6);
  RK_RTL(0x99DE);
}

// $A4:99DF body: the side object at the layout's left end (with 8-bit
// registers the load of $0086 reads as ORA #$AD; STX $00).
uint32_t side_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2499DF, 3 + 5 + 2 + 2 + 5 + 5 + 5 + 5 + 4);
  if (cpu->flag_m) {
    rk_ldx(cpu, 0xD0);
    rk_ora_imm(cpu, 0xAD);
    rk_stx_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_asl_a(cpu);
    rk_tay(cpu);
  } else {
    rk_ldx(cpu, kSceneryObject);
    layout_word_index(cpu);
  }
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjPitchY));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideLeftX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjPitchX));
  RK_JMP_CALLEE(kCallee_A49A56, 0xA49A56);
}

// $A4:99F5 body: the camera-side switch (with 8-bit registers the bytes up
// to $A4:9A10 read as the listing below, then the interpreter).
uint32_t side_switch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2499F5, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kCameraX));
  if (cpu->flag_m) {
    // CMP #$80; ASL $B0; PLD; CMP #$00; ORA $B0,S; ORA $AD; LDY $D016;
    // ORA ($6B,X); STZ $16AC; LDX #$D0; ORA #$A9.
    rk_cmp_m(cpu, cpu->a, (uint8_t)kRightEndX);
    const RkEa shifted = rk_ea_dp(cpu, 0xB0);
    rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
    rk_pld(cpu);
    rk_cmp_m(cpu, cpu->a, 0x00);
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xB0));
    rk_ora_at(cpu, rk_ea_dp(cpu, 0xAD));
    rk_ldy_at(cpu, rk_ea_abs(cpu, 0xD016));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x6B));
    RK_BLOCK(0x249A09, 4 + 2 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCameraSide));
    rk_ldx(cpu, 0xD0);
    rk_ora_imm(cpu, 0xA9);
    RK_HAND_OVER(0xA49A10);  // the 8-bit reading stops here
  }
  rk_cmp_m(cpu, cpu->a, kRightEndX);
  if (!cpu->flag_c) {
    RK_BLOCK(0x2499FE, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kLeftEndX);
    bool keep = cpu->flag_c;
    if (!keep) {
      RK_BLOCK(0x249A03, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kCameraSide));
      keep = cpu->flag_z;
      if (!keep) rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    if (keep) {
      // Between the thresholds, or already at the left end.
      RK_BLOCK(0x249A08, 6);
      RK_RTL(0x9A08);
    }
    // The left end.
    RK_BLOCK(0x249A09, 5 + 3 + 3 + 5 + 5 + 2 + 2 + 5 + 5 + 8);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCameraSide));
    SIDE_OBJECT_TO_END(kLeftEndWord, kSideLeftX, 0x9A1E, kLeftEndTask);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249A29, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCameraSide));
  rk_cmp_m(cpu, cpu->a, kSideRight);
  if (cpu->flag_z) {
    // Already at the right end.
    RK_BLOCK(0x249A31, 6);
    RK_RTL(0x9A31);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249A32, 3 + 5 + 3 + 3 + 5 + 5 + 2 + 2 + 5 + 5 + 8);
  rk_lda(cpu, kSideRight);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCameraSide));
  SIDE_OBJECT_TO_END(kRightEndWord, kSideRightX, 0x9A4A, kRightEndTask);
}

// $A4:9A56 body: the object's position from its pitch coordinates and the
// view origin (X = the object; words or, with 8-bit registers, bytes).
uint32_t place_object(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249A56, 5 + 2 + 4 + 5 + 5 + 2 + 5 + 2 + 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSideObjPitchY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY))));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjY));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSideObjPitchX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dpx(cpu, kSideObjPitchY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX))));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSideObjX));
  RK_RTL(0x9A67);
}

// $A4:9A68 body: empty the queue (with an 8-bit index one pass of the
// loop, with an 8-bit accumulator only the load, then the interpreter).
uint32_t queue_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249A68, 3);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0xA49A6A);  // the 8-bit reading stops here
  rk_sta_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
  rk_tax(cpu);
  rk_cycles(cpu, 5 + 2);
  for (;;) {
    RK_BLOCK(0x249A6F, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_absx(cpu, kTaskQueue));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kQueueBytes);
    if (cpu->flag_x) RK_HAND_OVER(0xA49A76);  // the 8-bit-index reading stops here
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249A79, 6);
  RK_RTL(0x9A79);
}

// $A4:9A7A body: start the front task in the slot at $1E80 when the slot
// is free, then pop it (the 8-bit reading shifts two bytes and loads
// through [$A4],Y instead of calling the task start).
uint32_t queue_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249A7A, 3 + 5 + 2);
  if (cpu->flag_x) {
    // LDX #$80; ASL $00B5,X.
    rk_ldx(cpu, 0x80);
    const RkEa shifted = rk_ea_absx(cpu, 0x00B5);
    rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
  } else {
    rk_ldx(cpu, kCounterRecord);
    rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
  }
  if (cpu->flag_z) {
    RK_BLOCK(0x249A81, 5 + 2);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kTaskQueue));
    if (!cpu->flag_z) {
      RK_BLOCK(0x249A86, 3 + 8);
      if (cpu->flag_x) {
        // LDX #$80; ASL $AF22,X; LDA [$A4],Y; JSR $9A91.
        rk_ldx(cpu, 0x80);
        const RkEa shifted = rk_ea_absx(cpu, 0xAF22);
        rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
        rk_lda_at(cpu, rk_ea_dpindly(cpu, 0xA4));
        RK_JSR_RET(0x9A8D, kCallee_A49A91, 6);
      } else {
        rk_ldx(cpu, kCounterRecord);
        RK_JSL_RET(0x9A89, kCallee_A4B7AF, 6);
        RK_JSR_RET(0x9A8D, kCallee_A49A91, 6);
      }
      RK_RTL(0x9A90);
    }
  }
  // The slot is busy or the queue is empty.
  rk_branch_taken(cpu);
  RK_BLOCK(0x249A90, 6);
  RK_RTL(0x9A90);
}

// $A4:9A91 body: move the queue one place towards the front (with an 8-bit
// index only the first load, then the interpreter).
uint32_t queue_pop(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249A91, 3);
  rk_ldx(cpu, 0x0002);
  if (cpu->flag_x) RK_HAND_OVER(0xA49A93);  // the 8-bit reading stops here
  for (;;) {
    RK_BLOCK(0x249A94, 5 + 5 + 2 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskQueue));
    rk_sta_at(cpu, rk_ea_absx(cpu, kTaskQueueEnd));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kQueueBytes);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249AA1, 3 + 5 + 5 + 2);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTaskQueueLast));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
  if (!cpu->flag_z) {
    RK_BLOCK(0x249AAC, 2 + 3 + 5);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
    rk_sta_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249AB3, 6);
  RK_RTS(0x9AB3);
}

// $A4:9AB4 body: A = the word to queue. The bound is the address $16AA
// compared with the queue offset, so a fifth word is not refused: it goes
// to $16AA and later ones to the camera-side words after it, as the game
// does.
uint32_t queue_push(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249AB4, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
  if (cpu->flag_x) {
    // CPY #$AA; ASL $B0,X; ORA #$99; LDX #$16; INY; INY; STY $16A0; CLC.
    rk_cmp_x(cpu, cpu->y, (uint8_t)kPushBound);
    const RkEa shifted = rk_ea_dpx(cpu, 0xB0);
    rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
    rk_ora_imm(cpu, 0x99);
    rk_ldx(cpu, 0x16);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
    rk_clc(cpu);
    rk_cycles(cpu, 6 + 2 + 2 + 2 + 2 + 4 + 2 + 6);
    RK_RTL(0x9AC5);
  }
  rk_cmp_x(cpu, cpu->y, kPushBound);
  if (!cpu->flag_c) {
    RK_BLOCK(0x249ABC, 6 + 2 + 2 + 5 + 2);
    rk_sta_at(cpu, rk_ea_absy(cpu, kTaskQueue));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_abs(cpu, kTaskQueueEnd));
    rk_clc(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249AC5, 6);
  RK_RTL(0x9AC5);
}

// $A4:9AC6 body: the camera-band check (bytes with 8-bit registers).
uint32_t band_check(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249AC6, 5 + 2 + 2 + 2 + 6 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_long(kCameraY));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kBandLimits));
  if (cpu->flag_c) {
    RK_BLOCK(0x249AD5, 5 + 2);
    rk_cmp_at(cpu, rk_ea_absy(cpu, kBandLimitHigh));
    if (!cpu->flag_c) {
      // Inside the band.
      RK_BLOCK(0x249ADA, 5);
      rk_stz_at(cpu, rk_ea_abs(cpu, kBandExitLatch));
      RK_BLOCK(0x249ADD, 6);
      RK_RTL(0x9ADD);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249ADE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandExitLatch));
  if (!cpu->flag_z) {
    // Left the band before: queued already.
    rk_branch_taken(cpu);
    RK_BLOCK(0x249ADD, 6);
    RK_RTL(0x9ADD);
  }
  RK_BLOCK(0x249AE3, 8 + 5 + 2 + 2 + 5 + 4);
  rk_inc_at(cpu, rk_ea_abs(cpu, kBandExitLatch));
  layout_word_index(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kBandExitTasks));
  RK_JMP_CALLEE(kCallee_A49AB4, 0xA49AB4);
}

}  // namespace

// $A4:99C7: set up the side object and the camera-side state.
RECOMP_ROUTINE(CODE_A499C7_M0X0) { return side_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_A499C7_M1X1) { return side_setup(cpu, __func__); }
// $A4:99DF: put the side object at the layout's left end.
RECOMP_ROUTINE(CODE_A499DF_M0X0) { return side_place(cpu, __func__); }
RECOMP_ROUTINE(CODE_A499DF_M1X1) { return side_place(cpu, __func__); }
// $A4:99F5: switch the side object to the end of the pitch the camera reached.
RECOMP_ROUTINE(CODE_A499F5_M0X0) { return side_switch(cpu, __func__); }
RECOMP_ROUTINE(CODE_A499F5_M1X1) { return side_switch(cpu, __func__); }
// $A4:9A56: an object's position from its pitch coordinates (X = object).
RECOMP_ROUTINE(CODE_A49A56_M0X0) { return place_object(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49A56_M1X1) { return place_object(cpu, __func__); }
// $A4:9A68: clear the task queue.
RECOMP_ROUTINE(CODE_A49A68_M0X0) { return queue_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49A68_M0X1) { return queue_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49A68_M1X1) { return queue_clear(cpu, __func__); }
// $A4:9A7A: the per-frame task-queue step.
RECOMP_ROUTINE(CODE_A49A7A_M0X0) { return queue_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49A7A_M1X1) { return queue_step(cpu, __func__); }
// $A4:9A91: pop the front of the task queue.
RECOMP_ROUTINE(bank_24_9A91_M0X0) { return queue_pop(cpu, __func__); }
RECOMP_ROUTINE(bank_24_9A91_M1X1) { return queue_pop(cpu, __func__); }
// $A4:9AB4: push a task record address onto the queue.
RECOMP_ROUTINE(bank_24_9AB4_M0X0) { return queue_push(cpu, __func__); }
RECOMP_ROUTINE(bank_24_9AB4_M1X1) { return queue_push(cpu, __func__); }
// $A4:9AC6: queue the band-exit task when the camera y leaves the band.
RECOMP_ROUTINE(CODE_A49AC6_M0X0) { return band_check(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49AC6_M1X1) { return band_check(cpu, __func__); }
