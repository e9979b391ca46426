// Dispatch-miss tuples, the discovery journal and the coverage manifest.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/tier2.h"
#include "tests/diag/diag_fixture.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/failing_file_ops.h"
#include "tests/support/row_names.h"

namespace {

using Tier2Test = DiagTest;

// The capture stem shared by the journal and the default manifest name.
std::string capture_stem(void) {
  // The default name is "tier2_", the stem, then ".json", so 6 characters come off the front and 5
  // off the end: "tier2_abc.json" has 14 characters and gives substr(6, 3), "abc".
  std::string p = tier2_manifest_path(nullptr);
  // rfind with position 0 can match at the start only, so this is a starts-with check. The cut
  // below relies on that prefix.
  EXPECT_EQ(p.rfind("tier2_", 0), 0u);
  return p.substr(6, p.size() - 6 - 5);
}

// Goes through a real file, so callers see exactly what landed on disk. The writer's result is not
// looked at here; a failed write shows up as text that does not match.
std::string manifest_text(const std::string &path, const char *title) {
  tier2_write_manifest(path.c_str(), title);
  return read_file(path);
}

// ---- the tuple store ----------------------------------------------------------------

struct NormCase {
  // Passed both as the site and as the target, so one row checks the folding of both addresses.
  uint32_t in;
  uint32_t out;
};
// gtest finds this overload by argument lookup and prints a failing row as two addresses instead
// of raw bytes. %06X is a minimum width: even two 8-digit values need 21 bytes with the
// terminator, well inside the buffer.
void PrintTo(const NormCase &c, std::ostream *os) {
  char text[32];
  snprintf(text, sizeof text, "%06X -> %06X", (unsigned)c.in, (unsigned)c.out);
  *os << text;
}

// DiagTest is a plain fixture, so the parameter interface is mixed in beside it to provide
// GetParam().
class NormaliseTest : public DiagTest, public ::testing::WithParamInterface<NormCase> {};

TEST_P(NormaliseTest, FoldsBanks80ToBFOntoTheirMirrors) {
  const NormCase &c = GetParam();
  // Index 0 shows that the tuple was created as the first of an empty store. ASSERT stops the test
  // here otherwise, because the lookup below would have no valid record to read.
  ASSERT_EQ(tier2_note_miss(c.in, c.in, 0, kTier2IndirectDispatch, kTier2Pending), 0);
  const Tier2Tuple *t = tier2_tuple_at(0);
  EXPECT_EQ(t->site, c.out);
  EXPECT_EQ(t->target, c.out);
}

// The rows sit on the edges of the folded range: $80 and $BF are its first and last banks, $C0 is
// the first one past it, and $00, $40 and $7E lie below it and must come back unchanged. Folding
// clears the top address bit, as in $80:9000 to $00:9000.
INSTANTIATE_TEST_SUITE_P(Cases, NormaliseTest,
                         ::testing::Values(NormCase{0x809000, 0x009000}, NormCase{0xBFFFFF, 0x3FFFFF},
                                           NormCase{0x009000, 0x009000}, NormCase{0xC08000, 0xC08000},
                                           NormCase{0x408000, 0x408000}, NormCase{0x7E1000, 0x7E1000}),
                         [](const ::testing::TestParamInfo<NormCase> &i) {
                           // gtest needs test names that are unique and made of letters, digits
                           // and underscores. The input address gives both, since no two rows
                           // share one.
                           return row_name_f("site_%06X", (unsigned)i.param.in);
                         });

TEST_F(Tier2Test, FastRomAndSlowRomSitesAreOneTuple) {
  EXPECT_EQ(tier2_note_miss(0x809000, 0x80A000, 2, kTier2IndirectDispatch, kTier2Pending), 0);
  EXPECT_EQ(tier2_note_miss(0x009000, 0x00A000, 2, kTier2IndirectDispatch, kTier2Pending), 0);
  // Mixes the two forms, a slow site with a fast target, so each address has to be folded on its
  // own and not as a matching pair.
  tier2_count_hit(0x009000, 0x80A000, 2, kTier2IndirectDispatch, 1);
  EXPECT_EQ(tier2_tuple_count(), 1);
  EXPECT_EQ(tier2_tuple_at(0)->site, 0x009000u);
  EXPECT_EQ(tier2_tuple_at(0)->clean_hits, 1u);
}

TEST_F(Tier2Test, EveryKeyFieldSeparatesTuples) {
  // The first call is the base key and each later one changes a single field of it: the entry
  // mode, the kind, the target, then the site. A field left out of the comparison would return 0
  // instead of the next index.
  EXPECT_EQ(tier2_note_miss(0x009000, 0x00A000, 0, 0, kTier2Pending), 0);
  EXPECT_EQ(tier2_note_miss(0x009000, 0x00A000, 1, 0, kTier2Pending), 1);
  EXPECT_EQ(tier2_note_miss(0x009000, 0x00A000, 0, 3, kTier2Pending), 2);
  EXPECT_EQ(tier2_note_miss(0x009000, 0x00A001, 0, 0, kTier2Pending), 3);
  EXPECT_EQ(tier2_note_miss(0x009001, 0x00A000, 0, 0, kTier2Pending), 4);
  EXPECT_EQ(tier2_tuple_count(), 5);
}

TEST_F(Tier2Test, BucketCollisionsFallBackToTheFullSearch) {
  // Sites $1000 apart share a bucket (only the low ten bits are hashed).
  for (int round = 0; round < 3; round++) {
    // The first round creates the three tuples and the next two must find them. By then the bucket
    // has last been used for $00:A000, so a lookup that trusted the bucket without comparing the
    // whole key would return the wrong index.
    EXPECT_EQ(tier2_note_miss(0x008000, 0x00C000, 0, 0, kTier2Pending), 0);
    EXPECT_EQ(tier2_note_miss(0x009000, 0x00C000, 0, 0, kTier2Pending), 1);
    EXPECT_EQ(tier2_note_miss(0x00A000, 0x00C000, 0, 0, kTier2Pending), 2);
  }
  EXPECT_EQ(tier2_tuple_count(), 3);
}

// A game makes thousands of tuples, many sharing a bucket: every one is
// found again at its own index, whatever the order, across several growths.
TEST_F(Tier2Test, ManyTuplesSharingBucketsKeepTheirIndices) {
  // With 5000 tuples the sites run out after 4096 steps, so the second target, taken for i >=
  // 4096, is exercised as well.
  const uint32_t n = 5000;
  // Multiplying by $400 leaves the low ten bits zero. The mask makes the site start again at 0 for
  // i = 4096, where i >> 12 moves the target on to $00:C001, so each pair stays unique: i = 4999
  // gives site $0E:1C00 with target $00:C001.
  auto site = [](uint32_t i) { return (i * 0x400u) & 0x3FFFFFu; };  // every one in bucket 0 of its target
  for (uint32_t i = 0; i < n; i++)
    ASSERT_EQ(tier2_note_miss(site(i), 0x00C000 + (i >> 12), 0, 0, kTier2Pending), (int32_t)i);
  // Walks from n - 1 down to 0. The test and decrement are one expression because i is unsigned
  // and a plain i >= 0 would never end the loop.
  for (uint32_t i = n; i-- > 0;)
    ASSERT_EQ(tier2_note_miss(site(i), 0x00C000 + (i >> 12), 0, 0, kTier2Pending), (int32_t)i);
  // Site and target are those of tuple 7, but the entry mode differs, so a long chain of near
  // matches must still end in a new tuple at index 5000.
  EXPECT_EQ(tier2_note_miss(site(7), 0x00C000, 1, 0, kTier2Pending), (int32_t)n);  // another key: new
  EXPECT_EQ(tier2_tuple_count(), (int32_t)n + 1);
}

TEST_F(Tier2Test, StoreGrowsPastItsFirstCapacity) {
  for (uint32_t i = 0; i < 600; i++) ASSERT_EQ(tier2_note_miss(i, 0x00C000, 0, 0, kTier2Pending), (int32_t)i);
  // Samples indices 0, 37, 74 and so on up to 592, so tuples from before and after any growth are
  // looked up again.
  for (uint32_t i = 0; i < 600; i += 37) EXPECT_EQ(tier2_note_miss(i, 0x00C000, 0, 0, kTier2Pending), (int32_t)i);
  EXPECT_EQ(tier2_tuple_at(599)->site, 599u);
  // Growing must not drop anything: a tuple that found no room would be counted here.
  EXPECT_EQ(tier2_overflowed_tuples(), 0u);
}

TEST_F(Tier2Test, HitsCountCleanAndStepCapRunsAndTheLatestFrame) {
  g_frame_counter = 10;
  // Creating a tuple as pending sets its first frame but adds to neither hit count, which is why
  // both counts below end at 1 and not 2.
  tier2_note_miss(0x00B000, 0x00C000, 3, 0, kTier2Pending);
  g_frame_counter = 12;
  // The last argument is the outcome of the run. Any nonzero value, here 5, counts as one clean
  // hit and is not added up; 0 means that the step cap ended the run.
  tier2_count_hit(0x00B000, 0x00C000, 3, 0, 5);
  g_frame_counter = 15;
  tier2_count_hit(0x00B000, 0x00C000, 3, 0, 0);
  const Tier2Tuple *t = tier2_tuple_at(0);
  EXPECT_EQ(t->clean_hits, 1u);
  EXPECT_EQ(t->bail_hits, 1u);
  EXPECT_EQ(t->first_frame, 10);
  EXPECT_EQ(t->last_frame, 15);
}

// ---- journal ---------------------------------------------------------------------------

class JournalTest : public DiagTest {
 protected:
  void SetUp() override {
    DiagTest::SetUp();
    path = scratch("journal.jsonl");
    // Has to be in place before a test notes its first tuple, because the journal is opened then
    // and a failed or refused open is not tried again.
    plat_setenv("ORVIK_TIER2_JOURNAL", path.c_str());
  }
  // Builds the whole expected line, so key order and spacing are checked too. One frame serves for
  // both first_frame and last_frame: a line is written when its tuple is first seen, and at that
  // moment the two are equal.
  std::string line(const std::string &stem, const char *title, const char *site, const char *target, const char *mx,
                   const char *kind, int clean, int bail, bool pending, int frame) {
    char buf[512];
    snprintf(buf, sizeof buf,
             "{\"schema\":\"orvik tier2 discovery v1\",\"capture_id\":\"%s\",\"rom_title\":\"%s\","
             "\"site_pc24\":\"%s\",\"target_pc24\":\"%s\",\"entry_mx\":\"%s\",\"site_kind\":\"%s\","
             "\"clean_hits\":%d,\"bail_hits\":%d,\"outcome_pending\":%s,\"first_frame\":%d,\"last_frame\":%d}",
             stem.c_str(), title, site, target, mx, kind, clean, bail, pending ? "true" : "false", frame, frame);
    return buf;
  }
  // The journal of the running test, and the value that ORVIK_TIER2_JOURNAL holds.
  std::string path;
};

TEST_F(JournalTest, EachNewTupleWritesOneLineWithItsOutcome) {
  g_frame_counter = 3;
  tier2_note_miss(0x80B527, 0x80C000, 2, kTier2IndirectDispatch, kTier2Pending);  // a bridge, before its run
  tier2_count_hit(0x80B527, 0x80C000, 2, kTier2IndirectDispatch, 1);              // same tuple: no line
  // The slow-bank form of the same site and target folds to the tuple already written, so it adds
  // no line.
  tier2_note_miss(0x00B527, 0x00C000, 2, kTier2IndirectDispatch, kTier2Pending);
  g_frame_counter = 4;
  tier2_count_hit(0x00D000, 0x00E000, 3, kTier2CallGap, 1);  // first seen finished, clean
  tier2_count_hit(0x00D000, 0x00E100, 1, kTier2GotoGap, 0);  // first seen at the step cap
  tier2_count_hit(0x00D000, 0x00D000, 0, kTier2IndirectGoto, 7);
  tier2_count_hit(0x00D000, 0x00D000, 0, 9, 7);  // unknown kinds are named as dispatches
  // The stem is fixed at its first use and the journal has used it already, so asking now returns
  // the one in the lines. With no title set it begins with "unknown".
  std::string stem = capture_stem();
  std::vector<std::string> lines = read_lines(path);
  // Seven calls leave five lines, since the first three all concern one tuple.
  ASSERT_EQ(lines.size(), 5u);
  // Stays pending with no hits although a clean run followed: the journal only appends and does
  // not go back to a line. The entry mode 2 is written M1X0, as bit 1 is M and bit 0 is X.
  EXPECT_EQ(lines[0], line(stem, "unknown", "0x00B527", "0x00C000", "M1X0", "indirect_dispatch", 0, 0, true, 3));
  EXPECT_EQ(lines[1], line(stem, "unknown", "0x00D000", "0x00E000", "M1X1", "call_gap", 1, 0, false, 4));
  EXPECT_EQ(lines[2], line(stem, "unknown", "0x00D000", "0x00E100", "M0X1", "goto_gap", 0, 1, false, 4));
  EXPECT_EQ(lines[3], line(stem, "unknown", "0x00D000", "0x00D000", "M0X0", "indirect_goto", 1, 0, false, 4));
  // Differs from the tuple before it in the kind alone. The unknown kind 9 borrows the dispatch
  // name in the text but remains a key of its own.
  EXPECT_EQ(lines[4], line(stem, "unknown", "0x00D000", "0x00D000", "M0X0", "indirect_dispatch", 1, 0, false, 4));
  EXPECT_EQ(tier2_journal_write_failures(), 0u);
}

TEST_F(JournalTest, AppendsToAnExistingFile) {
  {
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("earlier run\n", f);
    fclose(f);
  }
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
  std::vector<std::string> lines = read_lines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "earlier run");
}

