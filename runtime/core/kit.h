// The routine kit: everything a recompiled routine's body needs, so that a
// body reads close to its 65816 steps and never spells out the prologue,
// block preamble or return protocol by hand.
//
//   // $80:9E7F: clears the object pages, then the sound queue
//   RECOMP_ROUTINE(CODE_809E7F_M1X1) {
//     RK_ENTER(0x009E7F, 6);               // prologue + first block (6 cycles)
//     rk_lda_imm8(cpu, 0x00);
//     RK_JSR(0x9E81, kCallee_809F00);       // callee named by its address
//     RK_BLOCK(0x009E84, 8);                // return point after the call
//     ...
//     RK_RTS(0x9E90);
//   }
//
// Registers live in CpuState at every block boundary (hooks may change them);
// memory goes through the bus helpers only.
#pragma once
#include <cstdint>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "runtime/core/kit_alu.h"
#include "runtime/core/kit_inline.h"
#include "runtime/core/kit_operand.h"

// Defines a routine. Its name is its identity: CODE_BBAAAA_MmXx for banks
// $80-$BF, bank_BB_AAAA_MmXx for banks $00-$3F. The build collects every
// RECOMP_ROUTINE into the dispatch table.
#define RECOMP_ROUTINE(name) uint32_t name(CpuState *cpu)

// Variants of a callee, by M*2+X. Missing ones are nullptr and reach the
// interpreter through the bridges.
struct RkVariants {
  RecompFn v[4];
};
#define RK_VARIANTS(m0x0, m0x1, m1x0, m1x1) (RkVariants{{(m0x0), (m0x1), (m1x0), (m1x1)}})

// A routine as a call or jump names it: its 24-bit address and its native
// variants. Game code never lists variants by hand: the build generates one
// `kCallee_BBAAAA` per named address from the dispatch table
// (recomp/common/kit_extra.h), so a callee whose variants land later is
// entered natively without an edit at the call site.
struct RkCallee {
  uint32_t address;  // 24-bit
  RkVariants variants;
};

// Per-routine bookkeeping kept by the prologue.
struct RkFrame {
  uint16_t entry_s;
  uint8_t entry_kind;
  uint8_t has_expected;
  uint32_t expected;      // expected return address (24-bit)
  uint32_t site_bank;     // bank bits of the routine's sites (bit 23 clear)
  RecompAuditRef *audit;  // the routine's stack-balance slot (may be null)
};

inline int rk_variant(const CpuState *cpu) { return (cpu->flag_m & 1) * 2 + (cpu->flag_x & 1); }

RK_INLINE void rk_cycles(CpuState *cpu, uint32_t n) {
  cpu->cpu_cycles += n;
  cpu->master_cycles += 8ull * n;
}

// Block preamble. True when the routine must return *code at once.
RK_INLINE bool rk_block(CpuState *cpu, uint32_t site, uint32_t cycles, uint32_t *code) {
  if (recomp_site_hook) recomp_site_hook(cpu, site);
  WatchdogCheck();
  if (recomp_yield_due(cpu)) {
    recomp_leave();
    *code = recomp_bail(cpu, site);
    return true;
  }
  cpu->insn_start_cycles = cpu->master_cycles;
  rk_cycles(cpu, cycles);
  return false;
}

// `n` (2 or 3) bytes of bank 0 from `from` up (out[2] is 0 for two), each as
// bus_read8 reads it:
// the return address a call left. While they all lie in the low WRAM mirror
// and reads are plain, one check covers them and they come straight from
// WRAM; the open-bus byte is the last one read either way.
RK_INLINE void rk_stack_read(CpuState *cpu, uint16_t from, int n, uint8_t *out) {
  const bool three = n == 3;
  if (from <= 0x2000 - n && bus_detail::plain_reads()) {
    out[0] = cpu->wram[from];
    out[1] = cpu->wram[from + 1];
    out[2] = three ? cpu->wram[from + 2] : 0;
    cpu->open_bus = three ? out[2] : out[1];
    return;
  }
  out[0] = bus_read8(cpu, 0, from);
  out[1] = bus_read8(cpu, 0, (uint16_t)(from + 1));
  out[2] = three ? bus_read8(cpu, 0, (uint16_t)(from + 2)) : 0;
}

