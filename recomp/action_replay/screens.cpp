// The replay player's screens: the dispatcher that runs one screen per
// frame by the submode (Start during playback ends the replay first), the
// four set-up screens (display cleared and loaded, the streamer placed at
// the oldest record's camera, the streamer run until done, the scene
// rebuilt and the play slot set), the opening and hold screens, the
// playback screen with the player's controls, and the closing screen that
// chooses the next game mode.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/action_replay/scene_tail.h"
#include "recomp/ball_states/ball_states_wram.h"      // kBallPage
#include "recomp/ball_update/ball_update_wram.h"      // kBallShadowDisplay, kBallShadowWord2
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"                // shadows, pads, the frame counter, the camera
#include "recomp/kickoff/kickoff_wram.h"              // kPoolKeptWord ($1408)
#include "recomp/modes/modes_wram.h"                  // kSubmode, kPlayHoldWord, kPlayEndWord, kBg3H
#include "recomp/object_aiming/object_aiming_wram.h"  // kTeam1Status
#include "recomp/scene/scene_wram.h"                  // kViewOriginX, kViewOriginY
#include "recomp/script/script_wram.h"                // kBaseLayout, kMatchGoal
#include "recomp/team_presentation/team_presentation_wram.h"  // kMatchWordA8
#include "runtime/core/kit.h"
#include "recomp/replay_scene/replay_scene_wram.h"

namespace {

constexpr uint32_t kScreenTable = 0x8BAB65;
constexpr uint8_t kDpScreen = 0x00;
constexpr uint16_t kStartButton = 0x1000;
constexpr uint16_t kPlaybackScreen = 6;
constexpr uint16_t kBallPageWord2 = 0x0402;
constexpr uint32_t kStreamerWord9E = 0x7FFF9E;
constexpr uint32_t kStreamerWordA0 = 0x7FFFA0;
constexpr uint16_t kViewTableX = 0xF385;  // bank $81, a word per base layout
constexpr uint16_t kViewTableY = 0xF395;
constexpr uint16_t kReplayGraphics = 0x856B;
constexpr uint16_t kReplayVideoMode = 0x8137;
constexpr uint16_t kFrameMask = 0x001F;
constexpr uint16_t kAnyTurnButton = 0xC0C0;   // B, Y, A or X
constexpr uint16_t kPauseButtons = 0x4040;    // Y or X
constexpr uint16_t kButtonA = 0x0080;
constexpr uint16_t kHomeFlag = 0x4000;
constexpr uint16_t kListBlinkOn = 0xF2ED, kListBlinkOff = 0xF30D, kListBackward = 0xF32D, kListPaused = 0xF33D,
                   kListForward = 0xF355;
constexpr uint16_t kSoundReplayOver = 0x000E;
constexpr uint16_t kModeCompetition = 0x12, kModeHome = 0x0B, kModeMatch = 0x01, kModeFront = 0x18;

// The eight screens the table's words name.
const RkTarget kScreens[] = {kCallee_8BAB77, kCallee_8BABC6, kCallee_8BAC0C, kCallee_8BAC27,
                             kCallee_8BAC83, kCallee_8BAC99, kCallee_8BACB3, kCallee_8BADD3};

// $8B:AC08: INC $0072; RTL.
#define SCREEN_NEXT_RTL()                                  \
  do {                                                     \
    RK_BLOCK(0x0BAC08, 6 + 6);                             \
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));              \
    RK_RTL(0xAC0B);                                        \
  } while (0)
// $8B:AC95: INC $0072; RTL (the opening screen's tail).
#define OPENING_NEXT_RTL()                                 \
  do {                                                     \
    RK_BLOCK(0x0BAC95, 6 + 6);                             \
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));              \
    RK_RTL(0xAC98);                                        \
  } while (0)

