// --continue in an online match: each side would play on from its own
// checkpoint, so the run refuses the two together at start-up, before any
// lobby or session starts: nobody is left waiting for it, no invite code is
// handed out and nothing of the battery RAM is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/mqtt_broker.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

TEST(OnlineContinue, IsRefusedBeforeAnyLobbyOrSessionStarts) {
  using Env = std::vector<std::pair<std::string, std::string>>;
  const uint16_t bind = loopback_free_udp_port(), peer = loopback_free_udp_port(bind);
  const std::vector<std::string> link = {"--net-bind", "127.0.0.1:" + std::to_string(bind), "--net-peer",
                                         "127.0.0.1:" + std::to_string(peer)};
  // A lobby that started anyway fails at once instead of waiting on the
  // public brokers.
  const Env no_broker = {{"SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port())}};
  struct Case {
    const char *what;
    std::vector<std::string> args;
    Env env;
    const char *with;  // what the line names
  } cases[] = {
      {"--netplay host", {"--netplay", "host"}, {}, "--netplay"},
      {"--netplay guest", {"--netplay", "guest"}, {}, "--netplay"},
      {"--netplay host made the guest by SNES_NET_SLOT=1", {"--netplay", "host"}, {{"SNES_NET_SLOT", "1"}},
       "--netplay"},
      {"--online-host with a code file", {"--online-host", "--online-code-file", "code.txt"}, no_broker,
       "--online-host"},
      {"--online-join", {"--online-join", "EU-GOAL-123456"}, no_broker, "--online-join"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    const std::string folder = make_test_folder("online_continue");
    const std::vector<uint8_t> rom = battery_counter_cart();
    ASSERT_TRUE(write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end())));
    const std::vector<std::string> base = {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "30"};
    // Two runs: a personal save and its backup.
    for (int run = 0; run < 2; run++) ASSERT_EQ(run_brelvar(folder, base).exit_code, 0);
    const std::string srm = folder + "/saves/save.srm", bak = srm + ".bak";
    const std::string srm_bytes = read_file(srm), bak_bytes = read_file(bak);
    ASSERT_FALSE(srm_bytes.empty());
    ASSERT_FALSE(bak_bytes.empty());

    std::vector<std::string> args = base;
    args.push_back("--continue");
    args.insert(args.end(), t.args.begin(), t.args.end());
    if (t.args[0] == std::string("--netplay")) args.insert(args.end(), link.begin(), link.end());
    // A run that waits for another player instead is stopped at the deadline
    // (exit code -1), which the first check then shows.
    const RunResult r =
        finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, t.env), folder,
                       30000);
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    const std::string line = std::string("[ERROR] --continue cannot be used with ") + t.with +
                             ": each player would play on from their own checkpoint, and the two games would "
                             "differ\n";
    EXPECT_TRUE(has(r.err, line)) << r.err;
    for (const char *tag : {"[Online]", "[Netplay]"}) {
      EXPECT_FALSE(has(r.out, tag)) << r.out;
      EXPECT_FALSE(has(r.err, tag)) << r.err;
    }
    EXPECT_FALSE(has(r.out, "[Save] Battery RAM saved")) << r.out;
    EXPECT_FALSE(std::filesystem::exists(folder + "/code.txt"));
    EXPECT_TRUE(read_file(srm) == srm_bytes);
    EXPECT_TRUE(read_file(bak) == bak_bytes);
  }
}
