#pragma once
// SaveLoadData: the whole saved state, stored as one compact JSON document, e.g. the initial one:
// {"Game":{"Level":{"Value":1},"Coins":{"Value":0}},"Settings":{"SoundEnabled":{"Value":true},...}}

#include <string>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/SettingsData.h"

class SaveLoadData {
 public:
  GameData Game;
  SettingsData Settings;

  /// The stored members in their saved order.
  template <class Visit>
  void VisitMembers(Visit&& visit) {
    visit("Game", Game);
    visit("Settings", Settings);
  }

  /// The compact JSON document, members in their saved order.
  std::string ToJson();
  /// Fills this state from a stored document, member by member, through each value's setter.
  /// Missing and unknown members are fine; everything that cannot be used (not JSON, a member of
  /// the wrong type or shape) is skipped and described in the returned list.
  std::vector<std::string> LoadJson(const std::string& text);
};
