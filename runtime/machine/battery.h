// Battery RAM file and save folder. The cartridge's battery RAM lives in
// folder/"save.srm" with one backup generation (folder/"save.srm.bak").
// A save writes a temporary file through the platform's durable writer,
// then publishes a copy of the old file to the backup through the same
// writer and renames the new one into place: save.srm is never moved away,
// so a failure or a kill at any step leaves a whole save there. Folder
// creation and renames go through the platform's file operations
// (platform/file_write.h), which tests replace.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/file_write.h"

// Folder (default "saves", at most 95 characters, no trailing separators).
void saves_set_dir(const char *path);
// The folder of a netplay guest's session ("saves/netplay"), set as
// saves_set_dir sets one: its battery save and backup are then the netplay
// folder's files, kept apart from the personal folder's (neither writer
// writes over the other's, PlatFileRule::kept_netplay_battery()), until
// saves_set_dir gives the personal folder again.
void saves_set_netplay_dir(const char *path);
const char *saves_get_dir(void);
// Creates "saves" first when the folder lies inside it, then the folder;
// 0 when created, non-zero otherwise (for instance when it exists).
int saves_mkdir(void);
// Save stem and title of the host (either may be null), used for slot names
// and the legacy migration.
void saves_set_host_names(const char *stem, const char *title);
void save_slot_path(int n, char *buffer, size_t size);

// The battery save of `folder` and the names around it: every reader,
// writer and line of the program names them so.
struct BatteryFiles {
  char save[PLAT_PATH_CAP];  // folder/save.srm
  // The file the links at `save` lead to; `save` itself when no link stands
  // there or its links cannot be followed.
  char target[PLAT_PATH_CAP];
  char backup[PLAT_PATH_CAP + 8];         // save + ".bak"
  char target_backup[PLAT_PATH_CAP + 8];  // target + ".bak" when a link stands at `save`, else ""
};
void sram_files(const char *folder, BatteryFiles *out);
// The older layout's battery file of a host with a title: "saves/<title>.srm"
// (cut to SRAM_LEGACY_CAP - 1 characters), read only by the migration.
// False, "" in `out`, without a title or for one that would name another
// folder.
enum { SRAM_LEGACY_CAP = 64 };
bool sram_legacy_file(const char *title, char out[SRAM_LEGACY_CAP]);

// The line of a "[Save] Warning" that `path` is written whole but its folder
// could not be flushed (`err`, EIO when 0), so the rename may not last
// through a power loss.
void saves_warn_folder_unflushed(const char *path, int err);

// The longest battery file read (a save.srm, its backup, a legacy file):
// anything longer is no battery image and is treated as a file that
// cannot be read.
enum : uint32_t { SRAM_FILE_MAX = 16u * 1024 * 1024 };

enum {
  SRAM_SHORT = -1,       // only a short file was found (its bytes are kept)
  SRAM_UNREADABLE = -2,  // save.srm, or the backup needed in its place, could not be read: neither is replaced
};
// Loads the machine's battery RAM from save.srm, or from the backup when
// save.srm gives no whole image (missing, short, or refused for any reason:
// unreadable, a device, a pipe, the run's own log); the backup is the one
// beside the file a linked save.srm names, or beside save.srm's own name
// when what it leads to is no file the save would replace. 0 when a whole image was loaded
// or there is nothing to load (a file longer than the battery RAM gives its
// first bytes, said in one line); SRAM_SHORT; SRAM_UNREADABLE when save.srm
// could not be read, or the backup the load needed is a file that could
// not be read (said on standard error; every later save of this save.srm
// is refused, so it and its backup stay as they are).
int sram_load(void);
// How many bytes the last sram_load put into the battery RAM from a file
// cut short (0 when nothing of it arrived), or -1 when it loaded a whole
// image or found no file to load.
int sram_load_short_bytes(void);
// Where the last sram_load took the battery RAM from: the file that gave
// the bytes (save.srm or its backup; "" when none did, and the battery RAM
// was left as it was) and how many bytes of it went in.
struct SramLoadSource {
  char file[PLAT_PATH_CAP + 8];
  uint32_t bytes;
};
const SramLoadSource *sram_load_source(void);
// Writes the battery RAM; 0 on success (or nothing to save), -1 on failure
// with the previous files left in place (a save folder that cannot be made
// is named), SRAM_UNREADABLE when the save.srm there could not be read
// (nothing written). A save.srm that did not read whole becomes the backup
// only when there is none yet; otherwise it is just replaced. So is a
// whole one when the backup is a file that cannot be read (said in one
// line): that backup is never replaced. The backup holds the previous
// save.srm whole, however long it was (up to SRAM_FILE_MAX); a backup name
// that leads back to save.srm's own name keeps no backup (said in one line).
int sram_save(void);
// The same for a save that follows one this process made into the same
// folder (a netplay guest's stop, after the host's battery RAM was saved as
// it arrived): while save.srm is still the very file that save wrote, it is
// replaced without becoming the backup, so the backup keeps what stood
// there before this process wrote (an earlier match's copy). Otherwise as
// sram_save.
int sram_save_replacing_own(void);
// What the last save that wrote found at save.srm when another program had
// written the file there since this run's load read it (or made one where
// the load found none), and what the rotation did with that file; or that
// another program had removed the file this run read (or last wrote), so
// that nothing stood there.
enum {
  SRAM_STOOD_AS_READ = 0,
  SRAM_WRITTEN_SINCE = 1,
  SRAM_MADE_SINCE = 2,
  SRAM_REMOVED_SINCE_READ = 3,
  SRAM_REMOVED_SINCE_WRITTEN = 4,
};
struct SramSaveOutcome {
  char save[PLAT_PATH_CAP];            // the save.srm written
  int stood;                           // SRAM_STOOD_AS_READ: the file the load read, one this run wrote, or none
  char kept_as[PLAT_PATH_CAP + 8];     // the backup that file is kept as, "" when it is not
  char lost_why[PLAT_PATH_CAP + 256];  // why it is not
};
const SramSaveOutcome *sram_save_outcome(void);
// The battery line of a save that wrote: "[Save] Battery RAM saved to F",
// and, when the save.srm there had been written by another program since
// this run read it, what became of that file; when another program had
// removed it, that it had.
void sram_say_saved(void);
void sram_migrate_legacy(const char *title);
// Removes what a crashed writer left of save.srm and of its backup
// (temporary files of a process that no longer runs), in the folder and
// beside the file either names when it is a link, saying each; returns how
// many.
int saves_sweep_stale_temps(void);
