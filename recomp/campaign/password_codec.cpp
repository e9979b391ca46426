// The campaign password codec of bank $83. The encoder packs the kind's
// fields (listed by descriptors in bank $81) into the password buffer
// $1700-$173B, least significant bit first from byte 2 on, scrambles the
// stream with the key byte (the low byte of $0078) and stores the check
// byte; the decoder takes the kind from the scrambled kind bytes, checks the
// symbol count and the check byte, unscrambles and unpacks the fields from
// the stream's last bit backward. Fields the game keeps doubled (team
// numbers, the team lists) or one higher ($167C) are packed in their packed
// form and restored around the pack; the game's password screen runs these
// natively, the save subsystem runs the same bytes in its interpreter.
#include "recomp/campaign/campaign.h"
#include "recomp/campaign/campaign_wram.h"
#include "recomp/kernel/kernel_wram.h"                    // kCupWord ($0050)
#include "recomp/modes/modes_wram.h"                      // kCompetitionWord ($7E:DE07)
#include "recomp/script/script_wram.h"                    // kCompKind ($1648), kCampaign14AA, kCompLimit ($167C)
#include "recomp/team_panels/team_panels_wram.h"          // kTeam1Id ($0DA0)
#include "recomp/team_presentation/team_presentation_wram.h"  // kCampaignProgress ($1652)
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"
#include "port/wram/replay_scene.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

using namespace campaign_wram;

namespace {

// The codec's direct-page cells (D = 0).
enum CodecCells : uint8_t {
  kBitsLeft = 0x00,      // bits left in the current stream byte
  kCount = 0x02,         // the decoder's symbol count; the scramble's running sum
  kBytesLeft = 0x04,     // bytes left to scramble or verify
  kDescriptor = 0x08,    // address of the current field descriptor
  kFieldBits = 0x0C,     // bits left in the current field
  kFieldValue = 0x0E,    // the current field's value
  kFieldPointer = 0x10,  // long pointer to the field (bank byte at $12)
  kFieldBank = 0x12,
  kKeySource = 0x78,     // the word whose low byte becomes the key
};

// The password buffer: key byte, check byte, the stream from byte 2.
constexpr uint16_t kPasswordCheck = 0x1701;
constexpr uint16_t kPasswordStream = 0x1702;
constexpr uint16_t kPasswordKindHigh = 0x1703;

// Campaign words the decoder clears and the codec prepares.
constexpr uint16_t kCampaignStage = 0x1640;
constexpr uint16_t kCampaignWord42 = 0x1642;
constexpr uint16_t kCampaignWord44 = 0x1644;
constexpr uint16_t kCampaignWord46 = 0x1646;      // below 3 for the bit-10 kind
constexpr uint16_t kCampaignWord56 = 0x1656;
constexpr uint16_t kCampaignWord82 = 0x1682;
constexpr uint32_t kSeriesWord = 0x7E0000u | kFixtureRow;
constexpr uint32_t kSeriesWords = 0x7EDD00;       // three words
constexpr uint16_t kCupByteLast = 0xDE56;
constexpr uint32_t kSituation = 0x7E0000u | kSituationIndex;
constexpr uint16_t kCupTeamList = 0xDDB0;         // 30 bytes, bank $7E
constexpr uint16_t kCupTeamListEnd = 0xDDCE;
constexpr uint16_t kKindTeamList = 0xDDC0;        // 15 bytes of the bit-10 kind, bank $7E
constexpr uint16_t kKindTeamListEnd = 0xDDCF;
constexpr uint16_t kSeriesPairs = 0xDC26;         // 36 byte pairs, bank $7E
constexpr uint16_t kSeriesPairsEnd = 0xDC6E;

// The kind bits, in the order the codec tests them.
constexpr uint16_t kKindSeries = 0x0020, kKindCup = 0x0004, kKindBit1 = 0x0002, kKindBit10 = 0x0400,
                   kKindBit12 = 0x1000;
constexpr uint16_t kSeriesBit7 = 0x0080, kSeriesBit8 = 0x0100, kCupBit3 = 0x0008, kCupBit9 = 0x0200;

// EOR $1700: the key byte (or, 16-bit, the key and check bytes) into A.
void eor_key(CpuState *cpu) {
  const uint16_t v = rk_rd_m(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a ^ v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a ^ v));
}

// PEA $7E7E; PLB; PLB; SEP #$20: the data bank $7E with an 8-bit
// accumulator, as the value steps open (after their pushes).
void bank7e_open(CpuState *cpu) {
  rk_push16(cpu, 0x7E7E);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_sep(cpu, 0x20);
}

