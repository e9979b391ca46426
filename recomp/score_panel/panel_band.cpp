// The score panel's window band and colours: the opening state that
// switches the colour window on and composes the panel, the reveal state that opens
// the band and puts the panel up row by row, the band's growth towards the
// kind's limit, the hold state that keeps the box open for its display
// time, the closing state's countdown reload the hold runs on into, the
// build of the double-buffered band table the window's HDMA channel reads,
// and the colour cycle that copies the kind's colour blocks in turn.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/special_matches/special_matches_wram.h"

using namespace score_panel_wram;
using mode7_wram::kPanelWait;

namespace {

constexpr uint32_t kBank7E = 0x7E0000;
constexpr uint16_t kCentreFirst = 0x60, kCentreGoal = 0x68;  // the band's centre line: kind non-zero, kind 0
constexpr uint16_t kColourSelector = 0x004C;
constexpr uint16_t kListEnd = 0xFFFF;
constexpr uint16_t kWindowSetting = 0x0001;     // $1E4C: the match's own window band is in use
constexpr uint16_t kColourWindowOn = 0x00A0;    // WOBJSEL: windows 1 and 2 on the colour window
constexpr uint16_t kPanelHdmaChannel = 0x0014;  // the band's entry in the channel-bit table
constexpr uint16_t kScoreLineKind = 0x0022;
constexpr uint16_t kSpriteRowsList = 0x0024;    // the status list whose kinds clear sprite rows
// The window shape's double buffer in bank $7E and its toggle, and the
// value words of its bands.
constexpr uint32_t kShapeToggle = 0x7E0000u | kHdmaTableHalf;
constexpr uint16_t kShapeBufferA = 0xEF10, kShapeBufferB = 0xEF30;
constexpr uint16_t kShapeBand = 0xA857, kShapeEdge = 0xF808, kShapeClosed = 0x0001;
constexpr uint8_t kDpShapeStep = 0x00;          // scratch: the growth past $20

// $0B:B1A3 from its block on: the row steps' countdown, 3. With an 8-bit
// accumulator LDA #$03, then the immediate's high byte.
#define STEP_COUNTDOWN()                                \
  do {                                                  \
    rk_lda(cpu, 0x0003);                                \
    if (cpu->flag_m) RK_HAND_OVER(0x8BB1A5);            \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelFrames));       \
    RK_RTL(0xB1A9);                                     \
  } while (0)

uint32_t step_countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB1A3, cpu->flag_m ? 2 : 3 + 5 + 6);
  STEP_COUNTDOWN();
}

// $0B:B14D: nothing while the panel's script runs ($15A2 non-zero); then
// in one frame the VRAM fill (unless the setting $1E4C is 1), the colour
// window on, the band reset and built, its HDMA channel on, the match
// band's reset (setting 1 only), the kind's panel composed (kind 34: the
// score line) with the sprite rows cleared for status list 36, the
// reveal's counters cleared, the next state and its countdown. With an
// 8-bit accumulator the flag and the setting are read as bytes and the
// interpreter goes on at the compare's high byte.
uint32_t panel_open(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB14D, 4 + m16 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelWait));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB14C, 6);
    RK_RTL(0xB14C);
  }
  RK_BLOCK(0x0BB152, 4 + m16 + 2 + m16 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kWindowSetting);
  if (cpu->flag_m) RK_HAND_OVER(0x8BB157);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB15A, 8);
    RK_JSL(0xB15A, kCallee_83AE74);
  }
  RK_BLOCK(0x0BB15E, 3 + 5 + 6);
  rk_lda(cpu, kColourWindowOn);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  RK_JSR_RET(0xB164, kCallee_8BB59E, 3 + 8);
  rk_ldy(cpu, kPanelHdmaChannel);
  RK_JSL_RET(0xB16A, kCallee_808E70, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kWindowSetting);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB176, 8);
    RK_JSL(0xB176, kCallee_A496C4);
  }
  RK_BLOCK(0x0BB17A, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_cmp_x(cpu, cpu->y, kScoreLineKind);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB1AA, 6);
    RK_JSR_RET(0xB1AA, kCallee_8BB771, 2);
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB182, 6);
    RK_JSR_RET(0xB182, kCallee_8BB6FB, 5 + 6 + 3 + 2);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
    rk_lda_at(cpu, rk_ea_absy(cpu, kStatusLists));
    rk_cmp_m(cpu, cpu->a, kSpriteRowsList);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BB190, 8);
      RK_JSL(0xB190, kCallee_80881C);
    }
  }
  RK_BLOCK(0x0BB194, 4 * 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kListEnds));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_BLOCK(0x0BB1A3, 3 + 5 + 6);
  STEP_COUNTDOWN();
}

