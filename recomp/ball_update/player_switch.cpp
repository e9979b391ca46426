// The controlled-player switch. Every eighth frame the match object driver
// may call the automatic switch $83:8648 for the player a pad steers: of
// his team's ten outfield players it takes the active, unsteered, free one
// on screen with the smallest ranking word and hands the pad to him through
// the hand-over $83:8382, which first pushes opponents out of a small box
// around him ($83:85F0), moves the steered marker and the sprite word, sets
// his action 8 in most cases and stores his page in the record.
#include "recomp/ball_update/ball_control.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "port/wram/services.h"  // kTeam2FirstPage
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"  // kPadOffset, kRestartPlayer, kPositionRefreshHold
#include "recomp/modes/modes_wram.h"            // kMatchType
#include "runtime/core/kit.h"

namespace {
namespace steer {

// Scratch words, absolute (D is a player page).
constexpr uint16_t kOldPage = 0x0000;     // the page steered before the switch
constexpr uint16_t kCandidates = 0x0002;  // the automatic switch's countdown
// Player page fields: D-relative for the new player, absolute-indexed for
// the old one (X) and the opponents (Y).
constexpr uint8_t kPlX = 0x08;
constexpr uint8_t kPlY = 0x0C;
constexpr uint8_t kPlHeight = 0x10;
constexpr uint8_t kPlAnimation = 0x1E;
constexpr uint8_t kPlFacing = 0x2E;
constexpr uint8_t kPlActive = 0x30;
constexpr uint8_t kPlAction = 0x32;
constexpr uint8_t kPlCounter = 0x40;
constexpr uint8_t kPlSprite = 0x5C;
constexpr uint8_t kPlStatus = 0x60;
constexpr uint8_t kPlSlots = 0x6C;
constexpr uint8_t kPlSteeredHigh = 0x6D;  // the word whose bit 15 is bit 7 of +$6E
constexpr uint8_t kPlFlags = 0x6E;
constexpr uint8_t kPlRanking = 0x7C;
constexpr uint8_t kPlTeam = 0x9A;
constexpr uint16_t kTeamControl = 0x00A4;  // the team record's control word, indexed by its page
constexpr uint16_t kRecSteered = 0x002C;   // the controller record's steered page
constexpr uint16_t kSteeredBit = 0x0080;
constexpr uint16_t kNewAction = 0x0008;
constexpr uint16_t kKeptAction = 0x0478;

}  // namespace steer
}  // namespace

// $83:8382 with 16-bit registers (D = the new page, $0000 = the old one):
// returns with D and the flags of D compared with the old page.
RECOMP_ROUTINE(CODE_838382_M0X0) {
  using namespace steer;
  RK_ENTER(0x038382, 6);
  RK_JSR_RET(0x8382, kCallee_8385F0, 5 + 9 + 2 + 9 + 3 + 7 + 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kOldPage));
  {
    const RkEa old_flags = rk_ea_absx(cpu, kPlSteeredHigh);
    if (cpu->flag_m) rk_wr8(cpu, old_flags, rk_asl8(cpu, rk_rd8(cpu, old_flags)));
    else rk_wr16_rmw(cpu, old_flags, rk_asl16(cpu, rk_rd16(cpu, old_flags)));
  }
  rk_clc(cpu);
  rk_ror_at(cpu, rk_ea_absx(cpu, kPlSteeredHigh));
  rk_lda(cpu, kSteeredBit);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kPlFlags));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto swap;
  }
  RK_BLOCK(0x03839C, 3 + 2);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto swap;
  }
  // A special match type with the old player in team 1: fixed sprite words.
  RK_BLOCK(0x0383A1, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPlSlots));
  rk_and_imm(cpu, 0x0008);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0383AE, 3);
    rk_lda(cpu, 0x863F);
  } else {
    RK_BLOCK(0x0383A9, 3 + 3);
    rk_lda(cpu, 0xA13F);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0383B1, 6 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_absx(cpu, kPlSprite));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlSlots));
  rk_and_imm(cpu, 0x0008);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0383C0, 3);
    rk_lda(cpu, 0x843F);
  } else {
    RK_BLOCK(0x0383BB, 3 + 3);
    rk_lda(cpu, 0xA13F);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0383C3, 4 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPlSprite));
  rk_branch_taken(cpu);
  goto action;
