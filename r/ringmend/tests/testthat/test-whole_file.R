# A file dated against itself, held against the program's check of it: the
# summary with its tables, the errors said near an end, the series kept at
# its own years or floating, the lists of where to look, and the mends the
# program's table of mends cannot name.

# The figures of a summary table by name, as the table writes them.
figures_of <- function(path) {
  table <- utils::read.delim(path, colClasses = "character")
  stats::setNames(table$value, table$name)
}

# "the inner 44 rings sit a year early: look between the start and 1253", as the report says it.
end_error_words <- function(e) {
  sprintf("the %s %d %s a year %s: look %s", e$end, e$rings, ifelse(e$rings == 1L, "ring sits", "rings sit"), e$sits,
          ifelse(e$end == "outer", sprintf("between %d and the end", e$look_first),
                 sprintf("between the start and %d", e$look_last)))
}

# The summary of `dated` against the report and the tables beside it.
expect_summary_of <- function(dated, report, out) {
  s <- dated$summary
  figures <- figures_of(out("_summary.tsv"))
  below <- attr(s, "eps_below")
  expect_identical(c(sprintf("%.3f", c(attr(s, "rbar"), attr(s, "eps"))), as.character(attr(s, "rbar_pairs")),
                     as.character(sum(below$last - below$first + 1L)), as.character(nrow(attr(s, "outliers")))),
                   unname(figures[c("rbar", "EPS", "rbar pairs", "years with EPS below 0.85", "outliers")]))
  runs <- paste(ifelse(below$first == below$last, below$first, paste(below$first, "to", below$last)), collapse = ", ")
  expect_true(paste("Years with EPS below 0.85:", runs) %in% report)
  o <- attr(s, "outliers")
  expect_identical(lapply(seq_len(nrow(o)), function(k) {
    c(o$id[k], whole(o$year[k]), decimals(o$residual[k], 3), decimals(o$deviations[k], 2))
  }), report_rows(report, "Year  Residual   In sd", 4, function(l) nzchar(trimws(l))))
  a <- attr(s, "attention")
  expect_identical(lapply(seq_len(nrow(a)), function(k) {
    c(whole(a$rank[k]), a$id[k], whole(a$flagged_segments[k]), decimals(a$r_now[k], 3))
  }), report_rows(report, "Rank  ID", 4, function(l) nzchar(trimws(l))))
  grid <- utils::read.delim(out("_segments.tsv"), colClasses = "character", check.names = FALSE)
  table <- attr(s, "segment_table")
  expect_identical(names(table), c("id", names(grid)[-1]))
  r <- vapply(table[-1], function(column) ifelse(is.na(column), "", sprintf("%.3f", column)), character(nrow(table)))
  expect_identical(r, as.matrix(as.data.frame(lapply(grid[-1], function(cell) sub(" .*", "", cell)),
                                              check.names = FALSE)))
}

test_that("a file dated against itself is the program's check of it, by the choices of its command line", {
  skip_without_program()
  cases <- list(
    list(options = character(), settings = list()),
    list(options = c("--correlation", "spearman", "--flag-p", "0.05", "--segment-length", "40", "--segment-step", "20"),
         settings = list(correlation = "spearman", flag_p = 0.05, segment_length = 40, segment_step = 20))
  )
  for (case in cases) {
    folder <- scratch()
    file <- copy_into(folder, example_file("oak.rwl"))
    expect_equal(run_program(c("--tables", case$options, "--date-against", "oak.rwl", "oak.rwl"), folder)$status, 0L)
    out <- function(suffix) file.path(folder, paste0("oak.rwl", suffix))
    report <- readLines(out("_dating.txt"))
    mends <- readLines(out("_mends.txt"))
    x <- read_decadal(file)
    dated <- do.call(date_series, c(list(x, x), case$settings))
    expect_report_tables(dated, report)
    expect_identical(mends_lines(dated), grep("^# OAK0[1-4]: t |^OAK", mends, value = TRUE))
    expect_identical(dated$placements$verdict[[1]], "kept at own years")
    e <- dated$end_errors
    expect_identical(e$id, "OAK01")
    expect_identical(dated$placements$id[e$series], "OAK01")
    looks <- dated$looks[dated$looks$series == e$series & dated$looks$end %in% e$end, ]
    expect_identical(paste0("# OAK01: no mend, ", end_error_words(e), "; look at ", looks_words(looks)),
                     grep("^# OAK01: no mend", mends, value = TRUE))
    expect_summary_of(dated, report, out)
  }
})

