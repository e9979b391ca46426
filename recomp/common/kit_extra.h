// Additions to the routine kit that the game's routines share: naming a
// shared body after the variant that runs it, width-aware loads and stores
// (A by M, X and Y by the X flag), addressing helpers, the block move MVN
// with its per-byte yield poll, and the game's fill block.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/core/kit.h"
// kCallee_BBAAAA for every callee the game code names, with the variants
// the dispatch table holds for it (generated at configure time).
#include "recomp/recomp_callees.h"

// Prologue under a given routine name: a body shared by several variants is
// entered with the variant's own __func__, so diagnostics name the variant.
#define RK_ENTER_AS(name, site, cycles) \
  static RecompAuditRef rk_audit_;      \
  RkFrame rk_f_;                        \
  uint32_t rk_code_ = 0;                \
  if (rk_enter(cpu, &rk_f_, (name), (site), (cycles), &rk_code_, &rk_audit_)) return rk_code_

// Prologue of an entry that asks the interpreter target list first
// (interp_target_listed, runtime/host/floor.h): a listed routine runs whole
// in the interpreter inside this frame (bridge_scoped), else the entry block
// opens as with RK_ENTER_AS. `pc24` is the routine's 24-bit address.
#define RK_ENTER_LISTED(name, pc24, cycles)                                                         \
  static RecompAuditRef rk_audit_;                                                                  \
  RkFrame rk_f_;                                                                                    \
  uint32_t rk_code_ = 0;                                                                            \
  if (rk_prologue(cpu, &rk_f_, (name), (pc24)&0x7FFFFF, &rk_code_, &rk_audit_)) return rk_code_;    \
  if (interp_target_listed(pc24)) {                                                                 \
    rk_leave(&rk_f_);                                                                               \
    return bridge_scoped(cpu, (pc24), (pc24)&0xFFFF, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2); \
  }                                                                                                 \
  if (rk_block(cpu, (pc24)&0x7FFFFF, (cycles), &rk_code_)) return rk_code_

// A direct tail jump (JMP, or running on) into the routine `callee` (a
// kCallee_BBAAAA): its native variant for the widths now, else the
// interpreter at `pc24`, with this routine's entry S and kind handed on.
#define RK_JMP_CALLEE(callee, pc24)                         \
  do {                                                      \
    RecompFn rk_fn_ = (callee).variants.v[rk_variant(cpu)]; \
    if (rk_fn_) RK_JMP(rk_fn_);                             \
    RK_HAND_OVER(pc24);                                     \
  } while (0)
// The same for a long jump (JML) into another bank: the callee's native
// variant for the widths now with PB := `bank`, else the interpreter at `pc24`.
#define RK_JML_CALLEE(bank, callee, pc24)                   \
  do {                                                      \
    RecompFn rk_fn_ = (callee).variants.v[rk_variant(cpu)]; \
    if (rk_fn_) RK_JML((bank), rk_fn_);                     \
    RK_HAND_OVER(pc24);                                     \
  } while (0)

// ---- Registers by width ---------------------------------------------------------------------

