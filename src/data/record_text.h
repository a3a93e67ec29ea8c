// The named-field text form of a record: one line of `name=value` pairs.
//
// DumpRecord writes the fields that apply to the record (the common fields and
// those of its overlay) in position order. A value loses its trailing blanks;
// a field that is all blanks is left out. A value is written bare when it is
// printable ASCII without blanks, quotes or backslashes, otherwise in double
// quotes with \" \\ and \xNN (two hex digits) for every byte outside 32-126.
// Binary numbers are written as decimal numbers that read back exactly (a
// value that is not a finite number is written as its quoted bytes). Bytes
// beyond a shorter view of the file's record are written as `tail=...`.
//
//   clientCode=A001 jobNumber=0042 billingCategory=100 recordType=1 ...
//     description="LAYOUT AND COPY" hours=2.50 ...
//
// ParseRecord reads such a line back into exactly the bytes it was dumped from:
// it starts from a blank record, sets the common fields, chooses the overlay
// from them and then sets the overlay's fields; fields not named stay blank.
// A name that does not belong to the record, a name given twice, a value wider
// than its field or a malformed line raise RecordTextError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/record.h"
#include "data/record_layout.h"

namespace pb {

class RecordTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string DumpRecord(const Record& record);

Record ParseRecord(const RecordLayout& layout, std::string_view line);

}  // namespace pb
