// The replay's overlay tiles: tile lists of bank $81 (a VRAM address word,
// tile words, $FFFE ending a row, $FFFF the list) queued row by row through
// the VRAM transfer queue with the attribute and the priority bit ORed into
// each tile; the two attribute entries; and the take-over of control that
// draws every indicator of the playback screen.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint8_t kDpList = 0x00;  // the list pointer
constexpr uint8_t kDpAttr = 0x18;  // the attribute
constexpr uint16_t kMarked = 0x0400;
constexpr uint16_t kPriority = 0x2000;
constexpr uint16_t kRowEnd = 0xFFFE;
// Indicator lists (bank $81).
constexpr uint16_t kListPlaying = 0xF30D;
constexpr uint16_t kListBackward = 0xF32D;
constexpr uint16_t kListPaused = 0xF33D;
constexpr uint16_t kListForward = 0xF355;
constexpr uint16_t kListControl = 0xF365;

// $8B:AFF6 from its entry block: the list at X with the attribute in A.
#define OVERLAY_WRITE_LIST()                                          \
  do {                                                                \
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpAttr));                           \
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpList));                           \
    for (;;) {                                                        \
      RK_BLOCK(0x0BAFFA, 6 + 2 + 8);                                  \
      rk_lda_at(cpu, rk_ea_dpind(cpu, kDpList));                      \
      rk_tay(cpu);                                                    \
      RK_JSL_RET(0xAFFD, kCallee_808DE8, 7 + 7);                      \
      rk_inc_at(cpu, rk_ea_dp(cpu, kDpList));                         \
      rk_inc_at(cpu, rk_ea_dp(cpu, kDpList));                         \
      for (;;) {                                                      \
        RK_BLOCK(0x0BB005, 6 + 7 + 7 + 3 + 2);                        \
        rk_lda_at(cpu, rk_ea_dpind(cpu, kDpList));                    \
        rk_inc_at(cpu, rk_ea_dp(cpu, kDpList));                       \
        rk_inc_at(cpu, rk_ea_dp(cpu, kDpList));                       \
        rk_cmp_m(cpu, cpu->a, kRowEnd);                               \
        if (cpu->flag_c) break;                                       \
        rk_branch_taken(cpu);                                         \
        RK_BLOCK(0x0BB014, 4 + 3 + 8);                                \
        rk_ora_at(cpu, rk_ea_dp(cpu, kDpAttr));                       \
        rk_ora_imm(cpu, kPriority);                                   \
        RK_JSL_RET(0xB019, kCallee_808E17, 3);                        \
        rk_branch_taken(cpu);                                         \
      }                                                               \
      RK_BLOCK(0x0BB010, 2);                                          \
      if (!cpu->flag_z) break;                                        \
      rk_branch_taken(cpu);                                           \
      RK_BLOCK(0x0BB01F, 8);                                          \
      RK_JSL_RET(0xB01F, kCallee_808E22, 3);                          \
      rk_branch_taken(cpu);                                           \
    }                                                                 \
    RK_BLOCK(0x0BB012, 3);                                            \
    rk_branch_taken(cpu);                                             \
    RK_BLOCK(0x0BB025, 8);                                            \
    RK_JSL_RET(0xB025, kCallee_808E22, 6);                            \
    RK_RTS(0xB029);                                                   \
  } while (0)

// $8B:AFF6 body.
uint32_t write_list(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAFF6, 4 + 4);
  OVERLAY_WRITE_LIST();
}

// $8B:AFF3 body: attribute $0000, on into the writer.
uint32_t write_plain(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAFF3, 3);
  rk_lda(cpu, 0x0000);
  RK_BLOCK(0x0BAFF6, 4 + 4);
  OVERLAY_WRITE_LIST();
}

// $8B:AFEE body: attribute $0400, BRA to the writer.
uint32_t write_marked(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAFEE, 3 + 3);
  rk_lda(cpu, kMarked);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BAFF6, 4 + 4);
  OVERLAY_WRITE_LIST();
}

// $8B:AE4E body: control to the player, every indicator drawn.
uint32_t take_control(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAE4E, 3 + 5 + 3 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayUserControl));
  rk_ldx(cpu, kListPlaying);
  RK_JSR_RET(0xAE57, kCallee_8BAFF3, 3 + 6);
  rk_ldx(cpu, kListBackward);
  RK_JSR_RET(0xAE5D, kCallee_8BAFF3, 3 + 6);
  rk_ldx(cpu, kListPaused);
  RK_JSR_RET(0xAE63, kCallee_8BAFEE, 3 + 6);
  rk_ldx(cpu, kListForward);
  RK_JSR_RET(0xAE69, kCallee_8BAFEE, 3 + 6);
  rk_ldx(cpu, kListControl);
  RK_JSR_RET(0xAE6F, kCallee_8BAFF3, 6);
  RK_RTS(0xAE72);
}

}  // namespace

// $8B:AE4E: the player takes control; the indicators are drawn.
RECOMP_ROUTINE(bank_0B_AE4E_M0X0) { return take_control(cpu, __func__); }

// $8B:AFEE: a tile list with attribute $0400.
RECOMP_ROUTINE(bank_0B_AFEE_M0X0) { return write_marked(cpu, __func__); }

// $8B:AFF3: a tile list with attribute $0000.
RECOMP_ROUTINE(bank_0B_AFF3_M0X0) { return write_plain(cpu, __func__); }

// $8B:AFF6: a tile list with the attribute in A.
RECOMP_ROUTINE(bank_0B_AFF6_M0X0) { return write_list(cpu, __func__); }
