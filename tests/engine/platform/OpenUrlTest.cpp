/*
 * Checks which strings count as web addresses, and that a refused one is reported as an error in
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

namespace {

TEST(OpenUrl, OnlyPlainWebAddressesAreHandedToTheSystem) {
  struct Case {
    const char* url;
    bool web;
  };
  for (const Case& c :
       {Case{"https://vellum.games/privacy", true}, Case{"http://example.org", true}, Case{"https://", false},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"/usr/bin/xterm", false},
        Case{"https://a.b/x y", false}, Case{"https://a.b/\n", false}, Case{"HTTPS://A.B", false}, Case{"", false}}) {
    EXPECT_EQ(engine::IsWebUrl(c.url), c.web) << c.url;
  }
  // The capture starts before the call, so the error that the refusal logs lands in it.
  engine::LogCapture log;
  EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("only http and https addresses are opened", engine::LogLevel::Error));
}

}  // namespace
