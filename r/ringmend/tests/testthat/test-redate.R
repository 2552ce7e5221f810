test_that("new years are the command line's, with its change log", {
  skip_without_program()
  folder <- scratch()
  oak <- copy_into(folder, example_file("oak.rwl"))
  writeLines(c("OAK01 1400", "OAK04 1600"), file.path(folder, "years.txt"))
  table <- data.frame(id = c("OAK01", "OAK04"), year = c(1400, 1600))
  cases <- list(
    list(c("--last-year", "2020"), function(x) redate(x, last_year = 2020)),
    list(c("--shift", "-12"), function(x) redate(x, shift = -12)),
    list(c("--years", "years.txt"), function(x) redate(x, years = table)),
    list(c("--years", "years.txt"), function(x) redate(x, years = c(OAK01 = 1400, OAK04 = 1600)))
  )
  for (case in cases) {
    run <- run_program(c(case[[1]], "--log", "--report", "none", "oak.rwl"), folder)
    expect_equal(run$status, 0L)
    redated <- case[[2]](read_decadal(oak))
    write_decadal(redated, file.path(folder, "redated.rwl"))
    expect_identical(bytes_of(file.path(folder, "redated.rwl")), bytes_of(paste0(oak, "_inc.txt")))
    log <- utils::read.delim(paste0(oak, "_changes.tsv"), stringsAsFactors = FALSE)
    changes <- attr(redated, "changes")
    expect_identical(changes[c("identifier", "old_first", "old_last", "new_first", "new_last")],
                     log[c("identifier", "old_first", "old_last", "new_first", "new_last")])
  }
})

test_that("a chronology is re-dated in its own shape", {
  crn <- structure(list(std = c(0.98, 1.012), samp.depth = c(3L, 4L)), row.names = c("1999", "2000"),
                   class = c("crn", "data.frame"))
  later <- redate(crn, last_year = 2010)
  expect_s3_class(later, "crn")
  expect_identical(row.names(later), c("2009", "2010"))
  expect_identical(later$samp.depth, c(3L, 4L))
})

test_that("a table entry that names no series is a warning, a wrong request an error", {
  x <- read_decadal(example_file("oak.rwl"))
  expect_warning(redate(x, years = c(NOSUCH = 1500)), "years row 1: no series named NOSUCH", fixed = TRUE)
  expect_error(redate(x), "give one of last_year, shift and years")
  expect_error(redate(x, shift = 1, last_year = 2000), "give one of")
  expect_error(redate(x, shift = 1.5), "one whole number")
  expect_error(redate(x, years = c(1500, 1600)), "named by the identifiers")
  expect_error(redate(x, years = data.frame(id = c("OAK01", " OAK01"), year = c(1, 2))),
               "years line 2: OAK01 is given already on line 1", fixed = TRUE)
})
