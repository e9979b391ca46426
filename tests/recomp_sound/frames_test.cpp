// The sound package end to end: a synthetic cartridge whose reset routine
// resets the sound side and whose vertical-blank routine calls the
// package's entry routines in the frame's order (command sender, per-frame
// APU step, game logic that queues commands, loads music, starts data
// blocks and requests voice lines by a per-frame table, end-of-frame step)
// runs a few frames through the game bridge, once with the package native
// and once all interpreted (ORVIK_LLE_BOUNCE=0). Both leave the same work
// RAM, video memory and ordered register and APU port writes.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "tests/support/compressed_block.h"
#include "tests/support/frame_compare.h"

namespace {

// A = the word at $81:table + 2 x frame; when not 0, JSL target.
void per_frame_call(std::vector<uint8_t> &code, uint16_t table, uint32_t target) {
  const uint8_t bytes[] = {0xA5,
                           0x80,  // LDA $80
                           0x0A,
                           0xAA,  // ASL A; TAX
                           0xBF, (uint8_t)table,  (uint8_t)(table >> 8),
                           0x81,  // LDA $81:table,X
                           0xF0,
                           0x04,  // BEQ +4
                           0x22, (uint8_t)target, (uint8_t)(target >> 8), (uint8_t)(target >> 16)};
  code.insert(code.end(), bytes, bytes + sizeof bytes);
}

std::vector<uint8_t> build_cart(bool boot_upload = false) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SOUND FRAMES");
  // With this program's readings those of the resource package's routines
  // that the sound routines call (the block-move set-up, the loader's exit,
  // the decompressor): their bytes for the interpreted run, their native
  // variants for the native one.
  frame_compare::put_readings(cart);
  // Reset: native mode, stack, D = 0, DB = $81, the sound cells and the
  // first load context cleared as the game's reset clears them, the
  // MvnStub set up as the loader does, the sound reset, the interrupt
  // enables the game keeps, then the idle loop.
  std::vector<uint8_t> reset = {0xA2, 0x36, 0x00, 0x9E, 0x00, 0x1D, 0x9E, 0x00, 0x01,  // $1D00-$1D37, $0100-$0137 := 0
                                0xCA, 0xCA, 0x10, 0xF6};
  append(reset, {0x20, 0x68, 0xBE});  // JSR $BE68
  append_jsl(reset, 0x80BEEC);
  append(reset, {0xA9, 0x81, 0x00, 0x8D, 0xA2, 0x1E,  // LDA #$81; STA $1EA2
                 0x64, 0x80,                          // STZ $80 (frame number)
                 0x64, 0x3C});                        // STZ $3C (no frame running)
  skeleton::put_reset(cart, reset, 0x81, 0x80A000);
  // The vertical-blank routine.
  std::vector<uint8_t> nmi;
  append_jsl(nmi, 0x80BE95);
  append_jsl(nmi, 0x80C14F);
  append(nmi, {0xE6, 0x80});                               // INC $80
  if (boot_upload) per_frame_call(nmi, 0x9180, 0x80F010);  // load the sound program
  per_frame_call(nmi, 0x9000, 0x80BF05);                   // queue a command
  per_frame_call(nmi, 0x9040, 0x80BF76);                   // load music
  per_frame_call(nmi, 0x9080, 0x80C048);                   // start a data block in the background
  per_frame_call(nmi, 0x90C0, 0x80BFAE);                   // request a voice line
  per_frame_call(nmi, 0x9100, 0x80BF3A);                   // upload a data block now
  per_frame_call(nmi, 0x9140, 0x80C035);                   // a data block with its music
  append_jsl(nmi, 0x80BEBA);
  skeleton::put_vblank(cart, nmi);
  // The per-frame tables (frame 1 first).
  auto table = [&](uint16_t at, std::vector<uint16_t> words) {
    for (size_t f = 0; f < words.size(); f++)
      cart.put(0x810000 | (uint16_t)(at + 2 * (f + 1)), {(uint8_t)words[f], (uint8_t)(words[f] >> 8)});
  };
  table(0x9000, {0x21, 0x22, 0x21, 0, 0x30, 0x31, 0, 0x32});
  table(0x9040, {3, 0, 0, 0, 0, 0, 0, 3});
  table(0x9080, {0, 4, 8, 0, 0, 0, 0, 0});
  table(0x90C0, {0, 0, 10, 0, 0, 0, 11, 0});
  table(0x9100, {0, 0, 0, 0, 0, 12, 0, 0});
  table(0x9140, {0, 0, 0, 0, 0, 0, 0, 16});
  // The sound tables: music 3 (a block of 10 bytes), data blocks 4, 8, 12
  // and 16 (compressed, by reference; 16 comes with music 6), voice lines
  // 10 and 11 (50 and 3 groups).
  cart.put(0x829D17, {0x00, 0x90, 0x05});
  cart.put(0x859000, {0x0A, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
  cart.put(0x829D1A, {0x10, 0x90, 0x05});
  cart.put(0x859010, {0x04, 0x00, 9, 10});
  cart.put(0x829D27, {0x41, 0x00, 0xA0, 0x82, 0x42, 0x00, 0xA0, 0x82, 0x43, 0x00, 0xA0, 0x82, 0x44, 0x00, 0xA0, 0x82});
  // The data blocks' compressed bytes: 300, sent over two frames in the
  // background; the decompressor's state table.
  std::vector<uint8_t> data;
  for (int i = 0; i < 60; i++) data.push_back((uint8_t)(i * 5 + 1));
  std::vector<uint8_t> commands = literal_commands(data), zeros = zero_commands(200);
  commands.insert(commands.end(), zeros.begin(), zeros.end());
  commands.insert(commands.end(),
                  {0xC9, 0x77, 0x1F, 0x40, 0x7F, 0x10, 0x81, 0x42});  // a fill, two history copies, a literal
  const std::vector<uint8_t> packed = block_of(commands), states = decompressor_state_table();
  cart.put(0x82A000, packed.data(), packed.size());
  cart.put(kDecompressorStateTable, states.data(), states.size());
  cart.put(0x829D7B, {0x06, 0x00});
  cart.put(0x829D98 + 30, {0x00, 0xA0, 0x83, 0x00, 0xB0, 0x83});
  std::vector<uint8_t> line = {50, 0};
  for (int i = 0; i < 150; i++) line.push_back((uint8_t)(i * 7));
  cart.put(0x83A000, line.data(), line.size());
  cart.put(0x83B000, {3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // A sound-data load in frame 2 (boot_upload): the loader's frame around
  // the upload ($80:F010: DB, D pushed, context $0100, the list at
  // $82:8000); it leaves through the loader's exit $00:BB9D.
  if (boot_upload) {
    table(0x9180, {0, 1, 0, 0});
    cart.put(0x80F010, {0x8B, 0x0B, 0xF4, 0x00, 0x01, 0x2B,                    // PHB; PHD; PEA $0100; PLD
                        0xE2, 0x20, 0xA9, 0x82, 0x48, 0xAB,                    // SEP #$20; LDA #$82; PHA; PLB
                        0xC2, 0x30, 0xA9, 0x00, 0x80, 0x85, 0x06, 0x64, 0x02,  // REP #$30; dp $06 := $8000; STZ $02
                        0x5C, 0x4D, 0xC2, 0x80});                              // JML $80:C24D
    // A plain block for $0400, then the data block's compressed bytes for $0200.
    cart.put(0x828000, {0x00, 0x04, 0x00, 0x90, 0x85, 0x00, 0x02, 0x00, 0xA0, 0x82, 0xFF, 0xFF});
  }
  return cart.build();
}

// The sound CPU parked and echoing its ports (the port writes logged in
// order with the others; port 3, the sound program's status byte, stays 0:
// ready for a voice line); `boot_rom_frame`: the frame (from 0) at whose
// start the sound CPU is back in its boot ROM, where it shows $AA/$BB on
// ports 0 and 1 and answers nothing until $CC arrives on port 0; -1: never.
frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native, int frames, int boot_rom_frame = -1) {
  frame_compare::Options opt;
  opt.wram = frame_compare::patterned_wram;
  opt.echo_sound = true;
  opt.record_sites = true;
  opt.before = [boot_rom_frame](int f) {
    if (f == boot_rom_frame) frame_compare::sound_cpu_to_boot_rom();
  };
  return frame_compare::run(rom, native, frames, opt);
}

bool wrote(const frame_compare::Run &r, uint16_t addr, uint8_t value) {
  for (const frame_compare::RegWrite &w : r.writes)
    if (w.addr == addr && w.value == value) return true;
  return false;
}

TEST(SoundFrames, NativePackageMatchesTheInterpreterOverFrames) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, 8);
  const frame_compare::Run i = run_frames(rom, false, 8);
  frame_compare::expect_healthy(n, 8);
  frame_compare::expect_healthy(i, 8);
  // The native run ran the package's routines natively, the resource
  // package's chunk entry and decompressor among them; the interpreted
  // one ran none.
  for (uint32_t entry :
       {0x00BE95u, 0x00C14Fu, 0x00C1F2u, 0x00C19Cu, 0x00BF05u, 0x00BF76u, 0x00C048u, 0x00BFAEu, 0x00BF3Au, 0x00C035u,
        0x00BEBAu, 0x00C08Fu, 0x00C0DBu, 0x00BEECu, 0x00B72Cu, 0x00B756u, 0x00BBA6u, 0x00BE68u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), entry), n.sites.end()) << std::hex << entry;
  EXPECT_TRUE(i.sites.empty());
  frame_compare::expect_same(n, i);
  // The frames did the package's work: the last frame's block brought its
  // music 6 and is being sent; a voice-line command went out on port 1.
  EXPECT_EQ(n.wram[0x1D32], 6);
  EXPECT_EQ(get16(n.wram, 0x1D00), 0x9D33);
  bool line = false;
  for (const frame_compare::RegWrite &w : n.writes) line = line || (w.addr == 0x2141 && (w.value & 0xF8) == 0xF0);
  EXPECT_TRUE(line);
  EXPECT_GT(n.writes.size(), 300u);
}

