# The objects of tree-ring work in R and the engine's sets of series: a
# data frame of class "rwl" (a column a series, the years as row names, NA
# outside a series) or "crn" (a chronology's index and its sample depth),
# and the set the engine takes (ids, first years, values, units, counts, and
# how a series may be misread).

# The engine's code of a kind: 0 by the file's name, 1 measurements, 2
# chronologies.
kind_code <- function(kind) {
  if (is.null(kind)) return(0L)
  if (!is.character(kind) || length(kind) != 1L || !kind %in% c("rrw", "crn")) {
    stop("kind must be \"rrw\" (measurements), \"crn\" (chronologies) or NULL (by the file's name)", call. = FALSE)
  }
  if (kind == "crn") 2L else 1L
}

check_file_name <- function(file, what = "file") {
  if (!is.character(file) || length(file) != 1L || is.na(file) || !nzchar(file)) {
    stop(what, " must be the name of one file", call. = FALSE)
  }
}

# Column names from identifiers: trimmed, a blank one named "X" as
# make.names names it, and made unique as make.unique does.
column_names <- function(ids) {
  names <- trimws(ids, which = "both", whitespace = "[ ]")
  names[!nzchar(names)] <- "X"
  make.unique(names)
}

# The years of the rows of `x`, which must follow one another.
row_years <- function(x) {
  names <- row.names(x)
  years <- suppressWarnings(as.integer(names))
  if (length(years) == 0L || anyNA(years) || any(as.character(years) != names) ||
      any(diff(years) != 1L)) {
    stop("the row names of the data frame must be years that follow one another (1850, 1851, ...)", call. = FALSE)
  }
  years
}

# An attribute of `x` of one value a series, when it has one.
per_series <- function(x, name, n) {
  value <- attr(x, name, exact = TRUE)
  if (!is.null(value) && length(value) == n) value else NULL
}

# The set of the series of an "rwl" data frame (or any data frame of such columns).
rwl_set <- function(x) {
  if (ncol(x) == 0L) stop("the data frame holds no series", call. = FALSE)
  numeric <- vapply(x, function(column) is.numeric(column) && !is.factor(column), logical(1))
  if (!all(numeric)) {
    stop("every column must hold numbers; not so: ", paste(names(x)[!numeric], collapse = ", "), call. = FALSE)
  }
  years <- row_years(x)
  ids <- per_series(x, "ids", ncol(x))
  if (is.null(ids)) ids <- names(x)
  units <- per_series(x, "units", ncol(x))
  if (is.null(units)) units <- rep(0.001, ncol(x))
  misread <- per_series(x, "misread", ncol(x))
  if (is.null(misread)) misread <- rep("", ncol(x))
  columns <- lapply(x, as.double)
  series <- rm_series_of_columns(columns, years[[1]], as.character(ids))
  list(ids = as.character(ids), first = series$first, values = series$values, units = as.double(units),
       counts = list(), misread = as.character(misread))
}

# The index column of a "crn" data frame: the first that is not the sample depth.
crn_set_one <- function(x, id) {
  columns <- setdiff(names(x), "samp.depth")
  if (length(columns) == 0L) stop("the chronology has no column of its index", call. = FALSE)
  index <- x[[columns[[1]]]]
  if (!is.numeric(index)) stop("the index of a chronology must hold numbers", call. = FALSE)
  years <- row_years(x)
  series <- rm_series_of_columns(list(as.double(index)), years[[1]], id)
  counts <- list(NULL)
  if ("samp.depth" %in% names(x)) {
    depth <- x[["samp.depth"]]
    if (!is.numeric(depth)) stop("the sample depth of a chronology must hold numbers", call. = FALSE)
    rows <- seq(series$first[[1]] - years[[1]] + 1L, length.out = length(series$values[[1]]))
    counts <- list(as.integer(depth[rows]))
  }
  misread <- attr(x, "misread", exact = TRUE)
  list(ids = id, first = series$first, values = series$values, units = NA_real_, counts = counts,
       misread = if (length(misread) == 1L) as.character(misread) else "")
}

crn_set <- function(x) {
  frames <- if (is.data.frame(x)) list(x) else x
  sets <- lapply(seq_along(frames), function(k) {
    frame <- frames[[k]]
    if (!is.data.frame(frame)) stop("a list of chronologies must hold data frames of class \"crn\"", call. = FALSE)
    id <- attr(frame, "ids", exact = TRUE)
    if (is.null(id) || length(id) != 1L) id <- setdiff(names(frame), "samp.depth")[1]
    crn_set_one(frame, as.character(id))
  })
  list(ids = unlist(lapply(sets, `[[`, "ids")), first = unlist(lapply(sets, `[[`, "first")),
       values = unlist(lapply(sets, `[[`, "values"), recursive = FALSE), units = rep(NA_real_, length(sets)),
       counts = unlist(lapply(sets, `[[`, "counts"), recursive = FALSE),
       misread = unlist(lapply(sets, `[[`, "misread")))
}

is_crn <- function(x) {
  inherits(x, "crn") || (is.list(x) && !is.data.frame(x) && length(x) > 0L &&
                           all(vapply(x, inherits, logical(1), what = "crn")))
}

# The set of `x` as series of `kind` (1 or 2).
set_of <- function(x, kind) {
  if (!is.data.frame(x) && !is_crn(x)) {
    stop("x must be a data frame of series (class \"rwl\") or chronologies (class \"crn\", or a list of them)",
         call. = FALSE)
  }
  if (kind == 2L) crn_set(x) else rwl_set(x)
}

# The kind of `x`: its class says, else `kind`, else the name of `file`.
kind_of <- function(x, kind = NULL, file = NULL) {
  code <- kind_code(kind)
  if (is_crn(x)) {
    if (code == 1L) stop("x is a chronology (class \"crn\"), not measurements", call. = FALSE)
    return(2L)
  }
  if (inherits(x, "rwl") && code == 2L) stop("x is measurements (class \"rwl\"), not a chronology", call. = FALSE)
  if (code != 0L) return(code)
  if (!is.null(file) && grepl("\\.crn$", file, ignore.case = TRUE)) 2L else 1L
}

# A data frame of class "rwl" of the columns of `set`.
rwl_frame <- function(set) {
  n <- if (length(set$columns) > 0L) length(set$columns[[1]]) else 0L
  structure(set$columns, names = column_names(set$ids),
            row.names = as.character(seq(set$first_year, length.out = n)),
            class = c("rwl", "data.frame"), ids = set$ids, units = set$units, misread = set$misread)
}

# A data frame of class "crn" for each chronology of `set` that has values:
# the frame alone, or a list of them named by their columns.
crn_frames <- function(set) {
  keep <- which(lengths(set$values) > 0L)
  names <- column_names(set$ids[keep])
  frames <- lapply(seq_along(keep), function(k) {
    s <- keep[[k]]
    years <- seq(set$first[[s]], length.out = length(set$values[[s]]))
    structure(list(set$values[[s]], set$counts[[s]]), names = c(names[[k]], "samp.depth"),
              row.names = as.character(years), class = c("crn", "data.frame"), ids = set$ids[[s]],
              misread = set$misread[[s]])
  })
  if (length(frames) == 1L) frames[[1]] else structure(frames, names = names)
}

# `set` back in the shape of `x`.
frame_like <- function(set, kind) if (kind == 2L) crn_frames(set) else rwl_frame(set)

findings_frame <- function(findings) {
  structure(findings, row.names = .set_row_names(length(findings$file)), class = "data.frame")
}

changes_frame <- function(changes) {
  structure(changes, row.names = .set_row_names(length(changes$identifier)), class = "data.frame")
}
