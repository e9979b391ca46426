// The resource loader: runs a command list of bank $82 in one of the two
// load contexts (direct pages $0100 and $1F00), or queues the request when
// both are busy. Lists of types 0 and 1 go to the game bridge's native
// fast path first; the loader's own code runs the rest: chains of
// converted blocks, deferred requests, the sound upload, and the lists a
// chain or the queue brings in. $80:B4FA, the per-frame step that finishes
// deferred loads, always runs in the interpreter.
#include "port/bridge/fast_paths.h"
#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"
#include "runtime/host/floor.h"

namespace {

// PEA $827E; PLB; LDA #$0400; STA z:$1E; STA z:$20: DB = $7E with $82 left
// on the stack, and whole-ring chunks.
void chunk_setup(CpuState *cpu) {
  rk_push16(cpu, 0x827E);
  rk_plb(cpu);
  rk_lda(cpu, 0x0400);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadChunkSize));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadChunkLimit));
}
// INX; INX; STX z:$06.
void advance_list(CpuState *cpu) {
  rk_inx(cpu);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
}

// $80:B527 with 16-bit registers: the whole loader.
uint32_t loader_body(CpuState *cpu, const char *name) {
  RK_ENTER_LISTED(name, 0x80B527, 3);
  // The list was performed natively: leave as the loader's RTL would.
  if (gfx_block_list_hook(cpu)) return rk_return(cpu, &rk_f_, 0xB527, 3);
  rk_ldy(cpu, 0x0000);
  RK_BLOCK(0x00B52A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLoadContext0));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00B52F, 2 + 2 + 5 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kLoadContext2));
    if (!cpu->flag_z) {
      // Both contexts busy: the request waits in the queue, or is dropped.
      RK_BLOCK(0x00B536, 2 + 5 + 3 + 2);
      rk_txa(cpu);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kLoadQueueCount));
      rk_cmp_x(cpu, cpu->x, 0x0006);
      if (!cpu->flag_c) {
        RK_BLOCK(0x00B53F, 2 + 2 + 5 + 6);
        rk_inx(cpu);
        rk_inx(cpu);
        rk_stx_at(cpu, rk_ea_abs(cpu, kLoadQueueCount));
        rk_sta_at(cpu, rk_ea_absx(cpu, kLoadQueueCount));
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00B547, 6);
      RK_RTL(0xB547);
    }
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
  }

start:
  // Y = the context's index (0 or 2), X = the list.
  RK_BLOCK(0x00B548, 3 + 4 + 4 + 2 + 6 + 2 + 6 + 4 + 5 + 4 + 2);
  rk_phb(cpu);
  rk_phd(cpu);
  rk_phx(cpu);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_lda_at(cpu, rk_ea_longx(cpu, kContextBaseTable));
  cpu->d = cpu->a;  // TCD
  rk_nz16(cpu, cpu->d);
  rk_lda_at(cpu, rk_ea_longx(cpu, kContextBufferTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadBuffer));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadPosition));
  rk_tax(cpu);

list_start:
  // X = the list's type byte (also a list that follows a converted chain).
  RK_BLOCK(0x00B55B, 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDecSourceLow));
  RK_JSR_RET_WIDTHS(0xB55F, kCallee_80BE68, 0, 0, 3 + 2 + 3 + 4 + 5 + 2);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kListBank);
  rk_pha(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  if (cpu->flag_z) {
    RK_BLOCK(0x00B56D, 3);
    goto type0;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B570, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x80);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto exit_now;
  }
  RK_BLOCK(0x00B574, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B588, 3);
    goto high;
  }
  RK_BLOCK(0x00B576, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x01);
  if (cpu->flag_z) {
    RK_BLOCK(0x00B57A, 3);
    goto type1;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B57D, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x02);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto exit_now;
  }
  // Type 2: the boot-ROM sound upload, which leaves through $00:BB9D.
  RK_BLOCK(0x00B581, 2 + 2 + 5 + 3);
  advance_list(cpu);
  RK_HAND_OVER(0x80C24D);

exit_now:
  RK_BLOCK(0x00B58B, 3);
  RK_JMP_CALLEE(kCallee_80BB9D, 0x80BB9D);  // the common exit

