// The opening scene on the canary-WRAM fixture: the five figures' places,
// timers and steps; the palette scripts with free and busy slots; the
// fade-in's wait; the drift records' set-up, their y with its wrap and the
// tile-cycling tail's timing and indices; the animated scene's 113 frames;
// and where the 8-bit variants hand over.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using presentation_cart::kOpeningPlaces;
using presentation_cart::opening_frame_word;
using presentation_cart::opening_tile;

constexpr uint16_t kQueue = 0x1D00;  // the VRAM transfer queue's write offset at the start

class OpeningTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The mode's cartridge (every routine it reaches is native here), and
    // what the set-up of both teams reads: the colour tables and team
    // words, both teams' squads.
    presentation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                           [](uint32_t) { return true; });
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
    for (uint32_t k = 0; k < 400; k++) set8(0x3E00 + k, (uint8_t)(k * 7 + 3));
    set16(0x0100, 0x0001);  // both load contexts busy: the lists are queued
    set16(0x1F00, 0x0001);
    set16(0x0130, 0x0000);
    set16(0x11E0, 0x0000);
    set16(0x14E4, 0x0000);
    set16(0x0048, kQueue);
    set16(0x004E, 0x0000);
    set16(0x0072, 0x0004);
    for (uint32_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, 0x0000);
    snapshot();
  }

  uint32_t step(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x8A;
    return call_long(fn);
  }
  uint32_t near_step(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8A;
    return call_near(fn);
  }

  // The drift records and the tile cycling's indices.
  void drift(uint16_t y, uint16_t frac, uint16_t wait, uint16_t frame = 0, uint16_t first = 0, uint16_t second = 0) {
    set16(0x160C, y);
    set16(0x160A, frac);
    set16(0x19A6, wait);
    set16(0x19A8, frame);
    set16(0x19A2, first);
    set16(0x19A4, second);
  }

  // The queued VRAM transfer k (10 bytes from the queue's start).
  void expect_tile_entry(int k, uint16_t vram, uint32_t source) {
    const uint32_t e = kQueue + 10u * (uint32_t)k;
    EXPECT_EQ(w8(e), 0x80) << k;
    EXPECT_EQ(w8(e + 1), (uint8_t)(source >> 16)) << k;
    EXPECT_EQ(w16(e + 2), 0x1801) << k;
    EXPECT_EQ(w16(e + 4), vram) << k;
    EXPECT_EQ(w16(e + 6), (uint16_t)source) << k;
    EXPECT_EQ(w16(e + 8), 0x0020) << k;
  }

  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') v.push_back(b.target);
    return v;
  }
};

// Page $0A00 takes pair 0 and page $0600 pair 4; a byte $FF is $00FF; the
// timers and step indices follow the count (5 to 1), whatever the
// animation start stored.
TEST_F(OpeningTest, TheLoadStepPlacesFiveFiguresOutOfPhase) {
  EXPECT_EQ(step(bank_0A_D579_M0X0), 0u);
  const uint16_t timers[5] = {5, 4, 3, 2, 1};
  const uint16_t steps[5] = {0, 0, 2, 2, 0};
  for (int k = 0; k < 5; k++) {
    SCOPED_TRACE(k);
    const uint32_t page = 0x0600u + 0x100u * (uint32_t)k;
    const int pair = 4 - k;
    EXPECT_EQ(w16(page + 0x08), kOpeningPlaces[2 * pair]);
    EXPECT_EQ(w16(page + 0x0C), kOpeningPlaces[2 * pair + 1]);
    EXPECT_EQ(w16(page + 0x12), kOpeningPlaces[2 * pair + 1]);
    EXPECT_EQ(w16(page + 0x16), timers[k]);
    EXPECT_EQ(w16(page + 0x1A), steps[k]);
    EXPECT_EQ(w16(page + 0x2E), 0x0000);
    EXPECT_EQ(w16(page + 0x18), 0xCFAF);
    EXPECT_EQ(w16(page + 0x1C), 0xCF9F);
  }
  EXPECT_EQ(w16(0x060C), 0x00FF);
  EXPECT_EQ(w16(0x11E2), 0x0005);
  EXPECT_EQ(w16(0x13C8), 0xFFFF);
  EXPECT_EQ(w16(0x19B4), 0x0003);
  EXPECT_EQ(w16(0x0072), 0x0005);
  EXPECT_EQ(w16(0x0010), 0x0000);
  EXPECT_EQ(w16(0x0012), 0x0B00);
  EXPECT_EQ(cpu->a, 0x0003);
  // The three lists were queued, in order, while both contexts were busy.
  EXPECT_EQ(w16(0x0130), 0x0006);
  EXPECT_EQ(w16(0x0132), 0x9A1A);
  EXPECT_EQ(w16(0x0134), 0x8C36);
  EXPECT_EQ(w16(0x0136), 0x8922);
}

