// The game's decompressor: a resumable decoder of the cartridge's LZ
// blocks into a 1,024-byte ring of bank $7E, with its whole state in the
// caller's direct page. Each call decodes until the ring position reaches
// the caller's limit (cutting a command if need be) or the block ends; the
// next call goes on exactly where the last one stopped.
//
// The driver calls one state routine per step through the word table
// $80:BBD8; the command fetch runs on into the literal copy, the fill or
// the history copy, and the zero-paired run $00:BC5D is code shared by the
// fetch, the pair tail and the pair resume.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/mvn_stub.h"
#include "recomp/resources/resources_wram.h"

namespace {

// AND #imm at the accumulator's width.
void and_imm(CpuState *cpu, uint16_t v) {
  rk_set_am(cpu, cpu->flag_m ? rk_and8(cpu, (uint8_t)cpu->a, (uint8_t)v) : rk_and16(cpu, cpu->a, v));
}
// INC A at the accumulator's width.
void inc_a(CpuState *cpu) { rk_set_am(cpu, cpu->flag_m ? rk_inc8(cpu, (uint8_t)cpu->a) : rk_inc16(cpu, cpu->a)); }
// DEC A at the accumulator's width.
void dec_a(CpuState *cpu) { rk_set_am(cpu, cpu->flag_m ? rk_dec8(cpu, (uint8_t)cpu->a) : rk_dec16(cpu, cpu->a)); }
// CLC; ADC operand / SEC; SBC operand, at the accumulator's width.
void clc_adc(CpuState *cpu, uint16_t v) {
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, v));
}
void sec_sbc(CpuState *cpu, uint16_t v) {
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, v));
}
// LDA z:$11; ORA z:<cell>: the ring address B OR position.
void ring_address(CpuState *cpu, uint8_t cell) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecRingBase));
  rk_ora_at(cpu, rk_ea_dp(cpu, cell));
}
// AND #$03FF; STA z:<cell>: a ring address back to a ring position.
void store_position(CpuState *cpu, uint8_t cell) {
  and_imm(cpu, 0x03FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, cell));
}
// The limit test every command begins with: REP #$20 is done; A = the
// output still due; CLC; ADC z:$13; CMP z:$20 (C clear: the command fits).
void limit_test(CpuState *cpu) {
  clc_adc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDecLimit));
}

// The three ways out of the limit test: BCC on (the command fits), BNE to
// the cut path (past the limit, `cut` set), else INC z:$1C (it ends at the
// limit) and on.
#define DEC_LIMIT_BRANCH(bne_site, inc_site, cut) \
  do {                                            \
    if (!cpu->flag_c) {                           \
      rk_branch_taken(cpu);                       \
    } else {                                      \
      RK_BLOCK((bne_site), 2);                    \
      if (!cpu->flag_z) {                         \
        rk_branch_taken(cpu);                     \
        (cut) = true;                             \
      } else {                                    \
        RK_BLOCK((inc_site), 8);                  \
        rk_inc_at(cpu, rk_ea_dp(cpu, kDecStop));  \
      }                                           \
    }                                             \
  } while (0)

