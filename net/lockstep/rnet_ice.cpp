// The ICE transport over libnice. One agent with one stream of one
// component per RnetIce, driven by a GLib main loop on the object's own
// thread. Every agent call and the agent's destruction run on that loop
// (`on_loop` hands the work over and waits), so a callback never sees an
// agent that the main thread is replacing; callbacks of an agent that was
// already replaced are recognised by their agent argument and ignored.
#include "net/lockstep/rnet_ice.h"

#include <glib.h>
#include <netdb.h>
#include <nice/agent.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum { RX_SLOTS = 64, TX_SLOTS = 128, CANDIDATE_SLOTS = 32, ADDRESS_CAP = 64 };

// How many of the next agent builds are to fail, set by rnet_ice_test_fail_creations. Atomic
// because the loop thread counts it down in build_agent.
std::atomic<int> g_fail_creations{0};

struct Datagram {
  uint64_t length;
  uint8_t data[ICE_DATAGRAM_MAX];
};

// A ring that drops its oldest entry when full (receive) or refuses the new
// one (send, where the caller hears of it).
template <int N>
struct DatagramRing {
  Datagram slots[N];
  // head is the oldest entry and tail the next free slot. The two are equal both when the ring is
  // empty and when it is full, so count tells these cases apart.
  uint32_t head, tail, count;

  // The length is not checked here: callers must pass at most ICE_DATAGRAM_MAX bytes and hold the
  // object's lock. Example for N = 64, full, with head and tail at 5: dropping the oldest moves
  // head to 6 and count to 63, then the new entry takes slot 5 and count is 64 again.
  bool push(const uint8_t *data, size_t length, bool drop_oldest) {
    if (count == N) {
      if (!drop_oldest) return false;
      head = (head + 1) % N;
      count--;
    }
    Datagram &d = slots[tail];
    memcpy(d.data, data, length);
    d.length = length;
    tail = (tail + 1) % N;
    count++;
    return true;
  }
  // Copies at most `capacity` bytes and removes the entry either way, so the rest of a longer
  // datagram is lost.
  bool pop(uint8_t *out, size_t capacity, size_t *length) {
    if (count == 0) return false;
    const Datagram &d = slots[head];
    const size_t n = d.length < capacity ? (size_t)d.length : capacity;
    memcpy(out, d.data, n);
    *length = n;
    head = (head + 1) % N;
    count--;
    return true;
  }
  void clear() { head = tail = count = 0; }
};

}  // namespace

// Allocated with calloc, so every field starts as zero, null or empty. The groups below differ in
// who may touch them: the loop thread alone, either thread under the lock, or the main thread
// while the loop is not working for it.
struct RnetIce {
  // The loop and its thread.
  GMainContext *context;
  GMainLoop *loop;
  GThread *thread;

  // Loop thread only.
  NiceAgent *agent;
  guint stream;
  uint32_t pair_logged;

  // Guarded by the lock.
  GMutex lock;
  uint32_t ice_state;
  uint32_t gathering_done;
  uint32_t agent_live;  // an agent exists (what the main thread may ask)
  uint32_t broken;      // a restart could not create its agent
  // Set while a flush_sends source is attached and has not yet found the queue empty, so that a
  // burst of sends attaches one source only.
  uint32_t flush_scheduled;
  uint32_t closing;  // replaced agents still releasing their relays
  DatagramRing<RX_SLOTS> rx;
  DatagramRing<TX_SLOTS> tx;
  char candidates[CANDIDATE_SLOTS][ICE_CANDIDATE_CAP];
  uint32_t cand_read, cand_write, cand_count;
  uint32_t selected;
  char sel_local[ICE_CANDIDATE_CAP], sel_remote[ICE_CANDIDATE_CAP];
  char sel_local_addr[ADDRESS_CAP], sel_remote_addr[ADDRESS_CAP];

  // Written on the main thread, or on the loop inside a call the main thread
  // waits for; the callbacks read force_relay.
  RnetIceSignalFn on_signal;
  void *user;
  // `offered` and `remote_description_set` describe the current agent and are reset by rebuild.
  // `relay_restarted` lasts for the life of the object and limits the relay fallback to one
  // attempt.
  uint32_t force_relay, controlling, offered, remote_description_set, relay_restarted;
  // offer_pending means that rnet_ice_start was called on the controlled side before the peer's
  // description came; apply_description then makes the offer.
  int32_t offer_pending, remote_candidates, public_remote_candidates;
  char stun_host[128], turn_host[128], turn_user[192], turn_pass[128], bind_address[64];
  uint16_t stun_port, turn_port, local_port;
  int turn_count;
  char description[ICE_DESCRIPTION_CAP];
  char filtered[ICE_DESCRIPTION_CAP];
  // Copies of the queued candidates for rnet_ice_drain, so that the signal callback runs without
  // the lock.
  char drained[CANDIDATE_SLOTS][ICE_CANDIDATE_CAP];
};

