/*
 * Builds the machine that the bridge tests run on and swaps the bridge's services for recorders.
 * The recorders write what they are called with into one global log, and some of them answer from
 * flags that a test sets in that same log. Setup clears earlier global state first, then builds
 * the cartridge, starts the machine and points the fixture at its work RAM. Tests then drive the
 * hooks through the interpreter or apply settings, and teardown resets the hooks, services and
 * settings again.
 */
#include "tests/bridge/bridge_fixture.h"

ServiceLog g_log;

namespace {

// The settings source is a plain function without a context argument, so the values travel through
// this global.
GameplaySettings g_source_settings = {};
void source(GameplaySettings *out) { *out = g_source_settings; }

// The log's address serves only as a non-null answer. It does not point to a real profile, so
// nothing may read through it.
const StadiumProfile *fake_profile(int32_t) {
  return g_log.profile ? reinterpret_cast<const StadiumProfile *>(&g_log) : nullptr;
}

// Must cover each address the hook tests interpret, because interpret_one relies on a known
// instruction there.
const uint32_t kHooked[] = {0x8BA997, 0x8BAAFD, 0x8BAE80, 0x85A50A, 0xA4E0B3, 0x8BDB65, 0x98F205, 0xA4D7CE,
                            0xA4D6B2, 0xA4D6C5, 0x8B8CEC, 0x8B8DC0, 0x8B8DC1, 0x80BBE4, 0x80B909, 0x80B90D,
                            0x808DB8, 0x8B85E3, 0x8B86E9, 0x83B165, 0x83B082, 0x8B8CEB, 0x8B8CC4, 0x80B518,
                            0x8B8000, 0x80B8BA, 0x80B90F, 0x848048, 0x8485D1, 0x86B12C, 0x838DAB, 0x86DBBE,
                            0xA4DBF6, 0x8AB3FE, 0x84DEDE, 0x84C638, 0x84C63D};

}  // namespace

// The services are plain function pointers, so these lambdas capture nothing and reach the test
// through g_log.
void install_recorders(void) {
  BridgeServices *s = bridge_services();
  s->replay.object_cache_step = [](const uint8_t *, uint32_t a) { g_log.replay.push_back(a); };
  s->stadium.any_profile = [] { return g_log.any_profile; };
  // Fills the digest with $A0 to $BF; the identity tests rebuild the same bytes, so both must
  // change together.
  s->stadium.profiles_digest = [](uint8_t out[32]) {
    for (int i = 0; i < 32; i++) out[i] = (uint8_t)(0xA0 + i);
  };
  s->stadium.trace_open = [] { return g_log.trace_open; };
  s->stadium.trace_event = [](const uint8_t *, uint32_t a) { g_log.trace.push_back(a); };
  s->stadium.resource_hook = [](Ppu *, uint8_t *, uint32_t a) { g_log.resource.push_back(a); };
  s->stadium.scene_hook = [](Cart *, uint8_t *, uint8_t *, size_t, uint32_t a) {
    g_log.scene.push_back(a);
    return g_log.scene_ok;
  };
  s->stadium.restore_view = [](Cart *, uint8_t *, uint8_t *, size_t) { return g_log.restore_ok; };
  s->stadium.profile_for = fake_profile;
  s->stadium.generation = [] { return 7u; };
  s->stadium.select_hd_set = [](int32_t key, uint32_t generation) {
    g_log.hd_key = key;
    g_log.hd_generation = generation;
  };
  s->menu.invalidate_save_info = [] { g_log.invalidate++; };
  s->saves.clear_all = [] { g_log.clear_all++; };
  s->saves.checkpoint_reset = [] { g_log.checkpoint_reset++; };
  s->saves.password_set_context = [](const uint8_t *, size_t, const uint8_t *, size_t, uint32_t) {
    g_log.password_context++;
    return false;
  };
  s->netplay.is_running = [] { return g_log.netplay_running; };
}

void BridgeFixture::SetUp() {
  // The variable goes before the cache is reset; otherwise a trace setting read earlier could stay
  // in force.
  plat_unsetenv("ZOLT_GAMEPLAY_TRACE");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  g_log = ServiceLog{};
  install_recorders();
  game_hooks_reset_for_tests();
  gameplay_reset_for_tests();
  GameplaySettings none = {};
  gameplay_settings_store(&none);
  save_state_reset();
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  // $8A:B3FE gets a NOP here too, but the bytes put next overwrite it with $42, the operand of the
  // LDA.
  for (uint32_t a : kHooked) cart.put(a, {0xEA});  // NOP
  // $8A:B3FD: LDA #$42; STA $10 (where the name fix sends the interpreter)
  cart.put(0x8AB3FD, {0xA9, 0x42, 0x85, 0x10});
  add_to_cart(cart);
  rom = cart.build();
  ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  // Native mode with 8-bit accumulator and index registers, the M1X1 state of the recompiled
  // routine in the hook tests.
  g_cpu.flag_e = 0;
  g_cpu.flag_m = g_cpu.flag_x = 1;
  g_cpu.s = 0x01F0;
  watchdog_reset();
  bridges_frame_reset();
  w = g_cpu.wram;
  // Different fill bytes give the two images different digests, so swapping them would change the
  // save identity.
  base_rom.assign(64, 0x11);
  live_rom.assign(64, 0x22);
}

void BridgeFixture::TearDown() {
  game_hooks_reset_for_tests();
  bridge_services_reset();
  save_state_reset();
  GameplaySettings none = {};
  gameplay_settings_store(&none);
  interp_floor_reset_for_tests();
}

// Stops one or two bytes further on, wrapping within the bank: $8B:8CEB stops at $8B:8CEC or
// $8B:8CED. If the name fix redirects $8A:B3FE to $8A:B3FD, the two-byte LDA there ends at
// $8A:B3FF, which is the first stop.
int32_t BridgeFixture::interpret_one(uint32_t address) {
  g_cpu.pb = (uint8_t)(address >> 16);
  // A NOP, or the 2-byte operand at $8A:B3FE (inside the name fix's target code).
  const uint32_t stops[2] = {(address & 0xFF0000) | ((address + 1) & 0xFFFF),
                             (address & 0xFF0000) | ((address + 2) & 0xFFFF)};
  return interp_run_at(&g_cpu, address, g_cpu.s, stops, 2);
}

// The source and both images must be in place before the final call, which applies nothing without
// the images.
void BridgeFixture::apply(const GameplaySettings &settings) {
  g_source_settings = settings;
  gameplay_set_settings_source(source);
  gameplay_set_roms(base_rom.data(), base_rom.size(), live_rom.data(), live_rom.size());
  apply_gameplay_options();
}
