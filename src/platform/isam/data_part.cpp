// The data part: mapped reads, pwrite writes, stamps.
#include "platform/isam/data_part.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace pb {

DataPart::~DataPart() {
  Close();
}

int DataPart::Open(const std::string& path, int recordLength, bool create) {
  // The old mapping shows the old file, so it goes first; if the open below then fails, the part
  // stays closed.
  Close();
  const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
  FileDescriptor fd(::open(path.c_str(), flags, 0664));
  if (!fd) return errno;
  file_ = RecordNumberFile(std::move(fd), recordLength);
  path_ = path;
  length_ = recordLength;
  return 0;
}

void DataPart::Close() {
  if (map_) munmap(const_cast<char*>(map_), mapBytes_);
  map_ = nullptr;
  mapBytes_ = 0;
  mappedSlots_ = 0;
  knownSlots_ = 0;
  file_.Close();
}

int64_t DataPart::Size() {
  int64_t bytes = 0;
  return file_.SizeInBytes(bytes) == 0 ? bytes : -1;
}

bool DataPart::Remap(int64_t size) {
  if (size <= 0) {
    mappedSlots_ = 0;
    return true;
  }
  // The mapping reaches past the end of the file to leave room for growth. For 3,000,000 bytes
  // want doubles from 1,048,576 to 8,388,608, the first step not below 6,000,000, and no new
  // mapping is needed until the file outgrows that.
  if (static_cast<size_t>(size) > mapBytes_) {
    if (map_) munmap(const_cast<char*>(map_), mapBytes_);
    map_ = nullptr;
    size_t want = 1 << 20;
    while (want < static_cast<size_t>(size) * 2) want *= 2;
    void* p = mmap(nullptr, want, PROT_READ, MAP_SHARED, fd(), 0);
    // The old mapping is already gone, so both sizes drop to 0 and Record gives nullptr instead of
    // an address based on a null map_.
    if (p == MAP_FAILED) {
      mapBytes_ = 0;
      mappedSlots_ = 0;
      return false;
    }
    map_ = static_cast<const char*>(p);
    mapBytes_ = want;
  }
  mappedSlots_ = static_cast<uint32_t>(size / length_);
  return true;
}

uint32_t DataPart::Slots() {
  const int64_t size = Size();
  if (size < 0) return 0;
  Remap(size);
  // A partial record at the end is not counted: 250 bytes of 100-byte records are 2 slots.
  knownSlots_ = static_cast<uint32_t>(size / length_);
  return knownSlots_;
}

// The pointer lasts only until the mapping is replaced or closed, which a later Slots or Record
// call on a grown file can do. Callers that need the bytes longer copy them.
const char* DataPart::Record(uint32_t n) {
  if (n == 0) return nullptr;
  if (n > mappedSlots_) {
    Slots();
    if (n > mappedSlots_) return nullptr;
  }
  return map_ + static_cast<size_t>(n - 1) * length_;
}

int DataPart::Write(uint32_t n, const char* data, size_t count) {
  if (int err = file_.WriteRecords(static_cast<int32_t>(n), data, count)) return err;
  // The file now holds these records; the mapping shows them when it reaches
  // that far (pages past the end of the file are never touched).
  const uint32_t last = n + static_cast<uint32_t>(count) - 1;
  if (last > knownSlots_) knownSlots_ = last;
  if (last > mappedSlots_ && map_ && static_cast<size_t>(last) * length_ <= mapBytes_) {
    mappedSlots_ = last;
  }
  return 0;
}

int DataPart::Flush() {
  return fdatasync(fd()) == 0 ? 0 : errno;
}

int DataPart::CutTo(int64_t bytes) {
  if (ftruncate(fd(), bytes) != 0) return errno;
  // Measuring at once lowers mappedSlots_, since touching a mapped page that lies wholly past the
  // new end raises SIGBUS.
  Slots();
  return 0;
}

bool DataPart::Stamp(DataStamp& out) {
  struct stat st {};
  if (fstat(fd(), &st) != 0) return false;
  out.size = st.st_size;
  out.mtimeSeconds = st.st_mtim.tv_sec;
  out.mtimeNanoseconds = st.st_mtim.tv_nsec;
  return true;
}

bool DataPart::SealStamp(DataStamp& out) {
  // A later write stamps the file with the current time, which is never
  // below now - 1 s, so it cannot reproduce this value.
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  // At 1000.25 s the file gets 999.999999999 s.
  times[1].tv_sec = now.tv_sec - 1;
  times[1].tv_nsec = 999999999;
  futimens(fd(), times);
  // The stamp is read back from the file, so out holds the time as the file system stored it.
  return Stamp(out);
}

// A record of blanks is not zero, so it does not count as deleted.
bool DataPart::IsZero(const char* record, int length) {
  for (int i = 0; i < length; ++i) {
    if (record[i] != 0) return false;
  }
  return true;
}

}  // namespace pb
