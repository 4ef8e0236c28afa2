/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction;
 * copying is barred, since two owners would delete the same folder.
 */
#pragma once
// A fresh folder per test, removed afterwards.

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace platform_tests {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "strand-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the writable string.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // With an error code the removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform_tests
