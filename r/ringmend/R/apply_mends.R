#' Mend series
#'
#' Applies a table of mends as the `ringmend` program's `--mend` does: for
#' `insert YEAR` the ring of YEAR is missing, and a ring of width 0 is put in
#' (the rings of YEAR and before move a year earlier); for `merge YEAR` the
#' rings of YEAR - 1 and YEAR are one ring of YEAR, their widths added
#' exactly in the series' own unit (the rings before move a year later).
#' Each YEAR is a year of the series as it stands before any mend; a series'
#' mends are applied from its earliest YEAR to its latest. Only measurement
#' series are mended.
#'
#' @param x A data frame of class `"rwl"`.
#' @param mends The mends: a data frame with the columns `id`, `mend`
#'   (`"insert"` or `"merge"`) and `year`, as [date_series()] gives it in
#'   `mends`; or the name of a table of mends as dating writes it
#'   (`FILE_mends.txt`), read as `--mend` reads it. A row whose `in_table`
#'   is `FALSE` is passed over, as `--mend` passes over the note that the
#'   program's table has in its place.
#' @return `x` mended, with the attribute `"changes"`: a row a mend, the
#'   columns of the program's change log (`--log`). A mend that cannot be
#'   applied (a year outside its series, a merge at its first year or of a
#'   negative value, two mends at one year, a sum its file cannot hold) is an
#'   error, and nothing is mended; an identifier that names no series gives a
#'   warning.
#' @examples
#' folder <- system.file("extdata", package = "ringmend")
#' oak <- read_decadal(file.path(folder, "oak.rwl"))
#' mended <- apply_mends(oak, data.frame(id = "OAK02", mend = "insert", year = 1249))
#' attr(mended, "changes")
#' @export
apply_mends <- function(x, mends) {
  k <- kind_of(x)
  if (k == 2L) stop("a chronology's index cannot be mended: apply_mends takes measurements", call. = FALSE)
  set <- set_of(x, k)
  table <- mends_table(mends)
  done <- rm_mend(set, k, table$id, table$mend, table$year, table$line, table$name)
  finish_work(done, k, table$name)
}

mends_table <- function(mends) {
  if (is.character(mends) && length(mends) == 1L) {
    read <- rm_read_mends(path.expand(mends))
    if (nzchar(read$problem)) stop(mends, ": ", read$problem, call. = FALSE)
    return(c(read[c("id", "mend", "year", "line")], name = mends))
  }
  if (!is.data.frame(mends) || !all(c("id", "mend", "year") %in% names(mends))) {
    stop("mends must be a data frame with the columns id, mend and year, or the name of a table of mends",
         call. = FALSE)
  }
  rows <- seq_len(nrow(mends))
  if ("in_table" %in% names(mends)) rows <- which(!(mends$in_table %in% FALSE))
  mends <- mends[rows, , drop = FALSE]
  if (!is.numeric(mends$year) || anyNA(mends$year) || any(mends$year != round(mends$year))) {
    stop("the years of the mends must be whole numbers", call. = FALSE)
  }
  list(id = as.character(mends$id), mend = as.character(mends$mend), year = as.integer(mends$year),
       line = rows, name = "mends")
}
