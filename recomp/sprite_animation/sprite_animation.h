// The sprite animation routine of bank $84 ($84:E58F-$84:E875): the
// animation fields of an object page, the cartridge tables the streaming
// body reads, and the blocks of the body that every entry carries: the
// frame lookup $84:E68F, the upload gate $84:E6C7 and the transfers from
// $84:E6DA. Each entry's function expands these macros once, so each holds
// its own copy of every block, with the site hook at each block start.
//
// The blocks follow the widths live at the moment (`rk_*_at`): the 16-bit
// functions run them whole, the 8-bit ones run the same instructions until
// the 8-bit decoding meets the high byte of a 16-bit immediate and hand over
// there ($84:E653 after the lookup's last-step path, $84:E6F8 in the rows).
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/services/services_wram.h"

// The animation fields of an object page (D-relative) and the fields of
// other owners the routine reads.
namespace anim_page {
enum : uint8_t {
  frame_head = 0x00,           // word 0 of the frame whose tiles were queued last
  tile_base = 0x02,            // bits 0-8: first tile of the object's slot
  sprite_attr = 0x04,          // bit 6: the mirror bit
  current_frame = 0x14,        // bank-$82 address of the frame shown; 0 = none
  frame_timer = 0x16,          // calls left before the next step
  sequence = 0x18,             // the time list (bit 15 set: running), or a constant frame time
  step_offset = 0x1A,          // twice the step number
  record = 0x1C,               // bank-$82 address of the animation record
  upload_hold = 0x1E,          // non-zero: frames are recorded, nothing is queued
  deferred_uploads = 0x20,     // frames declined by the stream hold or the budget
  direction = 0x2E,            // facing 0-7 (a word)
  active = 0x30,               // the object's sprite kind
  work_vram = 0x40,            // scratch: VRAM word offset of the next transfer from $6000
  work_tile = 0x42,            // scratch: 2, later the extra tile's table word or offset
  work_block = 0x44,           // scratch: the tile block's address, later a queue slot
  work_bank = 0x46,            // scratch: the tile block's bank, later the mirror bit
  work_count = 0x48,           // scratch: the first row's byte count
  extra_variant = 0x56,        // byte: 16-byte group of the extra tiles below descriptor 10
  team_number = 0x57,          // byte: offset into the team tile table; $54 = the fixed tile
  sprite_table_offset = 0x5A,  // 0 or $10: the sprite-word set of $80:DD80 (kind 1)
  extra_index = 0x5E,          // kind 8: the frame's extra-part byte
};
}  // namespace anim_page

