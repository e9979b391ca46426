// The small entries of bank $A4 from $A4:A031: twelve that only return,
// entries that load a register before the cartridge's code goes on, the
// reset of the second voice-line step as far as its index load, and that
// step with 8-bit registers. The step reads as the commentary director does
// over its own queue word $1900 and wait $1930; with 8-bit registers its
// bytes lose the push of Y before the line command but keep the pull after
// it, so nothing of the game enters it that way and no native code calls it.
#include "recomp/ball_line_and_screens/mode_steps_wram.h"
#include "recomp/common/kit_extra.h"

namespace {

constexpr uint16_t kLineTable = 0x92A2;      // data bank $81: 3-byte line records (line number word, wait)
constexpr uint16_t kLineTableWait = 0x92A4;  // the records' wait bytes
constexpr uint16_t kLineTableBanks = 0x8181;  // pushed and pulled twice: DB := $81
constexpr uint8_t kStepDpShifted = 0x5A;     // the direct-page byte the 8-bit reading shifts

}  // namespace

// $A4:A031: X := $38, then the cartridge's code.
RECOMP_ROUTINE(bank_24_A031_M1X1) {
  RK_ENTER(0x24A031, 2);
  rk_ldx(cpu, 0x38);
  RK_HAND_OVER(0xA4A033);
}

// $A4:A04E: the step's reset: the count $1932 and the wait $1930 cleared a
// byte each, X := 0, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A04E_M1X1) {
  RK_ENTER(0x24A04E, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineStepCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineStepWait));
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0xA4A056);
}

// $A4:A062 (8-bit registers): the wait counted down, or the head word's
// line sent with nothing pushed before the command and a byte pulled into Y
// after it, its wait loaded from the record that byte names, and the drop.
RECOMP_ROUTINE(CODE_A4A062_M1X1) {
  RK_ENTER(0x24A062, 3 + 5 + 4 + 4 + 4 + 2 + 2);
  rk_phb(cpu);
  rk_push16(cpu, kLineTableBanks);  // PEA $8181; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLineStepWait));
  rk_dec_a(cpu);
  if (!cpu->flag_n) {
    RK_BLOCK(0x24A06E, 4 + 2 + 7 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kLineStepWait));
    rk_cmp_m(cpu, cpu->a, 0xFF);  // then the BRK of the immediate's high byte: nothing
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x24A076, 4 + 3);
    rk_stz_at(cpu, rk_ea_abs(cpu, kLineStepWait));
    rk_branch_taken(cpu);
    goto done;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A07B, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kLineStepQueue));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x24A080, 4 + 2 + 4 + 5 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLineTable));
  rk_and_imm(cpu, 0xFF);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0xF0));               // $03 of the immediate and the BEQ's opcode
  rk_asl_at(cpu, rk_ea_dp(cpu, kStepDpShifted));     // the branch offset and PHY
  RK_JSL(0xA089, kCallee_80BFAE);
  // AND #$FF after it reads otherwise with a 16-bit accumulator.
  if ((cpu->flag_m & 1) != 1) RK_HAND_OVER(0xA4A08D);
  RK_BLOCK(0x24A08D, 4 + 4 + 2 + 7 + 4 + 6);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLineTableWait));
  rk_and_imm(cpu, 0xFF);  // then the BRK of the immediate's high byte: nothing
  rk_sta_at(cpu, rk_ea_abs(cpu, kLineStepWait));
  RK_JSR_RET(0xA097, kCallee_A4A0BF, 4);
  goto pull;
done:
  RK_BLOCK(0x24A09A, 4);
pull:
  rk_plb(cpu);
  RK_BLOCK(0x24A09B, 6);  // runs on into the return-only entry
  RK_RTL(0xA09B);
}

// $A4:A09B: returns (also the step's return).
RECOMP_ROUTINE(CODE_A4A09B_M1X1) {
  RK_ENTER(0x24A09B, 6);
  RK_RTL(0xA09B);
}

// $A4:A0BF (16-bit A, 8-bit index): the step's drop of its oldest word:
// X := 2, then the cartridge's code.
RECOMP_ROUTINE(bank_24_A0BF_M0X1) {
  RK_ENTER(0x24A0BF, 2);
  rk_ldx(cpu, 0x02);
  RK_HAND_OVER(0xA4A0C1);
}

