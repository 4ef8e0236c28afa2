// Anchors the support library; the fixtures themselves are header-only.
#include "tests/support/Recorder.h"
#include "tests/support/WorldFixture.h"