namespace {

// The const_cast lets queries on a const object take the lock as well.
void lock(const RnetIce *ice) { g_mutex_lock(const_cast<GMutex *>(&ice->lock)); }
void unlock(const RnetIce *ice) { g_mutex_unlock(const_cast<GMutex *>(&ice->lock)); }

void copy_text(char *dst, size_t cap, const char *src) { snprintf(dst, cap, "%s", src ? src : ""); }

// ---- Running work on the loop ------------------------------------------------------------

typedef int (*LoopFn)(RnetIce *ice, void *arg);

// Lives on the stack of the waiting caller. That works because on_loop does not return before
// `done` is set.
struct LoopCall {
  RnetIce *ice;
  LoopFn fn;
  void *arg;
  int result;
  bool done;
  GMutex mutex;
  GCond cond;
};

gboolean run_loop_call(gpointer data) {
  LoopCall *call = (LoopCall *)data;
  call->result = call->fn(call->ice, call->arg);
  // The result is written before `done`, and the waiter reads `done` under the same mutex, so it
  // sees a finished result. Nothing may use `call` after the unlock: the caller's stack frame may
  // be gone by then.
  g_mutex_lock(&call->mutex);
  call->done = true;
  g_cond_signal(&call->cond);
  g_mutex_unlock(&call->mutex);
  return G_SOURCE_REMOVE;
}

// Runs fn on the loop thread and waits for its result. The loop only ever
// runs this object's short calls and libnice's own work, so the wait is
// short; the caller never holds the lock while it waits.
int on_loop(RnetIce *ice, LoopFn fn, void *arg) {
  // Already on the loop thread: run it directly. Queuing it and waiting here would block the very
  // loop that has to run it.
  if (g_main_context_is_owner(ice->context)) return fn(ice, arg);
  LoopCall call;
  call.ice = ice;
  call.fn = fn;
  call.arg = arg;
  call.result = -1;
  call.done = false;
  g_mutex_init(&call.mutex);
  g_cond_init(&call.cond);
  GSource *source = g_idle_source_new();
  // Ahead of the default priority that rnet_ice_send gives its flush, so a waiting caller is
  // served before queued datagrams.
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_set_callback(source, run_loop_call, &call, nullptr);
  g_source_attach(source, ice->context);
  g_source_unref(source);
  // If the loop finished first, `done` is already true and there is no wait. The loop around the
  // wait covers spurious wakeups.
  g_mutex_lock(&call.mutex);
  while (!call.done) g_cond_wait(&call.cond, &call.mutex);
  g_mutex_unlock(&call.mutex);
  g_mutex_clear(&call.mutex);
  g_cond_clear(&call.cond);
  return call.result;
}

gpointer loop_thread(gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  // Asynchronous GLib operations report to the context that is the thread's default when they
  // start. This makes the completion of nice_agent_close_async arrive on this loop.
  g_main_context_push_thread_default(ice->context);
  g_main_loop_run(ice->loop);
  g_main_context_pop_thread_default(ice->context);
  return nullptr;
}

// ---- Callbacks (loop thread) -------------------------------------------------------------

void address_text(const NiceCandidate *c, char *out, size_t cap) {
  char ip[NICE_ADDRESS_STRING_LEN];
  nice_address_to_string(&c->addr, ip);
  // An IPv6 address gets no brackets here; the text is for logs and display, and nothing in this
  // code parses it again.
  snprintf(out, cap, "%s:%u", ip, nice_address_get_port(&c->addr));
}

// Keeps the selected pair's candidate lines and addresses for rnet_ice_path.
bool store_pair(RnetIce *ice) {
  NiceCandidate *local = nullptr, *remote = nullptr;
  // Without a complete pair nothing is stored and what was kept before stays. The 1 is the
  // component: the stream has just one, and libnice counts from 1.
  if (!nice_agent_get_selected_pair(ice->agent, ice->stream, 1, &local, &remote) || !local || !remote) return false;
  gchar *ls = nice_agent_generate_local_candidate_sdp(ice->agent, local);
  // Despite its name the call only formats the candidate it is given, so it serves for the remote
  // one too.
  gchar *rs = nice_agent_generate_local_candidate_sdp(ice->agent, remote);
  char la[ADDRESS_CAP], ra[ADDRESS_CAP];
  address_text(local, la, sizeof la);
  address_text(remote, ra, sizeof ra);
  // The texts are made before the lock is taken, so the main thread waits only for the copies. A
  // null line becomes an empty string in copy_text.
  lock(ice);
  copy_text(ice->sel_local, sizeof ice->sel_local, ls);
  copy_text(ice->sel_remote, sizeof ice->sel_remote, rs);
  copy_text(ice->sel_local_addr, sizeof ice->sel_local_addr, la);
  copy_text(ice->sel_remote_addr, sizeof ice->sel_remote_addr, ra);
  ice->selected = 1;
  unlock(ice);
  g_free(ls);
  g_free(rs);
  return true;
}

// A local candidate for the next drain (relay-only drops the others); a
// full ring loses its oldest entry.
void queue_candidate(RnetIce *ice, const char *line) {
  // Filtering on entry means that a non-relay candidate neither reaches the peer nor pushes a
  // relay candidate out of the ring.
  if (!line[0] || (ice->force_relay && !strstr(line, " typ relay"))) return;
  lock(ice);
  if (ice->cand_count == CANDIDATE_SLOTS) {
    ice->cand_read = (ice->cand_read + 1) % CANDIDATE_SLOTS;
    ice->cand_count--;
  }
  copy_text(ice->candidates[ice->cand_write], ICE_CANDIDATE_CAP, line);
  ice->cand_write = (ice->cand_write + 1) % CANDIDATE_SLOTS;
  ice->cand_count++;
  unlock(ice);
}

// A datagram from the peer of 1 to 2,048 bytes; a full ring loses its oldest.
void queue_datagram(RnetIce *ice, const uint8_t *data, size_t length) {
  // This check is what keeps the memcpy in DatagramRing::push within its slot.
  if (length == 0 || length > ICE_DATAGRAM_MAX) return;
  lock(ice);
  ice->rx.push(data, length, true);
  unlock(ice);
}

void on_state(NiceAgent *agent, guint stream, guint component, guint state, gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  if (agent != ice->agent) return;
  // libnice's state number is taken over as it is; one above RNET_ICE_FAILED counts as
  // disconnected.
  const uint32_t s = state <= RNET_ICE_FAILED ? state : RNET_ICE_DISCONNECTED;
  lock(ice);
  ice->ice_state = s;
  unlock(ice);
  // The pair is logged once per agent. When store_pair finds no pair yet, pair_logged stays 0 and
  // the next connected or completed state tries again.
  if ((s == RNET_ICE_CONNECTED || s == RNET_ICE_COMPLETED) && !ice->pair_logged && store_pair(ice)) {
    ice->pair_logged = 1;
    char local[ICE_CANDIDATE_CAP], remote[ICE_CANDIDATE_CAP], la[ADDRESS_CAP], ra[ADDRESS_CAP];
    // Copied out under the lock and printed after it, so that a slow stderr does not hold up the
    // main thread.
    lock(ice);
    copy_text(local, sizeof local, ice->sel_local);
    copy_text(remote, sizeof remote, ice->sel_remote);
    copy_text(la, sizeof la, ice->sel_local_addr);
    copy_text(ra, sizeof ra, ice->sel_remote_addr);
    unlock(ice);
    fprintf(stderr, "rnet_ice: selected candidates\n  local:  %s\n  remote: %s\n", local[0] ? local : "(none)",
            remote[0] ? remote : "(none)");
    const char *lk = rnet_ice_candidate_kind(local), *rk = rnet_ice_candidate_kind(remote);
    // Only a message: the connection is kept whatever kinds the pair has.
    if (ice->force_relay && (strcmp(lk, "relay") != 0 || strcmp(rk, "relay") != 0))
      fprintf(stderr,
              "rnet_ice: force_relay but pair is local=%s remote=%s (non-relay was stripped from signaled "
              "SDP/trickle)\n",
              lk, rk);
    fprintf(stderr, "rnet_ice: selected addresses local=%s remote=%s\n", la, ra);
  }
  if (s == RNET_ICE_FAILED) fprintf(stderr, "rnet_ice: state=FAILED (check STUN/TURN / NAT path)\n");
}

void on_selected_pair(NiceAgent *agent, guint stream, guint component, NiceCandidate *local, NiceCandidate *remote,
                      gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  // Keeps rnet_ice_path up to date when libnice changes to another pair later on; the log is left
  // to on_state.
  if (agent == ice->agent) store_pair(ice);
}

void on_candidate(NiceAgent *agent, NiceCandidate *candidate, gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  if (agent != ice->agent || !candidate) return;
  gchar *line = nice_agent_generate_local_candidate_sdp(agent, candidate);
  if (!line) return;
  queue_candidate(ice, line);
  g_free(line);
}

void on_gathering_done(NiceAgent *agent, guint stream, gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  if (agent != ice->agent) return;
  lock(ice);
  // Stays set until rnet_ice_drain reports it and clears it.
  ice->gathering_done = 1;
  unlock(ice);
}

void on_recv(NiceAgent *agent, guint stream, guint component, guint length, gchar *buffer, gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  if (agent == ice->agent) queue_datagram(ice, (const uint8_t *)buffer, length);
}

// Sends what the main thread queued.
gboolean flush_sends(gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  uint8_t buffer[ICE_DATAGRAM_MAX];
  for (;;) {
    size_t length = 0;
    lock(ice);
    const bool got = ice->tx.pop(buffer, sizeof buffer, &length);
    // Cleared under the same lock as the pop that found the queue empty. A send that pushes
    // afterwards therefore sees 0 and attaches a new source; clearing it in a separate step could
    // leave a datagram queued with no flush to come.
    if (!got) ice->flush_scheduled = 0;
    unlock(ice);
    if (!got) break;
    // The result is ignored: a datagram that libnice does not take is lost, as on any datagram
    // path. With no agent the queue is emptied without sending.
    if (ice->agent) nice_agent_send(ice->agent, ice->stream, 1, (guint)length, (const gchar *)buffer);
  }
  return G_SOURCE_REMOVE;
}

// ---- The agent (loop thread) -------------------------------------------------------------

void set_bool(NiceAgent *agent, const char *name, bool value) {
  // A property that the installed libnice does not have is skipped, since g_object_set would print
  // a warning for it.
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(agent), name))
    g_object_set(agent, name, (gboolean)value, nullptr);
}

