// The animated scene records of the presentation: the set-up fills every
// record the list $81:AA85 names from its parallel tables, the per-frame walk
// dispatches each active record by its kind and sub-state through the
// two-entry tables of bank $83, and the two step routines cycle a record's
// shown word through a frame list until the record leaves the top of the
// screen. A frame list of zero words only keeps the search looping, as the
// game's does (the watchdog bounds the frame); a kind or sub-state past the
// two-entry tables jumps wherever the words after them point (interpreter).
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "runtime/core/kit.h"

using namespace scene_objects;

namespace {

constexpr uint16_t kAnimList = 0xAA85;       // record addresses, ended by 0
constexpr uint16_t kAnimKinds = 0xAAB1;      // initial +$1A
constexpr uint16_t kAnimWord04 = 0xAADB;     // initial +$04
constexpr uint16_t kAnimWord02 = 0xAB05;     // initial +$02
constexpr uint16_t kAnimX = 0xAB2F;          // initial +$08
constexpr uint16_t kAnimY = 0xAB59;          // initial +$0C
constexpr uint16_t kAnimTimer = 0xAB83;      // initial +$16
constexpr uint16_t kRateFrames = 0xAA69;     // fixed-rate frame words
constexpr uint16_t kTimedFrames = 0xAA77;    // timed frame words
constexpr uint16_t kTimedDurations = 0xAA7F; // their durations
constexpr uint32_t kKindTable = 0x83BD90;
constexpr uint32_t kRateStates = 0x83BDA3;
constexpr uint32_t kTimedStates = 0x83BDE6;
constexpr uint16_t kRateFrameTime = 0x0010;

const RkTarget kKindTargets[] = {kCallee_83BD94, kCallee_83BDD7};
const RkTarget kRateTargets[] = {kCallee_83BDA7, kCallee_83BDAA};
const RkTarget kTimedTargets[] = {kCallee_83BDEA, kCallee_83BDED};

// $83:BD37 body: every listed record filled; $0000 counts them.
uint32_t anim_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BD37, 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpScratch));
  for (;;) {
    RK_BLOCK(0x03BD39, 4 + 2 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpScratch));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_ldx_at(cpu, rk_ea_absy(cpu, kAnimList));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // BEQ $BD36: the RTS of $83:BD2B
      RK_BLOCK(0x03BD36, 6);
      RK_RTS(0xBD36);
    }
    RK_BLOCK(0x03BD42, 3 * 6 + 6 * (5 + 5) + 7 + 3);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjSubState));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimKinds));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjKind));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimWord04));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjWord04));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimWord02));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjWord02));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimX));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjX));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimY));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
    rk_lda_at(cpu, rk_ea_absy(cpu, kAnimTimer));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjTimer));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpScratch));
    rk_branch_taken(cpu);  // BRA $BD39
  }
}

// $83:BD6A body: one step of every record with a kind; $0018 counts them.
uint32_t anim_walk(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BD6A, 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpWalkIndex));
  for (;;) {
    RK_BLOCK(0x03BD6C, 4 + 2 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpWalkIndex));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_ldx_at(cpu, rk_ea_absy(cpu, kAnimList));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03BD81, 6);
      RK_RTS(0xBD81);
    }
    RK_BLOCK(0x03BD75, 5 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)kSceneObjKind));  // LDA $001A,X
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03BD7A, 6);
      RK_JSR(0xBD7A, kCallee_83BD82);
    }
    RK_BLOCK(0x03BD7D, 7 + 3);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpWalkIndex));
    rk_branch_taken(cpu);  // BRA $BD6C
  }
}

// The dispatch the three tables share: PHX; ASL A; TAX; LDA table,X; PLX;
// STA $00; then JMP ($0000).
#define TABLE_JUMP(table, site, known)                                       \
  do {                                                                       \
    rk_phx(cpu);                                                             \
    rk_asl_a(cpu);                                                           \
    rk_tax(cpu);                                                             \
    rk_lda_at(cpu, rk_ea_longx(cpu, (table)));                               \
    rk_plx(cpu);                                                             \
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpScratch));                               \
    const uint16_t rk_target_ = rk_rd16(cpu, rk_ea_bank0(kJumpVector));     \
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | rk_target_, (site), (known), 2); \
  } while (0)

// $83:BD82 body: A = the record's kind (1 or 2), X = the record.
uint32_t kind_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BD82, 2 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_dec_a(cpu);
  TABLE_JUMP(kKindTable, 0x03BD8D, kKindTargets);
}

// $83:BD94 and $83:BDD7 bodies: the record's sub-state through the kind's
// two-entry table.
uint32_t state_dispatch(CpuState *cpu, const char *name, bool timed) {
  RK_ENTER_AS(name, timed ? 0x03BDD7 : 0x03BD94, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjSubState));
  if (timed) TABLE_JUMP(kTimedStates, 0x03BDE3, kTimedTargets);
  TABLE_JUMP(kRateStates, 0x03BDA0, kRateTargets);
}

// $83:BDA7 and $83:BDEA bodies: the first walk only starts the animation.
uint32_t first_frame(CpuState *cpu, const char *name, bool timed) {
  RK_ENTER_AS(name, timed ? 0x03BDEA : 0x03BDA7, 8 + 6);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSceneObjSubState));
  if (timed) RK_RTS(0xBDEC);
  RK_RTS(0xBDA9);
}

// $83:BDB3-$83:BDBB: the record ends (shown word, kind, frame index and
// sub-state cleared), and the RTS both step routines return through.
#define STEP_RTS()           \
  do {                       \
    RK_BLOCK(0x03BDBB, 6);   \
    RK_RTS(0xBDBB);          \
  } while (0)
