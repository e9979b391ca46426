// The frame extras through render_frame: the running in-between reaches the
// picture while VRAM equals the game's own after every frame, and every
// pass that swaps VRAM or OAM for a frame has put it back when render_frame
// returns, whichever passes ran.
#include <cstring>
#include <vector>

#include "port/render/team_pass.h"
#include "tests/render/match_scene.h"
#include "tests/render/render_fixture.h"
#include "tests/render/run_anim_fixture.h"

namespace {

std::vector<uint8_t> memories(const Ppu *p) {
  return std::vector<uint8_t>((const uint8_t *)&p->mem, (const uint8_t *)&p->mem + sizeof(PpuMemories));
}

const char *any_name(int32_t) { return "MOD"; }
bool any_flag(int32_t) { return true; }
int g_draws;
void count_draw(uint32_t *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t) {
  g_draws++;
}

struct Passes : RenderTest {
  RomImage rom{0x100000};
  void SetUp() override {
    RenderTest::SetUp();
    runfix::build_rom(rom);
  }
  void TearDown() override {
    team_pass_set_mods(nullptr);
    RenderTest::TearDown();
  }
  void set_options(int32_t camera_mode, uint8_t run_anim) {
    options(1, camera_mode, 1, run_anim);
    RenderOptions o = *render_options();
    o.rom = rom.data();
    o.rom_size = rom.size();
    o.ball_shadow = 1;
    o.radar_scale = 2;
    o.player_markers = 1;
    o.player_names = 1;
    render_set_options(&o);
  }
  // The match scene with one running player whose legs sprite (16 x 16,
  // tile $12, palette 0, priority 3) is OAM entry 0 at picture (100, 100).
  void running_player(int k, int16_t hold) {
    scene::build(ppu(), wram(), scene::Camera{{500, 510}, {400, 420}});
    for (int e = 0; e < 128; e++) ppu()->mem.oam[4 * e + 1] = 0xE0;
    runfix::player(wram(), 0x0700, k, hold);
    uint8_t block[768];
    runfix::frame_block(k, block);
    for (int i = 0; i < 384; i++)
      ppu()->mem.vram[runfix::kBlock + i] = (uint16_t)(block[2 * i] | block[2 * i + 1] << 8);
    uint8_t *e = ppu()->mem.oam;
    e[0] = 100;
    e[1] = 100;
    e[2] = 0x12;
    e[3] = 0x30;
    ppu()->mem.oam[512] = 0x02;  // large
    ppu()->mem.cgram[128 + 5] = 0x03E0;
  }
  // Rows of picture column x (output rows 90..130) showing the legs colour.
  int legs_in_column(int32_t x) {
    const uint32_t green = rgb_of(0x03E0);
    int n = 0;
    for (int row = 90; row < 130; row++) n += pic(x, row) == green;
    return n;
  }
};

// Frame 1 draws the legs in sprite column 4, frame 2 in column 6: in the
// second half of frame 1's hold the picture shows the in-between column 5.
TEST_F(Passes, RunningInBetweenReachesThePicture) {
  for (int32_t columns : {0, 71}) {
    SCOPED_TRACE(columns);
    SetUp();
    running_player(1, 2);
    const std::vector<uint8_t> game = memories(ppu());
    set_options(0, 0);
    begin_frame(columns);
    render_frame();
    EXPECT_EQ(legs_in_column(104), 16);
    EXPECT_EQ(legs_in_column(105), 0);
    EXPECT_EQ(memories(ppu()), game);

    set_options(0, 1);
    for (int frame = 0; frame < 3; frame++) {
      begin_frame(columns);
      render_frame();
      EXPECT_EQ(legs_in_column(104), 0) << frame;
      EXPECT_EQ(legs_in_column(105), 16) << frame;
      ASSERT_EQ(memories(ppu()), game) << "frame " << frame;
    }
    // First half of the hold: the game's own frame.
    runfix::player(wram(), 0x0700, 1, 4);
    begin_frame(columns);
    render_frame();
    render_frame();  // the view shows the previous frame's WRAM
    EXPECT_EQ(legs_in_column(104), 16);
    EXPECT_EQ(memories(ppu()), game);
  }
}

// Every combination of the swapping passes: the widescreen continuation,
// the tactical view uploading a player's tiles, the running in-between and
// the mod team pass hiding OAM entries. After each frame VRAM, OAM and
// CGRAM are the game's.
TEST_F(Passes, EveryPassPutsItsMemoryBack) {
  const TeamPassMods mods = {any_name, any_flag, count_draw};
  struct Case {
    const char *what;
    bool lineup;
    int32_t columns, camera_mode;
    uint8_t run_anim;
  } cases[] = {
      {"match, widescreen, tactical, running", false, 71, 1, 1},
      {"match, tactical at 256", false, 0, 2, 1},
      {"match, running only", false, 0, 0, 1},
      {"match, widest, tactical", false, 124, 1, 0},
      {"line-up, mod team names", true, 71, 0, 1},
      {"line-up at 256", true, 0, 1, 0},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    team_pass_set_mods(&mods);
    g_draws = 0;
    running_player(1, 2);
    // The tactical view uploads this player's frame: make the game's block
    // differ from it so the upload is a real change.
    for (int i = 0; i < 384; i++) ppu()->mem.vram[runfix::kBlock + i] ^= 0x0101;
    if (k.lineup) {
      // Team 3's plate object on the line-up screen: one small piece drawn
      // at (60, 40), matched by OAM entry 9.
      put16(0x0032, 6);
      put16(0x0070, 0x0C);
      put16(0x0050, 0);  // no match view: no widescreen swap covers OAM
      for (int t = 0; t < 42; t++) rom.put16(0x82, (uint16_t)(0xF59A + 2 * t), (uint16_t)(0x3000 + 0x80 * t));
      put16(0x1D40, 0x0AA0);
      put16(0x1D42, 0);
      put16(0x0AA0, 0x3180);
      put16(0x0AA2, 0x0150);
      wram()[0x0AA5] = 0x80;
      put16(0x0AA8, 64);
      put16(0x0AAC, 44);
      wram()[0x3180] = 1;
      uint8_t *e = ppu()->mem.oam + 4 * 9;
      e[0] = 60;
      e[1] = 40;
      e[2] = 0x50;
      e[3] = 0x01;
    }
    set_options(k.camera_mode, k.run_anim);
    const std::vector<uint8_t> game = memories(ppu());
    for (int frame = 0; frame < 2; frame++) {
      begin_frame(k.columns);
      render_frame();
      ASSERT_EQ(memories(ppu()), game) << "frame " << frame;
    }
    if (k.lineup) {
      EXPECT_EQ(g_draws, 2) << "the plate replaced in both frames";
    }
  }
}

}  // namespace
