#' Date series against a master
#'
#' Dates every series of `x` against the master chronology `master` as the
#' `ringmend` program's `--date-against` does, with the same numbers as its
#' report: each series detrended by a 32-year spline, indexed and
#' prewhitened, tried at every position that shares `min_overlap` years with
#' the master and scored by Pearson's r and its t; checked in 50-year
#' segments at lags -10 to +10; and searched for one ring missing or false
#' inside it. A series whose identifier is also a series of a master of
#' measurements meets the master built without it, so that
#' `date_series(x, x)` checks a collection against itself.
#'
#' @param x A data frame of class `"rwl"` (or a chronology of class `"crn"`).
#' @param master The master: measurements (a data frame of class `"rwl"`,
#'   their biweight mean year by year) or a chronology (class `"crn"`, its
#'   index; of a list of chronologies, the first).
#' @param min_overlap,min_t,min_margin,min_z,min_gain The settings of
#'   `--min-overlap`, `--min-t`, `--min-margin`, `--min-z` and `--min-gain`:
#'   years in common with the master, t at the best position, its margin
#'   over the second, its z over the others, the t a mend must add. `NULL`
#'   for the program's own, which [dating_defaults()] gives.
#' @param latest_year No position is tried whose last year is after this
#'   one; `NULL` for the present year (from `SOURCE_DATE_EPOCH` when it is
#'   set, as for the program).
#' @param summary Whether to give the figures of the whole file (as the
#'   program's report gives them for a file dated against itself).
#' @return A list of data frames:
#'   \describe{
#'   \item{`placements`}{a row a series: its years in the file (`first`,
#'     `last`) and r there (`r_now`); the best position (`new_first`,
#'     `new_last`, `shift`) with its `r`, `t`, `z` and `overlap`, or for a
#'     series to mend its years after the mends; the second-best position
#'     (`second_first`, `second_t`); the `verdict` ("dated", "ambiguous",
#'     "no match", "too short", "to mend", "out of sequence", "with tabs")
#'     and what the report adds to it. `NA` where the report shows "-".}
#'   \item{`segments`}{a row a segment checked: at the years proposed
#'     (`at` "proposed"), after the mends ("mended") or in the file
#'     ("file"); its years, r at lag 0, the flags A and B, the best lag and
#'     its r.}
#'   \item{`mends`}{a row a mend proposed, as [apply_mends()] takes it: `id`,
#'     `mend`, `year`, where to look on the wood (`look_first`,
#'     `look_last`), t before and after.}
#'   \item{`summary`}{when asked for, a row a series: its intercorrelation
#'     with the master of the others, the AR order of its prewhitening, mean
#'     sensitivity, first-order autocorrelation (`ac1`), mean width and
#'     rings of width 0; with the attributes `"intercorrelation"` (the
#'     mean), `"series_correlated"`, `"segments_checked"`,
#'     `"segments_flagged"` and `"sample_depth"` (a data frame of years,
#'     the series with a width in each (`with_width`) and the series in
#'     the master (`in_master`), which prewhitening leaves without each
#'     series' first years).}
#'   }
#' @section Errors: A master that cannot be one (no series, values mostly
#'   over 50 mm as of a chronology read as measurements, misread, flat,
#'   fewer years than the overlap) is an error that says why.
#' @examples
#' folder <- system.file("extdata", package = "ringmend")
#' oak <- read_decadal(file.path(folder, "oak.rwl"))
#' region <- read_decadal(file.path(folder, "region.rwl"))
#' dated <- date_series(oak, region)
#' dated$placements[, c("id", "shift", "t", "verdict")]
#' dated$mends
#' @export
date_series <- function(x, master, min_overlap = NULL, min_t = NULL, min_margin = NULL, min_z = NULL,
                        min_gain = NULL, latest_year = NULL, summary = TRUE) {
  k <- kind_of(x)
  master_kind <- kind_of(master)
  if (!is.null(min_overlap)) whole_year(min_overlap, "min_overlap")
  settings <- list(min_overlap = setting(min_overlap, "min_overlap"), min_t = setting(min_t, "min_t"),
                   min_margin = setting(min_margin, "min_margin"), min_z = setting(min_z, "min_z"),
                   min_gain = setting(min_gain, "min_gain"),
                   latest_year = if (is.null(latest_year)) rm_present_year() else whole_year(latest_year, "latest_year"),
                   summary = isTRUE(summary))
  name <- paste(deparse(substitute(master)), collapse = " ")
  dated <- rm_date(set_of(x, k), k, set_of(master, master_kind), master_kind, name, settings)
  if (nzchar(dated$problem)) stop("the master ", name, ": ", dated$problem, call. = FALSE)
  tables <- lapply(dated[c("placements", "segments", "mends")], table_frame)
  tables$summary <- if (is.null(dated$summary)) NULL else summary_frame(dated$summary)
  tables
}

#' The program's settings of dating
#'
#' @return A list of `min_overlap`, `min_t`, `min_margin`, `min_z` and
#'   `min_gain`, as [date_series()] takes them and the program's
#'   `--date-against` uses them unless told otherwise.
#' @examples
#' dating_defaults()$min_overlap
#' @export
dating_defaults <- function() rm_dating_defaults()

setting <- function(value, what) {
  if (is.null(value)) return(NA_real_)
  if (!is.numeric(value) || length(value) != 1L || is.na(value)) stop(what, " must be one number", call. = FALSE)
  as.double(value)
}

table_frame <- function(columns) {
  structure(columns, row.names = .set_row_names(length(columns[[1]])), class = "data.frame")
}

summary_frame <- function(summary) {
  frame <- table_frame(summary$series)
  attr(frame, "intercorrelation") <- summary$intercorrelation
  attr(frame, "series_correlated") <- summary$series_correlated
  attr(frame, "segments_checked") <- summary$segments_checked
  attr(frame, "segments_flagged") <- summary$segments_flagged
  attr(frame, "sample_depth") <- depth_frame(summary$width_depth_first_year, summary$width_depth,
                                             summary$depth_first_year, summary$depth)
  frame
}

# The sample depth both ways over the years of either, 0 outside a count's years.
depth_frame <- function(width_first, with_width, master_first, in_master) {
  counted <- c(length(with_width), length(in_master)) > 0L
  firsts <- c(width_first, master_first)[counted]
  ends <- c(width_first + length(with_width), master_first + length(in_master))[counted]
  years <- if (any(counted)) seq(min(firsts), max(ends) - 1L) else integer()
  count_in <- function(first, counts) {
    at <- years - first + 1L
    inside <- at >= 1L & at <= length(counts)
    out <- integer(length(years))
    out[inside] <- counts[at[inside]]
    out
  }
  data.frame(year = years, with_width = count_in(width_first, with_width),
             in_master = count_in(master_first, in_master))
}
