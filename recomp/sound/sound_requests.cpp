// Sound requests that wait on the transfer channel: the end-of-frame step
// that starts a deferred upload and a deferred voice line, and the
// voice-line request (start a new line, play the last one again, or defer).
#include "port/bridge/fast_paths.h"
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"

namespace {

// XBA; AND #$03; ASL A; ORA #base: the command byte from bits 8-9 of the
// line number ($F0 new line, $F1 play again).
void command_byte(CpuState *cpu, uint8_t base) {
  rk_xba(cpu);
  sound_and_imm(cpu, 0x03);
  rk_asl_a(cpu);
  sound_ora_imm(cpu, base);
}

// $80:BEBA: the end-of-frame sound step. The 8-bit reading makes the first
// tests with 8-bit loads and hands over at the mask $80:BEC6.
uint32_t frame_end_step(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00BEBA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (cpu->flag_z) {
    RK_BLOCK(0x00BEBF, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSoundDeferredUpload));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00BEC4, 2);
      if (cpu->flag_n) {
        if (m) RK_HAND_OVER(0x80BEC6);  // the 16-bit mask decodes otherwise
        RK_BLOCK(0x00BEC6, 3 + 8);
        sound_and_imm(cpu, 0x7FFF);
        RK_JSL_RET_WIDTHS(0xBEC9, kCallee_80BF3A, m, x, 5 + 3 + 8);
        rk_lda_at(cpu, rk_ea_abs(cpu, kSoundLastBlock));
        sound_and_imm(cpu, 0x00FF);
        RK_JSL_RET_WIDTHS(0xBED3, kCallee_80BF05, m, x, 3);
        rk_branch_taken(cpu);
      } else {
        rk_branch_taken(cpu);
        RK_BLOCK(0x00BED9, 8);
        RK_JSL_RET_WIDTHS(0xBED9, kCallee_80C048, m, x, 5 + 2);
        goto tested;
      }
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00BEDD, 5 + 2);
tested:
  rk_lda_at(cpu, rk_ea_abs(cpu, kSoundDeferredLine));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ret;
  }
  RK_BLOCK(0x00BEE2, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ret;
  }
  RK_BLOCK(0x00BEE7, 8);
  RK_JSL(0xBEE7, kCallee_80BFAE);
ret:
  RK_BLOCK(0x00BEEB, 6);
  RK_RTL(0xBEEB);
}

// $80:BFAE: request voice line A.
uint32_t voice_line(CpuState *cpu, const char *name, bool hook) {
  RK_ENTER_AS(name, 0x00BFAE, 3 + 5 + 2);
  if (hook) voice_line_hook(cpu);
  rk_phx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto defer;
  }
  RK_BLOCK(0x00BFB4, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kSoundLastLine));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto again;
  }
  RK_BLOCK(0x00BFB9, 3 + 5 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0041);
  if (cpu->flag_m) RK_HAND_OVER(0x80BFBB);    // the operand's high byte starts another instruction
  rk_bit_at(cpu, rk_ea_abs(cpu, kApuPort2));  // N, V: port 3 bits 7 and 6
  if (!cpu->flag_c) {
    RK_BLOCK(0x00BFC1, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto defer;
    }
    RK_BLOCK(0x00BFC3, 2);
    if (cpu->flag_v) {
      rk_branch_taken(cpu);
      goto defer;
    }
    RK_BLOCK(0x00BFC5, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BFC7, 2);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00BFC9, 2);
      if (cpu->flag_v) {
        rk_branch_taken(cpu);
        goto defer;
      }
    }
  }
  RK_BLOCK(0x00BFCB, 4 + 5 + 5 + 4 + 4 + 2 + 2 + 5 + 2 + 3 + 2 + 4 + 6 + 4 + 6 + 4 + 7 + 4 + 7 + 7 + 3 + 4 + 5 + 5 + 3 +
                         4 + 3 + 2 + 2 + 2 + 3);
  {
    // New line: D = $1D00 for the set-up of the transfer.
    rk_phd(cpu);
    rk_push16(cpu, kSoundTransfer);  // PEA $1D00
    rk_pld(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpDeferredLine));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpLastLine));
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kSoundDpLastLine));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kVoiceLineTable));
    rk_tax(cpu);
    rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820001));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpPointer + 1));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kSoundDpPointer));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpGroups));
    rk_inc_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
    rk_inc_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpKind));
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSoundLastLine));
    rk_sep(cpu, 0x20);
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
    command_byte(cpu, 0xF0);
  }
  rk_branch_taken(cpu);  // BRA send
  goto send;
again:
  RK_BLOCK(0x00C009, 4 + 5 + 5 + 4 + 5 + 3 + 4 + 3 + 2 + 2 + 2);
  rk_phd(cpu);
  rk_push16(cpu, kSoundTransfer);  // PEA $1D00
  rk_pld(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpDeferredLine));
  rk_pld(cpu);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
  command_byte(cpu, 0xF1);
send:
  RK_BLOCK(0x00C01C, 4 + 4 + 2);
  sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->a);  // STA $2141; CMP $2141; BNE
  RK_BLOCK(0x00C024, 4 + 3 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort1));
  rk_rep(cpu, 0x20);
  rk_branch_taken(cpu);
  goto ret;
defer:
  RK_BLOCK(0x00C02B, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundDeferredLine));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto ret;
  }
  RK_BLOCK(0x00C030, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSoundDeferredLine));
ret:
  RK_BLOCK(0x00C033, 5 + 6);
  rk_plx(cpu);
  RK_RTL(0xC034);
}

}  // namespace

// $80:BEBA: start a deferred upload, then a deferred voice line, when the
// sound transfer channel is free.
RECOMP_ROUTINE(CODE_80BEBA_M0X0) { return frame_end_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BEBA_M1X1) { return frame_end_step(cpu, __func__); }

// $80:BFAE: request voice line A (new line, play again, or deferred); only
// the 16-bit variant reports the request to the bridge.
RECOMP_ROUTINE(CODE_80BFAE_M0X0) { return voice_line(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80BFAE_M0X1) { return voice_line(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80BFAE_M1X1) { return voice_line(cpu, __func__, false); }
