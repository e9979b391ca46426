#include "platform/stall_watch.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

#include "platform/platform.h"

// ---- A call with a bound -----------------------------------------------------------

namespace {

// What a bounded call and its waiter share. Whichever of the two is last
// frees it: the waiter once the call is done, or the call left behind once
// it returns.
struct Bounded {
  std::mutex lock;
  std::condition_variable done_signal;
  bool done = false;
  bool left_behind = false;
  int result = 0;
  int (*fn)(void *) = nullptr;
  void *arg = nullptr;
};

void *run_bounded_call(void *p) {
  Bounded *b = (Bounded *)p;
  const int r = b->fn(b->arg);
  std::unique_lock<std::mutex> hold(b->lock);
  if (b->left_behind) {
    hold.unlock();
    delete b;
    return nullptr;
  }
  b->result = r;
  b->done = true;
  b->done_signal.notify_all();
  return nullptr;
}

}  // namespace

int plat_run_bounded(int (*fn)(void *), void *arg, uint32_t limit_ms, int *result) {
  Bounded *b = new Bounded;
  b->fn = fn;
  b->arg = arg;
  pthread_t worker;
  if (pthread_create(&worker, nullptr, run_bounded_call, b) != 0) {
    delete b;
    return PLAT_BOUNDED_NO_THREAD;
  }
  const uint64_t until = plat_real_ticks_ms() + limit_ms;
  std::unique_lock<std::mutex> hold(b->lock);
  int outcome = PLAT_BOUNDED_DONE;
  while (!b->done) {
    const uint64_t now = plat_real_ticks_ms();
    if (plat_stop_signal()) outcome = PLAT_BOUNDED_STOPPED;
    else if (now >= until) outcome = PLAT_BOUNDED_TIMED_OUT;
    if (outcome != PLAT_BOUNDED_DONE) {
      b->left_behind = true;  // the call frees what it shares, should it return
      hold.unlock();
      pthread_detach(worker);  // left in its call; it may end with the process
      return outcome;
    }
    // The stop handler only records its signal: looked at every 10 ms.
    const uint64_t left = until - now < 10 ? until - now : 10;
    b->done_signal.wait_for(hold, std::chrono::milliseconds(left));
  }
  if (result) *result = b->result;
  hold.unlock();
  pthread_join(worker, nullptr);
  delete b;
  return PLAT_BOUNDED_DONE;
}

// ---- The watch ---------------------------------------------------------------------

namespace {

// The outermost marked call's entry time (plat_real_ticks_ms, never 0), 0
// outside one, kClaimed once the watch has taken the run. A new entry has a
// later time than one that has held for the limit, so the watch's exchange
// from the time it read fails when the call it judged has returned.
constexpr uint64_t kClaimed = ~(uint64_t)0;
std::atomic<uint64_t> g_entered{0};
int g_depth = 0;  // the main thread's alone
std::atomic<uint64_t> g_shutdown_ms{0};
std::atomic<bool> g_started{false};
std::atomic<bool> g_taken{false};
thread_local bool t_watch_thread = false;

void (*g_take_over)(void) = nullptr;
uint32_t g_limit_ms = 0;

void *watch(void *) {
  t_watch_thread = true;
  void (*const take_over)(void) = g_take_over;
  const uint32_t limit_ms = g_limit_ms;
  for (;;) {
    usleep(20000);
    const uint64_t stop_ms = plat_stop_signal() ? plat_stop_time_ms() : 0;
    const uint64_t shutdown_ms = g_shutdown_ms.load();
    if (!stop_ms && !shutdown_ms) continue;
    const uint64_t entered = g_entered.load();
    if (entered == 0 || entered == kClaimed) continue;
    // Held from whichever came last: the call's entry, or the end's start.
    uint64_t since = entered;
    const uint64_t end_ms = stop_ms && (!shutdown_ms || stop_ms < shutdown_ms) ? stop_ms : shutdown_ms;
    if (end_ms > since) since = end_ms;
    if (plat_real_ticks_ms() - since < limit_ms) continue;
    uint64_t expected = entered;
    if (!g_entered.compare_exchange_strong(expected, kClaimed)) continue;
    g_taken = true;
    take_over();
    plat_end_process_now(1);  // a handler that returned ends the process all the same
  }
}

}  // namespace

bool plat_stall_watch_start(void (*take_over)(void), uint32_t limit_ms) {
  if (g_started.exchange(true)) return true;
  g_take_over = take_over;
  g_limit_ms = limit_ms;
  pthread_t t;
  if (pthread_create(&t, nullptr, watch, nullptr) != 0) {
    g_started = false;
    return false;
  }
  pthread_detach(t);
  return true;
}

// The watch's own thread (running the end of a run it took) marks nothing.
void plat_stall_enter(void) {
  if (t_watch_thread || g_depth++ > 0) return;
  const uint64_t now = plat_real_ticks_ms();
  g_entered = now ? now : 1;
}

// The watch has the run: this thread does nothing more.
[[noreturn]] static void park(void) {
  for (;;) pause();
}

void plat_stall_leave(void) {
  if (t_watch_thread || g_depth <= 0 || --g_depth > 0) return;
  if (g_entered.exchange(0) != kClaimed) return;
  g_entered = kClaimed;
  park();
}

void plat_stall_check(void) {
  if (!t_watch_thread && g_depth > 0 && g_entered.load() == kClaimed) park();
}

void plat_stall_leave_all(void) {
  if (t_watch_thread || g_depth <= 0) return;
  g_depth = 1;
  plat_stall_leave();
}

void plat_stall_shutdown_begun(void) {
  if (g_shutdown_ms.load()) return;
  const uint64_t now = plat_real_ticks_ms();
  g_shutdown_ms = now ? now : 1;
}

bool plat_stall_taken_over(void) { return t_watch_thread && g_taken; }

void plat_end_process_now(int code) {
  fflush(stdout);
  fflush(stderr);
  _exit(code);
}
