// The worksheet company and the runs of KTDRAFTS.
#include "review/worksheet_fixture.h"

#include "review/ktdrafts.h"

namespace pb::test {

namespace {

const std::string kNo16 = std::string(16, 'N');

}  // namespace

std::map<std::string, std::string> WorksheetCompany() {
  // The small company's control, tax, category, estimate and approval
  // records, a markup caption, shorthand, and clients, jobs and charges of
  // its own.
  std::map<std::string, std::string> f = SmallCompany();
  std::string& control = f["PBCONTRL"];
  control.insert(control.size() - 1, " markupCaption=\"AGENCY MARKUP\"");
  f["PBSHAND"] =
      "shorthandCode=@@ shorthandText=@\n"
      "shorthandCode=BR shorthandText=\"BROCHURE FOR THE SPRING\"\n"
      "shorthandCode=XX shorthandText=\"CLIENT CANCELLED\"\n";
  f["CLIENT"] =
      "clientCode=ACME name=\"Acme Widgets\" attention=\"J. Smith\" markupPercent=17.65 "
      "taxFlags=YY" +
      kNo16 + "\n" +
      "clientCode=BETA name=\"Beta Foods\" markupPercent=10.00 taxExempt=Y "
      "billingMethod=C taxFlags=YY" +
      kNo16 + "\n";
  f["JOB"] =
      "clientCode=ACME jobNumber=0001 accountExecutiveCode=101 "
      "statementDescription=\"PROFESSIONAL SERVICES\" title=\"SPRING CAMPAIGN\" "
      "printJobToDate=Y invoiceMessage=F markupPercent=15.00 billTimeBy=B openedMonth=01 "
      "openedDay=15 openedYear=90 jobStatus=B taxFlags=YY" +
      kNo16 + "\n" +
      "clientCode=ACME jobNumber=0002 accountExecutiveCode=102 title=\"CLOSED JOB\" jobStatus=C\n"
      "clientCode=BETA jobNumber=0001 accountExecutiveCode=101 title=\"NEW LABELS\" "
      "orderNumber=PO-77 invoiceMessage=N billTimeBy=1 invoiceStatus=I jobStatus=H "
      "completedMonth=03 completedDay=30 completedYear=90 taxFlags=YY" +
      kNo16 + "\n";
  const std::string acme = "clientCode=ACME jobNumber=0001 ";
  const std::string beta = "clientCode=BETA jobNumber=0001 ";
  f["PBMASTER"] =
      // A retainer billed for this period: nothing to bill.
      acme +
      "billingCategory=010 recordType=4 serialNumber=00001 amount=100.00 "
      "startYear=1990 startMonth=01 endYear=1990 endMonth=12 retainerBilledFlag=Y\n" +
      // Time: billed, held, a quote of 5 hours / 500.00 with 1 hour / 100.00
      // applied, a charge that fits what is left and one that does not, a
      // cancellation, a charge after the thru date, and the history.
      acme +
      "billingCategory=110 recordType=1 serialNumber=00001 billingStatus=B "
      "workYear=90 workMonth=03 workDay=01 employeeCode=JON description=\"COPY FOR @BR\" "
      "hours=10.00 billingAmount=1000.00\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00002 billingStatus=H "
      "workYear=90 workMonth=03 workDay=05 employeeCode=JON description=REVISIONS "
      "hours=2.00 billingAmount=200.00\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00003 quoteFlag=Q billingStatus=D "
      "chargeOrigin=2 quoteAppliedHours=1.00 quoteAppliedAmount=100.00 hours=5.00 "
      "billingAmount=500.00\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00004 billingStatus=A "
      "workYear=90 workMonth=03 workDay=10 employeeCode=ANN description=\"RADIO SPOT\" "
      "hours=3.00 billingAmount=300.00\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00005 billingStatus=A "
      "workYear=90 workMonth=03 workDay=12 employeeCode=ANN description=\"TV SPOT\" "
      "hours=2.00 billingAmount=150.00\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00006 billingStatus=C "
      "workYear=90 workMonth=03 workDay=15 employeeCode=JON description=HEADLINES "
      "hours=1.00 billingAmount=90.00 cancelCode=XX\n" +
      acme +
      "billingCategory=110 recordType=1 serialNumber=00007 billingStatus=B "
      "workYear=90 workMonth=04 workDay=02 employeeCode=JON description=\"NEXT MONTH\" "
      "hours=1.00 billingAmount=100.00\n" +
      acme +
      "billingCategory=110 recordType=6 serialNumber=00008 historyAmount=500.00 "
      "historyHours=5.00 historyCost=200.00\n" +
      // Expenses: a purchase order of 400.00 with 50.00 applied (its number
      // stands where the charges have theirs, in the quote overlay's
      // reserved bytes), a charge
      // applied to it, one to an order that does not exist, a billed one, an
      // open one, one of a later period, and a deleted one.
      acme +
      "billingCategory=310 recordType=2 serialNumber=00001 quoteFlag=Q billingStatus=D "
      "chargeOrigin=2 reserved31=\"      12345\" quoteAppliedAmount=50.00 amount=400.00\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00002 billingStatus=A "
      "expenseYear=90 expenseMonth=03 expenseDay=08 expenseReference=12345 "
      "description=\"FLIGHT TO CLIENT\" amount=100.00 expenseCode=AIR\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00003 billingStatus=A "
      "expenseYear=90 expenseMonth=03 expenseDay=09 expenseReference=99999 "
      "description=HOTEL amount=60.00 expenseCode=HTL\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00004 billingStatus=B "
      "expenseYear=90 expenseMonth=03 expenseDay=10 description=TAXI amount=100.00 "
      "expenseCode=CAB\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00005 billingStatus=O "
      "expenseYear=90 expenseMonth=03 expenseDay=11 expenseReference=00042 "
      "description=\"CAR HIRE\" amount=25.00 expenseCode=CAR\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00006 billingStatus=B "
      "expenseYear=90 expenseMonth=03 expenseDay=20 periodYear=90 periodMonth=04 "
      "description=\"LATER PERIOD\" amount=70.00\n" +
      acme +
      "billingCategory=310 recordType=2 serialNumber=00007 billingStatus=D "
      "expenseYear=90 expenseMonth=03 expenseDay=21 description=DELETED amount=80.00\n" +
      // Outside purchases: billed with a discount (markup billed apart), a
      // non-billing one, the history, a production-billing estimate.
      acme +
      "billingCategory=510 recordType=3 serialNumber=00001 billingStatus=B "
      "purchaseYear=90 purchaseMonth=03 purchaseDay=12 purchaseReference=00077 "
      "vendorCode=PRNT description=\"BROCHURES 5000\" amount=100.00 discountPercent=2.50 "
      "markupAmount=20.00\n" +
      acme +
      "billingCategory=510 recordType=3 serialNumber=00002 billingStatus=N "
      "purchaseYear=90 purchaseMonth=03 purchaseDay=14 vendorCode=PRNT "
      "description=PROOFS amount=50.00 markupAmount=10.00\n" +
      acme +
      "billingCategory=510 recordType=6 serialNumber=00003 historyAmount=300.00 "
      "historyCost=250.00\n" +
      acme + "billingCategory=510 recordType=7 serialNumber=00004 estimateAmount=300.00\n" +
      // The advance to bill now, an estimate of the markup, tax history of
      // code B (category 996).
      acme +
      "billingCategory=900 recordType=5 serialNumber=00001 billedYear=90 billedMonth=03 "
      "billedDay=02 description=\"ADVANCE ON CAMPAIGN\" amount=1000.00 "
      "advanceBilledFlag=N\n" +
      acme + "billingCategory=996 recordType=6 serialNumber=00001 historyAmount=12.50\n" + acme +
      "billingCategory=998 recordType=7 serialNumber=00001 estimateAmount=40.00\n" +
      // ACME 0002 is closed: never reported.
      "clientCode=ACME jobNumber=0002 billingCategory=110 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=01 hours=1.00 billingAmount=100.00\n" +
      // BETA 0001 (markup within the purchase, tax exempt): a retainer in its
      // period, speculative time, a category missing from BILLCAT, a
      // purchase, an advance billed before.
      beta +
      "billingCategory=010 recordType=4 serialNumber=00001 amount=250.00 "
      "startYear=1990 startMonth=01 endYear=1990 endMonth=12 retainerBilledFlag=N "
      "description=\"MONTHLY FEE\"\n" +
      beta +
      "billingCategory=110 recordType=1 serialNumber=00001 billingStatus=S "
      "workYear=90 workMonth=03 workDay=03 employeeCode=ANN description=PITCH "
      "hours=1.00 billingAmount=80.00\n" +
      beta +
      "billingCategory=350 recordType=2 serialNumber=00001 billingStatus=B "
      "expenseYear=90 expenseMonth=03 expenseDay=04 description=COURIER amount=10.00\n" +
      beta +
      "billingCategory=510 recordType=3 serialNumber=00001 billingStatus=B "
      "purchaseYear=90 purchaseMonth=03 purchaseDay=06 purchaseReference=00078 "
      "vendorCode=PRNT description=LABELS amount=100.00 markupAmount=15.00\n" +
      beta +
      "billingCategory=900 recordType=5 serialNumber=00001 billedYear=90 billedMonth=02 "
      "billedDay=01 amount=500.00 advanceBilledFlag=Y appliedAmount=200.00\n";
  return f;
}

void WorksheetFixture::Configure() {
  files = WorksheetCompany();
  programName = kWorksheetProgram;
  makeProgram = [] { return std::make_unique<Ktdrafts>(); };
}

}  // namespace pb::test