// $8B:AB42 body. With 8-bit registers LDA $00F8 and BIT #$00, then the
// immediate's high byte with BEQ reads as BPL $AB39 (ORA $A2,S up to
// $8B:AB3B) and otherwise PHD, LDA $0072, CMP #$06 up to $8B:AB4F.
uint32_t dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAB42, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  if (cpu->flag_m) {
    rk_bit_imm(cpu, 0x00);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAB39, 5);
      rk_ora_at(cpu, rk_ea_sr(cpu, 0xA2));
      RK_HAND_OVER(0x8BAB3B);
    }
    RK_BLOCK(0x0BAB49, 4 + 4 + 2);
    rk_phd(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
    rk_cmp_m(cpu, cpu->a, kPlaybackScreen);
    RK_HAND_OVER(0x8BAB4F);
  }
  rk_bit_imm(cpu, kStartButton);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAB4A, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
    rk_cmp_m(cpu, cpu->a, kPlaybackScreen);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAB52, 6);
      RK_JSR(0xAB52, kCallee_8BAEF4);
    }
  }
  RK_BLOCK(0x0BAB55, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kScreenTable, kDpScreen);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));  // JMP ($0000) reads bank 0
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0BAB62, kScreens, sizeof kScreens / sizeof kScreens[0]);
}

// $8B:AB77 body: screen 0.
uint32_t screen_off(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAB77, 8);
  RK_JSL_RET(0xAB77, kCallee_8082E0, 8);
  RK_JSL_RET(0xAB7B, kCallee_809F6A, 8);
  RK_JSL_RET(0xAB7F, kCallee_809F77, 8);
  RK_JSL_RET(0xAB83, kCallee_808217, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  RK_JSL_RET(0xAB8A, kCallee_8B8000, 6 * (3 + 5) + 5 + 3 + 8);
  rk_lda(cpu, 0x5590);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowDisplay));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowWord2));
  rk_lda(cpu, 0x558A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage));  // the ball's display pointer
  rk_lda(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPageWord2));
  rk_lda(cpu, 0x005A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_ldx(cpu, kReplayGraphics);
  RK_JSL_RET(0xABB2, kCallee_80B527, 8);
  RK_JSL_RET(0xABB6, kCallee_A48FD9, 8);
  RK_JSL_RET(0xABBA, kCallee_A49A68, 5 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayUserControl));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_branch_taken(cpu);
  SCREEN_NEXT_RTL();
}

// $8B:ABC6 body: screen 1, on into $8B:AC08.
uint32_t screen_origin(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BABC6, 8);
  RK_JSL_RET(0xABC6, kCallee_8082E0, 8);
  RK_JSL_RET(0xABCA, kCallee_809FAB, 8);
  RK_JSL_RET(0xABCE, kCallee_808217, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  RK_JSL_RET(0xABD5, kCallee_A499C7, 8);
  RK_JSL_RET(0xABD9, kCallee_A499F5, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayDirection));
  RK_JSL_RET(0xABE0, kCallee_A49A7A, 5 + 6 + 5 + 6 + 5 + 6 + 2 + 6 + 2 + 6 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_sta_at(cpu, rk_ea_long(replay_scene_wram::kSnapshotViewX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_sta_at(cpu, rk_ea_long(replay_scene_wram::kSnapshotViewY));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex + 2));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_tax(cpu);
  RK_JSL(0xAC04, kCallee_8B8BA0);
  SCREEN_NEXT_RTL();
}

// $8B:AC0C body: screen 2; RTL at $8B:AC0B while the streamer is not done.
uint32_t screen_stream(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAC0C, 8);
  RK_JSL_RET(0xAC0C, kCallee_8B8BCD, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAC0B, 6);
    RK_RTL(0xAC0B);
  }
  RK_BLOCK(0x0BAC12, 8);
  RK_JSL_RET(0xAC12, kCallee_A4907D, 3 + 8);
  rk_ldy(cpu, kReplayVideoMode);
  RK_JSL_RET(0xAC19, kCallee_808A5E, 8);
  RK_JSL_RET(0xAC1D, kCallee_80CA7B, 8);
  RK_JSL_RET(0xAC21, kCallee_80CC59, 3);
  rk_branch_taken(cpu);
  SCREEN_NEXT_RTL();
}

