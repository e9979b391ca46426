// The kicked-ball handler $83:9145 with its commentary requests, and the
// three clears of the kick marks that its bytes hold: the landing clear
// $83:9168, the cross and zone clear $83:9199 and the zone clear $83:91EC.
// A good clearance is asked for once the ball is more than 48 up after a
// clearance request flag of $19D0; a wing or long-ball line, then a cross
// line, once it is more than 40 up after the probe's marks in $17B4.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"              // kKickoffFlags ($19D0)
#include "recomp/modes/modes_wram.h"                  // kPlayEndWord ($00C2)
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallWholeHeight ($0410)
#include "recomp/score_panel/score_panel_wram.h"

using namespace ball_states;

namespace {

constexpr uint16_t kClearanceFlags = 0x0180;  // bits 7 and 8 of $19D0
constexpr uint16_t kClearanceKeep = 0xFE7F;
constexpr uint16_t kCrossZoneKeep = 0xFE03;   // bits 2 to 8 cleared
constexpr uint16_t kZoneKeep = 0xF80F;        // bits 4 to 10 cleared
constexpr uint16_t kZoneMarks = 0x07F0;
constexpr uint16_t kCrossMarks = 0x000C;
constexpr uint16_t kWingMark = 0x0400;
constexpr uint16_t kClearanceHeight = 0xFFD0;  // -48: higher up than that
constexpr uint16_t kMarkHeight = 0xFFD8;       // -40
constexpr uint16_t kNoRequests = 0x0004;       // $00C2 = 4: no zone or cross request

// The landing clear from its JSL $83:9199: the clearance flags off, RTL at
// $83:9175. With an 8-bit accumulator AND #$FE7F reads AND #$7F, INC
// $D08D,X, ORA $AD6B,Y, REP #$00, CMP #$04; the interpreter goes on at the
// $00 of $83:917B.
#define LANDING_CLEAR_BODY()                                    \
  RK_JSL_RET(0x9168, kCallee_839199, 4 + 3);                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffFlags));                \
  if (cpu->flag_m) {                                            \
    rk_and_imm(cpu, (uint8_t)kClearanceKeep);                   \
    rk_inc_at(cpu, rk_ea_absx(cpu, 0xD08D));                    \
    rk_ora_at(cpu, rk_ea_absy(cpu, 0xAD6B));                    \
    rk_rep(cpu, 0x00);                                          \
    rk_cmp_m(cpu, cpu->a, 0x04);                                \
    RK_HAND_OVER(0x83917B);                                     \
  }                                                             \
  rk_and_imm(cpu, kClearanceKeep);                              \
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickoffFlags));                \
  RK_BLOCK(0x039175, 6);                                        \
  RK_RTL(0x9175)

// The cross and zone clear from $83:9199 (RTL at $83:91A2). With an 8-bit
// accumulator: AND #$03, INC $B48D,X, ORA [$6B],Y and the RTL at $83:91A3.
#define MARKS_CLEAR_BODY()                                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickMarks));                   \
  if (cpu->flag_m) {                                            \
    rk_and_imm(cpu, (uint8_t)kCrossZoneKeep);                   \
    rk_inc_at(cpu, rk_ea_absx(cpu, 0xB48D));                    \
    rk_ora_at(cpu, rk_ea_dpindly(cpu, 0x6B));                   \
    RK_BLOCK(0x0391A3, 6);                                      \
    RK_RTL(0x91A3);                                             \
  }                                                             \
  rk_and_imm(cpu, kCrossZoneKeep);                              \
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickMarks));                   \
  RK_RTL(0x91A2)

// The zone clear from $83:91EC (RTL at $83:91F5). With an 8-bit
// accumulator: AND #$0F, SED, STA $17B4 (one byte) and the RTL, the decimal
// flag left set.
#define ZONE_CLEAR_BODY()                                       \
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickMarks));                   \
  if (cpu->flag_m) {                                            \
    rk_and_imm(cpu, (uint8_t)kZoneKeep);                        \
    cpu->flag_d = 1; /* SED */                                  \
  } else {                                                      \
    rk_and_imm(cpu, kZoneKeep);                                 \
  }                                                             \
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickMarks));                   \
  RK_RTL(0x91F5)

// One of the zone bits 4 to 7 at `site`: BIT #bit; BEQ next; JSL $86:D6EB
// (long ball); BRA $91EC.
#define ZONE_BIT_TEST(site, bit, next)                          \
  RK_BLOCK(0x030000 | (site), 3 + 2);                           \
  rk_bit_imm(cpu, (bit));                                       \
  if (cpu->flag_z) {                                            \
    rk_branch_taken(cpu);                                       \
    goto next;                                                  \
  }                                                             \
  RK_BLOCK(0x030000 | ((site) + 5), 8);                         \
  RK_JSL_RET((site) + 5, kCallee_86D6EB, 3);                    \
  rk_branch_taken(cpu);                                         \
  goto zone_clear

