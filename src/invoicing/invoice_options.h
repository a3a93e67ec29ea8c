// The options of an invoice run: the invoice program's layout of the option
// string and its menu choice, read into the values the run works with.
//
// Positions (1-based): 1-5 first invoice number (blank: from the first); 6-10
// last invoice number (blank: the first number when that is given, else to
// the end); 11 "Y" plain output; 12 copy number 1-5 (other values: none);
// 13 "S" output to the screen report file (which implies plain output);
// 14-16 number of duplicate copies. A menu choice of character 251 asks for a
// reprint. An option string shorter than a position reads as blanks there.
#pragma once

#include <string>
#include <string_view>

namespace pb {

inline constexpr char kReprintMenuChoice = '\xFB';
inline constexpr int kInvoiceCopyCount = 5;
inline constexpr int kCopyNumberPosition = 12;

struct InvoiceOptions {
  std::string fromText;           // empty: from the first invoice
  std::string thruText = "\xFF";  // "\xFF": to the end
  bool reprint = false;
  int copyNumber = 0;  // 1-5, 0 for none
  bool screen = false;
  bool plain = false;
  int duplicates = 0;
};

InvoiceOptions ReadInvoiceOptions(std::string_view options, std::string_view menuChoice);

// The option text for the next copy of the run: position 12 becomes the next
// copy number (the text is padded with blanks to reach it).
std::string OptionsForCopy(std::string options, int copyNumber);

}  // namespace pb
