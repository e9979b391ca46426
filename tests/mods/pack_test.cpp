// Pack files in a folder written by the test: loading, the failures and
// their texts, the registry (enable order, the setting text, lookups) and
// the status texts.
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/mods/mods_fixture.h"
#include "tests/support/fifo_rescue.h"

namespace {

// Copies the status line out of its 96-byte buffer into a std::string, so the tests compare the
// text with EXPECT_EQ and not two pointers.
std::string status_line(void) {
  char buf[96];
  mod_status_line(buf, sizeof buf);
  return buf;
}

// The good pack that is put beside refused ones: the tests look for the name Alpha to show that
// loading went on after a failure. Its // line is not standard JSON, so a reader that stopped
// taking comments would break those tests too.
const char *kTeamPack = R"({
  // A comment, as packs may carry
  "name": "Alpha", "author": "a", "version": "1.0", "description": "d",
  "teams": [ { "team_id": 3, "name": "Threes", "plate_name": "THREE",
               "players": [ { "name": "Tim", "position": "G" } ] } ]
})";

// Adds nothing to ModsTest but a suite name of its own; the tests keep the folder they write in
// the inherited dir.
class PackTest : public ModsTest {};

// Feeds one pack with values at and past the limits of its fields. Such values are cut, clamped or
// ignored while reading goes on, and the failure count at the end must still be 0.
TEST_F(PackTest, LoadsTheKeysOfAPack) {
  // The key extra is not one the pack format uses here and holds a nested array, which the reader
  // has to step over whole to reach the teams behind it.
  dir = load_packs({{"a.json", R"({
    "name": "Full", "unlock_bonus_teams": 1, "stadium_count": 12.7, "extra": {"x": [1, 2]},
    "teams": [{
      "team_id": 300, "new_team": true, "name": "A name longer than thirty-one characters",
      "short_name": "ABCD", "tactics": "attacking", "strategy": "defensive",
      "shirt": "#FF8000", "shorts": "ff8000", "socks": "#12345", "stripes": 2, "kit_record": -7,
      "players": [{"name": "P", "position": "DF", "speed": 300, "stamina": -4, "skin_tone": 3}]
    }],
    "stadiums": [{"stadium_id": 128, "name": "S"}, {"stadium_id": -1}, {"stadium_id": 127.9, "pitch_length": 999}]
  })"}},
                   "Full");
  ModPack *p = mod_pack_at(0);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "Full");
  EXPECT_EQ(p->unlock_bonus_teams, 1);
  // The fraction is dropped, not rounded: 12.7 gives 12, as 127.9 gives 127 for the third stadium
  // below.
  EXPECT_EQ(p->stadium_count, 12);
  ASSERT_EQ(p->team_count, 1);
  const ModTeam &t = p->teams[0];
  // 255 doubles as the value for no id: in BrokenPacksAreRefusedAndTheRestLoad the same 300
  // without new_team is dropped with the text that the team has no team_id.
  EXPECT_EQ(t.team_id, 255);  // clamped; kept because it is a new team
  EXPECT_EQ(t.new_team, 1);
  EXPECT_EQ(std::string(t.name), std::string("A name longer than thirty-one characters").substr(0, 31));
  // ABCD keeps its first three characters; like the name above, a text that is too long is cut and
  // not refused.
  EXPECT_STREQ(t.short_name, "ABC");
  // The keys tactics and strategy end in the same field. The pack gives both, and the value of
  // strategy, listed second, is the one left.
  EXPECT_STREQ(t.tactics, "defensive");
  // The parser sets the top byte to 0xFF, with or without the leading #. A colour that was not
  // taken stays 0, so even black, 0xFF000000, can be told from no colour.
  EXPECT_EQ(t.shirt, 0xFFFF8000u);
  EXPECT_EQ(t.shorts, 0xFFFF8000u);
  EXPECT_EQ(t.socks, 0u);  // five digits: ignored, not an error
  EXPECT_EQ(t.stripes, 1);
  // A negative kit record is stored as given. The range is checked only when the patcher uses it,
  // which then refuses the strip.
  EXPECT_EQ(t.kit_record, -7);
  ASSERT_EQ(t.player_count, 1);
  EXPECT_STREQ(t.players[0].position, "DF");
  // Ratings are held to 0..255 here, so 300 becomes 255 and -4 becomes 0; the finer scale of the
  // cartridge is applied later by the patcher.
  EXPECT_EQ(t.players[0].speed, 255);
  EXPECT_EQ(t.players[0].stamina, 0);
  EXPECT_EQ(t.players[0].skin_tone, 3);
  ASSERT_EQ(p->stadium_records, 3);
  // Stadium ids past 127 are not pulled back to the nearest good one: 128 and -1 both become 255,
  // the value for no id, so a wrong id cannot land on stadium 127 or 0.
  EXPECT_EQ(p->stadiums[0].stadium_id, 255);
  EXPECT_EQ(p->stadiums[1].stadium_id, 255);
  EXPECT_EQ(p->stadiums[2].stadium_id, 127);
  EXPECT_EQ(p->stadiums[2].pitch_length, 255);
  EXPECT_EQ(g_mod_status.failures, 0u);
}