// The campaign bytes of bank $7E at `at` shifted one bit each (right before
// packing, left after), inside the data bank's push and pull:
// PHB; PEA $7E7E; PLB; PLB; SEP #$20; LSR or ASL each; PLB; REP #$20.
void shift_bank7e(CpuState *cpu, bool left, const uint16_t *at, int n) {
  rk_phb(cpu);
  bank7e_open(cpu);
  for (int k = 0; k < n; k++) {
    if (left) rk_asl_at(cpu, rk_ea_abs(cpu, at[k]));
    else rk_lsr_at(cpu, rk_ea_abs(cpu, at[k]));
  }
  rk_plb(cpu);
  rk_rep(cpu, 0x20);
}

// SEP #$20; LSR or ASL $1684-$1689 (the register's first six bytes); REP
// #$20: the bit-1 kind's six even bytes.
void shift_bytes(CpuState *cpu, bool left) {
  rk_sep(cpu, 0x20);
  for (uint16_t k = 0; k < 6; k++) {
    if (left) rk_asl_at(cpu, rk_ea_abs(cpu, (uint16_t)(kCampaignRegister + k)));
    else rk_lsr_at(cpu, rk_ea_abs(cpu, (uint16_t)(kCampaignRegister + k)));
  }
  rk_rep(cpu, 0x20);
}

// DEC A; DEC A; STA $04; SEP #$20; STZ $02: the scramble's and the
// verifier's byte count (n - 2) and their running sum cleared.
void count_and_sum_open(CpuState *cpu) {
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBytesLeft));
  rk_sep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, kCount));
}

const uint16_t kCupThree[3] = {0xDC00, 0xDC01, 0xDC02};
const uint16_t kCupFive[5] = {0xDC00, 0xDC01, 0xDC02, 0xDC03, kCupByteLast};
constexpr int kShiftCycles = 3 + 5 + 4 + 4 + 3 + 4 + 3;

}  // namespace

// ---- The shared routines: pack, scramble, the value steps ----------------------------------

// $83:F5DF: the fields of the descriptor list at Y appended to the stream at
// X, each least significant bit first; $00 counts the bits free in the
// byte at X.
RECOMP_ROUTINE(bank_03_F5DF_M0X0) {
  RK_ENTER(0x03F5DF, 3 + 4 + 4);
  rk_lda(cpu, 0x007E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFieldBank));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDescriptor));
  for (;;) {
    RK_BLOCK(0x03F5E6, 4 + 6 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDescriptor));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03F617, 6);
      RK_RTS(0xF617);
    }
    RK_BLOCK(0x03F5ED, 4 + 6 + 3 + 4 + 2 + 2 + 2 + 4 + 7 + 3 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFieldPointer));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFieldBits));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDescriptor));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kFieldPointer));
    rk_sep(cpu, 0x20);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFieldValue));
    for (;;) {
      RK_BLOCK(0x03F602, 5 + 6 + 5 + 2);
      rk_lsr_at(cpu, rk_ea_dp(cpu, kFieldValue));
      rk_ror_at(cpu, rk_ea_dpx(cpu, 0x00));
      rk_dec_at(cpu, rk_ea_dp(cpu, kBitsLeft));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x03F60A, 2 + 2 + 3);
        rk_inx(cpu);
        rk_lda(cpu, 0x08);
        rk_sta_at(cpu, rk_ea_dp(cpu, kBitsLeft));
      }
      RK_BLOCK(0x03F60F, 5 + 2);
      rk_dec_at(cpu, rk_ea_dp(cpu, kFieldBits));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03F613, 3 + 3);
    rk_rep(cpu, 0x20);
    rk_branch_taken(cpu);  // BRA $F5E6
  }
}

// $83:F5DF with 8-bit registers: A := $7E; the interpreter goes on at the
// immediate's high byte.
RECOMP_ROUTINE(bank_03_F5DF_M1X1) {
  RK_ENTER(0x03F5DF, 2);
  rk_lda(cpu, 0x7E);
  RK_HAND_OVER(0x83F5E1);
}

// $83:F618: A = n. Bytes 2 to n-1 exclusive-or the key byte; the check byte
// is their sum plus the key, modulo 256.
RECOMP_ROUTINE(bank_03_F618_M0X0) {
  RK_ENTER(0x03F618, 2 + 2 + 4 + 3 + 3 + 3);
  count_and_sum_open(cpu);
  rk_ldx(cpu, kPasswordStream);
  do {
    RK_BLOCK(0x03F623, 4 + 4 + 4 + 2 + 3 + 3 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
    eor_key(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kCount));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCount));
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kBytesLeft));
  } while (!cpu->flag_z && (rk_branch_taken(cpu), true));
  RK_BLOCK(0x03F634, 3 + 2 + 4 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCount));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPasswordCheck));
  rk_rep(cpu, 0x20);
  RK_RTS(0xF63F);
}