// $0B:B1AF: the band grown and rebuilt; on every fourth frame the next
// panel rows, and on the first pass the next status rows and a growth step
// of the window shape (unless the kind's status list is number 40); once
// the lists have ended ($15B0 = 3 on the first pass, bit 0 on the second)
// the display time and the next state.
uint32_t panel_reveal(CpuState *cpu, const char *name) {
  const int entry_x = cpu->flag_x;
  RK_ENTER_AS(name, 0x0BB1AF, 6);
  RK_JSR_RET(0xB1AF, kCallee_8BB21B, 6);
  RK_JSR_RET_WIDTHS(0xB1B2, kCallee_8BB5A8, 0, entry_x, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPanelFrames));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB1A9, 6);
    RK_RTL(0xB1A9);
  }
  RK_BLOCK(0x0BB1BA, 8);
  RK_JSL_RET(0xB1BA, kCallee_8BB1A3, 6);
  RK_JSR_RET(0xB1BE, kCallee_8BB662, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelPass));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB1FA, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListEnds));
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BB211, 6);
      RK_RTL(0xB211);
    }
    goto finish;
  }
  RK_BLOCK(0x0BB1C6, 5 + 6 + 5 + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatusLists));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  RK_JSR_RET(0xB1CF, kCallee_8BB5FE, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB1D4, 3 + 8);
    rk_lda(cpu, 0x0002);
    rk_tsb_at(cpu, rk_ea_abs(cpu, kListEnds));
  }
  RK_BLOCK(0x0BB1DA, 5 + 5 + 5 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x0018));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatusLists));
  rk_cmp_m(cpu, cpu->a, kNoShapeList);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB1EB, 5 + 2 + 3 + 5 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
    rk_sta_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
    RK_JSR_RET(0xB1F5, kCallee_8BB495, 3);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BB212, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListEnds));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BB21A, 6);
    RK_RTL(0xB21A);
  }
  rk_branch_taken(cpu);
finish:
  RK_BLOCK(0x0BB202, 8 + 5 + 6 + 5 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDisplayTimes));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelFrames));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_BLOCK(0x0BB211, 6);
  RK_RTL(0xB211);
}

// $0B:B21B: the band's half-height + 2, unless that reaches the kind's
// limit. With 8-bit registers the loads and the add are bytes, and the
// interpreter goes on at the add's high byte.
uint32_t band_grow(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1, x16 = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB21B, 4 + x16 + 2 + 4 + m16 + 2 + m16 + (m16 ? 5 + x16 + 2 : 0));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalf));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
  if (cpu->flag_m) RK_HAND_OVER(0x8BB224);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kBandLimits));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB22A, 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBandHalf));
  }
  RK_BLOCK(0x0BB22D, 6);
  RK_RTS(0xB22D);
}

