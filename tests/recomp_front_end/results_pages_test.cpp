// The results screen's pages on the canary-WRAM fixture over the emulated
// machine: what each frame of the sequence draws (texts seen at the entries
// of the native text routines, numbers as calls of the interpreted number
// printers), the slide, and the object pass.
#include <vector>

#include "recomp/front_end_mode_screens/front_end_mode_screens.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

// One drawing call: the routine (24-bit, bit 23 clear) and A, X, Y.
struct Drawn {
  uint32_t routine;
  uint16_t a, x, y;
  // Gtest compares whole vectors of these, so a test fails on a wrong routine, register value,
  // order or count of calls.
  bool operator==(const Drawn &o) const { return routine == o.routine && a == o.a && x == o.x && y == o.y; }
};
std::ostream &operator<<(std::ostream &os, const Drawn &d) {
  return os << std::hex << "{$" << d.routine << " A=$" << d.a << " X=$" << d.x << " Y=$" << d.y << "}";
}

// Bit 23 is clear here, so $85:8BB4 is written 0x058BB4; mask an address with 0x7FFFFF before
// comparing it with these.
constexpr uint32_t kText = 0x058BB4, kTextForm = 0x058BB7, kString = 0x058DF8, kNumber = 0x059495,
                   kNumberForms = 0x0594E4;

class ResultsPagesTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    // Nothing is reported as covered, so each conditional stub is written too. The number printers
    // are then a bare RTL, and a test sees only the registers they are entered with.
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
    set16(0x0048, 0x1000);  // the VRAM transfer queue, empty
    set16(0x004A, 0x1400);
    set16(0x1EB0, 0x0053);
    on_block = [this](uint32_t site) {
      site &= 0x7FFFFF;
      // $85:8BB4 runs on into $85:8BB7: one call.
      const bool run_on = site == kTextForm && !drawn.empty() && drawn.back().routine == kText &&
                          drawn.back().x == cpu->x && drawn.back().y == cpu->y;
      // The A of the first entry is the one kept. A run-on is recognised by equal X and Y alone,
      // so a separate call of $85:8BB7 straight after $85:8BB4 with the same X and Y would be
      // dropped as well.
      if ((site == kText || site == kTextForm || site == kString) && !run_on)
        drawn.push_back({site, cpu->a, cpu->x, cpu->y});
      if (site == kNumber || site == kNumberForms) printed.push_back({site, cpu->a, cpu->x, cpu->y});
      if (site == 0x0ABCDF) slides++;
    };
    stop_at_block(0xFFFFFFFF);
    snapshot();
  }
  std::vector<Drawn> drawn, printed;
  int slides = 0;
  // The numbers printed: the entries of the number printers, native or
  // interpreted (a bridge call).
  std::vector<Drawn> numbers() const {
    // Native entries come first and bridge calls after them, so the order between the two groups
    // is lost if a run mixes both.
    std::vector<Drawn> out = printed;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'c' && ((e.target & 0x7FFFFF) == kNumber || (e.target & 0x7FFFFF) == kNumberForms))
        out.push_back({e.target & 0x7FFFFF, e.a, e.xr, e.y});
    return out;
  }
  // Runs one frame of the sequence from a known state. $19C6 is the index of the next score byte:
  // 4 selects $D88C + 4 = $D890, where `score` goes. $13E0 starts on a screen edge, so a change in
  // it shows that the page began a slide.
  void run_pages(uint16_t frame, uint8_t score, uint16_t difficulty = 2, uint16_t points = 2) {
    drawn.clear();
    printed.clear();
    bridges.clear();
    slides = 0;
    set16(0x19A4, frame);
    set16(0x19C0, difficulty);
    set16(0x19C2, points);
    set16(0x19C4, 0x0BF4);
    set16(0x19C6, 4);
    set8(0xD890, score);
    set16(0x13E0, 0x0100);
    native(0, 0);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_EQ(call_near(bank_0A_BCEA_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(ResultsPagesTest, ScorePagesPrintNumberScoreAndMark) {
  struct Row {
    uint16_t frame;
    uint8_t score;
    uint16_t page;
    bool right;
    uint16_t mark;
  };
  // Page p falls on frame 70 + 140 (p - 1): page 3 on 350 = $015E. Odd pages go to the right
  // screen, even ones to the left. Scores 1 to 3 pick the mark at $FA13 + 2 x score; 0 and
  // anything above 3 share $FA1B, and $80 and 255 check that the byte is taken as unsigned.
  const Row rows[] = {
      {0x0046, 1, 1, true, 0xFA15},      {0x015E, 2, 3, true, 0xFA17},  {0x01EA, 3, 4, false, 0xFA19},
      {0x0276, 0, 5, true, 0xFA1B},      {0x0302, 4, 6, false, 0xFA1B}, {0x05BE, 255, 11, true, 0xFA1B},
      {0x064A, 0x80, 12, false, 0xFA1B},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "page " << r.page << " score " << (int)r.score);
    run_pages(r.frame, r.score);
    const std::vector<Drawn> n = {{kNumber, 0xD983, r.page, (uint16_t)(r.right ? 0x3110 : 0x1110)},
                                  {kNumberForms, 0xD983, r.score, (uint16_t)(r.right ? 0x340D : 0x140D)}};
    EXPECT_EQ(numbers(), n);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (Drawn{kText, 0x0102, (uint16_t)(r.right ? 0x068F : 0x028F), r.mark}));
    EXPECT_EQ(w16(0x19C6), 5) << "one score byte read";
    EXPECT_EQ(slides, 1);
    EXPECT_EQ(w16(0x13E0), 0x0108);
  }
}

TEST_F(ResultsPagesTest, Page2DrawsTheHeadersIntoTheLeftScreenFirst) {
  // Frame $00D2 is 210, page 2. The four header texts must precede the mark, which score 2 makes
  // $FA17.
  run_pages(0x00D2, 2);
  const std::vector<Drawn> texts = {{kText, 0x010F, 0x0227, 0xF928},
                                    {kText, 0x0102, 0x028A, 0xF938},
                                    {kText, 0x0104, 0x0292, 0xF93A},
                                    {kText, 0x0107, 0x0232, 0xF93E},
                                    {kText, 0x0102, 0x028F, 0xFA17}};
  EXPECT_EQ(drawn, texts);
  ASSERT_EQ(numbers().size(), 2u);
  EXPECT_EQ(numbers()[0].y, 0x1110);
}

TEST_F(ResultsPagesTest, TotalTitleTotalVerdictAndQuietFrames) {
  run_pages(0x06D4, 0);
  EXPECT_EQ(drawn, (std::vector<Drawn>{{kText, 0x0115, 0x0625, 0xF945}, {kText, 0x010C, 0x068A, 0xF95A}}));
  EXPECT_EQ(slides, 0) << "the title does not slide";
  EXPECT_TRUE(numbers().empty());

  run_pages(0x06D6, 0);
  EXPECT_TRUE(drawn.empty());
  // The total $0BF4 (3060, twelve scores of 255) comes from $19C4, which is why the score index
  // stays at 4.
  EXPECT_EQ(numbers(), (std::vector<Drawn>{{kNumberForms, 0xD983, 0x0BF4, 0x340D}}));
  EXPECT_EQ(slides, 1);
  EXPECT_EQ(w16(0x19C6), 4) << "no score byte read";

  struct Verdict {
    uint16_t difficulty, points, text;
  };
  // Only grade 3 in both words selects $F990; a 3 in just one of them still gives $F966.
  for (const Verdict &v :
       {Verdict{3, 3, 0xF990}, Verdict{3, 2, 0xF966}, Verdict{2, 3, 0xF966}, Verdict{1, 1, 0xF966}}) {
    SCOPED_TRACE(::testing::Message() << v.difficulty << "/" << v.points);
    run_pages(0x0816, 0, v.difficulty, v.points);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], (Drawn{kTextForm, 0x0215, 0x0226, v.text}));
    EXPECT_EQ(drawn[1], (Drawn{kString, 0x0114, 0x02C6, 0xF9E9}));
    EXPECT_EQ(drawn[2], (Drawn{kString, 0x0114, 0x0306, 0xF9FF}));
    EXPECT_EQ(slides, 1);
  }

  // Frames beside the scheduled ones, plus both ends of the count: a page is drawn on its exact
  // frame, not from that frame on.
  for (uint16_t quiet : {0x0000, 0x0045, 0x0047, 0x06D5, 0x0817, 0xFFFF}) {
    run_pages(quiet, 0);
    EXPECT_TRUE(drawn.empty()) << quiet;
    EXPECT_TRUE(numbers().empty()) << quiet;
    EXPECT_EQ(w16(0x13E0), 0x0100) << quiet;
  }
}

