// The three VRAM task slots: starting a task from a two-word descriptor of
// bank $A4 (into a named slot, into it only when free, or into the first
// free one), clearing a slot, the runner that the vertical-blank routine
// calls once a frame and the dispatch to a task's handler through the
// handler table $A4:B82B.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint16_t kTaskBankWord = 0xA400;  // PEA: DB := $A4
// The 8-bit readings' misread operands: LDX #$70 followed by the high
// byte $1E as ASL abs,X over the next two bytes.
constexpr uint16_t kFreeSlotShift = 0xD622;  // ...of JSL $A4:B7D6
constexpr uint16_t kRunnerShift = 0xFC86;    // ...of STX $FC
constexpr uint8_t kDpMisreadPointer = 0xA4;  // LDA [$A4],Y: the JSL's last two bytes

// PHB; PEA $A400; PLB; PLB.
inline void task_bank_in(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, kTaskBankWord);
  rk_plb(cpu);
  rk_plb(cpu);
}

// The start's common tail from $A4:B7BE: clear the slot, copy the
// descriptor's two words, PLB; LDA #$0000; RTL. With an 8-bit accumulator
// the load's high byte is where the interpreter goes on.
#define START_FILL()                                            \
  RK_BLOCK(0x24B7BE, 8);                                        \
  RK_JSL_RET(0xB7BE, kCallee_A4B7E2, 5 + 5 + 5 + 5 + 4 + 3);    \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                      \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotHandler));                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));                      \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotParam));                   \
  rk_plb(cpu);                                                  \
  rk_lda(cpu, 0x0000);                                          \
  if (cpu->flag_m) RK_HAND_OVER(0xA4B7CF);                      \
  RK_RTL(0xB7D0)

// The refused start's RTL at $A4:B7D5, also the busy return of $A4:B7D6.
#define BUSY_RTL()         \
  RK_BLOCK(0x24B7D5, 6);   \
  RK_RTL(0xB7D5)

uint32_t free_slot(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B794, 3);
  rk_ldx(cpu, kFirstTaskSlot);
  if (cpu->flag_x) {
    // LDX #$70; ASL $D622,X; LDA [$A4],Y; BEQ; TXA; CLC; ADC #$10, up to
    // the immediate's high byte.
    rk_asl_at(cpu, rk_ea_absx(cpu, kFreeSlotShift));
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kDpMisreadPointer));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24B7AB, 6);
      RK_RTL(0xB7AB);
    }
    RK_BLOCK(0x24B79D, 2 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTaskSlotSize));
    RK_HAND_OVER(0xA4B7A1);
  }
  for (;;) {
    RK_BLOCK(0x24B797, 8);
    RK_JSL_RET(0xB797, kCallee_A4B7D6, 2);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24B7AB, 6);
      RK_RTL(0xB7AB);
    }
    RK_BLOCK(0x24B79D, 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTaskSlotSize));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kTaskSlotsEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B7A8, 3);
  rk_lda(cpu, 0x0001);
  RK_BLOCK(0x24B7AB, 6);
  RK_RTL(0xB7AB);
}

uint32_t start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B7AF, 3 + 5 + 4 + 4 + 5 + 2);
  task_bank_in(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B7BA, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHandler));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24B7D1, 4 + 3);
      rk_plb(cpu);
      rk_lda(cpu, 0x0001);
      if (cpu->flag_m) RK_HAND_OVER(0xA4B7D4);
      BUSY_RTL();
    }
  } else {
    rk_branch_taken(cpu);
  }
  START_FILL();
}

uint32_t start_if_free(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B7D6, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHandler));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    BUSY_RTL();
  }
  RK_BLOCK(0x24B7DA, 3 + 5 + 4 + 4 + 3);
  task_bank_in(cpu);
  rk_branch_taken(cpu);
  START_FILL();
}

uint32_t clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B7E2, 8 * 6 + 6);
  for (uint8_t field = 0; field < kTaskSlotSize; field += 2) rk_stz_at(cpu, rk_ea_dpx(cpu, field));
  RK_RTL(0xB7F2);
}

