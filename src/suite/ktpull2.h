// KTPULL2: the stand-in for the suite's billing extract. KVOCOPY2 starts it
// after the billing pre-check; it turns the charges to be billed into the
// invoice detail file PBINVDET and hands over to KVOROPTS for KTBILLS with
// the new invoices' range filled in (character 255 in front). The run mode
// and menu choice pass through unchanged.
//
// Options: those of the pre-check (billing_options.h): position 1 "1" bills
// every job, else the approved jobs; the billing date (2-7) is the date of
// the invoices; the bill-thru date (8-13) is the cutoff; menuChoice "5" makes
// the run a preview.
//
// Jobs: in an approved run each PBOKJOBS record names a job, and one with a
// blank job number every job of its client; in an all-jobs run every job of
// JOB. A job is left out when JOB does not hold it, its status is closed "C",
// inactive "I" or held "H", or its invoiceStatus is "I". Jobs are billed in
// client and job order, each once, one invoice per job that has something to
// bill; invoice numbers run up from CVPARM's starting number, written with
// five digits ("01000"), so that their text order is their number order.
//
// Charges to bill (PBMASTER; quote records never): time, expenses and
// purchases of status "B" dated on or before the cutoff; retainers not yet
// billed ("N") whose period range holds the control record's current period;
// advance billings not yet billed ("N") dated on or before the cutoff. History
// summaries give the amount billed before (priorAmount) of their category.
//
// Detail lines of one invoice, in this order (client, job and invoice number
// on each; previewFlag "Y" in a preview):
//   J  the job line: blank category, the invoice's charge total;
//   N  one per retainer, group "R": its description and amount;
//   H  one per time category, group "T", class 1: hours and amount summed,
//      the prior amount and prior + amount (secondAmount); each charge with a
//      description follows as a kind T line of the same category and group;
//   H  the same per expense category (group "M", class 2) and per purchase
//      category (group "P", class 3; amount plus markup when the client's
//      billingMethod is "C");
//   U  after each purchase category, its markup, when the client bills
//      markup on a separate line (billingMethod not "C") and it is not 0;
//   H  the total-hours line: category "000", group "T", the hours summed;
//   -  one per advance billing, group "A", advanceFlag "Y";
//   D  the purchase discounts: amount x discountPercent / 100 of every billed
//      purchase whose discount date is not before the billing date.
// Amounts are money texts and hours number texts, right-aligned.
//
// Writing: earlier preview lines are removed from PBINVDET first; a run whose
// numbers PBINVDET already holds, or that would pass 99999, is refused and
// writes nothing. A billing run (not a preview) then stores the next free
// number in CVPARM, the pending invoice run ("01000 TO 01003 OF 12/20/90")
// and the billing date as the invoice date in the control record. No charge
// is changed. Nothing to bill, or a refusal: a message, a key, the caller.
#pragma once

#include "frame/program.h"

namespace pb {

inline const std::string kExtractProgram = "KTPULL2";
inline const std::string kExtractTitle = "Billing Extract";
inline const std::string kNothingToBillMessage =
    "There are no charges to bill.  Press any key to return.";

class Ktpull2 : public Program {
 public:
  Ktpull2() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;
};

}  // namespace pb
