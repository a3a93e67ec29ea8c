// KTDRAFTS: the production billing worksheet ("Print Production Billing
// Worksheets").
//
// On the review frame (review_frame.h), for every selected job: each charge
// of PBMASTER, with the job's estimates merged in as record type 7, is
// classified by record type and billing status and added to its billing
// category's accumulators (worksheet_charges.cpp); quotes and purchase
// orders, the markup of outside purchases and advance billings follow their
// own rules (worksheet_quotes.cpp, with the quote list of quote_list.h).
// Each category closes with its totals block, the job with its markup line,
// tax lines and JOB TOTALS (worksheet_totals_print.cpp) and the trailer on
// which the billing is approved (worksheet_trailer.cpp). Option 4 "D" prints
// the detail worksheet (a line per charge under its category header), any
// other letter the summary worksheet (headers and totals only); option 5 "Y"
// expands the shorthand of descriptions into continuation lines.
//
// Pages hold 60 lines; each job starts on a new page, numbered from 1. A
// printer fault restarts the program at the interrupted job (the frame).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_field.h"
#include "review/quote_list.h"
#include "review/review_frame.h"
#include "review/worksheet_layout.h"
#include "review/worksheet_totals.h"

namespace pb {

inline const std::string kWorksheetProgram = "KTDRAFTS";
inline const std::string kWorksheetTitle = "Print Production Billing Worksheets";

// The control record is missing from PBCONTRL.
inline constexpr int kControlRecordMissing = 98;
// A quote entry holds a charge of a type other than 2 or 3.
inline constexpr int kBadQuoteEntry = 99;
// The worksheet's tolerance for amounts.
inline constexpr double kWorksheetTolerance = 0.0005;
// The default markup billing category.
inline constexpr std::string_view kMarkupCategory = "998";

class Ktdrafts : public ReviewReport {
 public:
  Ktdrafts();

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  void SetUpReportFormats(ProgramContext& ctx) override;
  void AfterFilesOpened(ProgramContext& ctx) override;
  void CloseProgramFiles(ProgramContext& ctx) override;
  void HandleJobRow(ProgramContext& ctx) override;
  void FlushJobSections(ProgramContext& ctx) override;
  void ResetJobTotals(ProgramContext& ctx) override;

 private:
  // The current charge's values.
  struct Charge {
    std::string date;    // YYMMDD of the charge's own date, or empty
    std::string period;  // YYMM of expenses and purchases, or empty
    std::string description;
    std::vector<std::string> descriptionLines;  // the expansion, line 1 first
    std::string cancelCode;
    double billableAmount = 0, billableHours = 0;
    double billingColumn = 0;
    std::string statusText;
    double applyAmount = 0, applyHours = 0, applyCost = 0;
    double chargeAmount = 0, chargeCost = 0;
    bool linePrinted = false;  // the detail line was printed
  };

  // ktdrafts.cpp
  void Print(ProgramContext& ctx, const std::string& line);
  void Fit(ProgramContext& ctx, int lines);
  void CheckCategoryBreak(ProgramContext& ctx);
  void Remember();
  void PrintJobHeader(ProgramContext& ctx);

  // worksheet_charges.cpp
  void ProcessCharge(ProgramContext& ctx);
  void TakeTypeFields(int type);
  void ExpandDescription();
  void ProcessTimeCharge(ProgramContext& ctx);
  void ProcessExpenseCharge(ProgramContext& ctx);
  void ProcessPurchaseCharge(ProgramContext& ctx);
  // An expense's or purchase's held, cancelled or open amount: added to its
  // status's category total, with the status text; other statuses add nothing.
  void AddUnbilledAmount(char status, double amount);
  void ProcessRetainer(ProgramContext& ctx);
  void ProcessAdvanceBilling(ProgramContext& ctx);  // worksheet_quotes.cpp
  void PrintAdvanceLine(ProgramContext& ctx);
  void ProcessHistory(ProgramContext& ctx);
  void ProcessEstimate(ProgramContext& ctx);
  // The steps every handler of types 1-5 runs after the classification up
  // to its detail line; false when the detail line is not printed.
  bool StartChargeLine(ProgramContext& ctx);
  void AddToTaxBase(double amount, bool markupFlags);
  void ShowCategoryHeader(ProgramContext& ctx);
  void PrintCategoryHeader(ProgramContext& ctx);
  void PrintContinuation(ProgramContext& ctx, const std::string& text);
  void PrintDescriptionAndCancelCode(ProgramContext& ctx);
  bool InRange(std::string_view category, Field low, Field high) const;

  // worksheet_quotes.cpp
  bool IsQuoteRecord() const;
  void AddTimeQuote();
  void FitTimeChargeToQuote();
  void AddQuoteRecordToEntry(int type);
  void AddQuotedChargeToEntry(int type);
  void ApplyExpenseToQuote(int type);
  bool FindQuoteEntry();
  void AddToQuoteEntry();
  void ApplyChargesToQuotes();
  void AddAppliedToJob(double hours);

  // worksheet_totals_print.cpp
  void PrintCategoryTotals(ProgramContext& ctx);
  void ResetCategoryTotals(ProgramContext& ctx);
  void PrintJobTotals(ProgramContext& ctx);
  void PrintMarkupLine(ProgramContext& ctx);
  void PrintJobTaxes(ProgramContext& ctx);
  void PrintJobTotalsBlock(ProgramContext& ctx, bool subTotals);
  void PrintPseudoCategory(ProgramContext& ctx, const std::string& description, int lines);

  // worksheet_trailer.cpp
  void PrintJobTrailer(ProgramContext& ctx);
  double ComputeAdvanceBalance() const;
  void PrintAdvanceBlock(ProgramContext& ctx);

  bool detailForm() const { return options().detailWorksheet; }

  // Report constants.
  std::string reportDate_;
  std::string reportTime_;
  std::string companyText_;
  int dateOrder_ = 1;
  TaxRates rates_{};
  worksheet::LineMasks masks_;

  // Where the job stands.
  bool remembered_ = false;
  std::string rememberedJob_;  // client + job of the remembered record
  std::string rememberedCategory_;
  std::string printedCategory_;  // the category whose header is on this page
  std::string headerCode_, headerDescription_;
  bool headerMissing_ = false;  // the category is not in BILLCAT
  bool printingTrailer_ = false;

  Charge charge_;
  WorksheetCategory cat_;
  WorksheetJob job_;
  QuoteList quotes_;
  bool quotesOpen_ = false;
  bool shorthandOpen_ = false;
};

}  // namespace pb
