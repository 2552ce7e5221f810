test_that("the findings are those of the program's --check", {
  skip_without_program()
  folder <- scratch()
  files <- c(copy_into(folder, fixtures()), file.path(folder, "missing.rwl"))
  run <- run_program(c("--check", "--check-table", "findings.tsv", basename(files)), folder)
  table <- utils::read.delim(file.path(folder, "findings.tsv"), stringsAsFactors = FALSE, quote = "",
                             colClasses = c("character", "integer", rep("character", 4)))
  findings <- withr::with_dir(folder, check_files(basename(files)))
  expect_identical(lapply(findings, identity), lapply(table, identity))
  expect_identical(unname(attr(findings, "series"))[length(files)], 0L)
})

test_that("check_files takes names of files only", {
  expect_error(check_files(1), "names of files")
  expect_identical(check_files(character())$file, character())
})
