test_that("dating's numbers are those of the program's report on the example, figure by figure", {
  skip_without_program()
  folder <- scratch()
  files <- copy_into(folder, example_file(c("oak.rwl", "region.rwl")))
  expect_equal(run_program(c("--date-against", "region.rwl", "oak.rwl"), folder)$status, 0L)
  report <- readLines(file.path(folder, "oak.rwl_dating.txt"))
  dated <- date_series(read_decadal(files[[1]]), read_decadal(files[[2]]))

  expect_report_tables(dated, report)

  expect_gt(nrow(dated$mends), 0L)
  expect_identical(mends_lines(dated), grep("^# OAK|^OAK", readLines(file.path(folder, "oak.rwl_mends.txt")),
                                            value = TRUE))
})

test_that("the summary of a file dated against itself is the report's", {
  skip_without_program()
  folder <- scratch()
  region <- copy_into(folder, example_file("region.rwl"))
  expect_equal(run_program(c("--date-against", "region.rwl", "region.rwl"), folder)$status, 0L)
  report <- readLines(file.path(folder, "region.rwl_dating.txt"))
  x <- read_decadal(region)
  s <- date_series(x, x)$summary
  expect_true(sprintf("Series intercorrelation: %.3f, the mean r of %d series, each with the master of the others",
                      attr(s, "intercorrelation"), attr(s, "series_correlated")) %in% report)
  expect_true(sprintf("Flagged segments: %d of %d segments checked at the years in the file",
                      attr(s, "segments_flagged"), attr(s, "segments_checked")) %in% report)
  figures <- lapply(seq_len(nrow(s)), function(k) {
    c(s$id[k], whole(s$ar_order[k]), decimals(s$mean_sensitivity[k], 3), decimals(s$ac1[k], 3),
      decimals(s$mean_width[k], 3), whole(s$zero_rings[k]))
  })
  expect_identical(figures, report_rows(report, "ID        AR order", 6, function(l) nzchar(l)))
  depth <- attr(s, "sample_depth")
  runs <- rle(paste(depth$with_width, depth$in_master))
  ends <- cumsum(runs$lengths)
  starts <- ends - runs$lengths + 1L
  expect_identical(sprintf("  %d to %d: %d with a width, %d in the master", depth$year[starts], depth$year[ends],
                           depth$with_width[starts], depth$in_master[starts]),
                   grep("^  [0-9]+ to [0-9]+: [0-9]+ with a width, [0-9]+ in the master$", report, value = TRUE))
})

test_that("objects made by hand date, and a master that cannot be is an error that says why", {
  region <- read_decadal(example_file("region.rwl"))
  years <- as.integer(row.names(region))
  chronology <- structure(list(std = rowMeans(region, na.rm = TRUE), samp.depth = rowSums(!is.na(region))),
                          row.names = row.names(region), class = c("crn", "data.frame"))
  dated <- date_series(region, chronology, summary = FALSE)
  expect_true(all(dated$placements$verdict == "dated"))
  expect_null(dated$summary)
  flat <- structure(list(F = rep(1, 100)), row.names = as.character(1001:1100), class = c("rwl", "data.frame"))
  wide <- flat
  wide$F <- rep(c(120, 130), 50)
  expect_error(date_series(region, flat), "the master flat: the master does not vary", fixed = TRUE)
  expect_error(date_series(region, wide), "mostly over 50 mm: is it a chronology?", fixed = TRUE)
  expect_error(date_series(region, region, min_overlap = 1000), "fewer than the overlap of 1000 years")
  expect_error(date_series(region, "region.rwl"), "must be a data frame")
  expect_identical(names(dating_defaults()), c("min_overlap", "min_t", "min_margin", "min_z", "min_gain", "correlation",
                                               "flag_p", "segment_length", "segment_step", "outer_year_known"))
})

test_that("a series whose line years do not follow is not dated, as the program dates none", {
  folder <- scratch()
  region <- read_decadal(example_file("region.rwl"))
  file <- file.path(folder, "lost.rwl")
  write_decadal(region[, "TREE5", drop = FALSE], file)
  lines <- readLines(file)
  writeLines(lines[-5], file)  # a decade line lost
  lost <- read_decadal(file)
  expect_identical(attr(lost, "misread"), "out-of-sequence")
  expect_identical(date_series(lost, region)$placements$verdict, "out of sequence")
})
