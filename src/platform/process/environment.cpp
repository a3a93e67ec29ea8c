// Start of every program: the block, the screen and the devices.
#include "platform/process/environment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/process/block_file.h"
#include "platform/process/program_starter.h"
#include "platform/process/session.h"
#include "platform/terminal/clocks.h"
#include "platform/terminal/headless_renderer.h"
#include "platform/terminal/ncurses_terminal.h"
#include "platform/terminal/scripted_keyboard.h"
#include "platform/terminal/sounds.h"

namespace pb {
namespace {

// Builds the Environment in steps that feed one another: the block file fills the slots, a slot or
// the block file's own path gives the session directory, and that directory supplies the saved
// screen and decides between headless and terminal devices. Both device functions fill the same
// four members, so the rest of the program need not know which ran. Their keyboard callbacks keep
// a plain pointer to the Environment, so it must stay at one address for as long as the keyboard
// may call them.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ChooseHeadlessDevices(Environment& env, const std::string& session,
                           const HeadlessSettings& settings) {
  auto renderer = std::make_unique<HeadlessRenderer>(session, env.programName, &env.screen);
  const std::string positions = SessionFile(session, kKeyPositionFileName);
  // A session without a script has an empty one: the first wait fails.
  auto keyboard =
      access(settings.keyScript.c_str(), F_OK) == 0
          ? ScriptedKeyboard::FromFiles(settings.keyScript, positions)
          : std::make_unique<ScriptedKeyboard>(std::vector<ScriptedKey>{}, 0, positions);
  Environment* e = &env;
  // The callbacks look up env.renderer when they run, not here, so they may be set before the
  // renderer is moved into place below.
  keyboard->SetBeforeWait([e] { e->renderer->Present(e->screen); });
  keyboard->SetOnExhausted([e] { e->renderer->Suspend(); });
  env.renderer = std::move(renderer);
  env.keyboard = std::move(keyboard);
  env.sound = std::make_unique<RecordedSound>(SessionFile(session, kSoundLogFileName));
  env.clock = std::make_unique<FixedClock>(settings.clock);
}

void ChooseTerminalDevices(Environment& env) {
  std::string message;
  // Keyboard, sound and renderer each hold a share of the terminal, so it lives until the last of
  // them is gone.
  std::shared_ptr<NcursesTerminal> terminal = NcursesTerminal::Open(message);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", env.programName.c_str(), message.c_str());
    std::exit(EXIT_FAILURE);
  }
  auto keyboard = std::make_unique<NcursesKeyboard>(terminal);
  Environment* e = &env;
  keyboard->SetBeforeWait([e] { e->renderer->Present(e->screen); });
  env.keyboard = std::move(keyboard);
  env.sound = std::make_unique<BellSound>([terminal] { terminal->Beep(); });
  env.renderer = std::make_unique<NcursesRenderer>(terminal);
  env.clock = std::make_unique<SystemClock>();
}

}  // namespace

std::unique_ptr<Environment> StartEnvironment(int argc, char** argv) {
  auto env = std::make_unique<Environment>();
  env->programName = argc > 0 && argv[0] ? BaseName(argv[0]) : "";
  const std::string blockFile = argc > 1 && argv[1] ? argv[1] : "";
  if (!blockFile.empty()) {
    if (auto block = ReadBlockFile(blockFile)) env->block = std::move(*block);
  }
  // A slot that does not parse leaves the default mode in force.
  if (auto mode = ParseFileModeText(env->block.suite[kSlotDataFileMode])) {
    env->dataFileMode.mode = *mode;
  }
  std::string session = env->block.suite[kSlotSessionDirectory];
  // Also applies when the block could not be read: "/tmp/s/HANDOVER.BLK" still gives "/tmp/s".
  if (session.empty() && !blockFile.empty()) session = DirectoryOf(blockFile);
  if (!session.empty()) {
    if (auto saved = LoadSavedScreen(SessionFile(session, kSavedScreenFileName))) {
      env->screen.Restore(*saved);
    }
  }
  std::optional<HeadlessSettings> headless;
  if (!session.empty()) headless = ReadHeadlessSettings(session);
  if (headless) {
    ChooseHeadlessDevices(*env, session, *headless);
  } else {
    ChooseTerminalDevices(*env);
  }
  // Must follow the choice of devices, because the starter keeps a plain pointer to the renderer.
  // Environment declares the starter after the renderer, so it is destroyed first.
  env->starter = std::make_unique<ExecProgramStarter>(session, env->renderer.get());
  return env;
}

}  // namespace pb