// $0B:B248 and the hold state's run into it: the closing state's countdown,
// 4 frames, 2 for kind 0. With an 8-bit accumulator LDA #$04, then the
// immediate's high byte.
#define CLOSE_RELOAD()                                            \
  do {                                                                        \
    rk_lda(cpu, 0x0004);                                                      \
    if (cpu->flag_m) RK_HAND_OVER(0x8BB24A);                                  \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));                            \
    if (!cpu->flag_z) {                                                       \
      rk_branch_taken(cpu);                                                   \
    } else {                                                                  \
      RK_BLOCK(0x0BB250, 3);                                                  \
      rk_lda(cpu, 0x0002);                                                    \
    }                                                                         \
    RK_BLOCK(0x0BB253, 5 + 6);                                                \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelFrames));                             \
    RK_RTL(0xB256);                                                           \
  } while (0)

uint32_t close_reload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB248, (cpu->flag_m ? 2 : 3) + (cpu->flag_x ? 4 : 5) + 2);
  CLOSE_RELOAD();
}

// $0B:B22E: the band grown and rebuilt and the colours stepped every
// frame; once the display time has run out, the row offsets cleared for
// the closing state, the next state and its countdown.
uint32_t panel_hold(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB22E, 6);
  RK_JSR_RET(0xB22E, kCallee_8BB21B, 6);
  RK_JSR_RET(0xB231, kCallee_8BB5A8, 6);
  RK_JSR_RET(0xB234, kCallee_8BB815, (cpu->flag_m ? 6 : 8) + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPanelFrames));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB211, 6);
    RK_RTL(0xB211);
  }
  {
    const int m16 = cpu->flag_m ? 0 : 1;
    RK_BLOCK(0x0BB23C, 3 * (4 + m16) + 6 + 2 * m16);
  }
  rk_stz_at(cpu, rk_ea_abs(cpu, kListEnds));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_BLOCK(0x0BB248, (cpu->flag_m ? 2 : 3) + (cpu->flag_x ? 4 : 5) + 2);
  CLOSE_RELOAD();
}

// The build of $0B:B5A8 from its first block on: the lines above the band,
// the band of twice the half-height, one closed line and the end, into the
// buffer the toggle picks; the toggle flipped.
#define BAND_BUILD()                                                               \
  do {                                                                             \
    rk_sep(cpu, 0x20);                                                             \
    rk_ldx(cpu, kBandBufferA);                                                     \
    rk_lda_at(cpu, rk_ea_long(kBandToggle));                                  \
    if (!cpu->flag_z) {                                                            \
      rk_branch_taken(cpu);                                                        \
    } else {                                                                       \
      RK_BLOCK(0x0BB5B3, 3);                                                       \
      rk_ldx(cpu, kBandBufferB);                                                   \
    }                                                                              \
    RK_BLOCK(0x0BB5B6, 2 + 2 + 5 + 2);                                             \
    rk_sec(cpu);                                                                   \
    rk_lda(cpu, kCentreFirst);                                                     \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));                                 \
    if (!cpu->flag_z) {                                                            \
      rk_branch_taken(cpu);                                                        \
    } else {                                                                       \
      RK_BLOCK(0x0BB5BE, 2);                                                       \
      rk_lda(cpu, kCentreGoal);                                                    \
    }                                                                              \
    RK_BLOCK(0x0BB5C0, 4 + 5 + 4 + 2 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 3 + 6 + \
                           3 + 5 + 2 + 5 + 3 + 6);                                 \
    rk_sbc_at(cpu, rk_ea_abs(cpu, kBandHalf));                                     \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0000));                            \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalf));                                     \
    rk_asl_a(cpu);                                                                 \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0003));                            \
    rk_lda(cpu, 0x01);                                                             \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0006));                            \
    rk_lda(cpu, 0x00);                                                             \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0009));                            \
    rk_rep(cpu, 0x20);                                                             \
    rk_lda(cpu, 0x01FF);                                                           \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0001));                            \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0007));                            \
    rk_lda(cpu, 0xFF01);                                                           \
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0004));                            \
    rk_sep(cpu, 0x20);                                                             \
    rk_lda_at(cpu, rk_ea_long(kBandToggle));                                  \
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x01));                           \
    rk_sta_at(cpu, rk_ea_long(kBandToggle));                                  \
    rk_rep(cpu, 0x20);                                                             \
    RK_RTS(0xB5FD);                                                                \
  } while (0)

