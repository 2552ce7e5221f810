/*
 * Elements are built directly as text: attributes gather in an opening tag left unclosed, text and
 * children in a second string, and append_to joins the two. A child is copied as it stands when
 * added, so later changes to it don't reach its parent.
 */
#include "driver/outputs/svg_element.h"

#include <cstdio>

#include "driver/outputs/xml_text.h"

namespace driver {

SvgElement::SvgElement(std::string_view tag) : SvgElement(tag, false) {}

// A group's opening tag ends a line.
SvgElement::SvgElement(std::string_view tag, bool group)
    : tag_(tag), start_("<" + tag_), content_(group ? "\n" : ""), group_(group) {}

SvgElement SvgElement::group(std::string_view tag) { return SvgElement(tag, true); }

SvgElement& SvgElement::attr(std::string_view name, std::string_view value) {
  start_ += ' ';
  start_.append(name);
  start_ += "=\"" + xml_text(value) + '"';
  return *this;
}

SvgElement& SvgElement::attr(std::string_view name, double length) { return attr(name, svg_length(length)); }

// Widening picks the int64_t overload; without it this would call itself.
SvgElement& SvgElement::attr(std::string_view name, int32_t number) { return attr(name, int64_t{number}); }

SvgElement& SvgElement::attr(std::string_view name, int64_t number) { return attr(name, std::to_string(number)); }

SvgElement& SvgElement::text(std::string_view piece) {
  content_ += xml_text(piece);
  // Set even for an empty piece, so text("") yields separate opening and closing tags.
  has_content_ = true;
  return *this;
}

SvgElement& SvgElement::add(const SvgElement& child) {
  child.append_to(content_);
  return end_line();
}

SvgElement& SvgElement::add_line(std::initializer_list<SvgElement> children) {
  for (const SvgElement& child : children) child.append_to(content_);
  return end_line();
}

SvgElement& SvgElement::end_line() {
  if (group_) content_ += '\n';
  has_content_ = true;
  return *this;
}

void SvgElement::append_to(std::string& out) const {
  out += start_;
  // A group is never self-closed, since its content starts with a line feed even without children.
  if (!group_ && !has_content_) {
    out += "/>";
    return;
  }
  out += '>';
  out += content_;
  out += "</" + tag_ + '>';
}

std::string svg_length(double length) {
  char text[32];
  // 3.14159 becomes 3.14, and 5 becomes 5.00.
  std::snprintf(text, sizeof text, "%.2f", length);
  return text;
}

std::string svg_document(const SvgElement& root) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  root.append_to(svg);
  svg += '\n';
  return svg;
}

}  // namespace driver
