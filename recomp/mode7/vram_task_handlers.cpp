// The VRAM task handlers: a timed script of transfer blocks, a single
// transfer record, two record lists paced by the frame's sprite-tile
// uploads and a record list that clears the score panel's wait flag at its
// end; and the append of one record of bank $A4 to the VRAM transfer
// queue that they share.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint8_t kDpQueueWrite = 0x48;      // the VRAM transfer queue's write offset (bank $7E)
constexpr uint32_t kQueueEntry = 0x7E0000;  // entry fields at $7E:X + 0 to + 8
constexpr uint16_t kRecordSize = 0x000B;
constexpr uint16_t kEntrySize = 0x000A;
constexpr uint16_t kPacedUploads = 0x0004;  // the paced lists wait from this many sprite-tile uploads
// AND #$FF00 with an 8-bit accumulator: AND #$00, then the high byte and
// ORA $02 read as SBC $9F:0205,X.
constexpr uint32_t kMisreadSbc = 0x9F0205;

// The record at $A4:Y (its word 0 already in $0002) into the queue entry
// at $7E:X, from the entry's word +2 on; the AND's high byte is where an
// 8-bit accumulator hands over, at `and_pc` + 6.
#define RECORD_COPY(and_pc)                                                   \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));                                  \
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueEntry + 2));                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));                                  \
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueEntry + 4));                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0006));                                  \
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueEntry + 6));                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0007));                                  \
  rk_and_imm(cpu, 0xFF00);                                                  \
  if (cpu->flag_m) {                                                        \
    rk_sbc_at(cpu, rk_ea_longx(cpu, kMisreadSbc));                          \
    RK_HAND_OVER((and_pc) + 6);                                             \
  }                                                                         \
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpRecordHead));                             \
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueEntry));                            \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0009));                                  \
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueEntry + 8))

// $A4:B8D4, the lists' shared step: the index past the record's word, then
// on into the append $A4:B8D8 with A = the record.
#define LIST_APPEND()                                   \
  RK_BLOCK(0x24B8D4, 7 + 7);                            \
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotIndex));           \
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotIndex));           \
  RK_JMP_CALLEE(kCallee_A4B8D8, 0xA4B8D8)

// The return of the append at $A4:B910, where the paced lists also return.
#define APPEND_RTL()       \
  RK_BLOCK(0x24B910, 6);   \
  RK_RTL(0xB910)

uint32_t script(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B837, 5 + 2);
  for (;;) {
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotDelay));
    if (!cpu->flag_z) {
      RK_BLOCK(0x24B83B, 8 + 6);
      rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotDelay));
      RK_RTL(0xB83D);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B83E, 5 + 4 + 2 + 5 + 5);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotParam));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpTaskData));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotDelay));
    for (;;) {
      RK_BLOCK(0x24B848, 8 + 8 + 5 + 6 + 2);
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
      rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, kDpTaskData));
      if (!cpu->flag_z) break;
      // A pass has ended: again from the first block while the word at
      // P+2 has bit 15 set or is not below the pass count.
      rk_branch_taken(cpu);
      RK_BLOCK(0x24B898, 8 + 6 + 3);
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotPasses));
      rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
      rk_ldy(cpu, 0x0002);
      if (cpu->flag_x) RK_HAND_OVER(0xA4B89E);  // LDY #$02: the immediate's high byte
      rk_lda_at(cpu, rk_ea_dpindy(cpu, kDpTaskData));
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(0x24B8A3, 5 + 2);
      rk_cmp_at(cpu, rk_ea_dpx(cpu, kSlotPasses));
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(0x24B8A7, 3);
      RK_JMP_CALLEE(kCallee_A4B7E2, 0xA4B7E2);
    }
    RK_BLOCK(0x24B852, 2 + 4);
    rk_tay(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpQueueWrite));
    for (;;) {
      RK_BLOCK(0x24B855, 5 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
      if (cpu->flag_z) break;
      RK_BLOCK(0x24B85A, 4 + 3 * (5 + 6) + 5 + 3 + 3 + 6 + 5 + 6 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 2 + 3);
      rk_sta_at(cpu, rk_ea_dp(cpu, kDpRecordHead));
      RECORD_COPY(0xA4B874);
      rk_tya(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
      rk_tay(cpu);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kEntrySize));
      rk_tax(cpu);
      rk_branch_taken(cpu);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B892, 4 + 4 + 3);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpQueueWrite));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpTaskSlot));
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B837, 5 + 2);  // step again: the delay just loaded decides
  }
}

