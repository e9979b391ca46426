// The restart: settings saved to the file this run uses, then the program
// started again with the same arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/shell/shell.h"
#include "platform/platform.h"
#include "runtime/host/frame.h"
#include "runtime/host/tier2.h"
#include "tests/shell/process.h"
#include "tests/support/boot_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

namespace {

// The test program started as a restart's new image with
// BRELVAR_TEST_SIGIGN naming a file: the signals ignored at its start go
// there (the "SigIgn:" line of /proc/self/status), taken before anything in
// the image sets an action.
const bool g_sigign_recorded = [] {
  const char *out = getenv("BRELVAR_TEST_SIGIGN");
  if (!out || !*out) return false;
  std::string line;
  if (FILE *f = fopen("/proc/self/status", "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, f))
      if (strncmp(buf, "SigIgn:", 7) == 0) line = buf;
    fclose(f);
  }
  if (FILE *f = fopen(out, "w")) {
    fputs(line.c_str(), f);
    fclose(f);
  }
  return true;
}();

TEST(Relaunch, SavesToTheGivenSettingsFileAndStartsAgain) {
  const std::string folder = make_test_folder("relaunch");
  const std::string given = folder + "/given.cfg";
  const std::string marker = folder + "/second_run.txt";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    // The child stands for a run started with --config given.cfg. The new
    // instance is this test program again, asked only to list its tests
    // into a file so the parent sees that it ran.
    config_defaults(&native_config);
    native_config.master_volume = 37;
    config_set_path(given.c_str());
    static std::string a0 = "test_shell", a1 = "--gtest_list_tests", a2 = "--gtest_output=json:" + marker;
    static char *argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    cmdline_options.argc = 3;
    cmdline_options.argv = argv;
    if (!freopen("/dev/null", "w", stdout)) _exit(3);
    relaunch_self();
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string saved = read_file(given);
  EXPECT_NE(saved.find("master_volume"), std::string::npos) << saved;
  EXPECT_NE(saved.find("37"), std::string::npos) << saved;
  EXPECT_FALSE(read_file(marker).empty());
}

// The restart replaces the process: what the traces still hold in their
// buffers is written out first (every line of every frame traced), the
// coverage manifest is written as at an exit, and SIGPIPE and SIGXFSZ,
// which the program ignores, are still ignored when the new image starts.
TEST(Relaunch, KeepsWhatTheTracesHoldAndTheIgnoredSignals) {
  const std::string folder = make_test_folder("relaunch_traces");
  const std::string given = folder + "/given.cfg", marker = folder + "/second_run.txt";
  const std::string trace = folder + "/wram.jsonl", manifest = folder + "/manifest.json";
  const std::string sigign = folder + "/sigign.txt", manifest_used = folder + "/manifest_used.txt";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(3);
    plat_ignore_broken_pipe();  // as the program does at its start
    plat_ignore_file_size_limit();
    // The traces are decided at a process's first frame: one that an
    // earlier test ran in this process decided them without the variable.
    plat_setenv("ORVIK_WRAM_TRACE_FILE", trace.c_str());
    runtime_outputs_reset_for_tests();
    setenv("ORVIK_TIER2_MANIFEST", manifest.c_str(), 1);
    setenv("BRELVAR_TEST_SIGIGN", sigign.c_str(), 1);
    if (!write_file(manifest_used, tier2_manifest_path(nullptr))) _exit(4);
    config_defaults(&native_config);
    config_set_path(given.c_str());
    CartBuilder cart(CartBuilder::kLoRom, 0x20000);
    skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
    cart.put(0x8080E0, {0x40});                                    // vertical blank: RTI
    if (boot_synthetic_cart(cart.build()) != 1) _exit(5);
    const uint16_t pads[4] = {0, 0, 0, 0};
    run_frame(pads, 1, 0);  // every byte of the first 8 KiB of WRAM: one line each
    g_cpu.wram[0x1234] ^= 0x5A;
    run_frame(pads, 1, 0);  // the one changed byte: a line left in the buffer
    static std::string a0 = "test_shell", a1 = "--gtest_list_tests", a2 = "--gtest_output=json:" + marker;
    static char *argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    cmdline_options.argc = 3;
    cmdline_options.argv = argv;
    relaunch_self();
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_FALSE(read_file(marker).empty()) << "the new image never ran";

  // Every line of both frames, whole and in order.
  const std::string lines = read_file(trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), '\n');
  size_t at = 0, first = 0;
  bool in_order = true, changed_seen = false;
  while (at < lines.size()) {
    const size_t end = lines.find('\n', at);
    if (end == std::string::npos) break;
    const std::string line = lines.substr(at, end - at);
    unsigned frame = 0, adr = 0;
    if (sscanf(line.c_str(), "{\"f\":%u,\"adr\":\"0x%x\"", &frame, &adr) != 2) {
      ADD_FAILURE() << "not a trace line: " << line;
      break;
    }
    if (frame == 1) in_order = in_order && adr == first++;
    if (frame == 2 && adr == 0x1234) changed_seen = true;
    at = end + 1;
  }
  EXPECT_TRUE(in_order);
  EXPECT_EQ(first, 0x2000u) << "lines of the first frame in the file";
  EXPECT_TRUE(changed_seen) << "the second frame's line was lost with the restart\n"
                            << lines.substr(lines.size() > 300 ? lines.size() - 300 : 0);

  // SIGPIPE (13) and SIGXFSZ (25) ignored in the new image from its start.
  const std::string ignored = read_file(sigign);
  uint64_t mask = 0;
  ASSERT_EQ(sscanf(ignored.c_str(), "SigIgn: %" SCNx64, &mask), 1) << ignored;
  EXPECT_TRUE(mask & (1ull << (SIGPIPE - 1))) << ignored;
  EXPECT_TRUE(mask & (1ull << (SIGXFSZ - 1))) << ignored;

  // The manifest was written before the new image replaced the process
  // (which writes none of its own: it never registers a host). A test
  // program that fixed its manifest path earlier in the run writes there.
  const std::string used = read_file(manifest_used);
  if (used == manifest) {
    EXPECT_NE(read_file(manifest).find("\"total_tier_hits\""), std::string::npos) << "no manifest";
  }
}

}  // namespace
