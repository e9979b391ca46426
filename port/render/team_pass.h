// Mod team pass: on the three screens that show teams by fixed sprite
// groups (line-up, pitch board, banner), the plate and flag sprites of teams
// that a mod pack renames or gives a flag are hidden in a saved copy of OAM
// and the mod's name or flag is painted in their place after the overlay.
#pragma once
#include <cstdint>

struct Ppu;

enum {
  kTeamMaxGroups = 48,    // groups collected per frame
  kTeamMaxPieces = 64,    // pieces per group
  kTeamDrawListMax = 96,  // replacements per frame
  kTeamIds = 42,
};

struct TeamPiece {
  int32_t x, y;   // frame position inside the 256-pixel area
  int32_t size;   // 8 or 16
  uint16_t word;  // attribute << 8 | tile
};
struct TeamSpriteGroup {
  int32_t team;
  uint16_t page;
  int32_t count;
  TeamPiece piece[kTeamMaxPieces];
  int32_t box_x, box_y, box_w, box_h;
  uint8_t flag;  // 1 flag, 0 team plate
};

// The mods subsystem's answers the pass works with; null members (and a
// null record) fall back to the mods subsystem's own functions.
struct TeamPassMods {
  const char *(*plate_name)(int32_t team_id);
  bool (*flag_ready)(int32_t team_id);
  void (*draw_flag)(uint32_t *frame, int32_t frame_width, int32_t frame_height, int32_t extra_columns, int32_t team_id,
                    int32_t x, int32_t y, int32_t width, int32_t height, uint8_t flag);
};
void team_pass_set_mods(const TeamPassMods *mods);

void team_pass_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size);
void team_pass_restore(Ppu *ppu);
void team_pass_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns);

int team_pass_collect(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, TeamSpriteGroup *groups,
                      int capacity);
void team_pass_flag_group(Ppu *ppu, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t page,
                          int32_t team);
// True when the group's sprites were hidden and the group queued.
bool team_pass_replace(Ppu *ppu, const TeamSpriteGroup *group);

// The frame's draw list (valid from team_pass_apply to team_pass_draw).
int team_pass_draw_count(void);
const TeamSpriteGroup *team_pass_draw_entry(int i);
