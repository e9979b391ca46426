// The video-memory payload transfer: $80:B7B7 sends the chunk the
// decompressor has just produced in the load context's ring to VRAM, now
// (DMA channel 0 in forced blank, with the vertical-blank interrupt off) or
// through the VRAM transfer queue that the vertical-blank routine flushes,
// unchanged or first rearranged from plane-after-plane tiles into the
// interleaved 2-bitplane order ($80:B816). The register values of each
// transfer shape come from the cartridge tables at $80:B95D, $B961, $B965.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"

namespace {

// The four handlers' addresses, a cartridge table: immediate, immediate
// interleaved, queued, queued interleaved.
constexpr uint16_t kHandlerTable = 0xB7E1;

// dp $15 += the chunk in VRAM words (shape 0 whole words, else one byte
// per word); dp $18 := dp $13. A holds the byte count, 16-bit.
void advance_destination(CpuState *cpu) {
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpWrite));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
}

// dp $2A-$2D := the chunk's address in the ring, bank $7E (handlers 0 and 2).
void ring_source(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
  rk_ora_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
  rk_lda(cpu, 0x007E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpSourceBank));
}

// $80:B8BA, the immediate transfer shared by handlers 0 and 1: screen off,
// channel 0 programmed from the shape tables and started, screen on again.
uint32_t immediate_transfer(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00B8BA, 3 + 3 + 3 + 4 + 8);
  rk_sep(cpu, 0x30);
  rk_phb(cpu);
  rk_push8(cpu, cpu->pb);  // PHK; PLB: the tables and registers through bank $80
  rk_plb(cpu);
  RK_JSL_RET(0xB8BF, kCallee_8082E0, 3 + 2 + 2 + 2 + 6 * 4 + 3 + 4 + 3 + 4 + 5 + 4 + 5 + 4 + 5 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpMode));
  rk_lsr_a(cpu);
  rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0x03));
  rk_tax(cpu);  // the transfer shape
  rk_lda_at(cpu, rk_ea_absx(cpu, kShapeVmain));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x2115));
  rk_lda_at(cpu, rk_ea_absx(cpu, kShapeDmaControl));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x4300));
  rk_lda_at(cpu, rk_ea_absx(cpu, kShapeBBus));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x4301));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpSourceBank));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x4304));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x2116));  // VRAM word address
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x4302));  // source
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x4305));  // byte count
  rk_cmp_x(cpu, cpu->x, 0x00);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00B8F5, 2);
    rk_lsr_a(cpu);  // shape 0: whole words
  }
  RK_BLOCK(0x00B8F6, 2 + 4 + 4 + 4 + 4 + 3 + 3 + 4 + 3);
  advance_destination(cpu);
  rk_lda(cpu, 0x0001);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x420B));  // channel 0 runs to completion here
  rk_rep(cpu, 0x30);
  RK_BLOCK(0x00B909, 8);  // after the DMA, still in forced blank
  RK_JSL_RET(0xB909, kCallee_8082F2, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xB90E);
}

// $80:B90F, the queued transfer shared by handlers 2 and 3: one entry of
// the VRAM transfer queue.
uint32_t queued_transfer(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00B90F, 4 + 2 + 3 + 2 + 5 + 3 + 3 * (6 + 5) + 3 + 4 + 3 + 3 * (4 + 6) + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpMode));
  rk_lsr_a(cpu);
  rk_set_a16(cpu, rk_and16(cpu, cpu->a, 0x0003));
  rk_tax(cpu);  // the transfer shape
  rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x800000u | kShapeVmain));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x800000u | kShapeDmaControl));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x800000u | kShapeBBus));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpSourceBank));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0006));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));
  rk_dex(cpu);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // shapes 1-3: one byte per VRAM word
  } else {
    RK_BLOCK(0x00B949, 2);
    rk_lsr_a(cpu);  // shape 0: whole words
  }
  RK_BLOCK(0x00B94A, 2 + 4 + 4 + 4 + 4 + 2 + 2 + 3 + 5 + 6);
  advance_destination(cpu);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kVramQueueEntrySize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  RK_RTS(0xB95B);
}

