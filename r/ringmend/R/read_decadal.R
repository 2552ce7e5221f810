#' Read a decadal tree-ring file
#'
#' Reads every series of a decadal (Tucson) file exactly as the `ringmend`
#' program reads it: the same reader, with its messages and every other
#' finding of the reading kept in the attribute `"findings"`.
#'
#' Measurements come as a data frame of class `c("rwl", "data.frame")`, as
#' tree-ring packages take them: a column a series, the years as row names,
#' `NA` outside a series, the widths in millimetres computed in double from
#' the whole numbers of the file (1230 in a series ended by 999 is 12.3).
#' The column names are the identifiers, trimmed; a blank one is named `"X"`
#' and names that repeat are made unique as [make.unique()] makes them. The
#' identifiers as the file holds them are in the attribute `"ids"`, and the
#' unit of each series (0.01 mm for a series ended by 999, 0.001 mm for one
#' ended by -9999) in the attribute `"units"`, so that [write_decadal()]
#' writes them back as they were. A series whose values the reader may have
#' misread (tabs moved them, or a line year out of sequence) is named so in
#' the attribute `"misread"` (`"tabs-move-values"`, `"out-of-sequence"`,
#' `""` for none): [date_series()] dates no such series, as the program
#' does not.
#'
#' Chronologies come as a data frame of class `c("crn", "data.frame")`: the
#' index (1 the mean) in a column named by the chronology, its sample depth
#' in `samp.depth`; a file of several chronologies gives a list of such
#' frames, named by them. A series without values (a block of no values)
#' takes no column.
#'
#' @param file The name of the file.
#' @param kind `"rrw"` for measurements (ring widths), `"crn"` for
#'   chronologies, or `NULL`: chronologies when the name ends in `.crn` (in
#'   any case), measurements otherwise.
#' @return A data frame of class `"rwl"`, or of class `"crn"` (or a list of
#'   them), with the attribute `"findings"`: a data frame as [check_files()]
#'   gives it.
#' @section Errors: A file that cannot be read, that holds no series, or
#'   whose reading stops (over 25 text lines before or within a series, over
#'   5000 values in one) is an error, with the reader's message.
#' @examples
#' oak <- read_decadal(system.file("extdata", "oak.rwl", package = "ringmend"))
#' names(oak)
#' range(as.integer(row.names(oak)))
#' attr(oak, "units")
#' @export
read_decadal <- function(file, kind = NULL) {
  check_file_name(file)
  read <- rm_read(path.expand(file), kind_code(kind))
  if (nzchar(read$problem)) stop(file, ": ", read$problem, call. = FALSE)
  x <- frame_like(read$set, read$kind)
  findings <- findings_frame(read$findings)
  findings$file <- rep(file, nrow(findings))
  attr(x, "findings") <- findings
  x
}
