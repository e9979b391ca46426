// The lowest layer of the conversation with the sound CPU: the handshake
// entries that write one APU port and wait for its echo, and the block
// upload through the resident sound driver's protocol (command on port 0,
// start mark $CC and counters on port 1, data words on ports 2-3).
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"
#include "runtime/apu/apu.h"
#include "runtime/host/floor.h"

// Cells of the transfer in the caller's direct page.
enum TransferDp : uint8_t {
  kXferDpEntryState = 0x02,  // word: 0 = the next chunk request sets a block up
  kXferDpEntry = 0x06,       // word: table entry in bank $82
  kXferDpBase = 0x0A,        // word: base added to the block address
  kXferDpPointer = 0x15,     // 24 bits: data pointer
  kXferDpCounter = 0x2A,     // byte: counter sent by $80:C323
  kXferDpKind = 0x30,        // word: non-zero plain words, 0 compressed
};

namespace {

// STA $2140; CMP $2140; BNE; RTS: narrow or wide by the accumulator's width.
void port0_exchange(CpuState *cpu) {
  if (cpu->flag_m) {
    sound_port_write_echoed(cpu, kApuPort0, (uint8_t)cpu->a);
  } else {
    apu_port_write_sync(cpu, kApuPort0, cpu->a, 1);
    cpu->flag_z = 1;
    cpu->flag_c = 1;
    cpu->flag_n = 0;
  }
}

// $80:C325: A to port 0 (ports 0 and 1 with 16-bit A), with the echo.
uint32_t port0_sync(CpuState *cpu, const char *name) {
  RK_ENTER_LISTED(name, 0x80C325, 4 + 4 + 2);
  port0_exchange(cpu);
  RK_BLOCK(0x00C32D, 6);
  RK_RTS(0xC32D);
}

// $80:C330 onward: NOP; low byte of Y to port 1, with the echo.
uint32_t port1_y_tail(CpuState *cpu, RkFrame &rk_f_) {
  rk_cycles(cpu, 2);
  sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->y);  // STY $2141; CPY $2141; BNE
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00C339, 6);
  return rk_return(cpu, &rk_f_, 0xC339, 2);
}

// $80:C115: the plain block at the entry's address as (L - 1) / 2 words,
// each on ports 2-3 followed by its counter on port 1.
uint32_t send_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C115, 3 + 4 + 6 + 4 + 6 + 3 + 3 + 4 + 7 + 2 + 2 + 2 + 7 + 7 + 3);
  rk_rep(cpu, 0x30);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kXferDpEntry));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kXferDpPointer));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820001));
  rk_set_a16(cpu, (uint16_t)((cpu->a & 0x3FFF) | 0x8000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kXferDpPointer + 1));
  rk_lda_at(cpu, rk_ea_dpindl(cpu, kXferDpPointer));
  rk_set_a16(cpu, (uint16_t)(cpu->a - 1));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_inc_at(cpu, rk_ea_dp(cpu, kXferDpPointer));
  rk_inc_at(cpu, rk_ea_dp(cpu, kXferDpPointer));
  rk_ldy(cpu, 0x0000);
  do {
    RK_BLOCK(0x00C137, 7 + 5 + 3 + 2 + 4 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kXferDpPointer));
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));  // one 16-bit write: port 3, then port 2
    rk_sep(cpu, 0x20);
    rk_set_a8(cpu, (uint8_t)cpu->y);  // TYA
    sound_port_write_echoed(cpu, kApuPort1, (uint8_t)cpu->a);
    RK_BLOCK(0x00C147, 3 + 2 + 2 + 2 + 3);
    rk_rep(cpu, 0x20);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_dex(cpu);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x00C14E, 6);
  RK_RTS(0xC14E);
}

// $80:C08F: upload the block of the table entry $82:[D+$06], plain (music)
// or compressed (sound data, through $80:C0DB), with start and end marks.
uint32_t upload_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C08F, 4 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kXferDpEntry));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C0D9, 6);
    RK_RTS(0xC0D9);
  }
  RK_BLOCK(0x00C097, 4 + 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kXferDpEntryState));
  rk_stz_at(cpu, rk_ea_dp(cpu, kXferDpBase));
  rk_lda_at(cpu, rk_ea_dp(cpu, kXferDpKind));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C09F, 6 + 3 + 2 + 2 + 2 + 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820002));
    rk_sep(cpu, 0x30);
    rk_asl_a(cpu);
    rk_lda(cpu, 0xF0);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    RK_JSR_RET(0xC0AA, kCallee_80C325, 4 + 6);
    rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort0));
    RK_JSR_RET(0xC0B0, kCallee_80C32E, 6);
    RK_JSR_RET(0xC0B3, kCallee_80C115, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C0B8, 3 + 2 + 6);
    rk_sep(cpu, 0x30);
    rk_lda(cpu, 0xFE);
    RK_JSR_RET(0xC0BC, kCallee_80C325, 4 + 6);
    rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort0));
    RK_JSR_RET(0xC0C2, kCallee_80C32E, 6);
    RK_JSR(0xC0C5, kCallee_80C0DB);
  }
  RK_BLOCK(0x00C0C8, 3 + 2 + 2 + 6);
  rk_sep(cpu, 0x30);
  rk_iny(cpu);
  rk_iny(cpu);
  RK_JSR_RET(0xC0CC, kCallee_80C330, 4);
  // STZ $2141; LDA $2141; BNE: the release, as one exchange with 0.
  apu_port_write_sync(cpu, kApuPort1, 0, 0);
  rk_lda(cpu, 0x00);
  RK_BLOCK(0x00C0D7, 3 + 6);
  rk_rep(cpu, 0x30);
  RK_RTS(0xC0D9);
}

}  // namespace

// $80:C08F: upload a block to the resident sound driver.
RECOMP_ROUTINE(bank_00_C08F_M0X0) { return upload_block(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C08F_M0X1) { return upload_block(cpu, __func__); }

// $80:C115: send a plain block as words with counters.
RECOMP_ROUTINE(bank_00_C115_M1X1) { return send_words(cpu, __func__); }

// $80:C323: the counter byte D+$2A to port 0, with its echo.
RECOMP_ROUTINE(bank_00_C323_M1X0) {
  RK_ENTER(0x00C323, 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kXferDpCounter));
  RK_BLOCK(0x00C325, 4 + 4 + 2);  // runs on into $80:C325 (without its list test)
  port0_exchange(cpu);
  RK_BLOCK(0x00C32D, 6);
  RK_RTS(0xC32D);
}

// $80:C325: A to port 0, with its echo.
RECOMP_ROUTINE(bank_00_C325_M0X1) { return port0_sync(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C325_M1X0) { return port0_sync(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C325_M1X1) { return port0_sync(cpu, __func__); }

// $80:C32E: the start mark $CC to port 1, with its echo.
uint32_t start_mark(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C32E, 2);
  rk_ldy(cpu, 0xCC);
  RK_BLOCK(0x00C330, 2 + 4 + 4 + 2);
  return port1_y_tail(cpu, rk_f_);
}
// $80:C32E: the start mark $CC to port 1, with its echo.
RECOMP_ROUTINE(bank_00_C32E_M0X1) { return start_mark(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C32E_M1X1) { return start_mark(cpu, __func__); }

// $80:C330: Y to port 1, with its echo.
RECOMP_ROUTINE(bank_00_C330_M1X1) {
  RK_ENTER(0x00C330, 2 + 4 + 4 + 2);
  return port1_y_tail(cpu, rk_f_);
}
