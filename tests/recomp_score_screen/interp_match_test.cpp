// The score screen of mode $80:B2B4 against the interpreter on the same
// bytes (tests/support/interp_match.h): the screen machine's dispatch, the
// nine submodes with their ends and waits, the x pick, the competition
// step and its long entry, the tile rows and numbers, the goal log's clear
// and append, the list's window table and scroll step, the option picks,
// the window bands and scroll marks, and the competition box steps. The
// cartridge carries the screen's tables (tests/recomp_score_screen/
// score_world.h) and the readings of the routines the screen calls
// (neighbours.txt); a return stands at the score panel $A4:8E58, which no
// package has translated. Resource loads are compared at their entry, whose
// lists the cartridge does not carry, and 8-bit readings that run on into
// bytes read at the wrong widths at their hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_score_screen/score_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using score_world::Match;
using score_world::Scroll;

constexpr uint32_t kNearCaller = 0x8BFF00;  // a JSR from bank $8B, clear of the readings

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    score_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    for (uint32_t a : {0xA48E58u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
  }
};

std::function<void(uint8_t *)> world(Match m, Scroll s = Scroll{}, std::function<void(uint8_t *)> more = nullptr) {
  return [=](uint8_t *w) {
    score_world::put_match(w, m);
    score_world::put_scroll(w, s);
    if (more) more(w);
  };
}

Case far(const char *name, uint32_t target, int wide, std::function<void(uint8_t *)> setup, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, (uint16_t)target, 0x2222, 0x3333, setup};
  c.stop = stop;
  return c;
}
Case near(const char *name, uint32_t target, int wide, uint16_t a, uint16_t x, uint16_t y,
          std::function<void(uint8_t *)> setup, uint32_t stop = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, x, y, setup};
  c.near = true;
  c.caller = kNearCaller;
  c.stop = stop;
  return c;
}
// A submode's handler as the machine enters it, with `more` on top.
Case submode(const char *name, uint32_t target, int wide, uint16_t sub, Match m, std::function<void(uint8_t *)> more,
             uint32_t stop = 0) {
  return far(name, target, wide, world(m, Scroll{}, [=](uint8_t *w) {
               put16(w, 0x0072, sub);
               if (more) more(w);
             }), stop);
}

const std::vector<Case> &machine_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (uint16_t sub : {0, 4, 8}) {
      static const uint32_t targets[] = {0x8BA314, 0x8BA3B3, 0x8BA51C};
      const uint32_t t = targets[sub / 4];
      Case c = far(sub == 0 ? "A2F2 submode 0" : sub == 4 ? "A2F2 submode 4" : "A2F2 submode 8", 0x8BA2F2, 1,
                   world(Match{}, Scroll{}, [sub](uint8_t *w) { put16(w, 0x0072, sub); }), t);
      c.a = 0x1234;
      c.xr = 0x5678;
      v.push_back(c);
    }
    Case narrow = far("A2F2 8-bit submode 6", 0x8BA2F2, 0, world(Match{}, Scroll{}, [](uint8_t *w) {
                        put16(w, 0x0072, 6);
                        w[0x0001] = 0xA4;  // the jump word's high byte stays
                      }), 0x8BA4AE);
    narrow.xr = 0x56;
    v.push_back(narrow);
    return v;
  }();
  return all;
}

