// The campaign register copies, all entered with 8-bit registers: four
// bytes of the register to the campaign values at $7E:DC00 ($85:E4CA, and
// $85:E483 around it), those on to $7E:C100 ($85:E090), and the register
// filled with one byte computed from a cartridge table ($85:DDB5). With 8-bit
// registers each moves the even bytes only; the interpreter runs the 16-bit
// readings, which move every byte.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint32_t kFillTable = 0x16848D;  // bytes by X
constexpr uint8_t kValuesBank = 0x7E;

}  // namespace

// $85:E4CA: $1684, $1686, $1688 and $168A to $7E:DC00, $7E:DC02, $7E:DC04
// and $7E:DC06.
RECOMP_ROUTINE(bank_05_E4CA_M1X1) {
  RK_ENTER(0x05E4CA, 4 * (4 + 5) + 6);
  for (uint16_t k = 0; k < 8; k += 2) {
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kCampaignRegister + k)));
    rk_sta_at(cpu, rk_ea_long(kCampaignValues + k));
  }
  RK_RTS(0xE4E6);
}

// $85:E483: the register copied to the campaign values, the copy mark
// cleared, Y := 8; the interpreter goes on at $85:E48B.
RECOMP_ROUTINE(CODE_85E483_M1X1) {
  RK_ENTER(0x05E483, 6);
  RK_JSR_RET(0xE483, kCallee_85E4CA, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCopyMark));
  rk_ldy(cpu, 0x08);
  RK_HAND_OVER(0x85E48B);
}

// $85:E090: the copy mark from A, the bytes $164C and $168C cleared, the
// data bank $7E (the caller's bank stays pushed) and the four even campaign
// values copied to $7E:C100; X := 5 and the interpreter goes on at $85:E0B9.
RECOMP_ROUTINE(CODE_85E090_M1X1) {
  RK_ENTER(0x05E090, 4 + 4 + 4 + 3 + 5 + 4 + 4 + 4 * (4 + 4) + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyMark));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCopyMarkClear));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompVariants));
  rk_phb(cpu);
  rk_push16(cpu, (uint16_t)(kValuesBank << 8 | kValuesBank));  // PEA $7E7E
  rk_plb(cpu);
  rk_plb(cpu);
  for (uint16_t k = 0; k < 8; k += 2) {
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)((kCampaignValues & 0xFFFF) + k)));
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)((kCampaignValuesCopy & 0xFFFF) + k)));
  }
  rk_ldx(cpu, 0x05);
  RK_HAND_OVER(0x85E0B9);
}

// $85:DDB5 with 8-bit registers: $FF minus the table byte of X (with the
// entry's carry, decimal when D is set) into the seven bytes $1686-$1692;
// A := 1 and the interpreter goes on at $85:DDD2.
RECOMP_ROUTINE(bank_05_DDB5_M1X1) {
  RK_ENTER(0x05DDB5, 2 + 5 + 7 * 4 + 2);
  rk_lda(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kFillTable));
  for (uint16_t k = 2; k <= 14; k += 2) rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kCampaignRegister + k)));
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x85DDD2);
}
