// The line-up scene on the canary-WRAM fixture: the dark set-up's wait and
// its work, the two sprite steps, the metatile columns in the transfer
// queue, the timer pass over its four pages and the run-in's arrival test.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kQueue = 0x1D00;  // the transfer queue's start in these tests

// A queue entry as the VRAM transfer queue holds it.
struct Entry {
  uint8_t vmain, bank;
  uint16_t control, vram, source, count;
};

class LineupTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put_lineup([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                                  [](uint32_t) { return false; });
    set16(0x0048, kQueue);
    snapshot();
  }

  std::vector<Entry> queue() const {
    std::vector<Entry> v;
    for (uint32_t at = kQueue; at < w16(0x0048); at += 10)
      v.push_back({w8(at), w8(at + 1), w16(at + 2), w16(at + 4), w16(at + 6), w16(at + 8)});
    return v;
  }

  int visits(uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.target == target;
    return n;
  }

  // The native helpers the steps call: the entries of their blocks are
  // counted (a stop that never comes arms the site hook).
  void count_entries() {
    entries.clear();
    on_block = [this](uint32_t site) { entries[site]++; };
    stop_at_block(0xFFFFFFFF, 1);
  }
  std::map<uint32_t, int> entries;

  // The placement runs both teams' set-up natively: its world; the sprite
  // helpers their frames and animations, and team 1's pages.
  void teams() {
    presentation_cart::figures_teams([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                                     wram.data());
    squad_callees::install(callee_effect);
    presentation_cart::put_figures([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); });
  }
  void figures() {
    presentation_cart::put_figures([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); });
    presentation_cart::figures_pages(wram.data());
    set16(0x0048, kQueue);
  }

  // A figure page as the sprite animation tests build it (kind 2, facing 1,
  // the record $82:C000), with its own timer, sequence and first character.
  void figure(uint16_t page, uint16_t timer, uint16_t sequence, uint16_t character) {
    anim_cart::Page p;
    p.timer = timer;
    p.sequence = sequence;
    p.tile_base = character;
    p.limit = 3;
    p.queue = kQueue;
    std::vector<uint8_t> w(wram);
    anim_cart::put_page(w.data(), p);
    std::copy(w.begin() + anim_cart::kPage, w.begin() + anim_cart::kPage + 0x60, wram.begin() + page);
    set16(0x11E0, 0);
    set16(0x11E2, 3);
    set16(0x14E4, 0);
    set8(0x0020, 0x80);
  }
};

// ---- The scene set-up steps -----------------------------------------------------------------

// $8A:D672 works on the first run whose decrement leaves bit 15 set: from
// n (0-$7FFF) after n runs that only count, at once from $8001-$FFFF and
// from 0; $8000 only counts down to $7FFF.
TEST_F(LineupTest, TheDarkSetUpWaitsForTheCountToGoNegative) {
  struct Row {
    uint16_t count;
    int runs;          // the run that does the work (0: none within three runs)
    uint16_t after;    // $19B4 after the run that works, or after three runs
  };
  const Row rows[] = {{0x0000, 1, 0xFFFF}, {0x0002, 3, 0xFFFF}, {0x8001, 1, 0x8000},
                      {0xFFFF, 1, 0xFFFE}, {0x8000, 0, 0x7FFD}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    SetUp();
    teams();
    set16(0x19B4, r.count);
    set16(0x0072, 0x0004);
    int worked = 0;
    for (int run = 1; run <= 3 && !worked; run++) {
      native(0, 0);
      cpu->pb = 0x8A;
      EXPECT_EQ(call_long(bank_0A_D672_M0X0), 0u);
      if (w16(0x0072) == 0x0005) worked = run;
      else EXPECT_TRUE(bridges.empty());
    }
    EXPECT_EQ(worked, r.runs);
    EXPECT_EQ(w16(0x19B4), r.after);
    TearDown();
  }
}

