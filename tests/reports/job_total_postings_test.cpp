// KTSTAFFJ's job totals kept in memory and written to PBTBJ? at once leave the
// file exactly as a ReadByKey followed by an AddRecord or a RewriteRecord for
// every posting: the same data part, byte for byte, and the same records at
// the same numbers read in key order.
#include "reports/job_total_postings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "reports/report_fixture.h"

namespace pb {
namespace {

struct Posting {
  std::string clientName, clientCode, jobNumber, title, description;
  double hours;
};

TimeByJobWorkRecord Prepared(const Posting& p) {
  TimeByJobWorkRecord r;
  r.Set(time_by_job::clientName, p.clientName);
  r.Set(time_by_job::clientCode, p.clientCode);
  r.Set(time_by_job::jobNumber, p.jobNumber);
  r.Set(time_by_job::jobTitle, p.title);
  r.Set(time_by_job::jobDescription, p.description);
  r.SetBinaryDouble(time_by_job::jobHours, p.hours);
  return r;
}

// A data directory with an empty PBTBJ? open through its routine.
class WorkFile {
 public:
  WorkFile() : ctx_(*f_.t.env), data_(ctx_) {
    CallDataFile(data_, DataFileId::kIndexDictionary, kOpen);
    BuildIndexDefinition(data_, "PBTBJ?");
    CallDataFile(data_, DataFileId::kIndexDictionary, kClose);
    EXPECT_EQ(CallDataFile(data_, DataFileId::kTimeByJobWork, kCreateFile), kStatusDone);
  }

  DataContext& data() { return data_; }

  // Each posting as the report posted it before: read by key, then add the
  // new record or add the hours to the one found and rewrite it.
  void PostOneByOne(const std::vector<Posting>& postings) {
    Record& work = data_.buffer(DataFileId::kTimeByJobWork);
    for (const Posting& p : postings) {
      const TimeByJobWorkRecord prepared = Prepared(p);
      work.Assign(prepared.bytes());
      if (CallDataFile(data_, DataFileId::kTimeByJobWork, kReadByKey) != kStatusDone) {
        work.Assign(prepared.bytes());
        ASSERT_EQ(CallDataFile(data_, DataFileId::kTimeByJobWork, kAddRecord), kStatusDone);
      } else {
        work.SetBinaryDouble(time_by_job::jobHours,
                             work.GetBinaryDouble(time_by_job::jobHours) + p.hours);
        ASSERT_EQ(CallDataFile(data_, DataFileId::kTimeByJobWork, kRewriteRecord), kStatusDone);
      }
    }
  }

  // The records in key order with their numbers.
  std::vector<std::pair<int32_t, std::string>> InKeyOrder() {
    std::vector<std::pair<int32_t, std::string>> out;
    Record& work = data_.buffer(DataFileId::kTimeByJobWork);
    work.Assign(std::string(work.size(), ' '));
    for (CallDataFile(data_, DataFileId::kTimeByJobWork, kReadFromKey);
         data_.call.status == kStatusDone;
         CallDataFile(data_, DataFileId::kTimeByJobWork, kReadNext)) {
      out.emplace_back(data_.call.recordCount, work.bytes());
    }
    return out;
  }

  // The data part, after the file is closed.
  std::string Closed() {
    CallDataFile(data_, DataFileId::kTimeByJobWork, kClose);
    for (const auto& e : std::filesystem::directory_iterator(f_.dir)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("PBTBJ") && name.ends_with(".DAT")) return f_.Raw(name);
    }
    ADD_FAILURE() << "no PBTBJ? data part";
    return "";
  }

 private:
  test::ReportFixture f_;
  ProgramContext ctx_;
  DataContext data_;
};

// The postings of a run: jobs charged by several employees (their hours in
// an order that a different order of additions would round differently),
// a later posting of a known key with other titles (the first titles stay),
// two clients of one name, negative and tiny hours, names that sort before
// the ones posted first.
std::vector<Posting> RunPostings() {
  std::vector<Posting> p = {
      {"ZETA WORKS", "ZETA", "0001", "LAUNCH", "PRINT", 0.1},
      {"ACME CORPORATION", "ACME", "0002", "WEBSITE", "", 3.0},
      {"ZETA WORKS", "ZETA", "0001", "LAUNCH", "PRINT", 0.2},
      {"ACME CORPORATION", "ACME", "0001", "SPRING", "RADIO", 2.5},
      {"SAME NAME", "BBBB", "0001", "B JOB", "", 1.25},
      {"SAME NAME", "AAAA", "0001", "A JOB", "", -0.75},
      {"ZETA WORKS", "ZETA", "0001", "OTHER TITLE", "OTHER", 0.3},
      {"ACME CORPORATION", "ACME", "0002", "WEBSITE", "", 1e-9},
  };
  // Many employees over many jobs, in the order a scan by employee meets them.
  for (int employee = 0; employee < 40; ++employee) {
    for (int job = employee % 7; job < 60; job += 3 + employee % 5) {
      const std::string number = std::to_string(1000 + job);
      p.push_back({"CLIENT " + std::to_string(job % 9), "C" + number.substr(1), number,
                   "JOB " + number, "DESCRIPTION " + number, 0.25 * (employee + 1) + job / 7.0});
    }
  }
  return p;
}

TEST(JobTotalPostings, WrittenAtOnceTheWorkFileIsWhatAPostingEachLeft) {
  const std::vector<Posting> postings = RunPostings();

  WorkFile one;
  one.PostOneByOne(postings);
  const auto oneInKeyOrder = one.InKeyOrder();
  const std::string oneBytes = one.Closed();

  WorkFile all;
  JobTotalPostings kept;
  ASSERT_TRUE(kept.UseDefinition(all.data().ctx.block.indexDefinition));
  for (const Posting& p : postings) kept.Post(Prepared(p));
  kept.Write(all.data());
  const auto allInKeyOrder = all.InKeyOrder();
  const std::string allBytes = all.Closed();

  ASSERT_GT(oneInKeyOrder.size(), 30u);
  EXPECT_LT(oneInKeyOrder.size(), postings.size());  // keys were posted again
  EXPECT_EQ(allInKeyOrder, oneInKeyOrder);
  EXPECT_TRUE(allBytes == oneBytes) << "the data parts differ";
  EXPECT_EQ(allBytes.size(), oneInKeyOrder.size() * kTimeByJobWorkRecordLength);
}

TEST(JobTotalPostings, NothingPostedWritesNothingAndWriteForgetsWhatItWrote) {
  WorkFile w;
  JobTotalPostings kept;
  ASSERT_TRUE(kept.UseDefinition(w.data().ctx.block.indexDefinition));
  kept.Write(w.data());
  EXPECT_TRUE(w.InKeyOrder().empty());
  kept.Post(Prepared({"ACME CORPORATION", "ACME", "0001", "SPRING", "", 2.5}));
  kept.Write(w.data());
  kept.Write(w.data());
  EXPECT_EQ(w.InKeyOrder().size(), 1u);
  EXPECT_EQ(w.Closed().size(), static_cast<size_t>(kTimeByJobWorkRecordLength));
}

}  // namespace
}  // namespace pb