// The entries (animation.cpp) and the long-call entries (long_calls.cpp).
uint32_t bank_04_E58F_M0X0(CpuState *cpu);
uint32_t bank_04_E58F_M1X1(CpuState *cpu);
uint32_t bank_04_E5D1_M0X0(CpuState *cpu);
uint32_t bank_04_E5D1_M1X1(CpuState *cpu);
uint32_t bank_04_E5FC_M0X0(CpuState *cpu);
uint32_t bank_04_E5FC_M1X1(CpuState *cpu);
uint32_t bank_04_E600_M0X0(CpuState *cpu);
uint32_t bank_04_E600_M1X1(CpuState *cpu);
uint32_t bank_04_E608_M0X0(CpuState *cpu);
uint32_t bank_04_E60C_M0X0(CpuState *cpu);
uint32_t bank_04_E60C_M1X1(CpuState *cpu);
uint32_t bank_04_E641_M0X0(CpuState *cpu);
uint32_t bank_04_E641_M1X1(CpuState *cpu);
uint32_t bank_04_E65A_M0X0(CpuState *cpu);
uint32_t bank_04_E65A_M1X1(CpuState *cpu);
uint32_t bank_04_E668_M0X0(CpuState *cpu);
uint32_t bank_04_E66C_M0X0(CpuState *cpu);
uint32_t bank_04_E683_M0X0(CpuState *cpu);
uint32_t bank_04_E683_M1X1(CpuState *cpu);
uint32_t bank_04_E6AC_M0X0(CpuState *cpu);
uint32_t bank_04_E6AC_M1X1(CpuState *cpu);
uint32_t bank_04_E6C2_M0X0(CpuState *cpu);
uint32_t bank_04_E6C2_M1X1(CpuState *cpu);
uint32_t bank_04_E6C6_M0X0(CpuState *cpu);
uint32_t bank_04_E6C6_M1X1(CpuState *cpu);
uint32_t CODE_84E884_M1X1(CpuState *cpu);
uint32_t CODE_84E888_M0X0(CpuState *cpu);
uint32_t CODE_84E888_M1X1(CpuState *cpu);
uint32_t CODE_84E88C_M0X0(CpuState *cpu);
uint32_t CODE_84E88C_M1X1(CpuState *cpu);
uint32_t CODE_84E890_M0X0(CpuState *cpu);
uint32_t CODE_84E890_M1X1(CpuState *cpu);
uint32_t CODE_84E894_M0X0(CpuState *cpu);
uint32_t CODE_84E894_M1X1(CpuState *cpu);
uint32_t CODE_84E898_M0X0(CpuState *cpu);
uint32_t CODE_84E898_M1X1(CpuState *cpu);
uint32_t CODE_84E89C_M0X0(CpuState *cpu);
uint32_t CODE_84E89C_M1X1(CpuState *cpu);
uint32_t CODE_84E8A0_M0X0(CpuState *cpu);
uint32_t CODE_84E8A0_M1X1(CpuState *cpu);
uint32_t CODE_84E8A4_M0X0(CpuState *cpu);
uint32_t CODE_84E8A4_M1X1(CpuState *cpu);
uint32_t CODE_84E8A8_M1X1(CpuState *cpu);
uint32_t CODE_84E8AC_M0X0(CpuState *cpu);
uint32_t CODE_84E8AC_M1X1(CpuState *cpu);
uint32_t CODE_84E921_M0X0(CpuState *cpu);
uint32_t CODE_84E921_M1X1(CpuState *cpu);

// Cartridge tables and addresses of the body.
constexpr uint32_t kAnimFrames = 0x820000;        // frame records and animation data (bank $82)
constexpr uint32_t kTeamTileTable = 0x81CE8A;     // words: bank-$98 tile set by team number
constexpr uint32_t kExtraTileTable = 0x81CEDE;    // words: bank-$98 tile by descriptor
constexpr uint32_t kExtraBlockTable = 0x81CEEC;   // words: bank-$A4 64-byte block by extra-part byte
constexpr uint16_t kFixedTile = 0xF014;           // bank $98: the fixed extra tile
constexpr uint16_t kKindEightVram = 0x7FE0;       // the last two tiles of the sprite area
constexpr uint16_t kSpriteVram = 0x6000;          // the sprite character area
constexpr uint16_t kQueueDmaWord = 0x1801;        // DMA mode 1 into the video data port
constexpr uint16_t kQueueEntrySize = 10;

// 1 for a 16-bit accumulator: the extra cycle of a word access.
#define ANIM_W (cpu->flag_m ? 0u : 1u)

// PEA $bb00; PLB; PLB: the data bank $bb, the stack where it was.
#define ANIM_DATA_BANK(bb)                    \
  rk_push16(cpu, (uint16_t)((bb) << 8));      \
  rk_plb(cpu);                                \
  rk_plb(cpu)

