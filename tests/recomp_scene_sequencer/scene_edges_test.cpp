// The cup winners' scene on the canary-WRAM fixture: the sequencer's Start
// skip and dispatch, the set-up, the colour rows and screen records, the
// opening steps' timing, the timed object step's sub-states, the strip
// frame's source, the picture loader and cycle, the object update, the map
// column builder and its destinations, the backdrop pan and the colour
// flash, the falling objects' spawner, mover and bottom edge, and the 8-bit
// ball-in-box check. Every callee of the scene is native and runs here; the
// scene's tables are on the fixture's cartridge.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_sequencer/scene_cart.h"
#include "tests/support/game_fixture.h"

// The suffix gives the register widths a routine expects on entry: M0X0 is a 16-bit accumulator
// and 16-bit index registers, M1X1 is 8-bit for both. A test must pick the matching `native(0, 0)`
// or `native(1, 1)` before the call.
uint32_t CODE_83E056_M0X0(CpuState *cpu);
uint32_t CODE_83E0B8_M0X0(CpuState *cpu);
uint32_t bank_03_E095_M0X0(CpuState *cpu);
uint32_t bank_03_E185_M0X0(CpuState *cpu);
uint32_t bank_03_E1A4_M0X0(CpuState *cpu);
uint32_t bank_03_E1E2_M0X0(CpuState *cpu);
uint32_t bank_03_E227_M0X0(CpuState *cpu);
uint32_t CODE_83E2BA_M0X0(CpuState *cpu);
uint32_t bank_03_E30D_M0X0(CpuState *cpu);
uint32_t bank_03_E328_M0X0(CpuState *cpu);
uint32_t bank_03_E40C_M0X0(CpuState *cpu);
uint32_t bank_03_E427_M0X0(CpuState *cpu);
uint32_t bank_03_E4A3_M0X0(CpuState *cpu);
uint32_t bank_03_E4EA_M0X0(CpuState *cpu);
uint32_t bank_03_E5A0_M0X0(CpuState *cpu);
uint32_t bank_03_E5E3_M0X0(CpuState *cpu);
uint32_t bank_03_E617_M0X0(CpuState *cpu);
uint32_t bank_03_E664_M0X0(CpuState *cpu);
uint32_t bank_03_E6EB_M0X0(CpuState *cpu);
uint32_t bank_03_E722_M0X0(CpuState *cpu);
uint32_t bank_03_E7B8_M0X0(CpuState *cpu);
uint32_t CODE_83EB2D_M1X1(CpuState *cpu);

namespace {

// `kArg` has no fixed meaning. The step under test decides it: the strip's frame, the picture
// number or the index of the flash set. `kPhase` likewise holds a sub-state that belongs to the
// current step.
constexpr uint16_t kStep = 0x19A0, kArg = 0x19A2, kTimer = 0x19A4, kPhase = 0x19A6;
constexpr uint16_t kQueue = 0x3200;

// Sets up cartridge and work RAM for one run of a scene routine. Many tests call `SetUp` and
// `TearDown` again for each row of their case table, on top of the calls gtest makes around the
// test body, so both must stay repeatable.
class SceneEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The queue's write pointer starts at `kQueue`, because `queued()` derives its count from how
    // far this word has moved.
    set16(0x0048, kQueue);
    set16(0x004A, 0x3600);
    set8(0x004E, 0);
    set8(0x004F, 0);
    set16(0x0028, 0);
    set16(0x002A, 0);
    set16(0x0040, 0);
    set16(0x0042, 0x2C00);
    set8(0x1EA2, 0x01);  // NMI off in its shadow: the screen-off routines do not wait
    // Four task slots, $10 bytes apart from $11A0. A zero first word marks a slot as free, which
    // several steps wait for in slot 0.
    for (int s = 0; s < 4; s++) set16(0x11A0 + 0x10 * s, 0);
    scene_cart::put_work_buffers(wram.data());
    // The snapshot comes last so that the cartridge and buffer preparation above does not count as
    // a change made by the routine. Tests that prepare more RAM and then check for changes take a
    // new one.
    snapshot();
  }
  // A helper of bank $83 entered by JSR.
  uint32_t near83(RecompFn fn) {
    cpu->pb = 0x83;
    return call_near(fn);
  }
  uint32_t long83(RecompFn fn) {
    cpu->pb = 0x83;
    return call_long(fn);
  }
  // A queue record is 10 bytes, so a pointer of $3214 means ($3214 - $3200) / 10 = 2 records. A
  // flush puts the pointer back to `kQueue`, and the count is then 0 even though transfers took
  // place.
  int queued() const { return (w16(0x0048) - kQueue) / 10; }
  uint16_t queued_vram(int i) const { return w16(kQueue + 10 * i + 4); }
  uint16_t queued_source(int i) const { return w16(kQueue + 10 * i + 6); }
  uint16_t queued_bytes(int i) const { return w16(kQueue + 10 * i + 8); }
  // Keeps the bridge events of kind 'e'. An empty result means the dispatch found a native
  // handler; otherwise `target` holds the 24-bit address it jumped to.
  std::vector<BridgeEvent> jumps() const {
    std::vector<BridgeEvent> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') v.push_back(b);
    return v;
  }
};

