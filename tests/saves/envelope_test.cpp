// The envelope: identity, builder and the validator's checks in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "port/saves/save_envelope.h"
#include "port/saves/save_internal.h"
#include "runtime/core/sha256.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

// Checks the save envelope by building it in memory around a fake snapshot, altering bytes or
// surroundings, and comparing the validator's verdict and message. An edit to the covered bytes
// also breaks the digest, so reseal recomputes it and lets the intended check give the refusal; it
// needs at least a full header. The applied context, the stadium digest, the fake backend and the
// last message are shared state outside the envelope, which is why tests set them up before the
// call they judge.
static void reseal(Bytes &e) {
  uint8_t d[32];
  ASSERT_TRUE(envelope_digest(e.data(), e.size(), d));
  memcpy(e.data() + SAVE_OFF_DIGEST, d, 32);
}

class EnvelopeTest : public SavesTest {};

TEST_F(EnvelopeTest, BuildsTheDocumentedHeader) {
  Bytes payload = fake_state(3, 1000);
  Bytes e = build_envelope(payload, 7, "Cup final", SAVE_KIND_CAMPAIGN);
  // 192 header bytes plus the 1000-byte payload. This is an ASSERT because the lines below index
  // into the buffer.
  ASSERT_EQ(e.size(), 1192u);
  EXPECT_EQ(0, memcmp(e.data(), "ZOLV", 4));
  EXPECT_EQ(save_get_u32(&e[4]), 1u);
  EXPECT_EQ(save_get_u32(&e[8]), 1u);
  EXPECT_EQ(save_get_u32(&e[12]), 192u);
  EXPECT_EQ(save_get_u64(&e[16]), 1000u);
  EXPECT_EQ(save_get_u64(&e[24]), 7u);
  EXPECT_GT((int64_t)save_get_u64(&e[32]), 1600000000);
  EXPECT_EQ(0, memcmp(&e[40], save_identity(), 32));
  EXPECT_EQ(save_get_u32(&e[72]), 1u);
  EXPECT_STREQ((const char *)&e[80], "Cup final");
  // Bytes 144 to 159 lie between the 64-byte label field (80 to 143) and the digest at 160. They
  // must be zero, as the validator refuses a reserved byte that is set.
  for (int i = 0; i < 16; i++) EXPECT_EQ(e[144 + i], 0);
  EXPECT_EQ(0, memcmp(&e[192], payload.data(), payload.size()));
  // The digest covers bytes 0-159 and the payload, not itself.
  Bytes covered(e.begin(), e.begin() + 160);
  covered.insert(covered.end(), payload.begin(), payload.end());
  uint8_t d[32];
  // Hashes the 1160 collected bytes directly instead of calling envelope_digest, so a mistake in
  // that function's coverage cannot hide itself.
  sha256(covered.data(), covered.size(), d);
  EXPECT_EQ(0, memcmp(&e[160], d, 32));
}

TEST_F(EnvelopeTest, LabelRules) {
  struct Case {
    std::string label;
    // A std::string cannot hold a null pointer, so this flag asks for one to be passed as the
    // label.
    bool null_label;
    uint32_t kind;
    std::string stored;
  };
  // The label field holds 63 characters and a terminator, so 70 are cut to 63. Tab, newline and
  // DEL each become a space, and an empty or null label gets a default that depends on the kind.
  // The second literal is split after \x7f because D is a hex digit and would otherwise join the
  // escape.
  const Case cases[] = {
      {std::string(70, 'x'), false, 0, std::string(63, 'x')},
      {"A\tB\nC\x7f"
       "D",
       false, 0, "A B C D"},
      {"", false, 0, "Manual state"},
      {"", true, 0, "Manual state"},
      {"", false, 1, "Campaign checkpoint"},
      {"Caf\xc3\xa9", false, 0, "Caf\xc3\xa9"},  // bytes above 0x7F are kept
  };
  for (const Case &c : cases) {
    Bytes e = build_envelope(fake_state(1, 64), 1, c.null_label ? nullptr : c.label.c_str(), c.kind);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(std::string((const char *)&e[80]), c.stored) << c.label;
    // The field's last byte, offset 143, must stay zero even for the cut label, or reading it as a
    // string would run on past the field.
    EXPECT_EQ(e[80 + 63], 0);
  }
}

