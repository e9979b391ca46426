// The action choice of family A ($84:A36D-$84:A5C0): five entries that look
// at the player whose page is in `work_76`, choose one of the actions $0300,
// $0308, $0310, $0328 and $0338 from the direction towards it, the facing,
// `status`, `slot` and the sign of $0078, give the player its movement and
// start the action's animation. Every path ends in a tail jump to an
// animation entry, whose RTS returns to the entry's caller; each entry holds
// its own copy of the paths it reaches.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

constexpr uint32_t kJsl = 8;  // JSL with its RTL as the block sees it

// LDY $76; JSL $80:F431 (direction to the page at Y); JSL $80:DE35 (its
// facing); [STA $84]; JSL $80:E48D (the turn code): the aim steps from the
// entry at `at` (the JSLs at at + 2, + 6 and the last one after the store).
#define AIM_STEPS(at, store_heading)                                                     \
  do {                                                                                   \
    rk_ldy_at(cpu, rk_ea_dp(cpu, kWork76));                                              \
    RK_JSL_RET((uint16_t)((at) + 2), kCallee_80F431, kJsl);                              \
    RK_JSL_RET((uint16_t)((at) + 6), kCallee_80DE35, (store_heading) ? 4 + kJsl : kJsl); \
    if (store_heading) {                                                                 \
      rk_sta_at(cpu, rk_ea_dp(cpu, kHeading));                                           \
      RK_JSL_RET((uint16_t)((at) + 12), kCallee_80E48D, kJsl);                           \
    } else {                                                                             \
      RK_JSL_RET((uint16_t)((at) + 10), kCallee_80E48D, 2);                              \
    }                                                                                    \
  } while (0)

// The $0310 path from $84:A465: sound $28, the phase decision, the action,
// `work_70` := 2, the facing remap, the animation $DA07 / $6714 ($84:E6AC).
#define SHORT_PATH()                                  \
  do {                                                \
    RK_BLOCK(0x04A465, 3 + kJsl);                     \
    rk_ldy(cpu, 0x0028);                              \
    RK_JSL_RET(0xA468, kCallee_80D5D3, kJsl);         \
    RK_JSL_RET(0xA46C, kCallee_85F09A, 3 + 6);        \
    rk_lda(cpu, 0x0310);                              \
    RK_JSR_RET(0xA473, kCallee_84854E, 3 + 4 + kJsl); \
    rk_lda(cpu, 0x0002);                              \
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork70));           \
    RK_JSL_RET(0xA47B, kCallee_80DD91, 3 + 3 + 3);    \
    rk_lda(cpu, 0xDA07);                              \
    rk_ldy(cpu, 0x6714);                              \
    RK_JMP_CALLEE(kCallee_84E6AC, 0x84E6AC);          \
  } while (0)

// The $0328 path from $84:A52B: the phase decision, the action, speed $10
// opposite to the facing, vertical velocity -2.0, the extra sprite, the
// facing remap, the animation $DB05 / $EADD ($84:E6AC).
#define BACK_PATH()                                                   \
  do {                                                                \
    RK_BLOCK(0x04A52B, kJsl);                                         \
    RK_JSL_RET(0xA52B, kCallee_85F09A, 3 + 6);                        \
    rk_lda(cpu, 0x0328);                                              \
    RK_JSR_RET(0xA532, kCallee_84854E, 3 + 4 + 2 + 3 + 3 + 2 + kJsl); \
    rk_ldy(cpu, 0x0010);                                              \
    rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));                        \
    rk_clc(cpu);                                                      \
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));                    \
    rk_and_imm(cpu, 0x0007);                                          \
    rk_tax(cpu);                                                      \
    RK_JSL_RET(0xA542, kCallee_80DDC0, 3 + 4 + 4 + kJsl);             \
    rk_lda(cpu, 0xFFFE);                                              \
    rk_sta_at(cpu, rk_ea_dp(cpu, kVerticalVel));                      \
    rk_stz_at(cpu, rk_ea_dp(cpu, kVerticalVelFrac));                  \
    RK_JSL_RET(0xA54D, kCallee_80E4CF, kJsl);                         \
    RK_JSL_RET(0xA551, kCallee_80DD91, 3 + 3 + 3);                    \
    rk_lda(cpu, 0xDB05);                                              \
    rk_ldy(cpu, 0xEADD);                                              \
    RK_JMP_CALLEE(kCallee_84E6AC, 0x84E6AC);                          \
  } while (0)

