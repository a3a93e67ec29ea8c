// ReviewOptions: the selections of a review report run (the job summary
// KTRECAP and the billing worksheet KTDRAFTS), decoded from the OptionString,
// the menu choice and the operator's date order.
//
// The two programs read the same options at different places (the worksheet
// has two more flags at positions 4 and 5, so everything after them lies two
// places further on) and fill the open ends of their ranges differently; the
// ReviewKind says which program reads them. A flag is true only when its
// position holds the letter shown; a string shorter than the layout reads as
// blanks past its end. Ranges are compared as plain byte texts, character 255
// sorting last.
#pragma once

#include <string>
#include <string_view>

namespace pb {

enum class ReviewKind {
  kJobSummary,  // KTRECAP
  kWorksheet,   // KTDRAFTS
};

// Where a program's options stand (1-based).
struct ReviewOptionPositions {
  int aeFrom, aeTo, clientFrom, jobFrom, clientTo, jobTo, thruDate, output;
};
const ReviewOptionPositions& PositionsOf(ReviewKind kind);

// The top of the ranges: character 255.
inline const std::string kRangeTop = "\xFF";

struct ReviewOptions {
  bool printJobsWithoutDetail = false;  // 1 = "Y"
  bool includeApprovedJobs = false;     // 2 = "Y"
  bool orderByAE = false;               // 3 = "Y": JOB key 1
  bool detailWorksheet = false;         // KTDRAFTS 4 = "D"
  bool worksheetFlag5 = false;          // KTDRAFTS 5 = "Y"
  std::string aeFrom, aeTo;
  std::string clientFrom, jobFrom, clientTo, jobTo;
  std::string thruDate;      // MM/DD/YY, or DD/MM/YY when dateOrder is not 1
  std::string thruDateKey;   // YYMMDD
  std::string thruPeriod;    // YYMM
  bool toScreen = false;     // output "S": the report file for the viewer
  bool costColumns = false;  // KTRECAP with menuChoice "5"
  std::string startKey;      // clientFrom + jobFrom
  std::string endKey;        // clientTo + jobTo
  bool noRangesGiven = false;
};

ReviewOptions ParseReviewOptions(ReviewKind kind, std::string_view optionString,
                                 std::string_view menuChoice, int dateOrder);

}  // namespace pb
