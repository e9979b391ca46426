// Reader and checks of a pack's stadium profile. Only the pitch length may
// differ from the base layout's: the width and the camera envelope are the
// layout's own, because the game's scenery maps are drawn for exactly those.
#include "port/mods/stadium_profile.h"

#include <cstring>

#include "port/mods/json_reader.h"

// Indexed by base_layout, with columns in the order of the StadiumTemplate fields: layout 0 allows
// a length up to 1792, has width 576 and a camera from y 96 to 672. Each full length is a multiple
// of 32, so it passes the step check itself. The scenery loader and the re-layout use the same
// rows.
const StadiumTemplate kStadiumTemplates[8] = {
    {1792, 576, 96, 672, 256, 2368, 2000}, {1856, 640, 96, 704, 192, 2464, 2000},
    {1984, 704, 64, 736, 192, 2688, 2304}, {2048, 640, 64, 736, 192, 2688, 2304},
    {1920, 640, 96, 704, 192, 2560, 2304}, {1920, 576, 128, 640, 192, 2464, 2000},
    {1792, 704, 64, 736, 192, 2464, 2000}, {2176, 704, 64, 704, 192, 2880, 2368},
};

namespace {

// One bit per key, collected in StadiumProfile::given. Nine flags don't fit a byte, hence the
// 16-bit type.
enum : uint16_t {
  kGivenVersion = 1,
  kGivenBase = 2,
  kGivenLength = 4,
  kGivenWidth = 8,
  kGivenMinY = 16,
  kGivenMaxY = 32,
  kGivenLeftShear = 64,
  kGivenMaxX = 128,
  kGivenRightShear = 256,
};

// A plain decimal JSON integer of 0..65535.
bool read_profile_u16(JsonCursor *c, uint16_t *out) {
  static const JsonU16Messages kMessages = {"stadium profile requires an unsigned integer",
                                            "stadium profile integer exceeds 65535",
                                            "stadium profile requires a JSON integer"};
  return json_read_u16(c, out, kMessages);
}

}  // namespace

bool stadium_camera_read_key(JsonCursor *c, const char *key, void *record) {
  StadiumProfile *p = (StadiumProfile *)record;
  // Ties each key to its flag and its destination, so a new camera bound needs one row here and
  // one in stadium_profile_validate.
  struct Field {
    const char *key;
    uint16_t bit;
    uint16_t *slot;
  } fields[] = {
      {"min_y", kGivenMinY, &p->min_y},
      {"max_y", kGivenMaxY, &p->max_y},
      {"left_shear_anchor", kGivenLeftShear, &p->left_shear_anchor},
      {"max_x_cap", kGivenMaxX, &p->max_x_cap},
      {"right_shear_anchor", kGivenRightShear, &p->right_shear_anchor},
  };
  for (const Field &f : fields) {
    if (strcmp(key, f.key) != 0) continue;
    p->given |= f.bit;
    return read_profile_u16(c, f.slot);
  }
  // Stricter than the geometry and profile readers, which skip keys they don't know.
  return json_fail(c, "unknown stadium camera field");
}

bool stadium_geometry_read_key(JsonCursor *c, const char *key, void *record) {
  StadiumProfile *p = (StadiumProfile *)record;
  if (!strcmp(key, "length_units")) {
    p->given |= kGivenLength;
    return read_profile_u16(c, &p->length_units);
  }
  if (!strcmp(key, "width_units")) {
    p->given |= kGivenWidth;
    return read_profile_u16(c, &p->width_units);
  }
  // The camera object writes into the same record and the same flag word, so validation sees all
  // three levels together.
  if (!strcmp(key, "camera")) return json_read_object(c, stadium_camera_read_key, p);
  return json_skip_value(c);
}

bool stadium_profile_read_key(JsonCursor *c, const char *key, void *record) {
  StadiumProfile *p = (StadiumProfile *)record;
  if (!strcmp(key, "version")) {
    p->given |= kGivenVersion;
    return read_profile_u16(c, &p->version);
  }
  if (!strcmp(key, "base_layout")) {
    p->given |= kGivenBase;
    return read_profile_u16(c, &p->base_layout);
  }
  if (!strcmp(key, "geometry")) return json_read_object(c, stadium_geometry_read_key, p);
  if (!strcmp(key, "artwork")) {
    // Read into a larger buffer so an over-long path is seen, not cut.
    char path[sizeof p->artwork + 1];
    if (!json_read_string(c, path, sizeof path)) return false;
    size_t len = strlen(path);
    // An empty path is refused because the registry takes an empty artwork field to mean that
    // there is no scenery file.
    if (len < 1 || len > sizeof p->artwork - 1)
      return json_fail(c, "stadium artwork path must contain 1..255 characters");
    memcpy(p->artwork, path, len + 1);
    return true;
  }
  return json_skip_value(c);
}

bool stadium_profile_validate(JsonCursor *c, StadiumProfile *p) {
  const uint16_t needed = kGivenVersion | kGivenBase | kGivenLength | kGivenWidth;
  // The layout number must be known to be at most 7 before it indexes the template table below.
  if ((p->given & needed) != needed || p->version != 1 || p->base_layout > 7)
    return json_fail(c, "stadium profile requires version 1, base 0..7 and geometry");
  const StadiumTemplate &t = kStadiumTemplates[p->base_layout];
  // Under layout 0, 1536 and 1568 pass, 1550 fails the step of 32 and 1824 exceeds the maximum of
  // 1792.
  if (p->length_units < 1536 || p->length_units % 32 != 0 || p->length_units > t.max_length ||
      p->width_units != t.width)
    return json_fail(c, "stadium geometry is outside the verified template envelope");
  struct Camera {
    uint16_t bit;
    uint16_t *slot;
    uint16_t value;
  } camera[] = {
      {kGivenMinY, &p->min_y, t.min_y},
      {kGivenMaxY, &p->max_y, t.max_y},
      {kGivenLeftShear, &p->left_shear_anchor, t.left_shear_anchor},
      {kGivenMaxX, &p->max_x_cap, t.max_x_cap},
      {kGivenRightShear, &p->right_shear_anchor, t.right_shear_anchor},
  };
  // A bound that was written must equal the layout's own, and one left out is filled in. The flag
  // separates the two cases, so a written 0 is refused and not treated as absent.
  for (const Camera &f : camera) {
    if ((p->given & f.bit) && *f.slot != f.value)
      return json_fail(c, "custom camera bounds require verified map coverage");
    *f.slot = f.value;
  }
  // With the flags cleared, a profile that spells out its camera and one that omits it hold the
  // same values, and the registry's byte comparison finds no difference between them.
  p->given = 0;
  return true;
}

bool stadium_profile_read(JsonCursor *c, StadiumProfile *profile) {
  // Clears the flags of any earlier read and the bytes behind the artwork string, which the
  // registry compares along with the rest.
  memset(profile, 0, sizeof *profile);
  if (!json_read_object(c, stadium_profile_read_key, profile)) return false;
  return stadium_profile_validate(c, profile);
}
