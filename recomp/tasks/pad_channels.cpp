// Pad input channels: each call turns the held and newly pressed pad bytes
// into the inputs of two channels (newly pressed plus the held buttons the
// hold mask lets through) and counts the calls in which an input stays the
// same; what the counts lead to is game code the interpreter runs from the
// hand-overs. The reset clears the counters and sets the hold mask.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

constexpr uint16_t kPad2Held = kPadHeld + 2;
constexpr uint16_t kPad2Pressed = kPadPressed + 2;
constexpr uint16_t kSecondEntryFlags = 0x5E25;  // byte the second entry sets bits in

// LDA held; STA held field; AND $5E; ORA pressed; STA input field.
#define CHANNEL_INPUT(held, pressed, held_dp, input_dp) \
  rk_lda_at(cpu, rk_ea_abs(cpu, (held)));               \
  rk_sta_at(cpu, rk_ea_dp(cpu, (held_dp)));             \
  rk_and_at(cpu, rk_ea_dp(cpu, kPadDpHoldMask));        \
  rk_ora_at(cpu, rk_ea_abs(cpu, (pressed)));            \
  rk_sta_at(cpu, rk_ea_dp(cpu, (input_dp)))

// INC dp; LDX dp; CPX #limit.
#define COUNT(dp, limit)               \
  rk_inc_at(cpu, rk_ea_dp(cpu, (dp))); \
  rk_ldx_at(cpu, rk_ea_dp(cpu, (dp))); \
  rk_cmp_x(cpu, cpu->x, (limit))

// $85:81E3 / $85:81E7 / $85:8212 with 8-bit registers; the entries at
// $85:81E3 and $85:81E7 continue at $85:8212 as a jump into its variant.
uint32_t read_pads(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x050000 | entry, 30);
  if (entry != 0x8212) {
    if (entry == 0x81E3) {
      rk_lda_at(cpu, rk_ea_abs(cpu, kPadHeld));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPadDpAHeld));
      rk_and_at(cpu, rk_ea_dp(cpu, kPadDpHoldMask));
    } else {
      const RkEa flags = rk_ea_abs(cpu, kSecondEntryFlags);  // TSB $5E25
      rk_wr8(cpu, flags, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, flags)));
    }
    rk_ora_at(cpu, rk_ea_abs(cpu, kPadPressed));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPadDpAInput));
    rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpSelect));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);  // BPL $8212
      RK_JMP(CODE_858212_M1X1);
    }
    RK_BLOCK(0x0581F3, 30);
    CHANNEL_INPUT(kPad2Held, kPad2Pressed, kPadDpAHeld, kPadDpAInput);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpSelect));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);  // BCC $8212
      RK_JMP(CODE_858212_M1X1);
    }
    RK_BLOCK(0x058204, 20);
    CHANNEL_INPUT(kPadHeld, kPadPressed, kPadDpBHeld, kPadDpBInput);
    rk_branch_taken(cpu);  // BRA $821E
  } else {
    CHANNEL_INPUT(kPad2Held, kPad2Pressed, kPadDpBHeld, kPadDpBInput);
  }
  RK_BLOCK(0x05821E, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpBInput));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kPadDpBLast));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x058227, 5 + 3 + 2);
    COUNT(kPadDpBSame, 0x14);
    RK_HAND_OVER(0x85822D);
  }
  RK_BLOCK(0x058224, 3);  // JMP $8285
  RK_BLOCK(0x058285, 3 + 3 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPadDpBLast));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPadDpBSame));
  rk_branch_taken(cpu);  // BRA $823C
  RK_BLOCK(0x05823C, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpAInput));
  if (cpu->flag_z) {
    RK_BLOCK(0x058240, 3 + 3 + 3 + 3 + 3 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kPadDpACompare));
    rk_stz_at(cpu, rk_ea_dp(cpu, kPadDpAKept));
    rk_stz_at(cpu, rk_ea_dp(cpu, kPadDpAStrips));
    rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpAIdle));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPadDpAHold));
    RK_RTS(0x824A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05824B, 3 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kPadDpACompare));
  if (cpu->flag_z) {
    RK_BLOCK(0x05824F, 5 + 3 + 2);
    COUNT(kPadDpAHold, 0x14);
    RK_HAND_OVER(0x858255);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x058262, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPadDpACompare));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPadDpAStrips));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x058268, 3 + 2);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kPadDpAKept));
    if (!cpu->flag_z) {
      RK_BLOCK(0x05826C, 3 + 6);
      rk_sta_at(cpu, rk_ea_dp(cpu, kPadDpAKept));
      RK_RTS(0x826E);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05826F, 2 + 3 + 5 + 5 + 3 + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadDpHoldMask));
  const RkEa input = rk_ea_dp(cpu, kPadDpAInput);  // TRB $0E
  rk_wr8(cpu, input, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, input)));
  COUNT(kPadDpAStrips, 0x0C);
  RK_HAND_OVER(0x85827A);
}

}  // namespace

// $85:81A5: reset both pad channels and set the hold mask.
RECOMP_ROUTINE(bank_05_81A5_M0X0) {
  RK_ENTER(0x0581A5, 6 * 5 + 3 + 5 + 5 + 5 + 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanAKept));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanBKept));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanACompare));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanBLast));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanAHold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanBSame));
  rk_lda(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPadChanAIdle));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPadChanBIdle));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanAStrips));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPadChanBStrips));
  rk_lda(cpu, 0xFF00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPadChanHoldMask));
  RK_RTL(0x81CC);
}

// $85:81E3: read both pad channels and count unchanged inputs.
RECOMP_ROUTINE(CODE_8581E3_M1X1) { return read_pads(cpu, __func__, 0x81E3); }
// $85:81E7: the same, entered with A's bits set in the byte at $5E25.
RECOMP_ROUTINE(bank_05_81E7_M1X1) { return read_pads(cpu, __func__, 0x81E7); }
// $85:8212: channel B from pad 2 and the rest of the pad reading.
RECOMP_ROUTINE(CODE_858212_M1X1) { return read_pads(cpu, __func__, 0x8212); }
