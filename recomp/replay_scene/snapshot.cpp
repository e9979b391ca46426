// The replay scene snapshot: the live match scene saved into bank $7F above
// the replay buffer before a replay is shown (nine-byte records of the
// ball, the players and the two page-top objects, the followers' pages and
// the players' sprite words) and put back when play resumes; the record
// loader that the replay frames use too; and the toggle list, which flips
// bit 14 of x of the objects the cartridge lists, once into the replay
// scene and once back.
#include "recomp/common/kit_extra.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/scene/scene_wram.h"  // kViewOriginX, kViewOriginY
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

// TDC; CLC; ADC #$0100: the next object page.
void next_page(CpuState *cpu) {
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
}
// TXA; CLC; ADC #9; TAX: the next record.
void next_record(CpuState *cpu) {
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
  rk_tax(cpu);
}

// With 8-bit registers the save and the put-back read LDX #$7700 as LDX
// #$00 and ADC [$A9],Y, and hand over at the high byte of the next load.
#define SNAPSHOT_8BIT_HEAD(handover)                       \
  if (cpu->flag_x) {                                       \
    rk_ldx(cpu, 0x00);                                     \
    rk_adc_at(cpu, rk_ea_dpindly(cpu, 0xA9));              \
    RK_HAND_OVER(handover);                                \
  }

// $98:F385 body.
uint32_t save(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F385, 4 + 3 + 3 + 5 + 3 + 3);
  rk_phd(cpu);
  SNAPSHOT_8BIT_HEAD(0x98F38A);
  rk_ldx(cpu, kSnapshotRecords);
  rk_lda(cpu, kPageStep);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWriterStep));
  rk_ldy(cpu, 23);
  rk_lda(cpu, kBallPage);
  do {
    RK_BLOCK(0x18F395, 6);
    RK_JSR(0xF395, kCallee_98F3EA);
    RK_BLOCK(0x18F398, 2);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x18F39A, 3 + 5 + 3 + 3);
  rk_lda(cpu, kPageStep);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWriterStep));
  rk_ldy(cpu, 2);
  rk_lda(cpu, kTopObject1);
  do {
    RK_BLOCK(0x18F3A6, 6);
    RK_JSR(0xF3A6, kCallee_98F3EA);
    RK_BLOCK(0x18F3A9, 2);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x18F3AB, 5 * (5 + 6) + 3 + 2 + 3);
  for (int k = 0; k < 5; k++) {
    rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kFollowerRecords[k] + kPageFollowed)));
    rk_sta_at(cpu, rk_ea_long(kSnapshotFollowers + 2 * k));
  }
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  rk_ldx(cpu, kSnapshotSprites);
  do {
    RK_BLOCK(0x18F3D5, 4 + 6 + 4 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPagePlayerSprite));
    rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E));
    rk_inx(cpu);
    rk_inx(cpu);
    next_page(cpu);
    rk_tcd(cpu);
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F3E8, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xF3E9);
}

// $98:F41D body.
uint32_t put_back(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F41D, 4 + 3 + 3);
  rk_phd(cpu);
  SNAPSHOT_8BIT_HEAD(0x98F422);
  rk_ldx(cpu, kSnapshotRecords);
  rk_lda(cpu, kBallPage);
  do {
    RK_BLOCK(0x18F424, 2 + 6);
    rk_tcd(cpu);
    RK_JSR_RET(0xF425, kCallee_98F34B, 4 + 6 + 4 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 3 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageUploads));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 2));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageFrame));
    next_record(cpu);
    next_page(cpu);
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F440, 3);
  rk_lda(cpu, kTopObject1);
  do {
    RK_BLOCK(0x18F443, 2 + 6);
    rk_tcd(cpu);
    RK_JSR_RET(0xF444, kCallee_98F34B, 6 + 4 + 4 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 2));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageFrame));
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageUploads));
    next_record(cpu);
    next_page(cpu);
    rk_cmp_m(cpu, cpu->a, kTopsEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F45F, 3 + 6 + 6);
  static const uint16_t kFollowerCalls[5] = {0xF466, 0xF470, 0xF47A, 0xF484, 0xF48E};
  for (int k = 0; k < 5; k++) {
    rk_ldx(cpu, kFollowerRecords[k]);
    rk_lda_at(cpu, rk_ea_long(kSnapshotFollowers + 2 * k));
    RK_JSR_RET(kFollowerCalls[k], kCallee_98F4BB, k < 4 ? 3 + 6 + 6 : 6 + 5 + 6 + 5 + 3 + 2 + 3);
  }
  rk_lda_at(cpu, rk_ea_long(kSnapshotViewX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_lda_at(cpu, rk_ea_long(kSnapshotViewY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  rk_ldx(cpu, kSnapshotSprites);
  do {
    RK_BLOCK(0x18F4A6, 6 + 4 + 4 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7E));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPagePlayerSprite));
    rk_inx(cpu);
    rk_inx(cpu);
    next_page(cpu);
    rk_tcd(cpu);
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F4B9, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xF4BA);
}

