// Controller reading: the per-frame read of five pads (three from the
// automatic read, two serially through the multitap's second slot pair),
// the held and newly pressed words, the per-frame multitap test, and the
// start-up check that ends in the halt screen for a refused set-up.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"

namespace {

// $4016 and $4017 are the serial pad ports, where a write to $4016 drives the latch line and a
// read clocks out one bit per data line. Bit 7 of $4201 drives port 2's select pin, and bit 0 of
// $4212 stays set while the automatic read is running.
constexpr uint16_t kJoyser0 = 0x4016, kJoyser1 = 0x4017, kWrio = 0x4201, kHvbjoy = 0x4212;

// One pass of a latched / released 8-read loop: bit 1 of each port into
// the bytes `p1` and `p2`.
void second_line_bits(CpuState *cpu, uint8_t p1, uint8_t p2) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser0));
  // Two shifts leave bit 1 of the port in the carry, which the ROL takes in: a read of $02 adds a
  // 1, a read of $01 adds a 0. Eight passes replace the whole byte, so the callers need not clear
  // it.
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, p1));
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, p2));
}

// The multitap decision: eight ones while latched and not after release
// (LDA latched; CMP #$FF; BNE; LDA released; CMP #$FF; BEQ; then $0000 := $80,
// or $0000 |= $40 for port 2).
void multitap_flags(CpuState *cpu, uint8_t latched1, uint8_t released1, uint8_t latched2, uint8_t released2) {
  rk_lda_at(cpu, rk_ea_dp(cpu, latched1));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
  // Both halves are needed: $FF latched with $7F released sets the flag, while a line that reads
  // $FF both times does not.
  if (cpu->flag_z) {
    rk_lda_at(cpu, rk_ea_dp(cpu, released1));
    rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
    if (!cpu->flag_z) {
      rk_set_a8(cpu, 0x80);
      // A plain store is enough for port 1, because its test runs first and $0000 was cleared by
      // the caller. Port 2 has to OR, so that two multitaps give $80 | $40 = $C0.
      rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
    }
  }
  rk_lda_at(cpu, rk_ea_dp(cpu, latched2));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
  if (cpu->flag_z) {
    rk_lda_at(cpu, rk_ea_dp(cpu, released2));
    rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
    if (!cpu->flag_z) {
      rk_lda_at(cpu, rk_ea_dp(cpu, 0x00));
      rk_set_a8(cpu, (uint8_t)(cpu->a | 0x40));
      rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
    }
  }
}

// The latch pulse and the two 8-read loops of $80:C88C and $80:C3A4 from
// the wait on; the loop blocks start at `loop1` and `loop2`.
#define MULTITAP_TEST(wait, loop1, loop2, b1, b2, r1, r2)     \
  for (;;) {                                                  \
    RK_BLOCK((wait), 4 + 2 + 2);                              \
    rk_lda_at(cpu, rk_ea_abs(cpu, kHvbjoy));                  \
    rk_lsr_a(cpu);                                            \
    if (!cpu->flag_c) break;                                  \
    rk_branch_taken(cpu);                                     \
  }                                                           \
  rk_stz_at(cpu, rk_ea_abs(cpu, kJoyser0));                   \
  rk_set_a8(cpu, 0x01);                                       \
  rk_sta_at(cpu, rk_ea_abs(cpu, kJoyser0));                   \
  rk_ldx(cpu, 8);                                             \
  for (;;) {                                                  \
    RK_BLOCK((loop1), 4 + 2 + 2 + 5 + 4 + 2 + 2 + 5 + 2 + 2); \
    second_line_bits(cpu, (b1), (b2));                        \
    rk_dex(cpu);                                              \
    if (cpu->flag_z) break;                                   \
    rk_branch_taken(cpu);                                     \
  }                                                           \
  rk_stz_at(cpu, rk_ea_abs(cpu, kJoyser0));                   \
  rk_ldx(cpu, 8);                                             \
  for (;;) {                                                  \
    RK_BLOCK((loop2), 4 + 2 + 2 + 5 + 4 + 2 + 2 + 5 + 2 + 2); \
    second_line_bits(cpu, (r1), (r2));                        \
    rk_dex(cpu);                                              \
    if (cpu->flag_z) break;                                   \
    rk_branch_taken(cpu);                                     \
  }                                                           \
  multitap_flags(cpu, (b1), (r1), (b2), (r2))