// The two scripts go to the first free slots, $86AF first; with all four
// slots busy nothing starts and the step still completes.
TEST_F(OpeningTest, PaletteScriptsStartInTheFirstFreeSlotsOrNotAtAll) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    SetUp();
    for (uint32_t slot = 0x11A0; slot <= 0x11D0; slot += 0x10) set16(slot, busy ? 0x0003 : 0x0000);
    snapshot();
    EXPECT_EQ(step(bank_0A_D579_M0X0), 0u);
    EXPECT_EQ(w16(0x0072), 0x0005);
    EXPECT_EQ(w16(0x19B4), 0x0003);
    if (busy) {
      EXPECT_TRUE(unchanged(0x11A0, 0x11DF));
    } else {
      EXPECT_EQ(w16(0x11A0), 0x0011);  // the scripts' first operation
      EXPECT_EQ(w16(0x11A6), 0x86AF);
      EXPECT_EQ(w16(0x11B0), 0x0011);
      EXPECT_EQ(w16(0x11B6), 0x86A4);
      EXPECT_FALSE(unchanged(0x11A0, 0x11AF));
      EXPECT_FALSE(unchanged(0x11B0, 0x11BF));
      EXPECT_TRUE(unchanged(0x11C0, 0x11DF));
    }
    TearDown();
  }
}

// The fade-in acts only on the frame whose decrement gives exactly 0; from
// 0 the count becomes $FFFF and nothing else happens.
TEST_F(OpeningTest, TheFadeInWaitsForTheCountToReachZero) {
  const struct {
    uint16_t count, after;
    bool acts;
  } rows[] = {{3, 2, false}, {2, 1, false}, {1, 0x0070, true}, {0, 0xFFFF, false}, {0x8000, 0x7FFF, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.count);
    SetUp();
    set16(0x19B4, r.count);
    set16(0x11A0, 0x0004);
    snapshot();
    EXPECT_EQ(step(bank_0A_D605_M0X0), 0u);
    EXPECT_EQ(w16(0x19B4), r.after);
    EXPECT_EQ(w16(0x0072), r.acts ? 0x0005 : 0x0004);
    if (r.acts) {
      EXPECT_EQ(w16(0x11A0), 0x0009);  // brightness up from level 0
      EXPECT_EQ(w16(0x11A6), 0x0000);
      EXPECT_EQ(w16(0x19A0), 0x0600);
      EXPECT_EQ(w8(0xE680), 0x09);  // sound command 9 queued
    } else {
      expect_changes_within({{0x19B4, 0x19B5}});
    }
    TearDown();
  }
}

