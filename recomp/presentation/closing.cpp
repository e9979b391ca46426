// The presentation mode's closing shots: the middle and closing shot steps
// that carry groups of players and then the home line-up through the
// panning picture, the timed steps that fade the picture and the sound out,
// and the steps that let the camera path run on alone. Beside them the
// step-table entry that lies inside the palette cycling step.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "recomp/replay_scene/replay_scene_wram.h"        // kExtraRecords, kExFrame
#include "recomp/special_matches/special_matches_wram.h"  // kRollPosition
#include "recomp/team_presentation/team_presentation_wram.h"  // kSeriesRow ($19AC)
#include "runtime/core/kit.h"

namespace {

// What a shot step does on the frame its pan position has come.
enum class ShotAction : uint8_t {
  kNone,            // only the advance
  kHomeGroup,       // a home group from the placement list
  kAwayGroup,       // an away group from the placement list
  kScript,          // a palette script
  kResourceScript,  // a resource command list, then a palette script
  kLineUp,          // the home line-up again, the extra-object frames forgotten
};

// One shot step as its bytes lay it out: the shot tail, the two page
// refreshes with their counts, optionally the extra-object refresh, the
// wait on the pan position (or none), the action, the next count and the
// advance.
struct ShotStep {
  uint16_t at;
  uint16_t home, away;      // page counts of the home and away refresh
  bool extra_refresh;       // JSL $98:FB34 after the away refresh
  bool waits;               // false: acts on its first frame
  uint16_t threshold;       // the pan position it waits for
  ShotAction action;
  uint16_t list;            // placement list (A) or resource list (X)
  uint16_t script;          // palette script (Y)
  uint16_t next_count;      // stored in $19B4 before the advance; 0: none
};

constexpr ShotStep kD9F7 = {0xD9F7, 3, 2, false, true, 0x05C0, ShotAction::kHomeGroup, 0xE2C8, 0, 0};
constexpr ShotStep kDA18 = {0xDA18, 5, 2, false, true, 0x0650, ShotAction::kScript, 0, 0x86EC, 0};
constexpr ShotStep kDA3A = {0xDA3A, 5, 2, false, true, 0x06C0, ShotAction::kAwayGroup, 0xE2DE, 0, 0};
constexpr ShotStep kDA5B = {0xDA5B, 5, 3, false, true, 0x0750, ShotAction::kResourceScript, 0x9A9E, 0x86F7, 0};
constexpr ShotStep kDA84 = {0xDA84, 5, 3, false, true, 0x07C0, ShotAction::kHomeGroup, 0xE2EC, 0, 0};
constexpr ShotStep kDAA5 = {0xDAA5, 3, 3, false, true, 0x0850, ShotAction::kResourceScript, 0x9AB0, 0x86FE, 0};
constexpr ShotStep kDACE = {0xDACE, 3, 3, false, true, 0x08C0, ShotAction::kAwayGroup, 0xE2FA, 0, 0};
constexpr ShotStep kDAEF = {0xDAEF, 3, 2, false, false, 0, ShotAction::kNone, 0, 0, 0};
constexpr ShotStep kDB02 = {0xDB02, 3, 2, false, true, 0x09C0, ShotAction::kHomeGroup, 0xE304, 0, 0};
constexpr ShotStep kDB23 = {0xDB23, 2, 2, false, true, 0x0A50, ShotAction::kScript, 0, 0x8705, 0};
constexpr ShotStep kDB45 = {0xDB45, 2, 2, false, true, 0x0AC0, ShotAction::kAwayGroup, 0xE30E, 0, 0};
constexpr ShotStep kDB66 = {0xDB66, 2, 1, false, true, 0x0B50, ShotAction::kNone, 0, 0, 0};
constexpr ShotStep kDB81 = {0xDB81, 2, 1, false, true, 0x0C40, ShotAction::kLineUp, 0, 0, 0x0002};
constexpr ShotStep kDBD3 = {0xDBD3, 11, 1, true, true, 0x0D00, ShotAction::kNone, 0, 0, 0x0080};

// A shot step's body, at the widths of the flags. With an 8-bit accumulator
// the first count reads as an 8-bit immediate and the interpreter goes on at
// its high byte.
uint32_t shot_step(CpuState *cpu, const char *name, const ShotStep &s) {
  const uint16_t at = s.at;
  RK_ENTER_AS(name, 0x0A0000 | at, 6);
  RK_JSR_RET(at, kCallee_8AE168, 3 + 6);
  rk_lda(cpu, s.home);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | (uint16_t)(at + 5));
  RK_JSR_RET((uint16_t)(at + 6), kCallee_8ADCF7, 3 + 6);
  rk_lda(cpu, s.away);
  uint16_t pc = (uint16_t)(at + 0x0F);
  if (s.extra_refresh) {
    RK_JSR_RET((uint16_t)(at + 0x0C), kCallee_8ADCF0, 8);
    RK_JSL_RET(pc, kCallee_98FB34, 5 + 3 + 2);
    pc = (uint16_t)(pc + 4);
  } else {
    RK_JSR_RET((uint16_t)(at + 0x0C), kCallee_8ADCF0, s.waits ? 5 + 3 + 2 : 8 + 6);
  }
  // The end: the RTL after the advance, where a wait that goes on branches.
  uint16_t end = (uint16_t)(pc + 3);
  if (s.waits) end = (uint16_t)(end + 8);
  switch (s.action) {
    case ShotAction::kHomeGroup:
    case ShotAction::kAwayGroup:
      end = (uint16_t)(end + 6);
      break;
    case ShotAction::kScript:
      end = (uint16_t)(end + 7);
      break;
    case ShotAction::kResourceScript:
      end = (uint16_t)(end + 14);
      break;
    case ShotAction::kLineUp:
      end = (uint16_t)(end + 3 + 9);
      break;
    case ShotAction::kNone:
      break;
  }
  if (s.next_count) end = (uint16_t)(end + 6);
  if (s.waits) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
    rk_cmp_m(cpu, cpu->a, s.threshold);
    if (cpu->flag_n) {  // BMI: the pan has not come yet
      rk_branch_taken(cpu);
      RK_BLOCK(0x0A0000 | end, 6);
      RK_RTL(end);
    }
    pc = (uint16_t)(pc + 8);
    RK_BLOCK(0x0A0000 | pc, 8);
  }
  switch (s.action) {
    case ShotAction::kHomeGroup:
      rk_lda(cpu, s.list);
      RK_JSR_RET((uint16_t)(pc + 3), kCallee_8ADD28, 8);
      pc = (uint16_t)(pc + 6);
      break;
    case ShotAction::kAwayGroup:
      rk_lda(cpu, s.list);
      RK_JSR_RET((uint16_t)(pc + 3), kCallee_8ADD21, 8);
      pc = (uint16_t)(pc + 6);
      break;
    case ShotAction::kScript:
      rk_ldy(cpu, s.script);
      RK_JSL_RET((uint16_t)(pc + 3), kCallee_80A31D, 8);
      pc = (uint16_t)(pc + 7);
      break;
    case ShotAction::kResourceScript:
      rk_ldx(cpu, s.list);
      RK_JSL_RET((uint16_t)(pc + 3), kCallee_80B527, 3 + 8);
      rk_ldy(cpu, s.script);
      RK_JSL_RET((uint16_t)(pc + 10), kCallee_80A31D, 8);
      pc = (uint16_t)(pc + 14);
      break;
    case ShotAction::kLineUp:
      RK_JSR_RET(pc, kCallee_8AD69C, 3 * 5 + 3 + 5 + 8);
      // The frames whose tiles three extra-object blocks queued last.
      rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(replay_scene_wram::kExtraRecords[0] + replay_scene_wram::kExFrame)));
      rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(replay_scene_wram::kExtraRecords[1] + replay_scene_wram::kExFrame)));
      rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(replay_scene_wram::kExtraRecords[2] + replay_scene_wram::kExFrame)));
      pc = (uint16_t)(pc + 12);
      break;
    case ShotAction::kNone:
      break;
  }
  if (s.next_count) {
    rk_lda(cpu, s.next_count);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  }
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  if (s.waits) RK_BLOCK(0x0A0000 | end, 6);  // the branch target of the wait
  RK_RTL(end);
}

