/*
 * Holds one recursive mutex; each lock needs an unlock from the same thread.
 */
#include "platform/emu_mutex.h"

#include <mutex>

static std::recursive_mutex g_emu_mutex;

void emu_mutex_lock(void) { g_emu_mutex.lock(); }
void emu_mutex_unlock(void) { g_emu_mutex.unlock(); }
