// The kinds of loss a run's end names with exit code 1, in one table, and
// the outputs asked for at frames the run never reached.
#include "app/shell/losses.h"

#include <cstdio>
#include <cstring>

#include "app/cmdline/cmdline.h"
#include "app/shell/shell.h"

namespace {

// One kind of loss: the words after "[Shutdown] Exit code 1: ". A counted
// kind's line starts with its count ("at least " before it when the count
// is only the least lost). Kinds whose words are the same give one line.
struct LossRow {
  RunLoss kind;
  const char *words;
  bool counted;
};

constexpr char kOutputWords[] = "an output the command line asked for could not be written.";

// The lines in the order they are given. To add a kind: its value in
// RunLoss (app/shell/losses.h), its row here where its line belongs, and a
// run_loss_note at the step that loses it; a kind that is a failed output of
// the command line takes kOutputWords, so the run names that once.
constexpr LossRow kLossRows[] = {
    {RUN_LOSS_BATTERY, "the battery RAM was not saved.", false},
    {RUN_LOSS_SETTINGS, "the settings were not saved.", false},
    {RUN_LOSS_OUTPUT, kOutputWords, false},
    {RUN_LOSS_FRAMES_NOT_REACHED, kOutputWords, false},
    {RUN_LOSS_TILES, "tile picture(s) of the tile dump were never written.", true},
    {RUN_LOSS_TRACES, "a trace or log the environment named lost bytes.", false},
    {RUN_LOSS_MANIFEST, "the coverage manifest that ORVIK_TIER2_MANIFEST names was not written.", false},
};
constexpr int kRowCount = (int)(sizeof kLossRows / sizeof kLossRows[0]);

// Every kind has exactly one row.
constexpr bool each_kind_once() {
  for (int k = 0; k < RUN_LOSS_KINDS; k++) {
    int rows = 0;
    for (const LossRow &row : kLossRows) rows += row.kind == k;
    if (rows != 1) return false;
  }
  return kRowCount == RUN_LOSS_KINDS;
}
static_assert(each_kind_once(), "every kind of loss needs one row in kLossRows");

struct Lost {
  int32_t count;  // 0: not lost
  bool at_least;
};
Lost g_lost[RUN_LOSS_KINDS];

bool g_frames_said = false;

}  // namespace

void run_loss_note(RunLoss kind, int32_t count, bool at_least) {
  if (kind >= RUN_LOSS_KINDS || count <= 0) return;
  Lost &l = g_lost[kind];
  if (count > l.count) l.count = count;
  l.at_least = l.at_least || at_least;
}

bool run_loss_say(void) {
  bool any = false;
  for (int i = 0; i < kRowCount; i++) {
    const LossRow &row = kLossRows[i];
    const Lost &l = g_lost[row.kind];
    if (l.count <= 0) continue;
    // A line an earlier kind gave is not given again.
    bool said = false;
    for (int j = 0; j < i && !said; j++)
      said = g_lost[kLossRows[j].kind].count > 0 && strcmp(kLossRows[j].words, row.words) == 0;
    any = true;
    if (said) continue;
    if (row.counted)
      printf("[Shutdown] Exit code 1: %s%d %s\n", l.at_least ? "at least " : "", (int)l.count, row.words);
    else printf("[Shutdown] Exit code 1: %s\n", row.words);
  }
  return any;
}

void run_note_frames_not_reached(void) {
  if (g_frames_said || !shell.loop_started) return;
  g_frames_said = true;
  const CmdlineOptions &opt = cmdline_options;
  const uint32_t run = shell.frame_count;    // frames 0 to run - 1 have run
  const char *plural = run == 1 ? "" : "s";  // "after 1 frame", "after 5 frames"
  bool missed = false;
  // --dump-frames counts from 0; a range with only a first frame, or one
  // the command line refused, dumps nothing and is no range asked for.
  const int64_t first = opt.dump_first, last = opt.dump_last;
  if (first >= 0 && last >= first && last >= (int64_t)run) {
    missed = true;
    if (first >= (int64_t)run) {
      if (first == last)
        fprintf(stderr, "[Dump] Frame %lld was asked for; the run ended after %u frame%s, so it was not written\n",
                (long long)first, run, plural);
      else
        fprintf(stderr,
                "[Dump] Frames %lld to %lld were asked for; the run ended after %u frame%s, so none was written\n",
                (long long)first, (long long)last, run, plural);
    } else if (last == (int64_t)run) {
      fprintf(stderr,
              "[Dump] Frames %lld to %lld were asked for; the run ended after %u frame%s, so frame %lld was not "
              "written\n",
              (long long)first, (long long)last, run, plural, (long long)last);
    } else {
      fprintf(stderr,
              "[Dump] Frames %lld to %lld were asked for; the run ended after %u frame%s, so frames %u to %lld were "
              "not written\n",
              (long long)first, (long long)last, run, plural, run, (long long)last);
    }
  }
  // --dump-tiles-from counts from 1: the Nth frame run is frame N.
  if (opt.dump_tiles && opt.dump_tiles_from > 0 && (int64_t)opt.dump_tiles_from > (int64_t)run) {
    missed = true;
    fprintf(stderr, "[HD] Tiles from frame %d on were asked for; the run ended after %u frame%s, so none was dumped\n",
            (int)opt.dump_tiles_from, run, plural);
  }
  // --save-state counts from 1 as well. A frame past the frame limit was
  // named at the start, and is not named again.
  if (opt.save_state >= 1 && !shell.quicksave_tried) {
    missed = true;
    const bool named_at_start = shell.frame_limit > 0 && opt.save_state > shell.frame_limit;
    if (!named_at_start)
      fprintf(stderr,
              "[Save] A quicksave after frame %d was asked for; the run ended after %u frame%s, so none was made\n",
              (int)opt.save_state, run, plural);
  }
  fflush(stderr);
  // Only the end the command line set (its frame limit) fails for it: a
  // stop, a quit, a closed window or the other player's leaving ended the
  // run before the frames came, and keeps the exit code of its end.
  const bool frame_limit_end = shell.frame_limit > 0 && run >= (uint32_t)shell.frame_limit;
  if (missed && frame_limit_end) run_loss_note(RUN_LOSS_FRAMES_NOT_REACHED);
}
