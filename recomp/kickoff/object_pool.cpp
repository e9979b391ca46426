// The object pool: 47 records of 64 bytes in low work RAM that the screen
// objects take as their direct page. The records in use form one circular,
// doubly linked list from the root at $1400 in depth-first order (each record
// followed by its descendants, one level deeper); the free records form a
// singly linked list through the same next-record word. A take links the new
// record after its creator (first child) or after the creator's last
// descendant (last child); a give-back splices a whole run out at once.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_pool.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace kickoff_pool;

// LSR A five times: a record address as its one-byte previous index.
void record_index(CpuState *cpu) {
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
}

// LDA $3E; STA $003E,X; STX $3E; TCD; LDA $3C; STA $003C,X; TXA; LSR A x5;
// SEP #$20; STA $3C: the new record X goes in after D, whose old successor
// (left in D) takes X's index as its previous record.
void link_after_d(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecNext));
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecNext));
  rk_stx_at(cpu, rk_ea_dp(cpu, kRecNext));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecPrev));
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecPrev));
  rk_txa(cpu);
  record_index(cpu);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecPrev));
}

}  // namespace

// The tail of both takes from $A4:D4D5 on: the new record X gets the
// creator's depth + 1, the step address (Y) and bank (pulled), the creator D
// as parent and zero in +$30 and +$00; Y comes back and the carry is clear.
#define TAKE_FINISH_RTL()                                              \
  do {                                                                 \
    RK_BLOCK(0x24D4D5, 4 + 2 + 5 + 3 + 2 + 5 + 5 + 5 + 2 + 5 + 3 + 5 + 5 + 5 + 2); \
    rk_lda_at(cpu, rk_ea_dp(cpu, kRecDepth));                          \
    rk_inc_a(cpu);                                                     \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecDepth));                        \
    rk_rep(cpu, 0x20);                                                 \
    rk_tya(cpu);                                                       \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecStep));                         \
    rk_pla(cpu);                                                       \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecStepBank));                     \
    rk_tdc(cpu);                                                       \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecParent));                       \
    rk_lda(cpu, 0x0000);                                               \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecField30));                      \
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecField00));                      \
    rk_ply(cpu);                                                       \
    rk_clc(cpu);                                                       \
    RK_RTL(0xD4F4);                                                    \
  } while (0)

// $A4:D3F3: the reset's prelude clears both HDMA masks and loads 1; the rest
// of the routine is the cartridge's.
RECOMP_ROUTINE(CODE_A4D3F3_M1X1) {
  RK_ENTER(0x24D3F3, 8);
  RK_JSL_RET(0xD3F3, kCallee_808EAE, 2);
  rk_lda(cpu, 0x0001);
  RK_HAND_OVER(0xA4D3F9);
}

namespace {

// $A4:D405 body: rebuilds the pool and creates the three first objects,
// keeping $1408 and the runner's next-record word as they were.
uint32_t pool_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D405, 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
  rk_pha(cpu);
  RK_JSL_RET(0xD409, kCallee_A4D3F3, 5 + 5);
  rk_stz_at(cpu, rk_ea_dp(cpu, kResetCleared54));
  rk_stz_at(cpu, rk_ea_dp(cpu, kResetCleared50));
  // The fill block leaves 16-bit registers; the bytes after it are read so.
  RK_JSL_RET_WIDTHS(0xD411, kCallee_8088F1, 0, 0, 5 + 5);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
  RK_JSR_RET(0xD419, kCallee_A4D47E, 4 + 3 + 2 + 4 + 10 + 3 + 4 + 3 + 4 + 4 + 3 + 4 + 4 + 4 + 5 + 4 + 3 + 3);
  rk_phd(cpu);
  rk_lda(cpu, kPoolRoot);
  rk_tcd(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecNext));
  record_index(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecPrev));
  rk_lda(cpu, kRootStep);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecStep));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecCont));
  rk_lda(cpu, kRootStepBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecStepBank));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecContBank));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kRootCursorPtr));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_pha(cpu);
  rk_lda(cpu, kFirstStep);
  rk_ldx(cpu, kFirstStepBank);
  RK_JSL_RET(0xD447, kCallee_A4D4A3, 3 + 3);
  rk_lda(cpu, kSecondStep);
  rk_ldx(cpu, kSecondStepBank);
  RK_JSL_RET(0xD451, kCallee_A4D4A3, 3 + 3);
  rk_lda(cpu, kThirdStep);
  rk_ldx(cpu, kThirdStepBank);
  RK_JSL_RET(0xD45B, kCallee_A4D4A3, 5 + 6 + 5 + 6);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_pld(cpu);
  RK_RTL(0xD464);
}

