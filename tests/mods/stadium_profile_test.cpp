// Stadium profiles: the reader's checks, the slot registry built from the
// enabled packs, and the digest bytes that enter the save identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mods_fixture.h"
#include "port/mods/json_reader.h"
#include "port/mods/stadium_profile.h"
#include "port/mods/stadium_registry.h"
#include "runtime/core/sha256.h"

namespace {

// Reads a profile object; the error text (empty on success).
std::string read_profile(const std::string &text, StadiumProfile *out) {
  // A fresh cursor is used for each call, so an error from one text can't carry over into the
  // next.
  JsonCursor c;
  json_cursor_init(&c, text.c_str());
  bool ok = stadium_profile_read(&c, out);
  // Checks on every call that the return value and the cursor's error agree: success leaves the
  // error null, failure sets it. Callers can therefore compare the returned text alone.
  EXPECT_EQ(ok, c.error == nullptr) << text;
  return c.error ? c.error : "";
}

// The extra text goes directly after the width value, inside the geometry object, so it has to
// begin with its own comma, as in `, "camera": {...}`.
std::string geometry(int base, int length, int width, const std::string &extra = "") {
  return R"({"version": 1, "base_layout": )" + std::to_string(base) + R"(, "geometry": {"length_units": )" +
         std::to_string(length) + R"(, "width_units": )" + std::to_string(width) + extra + "}}";
}

// With no camera object the six camera values come from the template of base layout 0, and given
// stays 0.
TEST(StadiumProfileRead, MinimalProfileTakesTheTemplateCamera) {
  StadiumProfile p;
  ASSERT_EQ(read_profile(geometry(0, 1536, 576), &p), "");
  EXPECT_EQ(p.version, 1);
  EXPECT_EQ(p.length_units, 1536);
  EXPECT_EQ(p.min_y, 96);
  EXPECT_EQ(p.max_y, 672);
  EXPECT_EQ(p.left_shear_anchor, 256);
  EXPECT_EQ(p.max_x_cap, 2368);
  EXPECT_EQ(p.right_shear_anchor, 2000);
  EXPECT_EQ(p.given, 0);
  EXPECT_EQ(p.artwork[0], '\0');
}

// Errors are compared word for word. A broken value is reported before missing fields are:
// `{"version": 1e0}` also lacks a base and a geometry, yet the integer error is expected. For base
// 0, length 1537 lies between the accepted 1536 and 1792 but is still refused, so the two ends of
// the range are not the only check. An unknown key is skipped in the profile and in geometry, but
// is an error inside camera.
TEST(StadiumProfileRead, TableOfCases) {
  const char *envelope = "stadium geometry is outside the verified template envelope";
  const char *camera = "custom camera bounds require verified map coverage";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {geometry(0, 1792, 576), ""},
      {geometry(7, 2176, 704), ""},
      {geometry(0, 1535, 576), envelope},
      {geometry(0, 1537, 576), envelope},
      {geometry(0, 1792 + 32, 576), envelope},
      {geometry(0, 1536, 577), envelope},
      {geometry(0, 1536, 575), envelope},
      {geometry(2, 1600, 704, R"(, "camera": {"min_y": 64, "max_x_cap": 2688})"), ""},
      {geometry(2, 1600, 704, R"(, "camera": {"min_y": 65})"), camera},
      {geometry(2, 1600, 704, R"(, "camera": {"zoom": 1})"), "unknown stadium camera field"},
      {geometry(2, 1600, 704, R"(, "extra": [1, 2])"), ""},
      {R"({"version": 1.0, "base_layout": 0})", "stadium profile requires a JSON integer"},
      {R"({"version": 1e0})", "stadium profile requires a JSON integer"},
      {R"({"version": 1, "base_layout": 01})", "stadium profile requires a JSON integer"},
      {R"({"base_layout": -1})", "stadium profile requires an unsigned integer"},
      {R"({"base_layout": 70000})", "stadium profile integer exceeds 65535"},
      {R"({"version": 1, "base_layout": 0, "other": {"x": "y"}})",
       "stadium profile requires version 1, base 0..7 and geometry"},
      {R"({"version": 2, "base_layout": 0, "geometry": {"length_units": 1536, "width_units": 576}})",
       "stadium profile requires version 1, base 0..7 and geometry"},
      {R"({"version": 1, "base_layout": 8, "geometry": {"length_units": 1536, "width_units": 576}})",
       "stadium profile requires version 1, base 0..7 and geometry"},
      {R"({"artwork": "", "version": 1})", "stadium artwork path must contain 1..255 characters"},
      {R"({"artwork": ")" + std::string(256, 'a') + "\"}", "stadium artwork path must contain 1..255 characters"},
      {"[1]", "expected an object"},
  };
  for (const Case &k : cases) {
    StadiumProfile p;
    EXPECT_EQ(read_profile(k.text, &p), k.error) << k.text;
  }
  // The longest accepted path: 255 characters pass here, while the table above has 256 refused.
  // The length check shows that the path is stored without being cut.
  StadiumProfile p;
  ASSERT_EQ(read_profile(R"({"artwork": ")" + std::string(255, 'a') + R"(", "version": 1, "base_layout": 0,
      "geometry": {"length_units": 1536, "width_units": 576}})",
                         &p),
            "");
  EXPECT_EQ(strlen(p.artwork), 255u);
}

