#pragma once
// Every option of the command line, once. The reading of the arguments, the
// refusal of an option that the run's mode does not take, --help and the
// page's names of the options are all made from this table; the rows of
// dating stand in a file of their own (dating_options.h).

#include <span>
#include <string_view>

#include "driver/fronts/option.h"

namespace driver {

// Every option, in the order --help shows them.
std::span<const Option> option_table();

// The option of that long name ("--shift") or short name ("-r"), if any.
const Option* find_option(std::string_view name);

}  // namespace driver
