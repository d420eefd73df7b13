#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// A chart's point labels placed for the view it shows, and those kept for
// the views a user can go back to (an undone zoom takes its view's placing
// back instead of placing again).
namespace rafton::platform {

// Makes `current` the entry isIt finds among `kept`, or the one made()
// makes where none is kept; the entry current held goes among the kept.
template <class Entry, class IsIt, class Make>
void TakeKept(std::optional<Entry>& current, std::vector<Entry>& kept, IsIt isIt, Make made) {
  if (current) kept.push_back(std::move(*current));
  current.reset();
  const auto found = std::find_if(kept.begin(), kept.end(), isIt);
  if (found != kept.end()) {
    current = std::move(*found);
    kept.erase(found);
  } else {
    current = made();
  }
}

// Leaves among `kept` only the entries `stays` keeps, once each (by
// `same`), and none the same as `current`.
template <class Entry, class Stays, class Same>
void KeepOnly(std::vector<Entry>& kept, const Entry& current, Stays stays, Same same) {
  std::vector<Entry> stay;
  for (Entry& k : kept) {
    const bool twice = std::any_of(stay.begin(), stay.end(), [&](const Entry& o) { return same(o, k); });
    if (stays(k) && !twice && !same(k, current)) stay.push_back(std::move(k));
  }
  kept = std::move(stay);
}

}  // namespace rafton::platform