// The set-up: both records at x = 128, y = 0, attribute $0600, frame word
// 0 of their tables; tile sources 0 queued for $6D30 and $6D40; the
// indices all 1 and the next run in 16 frames. The first record's y
// fraction keeps its value.
TEST_F(OpeningTest, TheDriftSetUpResetsTheRecordsAndQueuesTheFirstTiles) {
  drift(0x1234, 0x5678, 9, 2, 5, 3);
  set16(0x170A, 0x9ABC);
  snapshot();
  EXPECT_EQ(near_step(bank_0A_DF37_M0X0), 0u);
  for (uint32_t rec : {0x1600u, 0x1700u}) {
    EXPECT_EQ(w16(rec + 0x08), 0x0080);
    EXPECT_EQ(w16(rec + 0x0C), 0x0000);
    EXPECT_EQ(w16(rec + 0x02), 0x0600);
  }
  EXPECT_EQ(w16(0x160A), 0x5678);
  EXPECT_EQ(w16(0x170A), 0x9ABC);
  EXPECT_EQ(w16(0x1600), opening_frame_word(0, 0));
  EXPECT_EQ(w16(0x1700), opening_frame_word(1, 0));
  EXPECT_EQ(w16(0x19A8), 1);
  EXPECT_EQ(w16(0x19A2), 1);
  EXPECT_EQ(w16(0x19A4), 1);
  EXPECT_EQ(w16(0x19A6), 0x0010);
  expect_tile_entry(0, 0x6D30, opening_tile(0, 0));
  expect_tile_entry(1, 0x6D40, opening_tile(1, 0));
  EXPECT_EQ(w16(0x0048), kQueue + 20);
  EXPECT_EQ(w8(0x0000), (uint8_t)(opening_tile(1, 0) >> 16));  // the last source bank
  EXPECT_EQ(w8(0x0001), 0x00);
}

// The first record's y gains half a pixel a frame: from $017F with the
// fraction's carry it starts again at $FF80; negative values count up (the
// test is signed); without a carry both records take the same value again.
TEST_F(OpeningTest, TheDriftWrapsAtTheBottomAndTheSecondRecordFollows) {
  const struct {
    uint16_t y, frac, y_after;
  } rows[] = {{0x017F, 0x8000, 0xFF80}, {0x017F, 0x0000, 0x017F}, {0x017E, 0x8000, 0x017F}, {0xFF80, 0x0000, 0xFF80},
              {0xFF80, 0x8000, 0xFF81}, {0xFFFF, 0x8000, 0x0000}, {0x7FFF, 0x8000, 0xFF80}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.y);
    SetUp();
    drift(r.y, r.frac, 5);
    set16(0x170C, 0x5A5A);
    snapshot();
    EXPECT_EQ(near_step(bank_0A_DF5A_M0X0), 0u);
    EXPECT_EQ(w16(0x160C), r.y_after);
    EXPECT_EQ(w16(0x170C), r.y_after);
    EXPECT_EQ(w16(0x160A), (uint16_t)(r.frac + 0x8000));
    EXPECT_EQ(w16(0x19A6), 4);
    expect_changes_within({{0x160A, 0x160D}, {0x170C, 0x170D}, {0x19A6, 0x19A7}});
    TearDown();
  }
}

// The tail runs when the wait goes negative: on entry 0 (in that frame),
// not on entry 1. The indices wrap after their last entries (frame word 2,
// first tile 5, second tile 3), which this run uses.
TEST_F(OpeningTest, TheTailRunsWhenTheWaitGoesNegativeAndWrapsTheIndices) {
  for (uint16_t wait : {0, 1}) {
    SCOPED_TRACE(wait);
    SetUp();
    drift(0x0010, 0x0000, wait, 2, 5, 3);
    snapshot();
    EXPECT_EQ(near_step(bank_0A_DF5A_M0X0), 0u);
    if (wait == 0) {
      EXPECT_EQ(w16(0x1600), opening_frame_word(0, 2));
      EXPECT_EQ(w16(0x1700), opening_frame_word(1, 2));
      expect_tile_entry(0, 0x6D30, opening_tile(0, 5));
      expect_tile_entry(1, 0x6D40, opening_tile(1, 3));
      EXPECT_EQ(w16(0x19A8), 0);
      EXPECT_EQ(w16(0x19A2), 0);
      EXPECT_EQ(w16(0x19A4), 0);
      EXPECT_EQ(w16(0x19A6), 0x0010);
    } else {
      EXPECT_EQ(w16(0x19A6), 0);
      EXPECT_EQ(w16(0x0048), kQueue);
      EXPECT_TRUE(unchanged(0x1600, 0x1601));
    }
    TearDown();
  }
}

