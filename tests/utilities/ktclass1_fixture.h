// A small company for the tests of KTCLASS1: the demo index dictionary, a
// control record with the ranges retainer 010, time 100-299 (finished
// service 250-299), expense 300-499, purchase 500-799 and advance billing
// 900, a few billing categories, and the entry logs of operators ABC and
// XYZ. Keys() builds the operator's script from the answers of each step.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file_text.h"
#include "data/records/category_control_records.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/files/whole_file.h"
#include "suite/keyed_files.h"
#include "support/scratch_dir.h"
#include "utilities/ktclass1.h"

namespace pb::test {

// The new ranges in form order: retainer, time low/high, finished service
// low/high, expense low/high, purchase low/high, advance billing.
using NewRanges = std::vector<std::string>;

inline const NewRanges kGoodRanges = {"20",  "200", "399", "350", "399",
                                      "400", "599", "600", "899", "950"};

class Ktclass1Test : public ::testing::Test {
 public:
  void SetUp() override {
    dir = MakeDataDirectory();
    std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
    std::ostringstream text;
    text << in.rdbuf();
    dictionary = text.str();
    HandoverBlock& b = t.block();
    b.dataPath = dir;
    b.billingFilesInstalled = 1;
    b.programTitle = "Convert Billing Categories";
    control =
        ControlWithRanges("010", "100", "299", "250", "299", "300", "499", "500", "799", "900");
    categories = {"010", "100", "110", "250", "300", "500", "900", "950", "985"};
    WriteFile(dir, "PBLOGABC.DAT", "");
    WriteFile(dir, "PBLOGXYZ.DAT", "");
    WriteFile(dir, "PBLOGXYZ.IDX", "");
  }

  static std::string ControlWithRanges(const std::string& retainer, const std::string& timeLow,
                                       const std::string& timeHigh, const std::string& fsLow,
                                       const std::string& fsHigh, const std::string& expenseLow,
                                       const std::string& expenseHigh,
                                       const std::string& purchaseLow,
                                       const std::string& purchaseHigh,
                                       const std::string& advance) {
    ControlRecord c;
    c.Set(control::reserved1, "X");
    c.Set(control::retainerCategory, retainer);
    c.Set(control::timeCategoryLow, timeLow);
    c.Set(control::timeCategoryHigh, timeHigh);
    c.Set(control::finishedServiceCategoryLow, fsLow);
    c.Set(control::finishedServiceCategoryHigh, fsHigh);
    c.Set(control::expenseCategoryLow, expenseLow);
    c.Set(control::expenseCategoryHigh, expenseHigh);
    c.Set(control::purchaseCategoryLow, purchaseLow);
    c.Set(control::purchaseCategoryHigh, purchaseHigh);
    c.Set(control::reserved29, "RSV");
    c.Set(control::advanceBillingCategory, advance);
    c.Set(control::hoursTotalCaption, "TOTAL HOURS");
    c.Set(control::invoiceTitle, "INVOICE");
    c.Set(control::currentMonth, "03");
    c.Set(control::currentYear, "1990");
    c.Set(control::invoiceRunDay, "07");
    return c.bytes();
  }

  // Writes the files of the company (call after changing its parts).
  void MakeCompany() {
    size_t added = 0;
    std::string why;
    ASSERT_TRUE(CreateDictionary(dir, dictionary, added, why)) << why;
    MakeKeyed("PBCONTRL", {control});
    std::vector<std::string> records;
    for (const std::string& code : categories) {
      BillingCategoryRecord r;
      r.Set(billing_category::categoryCode, code);
      r.Set(billing_category::description, "CATEGORY " + code);
      r.Set(billing_category::ledgerAccount, "4000" + code);
      r.Set(billing_category::defaultProfitCategory, "0" + code.substr(1));
      records.push_back(r.bytes());
    }
    MakeKeyed("BILLCAT", records);
  }

  void MakeKeyed(const std::string& name, const std::vector<std::string>& records) {
    KeyedFile file(dir, name);
    file.Create(dir);
    for (const std::string& r : records) file.Add(r);
    file.Close();
  }

  // Enter for the backup and reprint warnings and for each entry log.
  static std::vector<std::string> Warnings(int logs = 2) {
    return std::vector<std::string>(size_t(2 + logs), kEnter);
  }
  // The new ranges, each ended with Enter; fields shown only are passed.
  static std::vector<std::string> Ranges(const NewRanges& ranges) {
    std::vector<std::string> keys;
    for (const std::string& r : ranges) {
      for (char c : r) keys.emplace_back(1, c);
      keys.push_back(kEnter);
    }
    return keys;
  }
  // A new category number typed and confirmed ("Are you done" answered Y).
  static std::vector<std::string> Map(const std::string& newCategory) {
    std::vector<std::string> keys;
    for (char c : newCategory) keys.emplace_back(1, c);
    keys.push_back(kEnter);
    keys.push_back(kEnter);
    return keys;
  }

  FrameResult Run(const std::vector<std::vector<std::string>>& steps) {
    for (const auto& keys : steps) t.keyboard->Type(keys);
    ProgramContext ctx(*t.env);
    Ktclass1 program;
    return RunFrame(program, ctx);
  }

  std::string Bytes(const std::string& name) const {
    return ReadWholeFile(dir + name).value_or("<missing>");
  }
  bool Shown(const std::string& text) const { return t.renderer->CountShowing(text) > 0; }

  // A category map record as step 1 writes it.
  static std::string MapRecord(const std::string& oldCategory, const std::string& newCategory,
                               char rangeType) {
    return oldCategory + newCategory + std::string(6, ' ') + rangeType + std::string(7, ' ');
  }

  std::string dir;
  std::string dictionary;
  std::string control;
  std::vector<std::string> categories;
  TestEnvironment t;
};

}  // namespace pb::test
