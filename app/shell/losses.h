// What the end of a run lost: the kinds of loss that give exit code 1, each
// named once with it in one "[Shutdown] Exit code 1: ..." line, in the order
// of one table. The shutdown and a fatal end both note what they lost and
// give the lines from that table. And the outputs asked for at frames the
// run never reached, said at the end.
#pragma once
#include <cstdint>

// The kinds of loss. A new kind is one value here and one row in the table
// of app/shell/losses.cpp (its line, and its place among the lines); the
// step of the end that loses it calls run_loss_note.
enum RunLoss : uint8_t {
  RUN_LOSS_BATTERY,   // the battery RAM was not saved
  RUN_LOSS_SETTINGS,  // the settings were not saved
  RUN_LOSS_OUTPUT,    // an output the command line asked for was not written
  // An output asked for at frames the run never reached, at a frame-limit
  // end (another end keeps its own exit code: the line alone says it).
  RUN_LOSS_FRAMES_NOT_REACHED,
  RUN_LOSS_TILES,     // tile pictures of the tile dump never written (counted)
  RUN_LOSS_TRACES,    // a trace or log the environment named lost bytes
  RUN_LOSS_MANIFEST,  // the coverage manifest ORVIK_TIER2_MANIFEST names was not written
  RUN_LOSS_KINDS
};

// Notes that the end lost `kind`; a counted kind keeps the largest `count`
// noted, with `at_least` when that count is only the least that was lost.
// Noting a kind again changes nothing else.
void run_loss_note(RunLoss kind, int32_t count = 1, bool at_least = false);
// Gives the line of each kind noted, in the table's order (kinds that share
// a line give it once); true when there was any: the exit code is then 1.
bool run_loss_say(void);

// Once the main loop has run (a later call does nothing): says, in one line
// each, the outputs asked for at frames the run ended before (`--dump-frames
// A:B` past the last frame run, `--dump-tiles-from N`, `--save-state N`
// that the start did not already name), with what was asked and the frames
// run; at a frame-limit end each is a loss (RUN_LOSS_FRAMES_NOT_REACHED).
void run_note_frames_not_reached(void);
