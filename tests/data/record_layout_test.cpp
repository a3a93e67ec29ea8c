// Every layout of the registry is sound, and the check finds faults.
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/layout_registry.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/month_end_records.h"
#include "data/records/shared_records.h"

namespace pb {
namespace {

// Checks the record layouts against the lengths their files need, the names they are looked up by
// and the rules of a sound layout. CheckLayout answers a list of problems, which must be empty for
// each registered layout and is then tried on layouts broken on purpose. The later tests follow a
// charge record's bytes to the overlay that applies to them, both in a record of its own and
// embedded in an entry log record.
TEST(RecordLayouts, EveryLayoutCoversItsRecordOnceWithUniqueNames) {
  ASSERT_FALSE(AllLayouts().empty());
  for (const RecordLayout* layout : AllLayouts()) {
    SCOPED_TRACE(std::string(layout->recordName) + " " + std::string(layout->fileName));
    for (const std::string& problem : CheckLayout(*layout)) ADD_FAILURE() << problem;
  }
}

// The first number is how far the fields reach, the second how long the record is in the file.
// They differ where a view leaves the tail undescribed: PBEOMJOB lays out 291 of 292 bytes and
// JEBILEST 55 of 128.
TEST(RecordLayouts, RecordLengthsOfTheFiles) {
  // file -> {laid out, stored}
  const std::map<std::string, std::pair<int, int>> expected = {
      {"PBMASTER", {185, 185}}, {"PBEOMMAS", {185, 185}},  {"PBNMAST.DAT", {185, 185}},
      {"CLIENT", {302, 302}},   {"JOB", {292, 292}},       {"PBEOMJOB", {291, 292}},
      {"BILLCAT", {136, 136}},  {"PBCONTRL", {496, 496}},  {"PBCTLNEW", {496, 496}},
      {"PBLOG?", {187, 187}},   {"PBTIMADJ", {138, 138}},  {"PBOKJOBS", {21, 21}},
      {"JEBILEST", {55, 128}},  {"PBTAX", {57, 57}},       {"PBSHAND", {27, 27}},
      {"PRCAT", {33, 33}},      {"CVIDX", {379, 379}},     {"CVPARM", {14, 14}},
      {"PBINVDET", {141, 141}}, {"JOBTEXT", {1133, 1133}}, {"CAT2FROM.TMP", {20, 20}},
      {"PBRATES", {50, 50}},    {"TMP.?", {128, 128}},     {"BILLCAT.TAB", {2, 2}},
      {"PBGLJRLN", {60, 60}},   {"PB2GLNEW", {35, 35}},    {"PBTRINT", {48, 48}},
      {"PBUNAPCR", {87, 87}},   {"EMPLOYEE", {88, 88}},    {"PBTBJ?", {118, 118}},
      {"VMEM.?", {209, 209}},
  };
  for (const auto& [file, lengths] : expected) {
    const RecordLayout* layout = LayoutForFile(file);
    ASSERT_NE(layout, nullptr) << file;
    EXPECT_EQ(layout->length, lengths.first) << file;
    EXPECT_EQ(layout->storedLength, lengths.second) << file;
  }
  // The category conversion rewrites PBTIMADJ's categories at 10 and 136.
  EXPECT_EQ(time_adjustment::ChargeField(charge::billingCategory).position, 10);
  // Positions count from 1, and ChargeField translates a position within the charge to one within
  // the adjustment record.
  EXPECT_EQ(time_adjustment::ChargeField(charge::time::fromBillingCategory).position, 136);
  // This view shares the stored length 136 with BILLCAT but lays out 101 bytes. Looking up BILLCAT
  // by name gives the billing category layout instead, so the view is fetched by its own function.
  EXPECT_EQ(InvoiceCategoryLayout().length, 101);
  EXPECT_EQ(InvoiceCategoryLayout().storedLength, 136);
}

// Lookup ignores case and accepts a .DAT ending. A question mark in a registered name stands for
// one to three characters, so PBLOG? matches PBLOGABC. Comparing addresses proves that the lookup
// hands out the shared layout object and not an equal copy.
TEST(RecordLayouts, FindsFilesByTheirNamesAsProgramsAndTheDataToolGiveThem) {
  EXPECT_EQ(LayoutForFile("pbmaster"), &ChargeLayout());
  EXPECT_EQ(LayoutForFile("PBMASTER.DAT"), &ChargeLayout());
  EXPECT_EQ(LayoutForFile("PBLOGABC"), &EntryLogLayout());
  EXPECT_EQ(LayoutForFile("PBLOG"), nullptr);      // no operator code
  EXPECT_EQ(LayoutForFile("PBLOGABCD"), nullptr);  // more than three characters
  EXPECT_EQ(LayoutForFile("BILLCAT")->recordName, "BillingCategoryRecord");
  EXPECT_EQ(LayoutForFile("vmem.abc")->recordName, "QuoteEntry");
  EXPECT_EQ(LayoutForFile("NOSUCHFL"), nullptr);
  EXPECT_EQ(LayoutForFile("PBGLJRL"), &JournalLineLayout());  // month end's live journal
  EXPECT_EQ(LayoutForFile("pb2gl.dat"), &LedgerInterfaceLayout());
}

TEST(RecordLayouts, CheckReportsGapsOverlapsLengthAndDuplicateNames) {
  // The numbers are start position and length: a covers 1 to 4, b 6 to 7, c 4 to 5, and dup covers
  // 5 under a's name.
  const Field a{"a", 1, 4}, b{"b", 6, 2}, c{"c", 4, 2}, dup{"a", 5, 1};
  // Each of these broken layouts has a single fault, so a count of 1 also shows that the fault is
  // not reported twice.
  EXPECT_EQ(CheckLayout(PlainLayout("R", "F", 7, {a, b})).size(), 1u);               // gap at 5
  EXPECT_EQ(CheckLayout(PlainLayout("R", "F", 7, {a, c, {"d", 6, 2}})).size(), 1u);  // overlap
  EXPECT_EQ(CheckLayout(PlainLayout("R", "F", 9, {a, {"e", 5, 3}})).size(), 1u);     // short
  EXPECT_EQ(CheckLayout(PlainLayout("R", "F", 5, {a, dup})).size(), 1u);
  EXPECT_TRUE(CheckLayout(PlainLayout("R", "F", 5, {a, {"e", 5, 1}})).empty());

  RecordLayout overlays = PlainLayout("R", "F", 6, {a});
  // Overlay one fills 5 to 6 and completes the record; overlay two stops at 5 of 6.
  overlays.overlays = {{"one", {{"x", 5, 2}}}, {"two", {{"y", 5, 1}}}};
  EXPECT_EQ(CheckLayout(overlays).size(), 2u);  // no chooser; overlay two ends short
}

TEST(RecordLayouts, ChargeOverlayFollowsTypeQuoteFlagAndOrigin) {
  struct Case {
    const char* type;
    const char* quoteFlag;
    const char* origin;
    ChargeOverlay overlay;
  };
  // A quote overlay needs all three conditions: type 1, 2 or 3, flag Q and origin 2. Without the
  // flag or the origin, type 1 falls back to the plain time overlay.
  const Case cases[] = {
      {"1", " ", " ", ChargeOverlay::kTime},        {"1", "Q", "2", ChargeOverlay::kTimeQuote},
      {"1", "Q", " ", ChargeOverlay::kTime},  // a quoted charge, not the quote
      {"1", " ", "2", ChargeOverlay::kTime},        {"2", "Q", "2", ChargeOverlay::kExpenseQuote},
      {"3", " ", "5", ChargeOverlay::kPurchase},    {"3", "Q", "2", ChargeOverlay::kPurchaseQuote},
      {"4", "Q", "2", ChargeOverlay::kRetainer},  // no quote overlay past type 3
      {"5", " ", " ", ChargeOverlay::kAdvance},     {"6", " ", "5", ChargeOverlay::kHistory},
      {"7", " ", " ", ChargeOverlay::kEstimate},    {"8", " ", " ", ChargeOverlay::kUnknownType},
      {" ", " ", " ", ChargeOverlay::kUnknownType},
  };
  for (const Case& c : cases) {
    ChargeRecord charge;
    charge.Set(charge::recordType, c.type);
    charge.Set(charge::quoteFlag, c.quoteFlag);
    charge.Set(charge::chargeOrigin, c.origin);
    EXPECT_EQ(ChargeOverlayOf(charge), c.overlay) << c.type << c.quoteFlag << c.origin;
    // The enumerator's value serves as the index into the overlay list, so both must keep the same
    // order. Adding or moving one alone breaks this check.
    EXPECT_EQ(ChargeLayout().OverlayFor(charge.bytes()),
              &ChargeLayout().overlays[static_cast<std::size_t>(c.overlay)]);
  }
}

TEST(RecordLayouts, EmbeddedChargeChoosesItsOverlayFromTheImage) {
  EntryLogRecord entry;
  entry.Set(entry_log::ChargeField(charge::recordType), "3");
  const Overlay* overlay = EntryLogLayout().OverlayFor(entry.bytes());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->name, "purchase");
  // Several overlays have a field named description, so the lookup needs the record's bytes to
  // pick the right one.
  auto description = EntryLogLayout().FindField("description", entry.bytes());
  ASSERT_TRUE(description.has_value());
  EXPECT_EQ(description->position, charge::purchase::description.position + 1);
}

TEST(RecordLayouts, ChargeTypeCodes) {
  EXPECT_EQ(ChargeTypeFromText("3"), ChargeType::kOutsidePurchase);
  EXPECT_EQ(ChargeTypeName(ChargeType::kOutsidePurchase), "PRODUCTION");
  EXPECT_EQ(ChargeTypeDigit(ChargeType::kEstimate), '7');
  // 0 and 8 lie just outside the valid digits 1 to 7, and a blank is no type either; all three
  // answer an empty optional.
  EXPECT_FALSE(ChargeTypeFromText("0").has_value());
  EXPECT_FALSE(ChargeTypeFromText(" ").has_value());
  EXPECT_FALSE(ChargeTypeFromText("8").has_value());
}

}  // namespace
}  // namespace pb