// $83:9145 body. With 8-bit registers the bytes from $83:914E read as one
// straight run (LDA $19D0, BIT #$80, ORA ($F0,X), JSR $10AC into work RAM,
// TSB $10, INC A, CPY #$D0, SBC $22:15B0,X, WDM, STX $22, CPX $8391) into
// the landing clear, which hands over at $83:917B.
uint32_t kicked(CpuState *cpu, const char *name) {
  const uint8_t m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x039145, 6);
  RK_JSR_RET(0x9145, kCallee_83941F, 6);
  RK_JSR_RET(0x9148, kCallee_83882A, 6);
  RK_JSR_RET_WIDTHS(0x914B, kCallee_839ED7, m, x, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffFlags));
  if (cpu->flag_m) {
    rk_bit_imm(cpu, (uint8_t)kClearanceFlags);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xF0));
    RK_JSR_RET_WIDTHS(0x9155, kCallee_8310AC, 1, 1, 5 + 2);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x10));
    rk_inc_a(cpu);
    RK_BLOCK(0x03915B, 2 + 5 + 2 + 3 + 4);
    rk_cmp_x(cpu, cpu->y, 0xD0);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x220000u | score_panel_wram::kListEnds));
    // WDM #$D7: no effect.
    rk_stx_at(cpu, rk_ea_dp(cpu, 0x22));
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, 0x8391)));
    RK_BLOCK(0x039168, 8);
    LANDING_CLEAR_BODY();
  }
  rk_bit_imm(cpu, kClearanceFlags);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto marks;
  }
  // A clearance request: more than 48 up.
  RK_BLOCK(0x039156, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto landing_rtl;
  }
  RK_BLOCK(0x03915B, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kClearanceHeight);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto landing_rtl;
  }
  RK_BLOCK(0x039160, 8);
  RK_JSL_RET(0x9160, kCallee_86D742, 8);
  RK_JSL_RET(0x9164, kCallee_8391EC, 8);
landing_clear:
  LANDING_CLEAR_BODY();
landing_rtl:
  RK_BLOCK(0x039175, 6);
  RK_RTL(0x9175);

marks:
  RK_BLOCK(0x039176, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_cmp_m(cpu, cpu->a, kNoRequests);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039168, 8);
    goto landing_clear;
  }
  RK_BLOCK(0x03917E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickMarks));
  rk_bit_imm(cpu, kZoneMarks);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto zone;
  }
  // A cross: more than 40 up.
  RK_BLOCK(0x039186, 3 + 2);
  rk_bit_imm(cpu, kCrossMarks);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto marks_rtl;
  }
  RK_BLOCK(0x03918B, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto marks_rtl;
  }
  RK_BLOCK(0x039190, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kMarkHeight);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto marks_rtl;
  }
  RK_BLOCK(0x039195, 8);
  RK_JSL_RET(0x9195, kCallee_86D69C, 5 + 3 + 5 + 6);
  MARKS_CLEAR_BODY();
marks_rtl:
  RK_BLOCK(0x0391A3, 6);
  RK_RTL(0x91A3);

  // A zone mark: more than 40 up; the wing line or a long-ball line.
zone:
  RK_BLOCK(0x0391A4, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto marks_rtl;
  }
  RK_BLOCK(0x0391A9, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kMarkHeight);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto marks_rtl;
  }
  RK_BLOCK(0x0391AE, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickMarks));
  rk_bit_imm(cpu, kWingMark);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto bit4;
  }
  RK_BLOCK(0x0391B6, 8);
  RK_JSL_RET(0x91B6, kCallee_86D65B, 3);
  rk_branch_taken(cpu);
  goto zone_clear;
bit4:
  ZONE_BIT_TEST(0x91BC, 0x0010, bit5);
bit5:
  ZONE_BIT_TEST(0x91C7, 0x0020, bit6);
bit6:
  ZONE_BIT_TEST(0x91D2, 0x0040, bit7);
bit7:
  ZONE_BIT_TEST(0x91DD, 0x0080, other);
other:
  RK_BLOCK(0x0391E8, 8);
  RK_JSL(0x91E8, kCallee_86D6EB);
zone_clear:
  RK_BLOCK(0x0391EC, 5 + 3 + 5 + 6);
  ZONE_CLEAR_BODY();
}

uint32_t landing_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039168, 8);
  LANDING_CLEAR_BODY();
}

uint32_t marks_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039199, 5 + 3 + 5 + 6);
  MARKS_CLEAR_BODY();
}

uint32_t zone_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0391EC, 5 + 3 + 5 + 6);
  ZONE_CLEAR_BODY();
}

}  // namespace

// $83:9145: the kicked ball's frame and its commentary requests.
RECOMP_ROUTINE(bank_03_9145_M0X0) { return kicked(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9145_M1X1) { return kicked(cpu, __func__); }

// $83:9168: at a landing, the cross marks, zone marks 4 to 8 and the
// clearance request flags lapse.
RECOMP_ROUTINE(CODE_839168_M0X0) { return landing_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_839168_M1X1) { return landing_clear(cpu, __func__); }

// $83:9199: the cross marks and zone marks 4 to 8 cleared.
RECOMP_ROUTINE(CODE_839199_M0X0) { return marks_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_839199_M1X1) { return marks_clear(cpu, __func__); }

// $83:91EC: the zone marks cleared.
RECOMP_ROUTINE(CODE_8391EC_M0X0) { return zone_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_8391EC_M1X1) { return zone_clear(cpu, __func__); }