namespace {

// $83:F640 and $83:F65A: each byte of a team list (bank $7E, `first` up to
// `end`) halved, in the data bank's and X's push and pull.
uint32_t halve_list(CpuState *cpu, const char *name, uint32_t entry, uint16_t first, uint16_t end) {
  RK_ENTER_AS(name, entry, 3 + 4 + 5 + 4 + 4 + 3 + 3);
  rk_phb(cpu);
  rk_phx(cpu);
  bank7e_open(cpu);
  rk_ldx(cpu, first);
  do {
    RK_BLOCK(entry + 12, 8 + 2 + 3 + 2);
    rk_lsr_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, end);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  RK_BLOCK(entry + 21, 3 + 5 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTS((uint16_t)(entry + 25));
}

// $83:F959 and $83:F97F: each byte of a team list doubled; a value of $54
// or more (no team of the game) becomes $FF.
uint32_t double_list(CpuState *cpu, const char *name, uint32_t entry, uint16_t first, uint16_t end) {
  RK_ENTER_AS(name, entry, 3 + 4 + 5 + 4 + 4 + 3 + 3);
  rk_phb(cpu);
  rk_phx(cpu);
  bank7e_open(cpu);
  rk_ldx(cpu, first);
  do {
    RK_BLOCK(entry + 12, 8 + 5 + 2 + 2);
    rk_asl_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, 0x54);
    if (cpu->flag_c) {
      RK_BLOCK(entry + 22, 2 + 5);
      rk_lda(cpu, 0xFF);
      rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(entry + 27, 2 + 3 + 2);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, end);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  RK_BLOCK(entry + 33, 3 + 5 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTS((uint16_t)(entry + 37));
}

}  // namespace

// $83:F640: each byte of the cup's team list halved for the password.
RECOMP_ROUTINE(bank_03_F640_M0X0) { return halve_list(cpu, __func__, 0x03F640, kCupTeamList, kCupTeamListEnd); }
// $83:F65A: each byte of the kind's team list halved for the password.
RECOMP_ROUTINE(bank_03_F65A_M0X0) { return halve_list(cpu, __func__, 0x03F65A, kKindTeamList, kKindTeamListEnd); }
// $83:F959: each byte of a team list doubled (16-bit registers).
RECOMP_ROUTINE(bank_03_F959_M0X0) { return double_list(cpu, __func__, 0x03F959, kCupTeamList, kCupTeamListEnd); }
// $83:F97F: each byte of a team list doubled (16-bit registers).
RECOMP_ROUTINE(bank_03_F97F_M0X0) { return double_list(cpu, __func__, 0x03F97F, kKindTeamList, kKindTeamListEnd); }

// $83:F97F with 8-bit index registers: one byte of X pushed, X := $C0, and
// the bytes after it as they read at that width (CMP $001E,X; the BRK of
// the operand's $00; the value at X tested and set as one list byte; INX;
// CPX #$CF; CMP $EB90,X) up to the RTS.
RECOMP_ROUTINE(bank_03_F97F_M0X1) {
  RK_ENTER(0x03F97F, 3 + 3 + 5 + 4 + 4 + 3 + 2 + 5 + 5 + 2 + 2);
  rk_phb(cpu);
  rk_phx(cpu);
  bank7e_open(cpu);
  rk_ldx(cpu, 0xC0);
  rk_cmp_at(cpu, rk_ea_absx(cpu, 0x001E));
  // $83:F98D: BRK, which the interpreter passes over.
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_m(cpu, cpu->a, 0x54);
  if (cpu->flag_c) {
    RK_BLOCK(0x03F995, 2 + 5);
    rk_lda(cpu, 0xFF);
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03F99A, 2 + 2 + 5 + 3 + 4 + 4 + 6);
  rk_inx(cpu);
  rk_cmp_x(cpu, cpu->x, 0xCF);
  rk_cmp_at(cpu, rk_ea_absx(cpu, 0xEB90));
  rk_rep(cpu, 0x20);
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTS(0xF9A4);
}

// $83:F92C: the series pairs $7E:DC26-$7E:DC6D bounded by v = the low byte
// of $1652: a first byte above v becomes v, the second v minus the first.
RECOMP_ROUTINE(bank_03_F92C_M0X0) {
  RK_ENTER(0x03F92C, 3 + 5 + 4 + 4 + 3 + 3);
  rk_phb(cpu);
  bank7e_open(cpu);
  rk_ldx(cpu, kSeriesPairs);
  do {
    RK_BLOCK(0x03F937, 4 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
    rk_cmp_at(cpu, rk_ea_absx(cpu, 0x0000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03F93F, 2);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x03F941, 5);
        rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
      }
    }
    RK_BLOCK(0x03F944, 4 + 2 + 5 + 5 + 2 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0001));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kSeriesPairsEnd);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  RK_BLOCK(0x03F955, 3 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_plb(cpu);
  RK_RTS(0xF958);
}

// $83:F8C7: A = n. Bytes 2 to n-1 summed as stored and unscrambled; Z set
// when the sum plus the key equals the check byte.
RECOMP_ROUTINE(bank_03_F8C7_M0X0) {
  RK_ENTER(0x03F8C7, 2 + 2 + 4 + 3 + 3 + 3);
  count_and_sum_open(cpu);
  rk_ldx(cpu, kPasswordStream);
  do {
    RK_BLOCK(0x03F8D2, 4 + 2 + 3 + 3 + 4 + 4 + 4 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kCount));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCount));
    rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
    eor_key(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kBytesLeft));
  } while (!cpu->flag_z && (rk_branch_taken(cpu), true));
  RK_BLOCK(0x03F8E5, 3 + 2 + 4 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCount));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPasswordCheck));
  rk_rep(cpu, 0x20);
  RK_RTS(0xF8F0);
}

