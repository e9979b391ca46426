// The action replay against the interpreter on the same bytes
// (tests/support/interp_match.h): the start of recording with both resets,
// the block and unblock entries, the per-frame recorder over pages that
// pass or fail its tests, both wraps and the drop of overwritten records,
// the index append and the two block writers; the playback frame with its
// scene tail, the play-slot step to either end and the replay-end step, the
// scenery placement and the overlay's tile lists. The cartridge carries the
// team-record table $81:AEDD, the overlay lists and the layout table, the
// readings of the routines the replay calls (neighbours.txt) and a return
// for the object drawer $98:F24C. The 8-bit readings that hand over into
// bytes read at the wrong widths are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_replay_recorder/playback_world.h"
#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using recorder_world::Ring;

constexpr uint32_t kNearCaller = 0x8BFF00;  // a JSR from bank $8B, clear of the readings
constexpr uint32_t kAllPages = 0x3FFFFF;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const recorder_world::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    recorder_world::put_tables(put);
    playback_world::put_tables(put);
    // Routines of packages that are not native yet (the object drawer, the
    // scene rebuild, the option's resource, the commentary calls) and the
    // team panels' update, which runs in the interpreter: RTL at once.
    for (uint32_t a : {0x98F24Cu, 0x98F1F8u, 0xA48FD9u, 0x86DB4Fu, 0x80CAF6u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The screen table.
    const uint16_t screens[9] = {0xAB77, 0xABC6, 0xAC0C, 0xAC27, 0xAC83, 0xAC99, 0xACB3, 0xADD3, 0xADD3};
    for (int k = 0; k < 9; k++) cart.put(0x8BAB65 + 2 * k, {(uint8_t)screens[k], (uint8_t)(screens[k] >> 8)});
  }
};

// A recorded match: pages, ring words and the index slots given.
struct World {
  uint32_t recorded = 0x00A5A5;
  Ring ring;
  std::vector<std::pair<uint16_t, uint16_t>> slots;  // (slot, start)
};
std::function<void(uint8_t *)> world(World v) {
  return [=](uint8_t *w) {
    recorder_world::put_pages(w, v.recorded);
    recorder_world::put_ring(w, v.ring);
    for (const auto &s : v.slots) recorder_world::put_slot(w, s.first, s.second);
  };
}

Case far(const char *name, uint32_t target, int wide, World v, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x0000, 0x0000, 0x0000, world(v)};
  c.stop = stop;
  return c;
}
Case near(const char *name, uint32_t target, int wide, uint16_t a, uint16_t x, uint16_t y, World v,
          uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, x, y, world(v)};
  c.near = true;
  c.caller = kNearCaller;
  c.stop = stop;
  return c;
}

Ring ring(uint16_t write, uint16_t next, uint16_t oldest, uint16_t index_wrapped, uint16_t buffer_wrapped) {
  Ring r;
  r.write = write;
  r.next = next;
  r.oldest = oldest;
  r.index_wrapped = index_wrapped;
  r.buffer_wrapped = buffer_wrapped;
  return r;
}

World blocked_world() {
  World v;
  v.ring.blocked = 1;
  return v;
}

const std::vector<Case> &reset_cases() {
  static const std::vector<Case> all = {
      far("A966 start recording", 0x8BA966, 1, World{}),
      far("A966 8-bit", 0x8BA966, 0, World{}, 0x8BA999),
      far("A997 index reset", 0x8BA997, 1, World{}),
      far("A997 8-bit", 0x8BA997, 0, World{}, 0x8BA999),
      far("A9E2 buffer reset", 0x8BA9E2, 1, World{}),
      far("A9E2 8-bit", 0x8BA9E2, 0, World{}, 0x8BA9E9),
      far("A96F block", 0x8BA96F, 1, World{}),
      far("A96F 8-bit", 0x8BA96F, 0, World{}),
      far("A976 unblock", 0x8BA976, 0, blocked_world()),
      far("A97A 8-bit reset entry", 0x8BA97A, 0, World{}, 0x8BA999),
  };
  return all;
}

