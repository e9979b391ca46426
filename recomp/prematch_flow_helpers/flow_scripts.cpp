// The flow script list: nine players in bank $7F, each stepping one script
// (a delay word, then effect entries of bank $A4 up to a 0 word) through
// the three effect task slots. The clear frees all nine, the two starts
// set records 0-8 (after the caption of $19A2) or 0-4 to their scripts,
// and one runner pass steps every record whose wait is over and lowers the
// others' waits. The scripts are read through the caller's data bank at
// every pass. A script whose first entry word is 0 keeps the pass going
// round its end word, as the game's does (the watchdog bounds the frame).
//
// With 8-bit registers the 16-bit immediates read short: the clear runs on
// into the nine starts, the starts read their LDA as long SBCs, and the
// record start and the runners hand over after their first instructions.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

using namespace flow_scripts;
using namespace flow_helpers_dp;

namespace {

// One start: the record's X and its script, the JSR's address.
struct ScriptStart {
  uint16_t record, script, call;
};
constexpr ScriptStart kNineStarts[9] = {
    {0xFF00, 0xE99F, 0xB8FD}, {0xFF06, 0xE9AB, 0xB906}, {0xFF0C, 0xE9B7, 0xB90F},
    {0xFF12, 0xE9C3, 0xB918}, {0xFF18, 0xE9CF, 0xB921}, {0xFF1E, 0xE9DB, 0xB92A},
    {0xFF24, 0xE9E7, 0xB933}, {0xFF2A, 0xE9F1, 0xB93C}, {0xFF30, 0xE9FB, 0xB945},
};
constexpr ScriptStart kFiveStarts[5] = {
    {0xFF00, 0xAA03, 0xB94F}, {0xFF06, 0xAA0F, 0xB958}, {0xFF0C, 0xAA29, 0xB961},
    {0xFF12, 0xAA33, 0xB96A}, {0xFF18, 0xAA53, 0xB973},
};

// LDX #record, LDA #script (3 + 3 bytes). With an 8-bit index LDX takes
// one byte, and the rest reads as SBC $qq:ppA9,X, the script's high and
// low bytes as the operand's bank and middle byte.
void start_operands(CpuState *cpu, const ScriptStart &s) {
  rk_ldx(cpu, s.record);
  if (cpu->flag_x) rk_sbc_at(cpu, rk_ea_longx(cpu, (uint32_t)s.script << 8 | 0xA9));
  else rk_lda(cpu, s.script);
}

// $83:B8E1 body: the 27 words $7F:FF00-$7F:FF35 cleared. With an 8-bit
// index LDX #$00 reads short: SBC $00:00A9,X, one byte stored at $7F:0000,
// INX twice, CPX #$36, SBC $6B:F590,X, and on into the nine starts.
uint32_t list_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B8E1, 3 + 3);
  rk_ldx(cpu, kFlowScriptFirst);
  if (cpu->flag_x) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x0000A9));
    rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x36);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x6BF590));
    RK_JMP_CALLEE(kCallee_83B8F3, 0x83B8F3);  // runs on into $83:B8F3
  }
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x03B8E7, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kFlowScriptEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);  // BCC $B8E7
  }
  RK_BLOCK(0x03B8F2, 6);
  RK_RTL(0x03B8F2);
}

// $83:B8F3 body: the caption of $19A2 queued, then records 0-8 started.
uint32_t start_nine(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B8F3, 8);
  RK_JSL_RET(0xB8F3, kCallee_A4A974, 3 + 3 + 6);
  for (const ScriptStart &s : kNineStarts) {
    start_operands(cpu, s);
    RK_JSR_RET(s.call, kCallee_83BEE3, 3 + 3 + 6);
  }
  RK_RTL(0x03B948);
}

// $83:B949 body: records 0-4 started; records 5-8 stay as they are.
uint32_t start_five(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B949, 3 + 3 + 6);
  for (const ScriptStart &s : kFiveStarts) {
    start_operands(cpu, s);
    RK_JSR_RET(s.call, kCallee_83BEE3, 3 + 3 + 6);
  }
  RK_RTL(0x03B976);
}

// $83:BEE3 body: A = the script, X = the record: pointer set, offset and
// wait cleared. With an 8-bit accumulator the pointer takes one byte and
// LDA #$00 reads short: the interpreter goes on at $83:BEE9.
uint32_t record_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BEE3, 6 + 3 + 6 + 6 + 6);
  rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptPointer));
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83BEE9);
  rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptOffset));
  rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
  RK_RTS(0x03BEF2);
}

