// The netplay glue's static state, shared by its files.
#pragma once
#include <cstdint>

#include "net/lobby/netplay.h"

struct NetplayState {
  RnetSession *session;
  uint32_t enabled;
  int players, slot;
  uint16_t local_pad;
  uint32_t input_ready;
  uint32_t frame_ready, sampled, sampled_frame;
  uint16_t p1, p2;
  uint32_t ice_in_use;
  uint32_t save_root_redirected;
  char saved_root[96];
  uint32_t sram_transfer_started, sram_sync_done, sram_pending;
  uint64_t sync_wait_start;  // guest: when it began waiting for the host's battery RAM
  uint32_t sync_failed;
  // Session description for the diagnostics.
  char match[16];
  char lobby_name[256];
  char lobby_id[64];
  char bind[64], peer[64];
  int delay, force_input_relay;
  uint32_t session_id;
  int is_host;
  char stun_host[128], turn_host[128], turn_user[192];  // never the TURN password
  char ice_bind[16];
  uint32_t stun_port, turn_port, turn_configured;
  uint32_t frames_finished;
};

extern NetplayState g_netplay;
extern uint32_t g_netplay_session_number;  // grows with every start

// Closes the diagnostics file and clears its timers.
void netplay_diag_close(void);
// strtoul's reading of a variable's text, as netplay_env_uint reads it;
// *whole says whether the text was an unsigned 32-bit number and nothing
// else (a minus sign makes it none).
uint32_t netplay_read_unsigned(const char *text, bool *whole);
// strtol's reading of a signed decimal text; *whole says whether the text
// was a 32-bit number and nothing else.
int32_t netplay_read_signed(const char *text, bool *whole);
