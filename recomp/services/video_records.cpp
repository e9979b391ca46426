// Fixed colour of the colour maths, video-mode records and window records:
// each loads a group of PPU shadow registers in one call (the frame's shadow
// upload then carries them to the PPU). The records are read from ROM bank
// $81 at run time.
#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

// Bytes 0-3 of a video-mode record and, unless byte 4 is $FF, bytes 4-7.
const uint16_t kModeShadows[8] = {0x1EDC, 0x1EDE, 0x1EBE, 0x1EC0, 0x1EA4, 0x1EAC, 0x1EAE, 0x1EB0};
// Bytes 0-6 of a window record.
const uint16_t kWindowShadows[7] = {0x1EB4, 0x1EB6, 0x1EB8, 0x1EBA, 0x1EBC, 0x1EC2, 0x1EC4};

// $80:8A5E body from its entry: Y = record address in bank $81.
uint32_t video_mode(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008A5E, 5 + 3 + 3 + 2 + 3 + 4 + 4 * 10 + 5 + 2);
  rk_wr_x(cpu, rk_ea_abs(cpu, kVideoModeLast), cpu->y);  // STY $1EEC
  rk_phb(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, kRecordBank);
  rk_pha(cpu);
  rk_plb(cpu);
  for (int i = 0; i < 4; i++) {
    rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, (uint16_t)i)));
    rk_wr8(cpu, rk_ea_abs(cpu, kModeShadows[i]), (uint8_t)cpu->a);
  }
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0004)));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x008A87, 4 * 10);
    rk_wr8(cpu, rk_ea_abs(cpu, kModeShadows[4]), (uint8_t)cpu->a);
    for (int i = 5; i < 8; i++) {
      rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, (uint16_t)i)));
      rk_wr8(cpu, rk_ea_abs(cpu, kModeShadows[i]), (uint8_t)cpu->a);
    }
  }
  RK_BLOCK(0x008A9C, 3 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_plb(cpu);
  RK_RTL(0x8A9F);
}

// $80:8AA3 body: Y = record address in bank $81.
uint32_t window_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008AA3, 3 + 3 + 2 + 3 + 4 + 7 * 10 + 3 + 4 + 6);
  rk_phb(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, kRecordBank);
  rk_pha(cpu);
  rk_plb(cpu);
  for (int i = 0; i < 7; i++) {
    rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, (uint16_t)i)));
    rk_wr8(cpu, rk_ea_abs(cpu, kWindowShadows[i]), (uint8_t)cpu->a);
  }
  rk_rep(cpu, 0x20);
  rk_plb(cpu);
  RK_RTL(0x8AD7);
}

}  // namespace

// $80:8A2B: fixed colour black (runs on into $80:8A2E).
RECOMP_ROUTINE(CODE_808A2B_M0X0) {
  RK_ENTER(0x008A2B, 3);
  rk_set_a16(cpu, 0x0000);
  RK_JMP(CODE_808A2E_M0X0);
}
// The same bytes with an 8-bit accumulator: LDA #$00 splits the operand.
// $80:8A2B with 8-bit registers.
RECOMP_ROUTINE(CODE_808A2B_M1X1) {
  RK_ENTER(0x008A2B, 2);
  rk_set_a8(cpu, 0x00);
  RK_HAND_OVER(0x808A2D);
}

// $80:8A2E: A = BGR555 colour; $1EE0 := colour and the three COLDATA bytes.
RECOMP_ROUTINE(CODE_808A2E_M0X0) {
  RK_ENTER(0x008A2E, 5 + 3 + 3 + 5 + 5 + 10 + 3 + 3 + 5 + 5 + 3 + 4 + 3 + 3 + 5 + 6);
  rk_wr16(cpu, rk_ea_abs(cpu, kShadowFixedColour), cpu->a);
  rk_set_a16(cpu, (uint16_t)(cpu->a & 0x001F));
  rk_set_a16(cpu, (uint16_t)(cpu->a | 0x0020));
  rk_wr16(cpu, rk_ea_abs(cpu, kShadowColdataR), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kShadowFixedColour)));
  for (int i = 0; i < 5; i++) rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  rk_set_a16(cpu, (uint16_t)(cpu->a & 0x001F));
  rk_set_a16(cpu, (uint16_t)(cpu->a | 0x0040));
  rk_wr16(cpu, rk_ea_abs(cpu, kShadowColdataG), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kShadowFixedColour)));
  rk_xba(cpu);
  for (int i = 0; i < 2; i++) rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  rk_set_a16(cpu, (uint16_t)(cpu->a & 0x001F));
  rk_set_a16(cpu, (uint16_t)(cpu->a | 0x0080));
  rk_wr16(cpu, rk_ea_abs(cpu, kShadowColdataB), cpu->a);
  RK_RTL(0x8A5A);
}
// With an 8-bit accumulator: STA $1EE0 (one byte), AND #$1F; the operand splits.
// $80:8A2E with 8-bit registers.
RECOMP_ROUTINE(CODE_808A2E_M1X1) {
  RK_ENTER(0x008A2E, 4 + 2);
  rk_wr8(cpu, rk_ea_abs(cpu, kShadowFixedColour), (uint8_t)cpu->a);
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x1F));
  RK_HAND_OVER(0x808A33);
}

// $80:8A5B: the default video mode $81:812A (runs on into $80:8A5E).
RECOMP_ROUTINE(CODE_808A5B_M0X0) {
  RK_ENTER(0x008A5B, 3);
  rk_ldy(cpu, kVideoModeDefault);
  RK_JMP(CODE_808A5E_M0X0);
}
// With 8-bit index registers the LDY operand splits and the bytes after it
// lose the caller's return address: the interpreter runs them from the entry.
// $80:8A5B.
RECOMP_ROUTINE(CODE_808A5B_M0X1) { RK_ENTER_HAND_OVER(0x808A5B); }
RECOMP_ROUTINE(CODE_808A5B_M1X1) { RK_ENTER_HAND_OVER(0x808A5B); }

// $80:8A5E: video-mode record at $81:Y into the shadows; byte 4 = $FF keeps the mode.
RECOMP_ROUTINE(CODE_808A5E_M0X0) { return video_mode(cpu, __func__); }
RECOMP_ROUTINE(CODE_808A5E_M1X1) { return video_mode(cpu, __func__); }

// $80:8AA0: the default window record $81:8155 (runs on into $80:8AA3).
RECOMP_ROUTINE(CODE_808AA0_M0X0) {
  RK_ENTER(0x008AA0, 3);
  rk_ldy(cpu, kWindowDefault);
  RK_JMP(CODE_808AA3_M0X0);
}
RECOMP_ROUTINE(CODE_808AA0_M1X1) { RK_ENTER_HAND_OVER(0x808AA0); }

// $80:8AA3: window record at $81:Y into the shadows.
RECOMP_ROUTINE(CODE_808AA3_M0X0) { return window_record(cpu, __func__); }
RECOMP_ROUTINE(CODE_808AA3_M1X1) { return window_record(cpu, __func__); }
