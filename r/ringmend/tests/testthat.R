library(testthat)
library(ringmend)

test_check("ringmend")
