#pragma once
// TutorialItem: one animated hint. Showing switches its object on; hiding switches it off, which
// also ends every timed task hosted on it, so endless hint animations stop with it.

#include "engine/core/Component.h"

namespace Vellum::UI {

class TutorialItem : public engine::Component {
 public:
  virtual void Play();
  virtual void Stop();
};

}  // namespace Vellum::UI
