// The sound command queue: game code appends one-byte sound commands to a
// 256-byte ring, the NMI routine sends one per frame on APU port 0 and keeps
// it pending until the sound CPU echoes it; the sound reset empties it.
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"
#include "runtime/apu/apu.h"

// A port write followed by the game's wait for its echo (CMP port; BNE):
// one synchronous exchange, then the flags the final compare leaves.
void sound_port_write_echoed(CpuState *cpu, uint16_t port, uint8_t value) {
  apu_port_write_sync(cpu, port, value, 0);
  cpu->flag_z = 1;
  cpu->flag_c = 1;
  cpu->flag_n = 0;
}

namespace {

// $80:BE95: the per-frame sender (any widths; ends with 16-bit registers).
uint32_t sender(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BE95, 3 + 3 + 2);
  rk_sep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundPending));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00BE9B, 4 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kApuPort0));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto put;
    }
    RK_BLOCK(0x00BEA0, 3 + 4);
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundPending));
    rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort0));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00BEA5, 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex));
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, (uint8_t)kSoundWriteIndex)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto out;
  }
  RK_BLOCK(0x00BEAB, 5 + 2 + 3 + 3);
  rk_lda_at(cpu, rk_ea_longx(cpu, kSoundRingLong));
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundPending));
put:
  RK_BLOCK(0x00BEB4, 4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort0));
out:
  RK_BLOCK(0x00BEB7, 3 + 6);
  rk_rep(cpu, 0x30);
  RK_RTL(0xBEB9);
}

// $80:BEEC: the sound reset (any widths; ends with 16-bit A).
uint32_t sound_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BEEC, 3 + 2 + 4 + 4 + 2);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0xEF);
  sound_port_write_echoed(cpu, kApuPort0, (uint8_t)cpu->a);  // STA $2140; CMP $2140; BNE
  RK_BLOCK(0x00BEF8, 3 + 3 + 4 + 5 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundPending));
  rk_rep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSoundTransfer));
  RK_RTL(0xBF01);
}

// $80:BF05: queue the command in A's low byte unless it is already pending;
// a full ring drops its oldest command. Registers and P come back as given.
uint32_t queue_command(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BF05, 4 + 4 + 3 + 3 + 3);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_php(cpu);
  rk_sep(cpu, 0x30);
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex));
  for (;;) {
    RK_BLOCK(0x00BF0C, 3 + 2);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, (uint8_t)kSoundWriteIndex)));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x00BF10, 5 + 2);
    rk_cmp_at(cpu, rk_ea_longx(cpu, kSoundRingLong));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x00BF16, 2 + 3);
    rk_inx(cpu);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00BF19, 5 + 2 + 3 + 3 + 2);
  rk_sta_at(cpu, rk_ea_longx(cpu, kSoundRingLong));
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundWriteIndex));
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex)));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x00BF24, 5);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSoundReadIndex));
done:
  RK_BLOCK(0x00BF26, 4 + 5 + 5 + 6);
  rk_plp(cpu);
  rk_ply(cpu);
  rk_plx(cpu);
  RK_RTL(0xBF29);
}

// $80:BF2C: A = $E9, or $E8 when bit 0 of $1EF4 is set; runs on into the
// queue routine.
uint32_t warm_command(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BF2C, 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWarmBootSound));
  rk_lsr_a(cpu);
  rk_lda(cpu, 0x00E9);
  if (cpu->flag_m) RK_HAND_OVER(0x80BF32);  // with 8-bit A the operand's high byte starts an instruction
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00BF35, 3);
    rk_lda(cpu, 0x00E8);
  }
  RK_BLOCK(0x00BF38, 3);
  rk_branch_taken(cpu);
  RK_JMP(CODE_80BF05_M0X0);
}

}  // namespace

// $80:BE95: send the next queued sound command once the last one is echoed.
RECOMP_ROUTINE(CODE_80BE95_M0X0) { return sender(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BE95_M1X1) { return sender(cpu, __func__); }

// $80:BEEC: sound reset: command $EF with its echo, queue emptied, channel free.
RECOMP_ROUTINE(CODE_80BEEC_M0X0) { return sound_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BEEC_M0X1) { return sound_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BEEC_M1X1) { return sound_reset(cpu, __func__); }

// $80:BF05: queue a sound command.
RECOMP_ROUTINE(CODE_80BF05_M0X0) { return queue_command(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF05_M0X1) { return queue_command(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF05_M1X1) { return queue_command(cpu, __func__); }

// $80:BF2C: queue the start-up sound command chosen by bit 0 of $1EF4.
RECOMP_ROUTINE(CODE_80BF2C_M0X0) { return warm_command(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BF2C_M1X1) { return warm_command(cpu, __func__); }
