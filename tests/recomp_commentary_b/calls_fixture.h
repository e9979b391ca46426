// The goal path's canary fixture: the calls its routines make, with the A
// of each. Interpreted callees are the bridge calls; the commentary queue's
// push, submission and emptying, the goal log's clear and append and the
// campaign's bare return $85:C230 run natively and are seen at their entry blocks (the submission's own push, whose return address is $86:D4AC, is
// the submission's, not the caller's).
#pragma once
#include <utility>
#include <vector>

#include "tests/support/game_fixture.h"

class CommentaryCallsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    entered.clear();
  }
  // The A of every call of `target`, in order.
  std::vector<uint16_t> calls_of(uint32_t target) const {
    std::vector<uint16_t> out;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'c' && (b.target & 0x7FFFFF) == (target & 0x7FFFFF)) out.push_back(b.a);
    for (const auto &e : entered)
      if (e.first == (target & 0x7FFFFF)) out.push_back(e.second);
    return out;
  }
  // Arms the entry watch unless the test watches blocks itself.
  void watch_entries() {
    if (on_block) return;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site != 0x06D482 && site != 0x06D4A9 && site != 0x06D46D && site != 0x0BA6CA && site != 0x0BA6B2 &&
          site != 0x05C230)
        return;
      if (site == 0x06D482 && w8(cpu->s + 1) == 0xAB && w8(cpu->s + 2) == 0xD4) return;
      entered.push_back({site, cpu->a});
    };
  }

 private:
  std::vector<std::pair<uint32_t, uint16_t>> entered;
};
