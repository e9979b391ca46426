// Per-side formation lists: each side's copy of the standard formation
// table with the team's own version of the formation it plays, and the
// side variant selector of the menu screens' record C.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

constexpr uint16_t kStandard20 = 0x8134;        // bank $82: 16 records of 20 bytes
constexpr uint16_t kStandard10 = 0x8074;        // bank $82: 16 records of 10 bytes
constexpr uint32_t kTeamFormations = 0x8BEF48;  // per team: address of its formation record
constexpr uint16_t kTeamNumber = 0x00A0;        // TeamRecord fields
// Direct-page scratch of the set-up (D = 0).
enum FormationDp : uint8_t {
  kFmSide2 = 0x00,    // word: 2 x side, then the team number x 2
  kFmPointer = 0x02,  // long: the team's formation record
  kFmBank = 0x04,
  kFmNumber = 0x06,  // word: the formation number
};

// PHB; MVN src -> $7E; PLB.
#define COPY_TO_7E(site, src) \
  rk_phb(cpu);                \
  RK_MVN(site, 0x7E, src);    \
  rk_plb(cpu)

}  // namespace

// $85:AA33: both sides' lists; SideIndex kept.
RECOMP_ROUTINE(CODE_85AA33_M0X0) {
  RK_ENTER(0x05AA33, 5 + 4 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_pha(cpu);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0xAA3A, kCallee_85AA4A, 3 + 8);
  rk_lda(cpu, 0x0001);
  RK_JSL_RET(0xAA41, kCallee_85AA4A, 5 + 5 + 6);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_RTL(0xAA49);
}

// $85:AA4A: the lists of side A, which becomes SideIndex.
RECOMP_ROUTINE(CODE_85AA4A_M0X0) {
  RK_ENTER(0x05AA4A, 5 + 2 + 5 + 2 + 5 + 4 + 3 + 2 + 3 + 3 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kSideList20Table));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda(cpu, 0x013F);
  rk_ldx(cpu, kStandard20);
  COPY_TO_7E(0xAA61, 0x82);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kFmSide2));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kSideList10Table));
  rk_lda(cpu, 0x009F);
  rk_ldx(cpu, kStandard10);
  COPY_TO_7E(0xAA71, 0x82);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kFmSide2));
  RK_JSL_RET(0xAA77, kCallee_85AA7F, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xAA7C);
}

// $85:AA7F: the team's own formation into the side's lists (Y = 2 x side).
RECOMP_ROUTINE(CODE_85AA7F_M0X0) {
  RK_ENTER(0x05AA7F, 60);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSidePageTable));
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamNumber));
  rk_sta_at(cpu, rk_ea_dp(cpu, kFmSide2));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamFormations));
  rk_sta_at(cpu, rk_ea_dp(cpu, kFmPointer));
  rk_lda(cpu, 0x008B);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFmBank));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSidePageTable));
  rk_lda_at(cpu, rk_ea_dpindl(cpu, kFmPointer));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_absx(cpu, kTeamFormation));
  rk_sta_at(cpu, rk_ea_dp(cpu, kFmNumber));
  RK_JSL_RET(0xAAA0, kCallee_8585BB, 2 + 7 + 4 + 3 + 3);
  rk_tay(cpu);
  rk_inc_at(cpu, rk_ea_dp(cpu, kFmPointer));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kFmPointer));
  rk_lda(cpu, 0x0013);
  COPY_TO_7E(0xAAAD, 0x8B);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFmNumber));
  RK_JSL_RET(0xAAB3, kCallee_8585F7, 2 + 4 + 2 + 3 + 2 + 3 + 3);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFmPointer));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0014));
  rk_tax(cpu);
  rk_lda(cpu, 0x0009);
  COPY_TO_7E(0xAAC3, 0x8B);
  RK_RTL(0xAAC7);
}

// $85:AB7A: the variant index (0-8) of side A / 2 from the competition kind
// and words, or from the match set-up's set index outside a competition.
RECOMP_ROUTINE(CODE_85AB7A_M0X0) {
  RK_ENTER(0x05AB7A, 5 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x05AB85, 5 + 2);  // the indirect kind
    rk_lda_at(cpu, rk_ea_abs(cpu, 0x0000));
    if (!cpu->flag_z) {
      RK_BLOCK(0x05AB8A, 5 + 3);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kCompSide1));
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x05AB8F, 5);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kCompSide0));
    }
    RK_BLOCK(0x05AB92, 5 + 3);
    rk_lda_at(cpu, rk_ea_absx(cpu, kCompVariants));
    rk_and_imm(cpu, 0x00FF);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05ABA2, 3 + 2);
    rk_bit_imm(cpu, 0x0400);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x05ABB6, 5 + 3 + 2);  // no competition kind
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
      rk_cmp_m(cpu, cpu->a, 0x0008);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x05ABD3, 3 + 6);
        rk_lda(cpu, 0x0008);
        RK_RTL(0xABD6);
      }
      RK_BLOCK(0x05ABBE, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, 0x0000));
      if (cpu->flag_z) {
        RK_BLOCK(0x05ABC3, 3 + 6);
        rk_lda(cpu, 0x0000);
        RK_RTL(0xABC6);
      }
      rk_branch_taken(cpu);
      RK_BLOCK(0x05ABC7, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
      rk_cmp_m(cpu, cpu->a, 0x0004);
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x05ABD3, 3 + 6);
        rk_lda(cpu, 0x0008);
        RK_RTL(0xABD6);
      }
      RK_BLOCK(0x05ABCF, 3 + 6);
      rk_lda(cpu, 0x0001);
      RK_RTL(0xABD2);
    }
    RK_BLOCK(0x05ABA7, 5 + 2);  // the direct kind
    rk_lda_at(cpu, rk_ea_abs(cpu, 0x0000));
    if (!cpu->flag_z) {
      RK_BLOCK(0x05ABAC, 5 + 3);
      rk_lda_at(cpu, rk_ea_abs(cpu, kCompSide1));
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x05ABB1, 5 + 3);
      rk_lda_at(cpu, rk_ea_abs(cpu, kCompSide0));
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05AB98, 5 + 2);  // the limit
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCompLimit));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05ABA1, 6);
    RK_RTL(0xABA1);
  }
  RK_BLOCK(0x05AB9D, 3 + 6);
  rk_lda(cpu, 0x0008);
  RK_RTL(0xABA0);
}
