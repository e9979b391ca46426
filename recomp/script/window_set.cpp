// The window, layer and colour-math set-up of a screen from a 13-byte
// record of bank $87: eleven shadow registers, the BG3/4 character base,
// the four window edges and the three map bases.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"

namespace {

constexpr uint16_t kRecordTable = 0xAC06;  // bank $87: word per record
constexpr uint16_t kMapTriples = 0xABF7;   // bank $87: three bytes per triple
// Shadow bytes through D = kShadowRegisters.
enum ShadowDp : uint8_t {
  kShInidisp = 0x00,
  kShBg1sc = 0x0C,
  kShBg2sc = 0x0E,
  kShBg3sc = 0x10,
  kShW12sel = 0x14,
  kShW34sel = 0x16,
  kShWobjsel = 0x18,
  kShWbglog = 0x1A,
  kShWobjlog = 0x1C,
  kShTm = 0x1E,
  kShTs = 0x20,
  kShTmw = 0x22,
  kShTsw = 0x24,
  kShCgwsel = 0x3C,
  kShCgadsub = 0x3E,
};

// LDA record+k,X; STA shadow.
void copy_byte(CpuState *cpu, uint16_t k, uint8_t shadow) {
  rk_lda_at(cpu, rk_ea_absx(cpu, k));
  rk_sta_at(cpu, rk_ea_dp(cpu, shadow));
}

}  // namespace

// $85:A32F: A = record number. Leaves the data bank at $81.
RECOMP_ROUTINE(CODE_85A32F_M0X0) {
  RK_ENTER(0x05A32F, 200);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_phd(cpu);
  rk_push16(cpu, 0x8700);  // PEA $8700
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda(cpu, kShadowRegisters);
  rk_tcd(cpu);
  rk_lda(cpu, 0x0000);
  rk_sep(cpu, 0x20);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kRecordTable));
  copy_byte(cpu, 0, kShW12sel);
  copy_byte(cpu, 1, kShW34sel);
  copy_byte(cpu, 2, kShWobjsel);
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x2126));  // WH0
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x2128));  // WH2
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x2127));  // WH1
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x2129));  // WH3
  copy_byte(cpu, 3, kShWbglog);
  copy_byte(cpu, 4, kShWobjlog);
  copy_byte(cpu, 5, kShTm);
  copy_byte(cpu, 6, kShTs);
  copy_byte(cpu, 7, kShTmw);
  copy_byte(cpu, 8, kShTsw);
  copy_byte(cpu, 9, kShCgwsel);
  copy_byte(cpu, 10, kShCgadsub);
  rk_lda_at(cpu, rk_ea_absx(cpu, 11));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x210C));  // BG34NBA
  rk_lda_at(cpu, rk_ea_absx(cpu, 12));     // the triple: 3 x m, 8-bit
  rk_sta_at(cpu, rk_ea_dp(cpu, kShInidisp));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kShInidisp));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kMapTriples));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShBg1sc));
  rk_lda_at(cpu, rk_ea_absy(cpu, kMapTriples + 1));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShBg2sc));
  rk_lda_at(cpu, rk_ea_absy(cpu, kMapTriples + 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShBg3sc));
  rk_stz_at(cpu, rk_ea_dp(cpu, kShInidisp));
  rk_lda(cpu, 0x81);
  rk_pha(cpu);
  rk_plb(cpu);
  rk_rep(cpu, 0x20);
  rk_pld(cpu);
  RK_RTL(0xA3B0);
}
