#pragma once
// ContentFixture: a world whose content folder is a fresh temporary folder, with a helper that
// writes small content files into it, so each test shows the data it is about. The engine's
// component types are registered, as the app registers them; GameContentFixture adds the game's.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Layers.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Content.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class ContentFixture : public WorldFixture {
 protected:
  ContentFixture() {
    engine::RegisterEngineComponents();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / "strandrush-tests" /
           // The process id keeps runs of the same test from other checkouts apart.
           (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previousRoot_ = engine::Content::root();
    engine::Content::SetRoot(dir_);
  }
  ~ContentFixture() override {
    engine::Content::SetRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previousRoot_;
};

}  // namespace testing_support
