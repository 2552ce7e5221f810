// The figures of the summary of a collection, each with its name and what
// it is: the report's summary block and FILE_summary.tsv are both made of
// them, so that the two say the same.
#include <algorithm>
#include <string>
#include <vector>

#include "dating/expressed_signal.h"
#include "dating/rbar.h"
#include "dating/residual_outliers.h"
#include "dating/spline.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

using Figures = std::vector<SummaryFigure>;

std::string count(int64_t n) { return whole(n); }

// The mean and the sample standard deviation of a spread, as two figures.
void add_spread(Figures& out, const std::string& name, const dating::Spread& spread, const std::string& of) {
  out.push_back({name, three_decimals(spread.mean), "the mean over the series of " + of});
  out.push_back({name + " sd", three_decimals(spread.sd), "its standard deviation over the series (n - 1)"});
}

void size_figures(Figures& out, const CollectionCheck& c) {
  const dating::CollectionSummary& s = c.summary;
  // Without a ring there is no earliest or latest year, so this condition goes to where() along
  // with each of them.
  const bool rings = s.rings > 0;
  out.push_back({"series", count(s.series),
                 "series of the file read as meant (a series with tabs between its values or a line year out of "
                 "sequence is left out)"});
  out.push_back({"rings", count(s.rings),
                 "their rings; a negative value inside a series (an archive's mark of an absent ring) is a ring "
                 "of width 0, one at either end is left out"});
  out.push_back({"first year", whole(where<int64_t>(rings, s.first_year)), "of the earliest ring"});
  out.push_back({"last year", whole(where<int64_t>(rings, s.last_year)), "of the latest ring"});
  out.push_back({"mean length", two_decimals(where(s.series > 0, s.mean_length)), "rings a series"});
  add_spread(out, "mean width", c.mean_width,
             "each series' mean width, in millimetres (its values in hundredths of a millimetre when its end "
             "marker is 999, in thousandths when -9999)");
}

// Gives two measures side by side. The first uses the correlation of the settings and either the
// file's own master or the one given, and its wording follows both choices. The second is
// described as Spearman's rho whatever the settings say.
void intercorrelation_figures(Figures& out, const DatingContext& c) {
  const CollectionCheck& check = *c.collection;
  const std::string r = std::string(correlation_words(c.settings.correlation));
  const std::string with = check.own_master ? "the master of all the other series, over the years they share"
                                            : "the master " + one_line(c.master.name) + " at its years in the file";
  add_spread(out, "intercorrelation", check.summary.intercorrelation_spread,
             r + " between each series' residuals (detrended, indexed and prewhitened as for dating) and " + with);
  // Taken from the same spread as the mean above, so it tells how many values that mean rests on,
  // which need not be the number of series.
  out.push_back(
      {"intercorrelation series", count(check.summary.intercorrelation_spread.count), "the series with that r"});
  add_spread(out, "intercorrelation as dplR gives it", check.summary.dplr_intercorrelation_spread,
             "Spearman's rho between each series and the master of the others as dplR's interseries.cor and "
             "rwl.report give it: widths over the series' own mean; prewhitened by the AR model, fitted by "
             "Yule-Walker, of the order from 0 to min(n - 1, floor(10 log10 n)) that AIC chooses, plus the mean; "
             "the master year by year the one-step biweight mean");
}

void series_figures(Figures& out, const dating::CollectionSummary& s) {
  // Widths of 100 and then 50 differ by 50 around a mean of 75, which adds 0.667 to the mean over
  // the years.
  add_spread(out, "mean sensitivity", s.mean_sensitivity,
             "each series' mean sensitivity (dplR's sens1, not sens2): the mean over its years of |x(t) - x(t-1)| "
             "/ ((x(t) + x(t-1)) / 2) of its widths x");
  // The upper sum has one term fewer than the lower, so even a steady rise stays well under 1:
  // widths 1, 2, 3, 4 give 1.25 / 5 = 0.25.
  add_spread(out, "first-order autocorrelation", s.first_order_autocorrelation,
             "each series' first-order autocorrelation of its widths: sum (x(t) - m)(x(t+1) - m) / sum (x(t) - "
             "m)^2, m their mean");
}

