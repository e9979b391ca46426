// The Mode 7 register shadow: the front-end screen's initialisation of it
// and the vertical-blank upload that copies M7SEL, the matrix and the
// centre to $211A-$2120, through the direct page at $2100, while the
// enable word is set.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint16_t kPpuPage = 0x2100;   // D for the upload: $1A-$20 are M7SEL ... M7Y
constexpr uint8_t kDpMisreadPointer = 0x5B;  // AND ($5B,X): LDA #$2100's high byte and TCD

// The thirteen byte copies of the upload, in their order: shadow byte,
// register's offset from $2100 (each matrix and centre register twice,
// low byte first).
struct UploadByte {
  uint16_t from;
  uint8_t reg;
};
constexpr UploadByte kUpload[] = {
    {kShadowM7sel, 0x1A},      {kMode7A, 0x1B},     {kMode7A + 1, 0x1B},       {kMode7B, 0x1C},
    {kMode7B + 1, 0x1C},       {kMode7C, 0x1D},     {kMode7C + 1, 0x1D},       {kMode7D, 0x1E},
    {kMode7D + 1, 0x1E},       {kShadowM7x, 0x1F},  {kShadowM7x + 1, 0x1F},    {kMode7CentreY, 0x20},
    {kMode7CentreY + 1, 0x20},
};
constexpr int kUploadBytes = sizeof(kUpload) / sizeof(kUpload[0]);

// $A4:B741 body; the 8-bit entry reads the same bytes as far as the SEP
// with its own decoding of LDA #$2100.
uint32_t upload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B741, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Enable));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B793, 6);
    RK_RTL(0xB793);
  }
  RK_BLOCK(0x24B746, 3 + 2 + 3 + kUploadBytes * (4 + 3) + 3 + 3 + 2);
  if (cpu->flag_m) {
    // LDA #$00; AND ($5B,X): D stays as it was.
    rk_lda(cpu, 0x00);
    rk_and_at(cpu, rk_ea_dpxind(cpu, kDpMisreadPointer));
  } else {
    rk_lda(cpu, kPpuPage);
    rk_tcd(cpu);
  }
  rk_sep(cpu, 0x20);
  for (const UploadByte &b : kUpload) {
    rk_lda_at(cpu, rk_ea_abs(cpu, b.from));
    rk_sta_at(cpu, rk_ea_dp(cpu, b.reg));
  }
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_BLOCK(0x24B793, 6);
  RK_RTL(0xB793);
}

}  // namespace

// $A4:B4B8: the front-end screen's Mode 7 set-up: whole-screen matrix on,
// background mode 7, both angles 0, both scales 1.0, M7SEL $80.
RECOMP_ROUTINE(CODE_A4B4B8_M0X0) {
  RK_ENTER(0x24B4B8, 3 + 5 + 5 + 3 + 5 + 4 * 5 + 3 + 5 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMode7Enable));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMode7LineState));
  rk_lda(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBgmode));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMode7Tilt));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMode7ScaleH));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMode7ScaleV));
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowM7sel));
  RK_RTL(0xB4D9);
}

// $A4:B4B8 with 8-bit registers: LDA #$01, then the interpreter at the
// immediate's high byte.
RECOMP_ROUTINE(CODE_A4B4B8_M1X1) {
  RK_ENTER(0x24B4B8, 2);
  rk_lda(cpu, 0x0001);
  RK_HAND_OVER(0xA4B4BA);
}

// $A4:B741: the vertical blank's Mode 7 upload.
RECOMP_ROUTINE(CODE_A4B741_M0X0) { return upload(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B741_M1X1) { return upload(cpu, __func__); }