TEST_F(ResultsPagesTest, SlideRunsToTheNextScreenEdge) {
  // Starts one step past the edge, as a page frame leaves it, because this entry does not move
  // from an edge. $0108 to $0200 is 248, or 31 steps of 8.
  set16(0x13E0, 0x0108);
  int frames = 0;
  // The limit of 40 ends the loop if the slide steps over the edge without landing on it.
  for (; frames < 40 && (w16(0x13E0) & 0xFF) != 0; frames++) {
    native(0, 0);
    ASSERT_EQ(call_near(bank_0A_BCD7_M0X0), 0u);
  }
  EXPECT_EQ(w16(0x13E0), 0x0200);
  EXPECT_EQ(frames, 31);
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_BCD7_M0X0), 0u);
  EXPECT_EQ(w16(0x13E0), 0x0200) << "on a screen's edge nothing moves";
}

TEST_F(ResultsPagesTest, ObjectPassRunsTheObjectCodeForLivePagesUpTo1900) {
  // Clear every kind word first, since the canary is non-zero and would count as live. $1A00 is
  // made live to show that the pass stops before it.
  for (uint32_t p = 0x0500; p <= 0x1A00; p += 0x100) set16(p + 0x5E, 0);
  for (uint32_t p : {0x0500u, 0x0A00u, 0x1900u, 0x1A00u}) set16(p + 0x5E, 0x0001);
  native(0, 0);
  ASSERT_EQ(call_near(bank_0A_C0D3_M0X0), 0u);
  std::vector<uint16_t> pages;
  for (const BridgeEvent &e : bridges)
    if (e.kind == 'e' && (e.target & 0x7FFFFF) == 0x0AC111) pages.push_back(e.d);
  // The object code gets its page in D, so the recorded D values give both the pages and their
  // order.
  EXPECT_EQ(pages, (std::vector<uint16_t>{0x0500, 0x0A00, 0x1900}));
  EXPECT_EQ(cpu->d, 0x1900);
  // A holds the page after the last one, the value that ends the loop, while D stays on $1900.
  EXPECT_EQ(cpu->a, 0x1A00);
  EXPECT_EQ(cpu->s, kStartS);
}

}  // namespace
