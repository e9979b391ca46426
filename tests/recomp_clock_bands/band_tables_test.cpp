// The scroll-band HDMA tables on the canary work RAM: the pitch layout's
// horizontal and vertical halves for the ring split above, inside and below
// the band (its edges included), the ring offsets at the wrap points, a
// half-height of $3F, the fixed layout with its clamp and panel kinds, the
// double buffer's selector, the resets and what holds them back, and where
// the 8-bit entries hand over.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_clock/clock_bands.h"
#include "tests/recomp_clock_bands/bands_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

class BandTablesTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    for (uint16_t e = 0; e < 32; e += 2) rom_word(bands_cart::kMaskTable + e, bands_cart::mask_bit(e));
    snapshot();
  }
  // The inputs of a build, with the selector byte and the byte after it.
  void inputs(uint16_t s, uint16_t v_scroll, uint16_t h_scroll, uint16_t layout, uint16_t kind, uint8_t selector) {
    set16(0x15DE, s);
    set16(0x13D0, v_scroll);
    set16(0x13C0, h_scroll);
    set16(0x1E4C, layout);
    set16(0x15A4, kind);
    set8(0xEF50, selector);
    set8(0xEF51, 0x5A);
  }
  bool bytes_are(uint32_t at, const std::vector<uint8_t> &want) const {
    for (size_t k = 0; k < want.size(); k++)
      if (wram[at + k] != want[k]) return false;
    return true;
  }
  std::vector<uint8_t> bytes(uint32_t at, size_t n) const {
    return std::vector<uint8_t>(wram.begin() + at, wram.begin() + at + n);
  }
};

