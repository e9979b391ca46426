// Tilemap block copies: the metatile expander (4 x 4 tile words per map
// byte, bands of four tilemap rows), its entries that expand into $7F:4800
// and queue the result for VRAM, the whole-screen expanders and the
// horizontally mirrored copy of a two-screen tilemap.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"

namespace {

constexpr RkCallee kQueueEntry = rk_linked(kCallee_808E37, true, true, false, false);

// The expander's direct-page fields at the caller's D.
enum ExpandDp : uint8_t {
  kExTable = 0x00,  // metatile table address in bank $7F (the upload's source bank after it)
  kExMap = 0x02,    // long pointer to the metatile map (address, bank at +$04)
  kExMapBank = 0x04,
  kExMask = 0x10,   // band mask
  kExDest = 0x18,   // where the next metatile's top-left word goes
  kExDone = 0x1A,   // metatiles expanded so far
  kExCount = 0x1E,  // metatiles to expand
};
// The mirror's direct-page words.
enum MirrorDp : uint8_t {
  kMiRows = 0x00,     // row countdown
  kMiSource = 0x02,   // source row address
  kMiDestOff = 0x06,  // destination offset
  kMiDest = 0x10,     // destination base
  kMiSourceOff = 0x12,
};
constexpr uint16_t kUploadBuffer = 0x4800;  // bank $7F
constexpr uint16_t kMetatileTable = 0x8000;
constexpr uint16_t kMetatileMap = 0xC800;

#define LDA_STA_DP(v, off) \
  rk_lda(cpu, (v));        \
  rk_sta_at(cpu, rk_ea_dp(cpu, (off)))
#define ADC_IMM(v) rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (v)))
// PHB; PEA $7F7F; PLB; PLB: data bank $7F, the caller's on the stack.
#define DATA_BANK_7F()    \
  rk_phb(cpu);            \
  rk_push16(cpu, 0x7F7F); \
  rk_plb(cpu);            \
  rk_plb(cpu)

// $85:9CA0 / $85:9CAF: expand X metatiles with the band mask Y into
// $7F:4800, then queue metatiles x 32 bytes from there to VRAM word $0000
// unless ScreenFlags bit 8 is set.
uint32_t upload(CpuState *cpu, const char *name, bool defaults) {
  RK_ENTER_AS(name, defaults ? 0x059CA0 : 0x059CAF, defaults ? 3 + 4 + 3 + 4 + 3 + 4 : 3 + 4 + 3 + 4 + 6);
  if (defaults) {
    LDA_STA_DP(kMetatileTable, kExTable);
    LDA_STA_DP(kMetatileMap, kExMap);
    LDA_STA_DP(0x007F, kExMapBank);
    RK_BLOCK(0x059CAF, 3 + 4 + 3 + 4 + 6);  // runs on into the entry $85:9CAF
  }
  LDA_STA_DP(kUploadBuffer, kExDest);
  LDA_STA_DP(0x007F, kExDone);
  RK_JSR_RET(0x9CB9, kCallee_859CDC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  rk_bit_imm(cpu, kScreenFlagNoUpload);
  if (cpu->flag_z) {
    RK_BLOCK(0x059CC4, 4 + 10 + 2 + 3 + 4 + 3 + 3 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kExCount));
    for (int k = 0; k < 5; k++) rk_asl_a(cpu);
    rk_tax(cpu);
    LDA_STA_DP(0x007F, kExTable);
    rk_lda(cpu, kUploadBuffer);
    rk_ldy(cpu, 0x0000);
    RK_JSL(0x9CD7, kQueueEntry);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059CDB, 6);
  RK_RTL(0x9CDB);
}

}  // namespace

