// The display-list set-ups: before the builder expands the objects, one of
// them lists the records to draw from $1D40 upward (each cell's sort key
// $60 above it) and the Shell sort orders the cells by key, the greatest
// first, so that nearer objects take the earlier sprite entries.
#include "recomp/common/kit_extra.h"
#include "recomp/sprites/sprites.h"
#include "recomp/sprites/sprites_wram.h"

namespace {

// STA $0000,X; LDA key; STA $0060,X; INX; INX: one cell and its key (A = the record).
void list_cell(CpuState *cpu, uint8_t key) {
  rk_sta_at(cpu, rk_ea_absx(cpu, kDisplayList - kDisplayList));
  rk_lda_at(cpu, rk_ea_dp(cpu, key));
  rk_sta_at(cpu, rk_ea_absx(cpu, kDisplayKeyOffset));
  rk_inx(cpu);
  rk_inx(cpu);
}

// CLC; ADC #step; TCD; CMP #end: the next record of a group (A = D).
void next_record(CpuState *cpu, uint16_t step, uint16_t end) {
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, step));
  rk_tcd(cpu);
  rk_cmp_m(cpu, cpu->a, end);
}

// LDA cell,X; PHA; LDA cell,Y; STA cell,X; PLA; STA cell,Y: one exchange.
void swap_words(CpuState *cpu, uint16_t at) {
  rk_lda_at(cpu, rk_ea_absx(cpu, at));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, at));
  rk_sta_at(cpu, rk_ea_absx(cpu, at));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, at));
}

// $80:9A9E: the 47 fixed slots ($0400-$0BC0 by $40, $0C00-$1100 by $100,
// $1A00-$1C00 by $40) in address order, sorted when the word $54 is set,
// then the record $1C40 unsorted and the end cell $0000 at $1DA0.
uint32_t fixed_slots(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009A9E, 3 + 2 + 3);
  rk_lda(cpu, 0x0400);
  rk_tcd(cpu);
  rk_ldx(cpu, kDisplayList);
  static const struct {
    uint16_t site, step, end;
  } kGroups[] = {{0x9AA5, 0x0040, 0x0C00}, {0x9ABA, 0x0100, 0x1200}, {0x9AD3, 0x0040, 0x1C40}};
  for (const auto &g : kGroups) {
    if (g.site == 0x9AD3) {
      RK_BLOCK(0x009ACF, 3 + 2);
      rk_lda(cpu, 0x1A00);
      rk_tcd(cpu);
    }
    for (;;) {
      RK_BLOCK(g.site, 6 + 4 + 6 + 2 + 2 + 2 + 2 + 3 + 2 + 3 + 2);
      list_cell(cpu, kRecordDpKey);
      rk_tdc(cpu);
      next_record(cpu, g.step, g.end);
      if (cpu->flag_c) break;  // BCC
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x009AE8, 3 + 2 + 4 + 2);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSortDpSwitch));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x009AFA, 3 + 5 + 5 + 6);
    rk_lda(cpu, kDisplayListTailRecord);
    rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayListLastFixed));
    rk_stz_at(cpu, rk_ea_abs(cpu, kDisplayListKeys));
    RK_RTS(0x9B03);
  }
  RK_BLOCK(0x009AF0, 6);
  RK_JSR_RET(0x9AF0, kCallee_809B86, 3 + 5 + 6);
  rk_lda(cpu, kDisplayListTailRecord);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayListLastFixed));
  RK_RTS(0x9AF9);
}

// $80:9A9E entered with 8-bit registers: the bytes read as LDA #$00;
// TSB $5B; LDX #$40; ORA $009D,X, then the interpreter goes on at $9AA7.
uint32_t fixed_slots_8bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009A9E, 2 + 5 + 2 + 4);
  rk_lda(cpu, 0x00);
  RkEa flags = rk_ea_dp(cpu, 0x5B);
  rk_wr8(cpu, flags, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, flags)));
  rk_ldx(cpu, 0x40);
  rk_ora_at(cpu, rk_ea_absx(cpu, 0x009D));
  RK_HAND_OVER(0x809AA7);
}

}  // namespace