// $83:BE71 and $83:BE1A body: one pass over the records from $FF00 up to
// `end`. The two runners are the same bytes at `entry`; the sites below
// are offsets from it. A record waiting has its wait lowered; a free one
// is passed over; any other takes its next script word (back to offset 2
// at the end word) and offers that entry to the task slots: when a slot
// takes it, the wait is loaded from the script's delay word and lowered at
// once. With an 8-bit index LDX #$00 reads short, and the wait's load and
// branch read as SBC $00:00BF,X and ADC $BF:32D0,X: the interpreter goes
// on at the script pointer's load.
uint32_t runner(CpuState *cpu, const char *name, uint16_t entry, uint16_t end) {
  const uint32_t bank = 0x030000;
  RK_ENTER_AS(name, bank | entry, 3);
  rk_ldx(cpu, kFlowScriptFirst);
  if (cpu->flag_x) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x0000BF));
    rk_adc_at(cpu, rk_ea_longx(cpu, 0xBF32D0));
    RK_HAND_OVER(0x830000 | (uint16_t)(entry + 0x0A));
  }
  for (;;) {
    RK_BLOCK(bank | (uint16_t)(entry + 0x03), 6 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
    bool lower = true;
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // BNE: the wait lowered
    } else {
      RK_BLOCK(bank | (uint16_t)(entry + 0x09), 6 + 2);
      rk_lda_at(cpu, rk_ea_longx(cpu, kFlowScriptPointer));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);  // BEQ: a free record
        lower = false;
      } else {
        RK_BLOCK(bank | (uint16_t)(entry + 0x0F), 4);
        rk_sta_at(cpu, rk_ea_dp(cpu, kScriptHead));
        for (;;) {
          RK_BLOCK(bank | (uint16_t)(entry + 0x11), 6 + 2 + 3 + 6 + 2 + 6 + 2);
          rk_lda_at(cpu, rk_ea_longx(cpu, kFlowScriptOffset));
          rk_clc(cpu);
          rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
          rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptOffset));
          rk_tay(cpu);
          rk_lda_at(cpu, rk_ea_dpindy(cpu, kScriptHead));
          if (!cpu->flag_z) {
            rk_branch_taken(cpu);  // BNE: an entry
            break;
          }
          RK_BLOCK(bank | (uint16_t)(entry + 0x22), 3 + 6 + 3);  // the end word: back to offset 2
          rk_lda(cpu, 0x0000);
          rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptOffset));
          rk_branch_taken(cpu);  // BRA
        }
        RK_BLOCK(bank | (uint16_t)(entry + 0x2F), 2 + 6);
        rk_tay(cpu);
        RK_JSR_RET((uint16_t)(entry + 0x30), kCallee_83BEC4, 2);
        if (!cpu->flag_z) {
          rk_branch_taken(cpu);  // BNE: no slot took it
          lower = false;
        } else {
          RK_BLOCK(bank | (uint16_t)(entry + 0x35), 6 + 6);
          rk_lda_at(cpu, rk_ea_dpind(cpu, kScriptHead));
          rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
        }
      }
    }
    if (lower) {
      RK_BLOCK(bank | (uint16_t)(entry + 0x3B), 2 + 6 + 3 + 6);
      rk_sec(cpu);
      rk_lda_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0001));
      rk_sta_at(cpu, rk_ea_longx(cpu, kFlowScriptWait));
    }
    RK_BLOCK(bank | (uint16_t)(entry + 0x47), 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFlowScriptStride));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, end);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);  // BCC: the next record
  }
  RK_BLOCK(bank | (uint16_t)(entry + 0x52), 6);
  RK_RTS(bank | (uint16_t)(entry + 0x52));
}

// $83:BE6D body: the long entry of the nine-record runner.
uint32_t nine_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BE6D, 6);
  RK_JSR_RET(0xBE6D, kCallee_83BE71, 6);
  RK_RTL(0x03BE70);
}

// $83:BE16 body: the long entry of the five-record runner.
uint32_t five_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BE16, 6);
  RK_JSR_RET(0xBE16, kCallee_83BE1A, 6);
  RK_RTL(0x03BE19);
}

}  // namespace

// $83:B8E1: frees all nine flow script records.
RECOMP_ROUTINE(CODE_83B8E1_M0X0) { return list_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B8E1_M1X1) { return list_clear(cpu, __func__); }
// $83:B8F3: queues the caption of $19A2 and starts records 0-8.
RECOMP_ROUTINE(CODE_83B8F3_M0X0) { return start_nine(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B8F3_M1X1) { return start_nine(cpu, __func__); }
// $83:B949: starts records 0-4.
RECOMP_ROUTINE(CODE_83B949_M0X0) { return start_five(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B949_M1X1) { return start_five(cpu, __func__); }
// $83:BE16: one pass of the five-record runner, entered by JSL.
RECOMP_ROUTINE(CODE_83BE16_M0X0) { return five_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_83BE16_M1X1) { return five_long(cpu, __func__); }
// $83:BE1A: one pass over records 0-4.
RECOMP_ROUTINE(bank_03_BE1A_M0X0) { return runner(cpu, __func__, 0xBE1A, kFlowScriptEndFive); }
RECOMP_ROUTINE(bank_03_BE1A_M1X1) { return runner(cpu, __func__, 0xBE1A, kFlowScriptEndFive); }
// $83:BE6D: one pass of the nine-record runner, entered by JSL.
RECOMP_ROUTINE(CODE_83BE6D_M0X0) { return nine_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_83BE6D_M1X1) { return nine_long(cpu, __func__); }
// $83:BE71: one pass over records 0-8.
RECOMP_ROUTINE(bank_03_BE71_M0X0) { return runner(cpu, __func__, 0xBE71, kFlowScriptEnd); }
RECOMP_ROUTINE(bank_03_BE71_M1X1) { return runner(cpu, __func__, 0xBE71, kFlowScriptEnd); }
// $83:BEE3: starts the record X with the script A.
RECOMP_ROUTINE(bank_03_BEE3_M0X0) { return record_start(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BEE3_M1X1) { return record_start(cpu, __func__); }
// $83:BEF3: the low three bits of the streamer position; the interpreter
// runs the rest.
RECOMP_ROUTINE(CODE_83BEF3_M1X1) {
  RK_ENTER(0x03BEF3, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(scene_objects::kScrollPosition));
  rk_and_imm(cpu, 0x0007);
  RK_HAND_OVER(0x83BEF9);
}
