// The timed object spawns on the canary-WRAM fixture: which frames spawn
// and where, which page the allocator picks, the overflow page $1A00, and
// that a spawn writes its eight words and nothing else.
#include <vector>

#include "recomp/front_end_mode_screens/front_end_mode_screens.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class ResultsSpawnsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
  }
  // Bit k of `taken`: page $1000 + $100 k holds an object (+$00 non-zero).
  // Every other byte of the pages keeps the canary, kinds included.
  void pages(uint16_t taken) {
    for (int k = 0; k < 10; k++) set16(0x1000 + 0x100 * k, (taken >> k) & 1 ? (uint16_t)(0x4000 + k) : 0);
  }
  // One call of the schedule on frame `frames`, as the show step makes it.
  void schedule(uint16_t frames) {
    set16(0x19A4, frames);
    snapshot();
    native(0, 0);
    cpu->d = 0x0000;
    cpu->x = 0x1357;
    cpu->y = 0x2468;
    ASSERT_EQ(call_near(bank_0A_BFD7_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->x, 0x1357);
    EXPECT_EQ(cpu->y, 0x2468);
  }
  // The eight words a spawn writes into `page`, and no other byte changed.
  void expect_spawn(uint32_t page, uint16_t x, uint16_t y) {
    EXPECT_EQ(w16(page + 0x00), 0xE7FA);
    EXPECT_EQ(w16(page + 0x02), 0x0400);
    EXPECT_EQ(w16(page + 0x08), x);
    EXPECT_EQ(w16(page + 0x0C), y);
    EXPECT_EQ(w16(page + 0x32), 0x0001);
    EXPECT_EQ(w16(page + 0x52), 0x0002);
    EXPECT_EQ(w16(page + 0x54), 0x0008);
    EXPECT_EQ(w16(page + 0x5E), 0x000D);
    expect_changes_within({{page, page + 0x03},
                           {page + 0x08, page + 0x09},
                           {page + 0x0C, page + 0x0D},
                           {page + 0x32, page + 0x33},
                           {page + 0x52, page + 0x55},
                           {page + 0x5E, page + 0x5F}});
    EXPECT_EQ(w16(page + 0x04), 0xA5A5) << "+$04 keeps the previous occupant's value";
    EXPECT_EQ(w16(page + 0x0E), 0xA5A5);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->d, 0);
  }
};

TEST_F(ResultsSpawnsTest, EachScheduledFrameSpawnsAtItsPlaceAndItsNeighboursDoNot) {
  struct Row {
    uint16_t frames, x, y;
  };
  const Row rows[] = {{150, 0x00A0, 0x0018},  {220, 0x00B0, 0x0016},  {320, 0x0090, 0x0017},  {500, 0x00C0, 0x0019},
                      {800, 0x0098, 0x0018},  {1000, 0x00A8, 0x0018}, {1500, 0x00A0, 0x0017}, {2080, 0x0038, 0x0016},
                      {2120, 0x00D0, 0x0019}, {2150, 0x008C, 0x0018}, {2180, 0x00E8, 0x0017}, {2300, 0x0048, 0x0018},
                      {2370, 0x00D0, 0x0019}, {2480, 0x0054, 0x0018}, {2600, 0x0098, 0x0017}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frames);
    fill(0x1000, 0x1AFF, kCanary);
    pages(0);
    schedule(r.frames);
    expect_spawn(0x1000, r.x, r.y);
    for (uint16_t off : {(uint16_t)-1, (uint16_t)1}) {
      SCOPED_TRACE(off == 1 ? "frame after" : "frame before");
      const uint16_t frames = (uint16_t)(r.frames + off);
      schedule(frames);
      EXPECT_TRUE(changes().empty());
      EXPECT_EQ(cpu->a, frames) << "A holds the count";
      EXPECT_EQ(cpu->d, 0);
    }
  }
}

TEST_F(ResultsSpawnsTest, FramesOffTheScheduleSpawnNothingAndKeepD) {
  for (uint16_t frames : {0, 149, 151, 2100, 2601, 0x0B00, 0xFFFF}) {
    SCOPED_TRACE(frames);
    fill(0x1000, 0x1AFF, kCanary);
    pages(0);
    set16(0x19A4, frames);
    snapshot();
    native(0, 0);
    cpu->d = 0x0300;
    ASSERT_EQ(call_near(bank_0A_BFD7_M0X0), 0u);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(cpu->a, frames);
    EXPECT_EQ(cpu->d, 0x0300);
  }
}

TEST_F(ResultsSpawnsTest, AllocatorTakesTheLowestPageWhoseFirstWordIsZero) {
  struct Row {
    const char *what;
    uint16_t taken;
    uint32_t page;
  };
  const Row rows[] = {
      {"all free", 0x0000, 0x1000},        {"$1000 and $1100 taken, $1300 free too", 0x0003, 0x1200},
      {"only $1900 free", 0x01FF, 0x1900}, {"gaps", 0x02F5, 0x1100},
      {"all ten taken", 0x03FF, 0x1A00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    fill(0x1000, 0x1AFF, kCanary);
    pages(r.taken);
    snapshot();
    native(0, 0);
    cpu->d = 0x0700;
    ASSERT_EQ(call_near(bank_0A_C0FD_M0X0), 0u);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(cpu->d, r.page);
    EXPECT_EQ(cpu->a, r.page == 0x1A00 ? 0x1A00 : 0x0000);
  }
}

TEST_F(ResultsSpawnsTest, FirstWordDecidesFreeNotTheKind) {
  // $1000: first word zero but a live kind: free, overwritten.
  fill(0x1000, 0x1AFF, kCanary);
  pages(0x03FE);
  set16(0x105E, 0x0007);
  schedule(220);
  expect_spawn(0x1000, 0x00B0, 0x0016);
  // $1000: first word set but kind zero: skipped, the object goes to $1100.
  fill(0x1000, 0x1AFF, kCanary);
  pages(0x03FD);
  set16(0x105E, 0x0000);
  schedule(220);
  expect_spawn(0x1100, 0x00B0, 0x0016);
}

TEST_F(ResultsSpawnsTest, WithAllTenTakenEverySpawnOverwritesPage1A00) {
  fill(0x1000, 0x1AFF, kCanary);
  pages(0x03FF);
  schedule(2080);
  expect_spawn(0x1A00, 0x0038, 0x0016);
  schedule(2120);
  expect_spawn(0x1A00, 0x00D0, 0x0019);
  EXPECT_EQ(w16(0x1A10), 0xA5A5) << "the rest of the page keeps what it held";
}

TEST_F(ResultsSpawnsTest, ObjectPassRunsSpawnedPagesButNotPage1A00) {
  // Pages $1000-$1800 taken with kind zero, $1900 free: the first spawn
  // goes into $1900, the second into $1A00.
  fill(0x0500, 0x1AFF, 0x00);
  pages(0x01FF);
  schedule(150);
  schedule(220);
  EXPECT_EQ(w16(0x195E), 0x000D);
  EXPECT_EQ(w16(0x1A5E), 0x000D);
  bridges.clear();
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_C0D3_M0X0), 0u);
  std::vector<uint16_t> ran;  // the pages handed to the object code
  for (const BridgeEvent &e : bridges)
    if (e.kind == 'e' && (e.target & 0x7FFFFF) == 0x0AC111) ran.push_back(e.d);
  EXPECT_EQ(ran, (std::vector<uint16_t>{0x1900})) << "page $1A00 lies past the pass; kind zero does not run";
}

}  // namespace
