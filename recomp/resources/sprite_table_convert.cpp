// The sprite-piece table conversion: the packed table just decompressed to
// $7E:C000 (group count n, plane length S, the group table, then four planes
// of S bytes: horizontal offsets, vertical offsets, tiles, attributes)
// becomes four parallel arrays of 16-bit cells from the output base B on,
// one cell per piece in each: the group's piece count (or 0) with the
// attribute's bit-4 flag, the two offsets sign-extended, and the tile with
// its attributes. The state block $0FA0-$0FB5 keeps the progress, so a
// conversion stopped by its budget continues from $80:94B7.
#include "recomp/common/kit_extra.h"
#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"

namespace {

// $80:94C2 onward (D = the state block, DB = $7E for the 16-bit entries):
// whole groups until the group table ends (carry clear) or the pieces of
// this call reach the budget (carry set); then D and DB pulled and RTL.
uint32_t convert_groups(CpuState *cpu, RkFrame &rk_f_) {
  uint32_t rk_code_ = 0;
  rk_ldx_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceOutput)));
  rk_stz_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesDone)));
  bool stopped = false;
  for (;;) {
    RK_BLOCK(0x0094C6, 3 + 4 + 5 + 2);
    rk_sep(cpu, 0x20);
    rk_ldy_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceGroupIndex)));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPackedGroups));  // the group's piece count
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x0094CF, 3 + 2 + 5 + 2 + 3 + 3 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesLeft)));
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceGroupIndex)));
    rk_clc(cpu);  // the pieces of this call, a 16-bit sum in two steps
    rk_adc_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesDone)));
    rk_sta_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesDone)));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0094DB, 5);
      rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)(piece_dp(kPiecesDone) + 1)));
    }
    RK_BLOCK(0x0094DD, 5 + 3 + 5 + 5);
    rk_ldy_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecePlaneIndex)));
    rk_lda_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesLeft)));
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));  // first piece: the group's count
    rk_cmp_at(cpu, rk_ea_long(0x00009E));     // CMP $00009E passes over the next store
    bool first = true;
    for (;;) {
      if (!first) {
        RK_BLOCK(0x0094E5, 6);
        rk_stz_at(cpu, rk_ea_absx(cpu, 0x0000));  // further pieces: 0
      }
      first = false;
      rk_lda_at(cpu, rk_ea_dpindy(cpu, piece_dp(kPiecePlane3)));  // attributes
      rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0xEF));
      rk_sta_at(cpu, rk_ea_absx(cpu, kPieceTileArray + 1));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, piece_dp(kPiecePlane3)));
      rk_set_a8(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0x10));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0094F5, 2);
        rk_lda(cpu, 0xFF);
      }
      RK_BLOCK(0x0094F7, 5 + 5 + 5 + 2);
      rk_sta_at(cpu, rk_ea_absx(cpu, 0x0001));  // the flag byte
      rk_stz_at(cpu, rk_ea_absx(cpu, kPieceXArray + 1));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, piece_dp(kPiecePlane0)));  // horizontal offset
      if (!cpu->flag_n) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x009501, 7);
        rk_dec_at(cpu, rk_ea_absx(cpu, kPieceXArray + 1));
      }
      RK_BLOCK(0x009504, 5 + 5 + 5 + 2);
      rk_sta_at(cpu, rk_ea_absx(cpu, kPieceXArray));
      rk_stz_at(cpu, rk_ea_absx(cpu, kPieceYArray + 1));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, piece_dp(kPiecePlane1)));  // vertical offset
      if (!cpu->flag_n) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x00950E, 7);
        rk_dec_at(cpu, rk_ea_absx(cpu, kPieceYArray + 1));
      }
      RK_BLOCK(0x009511, 5 + 5 + 5 + 2 + 2 + 2 + 5 + 2);
      rk_sta_at(cpu, rk_ea_absx(cpu, kPieceYArray));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, piece_dp(kPiecePlane2)));  // tile
      rk_sta_at(cpu, rk_ea_absx(cpu, kPieceTileArray));
      rk_iny(cpu);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesLeft)));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x009520, 5 + 5 + 2);
    rk_sty_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecePlaneIndex)));
    rk_dec_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceGroupsLeft)));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x009526, 3 + 4 + 4 + 2);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, piece_dp(kPiecesDone)));
    rk_cmp_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceBudget)));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    RK_BLOCK(0x00952E, 3);  // the budget is reached: carry set
    rk_branch_taken(cpu);
    stopped = true;
    break;
  }
  if (!stopped) {
    RK_BLOCK(0x009530, 2);
    rk_clc(cpu);
  }
  RK_BLOCK(0x009531, 5 + 3 + 4 + 5 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, piece_dp(kPieceOutput)));
  rk_rep(cpu, 0x20);
  rk_plb(cpu);
  rk_pld(cpu);
  RK_RTL(0x9537);
}

}  // namespace