// Run frame by frame from the 112 the fade-in leaves, the animated scene
// step hands over in its 113th frame: the fade-out starts, the next count
// is 32, BG2 has scrolled by 113 and the tail has run in every 17th frame.
// Every frame clears the upload count first, so each figure whose timer
// runs out can queue its frame.
TEST_F(OpeningTest, TheAnimatedSceneRunsFor113FramesThenFadesOut) {
  EXPECT_EQ(step(bank_0A_D579_M0X0), 0u);
  set16(0x19B4, 0x0070);
  set16(0x13C0, 0x0100);
  set16(0x11A0, 0x0000);
  drift(0x0000, 0x0000, 0x0010);
  for (uint32_t block : {0x0AA0u, 0x0AD0u, 0x0BA0u, 0x0BD0u, 0x0CA0u, 0x0CD0u}) set16(block + 0x1C, 0x0000);
  int frames = 0, tails = 0;
  while (w16(0x0072) == 0x0005 && frames < 200) {
    const uint16_t wait = w16(0x19A6);
    set16(0x11E0, 0x0005);  // what the previous frame queued: the step starts again at 0
    const uint16_t queue = w16(0x0048);
    for (uint32_t page = 0x0600; page <= 0x0A00; page += 0x100) {
      set16(page + 0x16, 1);  // each figure shows its first step again this frame
      set16(page + 0x1A, 0);
      set16(page + 0x1E, 0);
    }
    EXPECT_EQ(step(bank_0A_D628_M0X0), 0u);
    EXPECT_EQ(w16(0x11E0), 0x0005) << frames;
    EXPECT_GT(w16(0x0048), queue) << frames;
    if (wait == 0) tails++;
    set16(0x0048, kQueue);
    frames++;
  }
  EXPECT_EQ(frames, 113);
  EXPECT_EQ(tails, 6);  // frames 17, 34, ..., 102
  EXPECT_EQ(w16(0x19B4), 0x0020);
  EXPECT_EQ(w16(0x11A0), 0x0008);  // brightness down from level 15
  EXPECT_EQ(w16(0x11A6), 0x000F);
  EXPECT_EQ(w16(0x13C0), 0x0100 + 113);
  EXPECT_EQ(w16(0x160C), 56);  // half a pixel a frame
  EXPECT_EQ(w16(0x170C), 56);
  EXPECT_EQ(w16(0x0010), 0x0000);
  EXPECT_EQ(w16(0x0012), 0x0B00);
}

// With 8-bit registers: the load step moves S to $001A, calls the loader
// and hands over at $D5B3 with that stack; the fade-in step's bytes reach
// the drift set-up, which hands over at $DF42, and then $D619; the
// animated scene step clears only the low byte of the upload count and
// hands over at $D62D.
TEST_F(OpeningTest, EightBitVariantsHandOverWhereTheirBytesPart) {
  EXPECT_EQ(step(bank_0A_D579_M1X1, 1, 1), 0u);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(hand_overs().back(), 0x8AD5B3u);
  EXPECT_EQ(bridges.back().s, 0x001A);
  EXPECT_EQ(bridges.back().a & 0xFF, 0x00);

  SetUp();
  set16(0x19B4, 0x0301);
  snapshot();
  EXPECT_EQ(step(bank_0A_D605_M1X1, 1, 1), 0u);
  EXPECT_EQ(w16(0x19B4), 0x0300);
  const std::vector<uint32_t> fade = hand_overs();
  ASSERT_GE(fade.size(), 2u);
  EXPECT_EQ(fade[fade.size() - 2], 0x8ADF42u);
  EXPECT_EQ(fade.back(), 0x8AD619u);
  EXPECT_EQ(bridges.back().a & 0xFF, 0x09);
  EXPECT_EQ(w8(0x19A2), 0x00);
  EXPECT_EQ(w8(0x19A3), kCanary);

  SetUp();
  set16(0x11E0, 0x0304);
  snapshot();
  EXPECT_EQ(step(bank_0A_D628_M1X1, 1, 1), 0u);
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0x8AD62D}));
  EXPECT_EQ(w16(0x11E0), 0x0300);
  EXPECT_EQ(bridges.back().a & 0xFF, 0x05);
}

}  // namespace
