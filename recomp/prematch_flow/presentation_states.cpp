// The presentation states of the pre-match flow: the set-up of the
// presentation (state 8), the two timed waits (9, 10), the vertical pan of
// the stadium scene with its one-shot steps and the Start skip (11), and the
// colour block and graphics resource of a layout that other screens call.
// States end in the shared tail of state 8 (STA $19A0; INC $72; RTL).
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/flow_present.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/resources/resources_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"
#include "port/wram/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

namespace {

using namespace flow_present;


// $83:B28E-$83:B293, the tail of state 8 that the other states share:
// STA $19A0, INC $72, RTL; entered at any of its three instructions, each
// the target of a branch.
#define STATE_RTL()        \
  do {                     \
    RK_BLOCK(0x03B293, 6); \
    RK_RTL(0xB293);        \
  } while (0)
#define ADVANCE_RTL()                                 \
  do {                                                \
    RK_BLOCK(0x03B291, 5);                            \
    rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode)); \
    STATE_RTL();                                      \
  } while (0)
#define TIMER_STORE_ADVANCE_RTL()                   \
  do {                                              \
    RK_BLOCK(0x03B28E, 4);                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));     \
    ADVANCE_RTL();                                  \
  } while (0)

// $83:B231 body.
uint32_t present_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B231, 8);
  RK_JSL_RET(0xB231, kCallee_83A97E, 8);
  RK_JSL_RET(0xB235, kCallee_80A2A3, 3 + 5 + 3 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x20);
    RK_HAND_OVER(0x83B23B);  // the 8-bit reading stops at the $00
  }
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPresentWord7C));
  rk_ldx(cpu, kPresentResource);
  RK_JSL_RET(0xB242, kCallee_80B527, 6);
  RK_JSR_RET(0xB246, kCallee_83B88E, 3 + 3 + 5 + 3 + 5 + 3);
  rk_ldx(cpu, kCompanionRecord);
  rk_lda(cpu, 0x0400);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjWord02));
  rk_ldy(cpu, 0x0002);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  bool load = false;
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B268, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03B270, 3);
      rk_ldy(cpu, 0x0000);
      load = true;
    }
  } else {
    RK_BLOCK(0x03B259, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      load = true;
    } else {
      RK_BLOCK(0x03B25E, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
      rk_cmp_m(cpu, cpu->a, 0x0001);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x03B266, 3);
        rk_branch_taken(cpu);  // BRA to the row's load
        load = true;
      }
    }
  }
  if (load) {
    RK_BLOCK(0x03B273, 3 * (5 + 5));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSlideTableSprite));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjSprite));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSlideTableY));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjY));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSlideTableX));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjX));
  }
  RK_BLOCK(0x03B282, 6);
  RK_JSR_RET(0xB282, kCallee_83BD37, 5 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowHighlightInset));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowSubStep));
  rk_lda(cpu, 0x0020);
  TIMER_STORE_ADVANCE_RTL();
}

// $83:B294 and $83:B2A5 share their first steps: one sub-step, the state
// block stepped, the flow timer counted down.
#define WAIT_STEPS(site)                                           \
  RK_JSR_RET((site), kCallee_83BA36, 8);                           \
  RK_JSL_RET((uint16_t)((site) + 3), kCallee_83AA4C, 8 + 2);       \
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer))

// $83:B294 body: 33 frames, then $19A0 := $0010 and state 10.
uint32_t wait_first(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B294, 6);
  WAIT_STEPS(0xB294);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    STATE_RTL();
  }
  RK_BLOCK(0x03B2A0, 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x10);
    RK_HAND_OVER(0x83B2A2);
  }
  rk_lda(cpu, 0x0010);
  rk_branch_taken(cpu);
  TIMER_STORE_ADVANCE_RTL();
}

// $83:B2A5 body: 17 frames, then the VRAM step, the step flags cleared and
// state 11. It reads the same at both widths.
uint32_t wait_second(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B2A5, 6);
  WAIT_STEPS(0xB2A5);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    STATE_RTL();
  }
  RK_BLOCK(0x03B2B1, 8);
  RK_JSL_RET(0xB2B1, kCallee_83B9F8, 4 * 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPresentWords + 0x04));  // $19D4
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPresentWords + 0x06));  // $19D6
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPresentWords + 0x08));  // $19D8
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPresentWords + 0x0A));  // $19DA
  rk_branch_taken(cpu);
  ADVANCE_RTL();
}

