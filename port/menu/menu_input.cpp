// Key and button routing of the open menu.
#include "port/menu/menu_input.h"

#include "port/menu/menu.h"
#include "port/menu/password_overlay.h"

namespace {
// SDL scancodes and game-controller buttons the menu reads.
enum : int32_t {
  SC_A = 4,
  SC_D = 7,
  SC_S = 22,
  SC_W = 26,
  SC_X = 27,
  SC_Z = 29,
  SC_RETURN = 40,
  SC_ESCAPE = 41,
  SC_BACKSPACE = 42,
  SC_SPACE = 44,
  SC_RIGHT = 79,
  SC_LEFT = 80,
  SC_DOWN = 81,
  SC_UP = 82,
};
enum : int32_t { BTN_A = 0, BTN_B = 1, BTN_BACK = 4, BTN_UP = 11, BTN_DOWN = 12, BTN_LEFT = 13, BTN_RIGHT = 14 };
// Controller buttons are told from scancodes by this bit in a held source.
constexpr int32_t kButtonSource = 1 << 16;

// Pad-word bits of the touch overlay.
enum : uint16_t {
  TB_B = 1u << 0,
  TB_Y = 1u << 1,
  TB_SELECT = 1u << 2,
  TB_START = 1u << 3,
  TB_UP = 1u << 4,
  TB_DOWN = 1u << 5,
  TB_LEFT = 1u << 6,
  TB_RIGHT = 1u << 7,
  TB_A = 1u << 8,
  TB_X = 1u << 9,
  TB_L = 1u << 10,
  TB_R = 1u << 11,
};

struct Held {
  int32_t source;  // scancode, or kButtonSource | button; -1 when nothing is held
  MenuOp op;
  uint32_t frames;  // frames held since the press
};

struct InputState {
  Held key;  // the key or button that moves the cursor while held
  uint16_t touch_prev;
  MenuOp touch_op;  // the held touch direction
  uint32_t touch_frames;
  bool touch_stale;  // that direction was already held before the menu took input
};
InputState g_in = {{-1, MENU_OP_NONE, 0}, 0, MENU_OP_NONE, 0, false};

bool is_move(MenuOp op) { return op == MENU_OP_UP || op == MENU_OP_DOWN || op == MENU_OP_LEFT || op == MENU_OP_RIGHT; }

// Whether a move held for `frames` frames repeats on this frame.
bool repeat_due(uint32_t frames) {
  return frames >= MENU_REPEAT_DELAY && (frames - MENU_REPEAT_DELAY) % MENU_REPEAT_PERIOD == 0;
}

// A fresh press replaces whatever was held; only moves repeat.
void hold(int32_t source, MenuOp op) { g_in.key = is_move(op) ? Held{source, op, 0} : Held{-1, MENU_OP_NONE, 0}; }

void release(int32_t source) {
  if (g_in.key.source == source) g_in.key = Held{-1, MENU_OP_NONE, 0};
}

// The first of Up, Down, Left and Right that is held.
MenuOp touch_direction(uint16_t word) {
  if (word & TB_UP) return MENU_OP_UP;
  if (word & TB_DOWN) return MENU_OP_DOWN;
  if (word & TB_LEFT) return MENU_OP_LEFT;
  if (word & TB_RIGHT) return MENU_OP_RIGHT;
  return MENU_OP_NONE;
}

void touch_frame(uint16_t word) {
  const uint16_t fresh = (uint16_t)(word & ~g_in.touch_prev);
  g_in.touch_prev = word;
  const MenuOp dir = touch_direction(word);
  if (dir != g_in.touch_op) {
    g_in.touch_op = dir;
    g_in.touch_frames = 0;
    g_in.touch_stale = false;
    menu_run_op(dir);
  } else if (dir != MENU_OP_NONE && !g_in.touch_stale && repeat_due(++g_in.touch_frames)) {
    menu_run_op(dir);
  }
  if (!menu_is_open()) return;
  if (fresh & (TB_A | TB_X | TB_START)) menu_run_op(MENU_OP_ACTIVATE);
  if (!menu_is_open()) return;
  if (fresh & (TB_B | TB_Y | TB_SELECT)) menu_run_op(MENU_OP_BACK);
  if (!menu_is_open()) return;
  if (fresh & TB_L) menu_run_op(MENU_OP_LEFT);
  if (fresh & TB_R) menu_run_op(MENU_OP_RIGHT);
}
}  // namespace

