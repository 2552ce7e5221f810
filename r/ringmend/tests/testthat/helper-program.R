# The program itself, to hold the package's work against: the tests that
# compare with its outputs run when RINGMEND_PROGRAM names it (CI names the
# one it built) and are skipped otherwise.

program <- function() Sys.getenv("RINGMEND_PROGRAM")

skip_without_program <- function() {
  if (!nzchar(program())) skip("RINGMEND_PROGRAM does not name the ringmend program")
}

# The project's small files with the quirks of real archives, and the examples.
fixtures <- function() sort(list.files(test_path("fixtures"), full.names = TRUE))
example_file <- function(name) system.file("extdata", name, package = "ringmend")

# A folder of the test's own, removed when the test ends.
scratch <- function(env = parent.frame()) {
  folder <- tempfile("ringmend")
  dir.create(folder)
  withr::defer(unlink(folder, recursive = TRUE), envir = env)
  folder
}

# `files` copied into `folder`; gives the copies' names.
copy_into <- function(folder, files) {
  file.copy(files, folder)
  file.path(folder, basename(files))
}

# Runs the program with `args` in `folder`; gives its status, its standard
# output and its standard error.
run_program <- function(args, folder) {
  out <- tempfile()
  err <- tempfile()
  on.exit(unlink(c(out, err)))
  status <- withr::with_dir(folder, system2(program(), shQuote(args), stdout = out, stderr = err))
  list(status = status, out = readLines(out), err = readLines(err))
}

bytes_of <- function(path) readBin(path, "raw", file.size(path))