// $84:E68F-$84:E6AA: A = the frame time, DB = $82. `block` says whether
// $84:E68F starts a block in this function (a branch reaches it). The
// 8-bit last-step path reads ORA #$00 and a BRA to $84:E653, where the
// interpreter goes on.
#define ANIM_LOOKUP(block)                                                      \
  if (block) {                                                                  \
    RK_BLOCK(0x04E68F, 4 + 4 + 2 + 2 + 6 + 2 + 6 + 2 + 3 * ANIM_W);             \
  } else {                                                                      \
    rk_cycles(cpu, 4 + 4 + 2 + 2 + 6 + 2 + 6 + 2 + 3 * ANIM_W);                 \
  }                                                                             \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::frame_timer));                        \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::direction));                          \
  rk_asl_a(cpu);                                                                \
  rk_tay(cpu);                                                                  \
  rk_lda_at(cpu, rk_ea_dpindy(cpu, anim_page::record));                         \
  rk_tay(cpu);                                                                  \
  rk_lda_at(cpu, rk_ea_dpindy(cpu, anim_page::step_offset));                    \
  if (cpu->flag_n) {                                                            \
    RK_BLOCK(0x04E69C, 2 * (5 + 2 * ANIM_W) + 2 + 3);                           \
    rk_inc_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));                      \
    rk_inc_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));                      \
    rk_tax(cpu);                                                                \
  } else {                                                                      \
    rk_branch_taken(cpu);                                                       \
    RK_BLOCK(0x04E6A3, 3 + ANIM_W + 2 + ANIM_W + 2 + 3);                        \
    rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));                      \
    rk_ora_imm(cpu, 0x8000);                                                    \
    if (cpu->flag_m) {                                                          \
      rk_branch_taken(cpu);                                                     \
      RK_HAND_OVER(0x84E653);                                                   \
    }                                                                           \
    rk_tax(cpu);                                                                \
  }                                                                             \
  rk_branch_taken(cpu) /* BRA $E6C7 */

// The PLB; RTS exit at $84:E6C0. `rts_block`: $84:E6C1 starts a block of its
// own (the re-queue entry branches to it).
#define ANIM_EXIT(rts_block)              \
  RK_BLOCK(0x04E6C0, 4 + 6);              \
  rk_plb(cpu);                            \
  if (rts_block) {                        \
    RK_BLOCK(0x04E6C1, 0);                \
  }                                       \
  RK_RTS(0xE6C1)

// A declined frame: INC $20 at $84:E6BE, then the exit.
#define ANIM_DEFER(rts_block)                               \
  RK_BLOCK(0x04E6BE, 5 + 2 * ANIM_W);                        \
  rk_inc_at(cpu, rk_ea_dp(cpu, anim_page::deferred_uploads)); \
  ANIM_EXIT(rts_block)

// The upload gate from $84:E6C7 with X = the frame: `gate_block` says whether
// $84:E6C7 starts a block in this function. Then the rows (ANIM_ROWS).
#define ANIM_GATE(gate_block, rts_block)                                      \
  if (gate_block) {                                                           \
    RK_BLOCK(0x04E6C7, 3 + 3 + 2 + 2 * ANIM_W);                               \
  } else {                                                                    \
    rk_cycles(cpu, 3 + 3 + 2 + 2 * ANIM_W);                                   \
  }                                                                           \
  rk_stx_at(cpu, rk_ea_dp(cpu, anim_page::current_frame));                    \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::upload_hold));                      \
  if (!cpu->flag_z) {                                                         \
    rk_branch_taken(cpu);                                                     \
    ANIM_EXIT(rts_block);                                                     \
  }                                                                           \
  RK_BLOCK(0x04E6CD, 4 + ANIM_W + 2);                                         \
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));                          \
  if (!cpu->flag_z) {                                                         \
    rk_branch_taken(cpu);                                                     \
    ANIM_DEFER(rts_block);                                                    \
  }                                                                           \
  RK_BLOCK(0x04E6D2, 2 * (4 + ANIM_W) + 2);                                   \
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));                         \
  rk_cmp_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));                         \
  if (cpu->flag_c) {                                                          \
    rk_branch_taken(cpu);                                                     \
    ANIM_DEFER(rts_block);                                                    \
  }                                                                           \
  ANIM_ROWS()

// One queue entry's words in the body's order +6, +0, +8, +4, +2 is written
// out at each site; this is the +2 word and the step of Y to the next entry
// (TYA; ADC #10; TAY, the carry clear from the VRAM sum before it).
#define ANIM_ENTRY_TAIL()                                     \
  rk_lda(cpu, kQueueDmaWord);                                 \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0002));                    \
  rk_tya(cpu);                                                \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kQueueEntrySize));     \
  rk_tay(cpu)

// +0 of a row entry: the bank in the high byte, the port control $80 below.
#define ANIM_ROW_CONTROL()                                    \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_bank));        \
  rk_xba(cpu);                                                \
  rk_ora_imm(cpu, 0x0080);                                    \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000))