// The name becomes P followed by n, and has to match an entry in the enabled list handed to
// load_packs, such as "P0|P1". The stadiums text is a list of records already joined by commas.
std::string pack(int n, const std::string &stadiums) {
  return R"({"name": "P)" + std::to_string(n) + R"(", "stadiums": [)" + stadiums + "]}";
}
// Fixed to base layout 0 and its width of 576, so callers must pass a length that base accepts,
// such as 1536, 1600 or 1792.
std::string profiled(int id, int length) {
  return R"({"stadium_id": )" + std::to_string(id) + R"(, "stadium_profile": )" + geometry(0, length, 576) + "}";
}

class StadiumRegistryTest : public ModsTest {};

// Every test runs against the one process-wide registry, so each one states
// the packs it expects and compares generations relatively.
TEST_F(StadiumRegistryTest, LaterPackDecidesAndDigestCoversProfiledSlots) {
  // Each slot covers one case: 3 is only in the first pack, 5 is in both with different lengths, 9
  // gets a record without a profile from the later pack, and 40 is no valid slot.
  dir = load_packs({{"a.json", pack(0, profiled(3, 1600) + "," + profiled(5, 1536) + "," + profiled(9, 1536) + "," +
                                           profiled(40, 1536))},
                    {"b.json", pack(1, profiled(5, 1792) + R"(, {"stadium_id": 9, "name": "plain"})")}},
                   "P0|P1");
  const uint32_t before = stadium_generation();
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_TRUE(stadium_any_profile());
  ASSERT_NE(stadium_profile_for(3), nullptr);
  EXPECT_EQ(stadium_profile_for(3)->length_units, 1600);
  ASSERT_NE(stadium_profile_for(5), nullptr);
  EXPECT_EQ(stadium_profile_for(5)->length_units, 1792);
  // The later record for slot 9 has no profile, and it clears the earlier pack's profile instead
  // of letting it show through.
  EXPECT_EQ(stadium_profile_for(9), nullptr);
  // Ids outside the slots, on either side, give null. The record for 40 did not make the rebuild
  // fail either.
  EXPECT_EQ(stadium_profile_for(32), nullptr);
  EXPECT_EQ(stadium_profile_for(-1), nullptr);
  const uint32_t after = stadium_generation();
  EXPECT_NE(after, before);

  // The digest input: tag, then 19 bytes for slot 3 and 19 for slot 5.
  std::vector<uint8_t> input = {'B', 'R', 'S', 'T', 'P', 'R', 'F', 1};
  // A record is the slot byte followed by nine 16-bit words, low byte first: version, base,
  // length, width and the six camera values less the one not stored twice.
  for (auto [slot, length] : {std::pair{3, 1600}, std::pair{5, 1792}}) {
    input.push_back((uint8_t)slot);
    for (int w : {1, 0, length, 576, 96, 672, 256, 2368, 2000}) {
      input.push_back((uint8_t)w);
      input.push_back((uint8_t)(w >> 8));
    }
  }
  // 8 tag bytes plus 2 * 19 record bytes.
  ASSERT_EQ(input.size(), 46u);
  uint8_t want[32], got[32];
  sha256(input.data(), input.size(), want);
  stadium_profiles_digest(got);
  EXPECT_EQ(0, memcmp(want, got, 32));

  // The same packs again: nothing changes.
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_EQ(stadium_generation(), after);

  // No profiles: empty slots, generation raised, digest of the tag alone.
  mod_loader_reset();
  // Resetting the loader only removes the packs; the rebuild is what empties the slots and raises
  // the generation, here by exactly one.
  ASSERT_TRUE(stadium_rebuild_profiles());
  EXPECT_FALSE(stadium_any_profile());
  EXPECT_EQ(stadium_generation(), after + 1);
  // The first 8 bytes of the input are the tag, so the same buffer serves for the empty registry.
  sha256(input.data(), 8, want);
  stadium_profiles_digest(got);
  EXPECT_EQ(0, memcmp(want, got, 32));
}