const std::vector<Case> &setup_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    auto effects = [](uint8_t *w) {
      put16(w, 0x15B4, 1);
      put16(w, 0x006C, 1);
    };
    v.push_back(submode("A314 match effects off", 0x8BA314, 1, 0, Match{}, effects));
    v.push_back(submode("A314 8-bit", 0x8BA314, 0, 0, Match{}, effects, 0x86D469));
    v.push_back(submode("A32A screen cleared", 0x8BA32A, 1, 1, Match{}, nullptr));
    v.push_back(submode("A32A 8-bit, back with 8-bit A", 0x8BA32A, 0, 1, Match{}, nullptr, 0x8BA32E));
    v.push_back(submode("A354 graphics", 0x8BA354, 1, 2, Match{}, nullptr, 0x80B527));
    v.push_back(submode("A354 8-bit", 0x8BA354, 0, 2, Match{}, [](uint8_t *w) {
                          w[0x00B5] = 0x00;
                          w[0x00B6] = 0x01;
                          w[0x00B7] = 0x7E;
                        }, 0x8BA2FE));
    v.push_back(submode("A375 panel and window", 0x8BA375, 1, 3, Match{}, nullptr, 0x80B527));
    v.push_back(submode("A375 8-bit", 0x8BA375, 0, 3, Match{}, nullptr, 0x80B527));
    for (uint16_t row : {0, 1, 2}) {
      static const char *names[] = {"A3B3 first text item", "A3B3 second text item", "A3B3 the end marker"};
      v.push_back(submode(names[row], 0x8BA3B3, 1, 4, Match{}, [row](uint8_t *w) { put16(w, 0x19A2, row); }));
    }
    v.push_back(submode("A3B3 8-bit", 0x8BA3B3, 0, 4, Match{}, [](uint8_t *w) { put16(w, 0x19A2, 7); }, 0x8BA3C4));
    // Submode 5: the log's rows, then the set-up.
    struct Rows {
      const char *name;
      uint16_t goals, drawn;
    };
    for (const Rows &r : {Rows{"A3D5 empty log: the set-up at once", 0, 0}, Rows{"A3D5 one row of two", 2, 0},
                          Rows{"A3D5 the second of two rows, set-up", 2, 1}, Rows{"A3D5 the third row and the set-up", 5, 2},
                          Rows{"A3D5 three rows drawn", 3, 3}}) {
      Match m;
      m.goals = r.goals;
      v.push_back(submode(r.name, 0x8BA3D5, 1, 5, m, [r](uint8_t *w) { put16(w, 0x19A4, r.drawn); }));
    }
    Match one;
    one.goals = 1;
    v.push_back(submode("A3D5 8-bit, count below 2", 0x8BA3D5, 0, 5, one, [](uint8_t *w) { put16(w, 0x19A4, 1); },
                        0x8BA408));
    Match five;
    five.goals = 5;
    v.push_back(submode("A3D5 8-bit, count 2 or more", 0x8BA3D5, 0, 5, five, [](uint8_t *w) { put16(w, 0x19A4, 5); },
                        0x8BA40B));
    for (uint16_t a : {0x8000, 0xFFFF, 0x7FFF, 0x0000}) {
      static int k = 0;
      static const char *names[] = {"A4A0 $8000", "A4A0 $FFFF", "A4A0 $7FFF", "A4A0 0"};
      v.push_back(near(names[k++ % 4], 0x8BA4A0, 1, a, 0x1111, 0x2222, nullptr));
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &closing_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    auto timer = [](uint16_t t, std::function<void(uint8_t *)> more = nullptr) {
      return [=](uint8_t *w) {
        put16(w, 0x19A0, t);
        if (more) more(w);
      };
    };
    v.push_back(submode("A4AE counting", 0x8BA4AE, 1, 6, Match{}, timer(5)));
    v.push_back(submode("A4AE passes on, no table update", 0x8BA4AE, 1, 6, Match{}, timer(0)));
    Match update;
    update.event = 1;
    v.push_back(submode("A4AE passes on into the table", 0x8BA4AE, 1, 6, update, timer(0), 0xA4AD74));
    v.push_back(submode("A4AE 8-bit", 0x8BA4AE, 0, 6, Match{}, timer(0), 0x8BA72E));
    // Submode 7: the countdown, the press, the silence, the sound.
    struct Wait {
      const char *name;
      uint16_t timer, pressed, press, wait, a8, home, away, event;
    };
    for (const Wait &k : {Wait{"A4C6 counting", 3, 0, 0x8000, 0, 2, 1, 0, 0},
                          Wait{"A4C6 no press", 0, 0, 0x2830, 0, 2, 1, 0, 0},
                          Wait{"A4C6 B pressed", 0, 0, 0x8000, 0, 2, 1, 0, 0},
                          Wait{"A4C6 X pressed", 0, 0, 0x0040, 0, 2, 1, 0, 0},
                          Wait{"A4C6 voice line still playing", 0, 1, 0, 5, 2, 1, 0, 0},
                          Wait{"A4C6 draw at $00A8 = 3: no sound", 0, 1, 0, 0, 3, 1, 1, 0},
                          Wait{"A4C6 $00A8 = 3, a winner: $EC", 0, 1, 0, 0, 3, 2, 1, 0},
                          Wait{"A4C6 $00A8 = 2, no event: $0E", 0, 1, 0, 0, 2, 1, 1, 0},
                          Wait{"A4C6 $00A8 = 2, an event: $EC", 0, 1, 0, 0, 2, 1, 1, 1},
                          Wait{"A4C6 $00A8 = $0103 counts as 3 or more", 0, 1, 0, 0, 0x0103, 1, 1, 0}}) {
      Match m;
      m.a8 = k.a8;
      m.home = k.home;
      m.away = k.away;
      m.event = k.event;
      v.push_back(submode(k.name, 0x8BA4C6, 1, 7, m, timer(k.timer, [k](uint8_t *w) {
                            put16(w, 0x19B6, k.pressed);
                            put16(w, 0x0028, k.press);
                            put16(w, 0x17A6, k.wait);
                            w[0x004E] = 0x10;  // the sound ring's indices
                            w[0x004F] = 0x10;
                          })));
    }
    v.push_back(submode("A4C6 8-bit", 0x8BA4C6, 0, 7, Match{}, timer(0), 0x8BA7E3));
    // Submode 8: the fade runs, then the next mode and the words it leaves.
    struct Close {
      const char *name;
      uint16_t timer, a8, home, away, event;
    };
    for (const Close &k : {Close{"A51C counting", 2, 2, 1, 0, 0}, Close{"A51C draw at $00A8 = 3", 0, 3, 1, 1, 0},
                           Close{"A51C $00A8 = 3, a winner", 0, 3, 2, 1, 0},
                           Close{"A51C $00A8 = 2, no event", 0, 2, 1, 1, 0},
                           Close{"A51C $00A8 = 2, an event", 0, 2, 1, 1, 1},
                           Close{"A51C $00A8 = $0103", 0, 0x0103, 1, 1, 1}}) {
      Match m;
      m.a8 = k.a8;
      m.home = k.home;
      m.away = k.away;
      m.event = k.event;
      v.push_back(submode(k.name, 0x8BA51C, 1, 8, m, timer(k.timer, [](uint8_t *w) {
                            put16(w, 0x1408, 0x5555);
                            put16(w, 0xDE13, 0x0207);
                          })));
    }
    v.push_back(submode("A51C 8-bit", 0x8BA51C, 0, 8, Match{}, timer(0), 0x8BA52A));
    v.push_back(near("A56C no event", 0x8BA56C, 1, 0, 0, 0, world(Match{})));
    v.push_back(near("A56C an event", 0x8BA56C, 1, 0, 0, 0, world(update), 0xA4AD74));
    v.push_back(near("A588 8-bit", 0x8BA588, 0, 0, 0, 0, world(update), 0xA4AD74));
    v.push_back(far("A92F 8-bit", 0x8BA92F, 0, world(update), 0xA4AD74));
    return v;
  }();
  return all;
}