// A full ring: 133 records of 221 bytes from $0400, slot k at
// $0400 + 221 k.
World full_ring() {
  World v;
  v.recorded = kAllPages;
  v.ring = ring(0x76D1, 133 * 2, 0, 0, 0);
  for (uint16_t k = 0; k < 133; k++) v.slots.push_back({(uint16_t)(2 * k), (uint16_t)(0x0400 + 221 * k)});
  return v;
}

const std::vector<Case> &record_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    const World blocked = blocked_world();
    v.push_back(far("AA1B blocked", 0x8BAA1B, 1, blocked));
    World none;
    none.recorded = 0;
    none.ring = ring(0x1234, 0x0010, 0x0000, 0, 0);
    v.push_back(far("AA1B no page recorded", 0x8BAA1B, 1, none));
    World some;
    some.ring = ring(0x2000, 0x0120, 0x0000, 0, 0);
    some.ring.sample1 = 0x0F00;
    some.ring.sample2 = 0x1A00;
    v.push_back(far("AA1B some pages, samples wrap", 0x8BAA1B, 1, some));
    World all_pages;
    all_pages.recorded = kAllPages;
    all_pages.ring = ring(0x0400, 0x0000, 0x0000, 0, 0);
    v.push_back(far("AA1B all pages", 0x8BAA1B, 1, all_pages));
    v.push_back(far("AA1B the 134th full record restarts and drops", 0x8BAA1B, 1, full_ring()));
    World index_wrap = some;
    index_wrap.ring = ring(0x3000, 0x03FE, 0x0000, 0, 0);
    v.push_back(far("AA1B the 512th append", 0x8BAA1B, 1, index_wrap));
    // After a restart: the oldest record lies more than $0FFF below the
    // pointer, a nearer one behind it; then the oldest above the pointer.
    World far_oldest = some;
    far_oldest.ring = ring(0x2000, 0x0100, 0x0040, 1, 1);
    far_oldest.slots = {{0x0040, 0x0F00}, {0x0042, 0x1F00}};
    v.push_back(far("AA1B drop stops at a far record", 0x8BAA1B, 1, far_oldest));
    World above = far_oldest;
    above.slots = {{0x0040, 0x5000}, {0x0042, 0x5100}};
    v.push_back(far("AA1B drop stops at a record above", 0x8BAA1B, 1, above));
    World near_drop = far_oldest;
    near_drop.slots = {{0x0040, 0x2000}, {0x0042, 0x2010}, {0x0044, 0x3300}};
    v.push_back(far("AA1B drop of two near records", 0x8BAA1B, 1, near_drop));
    World drop_wrap = far_oldest;
    drop_wrap.ring = ring(0x0500, 0x0010, 0x03FE, 1, 1);
    drop_wrap.slots = {{0x03FE, 0x0500}, {0x0000, 0x3000}};
    v.push_back(far("AA1B drop wraps the oldest slot", 0x8BAA1B, 1, drop_wrap));
    // 8-bit: the block test, and the run out of step with S from the
    // accumulator ($01 above the byte that ORA ($A8,X) brings).
    Case nblocked = far("AA1B 8-bit blocked", 0x8BAA1B, 0, blocked);
    v.push_back(nblocked);
    for (int negative = 0; negative < 2; negative++) {
      Case c = far(negative ? "AA1B 8-bit, ORA [$B9] negative" : "AA1B 8-bit, ORA [$B9] positive", 0x8BAA1B, 0,
                   some, 0x8BAA41);
      c.a = 0x0100;
      c.xr = 0x04;
      c.setup = [negative, some](uint8_t *w) {
        world(some)(w);
        w[0x18A2] = 0;
        w[0x00B9] = 0x00;                         // ORA $B9
        w[0x00BA] = 0x80;                         // [$B9]: $7E:1F80
        w[0x00BB] = 0x7E;
        w[0x1F80] = negative ? 0x81 : 0x01;
        put16(w, 0x00AC, 0x1F90);                 // ($A8,X) with X = 4
        w[0x1F90] = 0xE0;                         // S := $01E0
      };
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &append_cases() {
  static const std::vector<Case> all = {
      near("A9B2 append", 0x8BA9B2, 1, 0x1234, 0, 0, World{World{}.recorded, ring(0x1234, 0x0020, 0, 0, 0), {}}),
      near("A9B2 slot $03FE wraps", 0x8BA9B2, 1, 0x2345, 0, 0, World{0, ring(0x2345, 0x03FE, 0x0000, 0, 0), {}}),
      near("A9B2 wrapped, oldest moves", 0x8BA9B2, 1, 0x3456, 0, 0, World{0, ring(0x3456, 0x0100, 0x0102, 1, 0), {}}),
      near("A9B2 wrapped, oldest wraps", 0x8BA9B2, 1, 0x4567, 0, 0, World{0, ring(0x4567, 0x03FC, 0x03FE, 1, 0), {}}),
      near("AF2D ball block", 0x8BAF2D, 1, 0x1111, 0x2000, 0x0400, World{}),
      near("AF87 player block", 0x8BAF87, 1, 0x1111, 0x2009, 0x0D00, World{}),
      near("AF87 8-bit", 0x8BAF87, 0, 0x1111, 0x09, 0x05, World{}, 0x8BAF8E),
  };
  return all;
}

// ---- Playback ---------------------------------------------------------------------------------

using playback_world::Play;

// The play state with the live camera on the record at the play slot (the
// streamer has nothing to do) and the ball's page written over.
std::function<void(uint8_t *)> playing(Play p, uint16_t camera_dx = 0) {
  return [=](uint8_t *w) {
    recorder_world::put_pages(w, 0x000F0F);
    playback_world::put_play(w, p);
    const uint16_t at = get16(w, 0x10000 + p.slot);
    put16(w, 0x13C0, (uint16_t)(get16(w, 0x10000 + at) + camera_dx));
    put16(w, 0x13D0, get16(w, 0x10000 + at + 2));
    put16(w, 0x7FFF98 - 0x7E0000, get16(w, 0x13C0));
    put16(w, 0x7FFF9A - 0x7E0000, get16(w, 0x13D0));
    put16(w, 0x00A0, 0);
    put16(w, 0x00A2, 0);
  };
}
Case play_far(const char *name, uint32_t target, int wide, Play p, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1111, 0x2222, 0x3333, playing(p)};
  c.stop = stop;
  return c;
}
Case play_near(const char *name, uint32_t target, int wide, Play p, uint32_t stop = 0) {
  Case c = play_far(name, target, wide, p, stop);
  c.near = true;
  c.caller = kNearCaller;
  return c;
}
using playback_world::at;