// $00:BC5D the zero-paired run, entered with the pairs count in the low
// byte of A, inside the frame of the state routine that runs on into it.
uint32_t pairs_run(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  RK_BLOCK(0x00BC5D, 3 + 3 + 2 + 2 + 5 + 5 + 2);
  rk_rep(cpu, 0x20);
  and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  limit_test(cpu);
  bool cut = false;
  DEC_LIMIT_BRANCH(0x00BC6A, 0x00BC6C, cut);
  if (!cut) {
    RK_BLOCK(0x00BC6E, 4 + 4 + 2 + 3 + 5);
    ring_address(cpu, kDecWrite);
    rk_tax(cpu);
    rk_sep(cpu, 0x20);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDecSource));
    do {
      RK_BLOCK(0x00BC77, 5 + 7 + 5 + 2 + 2 + 2 + 5 + 2);
      rk_stz_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
      rk_sta_at(cpu, rk_ea_absx(cpu, 0x0001));
      rk_iny(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kDecCount));
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x00BC86, 3 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecState));
    rk_branch_taken(cpu);  // BRA to the common store
  } else {
    RK_BLOCK(0x00BC8A, 8 + 4 + 2 + 2 + 4 + 2 + 4 + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 4 + 4 + 3 + 4);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDecStop));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));  // pairs not finished in this call
    rk_asl_a(cpu);
    clc_adc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));
    sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecLimit)));
    inc_a(cpu);
    rk_lsr_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    ring_address(cpu, kDecWrite);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecRingBase));
    clc_adc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecLimit)));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecEndAddress));  // B + L
    rk_sep(cpu, 0x20);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDecSource));
    uint8_t state = 0;
    for (;;) {
      RK_BLOCK(0x00BCA9, 5 + 2 + 4 + 2);
      rk_stz_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_inx(cpu);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kDecEndAddress)));
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        state = 0x08;  // stopped after the zero byte of a pair
        break;
      }
      RK_BLOCK(0x00BCB1, 7 + 5 + 2 + 2 + 4 + 2);
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
      rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_iny(cpu);
      rk_inx(cpu);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kDecEndAddress)));
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(0x00BCBC, 2 + 3);
      state = 0x0A;  // stopped after a whole pair
      break;
    }
    if (state == 0x0A) {
      rk_lda(cpu, 0x0A);
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00BCC0, 2);
      rk_lda(cpu, 0x08);
    }
    RK_BLOCK(0x00BCC2, 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecState));
  }
  RK_BLOCK(0x00BCC4, 5 + 3 + 2 + 3 + 5 + 3 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDecSource));
  rk_rep(cpu, 0x20);
  rk_txa(cpu);
  store_position(cpu, kDecWrite);
  rk_sep(cpu, 0x20);
  RK_RTS(0xBCD0);
}

// $80:BBA6: decode into the ring until the limit or the block's end; A =
// the bytes added (dp $1A).
uint32_t driver(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BBA6, 3 + 2 + 5 + 3);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x7E);
  rk_sta_at(cpu, rk_ea_long(kMvnStubDestBank));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDecStop));
  static const RkCallee kStates[] = {kCallee_80BBE4, kCallee_80BDDB, kCallee_80BD71,
                                     kCallee_80BD05, kCallee_80BCDA, kCallee_80BCFB};
  for (;;) {
    RK_BLOCK(0x00BBB0, 4 + 8);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDecState));
    // JSR ($BBD8,X): the state routine named by the table entry.
    const uint16_t target =
        rk_rd16(cpu, rk_ea_long((kDecompStateTable & 0xFF0000) | (uint16_t)(kDecompStateTable + cpu->x)));
    const RkCallee *known = nullptr;
    for (const RkCallee &k : kStates)
      if ((uint16_t)k.address == target) known = &k;
    if (known) RK_CHECK_CALL(rk_jsr(cpu, 0xBBB2, known->address, known->variants));
    else RK_JSR_COMPUTED(0xBBB2, (uint32_t)cpu->pb << 16 | target);
    RK_BLOCK(0x00BBB5, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecState));
    bool stop_test = true;
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // a command is cut off
    } else {
      RK_BLOCK(0x00BBB9, 4 + 4 + 2);
      rk_ldx_at(cpu, rk_ea_dp(cpu, kDecSource));
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kDecEnd)));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x00BBBF, 2 + 3 + 3);
        rk_lda(cpu, 0x80);  // the block is complete
        rk_sta_at(cpu, rk_ea_dp(cpu, kDecStatus));
        rk_branch_taken(cpu);
        stop_test = false;
      }
    }
    if (!stop_test) break;
    RK_BLOCK(0x00BBC5, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecStop));
    if (!cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00BBC9, 3 + 4 + 2);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecWrite));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00BBCF, 3);
    rk_lda(cpu, 0x0400);  // the ring filled up to its end
  }
  RK_BLOCK(0x00BBD2, 2 + 4 + 4 + 6);
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecChunkStart)));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecChunkLength));
  RK_RTL(0xBBD7);
}