const std::vector<Case> &row_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(near("A5A8 fixed rows", 0x8BA5A8, 1, 0, 0, 0, world(Match{})));
    Case m1x0 = near("A5A8 8-bit accumulator", 0x8BA5A8, 0, 0, 0, 0, world(Match{}), 0x808E07);
    m1x0.x = 0;
    v.push_back(m1x0);
    v.push_back(near("A5A8 8-bit", 0x8BA5A8, 0, 0, 0, 0, world(Match{}), 0x808E07));
    for (uint16_t row : {0, 3, 7}) {
      static const char *names[] = {"A5F7 row 0", "A5F7 row 3, sides swapped", "A5F7 row 7 draws nothing"};
      Match m;
      if (row == 3) {
        m.home_control = 0x8000;
        m.away_control = 0x0000;
      }
      v.push_back(near(names[row == 0 ? 0 : row == 3 ? 1 : 2], 0x8BA5F7, 1, 0, 0, 0,
                       world(m, Scroll{}, [row](uint8_t *w) { put16(w, 0x19A2, row); })));
    }
    Match same;
    same.home_control = same.away_control = 0x8000;
    v.push_back(near("A5F7 both on the right", 0x8BA5F7, 1, 0, 0, 0,
                     world(same, Scroll{}, [](uint8_t *w) { put16(w, 0x19A2, 1); })));
    v.push_back(near("A5F7 8-bit", 0x8BA5F7, 0, 0, 0, 0, world(Match{}, Scroll{}, [](uint8_t *w) { put16(w, 0x19A2, 2); }),
                     0x8BA5FC));
    for (uint16_t n : {0x0000, 0x0007, 0x0042, 0x0100, 0x0150, 0x0123, 0x0105, 0x1234}) {
      static int k = 0;
      static const char *names[] = {"A656 0", "A656 7", "A656 42", "A656 100", "A656 150", "A656 123", "A656 105",
                                    "A656 1234"};
      v.push_back(near(names[k++ % 8], 0x8BA656, 1, 0x58A7, 0, 0, world(Match{}, Scroll{}, [n](uint8_t *w) {
                         put16(w, 0x001E, n);
                         put16(w, 0x001A, 0x0040);
                       })));
    }
    v.push_back(near("A68F glyph 3", 0x8BA68F, 1, 0x0013, 0, 0,
                     world(Match{}, Scroll{}, [](uint8_t *w) { put16(w, 0x0010, 0x58B5); })));
    return v;
  }();
  return all;
}