// The $0338 path from $84:A5AA: the phase decision, the action, speed $1C
// along the facing, the animation $E240 with Y still $001C ($84:E60C).
#define RUN_PATH()                                \
  do {                                            \
    RK_BLOCK(0x04A5AA, kJsl);                     \
    RK_JSL_RET(0xA5AA, kCallee_85F09A, 3 + 6);    \
    rk_lda(cpu, 0x0338);                          \
    RK_JSR_RET(0xA5B1, kCallee_84854E, 3 + kJsl); \
    rk_ldy(cpu, 0x001C);                          \
    RK_JSL_RET(0xA5B7, kCallee_80DDBE, 3 + 3);    \
    rk_lda(cpu, 0xE240);                          \
    RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);      \
  } while (0)

// The common tail from $84:A43A: release the extra sprite, speed $18 along
// the facing, the animation $D7DD / $E3B2 ($84:E60C).
#define COMMON_TAIL()                              \
  do {                                             \
    RK_BLOCK(0x04A43A, kJsl);                      \
    RK_JSL_RET(0xA43A, kCallee_80E548, 3 + kJsl);  \
    rk_ldy(cpu, 0x0018);                           \
    RK_JSL_RET(0xA441, kCallee_80DDBE, 3 + 3 + 3); \
    rk_lda(cpu, 0xD7DD);                           \
    rk_ldy(cpu, 0xE3B2);                           \
    RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);       \
  } while (0)

// The choice test from $84:A395: facing 0 or 4, `slot` non-zero and bit 15
// of $0078 clear take the $0338 path ($84:A3A5), all else the $0310 path
// ($84:A3A8).
#define CHOICE_TEST()                             \
  do {                                            \
    RK_BLOCK(0x04A395, 3 + 3 + 2);                \
    rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));    \
    rk_and_imm(cpu, 0x0003);                      \
    bool short_path = !cpu->flag_z;               \
    if (!short_path) {                            \
      RK_BLOCK(0x04A39C, 3 + 2);                  \
      rk_lda_at(cpu, rk_ea_dp(cpu, kSlot));       \
      short_path = cpu->flag_z;                   \
      if (!short_path) {                          \
        RK_BLOCK(0x04A3A0, 4 + 2);                \
        rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum)); \
        short_path = cpu->flag_n;                 \
      }                                           \
    }                                             \
    if (!short_path) {                            \
      RK_BLOCK(0x04A3A5, 3);                      \
      RUN_PATH();                                 \
    }                                             \
    rk_branch_taken(cpu);                         \
    RK_BLOCK(0x04A3A8, 3);                        \
    SHORT_PATH();                                 \
  } while (0)

// Gate B from $84:A3C9 (after the aim steps of $84:A3B5): a turn class of
// 3 or more goes to the choice test; below it the player turns to `heading`
// and takes the $0328 path.
#define GATE_B()                                   \
  do {                                             \
    rk_lda_at(cpu, rk_ea_dp(cpu, kDirectionBits)); \
    rk_and_imm(cpu, 0x000F);                       \
    rk_cmp_m(cpu, cpu->a, 0x0003);                 \
    if (cpu->flag_c) {                             \
      rk_branch_taken(cpu);                        \
      CHOICE_TEST();                               \
    }                                              \
    RK_BLOCK(0x04A3D3, 4 + 4 + kJsl);              \
    rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));       \
    rk_sta_at(cpu, rk_ea_dp(cpu, kDirection));     \
    RK_JSL_RET(0xA3D7, kCallee_80DD82, 3);         \
    BACK_PATH();                                   \
  } while (0)

}  // namespace