TEST_F(PackTest, KeepsTheFirst42TeamsAnd20Players) {
  std::string teams;
  // The loop writes exactly 42 valid teams and leaves a trailing comma, which joins them to the
  // three entries on the next line: 45 in the list, 42 kept.
  for (int i = 0; i < 42; i++) teams += "{\"team_id\": " + std::to_string(i % 42) + "},";
  teams += "1, \"two\", [3]";  // skipped whatever they are
  std::string players;
  // Names run from p0 to p22, so a squad that keeps the first 20 must end in p19; the last 20
  // would end in p22.
  for (int i = 0; i < 23; i++) players += std::string(i ? "," : "") + "{\"name\": \"p" + std::to_string(i) + "\"}";
  dir = load_packs({{"a.json", "{\"name\": \"Many\", \"teams\": [" + teams + "]}"},
                    {"b.json", "{\"name\": \"Squad\", \"teams\": [{\"team_id\": 1, \"players\": [" + players + "]}]}"}},
                   "");
  ASSERT_EQ(mod_pack_count(), 2);
  EXPECT_EQ(mod_pack_at(0)->team_count, 42);
  EXPECT_EQ(mod_pack_at(1)->teams[0].player_count, 20);
  EXPECT_STREQ(mod_pack_at(1)->teams[0].players[19].name, "p19");
}

// Seven files, four packs: the first three files are refused as a whole, while a fault inside a
// readable pack costs only the entry concerned. A refused file takes no slot, which is why Alpha,
// from the fourth file, is pack 0.
TEST_F(PackTest, BrokenPacksAreRefusedAndTheRestLoad) {
  testing::internal::CaptureStderr();
  dir = load_packs({{"a_empty.json", ""},
                    {"b_bad.json", "{\n\n\n\n\n\n\"name\": \"x\" \"teams\": []}"},
                    {"c_tru.json", "{\"name\": \"T\", \"unlock_bonus_teams\": tru}"},
                    {"d_good.json", kTeamPack},
                    {"e_noid.json", R"({"name": "NoId", "teams": [{"team_id": 300}, {"team_id": 4}]})"},
                    {"f_nothing.json", R"({"name": "Nothing"})"},
                    {"g_newteam.json", R"({"name": "New", "teams": [{"new_team": true, "name": "N"}]})"}},
                   "");
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(mod_pack_count(), 4);
  EXPECT_STREQ(mod_pack_at(0)->name, "Alpha");
  EXPECT_STREQ(mod_pack_at(1)->name, "NoId");
  EXPECT_EQ(mod_pack_at(1)->team_count, 1);
  // Team 300 reads as no id and is dropped, so team 4, listed second, moves up to index 0.
  EXPECT_EQ(mod_pack_at(1)->teams[0].team_id, 4);
  EXPECT_STREQ(mod_pack_at(2)->name, "Nothing");
  EXPECT_STREQ(mod_pack_at(3)->name, "New");
  // A new team may leave out its id, since it gets a slot only when the image is patched; until
  // then it holds 255.
  EXPECT_EQ(mod_pack_at(3)->teams[0].team_id, 255);
  // Three refused files, the team without an id in NoId, and the pack that changes nothing make
  // five. The last two packs concerned stay loaded although they count as failures.
  EXPECT_EQ(g_mod_status.failures, 5u);
  EXPECT_STREQ(g_mod_status.first_error, "a_empty.json line 1: expected an object");
  EXPECT_NE(err.find("[ModLoader] b_bad.json line 7: expected ',' or '}'\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[ModLoader] c_tru.json line 0: malformed\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[ModLoader] NoId: a team has no team_id\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[ModLoader] Nothing changes nothing - is the \"teams\" or \"stadiums\" array there?\n"),
            std::string::npos)
      << err;
}

