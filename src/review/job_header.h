// The job header both review reports print on a job's first page: the
// client (with the bill-to client when there is one), the statement
// description (with the job's PO number when there is one), the job titles,
// the attention line (the job's, else the client's) and the inactive-job
// warning; and the company text of the page heading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/record.h"

namespace pb {

inline const std::string kClientMask = "Client:      \\                                   \\ ";
inline const std::string kBillToClientMask =
    "Client:      \\                                   \\          Bill to client \\  \\";
inline const std::string kStatementMask =
    "Stmnt desc:  \\                                            \\";
inline const std::string kStatementWithPoMask =
    "Stmnt desc:  \\                                            \\   Job PO \\        \\";
inline const std::string kJobTitle1Mask =
    "Job Title 1: \\                                                   \\ ";
inline const std::string kJobTitle2Mask =
    "Job Title 2: \\                                                   \\ ";
inline const std::string kAttentionMask = "Attention:   \\                                  \\";
inline const std::string kInactiveJobLine = "  ***This Job is Not Active and will not Invoice***";

// The header's lines from the JOB and CLIENT records, without the empty
// line that follows them.
std::vector<std::string> JobHeaderLines(const Record& job, const Record& client);

// The operator profile's company text with every character 0 shown as a
// blank, trimmed of blanks on both sides.
std::string ReviewCompanyText(std::string_view profile);

}  // namespace pb
