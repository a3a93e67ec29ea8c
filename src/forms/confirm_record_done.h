// ConfirmRecordDone: the question "Are you done with this record?" that the
// single-record form programs (KTMOVE, KTFLAGS, KTCLASS1) ask in their
// completion hook before they do their work.
//
// Skipped when the operator ended the entry with F9 (engine.completedFlag).
// Otherwise the message rows are cleared, the question is shown centred on
// row 25 and the answer, a one-character upper-case field right after it
// with the default "Y", is edited with the field editor in insert mode. Any
// answer but Y or N beeps and is asked again; Esc asks again. The message
// rows are cleared afterwards. "N" sets engine.statusWord to Reject (the
// operator goes back to the fields); otherwise statusWord is left as it was.
#pragma once

#include <string>

namespace pb {

class FormEngine;

inline const std::string kRecordDoneQuestion = " Are you done with this record? ";

void ConfirmRecordDone(FormEngine& engine);

}  // namespace pb
