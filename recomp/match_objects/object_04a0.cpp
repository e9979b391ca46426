// The secondary object $04A0: its per-frame step $84:F922 (the held-back
// tiles, then the state through the table $84:F938), the set-up and
// waiting states 0 and 1, the turn of state 2, the walk of state 3, the
// timed states 4-7 with the companion sprite at $08D0, state 8, and the two
// helpers it shares with object $05A0: the pending-jump check $84:FC61 and
// the animation start $84:FF8A.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"                // kColdStartWords
#include "recomp/match_objects/match_objects.h"
#include "recomp/match_objects/match_objects_wram.h"
#include "recomp/modes/modes_wram.h"                  // kModeFrames
#include "recomp/object_aiming/object_aiming_wram.h"  // kFoulCard
#include "runtime/core/kit.h"

namespace {

// Object fields (D = $04A0).
constexpr uint8_t kObAttr = 0x02, kObSprite = 0x04, kObStep = 0x1A, kObHold = 0x1E, kObDeferred = 0x20;
constexpr uint8_t kObFacing = 0x2E, kObKind = 0x30, kObState = 0x32, kObLastDir = 0x34, kObTimer = 0x36;
constexpr uint8_t kObTargetFacing = 0x38, kObPending = 0x3A, kObList = 0x3C, kObFlags = 0x3E;
constexpr uint8_t kObSelectorWord = 0x53;  // its sign is bit 7 of the box selector D+$54
constexpr uint8_t kObSkipBoxByte = 0x55;   // bit 0: no box test in state 1
constexpr uint8_t kObDirection = 0x58;

constexpr uint16_t kAnimTable = 0xD44B;      // DB: 4-byte animation entries
constexpr uint16_t kAnimWord1 = 0xD44D;
constexpr uint16_t kAnimSecondSet = 0x0034;  // the second set, 13 entries on
constexpr uint16_t kCompanionLists = 0xD4E3; // DB: a three-word frame list per facing
constexpr uint16_t kCompanionFinal = 0xD50B; // DB: the final frame word per facing
constexpr uint16_t kFinalOtherTile = 0xE240;
constexpr uint32_t kSecondSetWord = 0x7E0000u | kColdStartWords;

const RkTarget kStates[] = {kCallee_84F94A, kCallee_84F979, kCallee_84F9F7, kCallee_84FA21, kCallee_84FA87,
                            kCallee_84FACF, kCallee_84FB1B, kCallee_84FB31, kCallee_84FB58};

}  // namespace

// $84:F966: back to state 1: the pending-jump check, state 1 with step
// timer 4, and animation entry 0 (a block of state 0 that states 3, 7 and
// 8 jump to).
#define BACK_TO_STATE1()                                                \
  RK_BLOCK(0x04F966, 6);                                                \
  RK_JSR_RET(0xF966, kCallee_84FC61, 3 + 4 + 3 + 4 + 3 + 3);            \
  rk_lda(cpu, 0x0001);                                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObState));                             \
  rk_lda(cpu, 0x0004);                                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));                             \
  rk_ldx(cpu, 0x0000);                                                  \
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A)

// $84:F9EC: step timer 3 and state 2, the end of state 1 that state 3's
// turn on the spot also reaches.
#define INTO_STATE2()                                                   \
  RK_BLOCK(0x04F9EC, 3 + 4 + 3 + 4 + 6);                                \
  rk_lda(cpu, 0x0003);                                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));                             \
  rk_lda(cpu, 0x0002);                                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObState));                             \
  RK_RTS(0x04F9F6)

// $84:F922: the per-frame step of object $04A0.
RECOMP_ROUTINE(bank_04_F922_M0X0) {
  RK_ENTER(0x04F922, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObHold));
  if (!cpu->flag_z) {
    // Held: the deferred count takes the hold, and the state runs.
    rk_branch_taken(cpu);
    RK_BLOCK(0x04F92F, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObDeferred));
  } else {
    RK_BLOCK(0x04F926, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObDeferred));
    if (!cpu->flag_z) {
      // Released with tiles held back: only they go out this frame.
      RK_BLOCK(0x04F92A, 4 + 3);
      rk_stz_at(cpu, rk_ea_dp(cpu, kObDeferred));
      RK_JMP_CALLEE(kCallee_84E6C2, 0x84E6C2);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F931, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObState));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // JMP ($F938,X): the handler word is read from the program bank at each
  // dispatch; a state past the nine words takes the bytes after the table.
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x840000u | (uint16_t)(0xF938 + cpu->x)));
  RK_JMP_INDIRECT(0x840000u | handler, 0x04F935, kStates, 9);
}