TEST_F(JournalTest, VerboseAnnouncesTheJournalOnce) {
  // Set before the first tuple, since the announcement comes with the opening of the journal. The
  // second tuple adds a line to the file but nothing to stderr.
  plat_setenv("ORVIK_TIER2_VERBOSE", "yes");
  testing::internal::CaptureStderr();
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
  tier2_note_miss(0x001000, 0x003000, 0, 0, kTier2Pending);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[tier2] append-only dispatch-miss journal: " + path + "\n");
  EXPECT_EQ(read_lines(path).size(), 2u);
}

TEST_F(JournalTest, TitleIsMadeSafeForJson) {
  // Fifteen characters, among them a quote, a backslash and a control character, each of which
  // would break or escape the JSON string. The 200 letters that follow push the title past its
  // length limit.
  std::string title = "Strike\"rion\\96\x01";
  title += std::string(200, 'x');
  tier2_set_title(title.c_str());
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
  std::vector<std::string> lines = read_lines(path);
  ASSERT_EQ(lines.size(), 1u);
  // The three unsafe characters each become one underscore, so the length does not change, and the
  // title is cut at 127: 15 characters from the first part and 112 letters x.
  std::string want = "\"rom_title\":\"Strike_rion_96_" + std::string(127 - 15, 'x') + "\"";
  EXPECT_NE(lines[0].find(want), std::string::npos) << lines[0];
  // The capture stem keeps letters and digits only, lower-cased, 63 at most.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(lines[0], m, std::regex("\"capture_id\":\"([^\"]*)\"")));
  // The title part is cut at 63, 15 characters plus 48 letters x. Character 64 must then be the
  // underscore before the time stamp, which shows that the cut came exactly there.
  EXPECT_EQ(m[1].str().substr(0, 64), "strike_rion_96_" + std::string(63 - 15, 'x') + "_");
}