// The call frame of a routine being entered. The common case (room on the
// frame stack, no diagnostics observing frames) is inline; the name is
// written once.
RK_INLINE void rk_frame_enter(const CpuState *cpu, const char *name) {
  const int32_t d = recomp_depth;
  if (__builtin_expect(d < kMaxFrames && !recomp_frames_observed, 1)) {
    RecompFrame &fr = recomp_frames[d];
    fr.name = name;
    fr.entry_s = cpu->s;
    fr.ret_size = (cpu->entry_kind == kEntryJsr || cpu->entry_kind == kEntryJsl) ? cpu->entry_kind : 0;
    recomp_depth = d + 1;
    recomp_current_name = name;
    return;
  }
  recomp_current_name = name;
  recomp_enter(name);
}

// The call frame of a routine being left: its stack balance goes to the
// slot the routine found on its first leave and keeps (`ref`). Anything
// but the common case takes the full path, which finds the slot.
RK_INLINE void rk_frame_leave(RecompAuditRef *ref) {
  const int32_t d = recomp_depth;
  if (__builtin_expect(d > 0 && !recomp_frames_observed && ref && ref->generation == stack_audit_generation &&
                           ref->name == recomp_frames[d - 1].name,
                       1)) {
    const RecompFrame &fr = recomp_frames[d - 1];
    if (ref->slot >= 0) {
      stack_audit_count(stack_audit_slots[ref->slot], (int16_t)(uint16_t)(g_cpu.s - fr.entry_s), fr.ret_size);
    }
    recomp_depth = d - 1;
    recomp_current_name = d > 1 ? recomp_frames[d - 2].name : "(none)";
    return;
  }
  recomp_leave_noting(ref);
}
RK_INLINE void rk_leave(const RkFrame *f) { rk_frame_leave(f->audit); }

// Routine prologue (steps up to the entry block). True when the routine
// must return *code at once. `audit` is the routine's own slot reference
// (the entry macros give each routine one).
RK_INLINE bool rk_prologue(CpuState *cpu, RkFrame *f, const char *name, uint32_t site, uint32_t *code,
                           RecompAuditRef *audit = nullptr) {
  rk_frame_enter(cpu, name);
  recomp_hook_nop(name);
  f->audit = audit;
  if (recomp_yield_due(cpu)) {
    rk_leave(f);
    *code = recomp_bail(cpu, site);
    return true;
  }
  f->entry_s = cpu->s;
  f->entry_kind = cpu->entry_kind;
  if (recomp_linkage.valid) {
    // A tail jump's latched linkage: the frame is the jumping routine's.
    recomp_linkage.valid = 0;
    f->entry_s = recomp_linkage.entry_s;
    f->entry_kind = recomp_linkage.entry_kind;
    cpu->entry_kind = recomp_linkage.entry_kind;
  }
  f->has_expected = 0;
  f->expected = 0;
  f->site_bank = site & 0xFF0000;
  if (f->entry_kind == kEntryJsr || f->entry_kind == kEntryJsl) {
    uint8_t b[3];
    rk_stack_read(cpu, (uint16_t)(f->entry_s + 1), f->entry_kind, b);
    uint8_t bank = f->entry_kind == kEntryJsl ? b[2] : cpu->pb;
    f->expected = ((uint32_t)bank << 16) | (uint16_t)((b[1] << 8 | b[0]) + 1);
    f->has_expected = 1;
  }
  if (recomp_depth > 0) recomp_frames[recomp_depth - 1].entry_s = f->entry_s;
  return false;
}

// Routine prologue, then the preamble of the entry block.
RK_INLINE bool rk_enter(CpuState *cpu, RkFrame *f, const char *name, uint32_t site, uint32_t cycles, uint32_t *code,
                        RecompAuditRef *audit = nullptr) {
  if (rk_prologue(cpu, f, name, site, code, audit)) return true;
  return rk_block(cpu, site, cycles, code);
}