// `m`, `x`: the widths the variant's reading is written for.
uint32_t runner(CpuState *cpu, const char *name, uint8_t m, uint8_t x) {
  RK_ENTER_AS(name, 0x24B7F3, 3 + 5 + 4 + 4 + 3);
  task_bank_in(cpu);
  rk_ldx(cpu, kFirstTaskSlot);
  bool first = true;
  for (;;) {
    if (first && cpu->flag_x) {
      // LDX #$70: its high byte and STX $FC read as ASL $FC86,X.
      rk_asl_at(cpu, rk_ea_absx(cpu, kRunnerShift));
    } else {
      RK_BLOCK(0x24B7FC, 4 + 5 + 2);
      rk_stx_at(cpu, rk_ea_dp(cpu, kDpTaskSlot));
    }
    first = false;
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHandler));
    bool run = false;
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x24B802, 2);
      if (!cpu->flag_n) {
        rk_branch_taken(cpu);
        run = true;
      } else {
        RK_BLOCK(0x24B804, 5 + 2);
        rk_ldy_at(cpu, rk_ea_abs(cpu, kPauseWord));
        if (!cpu->flag_z) {
          rk_branch_taken(cpu);
        } else {
          RK_BLOCK(0x24B809, 2 + 2);
          rk_asl_a(cpu);  // bit 15 off
          rk_lsr_a(cpu);
          run = true;
        }
      }
    }
    if (run) {
      RK_BLOCK(0x24B80B, 8);
      RK_JSL(0xB80B, kCallee_A4B81D);
      RK_WIDTH_GUARD(m, x, 0xA4B80F);  // a handler the interpreter ran may leave other widths
    }
    RK_BLOCK(0x24B80F, 4 + 2 + 3 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpTaskSlot));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTaskSlotSize));
    if (cpu->flag_m) RK_HAND_OVER(0xA4B814);  // ADC #$10: the immediate's high byte
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kTaskSlotsEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B81B, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xB81C);
}

uint32_t dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B81D, 2 + 4 + 2 + 2 + 5 + 5 + 4 + 5);
  rk_dec_a(cpu);
  rk_table_entry(cpu, kTaskHandlerTable, kDpTaskData);
  static const RkTarget kHandlers[] = {kCallee_A4B837, kCallee_A4B8AA, kCallee_A4B8B5, kCallee_A4B8BF,
                                       kCallee_A4B911};
  const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24B828, kHandlers, 5);
}

}  // namespace

// $A4:B794: start the descriptor at $A4:Y in the first free slot.
RECOMP_ROUTINE(CODE_A4B794_M0X0) { return free_slot(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B794_M1X1) { return free_slot(cpu, __func__); }
// $A4:B7AF: start the descriptor at $A4:Y in the slot at X unless busy.
RECOMP_ROUTINE(CODE_A4B7AF_M0X0) { return start(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B7AF_M1X1) { return start(cpu, __func__); }
// $A4:B7D6: the same, only into a free slot.
RECOMP_ROUTINE(CODE_A4B7D6_M0X0) { return start_if_free(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B7D6_M1X1) { return start_if_free(cpu, __func__); }
// $A4:B7E2: zero the slot at X.
RECOMP_ROUTINE(CODE_A4B7E2_M0X0) { return clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B7E2_M1X1) { return clear(cpu, __func__); }
// $A4:B7F3: run the tasks of the three slots once this frame.
RECOMP_ROUTINE(CODE_A4B7F3_M0X0) { return runner(cpu, __func__, 0, 0); }
RECOMP_ROUTINE(CODE_A4B7F3_M1X1) { return runner(cpu, __func__, 1, 1); }
// $A4:B81D: enter the handler that the table names for the number in A.
RECOMP_ROUTINE(CODE_A4B81D_M0X0) { return dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B81D_M1X1) { return dispatch(cpu, __func__); }