// LDA / LDX / LDY with the current widths (8-bit A keeps B).
inline void rk_lda(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)v);
  else rk_set_a16(cpu, v);
}
inline void rk_ldx(CpuState *cpu, uint16_t v) {
  cpu->x = cpu->flag_x ? (uint8_t)v : v;
  if (cpu->flag_x) rk_nz8(cpu, (uint8_t)v);
  else rk_nz16(cpu, v);
}
inline void rk_ldy(CpuState *cpu, uint16_t v) {
  cpu->y = cpu->flag_x ? (uint8_t)v : v;
  if (cpu->flag_x) rk_nz8(cpu, (uint8_t)v);
  else rk_nz16(cpu, v);
}
inline uint16_t rk_am(const CpuState *cpu) { return cpu->flag_m ? (uint8_t)cpu->a : cpu->a; }
inline void rk_nzm(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_nz8(cpu, (uint8_t)v);
  else rk_nz16(cpu, v);
}
inline void rk_nzx(CpuState *cpu, uint16_t v) {
  if (cpu->flag_x) rk_nz8(cpu, (uint8_t)v);
  else rk_nz16(cpu, v);
}
// Transfers.
inline void rk_tax(CpuState *cpu) { rk_ldx(cpu, cpu->a); }
inline void rk_tay(CpuState *cpu) { rk_ldy(cpu, cpu->a); }
inline void rk_txy(CpuState *cpu) { rk_ldy(cpu, cpu->x); }
inline void rk_tyx(CpuState *cpu) { rk_ldx(cpu, cpu->y); }
inline void rk_tya(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)cpu->y);
  else rk_set_a16(cpu, cpu->y);
}
inline void rk_txa(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)cpu->x);
  else rk_set_a16(cpu, cpu->x);
}
inline void rk_xba(CpuState *cpu) {
  cpu->a = (uint16_t)(cpu->a << 8 | cpu->a >> 8);
  rk_nz8(cpu, (uint8_t)cpu->a);
}
// TCD / TDC / TCS / TSC: all 16 bits whatever M says (TCS sets no flag).
inline void rk_tcd(CpuState *cpu) {
  cpu->d = cpu->a;
  rk_nz16(cpu, cpu->d);
}
inline void rk_tdc(CpuState *cpu) { rk_set_a16(cpu, cpu->d); }
inline void rk_tcs(CpuState *cpu) { cpu->s = cpu->a; }
inline void rk_tsc(CpuState *cpu) { rk_set_a16(cpu, cpu->s); }
inline void rk_txs(CpuState *cpu) { cpu->s = cpu->x; }
inline void rk_inx(CpuState *cpu) { rk_ldx(cpu, (uint16_t)(cpu->x + 1)); }
inline void rk_iny(CpuState *cpu) { rk_ldy(cpu, (uint16_t)(cpu->y + 1)); }
inline void rk_dex(CpuState *cpu) { rk_ldx(cpu, (uint16_t)(cpu->x - 1)); }
inline void rk_dey(CpuState *cpu) { rk_ldy(cpu, (uint16_t)(cpu->y - 1)); }
// Pushes and pulls by width.
inline void rk_pha(CpuState *cpu) {
  if (cpu->flag_m) rk_push8(cpu, (uint8_t)cpu->a);
  else rk_push16(cpu, cpu->a);
}
inline void rk_pla(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, rk_pull8(cpu));
  else rk_set_a16(cpu, rk_pull16(cpu));
}
inline void rk_phx(CpuState *cpu) {
  if (cpu->flag_x) rk_push8(cpu, (uint8_t)cpu->x);
  else rk_push16(cpu, cpu->x);
}
inline void rk_phy(CpuState *cpu) {
  if (cpu->flag_x) rk_push8(cpu, (uint8_t)cpu->y);
  else rk_push16(cpu, cpu->y);
}
inline void rk_plx(CpuState *cpu) { rk_ldx(cpu, cpu->flag_x ? rk_pull8(cpu) : rk_pull16(cpu)); }
inline void rk_ply(CpuState *cpu) { rk_ldy(cpu, cpu->flag_x ? rk_pull8(cpu) : rk_pull16(cpu)); }
inline void rk_phb(CpuState *cpu) { rk_push8(cpu, cpu->db); }
inline void rk_plb(CpuState *cpu) {
  cpu->db = rk_pull8(cpu);
  rk_nz8(cpu, cpu->db);
}
inline void rk_phd(CpuState *cpu) { rk_push16(cpu, cpu->d); }
inline void rk_pld(CpuState *cpu) {
  cpu->d = rk_pull16(cpu);
  rk_nz16(cpu, cpu->d);
}
// Flag instructions.
inline void rk_clc(CpuState *cpu) { cpu->flag_c = 0; }
inline void rk_sec(CpuState *cpu) { cpu->flag_c = 1; }
inline void rk_sei(CpuState *cpu) { cpu->flag_i = 1; }
inline void rk_cli(CpuState *cpu) { cpu->flag_i = 0; }
inline void rk_cld(CpuState *cpu) { cpu->flag_d = 0; }
// Arithmetic by width.
inline uint16_t rk_adc_m(CpuState *cpu, uint16_t a, uint16_t b) {
  return cpu->flag_m ? rk_adc8(cpu, (uint8_t)a, (uint8_t)b) : rk_adc16(cpu, a, b);
}
inline uint16_t rk_sbc_m(CpuState *cpu, uint16_t a, uint16_t b) {
  return cpu->flag_m ? rk_sbc8(cpu, (uint8_t)a, (uint8_t)b) : rk_sbc16(cpu, a, b);
}
inline void rk_set_am(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) cpu->a = (uint16_t)((cpu->a & 0xFF00) | (uint8_t)v);
  else cpu->a = v;
}
inline void rk_cmp_m(CpuState *cpu, uint16_t reg, uint16_t v) {
  if (cpu->flag_m) rk_cmp8(cpu, (uint8_t)reg, (uint8_t)v);
  else rk_cmp16(cpu, reg, v);
}
inline void rk_cmp_x(CpuState *cpu, uint16_t reg, uint16_t v) {
  if (cpu->flag_x) rk_cmp8(cpu, (uint8_t)reg, (uint8_t)v);
  else rk_cmp16(cpu, reg, v);
}
// REP #$20; TXA; CLC; ADC #n; TAX; TYA; CLC; ADC #n; TAY; SEP #$20: X and Y
// n bytes further with 16-bit additions, as the tile loops step a group.
inline void rk_rep_add_xy_sep(CpuState *cpu, uint16_t n) {
  rk_rep(cpu, 0x20);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, n));
  rk_tax(cpu);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, n));
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
}

