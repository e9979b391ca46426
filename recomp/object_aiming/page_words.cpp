// Page words from a pitch point: A into +$08, X and Y into +$00 and +$02
// and +$0A cleared or set to all ones, for the page at D; the 8-bit
// variants end with LDA #$0A and the interpreter runs the routine's rest.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_select.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace aim_select;

namespace {

constexpr uint8_t kPageWord00 = 0x00;
constexpr uint8_t kPageWord02 = 0x02;
constexpr uint8_t kPageWord0A = 0x0A;
constexpr uint16_t kPageWordsA = 0x000A;  // A at the hand-over

// $80:E2F9: STX $00; STY $02; then $80:E2FD: LDA #$0A, where the 8-bit
// reading hands over.
#define STORE_XY_AND_HAND_OVER()                       \
  do {                                                 \
    RK_BLOCK(0x00E2F9, 3 + 3);                         \
    rk_stx_at(cpu, rk_ea_dp(cpu, kPageWord00));        \
    rk_sty_at(cpu, rk_ea_dp(cpu, kPageWord02));        \
    RK_BLOCK(0x00E2FD, 2);                             \
    rk_lda(cpu, kPageWordsA);                          \
    RK_HAND_OVER(0x80E2FF);                            \
  } while (0)

}  // namespace

// $80:E2E1: the page's own pitch point +$CA/+$CE turned into object
// coordinates and stored, +$0A cleared.
RECOMP_ROUTINE(CODE_80E2E1_M1X1) {
  RK_ENTER(0x00E2E1, 3 + 3 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPagePointX));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPagePointY));
  RK_JSL_RET(0xE2E7, kCallee_80E19B, 2);
  rk_branch_taken(cpu);  // BRA $E2F7
  RK_BLOCK(0x00E2F7, 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageWord0A));
  STORE_XY_AND_HAND_OVER();
}

// $80:E2ED: the X and Y given stored, +$0A set to all ones.
RECOMP_ROUTINE(CODE_80E2ED_M1X1) {
  RK_ENTER(0x00E2ED, 3 + 3 + 5 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageWord0A));
  rk_dec_at(cpu, rk_ea_dp(cpu, kPageWord0A));
  rk_branch_taken(cpu);  // BRA $E2F9
  STORE_XY_AND_HAND_OVER();
}
