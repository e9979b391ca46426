// The two submode machines of bank $A4 and their steps, with 8-bit
// registers: $A4:A123 runs the screen set-up, a step the cartridge
// finishes or a bare return; $A4:A139 runs the two count-downs on $19A4 and
// the step that waits for a new press with bit 7 set. Beside them: the
// routine the three steps call first ($A4:A1E6, which the cartridge
// finishes), the entries that load A before the cartridge goes on, and the
// upload of the sound data block that $A4:E935 names.
#include "recomp/ball_line_and_screens/mode_steps_wram.h"
#include "recomp/common/kit_extra.h"

namespace {

constexpr uint32_t kScreenStepTable = 0xA4A133;  // 3 words: the steps of $A4:A123 in bank $A4
constexpr uint32_t kCountStepTable = 0xA4A149;   // 3 words: the steps of $A4:A139
constexpr uint16_t kBlockNumbers = 0xE935;       // data bank: a sound data block per doubled index

// The steps each table names, in the order the game's tables hold them: the
// jump enters the step's variant for the flags at the jump; any other word
// (a patched table, a submode past 2, the 8-bit store's stale high byte at
// $0001) runs in the interpreter.
const RkTarget kScreenSteps[] = {kCallee_A4A14F, kCallee_A4A19D, kCallee_A4A240};
const RkTarget kCountSteps[] = {kCallee_A4A201, kCallee_A4A20D, kCallee_A4A241};
constexpr int kStepCount = 3;

// The machines' body: A := the submode, X kept, its table entry stored at
// $00 and the jump through $00:0000. At 8 bits one byte of the entry is
// stored and the jump takes $0001 as it stands.
uint32_t submode_dispatch(CpuState *cpu, const char *name, uint32_t entry, uint32_t jump_site, uint32_t table,
                          const RkTarget *steps) {
  RK_ENTER_AS(name, entry, 4 + 3 + 2 + 2 + 5 + 4 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, table, kScratchVector);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, jump_site, steps, kStepCount);
}

}  // namespace

// $A4:A123: the screen machine's step for the submode.
RECOMP_ROUTINE(CODE_A4A123_M1X1) {
  return submode_dispatch(cpu, __func__, 0x24A123, 0x24A130, kScreenStepTable, kScreenSteps);
}

// $A4:A139: the count machine's step for the submode.
RECOMP_ROUTINE(CODE_A4A139_M1X1) {
  return submode_dispatch(cpu, __func__, 0x24A139, 0x24A146, kCountStepTable, kCountSteps);
}

// $A4:A14F: the screen set-up: screen off, VRAM $0800-$0BFF cleared, NMI on;
// $1D32 and $19A8 cleared; A := the byte $1406. Returns by RTS whichever way
// its machine was entered.
RECOMP_ROUTINE(bank_24_A14F_M1X1) {
  RK_ENTER(0x24A14F, 8);
  RK_JSL_RET(0xA14F, kCallee_8082E0, 8);
  RK_JSL(0xA153, kCallee_809FD2);
  // The fill leaves 16-bit index registers, which the bytes up to the RTS
  // read alike; an accumulator it left 16-bit reads LDA #$00 otherwise.
  if ((cpu->flag_m & 1) != 1) RK_HAND_OVER(0xA4A157);
  RK_BLOCK(0x24A157, 8);
  RK_JSL_RET(0xA157, kCallee_808217, 2 + 4 + 4 + 4 + 6);
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSoundLoadedMusic));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPage));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  RK_RTS(0xA166);
}

// $A4:A19D: A := $10, then the cartridge's code.
RECOMP_ROUTINE(bank_24_A19D_M1X1) {
  RK_ENTER(0x24A19D, 2);
  rk_lda(cpu, 0x10);
  RK_HAND_OVER(0xA4A19F);
}

// $A4:A1E6: X := $42 and BIT $0BA0, then the cartridge's code, which
// returns to the step that called it.
RECOMP_ROUTINE(bank_24_A1E6_M1X1) {
  RK_ENTER(0x24A1E6, 2 + 4);
  rk_ldx(cpu, 0x42);
  rk_bit_at(cpu, rk_ea_abs(cpu, present_objects::kAwayTeamSprite));
  RK_HAND_OVER(0xA4A1EB);
}