TEST_F(PackTest, SeventeenthPackIsRefused) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 17; i++) {
    char name[16];
    // Two digits keep the order by name equal to the order by number. Without the padding p10.json
    // would sort before p2.json, and the pack left over would not be p16.json.
    snprintf(name, sizeof name, "p%02d.json", i);
    files.push_back({name, "{\"name\": \"" + std::string(name) + "\", \"stadiums\": [{\"stadium_id\": 1}]}"});
  }
  testing::internal::CaptureStderr();
  dir = load_packs(files, "");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(mod_pack_count(), 16);
  EXPECT_EQ(g_mod_status.failures, 1u);
  EXPECT_STREQ(g_mod_status.first_error, "too many packs in mods/");
  EXPECT_NE(err.find("More than 16 packs in mods/; '" + dir + "/p16.json' ignored."), std::string::npos) << err;
}

// Folder scans are sorted by name (every machine and both peers of an online
// match build the same slots), paths are joined with '/', sub-folders and
// other extensions are not loaded.
TEST_F(PackTest, ScanIsSortedAndSkipsFolders) {
  dir = make_mods_dir();
  // The order expected is by byte value: capital B (0x42) comes before small a (0x61), so
  // Beta.JSON is pack 0. Its extension also shows that .json is matched without regard to case.
  const char *names[] = {"zeta.json", "Beta.JSON", "alpha.json", "mid.json"};
  for (const char *n : names)
    write_text_file(dir + "/" + n, std::string("{\"name\": \"") + n + "\", \"stadiums\": [{\"stadium_id\": 1}]}");
  write_text_file(dir + "/notes.txt", "{}");
  mkdir((dir + "/folder.json").c_str(), 0755);
  testing::internal::CaptureStdout();
  // The result is the number of packs now held, not the number this scan added, as the scan of a
  // missing folder at the end shows by returning 4 again.
  EXPECT_EQ(mod_scan_folder(dir.c_str()), 4);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_STREQ(mod_pack_at(0)->name, "Beta.JSON");
  EXPECT_STREQ(mod_pack_at(1)->name, "alpha.json");
  EXPECT_STREQ(mod_pack_at(2)->name, "mid.json");
  EXPECT_STREQ(mod_pack_at(3)->name, "zeta.json");
  EXPECT_EQ(std::string(mod_pack_at(1)->path), dir + "/alpha.json");
  EXPECT_NE(out.find("[ModLoader] Scanning for mod packages in '" + dir + "'...\n"), std::string::npos);
  EXPECT_NE(out.find("[ModLoader] 4 pack(s) available.\n"), std::string::npos);
  EXPECT_EQ(g_mod_status.failures, 0u);
  EXPECT_EQ(mod_scan_folder((dir + "/missing").c_str()), 4);  // nothing more loaded
}