// $84:F94A: state 0, the sprite attribute word and kind, then state 1.
RECOMP_ROUTINE(bank_04_F94A_M0X0) {
  RK_ENTER(0x04F94A, 3 + 4 + 3 + 4 + 3);
  rk_lda(cpu, 0x0D60);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObAttr));
  rk_lda(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObKind));
  rk_branch_taken(cpu);  // BRA over the continuation $84:F956
  BACK_TO_STATE1();
}

// $84:F979: state 1, standing near the target: every sixteenth frame the
// target choice, the box test and the direction to the ball (or the
// target); one facing step per four frames towards that direction.
RECOMP_ROUTINE(bank_04_F979_M0X0) {
  constexpr uint32_t kDirBlock = 4 + 2 + 4 + 2;
  RK_ENTER(0x04F979, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_z) {
    RK_BLOCK(0x04F981, 6);
    RK_JSR_RET(0xF981, kCallee_84FB5E, 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObSkipBoxByte));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) {
      RK_BLOCK(0x04F989, 6);
      RK_JSR_RET(0xF989, kCallee_84DA43, 2);
      if (cpu->flag_c) {
        // Outside the box: the direction and the facing to the target.
        rk_branch_taken(cpu);
        RK_BLOCK(0x04F9E0, 8);
        RK_JSL_RET(0xF9E0, kCallee_80F43D, 4 + 8);
        rk_sta_at(cpu, rk_ea_dp(cpu, kObDirection));
        RK_JSL_RET(0xF9E6, kCallee_80DE35, 4);
        rk_sta_at(cpu, rk_ea_dp(cpu, kObTargetFacing));
        INTO_STATE2();
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04F98E, 6);
    RK_JSR_RET(0xF98E, kCallee_84FC61, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kFoulCard));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04F996, 8);
      RK_JSL_RET(0xF996, kCallee_80F43D, 3);
      rk_branch_taken(cpu);
      RK_BLOCK(0x04F9A0, kDirBlock);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x04F99C, 8);
      RK_JSL_RET(0xF99C, kCallee_80F46D, kDirBlock);
    }
    rk_sta_at(cpu, rk_ea_dp(cpu, kObLastDir));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObHold));
    if (!cpu->flag_z) {
      // Held: straight to the facing of that direction, no animation step.
      RK_BLOCK(0x04F9A7, 8);
      RK_JSL_RET(0xF9A7, kCallee_80DE36, 4 + 2);
      rk_cmp_at(cpu, rk_ea_dp(cpu, kObFacing));
      if (cpu->flag_z) {
        RK_BLOCK(0x04F9AF, 6);
        RK_RTS(0x04F9AF);
      }
      rk_branch_taken(cpu);
      RK_BLOCK(0x04F9B0, 4 + 8);
      rk_sta_at(cpu, rk_ea_dp(cpu, kObFacing));
      RK_JSL_RET(0xF9B2, kCallee_80DD82, 6);
      RK_RTS(0x04F9B6);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04F9B7, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04F9B6, 6);
    RK_RTS(0x04F9B6);
  }
  RK_BLOCK(0x04F9BB, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObTimer));
  if (cpu->flag_z) {
    RK_BLOCK(0x04F9BF, 3 + 4 + 4 + 8);
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kObLastDir));
    RK_JSL_RET(0xF9C6, kCallee_80DE36, 4 + 2);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObFacing));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04F9CE, 8);
      RK_JSL_RET(0xF9CE, kCallee_80DD47, 3);
      RK_JMP_CALLEE(kCallee_84E619, 0x84E619);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04F9D5, 3);
  RK_JMP_CALLEE(kCallee_84E641, 0x84E641);
}

// $84:F9F7: state 2, one facing step per three frames towards the target's
// facing; once there, animation entry 1 and off at speed $18 in state 3.
RECOMP_ROUTINE(bank_04_F9F7_M0X0) {
  RK_ENTER(0x04F9F7, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04F9FB, 6);
    RK_RTS(0x04F9FB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04F9FC, 3 + 4 + 4 + 8);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObTargetFacing));
  RK_JSL_RET(0xFA03, kCallee_80DD47, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FA09, 3);
    RK_JMP_CALLEE(kCallee_84E625, 0x84E625);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FA0C, 3 + 6);
  rk_ldx(cpu, 0x0004);
  RK_JSR_RET(0xFA0F, kCallee_84FF8A, 3 + 4 + 3 + 4 + 8);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObState));
  rk_ldy(cpu, 0x0018);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObDirection));
  RK_JSL_RET(0xFA1C, kCallee_80DDC6, 6);
  RK_RTS(0x04FA20);
}