// $84:A36D: aim, the state update, then gate A: a turn class below 2 or bit
// 1 of `status` goes to the choice test, else the $0328 path.
RECOMP_ROUTINE(bank_04_A36D_M0X0) {
  RK_ENTER(0x04A36D, 4 + kJsl);
  AIM_STEPS(0xA36D, true);
  RK_JSL_RET(0xA37D, kCallee_80F005, 3 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDirectionBits));
  rk_and_imm(cpu, 0x000F);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    CHOICE_TEST();
  }
  RK_BLOCK(0x04A38B, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStatus));
  rk_and_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    CHOICE_TEST();
  }
  RK_BLOCK(0x04A392, 3);
  BACK_PATH();
}

// $84:A3B5: aim, the state update, then gate B.
RECOMP_ROUTINE(bank_04_A3B5_M0X0) {
  RK_ENTER(0x04A3B5, 4 + kJsl);
  AIM_STEPS(0xA3B5, true);
  RK_JSL_RET(0xA3C5, kCallee_80F005, 3 + 3 + 3 + 2);
  GATE_B();
}

// $84:A3AB: the commentary event "Dirty Play Ref!" with D = 0, then on into
// $84:A3B5.
RECOMP_ROUTINE(bank_04_A3AB_M0X0) {
  RK_ENTER(0x04A3AB, 4 + 5 + 5 + kJsl);
  rk_phd(cpu);
  rk_push16(cpu, 0x0000);  // PEA $0000
  rk_pld(cpu);
  RK_JSL_RET(0xA3B0, kCallee_86D656, 5);
  rk_pld(cpu);
  RK_JMP(bank_04_A3B5_M0X0);
}

// $84:A3EB: aim without the heading and the state update, a one-step turn
// by the turn code (bit 15: none; else bit 10 or, for a zero code, the sign
// of $0078 picks the way), action $0308, the pending phase cleared for this
// player, then the common tail.
RECOMP_ROUTINE(bank_04_A3EB_M0X0) {
  RK_ENTER(0x04A3EB, 4 + kJsl);
  AIM_STEPS(0xA3EB, false);
  if (!cpu->flag_n) {
    RK_BLOCK(0x04A3FB, 2);
    bool down;
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x04A407, 3 + 2);
      rk_and_imm(cpu, 0x0400);
      down = cpu->flag_z;
      if (!down) rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x04A3FD, 4 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
      down = cpu->flag_n;
      if (down) rk_branch_taken(cpu);
    }
    if (down) {
      RK_BLOCK(0x04A40C, 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
      rk_dec_a(cpu);
    } else {
      RK_BLOCK(0x04A402, 3 + 2 + 3);
      rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
      rk_inc_a(cpu);
      rk_branch_taken(cpu);  // BRA $A40F
    }
    RK_BLOCK(0x04A40F, 3 + 4 + kJsl);
    rk_and_imm(cpu, 0x0007);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDirection));
    RK_JSL_RET(0xA414, kCallee_80DD82, 3 + 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04A418, 3 + 6);
  }
  rk_lda(cpu, 0x0308);
  RK_JSR_RET(0xA41B, kCallee_84854E, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04A426, 5 + 3);
    rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  } else {
    RK_BLOCK(0x04A424, 3);
  }
  rk_branch_taken(cpu);  // BRA $A43A
  COMMON_TAIL();
}

// $84:A430: the phase decision, action $0300, then the common tail.
RECOMP_ROUTINE(bank_04_A430_M0X0) {
  RK_ENTER(0x04A430, kJsl);
  RK_JSL_RET(0xA430, kCallee_85F09A, 3 + 6);
  rk_lda(cpu, 0x0300);
  RK_JSR(0xA437, kCallee_84854E);
  COMMON_TAIL();
}
