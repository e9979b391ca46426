// Sound shims and key sounds: the sound commands $39 and $3A queued with the
// direct page at $0000 (the queue reaches its indices through it), the
// register-saving long calls other banks use, the key sound of a pad word
// by KeySoundMask, and the 8-bit openings of the input entries.
#include "recomp/common/kit_extra.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// $85:8055 / $85:806D: PHD; LDA #0; TCD; LDA #command; JSL $80:BF05; PLD;
// RTS. With an 8-bit accumulator the interpreter goes on at the first
// immediate's high byte.
uint32_t sound_command(CpuState *cpu, const char *name, uint16_t entry, uint8_t command) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x050000 | entry, 4 + 3 + 2 + 3 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x850000 | (uint16_t)(entry + 3));
  cpu->d = cpu->a;  // TCD
  rk_nz16(cpu, cpu->d);
  rk_lda(cpu, command);
  RK_JSL_RET_WIDTHS((uint16_t)(entry + 8), kCallee_80BF05, m, x, 5 + 6);
  rk_pld(cpu);
  RK_RTS((uint16_t)(entry + 13));
}

// $85:804B / $85:8063 / $85:807B: PHA; PHX; PHY; JSR target; PLY; PLX;
// PLA; RTL.
uint32_t shim(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &target) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x050000 | entry, 4 + 3 + 3 + 6);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  RK_JSR_RET_WIDTHS((uint16_t)(entry + 3), target, m, x, 4 + 4 + 5 + 6);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_pla(cpu);
  RK_RTL((uint16_t)(entry + 9));
}

// $85:8033: the key sound of the pad bits in A: $3A when the A button is
// among the bits KeySoundMask names, $39 for any other named bit.
uint32_t key_sound(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x058033, 4 + 5 + 2);
  rk_pha(cpu);
  rk_bit_at(cpu, rk_ea_abs(cpu, kKeySoundMask));
  if (!cpu->flag_z) {
    RK_BLOCK(0x058039, 5 + 3 + 2);
    rk_and_at(cpu, rk_ea_abs(cpu, kKeySoundMask));
    rk_bit_imm(cpu, kPadButtonA);
    if (cpu->flag_m) RK_HAND_OVER(0x85803E);  // BIT #$80, then the mask's $00
    if (!cpu->flag_z) {
      RK_BLOCK(0x058041, 6);
      RK_JSR_RET_WIDTHS(0x8041, kCallee_85806D, m, x, 3);
      rk_branch_taken(cpu);  // BRA $8049
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x058046, 6);
      RK_JSR(0x8046, kCallee_858055);
      RK_WIDTH_GUARD(m, x, 0x858049);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x058049, 5 + 6);
  rk_pla(cpu);
  RK_RTS(0x804A);
}

// The input entries $85:809D / $85:8115 / $85:8151 (8-bit openings):
// LDA ($40); JSR $8033; LDX #$00, entered at the LDA, the JSR or the LDX
// (`from` 0, 1 or 2); the interpreter goes on after the LDX.
uint32_t input_entry(CpuState *cpu, const char *name, uint16_t base, int from) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  const uint16_t at[3] = {base, (uint16_t)(base + 2), (uint16_t)(base + 5)};
  RK_ENTER_AS(name, 0x050000 | at[from], from == 0 ? 5 : from == 1 ? 6 : 2 + 8);
  if (from == 0) {
    rk_lda_at(cpu, rk_ea_dpind(cpu, kInputDpPadPointer));
    RK_BLOCK(0x050000 | at[1], 6);  // runs on into the entry at the JSR
  }
  if (from <= 1) {
    RK_JSR_RET_WIDTHS(at[1], kCallee_858033, m, x, 2 + 8);
  }
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x850000 | (uint16_t)(base + 7));
}

}  // namespace

// $85:8033: key sound for the pad bits in A.
RECOMP_ROUTINE(bank_05_8033_M0X1) { return key_sound(cpu, __func__); }
RECOMP_ROUTINE(bank_05_8033_M1X1) { return key_sound(cpu, __func__); }

