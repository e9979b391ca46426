// The input delay of a run: what --net-delay, SNES_NET_DELAY, a lobby's match
// and the host each asked for, which one wins, and every line that tells the
// player about it. Nothing here needs a session (the command line's reading
// links it alone): netplay_delays_follow, beside the session, fills in what
// the session made of the delay.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lobby/netplay.h"
#include "net/lobby/netplay_internal.h"
#include "platform/platform.h"

namespace {

const char kVariable[] = "SNES_NET_DELAY";
const char kOption[] = "--net-delay";

// A delay asked for with `name` (the option or the variable): named as
// written when its text was more than the number.
void describe_ask(char *out, size_t cap, const char *name, const NetplayDelayAsk &ask) {
  if (ask.whole) snprintf(out, cap, "the delay %d asked for with %s", (int)ask.value, name);
  else snprintf(out, cap, "the delay %d read from %s '%s'", (int)ask.value, name, ask.text);
}

// What the delay the session started with came from, as given, with what it
// replaced in turn (", which replaced the delay 4 asked for with
// --net-delay"), and the line that says what it replaced (empty when it
// replaced nothing). The lobby's delay replaces --net-delay, SNES_NET_DELAY
// either; a source replaced is named when it would have played with another
// delay.
struct Source {
  char text[768];
  char replaced_line[768];
};

void describe_source(const NetplayDelays *d, Source *out) {
  const uint32_t source = netplay_delays_source(d);
  const int32_t played = d->started;
  const bool option = d->option.text != nullptr;
  char winner[224], asked[224] = "", lobby[32], replaced[480] = "";
  if (option) describe_ask(asked, sizeof asked, kOption, d->option);
  snprintf(lobby, sizeof lobby, "the lobby's delay %d", (int)d->lobby);
  const auto add = [&](const char *what) {
    const size_t n = strlen(replaced);
    snprintf(replaced + n, sizeof replaced - n, "%s%s", n ? " and " : "", what);
  };
  const bool option_replaced = option && netplay_delay_used(d->option.value) != played;
  switch (source) {
    case NETPLAY_DELAY_VARIABLE:
      describe_ask(winner, sizeof winner, kVariable, d->variable);
      if (d->match == NETPLAY_MATCH_LOBBY && netplay_delay_used(d->lobby) != played) add(lobby);
      if (option_replaced) add(asked);
      break;
    case NETPLAY_DELAY_LOBBY:
      snprintf(winner, sizeof winner, "%s", lobby);
      if (option_replaced) add(asked);
      break;
    case NETPLAY_DELAY_OPTION: snprintf(winner, sizeof winner, "%s", asked); break;
    default: snprintf(winner, sizeof winner, "the default delay %d", (int)d->fallback); break;
  }
  if (replaced[0]) snprintf(out->text, sizeof out->text, "%s, which replaced %s", winner, replaced);
  else snprintf(out->text, sizeof out->text, "%s", winner);
  out->replaced_line[0] = '\0';
  if (!replaced[0]) return;
  if (source == NETPLAY_DELAY_VARIABLE)
    snprintf(out->replaced_line, sizeof out->replaced_line,
             "[Netplay] This side plays with delay %d from SNES_NET_DELAY instead of %s", (int)played, replaced);
  else
    snprintf(out->replaced_line, sizeof out->replaced_line,
             "[Netplay] The lobby's match plays with delay %d instead of %s", (int)played, replaced);
}

// --net-delay not taken as written. The session keeps the delay to 0..20
// frames; the value stays as given (the start line shows it). A side of a
// direct match only asks for its delay: a guest plays with the host's.
// Without --netplay no session takes it (a lobby's match plays with its
// own delay), and the line says what one would ask for.
void say_option(const NetplayDelays *d) {
  const NetplayDelayAsk &o = d->option;
  if (!o.text) return;
  const char *why = nullptr;
  const int32_t n = o.value, used = netplay_delay_used(n, &why);
  const bool lobby = d->match == NETPLAY_MATCH_LOBBY, direct = d->match == NETPLAY_MATCH_DIRECT;
  const bool replaced = netplay_delays_source(d) == NETPLAY_DELAY_VARIABLE;
  char instead[96];
  if (!o.whole) {
    if (replaced) snprintf(instead, sizeof instead, "SNES_NET_DELAY replaces it");
    else if (lobby) snprintf(instead, sizeof instead, "using %d; the lobby's match plays with its own delay", (int)n);
    else if (direct && !why) snprintf(instead, sizeof instead, "this side asks for %d", (int)n);
    else if (direct) snprintf(instead, sizeof instead, "read as %d, so this side asks for %d", (int)n, (int)used);
    else if (!why) snprintf(instead, sizeof instead, "using %d", (int)n);
    else
      snprintf(instead, sizeof instead, "using %d; no netplay session is asked for (--netplay would ask for %d)",
               (int)n, (int)used);
    plat_warn_value("[Cmdline]", "Option", kOption, o.text, o.fault ? o.fault : "is not a number in range", instead);
  } else if (why) {
    if (replaced) snprintf(instead, sizeof instead, "SNES_NET_DELAY replaces it");
    else if (lobby) snprintf(instead, sizeof instead, "the lobby's match plays with its own delay");
    else if (direct) snprintf(instead, sizeof instead, "this side asks for %d", (int)used);
    else snprintf(instead, sizeof instead, "no netplay session is asked for (--netplay would ask for %d)", (int)used);
    plat_warn_value("[Cmdline]", "Option", kOption, o.text, why, instead);
  }
}

// SNES_NET_DELAY not taken as written; a guest only asks for its delay.
void say_variable(const NetplayDelays *d) {
  const NetplayDelayAsk &v = d->variable;
  if (!v.text) return;
  const char *why = nullptr;
  const int32_t used = netplay_delay_used(v.value, &why);
  char instead[48];
  snprintf(instead, sizeof instead, d->guest ? "this side asks for %d" : "using %d", (int)used);
  if (!v.whole) plat_env_warn("[Netplay]", kVariable, v.text, "is not a number", instead);
  else if (why) plat_env_warn("[Netplay]", kVariable, v.text, why, instead);
}

// A guest, once it knows how its delay stands against the host's: taken in
// place of the one it started with (which names what that replaced in
// turn), or its own kept (the host's is its own, or one a guest does not
// take: outside 2 to 20), with what its own replaced; or, at its first
// frame without the host's, its own, so the two sides may play with
// different delays.
void say_host(const NetplayDelays *d) {
  if (!d->guest) return;
  const RnetHostDelayReport &h = d->host;
  Source source;
  describe_source(d, &source);
  if (h.outcome == RNET_HOST_DELAY_TAKEN) {
    printf("[Netplay] The host plays with delay %u; this side uses it instead of %s\n", (unsigned)h.host,
           source.text);
    fflush(stdout);
    return;
  }
  if (source.replaced_line[0]) printf("%s\n", source.replaced_line);
  if (h.outcome == RNET_HOST_DELAY_REFUSED)
    printf("[Netplay] The host plays with delay %u, %s; this side keeps delay %u\n", (unsigned)h.host,
           kRnetDelayNotTaken, (unsigned)h.used);
  else if (h.outcome == RNET_HOST_DELAY_UNSEEN)
    printf("[Netplay] The host's delay was not heard; this side plays with delay %u\n", (unsigned)h.used);
  fflush(stdout);
}

}  // namespace