// $85:9CDC: X metatiles from the map at [D+$02] into the tilemap at
// $7F:[D+$18], a new band of four rows after every metatile whose count
// AND the mask Y is 0.
RECOMP_ROUTINE(bank_05_9CDC_M0X0) {
  RK_ENTER(0x059CDC, 4 + 4 + 4 + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kExCount));
  rk_sty_at(cpu, rk_ea_dp(cpu, kExMask));
  rk_stz_at(cpu, rk_ea_dp(cpu, kExDone));
  rk_ldx(cpu, 0x0000);
  static const uint16_t kDest[16] = {0x00, 0x02, 0x04, 0x06, 0x40, 0x42, 0x44, 0x46,
                                     0x80, 0x82, 0x84, 0x86, 0xC0, 0xC2, 0xC4, 0xC6};
  for (;;) {
    RK_BLOCK(0x059CE5,
             2 + 7 + 3 + 10 + 2 + 4 + 4 + 2 + 5 + 3 + 5 + 4 + 4 + 16 * 12 + 2 + 2 + 3 + 4 + 4 + 5 + 2 + 7 + 4 + 4 + 2);
    rk_txy(cpu);
    rk_lda_at(cpu, rk_ea_dpindly(cpu, kExMap));
    rk_and_imm(cpu, 0x00FF);
    for (int k = 0; k < 5; k++) rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kExTable));
    rk_phx(cpu);
    rk_tax(cpu);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kExDest));
    DATA_BANK_7F();
    for (int i = 0; i < 16; i++) {
      rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(2 * i)));
      rk_sta_at(cpu, rk_ea_absy(cpu, kDest[i]));
    }
    rk_tya(cpu);
    rk_clc(cpu);
    ADC_IMM(0x0008);
    rk_plb(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kExDest));
    rk_plx(cpu);
    rk_inx(cpu);
    rk_inc_at(cpu, rk_ea_dp(cpu, kExDone));
    rk_lda_at(cpu, rk_ea_dp(cpu, kExDone));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kExCount));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x059D81, 6);
      RK_RTS(0x9D81);
    }
    RK_BLOCK(0x059D6F, 4 + 2);
    rk_bit_at(cpu, rk_ea_dp(cpu, kExMask));
    if (!cpu->flag_z) {
      RK_BLOCK(0x059D73, 3);  // JMP $9CE5
      continue;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x059D76, 4 + 2 + 3 + 4 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kExDest));
    rk_clc(cpu);
    ADC_IMM(0x00C0);
    rk_sta_at(cpu, rk_ea_dp(cpu, kExDest));
  }
}

// $85:9CA0: expand the map $7F:C800 with the table $7F:8000 and upload it.
RECOMP_ROUTINE(CODE_859CA0_M0X0) { return upload(cpu, __func__, true); }
// $85:9CA0 with 8-bit registers: LDA #$00, then its high byte and the STA's
// opcode read as BRA $9C29, into the code before it.
RECOMP_ROUTINE(CODE_859CA0_M1X1) {
  RK_ENTER(0x059CA0, 2 + 3);
  rk_lda(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_BLOCK(0x059C29, 2 + 2 + 2 + 3 + 3 + 4 + 2 + 3 + 2 + 2);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0xD8E1));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_clc(cpu);
  ADC_IMM(0x07);
  RK_HAND_OVER(0x859C39);
}
// $85:9CAF: expand with the caller's table and map and upload it.
RECOMP_ROUTINE(CODE_859CAF_M0X0) { return upload(cpu, __func__, false); }
// $85:9CAF with 8-bit registers: LDA #$00; the immediate's $48 as PHA; STA
// D+$18; LDA #$7F.
RECOMP_ROUTINE(CODE_859CAF_M1X1) {
  RK_ENTER(0x059CAF, 2 + 3 + 3 + 2);
  rk_lda(cpu, 0x00);
  rk_pha(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExDest));
  rk_lda(cpu, 0x7F);
  RK_HAND_OVER(0x859CB6);
}

// $85:9D82: the two-screen map at $7F:4800/$7F:5000 mirrored left to right
// (each word's horizontal flip toggled) into $7F:5800-$7F:67FF.
RECOMP_ROUTINE(CODE_859D82_M0X0) {
  RK_ENTER(0x059D82, 3 + 4 + 3 + 4 + 3 + 4 + 3 + 4 + 4 + 3 + 5 + 4 + 4);
  LDA_STA_DP(0x5000, kMiSource);
  LDA_STA_DP(0x0FC0, kMiRows);
  LDA_STA_DP(0x003E, kMiSourceOff);
  LDA_STA_DP(0x5800, kMiDest);
  rk_stz_at(cpu, rk_ea_dp(cpu, kMiDestOff));
  DATA_BANK_7F();
  for (;;) {
    for (;;) {
      RK_BLOCK(0x059D9E, 4 + 6 + 3 + 4 + 6 + 7 + 7 + 7 + 7 + 2);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kMiSourceOff));
      rk_lda_at(cpu, rk_ea_dpindy(cpu, kMiSource));
      rk_lda(cpu, (uint16_t)(rk_am(cpu) ^ 0x4000));  // EOR #$4000
      rk_ldy_at(cpu, rk_ea_dp(cpu, kMiDestOff));
      rk_sta_at(cpu, rk_ea_dpindy(cpu, kMiDest));
      rk_inc_at(cpu, rk_ea_dp(cpu, kMiDestOff));
      rk_inc_at(cpu, rk_ea_dp(cpu, kMiDestOff));
      rk_dec_at(cpu, rk_ea_dp(cpu, kMiSourceOff));
      rk_dec_at(cpu, rk_ea_dp(cpu, kMiSourceOff));
      if (cpu->flag_n) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x059DB3, 3 + 4 + 3 + 2 + 4 + 4 + 4 + 3 + 2);
    LDA_STA_DP(0x003E, kMiSourceOff);
    rk_lda(cpu, 0x0040);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kMiSource));
    rk_sta_at(cpu, rk_ea_dp(cpu, kMiSource));
    rk_lda_at(cpu, rk_ea_dp(cpu, kMiSource));
    rk_cmp_m(cpu, cpu->a, 0x5800);
    if (cpu->flag_z) {
      RK_BLOCK(0x059DC7, 3 + 4);
      LDA_STA_DP(0x4800, kMiSource);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x059DCC, 4 + 2 + 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMiRows));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0040));
    rk_sta_at(cpu, rk_ea_dp(cpu, kMiRows));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059DD6, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x9DD7);
}
// $85:9D82 with 8-bit registers: LDA #$00, then the immediate's $50 and the
// STA's opcode read as BVC $9D0B.
RECOMP_ROUTINE(CODE_859D82_M1X1) {
  RK_ENTER(0x059D82, 2 + 2);
  rk_lda(cpu, 0x00);
  if (!cpu->flag_v) {
    rk_branch_taken(cpu);
    RK_HAND_OVER(0x859D0B);
  }
  RK_HAND_OVER(0x859D86);
}

