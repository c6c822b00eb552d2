#include "engine/core/util/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log/log.h"

namespace engine {

namespace {

bool Fail(const std::filesystem::path& path, const char* step, int error, const std::string& temp) {
  if (!temp.empty()) ::unlink(temp.c_str());
  Log::Error("cannot write '" + path.string() + "': " + step + " failed (" + std::strerror(error) +
             "); the old file, if any, is unchanged");
  return false;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  if (path.empty() || !path.has_filename()) return Fail(path, "naming the file", EINVAL, {});
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

  // Same folder, so the rename stays on one file system and is atomic.
  std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(path, "creating the temporary file", errno, {});

  // Keep the old file's permissions; a new file gets the usual rw-r--r--.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  if (!WriteAll(fd, static_cast<const char*>(data), size)) {
    const int error = errno;
    ::close(fd);
    return Fail(path, "writing", error, temp);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(path, "syncing", error, temp);
  }
  if (::close(fd) != 0) return Fail(path, "closing", errno, temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, "replacing the old file", errno, temp);

  // Make the rename itself durable; failing here loses nothing already written, so it is not an error.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
