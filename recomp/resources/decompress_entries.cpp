// Starting a compressed block and producing it chunk by chunk into work
// RAM: the list-entry starts of the resource loader ($80:B631 video-memory
// lists, $80:B6EF work-RAM lists), the decompress-to-WRAM entry $80:B72C of
// the sound path, and the block set-up with its three entries ($80:B756 for
// the sound path, $80:B76D/$80:B76F for list entries). All state lives in
// the consumer's direct page; the ring is cleared at every set-up.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"

namespace {

// LDX dp $06; LDA $0000,X; STA dp $15; LDA $0001,X; STA dp $16; INX; INX:
// the destination at the head of a list entry (a third byte overlaps with
// a 16-bit accumulator), X left past its word.
void entry_destination(CpuState *cpu) {
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChunkDpEntry));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDestHigh));
  rk_inx(cpu);
  rk_inx(cpu);
}

// $80:B788: the set-up's common part (Y = block address, X = the
// reference): block end and first command from the header, the list
// pointer past the reference, the write and chunk positions and the
// decoder state cleared, then the ring zeroed by one word store and one
// overlapping block move.
uint32_t setup_common(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00B788, 3 + 7 + 2 + 2 + 4 + 4 + 4 + 7 + 7 + 2 + 2 + 2 + 4 + 4 + 4 + 4 + 3 + 6 + 2 + 2 + 2 + 2 + 3);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kChunkDpBase));  // the header
  rk_asl_a(cpu);
  rk_lsr_a(cpu);  // the length; the carry is clear now
  rk_sty_at(cpu, rk_ea_dp(cpu, kChunkDpSource));
  rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpSource));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpEnd));
  rk_inc_at(cpu, rk_ea_dp(cpu, kChunkDpSource));
  rk_inc_at(cpu, rk_ea_dp(cpu, kChunkDpSource));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kChunkDpEntry));
  rk_stz_at(cpu, rk_ea_dp(cpu, kChunkDpWrite));
  rk_stz_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_stz_at(cpu, rk_ea_dp(cpu, kChunkDpDecodeState));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_txy(cpu);
  rk_inx(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_lda(cpu, 0x03FD);
  RK_MVN(0x00B7B3, 0x7E, 0x7E);  // 1,022 bytes: the zero word spreads over the ring
  RK_BLOCK(0x00B7B6, 6);
  RK_RTS(0xB7B6);
}

// $80:B76F onward: the block address and bank from the reference at X,
// the layout flag from the header's high byte and the link flag from the
// bank byte's bit 6, then the common part.
uint32_t setup_flags(CpuState *cpu, RkFrame &rk_f_) {
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0xBF));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpBank));
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kChunkDpBase));  // the header's high byte
  rk_dey(cpu);
  rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0x80));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpLayout));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0x40));
  RkEa flags = rk_ea_dp(cpu, kChunkDpLayout);
  rk_wr8(cpu, flags, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, flags)));
  return setup_common(cpu, rk_f_);
}

// $80:B756: the sound path's set-up: the ring at $7E:2800, the entry state
// raised to 1, the reference at dp $06 with its bank byte unmasked.
uint32_t setup_sound(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00B756, 3 + 3 + 4 + 3 + 5 + 4 + 5 + 5 + 3 + 3);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, kSoundChunkRing);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
  rk_sep(cpu, 0x20);
  rk_inc_at(cpu, rk_ea_dp(cpu, kChunkDpEntryState));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChunkDpEntry));
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpBank));
  rk_branch_taken(cpu);  // BRA $B788
  return setup_common(cpu, rk_f_);
}

// $80:B72C: the next chunk of the current block into the ring at
// $7E:2800; `xw` is the index width the variant's decompressor call keeps.
uint32_t next_chunk(CpuState *cpu, const char *name, int xw) {
  RK_ENTER_AS(name, 0x00B72C, 4 + 3 + 5 + 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpSize));
  rk_phb(cpu);
  rk_push16(cpu, 0x7E82);  // PEA $7E82; PLB: DB = $82, $7E stays on the stack
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpEntryState));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00B737, 6);
    RK_JSR(0xB737, kCallee_80B756);
  }
  RK_BLOCK(0x00B73A, 4 + 4 + 2 + 4 + 4 + 8);
  rk_plb(cpu);  // DB = $7E
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpSize));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpLimit));
  // The decompressor returns with a 16-bit accumulator.
  RK_JSL_RET_WIDTHS(0xB742, kCallee_80BBA6, 0, xw, 4 + 4 + 2 + 2 + 4 + 2 + 3 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
  rk_ora_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_tay(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  rk_set_a16(cpu, rk_inc16(cpu, cpu->a));
  rk_set_a16(cpu, rk_and16(cpu, cpu->a, 0xFFFE));  // past the chunk, rounded up to even
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpLimit));
  rk_plb(cpu);
  RK_RTL(0xB755);
}

}  // namespace

