#include "port/saves/save_campaign.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_write.h"
#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"

const char *const campaign_file_names[CAMPAIGN_FILES + 1] = {"campaign.sav", "campaign.1.sav", "campaign.2.sav",
                                                             nullptr};

// "campaigns/<identity hex>" below the save base; false without a context.
static bool campaign_subfolder(char sub[80]) {
  char hex[65];
  if (!save_identity_hex(hex)) return false;
  snprintf(sub, 80, "campaigns/%s", hex);
  return true;
}

bool campaign_folder(char out[SAVE_PATH_CAP]) {
  out[0] = '\0';
  char sub[80], base[SAVE_PATH_CAP];
  if (!campaign_subfolder(sub) || !save_base_folder(base)) return false;
  const int n = snprintf(out, SAVE_PATH_CAP, "%s/%s", base, sub);
  if (n < 0 || (size_t)n > CAMPAIGN_FOLDER_MAX) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool campaign_paths(char paths[CAMPAIGN_FILES][SAVE_PATH_CAP], bool create_folder) {
  for (int i = 0; i < CAMPAIGN_FILES; i++) paths[i][0] = '\0';
  char sub[80];
  if (!campaign_subfolder(sub)) {
    save_set_message("Save context unavailable");
    return false;
  }
  // The campaigns live only in the chosen or the per-user folder.
  char folder[SAVE_PATH_CAP];
  if (!save_base_subfolder(sub, CAMPAIGN_FOLDER_MAX, folder)) return false;
  // The names come first, so that a folder that cannot be made still
  // leaves the file a failure is reported for.
  for (int i = 0; i < CAMPAIGN_FILES; i++) {
    const int n = snprintf(paths[i], SAVE_PATH_CAP, "%s/%s", folder, campaign_file_names[i]);
    if (n < 0 || (size_t)n >= SAVE_PATH_CAP) {
      for (int k = 0; k < CAMPAIGN_FILES; k++) paths[k][0] = '\0';
      save_set_message("Save path too long");
      return false;
    }
  }
  return !create_folder || make_directories(folder);
}

void campaign_free_candidates(CampaignCandidate *list, int count) {
  for (int i = 0; i < count; i++) {
    free(list[i].bytes);
    list[i].bytes = nullptr;
  }
}

int campaign_read_generations(char paths[CAMPAIGN_FILES][SAVE_PATH_CAP], CampaignCandidate out[CAMPAIGN_FILES],
                              CampaignUnreadable *unreadable) {
  if (unreadable) *unreadable = {-1, 0, ""};
  int count = 0;
  for (int file = 0; file < CAMPAIGN_FILES; file++) {
    uint8_t *bytes = nullptr;
    size_t size = 0;
    int err = 0;
    if (!read_whole_file(paths[file], SAVE_ENVELOPE_FILE_MAX, &bytes, &size, &err)) {
      if (err && unreadable && unreadable->file < 0) {
        *unreadable = {file, err, ""};
        snprintf(unreadable->message, sizeof unreadable->message, "%s", save_message());
      }
      continue;
    }
    if (!envelope_validate(bytes, size) || save_get_u32(bytes + SAVE_OFF_KIND) != SAVE_KIND_CAMPAIGN) {
      free(bytes);
      continue;
    }
    const CampaignCandidate c = {bytes, size, envelope_generation(bytes), file};
    // Stable insertion: largest generation first, file order among equals.
    int at = count;
    while (at > 0 && out[at - 1].generation < c.generation) {
      out[at] = out[at - 1];
      at--;
    }
    out[at] = c;
    count++;
  }
  return count;
}

// Steps 5 to 7 of a publication: the new file is written beside
// campaign.sav and checked, the backups are rotated, and only then does the
// new file replace campaign.sav.
static bool publish_generation(char paths[CAMPAIGN_FILES][SAVE_PATH_CAP], const SaveBuffer *env,
                               const CampaignCandidate *list, int count) {
  PlatFileWriter w;
  if (!save_stage_file(paths[0], env->bytes, env->size, true, &w)) return false;
  bool ok = true;
  if (ok && count > 0) {
    // The two backups never hold one generation twice: the second is the
    // newest earlier file of another generation.
    const CampaignCandidate *second = nullptr;
    for (int i = 1; i < count && !second; i++) {
      if (list[i].generation != list[0].generation) second = &list[i];
    }
    if (second) {
      const SaveBuffer b = {second->bytes, second->size, second->generation};
      ok = publish_file(paths[2], &b);
    }
    if (ok) {
      const SaveBuffer b = {list[0].bytes, list[0].size, list[0].generation};
      ok = publish_file(paths[1], &b);
    }
  }
  if (!ok) {
    plat_writer_abort(&w);
    return false;
  }
  return save_commit_file(&w);
}

// The one log line of an autosave that failed: the reason and the file
// (the campaigns folder while the file has no name).
static void report_autosave_failure(const char *path) {
  char base[SAVE_PATH_CAP], folder[SAVE_PATH_CAP + sizeof "/campaigns"] = "";
  if (!path[0] && save_base_folder(base)) snprintf(folder, sizeof folder, "%s/campaigns", base);
  save_report_failure(path, folder);
}

// The line for a generation that cannot be read: every autosave stops on
// it until it can, so it is said once, and again only when another file or
// another reason stops them, or when they stop again after the generations
// could be read.
static char s_told_unreadable[SAVE_PATH_CAP + 2 * SAVE_MESSAGE_CAP + 2];

static void report_unreadable_generation(const char *path) {
  char now[sizeof s_told_unreadable];
  snprintf(now, sizeof now, "%s\n%s\n%s", path, save_message(), save_message_reason());
  if (strcmp(now, s_told_unreadable) == 0) return;
  snprintf(s_told_unreadable, sizeof s_told_unreadable, "%s", now);
  save_report_failure(path, nullptr, "; autosaves stay off until the file can be read");
}

bool campaign_autosave_publish(const char *label) {
  save_clear_message();
  char paths[CAMPAIGN_FILES][SAVE_PATH_CAP];
  if (!campaign_paths(paths, true)) {
    report_autosave_failure(paths[0]);
    return false;
  }
  bool held = false;
  const int lock = save_lock_acquire(paths[0], &held);
  if (lock < 0) {
    if (!held) report_autosave_failure(paths[0]);
    return false;
  }
  CampaignCandidate list[CAMPAIGN_FILES];
  CampaignUnreadable unreadable;
  const int count = campaign_read_generations(paths, list, &unreadable);
  if (unreadable.file >= 0) {
    // A generation that could not be read may still be whole: nothing is
    // published over it or rotated onto it, and every autosave stops here
    // the same way until the file can be read again.
    campaign_free_candidates(list, count);
    save_lock_release(lock);
    save_set_message_reason(unreadable.message, strerror(unreadable.err));
    report_unreadable_generation(paths[unreadable.file]);
    return false;
  }
  s_told_unreadable[0] = '\0';  // read again: a later stop is news
  bool ok = true;
  uint64_t generation = 1;
  if (count > 0) {
    generation = list[0].generation + 1;
    if (generation == 0) {
      save_set_message("Save generation exhausted");
      ok = false;
    }
  }
  SaveBuffer env = {nullptr, 0, 0};
  if (ok) ok = envelope_from_snapshot(paths[0], label, generation, SAVE_KIND_CAMPAIGN, &env);
  if (ok) {
    // From here a success leaves a text only to warn that a folder could
    // not be flushed (the files are in place).
    save_clear_message();
    ok = publish_generation(paths, &env, list, count);
  }
  free(env.bytes);
  campaign_free_candidates(list, count);
  save_lock_release(lock);
  if (!ok) report_autosave_failure(paths[0]);
  return ok;
}

// Loads one candidate's payload; false leaves "Snapshot restore failed".
static bool load_candidate(const char *path, const CampaignCandidate &c) {
  const uint8_t *payload = c.bytes + SAVE_ENVELOPE_HEADER_SIZE;
  const size_t payload_size = c.size - SAVE_ENVELOPE_HEADER_SIZE;
  if (LoadFromMemoryFn load = save_cb_load_from_memory()) {
    if (load(payload, payload_size)) return true;
    save_set_message("Snapshot restore failed");
    return false;
  }
  LoadFromFileFn load_file = save_cb_load_from_file();
  if (!load_file) {
    save_set_message("Full snapshot backend unavailable");
    return false;
  }
  // The payload goes into a temporary file of its own beside the autosave,
  // which is removed once loaded.
  PlatFileWriter w;
  int r = plat_writer_begin(&w, path, "load", 0600, PlatFileRule::temporary());
  if (r == PLAT_WRITE_OK) r = plat_writer_write(&w, payload, payload_size);
  if (r == PLAT_WRITE_OK) r = plat_writer_finish(&w);
  const bool ok = r == PLAT_WRITE_OK && load_file(w.temp);
  plat_writer_abort(&w);
  if (!ok) save_set_message("Snapshot restore failed");
  return ok;
}

bool campaign_continue(void) {
  save_clear_message();
  char paths[CAMPAIGN_FILES][SAVE_PATH_CAP];
  CampaignCandidate list[CAMPAIGN_FILES];
  int count = 0;
  if (campaign_paths(paths, false)) count = campaign_read_generations(paths, list);
  if (count == 0) {
    save_set_message("No recoverable campaign save");
    return false;
  }
  for (int i = 0; i < count; i++) {
    if (!load_candidate(paths[list[i].file], list[i])) continue;
    if (AfterLoadFn after = save_cb_after_load()) after();
    if (list[i].file != 0 || i != 0) {
      save_set_message("Recovered previous autosave");
    } else {
      save_clear_message();
    }
    campaign_free_candidates(list, count);
    return true;
  }
  campaign_free_candidates(list, count);
  save_set_message("No recoverable campaign save");
  return false;
}

bool campaign_save_info(char *text, size_t capacity) {
  save_clear_message();
  if (!text || capacity == 0) {
    save_set_message("Invalid save information buffer");
    return false;
  }
  char paths[CAMPAIGN_FILES][SAVE_PATH_CAP];
  if (!campaign_paths(paths, false)) {
    snprintf(text, capacity, "%s", save_message());
    return false;
  }
  CampaignCandidate list[CAMPAIGN_FILES];
  const int count = campaign_read_generations(paths, list);
  if (count == 0) {
    save_set_message("No recoverable campaign save");
    snprintf(text, capacity, "%s", save_message());
    return false;
  }
  envelope_describe(list[0].bytes, text, capacity);
  campaign_free_candidates(list, count);
  save_clear_message();
  return true;
}
