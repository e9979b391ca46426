// Holder choice: the next HolderRecord of the holder list of the player's
// team (rotating index +$D2); its holder keeps it while he passes the checks,
// else the record goes to the player in D (holder flag, marker words). The
// chosen record's address is left in $0018.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"  // kPadOffset ($0088)
#include "recomp/match_setup/match_setup_wram.h"  // kLinkRecords ($1AA0)
#include "recomp/match_phase/match_phase.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/script/script_wram.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

constexpr uint16_t kHolderFlag = 0x0080;
constexpr uint16_t kMarkerFixed = 0xA13F;
constexpr uint16_t kMarkerPrevious = 0x863F;
constexpr uint16_t kMarkerOwn = 0x843F;

// $85:FA3D-$85:FA4B with 8-bit registers: TDC; STA $002C,X; LDA $006E,Y;
// AND #$7F; SBC $00:6E99,X; LDA #$80; the interpreter goes on at $85:FA4C.
#define TAKE_RECORD_M1_FROM_TDC()                              \
  do {                                                         \
    rk_tdc(cpu);                                               \
    rk_sta_at(cpu, rk_ea_absx(cpu, kHolderPage));              \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerFlags));             \
    rk_and_imm(cpu, 0x7F);                                     \
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x006E99));                \
    rk_lda(cpu, 0x80);                                         \
    RK_HAND_OVER(0x85FA4C);                                    \
  } while (0)

// $85:FA39 on with 16-bit registers: the record's previous holder in Y, the
// record to D, the holder flag moved, the previous holder's +$80 cleared; the
// marker words swapped (match types below 4, or a previous holder of team 2)
// or set to the fixed values.
#define TAKE_RECORD_16()                                                   \
  do {                                                                     \
    rk_lda_at(cpu, rk_ea_absx(cpu, kHolderPage));                          \
    rk_tay(cpu);                                                           \
    rk_tdc(cpu);                                                           \
    rk_sta_at(cpu, rk_ea_absx(cpu, kHolderPage));                          \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerFlags));                         \
    rk_and_imm(cpu, 0xFF7F);                                               \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPlayerFlags));                         \
    rk_lda(cpu, kHolderFlag);                                              \
    rk_tsb_at(cpu, rk_ea_dp(cpu, kPlayerFlags));                           \
    rk_lda(cpu, 0x0000);                                                   \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPlayerHolderClear));                   \
    /* LDA $E8 through D: $85:FA4F-$85:FA5C leave no room for LDA $00E8 */ \
    rk_lda_at(cpu, rk_ea_dp(cpu, kMatchType));                             \
    rk_cmp_m(cpu, cpu->a, 0x0004);                                         \
    if (!cpu->flag_c) {                                                    \
      rk_branch_taken(cpu); /* BCC $FA85 */                                \
      SWAP_MARKERS();                                                      \
    }                                                                      \
    RK_BLOCK(0x05FA5C, 3 + 2);                                             \
    rk_cmp_x(cpu, cpu->y, 0x1000);                                         \
    if (cpu->flag_c) {                                                     \
      rk_branch_taken(cpu); /* BCS $FA85 */                                \
      SWAP_MARKERS();                                                      \
    }                                                                      \
    RK_BLOCK(0x05FA61, 3 + 5 + 3 + 2);                                     \
    rk_ldx(cpu, kMarkerFixed);                                             \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerMarkerPick));                    \
    rk_and_imm(cpu, 0x0008);                                               \
    if (!cpu->flag_z) {                                                    \
      RK_BLOCK(0x05FA6C, 3);                                               \
      rk_ldx(cpu, kMarkerPrevious);                                        \
    } else {                                                               \
      rk_branch_taken(cpu);                                                \
    }                                                                      \
    RK_BLOCK(0x05FA6F, 2 + 6 + 4 + 3 + 2);                                 \
    rk_txa(cpu);                                                           \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPlayerMarker));                        \
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerMarkerPick));                      \
    rk_and_imm(cpu, 0x0008);                                               \
    if (!cpu->flag_z) {                                                    \
      RK_BLOCK(0x05FA7A, 3 + 3);                                           \
      rk_lda(cpu, kMarkerOwn);                                             \
      rk_branch_taken(cpu); /* BRA $FA82 */                                \
    } else {                                                               \
      rk_branch_taken(cpu);                                                \
      RK_BLOCK(0x05FA7F, 3);                                               \
      rk_lda(cpu, kMarkerFixed);                                           \
    }                                                                      \
    RK_BLOCK(0x05FA82, 4 + 6);                                             \
    rk_sta_at(cpu, rk_ea_dp(cpu, kPlayerMarker));                          \
    RK_RTL(0x05FA84);                                                      \
  } while (0)