// $A4:D465 body: zero into the object fields +$00-+$10, +$32, +$12 and +$1E
// (bytes with an 8-bit accumulator).
uint32_t field_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D465, 12 * 5 + 6);
  static const uint8_t kFields[] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x32, 0x12, 0x1E};
  for (uint8_t f : kFields) rk_stz_at(cpu, rk_ea_dp(cpu, f));
  RK_RTL(0xD47D);
}

// $A4:D47E body (near call): the free list in table order, entry 47 read as
// the last record's link and replaced by the end mark; nothing in use.
uint32_t pool_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D47E, 4 + 3);
  rk_phd(cpu);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0xA4D481);
  RK_BLOCK(0x24D482, 5 + 5);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  do {
    RK_BLOCK(0x24D488, 2 + 2 + 2 + 5 + 4 + 4 + 4 + 3 + 3);
    rk_tcd(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kRecordTable));
    rk_sta_at(cpu, rk_ea_dp(cpu, kRecNext));
    rk_stz_at(cpu, rk_ea_dp(cpu, kRecStep));
    rk_stz_at(cpu, rk_ea_dp(cpu, kRecStepBank));
    rk_cmp_x(cpu, cpu->y, kRecordTableEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x24D499, 3 + 4 + 5 + 5 + 6);
  rk_lda(cpu, kPoolEnd);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecNext));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPoolInUse));
  rk_pld(cpu);
  RK_RTS(0xD4A2);
}

// $A4:D4A3 body: takes the free-list head as the creator's first child (A =
// step address, X = its bank, D = creator); the runner's next record becomes
// the new one. Empty pool: carry set and X = the spare record.
uint32_t take_first_child(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D4A3, 3 + 2 + 5 + 2);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24D4F5, 3 + 4 + 2 + 6);
    rk_ldx(cpu, kPoolSpareRecord);
    if (cpu->flag_x) {
      // LDX #$40, then the high byte and the return read as ORA $6B387A,
      // and on into the 8-bit bytes of the last-child take.
      rk_ora_at(cpu, rk_ea_long(0x6B387A));
      RK_JMP_CALLEE(kCallee_A4D4FB, 0xA4D4FB);
    }
    rk_ply(cpu);
    rk_sec(cpu);
    RK_RTL(0xD4FA);
  }
  RK_BLOCK(0x24D4AA, 4 + 8 + 5 + 6 + 2 + 5 + 5 + 4 + 4 + 6 + 4 + 2 + 4 + 6 + 2 + 10 + 3 + 3 + 5);
  rk_phx(cpu);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPoolInUse));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPoolCursorPtr));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000000));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRecNext));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  rk_phd(cpu);
  link_after_d(cpu);
  rk_pld(cpu);
  TAKE_FINISH_RTL();
}

// $A4:D597 body: gives every descendant of D back (each cleared, its step
// zeroed), splices the run out onto the free list and points the runner's
// next-record word after it.
uint32_t give_back_descendants(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D597, 4 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecDepth));
  rk_pha(cpu);
  for (;;) {
    RK_BLOCK(0x24D59A, 3 + 4 + 4 + 4 + 3 + 2);
    rk_sep(cpu, 0x20);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kRecNext));
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_cmp_at(cpu, rk_ea_absy(cpu, kRecDepth));
    rk_rep(cpu, 0x20);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x24D5A7, 4 + 4);
    rk_phy(cpu);
    rk_phd(cpu);
    do {
      RK_BLOCK(0x24D5A9, 2 + 2 + 8);
      rk_tya(cpu);
      rk_tcd(cpu);
      rk_dec_at(cpu, rk_ea_abs(cpu, kPoolInUse));
      RK_JSL_RET(0xD5AE, kCallee_A4D465, 4 + 4 + 3 + 4 + 4 + 4 + 3 + 2);
      rk_stz_at(cpu, rk_ea_dp(cpu, kRecStep));
      rk_stz_at(cpu, rk_ea_dp(cpu, kRecStepBank));
      rk_sep(cpu, 0x20);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kRecNext));
      rk_lda_at(cpu, rk_ea_sr(cpu, 5));
      rk_cmp_at(cpu, rk_ea_absy(cpu, kRecDepth));
      rk_rep(cpu, 0x20);
      if (!cpu->flag_c) rk_branch_taken(cpu);
    } while (!cpu->flag_c);
    RK_BLOCK(0x24D5C3, 2 + 5 + 4 + 4 + 3 + 5 + 5 + 3 + 5 + 4 + 5 + 6 + 5 + 6 + 5 + 2 + 6 + 3);
    rk_tdc(cpu);
    rk_pld(cpu);
    rk_pha(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kRecNext));
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absx(cpu, kRecPrev));
    rk_sta_at(cpu, rk_ea_absy(cpu, kRecPrev));
    rk_rep(cpu, 0x20);
    rk_plx(cpu);
    rk_sty_at(cpu, rk_ea_dp(cpu, kRecNext));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecNext));
    rk_pla(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPoolCursorPtr));
    rk_tya(cpu);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x000000));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24D5E9, 5 + 6);
  rk_pla(cpu);
  RK_RTL(0xD5EA);
}

