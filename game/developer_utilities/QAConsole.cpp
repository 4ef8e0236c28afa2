/*
 * Drives the game from a panel of buttons and from text commands of the debug console.
 * InitInternal subscribes the buttons and then registers the commands; both routes end in the same
 * methods, except that the coins command does its own sum with a typed amount. The actions write
 * the saved data or call the game singleton, and skip quietly when either is absent. OnDestroy
 * takes the commands out of the console again.
 */
#include "game/developer_utilities/QAConsole.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugConsole.h"
#include "engine/ui/Format.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/developer_utilities/LevelNumberParse.h"
#include "game/ui/MenuUI.h"

namespace Vellum::DeveloperUtilities {
namespace {

// OnDestroy removes commands by these names, so a command added in AddConsoleCommands needs its
// name here too, or it stays registered after this object is gone.
constexpr const char* kCommands[] = {"level", "coins", "win", "lose", "fps"};

engine::DebugConsole* Console() { return engine::World::current().GetSystem<engine::DebugConsole>(); }

}  // namespace

void QAConsole::InitInternal() {
  const engine::Ref<QAConsole> self(this);
  // Buttons are optional: one that isn't set in the scene is skipped. The listener keeps a Ref
  // instead of a bare pointer, so a click that comes after this tool is destroyed is ignored.
  auto wire = [&self](engine::Button* button, void (QAConsole::*action)()) {
    if (!button) return;
    button->onClick.listeners.Subscribe([self, action] {
      if (QAConsole* console = self.get()) (console->*action)();
    });
  };
  // LoadLevel is overloaded, so the cast is needed to pick the version without arguments, which
  // reads the input field.
  wire(loadLevelButton.get(), static_cast<void (QAConsole::*)()>(&QAConsole::LoadLevel));
  wire(addCoinsButton.get(), &QAConsole::AddCoins);
  wire(removeCoinsButton.get(), &QAConsole::ClearCoins);
  wire(showFPSButton.get(), &QAConsole::ToggleFPSCounter);
  wire(winLevelButton.get(), &QAConsole::WinLevel);
  wire(loseLevelButton.get(), &QAConsole::LoseLevel);
  wire(toggleMenuUIButton.get(), &QAConsole::ToggleMenuUI);
  AddConsoleCommands();
}

void QAConsole::TogglePanel() {
  BaseDeveloperTool::TogglePanel();
  // The texts are filled at the moment the panel opens and are not refreshed while it stays open.
  if (isOpened) ShowInformation();
}

void QAConsole::OnDestroy() {
  if (engine::DebugConsole* console = Console()) {
    for (const char* name : kCommands) console->RemoveCommand(name);
  }
}

void QAConsole::ShowInformation() {
  const auto& scenes = engine::World::current().scenes();
  // Index 1 is the second loaded scene, so at least two must be loaded. With fewer, the name and
  // number texts keep what they showed before, while the build version is still written.
  if (scenes.size() > 1) {
    if (levelNameText) levelNameText->SetText(engine::Format("SCENE NAME: {0}", scenes[1]->name()));
    if (levelNumberText)
      levelNumberText->SetText(engine::Format("SCENE NUMBER IN BUILD: {0}", scenes[1]->buildIndex()));
  }
  if (buildVersionText) buildVersionText->SetText(engine::Format("BUILD VERSION: {0}", engine::Application::version()));
}

void QAConsole::LoadLevel() {
  if (levelInputField) LoadLevel(levelInputField->text());
}

bool QAConsole::LoadLevel(std::string_view typed) {
  const LevelNumberResult parsed = ParseLevelNumber(typed);
  // Text that doesn't parse leaves the panel open and the saved level untouched, so the tester can
  // correct the input.
  if (!parsed.level) {
    engine::Log::Info("QA console: no level loaded: " + parsed.whyNot, this);
    return false;
  }
  isOpened = false;
  if (content) content->gameObject().SetActive(false);
  // The level number is stored before GameC is asked to load, because LoadLevel takes no argument
  // and so isn't told the number here.
  if (SaveLoadData* data = SLS::Data()) data->Game.Level.SetValue(*parsed.level);
  if (GameC* game = GameC::Instance()) game->LoadLevel();
  return true;
}

void QAConsole::AddCoins() {
  if (SaveLoadData* data = SLS::Data()) data->Game.Coins.SetValue(data->Game.Coins.Value() + coinAmount);
}

void QAConsole::ClearCoins() {
  if (SaveLoadData* data = SLS::Data()) data->Game.Coins.SetValue(0);
}

void QAConsole::ToggleFPSCounter() {
  if (FPSCounter) FPSCounter->SetActive(!FPSCounter->activeSelf());
}

void QAConsole::WinLevel() {
  if (GameC* game = GameC::Instance()) game->LevelEnd(true);
}

void QAConsole::LoseLevel() {
  if (GameC* game = GameC::Instance()) game->LevelEnd(false);
}

void QAConsole::ToggleMenuUI() {
  MenuUI* menu = MenuUI::Instance();
  engine::GameObject* holder = menu ? menu->UIHolder() : nullptr;
  if (!holder) return;
  // The state is read once before the switch, since both the caption and the new state derive from
  // it: a visible UI gets the caption "Show UI" and is then hidden.
  const bool wasActive = holder->activeSelf();
  if (toggleMenuUIText) toggleMenuUIText->SetText(wasActive ? "Show UI" : "Hide UI");
  holder->SetActive(!wasActive);
}

void QAConsole::AddConsoleCommands() {
  engine::DebugConsole* console = Console();
  if (!console) return;
  // The handlers live in the console, not in this object, so each captures a Ref and answers with
  // the "gone" text if the tool no longer exists.
  const engine::Ref<QAConsole> self(this);
  auto gone = [] { return std::string("the QA console is gone"); };
  console->AddCommand("level", "level N: jump to level N", [self, gone](std::string_view args) {
    QAConsole* qa = self.get();
    if (!qa) return gone();
    return qa->LoadLevel(args) ? "loading level " + std::string(args) : std::string("no level loaded (see above)");
  });
  console->AddCommand("coins", "coins N: add N coins (negative takes them away)", [self, gone](std::string_view args) {
    if (!self) return gone();
    const std::optional<int> amount = ParseInt32(args);
    SaveLoadData* data = SLS::Data();
    if (!amount || !data) return "'" + std::string(args) + "' is not a whole number of coins";
    // The sum is made in long long so that it can't overflow, then held between 0 and the largest
    // int. With 300 coins, "coins -500" gives max(0, -200) = 0; with 2147483000 coins, "coins
    // 1000" gives 2147484000, which is stored as 2147483647.
    const long long coins = std::max(0LL, static_cast<long long>(data->Game.Coins.Value()) + *amount);
    data->Game.Coins.SetValue(static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max())));
    return "coins: " + std::to_string(data->Game.Coins.Value());
  });
  console->AddCommand("win", "win: end the level as a win", [self, gone](std::string_view) {
    if (!self) return gone();
    self->WinLevel();
    return std::string("level won");
  });
  console->AddCommand("lose", "lose: end the level as a loss", [self, gone](std::string_view) {
    if (!self) return gone();
    self->LoseLevel();
    return std::string("level lost");
  });
  console->AddCommand("fps", "fps: show or hide the frame-rate counter", [self, gone](std::string_view) {
    if (!self) return gone();
    self->ToggleFPSCounter();
    // The counter is read after the toggle, so the reply tells the new state. With no counter
    // assigned the reply is "frame rate hidden".
    return std::string(self->FPSCounter && self->FPSCounter->activeSelf() ? "frame rate shown" : "frame rate hidden");
  });
}

void QAConsole::Fields(engine::FieldVisitor& f) {
  BaseDeveloperTool::Fields(f);
  f("levelInputField", levelInputField);
  f("loadLevelButton", loadLevelButton);
  f("levelNameText", levelNameText);
  f("levelNumberText", levelNumberText);
  f("buildVersionText", buildVersionText);
  f("addCoinsButton", addCoinsButton);
  f("removeCoinsButton", removeCoinsButton);
  f("coinAmount", coinAmount);
  f("showFPSButton", showFPSButton);
  f("FPSCounter", FPSCounter);
  f("winLevelButton", winLevelButton);
  f("loseLevelButton", loseLevelButton);
  f("toggleMenuUIButton", toggleMenuUIButton);
  f("toggleMenuUIText", toggleMenuUIText);
}

}  // namespace Vellum::DeveloperUtilities