// $85:9DDF: one 32 x 32 screen from the 64 map bytes at D+$02 into
// $7F:[D+$18]; both pointers move on to the next screen.
RECOMP_ROUTINE(CODE_859DDF_M0X0) {
  RK_ENTER(0x059DDF, 3 + 4 + 3 + 4 + 3 + 4 + 3 + 3 + 6);
  LDA_STA_DP(kMetatileTable, kExTable);
  LDA_STA_DP(0x007F, kExMapBank);
  LDA_STA_DP(0x007F, kExDone);
  rk_ldx(cpu, 0x0040);
  rk_ldy(cpu, 0x0007);
  RK_JSR_RET(0x9DF4, kCallee_859CDC, 4 + 2 + 3 + 4 + 4 + 2 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kExDest));
  rk_clc(cpu);
  ADC_IMM(0x00C0);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExDest));
  rk_lda_at(cpu, rk_ea_dp(cpu, kExMap));
  rk_clc(cpu);
  ADC_IMM(0x0040);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExMap));
  RK_RTL(0x9E07);
}
// $85:9DDF with 8-bit registers: LDA #$00, then BRA $9D68 into the
// expander's count test (INC D+$1A's operand read as INC A).
RECOMP_ROUTINE(CODE_859DDF_M1X1) {
  RK_ENTER(0x059DDF, 2 + 3);
  rk_lda(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_BLOCK(0x059D68, 2 + 3 + 3 + 2);
  rk_inc_a(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kExDone));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kExCount));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x059D81, 6);
    RK_RTS(0x9D81);  // a near return from a long call
  }
  RK_BLOCK(0x059D6F, 3 + 2);
  rk_bit_at(cpu, rk_ea_dp(cpu, kExMask));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x059D76, 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kExDest));
    rk_clc(cpu);
    ADC_IMM(0xC0);
    RK_HAND_OVER(0x859D7B);
  }
  RK_BLOCK(0x059D73, 3);  // JMP $9CE5
  RK_BLOCK(0x059CE5, 2 + 6 + 2);
  rk_txy(cpu);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kExMap));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x859CEA);
}

namespace {

// $85:9E08: X + 1 screens from the maps at $7F:C800 + $40 x i into
// $7F:Y + $800 x i (the counter on the stack; with 8-bit registers a byte,
// and LDA #$C800 reads LDA #$00; INY).
uint32_t screens(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x059E08, 4 + 4 + 3 + 4);
  rk_phx(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kExDest));
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_iny(cpu);
  } else {
    rk_lda(cpu, kMetatileMap);
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kExMap));
  for (;;) {
    RK_BLOCK(0x059E10, 8);
    RK_JSL_RET_WIDTHS(0x9E10, kCallee_859DDF, m, x, 5 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_dec_a(cpu);
    rk_sta_at(cpu, rk_ea_sr(cpu, 1));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059E1B, 5 + 6);
  rk_plx(cpu);
  RK_RTL(0x9E1C);
}

}  // namespace

// $85:9E08: X + 1 screens expanded from the maps at $7F:C800 into bank $7F at
// Y.
RECOMP_ROUTINE(CODE_859E08_M0X0) { return screens(cpu, __func__); }
RECOMP_ROUTINE(CODE_859E08_M1X1) { return screens(cpu, __func__); }