// The routine's name is its function name (__func__ gives one constant
// string per routine, compared by pointer in the diagnostics). Each routine
// keeps its stack-balance slot in a static of its own.
#define RK_ENTER(site, cycles)     \
  static RecompAuditRef rk_audit_; \
  RkFrame rk_f_;                   \
  uint32_t rk_code_ = 0;           \
  if (rk_enter(cpu, &rk_f_, __func__, (site), (cycles), &rk_code_, &rk_audit_)) return rk_code_
#define RK_BLOCK(site, cycles) \
  if (rk_block(cpu, (site), (cycles), &rk_code_)) return rk_code_

// A variant that hands its whole routine to the interpreter at its own
// entry `pc` (24-bit): the prologue runs, but the entry block's preamble does
// not, because the interpreter reports the same address to the site hook
// when it starts there (the hook would otherwise run twice).
#define RK_ENTER_HAND_OVER(pc)                                                                   \
  static RecompAuditRef rk_audit_;                                                               \
  RkFrame rk_f_;                                                                                 \
  uint32_t rk_code_ = 0;                                                                         \
  if (rk_prologue(cpu, &rk_f_, __func__, (pc)&0x7FFFFF, &rk_code_, &rk_audit_)) return rk_code_; \
  rk_leave(&rk_f_);                                                                              \
  return bridge_enter(cpu, (pc), (pc), rk_f_.entry_s, rk_f_.entry_kind)

// The cooperative yield of the routine contract, at the end of a block:
// while a yield budget is armed the routine bails out at `next_site` (bit 23
// clear), the address where it would go on. No budget is armed in this
// program, so the test never fires.
#define RK_YIELD_POINT(next_site)           \
  do {                                      \
    if (recomp_yield_armed()) {             \
      recomp_leave();                       \
      return recomp_bail(cpu, (next_site)); \
    }                                       \
  } while (0)

// Width guard after a callee whose exit widths are not known (an
// interpreted routine, or one that may change them): the native body reads
// the bytes that follow at widths `m`, `x`; with other widths those bytes are
// other instructions, so the interpreter carries on at the return point
// `resume_pc` (24-bit). Place it before the return point's block preamble,
// which the interpreter then runs itself.
#define RK_WIDTH_GUARD(m, x, resume_pc)                                                \
  do {                                                                                 \
    if ((cpu->flag_m & 1) != (m) || (cpu->flag_x & 1) != (x)) RK_HAND_OVER(resume_pc); \
  } while (0)

// A call's result: non-zero unwinds this routine too.
#define RK_CHECK_CALL(expr)  \
  do {                       \
    uint32_t rk_r_ = (expr); \
    if (rk_r_) {             \
      recomp_leave();        \
      return rk_r_ - 1;      \
    }                        \
  } while (0)

// ---- Stack -------------------------------------------------------------------------

inline void rk_push8(CpuState *cpu, uint8_t v) {
  bus_write8(cpu, 0, cpu->s, v);
  cpu->s--;
  if (cpu->flag_e) cpu->s = (uint16_t)(0x0100 | (cpu->s & 0xFF));
}
inline void rk_push16(CpuState *cpu, uint16_t v) {
  rk_push8(cpu, (uint8_t)(v >> 8));
  rk_push8(cpu, (uint8_t)v);
}
inline uint8_t rk_pull8(CpuState *cpu) {
  cpu->s++;
  if (cpu->flag_e) cpu->s = (uint16_t)(0x0100 | (cpu->s & 0xFF));
  return bus_read8(cpu, 0, cpu->s);
}
inline uint16_t rk_pull16(CpuState *cpu) {
  uint8_t lo = rk_pull8(cpu);
  uint8_t hi = rk_pull8(cpu);
  return (uint16_t)(lo | hi << 8);
}

// ---- Calls ----------------------------------------------------------------------------

