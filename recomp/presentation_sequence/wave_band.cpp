// The presentation's wave band: two 240-line HDMA window tables in bank
// $7E, double-buffered by the selector byte $7E:EF00, whose 80 band lines
// run from a rippling, slanted left edge to x = 254; the edge moves right
// by three pixels a frame until the end jump puts it at its last place.
// Then the window settings loader, which copies one 11-byte window entry
// of bank $0B into the window and colour-math shadows and empties both
// windows on the PPU.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

// The wave's phase in the mode work area: kSeriesPause ($19A2), its low word
// kModeWorkArea ($19A0).

constexpr uint32_t kSelector = 0x7E0000u | kHdmaTableHalf;
constexpr uint32_t kBank7E = 0x7E0000u;

// Window register pairs written straight to the PPU.
constexpr uint16_t kWh0 = 0x2126, kWh1 = 0x2127, kWh2 = 0x2128, kWh3 = 0x2129;

// The eleven shadows the window entry's bytes go to, in the entry's order.
constexpr uint16_t kWindowShadows[11] = {kShadowW12sel, kShadowW34sel, kShadowWobjsel, kShadowWbglog,
                                         kShadowWobjlog, kShadowTm,     kShadowTs,      kShadowTmw,
                                         kShadowTsw,     kShadowCgwsel, kShadowCgadsub};

}  // namespace

// The selector flipped and the return: the block $0B:D74D, which the end
// jump branches into.
#define WAVE_FLIP_RETURN()                                                  \
  RK_BLOCK(0x0BD74D, 3 + 5 + 2 + 5 + 3 + 6);                                \
  rk_sep(cpu, 0x20);                                                        \
  rk_lda_at(cpu, rk_ea_long(kSelector));                               \
  rk_set_am(cpu, rk_eor8(cpu, rk_a8(cpu), 0x01));                           \
  rk_sta_at(cpu, rk_ea_long(kSelector));                               \
  rk_rep(cpu, 0x20);                                                        \
  RK_RTS(0xD75B)

// $0B:D67D: the phase at 4.0, the selector word cleared and both tables
// built, $7E:EF10 first.
RECOMP_ROUTINE(bank_0B_D67D_M0X0) {
  RK_ENTER(0x0BD67D, 3 + 5 + 5 + 3 + 6 + 3 + 6);
  rk_lda(cpu, kWaveStartPhase);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_stz_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kSelector));
  rk_ldx(cpu, kWaveTableA);
  RK_JSR_RET(0xD690, kCallee_8BD69A, 3 + 6);
  rk_ldx(cpu, kWaveTableB);
  RK_JSR_RET(0xD696, kCallee_8BD69A, 6);
  RK_RTS(0xD699);
}

// $0B:D69A: one table at $7E:X laid out (32 empty lines, 80 band lines,
// 2 x 64 empty lines), then its band edges computed.
RECOMP_ROUTINE(bank_0B_D69A_M0X0) {
  RK_ENTER(0x0BD69A, 3 + 2 + 5 + 2 + 5 + 5 + 2 + 3 * 5 + 2 + 3 * 5 + 3 + 3 + 4 + 4 + 3 + 2);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0000));
  rk_lda(cpu, 0x40);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F3));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F6));
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0001));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F4));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F7));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0002));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F5));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x00F8));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, kWaveLines);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCounter));
  rk_phx(cpu);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x01);
  for (;;) {
    RK_BLOCK(0x0BD6D4, 5 + 3 * 2 + 5 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0003));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD6DF, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_plx(cpu);
  RK_JSR_RET(0xD6E2, kCallee_8BD6E6, 6);
  RK_RTS(0xD6E5);
}

