#' Check files as the program's --check does
#'
#' Reads every file as re-dating reads it and gives each finding of the
#' reading, as `ringmend --check` does: the reader's messages (a series
#' dropped, a line year out of sequence, values after the end marker, ...)
#' and what it decides in silence (a text line skipped, mixed units, a
#' negative value, ...), and for a file that cannot be read or holds no
#' series a finding that says so.
#'
#' @param files The names of the files.
#' @param kind `"rrw"`, `"crn"` or `NULL`: each file's kind by its name.
#' @return A data frame of the columns of `--check-table`: `file`, `line`
#'   (`NA` where the finding has none), `series` (`""` where it concerns
#'   none), `name`, `sort` (`"changes-reading"` or `"note"`) and `message`;
#'   with the attribute `"series"`, the series read of each file.
#' @examples
#' findings <- check_files(system.file("extdata", c("oak.rwl", "site.rwl"), package = "ringmend"))
#' nrow(findings)
#' attr(findings, "series")
#' @export
check_files <- function(files, kind = NULL) {
  if (!is.character(files) || anyNA(files)) stop("files must be the names of files", call. = FALSE)
  checked <- rm_check(path.expand(files), kind_code(kind))
  findings <- findings_frame(checked$findings)
  findings$file <- files[match(findings$file, path.expand(files))]
  attr(findings, "series") <- structure(checked$series, names = files)
  findings
}