// $84:E6DA to the body's exits: the budget counted, DB := $7E, the two tile
// rows, then the extra transfers by kind. With 8-bit registers the rows
// stop at $84:E6F8.
#define ANIM_ROWS()                                                                 \
  RK_BLOCK(0x04E6DA, 8 + 5 + 8 + 6 + 4 + 4 + 3 + 8 + 4 + 5 + 3);                    \
  rk_inc_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));                               \
  ANIM_DATA_BANK(0x7E);                                                             \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames));                                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::frame_head));                             \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::tile_base));                              \
  rk_and_imm(cpu, 0x01FF);                                                          \
  if (cpu->flag_m) {                                                                \
    /* the mask's high byte and the first ASL read as ORA ($0A,X) */                \
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x0A));                                        \
    rk_asl_a(cpu);                                                                  \
    rk_asl_a(cpu);                                                                  \
    rk_asl_a(cpu);                                                                  \
    rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                            \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));                                \
    rk_lda(cpu, 0x0002);                                                            \
    RK_HAND_OVER(0x84E6F8);                                                         \
  }                                                                                 \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));                                  \
  rk_lda(cpu, 0x0002);                                                              \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_tile));                              \
  rk_inx(cpu);                                                                      \
  rk_inx(cpu);                                                                      \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames));                                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_inx(cpu);                                                                      \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames + 1));                                \
  rk_and_imm(cpu, 0x00FF);                                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_bank));                              \
  /* first row */                                                                   \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_inc_a(cpu);                                                                    \
  rk_inc_a(cpu);                                                                    \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0006));                                          \
  ANIM_ROW_CONTROL();                                                               \
  rk_lda_at(cpu, rk_ea_dpindl(cpu, anim_page::work_block));                         \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_count));                             \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));                                          \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  ANIM_ADC_IMM(kSpriteVram);                                                     \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));                                          \
  ANIM_ENTRY_TAIL();                                                                \
  /* second row, 16 tiles further */                                                \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_clc(cpu);                                                                      \
  ANIM_ADC_IMM(0x0100);                                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_count));                             \
  rk_sec(cpu);                                                                      \
  rk_adc_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_inc_a(cpu);                                                                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_inc_a(cpu);                                                                    \
  rk_inc_a(cpu);                                                                    \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0006));                                          \
  ANIM_ROW_CONTROL();                                                               \
  rk_lda_at(cpu, rk_ea_dpindl(cpu, anim_page::work_block));                         \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));                                          \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_clc(cpu);                                                                      \
  ANIM_ADC_IMM(kSpriteVram);                                                     \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));                                          \
  ANIM_ENTRY_TAIL();                                                                \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::active));                                 \
  rk_and_imm(cpu, 0x00FF);                                                          \
  if (!cpu->flag_z) {                                                               \
    RK_BLOCK(0x04E775, 2 + 2);                                                      \
    rk_dec_a(cpu);                                                                  \
    if (!cpu->flag_z) {                                                             \
      rk_branch_taken(cpu);                                                         \
      ANIM_EXTRA();                                                                 \
    }                                                                               \
  } else {                                                                          \
    rk_branch_taken(cpu);                                                           \
  }                                                                                 \
  RK_BLOCK(0x04E778, 5 + 4 + 6);                                                    \
  rk_sty_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));                                  \
  rk_plb(cpu);                                                                      \
  RK_RTS(0xE77C)

// ADC #imm at the accumulator's width (the carry as it stands).
#define ANIM_ADC_IMM(v) rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (v)))

