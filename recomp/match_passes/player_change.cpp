// The player-change sequence of each team: the start $83:D920 at the
// kick-off set-up (the object placed, its first frame uploaded, bit 0 of
// $11FA set), the per-frame driver $83:D980, the dispatcher $83:D99D and
// the six states: the start wait, the commentary and the two players'
// tiles, the four tile steps, the wait on the leaving player's page, the
// frames back, and the end once the object has left the window. The tile
// refresh $83:DB92 and the redraw-and-refresh $83:DBFD are part of the
// states' bodies.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_objects/match_objects_wram.h"
#include "recomp/match_passes/match_passes_wram_b.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/script/script_wram.h"
#include "runtime/core/kit.h"

namespace {

// PlayerChangeObject fields (D = the object).
constexpr uint8_t kPcFrame = 0x00, kPcX = 0x08, kPcY = 0x0C, kPcStep = 0x16, kPcTile17 = 0x1A, kPcTile07 = 0x1C;
constexpr uint8_t kPcOut = 0x1E, kPcSlotWord = 0x22, kPcLeaving = 0x22, kPcComing = 0x23, kPcBorrowed = 0x24;
constexpr uint8_t kPcTimer = 0x26, kPcTiles = 0x28, kPcTileComing = 0x29, kPcState = 0x2E;
constexpr uint8_t kPcRecord = 0x14;
constexpr uint8_t kPcLeavingHigh = 0x21;  // the word whose high byte is +$22

constexpr uint8_t kDpWork = 0x00;       // $0000 through the direct page (D = 0)
constexpr uint16_t kWorkWord = 0x0000;  // the same cell, absolute

// The side table of the start routine (DB): the slot word's address, the
// object's address, its x and y bytes.
constexpr uint16_t kSideSlot = 0xB0BB, kSideObject = 0xB0BF, kSideX = 0xB0C3, kSideY = 0xB0C4;
constexpr uint16_t kStepFrames = 0xB0C7;  // DB: a frame word per tile step (1-4)
constexpr uint16_t kPageOut = 0x001E, kPageWaits = 0x0076;

// Frame records in bank $82.
constexpr uint16_t kFrameFirst = 0xED3D, kFrameSecond = 0xED45, kFrameThird = 0xED4D, kFrameFourth = 0xED55;
constexpr uint16_t kChangeTeam1 = 0x08A0, kChangeTeam2 = 0x08D0;
constexpr uint16_t kCommentaryAsked = 0x0020;  // bit of $12F6

}  // namespace

// The tile refresh $83:DB92 (Y, A: the two tiles' sources in bank $9D),
// its second entry $83:DB96, and the redraw-and-refresh $83:DBFD (a new
// slot and the current frame once the borrowed page is back in view, then
// both tiles again), as the states jump into them.
#define REFRESH_TAILS()                                              \
  tile_refresh:                                                      \
  __attribute__((unused));                                           \
  RK_BLOCK(0x03DB92, 4 + 4);                                         \
  rk_sty_at(cpu, rk_ea_dp(cpu, kPcTile17));                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTile07));                          \
  tile_again:                                                        \
  RK_BLOCK(0x03DB96, 6);                                             \
  RK_JSR_RET(0xDB96, kCallee_83DB9F, 4 + 6);                         \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPcTile07));                          \
  RK_JSR_RET(0xDB9B, kCallee_83DBA4, 6);                             \
  RK_RTL(0x03DB9E);                                                  \
  redraw_refresh:                                                    \
  __attribute__((unused));                                           \
  RK_BLOCK(0x03DBFD, 4 + 5 + 2);                                     \
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPcBorrowed));                        \
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageOut));                         \
  if (!cpu->flag_z) {                                                \
    rk_branch_taken(cpu);                                            \
    RK_BLOCK(0x03DB9E, 6);                                           \
    RK_RTL(0x03DB9E);                                                \
  }                                                                  \
  RK_BLOCK(0x03DC04, 4 + 8);                                         \
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPcRecord));                          \
  RK_JSL_RET(0xDC06, kCallee_83DB1D, 4 + 3);                         \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPcTile17));                          \
  goto tile_again

