// Calls of routines of later subsystems that now run natively: they never
// reach bridge_call, so their entries are taken from the site hook and
// merged into the order of the interpreted callees.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "tests/support/game_fixture.h"

class NativeCallees {
 public:
  // Records entries of the routines at `entries` (24-bit addresses) while
  // alive; `on_entry` runs at each (for example to sample a guard word).
  NativeCallees(GameFixture *fx, std::set<uint32_t> entries, std::function<void()> on_entry = nullptr)
      : fx_(fx), entries_(std::move(entries)), on_entry_(std::move(on_entry)) {
    current() = this;
    // The site hook, or the fixture's block callback once a stop is armed
    // (stop_at_block takes the site hook over).
    recomp_set_site_hook([](CpuState *, uint32_t site) { note(site); });
    fx_->on_block = [](uint32_t site) { note(site); };
  }
  ~NativeCallees() {
    recomp_set_site_hook(nullptr);
    fx_->on_block = nullptr;
    current() = nullptr;
  }
  // The interpreted callees (bridge_call and bridge_scoped targets) and the
  // native entries, in order.
  std::vector<uint32_t> order() const {
    std::vector<uint32_t> out;
    size_t k = 0;
    for (size_t i = 0; i <= fx_->bridges.size(); i++) {
      for (; k < seen_.size() && seen_[k].after == i; k++) out.push_back(seen_[k].target);
      if (i < fx_->bridges.size() && (fx_->bridges[i].kind == 'c' || fx_->bridges[i].kind == 's'))
        out.push_back(fx_->bridges[i].target);
    }
    return out;
  }

 private:
  static void note(uint32_t site) {
    NativeCallees *self = current();
    uint32_t target = 0x800000 | (site & 0x7FFFFF);
    if (!self || !self->entries_.count(target)) return;
    self->seen_.push_back({self->fx_->bridges.size(), target});
    if (self->on_entry_) self->on_entry_();
  }
  struct Seen {
    size_t after;
    uint32_t target;
  };
  static NativeCallees *&current() {
    static NativeCallees *p = nullptr;
    return p;
  }
  GameFixture *fx_;
  std::set<uint32_t> entries_;
  std::function<void()> on_entry_;
  std::vector<Seen> seen_;
};
