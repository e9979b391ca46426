// Follower slots: three records at $1BF0, $1C20 and $1C50 that follow an
// owner object. The owner takes the first free one (or keeps the one its
// +$6C names), the record gets a look word, an attribute word and, on every
// call, the owner's position; later the owner frees it. The records are
// written through the bank-$81 address table $952D.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_select.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace aim_select;

namespace {

// ASL A; TAY; LDA $952D,Y; TAY: Y = the record of slot A.
#define FOLLOWER_RECORD()                                  \
  do {                                                     \
    rk_asl_a(cpu);                                         \
    rk_tay(cpu);                                           \
    rk_lda_at(cpu, rk_ea_absy(cpu, kFollowerAddrTable));   \
    rk_tay(cpu);                                           \
  } while (0)

// LDA #k; LDY slot: the free test of slot k (Z = 1: free).
#define FREE_TEST(k, cell)                                 \
  do {                                                     \
    rk_lda(cpu, (k));                                      \
    rk_ldy_at(cpu, rk_ea_abs(cpu, (cell)));                \
  } while (0)

// The 8-bit variants: LDA $6C; AND #$03, then the interpreter on the
// immediate's high byte.
#define SLOT_NUMBER_HEAD()                                 \
  do {                                                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjFrameBits));          \
    rk_and_imm(cpu, kFollowerSlotBits);                    \
  } while (0)

}  // namespace

// $80:E4CF: takes a free slot for the object at D (or keeps the one it
// holds) and copies its position into the record; the look word ends as
// $5596 and C tells whether the height word is $FFF0 or above.
RECOMP_ROUTINE(CODE_80E4CF_M0X0) {
  RK_ENTER(0x00E4CF, 4 + 3 + 2);
  SLOT_NUMBER_HEAD();
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E527: the slot it holds
    RK_BLOCK(0x00E527, 2 + 2 + 5 + 2);
    FOLLOWER_RECORD();
  } else {
    RK_BLOCK(0x00E4D6, 3 + 5 + 2);
    FREE_TEST(0x0001, kFollowerSlot1);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // BEQ $E4EF
    } else {
      RK_BLOCK(0x00E4DE, 3 + 5 + 2);
      FREE_TEST(0x0002, kFollowerSlot2);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);  // BEQ $E4EF
      } else {
        RK_BLOCK(0x00E4E6, 3 + 5 + 2);
        FREE_TEST(0x0003, kFollowerSlot3);
        if (!cpu->flag_z) {
          RK_BLOCK(0x00E4EE, 6);  // all three in use: nothing written
          RK_RTL(0xE4EE);
        }
        rk_branch_taken(cpu);  // BEQ $E4EF
      }
    }
    // Take slot A: the owner's +$6C gains its number.
    RK_BLOCK(0x00E4EF, 7 + 2 + 2 + 5 + 2 + 3 + 4 + 2);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kObjFrameBits));
    FOLLOWER_RECORD();
    rk_lda(cpu, kFollowerAction);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObjAction));
    if (cpu->flag_z) {
      RK_BLOCK(0x00E4FE, 4 + 2 + 2 + 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kObjFacing));
      rk_asl_a(cpu);
      rk_tax(cpu);
      rk_lda_at(cpu, rk_ea_absx(cpu, kFollowerLookTable));
      rk_branch_taken(cpu);  // BRA $E50A
    } else {
      rk_branch_taken(cpu);  // BNE $E507
      RK_BLOCK(0x00E507, 3);
      rk_lda(cpu, kFollowerLookPlain);
    }
    RK_BLOCK(0x00E50A, 6 + 4 + 3 + 3 + 6 + 3 + 6 + 2);
    rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerLook));
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjSpriteWord));
    rk_and_imm(cpu, kFollowerAttrBit);
    rk_ora_imm(cpu, kFollowerAttrBase);
    rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerAttr));
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerClear));
    rk_branch_taken(cpu);  // BRA $E52D
  }
  // The owner's position, every call.
  RK_BLOCK(0x00E52D, 4 + 6 + 4 + 6 + 3 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjY));
  rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerY));
  rk_lda(cpu, kFollowerLookPlain);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kObjHeight));
  rk_cmp_x(cpu, cpu->x, kFollowerHeightLimit);
  if (cpu->flag_c) rk_branch_taken(cpu);  // BCS $E541, the next instruction either way
  RK_BLOCK(0x00E541, 3 + 6 + 6);
  rk_lda(cpu, kFollowerLookFinal);
  rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerLook));
  RK_RTL(0xE547);
}

// $80:E4CF with 8-bit registers: the follower slot taken for the object at D.
RECOMP_ROUTINE(CODE_80E4CF_M1X1) {
  RK_ENTER(0x00E4CF, 3 + 2 + 8);
  SLOT_NUMBER_HEAD();
  RK_HAND_OVER(0x80E4D3);
}

// $80:E520 with 8-bit registers: the same head; the interpreter runs on
// into the refresh of the slot held.
RECOMP_ROUTINE(CODE_80E520_M1X1) {
  RK_ENTER(0x00E520, 3 + 2 + 8);
  SLOT_NUMBER_HEAD();
  RK_HAND_OVER(0x80E524);
}

// $80:E548: frees the slot the object at D holds (its look word 0, its
// number cleared from +$6C); nothing without one.
RECOMP_ROUTINE(CODE_80E548_M0X0) {
  RK_ENTER(0x00E548, 4 + 3 + 2);
  SLOT_NUMBER_HEAD();
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E560
    RK_BLOCK(0x00E560, 6);
    RK_RTL(0xE560);
  }
  RK_BLOCK(0x00E54F, 2 + 2 + 5 + 2 + 3 + 6 + 3 + 7);
  FOLLOWER_RECORD();
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_absy(cpu, kFollowerLook));
  rk_lda(cpu, kFollowerSlotBits);
  {
    RkEa e = rk_ea_dp(cpu, kObjFrameBits);
    if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
  }
  RK_BLOCK(0x00E560, 6);
  RK_RTL(0xE560);
}

// $80:E548 with 8-bit registers.
RECOMP_ROUTINE(CODE_80E548_M1X1) {
  RK_ENTER(0x00E548, 3 + 2 + 8);
  SLOT_NUMBER_HEAD();
  RK_HAND_OVER(0x80E54C);
}