// $83:D920 body: both sides' starts. With 8-bit registers it hands over
// after LDY #$00.
uint32_t change_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D920, 3 + 6);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x83D922);
  RK_JSR_RET(0xD923, kCallee_83D92D, 3 + 6);
  rk_ldy(cpu, 0x0002);
  RK_JSR_RET(0xD929, kCallee_83D92D, 6);
  RK_RTL(0x03D92C);
}

// $83:D920: both sides' starts.
RECOMP_ROUTINE(CODE_83D920_M0X0) { return change_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D920_M1X1) { return change_start(cpu, __func__); }

// $83:D92D: one side's start (Y = 0 or 2): for a non-negative slot word the
// object is placed (32 lower on base layouts 5 and 7), takes the slot word,
// a timer of 64 and state 0, and shows its first frame.
RECOMP_ROUTINE(bank_03_D92D_M0X0) {
  RK_ENTER(0x03D92D, 5 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSideSlot));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_done;
  }
  RK_BLOCK(0x03D935, 4 + 5 + 2 + 3 + 8 + 5 + 3 + 4 + 5 + 3 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideObject));
  rk_tcd(cpu);
  rk_lda(cpu, 0x0001);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kBallFlags));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideX));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcX));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideY));
  rk_and_imm(cpu, 0x00FF);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_x(cpu, cpu->x, 0x0005);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D957, 3 + 2);
    rk_cmp_x(cpu, cpu->x, 0x0007);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto side_y;
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D95C, 2 + 3);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
side_y:
  RK_BLOCK(0x03D960, 4 + 3 + 4 + 5 + 4 + 3 + 4 + 4 + 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcY));
  rk_lda(cpu, 0x5622);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcFrame));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWorkWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcSlotWord));
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_ldx(cpu, kFrameFirst);
  RK_JSL_RET(0xD976, kCallee_83DB1B, 3 + 2);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
side_done:
  RK_BLOCK(0x03D97E, 6);
  RK_RTS(0x03D97E);
}

// $83:D980 body: each team's state with a non-negative slot word, team 1
// first; returns with A = D = 0. With 8-bit registers the $08 after each
// immediate reads as PHP, and it hands over at LDA #$0000's high byte.
uint32_t change_driver(CpuState *cpu, const char *name, int wide) {
  RK_ENTER_AS(name, 0x03D980, 3 + 5 + 2);
  rk_lda(cpu, kChangeTeam1);
  if (!wide) rk_php(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03D988, 8);
    RK_JSL(0xD988, kCallee_83D99D);
    RK_WIDTH_GUARD(!wide, !wide, 0x83D98C);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D98C, 3 + 5 + 2);
  rk_lda(cpu, kChangeTeam2);
  if (!wide) rk_php(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03D994, 8);
    RK_JSL(0xD994, kCallee_83D99D);
    RK_WIDTH_GUARD(!wide, !wide, 0x83D998);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D998, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  if (!wide) RK_HAND_OVER(0x83D99A);
  rk_tcd(cpu);
  RK_RTL(0x03D99C);
}

// $83:D980: each team's state with a non-negative slot word, team 1 first.
RECOMP_ROUTINE(CODE_83D980_M0X0) { return change_driver(cpu, __func__, 1); }
RECOMP_ROUTINE(CODE_83D980_M1X1) { return change_driver(cpu, __func__, 0); }

// $83:D99D body: D := the object in A, then JMP ($D9A5,X) on its state;
// the handler word is read at each dispatch (the address wraps in the
// bank), and a state above 5 takes the bytes after the six-word table.
uint32_t change_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D99D, 2 + 4 + 2 + 2 + 6);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_asl_a(cpu);
  rk_tax(cpu);
  static const RkTarget kStates[] = {kCallee_83D9B1, kCallee_83D9C7, kCallee_83DA38,
                                     kCallee_83DA98, kCallee_83DAD1, kCallee_83DAED};
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x830000u | (uint16_t)(0xD9A5 + cpu->x)));
  RK_JMP_INDIRECT(0x830000u | handler, 0x03D9A2, kStates, 6);
}

// $83:D99D: the player-change object in A runs the step of its state.
RECOMP_ROUTINE(CODE_83D99D_M0X0) { return change_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D99D_M1X1) { return change_dispatch(cpu, __func__); }