// ---- Instructions on an operand (RkEa, runtime/core/kit_operand.h) --------------------------

// LDA / LDX / LDY from memory, STA / STX / STY / STZ to memory, at the widths now.
inline void rk_lda_at(CpuState *cpu, RkEa e) { rk_lda(cpu, rk_rd_m(cpu, e)); }
inline void rk_ldx_at(CpuState *cpu, RkEa e) { rk_ldx(cpu, rk_rd_x(cpu, e)); }
inline void rk_ldy_at(CpuState *cpu, RkEa e) { rk_ldy(cpu, rk_rd_x(cpu, e)); }
inline void rk_sta_at(CpuState *cpu, RkEa e) { rk_wr_m(cpu, e, cpu->a); }
inline void rk_stx_at(CpuState *cpu, RkEa e) { rk_wr_x(cpu, e, cpu->x); }
inline void rk_sty_at(CpuState *cpu, RkEa e) { rk_wr_x(cpu, e, cpu->y); }
inline void rk_stz_at(CpuState *cpu, RkEa e) { rk_wr_m(cpu, e, 0); }
// AND #imm / ORA #imm at the accumulator's width.
inline void rk_and_imm(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a & v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a & v));
}
inline void rk_ora_imm(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a | v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a | v));
}
// AND / ORA / EOR / ADC / SBC / CMP of A with memory.
inline void rk_and_at(CpuState *cpu, RkEa e) {
  uint16_t v = rk_rd_m(cpu, e);
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a & v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a & v));
}
inline void rk_ora_at(CpuState *cpu, RkEa e) {
  uint16_t v = rk_rd_m(cpu, e);
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a | v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a | v));
}
inline void rk_adc_at(CpuState *cpu, RkEa e) { rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, e))); }
inline void rk_sbc_at(CpuState *cpu, RkEa e) { rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, e))); }
inline void rk_cmp_at(CpuState *cpu, RkEa e) { rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, e)); }
// BIT with memory (N and V from the operand's top bits, Z from A AND it) and
// BIT #imm (Z only), at the accumulator's width.
inline void rk_bit_at(CpuState *cpu, RkEa e) {
  uint16_t v = rk_rd_m(cpu, e);
  if (cpu->flag_m) rk_bit8(cpu, (uint8_t)cpu->a, (uint8_t)v);
  else rk_bit16(cpu, cpu->a, v);
}
inline void rk_bit_imm(CpuState *cpu, uint16_t v) { cpu->flag_z = (rk_am(cpu) & v) == 0; }
// Read-modify-write instructions on memory at the accumulator's width.
inline void rk_inc_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_inc8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_inc16(cpu, rk_rd16(cpu, e)));
}
inline void rk_dec_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_dec8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_dec16(cpu, rk_rd16(cpu, e)));
}
inline void rk_rol_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_rol8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_rol16(cpu, rk_rd16(cpu, e)));
}
inline void rk_ror_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_ror8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_ror16(cpu, rk_rd16(cpu, e)));
}
inline void rk_lsr_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_lsr8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_lsr16(cpu, rk_rd16(cpu, e)));
}
// Accumulator shifts (LSR A, ASL A, ROL A) at the accumulator's width.
inline void rk_lsr_a(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, rk_lsr8(cpu, (uint8_t)cpu->a));
  else rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
}
inline void rk_asl_a(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, rk_asl8(cpu, (uint8_t)cpu->a));
  else rk_set_a16(cpu, rk_asl16(cpu, cpu->a));
}