// $80:B7B7: handler index 2 x (mode bit 0) + (interleave flag), doubled; an
// empty chunk sends nothing.
uint32_t send_payload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00B7B7, 3 + 3 + 5 + 4 + 4 + 4 + 2);
  rk_phb(cpu);
  rk_rep(cpu, 0x30);
  rk_push16(cpu, 0x7E7E);  // PEA $7E7E; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // an empty chunk: nothing to send
  } else {
    RK_BLOCK(0x00B7C3, 3 + 4 + 2 + 2);
    rk_ldx(cpu, 0x0000);
    rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpMode));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00B7CB, 3);
      rk_ldx(cpu, 0x0004);  // queued
    }
    RK_BLOCK(0x00B7CE, 4 + 2);
    rk_bit_at(cpu, rk_ea_dp(cpu, kChunkDpFlags));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00B7D2, 2 + 2);
      rk_inx(cpu);  // interleave
      rk_inx(cpu);
    }
    RK_BLOCK(0x00B7D4, 8);
    // JSR ($B7E1,X): the handler the cartridge's table names (a patched
    // entry runs wherever it points).
    static const RkCallee *const kHandlers[4] = {&kCallee_80B7E9, &kCallee_80B7F7, &kCallee_80B802, &kCallee_80B810};
    const uint16_t target = rk_rd16(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | (uint16_t)(kHandlerTable + cpu->x)));
    const RkCallee *known = nullptr;
    for (const RkCallee *k : kHandlers)
      if ((uint16_t)k->address == target) known = k;
    if (known) RK_CHECK_CALL(rk_jsr(cpu, 0xB7D4, known->address, known->variants));
    else RK_JSR_COMPUTED(0xB7D4, (uint32_t)cpu->pb << 16 | target);
  }
  RK_BLOCK(0x00B7D7, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xB7D8);
}

}  // namespace

// $80:B7B7: send the newest chunk to video memory.
RECOMP_ROUTINE(CODE_80B7B7_M0X0) { return send_payload(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B7B7_M1X1) { return send_payload(cpu, __func__); }

// $80:B7E9: handler 0, the chunk straight from the ring, now.
RECOMP_ROUTINE(bank_00_B7E9_M0X0) {
  RK_ENTER(0x00B7E9, 4 + 4 + 4 + 3 + 4 + 3);
  ring_source(cpu);
  return immediate_transfer(cpu, rk_f_);  // JMP $B8BA
}

// $80:B7F7: handler 1, interleaved into the data area, now; the data area
// is given back afterwards.
RECOMP_ROUTINE(bank_00_B7F7_M0X0) {
  RK_ENTER(0x00B7F7, 6);
  RK_JSR_RET(0xB7F7, kCallee_80B816, 4 + 5 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
  rk_sta_at(cpu, rk_ea_abs(cpu, kVramQueueData));
  return immediate_transfer(cpu, rk_f_);  // JMP $B8BA
}

// $80:B802: handler 2, the chunk straight from the ring, queued.
RECOMP_ROUTINE(bank_00_B802_M0X0) {
  RK_ENTER(0x00B802, 4 + 4 + 4 + 3 + 4 + 3);
  ring_source(cpu);
  return queued_transfer(cpu, rk_f_);  // JMP $B90F
}

// $80:B810: handler 3, interleaved into the data area, queued (the data
// stays until the flush).
RECOMP_ROUTINE(bank_00_B810_M0X0) {
  RK_ENTER(0x00B810, 6);
  RK_JSR_RET(0xB810, kCallee_80B816, 3);
  return queued_transfer(cpu, rk_f_);  // JMP $B90F
}

// $80:B816: interleave the chunk's whole 16-byte tiles from the ring into
// the queue's data area: row k of plane 0, then row k of plane 1.
RECOMP_ROUTINE(bank_00_B816_M0X0) {
  RK_ENTER(0x00B816, 4 + 4 + 2 + 5 + 5 + 3 + 5 + 4 + 2 * 4 + 3 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
  rk_ora_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueData));
  rk_sty_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
  rk_lda(cpu, 0x007E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpSourceBank));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);  // whole tiles
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpTiles));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // no whole tile
  } else {
    do {
      RK_BLOCK(0x00B831, 16 * (5 + 6) + 3 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 2 + 3 + 5 + 2);
      for (uint16_t k = 0; k < 8; k++) {
        rk_lda_at(cpu, rk_ea_absx(cpu, k));
        rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * k)));
        rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(8 + k)));
        rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * k + 1)));
      }
      rk_rep_add_xy_sep(cpu, 0x0010);  // the next group
      rk_dec_at(cpu, rk_ea_dp(cpu, kChunkDpTiles));
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
  }
  RK_BLOCK(0x00B8A5, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_sty_at(cpu, rk_ea_abs(cpu, kVramQueueData));  // past the interleaved data
  RK_RTS(0xB8AA);
}