// $83:D9B1 body: state 0, the start wait: redraw until the timer runs out,
// then state 1 with 16 frames and the frame record $ED45. With 8-bit
// registers it hands over at LDA #$0010's high byte.
uint32_t change_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D9B1, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPcTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D9B5, 3);
    RK_JMP_CALLEE(kCallee_83DC0F, 0x83DC0F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D9B8, 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_lda(cpu, 0x0010);
  if (cpu->flag_m) RK_HAND_OVER(0x83D9BC);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPcStep));
  rk_ldx(cpu, kFrameSecond);
  RK_JMP_CALLEE(kCallee_83DB1B, 0x83DB1B);
}

// $83:D9C7 body: state 1: the frame record $ED4D at timer 8; at 0 state 2,
// the "Player Change" commentary once ($12F6 bit 5), the tiles of the
// players who leave and come on, 64 frames and the frame record $ED55 with
// the first of the changing tiles. With 8-bit registers it hands over at
// the high byte of CMP #$0008 or of LDA #$0020.
uint32_t change_call(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D9C7, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPcTimer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto call_done;
  }
  RK_BLOCK(0x03D9CB, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_cmp_m(cpu, cpu->a, 0x0008);
  if (cpu->flag_m) RK_HAND_OVER(0x83D9CF);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03D9D8, 3);
    RK_JMP_CALLEE(kCallee_83DC0F, 0x83DC0F);
  }
  RK_BLOCK(0x03D9D2, 3 + 3);
  rk_ldx(cpu, kFrameThird);
  RK_JMP_CALLEE(kCallee_83DB1B, 0x83DB1B);
call_done:
  RK_BLOCK(0x03D9E7, 7 + 3 + 5 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_lda(cpu, kCommentaryAsked);
  if (cpu->flag_m) RK_HAND_OVER(0x83D9EB);
  rk_bit_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03D9F1, 8 + 4 + 3 + 2 + 8);
    rk_tsb_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
    rk_phd(cpu);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    RK_JSL_RET(0xD9F9, kCallee_86D83D, 5);
    rk_pld(cpu);
  }
  RK_BLOCK(0x03D9FE, 4 + 4 + 3 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPcTiles));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcLeaving));
  rk_and_imm(cpu, 0x00FF);
  RK_JSR_RET(0xDA05, kCallee_83DBCB, 4 + 4 + 4 + 3 + 6);
  rk_ora_at(cpu, rk_ea_dp(cpu, kPcTiles));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTiles));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcComing));
  rk_and_imm(cpu, 0x00FF);
  RK_JSR_RET(0xDA11, kCallee_83DBE3, 4 + 4 + 3);
  rk_ora_at(cpu, rk_ea_dp(cpu, kPcTileComing));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTileComing));
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DA21, 3 + 4 + 4 + 3 + 8);
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPcStep));
  rk_ldx(cpu, kFrameFourth);
  RK_JSL_RET(0xDA2B, kCallee_83DB1B, 3 + 3 + 3);
  rk_ldy(cpu, 0xD9E0);
  rk_lda(cpu, 0xD920);
  goto tile_refresh;
  REFRESH_TAILS();
}

// $83:DA38 body: state 2, the tile steps: redraw-and-refresh while the
// timer runs; every 8 frames the next frame word of $B0C7 and both tiles
// 32 bytes on; at the fifth step state 3 with the frame word $5648 and the
// players' own tiles. With 8-bit registers the timer-0 path hands over at
// LDA #$0008's high byte.
uint32_t change_tiles(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03DA38, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPcTimer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03D9DC, 3);
    goto redraw_refresh;
  }
  RK_BLOCK(0x03DA3C, 3 + 4 + 7 + 4 + 3 + 2);
  rk_lda(cpu, 0x0008);
  if (cpu->flag_m) RK_HAND_OVER(0x83DA3E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcStep));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcStep));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DA4A, 2 + 2 + 5 + 4 + 8);
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kStepFrames));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPcFrame));
    RK_JSL_RET(0xDA51, kCallee_83DC0F, 4 + 2 + 3 + 2 + 4 + 2 + 3 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPcTile17));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPcTile07));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
    goto tile_refresh;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DA65, 3 + 4 + 7 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcState));
  RK_JSL_RET(0xDA6C, kCallee_83DC0F, 3 + 4 + 2 * (4 + 3 + 10 + 2 + 3) + 4 + 4 + 3);
  rk_lda(cpu, 0x5648);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcFrame));
  for (int tile = 0; tile < 2; tile++) {
    // The tile number times 32 from $9D:D6A0 (leaving) or $9D:D420 (coming on).
    rk_lda_at(cpu, rk_ea_dp(cpu, tile ? kPcTileComing : kPcTiles));
    rk_and_imm(cpu, 0x00FF);
    for (int i = 0; i < 5; i++) rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, tile ? 0xD420 : 0xD6A0));
    if (!tile) rk_sta_at(cpu, rk_ea_dp(cpu, kPcTile17));
  }
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPcTile17));
  goto tile_refresh;
  REFRESH_TAILS();
}

