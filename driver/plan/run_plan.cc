#include "driver/plan/run_plan.h"

#include "driver/base/file_kind.h"
#include "driver/plan/same_files.h"
#include "ringmend/present_year.h"

namespace driver {

using namespace recordio;

namespace {

OutputNames outputs_of(const RunPlan& plan, const std::string& input) {
  const auto work = plan.check ? OutputChoice::checking : plan.master ? OutputChoice::dating : OutputChoice::redating;
  const bool tables = plan.master && plan.master->tables;
  const std::string_view series_plot = plan.master ? std::string_view(plan.master->series_plot) : std::string_view();
  return output_names_for(input,
                          {work, plan.report == ReportPlace::separate, plan.plot, plan.log, tables, series_plot});
}

// Every input of the run: its files in their order, then the years table
// or the master.
std::vector<const std::string*> inputs_of(const RunPlan& plan) {
  std::vector<const std::string*> inputs;
  for (const PlannedFile& file : plan.files) inputs.push_back(&file.input);
  if (!plan.master && !plan.check && plan.years.from == YearsFrom::table) inputs.push_back(&plan.years.table);
  if (plan.master) inputs.push_back(&plan.master->name);
  if (!plan.mends.empty()) inputs.push_back(&plan.mends);
  return inputs;
}

// The first output of `file` that is one of the run's inputs (its own input
// aside, which its run refuses itself).
std::optional<std::string> output_among_inputs(const PlannedFile& file, SameFiles& inputs) {
  for (const std::string& output : file.outputs.every_name()) {
    if (inputs.find(output, file.place)) return output;
  }
  return std::nullopt;
}

// Refuses every file named again, and every output that is an input; the
// check's table is held against the inputs too.
void hold_names(RunPlan& plan, FileSystem& files) {
  const std::vector<const std::string*> names = inputs_of(plan);
  SameFiles inputs(files);
  for (const std::string* name : names) inputs.add(*name);
  for (PlannedFile& file : plan.files) {
    if (const auto earlier = inputs.find(file.input, file.place); earlier && *earlier < file.place)
      file.same_as = plan.files[*earlier].input;
    file.refused_output = output_among_inputs(file, inputs);
  }
  if (plan.check && !plan.check->table.empty()) {
    if (const auto input = inputs.find(plan.check->table)) plan.check->table_over_input = *names[*input];
  }
}

}  // namespace

RunPlan plan_run(const BatchOptions& options, FileSystem& files) {
  RunPlan plan;
  plan.years = {options.years_from, options.years, options.years_table};
  plan.mends = options.mends_table;
  if (const auto& dating = options.dating) {
    plan.master = MasterSource{dating->master,      dating->master_kind.value_or(kind_for_name(dating->master)),
                               dating->settings,    dating->min_gain,
                               dating->segments,    dating->tables,
                               dating->series_plot, dating->outer_year_known};
    plan.master->settings.latest_year = ringmend::present_year();      // no tree grew after it
    plan.master->segments.correlation = dating->settings.correlation;  // every r of dating is of one kind
  }
  plan.reverse = options.reverse;
  plan.report = options.report;
  plan.plot = options.plot;
  plan.log = options.log;
  plan.verbosity = options.verbosity;
  if (options.check) plan.check = CheckPlan{options.check->table, std::nullopt};
  plan.jobs = options.jobs;
  for (const std::string& input : options.files) {
    PlannedFile& file = plan.files.emplace_back();
    file.place = plan.files.size() - 1;
    file.input = input;
    file.kind = options.kind.value_or(kind_for_name(input));
    file.outputs = outputs_of(plan, input);
  }
  // Every output is held against every input before the first is written.
  hold_names(plan, files);
  return plan;
}

std::optional<std::string> tables_not_applied(const RunPlan& plan, const std::string& input) {
  if (plan.check || plan.master) return std::nullopt;
  std::string tables = plan.mends;
  if (plan.years.from == YearsFrom::table) tables += (tables.empty() ? "" : " and ") + plan.years.table;
  if (tables.empty()) return std::nullopt;
  return tables + " not applied to " + input;
}

}  // namespace driver
