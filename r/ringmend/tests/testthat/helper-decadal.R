# The series of a decadal file as the program writes it (every line a data
# line, in fixed columns), parsed here on its own terms: identifier, first
# year and the values each whole number makes over its unit. For a
# chronology, the index with its sample counts.

field_ints <- function(text, width) {
  n <- nchar(text) %/% width
  if (n == 0L) return(integer())
  as.integer(substring(text, seq(1L, by = width, length.out = n), seq(width, by = width, length.out = n)))
}

line_year <- function(line, year_column) {
  digits <- substr(line, year_column, year_column + 3L)
  long <- substr(line, year_column - 1L, year_column - 1L) == "-" && grepl("^[0-9]{4}$", digits)
  list(year = if (long) -as.integer(digits) else as.integer(digits),
       id = sub(" +$", "", substr(line, 1L, year_column - if (long) 2L else 1L)))
}

parse_measurements <- function(lines) {
  series <- list()
  fields <- integer()
  for (line in lines) {
    head <- line_year(line, 9L)
    if (length(fields) == 0L) current <- head
    fields <- c(fields, field_ints(substr(line, 13L, 72L), 6L))
    marker <- which(fields %in% c(999L, -9999L))
    if (length(marker) > 0L) {
      unit <- if (fields[marker[1]] == 999L) 100 else 1000
      series[[length(series) + 1L]] <- list(id = current$id, first = current$year,
                                            values = fields[seq_len(marker[1] - 1L)] / unit)
      fields <- integer()
    }
  }
  series
}

parse_chronologies <- function(lines) {
  series <- list()
  index <- integer()
  counts <- integer()
  for (line in lines) {
    head <- line_year(line, 7L)
    pairs <- substring(substr(line, 11L, 80L), seq(1L, by = 7L, length.out = 10L), seq(7L, by = 7L, length.out = 10L))
    values <- as.integer(substr(pairs, 1L, 4L))
    depth <- as.integer(substr(pairs, 5L, 7L))
    from <- if (length(index) == 0L) (head$year %% 10L) + 1L else 1L
    if (length(index) == 0L) current <- head
    for (j in from:10L) {
      if (values[j] >= 9990L) {
        series[[length(series) + 1L]] <- list(id = current$id, first = current$year, values = index / 1000,
                                              counts = counts)
        index <- integer()
        counts <- integer()
        break
      }
      index <- c(index, values[j])
      counts <- c(counts, depth[j])
    }
  }
  series
}

parse_written <- function(path, kind) {
  lines <- readLines(path)
  if (kind == "crn") parse_chronologies(lines) else parse_measurements(lines)
}

# The series of a data frame of class "rwl" in the same terms.
rwl_series <- function(x) {
  years <- as.integer(row.names(x))
  lapply(seq_along(x), function(k) {
    present <- which(!is.na(x[[k]]))
    list(id = attr(x, "ids")[[k]], first = years[[present[1]]], values = x[[k]][present])
  })
}

crn_series <- function(x) {
  frames <- if (is.data.frame(x)) list(x) else unname(x)
  lapply(frames, function(f) list(id = attr(f, "ids"), first = as.integer(row.names(f))[[1]], values = f[[1]],
                                  counts = f[["samp.depth"]]))
}