// $A4:A201: the first count-down: $19A4 lowered; once it goes negative the
// next submode.
RECOMP_ROUTINE(bank_24_A201_M1X1) {
  RK_ENTER(0x24A201, 6);
  // The bytes after the call hold no immediate: they run at the widths the
  // cartridge's code comes back with.
  RK_JSR_RET(0xA201, kCallee_A4A1E6, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kStepCountdown));
  if (cpu->flag_n) {
    RK_BLOCK(0x24A209, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A20C, 6);
  RK_RTL(0xA20C);
}

// $A4:A20D: the waiting step: on a new press with bit 7 set, the pressed
// bits cleared in $0089; else Y := $0B and the cartridge's code from
// $A4:A1EB.
RECOMP_ROUTINE(bank_24_A20D_M1X1) {
  RK_ENTER(0x24A20D, 6);
  RK_JSR(0xA20D, kCallee_A4A1E6);
  // LDY #$0B on the branch reads otherwise with 16-bit index registers.
  if ((cpu->flag_x & 1) != 1) RK_HAND_OVER(0xA4A210);
  RK_BLOCK(0x24A210, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A1E7, 2 + 2);  // WDM over the BIT's opcode, LDY from its operand
    rk_ldy(cpu, 0x0B);
    RK_HAND_OVER(0xA4A1EB);
  }
  RK_BLOCK(0x24A215, 6 + 6);
  rk_trb_at(cpu, rk_ea_abs(cpu, kWaitKeyBits));
  RK_RTL(0xA218);
}

// $A4:A240: returns (also the second count-down's return).
RECOMP_ROUTINE(bank_24_A240_M1X1) {
  RK_ENTER(0x24A240, 6);
  RK_RTL(0xA240);
}

// $A4:A241: the second count-down: $19A4 lowered; once it goes negative the
// low byte of $0074 := the byte $19A8.
RECOMP_ROUTINE(bank_24_A241_M1X1) {
  RK_ENTER(0x24A241, 6);
  RK_JSR_RET(0xA241, kCallee_A4A1E6, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kStepCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A240, 6);
    RK_RTL(0xA240);
  }
  RK_BLOCK(0x24A249, 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPage));
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeTimer));
  RK_RTL(0xA24F);
}

// $A4:A250: A := $3C, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A250_M1X1) {
  RK_ENTER(0x24A250, 2);
  rk_lda(cpu, 0x3C);
  RK_HAND_OVER(0xA4A252);
}

// $A4:A255: uploads the sound data block that $A4:E935 gives for twice the
// index $A4:A27E leaves in Y.
RECOMP_ROUTINE(CODE_A4A255_M1X1) {
  RK_ENTER(0x24A255, 6);
  RK_JSR_RET(0xA255, kCallee_A4A27E, 2 + 2 + 2 + 4 + 8);
  rk_tya(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kBlockNumbers));
  RK_JSL_RET(0xA25E, kCallee_80C035, 6);
  RK_RTL(0xA262);
}

// $A4:A263: A := $38, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A263_M1X1) {
  RK_ENTER(0x24A263, 2);
  rk_lda(cpu, 0x38);
  RK_HAND_OVER(0xA4A265);
}

// $A4:A268: A := $2C, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A268_M1X1) {
  RK_ENTER(0x24A268, 2);
  rk_lda(cpu, 0x2C);
  RK_HAND_OVER(0xA4A26A);
}

// $A4:A26D: A := $20, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A26D_M1X1) {
  RK_ENTER(0x24A26D, 2);
  rk_lda(cpu, 0x20);
  RK_HAND_OVER(0xA4A26F);
}

// $A4:A272: A := $24, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A272_M1X1) {
  RK_ENTER(0x24A272, 2);
  rk_lda(cpu, 0x24);
  RK_HAND_OVER(0xA4A274);
}

// $A4:A27E: Y := 0, then the cartridge's code computes the block index.
RECOMP_ROUTINE(bank_24_A27E_M1X1) {
  RK_ENTER(0x24A27E, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0xA4A280);
}
