// The password component is compiled into this program from its source: it
// needs the interpreter core and SHA-256, not the machine or the game.
#include "port/saves/passwords.cpp"