// Long entry to the fixed-slot list that keeps the caller's direct page.
// $80:9A98 with 8-bit registers.
RECOMP_ROUTINE(CODE_809A98_M1X1) {
  RK_ENTER(0x009A98, 4 + 6);
  rk_phd(cpu);
  RK_JSR_RET(0x9A99, kCallee_809A9E, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0x9A9D);
}

// Lists the 47 fixed object slots and the record $1C40 (screen-object layout).
// $80:9A9E.
RECOMP_ROUTINE(bank_00_9A9E_M0X0) { return fixed_slots(cpu, __func__); }
RECOMP_ROUTINE(bank_00_9A9E_M1X1) { return fixed_slots_8bit(cpu, __func__); }

// Lists the match objects (the 23 object pages and the sub-objects of the
// pages $0400-$0C00) whose word +$1E is zero, then sorts them.
// $80:9B04 with 16-bit registers.
RECOMP_ROUTINE(bank_00_9B04_M0X0) {
  RK_ENTER(0x009B04, 3 + 2 + 3);
  rk_lda(cpu, 0x0400);
  rk_tcd(cpu);
  rk_ldx(cpu, kDisplayList);
  // The pages $0400-$1A00 (A = D throughout).
  do {
    RK_BLOCK(0x009B0B, 4 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kRecordDpHidden));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x009B0F, 6 + 4 + 6 + 2 + 2 + 2);
      list_cell(cpu, kRecordDpKey);
      rk_tdc(cpu);
    }
    RK_BLOCK(0x009B1A, 2 + 3 + 2 + 3 + 2);
    next_record(cpu, 0x0100, 0x1B00);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  // The sub-objects at page + $A0 of the pages $0400-$0700.
  RK_BLOCK(0x009B24, 3 + 2);
  rk_lda(cpu, 0x0400);
  rk_tcd(cpu);
  do {
    RK_BLOCK(0x009B28, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageDpSubAHidden));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x009B2C, 2 + 2 + 3 + 6 + 4 + 6 + 2 + 2);
      rk_tdc(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageDpSubA));
      list_cell(cpu, kPageDpSubAKey);
    }
    RK_BLOCK(0x009B3B, 2 + 2 + 3 + 2 + 3 + 2);
    rk_tdc(cpu);
    next_record(cpu, 0x0100, 0x0800);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  // The two sub-objects of the pages $0800-$0C00, each when present (A = D).
  RK_BLOCK(0x009B46, 3 + 2);
  rk_lda(cpu, 0x0800);
  rk_tcd(cpu);
  do {
    static const struct {
      uint16_t test, on, add;
      uint8_t sub, hidden, key;
    } kSubs[] = {{0x9B4A, 0x9B4E, 0x9B52, kPageDpSubA, kPageDpSubAHidden, kPageDpSubAKey},
                 {0x9B61, 0x9B65, 0x9B69, kPageDpSubB, kPageDpSubBHidden, kPageDpSubBKey}};
    for (const auto &s : kSubs) {
      RK_BLOCK(s.test, 4 + 2);
      rk_ldy_at(cpu, rk_ea_dp(cpu, s.sub));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(s.on, 4 + 2);
      rk_ldy_at(cpu, rk_ea_dp(cpu, s.hidden));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(s.add, 2 + 3 + 6 + 4 + 6 + 2 + 2 + 2);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, s.sub));
      list_cell(cpu, s.key);
      rk_tdc(cpu);
    }
    RK_BLOCK(0x009B78, 2 + 3 + 2 + 3 + 2);
    next_record(cpu, 0x0100, 0x0D00);
  } while (!cpu->flag_c && (rk_branch_taken(cpu), true));
  RK_BLOCK(0x009B82, 3 + 2);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JMP(bank_00_9B86_M0X0);  // runs on into the sort
}