// $0A:DBAE body: no pan test; while the count runs, six home pages get
// their sprites and move 192 pixels right; on the frame it runs out the
// other five, the animation timers of four pages, and the advance.
uint32_t line_up_sprites(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADBAE, 6);
  RK_JSR_RET(0xDBAE, kCallee_8AE168, 3 + 6);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDBB3);
  RK_JSR_RET(0xDBB4, kCallee_8ADCF0, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADBCC, 6);
    RK_JSR_RET(0xDBCC, kCallee_8ADD75, 6);
    RK_JSR_RET(0xDBCF, kCallee_8ADEA4, 6);
    RK_RTL(0xDBD2);
  }
  RK_BLOCK(0x0ADBBC, 6);
  RK_JSR_RET(0xDBBC, kCallee_8ADE13, 6);
  RK_JSR_RET(0xDBBF, kCallee_8ADEB4, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  RK_JSR_RET(0xDBC5, kCallee_8ADE7F, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xDBCB);
}

// The 8-bit reading of LDY #$87xx; JSL $80:A31D; LDA $7E:DE07; BIT #$0080:
// LDY #xx; STA [$22]; ORA $80A3,X; LDA $7E:DE07; BIT #$80.
void script_and_bit_at_8_bits(CpuState *cpu, uint8_t script_low) {
  rk_ldy(cpu, script_low);
  rk_sta_at(cpu, rk_ea_dpindl(cpu, 0x22));
  rk_ora_at(cpu, rk_ea_absx(cpu, 0x80A3));
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
  rk_bit_imm(cpu, 0x80);
}