// With 8-bit registers the count is its low byte and the sign its bit 7:
// $0100 works at once (the low byte goes to $FF), $FF05 and $0180 wait.
// The work goes as far as the VRAM fill, whose 8-bit accumulator variant
// hands over after its first instruction.
TEST_F(LineupTest, TheEightBitDarkSetUpCountsTheLowByte) {
  struct Row {
    uint16_t count, after;
    bool works;
  };
  const Row rows[] = {{0x0100, 0x01FF, true}, {0xFF05, 0xFF04, false}, {0x0180, 0x017F, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    SetUp();
    set16(0x19B4, r.count);
    snapshot();
    native(1, 1);
    cpu->pb = 0x8A;
    call_long(bank_0A_D672_M1X1);
    EXPECT_EQ(w16(0x19B4), r.after);
    bool filled = false;
    for (const BridgeEvent &b : bridges) filled |= b.kind == 'e' && b.target == 0x809FF0;
    EXPECT_EQ(filled, r.works);
    if (!r.works) expect_changes_within({{0x19B4, 0x19B4}});
    TearDown();
  }
}

// The work: screen off, VRAM words $5000-$57FF zeroed, the interrupt on
// again and at once the brightness shadow back at 0, the records' first
// words cleared, team 1 placed.
TEST_F(LineupTest, TheDarkSetUpLeavesTheBrightnessShadowAtZero) {
  teams();
  count_entries();
  set16(0x19B4, 0);
  set16(0x1EA0, 0x000F);
  set16(0x1600, 0x1234);
  set16(0x1700, 0x5678);
  native(0, 0);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_D672_M0X0), 0u);
  EXPECT_EQ(w16(0x1EA0), 0);
  EXPECT_EQ(w16(0x1600), 0);
  EXPECT_EQ(w16(0x1700), 0);
  EXPECT_EQ(w16(0x1EA2) & 0xFF, 0x81);  // the interrupt service ran and set its shadows
  EXPECT_EQ(last_write(0x4200), 0x81);
  EXPECT_EQ(last_write(0x2116), 0x00);
  EXPECT_EQ(last_write(0x2117), 0x50);
  EXPECT_EQ(count_writes(0x2118), 0x0800);
  EXPECT_EQ(count_writes(0x2119), 0x0800);
  EXPECT_EQ(entries[0x0AD69C], 1);  // the placement
  EXPECT_EQ(w16(0x0508), presentation_cart::figures_x(10));  // page $0500 took the last pair
}

// $8A:D6D6 clears the count and sets the limit 5 before the six pages'
// sprites; with an 8-bit accumulator only the count's low byte is cleared
// and the interpreter goes on after LDA #$05.
TEST_F(LineupTest, TheFirstSpriteStepSetsTheUploadLimit) {
  figures();
  count_entries();
  set16(0x11E0, 0x0303);
  set16(0x11E2, 0x0001);
  set16(0x0072, 0x0005);
  snapshot();
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_D6D6_M0X0), 0u);
  EXPECT_EQ(w16(0x11E2), 5);
  EXPECT_EQ(w16(0x0072), 6);
  EXPECT_EQ(entries[0x0ADD75], 1);
  // The six pages' frames all queued under the limit 5, the last one
  // alone since the helper's second clear.
  EXPECT_EQ(w16(0x11E0), 1);
  EXPECT_EQ(w16(0x0048), kQueue + 6 * 20);
  expect_changes_within({{0x11E0, 0x11E3}, {0x0072, 0x0073}, {0x0048, 0x0049}, {0x0500, 0x0FFF}, {kQueue, 0x1DFF}});

  SetUp();
  set16(0x11E0, 0x0303);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8A;
  call_long(bank_0A_D6D6_M1X1);
  EXPECT_EQ(w16(0x11E0), 0x0300);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x8AD6DBu);
  EXPECT_EQ(cpu->a & 0xFF, 0x05);
  expect_changes_within({{0x11E0, 0x11E0}});
}

// $8A:D6E6: after the sprites, palette task slot 0 runs the brightness
// fade-in from level 0 whatever it ran before, and $19B4 = 32.
TEST_F(LineupTest, TheSecondSpriteStepStartsTheFadeInInSlotZero) {
  const uint16_t busy[8] = {0x0008, 0x1111, 0x2222, 0x0005, 0x3333, 0x4444, 0x5555, 0x6666};
  for (int k = 0; k < 8; k++) set16(0x11A0 + 2 * k, busy[k]);
  set16(0x19B4, 0x0003);
  set16(0x0072, 0x0006);
  figures();
  count_entries();
  native(0, 0);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_D6E6_M0X0), 0u);
  EXPECT_EQ(entries[0x0ADE13], 1);
  EXPECT_EQ(w16(0x0624), 0x0002);  // the runner's x velocity
  EXPECT_EQ(w16(0x11A0), 0x0009);
  EXPECT_EQ(w16(0x11A6), 0x0000);
  EXPECT_EQ(w16(0x11A8), 0x0001);
  for (int k : {1, 2, 5, 6, 7}) EXPECT_EQ(w16(0x11A0 + 2 * k), 0) << k;
  EXPECT_EQ(w16(0x19B4), 0x0020);
  EXPECT_EQ(w16(0x0072), 7);
}

// ---- The metatile columns -------------------------------------------------------------------

