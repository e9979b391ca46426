// Two lockstep sessions in one process over a link that loses, duplicates,
// reorders, delays and corrupts datagrams: both play the same frames with the
// same inputs, and a match that can never go on says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/lockstep/rnet_packet.h"
#include "tests/netplay/fault_link.h"
#include "tests/support/row_names.h"

namespace {

struct Match {
  FaultLink link;
  Player host, guest;
  Match(uint8_t delay = 3, uint32_t host_id = 0, uint32_t guest_id = 0) {
    EXPECT_TRUE(make_player(&host, &link, 0, delay, host_id));
    EXPECT_TRUE(make_player(&guest, &link, 1, delay, guest_id));
  }
  ~Match() {
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
  }
  // Runs turns (1 ms apart) until both ran `frames` frames or the time ran out.
  bool play(uint32_t frames, uint64_t limit_ms = 60000) {
    for (uint64_t t = 0; t < limit_ms; t++) {
      link.now++;
      turn(&host);
      turn(&guest);
      if (rnet_current_frame(host.s) >= frames && rnet_current_frame(guest.s) >= frames) return true;
    }
    return false;
  }
};

// Every frame both sides ran got the same inputs, and each player's input is
// the one it sampled `delay` frames earlier (nothing lost, nothing invented).
void expect_same_inputs(const Match &m, uint32_t frames, uint32_t delay) {
  for (uint32_t f = 0; f < frames; f++) {
    auto h = m.host.delivered.find(f), g = m.guest.delivered.find(f);
    ASSERT_TRUE(h != m.host.delivered.end() && g != m.guest.delivered.end()) << f;
    ASSERT_EQ(h->second, g->second) << "frame " << f;
    for (int slot = 0; slot < 2; slot++) {
      const uint16_t want = f < delay ? 0 : pattern(slot, f - delay);
      EXPECT_EQ(h->second[(size_t)slot], want) << "frame " << f << " slot " << slot;
    }
  }
}

TEST(Session, CleanLinkRunsTheSameFramesAndTheFirstDelayFramesAreEmpty) {
  Match m(3);
  ASSERT_TRUE(m.play(200));
  expect_same_inputs(m, 200, 3);
  EXPECT_EQ(rnet_session_id(m.guest.s), rnet_session_id(m.host.s));
  EXPECT_NE(rnet_session_id(m.host.s), 0u);
  EXPECT_NE(rnet_session_id(m.host.s), 1u);
  EXPECT_EQ(rnet_failure(m.host.s), 0u);
}

struct FaultCase {
  const char *name;
  Faults faults;
};
void PrintTo(const FaultCase &c, std::ostream *os) {
  const Faults &f = c.faults;
  *os << c.name << " (" << f.drop_pct << "% lost, " << f.dup_pct << "% twice, " << f.corrupt_pct << "% corrupt, "
      << f.delay_ms << " ms delay, " << f.jitter_ms << " ms jitter)";
}

class FaultyLink : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyLink, BothSidesConfirmTheSameFramesWithNothingLost) {
  Match m(2);
  m.link.faults = GetParam().faults;
  ASSERT_TRUE(m.play(400)) << rnet_stall_name(m.host.s->stall) << " / " << rnet_stall_name(m.guest.s->stall);
  expect_same_inputs(m, 400, 2);
  EXPECT_EQ(rnet_failure(m.host.s), 0u);
  EXPECT_EQ(rnet_failure(m.guest.s), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyLink,
                         ::testing::Values(FaultCase{"loss20_reorder", {20, 0, 0, 5, 30}},
                                           FaultCase{"duplicates", {0, 50, 0, 2, 0}},
                                           FaultCase{"delay", {0, 0, 0, 60, 0}}, FaultCase{"corrupt", {0, 0, 20, 1, 3}},
                                           FaultCase{"everything", {20, 20, 10, 10, 25}}),
                         RowNameFrom<&FaultCase::name>{});

TEST(Session, LostStartIsRepeatedUntilTheGuestRuns) {
  Match m(2);
  int starts_dropped = 0;
  m.link.filter = [&](int side, std::vector<uint8_t> &b) {
    if (side == 0 && b.size() >= 6 && b[4] == RNET_START && starts_dropped < 3) {
      starts_dropped++;
      return false;
    }
    return true;
  };
  ASSERT_TRUE(m.play(50, 5000));
  EXPECT_EQ(starts_dropped, 3);
  expect_same_inputs(m, 50, 2);
}

// A START carries frame 0 (the only one a host sends). One of another frame,
// reaching either side before its match runs, is not taken: a frame near the
// top of the counter would have held the input send in an endless loop.
TEST(Session, AStartOfAnotherFrameThanZeroIsNotTaken) {
  Match m(3, 77, 77);
  uint8_t buf[RNET_SMALL_PACKET];
  for (uint32_t frame : {1000000u, 0xFFFFFFF8u}) {
    const int n = rnet_build_start(buf, sizeof buf, RNET_MAGIC, 77, frame);
    ASSERT_GT(n, 0);
    m.link.send(0, buf, (size_t)n);  // towards the guest
    m.link.send(1, buf, (size_t)n);  // towards the host
    m.link.now++;
    rnet_update(m.guest.s);
    rnet_update(m.host.s);
    EXPECT_EQ(rnet_current_frame(m.guest.s), 0u) << frame;
    EXPECT_EQ(rnet_current_frame(m.host.s), 0u) << frame;
  }
  ASSERT_TRUE(m.play(50, 5000));
  expect_same_inputs(m, 50, 3);
}

TEST(Session, HostDelayIsAdoptedByTheGuestBeforeTheMatch) {
  FaultLink link;
  Player host, guest;
  ASSERT_TRUE(make_player(&host, &link, 0, 5, 77));
  ASSERT_TRUE(make_player(&guest, &link, 1, 3, 77));
  for (int i = 0; i < 2000 && !(rnet_current_frame(host.s) >= 20 && rnet_current_frame(guest.s) >= 20); i++) {
    link.now++;
    turn(&host);
    turn(&guest);
  }
  EXPECT_EQ(guest.s->delay, 5);
  EXPECT_GE(rnet_current_frame(guest.s), 20u);
  rnet_destroy(host.s);
  rnet_destroy(guest.s);
}

// The guest reports what it made of the host's delay, for its caller to
// tell the player: the host's when it is 2 to 20, else its own, kept. Each
// side's input then lands at its own delay, and both run the same frames.
TEST(Session, TheGuestReportsTheHostsDelayTakenOrItsOwnKept) {
  const struct {
    uint8_t host, guest, guest_used;
    uint32_t outcome;
  } cases[] = {
      {5, 3, 5, RNET_HOST_DELAY_TAKEN},    {20, 2, 20, RNET_HOST_DELAY_TAKEN}, {3, 3, 3, RNET_HOST_DELAY_SAME},
      {1, 3, 3, RNET_HOST_DELAY_REFUSED},  {0, 6, 6, RNET_HOST_DELAY_REFUSED}, {1, 1, 1, RNET_HOST_DELAY_SAME},
      {21, 4, 4, RNET_HOST_DELAY_REFUSED},
  };
  for (const auto &c : cases) {
    const std::string where = "host " + std::to_string(c.host) + ", guest " + std::to_string(c.guest);
    FaultLink link;
    Player host, guest;
    ASSERT_TRUE(make_player(&host, &link, 0, c.host, 77));
    ASSERT_TRUE(make_player(&guest, &link, 1, c.guest, 77));
    RnetHostDelayReport r;
    rnet_host_delay(guest.s, &r);
    EXPECT_EQ(r.outcome, (uint32_t)RNET_HOST_DELAY_UNSEEN) << where;  // nothing heard yet
    // The session tells nobody itself: what it made of the delay is its
    // caller's to say.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 4000 && !(rnet_current_frame(host.s) >= 40 && rnet_current_frame(guest.s) >= 40); i++) {
      link.now++;
      turn(&host);
      turn(&guest);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << where;
    ASSERT_GE(rnet_current_frame(host.s), 40u) << where;
    ASSERT_GE(rnet_current_frame(guest.s), 40u) << where;
    rnet_host_delay(guest.s, &r);
    EXPECT_EQ(r.outcome, c.outcome) << where;
    EXPECT_EQ(r.host, c.host) << where;
    EXPECT_EQ(r.asked, c.guest) << where;
    EXPECT_EQ(r.used, c.guest_used) << where;
    EXPECT_EQ(guest.s->delay, c.guest_used) << where;
    rnet_host_delay(host.s, &r);
    EXPECT_EQ(r.outcome, (uint32_t)RNET_HOST_DELAY_UNSEEN) << where;  // a host takes no delay
    EXPECT_EQ(r.used, c.host) << where;
    for (uint32_t f = 0; f < 40; f++) {
      ASSERT_EQ(host.delivered[f], guest.delivered[f]) << where << " frame " << f;
      EXPECT_EQ(host.delivered[f][0], f < c.host ? 0 : pattern(0, f - c.host)) << where << " frame " << f;
      EXPECT_EQ(host.delivered[f][1], f < c.guest_used ? 0 : pattern(1, f - c.guest_used)) << where << " frame " << f;
    }
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
  }
  RnetHostDelayReport none;
  rnet_host_delay(nullptr, &none);
  EXPECT_EQ(none.outcome, 0u);
  EXPECT_EQ(none.used, 0u);
}

// The host's first greetings are lost, so the guest runs (frame 0) before it
// hears the host's delay; it hears it in the greetings the host repeats
// while it sends its battery RAM (which the guest, as the program's does,
// waits for before its first frame), and takes it then. Its inputs for the
// frames below the longer delay are there as at a start with that delay:
// the match plays on, both sides on the same inputs.
TEST(Session, AGuestThatTakesTheHostsDelayOnceRunningPlaysOn) {
  FaultLink link;
  Player host, guest;
  ASSERT_TRUE(make_player(&host, &link, 0, 6, 77));
  ASSERT_TRUE(make_player(&guest, &link, 1, 3, 77));
  link.filter = [&](int side, std::vector<uint8_t> &b) {
    return !(side == 0 && b.size() > 4 && b[4] == RNET_HELLO && !rnet_is_running(guest.s));
  };
  for (int i = 0; i < 2000 && !rnet_is_running(guest.s); i++) {
    link.now++;
    rnet_update(host.s);
    rnet_update(guest.s);
  }
  ASSERT_TRUE(rnet_is_running(host.s));
  ASSERT_TRUE(rnet_is_running(guest.s));
  ASSERT_EQ(guest.s->delay, 3);  // nothing heard of the host's yet
  link.now += 300;  // the transfer starts a while after the last greeting
  const std::vector<uint8_t> blob(3000, 0x5A);
  rnet_xfer_allow(guest.s, 1, 1u << 20);
  ASSERT_EQ(rnet_state_begin(host.s, 2, 0, blob.data(), (uint32_t)blob.size()), 0);
  bool sent = false, received = false;
  for (int i = 0; i < 20000 && !(rnet_current_frame(host.s) >= 40 && rnet_current_frame(guest.s) >= 40); i++) {
    link.now++;
    turn(&host);
    if (received) turn(&guest);
    else rnet_update(guest.s);
    if (rnet_xfer_result(host.s, nullptr, nullptr, nullptr, nullptr)) {
      rnet_xfer_finish(host.s, 0);
      sent = true;
    }
    if (rnet_xfer_result(guest.s, nullptr, nullptr, nullptr, nullptr)) {
      rnet_xfer_finish(guest.s, 0);
      received = true;
    }
  }
  EXPECT_TRUE(sent && received);
  EXPECT_EQ(guest.s->delay, 6);
  RnetHostDelayReport r;
  rnet_host_delay(guest.s, &r);
  EXPECT_EQ(r.outcome, (uint32_t)RNET_HOST_DELAY_TAKEN);
  ASSERT_GE(rnet_current_frame(host.s), 40u);
  ASSERT_GE(rnet_current_frame(guest.s), 40u);
  for (uint32_t f = 0; f < 40; f++) ASSERT_EQ(host.delivered[f], guest.delivered[f]) << "frame " << f;
  rnet_destroy(host.s);
  rnet_destroy(guest.s);
}

TEST(Session, ForeignHashIsADesyncThatStopsForGoodWithAMessage) {
  Match m(2);
  ASSERT_TRUE(m.play(30));
  // The guest claims another hash for a frame the host has hashed.
  uint8_t buf[RNET_SMALL_PACKET];
  const uint32_t f = rnet_current_frame(m.host.s) - 1;
  const int n = rnet_build_hash(buf, sizeof buf, RNET_MAGIC, rnet_session_id(m.host.s), 1, 0, f,
                                m.host.s->local_hash[f % RNET_RING].hash ^ 1);
  m.link.send(1, buf, (size_t)n);
  m.link.now += 5;
  const uint32_t before = rnet_current_frame(m.host.s);
  for (int i = 0; i < 50; i++) {
    m.link.now++;
    turn(&m.host);
  }
  EXPECT_EQ(rnet_current_frame(m.host.s), before);
  EXPECT_EQ(m.host.s->stall, (uint32_t)RNET_STALL_DESYNC);
  EXPECT_EQ(rnet_failure(m.host.s), (uint32_t)RNET_FAIL_DESYNC);
  EXPECT_EQ(m.host.s->desync_frame, f);
  EXPECT_STRNE(rnet_failure_text(rnet_failure(m.host.s)), "");
}

TEST(Session, PeerThatLeavesIsReportedOnceItIsNeeded) {
  Match m(2);
  ASSERT_TRUE(m.play(30));
  rnet_send_bye(m.guest.s);
  for (int i = 0; i < 100; i++) {
    m.link.now++;
    turn(&m.host);
  }
  EXPECT_EQ(m.host.s->peer_gone, 1u);
  EXPECT_EQ(rnet_failure(m.host.s), (uint32_t)RNET_FAIL_PEER_LEFT);
}

// A guest that waits for the host's state before its first frame asks for
// no frame, so nothing else needs the host: the session's wait reads the
// host's goodbye as the end of the match, whether the goodbye came before
// the wait began (at once) or during it (at the next update). Without the
// wait the same goodbye ends nothing yet.
TEST(Session, AGuestWaitingForTheHostsStateHearsItsGoodbye) {
  for (const bool goodbye_first : {true, false}) {
    SCOPED_TRACE(goodbye_first ? "goodbye, then the wait" : "the wait, then the goodbye");
    Match m(2);
    for (int t = 0; t < 5000 && !(rnet_is_running(m.host.s) && rnet_is_running(m.guest.s)); t++) {
      m.link.now++;
      rnet_update(m.host.s);
      rnet_update(m.guest.s);
    }
    ASSERT_TRUE(rnet_is_running(m.host.s) && rnet_is_running(m.guest.s));
    const auto hear_goodbye = [&m] {
      rnet_send_bye(m.host.s);
      for (int i = 0; i < 20; i++) {
        m.link.now++;
        rnet_update(m.guest.s);
      }
      EXPECT_EQ(m.guest.s->peer_gone, 1u);
    };
    if (goodbye_first) {
      hear_goodbye();
      EXPECT_EQ(rnet_failure(m.guest.s), (uint32_t)RNET_FAIL_NONE);
      rnet_await_host_state(m.guest.s, 1);
    } else {
      rnet_await_host_state(m.guest.s, 1);
      EXPECT_EQ(rnet_failure(m.guest.s), (uint32_t)RNET_FAIL_NONE);
      hear_goodbye();
    }
    EXPECT_EQ(rnet_failure(m.guest.s), (uint32_t)RNET_FAIL_PEER_LEFT);
    EXPECT_STREQ(rnet_failure_text(rnet_failure(m.guest.s)), "The other player left the match.");
  }
}

// A goodbye read in the turn the save-data transfer's limit passes is the
// other player leaving, not the transfer's failure: what has arrived is read
// before the limit is judged, on the side that waits for the host's data and
// on the host that sends it, whether the goodbye comes first in that turn's
// receive or behind a whole receive's worth of other datagrams (read once
// the limit has already been marked passed). Without a goodbye the limit
// stays the transfer's failure on each side (guards: so before).
TEST(Session, AGoodbyeReadAsTheTransferLimitPassesIsTheOtherPlayerLeaving) {
  struct Case {
    const char *name;
    int leaving;  // the slot whose goodbye is queued, -1 for none
    int judged;   // the slot whose failure is looked at
    int filler;   // datagrams queued before the goodbye
    uint32_t failure;
  };
  const Case cases[] = {
      {"the guest hears the host's goodbye", 0, 1, 0, RNET_FAIL_PEER_LEFT},
      {"the guest hears it behind 600 datagrams", 0, 1, 600, RNET_FAIL_PEER_LEFT},
      {"the host hears the guest's goodbye", 1, 0, 0, RNET_FAIL_PEER_LEFT},
      {"the host hears it behind 600 datagrams", 1, 0, 600, RNET_FAIL_PEER_LEFT},
      {"the guest, no goodbye (guard)", -1, 1, 0, RNET_FAIL_TRANSFER},
      {"the host, no goodbye (guard)", -1, 0, 0, RNET_FAIL_TRANSFER_SENT},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Match m(2);
    rnet_xfer_allow(m.guest.s, 1, 1u << 20);
    for (int t = 0; t < 5000 && !(rnet_is_running(m.host.s) && rnet_is_running(m.guest.s)); t++) {
      m.link.now++;
      rnet_update(m.host.s);
      rnet_update(m.guest.s);
    }
    ASSERT_TRUE(rnet_is_running(m.host.s) && rnet_is_running(m.guest.s));
    // The host's battery RAM never arrives: every chunk is lost.
    m.link.filter = [](int side, std::vector<uint8_t> &b) { return !(side == 0 && b[4] == RNET_XFER_CHUNK); };
    const std::vector<uint8_t> ram(2048, 0x5A);
    ASSERT_EQ(rnet_state_begin(m.host.s, 2, 0, ram.data(), (uint32_t)ram.size()), 0);
    // The glue's turns: the host asks for its frame, the guest waits for the
    // host's state.
    for (int t = 0; t < 200; t++) {
      m.link.now++;
      turn(&m.host);
      rnet_update(m.guest.s);
      rnet_await_host_state(m.guest.s, 1);
    }
    ASSERT_EQ(m.guest.s->xfer.active, 1u);
    ASSERT_EQ(m.host.s->stall, (uint32_t)RNET_STALL_STATE_XFER);
    ASSERT_EQ(rnet_failure(m.host.s), (uint32_t)RNET_FAIL_NONE);
    ASSERT_EQ(rnet_failure(m.guest.s), (uint32_t)RNET_FAIL_NONE);
    Player &judged = c.judged == 0 ? m.host : m.guest;
    if (c.leaving >= 0) {
      RnetSession *leaver = c.leaving == 0 ? m.host.s : m.guest.s;
      uint8_t hello[RNET_SMALL_PACKET];
      const int n = rnet_build_hello(hello, sizeof hello, leaver->config.magic, leaver->config.session_id,
                                     leaver->config.slot, leaver->config.players, leaver->delay);
      ASSERT_GT(n, 0);
      for (int i = 0; i < c.filler; i++) m.link.send(c.leaving, hello, (size_t)n);
      rnet_send_bye(leaver);
    }
    // The judged side was stopped past the limit; its first turn after.
    m.link.now += judged.s->xfer_timeout_ms + 1000;
    if (c.judged == 0) turn(&m.host);
    else rnet_update(m.guest.s);
    if (c.leaving >= 0) {
      EXPECT_EQ(judged.s->peer_gone, 1u);
    }
    EXPECT_EQ(rnet_failure(judged.s), c.failure);
  }
}

// Both players end the match after the same last frame over a link that
// loses a third of what is sent. Each, once its last frame has run, turns the
// end step until it says the other has run its last frames too (or, when the
// other's goodbye was lost, until its bound), then says goodbye and stops.
// Neither is stranded: both run every frame with the same inputs and end
// without a failure, whichever finishes first.
TEST(Session, TheEndOfAMatchWaitsUntilThePeerHasRunItsLastFrames) {
  const uint32_t kLast = 60;
  for (uint32_t seed = 1; seed <= 24; seed++) {
    Match m(2);
    m.link.rng = seed;
    m.link.faults.drop_pct = 33;
    Player *players[2] = {&m.host, &m.guest};
    bool left[2] = {false, false};
    int waited[2] = {0, 0};  // turns in the end step
    for (int t = 0; t < 60000 && !(left[0] && left[1]); t++) {
      m.link.now++;
      for (int k = 0; k < 2; k++) {
        Player *p = players[k];
        if (left[k]) continue;
        if (rnet_current_frame(p->s) < kLast) {
          turn(p);
        } else if (rnet_finish_step(p->s) || ++waited[k] > 2000) {  // bounded, as the program does
          rnet_send_bye(p->s);
          left[k] = true;
        }
      }
    }
    for (int k = 0; k < 2; k++) {
      EXPECT_TRUE(left[k]) << "seed " << seed << " player " << k;
      EXPECT_EQ(rnet_current_frame(players[k]->s), kLast) << "seed " << seed << " player " << k;
      EXPECT_EQ(rnet_failure(players[k]->s), 0u) << "seed " << seed << " player " << k;
    }
    expect_same_inputs(m, kLast, 2);
  }
  // Without a peer that answers, the step keeps asking to wait (the caller
  // bounds it); after the peer's goodbye, or before a match runs, it does not.
  Match quiet(2);
  ASSERT_TRUE(quiet.play(10));
  for (int i = 0; i < 50; i++) {
    quiet.link.now++;
    EXPECT_EQ(rnet_finish_step(quiet.host.s), 0);
  }
  rnet_send_bye(quiet.guest.s);
  int answered = 0;
  for (int i = 0; i < 50 && !answered; i++) {
    quiet.link.now++;
    answered = rnet_finish_step(quiet.host.s);
  }
  EXPECT_EQ(answered, 1);
  Match idle(2);
  EXPECT_EQ(rnet_finish_step(idle.host.s), 1);
}

// A side whose last frame has run, turned every millisecond for the 2 s the
// program waits, while its peer reads nothing (stopped): it sends none of its
// hashes nor its inputs again sooner than RNET_FINISH_RESEND_MS after the
// last time, so that what it sends in the whole wait leaves room for its
// goodbye in the receive buffer of a peer that holds a few hundred
// datagrams. The number sent is printed as a figure.
TEST(Session, AnEndWaitingForAPeerThatIsNotReadingSendsAtAMeasuredPace) {
  Match m(3);
  ASSERT_TRUE(m.play(30));
  std::map<uint64_t, uint64_t> last_sent;  // type << 32 | frame (the last input's for INPUT) -> time
  uint64_t sooner = 0, sent = 0, shortest = UINT64_MAX;
  m.link.filter = [&](int side, std::vector<uint8_t> &bytes) {
    RnetMessage msg;
    if (side != 0 || rnet_parse_packet(bytes.data(), bytes.size(), RNET_MAGIC, &msg) != 0) return true;
    sent++;
    uint32_t frame = msg.type == RNET_HASH ? msg.hash_frame : 0;
    if (msg.type == RNET_INPUT && msg.input_count > 0) frame = msg.inputs[msg.input_count - 1].frame;
    const uint64_t key = (uint64_t)msg.type << 32 | frame;
    auto at = last_sent.find(key);
    if (at != last_sent.end()) {
      const uint64_t gap = m.link.now - at->second;
      if (gap < shortest) shortest = gap;
      if (gap < RNET_FINISH_RESEND_MS) sooner++;
    }
    last_sent[key] = m.link.now;
    return true;
  };
  for (int t = 0; t < 2000; t++) {
    m.link.now++;
    ASSERT_EQ(rnet_finish_step(m.host.s), 0) << t;
  }
  std::printf("[ figure ] the 2 s wait sent %llu datagrams, each again after %llu ms at the least\n",
              (unsigned long long)sent, (unsigned long long)shortest);
  RecordProperty("finish_wait_datagrams", (int)sent);
  EXPECT_EQ(sooner, 0u);
  EXPECT_GT(sent, 0u);
  // The peer going on reads what the wait sent and runs its own end: each
  // side's hash of its mark goes out in the turn it is made, and both are
  // done within a few turns (the pace holds back what is sent again, not
  // what is new; a peer flooded while it was stopped reads for many turns).
  bool done[2] = {false, false};
  int turns = 0;
  for (; turns < 20 && !(done[0] && done[1]); turns++) {
    m.link.now++;
    if (!done[1]) done[1] = rnet_finish_step(m.guest.s) == 1;
    if (!done[0]) done[0] = rnet_finish_step(m.host.s) == 1;
  }
  EXPECT_TRUE(done[0] && done[1]) << turns << " turns";
  EXPECT_EQ(rnet_failure(m.host.s), 0u);
  EXPECT_EQ(rnet_failure(m.guest.s), 0u);
}

TEST(Session, SilentPeerAndAMatchThatNeverStartsTimeOut) {
  Match m(2);
  rnet_set_timeouts(m.host.s, 60000, 2000, 30000);
  ASSERT_TRUE(m.play(30));
  for (int i = 0; i < 2500; i++) {
    m.link.now++;
    turn(&m.host);  // the guest has gone quiet
  }
  EXPECT_EQ(rnet_failure(m.host.s), (uint32_t)RNET_FAIL_PEER_SILENT);

  FaultLink link;
  Player alone;
  ASSERT_TRUE(make_player(&alone, &link, 0, 2, 0));
  rnet_set_timeouts(alone.s, 1000, 2000, 3000);
  for (int i = 0; i < 1200; i++) {
    link.now++;
    turn(&alone);
  }
  EXPECT_EQ(rnet_failure(alone.s), (uint32_t)RNET_FAIL_CONNECT);
  rnet_destroy(alone.s);
}

TEST(Session, PreviousEpochInputsAndHashesChangeNothing) {
  Match m(2);
  ASSERT_TRUE(m.play(20));
  rnet_reset_inputs(m.host.s);  // the host is now in epoch 1
  RnetInput rec{};
  rec.frame = 0;
  rec.length = 4;
  rec.data[0] = 0x77;
  uint8_t buf[RNET_MAX_PACKET];
  const uint32_t id = rnet_session_id(m.host.s);
  m.link.send(1, buf, (size_t)rnet_build_input(buf, sizeof buf, RNET_MAGIC, id, 1, 0, 0, &rec, 1));
  m.link.send(1, buf, (size_t)rnet_build_hash(buf, sizeof buf, RNET_MAGIC, id, 1, 0, 0, 1234));
  m.link.now += 2;
  rnet_update(m.host.s);
  EXPECT_FALSE(rnet_ring_has(m.host.s->remote_ring[1], 0));
  EXPECT_EQ(m.host.s->remote_hash[0][1].valid, 0);
}

TEST(Session, CreateRefusesBadShapes) {
  RnetCallbacks cb{};
  cb.provide_input = provide;
  cb.deliver = deliver;
  RnetConfig c{};
  c.players = 9;
  c.magic = RNET_MAGIC;
  EXPECT_EQ(rnet_create(&c, &cb), nullptr);
  c.players = 2;
  c.slot = 2;
  EXPECT_EQ(rnet_create(&c, &cb), nullptr);
  c.slot = 0;
  cb.deliver = nullptr;
  EXPECT_EQ(rnet_create(&c, &cb), nullptr);
}

// ---- A peer that is not reading ---------------------------------------------------------

// The datagrams one side of a match sent: the time and the type of each.
struct SendLog {
  std::vector<std::pair<uint64_t, uint8_t>> sent;
  // Logs what `side` sends on `link` (replacing its filter).
  void watch(FaultLink *link, int side) {
    link->filter = [this, link, side](int from, std::vector<uint8_t> &b) {
      if (from == side && b.size() > 4) sent.emplace_back(link->now, b[4]);
      return true;
    };
  }
  size_t since(uint64_t t) const {
    size_t n = 0;
    for (const auto &e : sent) n += e.first >= t;
    return n;
  }
  // The most datagrams, and of one type, sent in one window of `ms` from
  // `from` on (windows `ms` apart).
  void most_per_window(uint64_t from, uint64_t to, uint64_t ms, size_t *all, size_t *one_type) const {
    *all = *one_type = 0;
    for (uint64_t w = from; w + ms <= to; w += ms) {
      std::map<uint8_t, size_t> types;
      size_t n = 0;
      for (const auto &e : sent) {
        if (e.first < w || e.first >= w + ms) continue;
        n++;
        types[e.second]++;
      }
      *all = std::max(*all, n);
      for (const auto &t : types) *one_type = std::max(*one_type, t.second);
    }
  }
};

struct SilentCase {
  const char *name;
  uint8_t delay;
  int silent;  // the side that stops reading and sending: 0 host, 1 guest
};

// A side whose peer stops at frame 300 (reads and sends nothing), at delays
// 2 and 20, either side silent: from 100 ms of silence on (or 100 datagrams
// sent, whichever comes first) it sends one round every 100 ms of at most
// one HASH and one INPUT packet; the datagrams of its first 5 s are at most
// 200 (printed as a figure). The peer going on is answered at once: both
// play on, in step. The end of the match, waiting for a silent peer's last
// frames, keeps the same pace, and ends as soon as the peer goes on.
TEST(Session, ASideWhosePeerIsSilentSendsOneRoundATenthOfASecond) {
  const SilentCase cases[] = {
      {"delay 2, guest silent", 2, 1},
      {"delay 2, host silent", 2, 0},
      {"delay 20, guest silent", 20, 1},
      {"delay 20, host silent", 20, 0},
  };
  for (const SilentCase &c : cases) {
    SCOPED_TRACE(c.name);
    Match m(c.delay);
    ASSERT_TRUE(m.play(300));
    Player &talker = c.silent == 1 ? m.host : m.guest;
    Player &silent = c.silent == 1 ? m.guest : m.host;
    SendLog log;
    log.watch(&m.link, 1 - c.silent);
    const uint64_t t0 = m.link.now + 1;
    for (int t = 0; t < 5000; t++) {
      m.link.now++;
      turn(&talker);
    }
    const size_t in_5s = log.since(t0);
    std::printf("[ figure ] %s: %zu datagrams in 5 s of the peer's silence\n", c.name, in_5s);
    RecordProperty(std::string("silent_5s_datagrams ") + c.name, (int)in_5s);
    EXPECT_LE(in_5s, 200u);
    size_t most = 0, most_of_a_type = 0;
    log.most_per_window(t0 + RNET_QUIET_AFTER_MS, m.link.now, RNET_QUIET_ROUND_MS, &most, &most_of_a_type);
    EXPECT_LE(most, 2u);
    EXPECT_LE(most_of_a_type, 1u);
    EXPECT_GE(log.since(m.link.now - 1000), 10u);  // a round every 100 ms, not none
    EXPECT_EQ(rnet_failure(talker.s), 0u);
    // The silent side goes on. The first datagram each side hears is
    // answered in that turn: both run frames again at once, on the same
    // inputs.
    const uint32_t before[2] = {rnet_current_frame(m.host.s), rnet_current_frame(m.guest.s)};
    int turns = 0;
    for (; turns < 50 && !(rnet_current_frame(m.host.s) > before[0] && rnet_current_frame(m.guest.s) > before[1]);
         turns++) {
      m.link.now++;
      turn(&silent);
      turn(&talker);
    }
    EXPECT_LT(turns, 10);
    // Both sides run up to frame 600 exactly (the end's wait is for the
    // frames up to the same last one).
    for (int t = 0; t < 60000 && !(rnet_current_frame(m.host.s) == 600 && rnet_current_frame(m.guest.s) == 600); t++) {
      m.link.now++;
      for (Player *p : {&m.host, &m.guest}) {
        if (rnet_current_frame(p->s) < 600) turn(p);
        else rnet_update(p->s);
      }
    }
    ASSERT_EQ(rnet_current_frame(m.host.s), 600u);
    ASSERT_EQ(rnet_current_frame(m.guest.s), 600u);
    expect_same_inputs(m, 600, c.delay);
    // The talker's last frame has run; the other side goes silent as its
    // wait for that side's last frames begins, and stays so for the 2 s the
    // program waits: past the first 100 ms the wait sends at most one HASH
    // and one INPUT a round.
    const uint64_t t1 = m.link.now + 1;
    for (int t = 0; t < 2000; t++) {
      m.link.now++;
      ASSERT_EQ(rnet_finish_step(talker.s), 0);
    }
    log.most_per_window(t1 + RNET_QUIET_AFTER_MS + 1, m.link.now, RNET_QUIET_ROUND_MS, &most, &most_of_a_type);
    std::printf("[ figure ] %s: the 2 s end wait sent %zu datagrams\n", c.name, log.since(t1));
    EXPECT_LE(most, 2u);
    EXPECT_LE(most_of_a_type, 1u);
    // The silent side goes on and ends too: both are done within a few turns.
    bool done[2] = {false, false};
    for (turns = 0; turns < 20 && !(done[0] && done[1]); turns++) {
      m.link.now++;
      if (!done[0]) done[0] = rnet_finish_step(silent.s) == 1;
      if (!done[1]) done[1] = rnet_finish_step(talker.s) == 1;
    }
    EXPECT_TRUE(done[0] && done[1]) << turns << " turns";
    EXPECT_EQ(rnet_failure(m.host.s), 0u);
    EXPECT_EQ(rnet_failure(m.guest.s), 0u);
  }
}

// A link that loses every datagram both ways for 150 ms from the host's
// frame 300, at delays 2 and 20: both sides play on in step once it is
// back, after a stall (from the link's return to the turn where both run
// frames again; printed as a figure) of at most 250 ms. // guard
TEST(Session, ALinkLostBothWaysFor150MsPlaysOnInStepAfterAShortStall) {
  for (const uint8_t delay : {2, 20}) {
    SCOPED_TRACE("delay " + std::to_string(delay));
    Match m(delay);
    uint64_t lost_from = 0, lost_until = 0;
    m.link.filter = [&](int, std::vector<uint8_t> &) {
      return !(lost_from && m.link.now >= lost_from && m.link.now < lost_until);
    };
    ASSERT_TRUE(m.play(300));
    lost_from = m.link.now + 1;
    lost_until = lost_from + 150;
    while (m.link.now + 1 < lost_until) {
      m.link.now++;
      turn(&m.host);
      turn(&m.guest);
    }
    const uint32_t back[2] = {rnet_current_frame(m.host.s), rnet_current_frame(m.guest.s)};
    uint64_t both_run = 0;
    for (int t = 0; t < 5000 && !both_run; t++) {
      m.link.now++;
      turn(&m.host);
      turn(&m.guest);
      if (rnet_current_frame(m.host.s) > back[0] + 1 && rnet_current_frame(m.guest.s) > back[1] + 1)
        both_run = m.link.now;
    }
    ASSERT_NE(both_run, 0u);
    const uint64_t stall = both_run - lost_until;
    std::printf("[ figure ] delay %u: the match ran again %llu ms after the link came back\n", (unsigned)delay,
                (unsigned long long)stall);
    RecordProperty("link_back_stall_ms delay " + std::to_string(delay), (int)stall);
    EXPECT_LE(stall, 250u);
    ASSERT_TRUE(m.play(700));
    expect_same_inputs(m, 700, delay);
    EXPECT_EQ(rnet_failure(m.host.s), 0u);
    EXPECT_EQ(rnet_failure(m.guest.s), 0u);
  }
}

// A peer silent for 20 s still ends the match on the 15 s silent limit
// ("Lost the connection to the other player."), not sooner, whatever the
// rounds it is sent meanwhile, at delays 2 and 20 on either side. // guard
TEST(Session, APeerSilentPastTheLimitIsStillALostConnection) {
  const SilentCase cases[] = {
      {"delay 2, guest silent", 2, 1},
      {"delay 20, host silent", 20, 0},
  };
  for (const SilentCase &c : cases) {
    SCOPED_TRACE(c.name);
    Match m(c.delay);
    ASSERT_TRUE(m.play(300));
    Player &talker = c.silent == 1 ? m.host : m.guest;
    const uint64_t heard = talker.s->last_receive;
    uint64_t failed_at = 0;
    for (int t = 0; t < 20000 && !failed_at; t++) {
      m.link.now++;
      turn(&talker);
      if (rnet_failure(talker.s)) failed_at = m.link.now;
    }
    ASSERT_NE(failed_at, 0u);
    EXPECT_GE(failed_at - heard, (uint64_t)RNET_SILENT_TIMEOUT_MS);
    EXPECT_LE(failed_at - heard, (uint64_t)RNET_SILENT_TIMEOUT_MS + 5);
    EXPECT_STREQ(rnet_failure_text(rnet_failure(talker.s)), "Lost the connection to the other player.");
  }
}

// ---- Who takes a START -------------------------------------------------------------------

// The host sends the only START of a match. A forged START(0) from the
// guest's address reaching the host, before the guest's first HELLO or
// after that HELLO but before its READY, changes nothing: the host starts
// the match itself once the guest is ready, sending its own START, and both
// play in step.
TEST(Session, AHostTakesNoStartItDidNotSend) {
  for (const bool after_hello : {false, true}) {
    SCOPED_TRACE(after_hello ? "after the guest's HELLO, before its READY" : "before the guest's first HELLO");
    Match m(3, 77, 77);  // the guest's HELLO carries the id before it hears the host
    bool forged = false;
    int host_starts = 0;
    m.link.filter = [&](int side, std::vector<uint8_t> &b) {
      if (b.size() <= 4) return true;
      if (side == 0 && b[4] == RNET_START) host_starts++;
      return !(side == 1 && b[4] == RNET_READY && !forged);  // the guest's READY waits for the forgery
    };
    if (after_hello) {
      for (int t = 0; t < 1000 && m.host.s->state != RNET_STATE_READY; t++) {
        m.link.now++;
        rnet_update(m.guest.s);
        rnet_update(m.host.s);
      }
      ASSERT_EQ(m.host.s->state, (uint32_t)RNET_STATE_READY);
    }
    uint8_t buf[RNET_SMALL_PACKET];
    const int n = rnet_build_start(buf, sizeof buf, RNET_MAGIC, rnet_session_id(m.host.s), 0);
    ASSERT_GT(n, 0);
    m.link.send(1, buf, (size_t)n);  // towards the host, from the guest's side
    m.link.now++;
    rnet_update(m.host.s);
    EXPECT_FALSE(rnet_is_running(m.host.s));
    EXPECT_EQ(m.host.s->state, after_hello ? (uint32_t)RNET_STATE_READY : (uint32_t)RNET_GREETING);
    forged = true;
    ASSERT_TRUE(m.play(200, 10000)) << "host frame " << rnet_current_frame(m.host.s) << ", guest state "
                                    << m.guest.s->state;
    EXPECT_GE(host_starts, 1);
    EXPECT_EQ(m.host.s->start_sent, 1);
    expect_same_inputs(m, 200, 3);
  }
}

// A guest starts on its host's START whether or not it has heard a HELLO of
// the host: every HELLO of the host is lost here (the two share their id,
// so the guest needs none to learn it). // guard
TEST(Session, AGuestWhoseHostsHellosAreAllLostStartsOnTheHostsStart) {
  Match m(3, 77, 77);
  int hellos_lost = 0;
  m.link.filter = [&](int side, std::vector<uint8_t> &b) {
    if (side == 0 && b.size() > 4 && b[4] == RNET_HELLO) {
      hellos_lost++;
      return false;
    }
    return true;
  };
  ASSERT_TRUE(m.play(100, 10000));
  EXPECT_GE(hellos_lost, 1);
  expect_same_inputs(m, 100, 3);
}

}  // namespace
