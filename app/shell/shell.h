// The program's entry routine and the small process-wide services other
// components call: the fatal-error exit, the quit request and the relaunch.
#pragma once
#include <cstddef>
#include <cstdint>

#include "net/lobby/netplay.h"
#include "platform/file_write.h"

// The whole life of the process: start-up, main loop, shutdown. Returns the
// process exit code.
int shell_main(int argc, char **argv);

// "[FATAL ERROR] %s" on standard error and exit code 1 ("Unknown error" for
// null). Once the game has booted the battery RAM is saved first (and
// nothing else: no settings, no reports); then, as at the shutdown, the
// asked frames the run never reached and what the end lost are named.
[[noreturn]] void fatal_error(const char *message);
// The main loop ends after its current turn and the normal shutdown runs.
void request_quit(void);
bool quit_requested(void);
// Shows a message box (SDL's flags) and waits until it is closed, or until
// a stop signal comes (SIGINT, SIGTERM, SIGHUP): the box is then closed and
// the caller goes on to its own end. The box is shown by a child process,
// none of whose processes outlives the run. Called from the main thread
// only: the child's parent-death signal follows the thread that started it,
// and only the main thread lasts as long as the run.
void show_message_box(uint32_t flags, const char *title, const char *text);
// Saves the settings (to the settings file in use), starts the program again
// with the same arguments and ends this process with exit code 0.
[[noreturn]] void relaunch_self(void);

// Puts every file of the run in its role (platform/file_roles.h), the
// cartridge at `rom_path` among them (null: those known already), and checks
// each output named at start-up against them: false, after one line for each
// output refused, when one is named over a file of another role. Called
// again as more files become known; the last call, once the host is
// registered (the MSU-1 files), comes before any output is opened.
bool shell_check_run_files(const char *rom_path);
// Puts each output named at start-up in the table of the run's files, before
// any file of the mods or the HD packs is read: a file read later that finds
// the table full is still met by the outputs' rows. Done again by each
// check above.
void shell_name_outputs(void);
// The disk audio driver's file looked up again just before SDL opens it
// (the sound has started on that driver): false, after its line, when it has
// come to be a file of another role.
bool shell_check_disk_audio_file(void);
// Opens the --net-hash-log file, once the files' roles are known; false,
// after its lines, when it cannot be opened.
bool shell_open_hash_log(void);
// The line of an output of the command line the shell writes (--screenshot,
// --graphics-report, --export-password-symbols, --dump-state,
// --online-code-file) that is not written at `path`, for the reason `why`
// ("" for none); the run's end then gives exit code 1.
void shell_say_output_refused(const char *option, const char *path, const char *why);
// The files of --dump-state, its WRAM (0) and its PPU (1) dump; null without
// the option.
const char *shell_dump_state_file(int which);
// The message of an invite code file that cannot be written.
void code_file_failure(const char *path, const char *why, char *out, size_t cap);
// Checks the files this run will write in their keeping role, once every
// role is known (the machine is set up): the battery save and its backups
// when the cartridge has battery RAM (the netplay folder's too in an online
// match) and the quicksave of --save-state. False, after the line
// "[Save] Cannot keep F: why" for each, when one is a file of another role
// (the cartridge, the script, ...): the run ends there, nothing written.
bool shell_check_kept_files(void);

// ---- State shared by start-up, the main loop and shutdown ------------------------------
struct ShellState {
  bool headless;
  int32_t frame_limit;   // 0 or below: none
  uint32_t frame_count;  // frames simulated
  uint8_t *rom;          // live image
  uint8_t *base_rom;     // untouched copy
  size_t rom_size;
  uint32_t frame_cpu_lines;      // --dump-state: frames that ended off the resting state
  bool healthy;                  // last frame ended normally
  bool password_import_pending;  // --import-password-symbols not yet done
  bool game_booted;              // the reset routine has run: the end of the run saves the battery RAM
  bool output_failed;            // an output the command line asked for was not written: exit code 1
  bool loop_started;             // the main loop has run: the end names the asked frames it never reached
  bool quicksave_tried;          // --save-state's frame came (the quicksave was made or failed)
  // This side is the netplay session's guest (its slot, which SNES_NET_SLOT
  // may have turned round from the role asked for): set once the session
  // has started and kept past its stop, for the shutdown's save. Before the
  // session no run saves anything: an online match boots the game only at
  // its first frame, and nothing is saved before the boot.
  bool netplay_guest;
  // The input delay of this side's session: what each source asked for,
  // the one it started with and the one in force, for every line about it.
  NetplayDelays net_delays;
};
extern ShellState shell;

// Plate name per team index 0..47 (a mod pack's plate name, else the
// select-screen name, else empty); filled once after the ROM is patched.
extern char team_plate_names[48][64];

// Re-reads the controller slots, takes a new keyboard snapshot, re-arms the
// touch overlay and clears the keyboard pad word.
void input_reset(void);
// The main-menu return callback of the match shortcuts: requests a return
// (a soft reset that waits for the game's main menu) unless one is already
// requested or under way; always true.
bool main_menu_probe(void);
// The gameplay settings source handed to the bridge: the four settings it
// acts on, read from the settings record at every apply (the main loop
// applies every turn, so a change made while the game runs takes effect).
struct GameplaySettings;
void read_gameplay_settings(GameplaySettings *out);
// Runs the game's reset routine to its idle loop; warns when the
// interpreter's step cap ended it first.
void boot_game(void);
// Boots the game once a run: the pads latched with nothing pressed, the
// reset routine, and the campaign continued when --continue asks. A run
// without online play boots at start-up. An online match boots when its
// session admits the first frame, on both sides: the guest has then stored
// the host's battery RAM, which the host sent as it was before any boot, so
// both reset routines read the same battery RAM and both boots run with the
// sound processor's match timing. Later calls do nothing.
void start_game(void);
// The command-line host's invite code file (--online-code-file): writes
// the code there, a failure's reason into `why`; and, for a lobby that ends
// without a match, removes the file written while it is still that file,
// with a line saying what became of it.
bool write_code_file(const char *path, const char *code, char *why, size_t cap);
void remove_code_file(void);
// True when the online lobby arranged the match (the netplay then runs over
// its path, and the lobby closes once the match runs).
bool shell_lobby_match(void);
// The cartridge's battery RAM: loaded from the save folder after the
// cartridge is loaded (before the first frame), saved at every normal end
// and at a fatal error after boot, at most once a run (a later call does
// nothing). Both do nothing without battery RAM. Only a run whose game has
// booted saves (the callers ask game_booted), so a side whose online match
// never reached its first frame, host or guest, leaves every save as it
// was. The run of a side the netplay session made the guest never saves its
// personal save: its netplay stop keeps what the session played apart, and
// a fatal end during the session saves it into the netplay folder. The save
// gives 0 when nothing was lost (saved, or nothing to save), -1 when the
// battery RAM was not saved (the save said why); for such a guest after its
// stop, -1 when the stop's save into the netplay folder failed.
void shell_battery_load(void);
int shell_battery_save(void);
// Removes the frame pictures' temporary files (test_step_*.bmp, f_*.bmp in
// the working folder) that a run which no longer runs left; returns how many.
int sweep_frame_picture_temps(void);
// The main loop (returns when it ends; the shutdown follows).
void main_loop(void);
// Shutdown reports and teardown; returns the exit code.
int shell_shutdown(void);
