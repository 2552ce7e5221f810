#' Give series new years
#'
#' Re-dates every series as the `ringmend` program does: a new last year for
#' all, a shift of all, or a table of identifiers and last years. The values
#' keep their order and count; only their years move. A series that the
#' table does not name keeps its years (the identifiers are compared
#' without blanks at either end).
#'
#' @param x A data frame of class `"rwl"`, a chronology of class `"crn"` or a
#'   list of them.
#' @param last_year The last year of every series.
#' @param shift The years every series moves by (negative: earlier).
#' @param years The last year of each series it names: a data frame whose
#'   first column holds the identifiers and second the years (as the years
#'   table that dating writes, read by [utils::read.table()]), or a named
#'   vector of years.
#' @return `x` re-dated, in its own shape, with the attribute `"changes"`: a
#'   row a series whose years changed, the columns of the program's change
#'   log (`--log`). An entry of `years` that names no series gives a warning.
#' @examples
#' oak <- read_decadal(system.file("extdata", "oak.rwl", package = "ringmend"))
#' later <- redate(oak, shift = 5)
#' range(as.integer(row.names(later)))
#' moved <- redate(oak, years = c(OAK04 = 1519))
#' attr(moved, "changes")
#' @export
redate <- function(x, last_year = NULL, shift = NULL, years = NULL) {
  given <- !vapply(list(last_year, shift, years), is.null, logical(1))
  if (sum(given) != 1L) stop("give one of last_year, shift and years", call. = FALSE)
  k <- kind_of(x)
  set <- set_of(x, k)
  table <- years_table(years)
  how <- which(given)
  year <- if (how == 1L) whole_year(last_year, "last_year") else if (how == 2L) whole_year(shift, "shift") else 0L
  done <- rm_redate(set, k, how, year, table$ids, table$years, seq_along(table$ids), "years")
  finish_work(done, k, "years")
}

# A whole number of years.
whole_year <- function(value, what) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value) || value != round(value) ||
      abs(value) > .Machine$integer.max) {
    stop(what, " must be one whole number of years", call. = FALSE)
  }
  as.integer(value)
}

years_table <- function(years) {
  if (is.null(years)) return(list(ids = character(), years = integer()))
  if (is.data.frame(years)) {
    if (ncol(years) < 2L) stop("years must have a column of identifiers and one of years", call. = FALSE)
    ids <- years[[1]]
    values <- years[[2]]
  } else {
    ids <- names(years)
    values <- years
    if (is.null(ids)) stop("years must be a data frame or a vector named by the identifiers", call. = FALSE)
  }
  if (!is.numeric(values) || anyNA(values) || any(values != round(values))) {
    stop("the years of the table must be whole numbers", call. = FALSE)
  }
  list(ids = as.character(ids), years = as.integer(values))
}

# The work done on a set, back in the shape of its series, or the problem
# that stopped it.
finish_work <- function(done, kind, table) {
  if (nzchar(done$problem)) stop(done$problem, call. = FALSE)
  for (k in seq_along(done$unmatched)) {
    warning(table, " row ", done$unmatched_lines[[k]], ": no series named ", done$unmatched[[k]], call. = FALSE)
  }
  x <- frame_like(done$set, kind)
  attr(x, "changes") <- changes_frame(done$changes)
  x
}
