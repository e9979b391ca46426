// The presentation scroll's steps: the sound command and fade at the end of
// the scroll, the one-shot steps of the scroll (a colour task with colours
// 144-151, the flow scripts and colour copies, the layout's task and colour
// copy, the layout's VRAM block) and the row request to the scene graphics
// streamer every 8 lines of scroll. A one-shot step returns at once while
// its done word is non-zero and adds one to it when its work is done.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "port/wram/palette.h"  // kWorkingColours, kSecondColours
#include "runtime/core/kit.h"

using namespace scene_objects;

namespace {

constexpr uint16_t kSoundFadeCommand = 0x0010;
constexpr uint16_t kColourTaskEntry = 0xEE2E;   // $A4:EE2E
constexpr uint16_t kScriptColours = 0xA082;     // Y of $A4:922A
constexpr uint16_t kScriptColourDest = 0x000A;
constexpr uint16_t kRowOffset = 0x0120;
constexpr uint16_t kStreamerBanks = 0x7F7F;     // PEA, PLB, PLB: DB = $7F
constexpr uint16_t kColumnOffset = 0xFFD8;      // -40
constexpr uint16_t kTileBlocks = 0x8000;
constexpr uint16_t kBlockMap = 0xD000;
constexpr uint16_t kVramBase = 0x0000;

// $83:B84D body: sound command $10, then the brightness fade; its RTL is
// the flow's $83:B858. With an 8-bit accumulator LDA #$10 reads short and
// the interpreter goes on at $83:B84F.
uint32_t sound_fade(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B84D, 3 + 8);
  rk_lda(cpu, kSoundFadeCommand);
  if (cpu->flag_m) RK_HAND_OVER(0x83B84F);
  RK_JSL_RET(0xB850, kCallee_80BF05, 8);
  RK_JSL(0xB854, kCallee_80A294);
  RK_BLOCK(0x03B858, 6);
  RK_RTL(0xB858);
}

}  // namespace

// $83:B84D: sound command $10, then the brightness fade.
RECOMP_ROUTINE(CODE_83B84D_M0X0) { return sound_fade(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B84D_M1X1) { return sound_fade(cpu, __func__); }

// $83:B8B6: once the task slot $1E90 takes the colour task, colours 144-151
// from the second palette buffer into the working one.
RECOMP_ROUTINE(bank_03_B8B6_M0X0) {
  RK_ENTER(0x03B8B6, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowPaletteStepFlag));
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03B8BB, 3 + 3 + 8);
  rk_ldy(cpu, kColourTaskEntry);
  rk_ldx(cpu, kTaskSlot1E90);
  RK_JSL_RET(0xB8C1, kCallee_A4B7AF, 2);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03B8C7, 3);
  rk_ldx(cpu, kColoursFirst);
  for (;;) {
    RK_BLOCK(0x03B8CA, 6 + 6 + 2 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kSecondColours));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kWorkingColours));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kColoursEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B8D9, 8);
  RK_JSL_RET(0xB8D9, kCallee_80A310, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFlowPaletteStepFlag));
  RK_BLOCK(0x03B8E0, 6);
  RK_RTS(0xB8E0);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x03B8E0, 6);
  RK_RTS(0xB8E0);
}

// $83:B977: five flow scripts started, the scripts' colours and the home
// team's colours copied, the palette upload requested.
RECOMP_ROUTINE(bank_03_B977_M0X0) {
  RK_ENTER(0x03B977, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDoneScripts));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B97C, 8);
    RK_JSL_RET(0xB97C, kCallee_83B949, 3 + 3 + 8);
    rk_ldy(cpu, kScriptColours);
    rk_lda(cpu, kScriptColourDest);
    RK_JSL_RET(0xB986, kCallee_A4922A, 8);
    RK_JSL_RET(0xB98A, kCallee_A4BFF5, 8);
    RK_JSL_RET(0xB98E, kCallee_80A310, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kDoneScripts));
  }
  RK_BLOCK(0x03B995, 6);
  RK_RTS(0xB995);
}

// $83:B996: the layout's VRAM block, tried once: the done word first, then
// on into the second entry $83:B99E; its guard returns through $83:B977's
// RTS.
RECOMP_ROUTINE(bank_03_B996_M0X0) {
  RK_ENTER(0x03B996, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDoneVram));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B995, 6);
    RK_RTS(0xB995);
  }
  RK_BLOCK(0x03B99B, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kDoneVram));
  RK_JMP_CALLEE(kCallee_83B99E, 0x83B99E);
}

// $83:B9CD: once the slot $1E70 takes the layout's task, the layout's
// colours copied and the palette upload requested.
RECOMP_ROUTINE(bank_03_B9CD_M0X0) {
  RK_ENTER(0x03B9CD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDoneTask));
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03B9D2, 8);
  RK_JSL_RET(0xB9D2, kCallee_83B9E7, 2);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03B9D8, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  RK_JSL_RET(0xB9DB, kCallee_83B3B5, 8);
  RK_JSL_RET(0xB9DF, kCallee_80A310, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kDoneTask));
  RK_BLOCK(0x03B9E6, 6);
  RK_RTS(0xB9E6);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x03B9E6, 6);
  RK_RTS(0xB9E6);
}

// $83:BF1D: at every scroll position that is a multiple of 8, the row
// request with DB = $7F.
RECOMP_ROUTINE(bank_03_BF1D_M0X0) {
  RK_ENTER(0x03BF1D, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kScrollPosition));
  rk_and_imm(cpu, 0x0007);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03BF33, 6);
    RK_RTS(0xBF33);
  }
  RK_BLOCK(0x03BF26, 3 + 5 + 4 + 4 + 3 + 6);
  rk_phb(cpu);
  rk_push16(cpu, kStreamerBanks);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_ldy(cpu, kRowOffset);
  RK_JSR_RET(0xBF2F, kCallee_83BF34, 4);
  rk_plb(cpu);
  RK_BLOCK(0x03BF33, 6);
  RK_RTS(0xBF33);
}

// $83:BF34: the streamer's request words (DB = $7F), then the streamer.
RECOMP_ROUTINE(bank_03_BF34_M0X0) {
  RK_ENTER(0x03BF34, 5 + 4 * (3 + 5) + 8);
  rk_sty_at(cpu, rk_ea_abs(cpu, kReqRowOffset));
  rk_lda(cpu, kColumnOffset);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReqColumnOffset));
  rk_lda(cpu, kTileBlocks);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReqTileBlocks));
  rk_lda(cpu, kBlockMap);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReqBlockMap));
  rk_lda(cpu, kVramBase);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReqVramBase));
  RK_JSL_RET(0xBF4F, kCallee_8B85E3, 6);
  RK_RTS(0xBF53);
}
