// Cartridge patcher: writes the enabled mod packs into the live ROM image
// before the machine starts. Every change lands in one of the game's own
// tables (or an operand of its code) at a place measured on the retail
// cartridge; the bytes expected there are compared before each group of
// writes, and a group that does not match, or that would write outside its
// table or the image, is refused whole with a message.
#pragma once
#include <cstddef>
#include <cstdint>

// Remembers the live image and takes the untouched copy every run starts from.
void mod_keep_rom(uint8_t *image, size_t size);
// The live image given to mod_keep_rom (null and 0 before).
const uint8_t *mod_live_rom(size_t *size);
// Restores the live image from the untouched copy and patches it again;
// returns the number of players written (0 without an image).
int mod_reapply_to_rom(void);
// One patch run over the image (the enabled packs in enable order).
int mod_patch_rom(uint8_t *image, size_t size);

// The select screen's name of team 0..41, null otherwise.
const char *select_team_name(int team);
// A character in the game's squad-name font ('.', A-Z, a-z; else 0).
uint8_t name_char_code(char ch);

// ---- Formation shapes --------------------------------------------------------------
struct FormationPosition {
  int8_t along;   // along the pitch; the attacking shift lowers it
  int8_t across;  // across the pitch
  uint8_t role;   // 1 defender, 2 midfielder, 3 forward, 5 wide defender, 6 attacking midfielder
};

struct FormationShape {
  const char *name;
  uint8_t base;  // the game's own formation number the shape is shown as
  FormationPosition positions[10];
};

const FormationShape *formation_find(const char *text);
int formation_shape_count(void);
const FormationShape *formation_shape_at(int index);
const char *formation_name_of(int number);
// Copies the shape to out and shifts it for the tactics; false (out as
// authored) for a tactics text it does not know.
bool formation_apply_tactics(FormationShape *out, const FormationShape *shape, const char *tactics);
