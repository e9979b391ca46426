// The halt screen: where a refused controller set-up ends at start-up. It
// draws a full-screen picture on BG3 (form A) or lines of text from a ROM
// table (form B, chosen by the byte $80:FFAE), turns the display on and stays.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"

namespace {

// Eight CGDATA writes: colours 0-3.
void colours(CpuState *cpu, const uint16_t c[4]) {
  // Needs an 8-bit accumulator. CGRAM takes each colour as low byte, then high byte, and steps on
  // after the second, so one address write serves all four.
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x2121));
  for (int i = 0; i < 4; i++) {
    rk_set_a8(cpu, (uint8_t)c[i]);
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x2122));
    rk_set_a8(cpu, (uint8_t)(c[i] >> 8));
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x2122));
  }
}

}  // namespace

// $80:8345: the halt screen (never returns).
RECOMP_ROUTINE(bank_00_8345_M0X0) {
  RK_ENTER(0x008345, 3 + 5 + 2);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, 0x80, kHaltFormByte));
  if (cpu->flag_z) {
    // Form A: the picture on BG3.
    RK_BLOCK(0x008350, 3 + 3 + 8);
    rk_rep(cpu, 0x20);
    rk_ldx(cpu, 0x965D);
    RK_JSL_RET_WIDTHS(0x8355, kCallee_80B527, 0, 0, 3 + 2 + 4 + 3 + 5 + 3);
    rk_sep(cpu, 0x20);
    // With $80 the VRAM address steps after a write to $2119, so the loop below clears just the
    // high bytes of words $1000-$2FFF: X runs from $1FFF to 0 and the step to $FFFF ends it, after
    // $2000 writes.
    rk_set_a8(cpu, 0x80);
    bus_write8(cpu, cpu->db, 0x2115, (uint8_t)cpu->a);
    rk_ldx(cpu, 0x1000);
    bus_write16(cpu, cpu->db, 0x2116, cpu->x);
    rk_ldx(cpu, 0x1FFF);
    for (;;) {
      RK_BLOCK(0x008369, 4 + 2 + 3);
      bus_write8(cpu, cpu->db, 0x2119, 0x00);
      rk_dex(cpu);
      if (cpu->flag_n) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00836F, 2 + 4 + 4 + 8 * 6 + 4 + 2 + 4 + 2 + 4 + 3 + 5 + 3);
    rk_set_a8(cpu, 0x04);
    bus_write8(cpu, cpu->db, 0x212C, (uint8_t)cpu->a);
    bus_write8(cpu, cpu->db, 0x212D, 0x00);
    // The cleared high bytes are bit plane 1 of the 2bpp tiles, which leaves pixels 0 and 1: black
    // and white.
    static const uint16_t kPictureColours[4] = {0x0000, 0x7FFF, 0x7FFF, 0x7FFF};
    colours(cpu, kPictureColours);
    bus_write8(cpu, cpu->db, 0x2109, 0x00);
    rk_set_a8(cpu, 0x01);
    bus_write8(cpu, cpu->db, 0x210C, (uint8_t)cpu->a);
    rk_set_a8(cpu, 0x80);
    bus_write8(cpu, cpu->db, 0x2115, (uint8_t)cpu->a);
    rk_rep(cpu, 0x20);
    bus_write16(cpu, cpu->db, 0x2116, 0x0000);
    // X is both the counter and the source of the map entry: bit 13 is the entry's priority bit,
    // and the low ten bits are the screen position.
    rk_ldx(cpu, 0x2000);
    for (;;) {
      RK_BLOCK(0x0083B7, 2 + 3 + 4 + 2 + 3 + 3 + 2 + 3 + 2 + 3 + 5 + 2 + 3 + 3);
      rk_txa(cpu);
      // The picture is stored as four blocks of 16 by 16 tiles, so column bit 4 moves up to tile
      // bit 8 and the row bits down by one. For X = $2231 (row 17, column 17) this part gives
      // $2201; the rest goes $0030, $0230, $0118, $0110, and the entry is $2311.
      rk_set_a16(cpu, (uint16_t)(cpu->a & 0x220F));
      rk_dp_write16(cpu, 0x00, cpu->a);
      rk_txa(cpu);
      rk_set_a16(cpu, (uint16_t)(cpu->a & 0x01F0));
      rk_bit_imm(cpu, 0x0010);  // bit 4 of X, kept in A
      if (!cpu->flag_z) rk_set_a16(cpu, (uint16_t)(cpu->a | 0x0200));
      rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
      rk_set_a16(cpu, (uint16_t)(cpu->a & 0x01F0));
      rk_set_a16(cpu, (uint16_t)(cpu->a | rk_dp_read16(cpu, 0x00)));
      bus_write16(cpu, cpu->db, 0x2118, cpu->a);
      rk_inx(cpu);
      rk_cmp16(cpu, cpu->x, 0x2400);
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0083D8, 3 + 3);
    rk_sep(cpu, 0x20);
    rk_branch_taken(cpu);
  } else {
    // Form B: the text table at DB:$805B.
    RK_BLOCK(0x0083DC, 3 + 4 + 3 + 3 + 8);
    rk_ldy(cpu, 0x805B);
    // The table pointer waits on the stack, so it survives whatever the call does to Y.
    rk_phy(cpu);
    rk_rep(cpu, 0x20);
    rk_ldx(cpu, 0x8BB1);
    RK_JSL_RET_WIDTHS(0x83E5, kCallee_80B527, 0, 0, 3 + 4 + 8 * 6 + 2 + 4 + 5);
    rk_sep(cpu, 0x20);
    static const uint16_t kTextColours[4] = {0x0000, 0x6D6B, 0x7EB5, 0x7FBD};
    colours(cpu, kTextColours);
    rk_set_a8(cpu, 0x80);
    bus_write8(cpu, cpu->db, 0x2115, (uint8_t)cpu->a);
    rk_ply(cpu);
    RK_BLOCK(0x00841C, 6 + 5 + 2 + 2);
    // The table opens with a VRAM address that has no $FE before it, so it is read ahead of the
    // loop.
    rk_ldx(cpu, rk_rd_x(cpu, rk_ea_absy(cpu, 0x0000)));
    bus_write16(cpu, cpu->db, 0x2116, cpu->x);
    rk_iny(cpu);
    rk_iny(cpu);
  }
  // Character fetch.
  for (;;) {
    RK_BLOCK(0x008424, 5 + 2 + 2 + 2);
    rk_set_a8(cpu, rk_rd8(cpu, rk_ea_absy(cpu, 0x0000)));
    rk_iny(cpu);
    // $FE takes a new VRAM address from the next two bytes and $FF ends the text, so neither can
    // be a character. After the address, 05 FE 80 50 06 FF puts 05 there, 06 at $5080, and stops.
    rk_cmp8(cpu, (uint8_t)cpu->a, 0xFE);
    if (cpu->flag_z) {
      RK_BLOCK(0x00841C, 6 + 5 + 2 + 2);
      rk_ldx(cpu, rk_rd_x(cpu, rk_ea_absy(cpu, 0x0000)));
      bus_write16(cpu, cpu->db, 0x2116, cpu->x);
      rk_iny(cpu);
      rk_iny(cpu);
      continue;
    }
    RK_BLOCK(0x00842C, 2 + 2);
    rk_cmp8(cpu, (uint8_t)cpu->a, 0xFF);
    if (cpu->flag_z) break;
    RK_BLOCK(0x008430, 4 + 2 + 4 + 3);
    // Low byte first, as the write to $2119 steps the address. High byte $23 sets priority and
    // tile bits 8 and 9: character $41 becomes entry $2341.
    bus_write8(cpu, cpu->db, 0x2118, (uint8_t)cpu->a);
    rk_set_a8(cpu, 0x23);
    bus_write8(cpu, cpu->db, 0x2119, (uint8_t)cpu->a);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00843A, 2 + 4);
  // Forced blank ends only now, because the VRAM writes above need it.
  rk_set_a8(cpu, 0x0F);
  bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  for (;;) {
    RK_BLOCK(0x00843F, 3);
  }
}