void signal_figures(Figures& out, const DatingContext& c) {
  const dating::CollectionSummary& s = c.collection->summary;
  // The wavelength, the least overlap and the name of the correlation are put into the definition
  // from the values themselves, so the words follow when those change. The cast drops any fraction
  // of the wavelength.
  const std::string spline = std::to_string(static_cast<int>(dating::kStandardWavelength));
  out.push_back({"rbar", three_decimals(s.rbar.value),
                 "the mean " + std::string(correlation_words(c.settings.correlation)) +
                     " over every pair of series with at least " + std::to_string(dating::kRbarLeastOverlap) +
                     " years in common, of the series' indices (widths over their " + spline +
                     "-year spline, before prewhitening), as dplR's rwi.stats gives rbar.tot"});
  out.push_back({"rbar pairs", count(s.rbar.pairs), "the pairs of series that rbar is the mean of"});
  // With rbar 0.4, ten series give 4 / 4.6 = 0.870 and eight give 3.2 / 3.8 = 0.842, so the loss
  // of two series can carry a year below 0.85.
  out.push_back({"EPS", three_decimals(s.signal.eps),
                 "the expressed population signal n rbar / (1 + (n - 1) rbar), n the mean depth with a width"});
  out.push_back({"mean depth with a width", two_decimals(where(!s.with_width.series.empty(), s.signal.mean_depth)),
                 "the mean number of series with a width a year, from the first year to the last"});
  const std::vector<int32_t>& depth = s.with_width.series;
  // On an empty range max_element returns the end, which must not be dereferenced, hence the test
  // first.
  out.push_back({"most depth with a width", count(depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end())),
                 "the most series with a width in one year"});
  int64_t below = 0;
  // Both ends of a run belong to it, so 1003 to 1040 counts 38 years. The braces widen the last
  // year first, so that the subtraction is made in 64 bits.
  for (const dating::YearRun& run : s.signal.below) below += int64_t{run.last_year} - run.first_year + 1;
  out.push_back({"years with EPS below 0.85", count(below),
                 "the years whose EPS with that year's number of series with a width is below 0.85"});
}

void ring_figures(Figures& out, const dating::CollectionSummary& s) {
  std::vector<size_t> with_zero;
  for (const dating::ZeroRingRun& run : s.zero_rings.runs) with_zero.push_back(run.series);
  // std::unique drops only neighbouring duplicates, so the count is right only while the runs come
  // grouped by series. Runs of series 0, 0, 2, 2, 2 leave 0 and 2, which is two series.
  with_zero.erase(std::unique(with_zero.begin(), with_zero.end()), with_zero.end());
  out.push_back({"rings of 0", count(s.zero_rings.rings), "rings of width 0, the archives' mark of an absent ring"});
  out.push_back({"series with rings of 0", count(static_cast<int64_t>(with_zero.size())), "series with one or more"});
  // Three absent rings in successive years of one series are three rings of 0 but a single run.
  out.push_back({"runs of rings of 0", count(static_cast<int64_t>(s.zero_rings.runs.size())),
                 "runs of years with a ring of 0 in one series"});
  out.push_back({"outliers", count(static_cast<int64_t>(s.outliers.size())),
                 "years where a series' prewhitened residual lies more than 3 standard deviations (the series' "
                 "own, n - 1) from the mean of its residuals"});
}

void master_figures(Figures& out, const DatingContext& c) {
  const dating::MasterStatistics& m = c.collection->summary.master;
  // Decides whether the master's years, sensitivity, autocorrelation and mean depth have a
  // meaning. The counts are given without it, since 0 is a true answer for them.
  const bool years = m.years_with_values > 0;
  const std::string which = c.collection->own_master ? "of the master of all the series"
                                                     : "of the master " + one_line(c.master.name);
  int32_t most = 0;
  double sum = 0.0;
  // The comma makes both updates the body of the loop. Depths of 2, 4 and 3 give a most of 4 and a
  // sum of 9, so a mean of 3.
  for (const int32_t n : m.depth.series) most = std::max(most, n), sum += n;
  out.push_back({"master first year", whole(where<int64_t>(years, m.first_year)), "the first year " + which});
  out.push_back({"master last year", whole(where<int64_t>(years, m.last_year)), "the last year " + which});
  out.push_back({"master years", count(m.years_with_values), "the years with a value " + which});
  // Only a master that was given can be a chronology file. The figures come from the same fields
  // of m either way; this chooses only the words that define them.
  const bool chronology = !c.collection->own_master && c.master.kind == decadal::SeriesKind::chronology;
  out.push_back({"master mean sensitivity", three_decimals(where(years, m.mean_sensitivity)),
                 chronology ? "sens1 of the chronology's index as it stands"
                            : "sens1 of its chronology of indices (year by year the biweight mean of the series' "
                              "indices, before prewhitening), over the pairs of years that both have a value"});
  out.push_back({"master first-order autocorrelation", three_decimals(where(years, m.first_order_autocorrelation)),
                 chronology ? "of the chronology's index as it stands"
                            : "of the same chronology, over the pairs of years that both have a value"});
  // The test for an empty depth avoids dividing by zero; whether the mean is shown as a figure is
  // decided apart from it, by years.
  const double mean = m.depth.series.empty() ? 0.0 : sum / static_cast<double>(m.depth.series.size());
  out.push_back({"master mean depth", two_decimals(where(years, mean)),
                 "the mean number of series in the master a year, after prewhitening (a series' first years, as "
                 "many as its AR order, have no residual, and a series without variation none)"});
  out.push_back({"master most depth", count(most), "the most series in the master in one year"});
}

}  // namespace

// The test for a null collection must stay ahead of the calls, as the helpers dereference it
// unchecked. The order of the calls is the order of the figures wherever they are listed, and a
// file without a collection gets an empty list.
std::vector<SummaryFigure> summary_figures(const DatingContext& c) {
  Figures out;
  if (c.collection == nullptr) return out;
  size_figures(out, *c.collection);
  intercorrelation_figures(out, c);
  series_figures(out, c.collection->summary);
  signal_figures(out, c);
  ring_figures(out, c.collection->summary);
  master_figures(out, c);
  return out;
}

}  // namespace driver
