// Layout tables of the smaller shared records.
#include "data/records/shared_records.h"

namespace pb {

// Lays out small records used for job approval, estimates, taxes, shorthand texts, profit
// categories, index descriptions and parameters. Each function holds its table in a local static,
// built on the first call and returned by reference afterwards. The field namespaces are opened
// inside the functions because names such as `clientCode` and `jobNumber` occur in more than one
// of them.
const RecordLayout& ApprovedJobLayout() {
  using namespace approved_job;
  static const RecordLayout layout = PlainLayout(
      "ApprovedJobRecord", "PBOKJOBS", kApprovedJobRecordLength,
      {clientCode, jobNumber, operatorCode, approvedYear, approvedMonth, approvedDay, reserved18});
  return layout;
}

// Unlike the other tables here, this one describes a view: `kJobEstimateViewLength` is the length
// laid out, and the extra last argument passes the record's own length separately.
const RecordLayout& JobEstimateLayout() {
  using namespace job_estimate;
  // The job number is not next to the client code here as it is in the approved job record; it
  // comes after the estimate amounts.
  static const RecordLayout layout =
      PlainLayout("JobEstimateRecord", "JEBILEST", kJobEstimateViewLength,
                  {clientCode, reserved5, billingCategory, reserved12, estimateQuantity,
                   estimateAmount, reserved36, jobNumber, reserved44},
                  kJobEstimateRecordLength);
  return layout;
}

const RecordLayout& TaxLayout() {
  using namespace tax;
  static const RecordLayout layout =
      PlainLayout("TaxRecord", "PBTAX", kTaxRecordLength,
                  {taxCode, taxName, reserved27, taxRate, compoundCodes});
  return layout;
}

// The two fields are written with their namespace, so no using-directive is needed.
const RecordLayout& ShorthandLayout() {
  static const RecordLayout layout =
      PlainLayout("ShorthandRecord", "PBSHAND", kShorthandRecordLength,
                  {shorthand::shorthandCode, shorthand::shorthandText});
  return layout;
}

const RecordLayout& ProfitCategoryLayout() {
  static const RecordLayout layout =
      PlainLayout("ProfitCategoryRecord", "PRCAT", kProfitCategoryRecordLength,
                  {profit_category::profitCategoryCode, profit_category::profitCategoryName});
  return layout;
}

const RecordLayout& IndexDictionaryLayout() {
  using namespace index_dictionary;
  static const RecordLayout layout =
      PlainLayout("IndexDictionaryRecord", "CVIDX", kIndexDictionaryRecordLength,
                  {dictionaryFileName, dictionaryRecordLength, duplicatesFlag, reserved14,
                   keySegmentTable, reserved360});
  return layout;
}

// `startingInvoiceNumber` is the one field named for its content; the reserved fields before it
// keep its place in the record.
const RecordLayout& ParameterLayout() {
  using namespace parameter;
  static const RecordLayout layout =
      PlainLayout("ParameterRecord", "CVPARM", kParameterRecordLength,
                  {reserved1, reserved3, reserved7, startingInvoiceNumber});
  return layout;
}

}  // namespace pb