// The pitch layout: both halves the selector names, the other pair and the
// bytes behind the tables untouched, the selector flipped.
TEST_F(BandTablesTest, PitchLayoutHalvesByBandAndRing) {
  struct Row {
    const char *what;
    uint16_t s, v_scroll;
    std::vector<uint8_t> horizontal, vertical;
  };
  const Row rows[] = {
      {"no band: p lines of h, h lines of q",
       0x0000,
       0x0245,
       {0x20, 0x00, 0x00, 0x7F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x3A, 0x45, 0x00, 0x45, 0xC5, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"low byte $00: h = 1",
       0x0000,
       0x7F00,
       {0x20, 0x00, 0x00, 0x7F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x7E, 0x01, 0x00, 0x01, 0x81, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"low byte $80: h = 1",
       0x0000,
       0x0180,
       {0x20, 0x00, 0x00, 0x7F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x7E, 0x01, 0x00, 0x01, 0x81, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"low seven bits $7F: p forced to 1",
       0x0000,
       0x00FF,
       {0x20, 0x00, 0x00, 0x7F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x01, 0x7F, 0x00, 0x7F, 0xFF, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"band, split above it (p < t)",
       0x0010,
       0x005F,
       {0x20, 0x00, 0x00, 0x30, 0x23, 0x01, 0x20, 0x00, 0x00, 0x2F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x20, 0x5F, 0x00, 0x10, 0xDF, 0x01, 0x1F, 0xB0, 0x00, 0x30, 0xDF, 0x01, 0x01, 0xFF, 0xFF,
        0x00}},
      {"band, split at its top (p = t)",
       0x0010,
       0x004F,
       {0x20, 0x00, 0x00, 0x30, 0x23, 0x01, 0x20, 0x00, 0x00, 0x2F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x30, 0x4F, 0x00, 0x1F, 0xB0, 0x00, 0x30, 0xCF, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"band, split at its lower edge (p = b)",
       0x0010,
       0x002F,
       {0x20, 0x00, 0x00, 0x30, 0x23, 0x01, 0x20, 0x00, 0x00, 0x2F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x30, 0x2F, 0x00, 0x1F, 0xB0, 0x00, 0x30, 0xAF, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
      {"band, split one line below it (p = b + 1)",
       0x0010,
       0x002E,
       {0x20, 0x00, 0x00, 0x30, 0x23, 0x01, 0x20, 0x00, 0x00, 0x2F, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x30, 0x2E, 0x00, 0x1F, 0xB0, 0x00, 0x02, 0x2E, 0x00, 0x2E, 0xAE, 0x01, 0x01, 0xFF, 0xFF,
        0x00}},
      {"half-height $3F: the horizontal table ends after the band",
       0x003F,
       0x0010,
       {0x20, 0x00, 0x00, 0x01, 0x23, 0x01, 0x7E, 0x00, 0x00, 0x00, 0x23, 0x01, 0x01, 0x00, 0x00, 0x00},
       {0x20, 0xFF, 0xFF, 0x01, 0x10, 0x00, 0x7D, 0xB0, 0x00, 0x01, 0x90, 0x01, 0x01, 0xFF, 0xFF, 0x00}},
  };
  for (const Row &r : rows) {
    for (uint8_t selector : {0x00, 0x01, 0x80}) {
      SCOPED_TRACE(testing::Message() << r.what << ", selector " << (int)selector);
      native(0, 0);
      fill(0xEF50, 0xEFDF, kCanary);
      inputs(r.s, r.v_scroll, 0x0123, 0, 2, selector);
      snapshot();
      ASSERT_EQ(call_long(CODE_A496DA_M0X0), 0u);
      const bool half_a = selector != 0;
      const uint32_t h = half_a ? 0xEF60 : 0xEF80, v = half_a ? 0xEFA0 : 0xEFC0;
      EXPECT_EQ(bytes(h, r.horizontal.size()), r.horizontal);
      EXPECT_EQ(bytes(v, r.vertical.size()), r.vertical);
      EXPECT_TRUE(all_bytes(h + (uint32_t)r.horizontal.size(), h + 0x1F, kCanary));
      EXPECT_TRUE(all_bytes(v + (uint32_t)r.vertical.size(), v + 0x1F, kCanary));
      EXPECT_TRUE(unchanged(half_a ? 0xEF80 : 0xEF60, (half_a ? 0xEF80 : 0xEF60) + 0x1F));
      EXPECT_TRUE(unchanged(half_a ? 0xEFC0 : 0xEFA0, (half_a ? 0xEFC0 : 0xEFA0) + 0x1F));
      EXPECT_EQ(w8(0xEF50), selector ^ 1);
      EXPECT_EQ(w8(0xEF51), 0x5A);
      expect_changes_within(
          {{0x0008, 0x000D}, {0x0010, 0x0011}, {0x0018, 0x001B}, {0xEF50, 0xEF50}, {h, h + 0x1F}, {v, v + 0x1F}});
    }
  }
}

// The scratch words the vertical table leaves: the ring parameters, the
// band's edges (t - p over the low byte of b in the first shape) and the
// running total.
TEST_F(BandTablesTest, ScratchWordsOfTheVerticalTable) {
  struct Row {
    const char *what;
    uint16_t s, v_scroll;
    uint16_t p, h, q, total, t, b;
  };
  const Row rows[] = {
      {"split above the band", 0x0010, 0x005F, 0x0020, 0x005F, 0x01DF, 0x004F, 0x0030, 0x0010},
      {"split inside the band", 0x0010, 0x0040, 0x003F, 0x0040, 0x01C0, 0x004F, 0x0030, 0x0050},
      {"split below the band", 0x0008, 0x0080, 0x007E, 0x0001, 0x0181, 0x0047, 0x0038, 0x0048},
      {"half-height past $40: t wraps as a word", 0x0050, 0x0010, 0x006F, 0x0010, 0x0190, 0x008F, 0xFFF0, 0x0081},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    inputs(r.s, r.v_scroll, 0x0123, 0, 2, 1);
    set16(0x0010, 0xA5A5);
    ASSERT_EQ(call_long(CODE_A496DA_M0X0), 0u);
    EXPECT_EQ(w16(0x0008), r.p);
    EXPECT_EQ(w16(0x000A), r.h);
    EXPECT_EQ(w16(0x000C), r.q);
    EXPECT_EQ(w16(0x0010), r.total);
    EXPECT_EQ(w16(0x0018), r.t);
    EXPECT_EQ(w16(0x001A), r.b);
  }
}

// The fixed layout: only a vertical half, the band alone.
TEST_F(BandTablesTest, FixedLayoutBandAlone) {
  struct Row {
    const char *what;
    uint16_t s, kind;
    uint8_t top, band;
  };
  const Row rows[] = {
      {"no band, a panel kind: 96 lines, then the band's 0 ends it", 0x0000, 3, 0x60, 0x00},
      {"no band, kind 0: 104 lines", 0x0000, 0, 0x68, 0x00},
      {"s = $23: 2s - 1 = $45", 0x0023, 3, 0x3D, 0x45},
      {"s = $24: clamped to $47", 0x0024, 3, 0x3C, 0x47},
      {"s = $30, kind 0: clamped", 0x0030, 0, 0x38, 0x47},
      {"s = $80: 2s wraps to 0", 0x0080, 3, 0xE0, 0x00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    fill(0xEF50, 0xEFDF, kCanary);
    inputs(r.s, 0x0010, 0x0123, 1, r.kind, 1);
    snapshot();
    ASSERT_EQ(call_long(CODE_A496DA_M0X0), 0u);
    EXPECT_TRUE(bytes_are(0xEFA0, {r.top, 0xFF, 0xFF, r.band, 0xB0, 0x00, 0x01, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(w8(0xEF50), 0);
    expect_changes_within({{0xEF50, 0xEF50}, {0xEFA0, 0xEFA9}});
  }
}

// The resets: the first build after one writes half B and leaves the
// selector at 1; the band set-up reset does nothing in mode $0F or while
// held; the mask bits of the entries it names are set.
TEST_F(BandTablesTest, ResetsStartFromHalfBAndSetTheirChannels) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t mode, hold;
    bool runs;
    uint16_t mask_bits;
  };
  const Row rows[] = {
      {"band set-up reset", CODE_A496A1_M0X0, 0x0003, 0x0000, true, 0x0180},
      {"band set-up reset in mode $0F", CODE_A496A1_M0X0, 0x000F, 0x0000, false, 0},
      {"band set-up reset held by $15FE", CODE_A496A1_M0X0, 0x0003, 0x8000, false, 0},
      {"band set-up reset, mode $010F is not $0F", CODE_A496A1_M0X0, 0x010F, 0x0000, true, 0x0180},
      {"panel-sequence reset (mode and hold do not count)", CODE_A496C4_M0X0, 0x000F, 0x0001, true, 0x0100},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    inputs(0x0010, 0x005F, 0x0123, 0, 2, 0);
    set16(0x0070, r.mode);
    set16(0x15FE, r.hold);
    set16(0x0056, 0x0001);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    if (!r.runs) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    EXPECT_EQ(w8(0xEF50), 1);
    EXPECT_EQ(w8(0xEF51), 0);
    EXPECT_EQ(w16(0x15DE), 0);
    EXPECT_EQ(w16(0x0056), 0x0001 | r.mask_bits);
    // Built with the half-height in force before the reset cleared it.
    EXPECT_TRUE(bytes_are(0xEF80, {0x20, 0x00, 0x00, 0x30, 0x23, 0x01, 0x20, 0x00, 0x00}));
    EXPECT_TRUE(unchanged(0xEF60, 0xEF7F));
    EXPECT_TRUE(unchanged(0xEFA0, 0xEFBF));
  }
}

// The 8-bit entries run their first instructions and hand over where the
// 16-bit immediates' high bytes stand.
TEST_F(BandTablesTest, EightBitEntriesHandOverAtTheImmediatesHighBytes) {
  struct Row {
    const char *what;
    RecompFn fn;
    std::vector<uint32_t> hand_overs;
  };
  const Row rows[] = {
      {"frame build", CODE_A496DA_M1X1, {0xA496DF}},
      {"reset and build", CODE_A496D3_M1X1, {0xA496D5}},
      {"band set-up reset", CODE_A496A1_M1X1, {0xA496A6}},
      {"panel-sequence reset", CODE_A496C4_M1X1, {0xA496D5, 0xA496CD}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(1, 1);
    inputs(0x0010, 0x005F, 0x0123, 0, 2, 0);
    bridges.clear();
    snapshot();
    call_long(r.fn);
    std::vector<uint32_t> got;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') got.push_back(b.target);
    EXPECT_EQ(got, r.hand_overs);
    // Nothing of the tables is written natively.
    EXPECT_TRUE(unchanged(0xEF50, 0xEFDF));
  }
}

}  // namespace