// $80:C3A4 body.
uint32_t manual_multitap(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C3A4, 3 + 3);
  rk_sep(cpu, 0x30);
  // The decision only writes $0000 when a multitap is found, so a stale flag would survive without
  // this clear.
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  // Scratch is $01-$04: latched bytes in $02 and $04, released bytes in $01 and $03. $80:C7C3
  // keeps the fifth pad's status in $01, which this overwrites.
  MULTITAP_TEST(0x00C3A8, 0x00C3B8, 0x00C3CE, 0x02, 0x04, 0x01, 0x03);
  RK_BLOCK(0x00C401, 3 + 6);
  // Leaves A and the index registers 16 bits wide whatever the caller had; the start-up check
  // relies on that for its word-sized tests.
  rk_rep(cpu, 0x30);
  RK_RTL(0xC403);
}

// $80:C44E body.
uint32_t adapter_probe(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C44E, 3);
  rk_sep(cpu, 0x30);
  // The automatic read clocks the same ports, so a manual latch before it finishes would disturb
  // both reads.
  for (;;) {
    RK_BLOCK(0x00C450, 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kHvbjoy));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C456, 2 + 4 + 4 + 2 + 4 + 4 + 2);
  // Select pin high puts the multitap's first slot pair on port 2's two data lines.
  rk_set_a8(cpu, 0xFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrio));
  rk_stz_at(cpu, rk_ea_abs(cpu, kJoyser0));
  rk_set_a8(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_abs(cpu, kJoyser0));
  rk_stz_at(cpu, rk_ea_abs(cpu, kJoyser0));
  rk_ldy(cpu, 16);
  for (;;) {
    RK_BLOCK(0x00C468, 4 + 3 + 2 + 7 + 2 + 7 + 3 + 4 + 3 + 2 + 7 + 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
    // A goes to 16 bits so that each ROL shifts a whole word. The old high byte of A does no harm,
    // since only bits 0 and 1 of the value read reach the carry.
    rk_rep(cpu, 0x20);
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x06));
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x0E));
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser0));
    rk_rep(cpu, 0x20);
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x01));
    rk_sep(cpu, 0x20);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C482, 3 * (3 + 2 + 3) + 4 + 2 + 5 + 2 + 5 + 4 + 2 + 5 + 2 + 4 + 3 + 2);
  // After 16 clocks the low nibble of each word holds the last four bits sent. It is saved now
  // because $06 and $0E are reused for the second slot pair.
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x06));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x09));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x0E));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x0A));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x01));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x08));
  // The 17th read becomes the lowest status bit, giving five bits: nibble 0 and a 1 make 1, nibble
  // 1 and a 1 make 3, nibble $F and a 1 make 31. One read serves both slots, as each further read
  // would clock the pads again.
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x09));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x0A));
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser0));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x08));
  // Select pin low switches port 2 to the second slot pair. There is no new latch pulse; the one
  // above covered these slots too, and they still have all their bits to send.
  rk_set_a8(cpu, 0x7F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrio));
  rk_ldy(cpu, 16);
  for (;;) {
    RK_BLOCK(0x00C4AA, 4 + 3 + 2 + 7 + 2 + 7 + 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
    rk_rep(cpu, 0x20);
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x06));
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x0E));
    rk_sep(cpu, 0x20);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C4BA, 2 * (3 + 2 + 3) + 4 + 2 + 5 + 2 + 5 + 2 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x06));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x0B));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x0E));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x0C));
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x0B));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x0C));
  // The select pin goes high again so that the next automatic read sees the first slot pair.
  rk_set_a8(cpu, 0xFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrio));
  rk_rep(cpu, 0x30);
  RK_RTL(0xC4D6);
}