// The game's table jump up to its JMP (abs): PHX; ASL A; TAX; LDA table,X
// (long); PLX; STA dp. The state in A picks its word of the long table
// `table` (read through the bus at each call), X is kept, and the entry is
// left at the direct-page word `dp`, all at the widths now.
inline void rk_table_entry(CpuState *cpu, uint32_t table, uint8_t dp) {
  rk_phx(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, table));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, dp));
}

// ---- Block move --------------------------------------------------------------------------------

// WRAM offset of a block move's next byte at `at` in `bank`, and how many
// bytes from there stay in WRAM before the index (ending at `index_end`)
// wraps; 0 when the byte is not in WRAM.
inline uint32_t rk_move_room(uint8_t bank, uint16_t at, uint32_t index_end, uint32_t *offset) {
  uint32_t end = index_end;
  if (bank == 0x7E || bank == 0x7F) {
    *offset = (bank == 0x7F ? 0x10000u : 0u) + at;
  } else if (!(bank & 0x40) && at < 0x2000) {
    *offset = at;
    end = index_end < 0x2000u ? index_end : 0x2000u;  // the low mirror ends at $1FFF
  } else {
    return 0;
  }
  return end > at ? end - at : 0;
}

// The next bytes of an MVN that lie wholly in WRAM, moved in one go. While
// no write observer watches and the cartridge takes no note of bus
// addresses, each of those bytes is only read, stored and timed, so a run
// of them is a copy in the bytes' own order (a destination one byte above
// the source spreads the first byte, as the game's fills use it). The run
// stops before an index wraps or leaves WRAM, before a store to $003C (its
// store rule), at the last byte and at the byte whose time makes a yield due,
// so the caller's checks after it see what they would after that byte.
// Returns the bytes moved; 0 when the next byte must take the bus.
inline uint32_t rk_mvn_run(CpuState *cpu, uint8_t dst_bank, uint8_t src_bank) {
  if (!bus_detail::plain_writes()) return 0;
  const uint32_t index_end = cpu->flag_x ? 0x100u : 0x10000u;
  uint32_t s = 0, d = 0;
  uint32_t n = (uint32_t)cpu->a + 1;
  const uint32_t src_room = rk_move_room(src_bank, cpu->x, index_end, &s);
  const uint32_t dst_room = rk_move_room(dst_bank, cpu->y, index_end, &d);
  n = std::min(n, std::min(src_room, dst_room));
  if (d <= 0x3C && 0x3C < d + n) n = 0x3C - d;
  if (g_bridge.yield_deadline != 0 && g_bridge.bounce_level > 0 && g_bridge.yield_budget > 0) {
    // Seven cycles (56 master cycles) per byte; the first byte whose time
    // reaches the deadline ends the run.
    const uint64_t t = cpu->master_cycles, due = g_bridge.yield_deadline;
    const uint64_t bytes = t >= due ? 1 : (due - t + 55) / 56;
    if (bytes < n) n = (uint32_t)bytes;
  }
  if (n == 0) return 0;
  uint8_t *const w = cpu->wram;
  if (d < s || d >= s + n) {
    memmove(w + d, w + s, n);  // no byte is read after it was stored
  } else if (d == s + 1) {
    memset(w + d, w[s], n);
  } else if (d != s) {
    for (uint32_t i = 0; i < n; i++) w[d + i] = w[s + i];
  }
  cpu->open_bus = w[d + n - 1];
  cpu->x = (uint16_t)((cpu->x + n) & (index_end - 1));
  cpu->y = (uint16_t)((cpu->y + n) & (index_end - 1));
  cpu->a = (uint16_t)(cpu->a - n);
  rk_cycles(cpu, 7 * n);
  return n;
}

