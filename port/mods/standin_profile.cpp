// Stand-in for the stadium profile reader until the stadium profile
// component joins the port library: a pack's "stadium_profile" must still be
// an object (anything else fails the pack with "expected an object"), its
// keys are skipped and the profile stays empty. Whoever brings the real
// reader and its checks deletes this file.
#include <cstring>

#include "port/mods/json_reader.h"
#include "port/mods/stadium_profile.h"

bool stadium_profile_read(JsonCursor *c, StadiumProfile *profile) {
  memset(profile, 0, sizeof *profile);
  return json_read_object(c, nullptr, nullptr);
}