// One column: seven metatiles down one column of the map page (the
// cursor's row and column bits exchanged), four entries each: 8 bytes
// from the definition's rows, 8 bytes apart, to four tilemap rows $20
// words apart; the cursor ends at the top of the next column.
TEST_F(LineupTest, AColumnWalksDownOneColumnOfTheMapPage) {
  struct Row {
    uint16_t cursor, first_byte, after;
  };
  const Row rows[] = {
      {0xD000, 0xD000, 0xD008},  // column 0 of the first page
      {0xD008, 0xD001, 0xD010},  // the next call: column 1
      {0xD038, 0xD007, 0xD040},  // the eighth column: on to the next page
      {0xD040, 0xD040, 0xD048},  // the first column of the second page
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.cursor);
    SetUp();
    for (int i = 0; i < 0x80; i++) set8(0x1D000 + i, (uint8_t)(i * 29 + 3));
    set8(0x10000 + r.first_byte + 16, 0xFF);  // the third metatile: the last definition
    set16(0x19AE, r.cursor);
    set16(0x19B2, 0x0404);
    native(0, 0);
    cpu->pb = 0x8A;
    EXPECT_EQ(call_near(bank_0A_E081_M0X0), 0u);
    const std::vector<Entry> q = queue();
    ASSERT_EQ(q.size(), 28u);
    for (int i = 0; i < 7; i++) {
      const uint8_t n = w8(0x10000 + r.first_byte + 8 * i);
      if (i == 2) {
        EXPECT_EQ(n, 0xFF);
      }
      for (int row = 0; row < 4; row++) {
        const Entry &e = q[4 * i + row];
        SCOPED_TRACE(4 * i + row);
        EXPECT_EQ(e.vmain, 0x80);
        EXPECT_EQ(e.bank, 0x7F);
        EXPECT_EQ(e.control, 0x1801);
        EXPECT_EQ(e.source, 0x8000 + 32 * n + 8 * row);
        EXPECT_EQ(e.vram, 0x0404 + 0x20 * (4 * i + row));
        EXPECT_EQ(e.count, 8);
      }
    }
    EXPECT_EQ(q[8].source, 0x9FE0);
    EXPECT_EQ(q[11].source, 0x9FF8);
    EXPECT_EQ(w16(0x19AE), r.after);
    EXPECT_EQ(w16(0x19B2), 0x0404 + 0x380);
    TearDown();
  }
}

// The long-call form puts the destination back on the top row, one
// metatile column to the right: $001C ends at $0020, and a destination
// below the top row keeps only its place within that row.
TEST_F(LineupTest, TheWrapperStepsTheDestinationOneColumnRight) {
  struct Row {
    uint16_t destination, after;
  };
  const Row rows[] = {{0x0000, 0x0004}, {0x001C, 0x0020}, {0x0400, 0x0004}, {0x0048, 0x000C}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.destination);
    SetUp();
    set16(0x19AE, 0xD000);
    set16(0x19B2, r.destination);
    native(0, 0);
    cpu->pb = 0x8A;
    EXPECT_EQ(call_long(CODE_8AE070_M0X0), 0u);
    EXPECT_EQ(queue().size(), 28u);
    EXPECT_EQ(w16(0x19B2), r.after);
    EXPECT_EQ(w16(0x19AE), 0xD008);
    TearDown();
  }
}

// ---- The timer pass -------------------------------------------------------------------------

