#pragma once
// An SVG element built the way the picture reads: its tag, its attributes in
// the order given, then its text and children. Values and text are taken as
// they come (identifiers, file names) and escaped here, once; lengths are
// written with two decimals and years as whole numbers, so every caller
// writes a number the same way.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace driver {

class SvgElement {
 public:
  // An element whose text and children follow one another on one line, as a
  // bar and its title do.
  explicit SvgElement(std::string_view tag);
  // A group, as <svg> and <g>: its opening tag ends a line, and so does each
  // of its children (or each line of them).
  static SvgElement group(std::string_view tag);

  SvgElement& attr(std::string_view name, std::string_view value);
  SvgElement& attr(std::string_view name, double length);
  SvgElement& attr(std::string_view name, int32_t number);
  SvgElement& attr(std::string_view name, int64_t number);

  // More text after what is there. Pieces are escaped one by one: an old
  // file name and a new identifier may differ in encoding.
  SvgElement& text(std::string_view piece);
  SvgElement& add(const SvgElement& child);
  // Children side by side on one line of a group, as a tick and its label.
  SvgElement& add_line(std::initializer_list<SvgElement> children);

  // "<tag .../>" while nothing was added to it, else "<tag ...>...</tag>".
  void append_to(std::string& out) const;

 private:
  explicit SvgElement(std::string_view tag, bool group);
  SvgElement& end_line();  // after a child or a line of them

  std::string tag_;
  std::string start_;    // "<tag" and the attributes
  std::string content_;  // escaped text and written children
  bool group_ = false;
  bool has_content_ = false;
};

// A length as every attribute holds one: two decimals.
std::string svg_length(double length);

// The whole file: the XML declaration, `root`, a line end.
std::string svg_document(const SvgElement& root);

}  // namespace driver
