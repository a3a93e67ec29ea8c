// Positioned reads and writes of whole records (pread/pwrite, retried on EINTR).
#include "platform/files/record_number_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pb {

int RecordNumberFile::Open(const std::string& path, int length, bool create, bool truncate,
                           const DataFileMode& mode) {
  const int flags = O_RDWR | O_CLOEXEC | (truncate ? O_TRUNC : 0);
  FileDescriptor fd = create ? CreateDataDirectoryFile(path, flags | O_CREAT, mode)
                             : FileDescriptor(::open(path.c_str(), flags));
  if (!fd) return errno;
  fd_ = std::move(fd);
  length_ = length;
  return 0;
}

int RecordNumberFile::Close() {
  return fd_.Close() ? 0 : errno;
}

int RecordNumberFile::SizeInBytes(int64_t& bytes) const {
  struct stat st {};
  if (::fstat(fd_.Get(), &st) != 0) return errno;
  bytes = st.st_size;
  return 0;
}

namespace {

// Reads up to size bytes at `at` into data, as far as the file goes: errno
// or 0, with the bytes read in done.
int ReadAt(int fd, char* data, size_t size, off_t at, size_t& done) {
  done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;  // the file ends
    done += static_cast<size_t>(got);
  }
  return 0;
}

}  // namespace

int RecordNumberFile::Read(int32_t n, std::string& out, bool& whole) const {
  whole = false;
  if (n < 1 || length_ <= 0) return EINVAL;
  out.assign(static_cast<size_t>(length_), '\0');
  size_t done = 0;
  if (int err =
          ReadAt(fd_.Get(), out.data(), out.size(), static_cast<off_t>(n - 1) * length_, done))
    return err;
  whole = done == out.size();  // else the file ends inside the record
  return 0;
}

int RecordNumberFile::ReadRecords(int32_t n, int32_t count, std::string& out) const {
  if (n < 1 || count < 0 || length_ <= 0) return EINVAL;
  out.assign(static_cast<size_t>(count) * static_cast<size_t>(length_), '\0');
  size_t done = 0;  // past the file's end the records stay character 0
  return ReadAt(fd_.Get(), out.data(), out.size(), static_cast<off_t>(n - 1) * length_, done);
}

int RecordNumberFile::Write(int32_t n, std::string_view record) {
  if (n < 1 || length_ <= 0) return EINVAL;
  std::string bytes(record.substr(0, static_cast<size_t>(length_)));
  bytes.resize(static_cast<size_t>(length_), ' ');
  return WriteRecords(n, bytes.data(), 1);
}

int RecordNumberFile::WriteRecords(int32_t n, const char* data, size_t count) {
  if (n < 1 || length_ <= 0) return EINVAL;
  const size_t bytes = count * static_cast<size_t>(length_);
  const off_t at = static_cast<off_t>(n - 1) * length_;
  size_t done = 0;
  while (done < bytes) {
    const ssize_t put =
        ::pwrite(fd_.Get(), data + done, bytes - done, at + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace pb
