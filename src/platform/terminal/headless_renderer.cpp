// The headless renderer and the text dump of a screen.
#include "platform/terminal/headless_renderer.h"

#include <fstream>
#include <sstream>

#include "platform/terminal/cp437.h"

namespace pb {

std::string DumpScreen(const VirtualScreen& screen) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += Cp437ToUtf8(screen.RowText(r)) + '\n';
  out += "--\n";
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const uint8_t a = screen.AttributeAt(r, c);
      // The high half of the attribute, the background, comes first: 0x1F is written as "1F".
      out += kHex[a >> 4];
      out += kHex[a & 0x0F];
    }
    out += '\n';
  }
  const Cursor& cur = screen.cursor();
  out += "cursor " + std::to_string(cur.row) + " " + std::to_string(cur.column) + " " +
         (cur.visible ? "1" : "0") + "\n";
  return out;
}

std::vector<std::string> DumpTextRows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  // The size is tested before getline, so reading stops after 25 rows and the "--" part is never
  // touched; a shorter dump gives fewer rows.
  for (std::string line; rows.size() < kScreenRows && std::getline(in, line);) rows.push_back(line);
  return rows;
}

// live is kept as a bare pointer and not owned. With a dump directory set it must outlive this
// object, because the destructor may still read it.
HeadlessRenderer::HeadlessRenderer(std::string dumpDirectory, std::string programName,
                                   const VirtualScreen* live)
    : dumpDirectory_(std::move(dumpDirectory)), programName_(std::move(programName)), live_(live) {}

HeadlessRenderer::~HeadlessRenderer() {
  Suspend();
}

void HeadlessRenderer::Present(const VirtualScreen& screen) {
  last_ = screen;
  ++presents_;
  // A new picture makes the next Suspend write again.
  suspended_ = false;
}

void HeadlessRenderer::Suspend() {
  // One suspension writes one dump, so the destructor adds no second entry to screens.log after an
  // explicit Suspend.
  if (suspended_) return;
  suspended_ = true;
  if (dumpDirectory_.empty()) return;
  const std::string dump = DumpScreen(live_ ? *live_ : last_);
  std::ofstream(dumpDirectory_ + "/screen.txt", std::ios::trunc) << dump;
  std::ofstream(dumpDirectory_ + "/screens.log", std::ios::app) << "== " << programName_ << '\n'
                                                                << dump;
}

void HeadlessRenderer::Resume() {
  suspended_ = false;
}

}  // namespace pb