// $0A:DBF8 body: on the frame the count runs out, palette script $8754 and,
// with bit 7 of $7E:DE07 clear, sound $13; then the count $00C0 and the
// advance.
uint32_t fade_first(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADBF8, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADC1D, 6);
    RK_RTL(0xDC1D);
  }
  RK_BLOCK(0x0ADBFD, 3 + 8);
  if (cpu->flag_x) {
    script_and_bit_at_8_bits(cpu, 0x54);
    RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDC0A);
  }
  rk_ldy(cpu, 0x8754);
  RK_JSL_RET(0xDC00, kCallee_80A31D, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
  rk_bit_imm(cpu, 0x0080);
  if (cpu->flag_z) {
    RK_BLOCK(0x0ADC0D, 3 + 8);
    rk_lda(cpu, 0x0013);
    RK_JSL(0xDC10, kCallee_80BF05);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0ADC14, 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x00C0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xDC1D);
}

// $0A:DC1E body: on the frame the count runs out, the working colours to the
// second buffer, palette script $8744 and, with bit 7 of $7E:DE07 clear, the
// sound reset and the commands $4D, $05 and $0B; then the count $00B4 and
// the advance.
uint32_t fade_second(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADC1E, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0ADC23, 6);
    RK_RTL(0xDC23);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0ADC24, 8);
  RK_JSL_RET(0xDC24, kCallee_80A2EA, 3 + 8);
  if (cpu->flag_x) {
    script_and_bit_at_8_bits(cpu, 0x44);
    RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDC35);
  }
  rk_ldy(cpu, 0x8744);
  RK_JSL_RET(0xDC2B, kCallee_80A31D, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
  rk_bit_imm(cpu, 0x0080);
  if (cpu->flag_z) {
    RK_BLOCK(0x0ADC38, 8);
    RK_JSL_RET(0xDC38, kCallee_80B3DA, 3 + 8);
    rk_lda(cpu, 0x004D);
    RK_JSL_RET(0xDC3F, kCallee_80BF05, 3 + 8);
    rk_lda(cpu, 0x0005);
    RK_JSL_RET(0xDC46, kCallee_80BF05, 3 + 8);
    rk_lda(cpu, 0x000B);
    RK_JSL(0xDC4D, kCallee_80BF05);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0ADC51, 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x00B4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xDC5A);
}

// $0A:DC5B body: a sound at the marks $00B0 ($09, or $13 with bit 7 of
// $7E:DE07 set) and $0060 ($EC, or $13); when the count runs out the
// brightness fade-down, the count $0080 and the advance.
uint32_t fade_out(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADC5B, 8 + 5 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADC6E, 8);
    RK_JSL_RET(0xDC6E, kCallee_80A294, 3 + 5 + 8 + 6);
    rk_lda(cpu, 0x0080);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDC74);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_RTL(0xDC7B);
  }
  RK_BLOCK(0x0ADC63, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00B0);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDC65);
  if (cpu->flag_z) {  // the first mark: $09, or $13
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADC7C, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
    rk_bit_imm(cpu, 0x0080);
    if (cpu->flag_z) {
      RK_BLOCK(0x0ADC85, 3 + 8);
      rk_lda(cpu, 0x0009);
      RK_JSL_RET(0xDC88, kCallee_80BF05, 6);
      RK_RTL(0xDC8C);
    }
  } else {
    RK_BLOCK(0x0ADC68, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0060);
    if (!cpu->flag_z) {
      RK_BLOCK(0x0ADC6D, 6);
      RK_RTL(0xDC6D);
    }
    rk_branch_taken(cpu);  // the second mark: $EC, or $13
    RK_BLOCK(0x0ADC95, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
    rk_bit_imm(cpu, 0x0080);
    if (cpu->flag_z) {
      RK_BLOCK(0x0ADC9E, 3 + 8);
      rk_lda(cpu, 0x00EC);
      RK_JSL_RET(0xDCA1, kCallee_80BF05, 6);
      RK_RTL(0xDCA5);
    }
  }
  // Bit 7 of $7E:DE07 set, at either mark: sound $13.
  rk_branch_taken(cpu);
  RK_BLOCK(0x0ADC8D, 3 + 8);
  rk_lda(cpu, 0x0013);
  RK_JSL_RET(0xDC90, kCallee_80BF05, 6);
  RK_RTL(0xDC94);
}

