// The team panels end to end: a synthetic cartridge loads both squads and
// resets the panels from its reset code; its vertical-blank routine sends
// the VRAM transfer queue ($80:8D5E) and then runs a match step that moves
// control between players, holds and resets the panels, and calls the
// panel updates $80:CAF6 and $80:CA8E. A few frames run through the frame
// bridge with the native package and again all interpreted; work RAM,
// VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_team_panels/line_cart.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/squad_cart.h"
#include "tests/support/frame_compare.h"

namespace {

// One WRAM word of the cartridge's start-up list.
struct Init {
  uint16_t at, value;
};

// Team 1 (id $04) is drawn on the right-hand panel, team 2 (id $10) on the
// left; team 1's players at pages $0500 (slot 0, roster 3) and $0600 (slot
// 1, roster 7), team 2's at $0700 (slot 0, roster 5) and $0800 (slot 2,
// roster 17); team 2's current page is the word $1B2C (set index 2).
const Init kInit[] = {
    {0x0048, 0x3200}, {0x004A, 0x3600}, {0x0DA0, 0x0004}, {0x0EA0, 0x0010}, {0x0DA4, 0x8002}, {0x0EA4, 0x0000},
    {0x11E6, 0x0002}, {0x0568, 0x0000}, {0x0668, 0x0001}, {0x0768, 0x0000}, {0x0868, 0x0002}, {0x0530, 0x0100},
    {0x0630, 0x0300}, {0x0730, 0xFF00}, {0x0830, 0x0200}, {0x3F90, 0x2703}, {0x3FA4, 0x0005}, {0x3FA6, 0x0011},
    {0x3E23, 0x0002}, {0x3E25, 0x4521}, {0x3E4B, 0x0005}, {0x3E4D, 0x3380}, {0x3EFF, 0x0001}, {0x3F01, 0x0010},
    {0x3F77, 0x0006}, {0x3F79, 0x0012},
};

constexpr int kFrames = 10;
// Per frame (1-10; entry 0 unused): team 1's page, team 2's page, the hold,
// a reset before the update, the match type for the special-type update.
// Team 1 changes player in frame 4 and again in frame 8, while the panels
// are held (frames 7-8); the reset of frame 9 draws both lines again.
const uint16_t kTeam1Page[kFrames + 1] = {0,      0x0500, 0x0500, 0x0500, 0x0600, 0x0600,
                                          0x0600, 0x0600, 0x0500, 0x0500, 0x0500};
const uint16_t kTeam2Page[kFrames + 1] = {0,      0x0700, 0x0700, 0x0700, 0x0700, 0x0800,
                                          0x0800, 0x0800, 0x0800, 0x0800, 0x0800};
const uint16_t kHold[kFrames + 1] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
const uint16_t kReset[kFrames + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
const uint16_t kType[kFrames + 1] = {0, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PANEL FRAMES");
  frame_compare::put_readings(cart);
  squad_cart::put_squads(cart, !frame_compare::covered(0xA49C89));
  line_cart::put_font(cart);
  line_cart::put_line_tables(cart);
  line_cart::put_team2_records(cart);
  std::vector<uint8_t> graphics(0x400);
  for (size_t k = 0; k < graphics.size(); k++) graphics[k] = (uint8_t)(k * 11 + 3);
  cart.put(0x9AA000, graphics.data(), graphics.size());
  // The booking-mark words (another package, while it has no reading here):
  // LDA $16C2; ORA #$2070; three times JSL $80:8E17; RTS.
  if (!frame_compare::covered(0x80CCE2))
    cart.put(0x80CCE2, {0xAD, 0xC2, 0x16, 0x09, 0x70, 0x20, 0x22, 0x17, 0x8E, 0x80, 0x22, 0x17, 0x8E, 0x80, 0x22, 0x17,
                        0x8E, 0x80, 0x60});
  // The start-up list: address, value; 0 ends it.
  for (size_t k = 0; k < sizeof kInit / sizeof kInit[0]; k++) {
    const uint16_t pair[2] = {kInit[k].at, kInit[k].value};
    frame_compare::put_words(cart, 0x81F400 + 4 * (uint32_t)k, pair, 2);
  }
  // The match step's tables, one word per frame.
  frame_compare::put_words(cart, 0x81F200, kTeam1Page, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kTeam2Page, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kHold, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kReset, kFrames + 1);
  frame_compare::put_words(cart, 0x81F300, kType, kFrames + 1);
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA2, 0x00, 0x00,              // LDX #0
                          0xBF, 0x00, 0xF4, 0x81,        // LDA $81:F400,X: the address
                          0xF0, 0x0E, 0xA8,              // BEQ +14; TAY
                          0xBF, 0x02, 0xF4, 0x81,        // LDA $81:F402,X: the value
                          0x99, 0x00, 0x00,              // STA $0000,Y
                          0xE8, 0xE8, 0xE8, 0xE8,        // INX x 4
                          0x80, 0xEC,                    // BRA to the next pair
                          0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                          0x22, 0x2A, 0xCF, 0x80,        // JSL $80:CF2A: both squads
                          0x22, 0x7B, 0xCA, 0x80,        // JSL $80:CA7B: panels reset
                      }),
                      0x7E, 0x80F000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the match step
                             },
                             0x20);
  cart.put(0x80F100, {
                         0xEE, 0x00, 0x1F,        // INC $1F00: the frame
                         0xAD, 0x00, 0x1F,        // LDA $1F00
                         0x0A, 0xAA,              // ASL A; TAX
                         0xBD, 0x00, 0xF2,        // LDA $F200,X
                         0x8D, 0xCC, 0x1A,        // STA $1ACC: team 1's player
                         0xBD, 0x40, 0xF2,        // LDA $F240,X
                         0x8D, 0x2C, 0x1B,        // STA $1B2C: team 2's player
                         0xBD, 0x80, 0xF2,        // LDA $F280,X
                         0x8D, 0xB4, 0x15,        // STA $15B4: the hold
                         0xBD, 0xC0, 0xF2,        // LDA $F2C0,X
                         0xF0, 0x04,              // BEQ +4
                         0x22, 0x81, 0xCA, 0x80,  // JSL $80:CA81: reset
                         0x22, 0xF6, 0xCA, 0x80,  // JSL $80:CAF6: both teams
                         0xBD, 0x00, 0xF3,        // LDA $F300,X
                         0x8D, 0xE8, 0x00,        // STA $00E8: the match type
                         0x22, 0x8E, 0xCA, 0x80,  // JSL $80:CA8E: team 1 (special types)
                         0x6B,                    // RTL
                     });
  return cart.build();
}

