// Two lockstep sessions in one process over an in-memory link that loses,
// duplicates, reorders, delays and corrupts datagrams on purpose (the
// kernel's network emulator is not available here), driven by one virtual
// millisecond clock so every run is the same.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "net/lockstep/rnet_session.h"

struct Faults {
  int drop_pct = 0;        // lost
  int dup_pct = 0;         // delivered twice
  int corrupt_pct = 0;     // one bit flipped
  uint32_t delay_ms = 0;   // every datagram
  uint32_t jitter_ms = 0;  // extra random delay (reorders)
};

struct Datagram {
  uint64_t due;
  uint64_t order;
  std::vector<uint8_t> bytes;
};

// One direction of the link.
struct Pipe {
  std::vector<Datagram> queue;
};

struct FaultLink;

// One end: what its session sends goes into `out`, what it reads comes from `in`.
struct LinkEnd {
  FaultLink *link;
  int side;  // 0 host, 1 guest
};

struct FaultLink {
  Faults faults;
  uint64_t now = 1000;
  uint64_t seq = 0;
  uint32_t rng = 12345;
  Pipe pipe[2];  // pipe[i]: datagrams towards side i
  LinkEnd end[2] = {{this, 0}, {this, 1}};
  // Optional: may drop (return false) or change a datagram sent by `side`.
  std::function<bool(int side, std::vector<uint8_t> &bytes)> filter;
  uint64_t sent[2] = {0, 0};

  uint32_t next_random() {
    rng = rng * 1103515245u + 12345u;
    return (rng >> 8) & 0xFFFFFF;
  }
  bool chance(int pct) { return pct > 0 && (int)(next_random() % 100) < pct; }

  void send(int from, const uint8_t *data, size_t length) {
    sent[from]++;
    std::vector<uint8_t> bytes(data, data + length);
    if (filter && !filter(from, bytes)) return;
    if (chance(faults.drop_pct)) return;
    const int copies = chance(faults.dup_pct) ? 2 : 1;
    for (int c = 0; c < copies; c++) {
      Datagram d;
      d.bytes = bytes;
      if (chance(faults.corrupt_pct)) {
        const uint32_t bit = next_random() % (uint32_t)(d.bytes.size() * 8);
        d.bytes[bit / 8] ^= (uint8_t)(1u << (bit % 8));
      }
      d.due = now + faults.delay_ms + (faults.jitter_ms ? next_random() % (faults.jitter_ms + 1) : 0);
      d.order = seq++;
      pipe[1 - from].queue.push_back(d);
    }
  }

  int recv(int side, uint8_t *buffer, size_t capacity) {
    auto &q = pipe[side].queue;
    int best = -1;
    for (size_t i = 0; i < q.size(); i++) {
      if (q[i].due > now) continue;
      if (best < 0 || q[i].due < q[(size_t)best].due ||
          (q[i].due == q[(size_t)best].due && q[i].order < q[(size_t)best].order))
        best = (int)i;
    }
    if (best < 0) return 0;
    Datagram d = q[(size_t)best];
    q.erase(q.begin() + best);
    const size_t n = d.bytes.size() < capacity ? d.bytes.size() : capacity;
    memcpy(buffer, d.bytes.data(), n);
    return (int)n;
  }
};

inline int link_send(void *ctx, const uint8_t *data, size_t length) {
  LinkEnd *e = (LinkEnd *)ctx;
  e->link->send(e->side, data, length);
  return (int)length;
}
inline int link_recv(void *ctx, uint8_t *buffer, size_t capacity) {
  LinkEnd *e = (LinkEnd *)ctx;
  return e->link->recv(e->side, buffer, capacity);
}
inline uint64_t link_clock(void *user);

// A player: its session, the inputs it provided and the ones it was delivered.
struct Player {
  RnetSession *s = nullptr;
  FaultLink *link = nullptr;
  int slot = 0;
  std::map<uint32_t, uint16_t> provided;                // sampled frame -> pad
  std::map<uint32_t, std::vector<uint16_t>> delivered;  // frame -> pads by slot
  bool frame_ready = false;
};

inline uint16_t pattern(int slot, uint32_t frame) {
  return (uint16_t)((frame * 37u + 11u * (uint32_t)slot + 5u) & 0x0FFF);
}

inline void provide(uint32_t frame, RnetInput *out, void *user) {
  Player *p = (Player *)user;
  const uint16_t pad = pattern(p->slot, frame);
  p->provided[frame] = pad;
  out->length = 4;
  out->data[0] = (uint8_t)pad;
  out->data[1] = (uint8_t)(pad >> 8);
}
inline void deliver(uint32_t frame, const RnetInput *records, int players, void *user) {
  Player *p = (Player *)user;
  std::vector<uint16_t> pads;
  for (int i = 0; i < players; i++)
    pads.push_back(records[i].length >= 2 ? (uint16_t)(records[i].data[0] | records[i].data[1] << 8) : 0);
  p->delivered[frame] = pads;
}
inline uint64_t player_clock(void *user) { return ((Player *)user)->link->now; }

// Makes a session for `slot` timed by the link's clock (delay, id as given),
// with no transport yet.
inline bool make_session(Player *p, FaultLink *link, int slot, uint8_t delay, uint32_t session_id) {
  p->link = link;
  p->slot = slot;
  RnetConfig c{};
  c.players = 2;
  c.slot = (uint8_t)slot;
  c.delay = delay;
  c.redundancy = 3;
  c.session_id = session_id;
  c.magic = RNET_MAGIC;
  RnetCallbacks cb{};
  cb.provide_input = provide;
  cb.deliver = deliver;
  cb.clock = player_clock;
  cb.user = p;
  p->s = rnet_create(&c, &cb);
  return p->s != nullptr;
}

// The same, over the link.
inline bool make_player(Player *p, FaultLink *link, int slot, uint8_t delay, uint32_t session_id) {
  return make_session(p, link, slot, delay, session_id) &&
         rnet_open_hooks(p->s, link_send, link_recv, &link->end[slot]) == 0;
}

// One main-loop turn of a player: update, then run the next frame if admitted.
inline void turn(Player *p) {
  rnet_update(p->s);
  if (rnet_is_running(p->s) && rnet_try_advance(p->s, rnet_current_frame(p->s))) rnet_frame_done(p->s);
}
