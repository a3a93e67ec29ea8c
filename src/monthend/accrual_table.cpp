// The accrual table's ordered insertion and its merge.
//
// The search walks the links from the entry touched last towards the account
// until it finds it or the two neighbours between which it belongs (or an end
// of the list), so the list stays in account order whatever the order in
// which accounts arrive.
#include "monthend/accrual_table.h"

#include <algorithm>

#include "frame/decimal_text.h"

namespace pb {

std::string Fitted(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

void AccrualTable::Reset() {
  // Slots past the next free one were never touched since the last reset.
  const AccrualEntry blank;
  const int used = std::min(nextFree_, kAccrualSlots - 1);
  for (int slot = 0; slot <= used; ++slot) entries_[static_cast<size_t>(slot)] = blank;
  current_ = previous_ = nextFree_ = 1;
}

void AccrualTable::Link(int slot, int lower, int higher) {
  AccrualEntry& e = entries_[static_cast<size_t>(slot)];
  e.previousEntry = static_cast<int16_t>(lower);
  e.nextEntry = static_cast<int16_t>(higher);
  if (lower != 0) entries_[static_cast<size_t>(lower)].nextEntry = static_cast<int16_t>(slot);
  if (higher != 0) entries_[static_cast<size_t>(higher)].previousEntry = static_cast<int16_t>(slot);
}

bool AccrualTable::Add(std::string_view accountText, std::string_view amount) {
  const std::string account = Fitted(accountText, kAccrualAccountWidth);
  const uint64_t order = AccountOrder(account);
  int lower = 0;
  int higher = 0;
  if (nextFree_ > 1) {
    int at = current_;
    int visited = at;
    for (;;) {
      AccrualEntry& e = entries_[static_cast<size_t>(at)];
      if (e.order == order) {
        e.amount = Fitted(CalculateDecimalString(amount, e.amount, DecimalOperation::kAdd, 2),
                          kAccrualAmountWidth);
        previous_ = visited;
        current_ = at;
        return false;
      }
      // The neighbour's account decides where to stop, not the slot visited before: that slot,
      // kept from the last call, need not be a neighbour, and stopping at it breaks the order.
      if (e.order < order) {
        const int next = e.nextEntry;
        if (next == 0 || entries_[static_cast<size_t>(next)].order > order) {
          lower = at;
          higher = next;
          break;
        }
        visited = at;
        at = next;
      } else {
        const int before = e.previousEntry;
        if (before == 0 || entries_[static_cast<size_t>(before)].order < order) {
          lower = before;
          higher = at;
          break;
        }
        visited = at;
        at = before;
      }
    }
    previous_ = at;
  }
  const int slot = nextFree_;
  AccrualEntry& added = entries_[static_cast<size_t>(slot)];
  added.account = account;
  added.order = order;
  added.amount = Fitted(amount, kAccrualAmountWidth);
  if (slot != 1) Link(slot, lower, higher);
  current_ = slot;
  ++nextFree_;
  return nextFree_ >= kAccrualSlots;
}

void AccrualTable::Merge(const std::function<void(const std::string&, const std::string&)>& post) {
  const int last = nextFree_ < kAccrualSlots ? nextFree_ : kAccrualSlots - 1;
  const uint64_t blankOrder = AccountOrder("");
  for (int slot = 1; slot <= last; ++slot) {
    const AccrualEntry& e = entries_[static_cast<size_t>(slot)];
    if (e.order > blankOrder) post(e.account, e.amount);
  }
  Reset();
}

std::string AccrualTable::AccountsInOrder() const {
  if (nextFree_ == 1) return "";
  int at = current_;
  while (entries_[static_cast<size_t>(at)].previousEntry != 0) {
    at = entries_[static_cast<size_t>(at)].previousEntry;
  }
  std::string out;
  for (; at != 0; at = entries_[static_cast<size_t>(at)].nextEntry) {
    if (!out.empty()) out += ' ';
    out += entries_[static_cast<size_t>(at)].account;
  }
  return out;
}

}  // namespace pb