// $83:DA98 body: state 3, the wait on the leaving player's page: while the
// timer is negative the page's +$76 is tested and, once non-zero, the timer
// set to 64; at 0 state 4 with 16 frames and the frame record $ED4D. With
// 8-bit registers LDX #$0500 reads as LDX #$00 and ORA $7B, the compare's
// high byte as PHP, and the run hands over at $83:DAB5 (the team-1 path:
// AND #$00 and SBC $00:6D18,X), or after LDX #$1000 read as LDX #$00 and
// BPL into state 2's bytes ($83:DA39: ROL $D0, LDY #$A9, PHP) at $83:DA3E,
// or at LDA #$0010's high byte on the timer-0 path.
uint32_t change_leave(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03DA98, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPcTimer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto leave_done;
  }
  RK_BLOCK(0x03DA9C, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto leave_redraw;
  }
  RK_BLOCK(0x03DA9E, 3 + 2 + 3 + 2);
  if (cpu->flag_m) {
    rk_ldx(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dp(cpu, 0x7B));
    rk_cmp_m(cpu, cpu->a, 0xA0);
    rk_php(cpu);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03DAAA, 4 + 3 + 2 + 5);
      rk_stx_at(cpu, rk_ea_abs(cpu, kWorkWord));
      rk_lda_at(cpu, rk_ea_dp(cpu, kPcLeavingHigh));
      rk_and_imm(cpu, 0x00);
      rk_sbc_at(cpu, rk_ea_longx(cpu, 0x006D18));
      RK_HAND_OVER(0x83DAB5);
    }
    RK_BLOCK(0x03DAA7, 2 + 3);
    rk_ldx(cpu, 0x00);
    rk_branch_taken(cpu);  // BPL after LDX #$00: always taken
    RK_BLOCK(0x03DA39, 5 + 2 + 3);
    rk_rol_at(cpu, rk_ea_dp(cpu, 0xD0));
    rk_ldy(cpu, 0xA9);
    rk_php(cpu);
    RK_HAND_OVER(0x83DA3E);
  }
  rk_ldx(cpu, 0x0500);
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kChangeTeam1);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DAA7, 3);
    rk_ldx(cpu, 0x1000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DAAA, 5 + 4 + 3 + 2 + 5 + 2 + 5 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kWorkWord));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcLeavingHigh));
  rk_and_imm(cpu, 0xFF00);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWorkWord));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageWaits));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto leave_redraw;
  }
  RK_BLOCK(0x03DABC, 3 + 4);
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
leave_redraw:
  RK_BLOCK(0x03DAC1, 3);
  goto redraw_refresh;
leave_done:
  RK_BLOCK(0x03DAC4, 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_lda(cpu, 0x0010);
  if (cpu->flag_m) RK_HAND_OVER(0x83DAC8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPcTimer));
  rk_ldx(cpu, kFrameThird);
  RK_JMP_CALLEE(kCallee_83DB1B, 0x83DB1B);
  REFRESH_TAILS();
}