TEST_F(Tier2Test, JournalSwitchedOffWritesNothing) {
  std::string path = scratch("journal.jsonl");
  for (const char *value : {"0", "0/not/a/path", ""}) {
    // A known tuple writes no line, so each value has to start with an empty store, or the later
    // rounds would prove nothing.
    tier2_reset_for_tests();
    plat_setenv("ORVIK_TIER2_JOURNAL", value);
    tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
    EXPECT_FALSE(plat_file_exists(path.c_str()));
    // "0" is a switch and must not be taken for the name of a file in the working folder.
    EXPECT_FALSE(plat_file_exists("0"));
    EXPECT_EQ(tier2_journal_write_failures(), 0u);
    // A direct append with the journal off reports success: having nothing to write is not a
    // failure, and the failure count stays at 0.
    EXPECT_EQ(tier2_journal_append("t", 1, 2, "M0X0", "goto_gap", -1, 0), 1);
  }
}

// A journal that cannot be opened says so once, with the variable and the
// reason, and stays off for the run: a folder made later is not used.
TEST_F(Tier2Test, JournalThatCannotOpenIsCountedAndSaidOnce) {
  std::string dir = folder + "/later";
  std::string path = dir + "/journal.jsonl";
  plat_setenv("ORVIK_TIER2_JOURNAL", path.c_str());
  testing::internal::CaptureStderr();
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);  // known tuple: no second try
  // From here on the path could be opened, so the missing file checked at the end shows that no
  // second try was made, not that one failed again.
  ASSERT_TRUE(plat_mkdir_p(dir.c_str()));
  tier2_note_miss(0x001000, 0x003000, 0, 0, kTier2Pending);  // a new tuple: no second try either
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[tier2] cannot append dispatch-miss journal: " + path +
                                                        " (from ORVIK_TIER2_JOURNAL: No such file or directory)\n");
  EXPECT_EQ(tier2_journal_write_failures(), 1u);
  EXPECT_FALSE(plat_file_exists(path.c_str()));
}