uint32_t single(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B8AA, 5 + 4 + 8);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotParam));
  rk_phx(cpu);
  RK_JSL_RET(0xB8AD, kCallee_A4B8D8, 5 + 3);
  rk_plx(cpu);
  RK_JMP_CALLEE(kCallee_A4B7E2, 0xA4B7E2);
}

// $A4:B8B5 and $A4:B8BF: LDA $11E0; CMP #$0004; BCS to the append's RTL;
// the first branches on to $A4:B8C7, the second runs into it.
uint32_t paced(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, kPacedUploads);
  if (cpu->flag_m) RK_HAND_OVER(0xA40000 | ((entry + 5) & 0xFFFF));  // CMP #$04: the immediate's high byte
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    APPEND_RTL();
  }
  if (entry == 0x24B8B5) {
    RK_BLOCK(0x24B8BD, 3);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B8C7, 5 + 4 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotParam));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTaskData));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kDpTaskData));
  if (cpu->flag_z) {
    RK_BLOCK(0x24B8D1, 3);
    RK_JMP_CALLEE(kCallee_A4B7E2, 0xA4B7E2);
  }
  rk_branch_taken(cpu);
  LIST_APPEND();
}

uint32_t append(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B8D8, 4 + 2 + 5 + 4 + 3 * (5 + 6) + 5 + 3 + 3 + 6 + 5 + 6 + 2 + 2 + 3 + 2 + 4);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpQueueWrite));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRecordHead));
  RECORD_COPY(0xA4B8F8);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kEntrySize));
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpQueueWrite));
  APPEND_RTL();
}

uint32_t flagged(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B911, 5 + 4 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotParam));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTaskData));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotIndex));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kDpTaskData));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    LIST_APPEND();
  }
  RK_BLOCK(0x24B91B, 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelWait));
  RK_JMP_CALLEE(kCallee_A4B7E2, 0xA4B7E2);
}

}  // namespace

// $A4:B837: the transfer script: one block of the script every delay
// period, again from the first block while the script repeats.
RECOMP_ROUTINE(bank_24_B837_M0X0) { return script(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B837_M1X1) { return script(cpu, __func__); }
// $A4:B8AA: queue the one record that the parameter names; the task ends.
RECOMP_ROUTINE(bank_24_B8AA_M0X0) { return single(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B8AA_M1X1) { return single(cpu, __func__); }
// $A4:B8B5: the paced record list.
RECOMP_ROUTINE(bank_24_B8B5_M0X0) { return paced(cpu, __func__, 0x24B8B5); }
RECOMP_ROUTINE(bank_24_B8B5_M1X1) { return paced(cpu, __func__, 0x24B8B5); }
// $A4:B8BF: the same paced record list, run into it.
RECOMP_ROUTINE(bank_24_B8BF_M0X0) { return paced(cpu, __func__, 0x24B8BF); }
RECOMP_ROUTINE(bank_24_B8BF_M1X1) { return paced(cpu, __func__, 0x24B8BF); }
// $A4:B8D8: append the record at $A4:A to the VRAM transfer queue.
RECOMP_ROUTINE(CODE_A4B8D8_M0X0) { return append(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B8D8_M1X1) { return append(cpu, __func__); }
// $A4:B911: the record list whose end releases the score panel.
RECOMP_ROUTINE(bank_24_B911_M0X0) { return flagged(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B911_M1X1) { return flagged(cpu, __func__); }
