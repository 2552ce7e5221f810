# An object of class "rwl" as any reader makes one: numbers in millimetres,
# years as row names, NA outside a series.
hand_rwl <- function() {
  structure(list(A = c(1.234, 0.5, NA), B = c(NA, 2, 2.25)), row.names = c("1999", "2000", "2001"),
            class = c("rwl", "data.frame"))
}

test_that("objects made by hand are written in thousandths under their column names", {
  folder <- scratch()
  out <- file.path(folder, "hand.rwl")
  write_decadal(hand_rwl(), out)
  # 1999 ends its decade: the next value stands on a line of its own.
  expect_identical(readLines(out), c("A       1999  1234", "A       2000   500 -9999", "B       2000  2000  2250 -9999"))
  crn <- structure(list(std = c(0.98, 1.012), samp.depth = c(3L, 4L)), row.names = c("1999", "2000"),
                   class = c("crn", "data.frame"))
  write_decadal(crn, file.path(folder, "hand.crn"))
  expect_identical(read_decadal(file.path(folder, "hand.crn"))$std, c(0.98, 1.012))
})

test_that("bad input is a clear error, and nothing is written", {
  folder <- scratch()
  out <- file.path(folder, "out.rwl")
  writeLines("an older file", out)
  text <- hand_rwl()
  text$B <- c("a", "b", "c")
  skipped <- hand_rwl()
  row.names(skipped) <- c("1999", "2000", "2005")
  gap <- hand_rwl()
  gap$A[[2]] <- NA
  gap$A[[3]] <- 1
  wide <- hand_rwl()
  names(wide)[[1]] <- "A_NAME_OF_NINE"
  cases <- list(
    list(list(1, 2), "must be a data frame"),
    list(text, "every column must hold numbers; not so: B"),
    list(skipped, "years that follow one another"),
    list(gap, "series A has no value in 2000, inside its years"),
    list(wide, "wider than the 8 columns")
  )
  for (case in cases) expect_error(write_decadal(case[[1]], out), case[[2]], fixed = TRUE)
  expect_error(redate(hand_rwl(), shift = 9000), "which no decadal file can hold", fixed = TRUE)
  expect_identical(readLines(out), "an older file")
  expect_identical(list.files(folder, all.files = TRUE, no.. = TRUE), "out.rwl")
})
