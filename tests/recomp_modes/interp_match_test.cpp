// The game-mode routines against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h). The kernel's, sound, palette,
// resource, screen, team-panel and front-end routines the handlers call are
// neighbours: their readings and native variants come along; routines of
// packages that are not native yet are one-byte returns on this cartridge.
#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/recomp_ball_lines/ball_lines_cart.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/recomp_commentary_c/commentary_c_cart.h"
#include "tests/recomp_object_driver/driver_quiet.h"
#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/recomp_password/password_cart.h"
#include "tests/recomp_pause_scene/scene_screen_cart.h"
#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

// The handler table: the game's order of the 30 handlers.
constexpr uint16_t kHandlers[30] = {0xAF60, 0xAFA1, 0xAFDF, 0xAFF2, 0xB01B, 0xB065, 0xB06C, 0xB0A4, 0xB165, 0xB28F,
                                    0xB3C7, 0xB3EF, 0xB3FA, 0xB3F6, 0xB2D4, 0xB2A2, 0xB2AF, 0xB2BD, 0xB2B4, 0xB2C2,
                                    0xB2CB, 0xB2D5, 0xB2DE, 0xB249, 0xB2D0, 0xAF97, 0xB2DA, 0xAFA5, 0xB105, 0xB146};

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The match object driver's player orders jump to the player step, and
    // its pending step to the handler its table names, the touchline
    // object's tile retry to the streaming entry (all cartridge code).
    foreign_entries = {0x04BC91, 0x04FF00, 0x04E6C2};
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    ball_root_cart::put(cart);  // the ball root's table and its callees' stand-ins
    // The object pool's tables and the bytes after its native prefixes.
    pool_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The stadium records and the restart kinds' handlers the restart placement reads.
    stadium_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The state blocks' tables, which the play frames' update and the match start's set-up read.
    blocks_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The presentation mode's step table: submode 0 names the idle step.
    cart.put(0x8AD49A, {0xBA, 0xDC});
    // The score screen's handler table, which the machine of $80:B2B4 reads.
    const uint16_t score_handlers[9] = {0xA314, 0xA32A, 0xA354, 0xA375, 0xA3B3, 0xA3D5, 0xA4AE, 0xA4C6, 0xA51C};
    for (int i = 0; i < 9; i++) cart.put(0x8BA302 + 2 * i, {(uint8_t)score_handlers[i], (uint8_t)(score_handlers[i] >> 8)});
    // The team records the replay recorder's packed word reads.
    recorder_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    for (int i = 0; i < 30; i++) cart.put(0x80AF24 + 2 * i, {(uint8_t)kHandlers[i], (uint8_t)(kHandlers[i] >> 8)});
    // Handlers without a reading here: a return stands in for them.
    for (uint16_t h : kHandlers)
      if (!all_readings().covered(0x800000u | h)) cart.put(0x800000u | h, {0x6B});
    // The score panel's state and submode tables, start delays and resource list.
    panel_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The pause menu's lists and blocks.
    pause_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The scene screen's state table and the tables of its fade-in state.
    scene_screen_cart::put_state_table([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    scene_screen_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // Routines of packages that are not native yet: RTL at once.
    for (uint32_t a : {0xA4B481u, 0xA4BFC6u, 0xA4A696u, 0xA4A70Au, 0xA4A64Au, 0xA4A60Fu, 0x8BA96Fu, 0x83AFE0u,
                       0x86D4B9u, 0x80C641u, 0x8B8DEDu, 0x8BA2F2u, 0xA4A8B5u, 0x8BAB42u, 0x8BB032u, 0x83F46Du,
                       0x83F674u, 0xA4D405u, 0x8BA966u, 0xA4DB90u, 0x8CA9A1u, 0xA49498u, 0xA49434u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The password codec's descriptor lists and symbol counts, which the
    // password handler's encoder and decoder read.
    password_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The special match steps' kind tables, which the frame step and the
    // play step read in the special frames.
    special_cart::put_kind_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The commentary records, the event pass's step table and the stand-ins
    // of what the pass calls.
    commentary_c_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                           [](uint32_t at) { return all_readings().covered(at); });
    // The match object driver's interpreted callees.
    driver_quiet::put_stand_ins([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                                [](uint32_t at) { return all_readings().covered(at); });
    // The match chains' callees.
    for (uint32_t a :
         {0xA4A2C0u, 0x848000u, 0x838737u, 0x86D250u, 0x8B8051u, 0xA49AC6u, 0xA49A7Au, 0xA49B1Fu, 0xA49456u,
          0xA49281u, 0x83AA4Cu, 0x8BB0FBu, 0x80CAF6u, 0xA4B92Eu, 0x83D50Du, 0xA490C0u, 0x83CFBDu, 0x98FB34u,
          0x83D664u, 0x83D5DBu, 0x8BAA1Bu, 0x8CAB1Bu, 0x80CA8Eu, 0xA48898u, 0x83D508u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The match start and front-end handlers' callees.
    for (uint32_t a :
         {0x8B80A1u, 0x8B8CECu, 0xA49A68u, 0x80CA7Bu, 0xA4B921u, 0xA495A9u, 0x80CC59u, 0xA49243u, 0xA48F1Fu,
          0xA4DA8Eu, 0x8BB06Cu, 0xA49038u, 0x83A97Eu, 0xA48E8Cu, 0xA493A3u, 0x86D222u, 0xA4B97Fu, 0xA48860u,
          0xA499C7u, 0xA499F5u, 0x8386F4u, 0xA4D7B7u, 0xA49130u, 0x8BDA6Au, 0xA4D991u, 0xA4D652u, 0x8B8CA4u,
          0x86D464u, 0x8B8CDEu, 0xA48FEBu, 0x8BB064u, 0x8B8CCEu, 0x8B8000u, 0xA4D685u, 0xA4963Cu})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The cut-scene's screen table (entry 9: the end of the fade) and the
    // routines its per-frame tail calls.
    cart.put(0x8B8DFD + 2 * 9, {0x99, 0x8F});
    // The resume machine's step table, which the resume mode's handler
    // reaches by its long jump.
    for (int i = 0; i < 6; i++)
      cart.put(ball_lines_cart::kStepTable + 2 * i,
               {(uint8_t)ball_lines_cart::kSteps[i], (uint8_t)(ball_lines_cart::kSteps[i] >> 8)});
    for (uint32_t a : {0x83BA01u, 0x83BE16u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The follow-target step (cartridge code) and the scroll and strip
    // steps the native scene step calls: RTS at once.
    for (uint32_t a :
         {0x8B81BAu, 0x8B82E3u, 0x8B82E9u, 0x8B82FDu, 0x8B8333u, 0x8B8339u, 0x8B8458u, 0x8B84A6u, 0x8B84F4u, 0x8B853Fu})
      if (!all_readings().covered(a)) cart.put(a, {0x60});
    // The scene fill reports completion by bit 0 of $0010: LDA $10; LSR A; RTL.
    if (!all_readings().covered(0x8B8BCD)) cart.put(0x8B8BCD, {0xA5, 0x10, 0x4A, 0x6B});
    // The scene loaders' and palettes' tables, lists and colour blocks, and
    // the row streamer the fill calls (a return while it has no reading).
    scene_load_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
    if (!all_readings().covered(0x8B85E3)) cart.put(0x8B85E3, {0x6B});
    // The resource lists the scene handlers load: each ends at once.
    for (uint32_t list : {0x828C36u, 0x828BD7u, 0x82888Au, 0x828A49u}) cart.put(list, {0x80});
    // The number panels' digit tables and resource picks (their package is a neighbour).
    panels_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
    // The records the scene display set-up loads into the shadows.
    cart.put(0x818137, {0x01, 0x02, 0x13, 0x04, 0x09, 0x51, 0x59, 0x5C});
    cart.put(0x81815C, {0x22, 0x00, 0x02, 0x00, 0x00, 0x13, 0x00});
    // The resume test ends the stoppage (carry clear).
    if (!all_readings().covered(0x83D4B6)) cart.put(0x83D4B6, {0x18, 0x6B});
    // The results mode's tables and the stand-ins its routines call (the
    // front-end package is a neighbour: the mode handler $8A:B989 is native).
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); },
                     [](uint32_t a) { return all_readings().covered(a); });
    // The layout sound table ($9244 in the data bank $81): eight commands.
    for (int i = 0; i < 8; i++) cart.put(0x819244 + 2 * i, {(uint8_t)(0x30 + i), 0x77});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// Each probed case stops at the first hand-over of a native run.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), probed_cases().begin(), probed_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_modes/cases.inc"
}  // namespace