// Native block visits at the package's entries in the native run.
std::map<uint32_t, int> g_visits;
void count_visit(CpuState *, uint32_t site) { g_visits[site & 0x7FFFFF]++; }

TEST(TeamPanelFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  g_visits.clear();
  const frame_compare::Run n =
      frame_compare::run(rom, true, kFrames, nullptr, [](int) { recomp_set_site_hook(count_visit); });
  recomp_set_site_hook(nullptr);
  // The package ran natively (counted from the second frame on).
  for (uint32_t entry :
       {0x00CA8Eu, 0x00CA96u, 0x00CB6Bu, 0x00CB80u, 0x00CB8Eu, 0x00CBB6u, 0x00CBDAu, 0x00CC38u, 0x00CC8Bu, 0x00CA81u})
    EXPECT_GT(g_visits[entry], 0) << std::hex << entry;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  EXPECT_EQ(w16(0x1F00), kFrames);
  // The last lines drawn: team 1's roster 3 (after the reset) on the right,
  // team 2's roster 17 on the left, with their names in video memory.
  EXPECT_EQ(w16(0x16DA), 3 * 2);
  EXPECT_EQ(w16(0x16DC), 17 * 2);
  EXPECT_EQ(n.vram[0x5B16], 0x2000 | line_cart::font_upper(squad_cart::name_byte(2, 8 * 3)));
  EXPECT_EQ(n.vram[0x5B36], 0x2000 | line_cart::font_lower(squad_cart::name_byte(2, 8 * 3)));
  EXPECT_EQ(n.vram[0x5B02 + 7], 0x2000 | line_cart::font_upper(squad_cart::name_byte(8, 8 * 17 + 7)));
  EXPECT_EQ(n.vram[0x5B59], 0x24C4);  // team 1's label (index 2), first tile word
  EXPECT_EQ(n.vram[0x5B46], 0x25CD);  // team 2's label (index 6), second tile word
  EXPECT_EQ(n.vram[0x5B5B], 0x24D1);  // team 1's marks: 3 bookings ($21), one mark each
  EXPECT_EQ(n.vram[0x5B5D], 0x24D1);
  EXPECT_EQ(n.vram[0x5B47], 0x24D1);  // team 2's marks: 3 bookings ($12)
  EXPECT_EQ(n.vram[0x5B49], 0x24D1);
  frame_compare::expect_same(n, i);
}

}  // namespace