// $8B:AC27 body: screen 3. The scene rebuild runs in the interpreter; the
// widths after it are guarded.
uint32_t screen_scene(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAC27, 8);
  RK_JSL_RET(0xAC27, kCallee_A4902E, 8);
  RK_JSL_RET(0xAC2B, kCallee_83A97E, 3 + 6 + 6 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kStreamerWord9E));
  rk_sta_at(cpu, rk_ea_long(kStreamerWordA0));
  RK_JSL_RET_WIDTHS(0xAC3A, kCallee_98F1F8, 0, 0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  bool players = cpu->flag_z;
  if (players) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAC46, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0008);
    players = cpu->flag_z;
    if (!players) rk_branch_taken(cpu);
  }
  if (players) {
    RK_BLOCK(0x0BAC4B, 8);
    RK_JSL_RET(0xAC4B, kCallee_83C94F, 8);
    RK_JSL(0xAC4F, kCallee_83DF33);
  }
  RK_BLOCK(0x0BAC53, 5 + 5 + 5 + 5 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayPaused));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplaySpare));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayBlink));
  RK_JSL_RET(0xAC62, kCallee_8B80A1, 5 + 2 + 2 + 5 + 2 + 6 + 4 + 5 + 2 + 6 + 4 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absy(cpu, kViewTableX));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absy(cpu, kViewTableY));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));
  RK_JSL_RET(0xAC7D, kCallee_8BAFBC, 3);
  rk_branch_taken(cpu);
  SCREEN_NEXT_RTL();
}

// $8B:AC83 body: screen 4. The commentary call runs in the interpreter; the
// widths after the frame step are guarded.
uint32_t opening(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAC83, 8);
  RK_JSL_RET(0xAC83, kCallee_80A2A3, 8);
  RK_JSL_RET(0xAC87, kCallee_86DB4F, 8);
  RK_JSL_RET_WIDTHS(0xAC8B, kCallee_8BAD77, 0, 0, 3 + 5);
  rk_lda(cpu, 0x0030);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayCountdown));
  OPENING_NEXT_RTL();
}

// $8B:AC99 body: screen 5.
uint32_t hold(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAC99, 8);
  RK_JSL_RET(0xAC99, kCallee_80CAF6, 8);
  RK_JSL_RET(0xAC9D, kCallee_83AA4C, 8);
  RK_JSL_RET(0xACA1, kCallee_A49AC6, 8);
  RK_JSL_RET(0xACA5, kCallee_A49A7A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kReplayCountdown));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    OPENING_NEXT_RTL();
  }
  RK_BLOCK(0x0BACAE, 8);
  RK_JSL_RET(0xACAE, kCallee_8BAE73, 6);
  RK_RTL(0xACB2);
}

// The two direction indicators: $F32D and $F355, the first marked when
// `backward`.
#define DRAW_DIRECTION(site, backward, cycles)                                      \
  do {                                                                              \
    rk_ldx(cpu, kListBackward);                                                     \
    RK_JSR_RET((site), (backward) ? kCallee_8BAFEE : kCallee_8BAFF3, 3);            \
    rk_ldx(cpu, kListForward);                                                      \
    RK_JSR_RET((site) + 6, (backward) ? kCallee_8BAFF3 : kCallee_8BAFEE, (cycles)); \
  } while (0)

