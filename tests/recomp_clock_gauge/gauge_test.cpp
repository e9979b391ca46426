// The elapsed-time gauge on the canary-WRAM fixture: the cell values of
// every step, when the per-frame step advances and what it uploads, the
// reset, the full redraw, and where the 8-bit variants hand over.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "recomp/match_clock/clock_gauge.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "tests/recomp_clock_gauge/gauge_cart.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace clock_gauge;
using queue_view::kEntries;

// One upload as the queue holds it.
struct Upload {
  uint16_t vram, source;
  bool operator==(const Upload &o) const { return vram == o.vram && source == o.source; }
};
std::ostream &operator<<(std::ostream &os, const Upload &u) {
  return os << "{$" << std::hex << u.vram << ", $" << u.source << "}";
}

class GaugeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gauge_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(0, 0);
    queue_view::reset(*this);
  }

  void gauge(uint16_t step, std::array<uint16_t, 3> shown, std::array<uint16_t, 3> target, uint16_t pending) {
    set16(kGaugeStep, step);
    for (int k = 0; k < 3; k++) {
      set16(kGaugeShown1 + 2 * k, shown[k]);
      set16(kGaugeTarget1 + 2 * k, target[k]);
    }
    set16(kGaugePending, pending);
  }
  std::array<uint16_t, 3> shown() const { return {w16(kGaugeShown1), w16(kGaugeShown2), w16(kGaugeShown3)}; }
  std::array<uint16_t, 3> targets() const { return {w16(kGaugeTarget1), w16(kGaugeTarget2), w16(kGaugeTarget3)}; }

  // The entries queued since the reset: every one a whole 16-byte cell from
  // bank $9A with VMAIN $80 and the VRAM data port's DMA word.
  std::vector<Upload> uploads() const {
    std::vector<Upload> out;
    for (uint16_t e = kEntries; e < w16(0x0048); e = (uint16_t)(e + 10)) {
      EXPECT_EQ(w8(e), 0x80);
      EXPECT_EQ(w8(e + 1), 0x9A);
      EXPECT_EQ(w16(e + 2), 0x1801);
      EXPECT_EQ(w16(e + 8), kCellBytes);
      out.push_back({w16(e + 4), w16(e + 6)});
    }
    return out;
  }
  static Upload cell(uint16_t vram, uint16_t value) { return {vram, gauge_cart::source_of(value)}; }
};

// The derivation over the edges of its three ranges; steps beyond 21 follow
// the unsigned comparisons. It returns cell 3 in A and the step in Y and
// writes nothing else.
TEST_F(GaugeTest, CellValuesByStep) {
  struct Row {
    uint16_t step, c1, c2, c3;
  };
  const Row rows[] = {{0, 0, 0x0F, 0},   {6, 6, 0x0F, 0},    {7, 7, 0x0F, 0},    {8, 7, 8, 0},
                      {14, 7, 14, 0},    {15, 7, 0x0E, 1},   {21, 7, 0x0E, 7},   {22, 7, 0x0E, 8},
                      {0x8000, 7, 0x0E, 0x7FF2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.step);
    SetUp();
    set16(kGaugeStep, r.step);
    snapshot();
    ASSERT_EQ(call_near(bank_24_94E1_M0X0), 0u);
    EXPECT_EQ(targets(), (std::array<uint16_t, 3>{r.c1, r.c2, r.c3}));
    EXPECT_EQ(cpu->a, r.c3);
    EXPECT_EQ(cpu->y, r.step);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({{kGaugeTarget1, kGaugeTarget3 + 1}});
  }
  // Each advance from 0 to 21 changes exactly one cell.
  for (uint16_t s = 0; s < 21; s++) {
    SetUp();
    set16(kGaugeStep, s);
    ASSERT_EQ(call_near(bank_24_94E1_M0X0), 0u);
    const std::array<uint16_t, 3> before = targets();
    set16(kGaugeStep, (uint16_t)(s + 1));
    ASSERT_EQ(call_near(bank_24_94E1_M0X0), 0u);
    int changed = 0;
    for (int k = 0; k < 3; k++) changed += before[k] != targets()[k];
    EXPECT_EQ(changed, 1) << "step " << s + 1;
  }
}

