// The table byte lookups, entered with 8-bit registers: the work byte at
// twice the round counter past the offset that $85:C231 finds, read with
// the data bank at $8B ($85:DFBA), its store at $0000 ($85:DFD2), and the
// register byte $168C + X ($85:DFB3).
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kLookedUp = 0x0000;  // + X in bank $8B: low work RAM
constexpr uint16_t kScratchFirst = 0x0000, kScratchSecond = 0x0002;
constexpr uint16_t kByteMask = 0x00FF;

}  // namespace

// $85:DFB3: the variant byte of X; the interpreter goes on at $85:DFB8.
RECOMP_ROUTINE(CODE_85DFB3_M1X1) {
  RK_ENTER(0x05DFB3, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kCompVariants));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85DFB8);
}

// $85:DFBA: with DB = $8B, the offset Y from $85:C231 plus twice the
// counter $1680 (two separate additions, each after CLC) indexes the byte;
// the caller's bank back (its pull sets N and Z) and RTL.
RECOMP_ROUTINE(CODE_85DFBA_M1X1) {
  RK_ENTER(0x05DFBA, 3 + 5 + 4 + 4 + 6);
  rk_phb(cpu);
  rk_push16(cpu, 0x8B00);  // PEA $8B00
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSR_RET(0xDFC0, kCallee_85C231, 2 + 2 + 4 + 2 + 4 + 2 + 4 + 4 + 6);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRoundCounter));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLookedUp));
  rk_plb(cpu);
  RK_RTL(0xDFD1);
}

// $85:DFD2: $0002 cleared, the looked-up byte stored at $0000 (both in the
// caller's bank); the interpreter goes on at $85:DFDE.
RECOMP_ROUTINE(CODE_85DFD2_M1X1) {
  RK_ENTER(0x05DFD2, 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScratchSecond));
  RK_JSL_RET(0xDFD5, kCallee_85DFBA, 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchFirst));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85DFDE);
}