// ---- The sequencer ---------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, StartSkipsOnceToStepTwentyFour) {
  struct Case {
    const char *name;
    uint16_t step, pad1, pad2;
    bool skips;
  };
  // Start is bit $1000, tested as a bit: $9080 contains it along with two others and still skips.
  // On step 24 the press is ignored, so the ending is not restarted while its fade-out runs.
  const Case cases[] = {
      {"Start on step 5", 5, 0x1000, 0, true},
      {"Start with other buttons", 9, 0x9080, 0, true},
      {"Start on step 24", 24, 0x1000, 0, false},
      {"Start on controller 2", 5, 0, 0x1000, false},
      {"no press", 5, 0, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    set16(kStep, c.step);
    set16(kTimer, 30);
    set16(0x0028, c.pad1);
    set16(0x002A, c.pad2);
    // Two slots are occupied so that a skip can be told from a plain frame: it replaces the task
    // in slot 0 and clears slot 1, while a frame without a skip must leave slot 0 at $0005.
    set16(0x11A0, 0x0005);  // a task in slot 0
    set16(0x11B0, 0x0006);
    snapshot();
    EXPECT_EQ(long83(CODE_83E0B8_M0X0), 0u);
    const uint16_t step = c.skips ? 24 : c.step;
    EXPECT_EQ(w16(kStep), step);
    if (c.skips) {
      EXPECT_EQ(w16(0x11A0), 0x0008);  // the fade-out in slot 0 from level 15
      EXPECT_EQ(w16(0x11A6), 0x000F);
      EXPECT_EQ(w16(0x11B0), 0x0000);  // every other task stopped
      EXPECT_EQ(w8(0x004F), 1);        // sound $ED queued
      // The two $10000 terms cancel, so this reads work RAM offset $E680, the first byte of the
      // sound queue whose count is at $004F.
      EXPECT_EQ(w8(0x10000 - 0x10000 + 0xE680), 0xED);
    } else {
      EXPECT_EQ(w16(0x11A0), 0x0005);
      EXPECT_EQ(w8(0x004F), 0);
    }
    // The step table's handler for the step runs natively in the same
    // frame: steps 5 and 9, and step 24, the scene's end, which waits while
    // palette slot 0 is busy (the fade-out, or the task already there).
    EXPECT_TRUE(jumps().empty());
    if (step == 24) {
      // The test never writes $0036, so finding the canary pattern there shows that the ending is
      // still waiting and has not touched the word.
      EXPECT_EQ(w16(0x0036), 0xA5A5);
    }
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(SceneEdgesTest, StepWordPastTheTableJumpsWhereTheCartridgeSays) {
  native(0, 0);
  // The dispatch has no range check. Step 25 reads the word at $83:E0EC + 2 * 25 = $83:E11E, which
  // is also the address of step 0's handler. With $9ABC placed there, the jump goes to $83:9ABC.
  set16(kStep, 25);  // the word after the table: the first handler's bytes
  rom_word(0x83E0EC + 50, 0x9ABC);
  EXPECT_EQ(long83(CODE_83E0B8_M0X0), 0u);
  ASSERT_EQ(jumps().size(), 1u);
  EXPECT_EQ(jumps()[0].target, 0x839ABCu);
}

TEST_F(SceneEdgesTest, SetUpLeavesStepZeroAndTheMapWordWhateverTheRecordSays) {
  // Only the record's last byte varies. Getting $0053 in $1EB0 and $44 in $210C for both values
  // shows that neither depends on that byte.
  for (uint8_t bg3 : {0x00, 0x59}) {
    SCOPED_TRACE(bg3);
    SetUp();
    rom_put(0x81812A, {0x00, 0x00, 0x17, 0x17, 0x09, 0x03, 0x13, bg3});
    native(0, 0);
    set16(kStep, 9);
    set16(0x0036, 2);
    // Non-zero filler, together with the step of 9 and the 2 in $0036 above, makes it visible that
    // the set-up really clears these places.
    fill(0x13A0, 0x13FF, 0x77);
    EXPECT_EQ(long83(CODE_83E056_M0X0), 0u);
    EXPECT_EQ(w16(0x1EB0), 0x0053);
    EXPECT_EQ(w16(kStep), 0);
    EXPECT_EQ(w16(0x0036), 0);
    EXPECT_TRUE(all_bytes(0x13A0, 0x13FF, 0));
    EXPECT_EQ(last_write(0x210C), 0x44);
    TearDown();
  }
}

// ---- Colour rows, screen records, object start -----------------------------------------------------

TEST_F(SceneEdgesTest, ColourRowsBlackInTheWorkingBufferRomColoursInTheSecond) {
  native(0, 0);
  // A is the number of colours, X the row in bank $89 and Y the byte offset in both colour
  // buffers: $2C00 + $42 and $2E00 + $42.
  cpu->a = 4;
  cpu->x = 0xF586;
  cpu->y = 0x0042;
  EXPECT_EQ(near83(bank_03_E185_M0X0), 0u);
  for (int c = 0; c < 4; c++) {
    EXPECT_EQ(w16(0x2C42 + 2 * c), 0x0000) << c;
    // The row's colour 0 is skipped, so the first colour read is at X + 2 = $F588. Four colours
    // advance X and Y by 8 each, to $F58E and $4A.
    EXPECT_EQ(w16(0x2E42 + 2 * c), (uint16_t)(0xF586 ^ (0x0421 * (c + 1)))) << c;  // $89:F588 on
  }
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->x, 0xF58E);
  EXPECT_EQ(cpu->y, 0x004A);
  EXPECT_EQ(w16(0x0008), 0);
  expect_changes_within({{0x0008, 0x0009}, {0x2C42, 0x2C49}, {0x2E42, 0x2E49}});
}

TEST_F(SceneEdgesTest, ScreenRecordChangesOnlyTheLowBytesOfItsShadows) {
  native(0, 0);
  // The high byte $BB must survive, since the record supplies single bytes. A 16-bit store would
  // replace it with the next byte of the record.
  for (uint16_t a : {0x1EDC, 0x1EDE, 0x1EBE, 0x1EC0}) set16(a, 0xBBAA);
  snapshot();
  // $B2B9 is entry 4 of `kRecords`, so its bytes are $06, $45, $15 and $08, going to $1EDC, $1EDE,
  // $1EBE and $1EC0 in that order.
  cpu->y = 0xB2B9;
  EXPECT_EQ(near83(bank_03_E095_M0X0), 0u);
  const std::vector<uint8_t> r = scene_cart::record_bytes(4);
  EXPECT_EQ(w16(0x1EDC), 0xBB00 | r[0]);
  EXPECT_EQ(w16(0x1EDE), 0xBB00 | r[1]);
  EXPECT_EQ(w16(0x1EBE), 0xBB00 | r[2]);
  EXPECT_EQ(w16(0x1EC0), 0xBB00 | r[3]);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->flag_m, 0);
  expect_changes_within({{0x1EDC, 0x1EDC}, {0x1EDE, 0x1EDE}, {0x1EBE, 0x1EBE}, {0x1EC0, 0x1EC0}});
}