const std::vector<Case> &log_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(far("A6B2 clear", 0x8BA6B2, 1, world(Match{})));
    v.push_back(far("A6B2 8-bit", 0x8BA6B2, 0, world(Match{})));
    auto scorer = [](uint8_t *w) {
      put16(w, 0x17C6, 1);
      put16(w, 0x00A6, 0x0002);
      put16(w, 0x0068 + 2, 0x0500);
      put16(w, 0x3F90 + 0x0500, 0x0027);
      put16(w, 0x16E8, 0x0315);
    };
    for (uint16_t goals : {0, 47, 48}) {
      static const char *names[] = {"A6CA first goal", "A6CA the 48th goal", "A6CA full log"};
      Match m;
      m.goals = goals;
      m.home = 0x0102;
      v.push_back(far(names[goals == 0 ? 0 : goals == 47 ? 1 : 2], 0x8BA6CA, 1, world(m, Scroll{}, scorer)));
    }
    Match full;
    full.goals = 48;
    v.push_back(far("A6CA 8-bit, full", 0x8BA6CA, 0, world(full)));
    return v;
  }();
  return all;
}

const std::vector<Case> &list_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    v.push_back(near("A713 first build", 0x8BA713, 1, 0, 0, 0, world(Match{}, Scroll{}, [](uint8_t *w) {
                       put16(w, 0xEF50, 0x0101);
                     })));
    for (uint16_t ring : {0x0000, 0x0030, 0x0031, 0x005F, 0xFFFF, 0xFFD1}) {
      static int k = 0;
      static const char *names[] = {"A71A ring 0", "A71A ring 48", "A71A ring 49", "A71A ring 95", "A71A ring -1",
                                    "A71A ring -47"};
      Scroll s;
      s.ring = ring;
      const uint8_t half = (uint8_t)(k & 1);
      v.push_back(near(names[k++ % 6], 0x8BA71A, 1, 0, 0, 0,
                       world(Match{}, s, [half](uint8_t *w) { w[0xEF50] = half; })));
    }
    Scroll some;
    some.ring = 0x0010;
    v.push_back(near("A71A 8-bit", 0x8BA71A, 0, 0, 0, 0, world(Match{}, some), 0x8BA72E));
    for (uint16_t ring : {0x000A, 0x003C, 0xFFFB}) {
      static int k = 0;
      static const char *names[] = {"A786 ring 10", "A786 ring 60", "A786 ring -5"};
      Scroll s;
      s.ring = ring;
      v.push_back(near(names[k++ % 3], 0x8BA786, 1, 0, 0, 0, world(Match{}, s)));
    }
    Scroll pos, neg;
    pos.ring = 0x0005;
    neg.ring = 0x00F0;
    v.push_back(near("A786 8-bit, non-negative byte", 0x8BA786, 0, 0, 0, 0, world(Match{}, pos)));
    v.push_back(near("A786 8-bit, negative byte", 0x8BA786, 0, 0, 0, 0, world(Match{}, neg)));
    Case zero = near("A7CE first band 0", 0x8BA7CE, 1, 0, 0, 0, world(Match{}));
    zero.zero = true;
    v.push_back(zero);
    v.push_back(near("A7CE first band 47", 0x8BA7CE, 1, 47, 0, 0, world(Match{})));
    v.push_back(near("A7CE first band 48", 0x8BA7CE, 1, 48, 0, 0, world(Match{})));
    // The scroll step: idle with pads, the start of a step each way, a
    // running step to its ends and its wraps.
    struct Step {
      const char *name;
      uint16_t goals;
      Scroll s;
      uint16_t pad1, pad3;
    };
    auto idle = [](uint16_t line, uint16_t limit, uint16_t top) {
      Scroll s;
      s.line = line;
      s.limit = limit;
      s.top = top;
      return s;
    };
    auto running = [](uint16_t ring, uint16_t line, uint16_t limit, uint16_t delta, uint16_t frames) {
      Scroll s;
      s.ring = ring;
      s.line = line;
      s.limit = limit;
      s.active = 1;
      s.delta = delta;
      s.frames = frames;
      return s;
    };
    for (const Step &k : {Step{"A7E3 nothing held", 5, idle(0, 72, 0), 0x0080, 0},
                          Step{"A7E3 Down on pad 3 starts a step", 5, idle(0, 72, 0), 0, 0x0400},
                          Step{"A7E3 Up and Down: up", 5, idle(24, 72, 1), 0x0C00, 0},
                          Step{"A7E3 Up at the top does not start", 5, idle(0, 72, 0), 0x0800, 0},
                          Step{"A7E3 Down at the limit does not start", 5, idle(72, 72, 3), 0x0400, 0},
                          Step{"A7E3 two entries: Down does not start", 2, idle(0, 0, 0), 0x0400, 0},
                          Step{"A7E3 Up from entry 1 draws nothing", 5, idle(24, 72, 1), 0x0800, 0},
                          Step{"A7E3 Down to the last position draws nothing", 5, idle(48, 72, 2), 0x0400, 0},
                          Step{"A7E3 running down", 5, running(10, 10, 72, 2, 7), 0, 0},
                          Step{"A7E3 running: ring 94 wraps to 0", 5, running(94, 30, 72, 2, 3), 0, 0},
                          Step{"A7E3 running: ring -47 down to 47", 5, running(0xFFD1, 30, 72, 0xFFFE, 3), 0, 0},
                          Step{"A7E3 running: ring -1 to -3", 5, running(0xFFFF, 30, 72, 0xFFFE, 3), 0, 0},
                          Step{"A7E3 the last frame of a step", 5, running(20, 70, 72, 2, 1), 0, 0},
                          Step{"A7E3 past the limit stops", 5, running(20, 72, 72, 2, 5), 0, 0},
                          Step{"A7E3 below the top stops", 5, running(20, 0, 72, 0xFFFE, 5), 0, 0}}) {
      Match m;
      m.goals = k.goals;
      const uint16_t p1 = k.pad1, p3 = k.pad3;
      v.push_back(near(k.name, 0x8BA7E3, 1, 0x1111, 0x2222, 0x3333, world(m, k.s, [p1, p3](uint8_t *w) {
                         put16(w, 0x0020, p1);
                         put16(w, 0x0022, 0);
                         put16(w, 0x0024, p3);
                         put16(w, 0x0026, 0);
                       })));
    }
    // With 8-bit registers: idle (whatever the pads, the BEQ after BIT #$00
    // leads to $8B:A808), or a running step to its hand-over at $8B:A874,
    // its end, or the RTS inside ADC #$0060 with a negative ring line.
    struct Narrow {
      const char *name;
      Scroll s;
      uint16_t pad1, pad3;
      uint32_t stop;  // 0: back at the caller
    };
    for (const Narrow &k : {Narrow{"A7E3 8-bit idle", idle(0, 72, 0), 0x0080, 0, 0x8BA808},
                            Narrow{"A7E3 8-bit idle, Down held", idle(0, 72, 0), 0, 0x0400, 0x8BA808},
                            Narrow{"A7E3 8-bit running down", running(10, 10, 72, 2, 7), 0, 0, 0x8BA874},
                            Narrow{"A7E3 8-bit running, ring byte negative",
                                   running(0xFFF0, 30, 72, 0xFFFE, 3), 0, 0, 0},
                            Narrow{"A7E3 8-bit running, line byte negative", running(20, 0x7F, 0xFF, 2, 5), 0, 0,
                                   0},
                            Narrow{"A7E3 8-bit running past the limit byte", running(20, 0x48, 0x48, 2, 5), 0, 0,
                                   0}}) {
      const uint16_t p1 = k.pad1, p3 = k.pad3;
      v.push_back(near(k.name, 0x8BA7E3, 0, 0x11, 0x22, 0x33, world(Match{}, k.s, [p1, p3](uint8_t *w) {
                         put16(w, 0x0020, p1);
                         put16(w, 0x0022, 0);
                         put16(w, 0x0024, p3);
                         put16(w, 0x0026, 0);
                       }),
                       k.stop));
    }
    return v;
  }();
  return all;
}

