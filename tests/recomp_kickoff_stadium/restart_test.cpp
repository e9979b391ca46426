// The restart placement, its clearing routines and the handlers' 8-bit
// entries on the canary-WRAM fixture: the quadrant from the signs of the
// differences (spots off the pitch kept as they are), the kind-3 page, the
// handler table read from the image, the words reset for a restart, the
// site hook at $A4:DBF6 and what the steps after it read again, the 8-bit
// forms' hand-overs.
#include <gtest/gtest.h>

#include <map>

#include "port/bridge/gameplay.h"
#include "recomp/kickoff/kickoff_stadium.h"
#include "runtime/core/recomp.h"
#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kOtherPage = 0x1A00;
constexpr uint16_t kHalfLength = 896, kHalfWidth = 288;

// The site hook at $A4:DBF6: counts its visits and, when armed, rewrites
// the spot's y and the quadrant as a correction there may.
int g_hook_visits = 0;
bool g_bridge_fix = false;
bool g_hook_rewrites = false;
uint16_t g_hook_y = 0, g_hook_quadrant = 0;
void restart_hook(CpuState *cpu, uint32_t site) {
  if (site != 0x24DBF6) return;
  g_hook_visits++;
  if (g_bridge_fix) fix_restart(cpu->wram, true);  // the game bridge's correction of the spot
  if (!g_hook_rewrites) return;
  cpu->wram[0x00CE] = (uint8_t)g_hook_y;
  cpu->wram[0x00CF] = (uint8_t)(g_hook_y >> 8);
  cpu->wram[0x00BE] = (uint8_t)g_hook_quadrant;
  cpu->wram[0x00BF] = (uint8_t)(g_hook_quadrant >> 8);
}

class RestartTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stadium_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    g_hook_visits = 0;
    g_hook_rewrites = false;
    g_bridge_fix = false;
  }
  void TearDown() override {
    recomp_set_site_hook(nullptr);
    GameFixture::TearDown();
  }
  // A restart of `kind` with the ball at (bx, by) and the page $1A00 at
  // (ox, oy) on the pitch of layout 0; no restart player.
  void scene(int m, int x, uint16_t kind, uint16_t bx, uint16_t by, uint16_t ox = 0x0111, uint16_t oy = 0x0222,
             uint16_t w78 = 0x1234) {
    native(m, x);
    cpu->a = 0x5555;
    set16(0x00BC, kind);
    set16(0x00C6, kOtherPage);
    set16(0x042A, bx);
    set16(0x042C, by);
    set16(kOtherPage + 0x2A, ox);
    set16(kOtherPage + 0x2C, oy);
    set16(0x12A2, 1792);
    set16(0x12A4, 576);
    set16(0x12F2, kHalfLength);
    set16(0x12D8, kHalfWidth);
    set16(0x00D0, 0x0041);
    set16(0x0078, w78);
    set16(0x00F0, 0x0101);
    set16(0x00A6, 0);
    for (int p = 0; p < 22; p++) set16(0x0500 + 0x100 * p + 0x6C, 0xFFFF);
    bridges.clear();
    snapshot();
  }
  // The jump to the kind's handler (the interpreter runs it).
  const BridgeEvent *handler_jump() const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') return &b;
    return nullptr;
  }
};

// The quadrant: 2 when x - half length is not negative as a 16-bit word, 1
// when y - half width is not; spots off the pitch stay as they are.
TEST_F(RestartTest, QuadrantFromTheSignsOfTheDifferences) {
  struct Row {
    const char *what;
    uint16_t x, y, quadrant;
  };
  const Row rows[] = {
      {"at both halves", kHalfLength, kHalfWidth, 3},
      {"just before both", kHalfLength - 1, kHalfWidth - 1, 0},
      {"behind the near goal line", 0xFFF6, 100, 0},
      {"past the far goal line", 1792 + 20, 100, 2},
      {"x $9000: the difference's sign is set", 0x9000, kHalfWidth, 1},
      {"past the far touch line", 100, 600, 1},
      {"behind the near touch line", 100, 0xFFF0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, 1, r.x, r.y);
    ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
    EXPECT_EQ(w16(0x00BE), r.quadrant);
    EXPECT_EQ(w16(0x00CA), r.x);
    EXPECT_EQ(w16(0x11F0), r.x);
    EXPECT_EQ(w16(0x00CE), r.y);
    EXPECT_EQ(w16(0x11F2), r.y);
  }
}

