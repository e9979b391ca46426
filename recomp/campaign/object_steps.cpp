// Object steps of bank $85 around the possession and ball-owner services
// of bank $80, the object check with its branch on $0078, and the short
// entry prefixes; all entered with 8-bit registers and the object page in
// D, and all leaving the rest to the interpreter. A service that comes back
// at other widths than the reading's leaves the rest to the interpreter at
// its return point, where the bytes that follow read differently.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "port/wram/kinematics.h"
#include "port/wram/match_clock.h"
#include "port/wram/modes.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_objects/match_objects_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace campaign_wram;

namespace {

// Play words and bytes of low work RAM (absolute, through the data bank).
constexpr uint16_t kDirectionBytes = 0xDB48, kValueTable = 0x002C;
// Fields of the object page (direct page).
constexpr uint8_t kObjDirection = 0x2E, kObjIndex = 0x76;
constexpr uint16_t kByteMask = 0x00FF;

// JSL $85:FC3B; LDA $0078; XBA; AND #mask: the field of the bits of the
// byte the service leaves in A's high byte.
#define PHASE_FIELD(site, mask, end)                                   \
  RK_JSL_RET_WIDTHS((site), kCallee_85FC3B, 1, 1, 4 + 3 + 2);          \
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));                            \
  rk_xba(cpu);                                                         \
  rk_and_imm(cpu, (mask));                                             \
  RK_HAND_OVER(end)

}  // namespace

// $85:EB3B: decimal mode on, the clock's seconds plus 4 (BCD); the
// interpreter goes on at $85:EB42 with the decimal flag set.
RECOMP_ROUTINE(CODE_85EB3B_M1X1) {
  RK_ENTER(0x05EB3B, 2 + 4 + 2 + 2);
  cpu->flag_d = 1;  // SED
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x04));
  RK_HAND_OVER(0x85EB42);
}

// $85:EBA1: the object check of bank $98; carry clear returns, carry set
// takes the field of mask 3 (bit 7 of $0078 set) or of mask 7.
RECOMP_ROUTINE(CODE_85EBA1_M1X1) {
  RK_ENTER(0x05EBA1, 8);
  RK_JSL_RET(0xEBA1, kCallee_98FC0F, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x05EBA7, 6);
    RK_RTL(0xEBA7);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05EBA8, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  if (cpu->flag_n) {
    RK_BLOCK(0x05EBAD, 3);  // JMP $ECF1
    RK_BLOCK(0x05ECF1, 8);
    PHASE_FIELD(0xECF1, 0x03, 0x85ECFB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05EBB0, 3);
  rk_branch_taken(cpu);  // BRA $EBCC
  RK_BLOCK(0x05EBCC, 8);
  PHASE_FIELD(0xEBCC, 0x07, 0x85EBD6);
}

// $85:ED67: the byte $00C2 against 6; the interpreter goes on at $85:ED6C.
RECOMP_ROUTINE(CODE_85ED67_M1X1) {
  RK_ENTER(0x05ED67, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_cmp_m(cpu, cpu->a, 0x06);
  RK_HAND_OVER(0x85ED6C);
}

// $85:EDD1: X := $19; $85:EE00 and $85:EE38: A := $10; $85:EFF0: Y := $1E.
RECOMP_ROUTINE(CODE_85EDD1_M1X1) {
  RK_ENTER(0x05EDD1, 2);
  rk_ldx(cpu, 0x19);
  RK_HAND_OVER(0x85EDD3);
}
RECOMP_ROUTINE(CODE_85EE00_M1X1) {
  RK_ENTER(0x05EE00, 2);
  rk_lda(cpu, 0x10);
  RK_HAND_OVER(0x85EE02);
}
RECOMP_ROUTINE(CODE_85EE38_M1X1) {
  RK_ENTER(0x05EE38, 2);
  rk_lda(cpu, 0x10);
  RK_HAND_OVER(0x85EE3A);
}
RECOMP_ROUTINE(CODE_85EFF0_M1X1) {
  RK_ENTER(0x05EFF0, 2);
  rk_ldy(cpu, 0x1E);
  RK_HAND_OVER(0x85EFF2);
}

// $85:EEB9: the possession service, then the ball's height bytes $0410 and
// $040E cleared and X := $0E (the last step is the entry $85:EEC3 too).
RECOMP_ROUTINE(CODE_85EEB9_M1X1) {
  RK_ENTER(0x05EEB9, 8);
  RK_JSL_RET_WIDTHS(0xEEB9, kCallee_80DA05, 1, 1, 4 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallHeightFrac));
  RK_BLOCK(0x05EEC3, 2);
  rk_ldx(cpu, 0x0E);
  RK_HAND_OVER(0x85EEC5);
}
RECOMP_ROUTINE(CODE_85EEC3_M1X1) {
  RK_ENTER(0x05EEC3, 2);
  rk_ldx(cpu, 0x0E);
  RK_HAND_OVER(0x85EEC5);
}

// $85:EED9: the ball-owner service, then A := $FF.
RECOMP_ROUTINE(CODE_85EED9_M1X1) {
  RK_ENTER(0x05EED9, 8);
  RK_JSL_RET_WIDTHS(0xEED9, kCallee_80D5BC, 1, 1, 2);
  rk_lda(cpu, 0xFF);
  RK_HAND_OVER(0x85EEDF);
}

// $85:EEF2: the object's page noted in $00DE, two services, then the byte
// of the object's direction from the table $DB48 (masked).
RECOMP_ROUTINE(CODE_85EEF2_M1X1) {
  RK_ENTER(0x05EEF2, 2 + 4 + 8);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriverHoldDE));
  RK_JSL_RET_WIDTHS(0xEEF6, kCallee_80D5AC, 1, 1, 8);
  RK_JSL_RET_WIDTHS(0xEEFA, kCallee_80D797, 1, 1, 3 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjDirection));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionBytes));
  rk_and_imm(cpu, kByteMask);
  RK_HAND_OVER(0x85EF05);
}

// $85:EF32: $00C0 and $00BA cleared, the page noted in $00DE and $00C8, two
// services, then A := the object's index byte and X := $0B.
RECOMP_ROUTINE(CODE_85EF32_M1X1) {
  RK_ENTER(0x05EF32, 4 + 2 + 4 + 4 + 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriverHoldDE));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  RK_JSL_RET_WIDTHS(0xEF3F, kCallee_80D5AC, 1, 1, 8);
  RK_JSL_RET_WIDTHS(0xEF43, kCallee_80D786, 1, 1, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_ldx(cpu, 0x0B);
  RK_HAND_OVER(0x85EF4B);
}

// $85:EF51: the ball-owner service; then, at the accumulator width it
// leaves (the bytes read alike at both), the play words cleared, the page
// noted, the value of the object's index kept in $00D8 and Y, X := $20.
// With 16-bit index registers LDX #$20 would take the byte after it: the
// interpreter runs that from the return point.
RECOMP_ROUTINE(CODE_85EF51_M1X1) {
  RK_ENTER(0x05EF51, 8);
  RK_JSL(0xEF51, kCallee_80D7AB);
  if (!(cpu->flag_x & 1)) RK_HAND_OVER(0x85EF55);
  const int m16 = cpu->flag_m & 1 ? 0 : 1;
  RK_BLOCK(0x05EF55, 3 * (4 + m16) + 2 + 2 * (4 + m16) + 3 + 2 * (4 + m16) + 2 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriverHoldDE));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_lda_at(cpu, rk_ea_absx(cpu, kValueTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCandidatePage));
  rk_tay(cpu);
  rk_ldx(cpu, 0x20);
  RK_HAND_OVER(0x85EF70);
}
