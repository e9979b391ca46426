// The later commentary requests and cues of bank $86: "Replay", the
// end-of-period cue with its indirect free-kick continuation $86:D52E, the
// stadium sound cue, the start of the foul sound, the whistle cues, the
// start of the booking list's append and the three free-kick words pushed
// alone through the tail $86:DDD3. The requests that exist only with 8-bit
// registers run to their stated hand-overs.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram_e.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace commentary_e;

// $86:DDD3: the word in A pushed alone (no closing word), then RTL.
#define PUSH_ALONE_RTL()                     \
  RK_BLOCK(0x06DDD3, 6);                     \
  RK_JSR_RET(0xDDD3, kCallee_86D482, 6);     \
  RK_RTL(0xDDD6)

namespace {

// $86:DB4F body: "Replay".
uint32_t replay_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DB4F, 3 + 6);
  rk_lda(cpu, kWordReplay);
  if (cpu->flag_m) RK_HAND_OVER(0x86DB51);
  RK_JSR_RET(0xDB52, kCallee_86D4A9, 6);
  RK_RTL(0xDB55);
}

// $86:DC03 body: an even period goes on in the free-kick cue $86:D962; an
// odd one at $86:D52E: "Indirect Free Kick!" pushed alone ($86:DDD0) with
// $7E:D854 non-zero, else sound $16 by JML to the sound queue, whose RTL
// returns to this cue's caller. With an 8-bit accumulator AND #$01 reads
// short and the interpreter goes on at $86:DC08.
uint32_t period_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DC03, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  if (cpu->flag_m) {
    rk_and_imm(cpu, (uint8_t)kChoiceBit);
    RK_HAND_OVER(0x86DC08);
  }
  rk_and_imm(cpu, kChoiceBit);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC0E, 3);
    RK_JMP_CALLEE(kCallee_86D962, 0x86D962);
  }
  RK_BLOCK(0x06DC0B, 3);  // JMP $D52E
  RK_BLOCK(0x06D52E, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kFreeKickWordLong));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D534, 3);  // JMP $DDD0
    RK_BLOCK(0x06DDD0, 3);
    rk_lda(cpu, kWordIndirectFreeKick);
    PUSH_ALONE_RTL();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D537, 3 + 4);
  rk_lda(cpu, kSoundIndirectFreeKick);
  RK_JML_CALLEE(0x80, kCallee_80BF05, 0x80BF05);
}

// $86:DC46 body: nothing while $17CC is zero (RTL at $86:DC7D); else sound
// $33, the stadium's own sound ($80:B2E2 also clears $17CC), then the
// whistle cue. With an 8-bit accumulator LDA #$33 reads short.
uint32_t stadium_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DC46, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC7D, 6);
    RK_RTL(0xDC7D);
  }
  RK_BLOCK(0x06DC4B, 3 + 8);
  rk_lda(cpu, kSoundCard);
  if (cpu->flag_m) RK_HAND_OVER(0x86DC4D);
  RK_JSL_RET(0xDC4E, kCallee_80BF05, 8);
  RK_JSL_RET(0xDC52, kCallee_80B2E2, 8);
  RK_JSL_RET(0xDC56, kCallee_86DC7E, 6);
  RK_RTL(0xDC5A);
}

// $86:DC7E body: sound 6 for the ordinary match types (below 4, unsigned).
uint32_t whistle_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DC7E, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, (uint8_t)kSpecialMatchType);
    RK_HAND_OVER(0x86DC83);
  }
  rk_cmp_m(cpu, cpu->a, kSpecialMatchType);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC7D, 6);
    RK_RTL(0xDC7D);
  }
  RK_BLOCK(0x06DC86, 3 + 8);
  rk_lda(cpu, kSoundWhistle);
  RK_JSL_RET(0xDC89, kCallee_80BF05, 6);
  RK_RTL(0xDC8D);
}