// $84:FA21: state 3, walking to the target: the move every frame; every
// 32nd frame (every frame with bit 7 of D+$54) the target again, the box
// test, a new velocity and one facing step.
RECOMP_ROUTINE(bank_04_FA21_M0X0) {
  RK_ENTER(0x04FA21, 6);
  RK_JSR_RET(0xFA21, kCallee_84F8F8, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObSelectorWord));
  bool aim = cpu->flag_n;
  if (aim) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x04FA28, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
    rk_and_imm(cpu, 0x001F);
    aim = cpu->flag_z;
    if (!aim) rk_branch_taken(cpu);
  }
  if (aim) {
    RK_BLOCK(0x04FA30, 6);
    RK_JSR_RET(0xFA30, kCallee_84FB5E, 6);
    RK_JSR_RET(0xFA33, kCallee_84DA43, 2);
    if (!cpu->flag_c) {
      RK_BLOCK(0x04FA38, 3);
      BACK_TO_STATE1();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FA3B, 8);
    RK_JSL_RET(0xFA3B, kCallee_80F43D, 4 + 8);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObDirection));
    RK_JSL_RET(0xFA41, kCallee_80DE35, 4 + 3 + 4 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObTargetFacing));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0x0004));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObFacing));
    if (cpu->flag_z) {
      // The target straight behind: animation entry 0 and the turn of state 2.
      RK_BLOCK(0x04FA4E, 3);
      RK_BLOCK(0x04F9D8, 3 + 6);
      rk_ldx(cpu, 0x0000);
      RK_JSR(0xF9DB, kCallee_84FF8A);
      RK_BLOCK(0x04F9DE, 3);
      rk_branch_taken(cpu);
      INTO_STATE2();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FA51, 3 + 4 + 8);
    rk_ldy(cpu, 0x0018);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObDirection));
    RK_JSL_RET(0xFA56, kCallee_80DDC6, 4 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObTargetFacing));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObFacing));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04FA60, 8);
      RK_JSL_RET(0xFA60, kCallee_80DD47, 3);
      RK_JMP_CALLEE(kCallee_84E625, 0x84E625);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FA67, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FA6E, 6);
    RK_RTS(0x04FA6E);
  }
  RK_BLOCK(0x04FA6B, 3);
  RK_JMP_CALLEE(kCallee_84E683, 0x84E683);
}

// $84:FA87: state 4, the wait; at its end the tile image, the companion's
// frame list by the facing, the companion at the object and animation
// entry 2 in state 5.
RECOMP_ROUTINE(bank_04_FA87_M0X0) {
  RK_ENTER(0x04FA87, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FA8B, 6);
    RK_RTS(0x04FA8B);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FA8C, 4 + 3 + 4 + 7 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObFlags));
  rk_ora_imm(cpu, 0x0800);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObFlags));
  rk_inc_at(cpu, rk_ea_dp(cpu, kObState));
  rk_ldx(cpu, 0x0040);
  rk_and_imm(cpu, 0x2000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FA9D, 3);
    rk_ldx(cpu, 0x0060);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FAA0, 2 + 8);
  rk_txa(cpu);
  RK_JSL_RET(0xFAA1, kCallee_83F3D3, 4 + 2 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObFacing));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_long(kSecondSetWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FAAF, 3);
    rk_lda(cpu, 0x0006);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FAB2, 2 + 5 + 4 + 8);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kCompanionLists));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObList));
  RK_JSL_RET(0xFAB8, kCallee_83F3C1, 3 + 5 + 4 + 5 + 3 + 3);
  rk_lda(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanionAttr));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObSprite));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanionSprite));
  rk_ldx(cpu, 0x0008);
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A);
}

// $84:FACF: state 5: the companion at the object, with the list word of the
// animation's step; at the animation's end its final frame and tile, then
// animation entry 4 and 128 frames of state 6.
RECOMP_ROUTINE(bank_04_FACF_M0X0) {
  RK_ENTER(0x04FACF, 8);
  RK_JSL_RET(0xFACF, kCallee_83F3C1, 6);
  RK_JSR_RET(0xFAD3, kCallee_84E5D1, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FAD8, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObStep));
    if (cpu->flag_z) {
      RK_BLOCK(0x04FADC, 3);
      rk_lda(cpu, 0x0006);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04FADF, 2 + 2 + 2 + 6 + 5 + 6);
    rk_dec_a(cpu);
    rk_dec_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kObList));
    rk_sta_at(cpu, rk_ea_abs(cpu, kCompanionRecord));  // the companion's frame word
    RK_RTS(0x04FAE7);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FAE8, 5 + 6 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompanionRecord));  // the companion's frame word
  rk_lda_at(cpu, rk_ea_long(kSecondSetWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x04FAF1, 4 + 2 + 2 + 5 + 5 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObFacing));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kCompanionFinal));
    rk_sta_at(cpu, rk_ea_abs(cpu, kCompanionRecord));  // the companion's frame word
    rk_ldx(cpu, 0x0020);
    rk_cmp_m(cpu, cpu->a, kFinalOtherTile);
    if (cpu->flag_z) {
      RK_BLOCK(0x04FB03, 3);
      rk_ldx(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04FB06, 2 + 8);
    rk_txa(cpu);
    RK_JSL_RET(0xFB07, kCallee_83F3D3, 3 + 4 + 3 + 4 + 3 + 3);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FB0B, 3 + 4 + 3 + 4 + 3 + 3);
  }
  rk_lda(cpu, 0x0006);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObState));
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));
  rk_ldx(cpu, 0x0010);
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A);
}