// $83:F8C7 with 8-bit index registers: the set-up with X := $02, then the
// high byte $17 and the next opcode read as ORA [$B5],Y; the interpreter
// goes on at $83:F8D3.
RECOMP_ROUTINE(bank_03_F8C7_M0X1) {
  RK_ENTER(0x03F8C7, 2 + 2 + 4 + 3 + 3 + 2 + 7);
  count_and_sum_open(cpu);
  rk_ldx(cpu, 0x02);
  rk_ora_at(cpu, rk_ea_dpindly(cpu, 0xB5));
  RK_HAND_OVER(0x83F8D3);
}

// $83:F8F1: the fields of the descriptor list whose last entry is at Y read
// back from the stream, from the unread bit of X ($00 of them left in it)
// backward; the first bit read is a field's highest.
RECOMP_ROUTINE(bank_03_F8F1_M0X0) {
  RK_ENTER(0x03F8F1, 3 + 4 + 4);
  rk_lda(cpu, 0x007E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFieldBank));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDescriptor));
  for (;;) {
    RK_BLOCK(0x03F8F8, 4 + 6 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDescriptor));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03F92B, 6);
      RK_RTS(0xF92B);
    }
    RK_BLOCK(0x03F8FF, 4 + 6 + 3 + 4 + 2 + 2 + 2 + 4 + 3 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFieldPointer));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFieldBits));
    rk_dey(cpu);
    rk_dey(cpu);
    rk_dey(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDescriptor));
    rk_sep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kFieldValue));
    for (;;) {
      RK_BLOCK(0x03F912, 6 + 5 + 5 + 2);
      rk_asl_at(cpu, rk_ea_dpx(cpu, 0x00));
      rk_rol_at(cpu, rk_ea_dp(cpu, kFieldValue));
      rk_dec_at(cpu, rk_ea_dp(cpu, kBitsLeft));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x03F91A, 2 + 2 + 3);
        rk_dex(cpu);
        rk_lda(cpu, 0x08);
        rk_sta_at(cpu, rk_ea_dp(cpu, kBitsLeft));
      }
      RK_BLOCK(0x03F91F, 5 + 2);
      rk_dec_at(cpu, rk_ea_dp(cpu, kFieldBits));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03F923, 3 + 7 + 3 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kFieldValue));
    rk_sta_at(cpu, rk_ea_dpindl(cpu, kFieldPointer));
    rk_rep(cpu, 0x20);
    rk_branch_taken(cpu);  // BRA $F8F8
  }
}

// ---- The encoder ---------------------------------------------------------------------------

// $83:F59A: the first list of the bit-1 kind's pair (Y) and $81:B468
// packed, scrambled over 15 bytes, the six bytes $1684-$1689 doubled back.
RECOMP_ROUTINE(bank_03_F59A_M0X0) {
  RK_ENTER(0x03F59A, 6);
  RK_JSR_RET(0xF59A, kCallee_83F5DF, 3 + 6);
  rk_ldy(cpu, 0xB468);
  RK_JSR_RET(0xF5A0, kCallee_83F5DF, 3 + 6);
  rk_lda(cpu, 0x000F);
  RK_JSR_RET(0xF5A6, kCallee_83F618, 3 + 6 * 8 + 3 + 6);
  shift_bytes(cpu, true);
  RK_RTL(0xF5BF);
}

// $83:F59A with 8-bit registers: the pack call, LDY #$68, and the next
// bytes as LDY $20,X and CMP $0F:A9F5,X; the interpreter goes on at
// $83:F5A5.
RECOMP_ROUTINE(bank_03_F59A_M1X1) {
  RK_ENTER(0x03F59A, 6);
  RK_JSR_RET_WIDTHS(0xF59A, kCallee_83F5DF, 1, 1, 2 + 4 + 5);
  rk_ldy(cpu, 0x68);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, 0x20));
  rk_cmp_at(cpu, rk_ea_longx(cpu, 0x0FA9F5));
  RK_HAND_OVER(0x83F5A5);
}