list_end:
  // A list of type 0 or 1 has ended: the queue drains into context 0.
  RK_BLOCK(0x00B58E, 3 + 2 + 3 + 2);
  rk_rep(cpu, 0x30);
  rk_set_a16(cpu, cpu->d);  // TDC
  rk_cmp_m(cpu, cpu->a, kLoadContext0);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto list_exit;
  }
  RK_BLOCK(0x00B596, 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kLoadQueue));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto list_exit;
  }
  RK_BLOCK(0x00B59A, 8 + 8 + 5 + 5 + 5 + 5 + 5 + 5 + 5 + 4 + 3 + 3 + 3);
  rk_dec_at(cpu, rk_ea_dp(cpu, kLoadQueue));
  rk_dec_at(cpu, rk_ea_dp(cpu, kLoadQueue));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadQueue1));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLoadQueue2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadQueue1));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLoadQueue3));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadQueue2));
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadState));
  rk_pld(cpu);
  rk_plb(cpu);
  rk_ldy(cpu, 0x0000);
  rk_branch_taken(cpu);  // BRA to the load start, context 0
  goto start;

list_exit:
  RK_BLOCK(0x00B5B1, 3);
  RK_JMP_CALLEE(kCallee_80BB9D, 0x80BB9D);  // the common exit

type0:
  // Video-memory blocks: the mode byte, state 2 (4 when deferred).
  RK_BLOCK(0x00B5B4, 5 + 4 + 2 + 2 + 2 + 2 + 4 + 2 + 2 + 4);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadMode));
  rk_set_am(cpu, rk_and8(cpu, (uint8_t)cpu->a, 0x01));
  rk_asl_a(cpu);
  rk_set_am(cpu, rk_inc8(cpu, (uint8_t)cpu->a));
  rk_set_am(cpu, rk_inc8(cpu, (uint8_t)cpu->a));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadState));
  advance_list(cpu);
  for (;;) {
    RK_BLOCK(0x00B5C4, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B5C8, 6);
      RK_JSR(0xB5C8, kCallee_80B631);  // set the entry up
    } else {
      rk_branch_taken(cpu);
    }
    // $80:B631 comes back with a 16-bit accumulator, the skip keeps the 8-bit
    // one: REP #$20 reads alike at both widths, so only the index width is checked.
    if (cpu->flag_x & 1) RK_HAND_OVER(0x80B5CB);
    RK_BLOCK(0x00B5CB, 3 + 5 + 2 + 2);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadMode));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      RK_BLOCK(0x00B5D2, 3);
      goto busy;  // deferred: the rest is the per-frame step's
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B5D5, 5 + 4 + 3 + 5 + 5);
    chunk_setup(cpu);
    do {
      RK_BLOCK(0x00B5E0, 8);
      RK_JSL_RET_WIDTHS(0xB5E0, kCallee_80BBA6, 0, 0, 8);
      RK_JSL_RET_WIDTHS(0xB5E4, kCallee_80B7B7, 0, 0, 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kLoadEntryState - 1));
      if (!cpu->flag_n) rk_branch_taken(cpu);
    } while (!cpu->flag_n);
    RK_BLOCK(0x00B5EC, 3 + 4 + 3);
    rk_sep(cpu, 0x20);
    rk_plb(cpu);
    RK_BLOCK(0x00BA94, 6);
    RK_JSR_RET_WIDTHS(0xBA94, kCallee_80BA62, 1, 0, 2);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00BA9C, 3);
      goto list_end;
    }
    RK_BLOCK(0x00BA99, 3);
  }

