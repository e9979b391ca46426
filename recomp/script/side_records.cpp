// Per-side drawing records A and B: the entry part selects the side's
// record and makes it the direct page, the fill part writes its fields.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

constexpr uint32_t kRecordATable = 0x82F7BB;   // per side: record A's address
constexpr uint32_t kRecordBTable = 0x82F7BF;   // per side: record B's address
constexpr uint32_t kGraphicATable = 0x82F486;  // per side: record A's graphic word
constexpr uint32_t kGraphicBTable = 0x82F59A;  // per team: record B's graphic word
constexpr uint16_t kTeamNumber = 0x00A0;       // TeamRecord: team number x 2

// $85:A958 / $85:A99D: A := SideIndex; STX $0000; ASL; TAX; PHD; LDA
// table,X; TCD; TXA; LDX $0000; JSL fill; TDC; TAX; PLD; RTL.
uint32_t side_record(CpuState *cpu, const char *name, uint16_t entry, uint32_t table, const RkCallee &fill) {
  RK_ENTER_AS(name, 0x050000 | entry, 5 + 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_BLOCK(0x050000 | (uint16_t)(entry + 3), 5 + 2 + 2);  // the entry that takes the side in A
  rk_stx_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_asl_a(cpu);
  rk_tax(cpu);
  if (entry == 0xA99D) RK_BLOCK(0x05A9A5, 4 + 6 + 2 + 2 + 5 + 8);  // the entry that takes X = 2 x side
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, table));
  rk_tcd(cpu);
  rk_txa(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, 0x0000));
  const uint16_t call = (uint16_t)(entry + 18);
  RK_JSL_RET(call, fill, 2 + 2 + 5 + 6);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_pld(cpu);
  RK_RTL((uint16_t)(call + 7));
}

// PHA; STX $08; TYA; JSL $85:9EC4 (the common fields).
#define FILL_OPENING(site)               \
  rk_pha(cpu);                           \
  rk_stx_at(cpu, rk_ea_dp(cpu, kDrawX)); \
  rk_tya(cpu);                           \
  RK_JSL_RET(site, kCallee_859EC4, 30)

}  // namespace

// $85:A958: record A of the side in SideIndex at (X, Y); A = X = its address.
RECOMP_ROUTINE(CODE_85A958_M0X0) { return side_record(cpu, __func__, 0xA958, kRecordATable, kCallee_85A972); }
// $85:A99D: record B of the side in SideIndex at (X, Y).
RECOMP_ROUTINE(CODE_85A99D_M0X0) { return side_record(cpu, __func__, 0xA99D, kRecordBTable, kCallee_85A9B7); }

// $85:A972: fills record A (D) for the side A / 2.
RECOMP_ROUTINE(CODE_85A972_M0X0) {
  RK_ENTER(0x05A972, 4 + 5 + 2 + 8);
  FILL_OPENING(0xA976);
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSideAttrTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawAttribute));
  rk_lda_at(cpu, rk_ea_longx(cpu, kGraphicATable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawGraphic));
  RK_RTL(0xA986);
}

// $85:A9B7: fills record B (D) for the side A / 2: its graphic by the
// side's team.
RECOMP_ROUTINE(CODE_85A9B7_M0X0) {
  RK_ENTER(0x05A9B7, 4 + 5 + 2 + 8);
  FILL_OPENING(0xA9BB);
  rk_lda(cpu, 0x0A00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawAttribute));
  rk_plx(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kSidePageTable));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kTeamNumber));
  rk_lda_at(cpu, rk_ea_longx(cpu, kGraphicBTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawGraphic));
  RK_RTL(0xA9D1);
}
