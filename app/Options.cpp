/*
 * Declares the command line with CLI11, binding options to the fields of Options, so an option
 * that is not given keeps the default from the struct. The validators refuse bad text with a
 * message before it reaches a field. ParseOptions does not end the process itself: help and errors
 * come back through exit and exitCode, which the caller must look at before using the options.
 */
#include "app/Options.h"

#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// A whole number of at least min. Checked on the text, so that a word reads as "not a whole
// number" rather than as out of range, and a range is shown as the numbers it holds.
CLI::Validator WholeNumberFrom(long long min) {
  // CLI11 takes an empty string from a validator as accepted and any other string as the error
  // message.
  return CLI::Validator(
      [min](std::string& text) -> std::string {
        long long n = 0;
        std::size_t used = 0;
        try {
          n = std::stoll(text, &used);
        } catch (const std::out_of_range&) {
          // Caught before std::exception, its base class; in the other order a number too big for
          // long long would be reported as not a whole number.
          return text + " is too large";
        } catch (const std::exception&) {
          return text + " is not a whole number";
        }
        // stoll stops at the first character it cannot use: "12abc" gives 12 with used = 3 of 5
        // characters, and "1.5" gives 1 with used = 1 of 3. Both are refused here.
        if (used != text.size()) return text + " is not a whole number";
        if (n < min) return text + " is less than " + std::to_string(min);
        return {};
      },
      "WHOLE NUMBER >= " + std::to_string(min));
}

// An empty dataDir means the user's data folder, so without this check an explicitly empty
// argument would quietly select that folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
      return text.empty() ? "an empty folder name is refused; leave the option out for the usual folder" : "";
    },
    "FOLDER");

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult result;
  // Has to be a reference: the options below write into these fields while parsing, and a copy
  // would leave result.options at its defaults.
  Options& o = result.options;
  CLI::App cli{"Strand Rush: a runner with a ring of ropes"};
  cli.add_flag("--headless", o.headless, "Run without a window, with a null renderer");
  // The check applies to typed values only, so the default of -1 (no limit) stands, while typing
  // -1 is refused as less than 0.
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumberFrom(0));
  cli.add_flag("--autoplay", o.autoplay, "A built-in player plays: it steers and presses on through the end screens");
  cli.add_flag("--watch", o.watch, "Reload the level in play when a scene, template or theme file changes");
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences and the analytics log")->check(kNotEmpty);
  cli.add_option("--seed", o.seed, "Seed of the random numbers");
  cli.add_option("--screenshot", o.screenshot, "Write the last rendered frame to this PNG file");
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--level", o.level, "Store this level number before start")->check(WholeNumberFrom(1));
  cli.add_option("--scene", o.scene,
                 "Play this scene of content/scenes/ (e.g. test/ropes) instead of the stored level");
  cli.add_option("--content", o.contentDir, "Run on this content folder")->check(CLI::ExistingDirectory);
  // The main scene code compares with "win" and treats any other non-empty value as a loss, so
  // this check keeps a misspelt word from ending the level as lost.
  cli.add_option("--end-level", o.endLevel, "End the first level so as soon as it has loaded (to see the end screens)")
      ->check(CLI::IsMember({"win", "lose"}));
  cli.add_option("--quality", o.quality, "Rendering quality instead of the automatic choice")
      ->check(CLI::IsMember({"high", "low"}));
  cli.add_option("--frame-time", o.frameTime, "Step the game this many seconds a frame, for repeatable screenshots")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--fader", o.fader, "Template of the level fader to use (fader_black, fader_clouds, ...)");
  cli.add_option("--frame-log", o.frameLog, "Write each frame's time to this file");
  cli.add_option("--draw-states-out", o.drawStatesOut,
                 "At exit, write the draw states the frames used to this file (see scripts/record-draw-states)");
  cli.add_option("--record", o.record, "Record the run's input, seed and frame times to this file");
  cli.add_option("--replay", o.replay, "Play back a run recorded with --record (headless: exactly)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--stats", o.stats,
               "At exit, print the frame time (mean, median, 99th percentile, leaving out 60 frames after the "
               "level has loaded), each stage's share and the peak memory");
  cli.add_flag("--one-level", o.oneLevel, "Stop once the first level has ended (won or lost), for one level's figures");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help by throwing as well; cli.exit prints the help or the error and returns
    // the exit code, 0 for help.
    result.exit = true;
    result.exitCode = cli.exit(e);
  }
  return result;
}

}  // namespace app
