// Music and sound data put into the sound CPU's memory: the two foreground
// uploads (music, immediate data block), which reset the sound driver and
// send the whole block with the vertical-blank interrupt off, and the
// background data-block upload, which announces a block and leaves its
// transfer to the per-frame step; a request that finds the channel busy
// waits in the one deferral cell.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"

namespace {

// $80:BF9B-$80:BFAD, the tail of the music upload that the immediate
// upload jumps into (JML $80:BF9B): the block upload, the channel freed,
// the game's interrupt enables back on, D pulled, RTL.
#define UPLOAD_TAIL()                                        \
  RK_BLOCK(0x00BF9B, 4 + 6);                                 \
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpEntry));              \
  RK_JSR_RET(0xBF9D, kCallee_80C08F, 4 + 3 + 5 + 5 + 3 + 5); \
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));           \
  rk_sep(cpu, 0x20);                                         \
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowNmitimen));           \
  rk_sta_at(cpu, rk_ea_abs(cpu, kNmitimen));                 \
  rk_rep(cpu, 0x20);                                         \
  rk_pld(cpu);                                               \
  RK_BLOCK(0x00BFAD, 6);                                     \
  RK_RTL(0xBFAD)

// SEP #$20; STZ $4200; REP #$20; PHD; PHA: interrupts off, D and the
// table offset saved for after the sound reset.
void foreground_start(CpuState *cpu) {
  rk_sep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_abs(cpu, kNmitimen));
  rk_rep(cpu, 0x20);
  rk_phd(cpu);
  rk_pha(cpu);
}

// $80:BF3A: the immediate data-block upload, or its request deferred.
uint32_t block_now(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BF3A, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BF6A, 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundDeferredUpload));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00BF6F, 3 + 5);
      sound_ora_imm(cpu, 0x8000);
      // With 8-bit A the operand's high byte is a branch out of the routine
      // (to $80:BF00, inside the sound reset): the interpreter takes it.
      if (cpu->flag_m) RK_HAND_OVER(0x80BF71);
      rk_sta_at(cpu, rk_ea_abs(cpu, kSoundDeferredUpload));
    }
    RK_BLOCK(0x00BF75, 6);
    RK_RTL(0xBF75);
  }
  RK_BLOCK(0x00BF3F, 3 + 4 + 3 + 4 + 4 + 8);
  foreground_start(cpu);
  RK_JSL_RET(0xBF48, kCallee_80BEEC, 3 + 2 + 4 + 4 + 5 + 2 + 3 + 2 + 4 + 6 + 4 + 5 + 2 + 4);
  rk_lda(cpu, 0x1D00);
  sound_tcd(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpKind));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpDeferredUpload));
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSoundBlockTable));
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpLastBlock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));  // ports 2 and 3, no wait
  rk_inx(cpu);
  UPLOAD_TAIL();  // JML $80:BF9B
}

// $80:BF76: load the music at MusicTable offset A unless it is loaded.
uint32_t music(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BF76, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kSoundLoadedMusic));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BFAD, 6);
    RK_RTL(0xBFAD);
  }
  RK_BLOCK(0x00BF7B, 3 + 4 + 3 + 4 + 4 + 8);
  foreground_start(cpu);
  RK_JSL_RET(0xBF84, kCallee_80BEEC, 3 + 2 + 3 + 4 + 5 + 4 + 2 + 3 + 2 + 4);
  rk_lda(cpu, 0x1D00);
  sound_tcd(cpu);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpKind));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpLoadedMusic));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kMusicTable));
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
  UPLOAD_TAIL();
}

// $80:C048: the background data-block upload, or its request deferred.
uint32_t background(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C048, 4 + 5 + 2);
  rk_phx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C085, 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kSoundDeferredUpload));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00C08A, 5);
      rk_sta_at(cpu, rk_ea_abs(cpu, kSoundDeferredUpload));
    }
    RK_BLOCK(0x00C08D, 5 + 6);
    rk_plx(cpu);
    RK_RTL(0xC08E);
  }
  RK_BLOCK(0x00C04E, 4 + 5 + 5 + 2 + 3 + 2 + 5 + 5 + 5 + 5 + 5 + 6);
  rk_phd(cpu);
  rk_push16(cpu, kSoundTransfer);  // PEA $1D00
  rk_pld(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSoundBlockTable));
  if (cpu->flag_m) {
    // With 8-bit A the operand's high byte $9D starts STA $86AA,X.
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x86AA));
    RK_HAND_OVER(0x80C059);
  }
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpTransfer));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpKind));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpDeferredUpload));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpEntryState));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSoundDpBase));
  RK_JSR_RET(0xC062, kCallee_80BE68, 3 + 5 + 4 + 4 + 2 + 4);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundDpLastBlock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
  rk_lda(cpu, 0xFF);
  sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->a);  // STA $2141; CMP $2141; BNE
  RK_BLOCK(0x00C07A, 4 + 3 + 2 + 4 + 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort1));
  rk_rep(cpu, 0x20);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kSoundDpEntry));
  rk_pld(cpu);
  rk_plx(cpu);
  RK_RTL(0xC084);
}

// $80:C035: the block's music first (BlockMusicTable), then as $80:C048.
uint32_t with_music(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C035, 4 + 4 + 2 + 3);
  rk_phx(cpu);
  rk_pha(cpu);
  rk_lsr_a(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kBlockMusicTable));
  if (cpu->flag_m) {
    // With 8-bit A the operand's high byte $9D starts STA $BFAA,X.
    rk_sta_at(cpu, rk_ea_absx(cpu, 0xBFAA));
    RK_HAND_OVER(0x80C03D);
  }
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C042, 8);
    RK_JSL_RET_WIDTHS(0xC042, kCallee_80BF76, 0, 0, 5 + 5);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C046, 5 + 5);
  }
  rk_pla(cpu);
  rk_plx(cpu);
  RK_JMP(CODE_80C048_M0X0);  // runs on into $80:C048
}

}  // namespace

// $80:BF3A: upload a sound data block now, or defer the request.
RECOMP_ROUTINE(CODE_80BF3A_M0X0) { return block_now(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF3A_M1X1) { return block_now(cpu, __func__); }

// $80:BF76: upload a piece of music unless it is the one loaded.
RECOMP_ROUTINE(CODE_80BF76_M0X0) { return music(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF76_M0X1) { return music(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF76_M1X1) { return music(cpu, __func__); }

// $80:C035: load a data block's music, then start the block in the background.
RECOMP_ROUTINE(CODE_80C035_M0X0) { return with_music(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C035_M1X1) { return with_music(cpu, __func__); }

// $80:C048: start a sound data block in the background, or defer the request.
RECOMP_ROUTINE(CODE_80C048_M0X0) { return background(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C048_M1X1) { return background(cpu, __func__); }
