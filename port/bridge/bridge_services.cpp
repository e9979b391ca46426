/*
 * Keeps one mutable table of entry points, copied from constant defaults; a reset copies them back
 * in place, so pointers already handed out stay valid.
 */
#include "port/bridge/bridge_services.h"

namespace {

bool (*g_netplay_query)(void) = nullptr;

// Reads the query at each call, so a registration takes effect at once and outlasts a table reset.
bool netplay_session_runs(void) { return g_netplay_query && g_netplay_query(); }

// Filled by position: entries must follow the header's field order, as swapping two of the same
// signature (any_profile and trace_open) would still compile.
const BridgeServices kDefaults = {
    {ws_object_cache_step},
    {stadium_any_profile, stadium_profiles_digest, stadium_trace_open, stadium_trace_event, stadium_resource_hook,
     stadium_scene_hook, stadium_restore_view, stadium_profile_for, stadium_generation, hd_select_stadium_set},
    {menu_invalidate_save_info},
    {shortcuts_clear_all, checkpoint_state_reset, password_set_context},
    {netplay_session_runs},
};

BridgeServices g_services = kDefaults;

}  // namespace

BridgeServices *bridge_services(void) { return &g_services; }
void bridge_services_reset(void) { g_services = kDefaults; }
void bridge_set_netplay_query(bool (*is_running)(void)) { g_netplay_query = is_running; }