// $0B:B59E: the toggle and the half-height cleared, then the first build.
uint32_t band_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB59E, 3 + 6 + 5);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kBandToggle));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBandHalf));
  RK_BLOCK(0x0BB5A8, 3 + (cpu->flag_x ? 2 : 3) + 5 + 2);
  BAND_BUILD();
}

uint32_t band_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB5A8, 3 + (cpu->flag_x ? 2 : 3) + 5 + 2);
  BAND_BUILD();
}

// LDA #v; STA $7E:0000 + off,X at the accumulator's width: one field of
// the window shape's table.
void shape_field(CpuState *cpu, uint16_t v, uint16_t off) {
  rk_lda(cpu, v);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | off));
}

// $0B:B495: the window shape's bands for the growth value $15B2 in four
// stages (below $20, $20-$2F, $30-$37, $38 on), written into the half
// of the double buffer that the toggle $7E:EF00 picks ($EF10 while it is
// non-zero, else $EF30); the toggle flipped. The stages below $30 write
// the line counts by the value, the later ones fixed counts; fields a
// stage does not write keep what the half held. With 8-bit index
// registers the buffer's address reads as one byte and the interpreter
// goes on at its high byte.
uint32_t shape_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB495, 3 + (cpu->flag_x ? 2 : 3 + 5 + 2));
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kShapeBufferA);
  if (cpu->flag_x) RK_HAND_OVER(0x8BB499);
  rk_lda_at(cpu, rk_ea_long(kShapeToggle));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB4A0, 3);
    rk_ldx(cpu, kShapeBufferB);
  }
  RK_BLOCK(0x0BB4A3, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
  rk_cmp_m(cpu, cpu->a, 0x38);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB522, 2 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 6);
    shape_field(cpu, 0x30, 0x0003);
    shape_field(cpu, 0x20, 0x0006);
    shape_field(cpu, 0x10, 0x0009);
    rk_rep(cpu, 0x20);
    shape_field(cpu, kShapeClosed, 0x0007);
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x000A));
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x000D));
    goto flip;
  }
  RK_BLOCK(0x0BB4AA, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x30);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB4FA, 2 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 3 + 6 + 2);
    shape_field(cpu, 0x30, 0x0003);
    shape_field(cpu, 0x20, 0x0006);
    shape_field(cpu, 0x10, 0x0009);
    rk_rep(cpu, 0x20);
    shape_field(cpu, kShapeClosed, 0x0007);
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x000A));
    shape_field(cpu, kShapeBand, 0x000D);
    rk_branch_taken(cpu);
    goto flip;
  }
  RK_BLOCK(0x0BB4AE, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x20);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB4B5, 2 + 5 + 2 + 5 + 4 + 2 + 2 + 3 + 2 + 2 + 3 + 5 + 2 + 2 + 3 + 5 + 2 + 5 + 3 + 3 + 6 + 3 +
                           6 + 3 + 6 + 2);
    shape_field(cpu, 0x30, 0x0003);
    shape_field(cpu, 0x20, 0x0006);
    rk_lda_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x20));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpShapeStep));
    rk_lda(cpu, 0x10);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpShapeStep));
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0009));
    rk_lda(cpu, 0x20);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpShapeStep));
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0006));
    shape_field(cpu, 0x08, 0x000C);
    rk_rep(cpu, 0x20);
    shape_field(cpu, kShapeClosed, 0x0007);
    shape_field(cpu, kShapeEdge, 0x000A);
    shape_field(cpu, kShapeBand, 0x000D);
    rk_branch_taken(cpu);
    goto flip;
  }
  RK_BLOCK(0x0BB4B2, 3);
  RK_BLOCK(0x0BB554, 2 + 2 + 5 + 2 + 2 + 4 + 5 + 2 + 5 + 2 + 5 + 5 + 3 + 3 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x30));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0003));
  rk_sec(cpu);
  rk_lda(cpu, 0x20);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kShapeGrowth));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x0006));
  shape_field(cpu, 0x10, 0x0009);
  shape_field(cpu, 0x08, 0x000C);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | 0x000F));
  rk_rep(cpu, 0x20);
  shape_field(cpu, kShapeBand, 0x0007);
  shape_field(cpu, kShapeEdge, 0x000A);
  shape_field(cpu, kShapeBand, 0x000D);
  shape_field(cpu, kShapeClosed, 0x0010);
  rk_branch_taken(cpu);
