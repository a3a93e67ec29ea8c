// ConfirmRecordDone: the question the completion hooks of the form programs
// in single-record mode (KTMOVE, KTFLAGS, KTCLASS1) ask before they do their
// work, unless the operator ended the entry with F9.
//
// Row 24 and the message lines are cleared and " Are you done with this
// record? " is shown on row 25; the answer, one upper-case letter defaulting
// to "Y", is edited by the engine's field editor just after the question
// (insert mode on while asking). Any answer but "Y" or "N" beeps and is
// asked again; Esc asks again too. The message lines are cleared afterwards.
#pragma once

#include <string_view>

namespace pb {

class FormEngine;

inline constexpr std::string_view kRecordDoneQuestion = " Are you done with this record? ";

// True to go on. False when the operator answered "N": statusWord is then
// Reject, and the operator goes back to the fields.
bool ConfirmRecordDone(FormEngine& engine);

}  // namespace pb
