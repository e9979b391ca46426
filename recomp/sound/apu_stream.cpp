// Long sound data sent while the game runs: the per-frame step that sends
// one slice of the active transfer (a voice line's stored bytes in groups
// of three, or a compressed data block decompressed 256 bytes at a time),
// and the blocking form that streams a whole compressed block for the
// foreground upload.
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"
#include "runtime/apu/apu.h"

namespace {

// STX/STY port; CPX/CPY port; BNE: a counter in X or Y with its echo.
void counter_echoed(CpuState *cpu, uint16_t port, uint16_t reg) { sound_port_write_echoed(cpu, port, (uint8_t)reg); }

// $80:C0DB: decompress the block 1,024 bytes a pass and send every word
// with its counter on port 1 until the block is finished.
uint32_t stream(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C0DB, 3 + 3 + 8);
  for (;;) {
    rk_rep(cpu, 0x30);
    rk_lda(cpu, 0x0400);
    RK_JSL_RET_WIDTHS(0xC0E0, kCallee_80B72C, 0, 0, 5 + 3 + 3 + 2 + 4);
    rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
    rk_ldx(cpu, 0x0000);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, 0x7E);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpPointer + 2));
    do {
      RK_BLOCK(0x00C0EF, 3 + 8 + 5 + 3 + 2 + 4);
      rk_rep(cpu, 0x20);
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kSoundDpPointer));
      rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
      rk_sep(cpu, 0x20);
      rk_txa(cpu);
      sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->a);  // STA $2141; CMP $2141; BNE
      RK_BLOCK(0x00C101, 2 + 2 + 2 + 2 + 4 + 2);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kSoundDpChunkEnd)));
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x00C109, 5 + 5 + 4 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kSoundDpRingWrite));
    rk_sty_at(cpu, rk_ea_dp(cpu, kSoundDpChunkStart));
    rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpEntryState));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C0DB, 3 + 3 + 8);
  }
  RK_BLOCK(0x00C111, 2 + 3 + 6);
  rk_txy(cpu);
  rk_rep(cpu, 0x20);
  RK_RTS(0xC114);
}

// $80:C19C: send the chunk in the ring as words with counters on port 1;
// the block's last chunk frees the channel and ends with the end mark.
uint32_t chunk(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C19C, 3 + 5 + 3);
  rk_rep(cpu, 0x10);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kSoundDpNextWord));
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x00C1A3, 8 + 5 + 3 + 4 + 2 + 2 + 2 + 5 + 2 + 3 + 5 + 6 + 2);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kSoundDpPointer));
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
    rk_sep(cpu, 0x10);
    rk_stx_at(cpu, rk_ea_abs(cpu, kApuPort1));  // the data is complete: no wait
    rk_txy(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpNextWord));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpNextWord));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kSoundDpChunkEnd));
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x00C1BC, 4 + 4 + 2);
    counter_echoed(cpu, kApuPort1, cpu->y);
    RK_BLOCK(0x00C1C4, 3 + 5 + 3);
    rk_rep(cpu, 0x10);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kSoundDpNextWord));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C1CA, 5 + 5 + 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpRingWrite));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpChunkStart));
  counter_echoed(cpu, kApuPort1, cpu->y);
  RK_BLOCK(0x00C1D6, 3 + 3 + 2);
  rk_sep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpEntryState));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00C1DC, 3 + 3 + 2 + 2 + 2 + 2 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
    rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer + 1));
    for (int i = 0; i < 4; i++) rk_iny(cpu);
    RK_JSR(0xC1E4, kCallee_80C330);  // the end mark
  }
  RK_BLOCK(0x00C1E7, 2 + 4 + 4 + 2);
  rk_lda(cpu, 0x00);
  sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->a);  // STA $2141; CMP $2141; BNE
  RK_BLOCK(0x00C1F1, 6);
  RK_RTS(0xC1F1);
}

