/*
 * Binds the end screens, score counters and star row to the names content uses for them, and makes
 * the reward grant callable by name on the concrete reward screens.
 */
#include "game/ui/EndScreenComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/GetRewardWinUI.h"
#include "game/ui/GetX3RewardLoseUI.h"
#include "game/ui/GetX3RewardWinUI.h"
#include "game/ui/ReviveLoseUI.h"
#include "game/ui/StarsUI.h"
#include "game/ui/UILevelScoreBonus.h"

void RegisterEndScreenComponents() {
  using namespace Vellum::UI;
  using engine::ComponentRegistry;
  // The string is the name content refers to, so it has to stay the same when a class is renamed.
  ComponentRegistry::Register<WinUI>("WinUI");
  ComponentRegistry::Register<GetRewardWinUI>("GetRewardWinUI");
  ComponentRegistry::Register<BaseRewardWinUI>("BaseRewardWinUI");
  ComponentRegistry::Register<GetX3RewardWinUI>("GetX3RewardWinUI");
  ComponentRegistry::Register<LoseUI>("LoseUI");
  // This class is abstract, since OnRewardButtonClicked is pure virtual, so no screen can be
  // created as exactly this type.
  ComponentRegistry::Register<BaseRewardLoseUI>("BaseRewardLoseUI");
  ComponentRegistry::Register<GetX3RewardLoseUI>("GetX3RewardLoseUI");
  ComponentRegistry::Register<ReviveLoseUI>("ReviveLoseUI");
  ComponentRegistry::Register<ReviveTimerUI>("ReviveTimerUI");
  ComponentRegistry::Register<UILevelScore>("UILevelScore");
  ComponentRegistry::Register<UILevelScoreBonus>("UILevelScoreBonus");
  ComponentRegistry::Register<StarsUI>("StarsUI");
  // Content grants a reward by calling this on the screen; calls are found on the screen's own
  // type, so each screen that can be configured registers it.
  ComponentRegistry::RegisterMethod<&GetX3RewardWinUI::OnRewardedAdShown>("OnRewardedAdShown");
  ComponentRegistry::RegisterMethod<&GetX3RewardLoseUI::OnRewardedAdShown>("OnRewardedAdShown");
  ComponentRegistry::RegisterMethod<&ReviveLoseUI::OnRewardedAdShown>("OnRewardedAdShown");
}
