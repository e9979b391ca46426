// The kernel's interpreter-match cases and the cartridge they run on,
// shared by its match test (tests/recomp_kernel/interp_match_test.cpp) and
// the benchmark that times the same calls native against interpreted
// (bench/kernel_routines.cpp). Include it after interp_match.h, once per
// program.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/cart_builder.h"
#include "tests/recomp_scene_sequencer/scene_cart.h"
#include "tests/support/interp_match.h"

namespace kernel_match {

using interp_match::all_readings;
using interp_match::Case;

// Controller 2's new presses $002A and the three matchers' cursors.
inline void codes(uint8_t *w, uint16_t pressed, uint16_t c0, uint16_t c1, uint16_t c2) {
  const uint16_t v[4] = {pressed, c0, c1, c2};
  const uint32_t at[4] = {0x2A, 0xD85A, 0xD85C, 0xD85E};
  for (int i = 0; i < 4; i++) {
    w[at[i]] = (uint8_t)v[i];
    w[at[i] + 1] = (uint8_t)(v[i] >> 8);
  }
}

// A byte of the loaded image (the cartridge data a case varies).
inline void rom8(uint32_t addr, uint8_t v) { *const_cast<uint8_t *>(rom_pointer(addr)) = v; }

// The frame driver's words: FrameBusyFlag, game mode, commentary wait and
// SoundStepGuard.
inline void frame(uint8_t *w, uint16_t busy, uint16_t mode, uint16_t wait, uint16_t guard) {
  const uint16_t v[4] = {busy, mode, wait, guard};
  const uint32_t at[4] = {0x3C, 0x70, 0x17A6, 0x1D36};
  for (int i = 0; i < 4; i++) {
    w[at[i]] = (uint8_t)v[i];
    w[at[i] + 1] = (uint8_t)(v[i] >> 8);
  }
  // The sound channel sends a voice line of two groups from $80:8000 (the
  // per-frame APU step reads it), and no upload or line waits.
  const uint8_t channel[][2] = {{0x00, 0xB6}, {0x01, 0x9D}, {0x30, 0x01}, {0x31, 0x00}, {0x1A, 0x02},
                                {0x1B, 0x00}, {0x15, 0x00}, {0x16, 0x80}, {0x17, 0x80}, {0x34, 0x00},
                                {0x35, 0x00}, {0x2E, 0x00}, {0x2F, 0x00}};
  for (const auto &c : channel) w[0x1D00 + c[0]] = c[1];
  w[0x4C] = 0;
}

// The HDMA masks, the step timer, and the flag bytes 16 below the tables
// at $7E:4000 (alternate list when set) and the condition word of slot 5.
inline void hdma(uint8_t *w, uint16_t mask1, uint16_t mask2, uint16_t timer, int flags) {
  const uint16_t v[3] = {mask1, mask2, timer};
  const uint32_t at[3] = {0x56, 0x58, 0x6A};
  for (int i = 0; i < 3; i++) {
    w[at[i]] = (uint8_t)v[i];
    w[at[i] + 1] = (uint8_t)(v[i] >> 8);
  }
  w[0x3FF0] = (uint8_t)flags;
  w[0x41F0] = (uint8_t)flags;
  w[0x4500] = (uint8_t)flags;
}

// `n` queued entries at $7E:3200 (+3 = `reg`, 16 bytes each from $7E:4000).
inline void flush(uint8_t *w, int n, uint8_t reg) {
  w[0x48] = (uint8_t)(10 * n);
  w[0x49] = 0x32;
  for (int i = 0; i < n; i++) {
    uint8_t *e = w + 0x3200 + 10 * i;
    const uint8_t entry[10] = {0x80, 0x7E, 0x01, reg, (uint8_t)(0x10 * i), 0x60, (uint8_t)(0x10 * i), 0x40, 0x10, 0x00};
    for (int k = 0; k < 10; k++) e[k] = entry[k];
  }
}

// The top-level record: step $0034 and phase $0036.
inline void top(uint8_t *w, uint16_t step, uint16_t phase) {
  w[0x34] = (uint8_t)step;
  w[0x35] = (uint8_t)(step >> 8);
  w[0x36] = (uint8_t)phase;
  w[0x37] = (uint8_t)(phase >> 8);
}

// The scene sequencer (native) at step 22 of its table, a wait with 30
// frames to go, and no new presses.
inline void scene_wait(uint8_t *w) {
  w[0x19A0] = 22;
  w[0x19A1] = 0;
  w[0x19A4] = 30;
  w[0x19A5] = 0;
  w[0x28] = 0;
  w[0x29] = 0;
}

// The kernel's cartridge beyond its readings: the tables its routines read
// and RTL stubs for the routines of other packages they call.
inline void put_cartridge(CartBuilder &cart) {
  // The scene's step table, which the native sequencer reads.
  for (int i = 0; i < 25; i++)
    cart.put(scene_cart::kStepTable + 2 * i, {(uint8_t)scene_cart::kSteps[i], (uint8_t)(scene_cart::kSteps[i] >> 8)});
  cart.put(0x81812A, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17});
  cart.put(0x818155, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26});
  cart.put(0x818172, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x01});
  // Button sequences: starts, flag words in bank $7E, confirmation kinds,
  // and the sequences (B; B then Y; A).
  cart.put(0x828000, {0x00, 0x90, 0x10, 0x90, 0x20, 0x90});
  cart.put(0x828006, {0x70, 0xD8, 0x72, 0xD8, 0x74, 0xD8, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00});
  cart.put(0x829000, {0x00, 0x80, 0x00, 0x00});
  cart.put(0x829010, {0x00, 0x80, 0x00, 0x40, 0x00, 0x00});
  cart.put(0x829020, {0x80, 0x00, 0x00, 0x00});
  // HDMA: the enable values, three slots' entry lists (slot 3 plain and
  // skipped while the step timer runs, slot 5 conditional, slot 6 empty,
  // slot 17 plain without a source list), two headers and two source lists.
  cart.put(0x81816A, {0x00, 0x00, 0x02, 0x00, 0x06, 0x00, 0x0E, 0x00, 0x1E, 0x00, 0x3E, 0x00, 0x7E, 0x00, 0xFE, 0x00});
  cart.put(0x818192 + 2 * 3, {0x00, 0x91});
  cart.put(0x818192 + 2 * 5, {0x20, 0x91});
  cart.put(0x818192 + 2 * 6, {0x30, 0x91});
  cart.put(0x818192 + 2 * 17, {0x10, 0x91});
  cart.put(0x8181C8 + 2 * 3, {0x01, 0x00});
  cart.put(0x819100, {0x42, 0x0D, 0x00, 0x92, 0xFF});
  cart.put(0x819110, {0x02, 0x0F, 0x10, 0x92, 0xFF});
  cart.put(0x819120, {0x00, 0x11, 0xFF, 0xFF, 0x00, 0x45, 0x7E, 0x00, 0x92, 0x20, 0x92, 0xFF});
  cart.put(0x819130, {0xFF});
  cart.put(0x819200, {0x00, 0x40, 0x7E, 0x00, 0x93, 0x10, 0x93});
  cart.put(0x819210, {0x00, 0x41, 0x7E, 0xFF, 0xFF});
  cart.put(0x819220, {0x00, 0x42, 0x7E, 0x00, 0x93, 0x10, 0x93});
  cart.put(0x819300, {0x10, 0x34, 0x12, 0x20, 0x78, 0x56, 0x00});
  cart.put(0x819310, {0x01, 0xAA, 0xBB, 0x00});
  // The halt screen's text table (read through the data bank $81).
  cart.put(0x81805B, {0x04, 0x00, 0x41, 0x42, 0xFE, 0x20, 0x00, 0x43, 0xFF});
  // The product tables of $80:8C2A.
  cart.put(0x8CCD01, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80});
  cart.put(0x8CCE01, {0xF0, 0xE0, 0xD0, 0xC0, 0xB0, 0xA0, 0x90, 0x01});
  // The top-level handler table.
  const uint16_t handlers[10] = {0x8480, 0x84B1, 0x84D8, 0x84D9, 0x8567, 0x856F, 0x857A, 0x8584, 0x858B, 0x858C};
  for (int i = 0; i < 10; i++) cart.put(0x80846C + 2 * i, {(uint8_t)handlers[i], (uint8_t)(handlers[i] >> 8)});
  // Routines of other subsystems that the read routines call: RTL at once.
  for (uint32_t a :
       {0x80A0A8u, 0x8BD176u, 0xA4B3D3u, 0x80B3DAu, 0x809F13u, 0xA4B3E3u, 0x80B00Fu, 0x86DD25u, 0x86D222u, 0x80B2F8u,
        0x80AF02u, 0xA4B48Eu, 0x86D464u, 0x80AF06u, 0x83E056u, 0x83E0B8u, 0x80F50Du, 0x86DDC6u, 0x86DDCBu, 0x86D4B9u,
        0x80C14Fu, 0xA4B741u, 0x80BE95u, 0x80957Bu, 0x80A3B1u, 0x80B4FAu, 0xA4B7F3u, 0x80BEBAu, 0x80B527u, 0x809FEEu,
        0x80B42Du, 0x80C33Au, 0x80BEECu, 0x809D77u, 0x85A3B1u, 0x85A3FBu, 0x80BF2Cu, 0x8082E0u, 0x80878Au, 0x808217u,
        0x8AA2B9u, 0x83C3C3u, 0x85B947u, 0xA4B481u, 0xA4BFC6u, 0xA4A696u, 0x8BA96Fu, 0xA4A64Au, 0xA4A60Fu, 0xA4A70Au, 0x8BA6B2u})
    if (!all_readings().covered(a)) cart.put(a, {0x6B});
  // The commentary push that the native free-kick requests call: RTS at once.
  if (!all_readings().covered(0x86D482)) cart.put(0x86D482, {0x60});
  // The resource lists the reset and the halt screen load: type $80, which
  // the loader (native now) ends at once, so its native fast path and its
  // interpreted bytes do the same.
  for (uint32_t list : {0x829E79u, 0x82965Du, 0x828BB1u}) cart.put(list, {0x80});
  // The attract step's table (read when the screen package's step is
  // native): every step is the plain wait $00:A261.
  for (int i = 0; i < 11; i++) cart.put(0x80A0C9 + 2 * i, {0x61, 0xA2});
  // The game-mode table (read when the mode dispatcher is native): every
  // mode is the empty mode $00:B2D4.
  for (int i = 0; i < 30; i++) cart.put(0x80AF24 + 2 * i, {0xD4, 0xB2});
  // The warm-boot check reports a cold start (carry set).
  if (!all_readings().covered(0x809D68)) cart.put(0x809D68, {0x38, 0x6B});
}

