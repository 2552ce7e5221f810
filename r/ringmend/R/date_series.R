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
#' @param correlation,flag_p,segment_length,segment_step The settings of
#'   `--correlation` (`"pearson"` or `"spearman"`, for every r of dating and
#'   the t made from it), `--flag-p` (the p of flag A, above 0 and below
#'   0.5), `--segment-length` (3 or more) and `--segment-step`. `NULL` for
#'   the program's own.
#' @param outer_year_known Whether the last year of every series is right
#'   (`--outer-year-known`): a series whose segments disagree keeps its own
#'   years, and its error is mended or said near its end. `FALSE` lets the
#'   series float (`--floating`): one dated elsewhere is moved whole. `NULL`
#'   for the program's own: `TRUE` when `master` holds the same series as
#'   `x` (a file dated against itself), `FALSE` otherwise.
#' @return A list of data frames:
#'   \describe{
#'   \item{`placements`}{a row a series: its years in the file (`first`,
#'     `last`) and r there (`r_now`); the best position (`new_first`,
#'     `new_last`, `shift`) with its `r`, `t`, `z` and `overlap`, or for a
#'     series to mend its years after the mends; the second-best position
#'     (`second_first`, `second_t`); the `verdict` ("dated", "ambiguous",
#'     "no match", "too short", "to mend", "kept at own years", "out of
#'     sequence", "with tabs") and what the report adds to it. `NA` where
#'     the report shows "-".}
#'   \item{`segments`}{a row a segment checked: at the years proposed
#'     (`at` "proposed"), after the mends ("mended") or in the file
#'     ("file"); its years, r at lag 0, the flags A and B, the best lag and
#'     its r.}
#'   \item{`mends`}{a row a mend proposed, as [apply_mends()] takes it: `id`,
#'     `series` (its row of `placements`, as identifiers may repeat), `mend`,
#'     `year`, the likely years (`look_first`, `look_last`), t
#'     before and after, the `shift` the mended series fits at; `in_table`,
#'     whether the program's table of mends has it on a line that `--mend`
#'     applies, and if not why (`not_in_table`: the table cannot name the
#'     series apart, or no file can hold its years), when it stands there as
#'     a note.}
#'   \item{`looks`}{where to look on the wood, a row a year: for each mend
#'     (its `id`, `series` and `mend_year`) and each error said near an end
#'     (its `id`, `series` and `end`), at most five years by `rank`, the most
#'     likely first; each with its `t`, the master's prewhitened index in the
#'     year (`master`) and the series' own two rings there over its curve
#'     (`earlier_ring`, `later_ring`: the two a ring put in stands between, the
#'     two a merge joins).}
#'   \item{`flagged_apart`}{a row a segment flagged at lag -1 or +1 after a
#'     mend (`id`, `series`, `mend_year`) but too far from it to refuse it:
#'     `from`, `to`, `best_lag`.}
#'   \item{`end_errors`}{a row an error located near an end without a mend:
#'     `id`, `series`, `end` ("inner" or "outer"), the `rings` between it and
#'     that end, which `sits` a year "late" or "early", and the years to look
#'     between (`look_first` to `look_last`).}
#'   \item{`summary`}{when asked for, a row a series: its intercorrelation
#'     with the master of the others, the AR order of its prewhitening, mean
#'     sensitivity, first-order autocorrelation (`ac1`), mean width and rings
#'     of width 0; with the attributes `"intercorrelation"` (the mean),
#'     `"series_correlated"`, `"segments_checked"`, `"segments_flagged"`,
#'     `"sample_depth"` (a data frame of years, the series with a width in each
#'     (`with_width`) and the series in the master (`in_master`), which
#'     prewhitening leaves without each series' first years), `"rbar"` and
#'     `"rbar_pairs"` (the mean r of the series' indices over the pairs with 30
#'     years in common, and their number), `"eps"` (the expressed population
#'     signal) and `"eps_below"` (the runs of years, `first` to `last`, whose
#'     EPS is below 0.85), `"outliers"` (`id`, `series`, `year`, `residual`,
#'     `deviations`: residuals beyond 3 of the series' own standard
#'     deviations), `"attention"` (every series by `rank` in the order to look
#'     at them, its `id` and `series`, with its `flagged_segments` and `r_now`)
#'     and `"segment_table"` (a row a series, a column a segment of years named
#'     "1225-1274": r at the years in the file, `NA` where the series has no
#'     segment; the flags are those of `segments` at "file").}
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
#' subset(dated$looks, id == "OAK02")
#' @export
date_series <- function(x, master, min_overlap = NULL, min_t = NULL, min_margin = NULL, min_z = NULL,
                        min_gain = NULL, latest_year = NULL, summary = TRUE, correlation = NULL, flag_p = NULL,
                        segment_length = NULL, segment_step = NULL, outer_year_known = NULL) {
  k <- kind_of(x)
  master_kind <- kind_of(master)
  x_set <- set_of(x, k)
  master_set <- set_of(master, master_kind)
  if (!is.null(min_overlap)) whole_year(min_overlap, "min_overlap")
  if (is.null(outer_year_known)) outer_year_known <- k == master_kind && identical(x_set, master_set)
  if (!isTRUE(outer_year_known) && !isFALSE(outer_year_known)) {
    stop("outer_year_known must be TRUE, FALSE or NULL", call. = FALSE)
  }
  settings <- list(min_overlap = setting(min_overlap, "min_overlap"), min_t = setting(min_t, "min_t"),
                   min_margin = setting(min_margin, "min_margin"), min_z = setting(min_z, "min_z"),
                   min_gain = setting(min_gain, "min_gain"), correlation = choice(correlation, "correlation"),
                   flag_p = setting(flag_p, "flag_p"), segment_length = setting(segment_length, "segment_length"),
                   segment_step = setting(segment_step, "segment_step"), outer_year_known = outer_year_known,
                   latest_year = if (is.null(latest_year)) rm_present_year() else whole_year(latest_year, "latest_year"),
                   summary = isTRUE(summary))
  name <- paste(deparse(substitute(master)), collapse = " ")
  dated <- rm_date(x_set, k, master_set, master_kind, name, settings)
  if (nzchar(dated$problem)) stop("the master ", name, ": ", dated$problem, call. = FALSE)
  tables <- lapply(dated[c("placements", "segments", "mends", "looks", "flagged_apart", "end_errors")], table_frame)
  tables$summary <- if (is.null(dated$summary)) NULL else summary_frame(dated$summary)
  tables
}