// The extra transfers from $84:E77D (kinds other than 0 and 1 in the low
// byte); X = the frame + 3, so the frame's byte +5 is at $82:X+2.
#define ANIM_EXTRA()                                                                \
  RK_BLOCK(0x04E77D, 5 + 5 + 2 + 3 + 5 + 5 + 3 + 2);                                \
  rk_sty_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_clc(cpu);                                                                      \
  ANIM_ADC_IMM(0x0070);                                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::active));                                 \
  rk_cmp_m(cpu, cpu->a, 0x0008);                                                    \
  if (cpu->flag_z) {                                                                \
    RK_BLOCK(0x04E78E, 3);                                                          \
    ANIM_KIND_EIGHT();                                                              \
  }                                                                                 \
  rk_branch_taken(cpu);                                                             \
  RK_BLOCK(0x04E791, 3 + 2);                                                        \
  rk_cmp_m(cpu, cpu->a, 0x0009);                                                    \
  if (cpu->flag_z) {                                                                \
    RK_BLOCK(0x04E796, 3);                                                          \
    RK_BLOCK(0x04E83E, 4 + 3);                                                      \
    rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                           \
    rk_branch_taken(cpu);                                                           \
    goto anim_queue_end;                                                            \
  }                                                                                 \
  rk_branch_taken(cpu);                                                             \
  RK_BLOCK(0x04E799, 3 + 2);                                                        \
  rk_cmp_m(cpu, cpu->a, 0x0007);                                                    \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto anim_fixed_tile;                                                           \
  }                                                                                 \
  RK_BLOCK(0x04E79E, 4 + 3 + 3 + 2);                                                \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::team_number));                            \
  rk_and_imm(cpu, 0x00FF);                                                          \
  rk_cmp_m(cpu, cpu->a, 0x0054);                                                    \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto anim_fixed_tile;                                                           \
  }                                                                                 \
  RK_BLOCK(0x04E7A8, 6 + 3 + 2);                                                    \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames + 1));                                \
  rk_and_imm(cpu, 0xFF00);                                                          \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto anim_fixed_tile;                                                           \
  }                                                                                 \
  RK_BLOCK(0x04E7B1, 2);                                                            \
  if (cpu->flag_n) {                                                                \
    rk_branch_taken(cpu);                                                           \
    ANIM_TEAM_TILE();                                                               \
  }                                                                                 \
  ANIM_FRAME_TILE();                                                                \
  anim_fixed_tile:                                                                  \
  RK_BLOCK(0x04E80E, 3);                                                            \
  rk_lda(cpu, kFixedTile);                                                          \
  anim_extra_entry:                                                                 \
  RK_BLOCK(0x04E811, 5 + 5 + 3 + 6 + 3 + 6 + 4 + 2 + 3 + 6 + 3 + 6 + 2 + 3);        \
  rk_ldy_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0006));                                          \
  rk_lda(cpu, 0x9880);                                                              \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));                                          \
  rk_lda(cpu, 0x0020);                                                              \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));                                          \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_vram));                              \
  rk_clc(cpu);                                                                      \
  ANIM_ADC_IMM(kSpriteVram);                                                     \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));                                          \
  rk_lda(cpu, kQueueDmaWord);                                                       \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0002));                                          \
  rk_tya(cpu);                                                                      \
  ANIM_ADC_IMM(kQueueEntrySize);                                                 \
  anim_queue_end:                                                                   \
  RK_BLOCK(0x04E835, 5 + 4 + 6);                                                    \
  rk_sta_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));                                  \
  rk_plb(cpu);                                                                      \
  RK_RTS(0xE839)

