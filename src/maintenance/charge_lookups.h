// The look-ups behind the key fields of the charge-maintenance forms: a
// client, a job of a client, a billing category and a profit-reporting
// category, each read by its key from its open file.
//
// Each answers the file status (0 found; a job that is closed also answers 1)
// and the text that belongs with the field: the client's name, the first 32
// characters of the job's title, the category's description, the profit
// category's name. A record that is not on file leaves its access routine's
// not-found text ("*** Not in file ***", "*** Not in Job file ***",
// "** Not a billing category"); a closed job the program's own text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_context.h"

namespace pb {

struct FieldLookup {
  int16_t status = 0;
  std::string companion;
  char jobStatus = ' ';  // jobs only
};

FieldLookup LookUpClient(DataContext& data, std::string_view client);
// A job with jobStatus "C" answers status 1 and `closedText` as companion.
FieldLookup LookUpJob(DataContext& data, std::string_view client, std::string_view job,
                      std::string_view closedText);
FieldLookup LookUpCategory(DataContext& data, std::string_view category);
FieldLookup LookUpProfitCategory(DataContext& data, std::string_view code);

}  // namespace pb
