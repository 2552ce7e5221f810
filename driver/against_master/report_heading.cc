// The heading of the dating report: the files, the master, the method and
// the settings.
#include <algorithm>
#include <string>

#include "dating/autoregression.h"
#include "dating/mend_ends.h"
#include "dating/mend_settings.h"
#include "dating/spline.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "driver/version.h"

namespace driver {

namespace {

// Gives the years the master spans and, apart from them, how many hold values, since a span may
// have gaps.
std::string master_line(const MasterSummary& m) {
  std::string line = "Master: " + one_line(m.name) + ", ";
  if (m.kind == decadal::SeriesKind::chronology) {
    line += "the chronology " + one_line(m.chronology);
    if (m.series > 1) line += " (the first of " + std::to_string(m.series) + " series in the file)";
  } else {
    // The count in the file less the three kinds left out: of 30 series with 2 flat, 1 out of
    // sequence and 1 with tabs, 26 are in the master. This holds only while each series is counted
    // under one kind at most; one counted under two would be taken off twice.
    const int32_t in_master = m.series - m.flat_series - m.out_of_sequence - m.tabs;
    line += "the biweight mean of " + std::to_string(in_master) + " measurement series";
    if (m.flat_series > 0) line += " (" + std::to_string(m.flat_series) + " more without variation left out)";
    if (m.out_of_sequence > 0) {
      line += " (" + std::to_string(m.out_of_sequence) + " more whose line years are out of sequence left out)";
    }
    if (m.tabs > 0) line += " (" + std::to_string(m.tabs) + " more with tabs between their values left out)";
  }
  line += ", " + whole(m.first_year) + " to " + whole(m.last_year);
  return line + ", " + std::to_string(m.years_with_values) + " years with values\n";
}

// The wavelength and the highest order come from the constants of the dating code, so the text
// follows them when they change. The cast drops any fraction of the wavelength.
std::string method_lines(const MasterSummary& m, bool left_out) {
  const std::string spline = std::to_string(static_cast<int>(dating::kStandardWavelength));
  const std::string orders = "0 to " + std::to_string(dating::kMaxOrder);
  std::string text = "Every series, of the master and of the file, is detrended by a " + spline +
                     "-year spline, indexed (value over curve) and\n";
  text += "prewhitened (an autoregressive model by Yule-Walker, of the order from " + orders + " that AIC chooses).\n";
  // Said only when some series was in fact left out, and never of a chronology, which has no
  // member series to leave out.
  if (m.kind == decadal::SeriesKind::measurement && left_out) {
    text += "The series' namesake is left out of the master: each series meets the master of the others.\n";
  }
  return text;
}

// What r is, and the master's mean when it is one of series.
std::string definition_lines(const DatingContext& c) {
  std::string text = c.settings.correlation == dating::Correlation::spearman
                         ? "Every r is Spearman's rho, Pearson's r of the ranks (equal values at their mean rank)"
                         : "Every r is Pearson's r";
  // For example, r 0.6 over 50 years gives t = 0.6 x 6.93 / 0.8, about 5.20.
  text += ", and t = r sqrt(n - 2) / sqrt(1 - r^2) over n years.\n";
  if (c.master.kind == decadal::SeriesKind::measurement) {
    // With M 1.0 and S 0.1, a value of 1.45 has u 0.5 and weight 0.5625, while one of 1.9 or more
    // has no weight at all.
    text +=
        "The biweight mean is Tukey's (weights (1 - u^2)^2 within |u| < 1, u = (x - M) / (9 S), S the median\n"
        "absolute deviation from the median), its centre M taken again until it settles; a one-step robust\n"
        "mean, as dplR's, takes it once from the median.\n";
  }
  if (c.check == nullptr) return text;
  return text +
         "Widths are in millimetres, each series' unit from its end marker (999: hundredths, -9999:\n"
         "thousandths). Mean sensitivity is sens1, the mean of |x(t) - x(t-1)| / ((x(t) + x(t-1)) / 2) over a\n"
         "series' widths x. The sample depth is given both ways: the series with a width in a year, and the\n"
         "series in the master, after prewhitening.\n";
}

// The settings given otherwise than by default, which the settings line adds.
std::string changed_settings(const DatingContext& c) {
  // The defaults are read from a fresh SegmentSettings, not written out again here, so a changed
  // default needs no change in this function. Comparing p exactly is enough: a value nobody set is
  // the very same number.
  const dating::SegmentSettings usual;
  const dating::SegmentSettings& s = c.segments;
  std::string text;
  if (c.settings.correlation != dating::Correlation::pearson) {
    text += ", --correlation " + std::string(dating::correlation_name(c.settings.correlation));
  }
  if (s.p != usual.p) text += ", --flag-p " + short_number(s.p);
  if (s.length != usual.length) text += ", --segment-length " + std::to_string(s.length);
  if (s.step != usual.step) text += ", --segment-step " + std::to_string(s.step);
  return text;
}

// Each limit is made into text once and used both in the option and in the sentence that explains
// it, so the two cannot differ. The overlap is what least_overlap works out from the settings,
// which is the limit to show.
std::string settings_lines(const DatingContext& c) {
  const dating::DatingSettings& s = c.settings;
  const double min_gain = c.min_gain;
  const std::string overlap = std::to_string(dating::least_overlap(s));
  const std::string t = two_decimals(s.min_t);
  const std::string margin = two_decimals(s.min_margin);
  const std::string z = two_decimals(s.min_z);
  return "Settings: --min-overlap " + overlap + ", --min-t " + t + ", --min-margin " + margin + ", --min-z " + z +
         ", --min-gain " + two_decimals(min_gain) + changed_settings(c) + "\nDated: at least " + overlap +
         " years in common with the master, t at least " + t + " and z at least " + z +
         " at the best position,\nand no other position within " + margin +
         " of its t. A ring missing or false is proposed when mending the series\nraises its t by " +
         two_decimals(min_gain) + " and the mended series dates with its outer end where it fits.\n";
}

// The rules of a mend near an end and of a whole shift, with the limit and the choice.
std::string mending_rules(const DatingContext& c) {
  // Taken from a MendSettings made by default, as the context carries only the least gain of the
  // mend settings; the sentence is true of a search that used the same default.
  const std::string part = std::to_string(dating::MendSettings{}.min_part);
  const std::string segment = std::to_string(dating::kShortSegment);
  std::string text = "A mend with fewer than " + part +
                     " rings between it and an end of the series is proposed only where " + segment +
                     "-year\nsegments there confirm it; otherwise the error is said, with where to look. A segment "
                     "flagged at lag\n-1 or +1 refuses only a mend within " +
                     std::to_string(dating::kFlagReach) + " years of it; one farther off is said beside the mend.\n";
  // The search places each year of a mend by sums of its pairs, which ranks do not keep.
  if (c.settings.correlation != dating::Correlation::pearson) {
    text += "Mends are searched, and their t before and after given, by Pearson's r whatever the correlation.\n";
  }
  // One of the two sentences is always written, so the report says which rule on moving a whole
  // series was in force even when no series was moved.
  return text + (c.outer_year_known ? "The last year of every series is known (--outer-year-known): a series whose "
                                      "segments disagree\nkeeps its own years, never moved whole.\n"
                                    : "The series float (--floating): a series dated elsewhere is moved whole, its "
                                      "segments disagreeing or not.\n");
}

}  // namespace

// Whatever is not Spearman is called Pearson's r, here and in the definition of r above, so a
// third kind of correlation would need its own words in both places.
std::string_view correlation_words(dating::Correlation how) {
  return how == dating::Correlation::spearman ? "Spearman's rho" : "Pearson's r";
}

// Each part ends its own last line, so they are joined with nothing between them. A part with
// nothing to say gives an empty text or leaves its sentence out.
std::string heading(const DatingContext& c) {
  const bool left_out =
      std::any_of(c.series.begin(), c.series.end(), [](const dating::SeriesDating& s) { return s.left_out; });
  // Only a file checked against itself has a date to show; otherwise this is empty and the title
  // is followed directly by the blank line.
  const std::string run = c.check ? "ringmend " + std::string(kVersion) + ", run on " + c.check->date + "\n" : "";
  return "Dating of " + one_line(c.file) + " against the master " + one_line(c.master.name) + "\n" + run + "\n" +
         master_line(c.master) + method_lines(c.master, left_out) + definition_lines(c) + settings_lines(c) +
         mending_rules(c);
}

}  // namespace driver