const std::vector<Case> &playback_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(play_far("AD77 draw and step", 0x8BAD77, 1, at(0x0004)));
    Case moved = play_far("AD77 the streamer follows the camera", 0x8BAD77, 1, at(0x0006));
    moved.setup = playing(at(0x0006), 0x0008);
    v.push_back(moved);
    v.push_back(play_far("AD77 the last frame ends the replay", 0x8BAD77, 1, at(0x000E)));
    v.push_back(play_far("AD77 8-bit", 0x8BAD77, 0, at(0x0004), 0x8BAEC2));
    v.push_back(play_far("AE73 draw", 0x8BAE73, 1, at(0x0008)));
    v.push_back(play_far("AE73 8-bit", 0x8BAE73, 0, at(0x0008), 0x8BAEC2));
    v.push_back(play_near("AE79 draw and step", 0x8BAE79, 1, at(0x0002, 1, 1)));
    v.push_back(play_near("AE79 8-bit", 0x8BAE79, 0, at(0x0002), 0x8BAEC2));
    v.push_back(play_near("AE80 draw", 0x8BAE80, 1, at(0x000A)));
    v.push_back(play_near("AE80 8-bit", 0x8BAE80, 0, at(0x000A), 0x8BAEC2));
    Case copy = play_near("AF5D ball block", 0x8BAF5D, 1, at(0x0004));
    copy.xr = 0x1000 + 23 * 2 + 4;
    copy.y = 0x0400;
    v.push_back(copy);
    // The slot step: forward, backward, both wraps, both ends by control.
    v.push_back(play_near("AED2 forward", 0x8BAED2, 1, at(0x0004)));
    v.push_back(play_near("AED2 forward past $03FE", 0x8BAED2, 1, at(0x03FE, 0, 0, 0x03F0, 0x0008)));
    v.push_back(play_near("AED2 forward onto the next slot ends", 0x8BAED2, 1, at(0x000E)));
    v.push_back(play_near("AED2 forward at the end under control", 0x8BAED2, 1, at(0x000E, 0, 1)));
    Case empty = play_near("AED2 forward onto an empty slot ends", 0x8BAED2, 1, at(0x0004));
    empty.setup = [](uint8_t *w) {
      playing(at(0x0004))(w);
      put16(w, 0x10006, 0);
    };
    v.push_back(empty);
    Case home = play_near("AED2 the end, other match words", 0x8BAED2, 1, at(0x000E));
    home.setup = [](uint8_t *w) {
      playing(at(0x000E))(w);
      put16(w, 0x0DD0, 0x0000);
      put16(w, 0x00C0, 8);
    };
    v.push_back(home);
    v.push_back(play_near("AED2 backward", 0x8BAED2, 1, at(0x0008, 1)));
    v.push_back(play_near("AED2 backward past $0000", 0x8BAED2, 1, at(0x0000, 1, 0, 0x03F0, 0x0008)));
    v.push_back(play_near("AED2 backward onto the oldest ends", 0x8BAED2, 1, at(0x0002, 1)));
    v.push_back(play_near("AED2 backward at the oldest under control", 0x8BAED2, 1, at(0x0002, 1, 1)));
    v.push_back(play_near("AED2 8-bit forward", 0x8BAED2, 0, at(0x0004), 0x8BAEE2));
    v.push_back(play_near("AED2 8-bit backward", 0x8BAED2, 0, at(0x0008, 1)));
    v.push_back(play_near("AED2 8-bit backward past $00", 0x8BAED2, 0, at(0x0000, 1, 1, 0x03F0, 0x0008)));
    v.push_back(play_near("AED2 8-bit backward at the oldest, automatic", 0x8BAED2, 0, at(0x0002, 1), 0x8BAEF6));
    v.push_back(play_near("AEF4 replay end", 0x8BAEF4, 1, at(0x0004)));
    return v;
  }();
  return all;
}

