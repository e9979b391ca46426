// The match timer set-up from the situation tables, the music-upload clear,
// the match sound cues and the restart cue word: short routines of bank
// $86 that the set-ups of other subsystems call around a match start.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound_wram.h"
#include "runtime/core/kit.h"

namespace {

// $86:D200 body: Y = 2 x the situation index; the elapsed time and the
// second timer from the data-bank tables $93DD/$93F5; the timer display is
// redrawn. With 8-bit registers the same steps byte-wide.
uint32_t timer_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D200, 6 + 2 + 2 + 5 + 5 + 5 + 5 + 8);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kSituationIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kElapsedTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTimerTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  RK_JSL_RET(0xD212, kCallee_A49434, 6);
  RK_RTL(0xD216);
}

// $86:D222 body: sound command 5 for an ordinary match type when bit 12 of
// the competition word is set; $0A when that bit is clear and $0044 is 0.
// With an 8-bit accumulator the type test hands over at $86:D227.
uint32_t sound_cues(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D222, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x04);
    RK_HAND_OVER(0x86D227);
  }
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    RK_BLOCK(0x06D22A, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
    rk_bit_imm(cpu, kMatchOptionBitEvents);
    if (!cpu->flag_z) {
      RK_BLOCK(0x06D233, 3 + 8);
      rk_lda(cpu, 0x0005);
      RK_JSL(0xD236, kCallee_80BF05);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D23A, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  rk_bit_imm(cpu, kMatchOptionBitEvents);
  if (cpu->flag_z) {
    RK_BLOCK(0x06D243, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchCueWord));
    if (cpu->flag_z) {
      RK_BLOCK(0x06D248, 3 + 8);
      rk_lda(cpu, 0x000A);
      RK_JSL(0xD24B, kCallee_80BF05);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D24F, 6);
  RK_RTL(0xD24F);
}

// $86:D78E body: A = $0080 into $1CB6; with an 8-bit accumulator LDA #$80
// and the interpreter goes on at $86:D790.
uint32_t restart_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D78E, 3 + 5 + 6);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x80);
    RK_HAND_OVER(0x86D790);
  }
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartCueWord));
  RK_RTL(0xD794);
}

}  // namespace

// $86:D200: the elapsed time and second timer of the current match
// situation, then the timer display.
RECOMP_ROUTINE(CODE_86D200_M0X0) { return timer_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D200_M0X1) { return timer_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D200_M1X1) { return timer_setup(cpu, __func__); }

// $86:D217 (8-bit only): the byte $1D32 cleared, A = $14; the bytes after
// it are the interpreter's.
RECOMP_ROUTINE(CODE_86D217_M1X1) {
  RK_ENTER(0x06D217, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSoundLoadedMusic));
  rk_lda(cpu, 0x14);
  RK_HAND_OVER(0x86D21C);
}

// $86:D222: the match start sound cues.
RECOMP_ROUTINE(CODE_86D222_M0X0) { return sound_cues(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D222_M1X1) { return sound_cues(cpu, __func__); }

// $86:D78E: the restart cue word $1CB6 := $0080.
RECOMP_ROUTINE(CODE_86D78E_M0X0) { return restart_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D78E_M1X1) { return restart_cue(cpu, __func__); }
