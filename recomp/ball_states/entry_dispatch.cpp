// The entry dispatcher $83:956E and the entry handlers that take nothing
// from the launch tables. The dispatcher jumps through the ROM table
// $83:957D to the entry handler of the page's state, keeping its caller's
// frame, so the handler's RTL returns to the dispatcher's caller. The
// handlers here put the ball at rest ($83:95BB, $83:95C0, $83:9823), give it
// a fixed downward launch ($83:9871) or stop it and lift it ($83:98B1,
// $83:98C3).
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage ($1B90)
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kEntryTable = 0x83957D;  // a word per state, handlers in bank $83
constexpr uint8_t kDpHandler = 0x00;        // the handler's address (D = 0)
// Ball page fields, X-indexed.
constexpr uint8_t kPageState = 0x30;
constexpr uint8_t kPageVelXFrac = 0x22;
constexpr uint8_t kPageVelX = 0x24;
constexpr uint8_t kPageVelYFrac = 0x26;
constexpr uint8_t kPageVelY = 0x28;
constexpr uint8_t kPageLiftFrac = 0x34;
constexpr uint8_t kPageLift = 0x36;
constexpr uint8_t kPageGravity = 0x58;
constexpr uint8_t kPageSteerCount = 0x60;
constexpr uint16_t kGravity = 0x2000;
// The launch table that the 8-bit reading of $83:9871 runs into ($83:9808's third).
constexpr uint16_t kLiftGravityTable = 0x9F37;

// The 27 entry handlers the dispatcher knows.
const RkTarget kEntryHandlers[] = {
    kCallee_8395BB, kCallee_8395D0, kCallee_8395E7, kCallee_83964E, kCallee_839666, kCallee_839676,
    kCallee_839694, kCallee_8396AF, kCallee_8396E7, kCallee_839722, kCallee_839755, kCallee_839765,
    kCallee_83977B, kCallee_8397C6, kCallee_8397DB, kCallee_8397F0, kCallee_839808, kCallee_839823,
    kCallee_839826, kCallee_83983C, kCallee_839858, kCallee_839871, kCallee_839886, kCallee_83989B,
    kCallee_8398B1, kCallee_8398C3, kCallee_8398D5};

// $83:956E body. With 8-bit registers the state byte is doubled in 8 bits
// and only the table entry's low byte reaches $00; the jump takes the whole
// word at $0000.
uint32_t entry_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03956E, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_table_entry(cpu, kEntryTable, kDpHandler);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kDpHandler));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03957A, kEntryHandlers,
                  sizeof kEntryHandlers / sizeof kEntryHandlers[0]);
}

// From $83:95C0: the x, y and vertical velocity cleared (integer words
// first), the probe's first word cleared, RTL.
#define REST_TAIL()                               \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageVelX));      \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));  \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageVelY));      \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));  \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLift));      \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));  \
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage)); \
  RK_RTL(0x95CF)

// $83:95BB body. With an 8-bit accumulator LDA #$00 is followed by the
// immediate's high byte read as JSR $5895, into the register area: the
// interpreter makes that call.
uint32_t at_rest(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0395BB, 3 + 5);
  rk_lda(cpu, kGravity);
  if (cpu->flag_m) RK_HAND_OVER(0x8395BD);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  RK_BLOCK(0x0395C0, 6 * 5 + 4 + 6);  // on into $83:95C0
  REST_TAIL();
}

// $83:95C0 body.
uint32_t at_rest_keep(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0395C0, 6 * 5 + 4 + 6);
  REST_TAIL();
}

// $83:9823 body: on to $83:95C0 by JMP.
uint32_t rest_keep(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039823, 3);
  RK_JMP_CALLEE(kCallee_8395C0, 0x8395C0);
}

// $83:9871 body. With an 8-bit accumulator the high byte $80 of LDA #$8000
// reads as BRA $980D, into the bytes of $83:9808: STA $B9:3695,X,
// ORA $34:959F,X, the third table copy and LDA #$10; the interpreter goes
// on at the $00 of $83:981C.
uint32_t drop(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039871, 4 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_branch_taken(cpu);  // BRA $980D
    RK_BLOCK(0x03980D, 6 + 6 + 5 + 4 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0xB93695));
    rk_ora_at(cpu, rk_ea_longx(cpu, 0x34959F));
    rk_lda_at(cpu, rk_ea_absy(cpu, kLiftGravityTable));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
    rk_lda(cpu, 0x10);
    RK_HAND_OVER(0x83981C);
  }
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageSteerCount));
  rk_lda(cpu, kGravity);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  RK_RTL(0x9885);
}

// $83:98B1 body: at rest, the vertical velocity -2.0 (integer first), one
// movement step. With an 8-bit accumulator LDA #$FE is followed by the
// immediate's high byte $FF read as SBC $A9:3695,X; the interpreter goes on
// at the $00 behind it.
uint32_t lift_two(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0398B1, 8);
  RK_JSL_RET(0x98B1, kCallee_8395BB, 3 + 5);
  rk_lda(cpu, 0xFFFE);
  if (cpu->flag_m) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA93695));
    RK_HAND_OVER(0x8398BB);
  }
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  RK_JSR_RET(0x98BF, kCallee_839B83, 6);
  RK_RTL(0x98C2);
}

// $83:98C3 body: the same with -3.5; the 8-bit reading hands over at $83:98CD.
uint32_t lift_three_half(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0398C3, 8);
  RK_JSL_RET(0x98C3, kCallee_8395BB, 3 + 5);
  rk_lda(cpu, 0xFFFC);
  if (cpu->flag_m) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA93695));
    RK_HAND_OVER(0x8398CD);
  }
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  RK_JSR_RET(0x98D1, kCallee_839B83, 6);
  RK_RTL(0x98D4);
}

}  // namespace

// $83:956E: the entry handler of the page's state, by its entry in $83:957D.
RECOMP_ROUTINE(CODE_83956E_M0X0) { return entry_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_83956E_M1X1) { return entry_dispatch(cpu, __func__); }

// $83:95BB: the ball at rest, gravity $2000.
RECOMP_ROUTINE(CODE_8395BB_M0X0) { return at_rest(cpu, __func__); }
RECOMP_ROUTINE(CODE_8395BB_M1X1) { return at_rest(cpu, __func__); }

// $83:95C0: the ball at rest, gravity kept.
RECOMP_ROUTINE(CODE_8395C0_M0X0) { return at_rest_keep(cpu, __func__); }
RECOMP_ROUTINE(CODE_8395C0_M1X1) { return at_rest_keep(cpu, __func__); }

// $83:9823: the entry handler that keeps the gravity: $83:95C0.
RECOMP_ROUTINE(bank_03_9823_M0X0) { return rest_keep(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9823_M1X1) { return rest_keep(cpu, __func__); }

// $83:9871: a fixed downward launch of 1.5, gravity $2000.
RECOMP_ROUTINE(bank_03_9871_M0X0) { return drop(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9871_M1X1) { return drop(cpu, __func__); }

// $83:98B1: stopped and lifted at 2.0.
RECOMP_ROUTINE(bank_03_98B1_M0X0) { return lift_two(cpu, __func__); }
RECOMP_ROUTINE(bank_03_98B1_M1X1) { return lift_two(cpu, __func__); }

// $83:98C3: stopped and lifted at 3.5.
RECOMP_ROUTINE(bank_03_98C3_M0X0) { return lift_three_half(cpu, __func__); }
RECOMP_ROUTINE(bank_03_98C3_M1X1) { return lift_three_half(cpu, __func__); }