// $00:BBE4: read the next command and run it.
uint32_t fetch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BBE4, 4 + 7 + 2 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDecSource));
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
  rk_cmp_m(cpu, cpu->a, 0x80);
  if (!cpu->flag_c) {
    // History copy: (g >> 2) + 2 bytes from ring position (g:s - $03DF) AND $03FF.
    RK_BLOCK(0x00BBEC, 2 + 2 + 2 + 2 + 3 + 3 + 8 + 3 + 2 + 3 + 3 + 5 + 2 + 2 + 5 + 3 + 3);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    inc_a(cpu);
    inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
    rk_xba(cpu);
    sec_sbc(cpu, 0x03DF);
    store_position(cpu, kDecHistory);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDecSource));
    rk_sep(cpu, 0x20);
    RK_JMP_CALLEE(kCallee_80BDDB, 0x80BDDB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00BC09, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0xA0);
  if (!cpu->flag_c) {
    // Literal copy of g AND $1F bytes; $80 copies nothing and the fetch
    // returns at the next command.
    RK_BLOCK(0x00BC0D, 2 + 4 + 2 + 3 + 2);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDecSource));
    and_imm(cpu, 0x1F);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00BC16, 3);
      RK_JMP_CALLEE(kCallee_80BD05, 0x80BD05);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BC19, 6);
    RK_RTS(0xBC19);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00BC1A, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0xC0);
  if (!cpu->flag_c) {
    // Zero-paired run of (g AND $1F) + 2 pairs.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BC53, 2 + 2 + 2 + 3 + 2 + 4);
    and_imm(cpu, 0x1F);
    clc_adc(cpu, 0x02);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDecSource));
    return pairs_run(cpu, rk_f_);
  }
  RK_BLOCK(0x00BC1E, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0xE0);
  if (!cpu->flag_c) {
    // Fill: (g AND $1F) + 2 copies of the operand byte.
    RK_BLOCK(0x00BC22, 2 + 2 + 2 + 3 + 2 + 7 + 3 + 3);
    and_imm(cpu, 0x1F);
    inc_a(cpu);
    inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecValue));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BC2F, 3 + 2 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecValue));
    rk_cmp_m(cpu, cpu->a, 0xFF);
    if (!cpu->flag_z) {
      // Zero run of (g AND $1F) + 2 bytes.
      RK_BLOCK(0x00BC35, 2 + 2 + 2 + 3);
      and_imm(cpu, 0x1F);
      inc_a(cpu);
      inc_a(cpu);
      rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
    } else {
      // $FF n: n + 2 zero bytes, the count a word.
      rk_branch_taken(cpu);
      RK_BLOCK(0x00BC41, 2 + 7 + 3 + 3 + 2 + 3 + 4 + 3 + 3);
      rk_iny(cpu);
      rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
      rk_rep(cpu, 0x20);
      and_imm(cpu, 0x00FF);
      clc_adc(cpu, 0x0002);
      rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));
      rk_sep(cpu, 0x20);
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x00BC3B, 2 + 4 + 3);
  rk_iny(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDecSource));
  RK_JMP_CALLEE(kCallee_80BD71, 0x80BD71);
}

// $00:BCDA: a pair cut after its zero byte: its data byte first, then the
// remaining pairs (through the pair resume).
uint32_t pair_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BCDA, 3 + 4 + 4 + 2 + 3 + 4 + 7 + 6 + 3 + 7 + 2 + 2 + 3 + 5 + 7 + 3 + 2);
  rk_rep(cpu, 0x20);
  ring_address(cpu, kDecWrite);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDecSource));
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kDecSourceLow));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_rep(cpu, 0x20);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDecSource));
  rk_inx(cpu);
  rk_txa(cpu);
  store_position(cpu, kDecWrite);
  rk_dec_at(cpu, rk_ea_dp(cpu, kDecCount));
  rk_sep(cpu, 0x20);
  if (!cpu->flag_z) {
    // Pairs remain: the pair resume follows.
    RK_JMP_CALLEE(kCallee_80BCFB, 0x80BCFB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00BD00, 3 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDecState));
  RK_RTS(0xBD02);
}

// $00:BCFB: the zero-paired run goes on with dp $28 pairs.
uint32_t pair_resume(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BCFB, 3 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
  return pairs_run(cpu, rk_f_);
}

