// StatusChangeRun: KTFLAGS's billing-status change, the work its form's
// completion hook does once the operator has entered a change.
//
// Every time, miscellaneous expense and outside purchase charge of the
// client (and job, and billing category, when entered) whose billingStatus
// is the From status gets the To status: it is stamped, cancelled charges
// (To status "C") get the profit-reporting category the operator entered for
// their kind, charges taken out of "C" get back their billing category's
// default profit-reporting categories, a posted charge (postingState "1") is
// marked for posting again ("2"), and the change is written to the entry log
// and, for time charges crossing into or out of "N" or "C", to PBTIMADJ.
//
// The scan reads PBMASTER from the client's (job's, category's) first key;
// before a selected charge is rewritten it bookmarks the charge after it and
// goes on from the bookmark.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/data_context.h"
#include "data/record.h"

namespace pb {

struct StatusChangeRequest {
  std::string client;    // 4
  std::string job;       // 4, may be blank
  std::string category;  // 3, may be blank
  char fromStatus = ' ';
  char toStatus = ' ';
  std::string expenseProfitCategory;   // field 6
  std::string purchaseProfitCategory;  // field 7
  std::string timeProfitCategory;      // field 8
};

// The statuses a quote charge may receive.
inline constexpr std::string_view kQuoteStatuses = "BH";
// Exactly one of the two statuses is "N" or "C": time history hears of it.
bool CrossesNonBilling(char fromStatus, char toStatus);

// True when the charge is one the change applies to.
bool SelectChargeForStatusChange(const Record& charge, const StatusChangeRequest& request);

// The default profit-reporting categories of a billing category.
struct CategoryProfitDefaults {
  std::string profitCategory;        // defaultProfitCategory
  std::string markupProfitCategory;  // markupProfitCategory
};

// Gives the charge its new status and what goes with it (everything but the
// stamp and the rewrite).
void ChangeChargeStatus(Record& charge, const StatusChangeRequest& request,
                        const CategoryProfitDefaults& defaults);

inline constexpr std::string_view kNothingChanged = "No records were found to change.";
inline constexpr std::string_view kRecordsChanged = " records changed.  Press <Esc> to continue.";

// Raised when the charge before a bookmarked one cannot be read back.
inline constexpr int kScanLostPlace = 90;

class StatusChangeRun {
 public:
  StatusChangeRun(ProgramContext& ctx, DataContext& data, const StatusChangeRequest& request);

  // Clears the display, changes the charges, shows the count and waits for
  // Enter or Esc. Answers the number of charges changed.
  int Run();

 private:
  Record& charge();
  void ClearStatusDisplay();
  void ScanCharges();
  bool MatchesStatusKey();
  void LogStatusChange();
  const CategoryProfitDefaults& DefaultsOf(const std::string& category);

  ProgramContext& ctx_;
  DataContext& data_;
  const StatusChangeRequest& request_;
  int count_ = 0;
  std::map<std::string, CategoryProfitDefaults> defaults_;
};

}  // namespace pb
