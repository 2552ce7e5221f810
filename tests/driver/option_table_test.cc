// The table of options, and what is made of it: --help, which names every
// output a run writes, and the defaults of dating as the guide to dating gives
// them.
#include "driver/fronts/option_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "driver/fronts/help_text.h"
#include "driver/outputs/output_name.h"
#include "support/text_helpers.h"

namespace driver {
namespace {

TEST(OptionTable, EachNameOnceAndFoundByIt) {
  std::set<std::string_view> names;
  std::set<std::string_view> ids;
  for (const Option& option : option_table()) {
    EXPECT_TRUE(option.name.starts_with("--")) << option.name;
    EXPECT_TRUE(names.insert(option.name).second) << option.name;
    EXPECT_TRUE(ids.insert(option.id).second) << option.id;
    EXPECT_EQ(find_option(option.name), &option);
    if (option.letter != 0) {
      EXPECT_TRUE(names.insert(std::string_view(&option.letter, 1)).second) << option.letter;
      EXPECT_EQ(find_option(std::string("-") + option.letter), &option);
    }
  }
  for (const std::string_view unknown : {"-", "--", "-x", "--rev", "--reverse=", "-rq", "r"})
    EXPECT_EQ(find_option(unknown), nullptr) << unknown;
}

TEST(OptionTable, TheHelpNamesEveryOutputARunWrites) {
  const std::string help = help_text();
  for (const auto work : {OutputChoice::redating, OutputChoice::dating}) {
    for (const std::string& name : output_names_for("FILE", {work, true, true, true, true, "ID"}).every_name())
      EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

// The table of dating's settings in the guide to dating: "| `--min-t T` | 3.5 | ...".
TEST(OptionTable, TheGuideGivesTheDefaultsOfDatingAsTheHelpDoes) {
  std::istringstream guide(testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "docs/dating.md"));
  std::set<std::string_view> shown;
  for (std::string line; std::getline(guide, line);) {
    if (!line.starts_with("| `--")) continue;
    const size_t name_end = line.find_first_of(" `", 3);
    const Option* option = find_option(line.substr(3, name_end - 3));
    ASSERT_NE(option, nullptr) << line;
    const size_t cell = line.find("| ", line.find('`', name_end) + 1);
    ASSERT_TRUE(option->shown_default) << line;
    EXPECT_EQ(std::stod(line.substr(cell + 2)), *option->shown_default) << line;
    shown.insert(option->name);
  }
  for (const Option& option : option_table())
    EXPECT_EQ(shown.count(option.name), option.shown_default ? 1u : 0u) << option.name;
}

}  // namespace
}  // namespace driver
