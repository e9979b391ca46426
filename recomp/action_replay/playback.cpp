// The replay's playback frame: one recorded frame put back into the game
// state (camera to the streamer, the ball block into the ball's page, the
// record's objects through the object drawer) and the play slot stepped
// forward or backward through the index; at the end of the recording the
// automatic replay fades out and passes to the closing screen, while under
// the player's control the slot stays. The scene tail moves the streamer
// and camera, steps the one-object pass, re-bases the coordinates, copies
// the ball into the second ball object and places the scenery object.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/action_replay/scene_tail.h"
#include "recomp/ball_states/ball_states_wram.h"      // kBallCopyX, kBallCopyY
#include "port/wram/match_clock.h"                    // kSceneryObject
#include "recomp/ball_update/ball_update_wram.h"      // kBallShadowSprite
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"                // kBg2H, kBg2V
#include "recomp/modes/modes_wram.h"                  // kSubmode, kPlayHoldWord
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallWholeX, kBallWholeY, kTeam1Status
#include "recomp/script/script_wram.h"                // kBaseLayout
#include "runtime/core/kit.h"
#include "recomp/ball_update/ball_goal.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

namespace {

constexpr uint16_t kSpriteWord = 0xA000;
constexpr uint16_t kEndCountdown = 0x0040;
constexpr uint16_t kClosingScreen = 7;
constexpr uint16_t kLastSlot = 0x03FE;
constexpr uint16_t kHomeFlag = 0x4000;
// Ball page fields (Y-indexed).
constexpr uint16_t kPageWord42 = 0x0042;
constexpr uint16_t kPageX = 0x0008;
constexpr uint16_t kPageY = 0x000C;
constexpr uint16_t kPageYCopy = 0x0012;
constexpr uint16_t kPageHeight = 0x0010;
constexpr uint16_t kPageByte1C = 0x001C;
// Direct page operands of the 8-bit reading's misread bytes.
constexpr uint8_t kDpMisreadTsb = 0x20;
constexpr uint8_t kDpMisreadCpy = 0x1B;
constexpr uint8_t kDpMisreadTsb2 = 0x90;
constexpr uint8_t kSrMisread = 0xA2;
constexpr uint8_t kSrMisreadBack = 0xEC;
constexpr uint8_t kDpMisreadLdx = 0x18;
constexpr uint16_t kMisreadEor = 0xDAAF;
// The scenery object's layout table (bank $81).
constexpr uint16_t kSceneryTable = 0xF2CD;
constexpr uint16_t kCameraSideX = 0x0380;
constexpr uint16_t kSceneryY = 0x01D0;
constexpr uint8_t kDpSide = 0x00;
constexpr uint8_t kObjX = 0x08;
constexpr uint8_t kObjY = 0x0C;
constexpr uint16_t kObjWord1E = 0x001E;

// $8B:AD77 body: draw and step, then the scene tail.
uint32_t frame_with_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAD77, 6);
  RK_JSR(0xAD77, kCallee_8BAE79);
  REPLAY_SCENE_TAIL();
}

// $8B:AE73 body: draw, then on to the scene tail by JMP.
uint32_t frame_without_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAE73, 6);
  RK_JSR_RET(0xAE73, kCallee_8BAE80, 3);
  rk_branch_taken(cpu);  // JMP $AD7A (no cycle difference that matters)
  REPLAY_SCENE_TAIL();
}

// $8B:AE79 body: draw, step, RTS.
uint32_t frame_pair(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAE79, 6);
  RK_JSR_RET(0xAE79, kCallee_8BAE80, 6);
  RK_JSR_RET(0xAE7C, kCallee_8BAED2, 6);
  RK_RTS(0xAE7F);
}