#' The program's settings of dating
#'
#' @return A list of `min_overlap`, `min_t`, `min_margin`, `min_z`,
#'   `min_gain`, `correlation`, `flag_p`, `segment_length`, `segment_step`
#'   and `outer_year_known`, as [date_series()] takes them and the
#'   program's `--date-against` uses them unless told otherwise
#'   (`outer_year_known` that of a master other than the file: the program
#'   takes `TRUE` for a file dated against itself, as [date_series()] does
#'   for a master of the same series).
#' @examples
#' dating_defaults()$min_overlap
#' @export
dating_defaults <- function() rm_dating_defaults()

setting <- function(value, what) {
  if (is.null(value)) return(NA_real_)
  if (!is.numeric(value) || length(value) != 1L || is.na(value)) stop(what, " must be one number", call. = FALSE)
  as.double(value)
}

choice <- function(value, what) {
  if (is.null(value)) return(NA_character_)
  if (!is.character(value) || length(value) != 1L || is.na(value)) stop(what, " must be one word", call. = FALSE)
  value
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
  attr(frame, "rbar") <- summary$rbar
  attr(frame, "rbar_pairs") <- summary$rbar_pairs
  attr(frame, "eps") <- summary$eps
  for (part in c("eps_below", "outliers", "attention", "segment_table")) {
    attr(frame, part) <- table_frame(summary[[part]])
  }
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
