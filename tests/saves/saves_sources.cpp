// The save component is compiled into this program from its sources rather
// than by linking the `port` library: that library carries the whole machine
// and the recompiled game with it, and the saves need none of them.
#include "port/saves/save_envelope.cpp"
#include "port/saves/save_favorite.cpp"
#include "port/saves/save_files.cpp"
#include "port/saves/save_slots.cpp"
#include "port/saves/save_campaign.cpp"
#include "port/saves/campaign_checkpoint.cpp"
#include "port/saves/match_shortcuts.cpp"