TEST_F(SceneEdgesTest, ObjectStartTakesPositionBytesAndMovesUp) {
  native(0, 0);
  set16(0x0446, 0x1357);
  set16(0x044A, 0x2468);
  cpu->x = 0x0440;
  cpu->y = 0xB107;
  EXPECT_EQ(near83(bank_03_E227_M0X0), 0u);
  EXPECT_EQ(w16(0x0448), 0x0058);  // the byte, not the word with its neighbour
  EXPECT_EQ(w16(0x044C), 0x009A);
  EXPECT_EQ(w16(0x0446), 0x1357);  // fractions kept
  EXPECT_EQ(w16(0x044A), 0x2468);
  // $0468 is the whole part of the y velocity and $FFFF is -1, one line up per frame. $0464 is the
  // same for x, so sideways only the velocity fraction moves the object.
  EXPECT_EQ(w16(0x0468), 0xFFFF);
  EXPECT_EQ(w16(0x0464), 0x0000);
  EXPECT_EQ(w16(0x0444), 0xA000);
  EXPECT_EQ(w16(0x046E), 0x0000);
  // The pointer stands one byte past $81:B0E6 because the loop count has already been taken. The
  // first entry's display word, $4020, is in the record at once.
  EXPECT_EQ(w16(0x0458), 0xB0E7);  // the sequence started
  EXPECT_EQ(w16(0x0440), 0x4020);
  EXPECT_EQ(cpu->x, 0x0440);
}

// ---- Opening steps ---------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, TheSlideTakesSixteenFramesAndTheRiseTwentyFour) {
  native(0, 0);
  set16(kStep, 1);
  // The words start at -176 and +176 and must reach 0 together. Over 16 frames that averages 11
  // per frame.
  set16(0x13A0, 0xFF50);
  set16(0x13B0, 0x00B0);
  int frames = 0;
  // The cap of 100 ends the loop if the step word never changes; the check on `frames` then fails
  // instead of the test hanging.
  while (w16(kStep) == 1 && frames < 100) {
    long83(bank_03_E1A4_M0X0);
    frames++;
    if (w16(kStep) == 1) {
      EXPECT_NE(w16(0x13B0), 0);
    }
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(w16(0x13A0), 0);  // both words at 0 in the same frame
  EXPECT_EQ(w16(0x13B0), 0);
  EXPECT_EQ(w16(0x0408), 0x00D0);
  EXPECT_EQ(w16(0x040C), 0x0100);
  EXPECT_EQ(w16(0x0402), 0x0000);
  EXPECT_EQ(w16(0x0404), 0xA000);
  EXPECT_EQ(w8(0x004F), 1);  // sound $35
  // The rise: 23 frames above $70 return at once; the 24th lands on $70.
  for (int f = 1; f <= 23; f++) {
    long83(bank_03_E1E2_M0X0);
    ASSERT_EQ(w16(kStep), 2) << f;
  }
  // The values are those after frame 23: y is $0100 - 23 * 6 = $76 and x is $D0 - 23 * 4 = $74.
  // One more step of 6 gives the $70 that ends the rise.
  EXPECT_EQ(w16(0x040C), 0x0076);
  EXPECT_EQ(w16(0x0408), 0x0074);
}

// ---- Step 4 and the strip ---------------------------------------------------------------------------

