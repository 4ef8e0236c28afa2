#pragma once
// StoredValue<T>: a saved value that asks for a (rate-limited) save and tells its subscribers
// whenever it changes. Setting the value it already has does neither.

#include "engine/core/Event.h"

/// Asks the saved-state system for a rate-limited save (SaveLoadSystem::Save).
void RequestSaveOfStoredValues();

template <class T>
class StoredValue {
 public:
  StoredValue() = default;
  explicit StoredValue(T initial) : value(initial) {}

  const T& Value() const { return value; }
  /// Stores a different value, requests a save, then raises OnValueChanged(newValue).
  void SetValue(T newValue) {
    if (newValue == value) return;
    value = newValue;
    RequestSaveOfStoredValues();
    OnValueChanged.Invoke(newValue);
  }

  /// Raised with the new value after each change.
  engine::Event<T> OnValueChanged;

 private:
  T value{};
};
