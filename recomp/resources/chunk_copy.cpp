// The copy of a decompressed chunk from the load context's ring to its
// work-RAM destination, $80:B969, in the layout the block's flags choose:
// byte spread (dp $05 bit 6: every second destination byte), plane
// interleave (bit 7: 16-byte groups of two bit planes as row pairs) or a
// plain block move through the MvnStub. The destination advances past the
// bytes written and the next chunk starts where the decompressor stopped.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/mvn_stub.h"
#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"

namespace {

// $80:B9B3: the next chunk starts where the decompressor stopped; DB back, RTL.
uint32_t chunk_done(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00B9B3, 4 + 5 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpWrite));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
  rk_plb(cpu);
  RK_RTL(0xB9B8);
}

uint32_t copy_chunk(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00B969, 3 + 3 + 4 + 2);
  rk_rep(cpu, 0x30);
  rk_phb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // an empty chunk: nothing to copy
    return chunk_done(cpu, rk_f_);
  }
  RK_BLOCK(0x00B970, 4 + 2 + 2);
  rk_bit_at(cpu, rk_ea_dp(cpu, kChunkDpFlags));
  if (cpu->flag_v) {
    // Byte spread: chunk byte i to destination offset 2i, the last byte first.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B993, 2 + 2 + 2 + 2 + 4 + 2 + 4 + 2 + 3);
    rk_set_a16(cpu, rk_dec16(cpu, cpu->a));  // A = dp $1A from the test above
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lsr_a(cpu);  // the carry is clear now
    rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    do {
      RK_BLOCK(0x00B99F, 5 + 7 + 2 + 2 + 2 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_dpindly(cpu, kChunkDpDest));
      rk_dex(cpu);
      rk_dey(cpu);
      rk_dey(cpu);
      if (!cpu->flag_n) rk_branch_taken(cpu);
    } while (!cpu->flag_n);
    RK_BLOCK(0x00B9A9, 3 + 4 + 2 + 2 + 4 + 4);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
    rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
  } else {
    RK_BLOCK(0x00B974, 2);
    if (!cpu->flag_n) {
      // Plain copy: one block move through the MvnStub.
      RK_BLOCK(0x00B976, 4 + 3 + 3 + 5 + 4 + 4 + 2 + 4 + 4 + 2 + 8);
      rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpDestBank));
      rk_set_a16(cpu, rk_and16(cpu, cpu->a, 0x00FF));
      rk_set_a16(cpu, rk_ora16(cpu, cpu->a, 0x7E00));  // source bank $7E
      rk_sta_at(cpu, rk_ea_abs(cpu, kMvnStubDestBank));
      rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
      rk_ora_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
      rk_tax(cpu);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
      rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
      rk_set_a16(cpu, rk_dec16(cpu, cpu->a));
      mvn_stub_call(cpu, 0xB98B);  // JSL $00:1E40
      RK_BLOCK(0x00B98F, 4 + 3);
      rk_sty_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
      rk_branch_taken(cpu);  // BRA $B9B3
    } else {
      // Plane interleave: each 16-byte group as eight (plane 0, plane 1) pairs.
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B9B9, 4 + 4 + 2 + 4 + 4 + 2 + 2 + 2 + 2 + 3 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpRing));
      rk_ora_at(cpu, rk_ea_dp(cpu, kChunkDpStart));
      rk_tax(cpu);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
      rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpLength));
      rk_lsr_a(cpu);
      rk_lsr_a(cpu);
      rk_lsr_a(cpu);
      rk_lsr_a(cpu);
      rk_sep(cpu, 0x20);
      rk_sta_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x00B9CF, 3 + 3 + 4);
        rk_lda_at(cpu, rk_ea_dp(cpu, kChunkDpDestBank));
        rk_pha(cpu);
        rk_plb(cpu);  // DB = the destination bank
        for (;;) {
          RK_BLOCK(0x00B9D3, 16 * (5 + 5) + 3 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 2 + 3 + 5 + 2);
          for (uint16_t k = 0; k < 8; k++) {
            rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u + k));
            rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * k)));
            rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0008u + k));
            rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * k + 1)));
          }
          rk_rep_add_xy_sep(cpu, 0x0010);  // the next group
          rk_dec_at(cpu, rk_ea_dp(cpu, kChunkDpScratch));
          if (cpu->flag_z) {
            rk_branch_taken(cpu);
            break;
          }
          RK_BLOCK(0x00BA57, 3);  // JMP $B9D3
        }
      } else {
        RK_BLOCK(0x00B9CC, 3);  // JMP $BA5A: no whole group
      }
      RK_BLOCK(0x00BA5A, 5 + 3 + 3);
      rk_sty_at(cpu, rk_ea_dp(cpu, kChunkDpDest));
      rk_rep(cpu, 0x20);
    }
  }
  return chunk_done(cpu, rk_f_);
}

}  // namespace

// $80:B969: copy the chunk to its work-RAM destination in the block's layout.
RECOMP_ROUTINE(CODE_80B969_M0X0) { return copy_chunk(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B969_M1X1) { return copy_chunk(cpu, __func__); }
