// The timed object spawns of the results screen at difficulty grade 3: the
// schedule of fifteen frame numbers, the page allocator over $1000-$1900,
// the fifteen spawn routines (one fixed place each) and their common tail.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "port/wram/services.h"  // kTeam2FirstPage

namespace {

// The schedule's frame numbers, in the order $8A:BFD7 tests them (the CMP
// immediates of its bytes); entry k calls the k-th spawn routine.
constexpr uint16_t kSpawnFrames[15] = {0x0096, 0x00DC, 0x0140, 0x01F4, 0x0320, 0x03E8, 0x05DC, 0x0820,
                                       0x0848, 0x0866, 0x0884, 0x08FC, 0x0942, 0x09B0, 0x0A28};
constexpr uint16_t kScheduleTests = 0xBFDA;  // first CMP; each test is CMP #imm, BEQ (5 bytes)
constexpr uint16_t kScheduleCalls = 0xC026;  // first call pair; each is JSR, JSR, RTS (7 bytes)
constexpr uint16_t kSpawnStride = 14;        // bytes between two spawn routines

// One spawn routine at `entry`: x and y into the page at D, then the tail.
uint32_t spawn_at(CpuState *cpu, const char *name, uint16_t entry, uint16_t x, uint16_t y) {
  RK_ENTER_AS(name, 0x0A0000 | entry, 3 + 4 + 3 + 4 + 6);
  rk_lda(cpu, x);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjX));
  rk_lda(cpu, y);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjY));
  RK_JSR_RET((uint16_t)(entry + 10), kCallee_8ACE64, 6);
  RK_RTS((uint16_t)(entry + 13));
}

}  // namespace

// $8A:BFD7: on a frame of the schedule, a page from the allocator and the
// spawn routine of that entry; on any other frame nothing (A = the count).
RECOMP_ROUTINE(bank_0A_BFD7_M0X0) {
  static const RkCallee kSpawns[15] = {kCallee_8ACD92, kCallee_8ACDA0, kCallee_8ACDAE, kCallee_8ACDBC, kCallee_8ACDCA,
                                       kCallee_8ACDD8, kCallee_8ACDE6, kCallee_8ACDF4, kCallee_8ACE02, kCallee_8ACE10,
                                       kCallee_8ACE1E, kCallee_8ACE2C, kCallee_8ACE3A, kCallee_8ACE48, kCallee_8ACE56};
  RK_ENTER(0x0ABFD7, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsFrames));
  for (int k = 0; k < 15; k++) {
    if (k > 0) RK_BLOCK(0x0A0000 | (uint16_t)(kScheduleTests + 5 * k), 3 + 2);
    rk_cmp_m(cpu, cpu->a, kSpawnFrames[k]);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      const uint16_t calls = (uint16_t)(kScheduleCalls + 7 * k);
      RK_BLOCK(0x0A0000 | calls, 6);
      RK_JSR_RET(calls, kCallee_8AC0FD, 6);
      RK_JSR_RET((uint16_t)(calls + 3), kSpawns[k], 6);
      RK_RTS((uint16_t)(calls + 6));
    }
  }
  RK_BLOCK(0x0AC025, 6);
  RK_RTS(0xC025);
}

// $8A:C0FD: D := the lowest page of $1000-$1900 whose word +$00 is zero
// (A = 0), else D = A = $1A00, whatever that page holds.
RECOMP_ROUTINE(bank_0A_C0FD_M0X0) {
  RK_ENTER(0x0AC0FD, 3);
  rk_lda(cpu, kTeam2FirstPage);
  for (;;) {
    RK_BLOCK(0x0AC100, 2 + 4 + 2);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kResultsObjGraphics));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x0AC105, 2 + 2 + 3 + 3 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_cmp_m(cpu, cpu->a, kTeam2LastPage);  // the last spawn page: the ten below it, from kTeam2FirstPage, all taken
    if (cpu->flag_z) {
      RK_BLOCK(0x0AC10F, 2);
      rk_tcd(cpu);
      break;
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AC110, 6);
  RK_RTS(0xC110);
}