namespace {

// LDY #list; JSR $F5DF; LDA #bytes; JSR $F618; RTL from `at` (bit 23
// clear): a kind whose one list is packed and then scrambled.
#define ENCODE_ONE_LIST(at, list, bytes)                             \
  do {                                                               \
    RK_BLOCK((at), 3 + 6);                                           \
    rk_ldy(cpu, (list));                                             \
    RK_JSR_RET((uint16_t)((at) + 3), kCallee_83F5DF, 3 + 6);         \
    rk_lda(cpu, (bytes));                                            \
    RK_JSR_RET((uint16_t)((at) + 9), kCallee_83F618, 6);             \
    RK_RTL((uint16_t)((at) + 12));                                   \
  } while (0)

// $83:F46D: the password of the running campaign. The clear routine leaves a
// 16-bit accumulator; with 8-bit index registers after it the bytes read
// otherwise, and the interpreter goes on at $83:F471.
uint32_t encode_body(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F46D, 8);
  RK_JSL_RET_WIDTHS(0xF46D, kCallee_8089FD, 0, 0, 3 + 4 + 4 + 5 + 3 + 5 + 3 + 2);
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBitsLeft));
  rk_lda_at(cpu, rk_ea_dp(cpu, kKeySource));
  rk_sta_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  rk_ldx(cpu, kPasswordStream);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, kKindSeries);
  if (!cpu->flag_z) {
    // The series, $83:F4AB.
    rk_branch_taken(cpu);
    RK_BLOCK(0x03F4AB, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
    rk_bit_imm(cpu, kSeriesBit7);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03F4C0, 3 + 2);
      rk_bit_imm(cpu, kSeriesBit8);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        ENCODE_ONE_LIST(0x03F4D2, 0xB2E4, 0x0025);
      }
      ENCODE_ONE_LIST(0x03F4C5, 0xB393, 0x0006);
    }
    ENCODE_ONE_LIST(0x03F4B3, 0xB379, 0x0008);
  }
  RK_BLOCK(0x03F486, 3 + 2);
  rk_bit_imm(cpu, kKindCup);
  if (!cpu->flag_z) {
    // The cup, $83:F4DF (JMP at $83:F48B).
    RK_BLOCK(0x03F48B, 3);
    RK_BLOCK(0x03F4DF, 3 + 6);
    rk_ldy(cpu, 0xB3A7);
    RK_JSR_RET(0xF4E2, kCallee_83F5DF, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
    rk_bit_imm(cpu, kCupBit3);
    if (!cpu->flag_z) {
      RK_BLOCK(0x03F4ED, 8 + 6);
      rk_lsr_at(cpu, rk_ea_abs(cpu, kTeam1Id));
      RK_JSR_RET(0xF4F0, kCallee_83F640, 3 + 6);
      rk_ldy(cpu, 0xB3EF);
      RK_JSR_RET(0xF4F6, kCallee_83F5DF, 3 + 6);
      rk_lda(cpu, 0x001D);
      RK_JSR_RET(0xF4FC, kCallee_83F618, 8 + 6);
      rk_asl_at(cpu, rk_ea_abs(cpu, kTeam1Id));
      RK_JSR_RET(0xF502, kCallee_83F959, 6);
      RK_RTL(0xF505);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03F506, 3 + 2);
    rk_bit_imm(cpu, kCupBit9);
    if (!cpu->flag_z) {
      RK_BLOCK(0x03F50B, kShiftCycles + 3 * 8 + 3 + 6);
      shift_bank7e(cpu, false, kCupThree, 3);
      rk_ldy(cpu, 0xB3BB);
      RK_JSR_RET(0xF522, kCallee_83F5DF, 3 + 6);
      rk_lda(cpu, 0x0009);
      RK_JSR_RET(0xF528, kCallee_83F618, kShiftCycles + 3 * 8 + 6);
      shift_bank7e(cpu, true, kCupThree, 3);
      RK_RTL(0xF53F);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03F540, kShiftCycles + 5 * 8 + 3 + 6);
    shift_bank7e(cpu, false, kCupFive, 5);
    rk_ldy(cpu, 0xB3CC);
    RK_JSR_RET(0xF55D, kCallee_83F5DF, 3 + 6);
    rk_lda(cpu, 0x000B);
    RK_JSR_RET(0xF563, kCallee_83F618, kShiftCycles + 5 * 8 + 6);
    shift_bank7e(cpu, true, kCupFive, 5);
    RK_RTL(0xF580);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F48E, 3 + 2);
  rk_bit_imm(cpu, kKindBit1);
  if (!cpu->flag_z) {
    // The bit-1 kind, $83:F581 (JMP at $83:F493): its six bytes halved, its
    // first list in Y, and on into $83:F59A.
    RK_BLOCK(0x03F493, 3);
    RK_BLOCK(0x03F581, 3 + 6 * 8 + 3 + 3);
    shift_bytes(cpu, false);
    rk_ldy(cpu, 0xB451);
    RK_JMP(bank_03_F59A_M0X0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F496, 3 + 2);
  rk_bit_imm(cpu, kKindBit10);
  if (!cpu->flag_z) {
    // The bit-10 kind, $83:F5C0 (JMP at $83:F49B).
    RK_BLOCK(0x03F49B, 3);
    RK_BLOCK(0x03F5C0, 6);
    RK_JSR_RET(0xF5C0, kCallee_83F65A, 8 + 3 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kCompLimit));
    rk_ldy(cpu, 0xB451);
    RK_JSR_RET(0xF5C9, kCallee_83F5DF, 3 + 6);
    rk_ldy(cpu, 0xB4A6);
    RK_JSR_RET(0xF5CF, kCallee_83F5DF, 3 + 6);
    rk_lda(cpu, 0x0012);
    RK_JSR_RET(0xF5D5, kCallee_83F618, 6);
    RK_JSR_RET(0xF5D8, kCallee_83F97F, 8 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kCompLimit));
    RK_RTL(0xF5DE);
  }
  // Every other word: the fifth kind's list, $83:F49E.
  rk_branch_taken(cpu);
  ENCODE_ONE_LIST(0x03F49E, 0xB4DB, 0x0014);
}

