// The favourite match: one exhibition set-up snapshot kept on disk as
// "<save folder>/matches/favorite.sav" (an envelope of kind 0, generation 1),
// published under the lock file "favorite.sav.lock".
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/saves/save_envelope.h"

constexpr size_t FAVORITE_FOLDER_MAX = 1984;

// The file name in the matches folder ("favorite.sav"), as a list ended by
// a null for the start-up sweep of temporary files.
extern const char *const favorite_file_names[];

// Forms the file path, creating the matches folder when asked to.
bool favorite_path(char out[SAVE_PATH_CAP], bool create_folder);
// Publishes the payload as the favourite ("Favorite match" without a label).
bool favorite_save(const uint8_t *payload, size_t size, const char *label);
// The payload of a valid favourite in a new buffer that the caller frees.
bool favorite_load(uint8_t **out_payload, size_t *out_size);
// "<label> (<local time>)" for a valid favourite; else the save message.
bool favorite_info_text(char *text, size_t capacity);