void agent_closed(GObject *agent, GAsyncResult *, gpointer data) {
  RnetIce *ice = (RnetIce *)data;
  // Gives up the reference held since build_agent. The count goes down last, because
  // rnet_ice_destroy may free the object once it reads 0; `ice` must not be used after the unlock.
  g_object_unref(agent);
  lock(ice);
  ice->closing--;
  unlock(ice);
}

// The agent goes once it has given its relay allocations back to the TURN
// server (otherwise they would linger there for their whole lifetime).
int drop_agent(RnetIce *ice, void *) {
  NiceAgent *agent = ice->agent;
  if (!agent) return 0;
  // Its receive callback stays attached (it ignores an agent that is no
  // longer current): libnice reads the relay's answers only through it.
  g_signal_handlers_disconnect_by_data(agent, ice);
  // Cleared before the close begins, so that whatever still arrives from this agent fails the
  // `agent != ice->agent` test in the callbacks.
  ice->agent = nullptr;
  ice->stream = 0;
  lock(ice);
  ice->agent_live = 0;
  // Raised before the close starts, so agent_closed finds this agent counted. Several agents may
  // be closing at once after quick restarts.
  ice->closing++;
  unlock(ice);
  nice_agent_close_async(agent, agent_closed, ice);
  return 0;
}

