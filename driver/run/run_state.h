#pragma once
// What one file's run changes while it reads its series: the way each series
// gets its new years, with what that keeps as it goes (the year typed last;
// the years table notes the series it was asked for), and the table of
// mends, which notes the series it met. The settings beside it stay as the
// front decided them (run_settings.h).

#include "driver/run/new_years.h"
#include "driver/tables/mends_table.h"

namespace driver {

struct RunState {
  NewYears new_years;
  // Mends applied to every series the table names, before its new years;
  // none without a table.
  MendsTable* mends = nullptr;
};

}  // namespace driver