// $84:FB1B: state 6: 128 frames with the companion at the object; then its
// frame and $12DE cleared, 12 frames of state 7 with animation entry 3.
RECOMP_ROUTINE(bank_04_FB1B_M0X0) {
  RK_ENTER(0x04FB1B, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FB1F, 8);
    RK_JSL_RET(0xFB1F, kCallee_83F3C1, 3);
    RK_JMP_CALLEE(kCallee_84E683, 0x84E683);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FB26, 7 + 5 + 5 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kObState));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFoulCard));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompanionRecord));  // the companion's frame word
  // JMP $FA7C: 12 frames, animation entry 3.
  RK_BLOCK(0x04FA7C, 3 + 4 + 3 + 3);
  rk_lda(cpu, 0x000C);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObTimer));
  rk_ldx(cpu, 0x000C);
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A);
}

// $84:FB31: state 7: after 12 frames the match-state request with D = 0,
// bit 0 of the flags, and back to state 1.
RECOMP_ROUTINE(bank_04_FB31_M0X0) {
  RK_ENTER(0x04FB31, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FB35, 6);
    RK_RTS(0x04FB35);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FB36, 4 + 5 + 5 + 8);
  rk_phd(cpu);
  rk_push16(cpu, 0x0000);  // PEA $0000
  rk_pld(cpu);
  RK_JSL_RET(0xFB3B, kCallee_A4E02D, 5 + 3 + 7 + 3);
  rk_pld(cpu);
  rk_lda(cpu, 0x0001);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kObFlags));
  RK_BLOCK(0x04FB45, 3);
  BACK_TO_STATE1();
}

// $84:FB58: state 8: the running animation to its end, then state 1.
RECOMP_ROUTINE(bank_04_FB58_M0X0) {
  RK_ENTER(0x04FB58, 6);
  RK_JSR_RET(0xFB58, kCallee_84E5D1, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FB5D, 6);
    RK_RTS(0x04FB5D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FB45, 3);
  BACK_TO_STATE1();
}

// $84:FC61: the pending-jump check: with a continuation in D+$3A the
// caller's return address goes into X and the return lands on the
// continuation, which returns to the caller's caller.
RECOMP_ROUTINE(bank_04_FC61_M0X0) {
  RK_ENTER(0x04FC61, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObPending));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FC65, 4 + 5 + 2 + 4);
    rk_stz_at(cpu, rk_ea_dp(cpu, kObPending));
    rk_plx(cpu);
    rk_dec_a(cpu);
    rk_pha(cpu);
    RK_BLOCK(0x04FC6A, 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FC6A, 6);
  }
  RK_RTS(0x04FC6A);
}

// $84:FF8A: starts entry X/4 of the animation table (the second set while
// $7E:D854 is set): a new frame list, a sequence, or a timed frame.
RECOMP_ROUTINE(bank_04_FF8A_M0X0) {
  RK_ENTER(0x04FF8A, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kSecondSetWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FF90, 2 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kAnimSecondSet));
    rk_tax(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FF96, 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kAnimTable));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04FF9B, 3 + 3);
    rk_ora_imm(cpu, 0x8000);
    RK_JMP_CALLEE(kCallee_84E6AC, 0x84E6AC);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FFA1, 2 + 5 + 3 + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kAnimWord1));
  rk_cmp_m(cpu, cpu->a, 0x00FF);
  if (cpu->flag_c) {
    RK_BLOCK(0x04FFAA, 3 + 3);
    rk_ora_imm(cpu, 0x8000);
    RK_JMP_CALLEE(kCallee_84E600, 0x84E600);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FFB0, 3);
  RK_JMP_CALLEE(kCallee_84E65A, 0x84E65A);
}