TEST_F(SceneEdgesTest, StepFourSubStates) {
  struct Case {
    const char *name;
    uint16_t timer, phase, tm, slot0, shown;
    uint16_t phase_after, shown_after, tm_after;
  };
  // Byte 2 of a screen record is the one stored in $1EBE. These are $14 from record $B2B5 and $15
  // from record $B2B9.
  const uint16_t b5 = scene_cart::record_bytes(3)[2], b9 = scene_cart::record_bytes(4)[2];
  // `timer` is the value before the frame's decrement, so the events at 255 and 120 start from 256
  // and 121. $0116 shares its low byte with $0016 but counts as a different value; only its low
  // byte is then replaced, giving $0114. Phase 7 follows the same path as phase 2, where the
  // object is hidden once slot 0 is free.
  const Case cases[] = {
      {"sub 0, own record, busy slot", 300, 0, 0x0016, 3, 0x1111, 0, 0x1111, 0x0016},
      {"sub 0, TM compared whole", 300, 0, 0x0116, 0, 0x1111, 0, 0x0000, (uint16_t)(0x0100 | b5)},
      {"sub 0, slot busy", 300, 0, 0x0011, 3, 0x1111, 0, 0x1111, 0x0011},
      {"sub 0, shown at 255", 256, 0, 0x0016, 3, 0x0000, 1, 0x4074, b9},
      {"sub 0, timer below 255", 200, 0, 0x0016, 3, 0x0000, 0, 0x0000, 0x0016},
      {"sub 1 at 120", 121, 1, 0x0016, 3, 0x4074, 2, 0x4074, b9},
      {"sub 1 before 120", 130, 1, 0x0016, 0, 0x4074, 1, 0x4074, 0x0016},
      {"sub 2 slot busy", 60, 2, 0x0016, 3, 0x4074, 2, 0x4074, 0x0016},
      {"sub 2 slot free", 60, 7, 0x0016, 0, 0x4074, 7, 0x0000, 0x0016},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    set16(kStep, 4);
    set16(kTimer, c.timer);
    set16(kPhase, c.phase);
    set16(0x1EBE, c.tm);
    set16(0x11A0, c.slot0);
    set16(0x0400, c.shown);
    set16(0x19B4, 0);
    EXPECT_EQ(long83(bank_03_E328_M0X0), 0u);
    EXPECT_EQ(w16(kTimer), c.timer - 1);
    EXPECT_EQ(w16(kPhase), c.phase_after);
    EXPECT_EQ(w16(0x0400), c.shown_after);
    EXPECT_EQ(w16(0x1EBE), c.tm_after);
    EXPECT_EQ(w16(kStep), 4);
    EXPECT_EQ(w16(0x19B4), 1);  // the strip's divider counted
    TearDown();
  }
}

TEST_F(SceneEdgesTest, StepFourEndTurnsTheSecondBufferWhite) {
  native(0, 0);
  set16(kStep, 4);
  set16(kTimer, 1);
  // Filler that is not white, so that the untouched colour 0 of each palette and the first word
  // after the four palettes, at $2E80, can be recognised as $1212.
  fill(0x2E00, 0x2EFF, 0x12);
  EXPECT_EQ(long83(bank_03_E328_M0X0), 0u);
  EXPECT_EQ(w16(kStep), 5);
  EXPECT_EQ(w16(kTimer), 60);
  EXPECT_EQ(w16(0x13E0), 0x0100);
  for (int p = 0; p < 4; p++) {
    EXPECT_EQ(w16(0x2E00 + 32 * p), 0x1212) << p;  // colour 0 stays
    for (int c = 1; c < 16; c++) EXPECT_EQ(w16(0x2E00 + 32 * p + 2 * c), 0x7FFF) << p << " " << c;
  }
  EXPECT_EQ(w16(0x2E80), 0x1212);
  EXPECT_EQ(w16(0x11A6), 0x8871);  // script $8871 in slot 0
  EXPECT_EQ(w16(0x11B6), 0x87BE);  // script $87BE in slot 1
}

TEST_F(SceneEdgesTest, StripFrameSourceIsTheByteSwappedWordShifted) {
  for (uint16_t f : {0, 3, 5, 0x0100}) {
    SCOPED_TRACE(f);
    SetUp();
    native(0, 0);
    set16(kArg, f);
    EXPECT_EQ(near83(bank_03_E40C_M0X0), 0u);
    ASSERT_EQ(queued(), 1);
    // Swapping the bytes multiplies a small frame number by 256, and the shift by 3 leaves frame *
    // 32. Frame 3 gives $0300 >> 3 = $60, so source $2860. Frame $0100 swaps to $0001, which
    // shifts to 0 and gives $2800 again.
    const uint16_t swapped = (uint16_t)((f << 8) | (f >> 8));
    EXPECT_EQ(queued_source(0), (uint16_t)(0x2800 + (swapped >> 3)));
    EXPECT_EQ(queued_vram(0), 0x3000);
    EXPECT_EQ(queued_bytes(0), 0x0200);
    EXPECT_EQ(w16(0x0000), 0x007F);
    TearDown();
  }
}

TEST_F(SceneEdgesTest, WaitRunsTheStripOnlyOnStepFive) {
  // Entries 5 and 22 of the step table hold the same handler, $E427, so it has to look at the step
  // word itself to decide whether the strip runs.
  for (uint16_t step : {5, 22}) {
    SCOPED_TRACE(step);
    SetUp();
    native(0, 0);
    set16(kStep, step);
    set16(kTimer, 40);
    // The divider goes from 2 back to 0 and a frame is queued. Starting from 0 it only counts to
    // 1, as the step 4 cases show, so the strip advances on every third call.
    set16(0x19B4, 2);
    EXPECT_EQ(long83(bank_03_E427_M0X0), 0u);
    EXPECT_EQ(queued(), step == 5 ? 1 : 0);
    EXPECT_EQ(w16(0x19B4), step == 5 ? 0 : 2);
    EXPECT_EQ(w16(kTimer), 39);
    TearDown();
  }
}