// $8B:AE80 body: the frame at the play slot. With an 8-bit index LDY #$00
// is followed by the page's high byte $04 with the JSR's opcode read as
// TSB $20 and the call's operand with PHX as EOR $DAAF,X; the ball block
// is not copied, LDA #$A000 reads as LDA #$00, LDY #$8D and CPY $1B; both
// calls are made, then PLX, TXA, CLC, ADC #$09 up to $8B:AEC2.
uint32_t frame_draw(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAE80, 5 + 6 + 2 + 6 + 6 + 6 + 6 + 4 * 2 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_sta_at(cpu, rk_ea_long(ball_goal::kCameraScrollX));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 2));
  rk_sta_at(cpu, rk_ea_long(scene_objects::kScrollPosition));
  for (int k = 0; k < 4; k++) rk_inx(cpu);
  rk_ldy(cpu, kBallPage);
  const bool narrow = cpu->flag_x;
  if (narrow) {
    rk_tsb_at(cpu, rk_ea_dp(cpu, kDpMisreadTsb));
    const RkEa e = rk_ea_absx(cpu, kMisreadEor);
    if (cpu->flag_m) rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    else rk_set_am(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, e)));
  } else {
    RK_JSR_RET(0xAE9F, kCallee_8BAF5D, 4 + 5 + 5 + 5 + 5 + 3 + 5);
    rk_phx(cpu);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));
  if (narrow) {
    rk_lda(cpu, 0x00);
    rk_ldy(cpu, 0x8D);
    rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kDpMisreadCpy)));
  } else {
    rk_lda(cpu, kSpriteWord);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowSprite));
  }
  RK_JSL_RET(0xAEB5, kCallee_839D26, 8);
  RK_JSL_RET(0xAEB9, kCallee_839D1F, 5 + 2 + 2 + 3);
  rk_plx(cpu);
  rk_txa(cpu);
  rk_clc(cpu);
  if (cpu->flag_m) {
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x09));
    RK_HAND_OVER(0x8BAEC2);
  }
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0009));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 2));
  RK_JSL_RET(0xAECD, kCallee_98F24C, 6);
  RK_RTS(0xAED1);
}

// $8B:AEF4 after its first instruction: $18B6 := $0040, the fade-out, the
// home team's word and the match word compared (every outcome goes on to
// the same store), submode := 7, RTS at $8B:AF17. With an 8-bit
// accumulator LDA #$40 ends at $8B:AEF6, where the interpreter goes on.
#define REPLAY_END_REST()                                              \
  do {                                                                 \
    if (cpu->flag_m) RK_HAND_OVER(0x8BAEF6);                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayCountdown));                  \
    RK_JSL_RET(0xAEFA, kCallee_80A294, 5 + 3 + 2);                     \
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));                      \
    rk_and_imm(cpu, kHomeFlag);                                        \
    if (cpu->flag_z) {                                                 \
      rk_branch_taken(cpu);                                            \
    } else {                                                           \
      RK_BLOCK(0x0BAF06, 5 + 3 + 2);                                   \
      rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));                   \
      rk_cmp_m(cpu, cpu->a, 0x0007);                                   \
      if (cpu->flag_z) {                                               \
        rk_branch_taken(cpu);                                          \
      } else {                                                         \
        RK_BLOCK(0x0BAF0E, 3);                                         \
        rk_cmp_m(cpu, cpu->a, 0x0008);                                 \
      }                                                                \
    }                                                                  \
    RK_BLOCK(0x0BAF11, 3 + 5);                                         \
    rk_lda(cpu, kClosingScreen);                                       \
    rk_sta_at(cpu, rk_ea_abs(cpu, kSubmode));                          \
    RK_BLOCK(0x0BAF17, 6);                                             \
    RK_RTS(0xAF17);                                                    \
  } while (0)

// $8B:AED2 body: the play slot stepped. Forward past $03FE to $0000 and
// stopping at an empty slot or at the next slot; backward past $0000 to
// $03FE and stopping at the oldest slot. At a stop the automatic replay
// ends (on into $8B:AEF4) and a replay under the player's control keeps its
// slot. With an 8-bit index the forward compare's bytes read as CPX #$00,
// TSB $90 and ORA $A2,S up to $8B:AEE2; the backward step's LDX #$03FE
// as LDX #$FE, ORA $EC,S and LDX $18 before its BEQ.
uint32_t slot_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAED2, 5 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayDirection));
  bool stop;
  if (cpu->flag_z) {
    RK_BLOCK(0x0BAEDA, 2 + 2 + 3 + 2);
    rk_inx(cpu);
    rk_inx(cpu);
    if (cpu->flag_x) {
      rk_cmp_x(cpu, cpu->x, 0x00);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kDpMisreadTsb2));
      rk_ora_at(cpu, rk_ea_sr(cpu, kSrMisread));
      RK_HAND_OVER(0x8BAEE2);
    }
    rk_cmp_x(cpu, cpu->x, kReplayIndexEnd);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAEE1, 3);
      rk_ldx(cpu, 0x0000);
    }
    RK_BLOCK(0x0BAEE4, 6 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      stop = true;
    } else {
      RK_BLOCK(0x0BAEEA, 5 + 2);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kReplayNextSlot)));
      stop = cpu->flag_z;
      if (!stop) rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAF18, 2 + 2 + 2);
    rk_dex(cpu);
    rk_dex(cpu);
    if (cpu->flag_n) {
      RK_BLOCK(0x0BAF1C, 3);
      if (cpu->flag_x) {
        rk_ldx(cpu, 0xFE);
        rk_ora_at(cpu, rk_ea_sr(cpu, kSrMisreadBack));
        rk_ldx_at(cpu, rk_ea_dp(cpu, kDpMisreadLdx));
      } else {
        rk_ldx(cpu, kLastSlot);
        RK_BLOCK(0x0BAF1F, 5 + 2);
        rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kReplayOldestSlot)));
      }
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAF1F, 5 + 2);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kReplayOldestSlot)));
    }
    stop = cpu->flag_z;
    if (stop) rk_branch_taken(cpu);
  }
  if (!stop) {
    RK_BLOCK(0x0BAF24, 5 + 6);
    rk_stx_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
    RK_RTS(0xAF27);
  }
  // The end of the recording.
  RK_BLOCK(0x0BAEEF, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayUserControl));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAF17, 6);
    RK_RTS(0xAF17);
  }
  RK_BLOCK(0x0BAEF4, 3 + 5 + 8);
  rk_lda(cpu, kEndCountdown);
  REPLAY_END_REST();
}