// The last datagrams (a final input, BYE) leave before the agent goes.
int flush_and_drop(RnetIce *ice, void *) {
  // Runs the flush directly instead of waiting for its source. A source that is still attached
  // finds an empty queue later and ends.
  flush_sends(ice);
  return drop_agent(ice, nullptr);
}

// Replaces the agent by a new one built from the configuration: the same
// way at creation, at a relay restart and at a peer restart.
int build_agent(RnetIce *ice, void *arg) {
  // From here until the end of a successful build there is no current agent, so a failure at any
  // step below leaves the object without one. `arg` points to the force_relay flag to build with.
  drop_agent(ice, nullptr);
  ice->force_relay = *(const uint32_t *)arg;
  ice->pair_logged = 0;
  // Queued datagrams and candidates belong to the old agent and would mean nothing to the new one.
  // flush_scheduled is left alone: a source attached earlier is still there and clears the flag
  // itself.
  lock(ice);
  ice->rx.clear();
  ice->tx.clear();
  ice->cand_read = ice->cand_write = ice->cand_count = 0;
  ice->gathering_done = 0;
  ice->ice_state = RNET_ICE_DISCONNECTED;
  ice->selected = 0;
  ice->sel_local[0] = ice->sel_remote[0] = ice->sel_local_addr[0] = ice->sel_remote_addr[0] = '\0';
  unlock(ice);
  // Takes one from the count, if there is any, and fails. With a count of 2 the next two builds
  // fail and the third goes through. A failed exchange reloads `expected`, so the loop ends once
  // the count is 0.
  int expected = g_fail_creations.load();
  while (expected > 0)
    if (g_fail_creations.compare_exchange_weak(expected, expected - 1)) return -1;

  NiceAgent *agent = nice_agent_new_full(ice->context, NICE_COMPATIBILITY_RFC5245, NICE_AGENT_OPTION_ICE_TRICKLE);
  if (!agent) return -1;
  set_bool(agent, "controlling-mode", ice->controlling != 0);
  set_bool(agent, "ice-udp", true);
  set_bool(agent, "ice-tcp", false);  // datagrams only
  set_bool(agent, "upnp", false);     // never opens ports on the user's router
  set_bool(agent, "force-relay", ice->force_relay != 0);
  // A relay-only agent has no use for the address that STUN would find, so no server is set.
  if (!ice->force_relay && ice->stun_host[0])
    g_object_set(agent, "stun-server", ice->stun_host, "stun-server-port", (guint)ice->stun_port, nullptr);
  const guint stream = nice_agent_add_stream(agent, 1);
  bool ok = stream != 0 && nice_agent_set_stream_name(agent, stream, "application");
  if (ok && ice->turn_count)
    ok = nice_agent_set_relay_info(agent, stream, 1, ice->turn_host, ice->turn_port, ice->turn_user, ice->turn_pass,
                                   NICE_RELAY_TYPE_TURN_UDP);
  if (ok && ice->bind_address[0]) {
    NiceAddress address;
    nice_address_init(&address);
    ok = nice_address_set_from_string(&address, ice->bind_address) && nice_agent_add_local_address(agent, &address);
  }
  // A range of one port pins the agent to local_port; 0 leaves the choice to libnice.
  if (ok && ice->local_port) nice_agent_set_port_range(agent, stream, 1, ice->local_port, ice->local_port);
  if (ok) ok = nice_agent_attach_recv(agent, stream, 1, ice->context, on_recv, ice);
  // Nothing has been gathered yet, so there is no relay allocation to give back and a plain unref
  // is enough, without the asynchronous close of drop_agent.
  if (!ok) {
    g_object_unref(agent);
    return -1;
  }
  // Gathering starts only in gather_and_describe, after these are connected, so no candidate is
  // missed.
  g_signal_connect(agent, "component-state-changed", G_CALLBACK(on_state), ice);
  g_signal_connect(agent, "new-candidate-full", G_CALLBACK(on_candidate), ice);
  g_signal_connect(agent, "candidate-gathering-done", G_CALLBACK(on_gathering_done), ice);
  g_signal_connect(agent, "new-selected-pair-full", G_CALLBACK(on_selected_pair), ice);
  ice->agent = agent;
  ice->stream = stream;
  // Published last: once the main thread reads agent_live as 1, the agent is fully set up.
  lock(ice);
  ice->agent_live = 1;
  unlock(ice);
  return 0;
}

// Starts gathering and takes the local description into ice->description
// (empty when libnice gives none that fits).
int gather_and_describe(RnetIce *ice, void *) {
  // Returns -1 only when gathering could not start. A missing or overlong description still
  // returns 0 and leaves the text empty, which rnet_ice_offer checks.
  ice->description[0] = '\0';
  if (!ice->agent || !nice_agent_gather_candidates(ice->agent, ice->stream)) return -1;
  // Taken right after gathering starts, so it need not hold every candidate; later ones come
  // through on_candidate.
  gchar *sdp = nice_agent_generate_local_sdp(ice->agent);
  if (sdp && strlen(sdp) < sizeof ice->description) copy_text(ice->description, sizeof ice->description, sdp);
  g_free(sdp);
  return 0;
}