// ---- Pictures ----------------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, PictureLoaderColoursBlocksAndFlush) {
  struct Case {
    uint16_t picture;
    int blocks;
    uint16_t first_source;
  };
  // Picture 3 has an empty list; picture 5's blocks $1FF and $200 wrap in bank $7F.
  for (const Case &c : {Case{3, 0, 0}, Case{5, 3, 0xFFE0}, Case{1, 2, (uint16_t)(0xC000 + 0x10 * 32)}}) {
    SCOPED_TRACE(c.picture);
    SetUp();
    native(0, 0);
    set16(kArg, c.picture);
    set16(0x003E, 4);
    EXPECT_EQ(near83(bank_03_E4EA_M0X0), 0u);
    for (int k = 0; k < 4; k++)
      EXPECT_EQ(w16(0x2C08 + 2 * k), (uint16_t)(0x1111 * (k + 1) + 0x21 * c.picture)) << k;
    EXPECT_EQ(w16(0x0040) & 0x8000, 0x8000);
    // The pointer is back at its start, so `queued()` is of no use here. The transfers are counted
    // by the writes to $420B instead: picture 5 has three blocks of four rows, which makes 12.
    EXPECT_EQ(w16(0x0048), kQueue);  // flushed at once
    EXPECT_EQ(w16(0x003E), 0);
    EXPECT_EQ(count_writes(0x420B), 4 * c.blocks);  // one DMA per block row
    if (c.blocks) {
      const std::vector<RegAccess> src = writes_in(0x4302, 0x4303);
      ASSERT_GE(src.size(), 2u);
      // The source address reaches the DMA registers as two byte writes, low byte at $4302 and
      // high byte at $4303.
      EXPECT_EQ(src[0].value | src[1].value << 8, c.first_source);
    }
    TearDown();
  }
}

TEST_F(SceneEdgesTest, PictureCycleEndsOnlyAtTheLastPicture) {
  struct Case {
    const char *name;
    uint16_t arg, timer, phase;
    uint16_t step_after, arg_after, timer_after, phase_after, tm_after;
  };
  // Phase 0 shows a picture, phase 1 is the blank gap of 2 frames after it. The number in `arg`
  // advances only when the gap ends, so it still names the old picture during the gap. The step
  // ends on equality with 5: picture 6 goes on into the gap like any other.
  const Case cases[] = {
      {"counting", 2, 9, 0, 7, 2, 8, 0, 0x0017},
      {"shown, not the last", 4, 1, 0, 7, 4, 2, 1, 0x0000},
      {"shown, the last", 5, 1, 0, 8, 5, 2, 1, 0x0000},
      {"past the last", 6, 1, 0, 7, 6, 2, 1, 0x0000},
      {"gap over", 4, 1, 1, 7, 5, 16, 0, 0x0017},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    set16(kStep, 7);
    set16(kArg, c.arg);
    set16(kTimer, c.timer);
    set16(kPhase, c.phase);
    set16(0x1EBE, 0x0017);
    EXPECT_EQ(long83(bank_03_E4A3_M0X0), 0u);
    EXPECT_EQ(w16(kStep), c.step_after);
    EXPECT_EQ(w16(kArg), c.arg_after);
    EXPECT_EQ(w16(kTimer), c.timer_after);
    EXPECT_EQ(w16(kPhase), c.phase_after);
    EXPECT_EQ(w16(0x1EBE), c.tm_after);
    // The last picture and the number of frames each one stays are left in $0018 and $001A. The 16
    // is the timer value seen in the "gap over" row.
    EXPECT_EQ(w16(0x0018), 5);
    EXPECT_EQ(w16(0x001A), 16);
    TearDown();
  }
}

// ---- Object update ---------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, ObjectUpdateSendsNineFramesAndStopsWithTheSequence) {
  struct Case {
    const char *name;
    uint16_t shown, frames;
    uint8_t timer, index, loops;
    bool moved;
    int sent;
    uint16_t shown_after;
  };
  // A switched-off object does not even move. Otherwise movement happens every frame, while
  // graphics go out only with a new sequence entry and only as long as fewer than nine frames have
  // been sent. In the last row the sequence ends and hides the object, yet frame 8 is still sent
  // in that same call.
  const Case cases[] = {
      {"off", 0x0000, 0, 1, 0, 2, false, 0, 0x0000},
      {"waiting", 0x4020, 2, 3, 0, 2, true, 0, 0x4020},
      {"new entry", 0x4020, 2, 1, 0, 2, true, 2, 0x4022},
      {"nine sent", 0x4020, 9, 1, 0, 2, true, 0, 0x4022},
      {"the sequence ends", 0x4020, 8, 1, 2, 1, true, 2, 0x0000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    set16(0x0440, c.shown);
    set16(0x0446, 0xF000);
    // Whole part and fraction form one 32-bit number: $FFFF.F000 + $0000.2000 = $0000.1000. The
    // carry out of the fraction must reach the whole word. For y, $0080 + $FFFF gives $007F.
    set16(0x0448, 0xFFFF);  // x wraps at 32 bits
    set16(0x0462, 0x2000);
    set16(0x0464, 0x0000);
    set16(0x044A, 0);
    set16(0x044C, 0x0080);
    set16(0x0466, 0);
    set16(0x0468, 0xFFFF);
    set8(0x0456, c.timer);
    set16(0x0458, 0xB0E7);
    set8(0x045A, c.index);
    set8(0x045C, c.loops);
    set16(0x046E, c.frames);
    set16(0x0474, 0x6000);
    set16(0x0476, 0x6040);
    cpu->x = 0x0440;
    EXPECT_EQ(long83(CODE_83E2BA_M0X0), 0u);
    EXPECT_EQ(w16(0x0448), c.moved ? 0x0000 : 0xFFFF);
    EXPECT_EQ(w16(0x0446), c.moved ? 0x1000 : 0xF000);
    EXPECT_EQ(w16(0x044C), c.moved ? 0x007F : 0x0080);
    EXPECT_EQ(queued(), c.sent);
    if (c.sent) {
      EXPECT_EQ(queued_vram(0), 0x6000);
      EXPECT_EQ(queued_source(0), (uint16_t)(0x4000 + 0x100 * c.frames));
      EXPECT_EQ(queued_vram(1), 0x6040);
      EXPECT_EQ(w16(0x11B6), (uint16_t)(0x8900 + 0x10 * c.frames));  // the frame's script in slot 1
      EXPECT_EQ(w16(0x046E), c.frames + 1);
    } else {
      EXPECT_EQ(w16(0x046E), c.frames);
    }
    EXPECT_EQ(w16(0x0440), c.shown_after);
    EXPECT_EQ(cpu->x, 0x0440);
    TearDown();
  }
}

