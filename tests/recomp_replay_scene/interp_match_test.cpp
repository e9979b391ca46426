// The replay scene's routines against the interpreter on the same bytes
// (tests/support/interp_match.h): the home-ground and clash flags for home
// teams of either side or neither, with and without a clash; the pre-match
// scene's set-up, placement and animation step; the extra-object refresh
// over records that are unlinked, off screen, on the same frame, on a new
// frame with and without a companion picture and with tile 0. The
// cartridge carries the tables and frame records they read (replay_cart.h),
// the readings of the routines they call (neighbours.txt) and returns for
// the two colour routines of bank $8B, which run interpreted.
#include <functional>
#include <vector>

#include "tests/recomp_replay_scene/replay_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using replay_cart::Extra;

constexpr uint32_t kNearCaller = 0x98E000;  // a JSR from bank $98, clear of the readings

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    replay_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    colours_cart::put_colours([&cart](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
    // The per-player bodies the restore's per-player pass runs.
    iterate_cart::put_bodies([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                             [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

Case far(const char *name, uint32_t target, int m, int x, std::function<void(uint8_t *)> setup, uint32_t stop = 0) {
  Case c{name, target, m, x, 0x1234, 0x5678, 0x9ABC, std::move(setup)};
  c.stop = stop;
  return c;
}
Case near(const char *name, uint32_t target, int m, int x, uint16_t d, uint16_t y, std::function<void(uint8_t *)> setup,
          uint32_t stop = 0) {
  Case c{name, target, m, x, 0x1234, 0x5678, y, std::move(setup)};
  c.near = true;
  c.caller = kNearCaller;
  c.d = d;
  c.stop = stop;
  return c;
}
Case on_page(Case c, uint16_t d) {
  c.d = d;
  return c;
}

// ---- Home-ground and clash flags ---------------------------------------------------------------

// Team words and control words before the call, the base layout.
std::function<void(uint8_t *)> teams(uint16_t t1, uint16_t t2, uint16_t c1, uint16_t c2, uint16_t layout) {
  return [=](uint8_t *w) {
    put16(w, 0x0DA0, t1);
    put16(w, 0x0EA0, t2);
    put16(w, 0x0DA4, c1);
    put16(w, 0x0EA4, c2);
    put16(w, 0x0086, layout);
  };
}

const std::vector<Case> &flag_cases() {
  static const std::vector<Case> v = {
      // Layout 2's home team is 10: team 1, team 2, neither; clashes of
      // teams 10 and 11, none between 10 and 14.
      far("FA2D team 1 at home, clash", 0x98FA2D, 0, 0, teams(10, 11, 0x8002, 0x0002, 2)),
      far("FA2D team 2 at home, no clash", 0x98FA2D, 0, 0, teams(14, 10, 0x8002, 0x0002, 2)),
      far("FA2D neither, clash, team 1 away", 0x98FA2D, 0, 0, teams(20, 21, 0x801B, 0x0002, 2)),
      far("FA2D both the home team", 0x98FA2D, 0, 0, teams(10, 10, 0x0019, 0x0018, 2)),
      far("FA2D 8-bit", 0x98FA2D, 1, 1, teams(10, 11, 0x8002, 0x0002, 2)),
      far("FA53 clash, team 2 changes", 0x98FA53, 0, 0, teams(30, 31, 0x0000, 0x8003, 0)),
      far("FA53 clash, team 1 away", 0x98FA53, 0, 0, teams(30, 31, 0x0001, 0x8018, 0)),
      far("FA53 no clash clears both", 0x98FA53, 0, 0, teams(30, 40, 0x0018, 0x8018, 0)),
      far("FA53 8-bit index", 0x98FA53, 0, 1, teams(30, 31, 0x0000, 0x8003, 0)),
      far("FA53 8-bit", 0x98FA53, 1, 1, teams(30, 31, 0x0000, 0x8003, 0)),
  };
  return v;
}

// ---- Pre-match scene -----------------------------------------------------------------------------

void figures(uint8_t *w) {
  replay_cart::put_animated(w, 0x0500, 2, 0x04);
  replay_cart::put_animated(w, 0x1000, 5, 0x06);
  put16(w, 0x11E2, 3);
  put16(w, 0x0048, replay_cart::kQueue);
  put16(w, 0x14E4, 0);
}
void scene(uint8_t *w) {
  figures(w);
  colours_cart::put_team_words([w](uint32_t at, uint16_t v) { put16(w, at, v); });
  replay_cart::loader_free(w);
}
std::function<void(uint8_t *)> countdown(uint16_t n) {
  return [=](uint8_t *w) {
    figures(w);
    put16(w, 0x053E, n);
    // Both figures mid-animation: the step has a next frame to show.
    for (uint16_t page : {0x0500, 0x1000}) {
      put16(w, page + 0x16, 1);
      put16(w, page + 0x18, 0x8000 | anim_cart::kTimeList);
      put16(w, page + 0x1A, 0);
      put16(w, page + 0x1C, anim_cart::kRecord);
    }
  };
}

const std::vector<Case> &scene_cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c = {
        far("FA90 set-up", 0x98FA90, 0, 0, scene),
        far("FA90 8-bit", 0x98FA90, 1, 1, scene, 0x98FA9B),
        on_page(far("FB00 place figure 1", 0x98FB00, 0, 0, figures), 0x0500),
        on_page(far("FB00 8-bit", 0x98FB00, 1, 1, figures, 0x98FB04), 0x0500),
        far("FB18 advances both", 0x98FB18, 0, 0, countdown(5)),
        far("FB18 last advance", 0x98FB18, 0, 0, countdown(0)),
        far("FB18 spent", 0x98FB18, 0, 0, countdown(0xFFF0)),
        far("FB18 again from $8000", 0x98FB18, 0, 0, countdown(0x8000)),
    };
    // With 8-bit registers the countdown byte is on the caller's page; once
    // it goes negative the step hands over at the high byte of LDA #$0000,
    // else it advances the animation at 8 bits, whose run over the
    // animation's 16-bit bytes loops: compared at that call (the run on
    // into the extra objects' body is an edge case of its own).
    Case spent = near("FB18 8-bit spent", 0x98FB18, 1, 1, 0x0500, 0x0060, countdown(0x0000), 0x98FB31);
    c.push_back(spent);
    Case runs = near("FB18 8-bit advancing", 0x98FB18, 1, 1, 0x0500, 0x0060, countdown(0x0005), 0x84E894);
    c.push_back(runs);
    return c;
  }();
  return v;
}

// ---- Extra objects ---------------------------------------------------------------------------

using replay_cart::companion_frame;

// The records of every path: unlinked; followed off screen; on the frame
// the record has; a new frame with a companion; one without; tile 0 in
// slot 2.
void all_paths(uint8_t *w) {
  const Extra e[6] = {
      {0, 0x1111, 0, 0, 0, 0},
      {0x0500, companion_frame(0), 3, 1, companion_frame(1), 0x0004},
      {0x0600, companion_frame(2), 6, 2, companion_frame(2), 0},
      {0x0700, companion_frame(0), 9, 3, companion_frame(4), 0},
      {0x0800, companion_frame(1), 0, 4, companion_frame(3), 0},
      {0x0900, 0, 3, 2, companion_frame(5), 0},
  };
  replay_cart::put_extras(w, e);
}
// With an 8-bit index: links and frames of one byte (pages and frame
// records in low work RAM and the low bytes of bank $82).
void narrow_index(uint8_t *w) {
  const Extra e[6] = {
      {0x0060, 0x0000, 3, 1, 0x0044, 0}, {0, 0, 0, 0, 0, 0}, {0x0070, 0x0010, 0, 2, 0x0010, 0},
      {0, 0, 0, 0, 0, 0},                {0, 0, 0, 0, 0, 0}, {0x0078, 0x0000, 6, 5, 0x0030, 0},
  };
  replay_cart::put_extras(w, e);
  put16(w, 0x0048, 0x00C0);
  put16(w, 0x004A, 0x0000);
}
// With 8-bit registers: A's high byte $0A keeps D in the page $0A00; the
// link bytes there name pages whose off-screen byte is set, so every body
// returns early.
void narrow_all(uint8_t *w) {
  w[0x0A5C] = 0x20;  // first record, D = $0A40
  w[0x0ABC] = 0x00;  // second, D = $0AA0: skipped
  w[0x0ABC + 0x00] = 0x00;
  w[0x0AEC] = 0x30;  // fourth, D = $0AD0 (third reads $0ABC)
  for (uint16_t y : {0x20, 0x30}) w[y + 0x1E] = 0x01;
}

std::function<void(uint8_t *)> one_record(Extra e, uint16_t record_index = 3) {
  return [=](uint8_t *w) {
    Extra all[6] = {};
    all[record_index] = e;
    replay_cart::put_extras(w, all);
  };
}

const std::vector<Case> &extra_cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c = {
        far("FB34 every path", 0x98FB34, 0, 0, all_paths),
        far("FB34 8-bit index", 0x98FB34, 0, 1, narrow_index),
    };
    Case narrow = far("FB34 8-bit", 0x98FB34, 1, 1, narrow_all, 0x98FB78);
    narrow.a = 0x0A00;
    c.push_back(narrow);
    const uint16_t rec = replay_cart::kRecords[3];
    Case fb7b_new = far("FB7B new frame", 0x98FB7B, 0, 0, one_record({0x0700, companion_frame(0), 9, 3, companion_frame(4), 0}));
    Case fb7b_off = far("FB7B off screen", 0x98FB7B, 0, 0, one_record({0x0700, companion_frame(0), 9, 3, companion_frame(4), 2}));
    Case fb7b_narrow = far("FB7B 8-bit off screen", 0x98FB7B, 1, 1, one_record({0x0070, 0, 0, 0, 0x0010, 3}));
    for (Case *k : {&fb7b_new, &fb7b_off, &fb7b_narrow}) {
      k->d = rec;
      k->y = k == &fb7b_narrow ? 0x0070 : 0x0700;
      c.push_back(*k);
    }
    // The body on its own, by JSR from bank $98.
    const struct {
      const char *name;
      Extra e;
    } bodies[] = {
        {"FB86 off screen", {0x0700, companion_frame(0), 9, 3, companion_frame(4), 0x0100}},
        {"FB86 same frame", {0x0700, companion_frame(4), 9, 3, companion_frame(4), 0}},
        {"FB86 no companion", {0x0700, companion_frame(0), 9, 3, companion_frame(3), 0}},
        {"FB86 companion tile 7", {0x0700, companion_frame(0), 6, 1, companion_frame(6), 0}},
        {"FB86 tile 0 in slot 2", {0x0700, 0, 3, 2, companion_frame(5), 0}},
    };
    for (const auto &b : bodies) c.push_back(near(b.name, 0x98FB86, 0, 0, rec, b.e.link, one_record(b.e)));
    c.push_back(near("FB86 8-bit index", 0x98FB86, 0, 1, rec, 0x0070, one_record({0x0070, 0, 0, 2, 0x0010, 0})));
    c.push_back(near("FB86 8-bit off screen", 0x98FB86, 1, 1, rec, 0x0070, one_record({0x0070, 0, 0, 2, 0x0010, 4})));
    c.push_back(near("FB86 8-bit new frame", 0x98FB86, 1, 1, rec, 0x0070, one_record({0x0070, 0, 0, 2, 0x0010, 0}),
                     0x98FBD2));
    return c;
  }();
  return v;
}

// ---- Replay scene --------------------------------------------------------------------------

using replay_cart::Recorded;

// A replay frame at $7F:1000 with `objects`, on the match pages; the index
// for the sprite words `ahead` slots from the play slot $0100.
std::function<void(uint8_t *)> replay_frame(std::vector<Recorded> objects, uint16_t limit, int ahead,
                                            uint8_t follow1 = 0x06, uint8_t follow2 = 0x10) {
  return [=](uint8_t *w) {
    replay_cart::put_match_pages(w);
    put16(w, 0x11E2, limit);
    replay_cart::put_frame(w, 0x1000, 0x4444, 0x5555, follow1, follow2, objects);
    replay_cart::put_index(w, 0x0100, (uint16_t)(0x0100 + 2 * ahead + 2), 12);
    const Extra e[6] = {{0x0600, 0, 3, 1, 0, 0}, {}, {0x1200, 0, 6, 2, 0, 0}, {}, {}, {0x0700, 0, 0, 3, 0, 0}};
    replay_cart::put_extras(w, e);
  };
}
Case drawn(const char *name, std::vector<Recorded> objects, uint16_t limit, int ahead, int m = 0, uint32_t stop = 0) {
  Case c = far(name, 0x98F24C, m, m, [](uint8_t *) {}, stop);
  const uint16_t e = (uint16_t)(0x1017 + 9 * objects.size());
  c.setup = replay_frame(std::move(objects), limit, ahead);
  c.a = e;
  c.y = 0x1011;
  return c;
}

const std::vector<Recorded> kThree = {
    {0x05, anim_cart::frame(3), 0x0123, 0x0045, 0x00},
    {0x06, anim_cart::frame(1), 0x0234, 0x0056, 0xF0},
    {0x10, anim_cart::frame(8), 0x0345, 0x0067, 0x12},
};

// The snapshot of a scene: the followers' saved pages (one none), the view
// origin and the players' sprite words; the pages laid out as in a match.
void snapshot_scene(uint8_t *w) {
  colours_cart::put_team_words([w](uint32_t at, uint16_t v) { put16(w, at, v); });
  replay_cart::put_match_pages(w);
  uint8_t *b = w + 0x10000;
  const uint16_t saved[5] = {0x0700, 0x0000, 0x1100, 0x0000, 0x0500};
  for (int k = 0; k < 5; k++) put16(b, (uint16_t)(0x77F0 + 2 * k), saved[k]);
  put16(b, 0x77FA, 0x0123);
  put16(b, 0x77FC, 0x0456);
  for (int n = 0; n < 25; n++) {
    b[0x7700 + 9 * n + 8] = (uint8_t)(n * 0x0B);  // heights of both signs
    put16(b, (uint16_t)(0x7700 + 9 * n + 2), anim_cart::frame(n % anim_cart::kFrameCount));
  }
}

// Pages for the pending-tile pass: counter and off-screen words by page.
void pending_pages(uint8_t *w) {
  replay_cart::put_match_pages(w);
  for (int p = 0; p < 22; p++) {
    const uint16_t page = (uint16_t)(0x0500 + 0x100 * p);
    put16(w + page, 0x20, (uint16_t)(p % 3 == 0 ? 0 : p));
    put16(w + page, 0x1E, (uint16_t)(p % 4 == 1 ? 5 : 0));
  }
}

const std::vector<Case> &replay_cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c = {
        drawn("F24C no records", {}, 3, 11),
        drawn("F24C three records, budget for one", kThree, 1, 11),
        drawn("F24C budget spent, frames ahead short", kThree, 0, 10),
        drawn("F24C 8-bit", kThree, 3, 11, 1, 0x98F257),
        far("F385 save", 0x98F385, 0, 0, snapshot_scene),
        far("F385 8-bit", 0x98F385, 1, 1, snapshot_scene, 0x98F38A),
        far("F41D put back", 0x98F41D, 0, 0, snapshot_scene),
        far("F41D 8-bit", 0x98F41D, 1, 1, snapshot_scene, 0x98F422),
        far("F4D1 toggle list", 0x98F4D1, 0, 0, replay_cart::put_match_pages),
        far("F4D1 8-bit", 0x98F4D1, 1, 1, replay_cart::put_match_pages, 0x98F4D1),
        far("F4ED restore", 0x98F4ED, 0, 0, snapshot_scene),
        far("F4ED 8-bit", 0x98F4ED, 1, 1, snapshot_scene, 0x98F422),
        on_page(far("F55C from $0500", 0x98F55C, 0, 0, pending_pages), 0x0500),
        on_page(far("F55C from $1A00", 0x98F55C, 0, 0, pending_pages), 0x1A00),
        far("F1F8 rebuild", 0x98F1F8, 0, 0, snapshot_scene, 0x98F201),
        far("F1F8 8-bit", 0x98F1F8, 1, 1, snapshot_scene, 0x98F1FA),
    };
    // The local routines by JSR from bank $98.
    c.push_back(near("F34B height $05", 0x98F34B, 0, 0, 0x0600, 0, snapshot_scene));
    c.back().xr = 0x7700 + 9 * 0;
    Case neg = near("F34B height $F0", 0x98F34B, 0, 0, 0x0600, 0, [](uint8_t *w) {
      snapshot_scene(w);
      w[0x10000 + 0x7712 + 8] = 0xF0;
    });
    neg.xr = 0x7712;
    c.push_back(neg);
    Case writer = near("F3EA last record", 0x98F3EA, 0, 0, 0, 1, snapshot_scene);
    writer.a = 0x0900;
    writer.xr = 0x7748;
    c.push_back(writer);
    for (uint16_t page : {0x0000, 0x0C00}) {
      Case f = near(page ? "F372 page $0C00" : "F372 page 0", 0x98F372, 0, 0, 0x0700, 0x1AD0, replay_frame({}, 3, 11));
      f.a = page;
      f.xr = 0x4321;
      c.push_back(f);
    }
    for (uint16_t page : {0x0000, 0x0800}) {
      Case f = near(page ? "F4BB page $0800" : "F4BB none", 0x98F4BB, 0, 0, 0x05A0, 0, snapshot_scene);
      f.a = page;
      f.xr = 0x1B00;
      f.zero = page == 0;
      c.push_back(f);
    }
    for (int ahead : {10, 11, 12}) {
      Case f = near(ahead == 10 ? "F57C 20 bytes ahead" : ahead == 11 ? "F57C 22 bytes ahead" : "F57C wraps at $03FC",
                    0x98F57C, 0, 0, 0, 0, [ahead](uint8_t *w) {
                      replay_cart::put_match_pages(w);
                      const uint16_t play = ahead == 12 ? 0x03FC : 0x0100;
                      replay_cart::put_index(w, play, (uint16_t)((play + 2 * ahead + 2) & 0x03FF), 12);
                    });
      c.push_back(f);
    }
    return c;
  }();
  return v;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all;
    for (const auto *list : {&flag_cases(), &scene_cases(), &extra_cases(), &replay_cases()})
      all.insert(all.end(), list->begin(), list->end());
    return all;
  }();
  return v;
}

}  // namespace