swap:
  RK_BLOCK(0x0383C7, 4 + 5 + 4 + 2 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlSprite));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPlSprite));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPlSprite));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kPlSprite));
action:
  // The new player keeps his action as the restart player, in the air,
  // while $00D0 holds, when his team's control word says so, or when the
  // pad points where he faces or he is in action $0478.
  RK_BLOCK(0x0383D2, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x0383D8, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlHeight));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x0383DC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x0383E1, 4 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControl));
  rk_and_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x0383EB, 8);
  RK_JSL_RET(0x83EB, kCallee_80DD31, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto set;
  }
  RK_BLOCK(0x0383F1, 4 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kPlFacing));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x0383F5, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlAction));
  rk_cmp_m(cpu, cpu->a, kKeptAction);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
set:
  RK_BLOCK(0x0383FC, 8);
  RK_JSL_RET(0x83FC, kCallee_80E548, 4 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPlHeight));
  rk_lda(cpu, kNewAction);
  RK_JSL(0x8405, kCallee_848544);
store:
  RK_BLOCK(0x038409, 5 + 2 + 6 + 5);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecSteered));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kOldPage));
  RK_RTL(0x8413);
}

// $83:8382 with 8-bit registers: the push, the old player's marker cleared
// as bytes, and LDA #$80, whose 16-bit immediate's high byte is where the
// interpreter goes on. The push hands its own 8-bit reading to the
// interpreter, so the widths it returns with decide the bytes after it.
RECOMP_ROUTINE(CODE_838382_M1X1) {
  using namespace steer;
  RK_ENTER(0x038382, 6);
  RK_JSR_RET_WIDTHS(0x8382, kCallee_8385F0, 1, 1, 4 + 7 + 2 + 7 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kOldPage));
  {
    const RkEa old_flags = rk_ea_absx(cpu, kPlSteeredHigh);
    rk_wr8(cpu, old_flags, rk_asl8(cpu, rk_rd8(cpu, old_flags)));
  }
  rk_clc(cpu);
  rk_ror_at(cpu, rk_ea_absx(cpu, kPlSteeredHigh));
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0x838391);
}

// $83:852D, the hand-over's second entry, and $83:859F, its candidate
// test: 16-bit routines whose bytes past their first steps no native code
// covers. The dispatch table holds them only for 8-bit registers; a call
// with 16-bit registers finds no variant and runs in the interpreter, and
// these variants hand the whole routine to it as well.
RECOMP_ROUTINE(CODE_83852D_M1X1) { RK_ENTER_HAND_OVER(0x83852D); }
RECOMP_ROUTINE(bank_03_859F_M1X1) { RK_ENTER_HAND_OVER(0x83859F); }