// ---- Map columns -----------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, ColumnDestinationsAndMapColumns) {
  struct Case {
    uint16_t column, vram;
  };
  // Columns 0-31 go to the screen at $5000 and 32-63 to the one at $5400, with the low five bits
  // as offset: 35 is $5400 + 3. Column 64 wraps to $5000 in VRAM, although its tiles still come
  // from further on in the map.
  for (const Case &c : {Case{0, 0x5000}, Case{31, 0x501F}, Case{32, 0x5400}, Case{35, 0x5403}, Case{64, 0x5000}}) {
    SCOPED_TRACE(c.column);
    SetUp();
    native(0, 0);
    set16(0x0010, c.column);
    EXPECT_EQ(near83(bank_03_E5E3_M0X0), 0u);
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(queued_vram(0), c.vram);
    EXPECT_EQ(queued_source(0), 0x3080);
    EXPECT_EQ(queued_bytes(0), 0x0040);
    EXPECT_EQ(w8(kQueue), 0x81);  // a vertical run
    EXPECT_EQ(w16(0x0012), c.vram & 0xFC00);
    EXPECT_EQ(w16(0x0010), c.column);
    // Each word: tile column (column AND 3) of the metatile that the map
    // holds at 8 x (column / 4) + row.
    for (int r = 0; r < 32; r++) {
      // A metatile is 4 by 4 words, 32 bytes, and the map stores eight of them per metatile
      // column. For column 35, row 5, the map index is 8 * 8 + 1 = 65, and the word lies 2 * 3 + 8
      // * 1 = 14 bytes into that metatile.
      const uint8_t m = w8(0x1E000 + 8 * (c.column / 4) + r / 4);
      const uint32_t src = 0x1C000 + 32u * m + 2u * (c.column & 3) + 8u * (r & 3);
      EXPECT_EQ(w16(0x13080 + 2 * r), w16(src)) << r;
    }
    EXPECT_EQ(cpu->db, 0x81);
    TearDown();
  }
}

TEST_F(SceneEdgesTest, ColumnBuildWithRowsOffsetAndMetatileFF) {
  native(0, 0);
  set16(0x0010, 2);
  // The upper four map rows hold metatile 1 and the lower four $FF, so a build that ignored the
  // row offset would pick up the wrong tiles.
  for (int r = 0; r < 8; r++) set8(0x1E000 + r, r < 4 ? 1 : 0xFF);
  fill(0x130C0, 0x130DF, 0x00);
  fill(0x13080, 0x130BF, 0x5A);
  snapshot();
  // A and X, both 4, ask for four metatiles from map row 4 on. Y is the byte offset in the column
  // buffer, so writing starts at $3080 + $40 = $30C0. Four metatiles give 16 words, or $20 bytes,
  // and Y ends at $60.
  cpu->a = 4;
  cpu->x = 4;
  cpu->y = 0x40;
  EXPECT_EQ(near83(bank_03_E617_M0X0), 0u);
  // $1DFE0 is $1C000 + 32 * $FF, the last metatile an 8-bit number can name; the 4 selects tile
  // column 2.
  for (int r = 0; r < 16; r++) EXPECT_EQ(w16(0x130C0 + 2 * r), w16(0x1DFE0 + 4 + 8 * (r & 3))) << r;  // metatile $FF
  EXPECT_TRUE(unchanged(0x13080, 0x130BF));
  EXPECT_EQ(w16(0x0008), 4);  // the column's first map index (0) + the rows; the offset apart
  EXPECT_EQ(w16(0x0000), 0);
  EXPECT_EQ(w16(0x0002), 4);
  EXPECT_EQ(w16(0x0004), 0);
  EXPECT_EQ(cpu->y, 0x60);
  EXPECT_EQ(cpu->db, 0x81);
}

// ---- Backdrop pan and flash ------------------------------------------------------------------------