// $83:DAD1 body: state 4: the frame record $ED45 at timer 8; at 0 state 5
// with the frame record $ED3D. With 8-bit registers it hands over at
// CMP #$0008's high byte, or at the timer-0 block, whose LDX #$ED3D reads
// apart.
uint32_t change_back(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03DAD1, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kPcTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DAD5, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPcTimer));
    rk_cmp_m(cpu, cpu->a, 0x0008);
    if (cpu->flag_m) RK_HAND_OVER(0x83DAD9);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03DAE2, 3);
      RK_JMP_CALLEE(kCallee_83DC0F, 0x83DC0F);
    }
    RK_BLOCK(0x03DADC, 3 + 3);
    rk_ldx(cpu, kFrameSecond);
    RK_JMP_CALLEE(kCallee_83DB1B, 0x83DB1B);
  }
  rk_branch_taken(cpu);
  if (cpu->flag_m) RK_HAND_OVER(0x83DAE5);
  RK_BLOCK(0x03DAE5, 7 + 3 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kPcState));
  rk_ldx(cpu, kFrameFirst);
  RK_JMP_CALLEE(kCallee_83DB1B, 0x83DB1B);
}

// $83:DAED body: state 5: redraw while the object is inside its window;
// outside it, the object is switched off and its team's slot word set to
// $FFFF, and bit 0 of $11FA cleared when the other team's is negative too.
// With 8-bit registers LDX #$FFFF reads as LDX #$FF and SBC $A0:C97B,X, the
// compare's high byte as PHP, and it hands over at LDA #$0001's high byte.
uint32_t change_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03DAED, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPcOut));
  if (cpu->flag_z) {
    RK_BLOCK(0x03DAF1, 3);
    RK_JMP_CALLEE(kCallee_83DC0F, 0x83DC0F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DAF4, 3 + 2 + 3 + 2);
  if (cpu->flag_m) {
    rk_ldx(cpu, 0xFF);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA0C97B));
    rk_php(cpu);
  } else {
    rk_ldx(cpu, 0xFFFF);
    rk_tdc(cpu);
    rk_cmp_m(cpu, cpu->a, kChangeTeam1);
  }
  if (cpu->flag_z) {
    RK_BLOCK(0x03DAFD, 4 + 5 + 5 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kPcFrame));
    rk_stx_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto end_rtl;
    }
    RK_BLOCK(0x03DB07, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03DB09, 5 + 5 + 5 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCompanionRecord));  // the companion's frame word
    rk_stx_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      goto end_rtl;
    }
  }
  RK_BLOCK(0x03DB14, 3 + 8);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x83DB16);
  rk_trb_at(cpu, rk_ea_abs(cpu, kBallFlags));
end_rtl:
  RK_BLOCK(0x03DB1A, 6);
  RK_RTL(0x03DB1A);
}

// $83:D9B1: state 0, the start wait: redraw until the timer runs out, then
// state 1 with 16 frames and the frame record $ED45.
RECOMP_ROUTINE(bank_03_D9B1_M0X0) { return change_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_03_D9B1_M1X1) { return change_wait(cpu, __func__); }
// $83:D9C7: state 1: the frame record $ED4D at timer 8.
RECOMP_ROUTINE(bank_03_D9C7_M0X0) { return change_call(cpu, __func__); }
RECOMP_ROUTINE(bank_03_D9C7_M1X1) { return change_call(cpu, __func__); }
// $83:DA38: state 2, the tile steps: redraw-and-refresh while the timer runs.
RECOMP_ROUTINE(bank_03_DA38_M0X0) { return change_tiles(cpu, __func__); }
RECOMP_ROUTINE(bank_03_DA38_M1X1) { return change_tiles(cpu, __func__); }
// $83:DA98: state 3, the wait on the leaving player's page: while the timer is
// negative the page's +$76 is tested and, once non-zero, the timer set to 64.
RECOMP_ROUTINE(bank_03_DA98_M0X0) { return change_leave(cpu, __func__); }
RECOMP_ROUTINE(bank_03_DA98_M1X1) { return change_leave(cpu, __func__); }
// $83:DAD1: state 4: the frame record $ED45 at timer 8.
RECOMP_ROUTINE(bank_03_DAD1_M0X0) { return change_back(cpu, __func__); }
RECOMP_ROUTINE(bank_03_DAD1_M1X1) { return change_back(cpu, __func__); }
// $83:DAED: state 5: redraw while the object is inside its window.
RECOMP_ROUTINE(bank_03_DAED_M0X0) { return change_end(cpu, __func__); }
RECOMP_ROUTINE(bank_03_DAED_M1X1) { return change_end(cpu, __func__); }
