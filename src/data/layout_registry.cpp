// The list of all layouts and the file-name lookup.
#include "data/layout_registry.h"

#include <array>
#include <string>
#include <utility>

#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/conversion_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/invoice_records.h"
#include "data/records/month_end_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"
#include "platform/files/data_path.h"

namespace pb {

std::span<const RecordLayout* const> AllLayouts() {
  // A file's full record comes before any shorter view of the same file.
  static const std::array<const RecordLayout*, 32> layouts = {
      &ChargeLayout(),
      &NextMonthChargeLayout(),
      &VerifiedChargeLayout(),
      &ClientLayout(),
      &JobLayout(),
      &MonthEndJobLayout(),
      &BillingCategoryLayout(),
      &InvoiceCategoryLayout(),
      &ControlLayout(),
      &NewControlLayout(),
      &EntryLogLayout(),
      &TimeAdjustmentLayout(),
      &ApprovedJobLayout(),
      &JobEstimateLayout(),
      &TaxLayout(),
      &ShorthandLayout(),
      &ProfitCategoryLayout(),
      &IndexDictionaryLayout(),
      &ParameterLayout(),
      &InvoiceDetailLayout(),
      &JobTextLayout(),
      &CategoryMapLayout(),
      &RateLayout(),
      &ConversionWorkLayout(),
      &CategoryIndexLayout(),
      &JournalLineLayout(),
      &LedgerInterfaceLayout(),
      &TransactionInterfaceLayout(),
      &UnappliedCashLayout(),
      &EmployeeLayout(),
      &TimeByJobWorkLayout(),
      &QuoteEntryLayout(),
  };
  // The span points into the static array, which is built on the first call and outlives every
  // caller.
  return layouts;
}

namespace {

// `pattern` is upper case; "?" matches 1 to 3 characters (an operator code).
bool NameMatches(std::string_view pattern, std::string_view name) {
  const std::size_t mark = pattern.find('?');
  if (mark == std::string_view::npos) return pattern == name;
  std::string_view head = pattern.substr(0, mark);
  std::string_view tail = pattern.substr(mark + 1);
  // The 1 demands at least one code character, and the test keeps the unsigned subtraction below
  // from wrapping.
  if (name.size() < head.size() + tail.size() + 1) return false;
  const std::size_t code = name.size() - head.size() - tail.size();
  // Pattern PBLOG? against PBLOGADM leaves 8 - 5 - 0 = 3 code characters and matches; PBLOGADMX
  // leaves 4 and fails.
  return code <= 3 && name.substr(0, head.size()) == head &&
         name.substr(name.size() - tail.size()) == tail;
}

// The live files from which month end's working copies are made have the
// layouts of their copies.
constexpr std::pair<std::string_view, std::string_view> kWorkingCopyOf[] = {
    {"PBGLJRL", "PBGLJRLN"},
    {"PB2GL", "PB2GLNEW"},
    {"ARUNAPCR", "PBUNAPCR"},
};

const RecordLayout* Find(std::string_view name) {
  for (const auto& [live, copy] : kWorkingCopyOf) {
    // The loop runs on after a hit without further effect, because no copy's name is also listed
    // as a live one.
    if (name == live) name = copy;
  }
  for (const RecordLayout* layout : AllLayouts()) {
    if (NameMatches(layout->fileName, name)) return layout;
  }
  return nullptr;
}

}  // namespace

const RecordLayout* LayoutForFile(std::string_view fileName) {
  const std::string name = UpperAscii(fileName);
  if (const RecordLayout* layout = Find(name)) return layout;
  constexpr std::string_view kDataPart = ".DAT";
  // The name must be longer than the ending, so a bare .DAT is not looked up as an empty name.
  if (name.size() > kDataPart.size() && name.ends_with(kDataPart)) {
    return Find(std::string_view(name).substr(0, name.size() - kDataPart.size()));
  }
  return nullptr;
}

}  // namespace pb
