// The 8 x 8 bitmap font lives with the frame renderer, which draws the match
// overlay with it below the shell.
#pragma once
#include "port/render/font8x8.h"
