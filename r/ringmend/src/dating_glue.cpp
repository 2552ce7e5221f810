// Dating against a master: the report's numbers as the columns of tables.
#include <cpp11.hpp>
#include <optional>
#include <string>
#include <vector>

#include "glue.h"
#include "unfused.h"

using namespace cpp11::literals;

namespace {

template <typename T>
double real_or_na(const std::optional<T>& value) {
  return value ? static_cast<double>(*value) : NA_REAL;
}

template <typename T>
int whole_or_na(const std::optional<T>& value) {
  return value ? static_cast<int>(*value) : NA_INTEGER;
}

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

cpp11::writable::list mends_of(const std::vector<ringmend::MendRow>& rows) {
  cpp11::writable::strings id, mend;
  cpp11::writable::integers year, look_first, look_last, shift;
  cpp11::writable::doubles t_before, t_after;
  for (const ringmend::MendRow& m : rows) {
    id.push_back(glue::native(m.id));
    mend.push_back(std::string(dating::mend_word(m.mend.kind)));
    year.push_back(m.mend.year);
    look_first.push_back(m.look_first);
    look_last.push_back(m.look_last);
    t_before.push_back(m.t_before);
    t_after.push_back(m.t_after);
    shift.push_back(m.shift);
  }
  return cpp11::writable::list({"id"_nm = id, "mend"_nm = mend, "year"_nm = year, "look_first"_nm = look_first,
                                "look_last"_nm = look_last, "t_before"_nm = t_before, "t_after"_nm = t_after,
                                "shift"_nm = shift});
}

cpp11::writable::list summary_of(const ringmend::FileSummary& s) {
  cpp11::writable::strings id;
  cpp11::writable::doubles inter, sensitivity, ac1, width;
  cpp11::writable::integers ar_order, zero_rings;
  for (const ringmend::SeriesFigures& f : s.series) {
    id.push_back(glue::native(f.id));
    inter.push_back(real_or_na(f.intercorrelation));
    ar_order.push_back(whole_or_na(f.ar_order));
    sensitivity.push_back(real_or_na(f.mean_sensitivity));
    ac1.push_back(real_or_na(f.first_order_autocorrelation));
    width.push_back(real_or_na(f.mean_width));
    zero_rings.push_back(whole_or_na(f.zero_rings));
  }
  const cpp11::writable::list series({"id"_nm = id, "intercorrelation"_nm = inter, "ar_order"_nm = ar_order,
                                      "mean_sensitivity"_nm = sensitivity, "ac1"_nm = ac1, "mean_width"_nm = width,
                                      "zero_rings"_nm = zero_rings});
  return cpp11::writable::list({"series"_nm = series, "intercorrelation"_nm = real_or_na(s.intercorrelation),
                                "series_correlated"_nm = s.series_correlated,
                                "segments_checked"_nm = s.segments_checked, "segments_flagged"_nm = s.segments_flagged,
                                "width_depth_first_year"_nm = s.width_depth_first_year,
                                "width_depth"_nm =
                                    cpp11::writable::integers(s.width_depth.begin(), s.width_depth.end()),
                                "depth_first_year"_nm = s.depth_first_year,
                                "depth"_nm = cpp11::writable::integers(s.depth.begin(), s.depth.end())});
}

// The settings given, NA for the program's own.
ringmend::DatingSettings settings_of(cpp11::list given) {
  ringmend::DatingSettings settings;
  const auto set = [&](const char* name, auto& field) {
    const double value = cpp11::as_cpp<double>(given[name]);
    if (!ISNAN(value)) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  };
  set("min_overlap", settings.placement.min_overlap);
  set("min_t", settings.placement.min_t);
  set("min_margin", settings.placement.min_margin);
  set("min_z", settings.placement.min_z);
  set("min_gain", settings.min_gain);
  settings.placement.latest_year = cpp11::as_cpp<int>(given["latest_year"]);
  settings.summary = cpp11::as_cpp<bool>(given["summary"]);
  return settings;
}

}  // namespace

// The program's settings of dating, as the R arguments name them.
[[cpp11::register]] cpp11::list rm_dating_defaults() {
  const ringmend::DatingSettings d;
  return cpp11::writable::list({"min_overlap"_nm = d.placement.min_overlap, "min_t"_nm = d.placement.min_t,
                                "min_margin"_nm = d.placement.min_margin, "min_z"_nm = d.placement.min_z,
                                "min_gain"_nm = d.min_gain});
}

// The series of `set` dated against the master made of `master`.
[[cpp11::register]] cpp11::list rm_date(cpp11::list set, int kind, cpp11::list master, int master_kind,
                                        std::string master_name, cpp11::list settings) {
  const ringmend::DatingSettings s = settings_of(settings);
  const ringmend::MasterBuild built = ringmend::build_master(glue::series_of(master, glue::kind_of(master_kind)),
                                                             glue::kind_of(master_kind), master_name,
                                                             s.placement.min_overlap);
  if (!built.master) return cpp11::writable::list({"problem"_nm = glue::native(built.why)});
  const ringmend::Kind series_kind = glue::kind_of(kind);
  const ringmend::Dating d = ringmend::date_series(glue::series_of(set, series_kind), series_kind, *built.master, s);
  cpp11::writable::list out({"problem"_nm = glue::native(""), "placements"_nm = placements_of(d.placements),
                             "segments"_nm = segments_of(d.segments), "mends"_nm = mends_of(d.mends)});
  if (d.summary) out.push_back({"summary"_nm = summary_of(*d.summary)});
  return out;
}
