// The 32 stadium profile slots (one per stadium id) built from the enabled
// packs: what the scene hooks, the renderer, the HD stadium sets and the
// save identity consult. Main thread only.
#pragma once
#include <cstdint>

struct StadiumProfile;
struct StadiumScenery;

// Rebuilds the slots from the enabled packs (the pack enabled last decides a
// stadium id). True on success, changed or not; false leaves the slots as
// they were.
bool stadium_rebuild_profiles(void);
bool stadium_any_profile(void);
// Null for an id of 32 or more or a slot without a profile.
const StadiumProfile *stadium_profile_for(int32_t stadium_id);
// The scenery loaded from the profile's artwork file; null for an id of 32
// or more or a slot without one.
const StadiumScenery *stadium_scenery_for(int32_t stadium_id);
// The stadium-local HD tiles of that scenery, in list order: up to
// `capacity` keys and resolved picture paths (valid until the next
// rebuild); the count.
int stadium_scenery_hd(int32_t stadium_id, uint64_t *keys, const char **paths, int capacity);
// Raised by one on every rebuild that changed the slots; 0 at start.
uint32_t stadium_generation(void);
// SHA-256 over an 8-byte tag and, per profiled slot in slot order, the slot
// number and the nine geometry words (little-endian). Part of every save's
// identity while any profile is loaded.
void stadium_profiles_digest(uint8_t out[32]);
