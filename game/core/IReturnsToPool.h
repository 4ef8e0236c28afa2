#pragma once
// IReturnsToPool: a component whose object its owner keeps for reuse. Code that would destroy
// such an object after its use (AutoDestroy) hands it back instead.

class IReturnsToPool {
 public:
  /// Puts the object out of use for its owner to take again; false when nobody keeps it any
  /// more, and the caller destroys it as usual.
  virtual bool ReturnToPool() = 0;

 protected:
  ~IReturnsToPool() = default;
};
