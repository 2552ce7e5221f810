test_that("every small file reads as the program reads it, and writes back as the program writes it", {
  skip_without_program()
  folder <- scratch()
  for (file in copy_into(folder, fixtures())) {
    kind <- if (grepl("\\.crn$", file)) "crn" else "rrw"
    run <- run_program(c("--shift", "0", "--report", "none", basename(file)), folder)
    expect_equal(run$status, 0L, label = file)
    x <- read_decadal(file)
    read <- if (kind == "crn") crn_series(x) else rwl_series(x)
    expect_identical(read, parse_written(paste0(file, "_inc.txt"), kind), label = file)
    out <- file.path(folder, paste0(basename(file), ".written"))
    write_decadal(x, out, kind = kind)
    expect_identical(bytes_of(out), bytes_of(paste0(file, "_inc.txt")), label = file)
  }
})

test_that("a file of measurements is a data frame of class rwl as R users expect it", {
  x <- read_decadal(test_path("fixtures", "three_digit_years_blank_ids.rwl"))
  expect_s3_class(x, c("rwl", "data.frame"), exact = TRUE)
  years <- as.integer(row.names(x))
  expect_identical(years, seq(years[[1]], length.out = nrow(x)))
  # A blank identifier is named X, and names that repeat are made unique.
  expect_identical(names(x), make.unique(ifelse(nzchar(trimws(attr(x, "ids"))), trimws(attr(x, "ids")), "X")))
  expect_true(all(attr(x, "units") %in% c(0.01, 0.001)))
  expect_true(all(vapply(x, function(v) all(diff(which(!is.na(v))) == 1L), logical(1))))

  repeated <- read_decadal(test_path("fixtures", "values_after_end_marker.rwl"))
  expect_true("GAP01.1" %in% names(repeated))
  findings <- attr(repeated, "findings")
  expect_identical(names(findings), c("file", "line", "series", "name", "sort", "message"))
  expect_true("values-after-end" %in% findings$name)
})

test_that("values are millimetres computed in double from the whole numbers of the file", {
  folder <- scratch()
  file <- file.path(folder, "units.rwl")
  writeLines(c("HUND    2000  1230   101   999", "THOU    2000  1230   101 -9999"), file)
  x <- read_decadal(file)
  expect_identical(x$HUND, c(12.3, 1.01))
  expect_identical(x$THOU, c(1.23, 0.101))
  expect_identical(attr(x, "units"), c(0.01, 0.001))
})

test_that("a chronology file is in the crn shape, a list of them for several", {
  x <- read_decadal(test_path("fixtures", "no_closing_filler.crn"))
  frames <- if (is.data.frame(x)) list(x) else x
  for (f in frames) {
    expect_s3_class(f, c("crn", "data.frame"), exact = TRUE)
    expect_identical(names(f)[[2]], "samp.depth")
    expect_type(f$samp.depth, "integer")
  }
  expect_identical(attr(x, "findings")$name, "no-end-marker")
})

test_that("a file that cannot be read, or whose reading stops, is an error with the reader's message", {
  folder <- scratch()
  stops <- file.path(folder, "stops.rwl")
  writeLines(c(rep("a header line", 26), "A       2000   101   999"), stops)
  empty <- file.path(folder, "empty.rwl")
  writeLines("only a header", empty)
  expect_error(read_decadal(file.path(folder, "missing.rwl")), "missing.rwl: no such file", fixed = TRUE)
  expect_error(read_decadal(stops), "stops.rwl: sbr trrw:  over 25 text lines", fixed = TRUE)
  expect_error(read_decadal(empty), "empty.rwl: no series read", fixed = TRUE)
  expect_error(read_decadal(c("a.rwl", "b.rwl")), "the name of one file")
  expect_error(read_decadal(stops, kind = "rwl"), "kind must be")
})