// $8A:CD92-$8A:CE56: the fifteen spawn routines, each with its place.
RECOMP_ROUTINE(bank_0A_CD92_M0X0) { return spawn_at(cpu, __func__, 0xCD92, 0x00A0, 0x0018); }
// $8A:CDA0: a results-screen spawn routine: its object placed at x $00B0, y
// $0016.
RECOMP_ROUTINE(bank_0A_CDA0_M0X0) { return spawn_at(cpu, __func__, 0xCDA0, 0x00B0, 0x0016); }
// $8A:CDAE: a results-screen spawn routine: its object placed at x $0090, y
// $0017.
RECOMP_ROUTINE(bank_0A_CDAE_M0X0) { return spawn_at(cpu, __func__, 0xCDAE, 0x0090, 0x0017); }
// $8A:CDBC: a results-screen spawn routine: its object placed at x $00C0, y
// $0019.
RECOMP_ROUTINE(bank_0A_CDBC_M0X0) { return spawn_at(cpu, __func__, 0xCDBC, 0x00C0, 0x0019); }
// $8A:CDCA: a results-screen spawn routine: its object placed at x $0098, y
// $0018.
RECOMP_ROUTINE(bank_0A_CDCA_M0X0) { return spawn_at(cpu, __func__, 0xCDCA, 0x0098, 0x0018); }
// $8A:CDD8: a results-screen spawn routine: its object placed at x $00A8, y
// $0018.
RECOMP_ROUTINE(bank_0A_CDD8_M0X0) { return spawn_at(cpu, __func__, 0xCDD8, 0x00A8, 0x0018); }
// $8A:CDE6: a results-screen spawn routine: its object placed at x $00A0, y
// $0017.
RECOMP_ROUTINE(bank_0A_CDE6_M0X0) { return spawn_at(cpu, __func__, 0xCDE6, 0x00A0, 0x0017); }
// $8A:CDF4: a results-screen spawn routine: its object placed at x $0038, y
// $0016.
RECOMP_ROUTINE(bank_0A_CDF4_M0X0) { return spawn_at(cpu, __func__, 0xCDF4, 0x0038, 0x0016); }
// $8A:CE02: a results-screen spawn routine: its object placed at x $00D0, y
// $0019.
RECOMP_ROUTINE(bank_0A_CE02_M0X0) { return spawn_at(cpu, __func__, 0xCE02, 0x00D0, 0x0019); }
// $8A:CE10: a results-screen spawn routine: its object placed at x $008C, y
// $0018.
RECOMP_ROUTINE(bank_0A_CE10_M0X0) { return spawn_at(cpu, __func__, 0xCE10, 0x008C, 0x0018); }
// $8A:CE1E: a results-screen spawn routine: its object placed at x $00E8, y
// $0017.
RECOMP_ROUTINE(bank_0A_CE1E_M0X0) { return spawn_at(cpu, __func__, 0xCE1E, 0x00E8, 0x0017); }
// $8A:CE2C: a results-screen spawn routine: its object placed at x $0048, y
// $0018.
RECOMP_ROUTINE(bank_0A_CE2C_M0X0) { return spawn_at(cpu, __func__, 0xCE2C, 0x0048, 0x0018); }
// $8A:CE3A: a results-screen spawn routine: its object placed at x $00D0, y
// $0019.
RECOMP_ROUTINE(bank_0A_CE3A_M0X0) { return spawn_at(cpu, __func__, 0xCE3A, 0x00D0, 0x0019); }
// $8A:CE48: a results-screen spawn routine: its object placed at x $0054, y
// $0018.
RECOMP_ROUTINE(bank_0A_CE48_M0X0) { return spawn_at(cpu, __func__, 0xCE48, 0x0054, 0x0018); }
// $8A:CE56: a results-screen spawn routine: its object placed at x $0098, y
// $0017.
RECOMP_ROUTINE(bank_0A_CE56_M0X0) { return spawn_at(cpu, __func__, 0xCE56, 0x0098, 0x0017); }

// $8A:CE64: the kind and the five fixed words every spawned object gets;
// leaves A = 0 and D = 0.
RECOMP_ROUTINE(bank_0A_CE64_M0X0) {
  RK_ENTER(0x0ACE64, 6 * (3 + 4) + 3 + 2);
  rk_lda(cpu, 0x000D);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjKind));
  rk_lda(cpu, 0xE7FA);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjGraphics));
  rk_lda(cpu, 0x0400);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjAttribute));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjWord52));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjWord54));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjAction));
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0xCE86);
}
