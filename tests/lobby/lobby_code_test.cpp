// The invite code: its form, the typed text, the region from the time zone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "net/lobby/lobby.h"
#include "net/lobby/secure_random.h"
#include "net/lobby/signalling.h"
#include "net/lobby/time_zone.h"
#include "platform/platform.h"
#include "tests/support/mqtt_broker.h"

#if defined(BRELVAR_HAVE_ICU)
#include <unicode/ucal.h>
#endif

namespace {

// The pattern must cover the whole code, since regex_match takes no partial match, so a stray
// character or a seventh digit fails. The word list is spelled out here: a word added to the
// generator needs adding here too, or the test fails only in the runs that happen to draw it.
TEST(InviteCode, RegionWordSixDigits) {
  const std::regex form(
      "EU-(TIGER|EAGLE|LION|FALCON|COMET|ROCKET|THUNDER|STORM|GOAL|STRIKER|KEEPER|CORNER|VOLLEY|HEADER|TACKLE|"
      "DRIBBLE|GOLD|SILVER|BLAZE|FROST|SHADOW|VIPER|COBRA|PANTHER|WOLF|BEAR|SHARK|HAWK|RAVEN|PHOENIX|DRAGON|"
      "TITAN)-[0-9]{6}");
  char first[LOBBY_CODE_CAP] = "";
  bool varied = false;
  for (int i = 0; i < 20; i++) {
    char code[LOBBY_CODE_CAP];
    ASSERT_TRUE(lobby_make_code("EU", code));
    EXPECT_TRUE(std::regex_match(code, form)) << code;
    if (i == 0) strcpy(first, code);
    else if (strcmp(first, code) != 0) varied = true;
  }
  // One code that differs from the first is enough. With 32 words and 1,000,000 numbers, twenty
  // even draws that all agree are out of the question, so a failure here means the draw is stuck.
  EXPECT_TRUE(varied);
}

// Spaces go from the middle as well as the ends, and lower case becomes upper. The two UTF-8 bytes
// C3 A9 are dropped, not turned into a letter, so only U-GOAL is left of that entry. Sixty letters
// are cut to 39.
TEST(InviteCode, TypedTextIsCleaned) {
  const struct {
    std::string typed, code;
  } cases[] = {
      {"  abc-def 12  ", "ABC-DEF12"}, {"eu-goal-123456", "EU-GOAL-123456"},         {"ab-12", "AB-12"},
      {"\xC3\xA9u-goal!?", "U-GOAL"},  {std::string(60, 'x'), std::string(39, 'X')},
  };
  for (const auto &c : cases) {
    char out[LOBBY_CODE_CAP];
    // The returned length is that of the cleaned text: 9 for "  abc-def 12  ", not the 14
    // characters typed.
    EXPECT_EQ(lobby_clean_code(c.typed.c_str(), out), c.code.size());
    EXPECT_EQ(std::string(out), c.code);
  }
}

// America is split by zone name, not by its prefix: Lima and Sao_Paulo are SA while Denver is NA,
// and the Argentine zones have a third part. Names match by case, so "europe/berlin" falls to
// WORLD just as an empty name does.
TEST(InviteCode, RegionTable) {
  const struct {
    const char *zone, *region;
  } cases[] = {
      {"Europe/Berlin", "EU"},
      {"Africa/Lagos", "AF"},
      {"Asia/Tokyo", "ASIA"},
      {"Australia/Perth", "OCE"},
      {"Pacific/Auckland", "OCE"},
      {"America/Sao_Paulo", "SA"},
      {"America/Argentina/Cordoba", "SA"},
      {"America/Lima", "SA"},
      {"America/Montevideo", "SA"},
      {"America/Denver", "NA"},
      {"US/Eastern", "NA"},
      {"Canada/Pacific", "NA"},
      {"UTC", "WORLD"},
      {"Etc/UTC", "WORLD"},
      {"", "WORLD"},
      {"europe/berlin", "WORLD"},
  };
  for (const auto &c : cases) EXPECT_STREQ(time_zone_region(c.zone), c.region) << c.zone;
}

// TZ belongs to the whole process, so each test's changes to it are undone afterwards, even when
// an ASSERT ends the test early.
class TimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *tz = getenv("TZ");
    // Kept apart from saved_, because an unset TZ and an empty one both leave saved_ empty, yet
    // the first has to be unset again and the second set. The text is copied since a later setenv
    // may invalidate what getenv returned.
    had_ = tz != nullptr;
    if (tz) saved_ = tz;
  }
  void TearDown() override {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
  }
  std::string name() {
    char out[128];
    time_zone_name(out, sizeof out);
    return out;
  }
  bool had_ = false;
  std::string saved_;
};