// $86:DC8E body: sound $33, then the whistle cue, for the ordinary match
// types.
uint32_t whistles_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DC8E, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, (uint8_t)kSpecialMatchType);
    RK_HAND_OVER(0x86DC93);
  }
  rk_cmp_m(cpu, cpu->a, kSpecialMatchType);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC7D, 6);
    RK_RTL(0xDC7D);
  }
  RK_BLOCK(0x06DC96, 3 + 8);
  rk_lda(cpu, kSoundCard);
  RK_JSL_RET(0xDC99, kCallee_80BF05, 8);
  RK_JSL_RET(0xDC9D, kCallee_86DC7E, 6);
  RK_RTL(0xDCA1);
}

// $86:DDC6 / $86:DDCB body: the word pushed alone through $86:DDD3. With an
// 8-bit accumulator LDA reads short and the interpreter goes on at the
// immediate's high byte.
uint32_t push_alone(CpuState *cpu, const char *name, bool direct) {
  if (!direct) {
    RK_ENTER_AS(name, 0x06DDC6, 3 + 3);
    rk_lda(cpu, kWordFreeKickInBox);
    if (cpu->flag_m) RK_HAND_OVER(0x86DDC8);
    rk_branch_taken(cpu);  // BRA $DDD3
    PUSH_ALONE_RTL();
  }
  RK_ENTER_AS(name, 0x06DDCB, 3 + 3);
  rk_lda(cpu, kWordDirectFreeKick);
  if (cpu->flag_m) RK_HAND_OVER(0x86DDCD);
  rk_branch_taken(cpu);  // BRA $DDD3
  PUSH_ALONE_RTL();
}

}  // namespace

// $86:DB4F: the replay.
RECOMP_ROUTINE(CODE_86DB4F_M0X0) { return replay_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DB4F_M1X1) { return replay_word(cpu, __func__); }

// $86:DC03: the end-of-period cue by the period's parity and $7E:D854.
RECOMP_ROUTINE(CODE_86DC03_M0X0) { return period_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DC03_M1X1) { return period_cue(cpu, __func__); }

// $86:DC46: the stadium sound cue.
RECOMP_ROUTINE(CODE_86DC46_M0X0) { return stadium_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DC46_M1X1) { return stadium_cue(cpu, __func__); }

// $86:DC5B: the foul sound's match-type test (the rest runs in the
// interpreter from $86:DC60).
RECOMP_ROUTINE(CODE_86DC5B_M1X1) {
  RK_ENTER(0x06DC5B, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, (uint8_t)kSpecialMatchType);
  RK_HAND_OVER(0x86DC60);
}

// $86:DC7E: the whistle.
RECOMP_ROUTINE(CODE_86DC7E_M0X0) { return whistle_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DC7E_M1X1) { return whistle_cue(cpu, __func__); }

// $86:DC8E: the card sound and the whistle.
RECOMP_ROUTINE(CODE_86DC8E_M0X0) { return whistles_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DC8E_M1X1) { return whistles_cue(cpu, __func__); }

// $86:DD03: the booked player's page in Y, X kept, the booking list's
// count against its limit (the rest runs in the interpreter from $86:DD0D).
RECOMP_ROUTINE(CODE_86DD03_M1X1) {
  RK_ENTER(0x06DD03, 4 + 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_long(kSecondListLong));
  rk_cmp_m(cpu, cpu->a, kBookingLimitLow);
  RK_HAND_OVER(0x86DD0D);
}

// $86:DDC6: "Free Kick In Box!" pushed alone.
RECOMP_ROUTINE(CODE_86DDC6_M0X0) { return push_alone(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_86DDC6_M1X1) { return push_alone(cpu, __func__, false); }

// $86:DDCB: "Direct Free Kick!" pushed alone.
RECOMP_ROUTINE(CODE_86DDCB_M0X0) { return push_alone(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_86DDCB_M1X1) { return push_alone(cpu, __func__, true); }