// A frame tile (descriptor 1-$7F, A = the descriptor in the high byte) from
// $84:E7B3: the mirror bit swaps 4 and 6, the table word, and below 10 the
// group of `extra_variant`. Ends at the extra entry.
#define ANIM_FRAME_TILE()                                                           \
  RK_BLOCK(0x04E7B3, 3 + 2 + 5 + 3 + 5 + 3 + 2);                                    \
  rk_xba(cpu);                                                                      \
  rk_tax(cpu);                                                                      \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::sprite_attr));                            \
  rk_and_imm(cpu, 0x0040);                                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_bank));                              \
  rk_cmp_x(cpu, cpu->x, 0x0004);                                                    \
  if (cpu->flag_z) {                                                                \
    RK_BLOCK(0x04E7C1, 5 + 2);                                                      \
    rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_bank));                            \
    if (!cpu->flag_z) {                                                             \
      RK_BLOCK(0x04E7C5, 3 + 3);                                                    \
      rk_ldx(cpu, 0x0006);                                                          \
      rk_branch_taken(cpu);                                                         \
    } else {                                                                        \
      rk_branch_taken(cpu);                                                         \
    }                                                                               \
  } else {                                                                          \
    rk_branch_taken(cpu);                                                           \
    RK_BLOCK(0x04E7CA, 3 + 2);                                                      \
    rk_cmp_x(cpu, cpu->x, 0x0006);                                                  \
    if (cpu->flag_z) {                                                              \
      RK_BLOCK(0x04E7CF, 5 + 2);                                                    \
      rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::work_bank));                          \
      if (!cpu->flag_z) {                                                           \
        RK_BLOCK(0x04E7D3, 3);                                                      \
        rk_ldx(cpu, 0x0004);                                                        \
      } else {                                                                      \
        rk_branch_taken(cpu);                                                       \
      }                                                                             \
    } else {                                                                        \
      rk_branch_taken(cpu);                                                         \
    }                                                                               \
  }                                                                                 \
  RK_BLOCK(0x04E7D6, 6 + 5 + 3 + 2);                                                \
  rk_lda_at(cpu, rk_ea_longx(cpu, kExtraTileTable));                                \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_tile));                              \
  rk_cmp_x(cpu, cpu->x, 0x000A);                                                    \
  if (cpu->flag_c) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto anim_extra_entry;                                                          \
  }                                                                                 \
  RK_BLOCK(0x04E7E1, 4 + 3 + 8 + 2 + 5 + 3);                                        \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::extra_variant));                          \
  rk_and_imm(cpu, 0x00FF);                                                          \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_clc(cpu);                                                                      \
  rk_adc_at(cpu, rk_ea_dp(cpu, anim_page::work_tile));                              \
  rk_branch_taken(cpu);                                                             \
  goto anim_extra_entry

// A team tile (bit 7 of the descriptor, in the high byte of A) from $84:E7EF:
// ((d AND $7F) - 1) x 32 into the team's set, unless the set is the fixed
// tile; the compare's carry goes into the sum.
#define ANIM_TEAM_TILE()                                                            \
  RK_BLOCK(0x04E7EF, 3 + 3 + 2 + 10 + 5 + 4 + 3 + 2 + 6 + 3 + 2);                   \
  rk_xba(cpu);                                                                      \
  rk_and_imm(cpu, 0x007F);                                                          \
  rk_dec_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_asl_a(cpu);                                                                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_tile));                              \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::team_number));                            \
  rk_and_imm(cpu, 0x00FF);                                                          \
  rk_tax(cpu);                                                                      \
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamTileTable));                                 \
  rk_cmp_m(cpu, cpu->a, kFixedTile);                                                \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto anim_fixed_tile;                                                           \
  }                                                                                 \
  RK_BLOCK(0x04E80A, 5 + 3);                                                        \
  rk_adc_at(cpu, rk_ea_dp(cpu, anim_page::work_tile));                              \
  rk_branch_taken(cpu);                                                             \
  goto anim_extra_entry

// Kind 8 from $84:E78E (JMP $E842): the frame's extra-part byte names the
// 64-byte block of bank $A4 that goes to $7FE0, then the fixed tile in the
// next slot.
#define ANIM_KIND_EIGHT()                                                           \
  RK_BLOCK(0x04E842, 6 + 3 + 5 + 2 + 5 + 6 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 2 + 2 + 3 + 5 + 3); \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames + 2));                                \
  rk_and_imm(cpu, 0x00FF);                                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::extra_index));                            \
  rk_tax(cpu);                                                                      \
  rk_ldy_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_lda_at(cpu, rk_ea_longx(cpu, kExtraBlockTable));                               \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0006));                                          \
  rk_lda(cpu, 0xA480);                                                              \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));                                          \
  rk_lda(cpu, 0x0040);                                                              \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));                                          \
  rk_lda(cpu, kKindEightVram);                                                      \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));                                          \
  rk_lda(cpu, kQueueDmaWord);                                                       \
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0002));                                          \
  rk_tya(cpu);                                                                      \
  rk_clc(cpu);                                                                      \
  ANIM_ADC_IMM(kQueueEntrySize);                                                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::work_block));                             \
  rk_branch_taken(cpu);                                                             \
  goto anim_fixed_tile
