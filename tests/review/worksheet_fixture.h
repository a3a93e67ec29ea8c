// A small agency for the billing worksheet tests: charges of every record
// type and billing status, quotes and purchase orders, markup billed apart
// and within the purchase, advance billing, taxes compounded on each other,
// and a category missing from BILLCAT; run through the job summary's
// fixture with KTDRAFTS in its place.
#pragma once

#include <map>
#include <string>

#include "review/review_fixture.h"

namespace pb::test {

std::map<std::string, std::string> WorksheetCompany();

// Options as KVOROPTS fills them for KTDRAFTS: the job summary's, with two
// more flags.
struct WorksheetOptions : RecapOptions {
  // Without detail, approved, AE order, D/S, expanded.
  WorksheetOptions() { flags = "NNNDN"; }
};

// A RecapFixture that runs KTDRAFTS on the worksheet company.
class WorksheetFixture : public RecapFixture {
 public:
#ifdef PB_SOURCE_DIR
  WorksheetFixture() : RecapFixture(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt") {
    Configure();
  }
#endif
 private:
  void Configure();
};

}  // namespace pb::test