// $0B:D6E6: the 80 band lines of the table at $7E:X from the phase $19A2:
// line k (c = 80 - k) gets the left edge fold(fold(c) - p) + p + c / 4,
// with the carry of the first addition, and the right edge 254.
RECOMP_ROUTINE(bank_0B_D6E6_M0X0) {
  RK_ENTER(0x0BD6E6, 3 + 4 + 4);
  rk_lda(cpu, kWaveLines);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCounter));
  rk_phx(cpu);
  for (;;) {
    RK_BLOCK(0x0BD6EC, 4 + 2 + 2 + 4 + 4 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpCounter));
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpCounter));
    RK_JSR_RET(0xD6F4, kCallee_8BD71B, 2 + 5 + 6);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kSeriesPause));
    RK_JSR_RET(0xD6FB, kCallee_8BD71B, 2 + 5 + 4 + 3 + 5 + 2 + 5 + 3 + 3 * 2 + 7 + 2);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kSeriesPause));
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpWork));
    rk_sep(cpu, 0x20);
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0004));
    rk_lda(cpu, 0xFE);
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0005));
    rk_rep(cpu, 0x20);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD719, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0xD71A);
}

// $0B:D71B: the triangle fold of A: its low three bits, mirrored from 4 on
// (0, 1, 2, 3, 3, 2, 1, 0).
RECOMP_ROUTINE(bank_0B_D71B_M0X0) {
  RK_ENTER(0x0BD71B, 3 + 3 + 2);
  rk_and_imm(cpu, 0x0007);
  rk_bit_imm(cpu, 0x0004);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD723, 3);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x0007));
  }
  RK_BLOCK(0x0BD726, 6);
  RK_RTS(0xD726);
}

// $0B:D727: one frame of the wave: the phase 3 further, the half the
// selector names rebuilt, the selector flipped.
RECOMP_ROUTINE(bank_0B_D727_M0X0) {
  RK_ENTER(0x0BD727, 3 + 3 + 5 + 2);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kWaveTableA);
  rk_lda_at(cpu, rk_ea_long(kSelector));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD732, 3);
    rk_ldx(cpu, kWaveTableB);
  }
  RK_BLOCK(0x0BD735, 3 + 2 + 5 + 3 + 5 + 5 + 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0003));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  RK_JSR(0xD74A, kCallee_8BD6E6);
  WAVE_FLIP_RETURN();
}

// $0B:D75C: the wave jumped to its end phase $E8 and built once into the
// half the selector names; the selector flipped.
RECOMP_ROUTINE(bank_0B_D75C_M0X0) {
  RK_ENTER(0x0BD75C, 3 + 5 + 3 + 3 + 5 + 2);
  rk_lda(cpu, kWaveEndPhase);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kWaveTableA);
  rk_lda_at(cpu, rk_ea_long(kSelector));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD76D, 3);
    rk_ldx(cpu, kWaveTableB);
  }
  RK_BLOCK(0x0BD770, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_JSR_RET(0xD772, kCallee_8BD6E6, 2);
  rk_branch_taken(cpu);
  WAVE_FLIP_RETURN();
}

namespace {

// $0B:D777 body: the window entry at $0B:X copied byte by byte into the
// shadows with the data bank set to the program bank; WH0/WH2 := 1 and
// WH1/WH3 := 0 on the PPU. With 8-bit index registers the entry is read
// from $8B:00XX, low work RAM.
uint32_t window_settings(CpuState *cpu, const char *name) {
  const int x16 = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x0BD777, 3 + 3 + 4 + 3 + 11 * (4 + x16 + 4) + 2 + 4 * 4 + 3 + 4 + 6);
  rk_phb(cpu);
  rk_push8(cpu, cpu->pb);
  rk_plb(cpu);
  rk_sep(cpu, 0x20);
  for (uint16_t n = 0; n < 11; n++) {
    rk_lda_at(cpu, rk_ea_absx(cpu, n));
    rk_sta_at(cpu, rk_ea_abs(cpu, kWindowShadows[n]));
  }
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWh0));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWh2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kWh1));
  rk_stz_at(cpu, rk_ea_abs(cpu, kWh3));
  rk_rep(cpu, 0x20);
  rk_plb(cpu);
  RK_RTL(0xD7CF);
}

}  // namespace

// $0B:D777: the window and colour-math settings from one window entry.
RECOMP_ROUTINE(CODE_8BD777_M0X0) { return window_settings(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BD777_M1X1) { return window_settings(cpu, __func__); }