// $0A:DCBB / $0A:DCD4 body: the camera path step (and, in the second, the
// palette cycling step); once the path has reached $0C00 the count $0080
// and submode $27. With an 8-bit accumulator the compare takes one byte of
// $0C00 and its high byte starts TSB $0C30 over the branch.
uint32_t path_step(CpuState *cpu, const char *name, uint16_t at, bool cycling) {
  RK_ENTER_AS(name, 0x0A0000 | at, 8);
  uint16_t pc = (uint16_t)(at + 4);
  if (cycling) {
    RK_JSL_RET(at, kCallee_8CAFE8, 6);
    RK_JSR_RET(pc, kCallee_8AE009, 5 + 3 + 2);
    pc = (uint16_t)(pc + 3);
  } else {
    RK_JSL_RET(at, kCallee_8CAFE8, 5 + 3 + 2);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, special_matches_wram::kRollPosition));
  const uint16_t end = (uint16_t)(pc + 0x14);
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x00);
    rk_tsb_at(cpu, rk_ea_abs(cpu, kPresentPathMisreadTsb));
    rk_lda(cpu, 0x80);
    RK_HAND_OVER((uint32_t)cpu->pb << 16 | (uint16_t)(pc + 0x0A));
  }
  rk_cmp_m(cpu, cpu->a, 0x0C00);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0A0000 | end, 6);
    RK_RTL(end);
  }
  RK_BLOCK(0x0A0000 | (uint16_t)(pc + 8), 3 + 5 + 3 + 5);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_lda(cpu, kPresentPathEndSubmode);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_BLOCK(0x0A0000 | end, 6);
  RK_RTL(end);
}

// $0A:E022 body: the bytes from two into the palette cycling step's table
// load: SBC ($A8,X), the palette script at the caller's Y, the period of 16
// frames again, RTS.
uint32_t cycle_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE022, 7 + 8);
  rk_sbc_at(cpu, rk_ea_dpxind(cpu, 0xA8));
  RK_JSL_RET(0xE024, kCallee_80A31D, 3 + 5 + 6);
  rk_lda(cpu, 0x0010);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE02A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  RK_RTS(0xE02E);
}

}  // namespace