// $8B:ACB3 body: screen 6, the playback screen.
uint32_t playback(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BACB3, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, kFrameMask);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BACBB, 3 + 5 + 2);
    rk_ldx(cpu, kListBlinkOn);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayBlink));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BACC3, 3);
      rk_ldx(cpu, kListBlinkOff);
    }
    RK_BLOCK(0x0BACC6, 6);
    RK_JSR_RET(0xACC6, kCallee_8BAFEE, 5 + 3 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayBlink));
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x0001));
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayBlink));
  }
  RK_BLOCK(0x0BACD2, 8);
  RK_JSL_RET(0xACD2, kCallee_83AA4C, 8);
  RK_JSL_RET(0xACD6, kCallee_A49AC6, 8);
  RK_JSL_RET(0xACDA, kCallee_A49A7A, 8);
  RK_JSL_RET(0xACDE, kCallee_80CAF6, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayUserControl));
  if (cpu->flag_z) {
    // The automatic replay: the first B, Y, A or X hands control over.
    RK_BLOCK(0x0BACE7, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
    rk_and_imm(cpu, kAnyTurnButton);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BACEF, 3);
      RK_JMP_CALLEE(kCallee_8BAD77, 0x8BAD77);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BACF2, 6);
    RK_JSR_RET(0xACF2, kCallee_8BAE4E, 3 + 5 + 6);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayPaused));
    RK_RTL(0xACFB);
  }
  rk_branch_taken(cpu);
  // Under the player's control: Y or X toggles the pause.
  RK_BLOCK(0x0BACFC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_and_imm(cpu, kPauseButtons);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAD04, 5 + 3 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayPaused));
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x0001));
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayPaused));
    rk_ldx(cpu, kListPaused);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAD17, 6);
      RK_JSR(0xAD17, kCallee_8BAFF3);
    } else {
      RK_BLOCK(0x0BAD12, 6);
      RK_JSR_RET(0xAD12, kCallee_8BAFEE, 3);
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0BAD1A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayPaused));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BAD1F, 3);
    rk_branch_taken(cpu);  // JMP $ADA1
    // Running: a B press turns backward, an A press forward; a frame with step.
    RK_BLOCK(0x0BADA1, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
    if (cpu->flag_n) {
      RK_BLOCK(0x0BADA6, 3);
      DRAW_DIRECTION(0xADA9, true, 3 + 5 + 3);
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_abs(cpu, kReplayDirection));
      rk_branch_taken(cpu);
      RK_JMP_CALLEE(kCallee_8BAD77, 0x8BAD77);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BADBA, 3 + 2);
    rk_bit_imm(cpu, kButtonA);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_JMP_CALLEE(kCallee_8BAD77, 0x8BAD77);
    }
    RK_BLOCK(0x0BADBF, 5 + 3);
    rk_stz_at(cpu, rk_ea_abs(cpu, kReplayDirection));
    DRAW_DIRECTION(0xADC5, false, 3);
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_8BAD77, 0x8BAD77);
  }
  // Paused: what is held on any pad; B backward, else A forward, else no frame.
  RK_BLOCK(0x0BAD22, 5 + 5 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadHeld));
  rk_ora_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadHeld + 2)));
  rk_ora_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadHeld + 4)));
  rk_ora_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadHeld + 6)));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAD38, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayDirection));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAD3D, 3);
      DRAW_DIRECTION(0xAD40, true, 5 + 3 + 5 + 3);
      rk_stz_at(cpu, rk_ea_abs(cpu, kReplaySlowCount));
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_abs(cpu, kReplayDirection));
    }
  } else {
    RK_BLOCK(0x0BAD30, 3 + 2);
    rk_bit_imm(cpu, kButtonA);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BAD35, 3);
      rk_branch_taken(cpu);  // JMP $AD7A: the scene tail only
      REPLAY_SCENE_TAIL();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAD55, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayDirection));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAD5A, 5 + 3);
      rk_stz_at(cpu, rk_ea_abs(cpu, kReplayDirection));
      DRAW_DIRECTION(0xAD60, false, 5);
      rk_stz_at(cpu, rk_ea_abs(cpu, kReplaySlowCount));
    }
  }
  // The slow step: a frame when the countdown goes below 0, then every third.
  RK_BLOCK(0x0BAD6C, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kReplaySlowCount));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    REPLAY_SCENE_TAIL();
  }
  RK_BLOCK(0x0BAD71, 3 + 5);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplaySlowCount));
  RK_JMP_CALLEE(kCallee_8BAD77, 0x8BAD77);  // on into the frame step
}