// $80:B72C: decompress the next chunk of the sound path's block.
RECOMP_ROUTINE(CODE_80B72C_M0X0) { return next_chunk(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_80B72C_M1X1) { return next_chunk(cpu, __func__, 1); }

// $80:B756: set the sound path's block up.
RECOMP_ROUTINE(bank_00_B756_M0X0) { return setup_sound(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B756_M1X1) { return setup_sound(cpu, __func__); }

// $80:B76D: set a list entry's block up (switches to an 8-bit accumulator).
RECOMP_ROUTINE(bank_00_B76D_M0X0) {
  RK_ENTER(0x00B76D, 3);
  rk_sep(cpu, 0x20);
  RK_BLOCK(0x00B76F, 5 + 5 + 2 + 3 + 2 + 7 + 2 + 2 + 3 + 5 + 2 + 5);  // runs on into $80:B76F
  return setup_flags(cpu, rk_f_);
}

// $80:B76F: the same, entered with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_B76F_M1X0) {
  RK_ENTER(0x00B76F, 5 + 5 + 2 + 3 + 2 + 7 + 2 + 2 + 3 + 5 + 2 + 5);
  return setup_flags(cpu, rk_f_);
}

// $80:B631: start an entry of a video-memory list: its VRAM word address,
// its block, and a chunk size of 128 bytes (1,024 with mode bit 7).
RECOMP_ROUTINE(bank_00_B631_M1X0) {
  RK_ENTER(0x00B631, 4 + 5 + 3 + 5 + 3 + 2 + 2 + 6);
  entry_destination(cpu);
  RK_JSR_RET(0xB63F, kCallee_80B76F, 3 + 4 + 2);
  rk_lda(cpu, 0x0080);
  rk_bit_at(cpu, rk_ea_dp(cpu, kChunkDpModeWord));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00B649, 3);
    rk_lda(cpu, 0x0400);
  }
  RK_BLOCK(0x00B64C, 4 + 7 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpSize));
  rk_inc_at(cpu, rk_ea_dp(cpu, kChunkDpEntryState));
  RK_RTS(0xB650);
}

// $80:B6EF: start an entry of a work-RAM list: its 24-bit destination
// (inline, or the destination table's row with mode bit 7), its block, a
// chunk size of 128 bytes and the context's state word 6 (8 deferred).
RECOMP_ROUTINE(bank_00_B6EF_M1X0) {
  RK_ENTER(0x00B6EF, 3 + 5 + 2);
  rk_rep(cpu, 0x20);
  rk_bit_at(cpu, rk_ea_dp(cpu, kChunkDpModeWord));
  if (!cpu->flag_n) {
    RK_BLOCK(0x00B6F5, 5 + 6 + 5 + 6 + 5 + 2 + 2 + 2 + 3);
    entry_destination(cpu);
    rk_inx(cpu);
    rk_branch_taken(cpu);  // BRA $B716
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B706, 5 + 6 + 5 + 6 + 5 + 5);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kChunkDpRow));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBlockDestinationTable));
    rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBlockDestinationTable + 1));
    rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDestHigh));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kChunkDpEntry));
  }
  RK_BLOCK(0x00B716, 6);
  RK_JSR_RET(0xB716, kCallee_80B76D, 3 + 5 + 4 + 3 + 2 + 3 + 5 + 7 + 6);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpSize));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpMode));
  rk_set_a16(cpu, rk_and16(cpu, cpu->a, 0x0001));
  rk_asl_a(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0006));  // 6, or 8 for a deferred list
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpState));
  rk_inc_at(cpu, rk_ea_dp(cpu, kChunkDpEntryState));
  RK_RTS(0xB72B);
}