// $00:BD05: copy dp $28 bytes of the block into the ring, through the
// MvnStub (source bank dp $0C).
uint32_t literal(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BD05, 3 + 5 + 2 + 5 + 5 + 2);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
  limit_test(cpu);
  bool cut = false;
  DEC_LIMIT_BRANCH(0x00BD10, 0x00BD12, cut);
  if (!cut) {
    RK_BLOCK(0x00BD14, 4 + 4 + 2 + 4 + 3 + 3 + 5 + 3 + 4 + 2);
    ring_address(cpu, kDecWrite);
    rk_tay(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDecSource));
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecSourceBank));
    rk_sta_at(cpu, rk_ea_long(kMvnStubSourceBank));
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
    dec_a(cpu);
    mvn_stub_call(cpu, 0xBD28);
    RK_BLOCK(0x00BD2C, 5 + 2 + 3 + 5 + 3 + 3 + 6);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDecSource));
    rk_tya(cpu);
    store_position(cpu, kDecWrite);
    rk_sep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecState));
    RK_RTS(0xBD38);
  }
  RK_BLOCK(0x00BD39, 8 + 5 + 2 + 5 + 2 + 5 + 2 + 2 + 5 + 5 + 4 + 4 + 2 + 3 + 3 + 5 + 3 + 2 + 2 + 5);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDecStop));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecLimit));
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));  // m = L - p
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
  clc_adc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecLimit)));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));  // bytes left for the next call
  ring_address(cpu, kDecWrite);
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecSourceBank));
  rk_sta_at(cpu, rk_ea_long(kMvnStubSourceBank));
  rk_rep(cpu, 0x20);
  rk_txa(cpu);
  dec_a(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDecSource));
  mvn_stub_call(cpu, 0xBD5E);
  RK_BLOCK(0x00BD62, 5 + 2 + 3 + 5 + 3 + 2 + 4 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDecSource));
  rk_tya(cpu);
  store_position(cpu, kDecWrite);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x06);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecState));
  RK_RTS(0xBD70);
}

// $00:BD71: dp $28 copies of dp $24: the first byte stored, then spread
// over the rest by a block move one byte apart.
uint32_t fill(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BD71, 3 + 5 + 2 + 5 + 5 + 2);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
  limit_test(cpu);
  bool cut = false;
  DEC_LIMIT_BRANCH(0x00BD7C, 0x00BD7E, cut);
  if (!cut) {
    RK_BLOCK(0x00BD80, 4 + 4 + 2 + 2 + 2 + 3 + 3 + 6 + 3 + 5 + 2 + 2);
    ring_address(cpu, kDecWrite);
    rk_tax(cpu);
    rk_tay(cpu);
    rk_iny(cpu);
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecValue));
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));  // the first byte
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
    dec_a(cpu);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00BD95, 2);
      dec_a(cpu);
      RK_MVN(0x00BD96, 0x7E, 0x7E);
    }
    RK_BLOCK(0x00BD99, 2 + 3 + 5 + 3 + 4 + 4 + 6);
    rk_tya(cpu);
    store_position(cpu, kDecWrite);
    rk_sep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecCountHigh));
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecState));
    RK_RTS(0xBDA5);
  }
  RK_BLOCK(0x00BDA6, 8 + 2 + 5 + 5 + 4 + 4 + 2 + 3 + 3 + 6 + 3 + 2 + 2 + 4 + 2 + 5 + 2 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDecStop));
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecLimit)));  // A = p + n
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));              // n - m: left for the next call
  ring_address(cpu, kDecWrite);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecValue));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_rep(cpu, 0x20);
  rk_txy(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecLimit));
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));  // m = L - p
  dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00BDC5, 2);
    dec_a(cpu);
    RK_MVN(0x00BDC6, 0x7E, 0x7E);
  }
  RK_BLOCK(0x00BDC9, 2 + 3 + 5 + 3 + 2 + 4 + 6);
  rk_tya(cpu);
  store_position(cpu, kDecWrite);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x04);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecState));
  RK_RTS(0xBDD5);
}