// The pass steps $0E00, $0C00, $0B00 and $0500 in this order; a page whose
// animation has ended takes no frame when its timer runs out and counts on
// from $FFFF next time. It ends with D = $0000 and A = $0000.
TEST_F(LineupTest, TheTimerPassStepsItsFourPagesInOrder) {
  figure(0x0E00, 1, 0xC200, 0x0008);
  figure(0x0C00, 1, 0x4200, 0x0048);  // ended
  figure(0x0B00, 1, 0xC200, 0x0088);
  figure(0x0500, 1, 0xC200, 0x00C8);
  set16(0x0600, 0x7777);  // the run-in figure is not the pass's
  set16(0x0616, 0x0001);
  for (int call = 0; call < 2; call++) {
    SCOPED_TRACE(call);
    native(0, 0);
    cpu->d = 0x1234;
    cpu->pb = 0x8A;
    EXPECT_EQ(call_near(bank_0A_DE7F_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(w16(0x0616), 0x0001);
  }
  // The first call: three pages took a frame, in the pass's order (their
  // tiles go to $6000 + 16 x their first character); the ended page's
  // timer stopped at 0, and the second call took it to $FFFF.
  std::vector<uint16_t> order;
  for (const Entry &e : queue()) {
    const uint16_t slot = (uint16_t)((e.vram - 0x6000) / 16 / 0x40);
    if (order.empty() || order.back() != slot) order.push_back(slot);
  }
  EXPECT_EQ(order, (std::vector<uint16_t>{0x0008 / 0x40, 0x0088 / 0x40, 0x00C8 / 0x40}));
  EXPECT_EQ(w16(0x0C16), 0xFFFF);
  EXPECT_EQ(w16(0x0C18), 0x4200);
  for (uint16_t page : {0x0E00, 0x0B00, 0x0500}) EXPECT_NE(w16(page + 0x16), 0xFFFF) << page;
}

// ---- The run-in step ------------------------------------------------------------------------

class RunInTest : public LineupTest {
 protected:
  // Page $0600 at x `x` before the move with the x velocity 2.0; the four
  // runners and the figure's own timer well above 1; an extra-object record
  // that follows the figure (its x shows whether the refresh ran).
  void world(uint16_t x) {
    for (uint16_t page : {0x0E00, 0x0C00, 0x0B00, 0x0500}) figure(page, 9, 0xC200, 0x0008);
    figure(0x0600, 9, 0xC200, 0x0100);
    set16(0x0606, 0x8000);
    set16(0x0608, x);
    set16(0x060A, 0x0000);
    set16(0x060C, 0x0040);
    set16(0x0622, 0x0000);
    set16(0x0624, 0x0002);
    set16(0x0626, 0x0000);
    set16(0x0628, 0x0000);
    set16(0x062E, 0x0005);
    for (uint16_t record : {0x0AA0, 0x0AD0, 0x0BA0, 0x0BD0, 0x0CA0, 0x0CD0}) set16(record + 0x1C, 0);
    set16(0x0ABC, 0x0600);
    set16(0x0AA8, 0xEEEE);
    set16(0x0AB4, w16(0x0614));  // the same frame: the refresh queues nothing
    set16(0x0072, 0x0008);
  }
};

// The figure has arrived when x - $7E after the move has bit 15 clear: $7E
// to $807D. Then x := $7F, facing 0, the new animation from $82:E33B with
// the direction table $82:E340, submode + 1, and no refresh of the extra
// objects in that frame.
TEST_F(RunInTest, TheFigureArrivesWhenItsXReachesTheMark) {
  struct Row {
    uint16_t moved;  // x after the move
    bool arrives;
  };
  const Row rows[] = {{0x007D, false}, {0x007E, true}, {0x007F, true}, {0xFFF0, false},
                      {0x807D, true},  {0x807E, false}, {0x0000, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.moved);
    SetUp();
    world((uint16_t)(r.moved - 2));
    native(0, 0);
    cpu->pb = 0x8A;
    EXPECT_EQ(call_long(bank_0A_D6F7_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(w16(0x0606), 0x8000);  // the fraction keeps its value
    if (r.arrives) {
      EXPECT_EQ(w16(0x0608), 0x007F);
      EXPECT_EQ(w16(0x062E), 0);
      EXPECT_EQ(w16(0x0618), 0xE33B);
      EXPECT_EQ(w16(0x061C), 0xE340);
      EXPECT_EQ(w16(0x0616), 6);  // the sequence's first time byte
      EXPECT_EQ(w16(0x0072), 9);
      EXPECT_EQ(w16(0x0AA8), 0xEEEE);
    } else {
      EXPECT_EQ(w16(0x0608), r.moved);
      EXPECT_EQ(w16(0x062E), 5);
      EXPECT_EQ(w16(0x0618), 0xC200);
      EXPECT_EQ(w16(0x0072), 8);
      EXPECT_EQ(w16(0x0AA8), r.moved);
    }
    EXPECT_EQ(w16(0x0624), 2);  // the velocity stays
    EXPECT_TRUE(bridges.empty());
    TearDown();
  }
}

// The upload count is 0 before each of the frame's three sprite upload
// groups: with the limit 1 the pass's frame, the figure's own next frame
// and its new animation's first frame are all queued.
TEST_F(RunInTest, EachUploadGroupStartsFromACountOfZero) {
  world(0x007C);
  figure(0x0E00, 1, 0xC200, 0x0008);
  set16(0x0616, 1);
  set16(0x11E0, 0x0001);
  set16(0x11E2, 0x0001);
  native(0, 0);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_D6F7_M0X0), 0u);
  // Each frame's first entry goes to its page's first character.
  std::vector<uint16_t> frames;
  for (const Entry &e : queue()) {
    const uint16_t character = (uint16_t)((e.vram - 0x6000) / 16);
    if (character == 0x0008 || character == 0x0100) frames.push_back(character);
  }
  EXPECT_EQ(frames, (std::vector<uint16_t>{0x0008, 0x0100, 0x0100}));
  EXPECT_EQ(w16(0x11E0), 1);
  EXPECT_EQ(w16(0x0072), 9);
}

}  // namespace
