// The pre-match flow's dispatcher and its first and last states: the
// cartridge tables and constants they use, and the short tails that several
// states share. The flow runs with D = $0000 and DB = $81, so absolute
// operands below $2000 reach low WRAM and absolute indexed tables come from
// ROM bank $81.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace flow_states {

// ---- Dispatcher ($83:AFE0) --------------------------------------------------------------------
constexpr uint32_t kStateTable = 0x83AFF0;  // 30 words: the states' addresses in bank $83, by 2 x submode
constexpr uint8_t kDispatchVector = 0x00;   // direct-page word the dispatcher jumps through

// ---- Closing states ($83:B834, $83:B859, $83:B85C) ---------------------------------------------
constexpr uint16_t kCloseWait = 0x003C;  // 60 frames: the flow timer for the fade
constexpr uint16_t kFlowEndMode = 0x0001;   // the game mode the flow ends in

// ---- Match start states ($83:B02C-$83:B0E4) -----------------------------------------------------
constexpr uint16_t kRegBg34nba = 0x210C;
constexpr uint8_t kBg34CharBases = 0x45;       // BG3 characters at $5000, BG4 at $4000
constexpr uint16_t kClockStart = 0x0500;       // 5:00 in BCD
constexpr uint16_t kLayoutResources = 0xAC2F; // bank $81: resource word by 2 x layout
constexpr uint16_t kResourceExtraA = 0x8A9A;  // state 2's extra resources
constexpr uint16_t kResourceExtraB = 0x8A92;
constexpr uint16_t kVideoModeRecord = 0x813F;  // bank $81: the scene's eight shadow bytes
constexpr uint16_t kResourceScene1 = 0x8A53;   // state 3's fixed resources
constexpr uint16_t kResourceScene2 = 0xA085;
constexpr uint16_t kSettingResources3 = 0xA9ED;  // bank $81: by 2 x setting index
constexpr uint16_t kBg1ScrollX = 0x0080;

// ---- Stadium scene states ($83:B11A-$83:B1B8) ---------------------------------------------------
constexpr uint16_t kSettingResources4 = 0xA9D7;  // bank $81: by 2 x setting index
constexpr uint16_t kSettingExtraRes = 0xAC7D;    // bank $81: by 2 x $1E4C; 0 = none
constexpr uint16_t kBg2XOffset = 0x0008;         // BG2 x scroll = streamer x - 8
constexpr uint16_t kBg2YOffset = 0x00E0;         // BG2 y scroll = streamer y - $E0
constexpr uint16_t kSceneLayout = 0x0008;        // the scene layout past the stadiums 0-7
constexpr uint16_t kSceneStartX = 0x0080;        // streamer position of the scene
constexpr uint16_t kSceneStartY = 0x0000;
constexpr uint16_t kSceneObjectShift = 0x0220;   // state 6's move of three objects
constexpr uint16_t kPaletteScript = 0x8928;      // bank $81
constexpr uint32_t kColourTable08 = 0x81A9AB;    // colour block address by 2 x setting index: entry $08
constexpr uint32_t kColourTable0A = 0x81A9C1;    // entry $0A
constexpr uint32_t kColourTable14 = 0x81A995;    // entry $14; 0 = no copy
constexpr uint16_t kBlockA414 = 0xA414, kBlockA27E = 0xA27E, kBlockBE82 = 0xBE82;  // bank $89
constexpr uint16_t kCopy08 = 0x0008, kCopy0A = 0x000A, kCopy0C = 0x000C, kCopy12 = 0x0012, kCopy14 = 0x0014,
                   kCopy1E = 0x001E;
constexpr uint16_t kIndexFour = 0x0008;   // 2 x setting index 4
constexpr uint16_t kIndexSix = 0x000C;    // 2 x setting index 6
constexpr uint16_t kIndexNine = 0x0012;   // 2 x setting index 9

// LDA $1E5C; ASL A; ASL A; CLC; ADC $1E4C; ASL A: A := twice the setting
// index 4 x $1E5C + $1E4C (states 3, 4 and 7).
inline void twice_setting_index(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
}

}  // namespace flow_states

// The common exit $83:B15B of states 0 to 6 (INC $72; RTL), the last two
// instructions of state 4: its own block, whichever state runs it.
#define FLOW_ADVANCE_TAIL()                                  \
  RK_BLOCK(0x03B15B, 7 + 6);                                 \
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));         \
  RK_RTL(0xB15D)

// The RTL at $83:B858, the closing cue's last instruction, where states 27
// to 29 end a frame in which they do not advance.
#define FLOW_RETURN_B858()   \
  RK_BLOCK(0x03B858, 6);     \
  RK_RTL(0xB858)
