// The screen-task yield: a task records where it goes on (the resume point,
// its own caller's return address plus 2), the kind of yield and the flag
// that it yielded; the long forms also leave the continuation routine's
// long address in the task's direct page. Continuing the task is the
// interpreted code's. Entered with 8-bit registers the entries read their
// 16-bit immediates short and hand over to the interpreter where the
// immediate's $00 high byte stands.
#include "recomp/common/kit_extra.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// Direct-page pointer the $85:862E opening reads through.
constexpr uint8_t kDpStringPointer = 0xB5;
// The byte that the 8-bit reading of the continuation stores X into.
constexpr uint8_t kDpContinuationByteX = 0x85;

// LDX #kind with 8-bit index registers, then the interpreter at the
// immediate's high byte.
uint32_t kind_stub(CpuState *cpu, const char *name, uint32_t entry, uint8_t kind) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 2 + 8);
  rk_ldx(cpu, kind);
  RK_HAND_OVER(entry + 2);
}

// $85:869E: X := 2 and the yield body $85:865A.
uint32_t yield_kind2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05869E, 3 + 3);
  rk_ldx(cpu, 0x0002);
  if (cpu->flag_x) RK_HAND_OVER(0x8586A0);  // LDX #$02, then the operand's $00
  rk_branch_taken(cpu);                     // BRA $865A
  RK_BLOCK(0x05865A, 5 + 2 + 2 + 5 + 5 + 5 + 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_sr(cpu, 3));         // the caller's return address
  rk_lda(cpu, (uint16_t)(rk_am(cpu) + 1));  // INC A
  rk_lda(cpu, (uint16_t)(rk_am(cpu) + 1));  // INC A
  rk_sta_at(cpu, rk_ea_abs(cpu, kTaskResumePoint));
  rk_lda_at(cpu, rk_ea_sr(cpu, 5));  // its bank and the byte above
  rk_sta_at(cpu, rk_ea_abs(cpu, kTaskResumeBank));
  rk_stx_at(cpu, rk_ea_abs(cpu, kTaskYieldKind));
  rk_lda(cpu, kScreenFlagYielded);
  const RkEa flags = rk_ea_abs(cpu, kScreenFlags);  // TSB $1406
  if (cpu->flag_m) rk_wr8(cpu, flags, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, flags)));
  else rk_wr16_rmw(cpu, flags, rk_tsb16(cpu, cpu->a, rk_rd16(cpu, flags)));
  RK_RTS(0x866F);
}

// $85:867C / $85:8693 with 8-bit registers: LDA #lo; STX $85; SEC; LDA #$85,
// then the interpreter at the bank word's $00.
#define CONTINUATION_M1(lo, resume)                    \
  rk_lda(cpu, (lo));                                   \
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpContinuationByteX)); \
  rk_sec(cpu);                                         \
  rk_lda(cpu, 0x85);                                   \
  RK_HAND_OVER(resume)

// $85:86A8 / $85:86AD / $85:86B2 / $85:86B7: JSR to the yield of the kind,
// BRA to the continuation store $85:867C ($85:86DD) or $85:8693 ($85:86D7).
// Natively only $85:86A8 stores the whole pointer and returns; with an
// 8-bit accumulator every form hands over inside its continuation store.
uint32_t long_form(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &yield, bool to_dd) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET_WIDTHS(entry, yield, m, x, 3);
  rk_branch_taken(cpu);  // BRA to the continuation store
  if (!to_dd) {
    RK_BLOCK(0x058693, 2 + 3 + 2 + 2);
    CONTINUATION_M1(0xD7, 0x85869A);
  }
  if (cpu->flag_m) {
    RK_BLOCK(0x05867C, 2 + 3 + 2 + 2);
    CONTINUATION_M1(0xDD, 0x858683);
  }
  RK_BLOCK(0x05867C, 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, 0x86DD);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTaskDpContinuation));
  rk_lda(cpu, 0x0085);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTaskDpContinuationBank));
  RK_RTL(0x8686);
}

// $85:862E with 8-bit registers: LDX #$A0; ORA ($B5),Y, then the
// interpreter.
uint32_t opening_862e(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05862E, 2 + 5 + 8);
  rk_ldx(cpu, 0x00A0);
  rk_ora_at(cpu, rk_ea_dpindy(cpu, kDpStringPointer));
  RK_HAND_OVER(0x858632);
}

}  // namespace

// $85:862E: opening of a routine the interpreter finishes.
RECOMP_ROUTINE(CODE_85862E_M1X1) { return opening_862e(cpu, __func__); }

// $85:8670 / $85:8687: yields of kind 1 (the interpreter runs them).
RECOMP_ROUTINE(CODE_858670_M1X1) { return kind_stub(cpu, __func__, 0x858670, 1); }
RECOMP_ROUTINE(CODE_858687_M1X1) { return kind_stub(cpu, __func__, 0x858687, 1); }

// $85:869E: yield of kind 2: record the caller's caller as the resume point.
RECOMP_ROUTINE(bank_05_869E_M0X0) { return yield_kind2(cpu, __func__); }
RECOMP_ROUTINE(bank_05_869E_M0X1) { return yield_kind2(cpu, __func__); }
RECOMP_ROUTINE(bank_05_869E_M1X1) { return yield_kind2(cpu, __func__); }

// $85:86A3: yield of kind 3 (the interpreter runs it).
RECOMP_ROUTINE(bank_05_86A3_M1X1) { return kind_stub(cpu, __func__, 0x8586A3, 3); }

// $85:86A8: long yield of kind 2 with the continuation $85:86DD.
RECOMP_ROUTINE(CODE_8586A8_M0X0) { return long_form(cpu, __func__, 0x86A8, kCallee_85869E, true); }
RECOMP_ROUTINE(CODE_8586A8_M0X1) { return long_form(cpu, __func__, 0x86A8, kCallee_85869E, true); }
RECOMP_ROUTINE(CODE_8586A8_M1X1) { return long_form(cpu, __func__, 0x86A8, kCallee_85869E, true); }
// $85:86AD: long yield of kind 2 with the continuation $85:86D7.
RECOMP_ROUTINE(CODE_8586AD_M1X1) { return long_form(cpu, __func__, 0x86AD, kCallee_85869E, false); }
// $85:86B2: long yield of kind 3 with the continuation $85:86DD.
RECOMP_ROUTINE(CODE_8586B2_M1X1) { return long_form(cpu, __func__, 0x86B2, kCallee_8586A3, true); }
// $85:86B7: long yield of kind 3 with the continuation $85:86D7.
RECOMP_ROUTINE(CODE_8586B7_M1X1) { return long_form(cpu, __func__, 0x86B7, kCallee_8586A3, false); }

// $85:86BC / $85:86C3: yields of kinds 3 and 2 (the interpreter runs them).
RECOMP_ROUTINE(CODE_8586BC_M1X1) { return kind_stub(cpu, __func__, 0x8586BC, 3); }
RECOMP_ROUTINE(CODE_8586C3_M1X1) { return kind_stub(cpu, __func__, 0x8586C3, 2); }
