test_that("mends are the command line's --mend, with its change log", {
  skip_without_program()
  folder <- scratch()
  files <- copy_into(folder, example_file(c("oak.rwl", "region.rwl")))
  expect_equal(run_program(c("--date-against", "region.rwl", "oak.rwl"), folder)$status, 0L)
  expect_equal(run_program(c("--mend", "oak.rwl_mends.txt", "--log", "--report", "none", "oak.rwl"), folder)$status, 0L)
  oak <- read_decadal(files[[1]])
  dated <- date_series(oak, read_decadal(files[[2]]))
  for (mends in list(dated$mends, file.path(folder, "oak.rwl_mends.txt"))) {
    mended <- apply_mends(oak, mends)
    write_decadal(mended, file.path(folder, "mended.rwl"))
    expect_identical(bytes_of(file.path(folder, "mended.rwl")), bytes_of(file.path(folder, "oak.rwl_inc.txt")))
    log <- utils::read.delim(file.path(folder, "oak.rwl_changes.tsv"), stringsAsFactors = FALSE)
    columns <- c("identifier", "change", "year", "old_first", "old_last", "new_first", "new_last")
    expect_identical(attr(mended, "changes")[columns], log[columns])
  }
})

test_that("a mend that cannot be applied is an error, and nothing is mended", {
  oak <- read_decadal(example_file("oak.rwl"))
  cases <- list(
    list(data.frame(id = "OAK02", mend = "insert", year = 1000), "mends line 1: insert 1000: not a year of OAK02"),
    list(data.frame(id = "OAK02", mend = "merge", year = 1151), "with no ring before it to merge with"),
    list(data.frame(id = "OAK02", mend = "split", year = 1200), "mends row 1: expected insert or merge, not 'split'"),
    list(data.frame(id = "OAK02", kind = "insert"), "the columns id, mend and year"),
    list(file.path(tempdir(), "no such mends.txt"), "no such file")
  )
  for (case in cases) expect_error(apply_mends(oak, case[[1]]), case[[2]], fixed = TRUE)
  expect_warning(apply_mends(oak, data.frame(id = "NOSUCH", mend = "insert", year = 1)), "no series named NOSUCH")
  crn <- structure(list(std = c(0.98, 1.012), samp.depth = c(3L, 4L)), row.names = c("1999", "2000"),
                   class = c("crn", "data.frame"))
  expect_error(apply_mends(crn, data.frame(id = "std", mend = "insert", year = 2000)), "cannot be mended")
})
