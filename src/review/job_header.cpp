// The job header's lines and the heading's company text.
#include "review/job_header.h"

#include "data/records/client_job_records.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"

namespace pb {

namespace {

// Builds the header lines of a job from its record and its client's, and cuts the company text out
// of the operator profile. JobHeaderLines leaves out optional lines that have no content, so it
// returns between two and six, and a line's index does not tell which one it is.
constexpr int kCompanyFrom = 130, kCompanyTo = 159;

}  // namespace

std::vector<std::string> JobHeaderLines(const Record& job, const Record& client) {
  std::vector<std::string> lines;
  if (job.IsBlank(job::billToClientCode)) {
    lines.push_back(FormatPrintMask(kClientMask, {client.Get(client::name)}));
  } else {
    lines.push_back(FormatPrintMask(kBillToClientMask,
                                    {client.Get(client::name), job.Get(job::billToClientCode)}));
  }
  // An order number alone is enough for this line, even with a blank description; the line without
  // a number needs the description.
  if (!job.IsBlank(job::orderNumber)) {
    lines.push_back(FormatPrintMask(
        kStatementWithPoMask, {job.Get(job::statementDescription), job.Get(job::orderNumber)}));
  } else if (!job.IsBlank(job::statementDescription)) {
    lines.push_back(FormatPrintMask(kStatementMask, {job.Get(job::statementDescription)}));
  }
  lines.push_back(FormatPrintMask(kJobTitle1Mask, {job.Get(job::title)}));
  if (!job.IsBlank(job::secondTitle)) {
    lines.push_back(FormatPrintMask(kJobTitle2Mask, {job.Get(job::secondTitle)}));
  }
  // The job's own entry wins over the client's; with both blank the line is left out.
  const std::string attention =
      job.IsBlank(job::attention) ? client.Get(client::attention) : job.Get(job::attention);
  if (!IsBlank(attention)) lines.push_back(FormatPrintMask(kAttentionMask, {attention}));
  if (job.View(job::invoiceStatus) == "I") lines.push_back(kInactiveJobLine);
  return lines;
}

std::string ReviewCompanyText(std::string_view profile) {
  std::string text = ProfileText(profile, kCompanyFrom, kCompanyTo);
  for (char& c : text) {
    // Done before trimming, so zero bytes at either end go away with the blanks.
    if (c == '\0') c = ' ';
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace pb
