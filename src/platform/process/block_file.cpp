// Encoding and decoding of the hand-over block file.
#include "platform/process/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/files/file_descriptor.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

// Converts a HandoverBlock to a byte string and back, and keeps it in a file. VisitFields walks
// the fields once for both directions, with Encode and Decode adapting Writer and Reader to it.
// Numbers are stored low byte first, texts after a 32-bit length and arrays after a 16-bit count.
// Reading does not stop at the first error: Reader remembers it, and DecodeBlock checks once at
// the end.
class Writer {
 public:
  void U16(uint16_t v) {
    out_ += static_cast<char>(v & 0xFF);
    out_ += static_cast<char>(v >> 8);
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void Text(const std::string& s) {
    if (s.size() > std::numeric_limits<uint32_t>::max()) {
      throw RunTimeError(kBadFileMode, "hand-over text too long");
    }
    U32(static_cast<uint32_t>(s.size()));
    out_ += s;
  }
  void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Reads from a view, so the bytes must outlive the Reader. After a failure each further Take fails
// too, and numbers read as 0.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return pos_ == in_.size(); }

  bool Take(size_t n, std::string_view& out) {
    // Comparing with the bytes left, not pos_ + n with the size, keeps a huge length from
    // overflowing; pos_ never passes the end.
    if (!ok_ || in_.size() - pos_ < n) return ok_ = false;
    out = in_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  uint16_t U16() {
    std::string_view b;
    if (!Take(2, b)) return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    std::string_view b;
    if (!Take(4, b)) return 0;
    uint32_t v = 0;
    // Starts at the highest byte: 10 27 00 00 (hex) gives 0x2710, which is 10000.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
    return v;
  }
  void Text(std::string& s) {
    const uint32_t n = U32();
    std::string_view b;
    if (Take(n, b)) s.assign(b);
  }
  // A stored count other than the array's size fails the whole decode, since the fields after it
  // would be read from the wrong place.
  void Count(size_t expected) {
    if (U16() != expected) ok_ = false;
  }

 private:
  std::string_view in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Visits every field in the block's fixed order; F is a Writer or Reader
// adapter with Text(field) and Int(field).
template <typename Block, typename F>
void VisitFields(Block& b, F& f) {
  // This order is the file layout. Swapping two neighbours of the same type would still decode old
  // files without an error, but into the wrong fields, so a change here needs a new kBlockVersion.
  f.Text(b.runMode);
  f.Text(b.programTitle);
  f.Text(b.programName);
  f.Text(b.nextProgram);
  f.Text(b.reportOptions);
  f.Text(b.printerErrorText);
  f.Text(b.dataPath);
  f.Int(b.billingFilesInstalled);
  f.Int(b.profitReportingInstalled);
  f.Int(b.ledgerInterfaceInstalled);
  f.Int(b.receivablesInstalled);
  f.Int(b.timeHistoryInstalled);
  f.Int(b.cursorStopLine);
  f.Int(b.cursorStartLine);
  f.Int(b.entryForeground);
  f.Int(b.entryBackground);
  f.Text(b.nextProgramFile);
  f.Text(b.extraOptions);
  f.Int(b.batchMode);
  f.Text(b.profile);
  f.Text(b.callerProgram);
  f.Text(b.formFeedCode);
  f.Text(b.compressedPrintCode);
  f.Text(b.normalPrintCode);
  f.Text(b.menuChoice);
  f.Int(b.windowForeground);
  f.Int(b.windowBackground);
  f.Int(b.normalForeground);
  f.Int(b.normalBackground);
  f.Int(b.fieldForeground);
  f.Int(b.fieldBackground);
  f.Ints(b.fileNumberInUse);
  f.Bytes(b.indexDefinition);
  f.Texts(b.suite);
}

struct Encode {
  Writer& w;
  void Text(const std::string& s) { w.Text(s); }
  void Int(int16_t v) { w.I16(v); }
  template <size_t N>
  void Ints(const std::array<int16_t, N>& a) {
    w.U16(N);
    for (int16_t v : a) w.I16(v);
  }
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& a) {
    w.U16(N);
    w.Raw(a.data(), N);
  }
  template <size_t N>
  void Texts(const std::array<std::string, N>& a) {
    w.U16(N);
    for (const std::string& s : a) w.Text(s);
  }
};

struct Decode {
  Reader& r;
  void Text(std::string& s) { r.Text(s); }
  void Int(int16_t& v) { v = r.I16(); }
  template <size_t N>
  void Ints(std::array<int16_t, N>& a) {
    r.Count(N);
    for (int16_t& v : a) v = r.I16();
  }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& a) {
    r.Count(N);
    std::string_view b;
    if (r.Take(N, b)) std::memcpy(a.data(), b.data(), N);
  }
  template <size_t N>
  void Texts(std::array<std::string, N>& a) {
    r.Count(N);
    for (std::string& s : a) r.Text(s);
  }
};

}  // namespace

std::string EncodeBlock(const HandoverBlock& block) {
  Writer w;
  w.Raw(kBlockMagic, sizeof kBlockMagic);
  w.U16(kBlockVersion);
  Encode e{w};
  VisitFields(block, e);
  // out() returns a reference, so without the move the whole string would be copied.
  return std::move(w.out());
}

std::optional<HandoverBlock> DecodeBlock(std::string_view bytes) {
  Reader r(bytes);
  std::string_view magic;
  if (!r.Take(sizeof kBlockMagic, magic) || magic != std::string_view(kBlockMagic, 4)) {
    return std::nullopt;
  }
  if (r.U16() != kBlockVersion) return std::nullopt;
  HandoverBlock block;
  Decode d{r};
  VisitFields(block, d);
  // ok() catches input that is too short or has a wrong count, AtEnd() catches bytes left over;
  // either way the partly filled block is dropped.
  if (!r.ok() || !r.AtEnd()) return std::nullopt;
  return block;
}

// Replaces path in one step by renaming a finished temporary file over it, so a reader finds the
// old content or the new, not a half-written file.
void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  // The temporary name lies beside the target because rename cannot cross file systems. mkostemp
  // fills in the X characters in place, so temp then holds the real name.
  std::string temp = path + ".XXXXXX";
  FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));  // mode 0600: private to the account
  if (!fd) throw RunTimeError(RunTimeNumberForErrno(errno), path);
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  // Close runs even after a failed write, but its error counts only if there was none before. It
  // comes ahead of the rename so that an error reported on closing leaves the old file in place.
  if (!fd.Close() && err == 0) err = errno;
  if (err == 0 && rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    throw RunTimeError(RunTimeNumberForErrno(err), path);
  }
}

void WriteBlockFile(const std::string& path, const HandoverBlock& block) {
  // The block is encoded before any file is created, so a text that is too long throws without
  // leaving a temporary file.
  WriteFileReplacing(path, EncodeBlock(block));
}

std::optional<HandoverBlock> ReadBlockFile(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  // An empty result covers both a file that gave no bytes and one that does not decode; the caller
  // cannot tell them apart.
  if (!bytes) return std::nullopt;
  return DecodeBlock(*bytes);
}

}  // namespace pb
