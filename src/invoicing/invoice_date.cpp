// Joins the parts of an invoice date by style.
#include "invoicing/invoice_date.h"

namespace pb {

// Chooses order and separator by the style letter and joins the parts as they come, without
// padding or checking them. Month 03, day 07, century 20 and year 25 give 07/03/25 for G, where
// the century is dropped, and "03 07, 2025" for a style outside E to H. An empty month leaves its
// separator at the front.
std::string FormatInvoiceDate(char style, std::string_view month, std::string_view day,
                              std::string_view century, std::string_view year) {
  auto join = [](std::string_view a, char sep, std::string_view b, std::string_view c) {
    std::string out(a);
    out += sep;
    out += b;
    out += sep;
    out += c;
    return out;
  };
  switch (style) {
    case 'E':
      return join(month, '/', day, year);
    case 'F':
      return join(month, '-', day, year);
    case 'G':
      return join(day, '/', month, year);
    case 'H':
      return join(day, '-', month, year);
    default: {
      std::string out(month);
      out += ' ';
      out += day;
      out += ", ";
      out += century;
      out += year;
      return out;
    }
  }
}

}  // namespace pb