// $8B:ADD3 body: screen 7. The commentary reset runs in the interpreter;
// the widths after it are guarded.
uint32_t closing(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BADD3, 8);
  RK_JSL_RET(0xADD3, kCallee_80CAF6, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kReplayCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAE2B, 8);
    RK_JSL_RET(0xAE2B, kCallee_808EAE, 6);  // the block $AE2F is the RTL of both
    RK_RTL(0xAE2F);
  }
  RK_BLOCK(0x0BADDC, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BAE2F, 6);
    RK_RTL(0xAE2F);
  }
  RK_BLOCK(0x0BADDE, 8);
  RK_JSL_RET_WIDTHS(0xADDE, kCallee_86D464, 0, 0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  bool match = cpu->flag_z;
  if (match) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BADEA, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0008);
    match = cpu->flag_z;
    if (!match) rk_branch_taken(cpu);
  }
  if (!match) {
    RK_BLOCK(0x0BAE23, 3);
    rk_lda(cpu, kModeFront);
  } else {
    RK_BLOCK(0x0BADEF, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
    bool competition = false;
    if (cpu->flag_z) {
      RK_BLOCK(0x0BADF4, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
      rk_cmp_m(cpu, cpu->a, 0x0002);
      competition = cpu->flag_c;
    }
    if (competition) {
      RK_BLOCK(0x0BADFC, 3 + 3);
      rk_lda(cpu, kModeCompetition);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAE01, 5 + 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
      rk_ora_at(cpu, rk_ea_abs(cpu, kTeam1Status));  // the home word twice: the away word plays no part
      rk_and_imm(cpu, kHomeFlag);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x0BAE1E, 3 + 3);
        rk_lda(cpu, kModeMatch);
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0BAE0C, 3 + 8);
        rk_lda(cpu, kSoundReplayOver);
        RK_JSL_RET(0xAE0F, kCallee_80BF05, 3 + 5 + 3 + 3);
        rk_lda(cpu, 0x0001);
        rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
        rk_lda(cpu, kModeHome);
        rk_branch_taken(cpu);
      }
    }
  }
  RK_BLOCK(0x0BAE26, 8);
  RK_JSL_RET(0xAE26, kCallee_80B2F8, 6);
  RK_RTL(0xAE2A);
}

}  // namespace

// $8B:AB42: one screen of the replay per frame, by the submode.
RECOMP_ROUTINE(CODE_8BAB42_M0X0) { return dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BAB42_M1X1) { return dispatch(cpu, __func__); }

// $8B:AB77: screen off, VRAM cleared, the replay's graphics loaded.
RECOMP_ROUTINE(bank_0B_AB77_M0X0) { return screen_off(cpu, __func__); }

// $8B:ABC6: the view origin kept, the streamer at the oldest record's camera.
RECOMP_ROUTINE(bank_0B_ABC6_M0X0) { return screen_origin(cpu, __func__); }

// $8B:AC0C: the streamer run until done, then the display set up.
RECOMP_ROUTINE(bank_0B_AC0C_M0X0) { return screen_stream(cpu, __func__); }

// $8B:AC27: the scene rebuilt, the play slot at the oldest record.
RECOMP_ROUTINE(bank_0B_AC27_M0X0) { return screen_scene(cpu, __func__); }

// $8B:AC83: the opening: fade-in, "Replay", the first frame.
RECOMP_ROUTINE(bank_0B_AC83_M0X0) { return opening(cpu, __func__); }

// $8B:AC99: the first frame held.
RECOMP_ROUTINE(bank_0B_AC99_M0X0) { return hold(cpu, __func__); }

// $8B:ACB3: the playback screen with the player's controls.
RECOMP_ROUTINE(bank_0B_ACB3_M0X0) { return playback(cpu, __func__); }

// $8B:ADD3: the closing screen and the next game mode.
RECOMP_ROUTINE(bank_0B_ADD3_M0X0) { return closing(cpu, __func__); }
