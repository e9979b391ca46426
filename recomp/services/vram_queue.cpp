// The VRAM transfer queue: 10-byte entries from $7E:3200 with a data area
// from $7E:3600; game code appends entries during the frame and the
// vertical blank performs each as one DMA on channel 0 and empties the queue.
#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

constexpr uint8_t kQ = 0x7E;  // bank of the entries and the data area

constexpr uint32_t kQueue =
    (uint32_t)kQ << 16;  // long,X base: $7E0000,X is the entry at X; $7DFFFC,X the previous one's +6

// $8DF4 on (16-bit A): +2 := A, +4 := Y, +6 := data pointer, write pointer += 10.
void open_tail16(CpuState *cpu) {
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 2), cpu->a);
  rk_tya(cpu);
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 4), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x4A)));
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 6), cpu->a);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 10));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x48), cpu->a);
}
constexpr uint32_t kOpenTailCycles = 6 + 2 + 6 + 4 + 6 + 2 + 2 + 3 + 4 + 6;

// The same stores read with an 8-bit accumulator, up to the split ADC at $8E05.
void open_tail8(CpuState *cpu) {
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 2), (uint8_t)cpu->a);
  rk_tya(cpu);
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 4), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x4A)));
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 6), (uint8_t)cpu->a);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_a8(cpu, rk_adc8(cpu, (uint8_t)cpu->a, 0x0A));
}

// LDA #$80 / #$81, ROR $48A6,X / $0380,X, then the 8-bit reading of $80:8DED on.
uint32_t open_8bit(CpuState *cpu, const char *name, uint32_t site, uint8_t vmain, uint16_t ror_addr) {
  RK_ENTER_AS(name, site, 2 + 8 + 5 + 2 + 2);
  rk_set_a8(cpu, vmain);
  rk_ror_at(cpu, rk_ea_absx(cpu, ror_addr));
  if (site == 0x008DE3) {
    RK_BLOCK(0x008DE8, 2 + 8);
    rk_set_a8(cpu, 0x80);
    rk_ror_at(cpu, rk_ea_absx(cpu, 0x48A6));
  }
  RK_BLOCK(0x008DED, 5 + 2 + 2 + kOpenTailCycles);
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 0), (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x01);
  rk_clc(cpu);
  open_tail8(cpu);
  RK_HAND_OVER(0x808E07);
}

// $80:8E37 / $80:8E46 (16-bit A): complete entry from A, X, Y and $0000/$0001.
uint32_t append(CpuState *cpu, const char *name, uint32_t site, uint16_t vmain_bits) {
  RK_ENTER_AS(name, site, 4 + 4 + 6 + 4 + 3 + 3 + 3);
  rk_phx(cpu);
  rk_ldx(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x48)) & (cpu->flag_x ? 0xFF : 0xFFFF));
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 6), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x00)));
  rk_xba(cpu);
  rk_set_a16(cpu, (uint16_t)(cpu->a | vmain_bits));
  RK_BLOCK(0x008E53, 6 + 2 + 6 + 3 + 6 + 5 + 6 + 2 + 2 + 3 + 4 + 6);
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 0), cpu->a);
  rk_tya(cpu);
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 4), cpu->a);
  rk_set_a16(cpu, 0x1801);
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 2), cpu->a);
  rk_pla(cpu);
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 8), cpu->a);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 10));
  rk_wr16(cpu, rk_ea_dp(cpu, 0x48), cpu->a);
  RK_RTL(0x8E6F);
}

// The 8-bit reading of $80:8E37 / $80:8E46 up to the split ORA.
uint32_t append_8bit(CpuState *cpu, const char *name, uint32_t site, uint8_t bits, uint32_t hand_over) {
  RK_ENTER_AS(name, site, 3 + 3 + 5 + 3 + 3 + 2);
  rk_phx(cpu);
  rk_ldx(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 6), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x00)));
  rk_xba(cpu);
  rk_set_a8(cpu, (uint8_t)(cpu->a | bits));
  RK_HAND_OVER(hand_over);
}

// $80:8E17 body with the current widths.
uint32_t append_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008E17, 5 + 6 + 2 + 2 + 5 + 6);
  rk_ldx(cpu, (uint16_t)rk_rd_x(cpu, rk_ea_dp(cpu, 0x4A)));
  rk_wr_m(cpu, rk_ea_longx(cpu, kQueue + 0), cpu->a);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_wr_x(cpu, rk_ea_dp(cpu, 0x4A), cpu->x);
  RK_RTL(0x8E21);
}

