// Runtime diagnostics that stay silent unless an ORVIK_ variable asks for
// them: the call write log (ORVIK_WLOG), the address write log
// (ORVIK_WLOG_ADDR), the NMI busy-word watch (ORVIK_NMI_BUSY_WATCH), the
// stack tripwire (ORVIK_STACK_TRIPWIRE), plus the always-on record of
// interpreter hand-overs abandoned at the step cap. The call-stack dump and
// the stack-balance auditor live with the routine contract (recomp.h).
//
// Every switch is read once per process. Only the two write logs write
// files; everything else goes to standard error.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Registers the bus write observers and the call-frame observers. Called
// once at start-up.
void diag_install(void);
// True while the bus's write observers are the ones diag_install set and no
// switch gives them anything to do (each switch read as the observers read
// it): a write that skips them then changes nothing. The interpreter floor
// asks before it writes WRAM directly.
bool diag_write_observers_idle(void);
// Frame start (the frame runner): a logged call left open by an abandoned
// frame is closed and the call write log disarmed.
void diag_frame_reset(void);

// Where the interpreter floor keeps the address of the instruction it last
// fetched (null: reads as 0). Used by the state columns and the watch lines.
// The file ORVIK_WLOG or ORVIK_WLOG_ADDR names, as its reader opens it
// (read once, its lines said then); null when none.
const char *diag_output_file(const char *variable);
// That log's line when it is not opened at `path`, for the reason `why`.
void diag_say_output_refused(const char *variable, const char *path, const char *why);

void diag_set_interp_pc_source(const uint32_t *pc);
uint32_t diag_interp_pc(void);  // masked to 24 bits

// ---- Call write log ----------------------------------------------------------
// Opens a logged call named `name` with a snapshot of g_cpu (the first call
// of the process opens the ORVIK_WLOG file). Writes made while the call is
// open are listed under a "# CALL" header, printed only once something is
// written.
void wlog_call(const char *name);
// Closes the open call; a call that wrote something gets its "# EXIT" line
// and counts against ORVIK_WLOG_MAXCALLS.
void wlog_exit(void);

// ---- Address write log -------------------------------------------------------
// One line per write whose 16-bit address lies in the ORVIK_WLOG_ADDR range.
void wlog_addr(uint8_t bank, uint16_t addr, uint16_t value, int width);

// ---- NMI busy watch ----------------------------------------------------------
// Reports writes that reach the vertical-blank busy word at $003C.
void nmi_busy_watch(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value, int width);

// ---- Abandoned hand-overs ----------------------------------------------------
// A scoped hand-over that hit the step cap: records the site (first hit
// reported once) and repairs S to entry_s + frame_size. Always returns 0.
int32_t abandon_balanced(CpuState *cpu, uint32_t site, uint16_t entry_s, uint32_t frame_size);

struct AbandonSite {
  uint32_t site;  // 24-bit call site
  uint64_t hits;
  int32_t first_frame;
  int32_t last_frame;
  uint32_t frame_size;
};
// Abandons counted so far, and new sites dropped because the table was full.
uint64_t diag_abandon_count(void);
uint64_t diag_abandon_overflow(void);
// Copies the record of a site into *out; false when the site is not recorded.
bool diag_abandon_find(uint32_t site, AbandonSite *out);

// Tests only: closes the log files, forgets every cached switch and clears
// the counters and the abandon table.
void diag_reset_for_tests(void);
