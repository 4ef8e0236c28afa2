/*
 * Replaces a file by building its new contents in a temp file beside it and renaming that over the
 * path, and reads whole files back. The write keeps a fixed order: remove a leftover temp file,
 * create, write in pieces, sync, close, rename, sync the folder. A failure before the rename
 * leaves the target as it was. Damaged copies go through the same write under another name. Error
 * texts come from errno, so it has to survive until the message is built.
 */
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// A piece small enough that an abandoned write stops within a few milliseconds.
constexpr std::size_t kPiece = std::size_t{1} << 20;

bool Abandoned(const std::atomic<bool>* abandon) { return abandon && abandon->load(std::memory_order_relaxed); }

bool WriteAll(int fd, std::string_view contents, const std::atomic<bool>* abandon) {
  while (!contents.empty()) {
    if (Abandoned(abandon)) return false;
    // write may take fewer bytes than asked, so the loop drops what was taken and goes on with the
    // rest; an interrupted call is tried again.
    const ssize_t written = ::write(fd, contents.data(), std::min(contents.size(), kPiece));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; some file systems refuse to sync a folder, which is harmless.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error,
                         const std::atomic<bool>* abandon) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  // A leftover of an interrupted write is stale; O_EXCL below then never follows a planted link.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Fail(error, "cannot remove the leftover " + temp.string());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string());
  // The sync has to succeed before the rename, or a crash could leave the final name on incomplete
  // contents.
  const bool written = WriteAll(fd, contents, abandon) && !Abandoned(abandon) && ::fsync(fd) == 0;
  // close can overwrite errno, so the reason of a failed write or sync is kept for the message
  // below.
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (Abandoned(abandon)) {
    ::unlink(temp.c_str());
    if (error) *error = "the write was abandoned; " + path.string() + " is left as it was";
    return false;
  }
  if (!written || !closed) {
    errno = written ? errno : savedErrno;
    Fail(error, "cannot write " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::string DamagedCopyName(std::string_view name, int n) {
  std::string copy = std::string(name) + ".corrupt";
  if (n > 1) copy += "." + std::to_string(n);
  return copy;
}

std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path, std::string_view contents,
                                      std::string* error) {
  std::filesystem::path copy;
  // With "save.corrupt" taken the loop stops at "save.corrupt.2"; with all five taken it runs out
  // and copy stays "save.corrupt.5", which is then replaced.
  for (int n = 1; n <= kDamagedCopies; ++n) {
    copy = DamagedCopyName(path.string(), n);
    std::error_code ec;
    // symlink_status looks at the name itself, so a dangling link counts as taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) break;
  }
  return WriteFileAtomically(copy, contents, error) ? copy : std::filesystem::path();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // A stream opens a folder without complaint and reads nothing from it.
    errno = EISDIR;
    Fail(error, "cannot read " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    Fail(error, "cannot read " + path.string());
    return std::nullopt;
  }
  return text.str();
}

}  // namespace engine