int set_remote_description(RnetIce *ice, void *text) {
  if (!ice->agent) return -1;
  // libnice returns the number of candidates it added, so 0 is a success (a description without
  // candidate lines) and only a negative value is an error.
  return nice_agent_parse_remote_sdp(ice->agent, (const char *)text) >= 0 ? 0 : -1;
}

int add_remote_candidate(RnetIce *ice, void *text) {
  if (!ice->agent) return -1;
  // Room for "a=", a text of up to ICE_SIGNAL_TEXT_CAP - 1 characters and the terminator.
  char line[ICE_SIGNAL_TEXT_CAP + 4];
  const char *t = (const char *)text;
  if (strncmp(t, "a=", 2) != 0) {  // libnice reads only the attribute form
    snprintf(line, sizeof line, "a=%s", t);
    t = line;
  }
  NiceCandidate *candidate = nice_agent_parse_remote_candidate_sdp(ice->agent, ice->stream, t);
  if (!candidate) return -1;
  GSList *list = g_slist_append(nullptr, candidate);
  // libnice copies the candidates, so the list and the parsed candidate are freed here whatever
  // the result. Unlike with a description, adding none counts as a failure.
  const int added = nice_agent_set_remote_candidates(ice->agent, ice->stream, 1, list);
  g_slist_free(list);
  nice_candidate_free(candidate);
  return added > 0 ? 0 : -1;
}

int remote_gathering_done(RnetIce *ice, void *) {
  if (!ice->agent) return -1;
  return nice_agent_peer_candidate_gathering_done(ice->agent, ice->stream) ? 0 : -1;
}

// ---- Main thread -------------------------------------------------------------------------

// A host name or address as the numeric address libnice needs (IPv4 first).
bool resolve(const char *host, char *out, size_t cap) {
  addrinfo hints;
  memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_UNSPEC;
  // One socket type keeps getaddrinfo from listing the same address once per type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo *list = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &list) != 0 || !list) return false;
  const addrinfo *pick = list;
  for (const addrinfo *a = list; a; a = a->ai_next) {
    if (a->ai_family == AF_INET) {
      pick = a;
      break;
    }
  }
  const bool ok = getnameinfo(pick->ai_addr, pick->ai_addrlen, out, (socklen_t)cap, nullptr, 0, NI_NUMERICHOST) == 0;
  freeaddrinfo(list);
  return ok;
}

bool agent_live(const RnetIce *ice) {
  lock(ice);
  const bool live = ice->agent_live != 0;
  unlock(ice);
  return live;
}

// Rebuilds the agent for a restart and forgets everything the peer told the
// old one. A failure leaves the object without an agent for good.
int rebuild(RnetIce *ice, uint32_t force_relay) {
  // Passing the address of a parameter works because on_loop waits until build_agent has read it.
  const int rc = on_loop(ice, build_agent, &force_relay);
  // The new agent knows neither the peer's description nor its candidates, and the peer has not
  // seen its description. Left at 1, `offered` would keep rnet_ice_offer from describing the new
  // agent.
  ice->remote_description_set = 0;
  ice->offered = 0;
  ice->offer_pending = 0;
  ice->remote_candidates = 0;
  ice->public_remote_candidates = 0;
  if (rc != 0) {
    lock(ice);
    // Set here and cleared nowhere: rnet_ice_on_signal and the relay fallback then do nothing
    // more, and the state reads as failed.
    ice->broken = 1;
    ice->ice_state = RNET_ICE_FAILED;
    unlock(ice);
    fprintf(stderr, "rnet_ice: could not create the ICE agent for the restart; the match cannot connect\n");
  }
  return rc;
}

// Calls the user's callback on the calling thread and without the lock, so the callback may call
// back into this object. A text longer than the signal holds is cut.
void send_signal(RnetIce *ice, uint32_t type, const char *text) {
  if (!ice->on_signal) return;
  IceSignal signal;
  signal.type = type;
  signal.value = 0;
  copy_text(signal.text, sizeof signal.text, text);
  ice->on_signal(&signal, ice->user);
}

void apply_description(RnetIce *ice, const char *text) {
  if (!text[0]) return;
  if (ice->remote_description_set) {
    // The peer restarted ICE.
    uint32_t force_relay = ice->force_relay;
    // A peer that restarts may have gone over to relay only, so this side follows if it has a TURN
    // server. Marking relay_restarted uses up this side's own fallback, which would otherwise tear
    // down the new agent again.
    if (ice->turn_count && !ice->force_relay) {
      force_relay = 1;
      ice->relay_restarted = 1;
      fprintf(stderr, "rnet_ice: peer ICE restart — adopting force_relay\n");
    }
    // rebuild has cleared remote_description_set, so from here the text is handled like a first
    // description.
    if (rebuild(ice, force_relay) != 0) return;
  }
  if (!agent_live(ice)) return;
  const char *apply = text;
  if (ice->force_relay && rnet_ice_relay_only_sdp(text, ice->filtered, sizeof ice->filtered) == 0)
    apply = ice->filtered;
  // After a failure remote_description_set stays 0, so the next description counts as a first one
  // and not as a peer restart.
  if (on_loop(ice, set_remote_description, (void *)apply) != 0) return;
  ice->remote_description_set = 1;
  // The controlled side answers here, now that it knows the peer's description. If it has already
  // offered, rnet_ice_offer does nothing.
  if (ice->offer_pending || !ice->controlling) rnet_ice_offer(ice);
}