// A pipe or a device named as a pack is skipped without being opened, with a
// line that says what it is; a sub-folder so named is not entered and says
// nothing (a guard: it passed so before).
TEST_F(PackTest, APipeOrADeviceNamedAsAPackIsSkippedWithALine) {
  dir = make_mods_dir();
  write_text_file(dir + "/a.json", "{\"name\": \"A\", \"stadiums\": [{\"stadium_id\": 1}]}");
  FifoRescue fifo(dir + "/pipe.json");
  // Without a real pipe in the folder the checks below would prove nothing, so the test stops here
  // if it could not be made.
  ASSERT_TRUE(fifo.made());
  // A link to an existing device needs no special rights, unlike making a device node. The line
  // expected for it names a character device, so the scan must look at what the link leads to, not
  // at the link.
  ASSERT_EQ(symlink("/dev/null", (dir + "/null.json").c_str()), 0);
  ASSERT_EQ(mkdir((dir + "/folder.json").c_str(), 0755), 0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(mod_scan_folder(dir.c_str()), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  // The scan also writes to standard output; that capture is ended and its text dropped, as only
  // standard error matters here.
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fifo.rescued()) << "the scan opened the pipe";
  EXPECT_NE(
      err.find("[ModLoader] '" + dir + "/pipe.json' is skipped: it is a named pipe (FIFO), not a regular file.\n"),
      std::string::npos)
      << err;
  EXPECT_NE(err.find("[ModLoader] '" + dir + "/null.json' is skipped: it is a character device, not a regular file.\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("folder.json"), std::string::npos) << err;
  // A skipped pipe or device is no failure to the scan. Loading one directly with
  // mod_load_pack_file() does count, as PipeIsRefusedWithoutWaiting shows.
  EXPECT_EQ(g_mod_status.failures, 0u);
  // unlink() removes the link itself and does not follow it to the device.
  unlink((dir + "/null.json").c_str());
}

// A pack file larger than the cap is refused with a message naming it.
TEST_F(PackTest, OversizedPackIsRefused) {
  // The description alone fills the cap, so the keys and quotes around it push the file over. The
  // text is valid JSON, which leaves the size as the only ground for refusal.
  std::string big = "{\"name\": \"Big\", \"description\": \"" + std::string(MOD_PACK_FILE_CAP, 'x') + "\"}";
  testing::internal::CaptureStderr();
  dir = load_packs({{"big.json", big}, {"small.json", kTeamPack}}, "");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(mod_pack_count(), 1);
  EXPECT_STREQ(mod_pack_at(0)->name, "Alpha");
  EXPECT_EQ(g_mod_status.failures, 1u);
  // The cap is written out as a number, 4 MiB, so a change of MOD_PACK_FILE_CAP must be made in
  // this text as well.
  EXPECT_STREQ(g_mod_status.first_error, "big.json is larger than 4194304 bytes");
  EXPECT_NE(err.find("[ModLoader] big.json is larger than 4194304 bytes\n"), std::string::npos) << err;
}

TEST_F(PackTest, MissingFileIsCountedWithItsBaseName) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(mod_load_pack_file("/nonexistent/dir/x.json"), -1);
  // A null path gives -1 like a missing file but is not counted: after both calls the failure
  // count is 1.
  EXPECT_EQ(mod_load_pack_file(nullptr), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_mod_status.failures, 1u);
  EXPECT_EQ(status_line(), "Mods: 1 FAILED - cannot open x.json");
  // The short form splits the same facts over two buffers, a headline and a detail, with the first
  // error text as the detail.
  char a[32], b[32];
  mod_status_short(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "1 PACK FAILED");
  EXPECT_STREQ(b, "cannot open x.json");
}

// A pack file that is a pipe is refused at once (the scan would otherwise
// wait for a writer at start-up); the log says what it is.
TEST_F(PackTest, PipeIsRefusedWithoutWaiting) {
  dir = make_mods_dir();
  FifoRescue fifo(dir + "/p.json");
  ASSERT_TRUE(fifo.made());
  testing::internal::CaptureStderr();
  EXPECT_EQ(mod_load_pack_file((dir + "/p.json").c_str()), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fifo.rescued()) << "the pack's open waited for a writer";
  EXPECT_NE(err.find("p.json: it is a named pipe (FIFO), not a regular file\n"), std::string::npos) << err;
  // Unlike the longer line in the log, the status text says only that the file cannot be opened,
  // the same words as for a missing file.
  EXPECT_EQ(status_line(), "Mods: 1 FAILED - cannot open p.json");
}

// ---- Registry ---------------------------------------------------------------------

const char *kPackA = R"({"name": "A", "teams": [{"team_id": 3, "plate_name": "A-THREE", "photo": "p/team.bmp",
  "flag": "../outside.bmp"}], "stadiums": [{"stadium_id": 2, "name": "Anfield"}]})";
// Changes the same team and the same stadium as kPackA, so the answer of a lookup tells which pack
// won. Only this one has a display_name, and only its flag stays inside the pack's folder.
const char *kPackB = R"({"name": "B", "teams": [{"team_id": 3, "plate_name": "B-THREE", "photo": "b.bmp",
  "flag": "flags/b.bmp"}], "stadiums": [{"stadium_id": 2, "name": "Bowl", "display_name": "The Bowl"}]})";