// $A4:D5EF body: clears the object's fields; while its successor is deeper
// it waits on the step $A4:D5F3, else it leaves the list and heads the free
// list.
uint32_t end_object(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D5EF, 8);
  RK_JSL_RET(0xD5EF, kCallee_A4D465, 4 + 3 + 4 + 4 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kRecNext));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecDepth));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kRecDepth));
  rk_rep(cpu, 0x20);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24D600, 3 + 4 + 3 + 4 + 6);
    rk_lda(cpu, kEndWaitStep);
    rk_sta_at(cpu, rk_ea_dp(cpu, kRecStep));
    rk_lda(cpu, kEndWaitStepBank);
    rk_sta_at(cpu, rk_ea_dp(cpu, kRecStepBank));
    RK_RTL(0xD60A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24D60B, 4 + 3 + 3 + 4 + 3 + 10 + 2 + 2 + 5 + 4 + 4 + 5 + 4 + 2 + 5 + 8 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecPrev));
  rk_and_imm(cpu, 0x00FF);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecPrev));
  rk_rep(cpu, 0x20);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kRecNext));
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecStep));
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecStepBank));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecNext));
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  rk_dec_at(cpu, rk_ea_abs(cpu, kPoolInUse));
  RK_RTL(0xD631);
}

}  // namespace

// $A4:D405: rebuilds the pool and creates the three first objects, keeping
// $1408 and the runner's next-record word as they were (16-bit registers).
RECOMP_ROUTINE(CODE_A4D405_M0X0) { return pool_reset(cpu, __func__); }
// With an 8-bit accumulator one byte of $1408 is pushed and a word pulled
// after the fill: the return address is read one byte higher.
// $A4:D405 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4D405_M1X1) { return pool_reset(cpu, __func__); }

// $A4:D465: zero into the object fields +$00-+$10, +$32, +$12 and +$1E (bytes
// with an 8-bit accumulator).
RECOMP_ROUTINE(CODE_A4D465_M0X1) { return field_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4D465_M1X1) { return field_clear(cpu, __func__); }

// $A4:D47E: the free list in table order, entry 47 read as the last record's
// link and replaced by the end mark (16-bit registers).
RECOMP_ROUTINE(bank_24_D47E_M0X0) { return pool_build(cpu, __func__); }
// Pushes D, loads Y with the 8-bit 0 and hands over at $A4:D481.
// $A4:D47E with 8-bit registers.
RECOMP_ROUTINE(bank_24_D47E_M1X1) { return pool_build(cpu, __func__); }

// $A4:D4A3: takes the free-list head as the creator's first child (A = step
// address, X = its bank, D = creator) (16-bit registers).
RECOMP_ROUTINE(CODE_A4D4A3_M0X0) { return take_first_child(cpu, __func__); }
// With 8-bit registers X and Y are pushed as bytes and the bank is pulled
// as a word: the return address is read one byte higher.
// $A4:D4A3 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4D4A3_M1X1) { return take_first_child(cpu, __func__); }