// The scenery object by camera x ($037F, $0380), layout and camera y.
Case scenery(const char *name, int wide, uint16_t cx, uint16_t cy, uint16_t layout, uint32_t stop = 0) {
  Case c{name, 0x8BAFBC, wide ? 0 : 1, wide ? 0 : 1, 0x1111, 0x2222, 0x3333, [=](uint8_t *w) {
           put16(w, 0x13C0, cx);
           put16(w, 0x13D0, cy);
           put16(w, 0x0086, layout);
         }};
  c.stop = stop;
  return c;
}
// The overlay: the list at X, with the queue's pointers in place.
Case overlay(const char *name, uint32_t target, uint16_t a, uint16_t list) {
  Case c{name, target, 0, 0, a, list, 0x3333, [](uint8_t *w) {
           put16(w, 0x0048, 0x3200);
           put16(w, 0x004A, 0x3600);
         }};
  c.near = true;
  c.caller = kNearCaller;
  return c;
}

const std::vector<Case> &scene_cases() {
  static const std::vector<Case> all = {
      scenery("AFBC camera x $037F", 1, 0x037F, 0x0100, 2),
      scenery("AFBC camera x $0380", 1, 0x0380, 0x0100, 2),
      scenery("AFBC layout 7, camera below the point", 1, 0x0500, 0x0210, 7),
      scenery("AFBC 8-bit", 0, 0x0380, 0x0100, 2, 0x8BAFC0),
      overlay("AFF6 two rows, marked", 0x8BAFF6, 0x0400, 0xF32D),
      overlay("AFF6 an empty row first", 0x8BAFF6, 0x0000, 0xF380),
      overlay("AFF6 only an empty row", 0x8BAFF6, 0x0400, 0xF390),
      overlay("AFF6 tile words 0 and $1FFF", 0x8BAFF6, 0x1C00, 0xF365),
      overlay("AFEE marked", 0x8BAFEE, 0x1234, 0xF2ED),
      overlay("AFF3 plain", 0x8BAFF3, 0x1234, 0xF30D),
      overlay("AE4E take control", 0x8BAE4E, 0x1234, 0x5555),
  };
  return all;
}

