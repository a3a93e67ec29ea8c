// The aging of KTPAUSED: day numbers of two-digit dates without leap years,
// and the aging column of a charge's date.
#pragma once

namespace pb {

// 365 x year + the days of the months before + day, where a two-digit year
// above 70 is 19YY and any other 20YY, and a month outside 1-12 counts no
// months before it.
long DayNumber(int month, int day, int year);

// The aging column 1-4 ("0-30 Days", "31-60", "61-90", "Over 90") of a charge
// dated `chargeDay` on `today` (both day numbers): ages up to 30 days (also
// 0 and negative) give 1, 31-60 give 2, 61-90 give 3, 91 and above 4.
int ComputeAgingBucket(long today, long chargeDay);

}  // namespace pb
