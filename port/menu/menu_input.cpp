// Key and button routing of the open menu.
#include "port/menu/menu_input.h"

#include "port/menu/menu.h"
#include "port/menu/password_overlay.h"

namespace {
// SDL scancodes and game-controller buttons the menu reads.
enum : int32_t {
  SC_A = 4, SC_D = 7, SC_S = 22, SC_W = 26, SC_X = 27, SC_Z = 29, SC_RETURN = 40, SC_ESCAPE = 41,
  SC_BACKSPACE = 42, SC_SPACE = 44, SC_RIGHT = 79, SC_LEFT = 80, SC_DOWN = 81, SC_UP = 82,
};
enum : int32_t { BTN_A = 0, BTN_B = 1, BTN_BACK = 4, BTN_UP = 11, BTN_DOWN = 12, BTN_LEFT = 13, BTN_RIGHT = 14 };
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
    case SC_W: case SC_UP: return MENU_OP_UP;
    case SC_S: case SC_DOWN: return MENU_OP_DOWN;
    case SC_A: case SC_LEFT: return MENU_OP_LEFT;
    case SC_D: case SC_RIGHT: return MENU_OP_RIGHT;
    case SC_X: case SC_RETURN: case SC_SPACE: return MENU_OP_ACTIVATE;
    case SC_Z: case SC_BACKSPACE: return MENU_OP_BACK;
    case SC_ESCAPE: return page == MENU_PAGE_MAIN ? MENU_OP_OPEN_HOOK : MENU_OP_BACK;
    default: return MENU_OP_NONE;
  }
}

MenuOp menu_button_op(int32_t button) {
  switch (button) {
    case BTN_A: return MENU_OP_ACTIVATE;
    case BTN_B: case BTN_BACK: return MENU_OP_BACK;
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
  menu_run_op(menu_key_op(scancode, menu_state()->page));
  return true;
}

bool menu_handle_button(int32_t button) {
  if (!menu_is_open()) return false;
  if (!menu_capturing_input()) menu_run_op(menu_button_op(button));
  return true;
}

bool menu_handle_text(const char *text) {
  if (!menu_is_open() || menu_state()->page != MENU_PAGE_PASSWORDS) return false;
  password_type_text(text);
  return true;
}