MenuOp menu_key_op(int32_t sc, int32_t page) {
  if (page == MENU_PAGE_PASSWORDS) {
    switch (sc) {
      case SC_UP: return MENU_OP_UP;
      case SC_DOWN: return MENU_OP_DOWN;
      case SC_LEFT: return MENU_OP_LEFT;
      case SC_RIGHT: return MENU_OP_RIGHT;
      case SC_RETURN: return MENU_OP_ACTIVATE;
      case SC_BACKSPACE: return MENU_OP_PASSWORD_BACKSPACE;
      default: return MENU_OP_NONE;
    }
  }
  switch (sc) {
    case SC_W:
    case SC_UP: return MENU_OP_UP;
    case SC_S:
    case SC_DOWN: return MENU_OP_DOWN;
    case SC_A:
    case SC_LEFT: return MENU_OP_LEFT;
    case SC_D:
    case SC_RIGHT: return MENU_OP_RIGHT;
    case SC_X:
    case SC_RETURN:
    case SC_SPACE: return MENU_OP_ACTIVATE;
    case SC_Z:
    case SC_BACKSPACE: return MENU_OP_BACK;
    case SC_ESCAPE: return page == MENU_PAGE_MAIN ? MENU_OP_OPEN_HOOK : MENU_OP_BACK;
    default: return MENU_OP_NONE;
  }
}

MenuOp menu_button_op(int32_t button) {
  switch (button) {
    case BTN_A: return MENU_OP_ACTIVATE;
    case BTN_B:
    case BTN_BACK: return MENU_OP_BACK;
    case BTN_UP: return MENU_OP_UP;
    case BTN_DOWN: return MENU_OP_DOWN;
    case BTN_LEFT: return MENU_OP_LEFT;
    case BTN_RIGHT: return MENU_OP_RIGHT;
    default: return MENU_OP_NONE;
  }
}

void menu_run_op(MenuOp op) {
  switch (op) {
    case MENU_OP_UP: menu_move_up(); break;
    case MENU_OP_DOWN: menu_move_down(); break;
    case MENU_OP_LEFT: menu_move_left(); break;
    case MENU_OP_RIGHT: menu_move_right(); break;
    case MENU_OP_ACTIVATE: menu_activate(); break;
    case MENU_OP_BACK: menu_back(); break;
    case MENU_OP_PASSWORD_BACKSPACE: password_backspace(); break;
    default: break;  // the open-menu hook does nothing
  }
}

bool menu_handle_key(int32_t scancode) {
  if (menu_capturing_input()) {
    if (scancode == SC_ESCAPE) menu_back();
    else menu_bind_key(scancode);
    return true;
  }
  if (!menu_is_open()) return false;
  const MenuOp op = menu_key_op(scancode, menu_state()->page);
  hold(scancode, op);
  menu_run_op(op);
  return true;
}

void menu_handle_key_up(int32_t scancode) { release(scancode); }
void menu_handle_button_up(int32_t button) { release(kButtonSource | button); }

void menu_input_reset(void) {
  g_in.key = Held{-1, MENU_OP_NONE, 0};
  g_in.touch_prev = 0;
  g_in.touch_op = MENU_OP_NONE;
  g_in.touch_frames = 0;
  g_in.touch_stale = false;
}

void menu_input_frame(uint16_t touch_word) {
  if (!menu_is_open() || menu_capturing_input()) {
    // Buttons already down when the menu opens count as held, not pressed.
    g_in.key = Held{-1, MENU_OP_NONE, 0};
    g_in.touch_prev = touch_word;
    g_in.touch_op = touch_direction(touch_word);
    g_in.touch_frames = 0;
    g_in.touch_stale = true;
    return;
  }
  if (g_in.key.source >= 0 && repeat_due(++g_in.key.frames)) menu_run_op(g_in.key.op);
  if (menu_is_open()) touch_frame(touch_word);
}

bool menu_handle_button(int32_t button) {
  if (!menu_is_open()) return false;
  if (!menu_capturing_input()) {
    const MenuOp op = menu_button_op(button);
    hold(kButtonSource | button, op);
    menu_run_op(op);
  }
  return true;
}

bool menu_handle_text(const char *text) {
  if (!menu_is_open() || menu_state()->page != MENU_PAGE_PASSWORDS) return false;
  password_type_text(text);
  return true;
}