test_that("the last years are known when the master holds the same series, and float otherwise", {
  skip_without_program()
  folder <- scratch()
  region <- read_decadal(example_file("region.rwl"))
  present <- which(!is.na(region$TREE2))
  widths <- region$TREE2[present]
  region$TREE2 <- NA_real_
  region$TREE2[present[-1]] <- widths[-(length(widths) - 24L)]  # its ring 25 from the bark lost
  file <- file.path(folder, "planted.rwl")
  write_decadal(region, file)
  x <- read_decadal(file)
  for (floating in c(FALSE, TRUE)) {
    expect_equal(run_program(c(if (floating) "--floating", "--date-against", "planted.rwl", "planted.rwl"),
                             folder)$status, 0L)
    report <- readLines(file.path(folder, "planted.rwl_dating.txt"))
    dated <- if (floating) date_series(x, x, outer_year_known = FALSE) else date_series(x, x)
    expect_report_tables(dated, report)
    expect_identical(dated$placements$verdict[[3]], if (floating) "dated" else "kept at own years")
    e <- dated$end_errors
    expect_identical(e$id[[1]], "TREE2")
    for (said in end_error_words(e)) expect_true(any(grepl(said, report, fixed = TRUE)), label = said)
  }
})

test_that("a mend the program's table cannot name is marked, and apply_mends passes it over as --mend does", {
  skip_without_program()
  oak <- read_decadal(example_file("oak.rwl"))
  comma <- oak
  attr(comma, "ids")[[2]] <- "OAK02,"
  twice <- structure(c(oak, list(OAK02.1 = oak$OAK02)), row.names = row.names(oak), class = class(oak),
                     ids = c(attr(oak, "ids"), "OAK02"), units = attr(oak, "units")[c(1:4, 2)],
                     misread = attr(oak, "misread")[c(1:4, 2)])
  cases <- list(list(x = comma, in_table = c(FALSE, TRUE)), list(x = twice, in_table = c(FALSE, TRUE, FALSE)))
  for (case in cases) {
    folder <- scratch()
    copy_into(folder, example_file("region.rwl"))
    write_decadal(case$x, file.path(folder, "named.rwl"))
    expect_equal(run_program(c("--date-against", "region.rwl", "named.rwl"), folder)$status, 0L)
    expect_equal(run_program(c("--mend", "named.rwl_mends.txt", "--report", "none", "named.rwl"), folder)$status, 0L)
    dated <- date_series(case$x, read_decadal(file.path(folder, "region.rwl")))
    expect_identical(dated$mends$in_table, case$in_table)
    expect_identical(mends_lines(dated), grep("^# OAK|^OAK", readLines(file.path(folder, "named.rwl_mends.txt")),
                                              value = TRUE))
    write_decadal(apply_mends(case$x, dated$mends), file.path(folder, "mended.rwl"))
    expect_identical(bytes_of(file.path(folder, "mended.rwl")), bytes_of(file.path(folder, "named.rwl_inc.txt")))
  }
})

test_that("settings the program refuses are errors that say why", {
  oak <- read_decadal(example_file("oak.rwl"))
  cases <- list(
    list(list(correlation = "kendall"), "correlation must be \"pearson\" or \"spearman\", not \"kendall\""),
    list(list(flag_p = 0.5), "flag_p must be a number above 0 and below 0.5"),
    list(list(segment_length = 2), "segment_length must be a whole number of 3 or more"),
    list(list(segment_step = 2.5), "segment_step must be a whole number of 1 or more"),
    list(list(outer_year_known = NA), "outer_year_known must be TRUE, FALSE or NULL")
  )
  for (case in cases) expect_error(do.call(date_series, c(list(oak, oak), case[[1]])), case[[2]], fixed = TRUE)
})
