// What the menu pages call in the saves component: campaign autosaves,
// match shortcuts and password export and import.
#pragma once
#include "port/saves/match_shortcuts.h"
#include "port/saves/passwords.h"
#include "port/saves/save_campaign.h"