// Kind 3 takes the spot from the page in $00C6, every other kind from the
// ball; the handler of kind k is the word at $A4:DC08 + 2k (kind 1:
// $A4:DC16), entered with 16-bit registers and A = X = 2k, with the
// caller's return address still on the stack.
TEST_F(RestartTest, KindChoosesTheSpotAndTheHandler) {
  for (uint16_t kind = 1; kind <= 6; kind++) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    scene(0, 0, kind, 0x0300, 0x0100, 0x0500, 0x0200);
    ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
    const bool other = kind == 3;
    EXPECT_EQ(w16(0x11F0), other ? 0x0500 : 0x0300);
    EXPECT_EQ(w16(0x11F2), other ? 0x0200 : 0x0100);
    EXPECT_EQ(w16(0x00BE), other ? 3 : 0);
    const BridgeEvent *j = handler_jump();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->target, 0xA40000u | stadium_cart::handler_of(kind));
    EXPECT_EQ(j->a, 2 * kind);
    EXPECT_EQ(j->xr, 2 * kind);
    EXPECT_EQ(j->m, 0);
    EXPECT_EQ(j->x, 0);
    EXPECT_EQ(j->entry_s, kStartS - 3);  // the JSL's return address is still there
    EXPECT_EQ(j->size, 3);
    EXPECT_EQ(cpu->s, kStartS);
  }
  EXPECT_EQ(stadium_cart::handler_of(1), 0xDC16);
  // The table is read from the image at each jump.
  scene(0, 0, 2, 0x0300, 0x0100);
  rom_word(0xA4DC0C, 0xDD00);
  ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
  ASSERT_NE(handler_jump(), nullptr);
  EXPECT_EQ(handler_jump()->target, 0xA4DD00u);
}

