#include "ringmend/present_year.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ringmend {
namespace {

int32_t utc_year(std::chrono::sys_seconds at) {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(at)};
  return static_cast<int32_t>(static_cast<int>(day.year()));
}

}  // namespace

std::optional<int32_t> year_of_epoch(std::string_view seconds) {
  // The last second of the year 9999: no later year fits a decadal file.
  constexpr int64_t kLatestSeconds = 253'402'300'799;
  int64_t value = 0;
  const char* end = seconds.data() + seconds.size();
  const auto [stop, error] = std::from_chars(seconds.data(), end, value);
  if (seconds.empty() || error != std::errc{} || stop != end || seconds.front() == '-' || value > kLatestSeconds) {
    return std::nullopt;
  }
  return utc_year(std::chrono::sys_seconds{std::chrono::seconds{value}});
}

// SOURCE_DATE_EPOCH when it is set to whole seconds of a year a decadal
// file can hold, else the clock.
std::chrono::sys_seconds present_moment() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    if (year_of_epoch(epoch)) return std::chrono::sys_seconds{std::chrono::seconds{std::strtoll(epoch, nullptr, 10)}};
  }
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

int32_t present_year() { return utc_year(present_moment()); }

std::string present_date() {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(present_moment())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

}  // namespace ringmend