// $8B:AEF4 body: the replay-end step.
uint32_t replay_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAEF4, 3 + 5 + 8);
  rk_lda(cpu, kEndCountdown);
  REPLAY_END_REST();
}

// $8B:AF5D body: the 9-byte ball block at $7F:X into the page in Y (+$0C
// and +$12 both take the y; +$1C a word with high byte 0); X and Y kept.
uint32_t ball_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAF5D, 6 * 5 + 6 * 6 + 3 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageWord42));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 2));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageX));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 4));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageYCopy));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 6));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageHeight));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 8));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageByte1C));
  RK_RTS(0xAF86);
}

// $8B:AFBC body: the scenery object at $09D0 placed for the camera: y from
// $01D0, x from the layout's pair of words at $81:F2CD by the camera's side
// of $0380. With 8-bit registers LDX #$D0, then the $09 as ORA #$A0; the
// interpreter goes on at $8B:AFC0.
uint32_t scenery_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAFBC, 3 + 3 + 5 + 3 + 2);
  rk_ldx(cpu, kSceneryObject);
  if (cpu->flag_x) {
    rk_ora_imm(cpu, 0xA0);
    RK_HAND_OVER(0x8BAFC0);
  }
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_cmp_m(cpu, cpu->a, kCameraSideX);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAFCA, 3);
    rk_ldy(cpu, 0x0002);
  }
  RK_BLOCK(0x0BAFCD, 4 + 5 + 2 + 2 + 2 + 4 + 2 + 3 + 2 + 5 + 6 + 5 + 2 + 5 + 6 + 7 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpSide));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSide));
  rk_tay(cpu);
  rk_lda(cpu, kSceneryY);
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSceneryTable));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjWord1E));
  RK_RTL(0xAFED);
}

}  // namespace

// $8B:AD77: the frame at the play slot drawn and the slot stepped.
RECOMP_ROUTINE(CODE_8BAD77_M0X0) { return frame_with_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BAD77_M1X1) { return frame_with_step(cpu, __func__); }

// $8B:AE73: the frame at the play slot drawn again.
RECOMP_ROUTINE(CODE_8BAE73_M0X0) { return frame_without_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BAE73_M1X1) { return frame_without_step(cpu, __func__); }

// $8B:AE79: draw, then step.
RECOMP_ROUTINE(bank_0B_AE79_M0X0) { return frame_pair(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_AE79_M1X1) { return frame_pair(cpu, __func__); }

// $8B:AE80: one recorded frame into the game state.
RECOMP_ROUTINE(bank_0B_AE80_M0X0) { return frame_draw(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_AE80_M1X1) { return frame_draw(cpu, __func__); }

// $8B:AED2: the play slot stepped; the automatic replay ends at the end.
RECOMP_ROUTINE(bank_0B_AED2_M0X0) { return slot_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_AED2_M1X1) { return slot_step(cpu, __func__); }

// $8B:AEF4: the replay ends: fade-out, closing screen next.
RECOMP_ROUTINE(bank_0B_AEF4_M0X0) { return replay_end(cpu, __func__); }

// $8B:AF5D: the ball block into the ball's page.
RECOMP_ROUTINE(bank_0B_AF5D_M0X0) { return ball_copy(cpu, __func__); }

// $8B:AFBC: the scenery object placed for the camera.
RECOMP_ROUTINE(CODE_8BAFBC_M0X0) { return scenery_place(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BAFBC_M1X1) { return scenery_place(cpu, __func__); }
