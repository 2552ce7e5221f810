// Writes the page's part that holds the names the engine gives its options
// and its kinds of series, from the engine's own tables, so that the command
// lines the page builds follow the engine when a name changes. Run at build
// time: engine_names OUTPUT.
#include <cstdio>
#include <fstream>
#include <string>

#include "decadal/series_kind.h"
#include "driver/fronts/option_table.h"

namespace {

std::string names_script() {
  std::string script = "// Made at build time from the engine's table of options and its kinds of series.\n";
  script += "export const OPTION = Object.freeze({\n";
  for (const driver::Option& option : driver::option_table())
    script.append("  ").append(option.id).append(": '").append(option.name).append("',\n");
  script += "});\n\n// By the number of the dialogue's answer, as the engine's calls give a kind.\n";
  script += "export const KIND_NAMES = Object.freeze({\n";
  for (int32_t answer = 1; const auto kind = decadal::SeriesKind::from_answer(answer); ++answer)
    script.append("  ").append(std::to_string(answer)).append(": '").append(kind->name()).append("',\n");
  return script + "});\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engine_names OUTPUT\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << names_script();
  out.close();
  if (!out) {
    std::fprintf(stderr, "engine_names: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
