/*
 * Works out a series' new last year by visiting the variant, with one overload for each of its
 * four forms.
 */
#include "driver/run/new_years.h"

#include "recordio/year_arithmetic.h"

namespace driver {

using namespace recordio;

namespace {

const Layout kLyomPrompt = layout(skip(1), "Enter new LYOM :> ", noadvance);

struct NewLastYear {
  Channels& channels;
  std::string_view id;
  int32_t present_last;

  int32_t operator()(AskEachSeries& ask) const {
    channels.write(kConsole, kLyomPrompt);
    // The answer is read into the variant itself, so it lasts until the next series, where an
    // empty answer keeps it.
    int32_t* targets[] = {&ask.newlyom};
    channels.read_free(kConsole, targets);
    return ask.newlyom;
  }
  int32_t operator()(const SameYearForAll& all) const { return all.year; }
  // A present last year of 1990 shifted by -5 gives 1985.
  int32_t operator()(const ShiftBy& shift) const { return wrap_add(present_last, shift.years); }
  int32_t operator()(const FromTable& from) const { return from.table->year_for(id).value_or(present_last); }
};

}  // namespace

int32_t new_last_year(NewYears& how, Channels& channels, std::string_view id, int32_t present_last) {
  return std::visit(NewLastYear{channels, id, present_last}, how);
}

}  // namespace driver
