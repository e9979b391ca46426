// The player-change object's sprite uploads: the frame upload $83:DB1B /
// $83:DB1D (a tile slot search, then the two tile rows of the current
// two-row frame record queued into the borrowed block), the conditional
// re-upload $83:DC0F (only once the borrowed player is back inside the
// window) and the single-tile uploads $83:DB9F / $83:DBA4 (one tile of
// bank $9D into the tile $17 or $07 of the block).
#include "recomp/common/kit_extra.h"
#include "recomp/services/services_wram.h"  // kVramQueueWrite
#include "runtime/core/kit.h"

namespace {

// PlayerChangeObject fields (D = the object).
constexpr uint8_t kChangeFrameWord = 0x00;  // the frame record's first word
constexpr uint8_t kChangeTiles = 0x02;      // bits 0-8: the first tile of the borrowed block
constexpr uint8_t kChangeFrame = 0x14;      // the frame record (bank $82)
constexpr uint8_t kChangePage = 0x24;       // the borrowed player page
constexpr uint8_t kChangeRowData = 0x2A;    // long pointer of the row's data block (+$2C bank)
constexpr uint8_t kChangeRowBank = 0x2C;

// Scratch through the data bank ($7E during the frame upload).
constexpr uint16_t kRowVram = 0x0000;       // frame upload: the row's VRAM offset from $6000
constexpr uint16_t kRowsLeft = 0x0004;      // frame upload: rows still to queue
constexpr uint16_t kTileSource = 0x0000;    // single-tile upload: source bank, VMAIN bits

// Queue entry fields (Y = the entry, bank $7E).
constexpr uint16_t kEntryMode = 0x0000, kEntryDma = 0x0002, kEntryVram = 0x0004;
constexpr uint16_t kEntrySource = 0x0006, kEntryBytes = 0x0008;

constexpr uint16_t kPageOutside = 0x001E;   // player page: out of the window

const RkTarget kFrameAgain = kCallee_83DB1D;

}  // namespace

// LDX $14; PHB; PEA $7E00; PLB; PLB; LDA $82:0000,X; STA $00; LDA $02:
// the frame record, the data bank $7E, the frame word, the tile word (both
// widths read these bytes alike).
static void frame_record_start(CpuState *cpu) {
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChangeFrame));
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x820000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kChangeFrameWord));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChangeTiles));
}

uint32_t CODE_83DB1D_M0X0(CpuState *cpu);
uint32_t CODE_83DB1D_M1X1(CpuState *cpu);

// $83:DB1B: X = the frame record; it becomes +$14 and is uploaded.
RECOMP_ROUTINE(CODE_83DB1B_M0X0) {
  RK_ENTER(0x03DB1B, 4);
  rk_stx_at(cpu, rk_ea_dp(cpu, kChangeFrame));
  RK_JMP(CODE_83DB1D_M0X0);
}
RECOMP_ROUTINE(CODE_83DB1B_M1X1) {
  RK_ENTER(0x03DB1B, 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kChangeFrame));
  RK_JMP(CODE_83DB1D_M1X1);
}

// $83:DB1D, 16-bit: a new tile slot search, then the frame word and the two
// rows' queue entries (VRAM $6000 + 16n and $6100 + 16n).
RECOMP_ROUTINE(CODE_83DB1D_M0X0) {
  RK_ENTER(0x03DB1D, 6);
  RK_JSR_RET(0xDB1D, kCallee_83DC1C, 4 + 3 + 5 + 4 + 4 + 6 + 4 + 3 + 8 + 5 + 5 + 3 + 5);
  frame_record_start(cpu);
  rk_and_imm(cpu, 0x01FF);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRowVram));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRowsLeft));
  for (;;) {
    RK_BLOCK(0x03DB43, 6 + 4 + 3 + 6 + 6 + 3 + 4 + 3 + 3 + 6 + 7 + 6 + 5 + 2 + 3 + 6 + 3 + 6 + 2 + 3 + 2 + 6 + 8 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820002));
    rk_sta_at(cpu, rk_ea_dp(cpu, kChangeRowData));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));  // the carry is clear here
    rk_sta_at(cpu, rk_ea_absy(cpu, kEntrySource));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x820004));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kChangeRowBank));
    rk_xba(cpu);
    rk_ora_imm(cpu, 0x0080);
    rk_sta_at(cpu, rk_ea_absy(cpu, kEntryMode));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kChangeRowData));
    rk_sta_at(cpu, rk_ea_absy(cpu, kEntryBytes));
    rk_lda_at(cpu, rk_ea_abs(cpu, kRowVram));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x6000));
    rk_sta_at(cpu, rk_ea_absy(cpu, kEntryVram));
    rk_lda(cpu, 0x1801);
    rk_sta_at(cpu, rk_ea_absy(cpu, kEntryDma));
    rk_tya(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000A));
    rk_tay(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRowsLeft));
    if (cpu->flag_z) break;
    RK_BLOCK(0x03DB81, 5 + 2 + 3 + 5 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kRowVram));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_sta_at(cpu, rk_ea_abs(cpu, kRowVram));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DB8D, 5 + 4 + 6);
  rk_sty_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  rk_plb(cpu);
  RK_RTL(0x03DB91);
}

