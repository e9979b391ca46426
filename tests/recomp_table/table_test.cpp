// The game's dispatch table, as the build generates it from the routines.
#include <gtest/gtest.h>

#include "recomp/common/kit_extra.h"
#include "recomp/dispatch_table.h"

TEST(GameDispatchTable, IsSortedUniqueAndNamedAfterItsAddresses) {
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  char msg[256];
  EXPECT_EQ(dispatch_check_table(table, count, msg, sizeof msg), 0) << msg;
  for (uint32_t i = 0; i < count; i++) EXPECT_EQ(table[i].flag, 0) << i;
}

TEST(GameDispatchTable, InstallsAndFindsItsEntries) {
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  recomp_install_dispatch_table();
  uint32_t installed = 0;
  dispatch_table(&installed);
  EXPECT_EQ(installed, count);
  for (uint32_t i = 0; i < count; i++) EXPECT_EQ(dispatch_find(table[i].address), &table[i]);
  dispatch_set_table(nullptr, 0);
}

TEST(GameCallees, CarryTheTablesVariantsForTheirAddress) {
  // A callee named in bank $80 is keyed with bit 23 clear; one whose routine
  // has no native variant yet has none, and its calls go through the bridges.
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  dispatch_set_table(table, count);
  const DispatchEntry *e = dispatch_find(0x008EAE);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(kCallee_808EAE.address, 0x808EAEu);
  for (int v = 0; v < 4; v++) EXPECT_EQ(kCallee_808EAE.variants.v[v], e->variants[v]) << v;
  EXPECT_EQ(dispatch_find(0x0310AC), nullptr);
  for (int v = 0; v < 4; v++) EXPECT_EQ(kCallee_8310AC.variants.v[v], nullptr) << v;
  dispatch_set_table(nullptr, 0);
}