// $80:C1F2: send up to 42 three-byte groups of a voice line with the
// counters 3k + 2 on port 0; the last group frees the channel and sends
// the end mark.
uint32_t raw_slice(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C1F2, 3 + 2 + 7 + 2);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x00);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kSoundDpPointer));
  rk_iny(cpu);
  for (;;) {
    RK_BLOCK(0x00C1F9, 5 + 7 + 5 + 2 + 4 + 2 + 2 + 8 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort1));  // ports 1 and 2
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kSoundDpPointer));
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));  // ports 2 and 3
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_abs(cpu, kApuPort0));  // the counter: no wait
    rk_ldx(cpu, cpu->y);                        // TYX
    rk_iny(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kSoundDpGroups));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00C22E, 4 + 2 + 2 + 2 + 2);
      rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
      rk_iny(cpu);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_tya(cpu);
      counter_echoed(cpu, kApuPort0, cpu->x);
      RK_BLOCK(0x00C23C, 6);
      RK_JSR(0xC23C, kCallee_80C325);  // ports 0 and 1 := the end mark and 0
      break;
    }
    RK_BLOCK(0x00C20B, 2 + 2);
    rk_cmp_x(cpu, cpu->y, 0x7E);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00C21C, 4 + 2 + 3 + 4 + 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x007E));
      rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
      counter_echoed(cpu, kApuPort0, cpu->x);
      RK_BLOCK(0x00C22C, 3);
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x00C20F, 7 + 2 + 4 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kSoundDpPointer));
    rk_iny(cpu);
    counter_echoed(cpu, kApuPort0, cpu->x);
    RK_BLOCK(0x00C21A, 3);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C23F, 3 + 4 + 4 + 4 + 2);
  rk_sep(cpu, 0x30);
  rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort1));
  // STZ $2140; LDA $2140; BNE: the release, as one exchange with 0.
  apu_port_write_sync(cpu, kApuPort0, 0, 0);
  rk_lda(cpu, 0x00);
  RK_BLOCK(0x00C24C, 6);
  RK_RTS(0xC24C);
}

// $80:C14F: once per frame, the slice of the active transfer.
uint32_t frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C14F, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C19B, 6);
    RK_RTL(0xC19B);
  }
  RK_BLOCK(0x00C154, 4 + 3 + 2 + 3 + 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x1D00);
  sound_tcd(cpu);
  rk_sep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSoundDpKind));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C15F, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSoundPending));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00C164, 4 + 2);
      rk_cmp_at(cpu, rk_ea_abs(cpu, kApuPort0));
      if (cpu->flag_z) {
        RK_BLOCK(0x00C169, 4);
        rk_stz_at(cpu, rk_ea_abs(cpu, kSoundPending));  // the sound CPU took the command
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00C16C, 6);
    RK_JSR_RET(0xC16C, kCallee_80C32E, 6);
    RK_JSR_RET(0xC16F, kCallee_80C1F2, 5 + 4 + 2);
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSoundPending));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00C178, 4);
      rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort0));  // presented again, no wait
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00C17B, 3 + 6);
    rk_rep(cpu, 0x30);
    RK_RTL(0xC17D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00C17E, 3 + 3 + 8);
  rk_rep(cpu, 0x30);
  rk_lda(cpu, 0x0100);
  RK_JSL_RET_WIDTHS(0xC183, kCallee_80B72C, 0, 0, 5 + 5 + 3 + 2 + 4 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kSoundDpNextWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpPointer));
  rk_sep(cpu, 0x10);
  rk_ldx(cpu, 0x7E);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpPointer + 2));
  RK_JSR_RET(0xC191, kCallee_80C32E, 6);
  RK_JSR_RET(0xC194, kCallee_80C19C, 3 + 5 + 6);
  rk_rep(cpu, 0x30);
  rk_pld(cpu);
  RK_RTL(0xC19A);
}

}  // namespace

// $80:C0DB: stream a compressed block whole (the foreground upload).
RECOMP_ROUTINE(bank_00_C0DB_M1X1) { return stream(cpu, __func__); }

// $80:C14F: the per-frame APU protocol step.
RECOMP_ROUTINE(CODE_80C14F_M0X0) { return frame_step(cpu, __func__); }

// $80:C19C: one frame's compressed chunk.
RECOMP_ROUTINE(bank_00_C19C_M0X1) { return chunk(cpu, __func__); }

// $80:C1F2: one frame's slice of a voice line.
RECOMP_ROUTINE(bank_00_C1F2_M1X1) { return raw_slice(cpu, __func__); }
