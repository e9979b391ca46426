// The one emulation lock shared by the main thread and the audio thread.
// Recursive: save-state loading may take it again while holding it.
#pragma once

void emu_mutex_lock(void);
void emu_mutex_unlock(void);

// Scope guard for the emulation lock.
struct EmuLock {
  EmuLock() { emu_mutex_lock(); }
  ~EmuLock() { emu_mutex_unlock(); }
  EmuLock(const EmuLock &) = delete;
  EmuLock &operator=(const EmuLock &) = delete;
};
