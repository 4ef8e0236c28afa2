/*
 * Starts the start-up clock, parses the options, then runs the game or exits with the parser's
 * code.
 */
#include "app/Options.h"
#include "app/Run.h"
#include "app/StartupTiming.h"

int main(int argc, char** argv) {
  app::StartupTiming::Get();
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (parsed.exit) return parsed.exitCode;
  return app::Run(parsed.options);
}