#undef ENCODE_ONE_LIST

}  // namespace

// $83:F46D: the password of the running campaign.
RECOMP_ROUTINE(CODE_83F46D_M0X0) { return encode_body(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F46D_M1X1) { return encode_body(cpu, __func__); }

// ---- The decoder ---------------------------------------------------------------------------

namespace {

// SEC; RTL: a refusal at `site` (bit 23 clear).
#define DECODE_REFUSE(site)         \
  do {                              \
    RK_BLOCK((site), 2 + 6);        \
    rk_sec(cpu);                    \
    RK_RTL((uint16_t)((site) + 1)); \
  } while (0)

// CLC; RTL at `site`: the password accepted.
#define DECODE_ACCEPT(site) \
  do {                      \
    rk_clc(cpu);            \
    RK_RTL((uint16_t)((site) + 1)); \
  } while (0)

// LDA $02; CMP #count; BNE refuse; LDA #bytes; JSR $F8C7; BNE refuse: the
// symbol count and the check byte of the path at `at` (bit 23 clear), a
// block of its own where a branch or jump lands there (`open`); the block
// at `at` + 15 follows. The verifier with 8-bit index registers comes back
// from the interpreter: other widths go on there.
#define DECODE_CHECKS(at, open, count, bytes, refuse, x8)                           \
  do {                                                                            \
    if (open) RK_BLOCK((at), 4 + 3 + 2);                                          \
    rk_lda_at(cpu, rk_ea_dp(cpu, kCount));                                        \
    rk_cmp_m(cpu, cpu->a, (count));                                               \
    if (!cpu->flag_z) {                                                           \
      rk_branch_taken(cpu);                                                       \
      DECODE_REFUSE(refuse);                                                      \
    }                                                                             \
    RK_BLOCK((at) + 7, 3 + 6);                                                    \
    rk_lda(cpu, (bytes));                                                         \
    RK_JSR((uint16_t)((at) + 10), kCallee_83F8C7);                                \
    RK_WIDTH_GUARD(0, (x8), 0x800000u | (uint32_t)((at) + 13));                   \
    RK_BLOCK((at) + 13, 2);                                                       \
    if (!cpu->flag_z) {                                                           \
      rk_branch_taken(cpu);                                                       \
      DECODE_REFUSE(refuse);                                                      \
    }                                                                             \
    RK_BLOCK((at) + 15, 3 + 3 + 4 + 3);                                           \
  } while (0)

// LDX #stream (the 16-bit load; with 8-bit index registers its low byte,
// after which the interpreter goes on at `hand_over`); LDA #bits; STA $00;
// LDY #list: the unpack's start.
#define DECODE_START(stream, bits, list, x8, hand_over) \
  do {                                                 \
    rk_ldx(cpu, (stream));                             \
    if (x8) RK_HAND_OVER(hand_over);                   \
    rk_lda(cpu, (bits));                               \
    rk_sta_at(cpu, rk_ea_dp(cpu, kBitsLeft));          \
    rk_ldy(cpu, (list));                               \
  } while (0)

// The same for a path whose 8-bit reading goes on past its one-byte load of
// X: ORA [$A9],Y (the high byte $17 and LDA #'s opcode), for the bit count 8
// PHP (its operand), and the interpreter takes the BRK or COP that follows.
#define DECODE_START_ORA(stream, bits, list, x8, hand_over) \
  do {                                                     \
    rk_ldx(cpu, (stream));                                 \
    if (x8) {                                              \
      rk_ora_at(cpu, rk_ea_dpindly(cpu, 0xA9));            \
      if ((bits) == 8) rk_php(cpu);                        \
      RK_HAND_OVER(hand_over);                             \
    }                                                      \
    rk_lda(cpu, (bits));                                   \
    rk_sta_at(cpu, rk_ea_dp(cpu, kBitsLeft));              \
    rk_ldy(cpu, (list));                                   \
  } while (0)

// $83:F674: A = the symbol count. The campaign words cleared, the kind taken
// from the stream's first two bytes, the count and the check byte tested,
// the kind's fields unpacked and repaired; carry clear = accepted.
uint32_t decode_body(CpuState *cpu, const char *name, int x8) {
  static const uint16_t kCleared[10] = {kCampaignProgress, kCampaignStage, kTeam1Id,       kCampaignWord44,
                                        kCampaignWord46,   kRoundCounter, kCompLimit,    kCampaignWord42,
                                        kCampaignWord56,   kCampaignWord82};
  RK_ENTER_AS(name, 0x03F674, 4 + 10 * 5 + 3 + 4 * 6 + 3 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kCount));
  for (uint16_t at : kCleared) rk_stz_at(cpu, rk_ea_abs(cpu, at));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPasswordStream));
  eor_key(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPasswordKindHigh));
  eor_key(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kCompKind + 1)));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, kKindSeries);
  if (!cpu->flag_z) {
    // The series ($83:F7A6, JMP at $83:F6B2): $1F9C and the series words
    // cleared, then by bits 7 and 8.
    RK_BLOCK(0x03F6B2, 3);
    RK_BLOCK(0x03F7A6, 5 + 3 + 4 * 6 + 5 + 3 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kOptLevel));
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_long(kSeriesWord));
    rk_sta_at(cpu, rk_ea_long(kSeriesWords));
    rk_sta_at(cpu, rk_ea_long(kSeriesWords + 2));
    rk_sta_at(cpu, rk_ea_long(kSeriesWords + 4));
    rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
    rk_bit_imm(cpu, kSeriesBit7);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      DECODE_CHECKS(0x03F7ED, true, 11, 8, 0x03F7EB, x8);
      DECODE_START(0x1707, 4, 0xB38B, x8, 0x83F7FE);
      RK_JSR_RET(0xF807, kCallee_83F8F1, 2 + 6);
      DECODE_ACCEPT(0xF80A);
    }
    RK_BLOCK(0x03F7C4, 3 + 2);
    rk_bit_imm(cpu, kSeriesBit8);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      DECODE_CHECKS(0x03F80C, true, 8, 6, 0x03F7EB, x8);
      DECODE_START(0x1705, 6, 0xB39F, x8, 0x83F81D);
      RK_JSR_RET(0xF826, kCallee_83F8F1, 2 + 6);
      DECODE_ACCEPT(0xF829);
    }
    DECODE_CHECKS(0x03F7C9, true, 50, 37, 0x03F7EB, x8);
    DECODE_START_ORA(0x1724, 8, 0xB371, x8, 0x83F7DD);
    RK_JSR_RET(0xF7E3, kCallee_83F8F1, 6);
    RK_JSR_RET(0xF7E6, kCallee_83F92C, 2 + 6);
    DECODE_ACCEPT(0xF7E9);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F6B5, 3 + 2);
  rk_bit_imm(cpu, kKindCup);
  if (!cpu->flag_z) {
    // The cup ($83:F6D7, JMP at $83:F6BA): $1F9C cleared, then by bits 3
    // and 9.
    RK_BLOCK(0x03F6BA, 3);
    RK_BLOCK(0x03F6D7, 5 + 5 + 3 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kOptLevel));
    rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
    rk_bit_imm(cpu, kCupBit3);
    if (!cpu->flag_z) {
      // Bit 3 ($83:F778, JMP at $83:F6E2): $0DA0 unpacked halved and
      // doubled back, the 30-byte team list doubled with the $54 rule.
      RK_BLOCK(0x03F6E2, 3);
      DECODE_CHECKS(0x03F778, true, 39, 29, 0x03F72D, x8);
      rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Id));
      DECODE_START_ORA(0x171C, 8, 0xB449, x8, 0x83F78F);
      RK_JSR_RET(0xF795, kCallee_83F8F1, 3 + 6);
      rk_ldy(cpu, 0xB3B3);
      RK_JSR_RET(0xF79B, kCallee_83F8F1, 8 + 6);
      rk_asl_at(cpu, rk_ea_abs(cpu, kTeam1Id));
      RK_JSR_RET(0xF7A1, kCallee_83F959, 2 + 6);
      DECODE_ACCEPT(0xF7A4);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03F6E5, 3 + 2);
    rk_bit_imm(cpu, kCupBit9);
    if (cpu->flag_z) {
      // Neither ($83:F72F): five bytes doubled back, $0DA0 from the first.
      rk_branch_taken(cpu);
      DECODE_CHECKS(0x03F72F, true, 15, 11, 0x03F72D, x8);
      DECODE_START(0x170A, 7, 0xB3E7, x8, 0x83F740);
      RK_JSR_RET(0xF749, kCallee_83F8F1, 3 + 6);
      rk_ldy(cpu, 0xB3B3);
      RK_JSR_RET(0xF74F, kCallee_83F8F1, kShiftCycles + 5 * 8 + 6 + 3 + 5 + 2);
      shift_bank7e(cpu, true, kCupFive, 5);
      rk_lda_at(cpu, rk_ea_long(kCampaignValues));
      rk_and_imm(cpu, 0x00FF);
      rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
      DECODE_ACCEPT(0xF776);
    }
    // Bit 9 ($83:F6EA): three bytes doubled back, $0DA0 from the first.
    DECODE_CHECKS(0x03F6EA, true, 12, 9, 0x03F6D5, x8);
    DECODE_START_ORA(0x1708, 2, 0xB3C4, x8, 0x83F6FD);
    RK_JSR_RET(0xF704, kCallee_83F8F1, 3 + 6);
    rk_ldy(cpu, 0xB3B3);
    RK_JSR_RET(0xF70A, kCallee_83F8F1, kShiftCycles + 3 * 8 + 6 + 3 + 5 + 2);
    shift_bank7e(cpu, true, kCupThree, 3);
    rk_lda_at(cpu, rk_ea_long(kCampaignValues));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
    DECODE_ACCEPT(0xF72B);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F6BD, 3 + 2);
  rk_bit_imm(cpu, kKindBit1);
  if (!cpu->flag_z) {
    // The bit-1 kind ($83:F82B, JMP at $83:F6C2): its six bytes doubled.
    RK_BLOCK(0x03F6C2, 3);
    RK_BLOCK(0x03F82B, 5 + 4 + 3 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kOptLevel));
    DECODE_CHECKS(0x03F82E, false, 20, 15, 0x03F7EB, x8);
    DECODE_START(0x170E, 1, 0xB49E, x8, 0x83F83F);
    RK_JSR_RET(0xF848, kCallee_83F8F1, 3 + 6);
    rk_ldy(cpu, 0xB460);
    RK_JSR_RET(0xF84E, kCallee_83F8F1, 3 + 6 * 8 + 3 + 2 + 6);
    shift_bytes(cpu, true);
    DECODE_ACCEPT(0xF867);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F6C5, 3 + 2);
  rk_bit_imm(cpu, kKindBit10);
  if (!cpu->flag_z) {
    // The bit-10 kind ($83:F869, JMP at $83:F6CA): its 15-byte team list
    // doubled, $167C one higher, refused when $1646 is 3 or more.
    RK_BLOCK(0x03F6CA, 3);
    RK_BLOCK(0x03F869, 5 + 4 + 3 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kOptLevel));
    DECODE_CHECKS(0x03F86C, false, 24, 18, 0x03F89F, x8);
    DECODE_START(0x1711, 5, 0xB4D3, x8, 0x83F87D);
    RK_JSR_RET(0xF886, kCallee_83F8F1, 3 + 6);
    rk_ldy(cpu, 0xB460);
    RK_JSR_RET(0xF88C, kCallee_83F8F1, 6);
    RK_JSR_RET(0xF88F, kCallee_83F97F, 8 + 5 + 3 + 2);
    rk_inc_at(cpu, rk_ea_abs(cpu, kCompLimit));
    rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignWord46));
    rk_cmp_m(cpu, cpu->a, 0x0003);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      DECODE_REFUSE(0x03F89F);
    }
    RK_BLOCK(0x03F89D, 2 + 6);
    DECODE_ACCEPT(0xF89D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03F6CD, 3 + 2);
  rk_bit_imm(cpu, kKindBit12);
  if (cpu->flag_z) {
    // None of the kinds: refused ($83:F6D5).
    rk_branch_taken(cpu);
    DECODE_REFUSE(0x03F6D5);
  }
  // The bit-12 kind ($83:F8A1, JMP at $83:F6D2): the situation index reset.
  RK_BLOCK(0x03F6D2, 3);
  DECODE_CHECKS(0x03F8A1, true, 27, 20, 0x03F89F, x8);
  DECODE_START_ORA(0x1713, 8, 0xB50E, x8, 0x83F8B5);
  RK_JSR_RET(0xF8BB, kCallee_83F8F1, 3 + 5 + 2 + 6);
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_long(kSituation));
  DECODE_ACCEPT(0xF8C5);
}

#undef DECODE_START_ORA
#undef DECODE_START
#undef DECODE_CHECKS
#undef DECODE_ACCEPT
#undef DECODE_REFUSE

}  // namespace

// $83:F674: A = the symbol count.
RECOMP_ROUTINE(CODE_83F674_M0X0) { return decode_body(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_83F674_M1X1) { return decode_body(cpu, __func__, 1); }
