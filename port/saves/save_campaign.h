// Campaign autosaves: while a cup or series campaign runs, the whole game is
// saved at every new checkpoint into a folder of its own per data set,
// "<save base>/campaigns/<identity hex>/", as three envelopes of kind 1:
// campaign.sav (newest), campaign.1.sav and campaign.2.sav (backups of
// earlier generations). A publication holds campaign.sav.lock (an exclusive
// flock) and replaces the files atomically, backups first, so a crash at
// any point leaves each file old or new and complete. Continuing loads the
// newest file that works.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/saves/save_envelope.h"

constexpr size_t CAMPAIGN_FOLDER_MAX = 1984;
constexpr int CAMPAIGN_FILES = 3;

// The file names in a campaign folder, newest first, ended by a null.
extern const char *const campaign_file_names[CAMPAIGN_FILES + 1];

// One readable, valid autosave: its envelope image (caller frees), its
// generation and which file it came from (0 campaign.sav, 1 and 2 backups).
struct CampaignCandidate {
  uint8_t *bytes;
  size_t size;
  uint64_t generation;
  int file;
};

// The first generation file that stands there as a regular file (or a link
// to one) and could not be opened or read: its number (-1 when none), the
// system's error and the save message of the failed read.
struct CampaignUnreadable {
  int file;
  int err;
  char message[SAVE_MESSAGE_CAP];
};

// The three file names; creates the campaign folder when asked to.
bool campaign_paths(char paths[CAMPAIGN_FILES][SAVE_PATH_CAP], bool create_folder);
// The campaign folder of the data in play, without creating it; false
// (out empty) when no save base can be named.
bool campaign_folder(char out[SAVE_PATH_CAP]);
// The valid kind-1 files, largest generation first (the lower file number
// first among equals); returns their count. Files that are missing or fail
// are skipped; `unreadable` (may be null) names the first one that could
// not be read at all.
int campaign_read_generations(char paths[CAMPAIGN_FILES][SAVE_PATH_CAP], CampaignCandidate out[CAMPAIGN_FILES],
                              CampaignUnreadable *unreadable = nullptr);
void campaign_free_candidates(CampaignCandidate *list, int count);

// Saves the running game as the next generation under `label`. A success
// empties the save message, or leaves the warning that the folder could not
// be flushed to the disk; a failure prints one line on standard error,
// "[Save] <save message> for '<campaign.sav>'" (the lock's "Save skipped"
// line when another instance holds the folder). A generation file that
// could not be read is never replaced: nothing is published, and the line
// names that file and the reason.
bool campaign_autosave_publish(const char *label);
// Loads the newest autosave that works ("Recovered previous autosave" in
// the save message when that was not campaign.sav as the newest).
bool campaign_continue(void);
// "<label> (<local time>)" of the newest valid autosave.
bool campaign_save_info(char *text, size_t capacity);