// $85:FA85: the two players' marker words exchanged.
#define SWAP_MARKERS()                                         \
  do {                                                         \
    RK_BLOCK(0x05FA85, 5 + 4 + 4 + 2 + 6);                     \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerMarker));            \
    rk_ldx_at(cpu, rk_ea_dp(cpu, kPlayerMarker));              \
    rk_sta_at(cpu, rk_ea_dp(cpu, kPlayerMarker));              \
    rk_txa(cpu);                                               \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPlayerMarker));            \
    RK_BLOCK(0x05FA90, 6);                                     \
    RK_RTL(0x05FA90);                                          \
  } while (0)

}  // namespace

// $85:F9BF: a player who already holds a record gets $0088 in $0018
// (through X, at the index width) and nothing else.
#define HOLDER_COPY_RTL()                                          \
  do {                                                             \
    RK_BLOCK(0x05F9BF, (cpu->flag_x ? 4 + 4 : 5 + 5) + 6);         \
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));                    \
    rk_stx_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));             \
    RK_RTL(0x05F9C5);                                              \
  } while (0)

// $85:F9C6: the holder choice for the page in A (D saved, set and restored).
static uint32_t holder_for_a(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F9C6, 4 + 2 + 8);
  rk_phd(cpu);
  rk_tcd(cpu);
  RK_JSL_RET(0xF9C8, kCallee_85F9CE, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0x05F9CD);
}
// $85:F9C6: the holder choice for the page in A (D saved, set and restored).
RECOMP_ROUTINE(CODE_85F9C6_M0X0) { return holder_for_a(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F9C6_M1X1) { return holder_for_a(cpu, __func__); }

// $85:F9CE with 16-bit registers: the next record of the team's holder
// list (the rotating index +$D2, left alone for a list of one) is kept by
// its holder while $00C0 is clear, the holder's line-up word is clear, his
// team's +$A8 word is set, the match type is below 4 and the end-line box
// test says so; else it goes to the player in D ($85:FA2E).
RECOMP_ROUTINE(CODE_85F9CE_M0X0) {
  RK_ENTER(0x05F9CE, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_bit_at(cpu, rk_ea_dp(cpu, kPlayerFlagsHigh));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $F9BF
    HOLDER_COPY_RTL();
  }
  RK_BLOCK(0x05F9D4, 2 + 4 + 4 + 5 + 3 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamHolderCount));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x05F9E1, 4 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, kScratch40));
    rk_branch_taken(cpu);  // BRA $F9F7
  } else {
    rk_branch_taken(cpu);  // BNE $F9E5
    RK_BLOCK(0x05F9E5, 5 + 2 + 2 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_absy(cpu, kTeamHolderNext));
    rk_txa(cpu);
    rk_inc_a(cpu);
    rk_cmp_at(cpu, rk_ea_absy(cpu, kTeamHolderCount));
    if (cpu->flag_z) {
      RK_BLOCK(0x05F9EF, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);  // BNE $F9F2
    }
    RK_BLOCK(0x05F9F2, 6 + 4);
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamHolderNext));
    rk_sta_at(cpu, rk_ea_dp(cpu, kScratch40));
  }
  RK_BLOCK(0x05F9F7, 5 + 2 + 6 + 3 + 2 + 3 + 2 + 5);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamHolderList));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kScratch40));
  rk_and_imm(cpu, 0x00FF);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLinkRecords));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  RK_BLOCK(0x05FA08, 2);  // where the 8-bit keep test of $85:FA2E lands
  if (!cpu->flag_z) goto hand_over;
  RK_BLOCK(0x05FA0A, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kHolderPage));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerLineup));
  if (!cpu->flag_z) goto hand_over;
  RK_BLOCK(0x05FA13, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerTeam));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamHolderCheck));
  if (cpu->flag_z) goto hand_over;
  RK_BLOCK(0x05FA1C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_c) goto hand_over;
  RK_BLOCK(0x05FA24, 8);
  RK_JSL_RET(0xFA24, kCallee_80D985, 2);
  if (cpu->flag_c) goto hand_over;
  RK_BLOCK(0x05FA2A, 5 + 6);
  rk_stx_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  RK_RTL(0x05FA2D);

