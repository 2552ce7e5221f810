#' Write series as a decadal file
#'
#' Writes the series of `x` as the `ringmend` program writes them, lines
#' ended by CR LF: a data frame read by [read_decadal()] is written as the
#' bytes of `ringmend --shift 0 --report none` on the file it was read from.
#' The identifiers and units are those of the attributes `"ids"` and
#' `"units"` where `x` has them (one a column), else the column names and
#' thousandths of a millimetre, the program's default. Values are written as
#' the nearest whole number of their unit.
#'
#' The file is written whole or not at all: nothing is written when a series
#' cannot be (an identifier wider than its columns, 8 or 6 for a chronology;
#' a value missing inside a series; more than 5000 values; years that no
#' decadal file can hold), and an older file of the name stays as it was.
#'
#' @param x A data frame of class `"rwl"` (or any data frame of numeric
#'   columns with years as row names), a chronology of class `"crn"`, or a
#'   list of chronologies.
#' @param file The name of the file to write.
#' @param kind `"rrw"`, `"crn"` or `NULL`: the class of `x` says, else the
#'   name of `file` (`.crn`, in any case, for chronologies).
#' @return `x`, invisibly.
#' @examples
#' oak <- read_decadal(system.file("extdata", "oak.rwl", package = "ringmend"))
#' out <- tempfile(fileext = ".rwl")
#' write_decadal(oak, out)
#' identical(readBin(out, "raw", 1e6)[1:20], charToRaw("OAK01   1200  2816  1"))
#' @export
write_decadal <- function(x, file, kind = NULL) {
  check_file_name(file)
  k <- kind_of(x, kind, file)
  written <- rm_write(set_of(x, k), k)
  if (nzchar(written$problem)) stop(written$problem, call. = FALSE)
  for (said in written$said) message(said)
  whole_file(written$bytes, file)
  invisible(x)
}

# Writes `bytes` to a new file beside `file`, then gives it that name.
whole_file <- function(bytes, file) {
  folder <- dirname(file)
  if (!dir.exists(folder)) stop("no folder ", folder, " to write ", file, " in", call. = FALSE)
  scratch <- tempfile(paste0(".", basename(file), "."), tmpdir = folder)
  on.exit(if (file.exists(scratch)) unlink(scratch))
  written <- tryCatch({
    writeBin(bytes, scratch)
    TRUE
  }, error = function(e) FALSE)
  if (!written || !file.rename(scratch, file)) stop(file, " could not be written", call. = FALSE)
}