// MVN: DB := destination bank; one byte at a time from src:X to dst:Y,
// X and Y up by one (8-bit with X=1), A down by one over all 16 bits, until
// A passes $0000 -> $FFFF. Seven cycles per byte. True when a yield fell due
// between two bytes: the move then stops with A, X and Y pointing at the rest,
// and the caller bails at the MVN so the interpreter finishes it. Bytes in
// plain WRAM go in runs (rk_mvn_run), any other byte through the bus.
inline bool rk_mvn(CpuState *cpu, uint8_t dst_bank, uint8_t src_bank) {
  cpu->db = dst_bank;
  for (;;) {
    if (rk_mvn_run(cpu, dst_bank, src_bank) == 0) {
      uint8_t v = bus_read8(cpu, src_bank, cpu->x);
      bus_write8(cpu, dst_bank, cpu->y, v);
      if (cpu->flag_x) {
        cpu->x = (uint8_t)(cpu->x + 1);
        cpu->y = (uint8_t)(cpu->y + 1);
      } else {
        cpu->x = (uint16_t)(cpu->x + 1);
        cpu->y = (uint16_t)(cpu->y + 1);
      }
      cpu->a = (uint16_t)(cpu->a - 1);
      rk_cycles(cpu, 7);
    }
    if (cpu->a == 0xFFFF) return false;
    if (recomp_yield_due(cpu)) return true;
  }
}
// MVN at `site` (bit 23 clear): bails to the interpreter at the instruction
// when a yield falls due within the move.
#define RK_MVN(site, dst, src)         \
  do {                                 \
    if (rk_mvn(cpu, (dst), (src))) {   \
      recomp_leave();                  \
      return recomp_bail(cpu, (site)); \
    }                                  \
  } while (0)

// The game's fill block at `site`: [REP #$30;] PHB; LDA #value; STA bank:start
// (long); LDA #(len-3); LDX #(start+1); TXY; INY; MVN bank,bank; PLB. With
// the REP it is 22 bytes long (MVN at +18), without it 20 (MVN at +16).
// The high byte of `value` spreads over start+2..start+len-1.
#define RK_FILL_BLOCK(site, with_rep, bank, start, len, value)           \
  do {                                                                   \
    if (with_rep) rk_rep(cpu, 0x30);                                     \
    rk_phb(cpu);                                                         \
    rk_set_a16(cpu, (value));                                            \
    bus_write16(cpu, (bank), (uint16_t)(start), (uint16_t)(value));      \
    rk_set_a16(cpu, (uint16_t)((len)-3));                                \
    rk_ldx(cpu, (uint16_t)((start) + 1));                                \
    rk_txy(cpu);                                                         \
    rk_iny(cpu);                                                         \
    RK_MVN((uint32_t)(site) + ((with_rep) ? 18u : 16u), (bank), (bank)); \
    rk_plb(cpu);                                                         \
  } while (0)
// Cycles of a fill block apart from its moved bytes.
constexpr uint32_t kRkFillCycles = 3 + 3 + 3 + 6 + 3 + 3 + 2 + 2 + 4;

// ---- Immediate operands and accumulator steps at the accumulator's width --------------------

inline void rk_inc_a(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a + 1));
  else rk_set_a16(cpu, (uint16_t)(cpu->a + 1));
}
inline void rk_dec_a(CpuState *cpu) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a - 1));
  else rk_set_a16(cpu, (uint16_t)(cpu->a - 1));
}
// TSB / TRB on memory at the accumulator's width.
inline void rk_tsb_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_tsb16(cpu, cpu->a, rk_rd16(cpu, e)));
}
inline void rk_trb_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
}
// MVP: DB := destination bank; one byte at a time from src:X to dst:Y,
// X and Y down by one at the index width, A down by one over all 16 bits,
// until A passes $0000 -> $FFFF. No flags; seven cycles per byte.
inline void rk_mvp(CpuState *cpu, uint8_t dst_bank, uint8_t src_bank) {
  cpu->db = dst_bank;
  do {
    const uint8_t v = rk_rd8(cpu, rk_ea_long((uint32_t)src_bank << 16 | cpu->x));
    rk_wr8(cpu, rk_ea_long((uint32_t)dst_bank << 16 | cpu->y), v);
    cpu->x = cpu->flag_x ? (uint8_t)(cpu->x - 1) : (uint16_t)(cpu->x - 1);
    cpu->y = cpu->flag_x ? (uint8_t)(cpu->y - 1) : (uint16_t)(cpu->y - 1);
    cpu->a = (uint16_t)(cpu->a - 1);
    rk_cycles(cpu, 7);
  } while (cpu->a != 0xFFFF);
}
// ASL on memory at the accumulator's width.
inline void rk_asl_at(CpuState *cpu, RkEa e) {
  if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
}