hand_over:
  rk_branch_taken(cpu);
  RK_JMP_CALLEE(kCallee_85FA2E, 0x85FA2E);
}

// $85:F9CE with 8-bit registers: the holder test on bit 7 of the byte +$6D
// (a holder gets the one-byte copy of $0088), the byte-wide index set-up
// and list length;
// CMP #$0001 reads as CMP #$01 and the interpreter goes on at $85:F9DE.
RECOMP_ROUTINE(CODE_85F9CE_M1X1) {
  RK_ENTER(0x05F9CE, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_bit_at(cpu, rk_ea_dp(cpu, kPlayerFlagsHigh));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $F9BF: X and $0018 take one byte
    HOLDER_COPY_RTL();
  }
  RK_BLOCK(0x05F9D4, 2 + 3 + 3 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamHolderCount));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x85F9DE);
}

// $85:FA2E: $0018 := X; a record with bit $1000 of +$0E keeps its holder;
// else it goes to the player in D (the code of $85:FA39). With 8-bit
// registers BIT #$1000 reads as BIT #$00 and BPL $FA08: with bit 7 of the
// byte +$0E clear the scan's candidate checks run byte-wide from $85:FA08
// (a failing one branches back here, and with nothing changed the same
// check fails again) up to CMP #$04 at $85:FA1F, and the interpreter goes
// on at $85:FA21; with it set EOR [$BD],Y and BIT $A800 lead into the
// 8-bit decoding of $85:FA3D.
static uint32_t hand_over(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05FA2E, 5 + 5 + 3 + 2);
keep_test:
  rk_stx_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  rk_lda_at(cpu, rk_ea_absx(cpu, kHolderKeep));
  if (cpu->flag_m) {
    rk_bit_imm(cpu, 0x00);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);  // BPL $FA08
      RK_BLOCK(0x05FA08, 2);
      if (!cpu->flag_z) goto check_failed;  // BIT #$00 left Z set
      RK_BLOCK(0x05FA0A, 4 + 2 + 4 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kHolderPage));
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerLineup));
      if (!cpu->flag_z) goto check_failed;
      RK_BLOCK(0x05FA13, 4 + 2 + 4 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerTeam));
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, kTeamHolderCheck));
      if (cpu->flag_z) goto check_failed;
      RK_BLOCK(0x05FA1C, 4 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
      rk_cmp_m(cpu, cpu->a, 0x04);
      RK_HAND_OVER(0x85FA21);
    check_failed:
      rk_branch_taken(cpu);  // back to $FA2E
      RK_YIELD_POINT(0x85FA2E);
      RK_BLOCK(0x05FA2E, 4 + 4 + 2 + 2);
      goto keep_test;
    }
    RK_BLOCK(0x05FA38, 7 + 4 + 2 + 5 + 4 + 2 + 5 + 2);
    rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpindly(cpu, 0xBD))));
    rk_bit_at(cpu, rk_ea_abs(cpu, 0xA800));
    TAKE_RECORD_M1_FROM_TDC();
  }
  rk_bit_imm(cpu, 0x1000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $FA90
    RK_BLOCK(0x05FA90, 6);
    RK_RTL(0x05FA90);
  }
  RK_BLOCK(0x05FA39, 5 + 2 + 2 + 6 + 5 + 3 + 6 + 3 + 7 + 2 + 5 + 3 + 3 + 2);
  TAKE_RECORD_16();
}
// $85:FA2E: $0018 := X.
RECOMP_ROUTINE(CODE_85FA2E_M0X0) { return hand_over(cpu, __func__); }
RECOMP_ROUTINE(CODE_85FA2E_M1X1) { return hand_over(cpu, __func__); }

// $85:FA39 with 8-bit registers: the previous holder in Y and the record to
// D byte-wide, then the 8-bit decoding from $85:FA3D (AND #$FF7F reads as
// AND #$7F); the interpreter goes on at $85:FA4C.
RECOMP_ROUTINE(CODE_85FA39_M1X1) {
  RK_ENTER(0x05FA39, 4 + 2 + 2 + 5 + 4 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kHolderPage));
  rk_tay(cpu);
  TAKE_RECORD_M1_FROM_TDC();
}