const std::vector<Case> &option_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    struct Pick {
      const char *name;
      uint16_t setting, e5c;
    };
    auto options = [](uint16_t setting, uint16_t e5c) {
      return world(Match{}, Scroll{}, [=](uint8_t *w) {
        put16(w, 0x1E4C, setting);
        put16(w, 0x1E5C, e5c);
        for (int k = 0; k < 4; k++) put16(w, 0x11A0 + 16 * k, k == 0 ? 1 : 0);  // slot 0 busy
      });
    };
    for (const Pick &p : {Pick{"A89C 0, 0", 0, 0}, Pick{"A89C 2, 2", 2, 2}, Pick{"A89C 1, 1", 1, 1},
                          Pick{"A89C 0, 5", 0, 5}})
      v.push_back(near(p.name, 0x8BA89C, 1, 0, 0, 0, options(p.setting, p.e5c)));
    v.push_back(near("A89C 8-bit", 0x8BA89C, 0, 0, 0, 0, options(1, 2), 0x8BA89E));
    v.push_back(far("A890 palette 1, 2", 0x8BA890, 1, options(1, 2)));
    v.push_back(far("A890 8-bit", 0x8BA890, 0, options(1, 2), 0x8BA89E));
    v.push_back(far("A8B6 resource 2, 0", 0x8BA8B6, 1, options(2, 0), 0x80B527));
    v.push_back(far("A8B6 8-bit", 0x8BA8B6, 0, options(2, 0), 0x8BA89E));
    v.push_back(near("A8C1 upper window", 0x8BA8C1, 1, 0, 0xEF10, 0, world(Match{})));
    v.push_back(near("A8F8 list window", 0x8BA8F8, 1, 0, 0xF010, 0, world(Match{})));
    v.push_back(near("A933 scroll marks", 0x8BA933, 1, 0, 0, 0, world(Match{})));
    return v;
  }();
  return all;
}

