// Shared pieces of the panel package's fixture tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "recomp/dispatch_table.h"
#include "tests/support/game_fixture.h"

// The variant of `entry` for the widths M, X from the game's dispatch table.
inline RecompFn panel_variant(uint32_t entry, int m, int x) {
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  for (uint32_t i = 0; i < count; i++)
    if (table[i].address == (entry & 0x7FFFFF)) return table[i].variants[m * 2 + x];
  return nullptr;
}

// Every listed 8-bit variant hands its routine to the interpreter at its own
// entry: one bridge_enter there, with the registers and WRAM as they came
// and no native block before it.
inline void expect_handed_over_at_entry(GameFixture &f, std::initializer_list<uint32_t> entries) {
  for (uint32_t entry : entries) {
    SCOPED_TRACE(::testing::Message() << "$" << std::hex << entry);
    RecompFn fn = panel_variant(entry, 1, 1);
    ASSERT_NE(fn, nullptr);
    f.native(1, 1);
    f.cpu->a = 0x1234;
    f.cpu->x = 0x56;
    f.cpu->y = 0x78;
    f.snapshot();
    f.bridges.clear();
    f.call_long(fn);
    ASSERT_EQ(f.bridges.size(), 1u);
    EXPECT_EQ(f.bridges[0].kind, 'e');
    EXPECT_EQ(f.bridges[0].target, entry);
    EXPECT_EQ(f.bridges[0].a, 0x1234);
    EXPECT_EQ(f.bridges[0].xr, 0x56);
    f.expect_changes_within({{0x01AD, 0x01AF}});  // the caller's return address
  }
}
