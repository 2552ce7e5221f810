# The report's numbers as it writes them: r with three decimals, t and z
# with two, shifts with their sign, "-" where there is none.
decimals <- function(x, digits) ifelse(is.na(x), "-", sprintf(paste0("%.", digits, "f"), x))
whole <- function(x) ifelse(is.na(x), "-", as.character(x))
signed <- function(x) ifelse(is.na(x), "-", ifelse(x > 0, paste0("+", x), as.character(x)))

# The rows of the tables of `report` under a head that holds `head`, each as
# its first `width` words, while `keep` holds for the line.
report_rows <- function(report, head, width, keep) {
  rows <- list()
  inside <- FALSE
  for (line in report) {
    if (grepl(head, line, fixed = TRUE)) {
      inside <- TRUE
      next
    }
    inside <- inside && keep(line)
    if (inside) rows[[length(rows) + 1L]] <- head(strsplit(trimws(line), " +")[[1]], width)
  }
  rows
}

begins_with_a_year <- function(line) grepl("^ *-?[0-9]+ ", line)

placement_words <- function(p) {
  lapply(seq_len(nrow(p)), function(k) {
    c(p$id[k], whole(p$first[k]), whole(p$last[k]), decimals(p$r_now[k], 3), whole(p$new_first[k]),
      whole(p$new_last[k]), signed(p$shift[k]), decimals(p$r[k], 3), decimals(p$t[k], 2), decimals(p$z[k], 2),
      whole(p$overlap[k]), whole(p$second_first[k]), decimals(p$second_t[k], 2))
  })
}

segment_words <- function(g) {
  lapply(seq_len(nrow(g)), function(k) {
    flags <- c(if (g$flag_a[k]) "A", if (g$flag_b[k]) "B")
    c(whole(g$from[k]), whole(g$to[k]), decimals(g$r[k], 3), flags, signed(g$best_lag[k]),
      decimals(g$best_lag_r[k], 3))
  })
}

# The placements and the segments of `dated` are those of the report.
expect_report_tables <- function(dated, report) {
  expect_identical(placement_words(dated$placements),
                   report_rows(report, "ID        First", 13, function(l) !grepl(" series: ", l)))
  expect_identical(segment_words(dated$segments), report_rows(report, "Flags  Best lag   Its r", 7, begins_with_a_year))
}


# "1250 (t 13.73, master -0.18), 1247 (...)": a list of where to look as the report gives it.
looks_words <- function(looks) {
  paste(sprintf("%d (t %.2f, master %.2f)", looks$year, looks$t, looks$master), collapse = ", ")
}

# The lines of the program's table of mends for the mends of `dated`: each
# one's evidence, then its line for --mend or the note of why not.
mends_lines <- function(dated) {
  m <- dated$mends
  unlist(lapply(seq_len(nrow(m)), function(k) {
    looks <- dated$looks[dated$looks$series == m$series[k] & dated$looks$mend_year %in% m$year[k], ]
    apart <- dated$flagged_apart[dated$flagged_apart$series == m$series[k] &
                                   dated$flagged_apart$mend_year == m$year[k], ]
    far <- paste(sprintf("; %d to %d flagged at lag %s, too far to refuse it", apart$from, apart$to,
                         signed(apart$best_lag)), collapse = "")
    mend <- paste(m$id[k], m$mend[k], m$year[k])
    c(sprintf("# %s: t %.2f before, %.2f after; look at %s; the likely years %d to %d%s", m$id[k], m$t_before[k],
              m$t_after[k], looks_words(looks[order(looks$rank), ]), m$look_first[k], m$look_last[k], far),
      if (m$in_table[k]) mend else paste0("# ", mend, ", but not in this table: ", m$not_in_table[k]))
  }))
}
