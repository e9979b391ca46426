// Entry points of features the frame renderer calls that live elsewhere (the
// mods subsystem's HD capture and stadium scenery; the widescreen object
// renderer's header comes along). Until each lands, the standin_*.cpp files
// give it a body that changes nothing; whoever brings the real one deletes
// that file.
#pragma once
#include <cstdint>

struct Ppu;
struct RenderOptions;
struct WsViewGeometry;
struct WsPiece;
struct WsSlotEntry;
struct StadiumProfile;

// ---- Mods: stadium scenery -------------------------------------------------------
void stadium_restore_scenery(Ppu *ppu, uint8_t *wram);
const StadiumProfile *stadium_profile_for(int32_t stadium_id);
uint32_t stadium_generation(void);
void stadium_trace_ppu(const uint8_t *wram);

// ---- Widescreen objects: the object renderer's own header ---------------------------
#include "port/render/ws_objects.h"