TEST_F(InterpMatchTest, PlaybackFrameMatches) {
  for (const Case &c : playback_cases()) check(c);
}
TEST_F(InterpMatchTest, SceneryAndOverlayMatch) {
  for (const Case &c : scene_cases()) check(c);
}

// ---- Screens ----------------------------------------------------------------------------------

// The replay mode on screen `submode` with the recording of the playback
// cases, Start newly pressed or not; the pads held.
std::function<void(uint8_t *)> on_screen(uint16_t submode, Play p, uint16_t pressed = 0, uint16_t held = 0) {
  return [=](uint8_t *w) {
    playing(p)(w);
    put16(w, 0x0072, submode);
    put16(w, 0x00F8, pressed);
    for (int k = 0; k < 4; k++) put16(w, 0x0020 + 2 * k, k == 1 ? held : 0);
  };
}
Case screen(const char *name, uint32_t target, uint16_t submode, Play p, uint16_t pressed = 0, uint16_t held = 0,
            uint32_t stop = 0) {
  Case c{name, target, 0, 0, (uint16_t)(target & 0xFFFF), 0x2222, 0x3333, on_screen(submode, p, pressed, held)};
  c.stop = stop;
  return c;
}

const std::vector<Case> &screen_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // The dispatcher: the table word of the submode, Start only in playback.
    v.push_back(screen("AB42 screen 2", 0x8BAB42, 2, at(0x0004), 0, 0, 0x8BAC0C));
    v.push_back(screen("AB42 Start on screen 5 does nothing", 0x8BAB42, 5, at(0x0004), 0x1000, 0, 0x8BAC99));
    v.push_back(screen("AB42 Start in playback ends the replay", 0x8BAB42, 6, at(0x0004), 0x1000, 0, 0x8BADD3));
    v.push_back(screen("AB42 playback", 0x8BAB42, 6, at(0x0004), 0x0040, 0, 0x8BACB3));
    // The entry goes to D+0 (STA $00) but the jump reads $00:0000 (JMP
    // ($0000)): with the direct page moved, the word already at $0000 wins.
    Case moved = screen("AB42 direct page moved: the jump reads $0000", 0x8BAB42, 2, at(0x0004), 0, 0, 0x8BAC99);
    moved.d = 0x0100;
    moved.setup = [](uint8_t *w) {
      on_screen(2, at(0x0004))(w);
      put16(w, 0x0000, 0xAC99);
    };
    v.push_back(moved);
    Case narrow = screen("AB42 8-bit, low byte positive", 0x8BAB42, 6, at(0x0004), 0x1040, 0, 0x8BAB3B);
    narrow.m = narrow.x = 1;
    v.push_back(narrow);
    Case narrow_n = screen("AB42 8-bit, low byte negative", 0x8BAB42, 6, at(0x0004), 0x0080, 0, 0x8BAB4F);
    narrow_n.m = narrow_n.x = 1;
    v.push_back(narrow_n);
    // The set-up screens.
    // Compared at the resource load, whose list the cartridge does not carry.
    v.push_back(screen("AB77 screen off and loads", 0x8BAB77, 0, at(0x0004), 0, 0, 0x80B527));
    v.push_back(screen("ABC6 streamer at the oldest camera", 0x8BABC6, 1, at(0x0004, 0, 0, 0x0002, 0x0010)));
    Case running = screen("AC0C streamer not done", 0x8BAC0C, 2, at(0x0004));
    running.setup = [](uint8_t *w) {
      on_screen(2, at(0x0004))(w);
      put16(w, 0x1FF96, 0x002A);
    };
    v.push_back(running);
    Case done = screen("AC0C streamer done", 0x8BAC0C, 2, at(0x0004));
    done.setup = [](uint8_t *w) {
      on_screen(2, at(0x0004))(w);
      put16(w, 0x1FF96, 0x0003);
    };
    v.push_back(done);
    // Compared at the scene rebuild, whose match set-up world the cases do
    // not build.
    for (uint16_t match : {6, 9}) {
      Case c = screen(match == 6 ? "AC27 match word 6" : "AC27 match word 9", 0x8BAC27, 3, at(0x0008, 0, 0, 0x0004), 0,
                      0, 0x98F1F8);
      c.setup = [match](uint8_t *w) {
        on_screen(3, at(0x0008, 0, 0, 0x0004))(w);
        put16(w, 0x00C2, match);
      };
      v.push_back(c);
    }
    // Compared at the scene rebuild as well, which sets the players up.
    Case players = screen("AC27 match word 7 sets the players up", 0x8BAC27, 3, at(0x0008), 0, 0, 0x98F1F8);
    players.setup = [](uint8_t *w) {
      on_screen(3, at(0x0008))(w);
      put16(w, 0x00C2, 7);
    };
    v.push_back(players);
    // Opening and hold.
    v.push_back(screen("AC83 opening", 0x8BAC83, 4, at(0x0000)));
    v.push_back(screen("AC99 hold draws", 0x8BAC99, 5, at(0x0002)));
    Case last = screen("AC99 hold passes on", 0x8BAC99, 5, at(0x0002));
    last.setup = [](uint8_t *w) {
      on_screen(5, at(0x0002))(w);
      put16(w, 0x18B6, 0);
    };
    v.push_back(last);
    // Playback: automatic, control taken, the player's pause and turns.
    auto pb = [&](const char *name, Play p, uint16_t pressed, uint16_t held, uint16_t paused, uint16_t slow,
                  uint16_t frame) {
      Case c = screen(name, 0x8BACB3, 6, p, pressed, held);
      c.setup = [=](uint8_t *w) {
        on_screen(6, p, pressed, held)(w);
        put16(w, 0x18B2, paused);
        put16(w, 0x18B8, slow);
        put16(w, 0x003A, frame);
        put16(w, 0x18BA, frame & 1);
      };
      v.push_back(c);
    };
    pb("ACB3 automatic", at(0x0004), 0, 0, 0, 0, 0x0021);
    pb("ACB3 automatic, the blink", at(0x0004), 0, 0, 0, 0, 0x0040);
    pb("ACB3 automatic, the blink off", at(0x0004), 0, 0, 0, 0, 0x0061 & ~0x1F);
    pb("ACB3 automatic at the end", at(0x000E), 0, 0, 0, 0, 0x0021);
    pb("ACB3 B takes control", at(0x0004), 0x8000, 0, 0, 0, 0x0021);
    pb("ACB3 X with the first press only takes control", at(0x0004), 0x0040, 0, 0, 0, 0x0021);
    pb("ACB3 Y pauses", at(0x0004, 0, 1), 0x4000, 0, 0, 0, 0x0021);
    pb("ACB3 X resumes", at(0x0004, 0, 1), 0x0040, 0, 1, 0, 0x0021);
    pb("ACB3 paused, nothing held", at(0x0004, 0, 1), 0, 0, 1, 0, 0x0021);
    pb("ACB3 paused, B held turns backward", at(0x0006, 0, 1), 0, 0x8000, 1, 1, 0x0021);
    pb("ACB3 paused, B and A held play backward", at(0x0006, 0, 1), 0, 0x8080, 1, 1, 0x0021);
    pb("ACB3 paused, B held backward, counting", at(0x0006, 1, 1), 0, 0x8000, 1, 1, 0x0021);
    pb("ACB3 paused, A held forward, countdown out", at(0x0006, 0, 1), 0, 0x0080, 1, 0, 0x0021);
    pb("ACB3 paused, A held turns forward", at(0x0006, 1, 1), 0, 0x0080, 1, 2, 0x0021);
    pb("ACB3 running, B turns backward", at(0x0006, 0, 1), 0x8000, 0, 0, 0, 0x0021);
    pb("ACB3 running, B and A turn backward", at(0x0006, 0, 1), 0x8080, 0, 0, 0, 0x0021);
    pb("ACB3 running, A turns forward", at(0x0006, 1, 1), 0x0080, 0, 0, 0, 0x0021);
    pb("ACB3 running backward", at(0x0006, 1, 1), 0, 0, 0, 0, 0x0040);
    pb("ACB3 running at the oldest keeps the slot", at(0x0002, 1, 1), 0, 0, 0, 0, 0x0021);
    // Closing: the countdown, HDMA off at 0, the next mode below it.
    struct Close {
      const char *name;
      uint16_t count, c0, goal, a8, home;
    };
    for (const Close &k : {Close{"ADD3 counting", 5, 7, 0, 2, 0x4000}, Close{"ADD3 HDMA off", 1, 7, 0, 2, 0x4000},
                           Close{"ADD3 mode $12", 0, 7, 0, 2, 0x4000}, Close{"ADD3 $00A8 = 1", 0, 7, 0, 1, 0x4000},
                           Close{"ADD3 mode $0B and sound", 0, 8, 1, 2, 0x4000},
                           Close{"ADD3 away flag only: mode 1", 0, 8, 1, 2, 0x0000},
                           Close{"ADD3 other match word: mode $18", 0, 3, 0, 2, 0x4000}}) {
      Case c = screen(k.name, 0x8BADD3, 7, at(0x0004));
      c.setup = [k](uint8_t *w) {
        on_screen(7, at(0x0004))(w);
        put16(w, 0x18B6, k.count);
        put16(w, 0x00C0, k.c0);
        put16(w, 0x1E64, k.goal);
        put16(w, 0x00A8, k.a8);
        put16(w, 0x0DD0, k.home);
        put16(w, 0x0ED0, 0x4000);
        put16(w, 0x1408, 0x5555);
        w[0x004E] = 0x10;  // the sound ring's indices
        w[0x004F] = 0x10;
      };
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, PlayerScreensMatch) {
  for (const Case &c : screen_cases()) check(c);
}

TEST_F(InterpMatchTest, ResetsAndBlockFlagMatch) {
  for (const Case &c : reset_cases()) check(c);
}
TEST_F(InterpMatchTest, RecorderMatches) {
  for (const Case &c : record_cases()) check(c);
}
TEST_F(InterpMatchTest, IndexAppendAndBlocksMatch) {
  for (const Case &c : append_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&reset_cases(), &record_cases(), &append_cases(), &playback_cases(), &scene_cases(),
                            &screen_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