// $98:F4D1 body: DB := $8B through PEA $8B00 and two PLBs.
uint32_t toggle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F4D1, 3 + 5 + 4 + 4 + 3);
  rk_phb(cpu);
  rk_push16(cpu, kToggleBankWord);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_ldy(cpu, kToggleList);
  for (;;) {
    RK_BLOCK(0x18F4DA, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (cpu->flag_z) break;
    RK_BLOCK(0x18F4DF, 2 + 5 + 3 + 6 + 2 + 2 + 3);
    rk_tax(cpu);
    const RkEa e = rk_ea_dpx(cpu, kPageX);
    rk_lda_at(cpu, e);
    rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, (uint8_t)kFlipBit) : rk_eor16(cpu, cpu->a, kFlipBit));
    rk_sta_at(cpu, e);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18F4EB, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xF4EC);
}

// $98:F3EA body: D := A, the record at $7F:X, then X + 9, A := D + the
// step word, Y - 1.
uint32_t write_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F3EA, 2 + 4 + 3 + 6 + 4 + 6 + 4 + 6 + 4 + 6 + 3 + 3 + 5 + 3);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7F));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFrame));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7F + 2));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7F + 4));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7F + 6));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageHeight));
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7F + 8));
  rk_rep(cpu, 0x20);
  rk_clc(cpu);
  next_record(cpu);
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWriterStep));
  rk_dey(cpu);
  RK_RTS(0xF41C);
}

// $98:F34B body: the record at $7F:X into the page at D.
uint32_t load_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F34B, 6 + 4 + 6 + 4 + 4 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 4));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 6));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageYCopy));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 7));  // the height byte in the high half
  rk_and_imm(cpu, 0xFF00);
  if (cpu->flag_n) {
    RK_BLOCK(0x18F362, 3);
    rk_ora_imm(cpu, 0x00FF);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18F365, 3 + 4 + 6 + 3 + 4 + 6);
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageHeight));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  RK_RTS(0xF371);
}

// $98:F4BB body: A = the saved page (Z from its load), X = the follower.
uint32_t follower_back(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F4BB, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x18F4BD, 2 + 6 + 5 + 3 + 6 + 5 + 6);
    rk_tay(cpu);
    rk_sta_at(cpu, rk_ea_absx(cpu, kPageFollowed));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageX));
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, kFlipBit));
    rk_sta_at(cpu, rk_ea_absx(cpu, kPageX));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageY));
    rk_sta_at(cpu, rk_ea_absx(cpu, kPageY));
  }
  RK_BLOCK(0x18F4D0, 6);
  RK_RTS(0xF4D0);
}

}  // namespace

// Save the live scene into the snapshot.
// $98:F385.
RECOMP_ROUTINE(CODE_98F385_M0X0) { return save(cpu, __func__); }
RECOMP_ROUTINE(CODE_98F385_M1X1) { return save(cpu, __func__); }
// Put the snapshot back.
// $98:F41D.
RECOMP_ROUTINE(CODE_98F41D_M0X0) { return put_back(cpu, __func__); }
RECOMP_ROUTINE(CODE_98F41D_M1X1) { return put_back(cpu, __func__); }
// Flip bit 14 of x of every listed object.
// $98:F4D1 with 16-bit registers.
RECOMP_ROUTINE(CODE_98F4D1_M0X0) { return toggle(cpu, __func__); }
// With 8-bit registers the list's loads read otherwise: all in the interpreter.
// $98:F4D1 with 8-bit registers.
RECOMP_ROUTINE(CODE_98F4D1_M1X1) { RK_ENTER_HAND_OVER(0x98F4D1); }
// Write one object's record.
// $98:F3EA with 16-bit registers.
RECOMP_ROUTINE(bank_18_F3EA_M0X0) { return write_record(cpu, __func__); }
// Load one record into an object page.
// $98:F34B with 16-bit registers.
RECOMP_ROUTINE(bank_18_F34B_M0X0) { return load_record(cpu, __func__); }
// Put one follower back onto its saved page.
// $98:F4BB with 16-bit registers.
RECOMP_ROUTINE(bank_18_F4BB_M0X0) { return follower_back(cpu, __func__); }
