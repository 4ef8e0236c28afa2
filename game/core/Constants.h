/*
 * Holds compile-time constants in plain classes used without an instance, so that code including
 * it shares one spelling of each name.
 */
#pragma once
// Names and values shared across the game.

class ObjectTags {
 public:
  static constexpr const char* Player = "Player";
};

class Animations {
 public:
  static constexpr const char* Idle = "Idle";
};

class MaterialProperties {
 public:
  static constexpr const char* Emission = "_EmissionColor";
};

class GameValues {
 public:
  static constexpr float PlayerXLimit = 4.9f;
};

class GameResources {};

class Layers {};
