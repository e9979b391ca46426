// The game's dispatch table, as the build generates it from the routines.
#include <gtest/gtest.h>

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
