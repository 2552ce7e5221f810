#include "driver/plan/run_plan.h"

#include "driver/base/file_kind.h"
#include "driver/base/present_year.h"

namespace driver {

using namespace recordio;

namespace {

OutputNames outputs_of(const RunPlan& plan, const std::string& input) {
  if (plan.master) {
    return {input + "_dates.txt", input + "_dating.txt", plan.plot ? input + "_spans.svg" : "", input + "_mends.txt"};
  }
  OutputNames names = output_names_for(input, plan.report == ReportPlace::separate, plan.plot);
  if (plan.log) names.changes = input + "_changes.tsv";
  return names;
}

// The first output of `file` that is one of the run's inputs (its own input
// aside, which its run refuses itself).
std::optional<std::string> output_among_inputs(const RunPlan& plan, const PlannedFile& file, FileSystem& files) {
  std::vector<const std::string*> inputs;
  for (const PlannedFile& other : plan.files)
    if (other.place != file.place) inputs.push_back(&other.input);
  if (!plan.master && plan.years.from == YearsFrom::table) inputs.push_back(&plan.years.table);
  if (plan.master) inputs.push_back(&plan.master->name);
  if (!plan.mends.empty()) inputs.push_back(&plan.mends);
  for (const std::string* input : inputs) {
    if (auto output = output_over_input(files, FileNames::as_given, *input, file.outputs)) return output;
  }
  return std::nullopt;
}

}  // namespace

RunPlan plan_run(const BatchOptions& options, FileSystem& files) {
  RunPlan plan;
  plan.years = {options.years_from, options.years, options.years_table};
  plan.mends = options.mends_table;
  if (const auto& dating = options.dating) {
    plan.master = MasterSource{dating->master, dating->master_kind.value_or(kind_for_name(dating->master)),
                               dating->settings, dating->min_gain};
    plan.master->settings.latest_year = present_year();  // no tree grew after it
  }
  plan.reverse = options.reverse;
  plan.report = options.report;
  plan.plot = options.plot;
  plan.log = options.log;
  plan.verbosity = options.verbosity;
  for (const std::string& input : options.files) {
    PlannedFile& file = plan.files.emplace_back();
    file.place = plan.files.size() - 1;
    file.input = input;
    file.kind = options.kind.value_or(kind_for_name(input));
    file.outputs = outputs_of(plan, input);
  }
  // Every output is held against every input before the first is written.
  for (PlannedFile& file : plan.files) file.refused_output = output_among_inputs(plan, file, files);
  return plan;
}

}  // namespace driver
