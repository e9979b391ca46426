// The sound program's way into the sound CPU: the boot ROM's upload
// protocol, one byte per handshake, for every entry of a sound-data list
// (plain blocks as stored, blocks bound for $0200 through the resumable
// decompression), then the jump to the last entry's destination. The code
// runs inside the resource loader's frame and leaves through its exit.
#include "recomp/common/kit_extra.h"
#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"

// Cells of the loader's direct page that the upload uses.
enum BootUploadDp : uint8_t {
  kBootDpEntryState = 0x01,  // word: bit 15 = the block's decompression finished
  kBootDpEntry = 0x06,       // word: the current list entry (bank DB)
  kBootDpRingWrite = 0x13,
  kBootDpSource = 0x15,  // 24 bits: plain block source
  kBootDpChunkStart = 0x18,
  kBootDpChunkEnd = 0x20,
  kBootDpCount = 0x2A,  // byte: bytes of the block sent last (the next kick's base)
  kBootDpStray = 0xC3,  // word: read by the 16-bit decoding of the opening only
};

namespace {

// $80:C260: the opening's second half and the list (the dispatch table's
// entry; the ready wait before it always runs in the interpreter).
uint32_t boot_upload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C260, cpu->flag_m ? 2 + 6 : 3 + 4 + 3 + 4 + 7);
  if (!cpu->flag_m) {
    // With a 16-bit accumulator the twelve bytes read as loads and ANDs.
    rk_lda(cpu, 0x20CC);
    rk_and_at(cpu, rk_ea_dp(cpu, kBootDpStray));
    rk_lda(cpu, 0x2000);
    rk_and_at(cpu, rk_ea_dp(cpu, kBootDpStray));
    rk_inc_at(cpu, rk_ea_dp(cpu, kBootDpCount));
  } else {
    rk_lda(cpu, 0xCC);
    RK_JSR_RET(0xC262, kCallee_80C325, 2 + 6);
    rk_lda(cpu, 0x00);
    RK_JSR_RET(0xC267, kCallee_80C325, 5);
    rk_inc_at(cpu, rk_ea_dp(cpu, kBootDpCount));  // a first block of one byte
  }
  for (;;) {
    RK_BLOCK(0x00C26C, 3 + 4 + 5 + 3 + 2);
    rk_rep(cpu, 0x30);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kBootDpEntry));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, 0xFFFF);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x00C278, 5 + 3 + 2 + 4 + 3 + 2 + 2 + 6);
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));  // the destination on ports 2 and 3
    rk_sep(cpu, 0x20);
    rk_lda(cpu, 0x01);
    rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort1));
    rk_lda_at(cpu, rk_ea_dp(cpu, kBootDpCount));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x01));  // the kick value
    RK_JSR_RET(0xC287, kCallee_80C325, 3 + 3 + 5 + 3 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kBootDpCount));
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, 0x0200);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00C2CB, 2 + 2 + 5 + 6);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_stx_at(cpu, rk_ea_dp(cpu, kBootDpEntry));
      RK_JSR_RET(0xC2CF, kCallee_80C2F4, 3);
      rk_branch_taken(cpu);
      continue;
    }
    RK_BLOCK(0x00C296, 6 + 5 + 6 + 5 + 2 + 2 + 3 + 5 + 7 + 2 + 3 + 2 + 7 + 7 + 3 + 3);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBootDpSource));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0003));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBootDpSource + 1));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0005));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBootDpEntry));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kBootDpSource));  // the length L
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
    rk_tax(cpu);
    rk_inc_at(cpu, rk_ea_dp(cpu, kBootDpSource));
    rk_inc_at(cpu, rk_ea_dp(cpu, kBootDpSource));
    rk_ldy(cpu, 0x0000);
    rk_sep(cpu, 0x20);
    do {
      RK_BLOCK(0x00C2B7, 7 + 4 + 2 + 6);
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kBootDpSource));
      rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort1));
      rk_tya(cpu);  // the byte's index
      RK_JSR_RET(0xC2BD, kCallee_80C325, 2 + 2 + 2);
      rk_iny(cpu);
      rk_dex(cpu);
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x00C2C4, 3 + 3 + 3);
    rk_sep(cpu, 0x30);
    rk_sty_at(cpu, rk_ea_dp(cpu, kBootDpCount));
  }
  RK_BLOCK(0x00C2D4, 4 + 2 + 3 + 2 + 6 + 5 + 3 + 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBootDpEntry));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0005));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));  // the last entry's destination
  rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort2));
  rk_sep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort1));
  rk_inc_at(cpu, rk_ea_dp(cpu, kBootDpCount));
  RK_JSR_RET(0xC2E8, kCallee_80C323, 4 + 3 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kApuPort0));
  rk_rep(cpu, 0x20);
  static const RkTarget kLoaderExit[] = {kCallee_80BB9D};
  RK_JMP_INDIRECT(0x80BB9D, 0x00C2F0, kLoaderExit, 1);  // JML $80:BB9D
}

// $80:C2F4: the block at the list entry through the decompression, 1,024
// bytes a chunk, every byte with the running counter on port 0.
uint32_t packed_stream(CpuState *cpu, const char *name) {
  SOUND_ENTER_LISTED(name, 0x80C2F4, 4 + 4 + 3 + 8);
  for (;;) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kBootDpCount));
    rk_pha(cpu);
    rk_lda(cpu, 0x0400);
    RK_JSL_RET_WIDTHS(0xC2FA, kCallee_80B72C, 0, 0, 5 + 4 + 3 + 2 + 4);
    rk_plx(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kBootDpSource));
    rk_sep(cpu, 0x20);
    rk_lda(cpu, 0x7E);
    rk_sta_at(cpu, rk_ea_dp(cpu, kBootDpSource + 2));
    do {
      RK_BLOCK(0x00C307, 7 + 4 + 2 + 6);
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kBootDpSource));
      rk_sta_at(cpu, rk_ea_abs(cpu, kApuPort1));
      rk_txa(cpu);  // the counter's low byte
      RK_JSR_RET(0xC30D, kCallee_80C325, 2 + 2 + 5 + 2);
      rk_inx(cpu);
      rk_iny(cpu);
      rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kBootDpChunkEnd)));
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x00C316, 5 + 3 + 5 + 5 + 5 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kBootDpCount));
    rk_rep(cpu, 0x30);
    rk_lda_at(cpu, rk_ea_dp(cpu, kBootDpRingWrite));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBootDpChunkStart));
    rk_lda_at(cpu, rk_ea_dp(cpu, kBootDpEntryState));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C2F4, 4 + 4 + 3 + 8);
  }
  RK_BLOCK(0x00C322, 6);
  RK_RTS(0xC322);
}

}  // namespace

// $80:C260: the boot-ROM upload from the load of $CC in its opening.
RECOMP_ROUTINE(bank_00_C260_M0X0) { return boot_upload(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C260_M1X1) { return boot_upload(cpu, __func__); }

// $80:C2F4: send a compressed block through the boot ROM, byte by byte.
RECOMP_ROUTINE(bank_00_C2F4_M0X0) { return packed_stream(cpu, __func__); }