#define STEP_END()                                          \
  do {                                                      \
    RK_BLOCK(0x03BDB3, 4 * 5);                              \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));              \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjKind));               \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));         \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjSubState));           \
    STEP_RTS();                                             \
  } while (0)

// $83:BDAA body: the fixed-rate step, a new frame word every 17 walks.
// With 8-bit registers a negative y byte runs CMP #$F0 and the SBC long
// over the immediate's high byte and hands over at $83:BDB4; the frame step
// hands over after LDA #$10 at $83:BDD3.
uint32_t rate_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BDAA, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03BDAE, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0xFFF0);
    if (cpu->flag_m) {
      rk_sbc_at(cpu, rk_ea_longx(cpu, 0x7409B0));  // SBC $74:09B0,X
      RK_HAND_OVER(0x83BDB4);
    }
    if (!cpu->flag_c) STEP_END();
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03BDBC, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSceneObjTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    STEP_RTS();
  }
  for (;;) {
    RK_BLOCK(0x03BDC0, 5 + 2 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kRateFrames));
    if (!cpu->flag_z) break;
    RK_BLOCK(0x03BDC9, 6 + 3);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
    rk_branch_taken(cpu);  // BRA $BDC0
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BDCD, 5 + 8 + 3 + 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
  rk_lda(cpu, kRateFrameTime);
  if (cpu->flag_m) RK_HAND_OVER(0x83BDD3);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjTimer));
  RK_BLOCK(0x03BDD6, 6);  // the fixed-rate step's own RTS
  RK_RTS(0xBDD6);
}

// $83:BDED body: the timed step, each frame word shown for its duration.
// With 8-bit registers a negative y byte runs CMP #$F0 and the bytes after
// it as SBC $D6:BD90,X, ASL $10,X, ASL $B5,X and TRB $A80A and comes back
// into step at the frame-word load $83:BDFE with whatever Y holds.
uint32_t timed_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BDED, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03BDF1, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0xFFF0);
    if (cpu->flag_m) {
      rk_sbc_at(cpu, rk_ea_longx(cpu, 0xD6BD90));  // SBC $D6:BD90,X
      rk_asl_at(cpu, rk_ea_dpx(cpu, 0x10));        // ASL $10,X
      rk_asl_at(cpu, rk_ea_dpx(cpu, 0xB5));        // ASL $B5,X
      rk_trb_at(cpu, rk_ea_abs(cpu, 0xA80A));      // TRB $A80A
      goto load;
    }
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      STEP_END();
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03BDF6, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSceneObjTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  for (;;) {
    RK_BLOCK(0x03BDFA, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
    rk_asl_a(cpu);
    rk_tay(cpu);
  load:
    RK_BLOCK(0x03BDFE, 5 + 2);  // the frame-word load, where the 8-bit copy comes back into step
    rk_lda_at(cpu, rk_ea_absy(cpu, kTimedFrames));
    if (!cpu->flag_z) break;
    RK_BLOCK(0x03BE03, 6 + 3);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
    rk_branch_taken(cpu);  // BRA $BDFA
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BE07, 5 + 5 + 5 + 8);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTimedDurations));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjTimer));
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSceneObjFrameIndex));
done:
  RK_BLOCK(0x03BE10, 6);
  RK_RTS(0xBE10);
}

}  // namespace

// $83:BD37: every listed record filled (16-bit registers).
RECOMP_ROUTINE(bank_03_BD37_M0X0) { return anim_setup(cpu, __func__); }
// $83:BD6A: one step of every record with a kind.
RECOMP_ROUTINE(bank_03_BD6A_M0X0) { return anim_walk(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BD6A_M1X1) { return anim_walk(cpu, __func__); }
// $83:BD82: A = the record's kind (1 or 2), X = the record.
RECOMP_ROUTINE(bank_03_BD82_M0X0) { return kind_dispatch(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BD82_M1X1) { return kind_dispatch(cpu, __func__); }
// $83:BD94: a walking record's sub-state through its kind's two-entry table.
RECOMP_ROUTINE(bank_03_BD94_M0X0) { return state_dispatch(cpu, __func__, false); }
RECOMP_ROUTINE(bank_03_BD94_M1X1) { return state_dispatch(cpu, __func__, false); }
// $83:BDD7: a walking record's sub-state through its kind's two-entry table.
RECOMP_ROUTINE(bank_03_BDD7_M0X0) { return state_dispatch(cpu, __func__, true); }
RECOMP_ROUTINE(bank_03_BDD7_M1X1) { return state_dispatch(cpu, __func__, true); }
// $83:BDA7: a walking record's first walk: only the animation started.
RECOMP_ROUTINE(bank_03_BDA7_M0X0) { return first_frame(cpu, __func__, false); }
RECOMP_ROUTINE(bank_03_BDA7_M1X1) { return first_frame(cpu, __func__, false); }
// $83:BDEA: a walking record's first walk: only the animation started.
RECOMP_ROUTINE(bank_03_BDEA_M0X0) { return first_frame(cpu, __func__, true); }
RECOMP_ROUTINE(bank_03_BDEA_M1X1) { return first_frame(cpu, __func__, true); }
// $83:BDAA: the fixed-rate step, a new frame word every 17 walks.
RECOMP_ROUTINE(bank_03_BDAA_M0X0) { return rate_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BDAA_M1X1) { return rate_step(cpu, __func__); }
// $83:BDED: the timed step, each frame word shown for its duration.
RECOMP_ROUTINE(bank_03_BDED_M0X0) { return timed_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BDED_M1X1) { return timed_step(cpu, __func__); }