// A successful build leaves no message from an earlier failure behind.
TEST_F(EnvelopeTest, BuildStartsWithAnEmptyMessage) {
  // Plants an old message, so an empty one afterwards proves that the build cleared it.
  save_set_message("Save file unavailable");
  Bytes payload = fake_state(1, 64);
  SaveBuffer b;
  ASSERT_TRUE(envelope_build(payload.data(), payload.size(), "x", 1, SAVE_KIND_MANUAL, &b)) << save_message();
  EXPECT_STREQ(save_message(), "");
  // A successful build hands the buffer to the caller, who releases it with free.
  free(b.bytes);
}

TEST_F(EnvelopeTest, PayloadSizeLimits) {
  // The limit itself is still accepted; the byte appended later takes it one over.
  Bytes big(SAVE_PAYLOAD_MAX, 0);
  memcpy(big.data(), "SLTR", 4);
  SaveBuffer b;
  ASSERT_TRUE(envelope_build(big.data(), big.size(), "big", 1, 0, &b)) << save_message();
  EXPECT_EQ(b.size, SAVE_PAYLOAD_MAX + 192);
  EXPECT_EQ(b.generation, 1u);
  free(b.bytes);

  big.push_back(0);
  EXPECT_FALSE(envelope_build(big.data(), big.size(), "big", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Invalid or oversized snapshot payload");
  // The struct still held the pointer freed above, so null here shows that a failed build
  // overwrites it and leaves the caller nothing to free.
  EXPECT_EQ(b.bytes, nullptr);
  EXPECT_FALSE(envelope_build(nullptr, 10, "x", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Invalid or oversized snapshot payload");
  // A valid pointer with length zero is refused just like a null pointer with a length.
  EXPECT_FALSE(envelope_build(big.data(), 0, "x", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Invalid or oversized snapshot payload");
}

TEST_F(EnvelopeTest, BuilderRefusesWhatTheValidatorRefuses) {
  SaveBuffer b;
  Bytes p = fake_state(1, 64);
  EXPECT_FALSE(envelope_build(p.data(), p.size(), "x", 0, 0, &b));  // generation 0
  EXPECT_STREQ(save_message(), "Invalid save length or generation");
  EXPECT_FALSE(envelope_build(p.data(), p.size(), "x", 1, 2, &b));  // unknown kind
  EXPECT_STREQ(save_message(), "Invalid save metadata");
  // The arguments are valid this time, so the refusal comes from the payload check of the fake
  // backend.
  g_fake.refuse_payload = true;
  EXPECT_FALSE(envelope_build(p.data(), p.size(), "x", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Invalid snapshot payload");
  EXPECT_EQ(b.bytes, nullptr);
  EXPECT_EQ(b.size, 0u);
}

// Each corruption is refused by its own check; where a later check is the
// target, the digest is recomputed so the earlier checks pass.
TEST_F(EnvelopeTest, CorruptionsAreRefusedWithTheirOwnMessage) {
  struct Case {
    const char *name;
    std::function<void(Bytes &)> corrupt;
    // False where the length or digest check is the target. The 191-byte case could not be
    // resealed anyway, since envelope_digest refuses less than a header.
    bool reseal;
    const char *message;
  };
  // The good file has 1024 + 192 = 1216 bytes. In the wrapping case, UINT64_MAX - 100 plus 192
  // overflows to 91, so the size field has to be refused without trusting that sum. A label of 64
  // letters fills bytes 80 to 143 and leaves no room for a terminator.
  const Case cases[] = {
      {"magic", [](Bytes &e) { e[3] = 'X'; }, true, "Invalid save envelope"},
      {"shorter than a header", [](Bytes &e) { e.resize(191); }, false, "Invalid save envelope"},
      {"version", [](Bytes &e) { save_put_u32(&e[4], 2); }, true, "Unsupported save version"},
      {"payload format", [](Bytes &e) { save_put_u32(&e[8], 0); }, true, "Unsupported save version"},
      {"header size", [](Bytes &e) { save_put_u32(&e[12], 256); }, true, "Unsupported save version"},
      {"one byte too long", [](Bytes &e) { e.push_back(0); }, false, "Invalid save length or generation"},
      {"one byte too short", [](Bytes &e) { e.pop_back(); }, false, "Invalid save length or generation"},
      {"header only",
       [](Bytes &e) {
         // With size 0 the header and the file length agree (0 + 192), so the refusal is about the
         // empty payload and not a mismatch.
         e.resize(192);
         save_put_u64(&e[16], 0);
       },
       true, "Invalid save length or generation"},
      {"payload size above 16 MiB", [](Bytes &e) { save_put_u64(&e[16], SAVE_PAYLOAD_MAX + 1); }, true,
       "Invalid save length or generation"},
      {"payload size wraps", [](Bytes &e) { save_put_u64(&e[16], UINT64_MAX - 100); }, true,
       "Invalid save length or generation"},
      {"generation 0", [](Bytes &e) { save_put_u64(&e[24], 0); }, true, "Invalid save length or generation"},
      {"kind 2", [](Bytes &e) { save_put_u32(&e[72], 2); }, true, "Invalid save metadata"},
      {"kind high byte", [](Bytes &e) { save_put_u32(&e[72], 0x100); }, true, "Invalid save metadata"},
      {"label without terminator", [](Bytes &e) { memset(&e[80], 'a', 64); }, true, "Invalid save metadata"},
      {"label with a tab", [](Bytes &e) { e[81] = '\t'; }, true, "Invalid save metadata"},
      {"label with DEL", [](Bytes &e) { e[80] = 0x7f; }, true, "Invalid save metadata"},
      {"reserved byte", [](Bytes &e) { e[159] = 1; }, true, "Unsupported save metadata"},
      {"payload bit", [](Bytes &e) { e[192 + 500] ^= 0x04; }, false, "Save integrity check failed"},
      {"header bit", [](Bytes &e) { e[33] ^= 0x80; }, false, "Save integrity check failed"},
      {"digest bit", [](Bytes &e) { e[191] ^= 0x01; }, false, "Save integrity check failed"},
      {"another identity", [](Bytes &e) { e[40] ^= 0xff; }, true, "Save is incompatible with applied gameplay data"},
      {"other option bits", [](Bytes &e) { save_put_u32(&e[76], 2); }, true,
       "Save is incompatible with applied gameplay data"},
      {"payload the machine refuses", [](Bytes &e) { memcpy(&e[192], "SLTX", 4); }, true, "Invalid snapshot payload"},
  };
  Bytes good = build_envelope(fake_state(5, 1024), 3, "Good");
  // The untouched file must pass first, otherwise the refusals below would prove nothing about the
  // corruptions.
  ASSERT_TRUE(envelope_validate(good.data(), good.size())) << save_message();
  for (const Case &c : cases) {
    // Works on a copy, so corruptions do not add up from case to case.
    Bytes e = good;
    c.corrupt(e);
    if (c.reseal) reseal(e);
    EXPECT_FALSE(envelope_validate(e.data(), e.size())) << c.name;
    EXPECT_STREQ(save_message(), c.message) << c.name;
  }
}

TEST_F(EnvelopeTest, ControlBytesAfterTheTerminatorAndHighBytesPass) {
  Bytes e = build_envelope(fake_state(5, 256), 1, "ab");
  // The label "ab" takes bytes 80 and 81 and its terminator 82, so the label check must stop
  // before these two.
  e[83] = 0x01;  // after the NUL
  e[84] = 0x7f;
  reseal(e);
  EXPECT_TRUE(envelope_validate(e.data(), e.size())) << save_message();
  // Where char is signed, 0xff reads as -1 and would look like a control byte below the space, so
  // the check has to treat it as unsigned.
  e[80] = 0xff;
  reseal(e);
  EXPECT_TRUE(envelope_validate(e.data(), e.size())) << save_message();
}

TEST_F(EnvelopeTest, IdentityFollowsTheDataInPlay) {
  // The file keeps the identity of the data applied at this moment; the cases change the
  // surroundings and never the file.
  Bytes e = build_envelope(fake_state(5, 256));
  struct Case {
    const char *name;
    std::function<void()> change;
    bool accepted;
  };
  uint8_t stadium[32];
  memset(stadium, 0x5a, 32);
  const Case cases[] = {
      {"same data again", [this] { apply_context(0, 2); }, true},
      {"a mod pack patched the live image", [this] { apply_context(0, 9); }, false},
      {"other gameplay options", [this] { apply_context(8, 2); }, false},
      {"a stadium profile", [&] { save_set_stadium_digest(stadium); }, false},
      {"stadium profile removed",
       [&] {
         save_set_stadium_digest(stadium);
         save_set_stadium_digest(nullptr);
       },
       true},
      {"no context", [] { save_set_context(nullptr, 0, nullptr, 0, 0); }, false},
  };
  for (const Case &c : cases) {
    apply_context(0, 2);
    // The stadium digest outlives a change of context, so it is removed explicitly or one case
    // would leak into the next.
    save_set_stadium_digest(nullptr);
    c.change();
    EXPECT_EQ(envelope_validate(e.data(), e.size()), c.accepted) << c.name;
    if (!c.accepted) {
      // Losing the context altogether gives the same message as a differing identity.
      EXPECT_STREQ(save_message(), "Save is incompatible with applied gameplay data") << c.name;
    }
  }
}

TEST_F(EnvelopeTest, StadiumDigestMixesIntoTheIdentity) {
  // 64 lowercase hex digits for a 32-byte identity, plus the terminator.
  char plain[65], with_stadium[65], other[65];
  ASSERT_TRUE(save_identity_hex(plain));
  uint8_t a[32], b[32];
  memset(a, 1, 32);
  memset(b, 2, 32);
  save_set_stadium_digest(a);
  ASSERT_TRUE(save_identity_hex(with_stadium));
  save_set_stadium_digest(b);
  ASSERT_TRUE(save_identity_hex(other));
  EXPECT_STRNE(plain, with_stadium);
  EXPECT_STRNE(with_stadium, other);
  EXPECT_EQ(strlen(plain), 64u);
  for (const char *p = plain; *p; p++) EXPECT_TRUE(isdigit(*p) || (*p >= 'a' && *p <= 'f'));
  // Set before the context, the digest still applies once the context comes.
  save_set_context(nullptr, 0, nullptr, 0, 0);
  save_set_stadium_digest(a);
  apply_context();
  char again[65];
  ASSERT_TRUE(save_identity_hex(again));
  // Equal to the value obtained with the context applied first, so the order of the two calls does
  // not matter.
  EXPECT_STREQ(again, with_stadium);
}

TEST_F(EnvelopeTest, ContextNeedsBothImages) {
  Bytes rom = synthetic_rom(1);
  struct Case {
    const uint8_t *base;
    size_t base_size;
    const uint8_t *live;
    size_t live_size;
  };
  // Each row spoils one argument, a pointer or a size, and leaves the other three usable.
  const Case cases[] = {{nullptr, rom.size(), rom.data(), rom.size()},
                        {rom.data(), 0, rom.data(), rom.size()},
                        {rom.data(), rom.size(), nullptr, rom.size()},
                        {rom.data(), rom.size(), rom.data(), 0}};
  for (const Case &c : cases) {
    // Applies a good context before the bad call, so the checks below show that a failed call
    // discards the earlier context instead of keeping it.
    apply_context();
    EXPECT_FALSE(save_set_context(c.base, c.base_size, c.live, c.live_size, 0));
    EXPECT_STREQ(save_message(), "Save context unavailable");
    EXPECT_FALSE(save_has_context());
    SaveBuffer b;
    Bytes p = fake_state(1, 16);
    EXPECT_FALSE(envelope_build(p.data(), p.size(), "x", 1, 0, &b));
    EXPECT_STREQ(save_message(), "Save context unavailable");
  }
}

TEST_F(EnvelopeTest, DigestNeedsAHeader) {
  uint8_t d[32];
  // One byte less than the 192-byte header.
  Bytes small(191, 0);
  EXPECT_FALSE(envelope_digest(small.data(), small.size(), d));
  EXPECT_FALSE(envelope_digest(nullptr, 500, d));
}

TEST_F(EnvelopeTest, CaptureWrapsTheRunningGame) {
  std::string target = dir + "/saves/x.sav";
  SaveBuffer b;
  ASSERT_TRUE(envelope_from_snapshot(target.c_str(), "cap", 4, 0, &b)) << save_message();
  EXPECT_EQ(b.generation, 4u);
  // An ASSERT because the comparison below reads this many bytes after the header.
  ASSERT_EQ(b.size, 192 + g_fake.state.size());
  EXPECT_EQ(0, memcmp(b.bytes + 192, g_fake.state.data(), g_fake.state.size()));
  free(b.bytes);
  // Neither a capture that succeeds nor, below, one that fails may leave a temporary file in the
  // target's folder.
  EXPECT_TRUE(temp_files_in(dir + "/saves").empty());

  g_fake.fail_capture = true;
  EXPECT_FALSE(envelope_from_snapshot(target.c_str(), "cap", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Snapshot capture failed");
  EXPECT_TRUE(temp_files_in(dir + "/saves").empty());

  // The failure flag is still set, but with no backend to call the message names the missing
  // backend rather than a failed capture.
  set_snapshot_backend(nullptr, nullptr);
  EXPECT_FALSE(envelope_from_snapshot(target.c_str(), "cap", 1, 0, &b));
  EXPECT_STREQ(save_message(), "Full snapshot backend unavailable");
}
