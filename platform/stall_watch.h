// Calls that may never return (a display server that has stopped answering
// holds its client in a wait no signal ends) and the watch that ends the
// run behind them.
//
// The main thread marks each such call on entry and exit. Once the run is
// to end (a stop signal came, or the shutdown has begun), a call that holds
// it longer than the watch's limit is left behind: the watch thread claims
// the run (so the main thread, should its call return, does nothing more)
// and calls the handler it was given, which ends the run as the stop would
// have and then the process (plat_end_process_now). The watch thread itself
// calls nothing of the library the marked calls go into.
#pragma once
#include <cstdint>

// Runs `fn(arg)` on a thread of its own and waits for it at most `limit_ms`
// milliseconds, and no longer than until a stop signal comes
// (plat_stop_signal). PLAT_BOUNDED_DONE with its result in *result;
// otherwise the thread is left behind in its call (it ends there, or with
// the process) and `arg` must stay valid until then. PLAT_BOUNDED_NO_THREAD
// when no thread could be started (nothing was called).
enum PlatBounded { PLAT_BOUNDED_DONE, PLAT_BOUNDED_TIMED_OUT, PLAT_BOUNDED_STOPPED, PLAT_BOUNDED_NO_THREAD };
int plat_run_bounded(int (*fn)(void *), void *arg, uint32_t limit_ms, int *result);

// Starts the watch (once a process): `take_over` is called on the watch's
// thread when a marked call has held an ending run for `limit_ms`; it does
// not return. False when no thread could be started.
bool plat_stall_watch_start(void (*take_over)(void), uint32_t limit_ms);
// The main thread's marks around a call that may not return. Marks nest;
// the outermost pair counts. The exit of a call whose run the watch has
// taken over never returns (the thread waits for the process to end).
void plat_stall_enter(void);
void plat_stall_leave(void);
// Every mark of the main thread let go at once, for a path that ends the
// run from inside a marked call (a fatal error): it returns only when the
// watch has not taken the run.
void plat_stall_leave_all(void);
// Inside a marked call, before it says anything: returns only when the
// watch has not taken the run (otherwise the thread waits for the end).
void plat_stall_check(void);
// The shutdown has begun: a marked call from now on is held to the limit
// even without a stop signal.
void plat_stall_shutdown_begun(void);
// True on the watch's thread once it has taken the run over.
bool plat_stall_taken_over(void);
// Ends the process at once with `code`, standard output and error flushed:
// no exit handlers, no destructors, nothing closed (the thread left in its
// call still holds what it holds).
[[noreturn]] void plat_end_process_now(int code);

// Marks the call of its scope.
struct PlatStallMark {
  PlatStallMark() { plat_stall_enter(); }
  ~PlatStallMark() { plat_stall_leave(); }
  PlatStallMark(const PlatStallMark &) = delete;
  PlatStallMark &operator=(const PlatStallMark &) = delete;
};
