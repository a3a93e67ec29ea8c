// Decoding of the review reports' options and the filling of open range ends.
#include "review/review_options.h"

#include "frame/money_text.h"
#include "frame/operator_profile.h"

namespace pb {

namespace {

// Decodes a fixed-position option string into ReviewOptions. ParseReviewOptions picks the position
// table for the report kind, cuts the fields out through OptionText, fills open range ends by that
// kind's rules and then joins client and job into the keys the job walk compares. The filling must
// come before the joining, or blank ends would get into the keys.
constexpr ReviewOptionPositions kJobSummaryPositions{4, 7, 10, 14, 18, 22, 26, 32};
constexpr ReviewOptionPositions kWorksheetPositions{6, 9, 12, 16, 20, 24, 28, 34};

// The job summary's default ranges as KVOROPTS may leave them (positions 4-25).
const std::string kJobSummaryDefaultRanges = std::string(10, ' ') + "0001" + "    " + "9999";

// Keeps a view, not a copy, so the option string must outlive it.
class OptionText {
 public:
  explicit OptionText(std::string_view text) : text_(text) {}
  // Returns exactly `width` characters. Six from position 26 of a 28-character string give three
  // characters and three blanks, so callers can cut the result without a length check.
  std::string At(int position, int width) const {
    std::string s(static_cast<size_t>(width), ' ');
    for (int i = 0; i < width; ++i) {
      const size_t at = static_cast<size_t>(position - 1 + i);
      if (at < text_.size()) s[static_cast<size_t>(i)] = text_[at];
    }
    return s;
  }
  bool Is(int position, char letter) const { return At(position, 1)[0] == letter; }

 private:
  std::string_view text_;
};

// KTRECAP: both blank gives the whole range, a blank top the bottom.
void FillJobSummaryRange(std::string& from, std::string& to) {
  // A top given without a bottom stays as it is: the blank bottom then simply sorts low.
  if (IsBlank(from) && IsBlank(to)) {
    to = kRangeTop;
  } else if (IsBlank(to)) {
    to = from;
  }
}

// KTDRAFTS: a blank bottom gives the whole range, whatever the top held.
void FillWorksheetRange(std::string& from, std::string& to) {
  if (IsBlank(from)) {
    from.clear();
    to = kRangeTop;
  } else if (IsBlank(to)) {
    to = from;
  }
}

}  // namespace

const ReviewOptionPositions& PositionsOf(ReviewKind kind) {
  return kind == ReviewKind::kJobSummary ? kJobSummaryPositions : kWorksheetPositions;
}

ReviewOptions ParseReviewOptions(ReviewKind kind, std::string_view optionString,
                                 std::string_view menuChoice, int dateOrder) {
  const OptionText o(optionString);
  const ReviewOptionPositions& p = PositionsOf(kind);
  ReviewOptions r;
  r.printJobsWithoutDetail = o.Is(1, 'Y');
  r.includeApprovedJobs = o.Is(2, 'Y');
  r.orderByAE = o.Is(3, 'Y');
  if (kind == ReviewKind::kWorksheet) {
    r.detailWorksheet = o.Is(4, 'D');
    r.worksheetFlag5 = o.Is(5, 'Y');
  }
  r.aeFrom = o.At(p.aeFrom, 3);
  r.aeTo = o.At(p.aeTo, 3);
  r.clientFrom = o.At(p.clientFrom, 4);
  r.jobFrom = o.At(p.jobFrom, 4);
  r.clientTo = o.At(p.clientTo, 4);
  r.jobTo = o.At(p.jobTo, 4);

  if (kind == ReviewKind::kJobSummary) {
    // The 22 characters run from the first account-executive code to the end of the last job
    // number, positions 4 to 25. They are read from the raw text, since the fills below change the
    // fields.
    r.noRangesGiven = IsBlank(o.At(p.aeFrom, 22)) || o.At(p.aeFrom, 22) == kJobSummaryDefaultRanges;
    FillJobSummaryRange(r.aeFrom, r.aeTo);
    FillJobSummaryRange(r.clientFrom, r.clientTo);
    if (IsBlank(r.jobFrom) && IsBlank(r.jobTo)) {
      r.jobTo = "9999";
    } else if (IsBlank(r.jobTo)) {
      r.jobTo = r.jobFrom;
    }
  } else {
    FillWorksheetRange(r.aeFrom, r.aeTo);
    FillWorksheetRange(r.clientFrom, r.clientTo);
    if (IsBlank(r.jobFrom)) {
      r.jobFrom = "0001";
      r.jobTo = "9999";
    } else if (IsBlank(r.jobTo)) {
      r.jobTo = r.jobFrom;
    }
  }
  // With client "ABCD", job "0010" and both tops blank, the two keys become "ABCD0010" and the
  // range is that single job.
  r.startKey = r.clientFrom + r.jobFrom;
  r.endKey = r.clientTo + r.jobTo;
  if (kind == ReviewKind::kWorksheet) {
    // Tests the filled values, so it has to follow the fills. A blank client bottom was emptied,
    // which leaves just "0001" as startKey; typing 0001 to 9999 with the other ranges blank
    // therefore also counts as no range.
    r.noRangesGiven = r.aeFrom.empty() && r.aeTo == kRangeTop && r.startKey == "0001" &&
                      r.endKey == kRangeTop + "9999";
  }

  const std::string date = o.At(p.thruDate, 6);  // MMDDYY
  const std::string month = date.substr(0, 2), day = date.substr(2, 2), year = date.substr(4, 2);
  r.thruDate = ShownDate(dateOrder, month, day, year);
  // Year first, so that plain text comparison follows the calendar: "030524" gives key "240305"
  // and period "2403".
  r.thruDateKey = year + month + day;
  r.thruPeriod = year + month;
  r.toScreen = o.Is(p.output, 'S');
  r.costColumns = kind == ReviewKind::kJobSummary && menuChoice == "5";
  return r;
}

}  // namespace pb