// $80:947E: set a whole conversion up (budget $FFFF) and convert.
RECOMP_ROUTINE(CODE_80947E_M0X0) {
  RK_ENTER(0x00947E, 3 + 6 + 5 + 5 + 6 + 3 + 5 + 2 + 3 + 5 + 3 * (6 + 5) + 5 + 5);
  rk_ldx(cpu, 0xFFFF);
  rk_cmp_at(cpu, rk_ea_long(0x0060A2));  // the $9482 entry's load read as a compare operand
  rk_stx_at(cpu, rk_ea_abs(cpu, kPieceBudget));
  rk_sty_at(cpu, rk_ea_abs(cpu, kPieceOutput));
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kPackedPieces));
  rk_set_a16(cpu, rk_and16(cpu, cpu->a, 0x00FF));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPieceGroupsLeft));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kPackedGroups));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPiecePlane0));  // after the group table
  rk_adc_at(cpu, rk_ea_long(0x7E0000u | kPackedPlaneSize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPiecePlane1));
  rk_adc_at(cpu, rk_ea_long(0x7E0000u | kPackedPlaneSize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPiecePlane2));
  rk_adc_at(cpu, rk_ea_long(0x7E0000u | kPackedPlaneSize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPiecePlane3));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPieceGroupIndex));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPiecePlaneIndex));
  RK_BLOCK(0x0094B7, 4 + 3 + 3 + 2 + 5 + 4 + 4 + 5 + 5);  // runs on into $80:94B7
  rk_phd(cpu);
  rk_phb(cpu);
  rk_lda(cpu, kTeam1LastPage);
  cpu->d = cpu->a;  // TCD
  rk_nz16(cpu, cpu->a);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  return convert_groups(cpu, rk_f_);
}

// $80:947E with 8-bit registers: the bytes read as LDX #$FF and an SBC.
RECOMP_ROUTINE(CODE_80947E_M1X1) {
  RK_ENTER(0x00947E, 2 + 5);
  rk_ldx(cpu, 0xFF);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x60A2CF))));
  RK_HAND_OVER(0x809484);
}

// $80:9482 with 8-bit registers: LDX #$60, then the interpreter.
RECOMP_ROUTINE(CODE_809482_M1X1) {
  RK_ENTER(0x009482, 2);
  rk_ldx(cpu, 0x60);
  RK_HAND_OVER(0x809484);
}

// $80:94B7 with 8-bit registers: the set-up of D and DB reads as other
// instructions, so the conversion runs in the caller's D and DB with 8-bit
// index registers.
RECOMP_ROUTINE(CODE_8094B7_M1X1) {
  RK_ENTER(0x0094B7, 4 + 3 + 2 + 5 + 7);
  rk_phd(cpu);
  rk_phb(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_long(0x00F45B));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0xABAB));
  return convert_groups(cpu, rk_f_);
}
