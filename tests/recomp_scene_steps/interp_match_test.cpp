// The scene's later steps and the staged scene against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h). The kernel's,
// screen, resource, palette and match set-up routines they call are
// neighbours, on the cut-scene program's cartridge world; the scene
// routines of the sibling package and the set-ups of bank $8B are
// stand-ins (tests/recomp_scene_steps/steps_cart.h).
#include <cstring>
#include <vector>

#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/recomp_scene_steps/steps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
Case scase(const char *name, uint32_t target, std::function<void(uint8_t *)> setup, int m = 0, int x = 0,
           uint16_t a = 0, uint16_t xr = 0, uint16_t y = 0);
Case with_d(Case c, uint16_t d);
std::function<void(uint8_t *)> staged(uint16_t stage);

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    ball_root_cart::put(cart);
    cutscene_cart::put_all([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                           [](uint32_t a) { return all_readings().covered(a); });
    upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    steps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// The staged scene's set-up, natively, from a caller with another direct
// page: the first two stores follow that D, the page words of the second
// team land at their addresses because the set-ups before them leave D = 0,
// the ball's y holds $00FF whatever the ball reset left, and the resource
// loader's RTL returns to the caller once, with nothing of the set-up left
// on the stack. The next stage call then counts stage 1.
TEST_F(InterpMatchTest, StagedSetUpFromAnotherDirectPage) {
  Case c = with_d(scase("FD00 from another D", 0x83FD00, [](uint8_t *w) {
                    staged(5)(w);
                    put16(w, 0x0186, 0x1111);
                    put16(w, 0x01D0, 0x2222);
                    put16(w, 0x0086, 0x3333);
                    put16(w, 0x00D0, 0x4444);
                  }),
                  0x0100);
  const Snapshot n = run(c, true, {});
  EXPECT_EQ(n.s, 0x01AF);
  EXPECT_EQ(get16(n.wram.data(), 0x1A38), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x0186), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x01D0), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x00D0), 0x4444);
  EXPECT_EQ(get16(n.wram.data(), 0x11E2), 0x0008);
  EXPECT_EQ(get16(n.wram.data(), 0x14E4), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x040C), 0x00FF);
  EXPECT_EQ(get16(n.wram.data(), 0x1BCC), 0x00FF);
  EXPECT_EQ(get16(n.wram.data(), 0x1002), 0x0D68);
  EXPECT_EQ(get16(n.wram.data(), 0x1030), 0x0008);
  EXPECT_EQ(get16(n.wram.data(), 0x1102), 0x0708);
  EXPECT_EQ(get16(n.wram.data(), 0x1130), 0x0001);
  Case next = scase("FD6B after the set-up", 0x83FD6B, [n](uint8_t *w) { memcpy(w, n.wram.data(), n.wram.size()); });
  const Snapshot m = run(next, true, {});
  EXPECT_EQ(get16(m.wram.data(), 0x1A38), 1);
  EXPECT_EQ(get16(m.wram.data(), 0x1A3A), steps_cart::stage_word(1));
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_steps/cases.inc"
}  // namespace
