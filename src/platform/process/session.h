// The session directory: the private place of one operator's chain of
// programs.
//
// The launcher creates it (mode 0700) and names it in the block's
// kSlotSessionDirectory. It holds the hand-over block file, the saved
// screen, and for headless runs the settings and the records of the test
// devices:
//   HANDOVER.BLK   the hand-over block (mode 0600)
//   SCREEN.SAV     the 4000 bytes of the virtual screen at the last hand-over
//   headless.conf  present only for a headless run (see HeadlessSettings)
//   keys.pos       how many keys of the script the chain has typed so far
//   sound.log      every beep and tone of the chain, one per line
//   screen.txt     the last screen, as DumpScreen writes it
//   screens.log    every screen at a hand-over or end, one after the other
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/virtual_screen.h"

namespace pb {

inline constexpr char kBlockFileName[] = "HANDOVER.BLK";
inline constexpr char kSavedScreenFileName[] = "SCREEN.SAV";
inline constexpr char kHeadlessSettingsFileName[] = "headless.conf";
inline constexpr char kKeyPositionFileName[] = "keys.pos";
inline constexpr char kSoundLogFileName[] = "sound.log";
inline constexpr char kKeyScriptFileName[] = "keys.txt";

// Creates a new private directory "pbsession-XXXXXX" in parent (default
// $TMPDIR, else /tmp) and returns its path. Throws RunTimeError on failure.
std::string CreateSessionDirectory(const std::string& parent = {});

// Removes the session directory and the files in it (it has no subfolders).
void RemoveSessionDirectory(const std::string& dir);

// dir + "/" + name.
std::string SessionFile(const std::string& dir, std::string_view name);

// The saved screen file; none when it is missing or not 4000 bytes.
std::optional<SavedScreen> LoadSavedScreen(const std::string& path);
void StoreSavedScreen(const std::string& path, const SavedScreen& screen);

// headless.conf: lines "key=value"; blank lines and lines starting with '#'
// are skipped.
//   keys=<file>    the key script (relative to the session directory;
//                  default keys.txt there; a missing script is empty)
//   clock=YYYY-MM-DD HH:MM:SS   the fixed clock (default 2000-01-01 09:00:00)
struct HeadlessSettings {
  std::string keyScript;  // full path
  std::tm clock{};
};

// None when the session has no headless.conf. Throws std::runtime_error for
// a settings file it cannot understand (a fault of the test that wrote it).
std::optional<HeadlessSettings> ReadHeadlessSettings(const std::string& sessionDir);

// The directory of the running executable (from /proc/self/exe).
std::string ExecutableDirectory();

// The part of path before its last '/' ("." when it has none).
std::string DirectoryOf(const std::string& path);

}  // namespace pb