void apply_candidate(RnetIce *ice, const char *text) {
  if (!text[0] || !agent_live(ice)) return;
  // Left out of the counts below as well, so these cover only candidates that this agent may use.
  if (ice->force_relay && !strstr(text, " typ relay")) return;
  // Counted before libnice sees the candidate and whatever it makes of it. A public one raises
  // both counts and any other only the first, which is what rnet_ice_only_private_remotes
  // compares.
  ice->remote_candidates++;
  if (rnet_ice_candidate_address_class(text) == ICE_ADDR_PUBLIC) ice->public_remote_candidates++;
  on_loop(ice, add_remote_candidate, (void *)text);
}

}  // namespace

RnetIce *rnet_ice_create(const RNetIceConfig *config, RnetIceSignalFn on_signal, void *user) {
  if (!config) return nullptr;
  RnetIce *ice = (RnetIce *)calloc(1, sizeof(RnetIce));
  if (!ice) return nullptr;
  g_mutex_init(&ice->lock);
  ice->on_signal = on_signal;
  ice->user = user;
  ice->controlling = config->controlling ? 1 : 0;
  if (config->stun_host && config->stun_host[0]) {
    // A server that does not resolve is no reason to fail: stun_host stays unused or turn_count
    // stays 0, and the agent is built without it. Port 0 means 3478, the standard port of both
    // STUN and TURN.
    if (resolve(config->stun_host, ice->stun_host, sizeof ice->stun_host))
      ice->stun_port = (uint16_t)(config->stun_port ? config->stun_port : 3478);
    else fprintf(stderr, "rnet_ice: cannot resolve the STUN server %s; going on without it\n", config->stun_host);
  }
  // The relay needs the host and both credentials; if one is missing, turn_count stays 0 and every
  // relay fallback is off.
  if (config->turn_host && config->turn_host[0] && config->turn_user && config->turn_pass) {
    if (resolve(config->turn_host, ice->turn_host, sizeof ice->turn_host)) {
      copy_text(ice->turn_user, sizeof ice->turn_user, config->turn_user);
      copy_text(ice->turn_pass, sizeof ice->turn_pass, config->turn_pass);
      ice->turn_port = (uint16_t)(config->turn_port ? config->turn_port : 3478);
      ice->turn_count = 1;
    } else {
      fprintf(stderr, "rnet_ice: cannot resolve the TURN server %s; going on without relay\n", config->turn_host);
    }
  }
  copy_text(ice->bind_address, sizeof ice->bind_address, config->bind_address);
  ice->local_port = config->local_port;

  ice->context = g_main_context_new();
  ice->loop = g_main_loop_new(ice->context, FALSE);
  ice->thread = g_thread_try_new("rnet-ice", loop_thread, ice, nullptr);
  uint32_t force_relay = config->force_relay ? 1 : 0;
  // on_loop may queue its call before the new thread runs the loop; the source waits in the
  // context until then. After a failure rnet_ice_destroy cleans up, and it copes with a missing
  // thread or agent.
  if (!ice->thread || on_loop(ice, build_agent, &force_relay) != 0) {
    rnet_ice_destroy(ice);
    return nullptr;
  }
  if (ice->force_relay) {
    if (ice->turn_count) fprintf(stderr, "rnet_ice: force_relay — strip non-relay from SDP/trickle (no STUN/srflx)\n");
    else
      fprintf(stderr, "rnet_ice: force_relay set but no TURN server in RNetIceConfig — agent created without relay\n");
  }
  return ice;
}

void rnet_ice_destroy(RnetIce *ice) {
  if (!ice) return;
  // Null only when the thread could not be started; then there is no loop to run work on and no
  // agent to drop.
  if (ice->thread) {
    // The loop has run (creation waited on it), so the quit is not lost.
    on_loop(ice, flush_and_drop, nullptr);
    // A TURN server that answers takes one round trip to release; one that
    // does not is not waited for longer than a second.
    for (int waited = 0; waited < 1000; waited++) {
      lock(ice);
      const bool closing = ice->closing != 0;
      unlock(ice);
      if (!closing) break;
      g_usleep(1000);
    }
    g_main_loop_quit(ice->loop);
    // After the join no callback can run, so the lock and the object may go.
    g_thread_join(ice->thread);
  }
  // Sources still pending (a flush, libnice's last timers) go with the
  // context without running.
  if (ice->loop) g_main_loop_unref(ice->loop);
  if (ice->context) g_main_context_unref(ice->context);
  g_mutex_clear(&ice->lock);
  // A plain memset right before free may be optimised away; explicit_bzero is not.
  explicit_bzero(ice->turn_pass, sizeof ice->turn_pass);
  explicit_bzero(ice->turn_user, sizeof ice->turn_user);
  free(ice);
}

int rnet_ice_start(RnetIce *ice) {
  if (!ice || !agent_live(ice)) return -1;
  // The controlling side speaks first. The controlled side waits for the peer's description, and 0
  // then means that the offer is pending, not that it was sent.
  if (ice->controlling || ice->remote_description_set) return rnet_ice_offer(ice);
  ice->offer_pending = 1;
  return 0;
}

