// Entry points the renderer calls that live elsewhere: the widescreen
// object renderer's own header comes along here.
#pragma once
#include <cstdint>

struct Ppu;
struct RenderOptions;
struct WsViewGeometry;
struct WsPiece;
struct WsSlotEntry;

// ---- Widescreen objects: the object renderer's own header ---------------------------
#include "port/render/ws_objects.h"