// $80:8604 body.
uint32_t pad_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008604, 3 + 3);
  rk_sep(cpu, 0x20);
  // The index registers must be 16 bits wide here, since Y carries a whole pad word in the loop
  // below.
  rk_rep(cpu, 0x10);
  for (;;) {
    RK_BLOCK(0x008608, 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kHvbjoy));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00860E, 3 + 3);
  rk_rep(cpu, 0x20);
  // X runs 6, 4, 2, 0 as a byte offset into the four pad words; the step below 0 sets the negative
  // flag and ends the loop.
  rk_ldx(cpu, 0x0006);
  for (;;) {
    RK_BLOCK(0x008613, 6 + 3 + 6 + 6 + 6 + 6 + 2 + 3 + 2);
    // The old held word must be read before the new one replaces it. Pressed = ~old & new: old
    // $8000 and new $8080 give $7FFF & $8080 = $0080, only the button that just went down.
    uint16_t prev = rk_rd16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadHeld));
    rk_set_a16(cpu, (uint16_t)(prev ^ 0xFFFF));
    rk_ldy(cpu, rk_rd16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadRaw)));
    rk_wr16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadHeld), cpu->y);
    rk_set_a16(cpu, (uint16_t)(cpu->a & rk_rd16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadHeld))));
    rk_wr16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadPressed), cpu->a);
    rk_tya(cpu);
    rk_set_a16(cpu, (uint16_t)(cpu->a & 0x000F));
    // A standard pad sends zeros in the low four bits. Anything else has both words cleared, so
    // its data never counts as buttons.
    if (!cpu->flag_z) {
      RK_BLOCK(0x008626, 6 + 6);
      rk_wr16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadHeld), 0);
      rk_wr16(cpu, rk_ea_dpx(cpu, (uint8_t)kPadPressed), 0);
    }
    RK_BLOCK(0x00862A, 2 + 2 + 2);
    rk_dex(cpu);
    rk_dex(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00862E, 4 + 4 + 4 + 4 + 4 + 6);
  // The OR is taken after the loop so that words cleared there add nothing to it.
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPadPressed));
  rk_set_a16(cpu, (uint16_t)(cpu->a | rk_dp_read16(cpu, (uint8_t)(kPadPressed + 2))));
  rk_set_a16(cpu, (uint16_t)(cpu->a | rk_dp_read16(cpu, (uint8_t)(kPadPressed + 4))));
  rk_set_a16(cpu, (uint16_t)(cpu->a | rk_dp_read16(cpu, (uint8_t)(kPadPressed + 6))));
  rk_dp_write16(cpu, (uint8_t)kPadPressedAny, cpu->a);
  RK_RTL(0x8638);
}

// $80:C33A body.
uint32_t startup_check(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C33A, 8);
  RK_JSL_RET(0xC33A, kCallee_80C3A4, 4 + 3 + 2);
  // This word also takes in the scratch byte $01 as its high half; the two BIT masks look only at
  // the low byte.
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_bit_imm(cpu, 0x0080);
  // A multitap on port 1 is refused outright, without probing its slots.
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C355, 4);
    RK_JML(0x80, bank_00_8345_M0X0);
  }
  RK_BLOCK(0x00C345, 3 + 2);
  rk_bit_imm(cpu, 0x0040);
  // With no multitap on port 2 there are no slots to check, and the set-up is accepted with the
  // carry clear.
  if (cpu->flag_z) {
    RK_BLOCK(0x00C353, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xC354);
  }
  RK_BLOCK(0x00C34A, 8);
  RK_JSL_RET(0xC34A, kCallee_80C44E, 6);
  // Has to follow the probe, which fills the status bytes $09-$0C that this call tests.
  RK_JSR_RET(0xC34E, kCallee_80C35B, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x00C355, 4);
    RK_JML(0x80, bank_00_8345_M0X0);
  }
  RK_BLOCK(0x00C353, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xC354);
}

}  // namespace

// $80:C7C3: raw words and status bytes of pads 1-5.
RECOMP_ROUTINE(bank_00_C7C3_M0X0) {
  RK_ENTER(0x00C7C3, 3 + 3 + 3);
  // Saves the caller's register widths along with the flags; the PLP before the return restores
  // them.
  rk_php(cpu);
  rk_sep(cpu, 0x30);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  for (;;) {
    RK_BLOCK(0x00C7C8, 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kHvbjoy));
    rk_set_a8(cpu, (uint8_t)(cpu->a & 0x01));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C7CF, 16 * 4 + 10 * 3 + 8 * 5 + 4 * 2);
  // High byte to $11 and low byte to $10 form one little-endian raw word. The low byte is read
  // second so that it is still in A for the nibble mask.
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x4219));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x11));
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x4218));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x10));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x90));
  // The automatic read has already clocked 16 bits, so this manual read returns the 17th, which
  // completes the five-bit status in $90.
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser0));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x90));
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x421B));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x13));
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x421A));
  // This store goes through the data bank and not the direct page, so it pairs with $13 only while
  // D is 0 and the bank maps low work RAM.
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0012));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x92));
  // $421E/$421F hold port 2's second data line, the other slot of the multitap's selected pair.
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x421F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x15));
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x421E));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x94));
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
  // Bit 0 belongs to the pad in $92 and bit 1 to the one in $94, so the order of the two shifts
  // decides which pad gets which bit.
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x92));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x94));
  // The second slot pair is out of the automatic read's reach, so its two pads are clocked by
  // hand, 16 bits each, into $16 and $08.
  rk_set_a8(cpu, 0x7F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrio));
  rk_ldy(cpu, 16);
  for (;;) {
    RK_BLOCK(0x00C810, 4 + 3 + 2 + 7 + 2 + 7 + 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
    rk_rep(cpu, 0x20);
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x16));
    rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
    rk_rol_at(cpu, rk_ea_dp(cpu, 0x08));
    rk_sep(cpu, 0x20);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C82C, 2 * (3 + 2 + 3) + 4 + 2 + 5 + 2 + 5 + 2 + 2 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x16));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x96));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0x0F));
  // The fifth pad breaks the pattern of the others: its raw word is at $08 and its status at $01.
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x01));
  rk_lda_at(cpu, rk_ea_abs(cpu, kJoyser1));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x96));
  rk_lsr_a(cpu);
  rk_rol_at(cpu, rk_ea_dp(cpu, 0x01));
  rk_set_a8(cpu, 0xFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWrio));
  rk_plp(cpu);
  RK_RTS(0xC83B);
}

