// Temporary data directories and test sources for the layout tests.
#include "invoicing/layout_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pb::test {

namespace {

// Besides adding blanks, resize cuts a text longer than width. A title gets two leading blanks in
// a field of 25, so from its 24th character on it would be lost without a message.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

LayoutSources TestSources(const std::string& dataDirectory, const std::string& title) {
  LayoutSources s;
  s.dataDirectory = dataDirectory;
  s.hoursTotalCaption = Padded("Total hours", 45);
  s.discountText = Padded("Less prompt payment discount  ###.##", 67);
  s.remarkText = Padded("Payable within 30 days", 50);
  s.title = Padded("  " + title, 25);
  s.normalPrintCode = "\x1b@";
  s.compressedPrintCode = "\x0f";
  s.formFeedCode = "\x0c";
  return s;
}

}  // namespace pb::test