flip:
  RK_BLOCK(0x0BB545, 3 + 5 + 2 + 5 + 3 + 6);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_long(kShapeToggle));
  rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x01));
  rk_sta_at(cpu, rk_ea_long(kShapeToggle));
  rk_rep(cpu, 0x20);
  RK_RTS(0xB553);
}

// The colour step $0B:B820 from its block on: the next entry of the
// kind's list read in bank $8B; $0000 starts the list over, $FFFF ends
// the cycle, anything else is a colour record of bank $89 copied by
// selector $4C and uploaded at the next vertical blank. With an 8-bit
// accumulator the compare reads CMP #$FF, a long indexed SBC, TAY and LDA #$4C up
// to the immediate's high byte, where the interpreter goes on.
#define COLOUR_STEP()                                                                          \
  do {                                                                                         \
    rk_phb(cpu);                                                                               \
    rk_push16(cpu, 0x8B00);                                                                    \
    rk_plb(cpu);                                                                               \
    rk_plb(cpu);                                                                               \
    for (;;) {                                                                                 \
      const int m16 = cpu->flag_m ? 0 : 1, x16 = cpu->flag_x ? 0 : 1;                          \
      RK_BLOCK(0x0BB826, 4 + x16 + 4 + m16 + x16 + 2 + 4 + m16 + 2 + 4 + m16 + x16 + 2);        \
      rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));                                           \
      rk_lda_at(cpu, rk_ea_absy(cpu, kColourLists));                                           \
      rk_clc(cpu);                                                                             \
      rk_adc_at(cpu, rk_ea_abs(cpu, kColourOffset));                                           \
      rk_tay(cpu);                                                                             \
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                                                 \
      if (!cpu->flag_z) break;                                                                 \
      rk_branch_taken(cpu);                                                                    \
      RK_BLOCK(0x0BB851, 4 + m16 + 3);                                                         \
      rk_stz_at(cpu, rk_ea_abs(cpu, kColourOffset));                                           \
    }                                                                                          \
    if (cpu->flag_m) {                                                                         \
      RK_BLOCK(0x0BB836, 2 + 5 + 2 + 2);                                                       \
      rk_cmp_m(cpu, cpu->a, 0xFF);                                                             \
      rk_sbc_at(cpu, rk_ea_longx(cpu, 0xAB0000u | special_matches_wram::kClock1MinSec));       \
      rk_tay(cpu);                                                                             \
      rk_lda(cpu, 0x4C);                                                                       \
      RK_HAND_OVER(0x8BB83F);                                                                  \
    }                                                                                          \
    RK_BLOCK(0x0BB836, 3 + 2);                                                                 \
    rk_cmp_m(cpu, cpu->a, kListEnd);                                                           \
    if (cpu->flag_z) {                                                                         \
      rk_branch_taken(cpu);                                                                    \
      RK_BLOCK(0x0BB84F, 4 + 6);                                                               \
      rk_plb(cpu);                                                                             \
      RK_RTS(0xB850);                                                                          \
    }                                                                                          \
    RK_BLOCK(0x0BB83B, 4 + 2 + 3 + 8);                                                         \
    rk_plb(cpu);                                                                               \
    rk_tay(cpu);                                                                               \
    rk_lda(cpu, kColourSelector);                                                              \
    RK_JSL_RET(0xB840, kCallee_A4922A, 2 * (cpu->flag_m ? 6 : 8) + 8);                         \
    rk_inc_at(cpu, rk_ea_abs(cpu, kColourOffset));                                             \
    rk_inc_at(cpu, rk_ea_abs(cpu, kColourOffset));                                             \
    RK_JSL_RET(0xB84A, kCallee_80A310, 6);                                                     \
    RK_RTS(0xB84E);                                                                            \
  } while (0)