TEST_F(SceneEdgesTest, PanQueuesEveryEighthPixelAndEndsAtTheMapsWidth) {
  struct Case {
    uint16_t scroll;
    int queued;
    uint16_t vram;
    bool ends;
  };
  // The scroll moves by 2 first and a column is queued when the result is a multiple of 8. From 6
  // it becomes 8, and column 8 / 8 + 35 = 36 lands at $5404. From $03F6 it becomes $03F8, and 127
  // + 35 = 162 wraps modulo 64 to 34, at $5402. $0400 is a multiple of 8 too, but ends the pan
  // without a column.
  for (const Case &c : {Case{6, 1, 0x5404, false}, Case{2, 0, 0, false}, Case{0x03F6, 1, 0x5402, false},
                        Case{0x03FE, 0, 0, true}}) {
    SCOPED_TRACE(c.scroll);
    SetUp();
    native(0, 0);
    set16(kStep, 9);
    set16(0x13E0, c.scroll);
    set16(0x13F0, 0);
    set16(kTimer, 7);
    set16(kArg, 4);
    EXPECT_EQ(long83(bank_03_E5A0_M0X0), 0u);
    EXPECT_EQ(queued(), c.queued);
    if (c.queued) {
      EXPECT_EQ(queued_vram(0), c.vram);
    }
    if (c.ends) {
      EXPECT_EQ(w16(0x13E0), 0);
      EXPECT_EQ(w16(0x13F0), 0x0100);
      EXPECT_EQ(w16(0x1EBE), 0x0014);
      EXPECT_EQ(w16(kTimer), 60);
      EXPECT_EQ(w16(kArg), 0);
      EXPECT_EQ(w16(kStep), 10);
      EXPECT_EQ(w16(0x0040) & 0x8000, 0x8000);
    } else {
      EXPECT_EQ(w16(0x13E0), c.scroll + 2);
      EXPECT_EQ(w16(kStep), 9);
    }
    TearDown();
  }
}

TEST_F(SceneEdgesTest, FlashCyclesThreeSetsAndItsLastStoreMissesTheBuffer) {
  native(0, 0);
  set16(kStep, 10);
  set16(kTimer, 60);
  set16(kArg, 0);
  int changes_seen = 0;
  // The first set counts as a change as well, since the buffer does not yet hold any of the sets.
  uint16_t last = w16(0x2C0A);
  while (w16(kStep) == 10) {
    long83(bank_03_E664_M0X0);
    if (w16(0x2C0A) != last) changes_seen++;
    last = w16(0x2C0A);
  }
  // 15 changes in 60 frames is one every four. Fifteen is a multiple of 3, so the index is back at
  // 0 while the third set is still the one displayed.
  EXPECT_EQ(changes_seen, 15);
  EXPECT_EQ(w16(kArg), 0);
  EXPECT_EQ(w16(kTimer), 0);
  // The third set is in force: colour 0 kept, not cleared by the last store,
  // which goes to $2C00 of the data bank.
  EXPECT_EQ(w16(0x2C00), (uint16_t)(0x0C63 * 3));
  EXPECT_EQ(w16(0x2C0E), (uint16_t)(0x0C63 * 3 + 0x3000));
  EXPECT_EQ(count_writes(0x2C00), 1);
}

TEST_F(SceneEdgesTest, FlashEnteredOnItsLastFrameChangesNoColour) {
  native(0, 0);
  set16(kStep, 10);
  set16(kTimer, 1);
  // A set index of 2 that must survive: when the timer runs out, the step ends before any colour
  // is chosen, and only the step's low byte and the timer change.
  set16(kArg, 2);
  snapshot();
  EXPECT_EQ(long83(bank_03_E664_M0X0), 0u);
  EXPECT_EQ(w16(kStep), 11);
  EXPECT_EQ(w16(kTimer), 0);
  expect_changes_within({{kStep, kStep}, {kTimer, kTimer + 1}});
}

// ---- Falling objects -------------------------------------------------------------------------------