// $83:DB1D with 8-bit registers: the search, LDX $14, the data bank $7E,
// the frame byte, AND #$FF, ORA ($0A,X), three shifts into $0000, LDY $0048
// and LDA #$02; the interpreter goes on at the immediate's high byte.
RECOMP_ROUTINE(CODE_83DB1D_M1X1) {
  RK_ENTER(0x03DB1D, 6);
  RK_JSR_RET_WIDTHS(0xDB1D, kCallee_83DC1C, 1, 1, 3 + 3 + 5 + 4 + 4 + 5 + 3 + 2 + 6 + 2 * 3 + 4 + 4 + 2);
  frame_record_start(cpu);
  rk_and_imm(cpu, 0xFF);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x0A));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRowVram));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  rk_lda(cpu, 0x02);
  RK_HAND_OVER(0x83DB3F);
}

// $83:DC0F body: nothing while the borrowed player is still out of the
// window, else the current frame again through $83:DB1D.
static uint32_t reupload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03DC0F, 4 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChangePage));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageOutside));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03DC1B, 6);
    RK_RTL(0x03DC1B);
  }
  RK_BLOCK(0x03DC16, 4 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChangeFrame));
  RK_JMP_CALLEE(kFrameAgain, 0x83DB1D);
}
// $83:DC0F: nothing while the borrowed player is still out of the window, else
// the current frame again through $83:DB1D.
RECOMP_ROUTINE(CODE_83DC0F_M0X0) { return reupload(cpu, __func__); }
RECOMP_ROUTINE(CODE_83DC0F_M1X1) { return reupload(cpu, __func__); }

// The single-tile uploads' tail from $83:DBA7, A = the tile's place in the
// block: the VRAM word address of that tile, then one queue entry of $20
// bytes from bank $9D at Y, with D = 0 around the call.
#define SINGLE_TILE_TAIL()                                        \
  RK_BLOCK(0x03DBA7, 3 + 5 + 2 + 4 + 3 + 4 + 3 + 2);              \
  rk_ldx(cpu, 0x009D);                                            \
  rk_stx_at(cpu, rk_ea_abs(cpu, kTileSource));                    \
  rk_clc(cpu);                                                    \
  rk_adc_at(cpu, rk_ea_dp(cpu, kChangeTiles));                    \
  rk_and_imm(cpu, 0x01FF);                                        \
  rk_asl_a(cpu);                                                  \
  rk_asl_a(cpu);                                                  \
  rk_asl_a(cpu);                                                  \
  rk_asl_a(cpu);                                                  \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x6000));                  \
  rk_tax(cpu);                                                    \
  RK_BLOCK(0x03DBBB, 4 + 3 + 2 + 2 + 2 + 3);                      \
  rk_phd(cpu);                                                    \
  rk_lda(cpu, 0x0000);                                            \
  rk_tcd(cpu);                                                    \
  rk_tya(cpu);                                                    \
  rk_txy(cpu);                                                    \
  rk_ldx(cpu, 0x0020);                                            \
  RK_JSL_RET(0xDBC5, kCallee_808E37, 5 + 6);                      \
  rk_pld(cpu);                                                    \
  RK_RTS(0x03DBCA)

// $83:DB9F, 16-bit: Y = the tile's source in bank $9D, into tile $17.
RECOMP_ROUTINE(bank_03_DB9F_M0X0) {
  RK_ENTER(0x03DB9F, 3 + 3);
  rk_lda(cpu, 0x0017);
  rk_branch_taken(cpu);
  SINGLE_TILE_TAIL();
}
// $83:DBA4, 16-bit: the same into tile $07.
RECOMP_ROUTINE(bank_03_DBA4_M0X0) {
  RK_ENTER(0x03DBA4, 3);
  rk_lda(cpu, 0x0007);
  SINGLE_TILE_TAIL();
}
// With 8-bit registers: LDA #$17 / LDA #$07, then the interpreter at the
// immediate's high byte.
// $83:DB9F with 8-bit registers.
RECOMP_ROUTINE(bank_03_DB9F_M1X1) {
  RK_ENTER(0x03DB9F, 2);
  rk_lda(cpu, 0x17);
  RK_HAND_OVER(0x83DBA1);
}
// $83:DBA4 with 8-bit registers: the first instruction, then the interpreter.
RECOMP_ROUTINE(bank_03_DBA4_M1X1) {
  RK_ENTER(0x03DBA4, 2);
  rk_lda(cpu, 0x07);
  RK_HAND_OVER(0x83DBA6);
}