const std::vector<Case> &box_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (uint16_t key : {0, 1, 2, 3, 0xFFFF}) {
      static int k = 0;
      static const char *names[] = {"A04C key 0", "A04C key 1", "A04C key 2", "A04C key 3", "A04C key $FFFF"};
      v.push_back(near(names[k++ % 5], 0x8BA04C, 1, key, 0x1111, 0x2222, nullptr));
    }
    Case m1x0 = near("A04C 8-bit accumulator", 0x8BA04C, 0, 1, 0x1111, 0x2222, nullptr, 0x8BA051);
    m1x0.x = 0;
    v.push_back(m1x0);
    v.push_back(near("A04C 8-bit", 0x8BA04C, 0, 1, 0x11, 0x22, nullptr, 0x8BA04E));
    auto progress = [](uint16_t p) { return [p](uint8_t *w) { put16(w, 0x1652, p); }; };
    Case a032 = near("A032 8-bit accumulator", 0x8BA032, 0, 0, 0x1111, 0x2222, progress(2), 0x8BA051);
    a032.x = 0;
    v.push_back(a032);
    v.push_back(near("A02C 8-bit", 0x8BA02C, 0, 0, 0x11, 0x22, progress(2), 0x8BA04E));
    v.push_back(near("A040 progress 0: key $FFFF", 0x8BA040, 1, 0, 0x1111, 0x2222, progress(0), 0x858DA4));
    v.push_back(near("A040 progress 3", 0x8BA040, 1, 0, 0x1111, 0x2222, progress(3), 0x858DA4));
    v.push_back(near("A040 8-bit", 0x8BA040, 0, 0, 0x11, 0x22, progress(3), 0x8BA04E));
    v.push_back(near("A06F 8-bit", 0x8BA06F, 0, 0x12, 0x34, 0x56, nullptr, 0x8BA071));
    v.push_back(far("A1E2 8-bit", 0x8BA1E2, 0, [](uint8_t *w) { w[0xDD08] = 3; }, 0x8B95E6));
    Case shift = far("A219 shift", 0x8BA219, 0, [](uint8_t *w) { w[0x009A] = 0x81; }, 0);
    shift.xr = 0x02;
    v.push_back(shift);
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, MachineMatches) {
  for (const Case &c : machine_cases()) check(c);
}
TEST_F(InterpMatchTest, SetUpSubmodesMatch) {
  for (const Case &c : setup_cases()) check(c);
}
TEST_F(InterpMatchTest, ClosingSubmodesMatch) {
  for (const Case &c : closing_cases()) check(c);
}
TEST_F(InterpMatchTest, RowsAndNumbersMatch) {
  for (const Case &c : row_cases()) check(c);
}
TEST_F(InterpMatchTest, GoalLogMatches) {
  for (const Case &c : log_cases()) check(c);
}
TEST_F(InterpMatchTest, EventListMatches) {
  for (const Case &c : list_cases()) check(c);
}
// The 8-bit scroll step runs natively up to $8B:A808 or $8B:A874, or to
// one of its returns: its first hand-over is the case's stop, or none.
TEST_F(InterpMatchTest, EightBitScrollStepRunsNativelyToItsHandOvers) {
  for (const Case &c : list_cases()) {
    if (c.target != 0x8BA7E3 || c.m == 0) continue;
    const Snapshot probe = run(c, true, {});
    if (c.stop) {
      ASSERT_FALSE(probe.rec.hand_overs.empty()) << c.name;
      EXPECT_EQ(probe.rec.hand_overs.front(), c.stop & 0x7FFFFF) << c.name;
    } else {
      EXPECT_TRUE(probe.rec.hand_overs.empty()) << c.name;
    }
  }
}
TEST_F(InterpMatchTest, OptionsAndWindowsMatch) {
  for (const Case &c : option_cases()) check(c);
}
TEST_F(InterpMatchTest, CompetitionBoxStepsMatch) {
  for (const Case &c : box_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&machine_cases(), &setup_cases(), &closing_cases(), &row_cases(), &log_cases(),
                            &list_cases(), &option_cases(), &box_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