type1:
  // Work-RAM blocks: the mode byte; the entry set-up sets the state.
  RK_BLOCK(0x00B651, 5 + 4 + 2 + 2 + 5 + 4);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadMode));
  advance_list(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadRow));
  for (;;) {
    RK_BLOCK(0x00B65C, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B660, 6);
      RK_JSR(0xB660, kCallee_80B6EF);
    } else {
      rk_branch_taken(cpu);
    }
    // $80:B6EF comes back with a 16-bit accumulator, the skip keeps the 8-bit
    // one: REP #$20 reads alike at both widths, so only the index width is checked.
    if (cpu->flag_x & 1) RK_HAND_OVER(0x80B663);
    RK_BLOCK(0x00B663, 3 + 5 + 2 + 2);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadMode));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      RK_BLOCK(0x00B66A, 3);
      goto busy;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B66D, 5 + 4 + 3 + 5 + 5);
    chunk_setup(cpu);
    do {
      RK_BLOCK(0x00B678, 8);
      RK_JSL_RET_WIDTHS(0xB678, kCallee_80BBA6, 0, 0, 8);
      RK_JSL_RET_WIDTHS(0xB67C, kCallee_80B969, 0, 0, 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kLoadEntryState - 1));
      if (!cpu->flag_n) rk_branch_taken(cpu);
    } while (!cpu->flag_n);
    RK_BLOCK(0x00B684, 3 + 4 + 3 + 2);
    rk_sep(cpu, 0x20);
    rk_plb(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadMode));
    if (!cpu->flag_n) {
      RK_BLOCK(0x00B68B, 6);
      RK_JSR_RET_WIDTHS(0xB68B, kCallee_80BA76, 1, 0, 2);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        continue;
      }
      RK_BLOCK(0x00B690, 3);
      goto list_end;
    }
    // Destinations from the table at $80:BE83: at most eight entries.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B693, 3 + 3 + 5 + 6 + 3 + 3 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
    rk_rep(cpu, 0x20);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, 0xFFFF);
    rk_sep(cpu, 0x20);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B6AE, 3);
      goto list_end;
    }
    RK_BLOCK(0x00B6A3, 3 + 2 + 2 + 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadRow));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x03));
    rk_sta_at(cpu, rk_ea_dp(cpu, kLoadRow));
    rk_cmp_m(cpu, cpu->a, 0x18);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    RK_BLOCK(0x00B6AE, 3);
    goto list_end;
  }

high:
  // $81-$BF: a deferred request; $C0-$FF: a chain of converted blocks.
  RK_BLOCK(0x00BA9F, 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadMode));
  rk_inx(cpu);
  for (;;) {
    RK_BLOCK(0x00BAA2, 5 + 3 + 3 + 5 + 5 + 5 + 3 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
    rk_rep(cpu, 0x20);
    rk_lda(cpu, 0x000A);
    rk_sta_at(cpu, rk_ea_dp(cpu, kLoadState));
    rk_stz_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadMode));
    rk_set_am(cpu, cpu->flag_m ? rk_and8(cpu, (uint8_t)cpu->a, 0x40) : rk_and16(cpu, cpu->a, 0x0040));
    if (cpu->flag_z) {
      RK_BLOCK(0x00BAB4, 8 + 8 + 3);
      rk_inc_at(cpu, rk_ea_dp(cpu, kLoadState));
      rk_inc_at(cpu, rk_ea_dp(cpu, kLoadState));
      goto busy;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BABB, 6);
    RK_JSR_RET_WIDTHS(0xBABB, kCallee_80BB86, 0, 0, 8 + 5 + 4 + 3 + 5 + 5);
    rk_inc_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
    chunk_setup(cpu);
    do {
      RK_BLOCK(0x00BACB, 8);
      RK_JSL_RET_WIDTHS(0xBACB, kCallee_80BBA6, 0, 0, 8);
      RK_JSL_RET_WIDTHS(0xBACF, kCallee_80B969, 0, 0, 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kLoadEntryState - 1));
      if (!cpu->flag_n) rk_branch_taken(cpu);
    } while (!cpu->flag_n);
    RK_BLOCK(0x00BAD7, 4 + 5 + 5 + 6 + 5 + 3 + 2 + 5 + 8);
    rk_plb(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kLoadState));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));  // the control word W
    rk_sta_at(cpu, rk_ea_dp(cpu, kLoadControl));
    rk_set_am(cpu, cpu->flag_m ? rk_and8(cpu, (uint8_t)cpu->a, 0xFF) : rk_and16(cpu, cpu->a, 0x7FFF));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadMode));
    RK_JSL_RET_WIDTHS(0xBAE7, kCallee_80947E, 0, 0, 5 + 2 + 2 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kLoadPosition));
    rk_set_am(cpu, rk_inc16(cpu, cpu->a));
    rk_set_am(cpu, rk_inc16(cpu, cpu->a));
    rk_tax(cpu);
    rk_bit_at(cpu, rk_ea_dp(cpu, kLoadControl));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      continue;  // the next entry
    }
    RK_BLOCK(0x00BAF4, 3);
    goto list_start;  // the next list follows W
  }

