// The cartridge patcher on a synthetic 2 MiB image: squads and ratings, added
// team slots, formations, strips, stadiums, and the refusals that leave the
// image untouched.
#include <string>

#include "tests/mods/mods_fixture.h"

namespace {

// What loading and patching together wrote to the two streams; run() returns it.
struct Output {
  std::string out, err;
};

class PatchTest : public ModsTest {
 protected:
  // Loads the packs, enables them in file order and patches `img`.
  Output run(const std::vector<std::string> &packs, std::vector<uint8_t> *image = nullptr) {
    // File i is p<i>.json and has to carry the name P<i>, so two packs give the setting text
    // P0|P1. The last pack in the argument is thus the last enabled and wins where two change the
    // same thing.
    std::vector<std::pair<std::string, std::string>> files;
    std::string enable;
    for (size_t i = 0; i < packs.size(); i++) {
      files.push_back({"p" + std::to_string(i) + ".json", packs[i]});
      enable += (i ? "|" : "") + std::string("P") + std::to_string(i);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    dir = load_packs(files, enable.c_str());
    // Catches a pack that was refused or misnamed before its missing effect shows up as a puzzling
    // difference in the image.
    EXPECT_EQ(mod_enabled_count(), (int)packs.size());
    players = patch(image ? image : &img);
    // Both captures end here, which lets a test call run() more than once: only one capture for
    // each stream may be open at a time.
    return {testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  }
  // GoogleTest builds a new fixture for each test, so each starts with a fresh image, and original
  // stays as the copy to compare with.
  std::vector<uint8_t> img = make_patch_image();
  const std::vector<uint8_t> original = make_patch_image();
  int players = 0;
};

// A pack named P<index> (run() enables them by these names).
std::string pack(int index, const std::string &body) {
  return "{\"name\": \"P" + std::to_string(index) + "\", " + body + "}";
}

// Leaves out the comma when there is no body, so team(50, "") gives {"team_id": 50} and not a
// broken object.
std::string team(int id, const std::string &body) {
  return "{\"team_id\": " + std::to_string(id) + (body.empty() ? "" : ", ") + body + "}";
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// A squad takes 160 bytes for each team, 20 names of 8 bytes.
const size_t kSquads = lorom(0x87818E);
// Ratings take 140 bytes for each team, 20 records of 7 bytes. With 42 teams they end at file
// offset 0x50000 + 5880 = 333560, the smallest image the patcher accepts.
const size_t kRatings = lorom(0x8A8000);

// ---- Squads and ratings -------------------------------------------------------------

TEST_F(PatchTest, NamesAndRatingsOfOneTeam) {
  // Eight players cover the cases: a name that is too long, one that is padded, positions given as
  // letters and as numbers, and ratings from 0 to above 99.
  Output o = run({pack(0, "\"teams\": [" + team(9, R"("name": "Nines", "players": [
      {"name": "J. Tarvonen", "position": "G", "skin_tone": 3, "hair_style": 5, "acceleration": 80, "speed": 40},
      {"name": "Tim", "position": "D", "skin_tone": 3, "hair_style": 5, "shooting": 0, "technique": 7,
       "balance": 8, "intelligence": 50, "dribbling": 91, "jumping": 92, "stamina": 200},
      {"position": "12"}, {"position": "20"}, {"position": "M"}, {"position": "g"}, {"position": "F", "hair_style": 255},
      {"position": "01", "hair_style": 5}])") +
                              "]")});
  EXPECT_EQ(players, 8);
  // The first eight characters, J. Tarvo, in the cartridge's letters: capitals run from 0x68 and
  // small letters from 0x82, so J is 0x68 + 9 = 0x71 and a is 0x82. A shorter name is filled up
  // with zeros, as in tim.
  const uint8_t tarvonen[8] = {0x71, 0x54, 0x00, 0x7B, 0x82, 0x93, 0x97, 0x90};
  const uint8_t tim[8] = {0x7B, 0x8A, 0x8E, 0, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(&img[kSquads + 160 * 9], tarvonen, 8), 0);
  EXPECT_EQ(memcmp(&img[kSquads + 160 * 9 + 8], tim, 8), 0);
  // Players beyond the eighth keep the cartridge's names and ratings.
  EXPECT_EQ(img[kSquads + 160 * 9 + 64], 10);
  const size_t r = kRatings + 140 * 9;
  // Records 8 to 19, the twelve players the pack does not list, are compared byte by byte with the
  // untouched image.
  EXPECT_EQ(memcmp(&img[r + 7 * 8], &original[r + 7 * 8], 7 * 12), 0);

  // Two ratings share a byte, the first in the high four bits. Byte 4 pairs the position code with
  // stamina, and byte 6 pairs skin tone with hair style.
  EXPECT_EQ(img[r + 0], 0x85);      // acceleration 80 -> 8, speed 40 -> 5
  EXPECT_EQ(img[r + 4] >> 4, 1);    // goalkeeper code
  EXPECT_EQ(img[r + 5], 0xA5);      // byte 5 is never written
  EXPECT_EQ(img[r + 6], 0x30);      // goalkeeper: no hair style
  EXPECT_EQ(img[r + 7 + 1], 0x22);  // shooting 0, technique 7
  EXPECT_EQ(img[r + 7 + 2], 0x36);  // balance 8, intelligence 50
  EXPECT_EQ(img[r + 7 + 3], 0x89);  // dribbling 91, jumping 92
  EXPECT_EQ(img[r + 7 + 4], 0x29);  // defender, stamina 200
  EXPECT_EQ(img[r + 7 + 6], 0x35);
  // The codes of players 2 to 7. The text 12 is taken as a number, F gives 6 and 01 gives 1; 20 is
  // past the range and a small g is not known, so both get 4, the same as M.
  const int codes[] = {12, 4, 4, 4, 6, 1};
  for (int i = 0; i < 6; i++) EXPECT_EQ(img[r + 7 * (2 + i) + 4] >> 4, codes[i]) << i;
  EXPECT_EQ(img[r + 7 * 6 + 6], 0x0F);  // hair style's low four bits
  EXPECT_EQ(img[r + 7 * 7 + 6], 0x00);  // "01" is a goalkeeper
  EXPECT_TRUE(contains(o.out, "[ModLoader] Patched team 9 'Nines' (8 players)\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "[ModLoader] Applied 8 player(s) across 1 team(s) to the cartridge image.\n"));
  EXPECT_EQ(g_mod_status.packs, 1u);
  EXPECT_EQ(g_mod_status.teams, 1u);
  EXPECT_EQ(g_mod_status.players, 8u);
  EXPECT_EQ(g_mod_status.warnings, 0u);
}

TEST_F(PatchTest, RatingLevels) {
  // The expected levels run from 2 to 9 and fit 2 + rating * 7 / 99, rounded to the nearest: 7
  // gives 0.49 and stays at 2, 8 gives 0.57 and becomes 3, 91 gives 6.43 and 92 gives 6.51, hence
  // 8 and 9. Ratings above 99 stay at 9.
  const int ratings[] = {0, 7, 8, 50, 91, 92, 99, 200};
  const int nibbles[] = {2, 2, 3, 6, 8, 9, 9, 9};
  std::string list;
  for (int i = 0; i < 8; i++) list += std::string(i ? "," : "") + "{\"speed\": " + std::to_string(ratings[i]) + "}";
  run({pack(0, "\"teams\": [" + team(2, "\"players\": [" + list + "]") + "]")});
  for (int i = 0; i < 8; i++) EXPECT_EQ(img[kRatings + 140 * 2 + 7 * i] & 0x0F, nibbles[i]) << ratings[i];
}

TEST_F(PatchTest, LaterPackWinsAndTheOverrideIsNoted) {
  Output o = run({pack(0, "\"teams\": [" + team(9, R"("players": [{"name": "Aaa"}])") + "]"),
                  pack(1, "\"teams\": [" + team(9, R"("players": [{"name": "Bbb"}])") + "]")});
  // Both packs write the same eight bytes, and the last enabled one is left. The override is noted
  // in the status as well as on the console.
  EXPECT_EQ(img[kSquads + 160 * 9], 0x69);  // B
  EXPECT_TRUE(contains(o.err, "[ModLoader] P1 overrides P0 on team 9.\n")) << o.err;
  EXPECT_STREQ(g_mod_status.first_error, "P1 overrides P0 on team 9");
}

TEST_F(PatchTest, AllStarSideTakesRatingsNotNames) {
  Output o = run({pack(0, "\"teams\": [" + team(40, R"("players": [{"name": "Zed", "speed": 99}])") + "]")});
  // The speed of 99 still arrives as level 9: for an all-star side only the names are dropped,
  // with one warning.
  EXPECT_EQ(img[kRatings + 140 * 40] & 0x0F, 9);
  EXPECT_EQ(g_mod_status.warnings, 1u);
  EXPECT_STREQ(g_mod_status.first_error, "P0: team 40 picks its players, so names are ignored");
  EXPECT_TRUE(contains(o.err, "team 40 is an all-star side")) << o.err;
  // Bonus teams are unlocked for a team above 35.
  EXPECT_EQ(img[lorom(0x85A566) + 1], 0x07);
}

TEST_F(PatchTest, EmptySquadIsLeftAndStillCounts) {
  Output o = run({pack(0, "\"teams\": [" + team(4, R"("name": "Fours")") + ", " + team(50, "") + "]")});
  // The whole image is compared with a copy that differs in one byte, so a stray write for team 4
  // or team 50 anywhere would show.
  std::vector<uint8_t> expected = original;
  expected[lorom(0x85A566) + 1] = 0x07;  // a team above 35 unlocks the bonus teams
  EXPECT_EQ(img, expected);
  EXPECT_TRUE(contains(o.out, "[ModLoader] Team 4 'Fours': squad left as it is\n")) << o.out;
  EXPECT_TRUE(contains(o.err, "team_id 50 is out of range. The select screen holds 42 teams.")) << o.err;
  // Team 4 counts although nothing was written for it; team 50, which does not exist, does not.
  EXPECT_EQ(g_mod_status.teams, 1u);
  EXPECT_STREQ(g_mod_status.first_error, "P0: team 50 does not exist");
}

TEST_F(PatchTest, LongSquadIsCutTo20) {
  std::string list;
  for (int i = 0; i < 25; i++) list += std::string(i ? "," : "") + "{\"name\": \"X\"}";
  // The loader keeps 20; a count above 20 (set by hand) is cut by the patcher.
  std::vector<std::pair<std::string, std::string>> files = {
      {"a.json", pack(0, "\"teams\": [" + team(1, "\"players\": [" + list + "]") + "]")}};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  dir = load_packs(files, "P0");
  // run() cannot be used here because the count has to change after loading and before patching.
  mod_pack_at(0)->teams[0].player_count = 25;
  players = patch(&img);
  testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(players, 20);
  EXPECT_TRUE(contains(err, "team 1 lists 25 players; only the first 20 fit")) << err;
  EXPECT_STREQ(g_mod_status.first_error, "squad longer than 20");
}

// ---- Added team slots -------------------------------------------------------------------

TEST_F(PatchTest, NewTeamsGetSlots36To41) {
  // Fifteen players, not 20, so that the squad of the first new team is only partly its own.
  std::string fifteen;
  for (int i = 0; i < 15; i++) fifteen += std::string(i ? "," : "") + "{\"name\": \"Nn\", \"speed\": 99}";
  std::string a = "{\"new_team\": true, \"name\": \"First\", \"players\": [" + fifteen + "]}";
  // With First this makes five new teams in pack 0, and pack 1 brings three more: eight for six
  // slots. Pack 0 takes slots 36 to 40, B0 takes 41, and B1 and B2 get none.
  for (int i = 0; i < 4; i++) a += ", {\"new_team\": 1, \"name\": \"A" + std::to_string(i) + "\"}";
  std::string b =
      "{\"new_team\": true, \"name\": \"B0\"}, {\"new_team\": true, \"name\": \"B1\"}, "
      "{\"new_team\": true, \"name\": \"B2\"}";
  Output o = run({pack(0, "\"teams\": [" + a + "]"), pack(1, "\"teams\": [" + b + "]")});
  // The limits count bytes in tables of two-byte entries: 36 teams make 72, and six added ones
  // make 12 more. Both places must agree.
  EXPECT_EQ(img[lorom(0x80CF2D) + 1], 72 + 12);
  EXPECT_EQ(img[lorom(0x80CF4F) + 1], 72 + 12);
  for (int k = 0; k < 6; k++) {
    // Both pointer tables lead to the same new squad. Six squads of 160 bytes from 0xFC40 end at
    // 0x10000, the very end of the bank, so there is no room for a seventh after them.
    EXPECT_EQ(word_at(img, lorom(0x878138) + 2 * (36 + k)), 0xFC40 + 160 * k);
    EXPECT_EQ(word_at(img, lorom(0x8798AE) + 2 * (36 + k)), 0xFC40 + 160 * k);
  }
  // The first new team: 15 names of its own, then team 0's names.
  const size_t added = lorom(0x87FC40);
  EXPECT_EQ(img[added], 0x75);  // 'N'
  // The image marks the names of team 0 with a 1, so this byte shows that name 16 was filled from
  // there. The sixth new team lists no players and takes its whole squad from team 0.
  EXPECT_EQ(img[added + 8 * 15], 1);
  EXPECT_EQ(img[added + 160 * 5 + 8], 1);
  // The squads move to new space, but the ratings of slot 36 stay in the ordinary table, 140 bytes
  // for each team.
  EXPECT_EQ(img[kRatings + 140 * 36] & 0x0F, 9);
  EXPECT_EQ(img[lorom(0x85A566) + 1], 0x07);
  EXPECT_TRUE(contains(o.out, "[ModLoader] 6 team(s) added: slots 36-41 now have rosters.\n")) << o.out;
  EXPECT_TRUE(
      contains(o.out, "[ModLoader] Added team 'First' as slot 36, in place of All Star on the select screen.\n"));
  EXPECT_STREQ(g_mod_status.first_error, "8 teams added; only 6 slots exist");
  // Six take a cell, two find no slot, one note for the count.
  EXPECT_EQ(g_mod_status.warnings, 6u + 2u + 1u);
  EXPECT_EQ(mod_pack_at(1)->teams[0].assigned_slot, 41);
  EXPECT_EQ(mod_pack_at(1)->teams[1].assigned_slot, -1);
  // B0 does hold slot 41 but gives no plate name, so the lookup answers null; EXPECT_STREQ takes
  // two null pointers as equal.
  EXPECT_STREQ(mod_team_plate_name(41), nullptr);
}

TEST_F(PatchTest, NewTeamRefusedWhenTheSquadLoaderDiffers) {
  // Spoils only the second of the two places that hold the limit. The first still matches, yet it
  // must stay unchanged too, so both have to be checked before either is written.
  img[lorom(0x80CF4F)] = 0xEA;
  // Copied after the spoiled byte is set, so that byte is part of what must be left alone.
  std::vector<uint8_t> expected = img;
  Output o = run({pack(0, R"("teams": [{"new_team": true, "name": "N"}])")});
  expected[lorom(0x85A566) + 1] = 0x07;  // the bonus teams still unlock
  EXPECT_EQ(img, expected);
  EXPECT_EQ(g_mod_status.failures, 1u);
  EXPECT_STREQ(g_mod_status.first_error, "cannot add teams: the squad loader is not where it was measured");
  EXPECT_TRUE(contains(o.err, "is not the one these offsets were measured on. No teams added.")) << o.err;
}

TEST_F(PatchTest, ReapplyStartsFromTheUntouchedImage) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  dir = load_packs({{"a.json", pack(0, "\"teams\": [" + team(3, R"("players": [{"name": "Q"}])") + "]")}}, "P0");
  // From here the mods write into this buffer on each reapply, starting from the bytes it held at
  // this call.
  mod_keep_rom(img.data(), img.size());
  EXPECT_EQ(mod_reapply_to_rom(), 1);
  std::vector<uint8_t> once = img;
  EXPECT_EQ(mod_reapply_to_rom(), 1);
  // A second pass over an already patched image could find its own changes; equal bytes show that
  // it began from the kept original again.
  EXPECT_EQ(img, once);
  mod_set_enabled_list("");
  // With no pack enabled the result is 0 players, but the call still has work to do: it puts the
  // original bytes back.
  EXPECT_EQ(mod_reapply_to_rom(), 0);
  EXPECT_EQ(img, original);
  // Lets go of the buffer, which dies with the fixture; a later reapply would otherwise write to
  // freed memory. Without an image the call returns 0.
  mod_keep_rom(nullptr, 0);
  EXPECT_EQ(mod_reapply_to_rom(), 0);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
}

// ---- Formations ----------------------------------------------------------------------

TEST(Formations, FindApplyAndNames) {
  EXPECT_EQ(formation_shape_count(), 14);
  EXPECT_EQ(formation_shape_at(14), nullptr);
  // Names match without regard to case, spaces, hyphens and underscores, so both spellings find
  // "4-4-2 diamond".
  EXPECT_EQ(formation_find("4 4 2_Diamond"), formation_shape_at(1));
  EXPECT_EQ(formation_find("442diamond"), formation_shape_at(1));
  EXPECT_EQ(formation_find(""), nullptr);
  EXPECT_EQ(formation_find("4-6-0"), nullptr);
  EXPECT_STREQ(formation_name_of(15), "1-4-5");
  EXPECT_STREQ(formation_name_of(16), "?-?-?");

  FormationShape out;
  // Tactics move the players along the pitch and can change their roles; the shape from the table
  // is not touched, the result goes to out.
  ASSERT_TRUE(formation_apply_tactics(&out, formation_find("4-2-3-1"), "attacking"));
  EXPECT_EQ(out.positions[0].along, 2);
  EXPECT_EQ(out.positions[0].across, -32);
  EXPECT_EQ(out.positions[0].role, 5);
  EXPECT_EQ(out.positions[1].along, -6);
  EXPECT_EQ(out.positions[1].role, 1);
  EXPECT_EQ(out.positions[4].along, 4);
  EXPECT_EQ(out.positions[4].role, 6);

  FormationShape edge = *formation_shape_at(0);
  // These values lie past or at the ends of the range, -100 to 100, to show where the limit is
  // applied.
  edge.positions[0].along = 110;
  edge.positions[1].along = -120;
  edge.positions[2].along = -100;
  ASSERT_TRUE(formation_apply_tactics(&out, &edge, "attack"));
  EXPECT_EQ(out.positions[0].along, 100);
  ASSERT_TRUE(formation_apply_tactics(&out, &edge, "DEFENSE"));
  // The limit comes after the shift. DEFENSE adds 6 here: -120 becomes -114 and is held at -100,
  // while -100 becomes -94. With the limit first, both would come out at -94.
  EXPECT_EQ(out.positions[1].along, -100);
  EXPECT_EQ(out.positions[2].along, -94);
  ASSERT_TRUE(formation_apply_tactics(&out, formation_find("5-3-2"), "Defence"));
  // The same player of the 5-3-2 has role 1 in defence and role 5 when balanced, so the role byte
  // depends on the tactics as well.
  EXPECT_EQ(out.positions[0].role, 1);
  ASSERT_TRUE(formation_apply_tactics(&out, formation_find("5-3-2"), "Bal-anced"));
  EXPECT_EQ(out.positions[0].role, 5);
  // An unknown word gives false, but out still receives the shape without a shift; the patcher
  // relies on this when it uses the formation as authored.
  EXPECT_FALSE(formation_apply_tactics(&out, formation_find("5-3-2"), "counter"));
  EXPECT_EQ(out.positions[0].along, 0);
}

// A goalkeeper and then five D, three M and two F, eleven in all. It agrees with a 5-3-2 and
// contradicts a 4-4-2, which the next test uses for teams 6 and 7.
const char *kLineup532 = R"("players": [{"position": "G"}, {"position": "D"}, {"position": "D"}, {"position": "D"},
  {"position": "D"}, {"position": "D"}, {"position": "M"}, {"position": "M"}, {"position": "M"},
  {"position": "F"}, {"position": "F"}])";

TEST_F(PatchTest, FormationRecordAndLog) {
  Output o = run({pack(0, "\"teams\": [" + team(5, R"("formation": "4-2-3-1", "tactics": "attacking")") + ", " +
                              team(6, std::string("\"formation\": \"5-3-2\", ") + kLineup532) + ", " +
                              team(7, std::string("\"formation\": \"4-4-2\", ") + kLineup532) + ", " +
                              team(8, R"("formation": "3-4-3", "tactics": "counter")") + "]")});
  // A record has 31 bytes: the code of the shown shape, ten pairs of along and across, and ten
  // roles. The roles therefore start at 1 + 20 = 21.
  const size_t rec = lorom(0x8BF000) + 31 * 5;
  // The 4-2-3-1 is stored under code 0, which the log shows as 4-5-1, while the positions that
  // follow are its own. The 5-3-2 goes under its own code, 12.
  EXPECT_EQ(img[rec], 0);
  EXPECT_EQ((int8_t)img[rec + 1], 2);
  EXPECT_EQ((int8_t)img[rec + 2], -32);
  EXPECT_EQ(img[rec + 21], 5);
  EXPECT_EQ(img[lorom(0x8BF000) + 31 * 6], 12);
  EXPECT_EQ(img[lorom(0x8BF000) + 31 * 8 + 21], 1);  // unshifted 3-4-3
  EXPECT_TRUE(contains(o.out, "[ModLoader]   shape \"4-2-3-1\" / attacking, shown as 4-5-1\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "[ModLoader]   shape \"5-3-2\", shown as 5-3-2\n")) << o.out;
  EXPECT_FALSE(contains(o.err, "team 6 ")) << o.err;
  EXPECT_TRUE(contains(o.err,
                       "[ModLoader] team 7 '': formation \"4-4-2\" lines up 4-4-2 but the first eleven are "
                       "listed 5-3-2."))
      << o.err;
  EXPECT_TRUE(contains(o.err,
                       "[ModLoader] 'P0': unknown tactics \"counter\" (attacking, balanced or defensive). "
                       "Using the formation as authored.\n"))
      << o.err;
  // Team 8 counts as well: unknown tactics cost only the shift, not the formation.
  EXPECT_EQ(g_mod_status.shapes, 4u);
  EXPECT_TRUE(contains(o.out, "[ModLoader] Reshaped 4 team(s).\n"));
}

TEST_F(PatchTest, UnknownFormationListsTheShapes) {
  Output o = run({pack(0, "\"teams\": [" + team(5, R"("formation": "4-6-0")") + "]")});
  // An unknown name must not fall back to some other shape, so nothing at all is written.
  EXPECT_EQ(img, original);
  EXPECT_STREQ(g_mod_status.first_error, "P0: unknown formation 4-6-0");
  // The list follows the order of the shape table and names all 14, so a new shape has to be added
  // here and in the count that the test Formations checks.
  EXPECT_TRUE(contains(o.err,
                       "[ModLoader] 'P0': unknown formation \"4-6-0\". Known: \"4-4-2\", \"4-4-2 diamond\", "
                       "\"4-3-3\", \"4-2-3-1\", \"4-1-4-1\", \"4-5-1\", \"3-5-2\", \"3-4-3\", \"3-4-2-1\", "
                       "\"5-3-2\", \"5-4-1\", \"4-2-4\", \"3-3-4\", \"2-3-5\".\n"))
      << o.err;
}

// ---- Strips ------------------------------------------------------------------------

const size_t kKits = lorom(0x8983C0);

TEST_F(PatchTest, StripColoursAndStripes) {
  Output o = run({pack(0, "\"teams\": [" + team(2, R"("shirt": "#FF8000", "shorts": "#FFFFFF", "socks": "FFFFFF",
                                                     "stripes": true)") +
                              ", " + team(3, R"("socks": "#FFFFFF")") + "]")});
  // A strip block has 34 bytes for each team; the shirt shades are at 14 to 18, the shorts at 20
  // to 24 and the socks at 26 and 28.
  const size_t b2 = kKits + 34 * 2, b3 = kKits + 34 * 3;
  // Colours are 15-bit words with red in the low five bits, then green, then blue. #FF8000 gives
  // red 31 and green 128 * 31 / 255 = 15, so the full shade is 15 * 32 + 31 = 0x01FF. The shades
  // before it fit 60 and 75 percent: 18 and 9 make 0x0132, 23 and 11 make 0x0177.
  EXPECT_EQ(word_at(img, b2 + 14), 0x0132);
  EXPECT_EQ(word_at(img, b2 + 16), 0x0177);
  EXPECT_EQ(word_at(img, b2 + 18), 0x01FF);
  EXPECT_EQ(word_at(img, b2 + 20), 0x4A52);
  EXPECT_EQ(word_at(img, b2 + 22), 0x5EF7);
  EXPECT_EQ(word_at(img, b2 + 24), 0x7FFF);
  EXPECT_EQ(word_at(img, b2 + 26), 0x4E73);
  EXPECT_EQ(word_at(img, b2 + 28), 0x77BD);
  EXPECT_EQ(word_at(img, b2 + 0), 0x0F0F);  // the rest of the block stays
  // Stripes are switched by a word for each team in another table, not by the colours. Team 3 did
  // not ask for them and keeps its word, 0x1234.
  EXPECT_EQ(word_at(img, lorom(0x81CE8A) + 4), 0xDED4);
  EXPECT_EQ(word_at(img, b3 + 14), 0x1111);  // only socks given
  EXPECT_EQ(word_at(img, b3 + 26), 0x4E73);
  EXPECT_EQ(word_at(img, lorom(0x81CE8A) + 6), 0x1234);
  EXPECT_TRUE(contains(o.out, "[ModLoader] Team 2 '' wears vertical stripes.\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "[ModLoader] Repainted 2 strip(s).\n")) << o.out;
  EXPECT_EQ(g_mod_status.warnings, 0u);
}

TEST_F(PatchTest, KitRecordsAndSharedStrips) {
  Output o =
      run({pack(0, "\"teams\": [" + team(1, R"("kit_record": 83, "shirt": "#FF0000")") + ", " +
                       team(4, R"("kit_record": 5)") + ", " + team(6, R"("kit_record": 70, "shirt": "#00FF00")") +
                       ", " + team(7, R"("kit_record": 70, "shirt": "#0000FF")") + "]")});
  // The words in the two strip tables start two bytes before the colours that kKits is based on:
  // 0x83BE for record 0, then 34 more for each record. Record 83 is the last one accepted; 84 is
  // refused in RefusedPatchesLeaveTheImageUnchanged.
  const uint16_t h83 = 0x83BE + 34 * 83, h70 = 0x83BE + 34 * 70;
  EXPECT_EQ(word_at(img, lorom(0x82827A) + 2), h83);
  EXPECT_EQ(word_at(img, lorom(0x8282D0) + 2), h83);
  // 2822 is 34 * 83, so the red was painted into the chosen record and not into team 1's own
  // block.
  EXPECT_EQ(word_at(img, kKits + 2822 + 18), 0x001F);
  // kit_record 5 alone changes nothing.
  EXPECT_EQ(word_at(img, lorom(0x82827A) + 8), 0x83BE + 34 * 4);
  EXPECT_EQ(word_at(img, lorom(0x82827A) + 14), h70);
  EXPECT_EQ(word_at(img, lorom(0x8282D0) + 14), h70);
  // Two teams sent to record 70 share its colours. The one painted later wins, and the sharing is
  // noted as one warning.
  EXPECT_EQ(word_at(img, kKits + 34 * 70 + 18), 0x7C00);  // the second team's blue
  EXPECT_EQ(g_mod_status.warnings, 1u);
  EXPECT_STREQ(g_mod_status.first_error, "P0: this strip is worn by 2 teams");
}

// ---- Stadiums ----------------------------------------------------------------------

TEST_F(PatchTest, RaisingTheStadiumCount) {
  Output o = run({pack(0, R"("stadium_count": 12, "stadiums": [
      {"stadium_id": 11, "name": "Westfield", "pitch_length": 90, "pitch_width": 120},
      {"stadium_id": 1, "name": "Dome", "pitch_length": 150, "pitch_width": 50},
      {"stadium_id": 2, "display_name": "Only shown"},
      {"stadium_id": 12, "name": "Nope"}, {"name": "No id"}])")});
  // With 12 stadiums three tables lie here one after another: 24 bytes from 0xFB5D, 24 from 0xFB75
  // and 12 from 0xFB8D, 60 in all. An added stadium starts as a copy of one of the first eight:
  // number 9 takes the values of number 1.
  const size_t a = lorom(0x82FB5D);
  for (int i = 0; i < 12; i++) EXPECT_EQ(img[a + 2 * i], 0xA0 + i % 8) << i;
  EXPECT_EQ(word_at(img, lorom(0xA49F9F) + 1), 0xFB5D);
  EXPECT_EQ(word_at(img, lorom(0xA4A009) + 1), 0xFB75);
  // The code also reads the second byte of the pairs through an address of its own, so that
  // reference has to move along, to 0xFB75 + 1.
  EXPECT_EQ(word_at(img, lorom(0xA4A01C) + 1), 0xFB76);
  EXPECT_EQ(word_at(img, lorom(0xA4A03E) + 1), 0xFB8D);
  EXPECT_EQ(img[lorom(0xA4A03E) + 3], 0x82);
  EXPECT_EQ(img[lorom(0x82FB8D) + 9], 0xC1);
  // The names move to 0x87FAC8 at seven bytes each. Even 32 of them end at 0xFBA8, below 0xFC40,
  // where the squads of added teams begin.
  EXPECT_EQ(word_at(img, lorom(0x86C48A) + 1), 0xFAC8);
  // One place holds the highest stadium number, 11, and the other the count, 12; they have to be
  // raised together.
  EXPECT_EQ(img[lorom(0xA49F3F) + 1], 11);
  EXPECT_EQ(img[lorom(0xA49F6C) + 1], 12);
  // 0xEA is the processor's no-operation, which takes out the instructions at these two bytes.
  EXPECT_EQ(img[lorom(0x85A507)], 0xEA);
  EXPECT_EQ(img[lorom(0x85A509)], 0xEA);
  EXPECT_EQ(img[lorom(0x85A506)], 0x00);  // STA $0086 stays
  // Westfield: first seven characters, in the moved name table.
  const uint8_t west[7] = {0x7E, 0x86, 0x94, 0x95, 0x87, 0x8A, 0x86};
  EXPECT_EQ(memcmp(&img[lorom(0x87FAC8) + 7 * 11], west, 7), 0);
  // A short name is set to the right: Dome has three zeros in front of it to fill seven bytes.
  const uint8_t dome[7] = {0, 0, 0, 0x6B, 0x90, 0x8E, 0x86};
  EXPECT_EQ(memcmp(&img[lorom(0x87FAC8) + 7 * 1], dome, 7), 0);
  EXPECT_EQ(img[lorom(0x87CA9B) + 7], 0xD1);  // the cartridge's table is left
  const size_t b = lorom(0x82FB75);
  // Pitch sizes are held to 100..140 by 64..96, length first. Westfield's 90 by 120 becomes 100 by
  // 96, and Dome's 150 by 50 becomes 140 by 64, without a warning for either.
  EXPECT_EQ(img[b + 22], 100);
  EXPECT_EQ(img[b + 23], 96);
  EXPECT_EQ(img[b + 2], 140);
  EXPECT_EQ(img[b + 3], 64);
  EXPECT_EQ(img[b + 4], 112);  // stadium 2 keeps its size
  EXPECT_TRUE(contains(o.out, "[ModLoader] Stadiums expanded from 8 to 12.\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "[ModLoader] Stadium 11: 'Westfield' 100x96 yards\n")) << o.out;
  EXPECT_FALSE(contains(o.out, "Stadium 2:")) << o.out;
  EXPECT_TRUE(contains(o.err, "stadium_id 12 is out of range; there are 12 stadiums.")) << o.err;
  EXPECT_TRUE(contains(o.err, "[ModLoader] P0: a stadium has no stadium_id\n")) << o.err;
  // Stadium 2 gives only a display name, which leaves the image alone, so it is not counted.
  EXPECT_EQ(g_mod_status.stadiums, 2u);
  EXPECT_STREQ(g_mod_status.first_error, "P0: stadium name cut to 7 characters");
  // One warning for the name that was cut, one for stadium 12 and one for the stadium without an
  // id. The first listed, Westfield, sets the error text.
  EXPECT_EQ(g_mod_status.warnings, 3u);
}

TEST_F(PatchTest, StadiumCountLimits) {
  run({pack(0, R"("stadium_count": 40, "stadiums": [{"stadium_id": 31, "pitch_length": 120}])")});
  EXPECT_EQ(img[lorom(0xA49F6C) + 1], 32);
  // The sizes follow the first table, which now takes 2 * 32 bytes; stadium 31, the last valid
  // one, is 2 * 31 further on.
  EXPECT_EQ(img[lorom(0x82FB5D) + 2 * 32 + 2 * 31], 120);
  // The second run needs empty slots and a clean image, and the old folder has to go before run()
  // puts a new one in dir.
  mod_loader_reset();
  remove_mods_dir(dir);
  img = original;
  run({pack(0, R"("stadium_count": -3, "stadiums": [{"stadium_id": 1}])")});
  EXPECT_EQ(img[lorom(0xA49F6C) + 1], 32);  // negative counts as larger than 32
}

TEST_F(PatchTest, EightOrFewerStadiumsTouchNothing) {
  Output o = run({pack(0, R"("stadium_count": 8, "stadiums": [{"stadium_id": 9, "name": "X"}, {"stadium_id": 3,
                  "pitch_length": 0}])")});
  // Neither entry may write: stadium 9 is out of range while the count stays at 8, and a pitch
  // length of 0 counts as not given.
  EXPECT_EQ(img, original);
  EXPECT_TRUE(contains(o.err, "stadium_id 9 is out of range; there are 8 stadiums.")) << o.err;
  EXPECT_STREQ(g_mod_status.first_error, "P0: stadium 9 does not exist");
  EXPECT_EQ(g_mod_status.stadiums, 0u);
}

// ---- Refusals: each leaves the image exactly as it was -----------------------------------

TEST_F(PatchTest, RefusedPatchesLeaveTheImageUnchanged) {
  // spoil changes the image before patching and is null where the pack itself is at fault. It is a
  // plain function pointer, so the lambdas cannot capture anything.
  struct Case {
    const char *what;
    void (*spoil)(std::vector<uint8_t> &);
    std::string pack;
    const char *first_error;
  };
  // The spoiled bytes sit where a hasty check would miss them: 59 is the last of the 60 bytes that
  // 12 stadiums need, and offset 3 is the high byte of team 1's word in a table of two-byte
  // entries.
  const Case cases[] = {
      {"stadium free space taken", [](std::vector<uint8_t> &i) { i[lorom(0x82FB5D) + 59] = 0; },
       pack(0, R"("stadium_count": 12, "stadiums": [{"stadium_id": 1}])"), "no free space for extra stadiums"},
      {"stadium code differs", [](std::vector<uint8_t> &i) { i[lorom(0xA49F6C)] = 0xEA; },
       pack(0, R"("stadium_count": 12, "stadiums": [{"stadium_id": 1}])"), "cartridge does not match; stadiums kept"},
      {"stadium reference differs", [](std::vector<uint8_t> &i) { i[lorom(0xA4A01C) + 2] = 0xFB; },
       pack(0, R"("stadium_count": 12, "stadiums": [{"stadium_id": 1}])"), "cartridge does not match; stadiums kept"},
      {"kit record out of range", nullptr,
       pack(0, "\"teams\": [" + team(1, R"("kit_record": 84, "shirt": "#FFFFFF")") + "]"),
       "P0: team 1's kit record is out of range"},
      {"negative kit record", nullptr,
       pack(0, "\"teams\": [" + team(1, R"("kit_record": -2, "shirt": "#FFFFFF")") + "]"),
       "P0: team 1's kit record is out of range"},
      {"strip word below $8000", [](std::vector<uint8_t> &i) { i[lorom(0x82827A) + 3] = 0x12; },
       pack(0, "\"teams\": [" + team(1, R"("shirt": "#FFFFFF")") + "]"), "P0: team 1 has no strip to repaint"},
      {"strip marks differ", [](std::vector<uint8_t> &i) { i[lorom(0x8983C0) + 34 + 30] = 0; },
       pack(0, "\"teams\": [" + team(1, R"("shirt": "#FFFFFF")") + "]"),
       "P0: team 1's strip is not where it was measured"},
      {"formation word below $8000", [](std::vector<uint8_t> &i) { i[lorom(0x8BEF48) + 3] = 0x10; },
       pack(0, "\"teams\": [" + team(1, R"("formation": "4-4-2")") + "]"), ""},
      {"bonus groups differ", [](std::vector<uint8_t> &i) { i[lorom(0x85A566)] = 0xEA; },
       pack(0, R"("unlock_bonus_teams": true, "stadiums": [{"stadium_id": 1}])"), "cannot unlock the bonus teams here"},
      {"no roster pointer table", [](std::vector<uint8_t> &i) { i[lorom(0x878138)] = 0; },
       pack(0, R"("teams": [{"new_team": true, "name": "N"}])"), "cannot add teams: no roster pointer table"},
  };
  for (const Case &k : cases) {
    mod_loader_reset();
    remove_mods_dir(dir);
    img = original;
    if (k.spoil) k.spoil(img);
    // Taken after spoiling, so the comparison shows what the patcher did and not what the test
    // did.
    std::vector<uint8_t> before = img;
    // Asking for a new team unlocks the bonus teams even when the team itself is refused. The row
    // is found by its text, so the two strings must stay the same.
    if (std::string(k.what) == "no roster pointer table") before[lorom(0x85A566) + 1] = 0x07;
    Output o = run({k.pack});
    EXPECT_TRUE(img == before) << k.what;
    // The formation row expects an empty text: that refusal leaves no entry in the status.
    EXPECT_STREQ(g_mod_status.first_error, k.first_error) << k.what << "\n" << o.err;
  }
}

// An image that ends before the formation table (but holds the rosters) must
// not be read or written past its end: the formation is refused.
TEST_F(PatchTest, ImageEndingBeforeTheFormationTable) {
  // 0x58000 bytes are enough for the ratings, which end at 333560, and for the strips at 0x483C0,
  // but the formation records begin only at 0x5F000.
  std::vector<uint8_t> small = make_patch_image(0x58000);
  std::vector<uint8_t> before = small;
  Output o = run({pack(0, "\"teams\": [" + team(1, R"("formation": "4-4-2", "shirt": "#FFFFFF")") + "]")}, &small);
  EXPECT_TRUE(contains(o.err, "team 1's formation record is outside the cartridge image. Leaving its shape alone."))
      << o.err;
  EXPECT_EQ(g_mod_status.shapes, 0u);
  // Only the formation is refused; the same team's white shirt is still painted, at offset 18 of
  // its block.
  EXPECT_NE(small, before);  // the strip still lands
  EXPECT_EQ(word_at(small, lorom(0x8983C0) + 34 + 18), 0x7FFF);
}

TEST_F(PatchTest, TooSmallImageIsNotPatched) {
  // One byte short of the end of the ratings table, the tightest size that has to be refused.
  std::vector<uint8_t> small = make_patch_image(333559);
  std::vector<uint8_t> before = small;
  Output o = run({pack(0, "\"teams\": [" + team(1, R"("players": [{"name": "X"}])") + "]")}, &small);
  EXPECT_EQ(small, before);
  EXPECT_EQ(players, 0);
  // The three counters are unsigned, so a sum of 0 shows that nothing was counted as applied.
  EXPECT_EQ(g_mod_status.teams + g_mod_status.players + g_mod_status.packs, 0u);
  EXPECT_TRUE(contains(o.err,
                       "[ModLoader] ROM is 333559 bytes, too small to hold the roster tables (need 333560). "
                       "Not patching.\n"))
      << o.err;
  EXPECT_EQ(mod_patch_rom(nullptr, 0), 0);
}

TEST(SelectNames, TableEnds) {
  EXPECT_STREQ(select_team_name(0), "Italy");
  EXPECT_STREQ(select_team_name(35), "Uruguay");
  EXPECT_STREQ(select_team_name(41), "All American Star");
  // The table has 42 names, so 42 is the first index past it; an index outside on either side
  // gives null.
  EXPECT_EQ(select_team_name(42), nullptr);
  EXPECT_EQ(select_team_name(-1), nullptr);
  EXPECT_EQ(name_char_code('.'), 0x54);
  EXPECT_EQ(name_char_code(' '), 0);
  // Small letters run on from 0x82 for a, so z is 0x82 + 25 = 0x9B. A space has code 0, the same
  // value that fills up short names.
  EXPECT_EQ(name_char_code('z'), 0x9B);
}

}  // namespace