// One case per native variant of every kernel routine with a reading (the
// reset stub excepted), and more where a routine takes several paths.
inline const std::vector<Case> &cases() {
  static const std::vector<Case> k = [] {
    auto queue = [](uint8_t *w) {
      w[0x48] = 0x0A;
      w[0x49] = 0x32;
      w[0x4A] = 0x06;
      w[0x4B] = 0x36;
      w[0x3206] = 0x00;
      w[0x3207] = 0x36;
      w[0x00] = 0x7F;
      w[0x01] = 0x01;
    };
    auto wram_low_record = [](uint8_t *w) {
      for (int i = 0; i < 8; i++) w[0x0040 + i] = (uint8_t)(0x50 + i);
    };
    return std::vector<Case>{
        {"8DB9", 0x808DB9, 0, 0, 0x1111, 0x2222, 0x5800, queue},
        {"8DE3", 0x808DE3, 0, 0, 0x1111, 0x2222, 0x5800, queue},
        {"8DE8", 0x808DE8, 0, 0, 0x1111, 0x2222, 0x5800, queue},
        {"8DE8 X8", 0x808DE8, 0, 1, 0x1111, 0x22, 0x58, queue},
        {"8DEB", 0x808DEB, 0, 0, 0x7F81, 0x2222, 0x5800, queue},
        {"8E17", 0x808E17, 0, 0, 0xBEEF, 0, 0, queue},
        {"8E17 X8", 0x808E17, 0, 1, 0xBEEF, 0, 0, queue},
        {"8E17 8-bit", 0x808E17, 1, 1, 0xBEEF, 0, 0, queue},
        {"8E22", 0x808E22, 0, 0, 0, 0, 0x1234, queue},
        {"8E22 X8", 0x808E22, 0, 1, 0, 0, 0x12, queue},
        {"8E22 M8", 0x808E22, 1, 0, 0, 0, 0x1234, queue},
        {"8E22 8-bit", 0x808E22, 1, 1, 0, 0, 0x12, queue},
        {"8E30", 0x808E30, 0, 0, 0x0800, 0, 0, queue},
        {"8E30 8-bit", 0x808E30, 1, 1, 0x0800, 0, 0, queue},
        {"8E37", 0x808E37, 0, 0, 0xC000, 0x0800, 0x6000, queue},
        {"8E46", 0x808E46, 0, 0, 0xC000, 0x0800, 0x6000, queue},
        {"8E70", 0x808E70, 0, 0, 0, 0, 6, nullptr},
        {"8E70 8-bit", 0x808E70, 1, 1, 0, 0, 6, nullptr},
        {"8E7D", 0x808E7D, 0, 0, 0, 0, 6, nullptr},
        {"8E7D 8-bit", 0x808E7D, 1, 1, 0, 0, 6, nullptr},
        {"8E8A", 0x808E8A, 0, 0, 0, 0, 6, nullptr},
        {"8E8A X8", 0x808E8A, 0, 1, 0, 0, 6, nullptr},
        {"8E9C", 0x808E9C, 0, 0, 0, 0, 6, nullptr},
        {"8EAE", 0x808EAE, 0, 0, 0, 0, 0, nullptr},
        {"8EAE X8", 0x808EAE, 0, 1, 0, 0, 0, nullptr},
        {"8EAE 8-bit", 0x808EAE, 1, 1, 0, 0, 0, nullptr},
        {"8A2B", 0x808A2B, 0, 0, 0x4321, 0, 0, nullptr},
        // The register defaults; with 8-bit registers the values go to the
        // caller's direct page and the interpreter carries on at $8733.
        {"8640", 0x808640, 0, 0, 0x1234, 0x5678, 0x9ABC, nullptr},
        {"8640 8-bit", 0x808640, 1, 1, 0x1234, 0x04, 0x07, nullptr},
        {"8A2E", 0x808A2E, 0, 0, 0x7FFF, 0, 0, nullptr},
        {"8A2E blue", 0x808A2E, 0, 0, 0x0200, 0, 0, nullptr},
        {"8A5B", 0x808A5B, 0, 0, 0x1234, 0, 0, nullptr},
        {"8A5E", 0x808A5E, 0, 0, 0x1234, 0, 0x8155, nullptr},
        {"8A5E 8-bit", 0x808A5E, 1, 1, 0x1234, 0, 0x40, wram_low_record},
        {"8AA0", 0x808AA0, 0, 0, 0x1234, 0, 0, nullptr},
        {"8AA3", 0x808AA3, 0, 0, 0x1234, 0, 0x812A, nullptr},
        {"8AA3 8-bit", 0x808AA3, 1, 1, 0x1234, 0, 0x40, wram_low_record},
        {"8AD8", 0x808AD8, 0, 0, 0x12FF, 0, 0x00FE, nullptr},
        {"8AD8 X8", 0x808AD8, 0, 1, 0x12FF, 0, 0xFE, nullptr},
        {"8AD8 8-bit", 0x808AD8, 1, 1, 0x12FF, 0, 0xFE, nullptr},
        {"8AE9 $FF", 0x808AE9, 0, 0, 0x00FF, 0, 0x1234, nullptr},
        {"8AE9", 0x808AE9, 0, 0, 0x0033, 0, 0x1234, nullptr},
        {"8AE9 8-bit $FF", 0x808AE9, 1, 1, 0x00FF, 0, 0x34, nullptr},
        {"8AFC", 0x808AFC, 0, 0, 0x1234, 0, 0x00FF, nullptr},
        {"8AFC 8-bit", 0x808AFC, 1, 1, 0x0034, 0, 0xFF, nullptr},
        {"8AFF", 0x808AFF, 0, 0, 0x00FF, 0, 0xFFFF, nullptr},
        {"8AFF 8-bit", 0x808AFF, 1, 1, 0x00FF, 0, 0x34, nullptr},
        {"8B2B", 0x808B2B, 0, 0, 0x8000, 0, 0x0080, nullptr},
        {"8B2B neg", 0x808B2B, 0, 0, 0x0001, 0, 0x00FF, nullptr},
        {"8B2B X8", 0x808B2B, 0, 1, 0xFFFF, 0, 0x01, nullptr},
        {"8B2B 8-bit", 0x808B2B, 1, 1, 0x0003, 0, 0xFE, nullptr},
        {"8B4C", 0x808B4C, 0, 0, 0x1234, 0, 0x0010, nullptr},
        {"8B4C /0", 0x808B4C, 0, 0, 0x1234, 0, 0x0000, nullptr},
        {"8B7E", 0x808B7E, 0, 0, 0x0010, 0, 0x1234, [](uint8_t *w) { w[0] = 0x56; }},
        {"8B7E /0", 0x808B7E, 0, 0, 0x0000, 0, 0x1234, [](uint8_t *w) { w[0] = 0x56; }},
        {"82E0", 0x8082E0, 0, 0, 0x1234, 0x5678, 9, nullptr},
        {"82E0 X8", 0x8082E0, 0, 1, 0x1234, 0x56, 9, nullptr},
        {"82E0 8-bit", 0x8082E0, 1, 1, 0x1234, 0x56, 9, nullptr},
        {"82F2", 0x8082F2, 0, 0, 0x1234, 0, 0, nullptr},
        {"82F2 M8", 0x8082F2, 1, 0, 0x1234, 0, 0, nullptr},
        {"8305 off", 0x808305, 0, 0, 0x1234, 0, 0, [](uint8_t *w) { w[0x1EA2] = 0x01; }},
        {"8305 on", 0x808305, 1, 1, 0x1234, 0, 0, [](uint8_t *w) { w[0x1EA2] = 0x81; }},
        {"8217", 0x808217, 0, 0, 0x1234, 0, 0, nullptr},
        {"8217 8-bit", 0x808217, 1, 1, 0x1234, 0, 0, nullptr},
        {"8805", 0x808805, 0, 0, 0, 0, 0, nullptr},
        {"8805 8-bit", 0x808805, 1, 1, 0, 0, 0, nullptr},
        {"881C", 0x80881C, 0, 0, 0, 0, 0, nullptr},
        {"8830", 0x808830, 0, 0, 0, 0, 0, nullptr},
        {"F4FA", 0x80F4FA, 0, 0, 0, 0, 0, nullptr},
        {"8738", 0x808738, 0, 0, 0, 0, 0, nullptr},
        {"8738 8-bit", 0x808738, 1, 1, 0, 0, 0, nullptr},
        {"8757", 0x808757, 0, 0, 0, 0, 0, nullptr},
        {"876E 8-bit", 0x80876E, 1, 1, 0, 0, 0, nullptr},
        {"8785", 0x808785, 0, 0, 0, 0, 0, nullptr},
        {"878A 8-bit", 0x80878A, 1, 1, 0, 0, 0, nullptr},
        {"87A1", 0x8087A1, 0, 0, 0, 0, 0, nullptr},
        {"87A1 X8", 0x8087A1, 0, 1, 0, 0, 0, nullptr},
        {"87A1 8-bit", 0x8087A1, 1, 1, 0, 0, 0, nullptr},
        {"B42D 8-bit", 0x80B42D, 1, 1, 0, 0, 0, nullptr},
        {"B459", 0x80B459, 0, 0, 0, 0, 0, nullptr},
        {"8232", 0x808232, 0, 0, 0x1234, 0x5678, 0x9ABC, nullptr, true},
        {"82AC drift off", 0x8082AC, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1E66] = w[0x1E67] = 0; }, true},
        {"8604", 0x808604, 0, 0, 0, 0, 0, nullptr},
        {"82F2 X8", 0x8082F2, 0, 1, 0x1234, 0, 0, nullptr},
        {"82F2 8-bit", 0x8082F2, 1, 1, 0x1234, 0, 0, nullptr},
        {"8217 M8", 0x808217, 1, 0, 0x1234, 0, 0, nullptr},
        {"876E", 0x80876E, 0, 0, 0, 0, 0, nullptr},
        {"8757 8-bit", 0x808757, 1, 1, 0, 0, 0, nullptr},
        {"8785 8-bit", 0x808785, 1, 1, 0, 0, 0, nullptr},
        {"878A", 0x80878A, 0, 0, 0, 0, 0, nullptr},
        {"B42D", 0x80B42D, 0, 0, 0, 0, 0, nullptr},
        {"B459 8-bit", 0x80B459, 1, 1, 0, 0, 0, nullptr},
        {"89FD", 0x8089FD, 0, 0, 0, 0, 0, nullptr},
        {"89FD 8-bit", 0x8089FD, 1, 1, 0, 0, 0, nullptr},
        {"8B7E 8-bit", 0x808B7E, 1, 1, 0x0010, 0, 0x34, [](uint8_t *w) { w[0] = 0x56; }},
        {"8B4C 8-bit", 0x808B4C, 1, 1, 0x0034, 0, 0x10, nullptr},
        {"8604 8-bit", 0x808604, 1, 1, 0, 0, 0, nullptr},
        {"C35B pass", 0x80C35B, 0, 0, 0, 0, 0, [](uint8_t *w) { w[9] = 1; w[10] = 1; w[11] = 0; w[12] = 5; }, true},
        {"C35B refuse", 0x80C35B, 0, 0, 0, 0, 0, [](uint8_t *w) { w[9] = 1; w[10] = 0x1F; }, true},
        {"C44E", 0x80C44E, 0, 0, 0, 0, 0, nullptr},
        {"C44E 8-bit", 0x80C44E, 1, 1, 0, 0, 0, nullptr},
        {"C33A", 0x80C33A, 0, 0, 0, 0, 0, nullptr},
        {"C33A 8-bit", 0x80C33A, 1, 1, 0, 0, 0, nullptr},
        {"C3A4", 0x80C3A4, 0, 0, 0, 0, 0, nullptr},
        {"C3A4 8-bit", 0x80C3A4, 1, 1, 0, 0, 0, nullptr},
        {"C88C", 0x80C88C, 0, 0, 0, 0, 0, nullptr, true},
        {"C7C3", 0x80C7C3, 0, 0, 0, 0, 0, nullptr, true},
        {"82AC drift on", 0x8082AC, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1E66] = 1; }, true},
        {"82C7", 0x8082C7, 0, 0, 0, 0x13C0, 2, nullptr, true},
        {"8319 off", 0x808319, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1E66] = w[0x1E67] = 0; }, true},
        {"8319 on", 0x808319, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1E66] = 1; w[0x13CE] = 0; w[0x13CF] = 0x80; }, true},
        {"C376 3", 0x80C376, 0, 0, 0x1203, 0, 0, nullptr, true},
        {"C376 31", 0x80C376, 0, 0, 0x001F, 0, 0, nullptr, true},
        {"C376 5", 0x80C376, 0, 0, 0x0005, 0, 0, nullptr, true},
        // The 8-bit readings run on into a page loop that never ends: the
        // runs are compared where the native prefix hands over.
        {"881C 8-bit", 0x80881C, 1, 1, 0, 0, 0, nullptr, false, 0x808835},
        {"8830 8-bit", 0x808830, 1, 1, 0, 0, 0, nullptr, false, 0x808835},
        {"8853", 0x808853, 0, 0, 0, 0, 0, nullptr},
        {"8853 8-bit", 0x808853, 1, 1, 0, 0, 0, nullptr},
        {"88C7", 0x8088C7, 0, 0, 0, 0, 0, nullptr},
        {"88C7 8-bit", 0x8088C7, 1, 1, 0x0F00, 0, 0, nullptr},
        {"88DC", 0x8088DC, 0, 0, 0, 0, 0, nullptr},
        {"88DC 8-bit", 0x8088DC, 1, 1, 0x0F00, 0, 0, nullptr},
        {"88F1", 0x8088F1, 0, 0, 0, 0, 0, nullptr},
        {"88F1 8-bit", 0x8088F1, 1, 1, 0, 0, 0, nullptr},
        {"89B8 8-bit", 0x8089B8, 1, 1, 0, 0, 0, nullptr},
        {"89CF 8-bit", 0x8089CF, 1, 1, 0, 0, 0, nullptr},
        {"89E6 8-bit", 0x8089E6, 1, 1, 0, 0, 0, nullptr},
        {"8A14 8-bit", 0x808A14, 1, 1, 0, 0, 0, nullptr},
        {"8A2B 8-bit", 0x808A2B, 1, 1, 0x1234, 0, 0, nullptr},
        {"8A2E 8-bit", 0x808A2E, 1, 1, 0x7FFF, 0, 0, nullptr},
        // With 8-bit index registers LDY's operand splits and the body's PHB
        // becomes an operand byte: the RTL then takes the caller's return
        // address one byte higher ($80:80FF), with the bank from $01B0.
        {"8A5B X8", 0x808A5B, 0, 1, 0x1234, 0, 0, [](uint8_t *w) { w[0x1B0] = 0x80; }, false, 0x8080FF},
        {"8A5B 8-bit", 0x808A5B, 1, 1, 0x1234, 0, 0, [](uint8_t *w) { w[0x1B0] = 0x80; }, false, 0x8080FF},
        {"8AA0 8-bit", 0x808AA0, 1, 1, 0x1234, 0, 0, [](uint8_t *w) { w[0x1B0] = 0x80; }, false, 0x8080FF},
        {"8DB9 8-bit", 0x808DB9, 1, 1, 0x11, 0x22, 0x58, queue},
        {"8DE3 M8", 0x808DE3, 1, 0, 0x1111, 0x2222, 0x5800, queue},
        {"8DE3 8-bit", 0x808DE3, 1, 1, 0x11, 0x22, 0x58, queue},
        {"8DE8 M8", 0x808DE8, 1, 0, 0x1111, 0x2222, 0x5800, queue},
        {"8DE8 8-bit", 0x808DE8, 1, 1, 0x11, 0x22, 0x58, queue},
        {"8DEB 8-bit", 0x808DEB, 1, 1, 0x81, 0x22, 0x58, queue},
        // PHX pushes one byte and the 16-bit PLA pulls two: the RTL returns
        // one byte higher, to the bank at $01B0.
        {"8E37 X8", 0x808E37, 0, 1, 0xC000, 0x08, 0x60, [queue](uint8_t *w) { queue(w); w[0x1B0] = 0x80; }, false, 0x8080FF},
        {"8E37 8-bit", 0x808E37, 1, 1, 0xC0, 0x08, 0x60, queue},
        {"8E46 8-bit", 0x808E46, 1, 1, 0xC0, 0x08, 0x60, queue},
        // EOR #$FF, then a long SBC over the AND and the store: the RTL takes
        // the pushed data bank as the return address's low byte.
        {"8E8A 8-bit", 0x808E8A, 1, 1, 0, 0, 6, nullptr, false, 0xFE0382},
        {"8E9C 8-bit", 0x808E9C, 1, 1, 0, 0, 6, nullptr, false, 0xFE0382},
        {"F4FA 8-bit", 0x80F4FA, 1, 1, 0, 0, 0, nullptr},
        // Button sequences: B completes the first, advances the second and
        // breaks the third; Y after B completes the second.
        {"F50D none", 0x80F50D, 0, 0, 0, 0, 0, [](uint8_t *w) { codes(w, 0x1000, 0x9000, 0x9010, 0x9020); }},
        {"F50D B", 0x80F50D, 0, 0, 0, 0, 0, [](uint8_t *w) { codes(w, 0x8000, 0x9000, 0x9010, 0x9022); }},
        {"F50D Y", 0x80F50D, 0, 0, 0, 0, 0, [](uint8_t *w) { codes(w, 0x4000, 0x9000, 0x9012, 0x9020); }},
        {"F531 reset", 0x80F531, 0, 0, 0, 0, 2, [](uint8_t *w) { codes(w, 0x4000, 0x9000, 0x9010, 0x9020); }, true, 0, 0x7E},
        {"F531 done", 0x80F531, 0, 0, 0, 0, 0, [](uint8_t *w) { codes(w, 0x8000, 0x9000, 0x9010, 0x9020); }, true, 0, 0x7E},
        {"F56B B4", 0x80F56B, 0, 0, 0, 0, 0, nullptr, true, 0, 0x7E},
        {"F56B B7", 0x80F56B, 0, 0, 0, 2, 0, nullptr, true, 0, 0x7E},
        {"F50D 8-bit", 0x80F50D, 1, 1, 0, 0, 0, [](uint8_t *w) { codes(w, 0x8000, 0x9000, 0x9010, 0x9020); }},
        // The frame driver (entered as the interrupt enters it) and the
        // colour and sprite upload.
        {"80E0 short", 0x8080E0, 1, 1, 0x1234, 0x56, 0x78, [](uint8_t *w) { frame(w, 1, 8, 5, 0); }, false, 0, 0x81, true},
        {"80E0 short guarded", 0x8080E0, 1, 1, 0x1234, 0x56, 0x78, [](uint8_t *w) { frame(w, 1, 3, 5, 2); }, false, 0, 0x81, true},
        {"80E0 full", 0x8080E0, 1, 1, 0x1234, 0x56, 0x78,
         [](uint8_t *w) {
           frame(w, 0, 3, 0, 1);
           // The sound routines (native, stubs here) find nothing to do.
           w[0x4C] = 0;
           w[0x4E] = w[0x4F] = 0;
           w[0x1D00] = 1;
           w[0x1D2E] = w[0x1D2F] = 0;
           flush(w, 1, 0x18);
           hdma(w, 0x0008, 0x0002, 0, 1);
           w[0x32] = 2;  // state 2: nothing
           // The sprite builder (native) walks an empty list and slot table
           // on an odd match frame: it parks all 128 entries.
           w[0x50] = 1;
           w[0x51] = 0;
           w[0x76] = 1;
           w[0x77] = 0;
           w[0xE4] = w[0xE5] = 0;
           w[0x1D40] = w[0x1D41] = 0;
           for (int k = 0; k < 10; k++) w[0x1AA0 + 0x30 * k] = w[0x1AA1 + 0x30 * k] = 0;
           w[0x33] = 0;
           w[0x3E] = 3;
           w[0x3F] = 0;
           w[0x1EA0] = 0x0F;
           w[0x1EF2] = 0xC0;
           w[0x1EF6] = 0;
           w[0x40] = 0;
           w[0x41] = 0x80;
           // The palette runner enters no slot: the game is paused and
           // every task is pausable.
           w[0x68] = 1;
           w[0x69] = 0;
           for (int n = 0; n < 4; n++) w[0x11A1 + 16 * n] = 0x80;
           // The VRAM task runner (native) finds its three slots free.
           for (int k = 0x1E70; k < 0x1EA0; k++) w[k] = 0;
         },
         false, 0, 0x81, true},
        {"81A4", 0x8081A4, 1, 1, 0x1234, 0x56, 0x78, nullptr, false, 0, 0x81, true},
        {"81B3 colours", 0x8081B3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x40] = 0; w[0x41] = 0xC0; }, true},
        {"81B3 both", 0x8081B3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x40] = 0; w[0x41] = 0x80; }, true},
        {"81B3 sprites", 0x8081B3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x40] = w[0x41] = 0; }, true},
        // The flush: empty, one entry, an entry that reads VRAM.
        {"8D5E empty", 0x808D5E, 0, 0, 0, 0, 0, [](uint8_t *w) { flush(w, 0, 0x00); }},
        {"8D5E one", 0x808D5E, 0, 0, 0, 0, 0, [](uint8_t *w) { flush(w, 1, 0x18); }},
        {"8D5E read", 0x808D5E, 0, 0, 0, 0, 0, [](uint8_t *w) { flush(w, 2, 0x39); }},
        {"8D5E 8-bit", 0x808D5E, 1, 1, 0, 0, 0, [](uint8_t *w) { flush(w, 1, 0x18); }, false, 0x808D64},
        // HDMA loader and rebuild.
        {"8EB3 off", 0x808EB3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1EF2] = 0; }},
        {"8EB3 7-4", 0x808EB3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1EF2] = 0xF0; w[0x1EF6] = 4; }},
        {"8EB3 7-0", 0x808EB3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1EF2] = 0x80; w[0x1EF6] = 0; }},
        {"8EB3 past 7", 0x808EB3, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x1EF2] = 0x80; w[0x1EF6] = 9; }},
        {"8EB3 8-bit", 0x808EB3, 1, 1, 0, 0, 0, [](uint8_t *w) { w[0x1EF2] = 0; }},
        {"8F04 none", 0x808F04, 0, 0, 0, 0, 0, [](uint8_t *w) { hdma(w, 0, 0, 0, 0); }},
        {"8F04 slots", 0x808F04, 0, 0, 0, 0, 0, [](uint8_t *w) { hdma(w, 0x0068, 0x0002, 0, 1); }},
        {"8F04 timer", 0x808F04, 0, 0, 0, 0, 0, [](uint8_t *w) { hdma(w, 0x0008, 0, 5, 0); }},
        {"8F04 alternate", 0x808F04, 0, 0, 0, 0, 0, [](uint8_t *w) { hdma(w, 0x0028, 0, 0, 0); }},
        {"8F04 8-bit", 0x808F04, 1, 1, 0, 0, 0, [](uint8_t *w) { hdma(w, 0, 0, 0, 0); }},
        {"8F2D", 0x808F2D, 0, 0, 0x0008, 0, 0, [](uint8_t *w) { hdma(w, 0, 0, 0, 1); w[0x08] = 7; w[0x09] = 0; }, true},
        {"8F45", 0x808F45, 0, 0, 0, 2 * 5, 0, [](uint8_t *w) { hdma(w, 0, 0, 0, 1); w[0x08] = 7; w[0x09] = 0; }, true},
        {"8FA5", 0x808FA5, 0, 0, 0x9200, 0x1E38, 0x1234, [](uint8_t *w) { hdma(w, 0, 0, 0, 1); w[0x06] = w[0x07] = 0; }, true},
        // The table products and the prefixes that hand over.
        {"8C2A", 0x808C2A, 1, 1, 0x0012, 0x05, 0x40, [](uint8_t *w) { w[0x06] = 0; }},
        {"8C2A negated", 0x808C2A, 1, 1, 0x0090, 0x07, 0x7F, [](uint8_t *w) { w[0x06] = 1; }},
        {"8C0C", 0x808C0C, 1, 1, 0x0013, 0x05, 0x40, [](uint8_t *w) { w[0x06] = 1; }},
        {"8BFB", 0x808BFB, 1, 1, 0x0013, 0x05, 0x40, nullptr, false, 0x808C00},
        {"8CFC", 0x808CFC, 1, 1, 0x0013, 0x05, 0x40, nullptr, false, 0x808D01},
        // The vector stubs, entered as the interrupts enter them.
        {"FF97", 0x80FF97, 1, 1, 0x1234, 0x56, 0x78, nullptr, false, 0, 0x81, true},
        {"FF9B", 0x80FF9B, 1, 1, 0x1234, 0x56, 0x78, [](uint8_t *w) { frame(w, 1, 3, 0, 1); }, false, 0, 0x81, true},
        // The reset routine (a cold start), compared where it reaches its
        // idle loop.
        {"8000", 0x808000, 1, 1, 0, 0, 0, [](uint8_t *w) { w[0x1F82] = 3; }, false, 0x8080D4},
        // The halt screen, compared where it stays for ever.
        {"8345 text", 0x808345, 0, 0, 0, 0, 0x1234, [](uint8_t *) { rom8(0x80FFAE, 1); }, false, 0x80843F},
        {"8345 picture", 0x808345, 0, 0, 0, 0, 0x805B, [](uint8_t *) { rom8(0x80FFAE, 0); }, false, 0x80843F},
        // The top-level state machine.
        {"844C state 2", 0x80844C, 0, 0, 0, 0x1234, 0, [](uint8_t *w) { w[0x32] = 2; w[0x33] = 0; }},
        {"844C 8-bit state 8", 0x80844C, 1, 1, 0, 0x34, 0, [](uint8_t *w) { w[0x32] = 8; w[0x33] = 0; }},
        {"8480 set-up", 0x808480, 0, 0, 0, 0, 0, [](uint8_t *w) { w[0x34] = w[0x35] = 0; }},
        {"8480 running", 0x808480, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 0); w[0x60] = w[0x61] = w[0x62] = w[0x63] = 0; }},
        {"8480 start", 0x808480, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 0); w[0x60] = w[0x61] = 0; w[0x62] = 2; w[0x63] = 0; }},
        {"8480 ended", 0x808480, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 0); w[0x60] = w[0x61] = 0; w[0x62] = 1; w[0x63] = 0; }},
        // Compared at the presentation sequence's driver, which needs its
        // step table and the steps' world.
        {"84B1 first", 0x8084B1, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 0, 0); }, false, 0x8BD176},
        {"84B1 step 12", 0x8084B1, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 12, 1); }, false, 0x8BD176},
        {"84D8", 0x8084D8, 0, 0, 0x1234, 0, 0, nullptr},
        // Compared at the demonstration's set-up, whose services need a
        // match world these cases do not build.
        {"84D9 set-up", 0x8084D9, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 0, 0); }, false, 0xA4B3E3},
        {"84D9 dim", 0x8084D9, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 0); w[0x1EA0] = 0x05; }},
        {"84D9 not mode 8", 0x8084D9, 0, 0, 0, 0, 0,
         [](uint8_t *w) { top(w, 1, 0); w[0x1EA0] = 0x0F; w[0x1EA1] = 0; w[0x70] = 7; w[0x71] = 0; }},
        {"84D9 no press", 0x8084D9, 0, 0, 0, 0, 0,
         [](uint8_t *w) { top(w, 1, 0); w[0x1EA0] = 0x0F; w[0x1EA1] = 0; w[0x70] = 8; w[0x71] = 0; w[0xF8] = w[0xF9] = 0; }},
        {"84D9 start", 0x8084D9, 0, 0, 0, 0, 0,
         [](uint8_t *w) { top(w, 1, 0); w[0x1EA0] = 0x0F; w[0x1EA1] = 0; w[0x70] = 8; w[0x71] = 0; w[0xF8] = 0; w[0xF9] = 0x10; }},
        {"84D9 fading", 0x8084D9, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 1); w[0x1EA0] = 3; }},
        {"84D9 end", 0x8084D9, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 1); w[0x1EA0] = w[0x1EA1] = 0; }},
        {"84D9 end start", 0x8084D9, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 2); w[0x1EA0] = w[0x1EA1] = 0; }},
        {"8567", 0x808567, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 3, 3); w[0x32] = 4; w[0x33] = 0; }},
        {"856F", 0x80856F, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 3, 3); w[0x32] = 5; w[0x33] = 0; }},
        {"857A", 0x80857A, 0, 0, 0, 0, 0, nullptr},
        {"8584", 0x808584, 0, 0, 0, 0, 0, nullptr},
        {"858B", 0x80858B, 0, 0, 0x4321, 0, 0, nullptr},
        {"858C set-up", 0x80858C, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 0, 0); }},
        {"858C running", 0x80858C, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 0); scene_wait(w); }},
        {"858C ended", 0x80858C, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 1); scene_wait(w); }},
        {"858C skipped", 0x80858C, 0, 0, 0, 0, 0, [](uint8_t *w) { top(w, 1, 2); scene_wait(w); }},
        {"85CE", 0x8085CE, 0, 0, 0x0003, 0x1111, 0, nullptr},
        {"85CE 8-bit", 0x8085CE, 1, 1, 0x0003, 0x11, 0, nullptr},
        {"85E8", 0x8085E8, 0, 0, 0x1234, 0, 0, nullptr, true},
        {"85F5", 0x8085F5, 0, 0, 0x1234, 0, 0, nullptr},
        {"85F5 8-bit", 0x8085F5, 1, 1, 0x1234, 0, 0, nullptr},
    };
  }();
  return k;
}

}  // namespace kernel_match