int32_t netplay_read_signed(const char *text, bool *whole) {
  errno = 0;
  char *end = nullptr;
  const long n = strtol(text, &end, 10);
  *whole = end != text && *end == 0 && errno != ERANGE && n >= INT32_MIN && n <= INT32_MAX;
  return (int32_t)n;
}

void netplay_delays_read(NetplayDelays *d, const char *option, int32_t option_value, const char *option_fault,
                         uint32_t match, int32_t fallback) {
  if (!d) return;
  memset(d, 0, sizeof *d);
  d->option.text = option;
  d->option.value = option_value;
  d->option.whole = option && !option_fault;
  d->option.fault = option ? option_fault : nullptr;
  const char *v = getenv(kVariable);
  if (v && *v) {
    bool whole = false;
    d->variable.text = v;
    d->variable.value = netplay_read_signed(v, &whole);
    d->variable.whole = whole;
  }
  d->fallback = fallback;
  d->match = match;
  d->started = d->played = netplay_delay_used(netplay_delays_asked(d));
}

uint32_t netplay_delays_source(const NetplayDelays *d) {
  if (d->match != NETPLAY_MATCH_NONE && d->variable.text) return NETPLAY_DELAY_VARIABLE;
  if (d->match == NETPLAY_MATCH_LOBBY) return NETPLAY_DELAY_LOBBY;
  if (d->option.text) return NETPLAY_DELAY_OPTION;
  return NETPLAY_DELAY_DEFAULT;
}

int32_t netplay_delays_asked(const NetplayDelays *d) {
  switch (netplay_delays_source(d)) {
    case NETPLAY_DELAY_VARIABLE: return d->variable.value;
    case NETPLAY_DELAY_LOBBY: return d->lobby;
    case NETPLAY_DELAY_OPTION: return d->option.value;
    default: return d->fallback;
  }
}

void netplay_delay_say(const NetplayDelays *d, uint32_t line) {
  if (!d) return;
  switch (line) {
    case NETPLAY_DELAY_SAY_OPTION: say_option(d); break;
    case NETPLAY_DELAY_SAY_VARIABLE: say_variable(d); break;
    case NETPLAY_DELAY_SAY_REPLACED: {
      if (d->guest) break;  // a guest's delay is the host's to decide: said once that is known
      Source source;
      describe_source(d, &source);
      if (source.replaced_line[0]) printf("%s\n", source.replaced_line);
      break;
    }
    case NETPLAY_DELAY_SAY_HOSTS_LOW:
      // A guest takes a host's delay only from 2 to 20: below that it keeps
      // its own, and the two sides play with different delays.
      if (!d->guest && d->played < RNET_TAKEN_DELAY_MIN)
        printf("[Netplay] This side hosts with delay %d, %s; the guest keeps its own delay\n", (int)d->played,
               kRnetDelayNotTaken);
      break;
    case NETPLAY_DELAY_SAY_HOST: say_host(d); break;
    case NETPLAY_DELAY_SAY_RUNS:
      // A lobby's match has a delay of its own, whatever --net-delay asked;
      // a direct link waited with a line of its own.
      if (d->match == NETPLAY_MATCH_LOBBY) printf("[Netplay] The match runs with delay %d.\n", (int)d->played);
      else
        printf("[Netplay] Connected to the %s over %s; the match runs with delay %d.\n", d->guest ? "host" : "guest",
               d->transport ? d->transport : "none", (int)d->played);
      break;
    default: break;
  }
}
