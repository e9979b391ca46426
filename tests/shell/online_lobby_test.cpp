// The command-line lobby (--online-host, --online-join, --online-code-file):
// two program instances arrange a match through a broker of the test's own,
// and a lobby that cannot go on ends the process with its reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/mqtt_broker.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const char kBrokers[] = "SNES_NET_MQTT_BROKERS";

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

std::vector<std::string> lobby_args(std::initializer_list<std::string> extra) {
  std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
  args.insert(args.end(), extra);
  return args;
}

// The session number of "[Online] Match arranged: slot S, session N".
bool arranged_line(const std::string &out, int slot, unsigned *session) {
  const std::string head = "[Online] Match arranged: slot " + std::to_string(slot) + ", session ";
  const size_t at = out.find(head);
  return at != std::string::npos && sscanf(out.c_str() + at + head.size(), "%u", session) == 1;
}

TEST(OnlineLobby, TwoInstancesArrangeAMatchThroughTheBroker) {
  TestBroker broker;
  ASSERT_TRUE(test_broker_start(&broker)) << broker.error;
  const std::vector<std::pair<std::string, std::string>> env = {{kBrokers, loopback_broker(broker.port)},
                                                                {"TZ", "Europe/Berlin"}};
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const std::string host_dir = make_test_folder("lobby_host"), guest_dir = make_test_folder("lobby_guest");
  const int host = start_program(program, host_dir, lobby_args({"--online-host", "--online-code-file", "code.txt"}), env);
  ASSERT_GT(host, 0);

  // The host publishes its code in the file once it has one.
  std::string code;
  for (int waited = 0; waited < 20000 && code.empty(); waited += 20) {
    const std::string text = read_file(host_dir + "/code.txt");
    if (!text.empty() && text.back() == '\n') code = text.substr(0, text.size() - 1);
    else usleep(20000);
  }
  if (code.empty()) {
    RunResult h = finish_program(host, host_dir, 0);
    test_broker_stop(&broker);
    FAIL() << "no invite code file\n" << h.out << h.err;
  }
  EXPECT_EQ(code.rfind("EU-", 0), 0u) << code;

  const int guest = start_program(program, guest_dir, lobby_args({"--online-join", code}), env);
  RunResult g = finish_program(guest, guest_dir, 30000);
  RunResult h = finish_program(host, host_dir, 30000);
  test_broker_stop(&broker);

  EXPECT_TRUE(has(h.out, "[Online] Invite code: " + code + "\n")) << h.out;
  unsigned host_session = 0, guest_session = 0;
  EXPECT_TRUE(arranged_line(h.out, 0, &host_session)) << h.out << h.err;
  EXPECT_TRUE(arranged_line(g.out, 1, &guest_session)) << g.out << g.err;
  EXPECT_EQ(host_session, guest_session);
  EXPECT_NE(host_session, 0u);
}

// A lobby that cannot go on ends the process with its own text (exit code 1).
TEST(OnlineLobby, FailedLobbyEndsWithItsStatusText) {
  const std::string refused = loopback_broker(loopback_refused_port());
  const struct {
    std::vector<std::string> args;
    const char *message;
  } cases[] = {
      {{"--online-host"}, "[FATAL ERROR] Could not reach the online matchmaking service. Check your internet connection.\n"},
      {{"--online-join", "AB"}, "[FATAL ERROR] Type the invite code from the host.\n"},
      {{"--online-join", "EU-GOAL-123456"},
       "[FATAL ERROR] Could not reach the online matchmaking service. Check your internet connection.\n"},
      // The code file cannot be written: the host says so instead of leaving
      // whoever waits on the file waiting.
      {{"--online-host", "--online-code-file", "no/such/folder/code.txt"},
       "[FATAL ERROR] Cannot write the invite code file\n"},
  };
  for (const auto &c : cases) {
    std::string folder = make_test_folder("lobby_fails");
    std::vector<std::string> args = lobby_args({});
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args,
                                               {{kBrokers, refused}}),
                                 folder, 20000);
    EXPECT_EQ(r.exit_code, 1) << c.args[0];
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
  }
}

}  // namespace
