// Crash consistency: a child process publishes a save and is killed
// (SIGKILL) at one file operation of the publication, or at a random moment;
// afterwards the folder must hold the old valid file or the new valid one,
// and the next start removes whatever temporary file the child left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "port/saves/save_favorite.h"
#include "port/saves/save_files.h"
#include "port/saves/save_slots.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

namespace {

struct Scenario {
  const char *name;
  std::string folder;
  std::string target;
  Bytes old_file;
  std::function<bool()> publish;  // runs in the child
  std::function<bool(const Bytes &)> is_new;
};

struct Tally {
  int runs = 0;
  int killed = 0;
  int old_kept = 0;
  int new_in_place = 0;
  int bad = 0;
  int leftovers_swept = 0;
};

class CrashTest : public SavesTest {
 protected:
  // Runs `publish` in a child that dies at the given step (or, with step 0,
  // at a random moment chosen by the parent) and judges the folder.
  void run_once(const Scenario &s, int step, FsKillMode mode, long async_delay_us, Tally *t) {
    write_file(s.target, s.old_file);
    fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (step > 0) {
        fs_script_install();
        fs_script_kill_at(step, mode);
        s.publish();
        _exit(0);
      }
      s.publish();
      for (;;) pause();  // killed by the parent, sooner or later
    }
    if (step == 0) {
      struct timespec ts = {async_delay_us / 1000000, (async_delay_us % 1000000) * 1000};
      nanosleep(&ts, nullptr);
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    t->runs++;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) t->killed++;

    Bytes now;
    bool present = read_file(s.target, &now);
    if (present && now == s.old_file) {
      t->old_kept++;
    } else if (present && s.is_new(now)) {
      t->new_in_place++;
    } else {
      t->bad++;
      ADD_FAILURE() << s.name << ": torn or missing target after a kill at step " << step << " mode " << mode << " ("
                    << now.size() << " bytes)";
    }
    // The next start removes the dead child's temporary files.
    size_t left = temp_files_in(s.folder).size();
    const std::string name = s.target.substr(s.target.rfind('/') + 1);
    const char *const targets[] = {name.c_str(), nullptr};
    int swept = save_sweep_stale_temps(s.folder.c_str(), targets);
    EXPECT_EQ((size_t)swept, left) << s.name << " step " << step;
    t->leftovers_swept += swept;
    EXPECT_TRUE(temp_files_in(s.folder).empty()) << s.name << " step " << step;
  }
};

bool envelope_holds(const Bytes &file, const Bytes &payload, uint64_t generation) {
  if (!envelope_validate(file.data(), file.size())) return false;
  return file.size() == payload.size() + SAVE_ENVELOPE_HEADER_SIZE &&
         memcmp(file.data() + SAVE_ENVELOPE_HEADER_SIZE, payload.data(), payload.size()) == 0 &&
         envelope_generation(file.data()) == generation;
}

}  // namespace

TEST_F(CrashTest, KilledPublicationLeavesOldOrNewFile) {
  std::vector<Scenario> scenarios;
  Bytes old_payload = fake_state(1, 48 * 1024), new_payload = fake_state(2, 64 * 1024);

  std::string folder = dir + "/saves";
  Bytes new_env = build_envelope(new_payload, 2, "new");
  scenarios.push_back({"publish", folder, folder + "/target.sav", build_envelope(old_payload, 1, "old"),
                       [t = folder + "/target.sav", new_env] {
                         SaveBuffer b = {(uint8_t *)new_env.data(), new_env.size(), 2};
                         return publish_file(t.c_str(), &b);
                       },
                       [new_env](const Bytes &f) { return f == new_env; }});

  char slot[SAVE_PATH_CAP];
  ASSERT_TRUE(slot_path(3, slot));
  scenarios.push_back({"slot save", folder, slot, build_envelope(old_payload, 1, "old"),
                       [] { return save_slot(3, "new"); },
                       [new_payload](const Bytes &f) { return envelope_holds(f, new_payload, 2); }});

  char fav[SAVE_PATH_CAP];
  ASSERT_TRUE(favorite_path(fav, true)) << save_message();
  std::string fav_folder = dir + "/saves/matches";
  scenarios.push_back({"favourite", fav_folder, fav, build_envelope(old_payload, 1, "old"),
                       [new_payload] { return favorite_save(new_payload.data(), new_payload.size(), "new"); },
                       [new_payload](const Bytes &f) { return envelope_holds(f, new_payload, 1); }});

  g_fake.state = new_payload;  // what a slot save captures
  Tally t;
  int steps_total = 0;
  std::vector<long> durations_us;
  for (const Scenario &s : scenarios) {
    // A clean run first: it must publish, and it counts the operations.
    write_file(s.target, s.old_file);
    fs_script_install();
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    ASSERT_TRUE(s.publish()) << s.name << ": " << save_message();
    clock_gettime(CLOCK_MONOTONIC, &t1);
    durations_us.push_back((t1.tv_sec - t0.tv_sec) * 1000000L + (t1.tv_nsec - t0.tv_nsec) / 1000);
    std::vector<FsTraceEntry> trace = fs_script_trace();
    fs_script_remove();
    Bytes now;
    ASSERT_TRUE(read_file(s.target, &now));
    ASSERT_TRUE(s.is_new(now)) << s.name;
    int steps = (int)trace.size();
    steps_total += steps;
    for (int rep = 0; rep < 2; rep++) {
      for (int step = 1; step <= steps; step++) {
        run_once(s, step, KILL_BEFORE, 0, &t);
        run_once(s, step, KILL_AFTER, 0, &t);
        if (trace[step - 1].kind == FS_WRITE) run_once(s, step, KILL_MID_WRITE, 0, &t);
      }
    }
  }
  // Kills at random moments, without the scripted operations: anywhere from
  // the start to a little past the end of a publication (plus fork time).
  std::mt19937 rng(12345);
  for (int i = 0; i < 60; i++) {
    size_t k = (size_t)i % scenarios.size();
    long span = durations_us[k] * 3 / 2 + 500;
    run_once(scenarios[k], 0, KILL_NONE, (long)(rng() % (unsigned long)span), &t);
  }
  printf(
      "[crash] %d runs (%d operations across %zu publications), %d killed: %d old kept, "
      "%d new in place, %d bad, %d leftover temporaries swept\n",
      t.runs, steps_total, scenarios.size(), t.killed, t.old_kept, t.new_in_place, t.bad, t.leftovers_swept);
  RecordProperty("runs", t.runs);
  RecordProperty("bad_outcomes", t.bad);
  EXPECT_EQ(t.bad, 0);
  EXPECT_GT(t.old_kept, 0);
  EXPECT_GT(t.new_in_place, 0);
}