// $A4:A0E2: returns (the special match types' code calls it).
RECOMP_ROUTINE(CODE_A4A0E2_M0X1) {
  RK_ENTER(0x24A0E2, 6);
  RK_RTL(0xA0E2);
}
RECOMP_ROUTINE(CODE_A4A0E2_M1X1) {
  RK_ENTER(0x24A0E2, 6);
  RK_RTL(0xA0E2);
}

// $A4:A0E3: A := $1E, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A0E3_M1X1) {
  RK_ENTER(0x24A0E3, 2);
  rk_lda(cpu, 0x1E);
  RK_HAND_OVER(0xA4A0E5);
}

// $A4:A0EA: returns.
RECOMP_ROUTINE(CODE_A4A0EA_M1X1) {
  RK_ENTER(0x24A0EA, 6);
  RK_RTL(0xA0EA);
}

// $A4:A0EB: returns (the special match types' code calls it).
RECOMP_ROUTINE(CODE_A4A0EB_M0X1) {
  RK_ENTER(0x24A0EB, 6);
  RK_RTL(0xA0EB);
}
RECOMP_ROUTINE(CODE_A4A0EB_M1X1) {
  RK_ENTER(0x24A0EB, 6);
  RK_RTL(0xA0EB);
}

// $A4:A0EC: returns (the special match types' code calls it).
RECOMP_ROUTINE(CODE_A4A0EC_M0X1) {
  RK_ENTER(0x24A0EC, 6);
  RK_RTL(0xA0EC);
}
RECOMP_ROUTINE(CODE_A4A0EC_M1X1) {
  RK_ENTER(0x24A0EC, 6);
  RK_RTL(0xA0EC);
}

// $A4:A0EE: returns (the special match types' code calls it).
RECOMP_ROUTINE(CODE_A4A0EE_M0X1) {
  RK_ENTER(0x24A0EE, 6);
  RK_RTL(0xA0EE);
}
RECOMP_ROUTINE(CODE_A4A0EE_M1X1) {
  RK_ENTER(0x24A0EE, 6);
  RK_RTL(0xA0EE);
}

// $A4:A0EF: returns.
RECOMP_ROUTINE(CODE_A4A0EF_M1X1) {
  RK_ENTER(0x24A0EF, 6);
  RK_RTL(0xA0EF);
}

// $A4:A0F0: returns.
RECOMP_ROUTINE(CODE_A4A0F0_M1X1) {
  RK_ENTER(0x24A0F0, 6);
  RK_RTL(0xA0F0);
}

// $A4:A0F1: returns.
RECOMP_ROUTINE(CODE_A4A0F1_M1X1) {
  RK_ENTER(0x24A0F1, 6);
  RK_RTL(0xA0F1);
}

// $A4:A0F2: A := $8D, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A0F2_M1X1) {
  RK_ENTER(0x24A0F2, 2);
  rk_lda(cpu, 0x8D);
  RK_HAND_OVER(0xA4A0F4);
}

// $A4:A0F9: A := $4E, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A0F9_M1X1) {
  RK_ENTER(0x24A0F9, 2);
  rk_lda(cpu, 0x4E);
  RK_HAND_OVER(0xA4A0FB);
}

// $A4:A0FE: A := $4B, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A0FE_M1X1) {
  RK_ENTER(0x24A0FE, 2);
  rk_lda(cpu, 0x4B);
  RK_HAND_OVER(0xA4A100);
}

// $A4:A103: returns.
RECOMP_ROUTINE(CODE_A4A103_M1X1) {
  RK_ENTER(0x24A103, 6);
  RK_RTL(0xA103);
}

// $A4:A104: returns.
RECOMP_ROUTINE(CODE_A4A104_M1X1) {
  RK_ENTER(0x24A104, 6);
  RK_RTL(0xA104);
}

// $A4:A105: returns.
RECOMP_ROUTINE(CODE_A4A105_M1X1) {
  RK_ENTER(0x24A105, 6);
  RK_RTL(0xA105);
}

// $A4:A106: the byte $11E6 compared with 8, then the cartridge's code.
RECOMP_ROUTINE(CODE_A4A106_M1X1) {
  RK_ENTER(0x24A106, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_cmp_m(cpu, cpu->a, 0x08);
  RK_HAND_OVER(0xA4A10B);
}
