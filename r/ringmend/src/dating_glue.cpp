// Dating against a master: the report's numbers as the columns of tables.
#include <cpp11.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "dating/critical_r.h"
#include "dating_tables.h"
#include "unfused.h"

using namespace cpp11::literals;
using glue::real_or_na;
using glue::whole_or_na;

namespace {

// Each pass of the loop pushes exactly once to every vector, so the columns stay equally long and
// row k in each of them belongs to rows[k]. A new field therefore needs three things: a vector, a
// push in the loop and a named entry in the returned list. Fields that go through real_or_na or
// whole_or_na may be empty in a row and then give NA; the others are set for every row.
cpp11::writable::list placements_of(const std::vector<ringmend::PlacementRow>& rows) {
  cpp11::writable::strings id, verdict;
  cpp11::writable::integers first, last, new_first, new_last, shift, overlap, second_first;
  cpp11::writable::doubles r_now, r, t, z, second_t;
  cpp11::writable::logicals identical, disagree, mean_curve, left_out;
  for (const ringmend::PlacementRow& p : rows) {
    id.push_back(glue::native(p.id));
    first.push_back(p.first_year);
    last.push_back(p.last_year);
    r_now.push_back(real_or_na(p.r_now));
    new_first.push_back(whole_or_na(p.new_first));
    new_last.push_back(whole_or_na(p.new_last));
    shift.push_back(whole_or_na(p.shift));
    r.push_back(real_or_na(p.r));
    t.push_back(real_or_na(p.t));
    z.push_back(real_or_na(p.z));
    overlap.push_back(whole_or_na(p.overlap));
    second_first.push_back(whole_or_na(p.second_first));
    second_t.push_back(real_or_na(p.second_t));
    verdict.push_back(p.verdict);
    identical.push_back(p.identical);
    disagree.push_back(p.segments_disagree);
    mean_curve.push_back(p.mean_curve);
    left_out.push_back(p.namesake_left_out);
  }
  return cpp11::writable::list(
      {"id"_nm = id, "first"_nm = first, "last"_nm = last, "r_now"_nm = r_now, "new_first"_nm = new_first,
       "new_last"_nm = new_last, "shift"_nm = shift, "r"_nm = r, "t"_nm = t, "z"_nm = z, "overlap"_nm = overlap,
       "second_first"_nm = second_first, "second_t"_nm = second_t, "verdict"_nm = verdict, "identical"_nm = identical,
       "segments_disagree"_nm = disagree, "mean_curve"_nm = mean_curve, "namesake_left_out"_nm = left_out});
}

// Built like placements_of, one push per column and row. Only the best lag and its correlation can
// be missing; the segment's own r, its years and both flags are taken as present.
cpp11::writable::list segments_of(const std::vector<ringmend::SegmentRow>& rows) {
  cpp11::writable::strings id, at;
  cpp11::writable::integers from, to, best_lag;
  cpp11::writable::doubles r, best_lag_r;
  cpp11::writable::logicals flag_a, flag_b;
  for (const ringmend::SegmentRow& g : rows) {
    id.push_back(glue::native(g.id));
    at.push_back(std::string(ringmend::segment_place_word(g.at)));
    from.push_back(g.from);
    to.push_back(g.to);
    r.push_back(g.r);
    flag_a.push_back(g.flag_a);
    flag_b.push_back(g.flag_b);
    best_lag.push_back(whole_or_na(g.best_lag));
    best_lag_r.push_back(real_or_na(g.best_lag_r));
  }
  return cpp11::writable::list({"id"_nm = id, "at"_nm = at, "from"_nm = from, "to"_nm = to, "r"_nm = r,
                                "flag_a"_nm = flag_a, "flag_b"_nm = flag_b, "best_lag"_nm = best_lag,
                                "best_lag_r"_nm = best_lag_r});
}

// The correlation named `word`: "pearson" or "spearman".
dating::Correlation correlation_named(const std::string& word) {
  // The words are gathered while searching, so the error lists exactly the entries of
  // kEveryCorrelation and needs no change when one is added. The separator goes before each word
  // but the first: after two misses the text reads "a" or "b", after three "a" or "b" or "c".
  std::string names;
  for (const dating::Correlation how : dating::kEveryCorrelation) {
    if (word == dating::correlation_name(how)) return how;
    names += (names.empty() ? "\"" : " or \"") + std::string(dating::correlation_name(how)) + "\"";
  }
  throw std::invalid_argument("correlation must be " + names + ", not \"" + word + "\"");
}

// A whole number of `least` or more, as a setting of the segment check takes it.
int32_t whole_setting(double value, int32_t least, const char* name) {
  // The range test is written as a negated "and" so that NaN, which fails every comparison, is
  // refused too. It must come before the cast, because converting a double outside the range of
  // int32_t is undefined. With least = 10, 9 fails the range and 30.5 fails against its floor, 30,
  // while 30 passes.
  if (!(value >= least && value <= std::numeric_limits<int32_t>::max()) || value != std::floor(value)) {
    throw std::invalid_argument(std::string(name) + " must be a whole number of " + std::to_string(least) + " or more");
  }
  return static_cast<int32_t>(value);
}

// The segment check's settings given, NA for the program's own.
void set_segments(cpp11::list given, dating::SegmentSettings& segments) {
  // ISNAN is true for R's NA as well as for NaN, so either one leaves the field of `segments` as
  // the caller set it.
  const double p = cpp11::as_cpp<double>(given["flag_p"]);
  if (!ISNAN(p)) {
    // Checked before the store, so a p outside the open range from 0 to 0.5 never reaches the
    // settings.
    if (!dating::one_tailed_p(p)) throw std::invalid_argument("flag_p must be a number above 0 and below 0.5");
    segments.p = p;
  }
  const double length = cpp11::as_cpp<double>(given["segment_length"]);
  // whole_setting throws before the assignment takes place. Length and step are each held to their
  // own least value; they are not compared with each other here.
  if (!ISNAN(length)) segments.length = whole_setting(length, dating::kLeastSegmentLength, "segment_length");
  const double step = cpp11::as_cpp<double>(given["segment_step"]);
  if (!ISNAN(step)) segments.step = whole_setting(step, dating::kLeastSegmentStep, "segment_step");
}

// The settings given, NA for the program's own.
ringmend::DatingSettings settings_of(cpp11::list given) {
  // Starts from the same default-constructed settings that rm_dating_defaults reports, so passing
  // NA and passing the reported default come to the same.
  ringmend::DatingSettings settings;
  // The field comes in as auto& so that one lambda serves fields of different types: the number
  // from R is cast to the type of the field it is stored in. With NA nothing is assigned.
  const auto set = [&](const char* name, auto& field) {
    const double value = cpp11::as_cpp<double>(given[name]);
    if (!ISNAN(value)) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  };
  set("min_overlap", settings.placement.min_overlap);
  set("min_t", settings.placement.min_t);
  set("min_margin", settings.placement.min_margin);
  set("min_z", settings.placement.min_z);
  set("min_gain", settings.min_gain);
  // A missing text is a value of its own in R and has to be compared with NA_STRING. Turned into a
  // std::string first, it would become the word "NA" and be refused by correlation_named.
  const cpp11::strings correlation(given["correlation"]);
  if (correlation[0] != NA_STRING) settings.placement.correlation = correlation_named(std::string(correlation[0]));
  set_segments(given, settings.segments);
  // These last three have no NA fallback: the caller has to give a real value for each.
  // latest_year and summary are also absent from rm_dating_defaults.
  settings.placement.latest_year = cpp11::as_cpp<int>(given["latest_year"]);
  settings.outer_year_known = cpp11::as_cpp<bool>(given["outer_year_known"]);
  settings.summary = cpp11::as_cpp<bool>(given["summary"]);
  return settings;
}

}  // namespace