// The digest bytes for a table of registries: slot order, not file order,
// and each layout's own camera envelope in the input.
TEST_F(StadiumRegistryTest, DigestBytesForATableOfRegistries) {
  struct Slot {
    int id, base, length;
  };
  const std::vector<std::vector<Slot>> registries = {
      {{0, 0, 1536}},
      {{31, 7, 2176}},
      {{9, 2, 1984}, {1, 5, 1600}},
      {{2, 3, 2048}, {3, 3, 1536}, {30, 6, 1792}},
  };
  for (const auto &slots : registries) {
    std::string records;
    // Records are written in the order listed, so the third registry puts slot 9 in the file
    // before slot 1.
    for (const Slot &s : slots) {
      // The width comes from the base's own template, which keeps each geometry acceptable.
      const StadiumTemplate &t = kStadiumTemplates[s.base];
      records += std::string(records.empty() ? "" : ",") + R"({"stadium_id": )" + std::to_string(s.id) +
                 R"(, "stadium_profile": )" + geometry(s.base, s.length, t.width) + "}";
    }
    // The previous round's packs and folder must go before new ones load; in the first round dir
    // is still empty.
    mod_loader_reset();
    if (!dir.empty()) remove_mods_dir(dir);
    dir = load_packs({{"a.json", pack(0, records)}}, "P0");
    ASSERT_TRUE(stadium_rebuild_profiles());
    std::vector<Slot> ordered = slots;
    // Sorts a copy by id, because the digest takes slots in ascending order whatever the file
    // says.
    std::sort(ordered.begin(), ordered.end(), [](const Slot &a, const Slot &b) { return a.id < b.id; });
    std::vector<uint8_t> input = {'B', 'R', 'S', 'T', 'P', 'R', 'F', 1};
    for (const Slot &s : ordered) {
      const StadiumTemplate &t = kStadiumTemplates[s.base];
      input.push_back((uint8_t)s.id);
      // The casts give all elements one type, without which the loop could not deduce the type of
      // the braced list.
      for (int w : {1, s.base, s.length, (int)t.width, (int)t.min_y, (int)t.max_y, (int)t.left_shear_anchor,
                    (int)t.max_x_cap, (int)t.right_shear_anchor}) {
        input.push_back((uint8_t)w);
        input.push_back((uint8_t)(w >> 8));
      }
    }
    // Three slots, for example, give 8 + 19 * 3 = 65 bytes.
    ASSERT_EQ(input.size(), 8 + 19 * slots.size());
    uint8_t want[32], got[32];
    sha256(input.data(), input.size(), want);
    stadium_profiles_digest(got);
    EXPECT_EQ(0, memcmp(want, got, 32)) << slots.size() << " slots from id " << slots[0].id;
  }
}

// A failed rebuild must change nothing: the slots of the last good one stay, even though their
// pack is no longer loaded.
TEST_F(StadiumRegistryTest, ArtworkOutsideThePackFolderFailsAndKeepsTheSlots) {
  dir = load_packs({{"a.json", pack(0, profiled(2, 1536))}}, "P0");
  ASSERT_TRUE(stadium_rebuild_profiles());
  const uint32_t generation = stadium_generation();
  mod_loader_reset();
  remove_mods_dir(dir);
  // Version, base and geometry are all acceptable, which leaves the path that climbs out of the
  // folder as the reason for failure.
  std::string bad = R"({"stadium_id": 4, "stadium_profile": {"artwork": "../x.json", "version": 1, "base_layout": 0,
      "geometry": {"length_units": 1536, "width_units": 576}}})";
  dir = load_packs({{"a.json", pack(0, bad)}}, "P0");
  // Keeps whatever the failing rebuild prints out of the test output; the text itself is not
  // checked.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(stadium_rebuild_profiles());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(stadium_generation(), generation);
  // Slot 2 survives from the first rebuild, and slot 4 from the refused pack never appears.
  EXPECT_NE(stadium_profile_for(2), nullptr);
  EXPECT_EQ(stadium_profile_for(4), nullptr);
}

}  // namespace
