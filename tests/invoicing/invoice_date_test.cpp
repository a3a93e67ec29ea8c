/*
 * Checks the date styles of an invoice and the column-based editing of a print line. Both work on
 * plain strings, and the columns count from 1.
 */
#include "invoicing/invoice_date.h"

#include <gtest/gtest.h>

#include "invoicing/line_buffer.h"

namespace pb {
namespace {

TEST(FormatInvoiceDate, EveryStyle) {
  struct Case {
    char style;
    const char* month;
    const char* expected;
  };
  // The month arrives already worded, so the style sets only order, separators and year length. An
  // unknown style such as Z gives the long form.
  const Case cases[] = {
      {'A', "March", "March 05, 1988"}, {'B', "MARCH", "MARCH 05, 1988"},
      {'C', "Mar", "Mar 05, 1988"},     {'D', "MAR", "MAR 05, 1988"},
      {'E', "03", "03/05/88"},          {'F', "03", "03-05-88"},
      {'G', "03", "05/03/88"},          {'H', "03", "05-03-88"},
      {' ', "MARCH", "MARCH 05, 1988"}, {'Z', "MARCH", "MARCH 05, 1988"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInvoiceDate(c.style, c.month, "05", "19", "88"), c.expected) << c.style;
  }
  EXPECT_EQ(FormatInvoiceDate('B', "", "05", "20", "07"), " 05, 2007");
}

TEST(LineBuffer, ClearsAndInsertsAtColumns) {
  std::string line = "x";
  ClearLineBuffer(line);
  EXPECT_EQ(line, std::string(250, ' '));

  line = "ABCDEF";
  // Inserting pushes CDEF to the right instead of overwriting it.
  InsertAtColumn("xy", line, 3);
  EXPECT_EQ(line, "ABxyCDEF");
  InsertAtColumn("xy", line, 0);
  InsertAtColumn("xy", line, -4);
  EXPECT_EQ(line, "ABxyCDEF");
  line = "AB";
  // Column 6 lies past the end of AB, so three blanks fill columns 3 to 5.
  InsertAtColumn("z", line, 6);
  EXPECT_EQ(line, "AB   z");
  InsertAtColumn("end", line, 7);
  EXPECT_EQ(line, "AB   zend");
}

}  // namespace
}  // namespace pb
