// The presentation's object trio: three records ($0400, $0440, $0480)
// that drift up and to the right at 3.0 and -1.0 a frame, each showing its
// frame animation after a start delay and queueing each new frame's
// graphics ($400 bytes from bank $7F) for video memory; and the chain of
// palette scripts that runs beside them on a countdown of its own. The
// tables are read through the data bank ($81 while the frame code runs).
#include "recomp/common/kit_extra.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

constexpr uint16_t kTrioResource = 0x999E;
constexpr uint16_t kFirstPaletteScript = 0x8669;
constexpr uint16_t kFirstPaletteFrames = 0x0004;
constexpr uint16_t kTrioRecords = 0x0003;
constexpr uint16_t kFirstAttribute = 0x0180;
constexpr uint16_t kAttributeStep = 0x0020;
constexpr uint16_t kAttributeHigh = 0x0800;
constexpr uint16_t kTrioVx = 0x0003;   // +3.0 a frame
constexpr uint16_t kTrioVy = 0xFFFF;   // -1.0 a frame
constexpr uint16_t kFrameGraphics = 0x7000;  // VRAM words and bank-$7F bytes both start here
constexpr uint16_t kFrameBytes = 0x0400;
constexpr uint16_t kGraphicsBankWord = 0x007F;  // source bank $7F, VMAIN bits 0
constexpr uint16_t kAnimationEnd = 0xFFFF;

}  // namespace

// $0B:D7D0: the trio's graphics resource loaded, the three records started
// (table entries 2, 1, 0 for $0400, $0440, $0480), the first palette
// script started and the sequence's countdown set to 4.
RECOMP_ROUTINE(bank_0B_D7D0_M0X0) {
  RK_ENTER(0x0BD7D0, 3 + 8);
  rk_ldx(cpu, kTrioResource);
  RK_JSL_RET(0xD7D3, kCallee_80B527, 3 + 3 + 4 + 3 + 4);
  rk_ldx(cpu, kBallPage);
  rk_lda(cpu, kTrioRecords);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCounter));
  rk_lda(cpu, kFirstAttribute);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork));
  for (;;) {
    RK_BLOCK(0x0BD7E4, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
    if (cpu->flag_n) break;
    RK_BLOCK(0x0BD7E8, 6);
    RK_JSR_RET(0xD7E8, kCallee_8BD804, 2 + 2 + 3 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kObjectSize));
    rk_tax(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD7F3, 3 + 8);
  rk_ldy(cpu, kFirstPaletteScript);
  RK_JSL_RET(0xD7F6, kCallee_80A31D, 3 + 5 + 5 + 6);
  rk_lda(cpu, kFirstPaletteFrames);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPaletteSeqCountdown));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPaletteSeqEntry));
  RK_RTS(0xD803);
}

// $0B:D804: record X (number n in $10) started: its start position from
// the table at $F511 + 4n, the velocity 3.0 / -1.0, its start delay from
// $F50E + n, no frame yet and hidden, the attribute word from $12 (then 32
// further) with $0800 set.
RECOMP_ROUTINE(bank_0B_D804_M0X0) {
  RK_ENTER(0x0BD804, 5 + 2 + 2 + 2 + 6 + 5 + 6 + 5 + 5 + 5 + 3 + 5 + 5 + 3 + 5 + 5 + 5 + 6 + 3 + 5 + 5 + 5 + 5 +
                         5 + 2 + 3 + 5 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDpCounter));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTrioStarts));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kTrioStarts + 2)));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjXFrac));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_lda(cpu, kTrioVx);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjVx));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjVxFrac));
  rk_lda(cpu, kTrioVy);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjVy));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjVyFrac));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDpCounter));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTrioDelays));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjTimer));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjIndex));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
  rk_lda_at(cpu, rk_ea_abs(cpu, kDpWork));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kAttributeStep));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDpWork));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  rk_ora_imm(cpu, kAttributeHigh);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  RK_JSR_RET(0xD848, kCallee_8BD8AD, 6);
  RK_RTS(0xD84B);
}

// $0B:D84C: one frame of the trio: the palette timer, then each record's
// move and animation step.
RECOMP_ROUTINE(bank_0B_D84C_M0X0) {
  RK_ENTER(0x0BD84C, 6);
  RK_JSR_RET(0xD84C, kCallee_8BD867, 3 + 3 + 4);
  rk_ldx(cpu, kBallPage);
  rk_lda(cpu, kTrioRecords);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCounter));
  for (;;) {
    RK_BLOCK(0x0BD857, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
    if (cpu->flag_n) break;
    RK_BLOCK(0x0BD85B, 6);
    RK_JSR_RET(0xD85B, kCallee_8BD884, 2 + 2 + 3 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kObjectSize));
    rk_tax(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD866, 6);
  RK_RTS(0xD866);
}

// $0B:D867: the palette sequence's countdown; when it runs out the next
// entry of $F54B gives the script to start and the frames to the next.
RECOMP_ROUTINE(bank_0B_D867_M0X0) {
  RK_ENTER(0x0BD867, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPaletteSeqCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD86C, 8 + 5 + 2 + 2 + 2 + 6 + 5 + 6 + 2 + 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kPaletteSeqEntry));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteSeqEntry));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kPaletteSequence + 2)));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPaletteSeqCountdown));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPaletteSequence));
    rk_tay(cpu);
    RK_JSL(0xD87F, kCallee_80A31D);
  }
  RK_BLOCK(0x0BD883, 6);
  RK_RTS(0xD883);
}

// $0B:D884: record X moved; when its frame countdown runs out, the next
// animation entry of $F51D: $FFFF hides the record (and leaves the count
// and the frame number), any other word is shown for the entry's frames
// and its graphics are queued.
RECOMP_ROUTINE(bank_0B_D884_M0X0) {
  RK_ENTER(0x0BD884, 8);
  RK_JSL_RET(0xD884, kCallee_8BD919, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kObjTimer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD88C, 5 + 2 + 3 + 2 + 2 + 2 + 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kObjIndex));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0001));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kTrioFrames));
    rk_cmp_m(cpu, cpu->a, kAnimationEnd);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD89D, 5 + 6);
      rk_stz_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
      RK_RTS(0xD89F);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD8A0, 5 + 6 + 5 + 8 + 6);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kTrioFrames + 2)));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjTimer));
    rk_inc_at(cpu, rk_ea_dpx(cpu, kObjIndex));
    RK_JSR(0xD8A9, kCallee_8BD8AD);
  }
  RK_BLOCK(0x0BD8AC, 6);
  RK_RTS(0xD8AC);
}

// $0B:D8AD: record X's current animation frame f (none while +$1A is 0)
// queued: $400 bytes from $7F:7000 + (f - 1) x $400 to the VRAM word
// address (low byte of +$02) x 16 + $7000.
RECOMP_ROUTINE(bank_0B_D8AD_M0X0) {
  RK_ENTER(0x0BD8AD, 4 + 3 + 4 + 5 + 3 + 4 * 2 + 2 + 3 + 2 + 5 + 2);
  rk_phx(cpu);
  rk_lda(cpu, kGraphicsBankWord);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpJump));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFrameGraphics));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjIndex));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD8C5, 2 + 3 + 2 + 2 + 2 + 3 + 3 + 8);
    rk_dec_a(cpu);
    rk_xba(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFrameGraphics));
    rk_ldx(cpu, kFrameBytes);
    RK_JSL(0xD8D0, kCallee_808E37);
  }
  RK_BLOCK(0x0BD8D4, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0xD8D5);
}