TEST_F(PackTest, EnableOrderAndTheSettingText) {
  dir = load_packs({{"1a.json", kPackA}, {"2b.json", kPackB}}, "");
  EXPECT_EQ(mod_enabled_count(), 0);
  // Slot 1 is enabled before slot 0, so the order of enabling and the order of slots differ and
  // the checks can tell them apart.
  mod_set_pack_enabled(1, 1);
  mod_set_pack_enabled(0, 1);
  char list[64];
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "B|A");
  EXPECT_EQ(mod_enabled_nth(0), 1);
  EXPECT_EQ(mod_enabled_nth(1), 0);
  EXPECT_EQ(mod_enabled_nth(2), -1);
  // first_enabled is the lowest enabled slot, not the first in the order: B was enabled first, yet
  // the value is 0, the slot of A.
  EXPECT_EQ(g_mod_table.first_enabled, 0);
  // Three bytes would hold B, the bar and the terminator, but a name that does not fit is left out
  // together with its bar, so the text never ends in half an entry.
  mod_enabled_list(list, 3);
  EXPECT_STREQ(list, "B");

  mod_set_enabled_list("A|B");
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "A|B");
  mod_set_enabled_list("B|A");
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "B|A");

  // Disabled and enabled again goes last.
  mod_set_pack_enabled(1, 0);
  EXPECT_EQ(g_mod_table.first_enabled, 0);
  mod_set_pack_enabled(1, 1);
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "A|B");

  // Twice, missing names and a trailing bar.
  mod_set_enabled_list("B|Nope|B|A|");
  // A repeated name keeps its first place, a name no pack has is passed over, and the empty piece
  // after the last bar adds nothing.
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "B|A");
  EXPECT_EQ(mod_enabled_count(), 2);
  mod_set_enabled_list("");
  EXPECT_EQ(mod_enabled_count(), 0);
  EXPECT_EQ(g_mod_table.first_enabled, -1);
  // An index without a pack answers 0 here and null from mod_pack_at(); with two packs loaded, 2
  // is the first index past the end.
  EXPECT_EQ(mod_pack_enabled(5), 0);
  EXPECT_EQ(mod_pack_at(2), nullptr);
  EXPECT_EQ(mod_pack_at(-1), nullptr);
}

// The setting text knows packs by name alone, so a second Same cannot reach slot 1: it finds slot
// 0 again and counts as a repeat.
TEST_F(PackTest, SameNameOnlyTheLowerSlotAndUnnamedLeftOut) {
  dir = load_packs({{"1.json", R"({"name": "Same", "stadiums": [{"stadium_id": 1}]})"},
                    {"2.json", R"({"name": "Same", "stadiums": [{"stadium_id": 2}]})"},
                    {"3.json", R"({"stadiums": [{"stadium_id": 3}]})"}},
                   "Same|Same");
  EXPECT_EQ(mod_pack_enabled(0), 1);
  EXPECT_EQ(mod_pack_enabled(1), 0);
  // The pack without a name can be asked for by slot, but it has nothing to write into the setting
  // text, so the list stays as it was.
  mod_set_pack_enabled(2, 1);
  char list[64];
  mod_enabled_list(list, sizeof list);
  EXPECT_STREQ(list, "Same");
}

TEST_F(PackTest, LookupsTakeTheLastEnabledPack) {
  testing::internal::CaptureStderr();
  dir = load_packs({{"1a.json", kPackA}, {"2b.json", kPackB}}, "B|A");
  EXPECT_STREQ(mod_team_plate_name(3), "A-THREE");
  EXPECT_EQ(mod_team_plate_name(4), nullptr);
  // An empty plate name counts as not given, so the lookup goes on to the pack enabled before,
  // which is B.
  mod_pack_at(0)->teams[0].plate_name[0] = '\0';
  EXPECT_STREQ(mod_team_plate_name(3), "B-THREE");

  char path[300];
  ASSERT_TRUE(mod_team_photo_path(3, path, sizeof path));
  EXPECT_EQ(std::string(path), dir + "/p/team.bmp");
  // A's flag leaves the pack's folder: never offered; B's stands.
  ASSERT_TRUE(mod_team_flag_path(3, path, sizeof path));
  EXPECT_EQ(std::string(path), dir + "/flags/b.bmp");
  EXPECT_FALSE(mod_team_flag_path(9, path, sizeof path));
  // Pack A has no display_name, so its plain name serves. Once B is the last enabled, its
  // display_name goes before its name, Bowl.
  EXPECT_STREQ(mod_stadium_display_name(2), "Anfield");
  mod_set_enabled_list("A|B");
  EXPECT_STREQ(mod_stadium_display_name(2), "The Bowl");
  EXPECT_EQ(mod_stadium_display_name(3), nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("leaves the pack's folder"), std::string::npos) << err;
}