// A journal that fails a write ends there, with its one line: the later
// tuples are not tried again, the failed write is counted in the manifest,
// and the run counts the journal among the streams that lost bytes.
TEST_F(Tier2Test, JournalIsCutAtItsFirstFailedWrite) {
  // This Linux device opens normally and fails each write with "no space left", which reaches the
  // write error without filling a disk. Systems without it skip the test.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  plat_setenv("ORVIK_TIER2_JOURNAL", "/dev/full");
  // The count belongs to the whole process and earlier tests may have raised it, so only the
  // difference is checked.
  const int lost_before = plat_streams_lost();
  testing::internal::CaptureStderr();
  for (uint32_t target = 0x002000; target < 0x002005; target++) tier2_note_miss(0x001000, target, 0, 0, kTier2Pending);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[tier2] failed appending dispatch-miss journal: /dev/full (No space left on device); it stops here\n");
  EXPECT_EQ(tier2_journal_write_failures(), 1u);
  EXPECT_EQ(plat_streams_lost() - lost_before, 1);
  const std::string manifest = manifest_text(scratch("cut.json"), nullptr);
  EXPECT_NE(manifest.find("\"journal_write_failures\": 1,"), std::string::npos) << manifest;
  // The failed journal does not touch the store. All five tuples share the site $00:1000, so this
  // field counts tuples, not different site addresses.
  EXPECT_NE(manifest.find("\"distinct_sites\": 5,"), std::string::npos) << manifest;
}

