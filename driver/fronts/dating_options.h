/*
 * Describes each dating option as one row of data with a small function, `take`, that stores its
 * value. The command line parser finds a row by name and calls its take with the reading, the row
 * itself and the value's text. Most of these functions pass the row and the text on to a method of
 * the reading, along with the field to fill, so the checks are shared and the row only says where
 * the result goes. Nothing is dated here: the rows only fill the dating part of the options.
 */
#pragma once
// The rows of the table of options (option_table.h) that date against a
// master: the master, the settings of a placement, of a mend and of the
// segment check, and the further files dating writes. Only the table takes
// them.

#include <string>
#include <string_view>

#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/segment_check.h"
#include "driver/fronts/option.h"
#include "driver/fronts/option_reading.h"
#include "driver/fronts/option_words.h"

namespace driver::dating_rows {

// Dating's defaults, which --help shows.
inline constexpr dating::DatingSettings kDating;
// The segment check's defaults, from which the rows below take the p, length and step that the
// help shows. Changing a default there changes the help with it.
inline constexpr dating::SegmentSettings kSegments;

using Reading = OptionReading;
using Value = std::string_view;

// The table is constexpr, so the take functions are lambdas without captures: all they work on
// comes in through their arguments. Designated initialisers must stand in the order in which
// Option declares its fields, and a field left out keeps its default. The fields filled lie in
// three places: the overlap, t, margin, z and correlation in dating().settings, the flag's p and
// the segment sizes in dating().segments, and the rest in dating() itself, min_gain among them.
// `--outer-year-known` and `--floating` are opposite answers given through the same call,
// outer_year. No lambda here reads shown_default.
inline constexpr Option kRows[] = {
    {.name = "--date-against",
     .value = "MASTER",
     .id = "dateAgainst",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .chooses = Mode::dating,
     .help = "date every series of each FILE against the master\n"
             "chronology that MASTER holds or, from measurements,\n"
             "gives; the years found go to FILE_dates.txt, a TABLE\n"
             "for --years, a ring found missing or false inside a\n"
             "series to FILE_mends.txt, MENDS for --mend, and the\n"
             "report to FILE_dating.txt",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // Of these rows only this one and `--series-plot` call once themselves. This is also
           // the only row here with .chooses; the others merely list dating among their modes.
           r.once(o);
           r.file_name(o, "a master", v, r.dating().master);
         }},
    {.name = "--master-kind",
     .choices = kKindNames,
     .id = "masterKind",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the kind of MASTER, as --kind gives that of FILE",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // When kind gives nothing for the word, master_kind keeps the value it had.
           if (const auto kind = r.kind(o, v)) r.dating().master_kind = *kind;
         }},
    {.name = "--min-overlap",
     .value = "N",
     .id = "minOverlap",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "years in common with the master, at least",
     .shown_default = kDating.min_overlap,
     .take =
         [](Reading& r, const Option& o, Value v) {
           // Over a handful of years r is large by chance, and its t means nothing.
           r.whole_number(o, v, dating::kLeastOverlap, ": over fewer years in common a high t comes by chance",
                          r.dating().settings.min_overlap);
         }},
    {.name = "--min-t",
     .value = "T",
     .id = "minT",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "t at the best position, at least",
     .shown_default = kDating.min_t,
     .take = [](Reading& r, const Option& o, Value v) { r.real(o, v, r.dating().settings.min_t); }},
    {.name = "--min-margin",
     .value = "M",
     .id = "minMargin",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "t at the best position over the second, at least",
     .shown_default = kDating.min_margin,
     .take = [](Reading& r, const Option& o, Value v) { r.real(o, v, r.dating().settings.min_margin); }},
    {.name = "--min-z",
     .value = "Z",
     .id = "minZ",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "t at the best position over the mean of the others,\n"
             "in their standard deviations, at least",
     .shown_default = kDating.min_z,
     .take = [](Reading& r, const Option& o, Value v) { r.real(o, v, r.dating().settings.min_z); }},
    {.name = "--min-gain",
     .value = "G",
     .id = "minGain",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "t that a mend must add to be proposed",
     .shown_default = dating::MendSettings{}.min_gain,
     .take = [](Reading& r, const Option& o, Value v) { r.real(o, v, r.dating().min_gain); }},
    {.name = "--outer-year-known",
     .id = "outerYearKnown",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the last year of every series is right: a series\n"
             "whose segments disagree keeps it, never moved whole\n"
             "(the default for a FILE dated against itself)",
     .take = [](Reading& r, const Option&, Value) { r.outer_year(true); }},
    {.name = "--floating",
     .id = "floating",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the series float: any may be moved whole, a FILE\n"
             "dated against itself too",
     .take = [](Reading& r, const Option&, Value) { r.outer_year(false); }},
    {.name = "--correlation",
     .choices = kCorrelationWords,
     .id = "correlation",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "every r of dating and the t made from it: Pearson's\n"
             "r (the default), or Spearman's rho, Pearson's r of\n"
             "the ranks, equal values at their mean rank",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // choice gives the place of the word in kCorrelationWords, and that place is used
           // directly as an index into kEveryCorrelation. The two lists must therefore have the
           // same length and order: the word at place 0 selects element 0. A new word needs its
           // correlation at the same place in the other list, or the option would pick a wrong one
           // or read past the end. When choice gives nothing, the setting stays as it was.
           if (const auto how = r.choice(o, v)) r.dating().settings.correlation = dating::kEveryCorrelation[*how];
         }},
    {.name = "--flag-p",
     .value = "P",
     .id = "flagP",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the p of flag A, a segment's r at lag 0 below the\ncritical r of P (one-tailed); above 0, below 0.5",
     .shown_default = kSegments.p,
     .take = [](Reading& r, const Option& o, Value v) { r.probability(o, v, r.dating().segments.p); }},
    {.name = "--segment-length",
     .value = "N",
     .id = "segmentLength",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the years of each segment of the segment check,\n3 or more",
     .shown_default = kSegments.length,
     .take =
         [](Reading& r, const Option& o, Value v) {
           // The test of r has n - 2 degrees of freedom: two years leave none, and r over them can
           // only be 1 or -1 where it exists at all, while three years leave one. The help above
           // says "3 or more" in plain text, so it has to be changed by hand if
           // kLeastSegmentLength changes.
           r.whole_number(o, v, dating::kLeastSegmentLength, ": r over fewer years has no test",
                          r.dating().segments.length);
         }},
    {.name = "--segment-step",
     .value = "N",
     .id = "segmentStep",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "the years between the starts of overlapping\nsegments, which start in years divisible by N",
     .shown_default = kSegments.step,
     .take = [](Reading& r, const Option& o,
                Value v) { r.whole_number(o, v, dating::kLeastSegmentStep, "", r.dating().segments.step); }},
    {.name = "--tables",
     .id = "tables",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "also write, tab-separated for R's read.delim and\n"
             "spreadsheets, FILE_segments.tsv (r of every series\n"
             "and segment, flags marked), FILE_placements.tsv and\n"
             "FILE_summary.tsv (a figure a row: name, value and\n"
             "definition)",
     .take = [](Reading& r, const Option&, Value) { r.dating().tables = true; }},
    {.name = "--series-plot",
     .value = "ID",
     .id = "seriesPlot",
     .section = HelpSection::dating,
     .modes = {Mode::dating},
     .help = "draw series ID against the master in\n"
             "FILE_ID_series.svg (in ID every character but\n"
             "letters, digits, ., _ and - made _): r at lags -5\n"
             "to +5 in 20-year bins, r in a moving 50-year window,\n"
             "the series beside the master, its narrow years marked",
     .take =
         [](Reading& r, const Option& o, Value v) {
           r.once(o);
           // Both `--series-plot ""` and `--series-plot=` arrive here as an empty value. fail does
           // not leave the function, so the line below still stores the empty identifier; the
           // parse then ends as a usage error.
           if (v.empty()) r.fail(std::string(o.name) + " needs the identifier of a series");
           // Stored as typed: the replacing of characters that the help describes concerns the
           // name of the plot's file, not the identifier kept here.
           r.dating().series_plot = std::string(v);
         }},
};

}  // namespace driver::dating_rows