TEST_F(PackTest, PhotoPathFolderRules) {
  dir = load_packs({{"1a.json", kPackA}}, "A");
  // The stored path is rewritten by hand to try other forms. A backslash also ends the folder
  // part, and the result is joined with a forward slash; a bare file name gives no folder at all.
  snprintf(mod_pack_at(0)->path, sizeof mod_pack_at(0)->path, "mods\\x.json");
  char path[300];
  ASSERT_TRUE(mod_team_photo_path(3, path, sizeof path));
  EXPECT_STREQ(path, "mods/p/team.bmp");
  snprintf(mod_pack_at(0)->path, sizeof mod_pack_at(0)->path, "x.json");
  ASSERT_TRUE(mod_team_photo_path(3, path, sizeof path));
  EXPECT_STREQ(path, "p/team.bmp");
}

// A path is judged piece by piece: a piece that is exactly two dots is refused, while ..a is an
// ordinary name. Empty pieces, as in a//b or a/, absolute paths, backslashes and drive letters are
// refused as well.
TEST(ModPaths, ConfinedRelativePaths) {
  struct Case {
    const char *path;
    bool ok;
  } cases[] = {
      {"a.bmp", true}, {"p/team.bmp", true}, {"./a.bmp", true},   {"a/./b.bmp", true},  {"..a/b", true},
      {"", false},     {"/etc/x", false},    {"../x.bmp", false}, {"a/../../x", false}, {"a//b", false},
      {"a/", false},   {"a\\b", false},      {"C:x.bmp", false},  {"..", false},
  };
  for (const Case &k : cases) EXPECT_EQ(mod_relative_path_ok(k.path), k.ok) << k.path;
  EXPECT_FALSE(mod_relative_path_ok(nullptr));
}

TEST_F(PackTest, NewTeamAnswersForItsAssignedSlot) {
  dir = load_packs(
      {{"n.json", R"({"name": "N", "teams": [{"new_team": true, "name": "Newco", "plate_name": "NEWCO"}]})"}}, "N");
  // Before patching, the new team has no slot, so no id may find it. The loop runs on past the 42
  // teams to cover ids out of range.
  for (int t = 0; t < 48; t++) EXPECT_EQ(mod_team_plate_name(t), nullptr) << t;
  EXPECT_EQ(mod_new_team_count(), 1);
  // A new team asks for the bonus teams by itself; the pack has no unlock_bonus_teams key.
  EXPECT_TRUE(mod_bonus_teams_wanted());
  std::vector<uint8_t> img = make_patch_image();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Patching gives the team its slot, 36 as the first one added, and only then does the lookup by
  // id find it.
  patch(&img);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(mod_team_plate_name(36), "NEWCO");
}

TEST_F(PackTest, StatusTexts) {
  // The test sets the shared counters directly through this reference, so each text depends on
  // known numbers and not on a patch run.
  ModStatus &s = g_mod_status;
  EXPECT_EQ(status_line(), "Mods: none enabled (vanilla)");
  char a[40], b[40];
  mod_status_short(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "Vanilla - nothing enabled");
  EXPECT_STREQ(b, "");

  s.packs = 2;
  s.players = 40;
  s.shapes = 1;
  // The word applied appears only without warnings; the line with a warning further down starts
  // with Mods: alone. Counts that are 0 are left out, and a count of 1 takes the singular.
  EXPECT_EQ(status_line(), "Mods applied: 2 packs, 40 players, 1 shape");
  mod_status_short(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "Applied cleanly");
  EXPECT_STREQ(b, "2p 40plr 1frm");

  s.packs = 1;
  s.stadiums = 3;
  s.tiles = 500;
  s.warnings = 1;
  EXPECT_EQ(status_line(), "Mods: 1 pack, 40 players, 1 shape, 3 stadiums, 500 tiles (1 warning)");
  mod_status_short(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "Applied, 1 warning");
  EXPECT_STREQ(b, "1p 40plr 1frm 3stad 500tile");

  s.failures = 2;
  // Failures go before the counts. No error text has been noted yet, so the line points to the
  // console instead of quoting one.
  EXPECT_EQ(status_line(), "Mods: 2 FAILED - see the console");
  // Warnings and failures share one error text, and the first one noted stays: the failure on the
  // next line raises its count but does not replace the text.
  mod_note_warning("first text wins");
  mod_note_failure("second text");
  EXPECT_EQ(s.failures, 3u);
  EXPECT_EQ(s.warnings, 2u);
  EXPECT_STREQ(s.first_error, "first text wins");
  // The reset clears the counts and the warnings but leaves the failures and the first error text,
  // so a pack that failed to load is still reported afterwards.
  mod_reset_counters();
  EXPECT_EQ(s.failures, 3u);
  EXPECT_EQ(s.packs + s.players + s.shapes + s.stadiums + s.tiles + s.warnings, 0u);
  EXPECT_STREQ(mod_status_record()->first_error, "first text wins");
}

