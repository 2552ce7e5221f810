/*
 * Finds an earlier name for the same file through two maps, one keyed by the name's text and one
 * by its file identity. Both hold places in names_ in rising order, so the front of a list is the
 * earliest. The first added name without an identity ends the use of the second map for good, and
 * find() then compares files one by one.
 */
#include "driver/plan/same_files.h"

namespace driver {

void SameFiles::add(const std::string& name) {
  const size_t place = names_.size();
  names_.push_back(name);
  by_name_[name].push_back(place);
  if (!identified_) return;
  const std::optional<std::string> identity = files_.identity(name);
  if (!identity) {
    // An index lacking one name could miss a match, so it is dropped whole and not rebuilt.
    identified_ = false;
    by_identity_.clear();
  } else if (!identity->empty()) {
    by_identity_[*identity].push_back(place);
  }
}

std::optional<size_t> SameFiles::first_but(const Places& places, std::optional<size_t> except) {
  for (const size_t place : places)
    if (place != except) return place;
  return std::nullopt;
}

std::optional<size_t> SameFiles::find(const std::string& name, std::optional<size_t> except) {
  std::optional<size_t> first;
  if (const auto same = by_name_.find(name); same != by_name_.end()) first = first_but(same->second, except);
  if (identified_) {
    const std::optional<std::string> identity = files_.identity(name);
    if (identity && !identity->empty()) {
      if (const auto same = by_identity_.find(*identity); same != by_identity_.end()) {
        const std::optional<size_t> reached = first_but(same->second, except);
        if (reached && (!first || *reached < *first)) first = reached;
      }
      return first;
    }
    if (identity) return first;  // it reaches no file
  }
  // A name before the one found so far may still reach the file, so the walk covers just the
  // places below `first`, or all of them without one.
  for (size_t place = 0; place < names_.size() && (!first || place < *first); ++place)
    if (place != except && files_.same_file(names_[place], name)) return place;
  return first;
}

}  // namespace driver
