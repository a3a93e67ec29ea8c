// KTMOVE's form "Transfer Charges": the From and To client, job and billing
// category, the two summary questions, "transfer all" and the kind of
// transfer (correction or bill differently), one page of ten fields.
#pragma once

#include "forms/form_definition.h"

namespace pb {

namespace ktmove_field {
inline constexpr int kFromClient = 1;
inline constexpr int kFromJob = 2;
inline constexpr int kFromCategory = 3;
inline constexpr int kToClient = 4;
inline constexpr int kToJob = 5;
inline constexpr int kToCategory = 6;
inline constexpr int kTransferEstimates = 7;
inline constexpr int kTransferHistory = 8;
inline constexpr int kTransferAll = 9;
inline constexpr int kCorrection = 10;
}  // namespace ktmove_field

FormDefinition TransferForm();

}  // namespace pb
