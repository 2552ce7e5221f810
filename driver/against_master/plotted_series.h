#pragma once
// The series that --series-plot names, looked for among the series of a
// file as they are dated: the numbers of its bench view are taken while its
// values are at hand, against the master it was dated against, and its
// picture is drawn once every series is dated. The identifier must name one
// series of the file: none, or two, and there is no picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dating/series_as_read.h"
#include "dating/series_bench.h"
#include "dating/series_dating.h"
#include "driver/against_master/master_build.h"

namespace driver {

class PlottedSeries {
 public:
  explicit PlottedSeries(std::string id) : id_(std::move(id)) {}

  // Series `k` of the file as read, to be dated against `master`.
  void take(size_t k, const dating::SeriesAsRead& series, const RunMaster& master,
            const dating::SeriesDatingSettings& settings);

  // The series of the file with the identifier, so far.
  int32_t found() const { return found_; }
  // The picture, of `dated` (the series named, as dated) in `file`; nothing
  // unless the identifier named exactly one series, read as meant.
  std::optional<std::string> svg(std::string_view file, std::string_view master_name, const dating::SeriesDating& dated,
                                 const std::string& verdict) const;
  // Where the series named stands among the series of the file.
  size_t index() const { return index_; }
  // Why the series of the identifier is not drawn, when some series of
  // `file` has it: two of them have it, or its values may be misread.
  std::optional<std::string> refusal(std::string_view file) const;

 private:
  std::string id_;
  int32_t found_ = 0;
  size_t index_ = 0;
  std::optional<dating::SeriesBench> bench_;
  double critical_r_ = 1.0;  // of a flag A, for a 50-year window
};

}  // namespace driver