int rnet_ice_offer(RnetIce *ice) {
  if (!ice) return -1;
  // One offer per agent: calling again is harmless until rebuild clears the flag.
  if (ice->offered) return 0;
  // On failure `offered` stays 0, so a later call may try again.
  if (on_loop(ice, gather_and_describe, nullptr) != 0) return -1;
  ice->offered = 1;
  ice->offer_pending = 0;
  // Gathering runs even without a description to send, so this still counts as offered and returns
  // 0.
  if (!ice->description[0]) return 0;
  const char *text = ice->description;
  if (ice->force_relay && rnet_ice_relay_only_sdp(text, ice->filtered, sizeof ice->filtered) == 0) text = ice->filtered;
  // A description that would be cut in the signal loses its candidate lines
  // instead (the candidates trickle out as signals of their own).
  if (strlen(text) >= ICE_SIGNAL_TEXT_CAP &&
      rnet_ice_filter_sdp(ice->description, ice->filtered, sizeof ice->filtered, false) == 0)
    text = ice->filtered;
  if (strlen(text) >= ICE_SIGNAL_TEXT_CAP) return 0;
  send_signal(ice, ICE_SIGNAL_LOCAL_DESCRIPTION, text);
  return 0;
}

void rnet_ice_on_signal(RnetIce *ice, const IceSignal *signal) {
  if (!ice || !signal || rnet_ice_broken(ice)) return;  // without an agent for good: nothing to apply
  // Works on a terminated copy, because the text in the signal may fill its array without a
  // terminator.
  char text[ICE_SIGNAL_TEXT_CAP];
  const size_t n = strnlen(signal->text, sizeof signal->text - 1);
  memcpy(text, signal->text, n);
  text[n] = '\0';
  switch (signal->type) {
    case ICE_SIGNAL_REMOTE_DESCRIPTION: apply_description(ice, text); break;
    case ICE_SIGNAL_REMOTE_CANDIDATE: apply_candidate(ice, text); break;
    case ICE_SIGNAL_GATHERING_DONE:
      if (agent_live(ice)) on_loop(ice, remote_gathering_done, nullptr);
      break;
    default: break;
  }
}

void rnet_ice_drain(RnetIce *ice) {
  if (!ice) return;
  // Candidates and the done flag are taken under one lock, so a candidate queued before the flag
  // was set is not left behind when the flag is reported.
  lock(ice);
  const uint32_t n = ice->cand_count;
  for (uint32_t i = 0; i < n; i++) {
    memcpy(ice->drained[i], ice->candidates[ice->cand_read], ICE_CANDIDATE_CAP);
    ice->cand_read = (ice->cand_read + 1) % CANDIDATE_SLOTS;
  }
  ice->cand_count = 0;
  const bool done = ice->gathering_done != 0;
  ice->gathering_done = 0;
  unlock(ice);
  // Candidates go out before the done signal, since the peer passes that on to libnice as the end
  // of the candidates.
  for (uint32_t i = 0; i < n; i++) send_signal(ice, ICE_SIGNAL_LOCAL_CANDIDATE, ice->drained[i]);
  if (done) send_signal(ice, ICE_SIGNAL_GATHERING_DONE, "");
}

// Returns the length once the datagram is queued, which does not mean it was sent. -1 stands for a
// bad length, no connection yet or a queue that already holds 128 datagrams.
int rnet_ice_send(RnetIce *ice, const uint8_t *data, size_t length) {
  if (!ice || !data || length == 0 || length > ICE_DATAGRAM_MAX) return -1;
  lock(ice);
  const bool usable = ice->agent_live && (ice->ice_state == RNET_ICE_CONNECTED || ice->ice_state == RNET_ICE_COMPLETED);
  if (!usable || !ice->tx.push(data, length, false)) {
    unlock(ice);
    return -1;
  }
  // Three sends in a row attach one source: the first finds the flag at 0, the other two find it
  // at 1, and one flush takes all three unless it has already run in between.
  const bool schedule = !ice->flush_scheduled;
  ice->flush_scheduled = 1;
  unlock(ice);
  if (schedule) {
    GSource *source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, flush_sends, ice, nullptr);
    g_source_attach(source, ice->context);
    g_source_unref(source);
  }
  return (int)length;
}

int rnet_ice_recv(RnetIce *ice, uint8_t *buffer, size_t capacity, size_t *out_length) {
  if (!ice || !buffer || !out_length) return -1;
  lock(ice);
  // A datagram longer than `capacity` is cut and its rest lost; out_length is what was copied.
  // With an empty queue out_length is left as it was.
  const bool got = ice->rx.pop(buffer, capacity, out_length);
  unlock(ice);
  return got ? 0 : -1;
}

uint32_t rnet_ice_state(const RnetIce *ice) {
  if (!ice) return 0;
  lock(ice);
  const uint32_t s = ice->ice_state;
  unlock(ice);
  return s;
}

void rnet_ice_path(RnetIce *ice, char *kind, size_t kind_cap, char *local, size_t local_cap, char *remote,
                   size_t remote_cap) {
  // Emptied before anything else, so the caller has valid strings even for a null object or when
  // no pair is selected. Any output may be null.
  if (kind && kind_cap) kind[0] = '\0';
  if (local && local_cap) local[0] = '\0';
  if (remote && remote_cap) remote[0] = '\0';
  if (!ice) return;
  char lc[ICE_CANDIDATE_CAP], rc[ICE_CANDIDATE_CAP], la[ADDRESS_CAP], ra[ADDRESS_CAP];
  lock(ice);
  const bool selected = ice->selected != 0;
  copy_text(lc, sizeof lc, ice->sel_local);
  copy_text(rc, sizeof rc, ice->sel_remote);
  copy_text(la, sizeof la, ice->sel_local_addr);
  copy_text(ra, sizeof ra, ice->sel_remote_addr);
  unlock(ice);
  if (kind && kind_cap) {
    // "relay" as soon as either end is relayed, because the traffic then passes through a server.
    // Otherwise the remote kind decides, and the local one only when the remote is unknown.
    // Without a pair the kind stays "unknown" and the addresses empty.
    const char *k = "unknown";
    if (selected) {
      const char *lk = rnet_ice_candidate_kind(lc), *rk = rnet_ice_candidate_kind(rc);
      if (strcmp(lk, "relay") == 0 || strcmp(rk, "relay") == 0) k = "relay";
      else k = strcmp(rk, "unknown") != 0 ? rk : lk;
    }
    copy_text(kind, kind_cap, k);
  }
  if (!selected) return;
  if (local && local_cap) copy_text(local, local_cap, la);
  if (remote && remote_cap) copy_text(remote, remote_cap, ra);
}

