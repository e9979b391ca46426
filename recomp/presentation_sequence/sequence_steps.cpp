// The presentation sequence of top-level state 1: the per-frame driver
// that runs the commentary director and counts the sequence countdown down
// from step 3 on and then jumps to the step $0034 selects in the table
// $0B:D199; step 0, which builds the whole presentation screen in one
// frame; the five timed text steps; the pass-through step 6 and step 7,
// which brings in the object trio. Each step returns straight to the
// driver's caller and moves the sequence on by incrementing $0034.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/sound/sound_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

// The mode work area's words as the sequence uses them: kPlayWord19C0 is the
// sequence countdown, kRestartWord19B4 the step timer, kStartRequestFlag
// ($19B6) the skip flag and kRestartWord19B8 step 0's flag.

constexpr uint16_t kDirectorFromStep = 0x0003;
constexpr uint16_t kTextAttribute = 0x0100;
constexpr uint16_t kTextReload = 0x000A;

// Step 0's settings and data.
constexpr uint8_t kDp50 = 0x50, kDp54 = 0x54, kDp7C = 0x7C, kDpBlankDelay = 0x3E;
constexpr uint16_t kResources[3] = {0x9975, 0x9987, 0x996D};
constexpr uint16_t kScrollWords[4] = {0x13B0, 0x13A0, 0x13D0, 0x13C0};
constexpr uint16_t kWh0 = 0x2126, kWh1 = 0x2127;
constexpr uint16_t kPaletteScriptSlot0 = 0x9235, kPaletteScriptFree = 0x864E;
constexpr uint16_t kStartTimer = 0x0020;
constexpr uint16_t kMusic = 0x000C;
constexpr uint16_t kShownObject = 0x0780;
constexpr uint16_t kListBlocks = 0xF7B1, kListCount = 0x000E, kListText = 0xF790;

}  // namespace

// The tail of the text steps: the block at $81:X printed, the timer
// reloaded with 10, the next step ($0B:D284-$0B:D294).
#define TEXT_TAIL()                                                  \
  RK_BLOCK(0x0BD284, 3 + 8);                                         \
  rk_lda(cpu, kTextAttribute);                                       \
  RK_JSL_RET(0xD287, kCallee_80A022, 3 + 5 + 8 + 6);                 \
  rk_lda(cpu, kTextReload);                                          \
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));                  \
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));                          \
  RK_RTL(0xD294)

// The text steps' return while the wait goes on ($0B:D294).
#define TEXT_RETURN()          \
  RK_BLOCK(0x0BD294, 6);       \
  RK_RTL(0xD294)

namespace {

// $0B:D176 with 16-bit registers.
uint32_t driver(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BD176, 5 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTopStep));
  rk_pha(cpu);
  rk_cmp_m(cpu, cpu->a, kDirectorFromStep);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD17F, 8);
    RK_JSL_RET(0xD17F, kCallee_86D4B9, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BD188, 8);
      rk_dec_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
    }
  }
  RK_BLOCK(0x0BD18B, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_pla(cpu);
  rk_phx(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStepTable));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpJump));
  // The eighteen steps; an index past the table jumps wherever the word
  // read there points, in the interpreter.
  static const RkTarget kSteps[] = {kCallee_8BD1BD, kCallee_8BD270, kCallee_8BD2BC, kCallee_8BD2CE, kCallee_8BD2E0,
                                    kCallee_8BD2F2, kCallee_8BD304, kCallee_8BD308, kCallee_8BD31B, kCallee_8BD37C,
                                    kCallee_8BD3BD, kCallee_8BD3F3, kCallee_8BD43C, kCallee_8BD4B5, kCallee_8BD4DE,
                                    kCallee_8BD50C, kCallee_8BD54E, kCallee_8BD580};
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0BD196, kSteps, 18);
}

// The timed text steps 2-5 at `entry`: the skip test, then the wait unless
// a skip is pending, then the step's text block.
uint32_t text_step(CpuState *cpu, const char *name, uint16_t entry, uint16_t text) {
  RK_ENTER_AS(name, 0x0B0000 | entry, 6);
  RK_JSR_RET(entry, kCallee_8BD59C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B0000 | (uint16_t)(entry + 8), 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      TEXT_RETURN();
    }
  }
  RK_BLOCK(0x0B0000 | (uint16_t)(entry + 13), 3 + 2);
  rk_ldx(cpu, text);
  rk_branch_taken(cpu);
  TEXT_TAIL();
}

}  // namespace

// $0B:D176: one frame of the presentation sequence.
RECOMP_ROUTINE(CODE_8BD176_M0X0) { return driver(cpu, __func__); }

// $0B:D176 with 8-bit registers: LDA $0034; PHA; CMP #$03, then the
// interpreter goes on at the immediate's high byte.
RECOMP_ROUTINE(CODE_8BD176_M1X1) {
  RK_ENTER(0x0BD176, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTopStep));
  rk_pha(cpu);
  rk_cmp_m(cpu, cpu->a, kDirectorFromStep);
  RK_HAND_OVER(0x8BD17C);
}