// The words a restart resets, the team words from $0078 (its two bytes
// exchanged and inverted for team 2), and nothing else.
TEST_F(RestartTest, ResetsTheRestartWords) {
  struct Row {
    uint16_t w78, team1, team2;
  };
  const Row rows[] = {{0x0000, 0x0000, 0xFFFF}, {0x00FF, 0x00FF, 0x00FF}, {0x0001, 0x0001, 0xFEFF}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << "$0078 = " << r.w78);
    scene(0, 0, 2, 0x0300, 0x0100, 0, 0, r.w78);
    ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
    EXPECT_EQ(w16(0x0DE4), r.team1);
    EXPECT_EQ(w16(0x0EE4), r.team2);
    EXPECT_EQ(w16(0x00D0), 0x0042);
    for (uint16_t k : {0x12F0, 0x00EA, 0x00EC, 0x00A4, 0x11F4, 0x0490, 0x0492, 0x0494, 0x0496, 0x0498, 0x049A,
                       0x049C, 0x049E, 0x19B0, 0x19B2, 0x19B4, 0x19B6, 0x19B8, 0x19CC})
      EXPECT_EQ(w16(k), 0x0000) << std::hex << "$" << k;
    EXPECT_EQ(w16(0x12F6), 0x0040);
    EXPECT_EQ(w16(0x00E2), 0x0020);
    EXPECT_EQ(w16(0x19DE), 0x0040);
    EXPECT_EQ(w16(0x00F0), 0x8101);                 // bit 15 set, the others kept
    EXPECT_EQ(w16(0x11FA), 0xA5A5 | 0x8000);        // the ball-owner word held
    EXPECT_EQ(w16(0x0500 + 0x6C), 0xC7FF);          // the players' bits $3800 cleared
    EXPECT_EQ(w16(0x1A00 + 0x6C), 0xC7FF);
    EXPECT_TRUE(unchanged(0x19D0, 0x19D5));         // the kick-off path's words are not touched
    expect_changes_within({{0x00A4, 0x00A5}, {0x00BE, 0x00BF}, {0x00CA, 0x00CB}, {0x00CE, 0x00CF},
                           {0x00D0, 0x00D1}, {0x00E2, 0x00E3}, {0x00EA, 0x00ED}, {0x00F0, 0x00F1},
                           {0x0490, 0x049F}, {0x0DE4, 0x0DE5}, {0x0EE4, 0x0EE5}, {0x11F0, 0x11F5},
                           {0x11FA, 0x11FB}, {0x12F0, 0x12F1}, {0x12F6, 0x12F7}, {0x19B0, 0x19B9},
                           {0x19CC, 0x19CD}, {0x19DE, 0x19DF}, {0x0000, 0x0001},
                           {0x056C, 0x056D}, {0x066C, 0x066D}, {0x076C, 0x076D}, {0x086C, 0x086D},
                           {0x096C, 0x096D}, {0x0A6C, 0x0A6D}, {0x0B6C, 0x0B6D}, {0x0C6C, 0x0C6D},
                           {0x0D6C, 0x0D6D}, {0x0E6C, 0x0E6D}, {0x0F6C, 0x0F6D}, {0x106C, 0x106D},
                           {0x116C, 0x116D}, {0x126C, 0x126D}, {0x136C, 0x136D}, {0x146C, 0x146D},
                           {0x156C, 0x156D}, {0x166C, 0x166D}, {0x176C, 0x176D}, {0x186C, 0x186D},
                           {0x196C, 0x196D}, {0x1A6C, 0x1A6D}});
  }
}

// The site hook sees $A4:DBF6 once, after the x half of the quadrant and
// whether or not it was set; what it leaves in $00CE and $00BE is what the
// y comparison reads and adds to.
TEST_F(RestartTest, StepsAfterTheHookReadTheSpotAgain) {
  struct Row {
    const char *what;
    uint16_t x, y;
    bool rewrite;
    uint16_t hook_y, hook_quadrant, quadrant;
  };
  const Row rows[] = {
      {"far x, left alone", 1000, 400, false, 0, 0, 3},
      {"near x, left alone", 100, 100, false, 0, 0, 0},
      {"far x, y moved down", 1000, 400, true, 10, 2, 2},
      {"near x, y moved up", 100, 100, true, 500, 0, 1},
      {"a clamped spot's quadrant", 0xFFF6, 0xFFF0, true, 4, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, 3, 0, 0, r.x, r.y);
    g_hook_visits = 0;
    g_hook_rewrites = r.rewrite;
    g_hook_y = r.hook_y;
    g_hook_quadrant = r.hook_quadrant;
    recomp_set_site_hook(restart_hook);
    ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(g_hook_visits, 1);
    EXPECT_EQ(w16(0x00BE), r.quadrant);
    EXPECT_EQ(w16(0x00CA), r.x);  // x is not read again
  }
}

