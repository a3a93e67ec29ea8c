// KTVERIFY's record tests and report lines.
#include "utilities/master_record_checks.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "data/records/charge_record.h"
#include "frame/print_mask.h"

namespace pb {

namespace {

// Each pair of backslashes marks one field; the six pairs stand in the order in which
// BadRecordLine passes its values, so mask and value list must change together.
const std::string kBadRecordMask =
    "   \\   \\  \\  \\    \\   \\    \\     \\     \\ \\  \\               "
    "                                  \\";
const std::string kMasterListMask =
    "   \\  \\        \\  \\           \\ \\           \\   \\     \\          \\ ";
// The order is the meaning: RecordTypeName takes the name at the place given by the type digit.
const std::string kRecordTypeNames = "TIME,MISC EXP,PRODUCTION,RETAINER,ADVANCE,HISTORY,ESTIMATE";

// A record too short to hold the whole field gives an empty view, not a partial one. The view
// points into the record and must not outlive it.
std::string_view Part(std::string_view record, Field field) {
  if (static_cast<int>(record.size()) < field.end()) return {};
  return record.substr(static_cast<size_t>(field.offset()), static_cast<size_t>(field.width));
}

// Eight characters at a time: a byte below 32 borrows into its high bit
// when 32 is taken from it (a byte of 128 or more is excluded there and
// caught by the second test), a byte above 126 has its high bit set once 1
// is added to it. Carries between bytes start only at a byte that already
// fails, so the answer for the whole word is exact.
bool AllPrintable(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t x;
    // Copying avoids an unaligned read, since the text may start at any address. Byte order has no
    // influence, because only "some byte failed" is asked. For example 31 - 32 borrows and sets
    // the high bit, 127 + 1 gives 128, while 32 and 126 leave it clear.
    std::memcpy(&x, text.data() + i, 8);
    const uint64_t below = (x - kOnes * 32) & ~x & kHighBits;
    const uint64_t above = ((x + kOnes) | x) & kHighBits;
    if ((below | above) != 0) return false;
  }
  // The rest that fills no whole word: a 185-byte record is 23 words and one last character.
  for (; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code < 32 || code > 126) return false;
  }
  return true;
}

// Blanks fail, so a number padded with blanks counts as wrong; an empty text passes.
bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

MasterCheck Bad(std::string reason) {
  return {MasterVerdict::kBad, std::move(reason)};
}

}  // namespace

MasterCheck CheckChargeRecord(std::string_view record, const MasterLookups* lookups) {
  // The empty test must come first because record[0] is read next. Character 0 would fail
  // AllPrintable as well; testing it here settles a deleted record at once.
  if (record.empty() || record[0] == '\0' || !AllPrintable(record)) {
    return {MasterVerdict::kUnprintable, kUnprintableReason};
  }
  const std::string_view type = Part(record, charge::recordType);
  // The size test also catches a record too short to reach the type field, for which Part returns
  // nothing.
  if (type.size() != 1 || type[0] < '1' || type[0] > '7') return Bad(kRecordTypeReason);
  if (lookups == nullptr) return {};

  const std::string_view client = Part(record, charge::clientCode);
  const std::string_view job = Part(record, charge::jobNumber);
  const std::string_view category = Part(record, charge::billingCategory);
  if (!AllPrintable(client)) return Bad("Invalid character in client field ");
  if (!lookups->client(client)) return Bad("Not in client file ");
  // The digit tests stand before their look-ups, so the job and category look-ups are asked only
  // about digits. The job look-up also needs the client, which is known to exist by this point.
  if (!AllDigits(job)) return Bad("Invalid character in job field ");
  if (!lookups->job(client, job)) return Bad("Not in job file ");
  if (!AllDigits(category)) return Bad("Invalid character in billing category field ");
  if (!lookups->category(category)) return Bad("Not in billing category file ");
  return {};
}

std::string RecordTypeName(std::string_view recordType) {
  // This keeps the index below within 0 to 6: type "4" takes index 3, RETAINER.
  if (recordType.size() != 1 || recordType[0] < '1' || recordType[0] > '7') return "";
  std::vector<std::string> names;
  size_t from = 0;
  for (size_t comma; (comma = kRecordTypeNames.find(',', from)) != std::string::npos;
       from = comma + 1) {
    names.push_back(kRecordTypeNames.substr(from, comma - from));
  }
  // The last name has no comma after it, so the loop leaves it to be added here.
  names.push_back(kRecordTypeNames.substr(from));
  return names[static_cast<size_t>(recordType[0] - '1')];
}

std::string BadRecordLine(std::string_view record, std::string_view reason) {
  return FormatPrintMask(kBadRecordMask,

                         {Part(record, charge::clientCode), Part(record, charge::jobNumber),
                          Part(record, charge::billingCategory), Part(record, charge::serialNumber),
                          Part(record, charge::recordType), reason});
}

std::string MasterListLine(std::string_view record) {
  const std::string name = RecordTypeName(Part(record, charge::recordType));
  return FormatPrintMask(
      kMasterListMask,
      {Part(record, charge::clientCode), Part(record, charge::jobNumber),
       Part(record, charge::billingCategory), Part(record, charge::serialNumber), name});
}

}  // namespace pb