// $A4:D4FB (8-bit registers at entry): takes the free-list head as the
// creator's last child, linked after the creator's last descendant; the
// runner's next record moves to it only when it stood at the root or at
// that last descendant.
RECOMP_ROUTINE(CODE_A4D4FB_M1X1) {
  RK_ENTER(0x24D4FB, 3 + 2 + 4 + 2);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    // LDX #$40, then ORA $6B387A over the pull, the SEC and the RTL, and on
    // into $A4:D564.
    RK_BLOCK(0x24D55E, 2 + 5);
    rk_ldx(cpu, kPoolSpareRecord);
    rk_ora_at(cpu, rk_ea_long(0x6B387A));
    RK_JMP_CALLEE(kCallee_A4D564, 0xA4D564);
  }
  RK_BLOCK(0x24D502, 3 + 6 + 4 + 2 + 4 + 4 + 4 + 3 + 6);
  rk_phx(cpu);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPoolInUse));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRecNext));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolFreeHead));
  rk_phd(cpu);
  rk_phx(cpu);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kRecDepth)));  // PEI ($3D)
  for (;;) {
    RK_BLOCK(0x24D514, 3 + 3 + 4 + 4 + 3 + 2);
    rk_sep(cpu, 0x20);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kRecNext));
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_cmp_at(cpu, rk_ea_absx(cpu, kRecDepth));
    rk_rep(cpu, 0x20);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x24D521, 2 + 2 + 3);
    rk_txa(cpu);
    rk_tcd(cpu);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24D525, 4 + 5 + 6 + 3 + 2);
  rk_plx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPoolCursorPtr));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x000000));
  rk_cmp_m(cpu, cpu->a, kPoolRoot);
  bool store = cpu->flag_z;
  if (store) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24D532, 2 + 5 + 2);
    rk_tdc(cpu);
    rk_cmp_at(cpu, rk_ea_sr(cpu, 3));
    store = cpu->flag_z;
    if (!store) rk_branch_taken(cpu);
  }
  if (store) {
    RK_BLOCK(0x24D537, 5 + 5 + 6);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPoolCursorPtr));
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x000000));
  }
  RK_BLOCK(0x24D540, 4 + 4 + 5 + 6 + 5 + 2 + 5 + 6 + 2 + 10 + 3 + 4 + 5 + 5 + 3);
  rk_plx(cpu);
  rk_phd(cpu);
  link_after_d(cpu);
  rk_pld(cpu);
  rk_pld(cpu);
  TAKE_FINISH_RTL();  // JMP $D4D5
}

// $A4:D564 (8-bit registers): pushes A and X as bytes and loads X with $A4;
// the rest of the routine is the cartridge's.
RECOMP_ROUTINE(CODE_A4D564_M1X1) {
  RK_ENTER(0x24D564, 3 + 3 + 2);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_ldx(cpu, 0x00A4);
  RK_HAND_OVER(0xA4D568);
}

// $A4:D580, reached only from an 8-bit decode of $A4:A885 by a near call:
// compare, exchange the carry and the emulation flag, push the word at
// $A4, store the stack bytes into +$34/+$32 of X, and a long return.
RECOMP_ROUTINE(bank_24_D580_M1X1) {
  RK_ENTER(0x24D580, 4 + 2 + 6 + 4 + 5 + 4 + 5 + 6);
  rk_cmp_at(cpu, rk_ea_dpx(cpu, 0x22));
  rk_xce(cpu);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0xA4)));  // PEI ($A4)
  rk_lda_at(cpu, rk_ea_sr(cpu, 0));
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecContBank));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kRecCont));
  RK_RTL(0xD58E);
}

// With an 8-bit accumulator only one byte of the depth is pushed and a word
// is pulled at the end: the return address is read one byte higher.
// $A4:D597 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4D597_M1X1) { return give_back_descendants(cpu, __func__); }

// $A4:D5EB: the descendants go back, then the object itself ($A4:D5EF).
RECOMP_ROUTINE(CODE_A4D5EB_M1X1) {
  RK_ENTER(0x24D5EB, 8);
  RK_JSL(0xD5EB, kCallee_A4D597);
  RK_JMP_CALLEE(kCallee_A4D5EF, 0xA4D5EF);
}

// $A4:D5EF: clears the object's fields (8-bit registers).
RECOMP_ROUTINE(CODE_A4D5EF_M1X1) { return end_object(cpu, __func__); }

// $A4:D632 (8-bit registers): parks the object with a frame count (A) and a
// continuation (Y) in the bank of its step; with 8-bit registers the bytes
// that set its step read as LDA #$45, DEC $85,X, SEC, LDA #$A4 and the
// interpreter goes on.
RECOMP_ROUTINE(CODE_A4D632_M1X1) {
  RK_ENTER(0x24D632, 3 + 3 + 3 + 3 + 2 + 6 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecFrames));
  rk_sty_at(cpu, rk_ea_dp(cpu, kRecCont));
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecStepBank));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecContBank));
  rk_lda(cpu, (uint8_t)kParkStep);
  rk_dec_at(cpu, rk_ea_dpx(cpu, 0x85));
  rk_sec(cpu);
  rk_lda(cpu, kEndWaitStepBank);
  RK_HAND_OVER(0xA4D641);
}