// $85:804B: long call of sound $39, keeping A, X and Y.
RECOMP_ROUTINE(CODE_85804B_M0X1) { return shim(cpu, __func__, 0x804B, kCallee_858055); }
RECOMP_ROUTINE(CODE_85804B_M1X1) { return shim(cpu, __func__, 0x804B, kCallee_858055); }
// $85:8055: queue sound command $39.
RECOMP_ROUTINE(bank_05_8055_M0X1) { return sound_command(cpu, __func__, 0x8055, kSoundKeyOther); }
RECOMP_ROUTINE(bank_05_8055_M1X1) { return sound_command(cpu, __func__, 0x8055, kSoundKeyOther); }
// $85:8063: long call of sound $3A, keeping A, X and Y.
RECOMP_ROUTINE(CODE_858063_M0X1) { return shim(cpu, __func__, 0x8063, kCallee_85806D); }
RECOMP_ROUTINE(CODE_858063_M1X1) { return shim(cpu, __func__, 0x8063, kCallee_85806D); }
// $85:806D: queue sound command $3A.
RECOMP_ROUTINE(bank_05_806D_M0X1) { return sound_command(cpu, __func__, 0x806D, kSoundKeyA); }
RECOMP_ROUTINE(bank_05_806D_M1X1) { return sound_command(cpu, __func__, 0x806D, kSoundKeyA); }
// $85:807B: long call of $85:8085, keeping A, X and Y.
RECOMP_ROUTINE(CODE_85807B_M1X1) { return shim(cpu, __func__, 0x807B, kCallee_858085); }

// $85:8085 (8-bit opening): Y := $3B.
RECOMP_ROUTINE(bank_05_8085_M1X1) {
  RK_ENTER(0x058085, 2 + 8);
  rk_ldy(cpu, 0x003B);
  RK_HAND_OVER(0x858087);
}

// $85:808D (8-bit opening): A, X and D pushed, A's low byte cleared.
RECOMP_ROUTINE(CODE_85808D_M1X1) {
  RK_ENTER(0x05808D, 3 + 3 + 4 + 2);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x858092);
}

// $85:809D: read the pad word through D+$40 and make its key sound.
RECOMP_ROUTINE(CODE_85809D_M1X1) { return input_entry(cpu, __func__, 0x809D, 0); }
// $85:809F: the input entry $85:809D from its second instruction: the key sound
// (8-bit registers).
RECOMP_ROUTINE(CODE_85809F_M1X1) { return input_entry(cpu, __func__, 0x809D, 1); }
// $85:80A2: the input entry $85:809D from its third instruction (8-bit
// registers).
RECOMP_ROUTINE(CODE_8580A2_M1X1) { return input_entry(cpu, __func__, 0x809D, 2); }
// $85:8115: the same input entry of another screen.
RECOMP_ROUTINE(CODE_858115_M1X1) { return input_entry(cpu, __func__, 0x8115, 0); }
// $85:8117: the input entry $85:8115 from its second instruction: the key sound
// (8-bit registers).
RECOMP_ROUTINE(CODE_858117_M1X1) { return input_entry(cpu, __func__, 0x8115, 1); }
// $85:8151: the input entry of the menu panels.
RECOMP_ROUTINE(CODE_858151_M1X1) { return input_entry(cpu, __func__, 0x8151, 0); }
// $85:8153: the input entry $85:8151 from its second instruction: the key sound
// of the pad bits in A.
RECOMP_ROUTINE(CODE_858153_M0X1) { return input_entry(cpu, __func__, 0x8151, 1); }
RECOMP_ROUTINE(CODE_858153_M1X1) { return input_entry(cpu, __func__, 0x8151, 1); }
// $85:8156: the input entry $85:8151 from its third instruction (8-bit
// registers).
RECOMP_ROUTINE(CODE_858156_M1X1) { return input_entry(cpu, __func__, 0x8151, 2); }