// $00:BDDB: dp $28 bytes from ring position dp $25 to the write position;
// a source that passes the ring's end goes on at its start (two moves).
uint32_t history(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BDDB, 3 + 5 + 2 + 5 + 5 + 2);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDecCount));
  limit_test(cpu);
  bool cut = false;
  DEC_LIMIT_BRANCH(0x00BDE6, 0x00BDE8, cut);
  // The counts of the two parts: the whole copy dp $28, or the part made
  // now, m = L - p, kept in dp $2C.
  uint8_t count_cell = kDecCount;
  if (!cut) {
    RK_BLOCK(0x00BDEA, 4 + 4 + 2 + 4 + 4 + 2 + 3 + 2 + 4 + 5 + 2);
    ring_address(cpu, kDecHistory);
    rk_tax(cpu);
    ring_address(cpu, kDecWrite);
    rk_tay(cpu);
  } else {
    RK_BLOCK(0x00BE1E, 8 + 2 + 5 + 5 + 4 + 4 + 2 + 4 + 4 + 2 + 4 + 2 + 5 + 5 + 3 + 2 + 5 + 5 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDecStop));
    sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecLimit)));  // A = p + n
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecCount));              // n - m: left for the next call
    ring_address(cpu, kDecHistory);
    rk_tax(cpu);
    ring_address(cpu, kDecWrite);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDecLimit));
    sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecWrite)));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecFit));  // m = L - p
    count_cell = kDecFit;
  }
  rk_lda(cpu, 0x0400);
  sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecHistory)));  // r: bytes to the ring's end
  rk_cmp_at(cpu, rk_ea_dp(cpu, count_cell));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(cut ? 0x00BE4F : 0x00BE0D, 5);
    rk_lda_at(cpu, rk_ea_dp(cpu, count_cell));
  } else {
    RK_BLOCK(cut ? 0x00BE40 : 0x00BDFE, 5 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDecEndAddress));
    dec_a(cpu);
    RK_MVN(cut ? 0x00BE43 : 0x00BE01, 0x7E, 0x7E);  // up to the ring's end
    rk_lda_at(cpu, rk_ea_dp(cpu, count_cell));
    sec_sbc(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kDecEndAddress)));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDecRingBase));  // then from the ring's start
    rk_branch_taken(cpu);
  }
  RK_BLOCK(cut ? 0x00BE51 : 0x00BE0F, 2);
  dec_a(cpu);
  RK_MVN(cut ? 0x00BE52 : 0x00BE10, 0x7E, 0x7E);
  if (!cut) {
    rk_tya(cpu);
    store_position(cpu, kDecWrite);
    rk_sep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDecState));
    RK_RTS(0xBE1D);
  }
  rk_tya(cpu);
  store_position(cpu, kDecWrite);
  rk_txa(cpu);
  store_position(cpu, kDecHistory);  // where the copy resumes
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x02);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDecState));
  RK_RTS(0xBE67);
}

}  // namespace

// $80:BBA6: decompress the next chunk into the ring.
RECOMP_ROUTINE(CODE_80BBA6_M0X0) { return driver(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BBA6_M0X1) { return driver(cpu, __func__); }
RECOMP_ROUTINE(CODE_80BBA6_M1X1) { return driver(cpu, __func__); }

// $00:BBE4: fetch and run the next command.
RECOMP_ROUTINE(bank_00_BBE4_M1X0) { return fetch(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BBE4_M1X1) { return fetch(cpu, __func__); }

// $00:BCDA: finish a pair cut after its zero byte.
RECOMP_ROUTINE(bank_00_BCDA_M1X0) { return pair_tail(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BCDA_M1X1) { return pair_tail(cpu, __func__); }

// $00:BCFB: go on with a cut zero-paired run.
RECOMP_ROUTINE(bank_00_BCFB_M1X0) { return pair_resume(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BCFB_M1X1) { return pair_resume(cpu, __func__); }

// $00:BD05: literal bytes of the block into the ring.
RECOMP_ROUTINE(bank_00_BD05_M1X0) { return literal(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BD05_M1X1) { return literal(cpu, __func__); }

// $00:BD71: a fill or zero run into the ring.
RECOMP_ROUTINE(bank_00_BD71_M1X0) { return fill(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BD71_M1X1) { return fill(cpu, __func__); }

// $00:BDDB: a copy from the ring's history.
RECOMP_ROUTINE(bank_00_BDDB_M1X0) { return history(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BDDB_M1X1) { return history(cpu, __func__); }

// $00:BE68: reset the MvnStub to MVN $7E,$00; RTL.
RECOMP_ROUTINE(bank_00_BE68_M0X0) {
  RK_ENTER(0x00BE68, 3 + 6 + 3 + 6);
  rk_lda(cpu, 0x7E54);
  rk_sta_at(cpu, rk_ea_long(kMvnStub));
  rk_lda(cpu, 0x6B00);
  rk_sta_at(cpu, rk_ea_long(kMvnStubSourceBank));
  RK_RTS(0xBE76);
}