// A named pipe (or a folder) at the journal's path is refused at once, with
// one line saying what it is, and the journal stays off for the run. (A
// blocking open would wait for a reader: the guard opens one after two
// seconds, so such a wait shows as a failure, not a hang.)
TEST_F(Tier2Test, JournalOnANamedPipeIsRefusedOnceAndAtOnce) {
  const std::string pipe = scratch("journal.fifo");
  FifoRescue guard(pipe, 2000, FifoRescue::kWriter);
  ASSERT_TRUE(guard.made());
  plat_setenv("ORVIK_TIER2_JOURNAL", pipe.c_str());
  testing::internal::CaptureStderr();
  tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);
  tier2_note_miss(0x001000, 0x003000, 0, 0, kTier2Pending);  // a new tuple: no second try
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[tier2] cannot append dispatch-miss journal: " + pipe +
                " (from ORVIK_TIER2_JOURNAL: it is a named pipe (FIFO) that nobody reads)\n");
  EXPECT_EQ(tier2_journal_write_failures(), 1u);
  EXPECT_FALSE(guard.rescued());
}

// ---- manifest --------------------------------------------------------------------------

TEST_F(Tier2Test, ManifestWithNothingRecorded) {
  std::string path = scratch("manifest.json");
  // Compared as a whole, so the field order and the empty lists are fixed too. A missing title is
  // an empty string here, while the journal and the default file name say "unknown".
  EXPECT_EQ(manifest_text(path, nullptr),
            "{\n"
            "  \"schema\": \"orvik tier2 coverage v1\",\n"
            "  \"rom_title\": \"\",\n"
            "  \"total_tier_hits\": 0,\n"
            "  \"distinct_sites\": 0,\n"
            "  \"overflowed_tuples\": 0,\n"
            "  \"journal_write_failures\": 0,\n"
            "  \"discoveries\": [\n"
            "  ],\n"
            "  \"ram_routines_overflow\": 0,\n"
            "  \"ram_routines\": [\n"
            "  ]\n"
            "}\n");
}

TEST_F(Tier2Test, ManifestListsDiscoveriesInCreationOrder) {
  std::string path = scratch("manifest.json");
  // Bridge hits feed total_tier_hits alone. The total stays at 3 although two tuple hits are
  // counted below.
  tier2_bridge_hit();
  tier2_bridge_hit();
  tier2_bridge_hit();
  g_frame_counter = 20;
  tier2_note_miss(0x80B527, 0x80C000, 2, kTier2IndirectDispatch, kTier2Pending);
  g_frame_counter = 21;
  tier2_count_hit(0x80B527, 0x80C000, 2, kTier2IndirectDispatch, 1);
  // The lower site address is noted second and must be listed second: the order is that of
  // creation, not of address. Its outcome 0 makes it a bail hit.
  tier2_count_hit(0x008000, 0x01F000, 3, kTier2CallGap, 0);
  EXPECT_EQ(manifest_text(path, "STRIKERION \"96\""),
            "{\n"
            "  \"schema\": \"orvik tier2 coverage v1\",\n"
            "  \"rom_title\": \"STRIKERION _96_\",\n"
            "  \"total_tier_hits\": 3,\n"
            "  \"distinct_sites\": 2,\n"
            "  \"overflowed_tuples\": 0,\n"
            "  \"journal_write_failures\": 0,\n"
            "  \"discoveries\": [\n"
            "    {\"site_pc24\": \"0x00B527\", \"target_pc24\": \"0x00C000\", \"entry_mx\": \"M1X0\", "
            "\"site_kind\": \"indirect_dispatch\", \"clean_hits\": 1, \"bail_hits\": 0, \"first_frame\": 20, "
            "\"last_frame\": 21},\n"
            "    {\"site_pc24\": \"0x008000\", \"target_pc24\": \"0x01F000\", \"entry_mx\": \"M1X1\", "
            "\"site_kind\": \"call_gap\", \"clean_hits\": 0, \"bail_hits\": 1, \"first_frame\": 21, "
            "\"last_frame\": 21}\n"
            "  ],\n"
            "  \"ram_routines_overflow\": 0,\n"
            "  \"ram_routines\": [\n"
            "  ]\n"
            "}\n");
}