// $83:85F0 with 16-bit registers (D = the new player): unless he animates,
// each of the eleven opponents within x - 11 ... x + 12 and y - 7 ... y + 8
// of him moves to 9 pixels below him when he stands lower, else 9 above.
RECOMP_ROUTINE(bank_03_85F0_M0X0) {
  using namespace steer;
  RK_ENTER(0x0385F0, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlAnimation));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038645, 6);
    RK_RTS(0x8645);
  }
  RK_BLOCK(0x0385F4, 2 + 2 + 3 + 3 + 2);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_ldy(cpu, 0x0500);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0385FE, 3);
    rk_ldy(cpu, kTeam2FirstPage);
  }
  RK_BLOCK(0x038601, 3 + 4);
  rk_lda(cpu, 0x000B);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPlCounter));
  for (;;) {
    RK_BLOCK(0x038606, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlAnimation));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03860B, 4 + 2 + 3 + 2 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlX));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000C));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_absy(cpu, kPlX));
    rk_cmp_m(cpu, cpu->a, 0x0018);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03861A, 4 + 2 + 3 + 2 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlY));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_absy(cpu, kPlY));
    rk_cmp_m(cpu, cpu->a, 0x0010);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x038629, 4 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlY));
    rk_cmp_at(cpu, rk_ea_absy(cpu, kPlY));
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x038635, 3);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0009));
    } else {
      RK_BLOCK(0x038630, 3 + 3);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0009));
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x038638, 6);
    rk_sta_at(cpu, rk_ea_absy(cpu, kPlY));
  next:
    RK_BLOCK(0x03863B, 2 + 2 + 3 + 2 + 7 + 2);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tay(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kPlCounter));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038645, 6);
  RK_RTS(0x8645);
}

// $83:85F0 with 8-bit registers: LDY #$0500 reads LDY #$00, its high byte
// with the CPX's opcode ORA $E0, and the interpreter goes on after them.
RECOMP_ROUTINE(bank_03_85F0_M1X1) {
  using namespace steer;
  RK_ENTER(0x0385F0, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlAnimation));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038645, 6);
    RK_RTS(0x8645);
  }
  RK_BLOCK(0x0385F4, 2 + 2 + 2 + 3);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_ldy(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0xE0));
  RK_HAND_OVER(0x8385FA);
}

// $83:8648 with 16-bit registers (D = the steered player, X = his record):
// the best candidate gets the pad through the hand-over; with none, D is
// the steered page again.
RECOMP_ROUTINE(CODE_838648_M0X0) {
  using namespace steer;
  RK_ENTER(0x038648, 2 + 5 + 3 + 3 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOldPage));
  rk_ldy(cpu, 0x0600);
  rk_cmp_m(cpu, cpu->a, kTeam2FirstPage);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038654, 3);
    rk_ldy(cpu, 0x1100);
  }
  RK_BLOCK(0x038657, 2 + 2 + 3 + 5 + 3 + 3);
  rk_tya(cpu);
  rk_tcd(cpu);
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCandidates));
  rk_ldy(cpu, 0xFFFF);
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x038665, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlActive));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x038669, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlSteeredHigh));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03866D, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlStatus));
    rk_and_imm(cpu, 0x0020);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x038674, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlX));
    rk_cmp_m(cpu, cpu->a, 0x0100);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03867B, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlY));
    rk_cmp_m(cpu, cpu->a, 0x00E0);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x038682, 4 + 2);
    rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kPlRanking)));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x038686, 4 + 2 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kPlRanking));
    rk_tdc(cpu);
    rk_tax(cpu);
  next:
    RK_BLOCK(0x03868A, 2 + 2 + 3 + 2 + 8 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kCandidates));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038695, 2 + 2);
  rk_txa(cpu);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03869D, 2 + 3);
    rk_tcd(cpu);
    RK_JMP_CALLEE(kCallee_838382, 0x838382);
  }
  RK_BLOCK(0x038698, 5 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOldPage));
  rk_tcd(cpu);
  RK_RTL(0x869C);
}

// $83:8648 with 8-bit registers: the opening as bytes (the low byte of D
// to $0000), LDY #$00, and the immediate's high byte with the CMP's opcode
// read as ASL $C9; the interpreter goes on after them.
RECOMP_ROUTINE(CODE_838648_M1X1) {
  using namespace steer;
  RK_ENTER(0x038648, 2 + 4 + 2 + 5);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOldPage));
  rk_ldy(cpu, 0x00);
  const RkEa shifted = rk_ea_dp(cpu, 0xC9);
  rk_wr8(cpu, shifted, rk_asl8(cpu, rk_rd8(cpu, shifted)));
  RK_HAND_OVER(0x838650);
}
