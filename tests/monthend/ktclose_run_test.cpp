// KTCLOSE's second pass on a small company: the hand-over, the files it
// leaves, and a look at what they hold.
#include <gtest/gtest.h>

#include "monthend/month_end_fixture.h"

namespace pb {
namespace {

using test::MonthEndFixture;

TEST(KtcloseRunTest, Smoke) {
  MonthEndFixture f;
  f.Build({{"PBEOMJOB", test::JobText("0001", 'B', "")},
           {"PBMASTER",
            "clientCode=ALPN jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00001 "
            "billingStatus=B workYear=26 workMonth=12 employeeCode=108 hours=2.00 "
            "costAmount=60.00 billingAmount=250.00\n"}});
  const FrameResult r = f.Run();
  EXPECT_TRUE(r.handedOver);
  for (const auto& s : f.t.starter->started) std::cout << "started " << s << "\n";
  for (const auto& n : {"PBGLJRLN", "PB2GLNEW", "PBEOMMAS", "PBTRINT", "PBEOMJOB"}) {
    for (const auto& l : f.Records(n)) std::cout << n << ": " << l << "\n";
  }
  for (const auto& l : f.Lines("PBEMXABC.RPT")) std::cout << "RPT|" << l << "|\n";
}

}  // namespace
}  // namespace pb