// The game bridge's correction at the hook site: in play (state 6, mode 8)
// a kind-3 spot off the pitch is moved 4 units inside it and the quadrant's
// x half redone; the y half is added after it, from the moved y. Outside
// play the game's own spot stays, off the pitch.
TEST_F(RestartTest, TheBridgesCorrectionAtTheHookIsWhatTheRestStepsRead) {
  struct Row {
    const char *what;
    uint16_t mode, x, y;
    uint16_t want_x, want_y, quadrant;
  };
  const Row rows[] = {
      {"behind the near goal line, past the far touch line", 8, 0xFFF6, 700, 4, 572, 1},
      {"past the far goal line, behind the near touch line", 8, 2000, 0xFFF0, 1788, 4, 2},
      {"past both far lines", 8, 1800, 580, 1788, 572, 3},
      {"not in play: the spot stays off the pitch", 9, 0xFFF6, 700, 0xFFF6, 700, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, 3, 0, 0, r.x, r.y);
    set16(0x0032, 6);
    set16(0x0070, r.mode);
    g_hook_visits = 0;
    g_bridge_fix = true;
    recomp_set_site_hook(restart_hook);
    ASSERT_EQ(call_long(CODE_A4DB90_M0X0), 0u);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(g_hook_visits, 1);
    EXPECT_EQ(w16(0x00CA), r.want_x);
    EXPECT_EQ(w16(0x11F0), r.want_x);
    EXPECT_EQ(w16(0x00CE), r.want_y);
    EXPECT_EQ(w16(0x11F2), r.want_y);
    EXPECT_EQ(w16(0x00BE), r.quadrant);
  }
}

// 8-bit index registers: LDX #$00, TSB $A5 (with A = $8000: bit 7 of
// $00A6), LDY $03C9,X and the interpreter at $A4:DBD6. An 8-bit
// accumulator: the first steps with byte stores, LDA #$40 and the
// interpreter at $A4:DBA8.
TEST_F(RestartTest, EightBitFormsHandOver) {
  scene(0, 1, 1, 0x0300, 0x0100);
  set16(0x03C9, 0x0077);
  set16(0x00A5, 0x0011);
  snapshot();
  ASSERT_EQ(call_long(CODE_A4DB90_M0X1), 0u);
  ASSERT_NE(handler_jump(), nullptr);
  EXPECT_EQ(handler_jump()->target, 0xA4DBD6u);
  EXPECT_EQ(handler_jump()->xr, 0x00);
  EXPECT_EQ(handler_jump()->y, 0x77);
  EXPECT_EQ(w16(0x00A5), 0x8000);  // $00A5 is the high byte of $00A4, cleared before
  EXPECT_EQ(w16(0x00F0), 0x8101);
  EXPECT_TRUE(unchanged(0x00BE, 0x00BF));  // the spot is the interpreter's
  EXPECT_TRUE(unchanged(0x11F0, 0x11F3));

  scene(1, 1, 1, 0x0300, 0x0100);
  set16(0x00D0, 0x12FF);
  set16(0x00EA, 0x3333);
  snapshot();
  cpu->a = 0xCD00;
  ASSERT_EQ(call_long(CODE_A4DB90_M1X1), 0u);
  ASSERT_NE(handler_jump(), nullptr);
  EXPECT_EQ(handler_jump()->target, 0xA4DBA8u);
  EXPECT_EQ(handler_jump()->a & 0xFF, 0x40);
  EXPECT_EQ(w16(0x00D0), 0x1200);  // a byte increment
  EXPECT_EQ(w16(0x00EA), 0x3300);  // byte stores
  EXPECT_TRUE(unchanged(0x12F6, 0x12F7));
}

// $A4:E082 clears $19D0-$19D4 and runs on into $A4:E08B, which clears the
// ball page's +$90 to +$9E but +$96 and $19B0-$19B8, $19CC; at 8 bits each
// store clears one byte.
TEST_F(RestartTest, ClearingRoutines) {
  struct Row {
    const char *what;
    RecompFn fn;
    int m, x;
    bool kickoff;
  };
  const Row rows[] = {
      {"E082", CODE_A4E082_M0X0, 0, 0, true},          {"E082 8-bit", CODE_A4E082_M1X1, 1, 1, true},
      {"E08B", CODE_A4E08B_M0X0, 0, 0, false},         {"E08B X8", CODE_A4E08B_M0X1, 0, 1, false},
      {"E08B 8-bit", CODE_A4E08B_M1X1, 1, 1, false},
  };
  const uint16_t restart_words[] = {0x0490, 0x0492, 0x0494, 0x0498, 0x049A, 0x049C, 0x049E,
                                    0x19B0, 0x19B2, 0x19B4, 0x19B6, 0x19B8, 0x19CC};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(r.m, r.x);
    fill(0x0000, 0x1FFF, kCanary);
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_TRUE(bridges.empty());
    const uint16_t cleared = r.m ? 0xA500 : 0x0000;
    for (uint16_t k : restart_words) EXPECT_EQ(w16(k), cleared) << std::hex << "$" << k;
    for (uint16_t k : {0x19D0, 0x19D2, 0x19D4}) EXPECT_EQ(w16(k), r.kickoff ? cleared : 0xA5A5) << std::hex << "$" << k;
    EXPECT_EQ(w16(0x0496), 0xA5A5);
    int n = 0;
    for (const WramChange &c : changes()) n += c.offset != 0;
    EXPECT_EQ(n, (r.m ? 1 : 2) * (13 + (r.kickoff ? 3 : 0)));
  }
}