TEST_F(TimeZone, TzComesFirst) {
  // Three spellings of TZ: with the leading colon, bare, and as an absolute path, of which only
  // the part after zoneinfo/ is the zone's name.
  setenv("TZ", ":Europe/Berlin", 1);
  EXPECT_EQ(name(), "Europe/Berlin");
  setenv("TZ", "America/Denver", 1);
  EXPECT_EQ(name(), "America/Denver");
  setenv("TZ", ":/usr/share/zoneinfo/Asia/Tokyo", 1);
  EXPECT_EQ(name(), "Asia/Tokyo");
}

#if defined(BRELVAR_HAVE_ICU)
// Without TZ, ICU's default zone; when ICU knows none either, the link.
TEST_F(TimeZone, IcuWhenTzIsUnset) {
  unsetenv("TZ");
  // ICU calls do nothing when the status they are given already holds a failure, so it has to
  // start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  const UChar tokyo[] = {'A', 's', 'i', 'a', '/', 'T', 'o', 'k', 'y', 'o', 0};
  ucal_setDefaultTimeZone(tokyo, &status);
  ASSERT_FALSE(U_FAILURE(status));
  EXPECT_EQ(name(), "Asia/Tokyo");
  setenv("TZ", "", 1);  // empty counts as unset
  EXPECT_EQ(name(), "Asia/Tokyo");
  unsetenv("TZ");
  // Etc/Unknown is the name ICU itself uses for a zone it could not determine. It must not come
  // out as a name.
  const UChar unknown[] = {'E', 't', 'c', '/', 'U', 'n', 'k', 'n', 'o', 'w', 'n', 0};
  ucal_setDefaultTimeZone(unknown, &status);
  char link[128] = "";
  // What /etc/localtime is differs between machines, so the expected name is read from it here:
  // the link's zone, or an empty name where there is none.
  const bool has_link = time_zone_from_link("/etc/localtime", link, sizeof link);
  EXPECT_EQ(name(), has_link ? std::string(link) : std::string());
}
#endif

TEST_F(TimeZone, ZoneFromALink) {
  const std::string dir = std::string(BRELVAR_BINARY_DIR) + "/lobby_tz_" + std::to_string(getpid());
  plat_mkdir_p(dir.c_str());
  const std::string link = dir + "/localtime", file = dir + "/plain";
  // symlink() fails if the path exists, and a run that stopped at an ASSERT leaves its link
  // behind; a later process may get the same id.
  unlink(link.c_str());
  // A link can be made whether or not its target exists, so this line does not depend on the
  // machine having zone data.
  ASSERT_EQ(symlink("/usr/share/zoneinfo/America/Argentina/Cordoba", link.c_str()), 0);
  FILE *f = fopen(file.c_str(), "w");
  if (f) fclose(f);
  char out[128];
  ASSERT_TRUE(time_zone_from_link(link.c_str(), out, sizeof out));
  EXPECT_STREQ(out, "America/Argentina/Cordoba");
  EXPECT_STREQ(time_zone_region(out), "SA");
  EXPECT_FALSE(time_zone_from_link(file.c_str(), out, sizeof out));
  EXPECT_FALSE(time_zone_from_link((dir + "/missing").c_str(), out, sizeof out));
  unlink(link.c_str());
  unlink(file.c_str());
  rmdir(dir.c_str());
}

// Without the secure source there is no code: hosting fails before any
// connection is tried.
TEST(Lobby, NoSecureRandomNoCode) {
  plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port()).c_str());
  secure_random_set_source([](void *, size_t) { return false; });
  // EXPECT and not ASSERT: a failure must still reach the next line, or the failing source would
  // stay in place for the tests that follow.
  EXPECT_EQ(lobby_host_start(), 0);
  secure_random_set_source(nullptr);
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), "Could not start online play.");
  EXPECT_STREQ(lobby_invite_code(), "");
  lobby_reset();
}

