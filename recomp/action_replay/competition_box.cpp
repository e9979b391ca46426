// Small steps of the competition screens in bank $8B: the box text of the
// campaign progress (or of the progress less one) drawn through the string
// routine with the position word $0202, the text pick from the four-entry
// table, the first bytes of two entries that go on in the interpreter, and
// a one-byte shift of a direct-page cell.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"  // kCampaignProgress
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kBoxTexts = 0xF1B1;  // bank $81: four text addresses in bank $87
constexpr uint16_t kBoxPosition = 0x0202;
constexpr uint16_t kBoxX = 0x0098, kBoxOtherX = 0x0089;
constexpr uint8_t kDpShifted = 0x98;

// $8B:A03B: JSL $85:8DA4; RTS.
#define BOX_DRAW_RTS()                                 \
  do {                                                 \
    RK_BLOCK(0x0BA03B, 8);                             \
    RK_JSL_RET(0xA03B, kCallee_858DA4, 6);             \
    RK_RTS(0xA03F);                                    \
  } while (0)
// $8B:A035: JSR $A04C; LDX #$0098 (at 8 bits LDX #$98, then the
// immediate's high byte), then the draw.
#define BOX_PICK_DRAW_RTS()                            \
  do {                                                 \
    RK_BLOCK(0x0BA035, 6);                             \
    RK_JSR_RET(0xA035, kCallee_8BA04C, 3);             \
    rk_ldx(cpu, kBoxX);                                \
    if (cpu->flag_x) RK_HAND_OVER(0x8BA03A);           \
    BOX_DRAW_RTS();                                    \
  } while (0)

// $8B:A04C body. With 8-bit index registers LDY #$00 is followed by the
// immediate's high byte ($8B:A04E); with an 8-bit accumulator CMP #$00 by
// its high byte ($8B:A051).
uint32_t text_pick(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA04C, 3 + 3 + 2);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x8BA04E);
  rk_cmp_m(cpu, cpu->a, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA051);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA054, 3 + 3 + 2);
    rk_ldy(cpu, 0x0002);
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (!cpu->flag_z) {
      RK_BLOCK(0x0BA05C, 3 + 3 + 2);
      rk_ldy(cpu, 0x0004);
      rk_cmp_m(cpu, cpu->a, 0x0002);
      if (!cpu->flag_z) {
        RK_BLOCK(0x0BA064, 3);
        rk_ldy(cpu, 0x0006);
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA067, 5 + 2 + 3 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kBoxTexts));
  rk_tay(cpu);
  rk_lda(cpu, kBoxPosition);
  RK_RTS(0xA06E);
}

// $8B:A040 body: the text of the progress less one at X = $0089. With
// 8-bit index registers LDX #$89 is followed by the immediate's high byte.
uint32_t box_other(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA040, 5 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_dec_a(cpu);
  RK_JSR_RET(0xA044, kCallee_8BA04C, 3 + 3);
  rk_ldx(cpu, kBoxOtherX);
  if (cpu->flag_x) RK_HAND_OVER(0x8BA049);
  rk_branch_taken(cpu);
  BOX_DRAW_RTS();
}

}  // namespace

// The box text of the progress less one.
// $8B:A02C with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A02C_M1X1) {
  RK_ENTER(0x0BA02C, 4 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_dec_a(cpu);
  rk_branch_taken(cpu);
  BOX_PICK_DRAW_RTS();
}
// The box text of the progress.
// $8B:A032 with an 8-bit accumulator.
RECOMP_ROUTINE(bank_0B_A032_M1X0) {
  RK_ENTER(0x0BA032, 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  BOX_PICK_DRAW_RTS();
}
// The box text of the progress less one, at the other X.
// $8B:A040.
RECOMP_ROUTINE(bank_0B_A040_M0X0) { return box_other(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A040_M1X1) { return box_other(cpu, __func__); }
// Y := the text of key A (0, 1, 2, else the fourth), A := $0202.
// $8B:A04C.
RECOMP_ROUTINE(bank_0B_A04C_M0X0) { return text_pick(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A04C_M1X0) { return text_pick(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A04C_M1X1) { return text_pick(cpu, __func__); }

// A competition step's first instruction, LDY #$00; the interpreter goes on.
// $8B:A06F with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A06F_M1X1) {
  RK_ENTER(0x0BA06F, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x8BA071);
}
// The fixture byte's step, then LDY #$00; the interpreter goes on.
// $8B:A1E2 with 8-bit registers.
RECOMP_ROUTINE(CODE_8BA1E2_M1X1) {
  RK_ENTER(0x0BA1E2, 8);
  RK_JSL_RET_WIDTHS(0xA1E2, kCallee_8B95DF, 1, 1, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x8BA1E8);
}
// ASL of the direct-page byte $98 + X.
// $8B:A219 with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A219_M1X1) {
  RK_ENTER(0x0BA219, 6 + 6);
  rk_asl_at(cpu, rk_ea_dpx(cpu, kDpShifted));
  RK_RTL(0xA21B);
}