// $80:8604: held and newly pressed words of pads 1-4, and their OR in $00F8.
RECOMP_ROUTINE(CODE_808604_M0X0) { return pad_update(cpu, __func__); }
// The body sets both register widths before anything depends on them, so one body serves either
// entry state.
RECOMP_ROUTINE(CODE_808604_M1X1) { return pad_update(cpu, __func__); }

// $80:C88C: per-frame multitap test of both ports into $0000.
RECOMP_ROUTINE(bank_00_C88C_M0X0) {
  RK_ENTER(0x00C88C, 3 + 3 + 3);
  rk_php(cpu);
  rk_sep(cpu, 0x30);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  // The scratch bytes $0A-$0D overlap the slot statuses of $80:C44E, so this test must not run
  // between that probe and the check at $80:C35B.
  MULTITAP_TEST(0x00C891, 0x00C8A1, 0x00C8B7, 0x0B, 0x0D, 0x0A, 0x0C);
  RK_BLOCK(0x00C8EA, 4 + 6);
  rk_plp(cpu);
  RK_RTS(0xC8EB);
}

// $80:C33A: start-up controller check; the halt screen for a refused set-up.
RECOMP_ROUTINE(CODE_80C33A_M0X0) { return startup_check(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C33A_M1X1) { return startup_check(cpu, __func__); }

// $80:C3A4: manual multitap test (no P saved).
RECOMP_ROUTINE(CODE_80C3A4_M0X0) { return manual_multitap(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C3A4_M1X1) { return manual_multitap(cpu, __func__); }

// $80:C44E: adapter probe: status bytes of pad 1 and the adapter's slots 2-5.
RECOMP_ROUTINE(CODE_80C44E_M0X0) { return adapter_probe(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C44E_M1X1) { return adapter_probe(cpu, __func__); }

// $80:C35B: slot check of the status bytes $0009-$000C; carry set = refused.
RECOMP_ROUTINE(bank_00_C35B_M0X0) {
  RK_ENTER(0x00C35B, 0);
  static const uint8_t kSlots[4] = {0x09, 0x0A, 0x0B, 0x0C};
  // Addresses of the four JSRs, 7 bytes apart: a 2-byte load, the 3-byte JSR and a 2-byte branch.
  static const uint16_t kCalls[4] = {0xC35D, 0xC364, 0xC36B, 0xC372};
  for (int i = 0; i < 4; i++) {
    if (i > 0) RK_BLOCK((uint32_t)kCalls[i] - 2, 5 + 6);
    // The word read brings in the next slot's byte as well; $80:C376 masks it off.
    rk_set_a16(cpu, rk_dp_read16(cpu, kSlots[i]));
    RK_JSR(kCalls[i], kCallee_80C376);
    // No branch follows the last call; its carry is the answer as it stands.
    if (i == 3) break;
    RK_BLOCK((uint32_t)kCalls[i] + 3, 2);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
  }
  RK_BLOCK(0x00C375, 6);
  RK_RTS(0xC375);
}

// $80:C376: carry set when the low byte of A is 3 or 31.
RECOMP_ROUTINE(bank_00_C376_M0X0) {
  RK_ENTER(0x00C376, 3 + 3 + 2 + 3 + 2 + 2 + 6);
  rk_set_a16(cpu, (uint16_t)(cpu->a & 0x00FF));
  rk_cmp16(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    rk_cmp16(cpu, cpu->a, 0x001F);
    // A compare sets the carry for any A at or above the operand, so a value over 31 would look
    // refused without this clear. 5 sets it against 3 and loses it against 31, while an exact
    // match keeps it set.
    if (!cpu->flag_z) rk_clc(cpu);
  }
  RK_RTS(0xC384);
}
