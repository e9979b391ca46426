// The canary-WRAM fixture with the cartridge data of loads_cart.h.
#pragma once
#include <gtest/gtest.h>

#include "recomp/match_clock/clock_loads.h"
#include "tests/recomp_clock_loads/loads_cart.h"
#include "tests/support/game_fixture.h"

class LoadsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Hands the fixture's rom_put to the loads_cart writers as a callback, so they need no fixture
    // of their own.
    const Put put = [this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); };
    loads_cart::put_team_graphics(put, 0x00);
    loads_cart::put_team_colours(put);
    loads_cart::put_squads(put);
    loads_cart::put_camera_tables(put);
    // Last, so the baseline holds the finished set-up; tests that write more inputs first snapshot
    // again before expect_changes_within.
    snapshot();
  }
};