TEST_F(SceneEdgesTest, SpawnerEntries) {
  struct Case {
    const char *name;
    uint16_t countdown, index;
    bool all_in_use;
    uint16_t index_after, phase_after;
    bool spawned;
    int16_t y;
  };
  // List entries 2 and 6 are the $FE gap and the $FF end. A gap uses up its turn, while the end
  // keeps the index and sets phase 1. With no free record the list is not acted on at all, so even
  // the end entry leaves the phase at 0. The start height is minus half the object's height,
  // rounded down: 31 gives -15.
  const Case cases[] = {
      {"counting", 4, 0, false, 0, 0, false, 0},
      {"kind 0 (32 high)", 1, 0, false, 1, 0, true, -16},
      {"kind 3 (31 high)", 1, 4, false, 5, 0, true, -15},
      {"gap", 1, 2, false, 3, 0, false, 0},
      {"end", 1, 6, false, 6, 1, false, 0},
      {"all in use", 1, 6, true, 6, 0, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    for (int r = 0; r < 10; r++) set16(0x0400 + 0x40 * r, c.all_in_use ? 0x1234 : 0);
    if (!c.all_in_use) set16(0x0400, 0x1234);  // the first free record is $0440
    set16(0x19AC, c.countdown);
    set16(0x19AE, c.index);
    set16(kPhase, 0);
    set16(0x19B0, 0xBEEF);
    EXPECT_EQ(near83(bank_03_E722_M0X0), 0u);
    // The countdown is reloaded with 10 whatever the entry was, including when no record was free.
    EXPECT_EQ(w16(0x19AC), c.countdown == 1 ? 10 : c.countdown - 1);
    EXPECT_EQ(w16(0x19AE), c.index_after);
    EXPECT_EQ(w16(kPhase), c.phase_after);
    if (c.spawned) {
      const uint8_t kind = scene_cart::kHeights[0] == 32 && c.index == 0 ? 0 : 3;
      EXPECT_EQ(w16(0x0440), (uint16_t)(0x4200 + 0x11 * kind));
      EXPECT_EQ(w16(0x0470), kind);
      EXPECT_EQ((int16_t)w16(0x044C), c.y);
      EXPECT_EQ(w16(0x044A), 0);
      EXPECT_EQ(w16(0x0442), 0x0C00);
      EXPECT_EQ(w16(0x0444), 0xB000);
      EXPECT_EQ(w16(0x0468), 4);
      // $19B0 keeps the address of the newest object, which the falling step later follows to tell
      // when the last one has come far enough. Without a spawn it must keep its old value.
      EXPECT_EQ(w16(0x19B0), 0x0440);
    } else {
      EXPECT_EQ(w16(0x19B0), 0xBEEF);
      if (!c.all_in_use) {
        EXPECT_EQ(w16(0x0440), 0);
      }
    }
    TearDown();
  }
}

TEST_F(SceneEdgesTest, BottomEdgeRemovesJustAfterTheTopEdgePassesLine224) {
  // Kind 0 is 32 high: off for centres 240 to 271, and never for positions
  // above the screen.
  for (uint16_t y : {0x00EF, 0x00F0, 0x010F, 0x0110, 0xFFF0}) {
    SCOPED_TRACE(y);
    SetUp();
    native(0, 0);
    set16(0x0400, 0x4200);
    set16(0x0430, 0);
    set16(0x040C, y);
    cpu->x = 0x0400;
    EXPECT_EQ(near83(bank_03_E7B8_M0X0), 0u);
    EXPECT_EQ(w16(0x0400), (y >= 0x00F0 && y < 0x0110) ? 0 : 0x4200);
    TearDown();
  }
}

TEST_F(SceneEdgesTest, FallingStepPhases) {
  struct Case {
    const char *name;
    uint16_t phase, y, timer;
    uint16_t phase_after, timer_after, step_after;
  };
  const Case cases[] = {
      {"last one above the middle", 1, 0x005F, 9, 1, 9, 12},
      {"last one at the middle", 1, 0x0060, 9, 2, 20, 12},
      {"last one still above the screen", 1, 0xFFF0, 9, 1, 9, 12},
      {"holding", 2, 0x0090, 5, 2, 4, 12},
      {"hold over", 2, 0x0090, 1, 2, 60, 13},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(0, 0);
    for (int r = 0; r < 10; r++) set16(0x0400 + 0x40 * r, 0);
    set16(0x0440, 0x4211);
    set16(0x0470, 1);
    set16(0x044A, 0);
    set16(0x044C, c.y);
    // The velocity is $000F.D000, and the acceleration is added before the position changes. A
    // carry out of the fraction makes the whole part $10, the distance checked below.
    set16(0x0466, 0xD000);
    set16(0x0468, 0x000F);  // +16 with the carry of the acceleration
    set16(0x19B0, 0x0440);
    set16(kStep, 12);
    set16(kPhase, c.phase);
    set16(kTimer, c.timer);
    EXPECT_EQ(long83(bank_03_E6EB_M0X0), 0u);
    EXPECT_EQ(w16(kPhase), c.phase_after);
    EXPECT_EQ(w16(kTimer), c.timer_after);
    EXPECT_EQ(w16(kStep), c.step_after);
    EXPECT_EQ(w16(0x044C), c.phase == 1 ? (uint16_t)(c.y + 0x10) : c.y);  // the hold moves nothing
    TearDown();
  }
}

// ---- The 8-bit ball-in-box check --------------------------------------------------------------------

TEST_F(SceneEdgesTest, BallBoxCarry) {
  struct Case {
    const char *name;
    uint8_t owner, height, mask, ball_x, width, tall;
    bool carry;
  };
  // Object at (0x40, 0x40), ball y 0x38, no slack byte; the mask byte
  // behind the pointer at $C9 and the ball's height give the x offset.
  const Case cases[] = {
      {"owner bit 7", 0x80, 0x00, 0x00, 0x38, 0x20, 0x20, true},
      {"inside", 0x00, 0xF8, 0x00, 0x38, 0x20, 0x20, false},
      {"box width 0", 0x00, 0xF8, 0x00, 0x38, 0x00, 0x20, true},
      {"box height 0", 0x00, 0xF8, 0x00, 0x38, 0x20, 0x00, true},
      {"below $F4: one more subtracted", 0x00, 0x10, 0xFF, 0x48, 0x07, 0x20, false},
      {"at $F4", 0x00, 0xF4, 0xFF, 0x48, 0x07, 0x20, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    native(1, 1);
    set8(0x11FA, c.owner);
    set8(0x0410, c.height);
    set8(0x0408, c.ball_x);
    set8(0x040C, 0x38);
    set8(0x0008, 0x40);
    set8(0x000C, 0x40);
    set8(0x1D32, 0x00);
    // Three bytes, low first, form the long pointer $7E:1F00, where the mask byte is placed.
    set8(0x00C9, 0x00);
    set8(0x00CA, 0x1F);
    set8(0x00CB, 0x7E);
    set8(0x1F00, c.mask);
    // The box table is indexed by X, here 2: the width is the entry's first byte and the height
    // its fifth.
    rom_put(0x81C929 + 2, {c.width, 0x00, 0x00, 0x00, c.tall});
    cpu->x = 2;
    cpu->y = 2;
    // Carry starts clear, so a set carry can only come from the routine.
    cpu->flag_c = 0;
    snapshot();
    EXPECT_EQ(long83(CODE_83EB2D_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, c.carry ? 1 : 0);
    EXPECT_EQ(cpu->x, 2);
    EXPECT_EQ(cpu->y, 2);
    // The answer comes back in the carry alone: X and Y are preserved and work RAM is left as it
    // was.
    EXPECT_TRUE(changes().empty());
    TearDown();
  }
}

}  // namespace