// Unlike the plate name and photo lookups, which take the last enabled pack, the log reads one
// pack alone, the enabled one in the lowest slot.
TEST_F(PackTest, RosterLogUsesTheLowestEnabledSlot) {
  dir = load_packs({{"1a.json", R"({"name": "A", "teams": [{"team_id": 3, "name": "Ayes", "country_code": "AAA"}]})"},
                    {"2b.json", R"({"name": "B", "teams": [{"team_id": 3, "name": "Bees", "country_code": "BBB"},
                                   {"team_id": 5, "name": "Fives", "country_code": "FIV"}]})"}},
                   "B");
  testing::internal::CaptureStdout();
  mod_log_injected_rosters(5, 3);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[ModLoader] Injecting P1 Roster: Fives (FIV)\n[ModLoader] Injecting P2 Roster: Bees (BBB)\n");
  mod_set_enabled_list("B|A");
  testing::internal::CaptureStdout();
  mod_log_injected_rosters(5, 3);
  out = testing::internal::GetCapturedStdout();
  // Pack A is now the lowest enabled slot and has no team 5, so player 1 gets no line at all,
  // although B, also enabled, does have that team.
  EXPECT_EQ(out, "[ModLoader] Injecting P2 Roster: Ayes (AAA)\n");
}

}  // namespace

// Each limit of the pack format that skips entries says so in one line that
// names the pack, the count listed and the count kept; the entries kept are
// the first ones listed. At a limit exactly nothing is said.
namespace {

// One case: the files to load, the lines expected on standard error, and a check of what was kept.
// An empty list of lines means that nothing may be said about skipped or ignored entries.
struct LimitRow {
  const char *what;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> lines;  // each once on standard error, as a whole line (DIR stands for the folder)
  std::function<void(void)> kept;
};

// Builds n objects joined by commas, numbered from 0: for team_id and 2 it gives {"team_id":
// 0},{"team_id": 1}. The text in extra goes in before the closing brace, so it has to bring its
// own comma.
std::string numbered(const char *key, int n, const std::string &extra = "") {
  std::string s;
  for (int i = 0; i < n; i++) s += std::string(i ? "," : "") + "{\"" + key + "\": " + std::to_string(i) + extra + "}";
  return s;
}

std::vector<std::pair<std::string, std::string>> many_packs(int n) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < n; i++) {
    char name[32];
    snprintf(name, sizeof name, "p%02d.json", i);
    files.push_back({name, "{\"name\": \"" + std::string(name) + "\", \"stadiums\": [{\"stadium_id\": 1}]}"});
  }
  return files;
}

// Names the players p0, p1 and so on, so that a check can tell from the names that the first ones
// listed were kept, in order.
std::string players(int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += std::string(i ? "," : "") + "{\"name\": \"p" + std::to_string(i) + "\"}";
  return s;
}

}  // namespace