constexpr uint16_t kSkipWord = kFlowPresentWords + 0x00;   // $19D0
constexpr uint16_t kLayoutLoaded = kFlowPresentWords + 0x0A;  // $19DA

// $83:B2C3 body: the pan by 2 lines a frame, its steps by the pan position,
// the Start skip and its end.
uint32_t pan(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B2C3, 6);
  RK_JSR_RET(0xB2C3, kCallee_83BA36, 8);
  RK_JSL_RET(0xB2C6, kCallee_83AA4C, 8);
  RK_JSL_RET(0xB2CA, kCallee_83BA01, 6);
  RK_JSR_RET(0xB2CE, kCallee_83BD6A, 6);
  RK_JSR_RET(0xB2D1, kCallee_83BCBE, 2 + 6 + 3);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_long(scene_objects::kScrollPosition));
  if (cpu->flag_m) {
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x02));
    RK_HAND_OVER(0x83B2DB);
  }
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanStep));
  rk_sta_at(cpu, rk_ea_long(scene_objects::kScrollPosition));
  rk_lda(cpu, 0x0002);
  RK_JSR_RET(0xB2E3, kCallee_83BCD1, 6);
  RK_JSR_RET(0xB2E6, kCallee_83BF1D, 6 + 5 + 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(scene_objects::kScrollPosition));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kPanBg2From));
  bool end = false;
  if (cpu->flag_c) {
    RK_BLOCK(0x03B2F9, 2 + 5 + 5 + 5 + 3 + 2);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kFlowBg2ScrollBase));
    rk_sta_at(cpu, rk_ea_abs(cpu, kBg2V));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBg1V));
    rk_cmp_m(cpu, cpu->a, kPanEnd);
    if (cpu->flag_c) {
      RK_BLOCK(0x03B308, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kSkipWord));
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
        end = true;
      } else {
        RK_BLOCK(0x03B30D, 6);
        RK_JSR_RET(0xB30D, kCallee_83BC0D, 5 + 3);
        rk_stz_at(cpu, rk_ea_abs(cpu, kFlowConfirmCount));
        ADVANCE_RTL();
      }
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  if (!end) {
    // The steps by the pan position.
    RK_BLOCK(0x03B316, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBg1V));
    rk_cmp_m(cpu, cpu->a, kPanBg2From);
    bool steps = false;
    if (cpu->flag_c) {
      RK_BLOCK(0x03B31E, 6);
      RK_JSR_RET(0xB31E, kCallee_83B8B6, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBg1V));
      rk_cmp_m(cpu, cpu->a, kPanStepsFrom);
      if (cpu->flag_c) {
        RK_BLOCK(0x03B329, 3 + 2);
        rk_cmp_m(cpu, cpu->a, kPanLayoutFrom);
        if (cpu->flag_c) {
          RK_BLOCK(0x03B32E, 5 + 2);
          rk_lda_at(cpu, rk_ea_abs(cpu, kLayoutLoaded));
          if (cpu->flag_z) {
            RK_BLOCK(0x03B333, 5 + 8);
            rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
            RK_JSL_RET(0xB336, kCallee_83B3C3, 8);
            rk_inc_at(cpu, rk_ea_abs(cpu, kLayoutLoaded));
          } else {
            rk_branch_taken(cpu);
          }
        } else {
          rk_branch_taken(cpu);
        }
        steps = true;
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    if (steps) {
      RK_BLOCK(0x03B33D, 6);
      RK_JSR_RET(0xB33D, kCallee_83B977, 6);
      RK_JSR_RET(0xB340, kCallee_83B9CD, 6);
      RK_JSR_RET(0xB343, kCallee_83B996, 6);
      RK_JSR(0xB346, kCallee_83BE71);
    }
    // The Start skip.
    RK_BLOCK(0x03B349, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSkipWord));
    if (cpu->flag_z) {
      RK_BLOCK(0x03B34E, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
      rk_bit_imm(cpu, kStartButton);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x03B3B4, 6);
        RK_RTL(0xB3B4);
      }
      RK_BLOCK(0x03B356, 8 + 3 + 5);
      rk_inc_at(cpu, rk_ea_abs(cpu, kSkipWord));
      rk_lda(cpu, 0x0020);
      rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
      RK_BLOCK(0x03B35F, 6);
      RK_RTL(0xB35F);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B360, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03B35F, 6);
      RK_RTL(0xB35F);
    }
    RK_BLOCK(0x03B365, 5 + 2);
    rk_bit_at(cpu, rk_ea_abs(cpu, kSkipWord));
    if (!cpu->flag_n) {
      RK_BLOCK(0x03B36A, 5 + 3 + 5 + 8);
      rk_lda_at(cpu, rk_ea_abs(cpu, kSkipWord));
      rk_ora_imm(cpu, 0x8000);
      rk_sta_at(cpu, rk_ea_abs(cpu, kSkipWord));
      RK_JSL(0xB373, kCallee_83B84D);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03B377, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03B3B4, 6);
      RK_RTL(0xB3B4);
    }
  }
  // The skip end: the closing state next, the end bits and the chosen team.
  RK_BLOCK(0x03B37C, 5 + 2 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_lda(cpu, kClosingState);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_JSR_RET(0xB389, kCallee_83BF9A, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x03B397, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B39A, 5 + 3 + 5 + 3 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kTeamPage));
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x03B3A8, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B3AB, 5 + 3 + 6 + 6);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControl));
  rk_ora_imm(cpu, kEndBit);
  rk_sta_at(cpu, rk_ea_absx(cpu, kTeamControl));
  RK_BLOCK(0x03B3B4, 6);
  RK_RTL(0xB3B4);
}

