// SVG elements: attributes in order, values and text escaped once, numbers
// written one way, and groups laid out a child a line.
#include "driver/outputs/svg_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driver {
namespace {

// Builds elements by chained calls, appends each to an empty string and compares the bytes. A
// plain element keeps its children on its own line, while one made by group puts them on lines
// between its tags, and svg_document sets the XML declaration before such a root.
std::string written(const SvgElement& element) {
  std::string out;
  element.append_to(out);
  return out;
}

// Holds the element by value, so that a whole chain of calls can stand in the table beside the
// text it must give.
struct Case {
  const char* what;
  SvgElement element;
  std::string expected;
};

TEST(SvgElement, WritesWhatItWasGiven) {
  // Built once and added in two cases, inline and on a line of a group.
  SvgElement title("title");
  title.text("t");
  const std::vector<Case> cases = {
      {"nothing added: closes itself", SvgElement("rect").attr("width", "100%").attr("fill", "white"),
       "<rect width=\"100%\" fill=\"white\"/>"},
      {"empty text still opens and closes", SvgElement("text").attr("x", 1.0).text(""), "<text x=\"1.00\"></text>"},
      {"lengths with two decimals, years whole",
       SvgElement("rect").attr("x", 2.5).attr("y", -7.25).attr("a", 1950).attr("b", int64_t{-4294967296}),
       "<rect x=\"2.50\" y=\"-7.25\" a=\"1950\" b=\"-4294967296\"/>"},
      {"values and text escaped once", SvgElement("text").attr("data-id", "A&<\">").text("&amp;<"),
       "<text data-id=\"A&amp;&lt;&quot;&gt;\">&amp;amp;&lt;</text>"},
      {"each piece of text on its own: UTF-8 beside Latin-1", SvgElement("t").text("\xC3\xA9").text(" \xE9"),
       "<t>\xC3\xA9 &#233;</t>"},
      {"children inline", SvgElement("rect").attr("x", 1.0).add(title), "<rect x=\"1.00\"><title>t</title></rect>"},
      {"a group: a child a line, or a line of them",
       SvgElement::group("g").attr("class", "axis").add(SvgElement("line")).add_line({SvgElement("line"), title}),
       "<g class=\"axis\">\n<line/>\n<line/><title>t</title>\n</g>"},
      {"an empty group", SvgElement::group("g"), "<g>\n</g>"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.element), c.expected) << c.what;
}

TEST(SvgElement, ADocumentIsTheDeclarationAndTheRootOnLines) {
  SvgElement svg = SvgElement::group("svg");
  // The type of the number picks its form: the double 10.0 becomes 10.00, where an integer such as
  // 1950 stays whole.
  svg.attr("width", 10.0).add(SvgElement("rect"));
  EXPECT_EQ(svg_document(svg), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"10.00\">\n<rect/>\n</svg>\n");
}

}  // namespace
}  // namespace driver