// $80:8E22 body with the current widths.
uint32_t close_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008E22, 5 + 5 + 2 + 6 + 6 + 6);
  rk_ldx(cpu, (uint16_t)rk_rd_x(cpu, rk_ea_dp(cpu, 0x48)));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x4A));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, rk_am(cpu), rk_rd_m(cpu, rk_ea_longx(cpu, kQueue - 4))));
  rk_wr_m(cpu, rk_ea_longx(cpu, kQueue - 2), cpu->a);
  RK_RTL(0x8E2F);
}

// $80:8E30 body with the current widths.
uint32_t set_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008E30, 5 + 6 + 6);
  rk_ldx(cpu, (uint16_t)rk_rd_x(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr_m(cpu, rk_ea_longx(cpu, kQueue - 2), cpu->a);
  RK_RTL(0x8E36);
}

}  // namespace

// $80:8D5E: performs every queued entry as a DMA on channel 0, in order,
// then empties the queue.
RECOMP_ROUTINE(CODE_808D5E_M0X0) {
  RK_ENTER(0x008D5E, 3 + 2 + 3 + 3);
  rk_set_a16(cpu, 0x4300);
  cpu->d = cpu->a;
  rk_ldy(cpu, 0x0001);
  rk_ldx(cpu, kVramQueueFirst);
  for (;;) {
    RK_BLOCK(0x008D68, 5 + 2);
    rk_cmp_x(cpu, cpu->x, rk_rd16(cpu, rk_ea_abs(cpu, kVramQueueWrite)));  // CPX $0048
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    // D = $4300: $00-$06 are DMA channel 0's registers.
    RK_BLOCK(0x008D6D, 6 + 5 + 6 + 5 + 6 + 5 + 6 + 5 + 6 + 3 + 4 + 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 4));
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x2116));
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 6));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 8));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x05));
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 2));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 0));  // VMAIN and bank as a word: the bank waits in B
    rk_sep(cpu, 0x20);
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x2115));
    rk_lda_at(cpu, rk_ea_longx(cpu, kQueue + 3));
    rk_cmp_m(cpu, rk_am(cpu), 0x39);
    if (cpu->flag_c) {
      RK_BLOCK(0x008D97, 4);
      rk_lda_at(cpu, rk_ea_abs(cpu, 0x213A));  // a VRAM read: the latch is primed
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x008D9A, 3 + 4 + 5 + 3 + 2 + 3 + 2 + 3);
    rk_xba(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x04));
    rk_sty_at(cpu, rk_ea_abs(cpu, 0x420B));
    rk_rep(cpu, 0x21);  // 16-bit accumulator, carry clear
    rk_txa(cpu);
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 10));
    rk_tax(cpu);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008DA9, 3 + 2 + 3 + 4 + 3 + 4 + 6);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_set_a16(cpu, kVramQueueFirst);
  rk_sta_at(cpu, rk_ea_dp(cpu, kVramQueueWrite));
  rk_set_a16(cpu, kVramQueueDataFirst);
  rk_sta_at(cpu, rk_ea_dp(cpu, kVramQueueData));
  RK_RTL(0x8DB7);
}
// The 8-bit reading: LDA #$00, EOR $5B,S, LDY #$01; then the interpreter.
// $80:8D5E with 8-bit registers.
RECOMP_ROUTINE(CODE_808D5E_M1X1) {
  RK_ENTER(0x008D5E, 2 + 5 + 2);
  rk_set_a8(cpu, 0x00);
  rk_set_a8(cpu, (uint8_t)(cpu->a ^ bus_read8(cpu, 0, (uint16_t)(cpu->s + 0x5B))));
  rk_ldy(cpu, 0x01);
  RK_HAND_OVER(0x808D64);
}

// $80:8DB9: opens a fill entry (fixed source) at the write pointer.
RECOMP_ROUTINE(CODE_808DB9_M0X0) {
  RK_ENTER(0x008DB9, 3 + 4 + 6 + 3 + 3);
  rk_set_a16(cpu, 0x7E80);
  rk_ldx(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 0), cpu->a);
  rk_set_a16(cpu, 0x1809);
  RK_BLOCK(0x008DF4, kOpenTailCycles);
  open_tail16(cpu);
  RK_RTL(0x8E0A);
}
RECOMP_ROUTINE(CODE_808DB9_M1X1) {
  RK_ENTER(0x008DB9, 2 + 8 + 5 + 2 + 2 + 3);
  rk_set_a8(cpu, 0x80);
  rk_ror_at(cpu, rk_ea_absx(cpu, 0x48A6));
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 0), (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x09);
  rk_clc(cpu);
  RK_BLOCK(0x008DF4, kOpenTailCycles);
  open_tail8(cpu);
  RK_HAND_OVER(0x808E07);
}