int rnet_ice_restart_relay(RnetIce *ice) {
  if (!ice || !ice->turn_count || ice->relay_restarted || ice->broken) return -1;
  // Set before the rebuild, so the fallback is tried once even if the rebuild fails.
  ice->relay_restarted = 1;
  fprintf(stderr,
          "rnet_ice: auto TURN fallback — restarting ICE with force_relay (STUN/host path failed or stalled)\n");
  if (rebuild(ice, 1) != 0) return -1;
  // The new agent has to be started like the first: the controlling side offers at once, the other
  // waits for a new description.
  return rnet_ice_start(ice);
}

bool rnet_ice_has_turn(const RnetIce *ice) { return ice && ice->turn_count > 0; }
bool rnet_ice_is_relay_only(const RnetIce *ice) { return ice && ice->force_relay; }
bool rnet_ice_relay_restarted(const RnetIce *ice) { return ice && ice->relay_restarted; }
bool rnet_ice_only_private_remotes(const RnetIce *ice) {
  // False while no remote candidate has arrived, so silence from the peer does not shorten the
  // wait in rnet_ice_relay_fallback.
  return ice && ice->remote_candidates > 0 && ice->public_remote_candidates == 0;
}
bool rnet_ice_broken(const RnetIce *ice) {
  if (!ice) return false;
  lock(ice);
  const bool broken = ice->broken != 0;
  unlock(ice);
  return broken;
}

bool rnet_ice_relay_fallback(RnetIce *ice, uint64_t ice_started, uint64_t ice_completed, uint64_t last_receive,
                             uint64_t now) {
  // Meant to be called repeatedly with times in milliseconds; returns true only for the call that
  // made the restart. After that relay_restarted stops it here.
  if (!ice || !rnet_ice_has_turn(ice) || rnet_ice_is_relay_only(ice) || rnet_ice_relay_restarted(ice) ||
      rnet_ice_broken(ice))
    return false;
  if (rnet_ice_relay_fallback_off()) return false;
  const uint64_t stall = rnet_ice_env_ms("RNET_ICE_RELAY_FALLBACK_MS", 2000, 60000, 5000);
  const uint64_t priv = rnet_ice_env_ms("RNET_ICE_RELAY_PRIVATE_MS", 1000, 30000, 2500);
  const uint64_t dead = rnet_ice_env_ms("RNET_ICE_RELAY_DEAD_MS", 2000, 30000, 6000);
  // Private remotes may only shorten the wait: a `priv` above `stall` has no effect.
  const uint64_t early = priv < stall ? priv : stall;
  // 0 when ICE has not started or the clock has not moved past the start, which keeps the unsigned
  // subtraction from wrapping.
  const uint64_t elapsed = ice_started && now > ice_started ? now - ice_started : 0;
  const uint32_t state = rnet_ice_state(ice);
  const bool only_private = rnet_ice_only_private_remotes(ice);
  bool fall_back = false;
  if (state == RNET_ICE_FAILED) {
    fall_back = true;
  } else if (state <= RNET_ICE_CONNECTING) {
    // With ice_started 1000, stall 5000 and early 2500, the restart comes at 6000, or already at
    // 3500 if only private remotes are known.
    fall_back = elapsed >= stall || (only_private && elapsed >= early);
  } else if (last_receive == 0 && ice_completed && now >= ice_completed && now - ice_completed >= dead) {
    // Connected, but nothing received for `dead` milliseconds since completion. One received
    // datagram rules this case out for good, and a pair that is already relayed is kept, since a
    // relay restart would not give another kind of path.
    char kind[16];
    rnet_ice_path(ice, kind, sizeof kind, nullptr, 0, nullptr, 0);
    fall_back = kind[0] && strcmp(kind, "relay") != 0;
  }
  if (!fall_back) return false;
  if (only_private)
    fprintf(stderr,
            "rnet_ice: TURN fallback with RFC1918-only remotes so far — restarting force_relay so both sides can "
            "gather typ relay (early=%llums stall=%llums)\n",
            (unsigned long long)early, (unsigned long long)stall);
  else
    fprintf(stderr, "rnet_ice: TURN fallback after host/STUN stall (%llums) — restarting force_relay\n",
            (unsigned long long)stall);
  return rnet_ice_restart_relay(ice) == 0;
}

void rnet_ice_test_fail_creations(int count) { g_fail_creations.store(count); }
void rnet_ice_test_gathered(RnetIce *ice, const char *candidate, bool done) {
  if (!ice) return;
  // Takes the same way as a gathered candidate, so the relay-only filter and the ring limit apply.
  if (candidate) queue_candidate(ice, candidate);
  if (done) {
    lock(ice);
    ice->gathering_done = 1;
    unlock(ice);
  }
}
void rnet_ice_test_arrived(RnetIce *ice, const uint8_t *data, size_t length) {
  // The same length limits as for a datagram from the peer, but no agent or connection is needed.
  if (ice) queue_datagram(ice, data, length);
}