// JSR at `site` (16-bit address of the instruction) to `target` (24-bit).
inline uint32_t rk_jsr(CpuState *cpu, uint16_t site, uint32_t target, const RkVariants &callee) {
  uint16_t ret = (uint16_t)(site + 2);
  bus_write8(cpu, 0, cpu->s, (uint8_t)(ret >> 8));
  cpu->s--;
  bus_write8(cpu, 0, cpu->s, (uint8_t)ret);
  cpu->s--;
  cpu->entry_kind = kEntryJsr;
  RecompFn fn = callee.v[rk_variant(cpu)];
  if (fn) return fn(cpu);
  return bridge_call(cpu, target & 0xFFFFFF, site, kEntryJsr, nullptr);
}

// JSL at `site` to the 24-bit `target`.
inline uint32_t rk_jsl(CpuState *cpu, uint16_t site, uint32_t target, const RkVariants &callee) {
  uint16_t ret = (uint16_t)(site + 3);
  bus_write8(cpu, 0, cpu->s, cpu->pb);
  cpu->s--;
  bus_write8(cpu, 0, cpu->s, (uint8_t)(ret >> 8));
  cpu->s--;
  bus_write8(cpu, 0, cpu->s, (uint8_t)ret);
  cpu->s--;
  uint8_t old_pb = cpu->pb;
  cpu->pb = (uint8_t)(target >> 16);
  cpu->entry_kind = kEntryJsl;
  RecompFn fn = callee.v[rk_variant(cpu)];
  uint32_t r = fn ? fn(cpu) : bridge_call(cpu, target & 0xFFFFFF, site, kEntryJsl, nullptr);
  cpu->pb = old_pb;
  return r;
}

// `callee` is an RkCallee (a generated kCallee_BBAAAA in game code).
#define RK_JSR(site, callee) RK_CHECK_CALL(rk_jsr(cpu, (site), (callee).address, (callee).variants))
#define RK_JSL(site, callee) RK_CHECK_CALL(rk_jsl(cpu, (site), (callee).address, (callee).variants))
// A call that also opens the block of its return point (the JSR's address
// + 3, the JSL's + 4, in the routine's bank) with that block's cycle count.
#define RK_JSR_RET(site, callee, cycles) \
  RK_JSR(site, callee);                  \
  RK_BLOCK(rk_f_.site_bank | (uint16_t)((site) + 3), cycles)
#define RK_JSL_RET(site, callee, cycles) \
  RK_JSL(site, callee);                  \
  RK_BLOCK(rk_f_.site_bank | (uint16_t)((site) + 4), cycles)
// The same for a callee whose exit widths are not known: the width guard
// (above) runs between the return and the return point's block.
#define RK_JSL_RET_WIDTHS(site, callee, m, x, cycles)                       \
  RK_JSL(site, callee);                                                     \
  RK_WIDTH_GUARD(m, x, ((uint32_t)cpu->pb << 16) | (uint16_t)((site) + 4)); \
  RK_BLOCK(rk_f_.site_bank | (uint16_t)((site) + 4), cycles)
#define RK_JSR_RET_WIDTHS(site, callee, m, x, cycles)                       \
  RK_JSR(site, callee);                                                     \
  RK_WIDTH_GUARD(m, x, ((uint32_t)cpu->pb << 16) | (uint16_t)((site) + 3)); \
  RK_BLOCK(rk_f_.site_bank | (uint16_t)((site) + 3), cycles)
// JSR (addr,X) and other computed calls.
#define RK_JSR_COMPUTED(site, target24) RK_CHECK_CALL(dispatch_push_call(cpu, (target24), (site)))

// ---- Jumps ---------------------------------------------------------------------------

