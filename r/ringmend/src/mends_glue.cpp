// The mends proposed and the errors said near an end, with where to look.
#include <cpp11.hpp>
#include <string>
#include <vector>

#include "dating_tables.h"
#include "unfused.h"

using namespace cpp11::literals;

namespace glue {

namespace {

// The columns of the lists of where to look, a row a year.
struct LookColumns {
  // The ten vectors are parallel: add pushes one value onto each for every look, so index i is the
  // same row in all of them. A new column needs its push in add and its entry in looks_of.
  cpp11::writable::strings id, end;
  cpp11::writable::integers series, mend_year, rank, year;
  cpp11::writable::doubles t, master, earlier_ring, later_ring;

  // The list of a mend of `mend_year`, or of an error near `end`, of the
  // series `of` of placements' row `row`.
  void add(const std::string& of, size_t row, int at, cpp11::r_string near,
           const std::vector<dating::LookYear>& looks) {
    // The rank counts within one call, following the order of `looks`, and starts over for the
    // next mend or error: three looks give 1, 2, 3. An empty `looks` adds no row.
    int k = 0;
    for (const dating::LookYear& l : looks) {
      id.push_back(native(of));
      series.push_back(row_number(row));
      mend_year.push_back(at);
      end.push_back(near);
      rank.push_back(++k);
      year.push_back(l.year);
      t.push_back(l.t);
      master.push_back(l.master);
      earlier_ring.push_back(l.earlier_ring);
      later_ring.push_back(l.later_ring);
    }
  }
};

}  // namespace

// Builds one row per mend, in the order given. Each pass must push once onto every column, since
// the rows are matched only by position once the list reaches R.
cpp11::writable::list mends_of(const std::vector<ringmend::MendRow>& rows) {
  cpp11::writable::strings id, mend, not_in_table;
  cpp11::writable::integers series, year, look_first, look_last, shift;
  cpp11::writable::doubles t_before, t_after;
  cpp11::writable::logicals in_table;
  for (const ringmend::MendRow& m : rows) {
    id.push_back(native(m.id));
    series.push_back(row_number(m.series));
    mend.push_back(std::string(dating::mend_word(m.mend.kind)));
    year.push_back(m.mend.year);
    look_first.push_back(m.look_first);
    look_last.push_back(m.look_last);
    t_before.push_back(m.t_before);
    t_after.push_back(m.t_after);
    shift.push_back(m.shift);
    // Both columns come from the one field, so they cannot disagree: a mend with nothing in
    // not_in_table gives TRUE and NA, one with a text there gives FALSE and that text.
    in_table.push_back(!m.not_in_table);
    not_in_table.push_back(m.not_in_table ? native(*m.not_in_table) : cpp11::r_string(NA_STRING));
  }
  return cpp11::writable::list({"id"_nm = id, "series"_nm = series, "mend"_nm = mend, "year"_nm = year,
                                "look_first"_nm = look_first, "look_last"_nm = look_last, "t_before"_nm = t_before,
                                "t_after"_nm = t_after, "shift"_nm = shift, "in_table"_nm = in_table,
                                "not_in_table"_nm = not_in_table});
}

// Puts two kinds of rows into one list, those of the mends first and those of the end errors after
// them. A reader tells them apart by which of `mend_year` and `end` is NA.
cpp11::writable::list looks_of(const std::vector<ringmend::MendRow>& mends,
                               const std::vector<ringmend::EndErrorRow>& ends) {
  LookColumns c;
  for (const ringmend::MendRow& m : mends) c.add(m.id, m.series, m.mend.year, cpp11::r_string(NA_STRING), m.looks);
  for (const ringmend::EndErrorRow& e : ends) {
    // An end error has no mend year, so NA_INTEGER fills that column and the word for the end
    // takes the place that is NA for a mend.
    c.add(e.id, e.series, NA_INTEGER, cpp11::r_string(std::string(ringmend::series_end_word(e.end))), e.looks);
  }
  return cpp11::writable::list({"id"_nm = c.id, "series"_nm = c.series, "mend_year"_nm = c.mend_year, "end"_nm = c.end,
                                "rank"_nm = c.rank, "year"_nm = c.year, "t"_nm = c.t, "master"_nm = c.master,
                                "earlier_ring"_nm = c.earlier_ring, "later_ring"_nm = c.later_ring});
}

// Flattens the nested lists: a mend with three entries in flagged_apart gives three rows that
// repeat its id, series and mend year, and a mend with none gives no row.
cpp11::writable::list flagged_apart_of(const std::vector<ringmend::MendRow>& rows) {
  cpp11::writable::strings id;
  cpp11::writable::integers series, mend_year, from, to, best_lag;
  for (const ringmend::MendRow& m : rows) {
    for (const ringmend::FlaggedApart& g : m.flagged_apart) {
      id.push_back(native(m.id));
      series.push_back(row_number(m.series));
      mend_year.push_back(m.mend.year);
      from.push_back(g.from);
      to.push_back(g.to);
      best_lag.push_back(g.best_lag);
    }
  }
  return cpp11::writable::list({"id"_nm = id, "series"_nm = series, "mend_year"_nm = mend_year, "from"_nm = from,
                                "to"_nm = to, "best_lag"_nm = best_lag});
}

cpp11::writable::list end_errors_of(const std::vector<ringmend::EndErrorRow>& rows) {
  cpp11::writable::strings id, end, sits;
  cpp11::writable::integers series, rings, look_first, look_last;
  for (const ringmend::EndErrorRow& e : rows) {
    id.push_back(native(e.id));
    series.push_back(row_number(e.series));
    end.push_back(std::string(ringmend::series_end_word(e.end)));
    rings.push_back(e.rings);
    // The sign of `late` is turned into a word and the number itself is not passed on: 2 gives
    // "late", -1 gives "early".
    sits.push_back(e.late > 0 ? "late" : "early");
    look_first.push_back(e.look_first);
    look_last.push_back(e.look_last);
  }
  return cpp11::writable::list({"id"_nm = id, "series"_nm = series, "end"_nm = end, "rings"_nm = rings,
                                "sits"_nm = sits, "look_first"_nm = look_first, "look_last"_nm = look_last});
}

}  // namespace glue
