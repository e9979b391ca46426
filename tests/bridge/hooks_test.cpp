// Routine hooks and the gameplay identity: which addresses are registered
// for which settings, that every hook fires once from the interpreter and
// from native code, the identity bytes handed to the saves, and the view
// restore after a load.
#include <algorithm>

#include "runtime/core/kit.h"
#include "runtime/core/sha256.h"
#include "runtime/interp/interp.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/support/row_names.h"

namespace {

const std::vector<uint32_t> kWidescreen = {0x8BA997, 0x8BAAFD, 0x8BAE80};
const std::vector<uint32_t> kStadium = {0x85A50A, 0xA4E0B3, 0x8BDB65, 0x98F205, 0xA4D7CE, 0xA4D6B2, 0xA4D6C5, 0x8B8CEC,
                                        0x8B8DC0, 0x8B8DC1, 0x80BBE4, 0x80B909, 0x80B90D, 0x808DB8, 0x8B85E3, 0x8B86E9,
                                        0x83B165, 0x83B082, 0x8B8CEB, 0x8B8CC4, 0x80B518, 0x8B8000};
const std::vector<uint32_t> kTrace = {0x80B8BA, 0x80B90F};
const std::vector<uint32_t> kFixes = {0x848048, 0x8485D1, 0x86B12C, 0x838DAB, 0x86DBBE, 0xA4DBF6, 0x8AB3FE};
const std::vector<uint32_t> kKeeper = {0x84DEDE};
const std::vector<uint32_t> kOutfield = {0x84C638, 0x84C63D};

std::vector<uint32_t> registered(void) {
  uint32_t out[64];
  int n = game_hooks_registered(out, 64);
  return std::vector<uint32_t>(out, out + std::min(n, 64));
}

std::vector<uint32_t> join(std::initializer_list<const std::vector<uint32_t> *> parts) {
  std::vector<uint32_t> all;
  for (auto *p : parts) all.insert(all.end(), p->begin(), p->end());
  return all;
}

using Hooks = BridgeFixture;

TEST_F(Hooks, RegisteredGroupsFollowTheSettings) {
  apply({});
  EXPECT_EQ(registered(), kWidescreen);
  EXPECT_EQ(gameplay_applied_bits(), 0);
  apply({0, 0, 0, 1});
  EXPECT_EQ(registered(), join({&kWidescreen, &kFixes}));
  // A setting that is on but not 1 sets its bit without registering its group.
  apply({0, 2, 0, 0});
  EXPECT_EQ(registered(), kWidescreen);
  EXPECT_EQ(gameplay_applied_bits(), 2);
  g_log.any_profile = true;
  apply({0, 1, 1, 0});
  EXPECT_EQ(registered(), join({&kWidescreen, &kStadium, &kKeeper, &kOutfield}));
  g_log.trace_open = true;
  apply({1, 1, 1, 1});
  EXPECT_EQ(registered(), join({&kWidescreen, &kStadium, &kTrace, &kFixes, &kKeeper, &kOutfield}));
  EXPECT_EQ(registered().size(), 37u);
}

// Every registered address reaches every service exactly once, from the
// interpreter (as executed) and from a recompiled block (bit 23 clear); the
// replay cache always sees bit 23 set.
TEST_F(Hooks, EveryHookFiresOnceFromTheInterpreterAndFromNativeCode) {
  g_log.any_profile = g_log.trace_open = true;
  apply({0, 1, 1, 1});
  const std::vector<uint32_t> all = registered();
  ASSERT_EQ(all.size(), 37u);
  // Neighbouring hooked addresses ($8B:8CEB/$8B:8CEC, ...) fire too when the
  // run reaches them: each address is counted on its own.
  auto times = [](const std::vector<uint32_t> &v, uint32_t a) { return std::count(v.begin(), v.end(), a); };
  for (uint32_t a : all) {
    g_log.replay.clear();
    g_log.resource.clear();
    g_log.scene.clear();
    g_log.trace.clear();
    ASSERT_EQ(interpret_one(a), 1) << std::hex << a;
    EXPECT_EQ(times(g_log.replay, a), 1) << std::hex << a;
    EXPECT_EQ(times(g_log.resource, a), 1) << std::hex << a;
    EXPECT_EQ(times(g_log.scene, a), 1) << std::hex << a;
    EXPECT_EQ(times(g_log.trace, a), 1) << std::hex << a;
    g_log.replay.clear();
    g_log.resource.clear();
    ASSERT_NE(recomp_site_hook, nullptr);
    recomp_site_hook(&g_cpu, a & 0x7FFFFF);
    EXPECT_EQ(g_log.replay, std::vector<uint32_t>{a}) << std::hex << a;
    EXPECT_EQ(g_log.resource, std::vector<uint32_t>{a & 0x7FFFFF}) << std::hex << a;
  }
}

// The keeper block as a recompiled routine: its entry block reports $04:DEDE.
RECOMP_ROUTINE(CODE_84DEDE_M1X1) {
  RK_ENTER(0x04DEDE, 2);
  RK_RTS(0x04DEDE);
}

// The game's code relies on PEA $C2AE clearing Y: the rule comes with the
// hooks, and the interpreter has none of its own.
TEST_F(Hooks, TheGamesPeaRuleComesWithTheHooks) {
  interp_set_pea_rule(nullptr);
  register_game_hooks();
  ASSERT_NE(g_interp_pea_rule, nullptr);
  InterpCpu cpu{};
  cpu.y = 0x1234;
  g_interp_pea_rule(&cpu, 0xC2AF);
  EXPECT_EQ(cpu.y, 0x1234);
  g_interp_pea_rule(&cpu, 0xC2AE);
  EXPECT_EQ(cpu.y, 0);
}

TEST_F(Hooks, KeeperAddressCountsNativeAndInterpretedHits) {
  apply({0, 1, 0, 0});
  const GameplayCounters before = *gameplay_counters();
  ASSERT_EQ(interpret_one(0x84DEDE), 1);
  EXPECT_EQ(gameplay_counters()->interpreted_hits, before.interpreted_hits + 1);
  bus_write8(&g_cpu, 0, g_cpu.s--, 0x12);  // a return address for the RTS
  bus_write8(&g_cpu, 0, g_cpu.s--, 0x33);
  g_cpu.pb = 0x84;
  CODE_84DEDE_M1X1(&g_cpu);
  EXPECT_EQ(gameplay_counters()->native_hits, before.native_hits + 1);
  EXPECT_EQ(gameplay_counters()->goalkeeper_calls, before.goalkeeper_calls + 2);
}

// A hook that cannot build the stadium scene ends the program.
TEST_F(Hooks, FailedStadiumSceneIsFatal) {
  apply({});
  g_log.scene_ok = false;
  EXPECT_EXIT(routine_entry_hook(&g_cpu, 0x03B165), ::testing::ExitedWithCode(1),
              "Cannot construct the selected stadium profile");
}

struct IdentityCase {
  GameplaySettings settings;
  bool profile;
  uint32_t bits;
};
void PrintTo(const IdentityCase &c, std::ostream *os) {
  const GameplaySettings &s = c.settings;
  *os << "unhooked code " << (int)s.debug_unhooked_code << ", goalkeeper AI " << (int)s.gameplay_goalkeeper_ai
      << ", player AI " << (int)s.gameplay_player_ai << ", bug fixes " << (int)s.gameplay_bug_fixes
      << (c.profile ? ", a stadium profile" : "") << ": bits " << c.bits;
}

class Identity : public BridgeFixture, public ::testing::WithParamInterface<IdentityCase> {};

// The identity the saves get: SHA-256 over the context tag, both ROM
// digests and the bits; with stadium profiles, SHA-256 over the identity
// tag, that context and the profile digest.
TEST_P(Identity, BytesHandedToTheSaves) {
  const IdentityCase &c = GetParam();
  g_log.any_profile = c.profile;
  apply(c.settings);
  EXPECT_EQ(gameplay_applied_bits(), (int32_t)c.bits);
  EXPECT_EQ(save_option_bits(), c.bits);
  uint8_t record[76] = {'Z', 'O', 'L', 'T', 'C', 'T', 'X', 1};
  sha256(base_rom.data(), base_rom.size(), record + 8);
  sha256(live_rom.data(), live_rom.size(), record + 40);
  for (int i = 0; i < 4; i++) record[72 + i] = (uint8_t)(c.bits >> (8 * i));
  uint8_t context[32], expected[32];
  sha256(record, sizeof record, context);
  memcpy(expected, context, 32);
  uint8_t digest[32] = {};
  if (c.profile) {
    uint8_t id[72] = {'Z', 'O', 'L', 'T', 'I', 'D', 'N', 1};
    memcpy(id + 8, context, 32);
    for (int i = 0; i < 32; i++) id[40 + i] = digest[i] = (uint8_t)(0xA0 + i);
    sha256(id, sizeof id, expected);
  }
  EXPECT_EQ(0, memcmp(save_identity(), expected, 32));
  EXPECT_EQ(0, memcmp(gameplay_applied_digest(), digest, 32));
}

INSTANTIATE_TEST_SUITE_P(Bits, Identity,
                         ::testing::Values(IdentityCase{{0, 0, 0, 0}, false, 0}, IdentityCase{{1, 0, 0, 0}, false, 1},
                                           IdentityCase{{0, 1, 0, 0}, false, 2}, IdentityCase{{0, 0, 1, 0}, false, 4},
                                           IdentityCase{{0, 0, 0, 1}, false, 8}, IdentityCase{{0, 0, 0, 0}, true, 16},
                                           IdentityCase{{0, 0, 0, 2}, false, 8}, IdentityCase{{1, 1, 1, 1}, true, 31}),
                         [](const ::testing::TestParamInfo<IdentityCase> &i) {
                           const GameplaySettings &s = i.param.settings;
                           return row_name_f("settings_%d%d%d%d%s", s.debug_unhooked_code, s.gameplay_goalkeeper_ai,
                                             s.gameplay_player_ai, s.gameplay_bug_fixes,
                                             i.param.profile ? "_with_profile" : "");
                         });

TEST_F(Hooks, ChangesApplyOnceAndClearTheSnapshots) {
  // Without the ROM images nothing is applied, but the site hook is in.
  gameplay_set_roms(nullptr, 0, nullptr, 0);
  recomp_set_site_hook(nullptr);
  apply_gameplay_options();
  EXPECT_EQ(recomp_site_hook, routine_entry_hook);
  EXPECT_EQ(gameplay_applied_bits(), -1);
  EXPECT_FALSE(save_has_context());

  apply({});
  EXPECT_EQ(g_log.clear_all, 1);
  EXPECT_EQ(g_log.checkpoint_reset, 1);
  EXPECT_EQ(g_log.invalidate, 1);
  EXPECT_EQ(g_log.password_context, 1);
  apply({});  // nothing changed
  EXPECT_EQ(g_log.clear_all, 1);
  EXPECT_EQ(g_log.password_context, 1);
  apply({0, 0, 0, 1});
  EXPECT_EQ(gameplay_applied_bits(), 8);
  EXPECT_EQ(g_log.clear_all, 2);
  apply({});
  EXPECT_EQ(gameplay_applied_bits(), 0);
  EXPECT_EQ(g_log.clear_all, 3);
  EXPECT_EQ(registered(), kWidescreen);
}

// While an online match runs the settings in force stay as they were.
TEST_F(Hooks, OptionsFrozenWhileAnOnlineMatchRuns) {
  apply({0, 1, 0, 0});
  g_log.netplay_running = true;
  testing::internal::CaptureStdout();
  apply({0, 0, 1, 1});
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(gameplay_options_frozen());
  EXPECT_EQ(gameplay_applied_bits(), 2);
  EXPECT_EQ(gameplay_settings()->gameplay_bug_fixes, 0);
  EXPECT_EQ(registered(), join({&kWidescreen, &kKeeper}));
  g_log.netplay_running = false;
  apply({0, 0, 1, 1});
  EXPECT_FALSE(gameplay_options_frozen());
  EXPECT_EQ(gameplay_applied_bits(), 12);
}

bool g_session_runs = false;

// The bridge's own online entry asks the query the shell registers; with
// none registered no session runs, and a reset of the services keeps it.
TEST_F(Hooks, OptionsFreezeThroughTheRegisteredOnlineQuery) {
  BridgeServices recorders = *bridge_services();
  bridge_services_reset();
  recorders.netplay = bridge_services()->netplay;
  *bridge_services() = recorders;
  testing::internal::CaptureStdout();
  g_session_runs = true;
  bridge_set_netplay_query(nullptr);
  apply({0, 1, 0, 0});
  EXPECT_FALSE(gameplay_options_frozen());
  bridge_set_netplay_query([] { return g_session_runs; });
  bridge_services_reset();
  *bridge_services() = recorders;
  apply({0, 0, 1, 1});
  EXPECT_TRUE(gameplay_options_frozen());
  EXPECT_EQ(gameplay_applied_bits(), 2);
  g_session_runs = false;
  apply({0, 0, 1, 1});
  EXPECT_FALSE(gameplay_options_frozen());
  EXPECT_EQ(gameplay_applied_bits(), 12);
  bridge_set_netplay_query(nullptr);
  testing::internal::GetCapturedStdout();
}

int g_rearms = 0;

TEST_F(Hooks, RestoreStadiumViewSelectsTheRestoredStadium) {
  apply({});
  g_rearms = 0;
  bridge_set_input_rearm([] { g_rearms++; });
  g_log.profile = true;
  set_word(0x1FA2, 3);
  set_word(0x0070, 8);
  w[0x0086] = 8;  // the base layout that profiles never replace
  restore_stadium_view();
  EXPECT_EQ(g_log.hd_key, -1);
  EXPECT_EQ(g_log.hd_generation, 0u);
  w[0x0086] = 0;
  const int resets = g_log.checkpoint_reset;
  restore_stadium_view();
  EXPECT_EQ(g_log.hd_key, 3);
  EXPECT_EQ(g_log.hd_generation, 7u);
  EXPECT_EQ(g_rearms, 2);
  EXPECT_EQ(g_log.checkpoint_reset, resets + 1);
  set_word(0x0070, 12);
  restore_stadium_view();
  EXPECT_EQ(g_log.hd_key, -1);
  g_log.restore_ok = false;
  EXPECT_EXIT(restore_stadium_view(), ::testing::ExitedWithCode(1), "Cannot restore the stadium cartridge view");
}

}  // namespace
