// The player-change sequence on the canary-WRAM fixture: the start of each
// side, the driver's order and result, the whole sequence frame by frame
// with its state lengths, frame records, tile sources and the single
// commentary request, the wait on the leaving player that gives up after
// 65,536 calls, and the end of one team's sequence while the other's runs.
// The uploads and line-up lookups of the sequence run natively on the
// cartridge's frame records and roster table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recomp/match_passes/match_passes_b.h"
#include "tests/recomp_match_passes_b/passes_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace passes_cart;

class ChangeEdgesTest : public GameFixture {
 protected:
  int commentary = 0;
  std::vector<uint16_t> records;  // frame records started, in order
  std::vector<uint16_t> record_ds;  // the object of each

  std::vector<uint16_t> redraws;  // the objects whose conditional re-upload ran

  void SetUp() override {
    GameFixture::SetUp();
    put_all([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    callee_effect[0x86D83D] = [this](CpuState *) { commentary++; };
    // The uploads are native: their entry blocks show the frame record
    // started ($83:DB1B) and the re-upload ($83:DC0F) with the object in D.
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
    on_block = [this](uint32_t site) {
      if (site == 0x03DB1B) {
        records.push_back(cpu->x);
        record_ds.push_back(cpu->d);
      }
      if (site == 0x03DC0F) redraws.push_back(cpu->d);
      if (site == 0x06D83D) commentary++;  // the request, when it is native
    };
  }

  // The line-up tables and the players' tile bytes.
  void put_players() {
    for (int p = 0; p < 20; p++) {
      set8(0x3F90 + p, (uint8_t)(p | 0x20));
      set8(0x3FA4 + p, (uint8_t)(19 - p));
    }
    for (int i = 0; i < 32; i++) {
      set8(0x3000 + 16 * i + 5, (uint8_t)(i + 1));
      set8(0x3000 + 16 * i + 0xC8 + 5, (uint8_t)(i + 0x41));
    }
  }

  uint32_t run(RecompFn fn, uint16_t d = 0) {
    native(0, 0);
    cpu->d = d;
    cpu->pb = 0x83;
    return call_long(fn);
  }
};

TEST_F(ChangeEdgesTest, StartBySide) {
  struct {
    const char *name;
    uint16_t slot1, slot2, layout;
    bool start1, start2;
    uint16_t y1, y2;
  } table[] = {
      {"both negative", 0xFFFF, 0x8000, 0, false, false, 0, 0},
      {"side 2 only", 0xFFFF, 0x0A05, 0, false, true, 0, 0xC0},
      {"slot word 0 starts", 0x0000, 0xFFFF, 3, true, false, 0xC8, 0},
      {"layout 5", 0x0102, 0x0A05, 5, true, true, 0xE8, 0xE0},
      {"layout 6", 0x0102, 0x0A05, 6, true, true, 0xC8, 0xC0},
      {"layout 7", 0x0102, 0x0A05, 7, true, true, 0xE8, 0xE0},
  };
  for (const auto &t : table) {
    SCOPED_TRACE(t.name);
    Change c;
    c.slot1 = t.slot1;
    c.slot2 = t.slot2;
    c.layout = t.layout;
    c.owner = 0x8040;
    put_change(wram.data(), c);
    for (uint16_t o : {kChange1, kChange2}) fill(o, o + 0x2F, kCanary);
    snapshot();
    records.clear();
    EXPECT_EQ(run(CODE_83D920_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(w16(0x11FA), (t.start1 || t.start2) ? 0x8041 : 0x8040);
    const bool starts[2] = {t.start1, t.start2};
    const uint16_t ys[2] = {t.y1, t.y2}, xs[2] = {0x30, 0xD0}, slots[2] = {t.slot1, t.slot2};
    for (int s = 0; s < 2; s++) {
      const uint16_t o = s ? kChange2 : kChange1;
      if (!starts[s]) {
        EXPECT_TRUE(unchanged(o, o + 0x2F)) << s;
        continue;
      }
      EXPECT_EQ(w16(o + 0x08), xs[s]);
      EXPECT_EQ(w16(o + 0x0C), ys[s]);
      EXPECT_EQ(w16(o + 0x22), slots[s]);
      EXPECT_EQ(w16(o + 0x26), 0x0040);
      EXPECT_EQ(w16(o + 0x2E), 0);
      EXPECT_EQ(w16(o + 0x14), 0xED3D);
      EXPECT_EQ(w16(o + 0x00), frame_word(0xED3D));
    }
    EXPECT_EQ(records.size(), (size_t)(t.start1 + t.start2));
  }
}

TEST_F(ChangeEdgesTest, DriverRunsTeam1FirstAndClearsAAndD) {
  struct {
    uint16_t slot1, slot2;
    std::vector<uint16_t> ds;  // the objects whose state ran, in order
  } table[] = {
      {0x0000, 0x7FFF, {kChange1, kChange2}},
      {0x8000, 0x0000, {kChange2}},
      {0x0000, 0xFFFF, {kChange1}},
      {0xFFFF, 0x8000, {}},
  };
  for (const auto &t : table) {
    Change c;
    c.slot1 = t.slot1;
    c.slot2 = t.slot2;
    c.timer = 5;
    put_change(wram.data(), c);
    redraws.clear();
    EXPECT_EQ(run(CODE_83D980_M0X0, 0x1234), 0u);
    EXPECT_EQ(redraws, t.ds) << t.slot1 << " " << t.slot2;
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->d, 0);
  }
}

// The whole sequence of both teams, frame by frame through the driver: the
// state lengths, the frame records, the tiles, the commentary and the end.
TEST_F(ChangeEdgesTest, WholeSequence) {
  put_players();
  Change c;
  c.slot1 = 0x0703;  // position 3 leaves, roster 7 comes on
  c.slot2 = 0x0905;
  c.owner = 0x0040;
  put_change(wram.data(), c);
  set16(0x1E6C, c.slot1);
  set16(0x1E6E, c.slot2);
  set16(0x0500 + 0x300 + 0x76, 0);
  set16(0x1000 + 0x500 + 0x76, 0);
  EXPECT_EQ(run(CODE_83D920_M0X0), 0u);
  for (uint16_t o : {kChange1, kChange2}) {
    set16(o + 0x1E, 0);
    set16(o + 0x24, 0x0700);
  }
  set16(0x0700 + 0x1E, 0);
  records.clear();
  record_ds.clear();

  // Frames until each state ends, team 1's and team 2's side by side.
  std::vector<int> entered[2];
  int prev[2] = {0, 0};
  const int kPageSet = 300, kOutOfView = 420;
  int ended[2] = {0, 0};
  for (int frame = 1; frame <= 600 && (w16(0x11FA) & 1); frame++) {
    if (frame == kPageSet) set16(0x0500 + 0x300 + 0x76, 1);
    if (frame == kPageSet + 10) set16(0x1000 + 0x500 + 0x76, 1);
    if (frame == kOutOfView) set16(kChange1 + 0x1E, 1);
    if (frame == kOutOfView + 5) set16(kChange2 + 0x1E, 1);
    EXPECT_EQ(run(CODE_83D980_M0X0), 0u);
    for (int s = 0; s < 2; s++) {
      const uint16_t o = s ? kChange2 : kChange1;
      const int state = w16(o + 0x2E);
      if (state != prev[s]) {
        entered[s].push_back(frame);
        prev[s] = state;
      }
      if (!ended[s] && (s ? w16(0x1E6E) : w16(0x1E6C)) == 0xFFFF) ended[s] = frame;
    }
    if (frame == 64 + 16) {
      // After state 1: the tiles of the two players and the first changing tiles.
      EXPECT_EQ(w8(kChange1 + 0x28), w8(0x3000 + 16 * 3 + 5));  // position 3 is roster 3
      EXPECT_EQ(w8(kChange1 + 0x29), w8(0x3000 + 16 * 7 + 5));
      EXPECT_EQ(w8(kChange2 + 0x28), w8(0x3000 + 16 * 14 + 0xC8 + 5));  // team 2: roster 19 - 5
      EXPECT_EQ(w8(kChange2 + 0x29), w8(0x3000 + 16 * 9 + 0xC8 + 5));
      EXPECT_EQ(w16(kChange1 + 0x1A), 0xD9E0);
      EXPECT_EQ(w16(kChange1 + 0x1C), 0xD920);
      EXPECT_EQ(w16(kChange1 + 0x00), frame_word(0xED55));
    }
    if (frame == 64 + 16 + 64 + 8 * 3) {
      EXPECT_EQ(w16(kChange1 + 0x1A), 0xD9E0 + 4 * 32);  // four steps on
      EXPECT_EQ(w16(kChange1 + 0x16), 4);
    }
    if (frame == 64 + 16 + 96) {
      EXPECT_EQ(w16(kChange1 + 0x00), 0x5648);
      EXPECT_EQ(w16(kChange1 + 0x1A), (uint16_t)(0xD6A0 + 32 * w8(kChange1 + 0x28)));
      EXPECT_EQ(w16(kChange1 + 0x1C), (uint16_t)(0xD420 + 32 * w8(kChange1 + 0x29)));
    }
  }
  // States 1-5 begin after 64, 16 and 96 frames, state 4 64 frames after
  // the page word is found, state 5 16 frames later.
  const std::vector<int> team1 = {64, 80, 176, kPageSet + 64, kPageSet + 80};
  const std::vector<int> team2 = {64, 80, 176, kPageSet + 10 + 64, kPageSet + 10 + 80};
  EXPECT_EQ(entered[0], (std::vector<int>(team1.begin(), team1.end())));
  EXPECT_EQ(entered[1], (std::vector<int>(team2.begin(), team2.end())));
  EXPECT_EQ(ended[0], kOutOfView);
  EXPECT_EQ(ended[1], kOutOfView + 5);
  EXPECT_EQ(commentary, 1);  // team 2's end of state 1 finds bit 5 of $12F6 set
  EXPECT_EQ(w16(0x12F6) & 0x0020, 0x0020);
  EXPECT_EQ(w16(kChange1), 0);
  EXPECT_EQ(w16(kChange2), 0);
  EXPECT_EQ(w16(0x11FA), 0x0040);
  // Each team's frame records: first, second, third at timer 8, fourth,
  // third, second at timer 8, first.
  std::vector<uint16_t> team1_records;
  for (size_t i = 0; i < records.size(); i++)
    if (record_ds[i] == kChange1) team1_records.push_back(records[i]);
  EXPECT_EQ(team1_records, (std::vector<uint16_t>{0xED45, 0xED4D, 0xED55, 0xED4D, 0xED45, 0xED3D}));
}

TEST_F(ChangeEdgesTest, Team1EndsWhileTeam2Runs) {
  Change c;
  c.slot2 = 0x0905;
  c.state = 5;
  c.out = 1;
  c.owner = 0x0041;
  put_change(wram.data(), c);
  set16(kChange2 + 0x2E, 0);  // team 2 still waits
  set16(kChange2 + 0x26, 30);
  EXPECT_EQ(run(CODE_83D980_M0X0), 0u);
  EXPECT_EQ(w16(0x1E6C), 0xFFFF);
  EXPECT_EQ(w16(kChange1), 0);
  EXPECT_EQ(w16(0x11FA), 0x0041);
  EXPECT_EQ(w16(kChange2 + 0x26), 29);  // team 2's state ran in the same frame
  // While the object stays in view state 5 only redraws.
  set16(0x1E6C, 0x0102);
  set16(kChange1, 0x5622);
  set16(kChange1 + 0x1E, 0);
  set16(0x0700 + 0x1E, 1);  // the borrowed page out of view: nothing uploaded
  EXPECT_EQ(run(bank_03_DAED_M0X0, kChange1), 0u);
  EXPECT_EQ(w16(kChange1), 0x5622);
  EXPECT_EQ(w16(0x1E6C), 0x0102);
}

// JMP ($D9A5,X) wraps in the program bank: state $1500 (X = $2A00) reads
// its handler word at $83:03A5, low work RAM.
TEST_F(ChangeEdgesTest, StateTableAddressWrapsInTheBank) {
  Change c;
  c.state = 0x1500;
  c.out = 0;
  put_change(wram.data(), c);
  set16(0x03A5, 0xDAED);  // state 5's handler: the object in view, redraw
  redraws.clear();
  native(0, 0);
  cpu->a = kChange1;
  cpu->pb = 0x83;
  EXPECT_EQ(call_long(CODE_83D99D_M0X0), 0u);
  EXPECT_EQ(redraws, std::vector<uint16_t>{kChange1});
}

TEST_F(ChangeEdgesTest, LeavingPlayerWaitGivesUpAfter65536Calls) {
  Change c;
  c.state = 3;
  c.timer = 0;
  c.leaving_word = 0;
  put_change(wram.data(), c);
  int calls = 0;
  while (w16(kChange1 + 0x2E) == 3 && calls < 70000) {
    EXPECT_EQ(run(bank_03_DA98_M0X0, kChange1), 0u);
    calls++;
    if (calls == 32768) {
      EXPECT_EQ(w16(kChange1 + 0x26), 0x8000);
    }
  }
  EXPECT_EQ(calls, 65536);
  EXPECT_EQ(w16(kChange1 + 0x26), 0x0010);
  EXPECT_EQ(w16(kChange1 + 0x2E), 4);
}

}  // namespace