// $0B:D1BD, step 0: the presentation screen built in one frame (screen
// cleared, sound and commentary reset, three resources, scrolls at 0,
// window and colour-math settings with both windows off, black fixed
// colour, the palette work, both wave tables and their channels, music 12,
// fourteen text blocks and the object at $0780 shown).
RECOMP_ROUTINE(bank_0B_D1BD_M0X0) {
  RK_ENTER(0x0BD1BD, 4 * 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19B8));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSoundLastLine));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  RK_JSL_RET(0xD1C9, kCallee_809F13, 8);
  RK_JSL_RET(0xD1CD, kCallee_808805, 8);
  RK_JSL_RET(0xD1D1, kCallee_80B3DA, 8);
  RK_JSL_RET(0xD1D5, kCallee_86D464, 4 + 4 + 3 + 4 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDp50));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDp54));
  rk_lda(cpu, 0x0030);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDp7C));
  rk_ldx(cpu, kResources[0]);
  RK_JSL_RET(0xD1E5, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, kResources[1]);
  RK_JSL_RET(0xD1EC, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, kResources[2]);
  RK_JSL_RET(0xD1F3, kCallee_80B527, 4 * 5 + 3 + 8);
  for (uint16_t scroll : kScrollWords) rk_stz_at(cpu, rk_ea_abs(cpu, scroll));
  rk_ldx(cpu, kWindowEntryD934);
  RK_JSL_RET(0xD206, kCallee_8BD777, 3 + 2 + 4 + 4 + 3 + 3 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0xFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWh0));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWh1));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0xD219, kCallee_808A2E, 3 + 8);
  rk_ldy(cpu, kPaletteScriptSlot0);
  RK_JSL_RET(0xD220, kCallee_80A34A, 3 + 8);
  rk_ldy(cpu, kPaletteScriptFree);
  RK_JSL_RET(0xD227, kCallee_80A31D, 6);
  RK_JSR_RET(0xD22B, kCallee_8BD67D, 3 + 8);
  rk_ldy(cpu, 0x0004);
  RK_JSL_RET(0xD231, kCallee_808E7D, 3 + 8);
  rk_ldy(cpu, 0x0006);
  RK_JSL_RET(0xD238, kCallee_808E7D, 3 + 4 + 5 + 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBlankDelay));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  rk_lda(cpu, kStartTimer);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_lda(cpu, kMusic);
  RK_JSL_RET(0xD24D, kCallee_80BF76, 8);
  RK_JSL_RET(0xD251, kCallee_80A2A3, 6);
  RK_JSR_RET(0xD255, kCallee_8BD295, 3 + 3 + 5 + 3 + 5 + 3 + 5 + 5 + 8 + 6);
  rk_ldx(cpu, kShownObject);
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  rk_lda(cpu, 0xEE87);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTL(0xD26F);
}

// $0B:D295: the fourteen text blocks from $81:F7B1 (three bytes apart),
// each continued by the text at $81:F790.
RECOMP_ROUTINE(bank_0B_D295_M0X0) {
  RK_ENTER(0x0BD295, 3 + 5 + 3 + 5);
  rk_lda(cpu, kListBlocks);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDpWork));
  rk_lda(cpu, kListCount);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDpCounter));
  for (;;) {
    RK_BLOCK(0x0BD2A1, 4 + 8);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpWork));
    RK_JSL_RET(0xD2A3, kCallee_80A031, 3 + 3 + 8);
    rk_ldx(cpu, kListText);
    rk_lda(cpu, kTextAttribute);
    RK_JSL_RET(0xD2AD, kCallee_80A02B, 3 * 7 + 7 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpWork));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpWork));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpWork));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD2BB, 6);
  RK_RTS(0xD2BB);
}

// $0B:D270, step 1: the wait of 33 frames after step 0 (none once a skip
// is pending), sound $40, the first text block.
RECOMP_ROUTINE(bank_0B_D270_M0X0) {
  RK_ENTER(0x0BD270, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD275, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      TEXT_RETURN();
    }
    RK_BLOCK(0x0BD27A, 3 + 8);
    rk_lda(cpu, 0x0040);
    RK_JSL(0xD27D, kCallee_80BF05);
  }
  RK_BLOCK(0x0BD281, 3);
  rk_ldx(cpu, 0xF61C);
  TEXT_TAIL();
}

// $0B:D2BC-$0B:D2F2, steps 2-5: the skip test, the wait of 11 frames, the
// step's text block.
RECOMP_ROUTINE(bank_0B_D2BC_M0X0) { return text_step(cpu, __func__, 0xD2BC, 0xF66E); }
// $8B:D2CE: a timed text step: the skip test, the wait, then its text block.
RECOMP_ROUTINE(bank_0B_D2CE_M0X0) { return text_step(cpu, __func__, 0xD2CE, 0xF6B1); }
// $8B:D2E0: a timed text step: the skip test, the wait, then its text block.
RECOMP_ROUTINE(bank_0B_D2E0_M0X0) { return text_step(cpu, __func__, 0xD2E0, 0xF6FF); }
// $8B:D2F2: a timed text step: the skip test, the wait, then its text block.
RECOMP_ROUTINE(bank_0B_D2F2_M0X0) { return text_step(cpu, __func__, 0xD2F2, 0xF740); }

// $0B:D304, step 6: the next step.
RECOMP_ROUTINE(bank_0B_D304_M0X0) {
  RK_ENTER(0x0BD304, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTL(0xD307);
}

// $0B:D308, step 7: unless a skip is pending, the object trio brought in
// with sound $38; then the next step.
RECOMP_ROUTINE(bank_0B_D308_M0X0) {
  RK_ENTER(0x0BD308, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD30D, 6);
    RK_JSR_RET(0xD30D, kCallee_8BD7D0, 3 + 8);
    rk_lda(cpu, 0x0038);
    RK_JSL(0xD313, kCallee_80BF05);
  }
  RK_BLOCK(0x0BD317, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTL(0xD31A);
}