// $80:8DE3: opens a column entry ($81) for data appended to the queue.
RECOMP_ROUTINE(CODE_808DE3_M0X0) {
  RK_ENTER(0x008DE3, 3 + 3);
  rk_set_a16(cpu, 0x7E81);
  RK_JMP(CODE_808DEB_M0X0);
}
RECOMP_ROUTINE(CODE_808DE3_M1X0) { return open_8bit(cpu, __func__, 0x008DE3, 0x81, 0x0380); }
RECOMP_ROUTINE(CODE_808DE3_M1X1) { return open_8bit(cpu, __func__, 0x008DE3, 0x81, 0x0380); }

// $80:8DE8: opens a row entry ($80) for data appended to the queue.
RECOMP_ROUTINE(CODE_808DE8_M0X0) {
  RK_ENTER(0x008DE8, 3);
  rk_set_a16(cpu, 0x7E80);
  RK_JMP(CODE_808DEB_M0X0);
}
RECOMP_ROUTINE(CODE_808DE8_M0X1) {
  RK_ENTER(0x008DE8, 3);
  rk_set_a16(cpu, 0x7E80);
  RK_BLOCK(0x008DEB, 4 + 6 + 3);  // runs on into $80:8DEB's entry
  rk_ldx(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 0), cpu->a);
  rk_set_a16(cpu, 0x1801);
  RK_BLOCK(0x008DF4, kOpenTailCycles);
  open_tail16(cpu);
  RK_RTL(0x8E0A);
}
RECOMP_ROUTINE(CODE_808DE8_M1X0) { return open_8bit(cpu, __func__, 0x008DE8, 0x80, 0x48A6); }
RECOMP_ROUTINE(CODE_808DE8_M1X1) { return open_8bit(cpu, __func__, 0x008DE8, 0x80, 0x48A6); }

// $80:8DEB: opens an entry with the caller's VMAIN (A.lo) and bank (A.hi).
RECOMP_ROUTINE(CODE_808DEB_M0X0) {
  RK_ENTER(0x008DEB, 4 + 6 + 3);
  rk_ldx(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr16(cpu, rk_ea_longx(cpu, kQueue + 0), cpu->a);
  rk_set_a16(cpu, 0x1801);
  RK_BLOCK(0x008DF4, kOpenTailCycles);
  open_tail16(cpu);
  RK_RTL(0x8E0A);
}
RECOMP_ROUTINE(CODE_808DEB_M1X1) {
  RK_ENTER(0x008DEB, 3 + 5 + 2 + 2);
  rk_ldx(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0x48)));
  rk_wr8(cpu, rk_ea_longx(cpu, kQueue + 0), (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x01);
  rk_clc(cpu);
  RK_BLOCK(0x008DF4, kOpenTailCycles);
  open_tail8(cpu);
  RK_HAND_OVER(0x808E07);
}

// $80:8E17: appends the word A to the data area.
RECOMP_ROUTINE(CODE_808E17_M0X0) { return append_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E17_M0X1) { return append_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E17_M1X1) { return append_word(cpu, __func__); }

// $80:8E22: closes the newest entry: byte count := data pointer - its source.
RECOMP_ROUTINE(CODE_808E22_M0X0) { return close_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E22_M0X1) { return close_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E22_M1X0) { return close_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E22_M1X1) { return close_entry(cpu, __func__); }

// $80:8E30: byte count of the newest entry := A.
RECOMP_ROUTINE(CODE_808E30_M0X0) { return set_count(cpu, __func__); }
RECOMP_ROUTINE(CODE_808E30_M1X1) { return set_count(cpu, __func__); }

// $80:8E37: appends a complete row entry (VMAIN $0001 | $80).
RECOMP_ROUTINE(CODE_808E37_M0X0) { return append(cpu, __func__, 0x008E37, 0x0080); }
RECOMP_ROUTINE(CODE_808E37_M0X1) { return append(cpu, __func__, 0x008E37, 0x0080); }
RECOMP_ROUTINE(CODE_808E37_M1X1) { return append_8bit(cpu, __func__, 0x008E37, 0x80, 0x808E43); }

// $80:8E46: appends a complete column entry (VMAIN $0001 | $81).
RECOMP_ROUTINE(CODE_808E46_M0X0) { return append(cpu, __func__, 0x008E46, 0x0081); }
RECOMP_ROUTINE(CODE_808E46_M1X1) { return append_8bit(cpu, __func__, 0x008E46, 0x81, 0x808E52); }
