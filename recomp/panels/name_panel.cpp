// The four-entry name panel of bank $86: its build (cleared area of the BG3
// work buffer, the panel's scripts, up to four two-line names and one
// transfer for the whole area), the name drawer, the highlighted name and
// the panel's steps.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// LDA #$0100; TSB/TRB $1406: the work buffer alone is drawn, or uploads go on.
void screen_uploads_held(CpuState *cpu, bool held) {
  rk_lda(cpu, kScreenFlagNoUpload);
  const RkEa flags = rk_ea_abs(cpu, kScreenFlags);
  if (held) rk_tsb_at(cpu, flags);
  else rk_wr16_rmw(cpu, flags, rk_trb16(cpu, cpu->a, rk_rd16(cpu, flags)));
}

}  // namespace

// $86:BBF2: builds the panel in the BG3 buffer at $7F:E000 and queues one
// transfer of $7F:E126-$7F:E3A5 to VRAM word $0893.
RECOMP_ROUTINE(bank_06_BBF2_M1X1) {
  RK_ENTER(0x06BBF2, 3 + 3 + 3 + 6 + 3 + 3 + 3);
  rk_rep(cpu, 0x30);
  rk_phb(cpu);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7FE114));
  rk_ldx(cpu, 0xE115);
  rk_ldy(cpu, 0xE116);
  rk_lda(cpu, 0x0263);
  RK_MVN(0x06BC05, 0x7F, 0x7F);  // each byte the zero written before it
  rk_plb(cpu);
  screen_uploads_held(cpu, true);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPanelKind));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_phx(cpu);
  rk_cmp_x(cpu, cpu->x, 0x0006);
  if (cpu->flag_z) {
    RK_BLOCK(0x06BC19, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNamesFour));
    if (cpu->flag_z) {
      RK_BLOCK(0x06BC1D, 4 + 3 + 6);  // one name, then the script $87:B085
      rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNames));
      rk_ldx(cpu, 0x00F4);
      RK_JSR_RET(0xBC22, kCallee_86BC8A, 3 + 8);
      rk_lda(cpu, kNamePanelOneScript);
      RK_JSL_RET(0xBC28, kCallee_859FD6, 5 + 3);
      rk_plx(cpu);
      rk_branch_taken(cpu);
      goto upload;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x06BC2F, 3 + 6 + 3 + 8);  // four names around the script $87:B08C
    screen_uploads_held(cpu, false);
    rk_lda(cpu, kNamePanelFourScript);
    RK_JSL_RET(0xBC38, kCallee_859FD6, 3 + 6 + 4 + 3 + 6);
    screen_uploads_held(cpu, true);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNames));
    rk_ldx(cpu, 0x00B4);
    RK_JSR_RET(0xBC47, kCallee_86BC8A, 4 + 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNames + 2));
    rk_ldx(cpu, 0x00F4);
    RK_JSR_RET(0xBC4F, kCallee_86BC8A, 4 + 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNames + 4));
    rk_ldx(cpu, 0x0134);
    RK_JSR_RET(0xBC57, kCallee_86BC8A, 4 + 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelNames + 6));
    rk_ldx(cpu, 0x0174);
    RK_JSR_RET(0xBC5F, kCallee_86BC8A, 5 + 5 + 8);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06BC62, 5 + 5 + 8);
  }
  rk_plx(cpu);  // the kind's script
  rk_lda_at(cpu, rk_ea_absx(cpu, kNamePanelScripts));
  RK_JSL(0xBC66, kCallee_859FD6);
upload:
  RK_BLOCK(0x06BC6A, 4 + 3 + 2 + 3 + 4 + 3 + 3 + 3 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));  // source bank $7F, no extra VMAIN bits
  rk_lda(cpu, 0xE126);
  rk_ldx(cpu, 0x0280);
  rk_ldy(cpu, 0x0893);
  RK_JSL_RET(0xBC7E, kCallee_808E37, 5 + 3 + 8 + 6);
  rk_pld(cpu);
  screen_uploads_held(cpu, false);
  RK_RTS(0xBC89);
}

// $86:BC8A: name number n (low byte of A) drawn as two lines of ten cells
// from cell X; the text lies at $87:C8BA + 20n.
RECOMP_ROUTINE(bank_06_BC8A_M0X0) {
  RK_ENTER(0x06BC8A, 4 + 3 + 8);
  rk_phx(cpu);
  rk_ldy(cpu, 0x0014);
  RK_JSL_RET(0xBC8E, kCallee_808AD8, 2 + 3 + 2 + 5 + 3 + 8);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x3746));
  rk_tay(cpu);
  rk_plx(cpu);
  rk_lda(cpu, 0x020A);
  RK_JSL_RET(0xBC9B, kCallee_858DA4, 6);
  RK_RTS(0xBC9F);
}

// $86:BCA0: the name at the highlighted position (+$24 AND 3) into +$FC,
// +$FE := 1 when it is 5 or more (unsigned), else 0.
RECOMP_ROUTINE(bank_06_BCA0_M0X0) {
  RK_ENTER(0x06BCA0, 4 + 3 + 2 + 2 + 5 + 4 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPanelHighlight));
  rk_and_imm(cpu, 0x0003);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPanelNames));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelNameHighlit));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPanelNameLarge));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x06BCB2, 3 + 4);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kPanelNameLarge));
  }
  RK_BLOCK(0x06BCB7, 6);
  RK_RTS(0xBCB7);
}

// $86:BA4C: the panel's set-up: built, its highlighted name picked, and its
// next step $86:B74A. The build leaves 16-bit registers whatever the entry.
RECOMP_ROUTINE(CODE_86BA4C_M1X1) {
  RK_ENTER(0x06BA4C, 6);
  RK_JSR_RET(0xBA4C, kCallee_86BBF2, 6);
  RK_JSR_RET(0xBA4F, kCallee_86BCA0, 3 + 4 + 3 + 4);
  rk_lda(cpu, kNamePanelNextStep);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelStep));
  rk_lda(cpu, 0x0086);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelStepBank));
  RK_RTL(0xBA5C);
}

// The panel's other steps: the game enters them with 16-bit registers; their
// 8-bit entries hand the routine to the interpreter.
// $86:B92E with 8-bit registers.
RECOMP_ROUTINE(CODE_86B92E_M1X1) { RK_ENTER_HAND_OVER(0x86B92E); }   // highlighted position
// $86:B939: a name panel step: key-sound mask, build (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86B939_M1X1) { RK_ENTER_HAND_OVER(0x86B939); }   // key-sound mask, build
// $86:B98D: a name panel step: kind cleared (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86B98D_M1X1) { RK_ENTER_HAND_OVER(0x86B98D); }   // kind cleared
// $86:BA30: a name panel step: the name sets moved on (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86BA30_M1X1) { RK_ENTER_HAND_OVER(0x86BA30); }   // the name sets moved on
// $86:BBA7: a name panel step: kind's pointer (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86BBA7_M1X1) { RK_ENTER_HAND_OVER(0x86BBA7); }   // kind's pointer
// $86:BCF2: a name panel step: shown := current (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_BCF2_M1X1) { RK_ENTER_HAND_OVER(0x86BCF2); }  // shown := current
// $86:BD36: a name panel step: kept := shown (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_BD36_M1X1) { RK_ENTER_HAND_OVER(0x86BD36); }  // kept := shown
// $86:BD7B: the name panel's X := 0 step (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_BD7B_M1X1) { RK_ENTER_HAND_OVER(0x86BD7B); }