// Sorts the display list by key, the greatest first: a Shell sort with the
// gaps 8, 4, 2 and 1 cells, entered at the first gap the count allows; a
// cell and a partner one gap further on change places when the cell's key
// minus the partner's has bit 15 set. X = the cell after the last one.
// $80:9B86 with 16-bit registers.
RECOMP_ROUTINE(bank_00_9B86_M0X0) {
  RK_ENTER(0x009B86, 6 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_absx(cpu, kDisplayList - kDisplayList));
  rk_stx_at(cpu, rk_ea_dp(cpu, kSortDpEnd));
  rk_cmp_x(cpu, cpu->x, kDisplayList + 4);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    // The first gap, in bytes, by the cell count.
    static const struct {
      uint16_t site, gap, from;
    } kFirst[] = {
        {0x9B90, 0x10, kDisplayList + 0x12}, {0x9B98, 0x08, kDisplayList + 0x0A}, {0x9BA0, 0x04, kDisplayList + 0x06}};
    bool chosen = false;
    for (const auto &f : kFirst) {
      RK_BLOCK(f.site, 3 + 3 + 2);
      rk_lda(cpu, f.gap);
      rk_cmp_x(cpu, cpu->x, f.from);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        chosen = true;
        break;
      }
    }
    if (!chosen) {
      RK_BLOCK(0x009BA8, 3);
      rk_lda(cpu, 0x0002);
    }
    do {
      RK_BLOCK(0x009BAB, 4 + 4 + 2 + 5 + 4 + 3);
      rk_pha(cpu);
      rk_lda_at(cpu, rk_ea_dp(cpu, kSortDpEnd));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_sr(cpu, 1))));
      rk_sta_at(cpu, rk_ea_dp(cpu, kSortDpLimit));
      rk_ldx(cpu, kDisplayList);
      for (;;) {
        RK_BLOCK(0x009BB6, 4 + 2);
        rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kSortDpLimit)));
        if (cpu->flag_c) {
          rk_branch_taken(cpu);
          break;
        }
        RK_BLOCK(0x009BBA, 4 + 2);
        rk_stx_at(cpu, rk_ea_dp(cpu, kSortDpCell));
        rk_txa(cpu);
        for (;;) {
          RK_BLOCK(0x009BBD, 2 + 5 + 2 + 5 + 2 + 5 + 2);
          rk_clc(cpu);
          rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_sr(cpu, 1))));
          rk_tay(cpu);
          rk_lda_at(cpu, rk_ea_absx(cpu, kDisplayKeyOffset));
          rk_sec(cpu);
          rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, kDisplayKeyOffset))));
          if (!cpu->flag_n) {
            rk_branch_taken(cpu);
            break;
          }
          RK_BLOCK(0x009BCA, 31 + 31 + 2 + 2 + 5 + 2 + 2 + 3 + 2);
          swap_words(cpu, kDisplayKeyOffset);
          swap_words(cpu, kDisplayList - kDisplayList);
          rk_txa(cpu);
          rk_sec(cpu);
          rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_sr(cpu, 1))));
          rk_tax(cpu);
          rk_sec(cpu);
          rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kDisplayList));
          if (cpu->flag_n) {
            rk_branch_taken(cpu);
            break;
          }
          RK_BLOCK(0x009BF1, 2 + 3);
          rk_txa(cpu);
          rk_branch_taken(cpu);
        }
        RK_BLOCK(0x009BF4, 4 + 2 + 2 + 3);
        rk_ldx_at(cpu, rk_ea_dp(cpu, kSortDpCell));
        rk_inx(cpu);
        rk_inx(cpu);
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x009BFA, 5 + 2 + 3 + 2);
      rk_pla(cpu);
      rk_lsr_a(cpu);
      rk_cmp_m(cpu, cpu->a, 0x0002);
    } while (cpu->flag_c && (rk_branch_taken(cpu), true));
  }
  RK_BLOCK(0x009C01, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kDisplayListKeys));
  RK_RTS(0x9C04);
}

// Long entry to the sort (the match set-up of bank $83 calls it).
// $80:9C73 with 16-bit registers.
RECOMP_ROUTINE(bank_00_9C73_M0X0) {
  RK_ENTER(0x009C73, 6);
  RK_JSR_RET(0x9C73, kCallee_809B86, 6);
  RK_RTL(0x9C76);
}
