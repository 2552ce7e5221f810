#pragma once
// How each series gets its new last year of measure, in one of four forms:
// asked on the console for each series (the dialogue's case by case), the
// same year for all, a shift of its present years, or a table by identifier.

#include <cstdint>
#include <string_view>
#include <variant>

#include "driver/tables/years_table.h"
#include "recordio/channels.h"

namespace driver {

// The question "Enter new LYOM :> " for every series. An empty answer keeps
// the year given last (0 before the first).
struct AskEachSeries {
  int32_t newlyom = 0;  // the new last year most recently entered
};

struct SameYearForAll {
  int32_t year = 0;
};

struct ShiftBy {
  int32_t years = 0;
};

// A series that the table does not name keeps its years.
struct FromTable {
  YearsTable* table = nullptr;
};

using NewYears = std::variant<AskEachSeries, SameYearForAll, ShiftBy, FromTable>;

// The new last year of the series `id`, whose last year is now
// `present_last`. Only the asking form uses the console of `channels`.
int32_t new_last_year(NewYears& how, recordio::Channels& channels, std::string_view id, int32_t present_last);

}  // namespace driver
