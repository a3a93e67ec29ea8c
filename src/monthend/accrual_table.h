// AccrualTable: the accruals of one job, one entry per ledger account, before
// they are merged into the journal files.
//
// 500 slots numbered 0 to 499; slot 0 is never used, entries fill slots 1 to
// 499 in the order in which their accounts first occur. Through their links
// the entries also form a list in account order (text order), and a lookup
// starts from the entry touched last, so the many postings of one charge kind
// to the same pair of accounts find their entries at once. Amounts are
// decimal texts of 13 characters (2 decimals, left-aligned), summed only with
// CalculateDecimalString.
//
// Add reports when the table has become full (499 entries); the caller then
// merges it at once. Merge hands every entry to the poster in slot order and
// leaves the table empty.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pb {

inline constexpr int kAccrualSlots = 500;
inline constexpr size_t kAccrualAccountWidth = 7;
inline constexpr size_t kAccrualAmountWidth = 13;

// An account text of kAccrualAccountWidth characters as a number that
// orders as the text does.
constexpr uint64_t AccountOrder(std::string_view account) {
  uint64_t v = 0;
  for (size_t i = 0; i < kAccrualAccountWidth; ++i) {
    v = v << 8 | static_cast<unsigned char>(i < account.size() ? account[i] : ' ');
  }
  return v;
}

struct AccrualEntry {
  std::string account = std::string(kAccrualAccountWidth, ' ');
  uint64_t order = AccountOrder("");  // of the account
  std::string amount = std::string(kAccrualAmountWidth, ' ');
  int16_t nextEntry = 0;      // slot of the next higher account, 0 = none
  int16_t previousEntry = 0;  // slot of the next lower account, 0 = none
};

class AccrualTable {
 public:
  AccrualTable() = default;

  // Adds the amount to the account's entry, making the entry when the account
  // has none. True when the table is now full and must be merged.
  bool Add(std::string_view account, std::string_view amount);

  // Every entry in use, in slot order, to `post` (account, amount); then the
  // table is empty again.
  void Merge(const std::function<void(const std::string&, const std::string&)>& post);

  void Reset();

  const AccrualEntry& entry(int slot) const { return entries_.at(static_cast<size_t>(slot)); }
  int nextFreeSlot() const { return nextFree_; }
  int currentSlot() const { return current_; }
  // The accounts in the order of the links, lowest first.
  std::string AccountsInOrder() const;

 private:
  void Link(int slot, int lower, int higher);

  std::array<AccrualEntry, kAccrualSlots> entries_;
  int current_ = 1;
  int previous_ = 1;
  int nextFree_ = 1;
};

// An account or amount text fitted to its width: cut, or padded with blanks.
std::string Fitted(std::string_view text, size_t width);

}  // namespace pb
