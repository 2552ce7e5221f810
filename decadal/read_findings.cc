/*
 * Defines one constant object for each kind of finding and a table of pointers to them. Code that
 * reports a finding passes one of these objects by reference, and a `Finding` keeps that
 * reference, so a listener reads name, sort and meaning from the object itself. The objects have
 * static storage and their views point at string literals, so both last for the whole run.
 * `finding_kinds` hands out the same objects in the order in which they are defined here.
 */
#include "decadal/read_findings.h"

#include <array>

namespace decadal::finding {

// Short names for the table's second column; the kinds that change what is read stand first, the
// notes after them.
constexpr FindingSort kChanges = FindingSort::changes_reading;
constexpr FindingSort kNote = FindingSort::note;

// clang-format off
const FindingKind out_of_sequence{"out-of-sequence", kChanges,
    "a line of a series carries a year other than the one after the line before it (a decade line lost or doubled, or a series without its end marker running into the next): the series is read by count, its values may stand in other years; said once per series"};
const FindingKind values_after_end{"values-after-end", kChanges,
    "values stand after the end marker on its line: they are dropped, the series ends at the marker"};
const FindingKind no_end_marker{"no-end-marker", kChanges,
    "the file ends inside a series (no end marker): the series is dropped"};
const FindingKind block_unreadable{"block-unreadable", kChanges,
    "the values of a data block do not read by its layout, or the file ends among them"};
const FindingKind block_dropped{"block-dropped", kChanges,
    "a data block whose values did not all read is dropped whole"};
const FindingKind no_block_header{"no-block-header", kChanges,
    "a line with # in column 80 opens a data block, but no header line follows before the end: the lines after it are skipped"};
const FindingKind too_many_text_lines{"too-many-text-lines", kChanges,
    "over 25 text lines before a series or within one: the reading stops"};
const FindingKind too_many_values{"too-many-values", kChanges,
    "a series of over 5000 values: the reading stops"};
const FindingKind unknown_mode{"unknown-mode", kChanges,
    "no kind of series to read: nothing is read"};
// Raised by `ReadWatch::measurement_line`. By the rule in the text a field `  12 4` reads as 1204,
// its inner blank counting as a zero.
const FindingKind split_value{"split-value", kChanges,
    "a value field of a measurement line holds blanks between its digits (a value typed a column off, or values in free spacing): read as one number, its blanks as zeros; said once per series"};
// Blank fields at the end of a line do not count: `ReadWatch::measurement_line` looks only as far
// as the last field that holds something.
const FindingKind blank_value{"blank-value", kChanges,
    "a value field of a measurement line is blank while a later field of the line holds a value (a missing ring left blank): read as 0; said once per series"};
// With 1850 typed in columns 8-11 the year field holds `850 `: the year is read as 850, and the 1
// falls into the identifier's last column.
const FindingKind shifted_year{"shifted-year", kChanges,
    "the year field (columns 9-12) of a measurement line ends in a blank after its digits, as when the year is typed a column to the left: the year is read from its digits alone, and the identifier may hold the year's first digit; said once per series"};
const FindingKind value_not_a_number{"value-not-a-number", kChanges,
    "a line shaped as a data line (its year and a value field hold numbers) has a field that is no number, as a \".\" for a missing ring: it is skipped as a text line and its values are lost; within a series the values after it stand ten years early; said for every such line"};
// Two cases share this kind. In the second, an identifier in columns 1-8 and a tab in column 9
// give blanks up to column 16, so the year's columns 9-12 are empty.
const FindingKind tabs_move_values{"tabs-move-values", kChanges,
    "tabs stand between the values of a series: read as blanks to columns of 8, they move values across the fixed fields (2428 read as 24 and 28) and to other years; or a tab after an identifier of 8 columns blanks the year, and the line is skipped as a text line; said once per series"};
const FindingKind text_between_series{"text-between-series", kNote,
    "a text line after a series, before the next one begins: skipped"};
const FindingKind text_in_series{"text-in-series", kNote,
    "a text line among the lines of a series: skipped, the series goes on"};
const FindingKind blank_in_series{"blank-in-series", kNote,
    "a blank line among the lines of a series: skipped, the series goes on"};
const FindingKind id_changes{"id-changes", kNote,
    "a later line of a series carries another identifier: the line is read as part of the series"};
// Identifiers are compared after trimming, and each repeat is told, not only the first.
const FindingKind reused_id{"reused-id", kNote,
    "a series has the identifier of an earlier series of the file: both are read"};
const FindingKind mixed_units{"mixed-units", kNote,
    "measurement series end with both markers, 999 (hundredths) and -9999 (thousandths): each is read in its own unit"};
const FindingKind negative_value{"negative-value", kNote,
    "a negative value inside a series (often -999 for a missing ring): stored as read"};
// In UTF-8 an accented letter such as é takes two bytes, so the fields after it stand one column
// further on than they look.
const FindingKind non_ascii_id{"non-ascii-id", kNote,
    "a series identifier holds bytes outside ASCII; letters of more than one byte shift the columns after them"};
const FindingKind past_column_80{"past-column-80", kNote,
    "a line holds characters past column 80: they are not read"};
const FindingKind tab{"tab", kNote,
    "a line holds a tab that moves no value (within the identifier's columns, after the last value, or on a header line): read as blanks to the next column of 8; said at the first such line"};
const FindingKind cr_line_ends{"cr-line-ends", kNote,
    "lines end in a carriage return alone: read line by line"};
const FindingKind mixed_line_ends{"mixed-line-ends", kNote,
    "lines end in more than one way (LF, CR LF, CR): each ends a line"};
const FindingKind byte_order_mark{"byte-order-mark", kNote,
    "the file begins with a UTF-8 byte-order mark: dropped"};
// clang-format on

}  // namespace decadal::finding

namespace decadal {

std::span<const FindingKind* const> finding_kinds() {
  using namespace finding;
  // The array takes its size from the list, so a kind left out still compiles but does not show in
  // the table: a new kind needs its declaration in the header, its definition above and its entry
  // here. `static` keeps the array alive after the return, since the span only points into it.
  static constexpr std::array kinds = {&out_of_sequence,    &values_after_end, &no_end_marker,       &block_unreadable,
                                       &block_dropped,      &no_block_header,  &too_many_text_lines, &too_many_values,
                                       &unknown_mode,       &split_value,      &blank_value,         &shifted_year,
                                       &value_not_a_number, &tabs_move_values, &text_between_series, &text_in_series,
                                       &blank_in_series,    &id_changes,       &reused_id,           &mixed_units,
                                       &negative_value,     &non_ascii_id,     &past_column_80,      &tab,
                                       &cr_line_ends,       &mixed_line_ends,  &byte_order_mark};
  return kinds;
}

}  // namespace decadal