TEST_F(PackTest, EachLimitThatSkipsEntriesNamesThePackAndTheCounts) {
  const LimitRow rows[] = {
      {"45 teams",
       {{"a.json", "{\"name\": \"many\", \"teams\": [" + numbered("team_id", 45) + "]}"}},
       {"[ModLoader] 'many' lists 45 teams; the first 42 are kept, 3 skipped (at most 42 per pack)."},
       [] {
         // ASSERT_EQ returns only from this lambda: a wrong count skips the loop below, which
         // would read past the kept teams, while the other rows still run.
         ASSERT_EQ(mod_pack_at(0)->team_count, 42);
         for (int i = 0; i < 42; i++) EXPECT_EQ(mod_pack_at(0)->teams[i].team_id, i);
       }},
      {"42 teams",
       {{"a.json", "{\"name\": \"full\", \"teams\": [" + numbered("team_id", 42) + "]}"}},
       {},
       [] { EXPECT_EQ(mod_pack_at(0)->team_count, 42); }},
      {"a team of 25 players",
       {{"a.json",
         "{\"name\": \"squad\", \"teams\": [{\"team_id\": 1}, {\"team_id\": 2, \"name\": \"Big\", "
         "\"players\": [" +
             players(25) + "]}]}"}},
       {"[ModLoader] 'squad': team 'Big' lists 25 players; the first 20 are kept, 5 skipped (at most 20 per team)."},
       [] {
         const ModTeam &t = mod_pack_at(0)->teams[1];
         ASSERT_EQ(t.player_count, 20);
         for (int i = 0; i < 20; i++) EXPECT_EQ(std::string(t.players[i].name), "p" + std::to_string(i));
         // The limit is counted for each team by itself; the team listed before, which has no
         // players, must stay empty.
         EXPECT_EQ(mod_pack_at(0)->teams[0].player_count, 0);
       }},
      {"an unnamed team of 21 players in an unnamed pack",
       {{"anon.json", "{\"teams\": [{\"team_id\": 7, \"players\": [" + players(21) + "]}]}"}},
       {"[ModLoader] 'anon.json': team number 1 of the pack lists 21 players; the first 20 are kept, 1 skipped (at "
        "most 20 per team)."},
       [] { EXPECT_EQ(mod_pack_at(0)->teams[0].player_count, 20); }},
      {"35 stadiums",
       {{"a.json", "{\"name\": \"grounds\", \"stadiums\": [" + numbered("stadium_id", 35) + "]}"}},
       {"[ModLoader] 'grounds' lists 35 stadiums; the first 32 are kept, 3 skipped (at most 32 per pack)."},
       [] {
         ASSERT_EQ(mod_pack_at(0)->stadium_records, 32);
         for (int i = 0; i < 32; i++) EXPECT_EQ(mod_pack_at(0)->stadiums[i].stadium_id, i);
       }},
      {"17 packs",
       many_packs(17),
       {"[ModLoader] More than 16 packs in mods/; 'DIR/p16.json' ignored.",
        "[ModLoader] The folder read is 'DIR': it lists 17 pack files; 16 packs are loaded, 1 ignored (at most 16)."},
       [] {
         ASSERT_EQ(mod_pack_count(), 16);
         for (int i = 0; i < 16; i++) {
           char name[32];
           snprintf(name, sizeof name, "p%02d.json", i);
           EXPECT_STREQ(mod_pack_at(i)->name, name);
         }
       }},
      {"16 packs", many_packs(16), {}, [] { EXPECT_EQ(mod_pack_count(), 16); }},
  };
  for (const LimitRow &row : rows) {
    SCOPED_TRACE(row.what);
    // Packs of the row before would still hold their slots, and the checks that read pack 0 would
    // look at the wrong one.
    mod_loader_reset();
    testing::internal::CaptureStderr();
    const std::string folder = load_packs(row.files, "");
    // The line break put in front lets the very first line match the search below, which wants a
    // break on both sides so that only whole lines count.
    const std::string err = "\n" + testing::internal::GetCapturedStderr();
    if (row.lines.empty()) {
      EXPECT_EQ(err.find("skipped"), std::string::npos) << err;
      EXPECT_EQ(err.find("ignored"), std::string::npos) << err;
    }
    for (std::string line : row.lines) {
      if (size_t at = line.find("DIR"); at != std::string::npos) line.replace(at, 3, folder);
      size_t count = 0;
      // The search restarts one character on, not after the whole match, because the break that
      // ends one line also begins the next; two equal lines in a row are then counted as two.
      for (size_t at = err.find("\n" + line + "\n"); at != std::string::npos; at = err.find("\n" + line + "\n", at + 1))
        count++;
      EXPECT_EQ(count, 1u) << line << "\n" << err;
    }
    // This has to run before the next reset, as it reads the packs this row loaded.
    row.kept();
    remove_mods_dir(folder);
  }
}