TEST_F(Tier2Test, ManifestThatCannotBeWrittenIsReported) {
  // The folder "missing" is not created, so the failure comes when the temporary file is opened,
  // before any byte is written.
  std::string path = folder + "/missing/manifest.json";
  testing::internal::CaptureStderr();
  tier2_write_manifest(path.c_str(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[tier2] cannot write coverage manifest: " + path +
                                                        " (cannot create a temporary file beside it: No such file "
                                                        "or directory)\n");
}

// A write that fails on the way (a full disk) is reported too, and the
// previous manifest stays whole.
static ssize_t full_disk_write(int, const void *, size_t) {
  // Behaves like a failing write(2), with errno set and -1 returned. The reason in the expected
  // message comes from this errno.
  errno = ENOSPC;
  return -1;
}

TEST_F(Tier2Test, ManifestWriteErrorIsReportedAndKeepsTheOldFile) {
  std::string path = scratch("full.json");
  {
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("old\n", f);
    fclose(f);
  }
  // Starts from a copy of the real operations and swaps one of them, so opening, flushing and
  // renaming still act on the real disk.
  PlatFileOps ops = *plat_system_file_ops();
  ops.write = full_disk_write;
  plat_set_file_ops(&ops);
  testing::internal::CaptureStderr();
  tier2_write_manifest(path.c_str(), nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  // The real operations return before anything is checked. No ASSERT stands between the two calls,
  // as its early return would skip this line.
  plat_set_file_ops(nullptr);
  EXPECT_EQ(err,
            "[tier2] cannot write coverage manifest: " + path + " (write or flush failed: No space left on device)\n");
  // The new text goes to a temporary file that takes over the name only once complete, so a
  // failure on the way leaves the old content in place.
  EXPECT_EQ(read_file(path), "old\n");
}

// A manifest put in place whose folder alone could not be flushed stands
// whole at its name: it counts as written (no exit code 1 for it), and its
// line says so beside the closing failure.
TEST_F(Tier2Test, ManifestWhoseFolderIsNotFlushedIsWrittenWhole) {
  const std::string path = scratch("unflushed.json");
  plat_setenv("ORVIK_TIER2_MANIFEST", path.c_str());
  PlatFileOps ops = *plat_system_file_ops();
  // Fails the flush of the folder, which comes after the manifest has been put in place.
  ops.fsync = folder_flush_fails;
  plat_set_file_ops(&ops);
  testing::internal::CaptureStderr();
  // Kept in a variable so that the real file operations are back before the result is checked.
  const bool written = tier2_exit_report(nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  plat_set_file_ops(nullptr);
  plat_setenv("ORVIK_TIER2_MANIFEST", "");
  EXPECT_TRUE(written);
  EXPECT_EQ(err, "[tier2] failed closing coverage manifest: " + path +
                     " (the manifest was written whole; its folder was not flushed: Input/output error)\n");
  EXPECT_EQ(read_file(path).rfind("{\n  \"schema\": \"orvik tier2 coverage v1\",\n", 0), 0u);
}

TEST_F(Tier2Test, ManifestNameWithoutTitle) {
  // Copied into a string, so the call with another title further down cannot change what it is
  // compared with.
  std::string path = tier2_manifest_path(nullptr);
  // The name is the title part, a UTC time stamp and the process id. The time is matched by its
  // shape alone, as its value differs from run to run.
  std::regex want("tier2_unknown_[0-9]{8}T[0-9]{6}Z_p" + std::to_string(plat_getpid()) + "\\.json");
  EXPECT_TRUE(std::regex_match(path, want)) << path;
  // Fixed at the first use.
  EXPECT_EQ(std::string(tier2_manifest_path("Other")), path);
}

TEST_F(Tier2Test, ManifestNameFromTitle) {
  std::string path = tier2_manifest_path("Strikerion 96!");
  // The space and the "!" each become an underscore and the letters are lower-cased. The second
  // underscore at the end is the separator before the time stamp.
  EXPECT_EQ(path.rfind("tier2_strikerion_96__", 0), 0u) << path;
}

TEST_F(Tier2Test, ExitReportWritesTheNamedManifest) {
  std::string path = scratch("exit.json");
  plat_setenv("ORVIK_TIER2_MANIFEST", path.c_str());
  // A successful report prints its one line only when verbose is on; without it, success is
  // silent.
  plat_setenv("ORVIK_TIER2_VERBOSE", "1");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(tier2_exit_report(nullptr));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[tier2] per-run coverage manifest: " + path + "\n");
  EXPECT_NE(read_file(path).find("\"distinct_sites\": 0,"), std::string::npos);
}

// The manifest is written once a process: the shutdown writes the named one
// and the exit handler then leaves it as it stands; its result stays.
TEST_F(Tier2Test, ExitReportWritesOnceAndKeepsItsResult) {
  struct Case {
    const char *name;
    std::string path;
    bool written;
  };
  const Case cases[] = {{"a file", scratch("once.json"), true}, {"a missing folder", folder + "/nodir/once.json", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The report runs once a process, so without a reset the second case would only get the result
    // of the first.
    tier2_reset_for_tests();
    plat_setenv("ORVIK_TIER2_MANIFEST", c.path.c_str());
    EXPECT_TRUE(tier2_manifest_named());
    testing::internal::CaptureStderr();
    EXPECT_EQ(tier2_exit_report(nullptr), c.written);
    tier2_note_miss(0x001000, 0x002000, 0, 0, kTier2Pending);  // after the shutdown: not in the manifest
    // The second call must repeat the stored result, false as well as true, without writing or
    // printing again.
    EXPECT_EQ(tier2_exit_report(nullptr), c.written);
    const std::string err = testing::internal::GetCapturedStderr();
    // The first and last position of the message are equal when it occurs once, and also when it
    // does not occur at all, so this rules out a second report in both cases.
    EXPECT_EQ(err.find("[tier2] cannot write coverage manifest"), err.rfind("[tier2] cannot write coverage manifest"));
    EXPECT_EQ(err.empty(), c.written) << err;
    if (c.written) {
      // Still 0, because the tuple was noted after the first report and the second call did not
      // rewrite the file.
      EXPECT_NE(read_file(c.path).find("\"distinct_sites\": 0,"), std::string::npos);
    }
  }
  plat_setenv("ORVIK_TIER2_MANIFEST", "");
  EXPECT_FALSE(tier2_manifest_named());
}

// ---- routines running from WRAM --------------------------------------------------------

uint32_t fnv1a(const uint8_t *p, size_t n) {
  // 32-bit FNV-1a: xor the byte in, then multiply, with the unsigned product wrapping at 32 bits.
  // It is computed separately here so that the stored hashes are checked against an independent
  // result.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
  return h;
}

std::string hex_of(const uint8_t *p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; i++) {
    snprintf(b, sizeof b, "%02X", p[i]);
    s += b;
  }
  return s;
}

// The manifest line of the only RAM routine.
std::string ram_line(const std::string &text) {
  // The closing quote, colon and bracket belong to the search text, so the ram_routines_overflow
  // field cannot match.
  size_t at = text.find("\"ram_routines\": [\n");
  if (at == std::string::npos) return "";
  // 18 is the length of the text searched for, its line break included, so the cut starts at the
  // first record.
  size_t from = at + 18;
  return text.substr(from, text.find('\n', from) - from);
}

TEST_F(Tier2Test, WramRoutineWithoutTerminatorKeepsAll512Bytes) {
  // The bytes run through $80 to $BF again and again, so no return is found and the snapshot ends
  // at its limit of 512 bytes.
  for (int i = 0; i < 512; i++) wram[0x2000 + i] = (uint8_t)(0x80 + (i % 0x40));  // no $40, $60, $6B
  g_frame_counter = 9;
  // The caller keeps its bank $80 in the RAM record's first_caller, although the tuple for the
  // same call stores the folded site.
  tier2_count_hit(0x80B000, 0x7E2000, 3, kTier2IndirectDispatch, 1);
  std::string line = ram_line(manifest_text(scratch("m.json"), nullptr));
  char head[256];
  snprintf(head, sizeof head,
           "    {\"entry_pc24\":\"0x7E2000\",\"likely_len\":512,\"terminated\":false,\"hash\":\"0x%08X\",\"hits\":1,"
           "\"first_frame\":9,\"first_caller\":\"0x80B000\",\"entry_mx\":\"M1X1\",\"nondeterministic\":false,"
           "\"bytes\":\"",
           fnv1a(&wram[0x2000], 512));
  EXPECT_EQ(line, std::string(head) + hex_of(&wram[0x2000], 512) + "\"}");
}

TEST_F(Tier2Test, WramRoutineStopsAtItsFirstReturn) {
  const uint8_t code[] = {0xA9, 0x01, 0x8D, 0x00, 0x21, 0x6B, 0x60};  // LDA #1; STA $2100; RTL
  // The array holds both WRAM banks in a row, so bank $7F starts at $10000 and $7F:4000 is index
  // $14000.
  std::copy(code, code + sizeof code, &wram[0x10000 + 0x4000]);
  tier2_count_hit(0x00B000, 0x7F4000, 1, kTier2IndirectDispatch, 1);
  const Tier2RamRoutine *r = tier2_ram_routine_at(0);
  ASSERT_NE(r, nullptr);
  // The return itself is counted, so the RTL at index 5 gives 6. The $60 behind it lies outside
  // and is in neither the hash nor the bytes.
  EXPECT_EQ(r->likely_len, 6);
  EXPECT_EQ(r->hash, fnv1a(code, 6));
  std::string line = ram_line(manifest_text(scratch("m.json"), nullptr));
  EXPECT_NE(line.find("\"likely_len\":6,\"terminated\":true,"), std::string::npos) << line;
  EXPECT_NE(line.find("\"bytes\":\"A9018D00216B\"}"), std::string::npos) << line;
}

TEST_F(Tier2Test, WramSnapshotWrapsInsideItsBank) {
  wram[0x10000 + 0x0005] = 0x60;  // RTS at $7F:0005, reached from $7F:FF00 by wrapping
  wram[0xFFFF] = 0x40;            // $7E:FFFF must not be read as part of bank $7F
  g_cpu.open_bus = 0x5A;
  tier2_count_hit(0x00B000, 0x7FFF00, 0, kTier2IndirectDispatch, 1);
  ASSERT_EQ(tier2_ram_routine_count(), 1);
  // $100 bytes from $FF00 to the end of the bank, then six more from $0000 up to and including the
  // RTS at $0005.
  EXPECT_EQ(tier2_ram_routine_at(0)->likely_len, 0x100 + 6);
  EXPECT_EQ(g_cpu.open_bus, 0x5A);  // taking the snapshot leaves the open bus alone
}

struct RewriteCase {
  const char *label;
  int hits_before;  // hits of the unchanged code before the rewrite
  uint16_t offset;  // byte rewritten
  bool nondeterministic;
};
void PrintTo(const RewriteCase &c, std::ostream *os) {
  *os << c.label << " (" << c.hits_before << " hits before, byte " << c.offset << " rewritten)";
}

class WramRewriteTest : public DiagTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(WramRewriteTest, RewrittenCodeIsFlaggedWhileStillCompared) {
  const RewriteCase &c = GetParam();
  const uint8_t code[] = {0xA9, 0x01, 0x60, 0x00};  // LDA #1; RTS
  std::copy(code, code + sizeof code, &wram[0x3000]);
  // The first of these hits takes the snapshot; the others run unchanged code and must not raise
  // the flag.
  for (int i = 0; i < c.hits_before; i++) tier2_count_hit(0x00B000, 0x7E3000, 2, kTier2IndirectDispatch, 1);
  // The xor changes any byte it meets: $01 becomes $02, $60 becomes $63 and $00 becomes $03.
  wram[0x3000 + c.offset] ^= 0x03;
  // This is hit number hits_before + 1. After 63 hits it is the 64th and is still compared; after
  // 64 it is the 65th, and the rewrite goes unnoticed.
  tier2_count_hit(0x00B000, 0x7E3000, 2, kTier2IndirectDispatch, 1);
  const Tier2RamRoutine *r = tier2_ram_routine_at(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->nondeterministic, c.nondeterministic ? 1 : 0);
  // Hits go on counting after the comparing has stopped.
  EXPECT_EQ(r->hits, (uint64_t)c.hits_before + 1);
  std::string line = ram_line(manifest_text(scratch("m.json"), nullptr));
  // The bytes are those of the first snapshot.
  EXPECT_NE(line.find("\"bytes\":\"A90160\"}"), std::string::npos) << line;
  EXPECT_NE(line.find(c.nondeterministic ? "\"nondeterministic\":true" : "\"nondeterministic\":false"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, WramRewriteTest,
                         ::testing::Values(RewriteCase{"operand_changed", 1, 1, true},
                                           RewriteCase{"return_moved", 1, 2, true},  // $60 -> $63: the length changes
                                           RewriteCase{"after_the_return", 1, 3, false},  // outside the likely length
                                           RewriteCase{"last_compared_hit", 63, 1, true},
                                           RewriteCase{"no_longer_compared", 64, 1, false}),
                         RowNameFrom<&RewriteCase::label>{});

TEST_F(Tier2Test, SixtyFifthWramEntryOnlyCountsOverflow) {
  // Fills all 64 records with entries $100 apart, from $7E:0000 to $7E:3F00.
  for (uint32_t i = 0; i < 64; i++) tier2_count_hit(0x00B000, 0x7E0000 + i * 0x100, 0, 0, 1);
  tier2_count_hit(0x00B000, 0x7F0000, 0, 0, 1);
  // The same entry a second time: the overflow counts refused hits, not different entries, so it
  // ends at 2.
  tier2_count_hit(0x00B000, 0x7F0000, 0, 0, 1);
  tier2_count_hit(0x00B000, 0x7E0000, 0, 0, 1);  // an existing record still counts
  EXPECT_EQ(tier2_ram_routine_count(), 64);
  EXPECT_EQ(tier2_ram_routines_overflow(), 2u);
  EXPECT_EQ(tier2_ram_routine_at(0)->hits, 2u);
  std::string text = manifest_text(scratch("m.json"), nullptr);
  EXPECT_NE(text.find("\"ram_routines_overflow\": 2,\n"), std::string::npos);
  EXPECT_EQ(text.find("\"entry_pc24\":\"0x7F0000\""), std::string::npos);
  // The tuple itself is still recorded.
  EXPECT_EQ(tier2_tuple_count(), 65);
}

TEST_F(Tier2Test, OnlyWramTargetsAreSnapshot) {
  tier2_count_hit(0x00B000, 0x001000, 0, 0, 1);  // low mirror: not a WRAM bank address
  // The bank just below WRAM, which is banks $7E and $7F.
  tier2_count_hit(0x00B000, 0x7D1000, 0, 0, 1);
  // Folds to $00:1000, the low mirror again, so it must not be recorded either.
  tier2_count_hit(0x00B000, 0x801000, 0, 0, 1);
  EXPECT_EQ(tier2_ram_routine_count(), 0);
}

}  // namespace