// The boot ROM's ready wait has no limit of its own, and it lies in the
// bytes before $80:C260 that no native variant covers, so it always runs in
// the interpreter. A sound CPU that never shows $AA/$BB keeps it spinning
// until the frame's run of the interpreter ends at its step cap: that frame
// is abandoned (reported unhealthy, its stack level repaired), nothing of
// the upload is sent, and the next frames run normally. The frame watchdog
// only sees native blocks and does not fire.
TEST(SoundFrames, AStuckBootRomReadyWaitEndsWithItsFrame) {
  const std::vector<uint8_t> rom = build_cart(true);
  testing::internal::CaptureStderr();
  const frame_compare::Run stuck = run_frames(rom, true, 4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(stuck.reset, 0);
  EXPECT_EQ(stuck.healthy, (std::vector<bool>{true, false, true, true}));
  EXPECT_NE(err.find("[interp_cap]"), std::string::npos);
  EXPECT_NE(err.find("last=$80C25"), std::string::npos);  // the wait at $80:C251-$80:C258
  EXPECT_EQ(g_watchdog.fired, 0);
  EXPECT_EQ(recomp_depth, 0);
  EXPECT_EQ(g_bridge.floor_depth, 0);
  EXPECT_EQ(interp_active, 0);
  EXPECT_FALSE(wrote(stuck, 0x2140, 0xCC)) << "the upload opened";
  // The commands of frames 3 and 5 were still sent by the later frames.
  EXPECT_TRUE(wrote(stuck, 0x2140, 0x21));

  // With the boot ROM ready the same frame sends the upload and leaves
  // through the loader's exit.
  const frame_compare::Run ready = run_frames(rom, true, 4, 1);
  frame_compare::expect_healthy(ready, 4);
  EXPECT_TRUE(wrote(ready, 0x2140, 0xCC));
  EXPECT_NE(std::find(ready.sites.begin(), ready.sites.end(), 0x00C325u), ready.sites.end());
  EXPECT_NE(std::find(ready.sites.begin(), ready.sites.end(), 0x00C2F4u), ready.sites.end());  // the compressed entry
}

}  // namespace