// The middle shot steps: groups of players, palette scripts and resources
// at their pan positions from $05C0 to $0B50.
// $8A:D9F7.
RECOMP_ROUTINE(bank_0A_D9F7_M0X0) { return shot_step(cpu, __func__, kD9F7); }
RECOMP_ROUTINE(bank_0A_D9F7_M1X1) { return shot_step(cpu, __func__, kD9F7); }
// $8A:DA18: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DA18_M0X0) { return shot_step(cpu, __func__, kDA18); }
RECOMP_ROUTINE(bank_0A_DA18_M1X1) { return shot_step(cpu, __func__, kDA18); }
// $8A:DA3A: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DA3A_M0X0) { return shot_step(cpu, __func__, kDA3A); }
RECOMP_ROUTINE(bank_0A_DA3A_M1X1) { return shot_step(cpu, __func__, kDA3A); }
// $8A:DA5B: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DA5B_M0X0) { return shot_step(cpu, __func__, kDA5B); }
RECOMP_ROUTINE(bank_0A_DA5B_M1X1) { return shot_step(cpu, __func__, kDA5B); }
// $8A:DA84: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DA84_M0X0) { return shot_step(cpu, __func__, kDA84); }
RECOMP_ROUTINE(bank_0A_DA84_M1X1) { return shot_step(cpu, __func__, kDA84); }
// $8A:DAA5: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DAA5_M0X0) { return shot_step(cpu, __func__, kDAA5); }
RECOMP_ROUTINE(bank_0A_DAA5_M1X1) { return shot_step(cpu, __func__, kDAA5); }
// $8A:DACE: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DACE_M0X0) { return shot_step(cpu, __func__, kDACE); }
RECOMP_ROUTINE(bank_0A_DACE_M1X1) { return shot_step(cpu, __func__, kDACE); }
// $8A:DAEF: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DAEF_M0X0) { return shot_step(cpu, __func__, kDAEF); }
RECOMP_ROUTINE(bank_0A_DAEF_M1X1) { return shot_step(cpu, __func__, kDAEF); }
// $8A:DB02: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DB02_M0X0) { return shot_step(cpu, __func__, kDB02); }
RECOMP_ROUTINE(bank_0A_DB02_M1X1) { return shot_step(cpu, __func__, kDB02); }
// $8A:DB23: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DB23_M0X0) { return shot_step(cpu, __func__, kDB23); }
RECOMP_ROUTINE(bank_0A_DB23_M1X1) { return shot_step(cpu, __func__, kDB23); }
// $8A:DB45: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DB45_M0X0) { return shot_step(cpu, __func__, kDB45); }
RECOMP_ROUTINE(bank_0A_DB45_M1X1) { return shot_step(cpu, __func__, kDB45); }
// $8A:DB66: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DB66_M0X0) { return shot_step(cpu, __func__, kDB66); }
RECOMP_ROUTINE(bank_0A_DB66_M1X1) { return shot_step(cpu, __func__, kDB66); }

// The closing shot steps: the home line-up placed again at $0C40, given its
// sprites 192 pixels further right, and carried with the pan up to $0D00.
// $8A:DB81.
RECOMP_ROUTINE(bank_0A_DB81_M0X0) { return shot_step(cpu, __func__, kDB81); }
RECOMP_ROUTINE(bank_0A_DB81_M1X1) { return shot_step(cpu, __func__, kDB81); }
// $8A:DBAE: the closing's line-up sprites.
RECOMP_ROUTINE(bank_0A_DBAE_M0X0) { return line_up_sprites(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DBAE_M1X1) { return line_up_sprites(cpu, __func__); }
// $8A:DBD3: a middle shot step of the closing: players, palette scripts and
// resources at its pan position.
RECOMP_ROUTINE(bank_0A_DBD3_M0X0) { return shot_step(cpu, __func__, kDBD3); }
RECOMP_ROUTINE(bank_0A_DBD3_M1X1) { return shot_step(cpu, __func__, kDBD3); }

// The fade and sound steps: palette scripts, sound commands and the fade to
// black, each on its count.
// $8A:DBF8.
RECOMP_ROUTINE(bank_0A_DBF8_M0X0) { return fade_first(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DBF8_M1X1) { return fade_first(cpu, __func__); }
// $8A:DC1E: on the frame the count runs out, the working colours to the second
// buffer, palette script $8744 and, with bit 7 of $7E:DE07 clear, the sound
// reset and the commands $4D, $05 and $0B.
RECOMP_ROUTINE(bank_0A_DC1E_M0X0) { return fade_second(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DC1E_M1X1) { return fade_second(cpu, __func__); }
// $8A:DC5B: a sound at the marks $00B0 ($09, or $13 with bit 7 of $7E:DE07 set)
// and $0060 ($EC, or $13).
RECOMP_ROUTINE(bank_0A_DC5B_M0X0) { return fade_out(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DC5B_M1X1) { return fade_out(cpu, __func__); }

// The camera path steps: the path runs on alone up to $0C00.
// $8A:DCBB.
RECOMP_ROUTINE(bank_0A_DCBB_M0X0) { return path_step(cpu, __func__, 0xDCBB, false); }
RECOMP_ROUTINE(bank_0A_DCBB_M1X1) { return path_step(cpu, __func__, 0xDCBB, false); }
// $8A:DCD4: the camera path step (and, in the second, the palette cycling
// step).
RECOMP_ROUTINE(bank_0A_DCD4_M0X0) { return path_step(cpu, __func__, 0xDCD4, true); }
RECOMP_ROUTINE(bank_0A_DCD4_M1X1) { return path_step(cpu, __func__, 0xDCD4, true); }

// The step-table entry inside the palette cycling step: a palette script
// and the cycling period again.
// $8A:E022.
RECOMP_ROUTINE(bank_0A_E022_M0X0) { return cycle_tail(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_E022_M1X1) { return cycle_tail(cpu, __func__); }
