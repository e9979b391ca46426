#include "port/bridge/bridge_services.h"

namespace {

const BridgeServices kDefaults = {
    {ws_object_cache_step},
    {stadium_any_profile, stadium_profiles_digest, stadium_trace_open, stadium_trace_event, stadium_resource_hook,
     stadium_scene_hook, stadium_restore_view, stadium_profile_for, stadium_generation, hd_select_stadium_set},
    {menu_invalidate_save_info},
    {shortcuts_clear_all, checkpoint_state_reset, password_set_context},
    {netplay_is_running},
};

BridgeServices g_services = kDefaults;

}  // namespace

BridgeServices *bridge_services(void) { return &g_services; }
void bridge_services_reset(void) { g_services = kDefaults; }