// $83:B3B5 body: A = the layout; its colour block through $A4:922A.
uint32_t layout_colours(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B3B5, 2 + 2 + 5 + 2 + 3 + 8);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutColours));
  rk_tay(cpu);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x08);
    RK_HAND_OVER(0x83B3BD);
  }
  rk_lda(cpu, 0x0008);
  RK_JSL_RET(0xB3BE, kCallee_A4922A, 6);
  RK_RTL(0xB3C2);
}

// $83:B3C3 body: A = the layout; its graphics resource, when its word is
// not 0. It reads the same at both widths.
uint32_t layout_graphics(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B3C3, 2 + 2 + 5 + 2);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kLayoutResources));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B3CA, 8);
    RK_JSL(0xB3CA, kCallee_80B527);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B3CE, 6);
  RK_RTL(0xB3CE);
}

}  // namespace

// $83:B231, state 8: the presentation set up in one frame (state block,
// fade-up, graphics, the records $08D0 and $0CA0, the presentation list),
// flow timer $0020, state 9.
RECOMP_ROUTINE(bank_03_B231_M0X0) { return present_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B231_M1X1) { return present_setup(cpu, __func__); }

// $83:B294, state 9: the first timed wait.
RECOMP_ROUTINE(bank_03_B294_M0X0) { return wait_first(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B294_M1X1) { return wait_first(cpu, __func__); }

// $83:B2A5, state 10: the second timed wait.
RECOMP_ROUTINE(bank_03_B2A5_M0X0) { return wait_second(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B2A5_M1X1) { return wait_second(cpu, __func__); }

// $83:B2C3, state 11: the pan of the stadium scene and the Start skip.
RECOMP_ROUTINE(bank_03_B2C3_M0X0) { return pan(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B2C3_M1X1) { return pan(cpu, __func__); }

// $83:B3B5: the colour block of the layout in A.
RECOMP_ROUTINE(CODE_83B3B5_M0X0) { return layout_colours(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B3B5_M1X1) { return layout_colours(cpu, __func__); }

// $83:B3C3: the graphics resource of the layout in A.
RECOMP_ROUTINE(CODE_83B3C3_M0X0) { return layout_graphics(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B3C3_M1X1) { return layout_graphics(cpu, __func__); }