busy:
  // $00:BBA1: the context stays busy; back to the caller.
  RK_BLOCK(0x00BBA1, 3 + 5 + 4);
  rk_rep(cpu, 0x30);
  rk_pld(cpu);
  rk_plb(cpu);
  RK_RTL(0xBBA5);
}

// $80:B527 with 8-bit index registers: the fast path, LDY #$00, then the
// interpreter.
uint32_t loader_narrow(CpuState *cpu, const char *name) {
  RK_ENTER_LISTED(name, 0x80B527, 2);
  if (gfx_block_list_hook(cpu)) return rk_return(cpu, &rk_f_, 0xB527, 3);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x80B529);
}

// $00:BB9D: the common exit (the context idle) and the busy return.
uint32_t common_exit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00BB9D, 3 + 5);
  rk_rep(cpu, 0x30);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadState));
  RK_BLOCK(0x00BBA1, 3 + 5 + 4);
  rk_rep(cpu, 0x30);
  rk_pld(cpu);
  rk_plb(cpu);
  RK_RTL(0xBBA5);
}

// $80:B4FA: the routine entry, then the whole step in the interpreter
// with this frame's entry S and kind.
uint32_t deferred_step(CpuState *cpu, const char *name) {
  RkFrame rk_f_;
  uint32_t rk_code_ = 0;
  if (rk_prologue(cpu, &rk_f_, name, 0x00B4FA, &rk_code_)) return rk_code_;
  recomp_leave();
  return bridge_scoped(cpu, 0x80B4FA, 0xB4FA, rk_f_.entry_s, rk_f_.entry_kind == 2 ? 2 : 3);
}
}  // namespace

// $80:B527: load the resource list at $82:X.
RECOMP_ROUTINE(CODE_80B527_M0X0) { return loader_body(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B527_M1X1) { return loader_narrow(cpu, __func__); }

// $00:BB9D: end a load: the context idle, the caller's D and DB back.
RECOMP_ROUTINE(bank_00_BB9D_M0X0) { return common_exit(cpu, __func__); }
RECOMP_ROUTINE(bank_00_BB9D_M1X0) { return common_exit(cpu, __func__); }

// $00:BA62: the next entry of a video-memory list (carry set: the end).
RECOMP_ROUTINE(bank_00_BA62_M1X0) {
  RK_ENTER(0x00BA62, 4 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
  rk_bit_at(cpu, rk_ea_dp(cpu, kLoadLinkByte));
  if (cpu->flag_v) {
    // The finished entry carries a link: the list goes on there.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00BA87, 3 + 5 + 5 + 5 + 3 + 2 + 6);
    rk_rep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dp(cpu, kLoadLinkFlags));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kLoadPosition));
    rk_sep(cpu, 0x20);
    rk_clc(cpu);
    RK_RTS(0xBA93);
  }
  RK_BLOCK(0x00BA6A, 3 + 4 + 2 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadLinkByte));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_m(cpu, cpu->a, 0xFF);
  RK_RTS(0xBA71);
}

// $00:BA76: the next entry of a work-RAM list (carry set: the end).
RECOMP_ROUTINE(bank_00_BA76_M1X0) {
  RK_ENTER(0x00BA76, 4 + 3 + 4 + 4 + 5 + 3 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
  rk_rep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadEntryState));
  rk_stz_at(cpu, rk_ea_dp(cpu, kLoadLinkFlags));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_m(cpu, cpu->a, 0xFFFF);
  rk_sep(cpu, 0x20);
  RK_RTS(0xBA86);
}

// $00:BB86: a converted entry's block, decompressed to $7E:C000.
RECOMP_ROUTINE(bank_00_BB86_M0X0) {
  RK_ENTER(0x00BB86, 3 + 4 + 3 + 4 + 4 + 6);
  rk_lda(cpu, 0x7E00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadDestHigh));
  rk_lda(cpu, 0xC000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadDest));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kLoadPosition));
  RK_JSR_RET_WIDTHS(0xBB92, kCallee_80B76D, 0, 0, 3 + 4 + 6);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLoadChunkSize));
  RK_RTS(0xBB9A);
}

// $80:B4FA: the per-frame step of deferred loads, always interpreted.
RECOMP_ROUTINE(CODE_80B4FA_M0X0) { return deferred_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B4FA_M1X1) { return deferred_step(cpu, __func__); }