// The handlers' 8-bit entries: $A4:DCC8 pushes D's low byte and loads 0;
// $A4:E04C loads X from $00C4, Y from the byte +$88 of that page (8-bit X:
// the page's low byte), A from $00A4 + Y with bit 7 set; $A4:DD45 runs
// $A4:E04C, the box test with D = the word at $00C6 (B : its low byte),
// restores D and by the carry compares the game mode at $A4:DD57 or
// $A4:DE9F, where the interpreter goes on after CMP #$19.
TEST_F(RestartTest, HandlersEightBitEntries) {
  native(1, 1);
  cpu->d = 0x1234;
  cpu->a = 0xEEFF;
  bridges.clear();
  ASSERT_EQ(call_long(CODE_A4DCC8_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0xA4DCCCu);
  EXPECT_EQ(bridges[0].a, 0x1200);
  EXPECT_EQ(w8(kStartS - 3), 0x34);  // below the return address

  native(1, 1);
  set16(0x00C4, 0x0A40);
  set8(0x0088 + 0x40, 0x06);
  set8(0x00A4 + 0x06, 0x12);
  cpu->a = 0x7700;
  bridges.clear();
  ASSERT_EQ(call_near(bank_24_E04C_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0xA4E05Au);
  EXPECT_EQ(bridges[0].xr, 0x40);
  EXPECT_EQ(bridges[0].y, 0x06);
  EXPECT_EQ(bridges[0].a, 0x7792);

  struct Row {
    const char *what;
    bool carry;
    uint16_t mode;
    uint32_t resume;
    bool equal;
  };
  const Row rows[] = {{"carry clear, mode 25", false, 0x19, 0xA4DD5B, true},
                      {"carry set, mode 8", true, 0x08, 0xA4DEA3, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(1, 1);
    cpu->a = 0x1A00;
    set16(0x00C4, 0x1A00);
    set16(0x00C6, 0x0A00);
    set16(0x0070, r.mode);
    set16(0x1A6E, 0x0001);  // the box test's 8-bit form hands over at $80:D982
    set16(0x0A6E, 0x0001);
    const bool carry = r.carry;
    callee_effect[0x80D982] = [carry](CpuState *c) { c->flag_c = carry; };
    callee_effect[0xA4E05A] = [](CpuState *c) { c->a = 0x1A55; };
    bridges.clear();
    ASSERT_EQ(call_near(CODE_A4DD45_M1X1), 0u);
    ASSERT_EQ(bridges.size(), 3u);
    EXPECT_EQ(bridges[0].target, 0xA4E05Au);
    EXPECT_EQ(bridges[1].target, 0x80D982u);
    EXPECT_EQ(bridges[1].d, 0x1A00);  // B : the low byte of $00C6
    EXPECT_EQ(bridges[2].target, r.resume);
    EXPECT_EQ(bridges[2].d, 0x0000);
    EXPECT_EQ(bridges[2].a & 0xFF, r.mode);
    EXPECT_EQ(bridges[2].p & 0x02, r.equal ? 0x02 : 0x00);
  }
}

}  // namespace