// The per-frame step: nothing without a clock drawing, nothing until the
// elapsed time is strictly past the threshold, nothing while the frame's
// sprite uploads are 3 or more (unsigned); otherwise one step and the
// changed cell, and the pending word back at 0. The row is the duration's,
// three rows on from the third period.
TEST_F(GaugeTest, StepAdvancesPastTheThreshold) {
  struct Row {
    const char *what;
    uint16_t pending, step, duration, period, uploads;
    int past;  // elapsed time minus the row's threshold of the step
    uint16_t step_after, pending_after;
    std::vector<Upload> queued;
  };
  const std::vector<Row> rows = {
      {"no drawing", 0, 4, 1, 0, 0, 0x500, 4, 0, {}},
      {"at the threshold", 1, 4, 1, 0, 0, 0, 4, 1, {}},
      {"just past it", 1, 4, 1, 0, 2, 1, 5, 0, {cell(kCellVram1, 5)}},
      {"uploads spent", 2, 4, 1, 0, 3, 1, 4, 2, {}},
      {"uploads $FFFF", 2, 4, 1, 0, 0xFFFF, 1, 4, 2, {}},
      {"second period, own row", 1, 2, 2, 1, 0, 1, 3, 0, {cell(kCellVram1, 3)}},
      {"third period, row + 3", 1, 2, 2, 2, 0, 1, 3, 0, {cell(kCellVram1, 3)}},
      {"period $8000, row + 3", 1, 2, 0, 0x8000, 0, 1, 3, 0, {cell(kCellVram1, 3)}},
      {"step 7 to 8: cell 2", 1, 7, 0, 0, 0, 1, 8, 0, {cell(kCellVram2, 8)}},
      {"step 14 to 15: cell 3", 1, 14, 0, 0, 0, 1, 15, 0, {cell(kCellVram3, 1)}},
      {"step 21 stays", 5, 21, 0, 0, 0, 1, 21, 5, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    const uint16_t s = r.step;
    const std::array<uint16_t, 3> was = {(uint16_t)(s < 7 ? s : 7), (uint16_t)(s < 8 ? 0x0F : s < 15 ? s : 0x0E),
                                        (uint16_t)(s < 15 ? 0 : s - 14)};
    gauge(s, was, was, r.pending);
    const int row = r.duration + (r.period >= 2 ? 3 : 0);
    set16(kElapsedTime, (uint16_t)(gauge_cart::threshold_of(row, s) + r.past));
    set16(0x1E5A, r.duration);
    set16(0x00A8, r.period);
    set16(0x11E0, r.uploads);
    snapshot();
    ASSERT_EQ(call_long(CODE_A49456_M0X0), 0u);
    EXPECT_EQ(w16(kGaugeStep), r.step_after);
    EXPECT_EQ(w16(kGaugePending), r.pending_after);
    EXPECT_EQ(uploads(), r.queued);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    if (r.pending == 0) {
      EXPECT_TRUE(changes().empty());
    } else {
      expect_changes_within({{0x0000, 0x0001}, {0x0048, 0x0049}, {kGaugeStep, kGaugePending + 1},
                             {kEntries, kEntries + 9}});
    }
  }
}

// The step waits while the uploads are spent and advances in the first
// later frame below 3; several thresholds passed within one drawing still
// take one step per drawing.
TEST_F(GaugeTest, RetriesInALaterFrameAndStepsOncePerDrawing) {
  gauge(0, {0, 0x0F, 0}, {0, 0x0F, 0}, 1);
  set16(kElapsedTime, 0x0200);  // past the thresholds of steps 0-7
  set16(0x1E5A, 0);
  set16(0x00A8, 0);
  set16(0x11E0, 4);
  ASSERT_EQ(call_long(CODE_A49456_M0X0), 0u);
  EXPECT_EQ(w16(kGaugeStep), 0);
  set16(0x11E0, 0);
  ASSERT_EQ(call_long(CODE_A49456_M0X0), 0u);
  EXPECT_EQ(w16(kGaugeStep), 1);
  ASSERT_EQ(call_long(CODE_A49456_M0X0), 0u);  // no drawing in between
  EXPECT_EQ(w16(kGaugeStep), 1);
  set16(kGaugePending, 1);
  ASSERT_EQ(call_long(CODE_A49456_M0X0), 0u);
  EXPECT_EQ(w16(kGaugeStep), 2);
  EXPECT_EQ(uploads(), (std::vector<Upload>{cell(kCellVram1, 1), cell(kCellVram1, 2)}));
}

// The reset shows nothing and targets step 0, leaving A = $000F and the
// pending word; the first display pass then uploads all three cells in
// order and clears the pending word.
TEST_F(GaugeTest, ResetThenFirstPassUploadsAllThree) {
  gauge(17, {7, 0x0E, 3}, {7, 0x0E, 3}, 9);
  snapshot();
  ASSERT_EQ(call_long(CODE_A49253_M0X0), 0u);
  EXPECT_EQ(shown(), (std::array<uint16_t, 3>{0xFFFF, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(targets(), (std::array<uint16_t, 3>{0, 0x0F, 0}));
  EXPECT_EQ(w16(kGaugeStep), 0);
  EXPECT_EQ(w16(kGaugePending), 9);
  EXPECT_EQ(cpu->a, 0x000F);
  expect_changes_within({{kGaugeStep, kGaugeTarget3 + 1}});

  ASSERT_EQ(call_long(CODE_A49498_M0X0), 0u);
  EXPECT_EQ(uploads(), (std::vector<Upload>{cell(kCellVram1, 0), cell(kCellVram2, 0x0F), cell(kCellVram3, 0)}));
  EXPECT_EQ(shown(), (std::array<uint16_t, 3>{0, 0x0F, 0}));
  EXPECT_EQ(w16(kGaugePending), 0);
  EXPECT_EQ(w8(0x0000), 0x9A);
  EXPECT_EQ(w8(0x0001), 0x00);
  EXPECT_EQ(cpu->s, kStartS);
}

// The full redraw uploads every cell of the step even when nothing changed,
// and keeps what was shown.
TEST_F(GaugeTest, FullRedrawUploadsEveryCell) {
  gauge(10, {7, 10, 0}, {1, 1, 1}, 4);
  snapshot();
  ASSERT_EQ(call_long(CODE_A49434_M0X0), 0u);
  EXPECT_EQ(uploads(), (std::vector<Upload>{cell(kCellVram1, 7), cell(kCellVram2, 10), cell(kCellVram3, 0)}));
  EXPECT_EQ(shown(), (std::array<uint16_t, 3>{7, 10, 0}));
  EXPECT_EQ(targets(), (std::array<uint16_t, 3>{7, 10, 0}));
  EXPECT_EQ(w16(kGaugePending), 0);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(bridges.empty());
  expect_changes_within({{0x0000, 0x0001}, {0x0048, 0x0049}, {kGaugeTarget1, kGaugePending + 1},
                         {kEntries, kEntries + 29}});
}

// One upload keeps Y and leaves the direct-page words $00/$01 at $9A/$00.
TEST_F(GaugeTest, UploadKeepsY) {
  set16(kGaugePending, 2);
  cpu->a = 0x000C;
  cpu->y = kCellVram2;
  snapshot();
  ASSERT_EQ(call_long(CODE_A494CA_M0X0), 0u);
  EXPECT_EQ(uploads(), (std::vector<Upload>{cell(kCellVram2, 0x0C)}));
  EXPECT_EQ(cpu->y, kCellVram2);
  EXPECT_EQ(w16(0x0000), 0x009A);
  EXPECT_EQ(w16(kGaugePending), 0);
  expect_changes_within({{0x0000, 0x0001}, {0x0048, 0x0049}, {kGaugePending, kGaugePending + 1},
                         {kEntries, kEntries + 9}});
}

// The 8-bit variants run their prefix and hand over where their reading
// ends; none of them queues a cell.
TEST_F(GaugeTest, NarrowVariantsHandOverWhereTheirReadingsEnd) {
  struct Row {
    const char *what;
    RecompFn fn;
    int m, x;
    bool near;
    uint32_t hand_over;
  };
  const Row rows[] = {
      {"reset", CODE_A49253_M1X1, 1, 1, false, 0xA49264},
      {"per-frame step", CODE_A49456_M1X1, 1, 1, false, 0xA49463},
      {"derivation, 8-bit index", bank_24_94E1_M0X1, 0, 1, true, 0xA494F7},
      {"derivation, 8-bit", bank_24_94E1_M1X1, 1, 1, true, 0xA494E6},
      {"upload, 8-bit", CODE_A494CA_M1X1, 1, 1, false, 0xA494CF},
      {"display pass, 8-bit index", CODE_A49498_M0X1, 0, 1, false, 0xA494D8},
      {"display pass, 8-bit", CODE_A49498_M1X1, 1, 1, false, 0xA494CF},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    gauge(16, {7, 0x0E, 0}, {7, 0x0E, 2}, 1);
    set16(kElapsedTime, 0x5959);
    native(r.m, r.x);
    ASSERT_EQ(r.near ? call_near(r.fn) : call_long(r.fn), 0u);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target & 0x7FFFFF, r.hand_over & 0x7FFFFF);
    EXPECT_EQ(w16(0x0048), kEntries);
  }
}

// The full redraw at 8-bit index queues nothing: each call's bytes read as
// EOR [$22],Y, DEX and STY $A4,X.
TEST_F(GaugeTest, NarrowFullRedrawQueuesNothing) {
  gauge(3, {1, 2, 3}, {3, 0x0F, 0}, 1);
  native(0, 1);
  cpu->x = 0x40;
  ASSERT_EQ(call_long(CODE_A49434_M0X1), 0u);
  EXPECT_EQ(w16(0x0048), kEntries);
  EXPECT_EQ(cpu->x, 0x3D);
  EXPECT_EQ(w8(0x00A4 + 0x3F), 0x50);
  EXPECT_EQ(w8(0x00A4 + 0x3E), 0x58);
  EXPECT_EQ(w8(0x00A4 + 0x3D), 0x60);
  EXPECT_EQ(w16(kGaugePending), 1);
}

}  // namespace