// The lobby's state is shared by the process, so the idle check at the top relies on earlier tests
// having called lobby_reset. " ab-12 " cleans to AB-12, which is refused as too short, and a
// failed lobby has no match to hand out either.
TEST(Lobby, ShortCodeAndIdleStates) {
  EXPECT_EQ(lobby_poll(), LOBBY_IDLE);
  OnlineMatchRecord m;
  EXPECT_FALSE(lobby_take_match(&m));
  EXPECT_EQ(lobby_join_start(" ab-12 "), 0);
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), "Type the invite code from the host.");
  EXPECT_FALSE(lobby_take_match(&m));
  lobby_reset();
  EXPECT_EQ(lobby_poll(), LOBBY_IDLE);
  EXPECT_STREQ(lobby_status_text(), "");
}

// Only a failure to reach the public brokers gives advice on the internet
// connection: brokers the user named are usually local ones, and a list
// that does not read reached nothing at all.
TEST(Lobby, TheAdviceOnTheInternetFollowsOnlyThePublicBrokers) {
  EXPECT_STREQ(signalling_unreached_text(SIGNALLING_BROKERS_PUBLIC),
               "Could not reach the online matchmaking service. Check your internet connection.");
  EXPECT_STREQ(signalling_unreached_text(SIGNALLING_BROKERS_NAMED),
               "Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.");
  EXPECT_STREQ(signalling_unreached_text(SIGNALLING_BROKERS_NONE),
               "No matchmaking service can be tried: SNES_NET_MQTT_BROKERS is not a list of up to three HOST:PORT "
               "entries.");
  for (int source : {SIGNALLING_BROKERS_NAMED, SIGNALLING_BROKERS_NONE})
    EXPECT_EQ(strstr(signalling_unreached_text(source), "internet"), nullptr) << source;
  // Each fits the lobby's status text whole.
  for (int source : {SIGNALLING_BROKERS_PUBLIC, SIGNALLING_BROKERS_NAMED, SIGNALLING_BROKERS_NONE})
    EXPECT_LT(strlen(signalling_unreached_text(source)), (size_t)LOBBY_STATUS_CAP) << source;
}

// No broker that answers: the lobby says so.
TEST(Lobby, RefusedBroker) {
  const char *named = "Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.";
  plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port()).c_str());
  lobby_join_start("EU-GOAL-123456");
  int state = LOBBY_CONNECTING;
  for (int i = 0; i < 100 && state != LOBBY_FAILED; i++) state = lobby_poll();
  EXPECT_EQ(state, LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), named);
  lobby_reset();
  // Every broker of a list is tried: an IPv6 loopback one (refused, or no
  // IPv6 at all), then the refused port.
  const std::string list =
      "[::1]:" + std::to_string(loopback_refused_port()) + "," + loopback_broker(loopback_refused_port());
  plat_setenv("SNES_NET_MQTT_BROKERS", list.c_str());
  lobby_join_start("EU-GOAL-123456");
  // The poll in the condition does all the work. The limit of 100 keeps a lobby that never fails
  // from hanging the test; the status text below then shows it.
  for (int i = 0; i < 100 && lobby_poll() != LOBBY_FAILED; i++) {
  }
  EXPECT_STREQ(lobby_status_text(), named);
  lobby_reset();
  // A malformed override leaves no broker at all, never the public ones,
  // and the lobby fails at its start, saying why.
  for (const char *bad :
       {"garbage", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:70000", "[::1]1883", "a:1,b:2,c:3,d:4", ":1883"}) {
    // In turn: no port (twice), ports 0 and 70000 outside 1 to 65535, no colon after the bracket,
    // four entries where three are the limit, and no host.
    plat_setenv("SNES_NET_MQTT_BROKERS", bad);
    EXPECT_EQ(lobby_join_start("EU-GOAL-123456"), 0) << bad;
    EXPECT_EQ(lobby_poll(), LOBBY_FAILED) << bad;
    EXPECT_STREQ(lobby_status_text(),
                 "No matchmaking service can be tried: SNES_NET_MQTT_BROKERS is not a list of up to three HOST:PORT "
                 "entries.")
        << bad;
    lobby_reset();
  }
}

}  // namespace
