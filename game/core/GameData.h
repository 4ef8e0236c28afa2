#pragma once
// The saved progress: level number and coins.

#include "game/core/StoredValue.h"

class GameData {
 public:
  StoredValue<int> Level{1};
  StoredValue<int> Coins{0};

  /// The stored members in their saved order.
  template <class Visit>
  void VisitMembers(Visit&& visit) {
    visit("Level", Level);
    visit("Coins", Coins);
  }
};