// Direct tail jump into `fn` (JMP/JML/BRA to a routine, or running on into
// the next routine). For a long jump pass the target bank; else -1.
inline uint32_t rk_tail(CpuState *cpu, const RkFrame *f, RecompFn fn, int bank) {
  cpu->entry_kind = f->entry_kind;
  if (bank >= 0) cpu->pb = (uint8_t)bank;
  recomp_latch_linkage(f->entry_s, f->entry_kind);
  uint32_t r = fn(cpu);
  rk_leave(f);
  return r >= 1 ? r - 1 : 0;
}
#define RK_JMP(fn) return rk_tail(cpu, &rk_f_, (fn), -1)
#define RK_JML(bank, fn) return rk_tail(cpu, &rk_f_, (fn), (bank))

// One known target of an indirect jump.
using RkTarget = RkCallee;

// Indirect tail jump (JMP (addr), JMP (addr,X), JML [addr]) to `target`
// (24-bit: bank already applied) given the targets the translation knows.
inline uint32_t rk_jmp_indirect(CpuState *cpu, const RkFrame *f, uint32_t target, uint32_t site, const RkTarget *known,
                                int count) {
  target &= 0xFFFFFF;
  for (int i = 0; i < count; i++) {
    if ((known[i].address & 0xFFFFFF) != target) continue;
    RecompFn fn = known[i].variants.v[rk_variant(cpu)];
    if (fn) {
      cpu->entry_kind = f->entry_kind;
      recomp_latch_linkage(f->entry_s, f->entry_kind);
      uint32_t r = fn(cpu);
      rk_leave(f);
      return r;
    }
    uint32_t r = bridge_enter(cpu, target, site, f->entry_s, f->entry_kind);
    rk_leave(f);
    return r;
  }
  rk_leave(f);
  return bridge_enter(cpu, target, site, f->entry_s, f->entry_kind);
}
#define RK_JMP_INDIRECT(target24, site, known, count) \
  return rk_jmp_indirect(cpu, &rk_f_, (target24), (site), (known), (count))

// The translation ends here: the interpreter carries on at `addr` (24-bit).
#define RK_UNCOVERED(addr)                                                     \
  do {                                                                         \
    rk_leave(&rk_f_);                                                          \
    return bridge_enter(cpu, (addr), (addr), rk_f_.entry_s, rk_f_.entry_kind); \
  } while (0)

// Hands the rest of this routine to the interpreter at `pc` (24-bit): used by
// variants that run only a prefix natively.
#define RK_HAND_OVER(pc) RK_UNCOVERED(pc)

// ---- Returns ---------------------------------------------------------------------------

// The rest of a return whose address is not the one the frame expects
// (kit.cpp): `e` is S before the pulls, `t` the address pulled.
uint32_t rk_return_rest(CpuState *cpu, const RkFrame *f, uint32_t site, int size, uint16_t e, uint32_t t);

// RTS (size 2) or RTL (size 3) at `site`. The common case, a balanced frame
// returning where its caller's call left, is inline; anything else goes on
// out of line with the bytes already pulled.
RK_INLINE uint32_t rk_return(CpuState *cpu, const RkFrame *f, uint32_t site, int size) {
  uint16_t e = cpu->s;
  uint8_t b[3];
  rk_stack_read(cpu, (uint16_t)(e + 1), size, b);
  cpu->s = (uint16_t)(e + size);
  uint8_t bank = size == 3 ? b[2] : cpu->pb;
  uint32_t t = ((uint32_t)bank << 16) | (uint16_t)((b[1] << 8 | b[0]) + 1);
  if (f->entry_kind == size && e == f->entry_s && f->has_expected && t == f->expected) {
    rk_leave(f);
    return 0;
  }
  return rk_return_rest(cpu, f, site, size, e, t);
}
#define RK_RTS(site) return rk_return(cpu, &rk_f_, (site), 2)
#define RK_RTL(site) return rk_return(cpu, &rk_f_, (site), 3)

inline uint32_t rk_rti(CpuState *cpu) {
  cpu->s++;
  cpu->p = bus_read8(cpu, 0, cpu->s);
  cpu_unpack_flags(cpu);
  cpu->s = (uint16_t)(cpu->s + (cpu->flag_e ? 2 : 3));
  recomp_leave();
  return 0;
}
#define RK_RTI() return rk_rti(cpu)
