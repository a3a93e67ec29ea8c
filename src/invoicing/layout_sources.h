// What building an invoice layout takes from outside: the data directory, the
// control record's texts and the printer codes of the hand-over block. The
// invoice program fills it from its records once per run.
#pragma once

#include <string>

namespace pb {

struct LayoutSources {
  std::string dataDirectory;  // holds LETTERHD.TXT and the IFF folder of formats
  // LETTERHD.TXT's path as the run found its name (the file itself is read
  // anew for each invoice); empty: the name is looked up at each use.
  std::string letterheadPath;
  std::string hoursTotalCaption;  // control record, 45 characters at 35
  std::string discountText;       // control record, 67 characters at 130
  std::string remarkText;         // control record, 50 characters at 80
  std::string title;              // control record, 25 characters at 197
  std::string normalPrintCode;    // hand-over block printer codes
  std::string compressedPrintCode;
  std::string formFeedCode;
  bool plainOutput = false;  // the format's control strings are not sent
};

}  // namespace pb
