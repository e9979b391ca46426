// The files SDL's own drivers write: the disk audio driver's sound file,
// and the pictures the dummy, evdev and offscreen video drivers save of
// every frame when their variable is in the environment, and a file ALSA's
// file plugin writes for the device AUDIODEV names. The program opens none;
// it judges the first as an output of the run (run_files.cpp) and refuses a
// window run that would make the others.
#pragma once

// The name the disk audio driver writes its sound to: SDL_DISKAUDIOFILE
// when it is set and not empty, else "sdlaudio.raw" in the working folder
// (with an empty value SDL opens none; the default name is judged all the
// same).
const char *sdl_disk_audio_file(void);
// Whether SDL_AUDIODRIVER (its hint, else the variable) names the disk
// driver, read as SDL reads it: one name or a comma-separated list, in any
// case. SDL tries the names in turn, so one named before it may start first;
// SDL never starts the disk driver unless it is named.
bool sdl_asks_for_disk_audio(void);
// Whether the sound SDL started runs through the disk driver (after the
// audio subsystem has started).
bool sdl_disk_audio_started(void);

// Whether the sound SDL started may open its device (after the audio
// subsystem has started): false, after its line, on the ALSA driver with
// AUDIODEV in the environment and not empty. SDL opens the device that
// variable names when it is asked for none, and an ALSA device name may be
// a plugin that writes the sound to a file at a name of its own ("file:'F'").
bool sdl_check_audio_device(void);

// A window run on the video driver SDL started (the display probe holds it)
// that would have SDL save every frame as a picture: false, after its line,
// when SDL_VIDEO_DUMMY_SAVE_FRAMES is in the environment (any value, empty
// too) with the dummy or evdev driver, or SDL_VIDEO_OFFSCREEN_SAVE_FRAMES
// with the offscreen driver. SDL names those pictures itself, so no rule of
// the run's files can judge them.
bool sdl_check_saved_frames(void);
