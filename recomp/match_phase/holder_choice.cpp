// Holder choice: the next HolderRecord of the holder list of the player's
// team (rotating index +$D2); its holder keeps it while he passes the checks,
// else the record goes to the player in D (holder flag, marker words). The
// chosen record's address is left in $0018.
#include "recomp/common/kit_extra.h"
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

// $85:F9CE with 16-bit registers: its steps leave no layout of the bytes
// between the list-length compare and the hand-over $85:FA2E that fits the
// 8-bit landing $85:FA08 and CMP #$0004 at $85:FA1F with $00C0 and $00E8
// read absolutely, so the routine runs in the interpreter.
RECOMP_ROUTINE(CODE_85F9CE_M0X0) { RK_ENTER_HAND_OVER(0x85F9CE); }

// $85:F9CE with 8-bit registers: the holder test on bit 7 of the byte +$6D
// (a holder goes on in the interpreter at the BMI, which leads to the
// one-byte copy of $0088), the byte-wide index set-up and list length;
// CMP #$0001 reads as CMP #$01 and the interpreter goes on at $85:F9DE.
RECOMP_ROUTINE(CODE_85F9CE_M1X1) {
  RK_ENTER(0x05F9CE, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_bit_at(cpu, rk_ea_dp(cpu, kPlayerFlagsHigh));
  if (cpu->flag_n) RK_HAND_OVER(0x85F9D2);  // BMI to the holder's copy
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
// byte +$0E clear the candidate checks run again byte-wide in the
// interpreter (handed over at the BPL, whose target lies in bytes no
// reading gives); with it set EOR [$BD],Y and BIT $A800 lead into the
// 8-bit decoding of $85:FA3D.
static uint32_t hand_over(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05FA2E, 5 + 5 + 3 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  rk_lda_at(cpu, rk_ea_absx(cpu, kHolderKeep));
  if (cpu->flag_m) {
    rk_bit_imm(cpu, 0x00);
    if (!cpu->flag_n) RK_HAND_OVER(0x85FA36);  // BPL $FA08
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