// $0B:B80A: the cycle started with period A, its first step at once.
uint32_t cycle_start(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB80A, 3 * (4 + m16) + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kColourOffset));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelCountdown));
  rk_sta_at(cpu, rk_ea_abs(cpu, kColourPeriod));
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB820, 3 + 5 + 4 + 4);
  COLOUR_STEP();
}

// $0B:B815: one frame of the cycle; a step when the countdown runs out.
uint32_t cycle_frame(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB815, 6 + 2 * m16 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPanelCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB84E, 6);
    RK_RTS(0xB84E);
  }
  RK_BLOCK(0x0BB81A, 2 * (4 + m16));
  rk_lda_at(cpu, rk_ea_abs(cpu, kColourPeriod));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelCountdown));
  RK_BLOCK(0x0BB820, 3 + 5 + 4 + 4);
  COLOUR_STEP();
}

}  // namespace

// $0B:B14D: the panel's box opened once its script has ended.
RECOMP_ROUTINE(bank_0B_B14D_M0X0) { return panel_open(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B14D_M1X1) { return panel_open(cpu, __func__); }

// $0B:B495: the window shape's table built for the growth value now.
RECOMP_ROUTINE(bank_0B_B495_M0X0) { return shape_build(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B495_M0X1) { return shape_build(cpu, __func__); }

// $0B:B1A3: the row steps' countdown set.
RECOMP_ROUTINE(CODE_8BB1A3_M0X0) { return step_countdown(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB1A3_M0X1) { return step_countdown(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB1A3_M1X1) { return step_countdown(cpu, __func__); }

// $0B:B1AF: the panel revealed row by row as its band opens.
RECOMP_ROUTINE(bank_0B_B1AF_M0X0) { return panel_reveal(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B1AF_M1X1) { return panel_reveal(cpu, __func__); }

// $0B:B21B: the window band grown by two lines at each edge.
RECOMP_ROUTINE(bank_0B_B21B_M0X0) { return band_grow(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B21B_M1X1) { return band_grow(cpu, __func__); }

// $0B:B22E: the panel held open for its display time.
RECOMP_ROUTINE(bank_0B_B22E_M0X0) { return panel_hold(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B22E_M1X1) { return panel_hold(cpu, __func__); }

// $0B:B248: the closing state's step countdown reloaded.
RECOMP_ROUTINE(CODE_8BB248_M0X0) { return close_reload(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB248_M0X1) { return close_reload(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB248_M1X1) { return close_reload(cpu, __func__); }

// $0B:B59E: the band reset to a closed window and built once.
RECOMP_ROUTINE(bank_0B_B59E_M0X0) { return band_reset(cpu, __func__); }

// $0B:B5A8: the band table built for the half-height now. With 8-bit index
// registers its buffer address reads as one byte and what follows is no
// longer this routine: the interpreter runs it.
RECOMP_ROUTINE(bank_0B_B5A8_M0X0) { return band_build(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B5A8_M1X1) { RK_ENTER_HAND_OVER(0x8BB5A8); }

// $0B:B80A: the panel's colour cycle started.
RECOMP_ROUTINE(bank_0B_B80A_M0X0) { return cycle_start(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B80A_M1X1) { return cycle_start(cpu, __func__); }

// $0B:B815: one frame of the colour cycle.
RECOMP_ROUTINE(bank_0B_B815_M0X0) { return cycle_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B815_M0X1) { return cycle_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B815_M1X1) { return cycle_frame(cpu, __func__); }
