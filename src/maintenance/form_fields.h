// The field entries of the charge-maintenance forms, built from their place
// and checks: each form program sets what its own fields add (required,
// capitals, default) on the entry this answers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "forms/form_definition.h"

namespace pb {

// A field on the form's first page: its type, width, row and column, the
// check option (both check options), its value range and allowed letters.
inline FormField PlacedField(int16_t type, int16_t length, int16_t row, int16_t column,
                             int16_t option, std::string minValue = {}, std::string maxValue = {},
                             std::string allowed = {}) {
  FormField f;
  f.page = 0;
  f.fieldType = type;
  f.length = length;
  f.row = row;
  f.column = column;
  f.checkOption1 = option;
  f.checkOption2 = option;
  f.minValue = std::move(minValue);
  f.maxValue = std::move(maxValue);
  f.allowedLetters = std::move(allowed);
  return f;
}

}  // namespace pb
