#' ringmend: decadal tree-ring files read, re-dated, dated and mended
#'
#' Ringmend's engine in R. [read_decadal()] reads a decadal (Tucson) file
#' into a data frame of class `"rwl"` (ring widths in millimetres, the
#' years as row names, `NA` outside a series) or `"crn"` (a chronology's
#' index and its sample depth), as other tree-ring packages take them;
#' [write_decadal()] writes one back as the program writes it. [redate()]
#' gives the series new years, [date_series()] dates them against a master
#' with the segment check and the search for a ring missing or false,
#' [apply_mends()] mends them, and [check_files()] gives what the reader
#' finds in whole archives. Every function works as the command-line
#' program `ringmend` does, on the same engine, with the same numbers.
#'
#' @keywords internal
#' @useDynLib ringmend, .registration = TRUE
"_PACKAGE"