// The program's settings of dating, as the R arguments name them.
[[cpp11::register]] cpp11::list rm_dating_defaults() {
  // Default construction is the single source of these numbers; a default changed in
  // DatingSettings shows here without an edit.
  const ringmend::DatingSettings d;
  return cpp11::writable::list({"min_overlap"_nm = d.placement.min_overlap, "min_t"_nm = d.placement.min_t,
                                "min_margin"_nm = d.placement.min_margin, "min_z"_nm = d.placement.min_z,
                                "min_gain"_nm = d.min_gain,
                                "correlation"_nm = std::string(dating::correlation_name(d.placement.correlation)),
                                "flag_p"_nm = d.segments.p, "segment_length"_nm = d.segments.length,
                                "segment_step"_nm = d.segments.step, "outer_year_known"_nm = d.outer_year_known});
}

// The series of `set` dated against the master made of `master`.
[[cpp11::register]] cpp11::list rm_date(cpp11::list set, int kind, cpp11::list master, int master_kind,
                                        std::string master_name, cpp11::list settings) {
  // The settings are converted first because build_master already needs the least overlap, and so
  // that a bad setting throws before any series is read.
  const ringmend::DatingSettings s = settings_of(settings);
  const ringmend::MasterBuild built = ringmend::build_master(glue::series_of(master, glue::kind_of(master_kind)),
                                                             glue::kind_of(master_kind), master_name,
                                                             s.placement.min_overlap);
  // Without a master the list holds the problem and nothing else, so a caller has to look at
  // "problem" before it asks for a table. The return also guards the dereference of built.master
  // below.
  if (!built.master) return cpp11::writable::list({"problem"_nm = glue::native(built.why)});
  const ringmend::Kind series_kind = glue::kind_of(kind);
  // The series and the master each carry their own kind, so measurements (1) can be dated against
  // a master made of chronologies (2).
  const ringmend::Dating d = ringmend::date_series(glue::series_of(set, series_kind), series_kind, *built.master, s);
  // The mends feed three tables: their rows, their places to look and their flags apart. The
  // places to look of the end errors go into the same "looks" table.
  cpp11::writable::list out({"problem"_nm = glue::native(""), "placements"_nm = placements_of(d.placements),
                             "segments"_nm = segments_of(d.segments), "mends"_nm = glue::mends_of(d.mends),
                             "looks"_nm = glue::looks_of(d.mends, d.end_errors),
                             "flagged_apart"_nm = glue::flagged_apart_of(d.mends),
                             "end_errors"_nm = glue::end_errors_of(d.end_errors)});
  // The entry is appended only when there is a summary; otherwise the name is absent from the list
  // rather than present with an empty value.
  if (d.summary) out.push_back({"summary"_nm = glue::summary_of(*d.summary, d.placements)});
  return out;
}
