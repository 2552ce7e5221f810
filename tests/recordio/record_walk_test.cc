// Walking layouts over items: line breaks, reversion, open prompt lines,
// positioning, and the outcomes of input statements.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "recordio/layout.h"
#include "recordio/record_reader.h"
#include "recordio/record_writer.h"
#include "recordio/text_record.h"
#include "support/string_lines.h"

namespace recordio {
namespace {

// Collects lines; an open line is continued by the next one, like a console.
class StringSink : public LineSink {
 public:
  // A finished line gets a "|" and an open one none. A "|" written by a layout looks the same: in
  // "ab |xy|  xyz|" the first two are literals and only the last is a line end.
  Result put_line(std::string_view text, bool end_line) override {
    out += text;
    if (end_line) out += "|";
    return Result::completed();
  }
  std::string out;
};

using StringSource = testing_support::StringLines;

std::string encoded(const Layout& layout, std::initializer_list<Value> values) {
  StringSink sink;
  // EXPECT_TRUE, because a fatal ASSERT can stand only in a function that returns void.
  EXPECT_TRUE(encode(layout, values, sink).ok());
  return sink.out;
}

TEST(Encode, WritesLayoutsAsLines) {
  // Value::integers over the first n of these counts as n items, which the walk hands to the
  // fields one at a time.
  const std::array<int32_t, 12> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct Case {
    const char* name;
    // Literals are written up to the first data field that finds no item: one value gives " 1 to"
    // where the second field follows " to", and " 1 end" where it follows " end". If items remain
    // at the end of the layout, a new line begins at the last outer group, or at the start if
    // there is none. Nine integers after "id" thus put 1 to 5 on the first line and 6 to 9 on the
    // second, without the head fields.
    Layout layout;
    std::vector<Value> values;
    // "|text||" is three lines: the first newline ends an empty one, the second ends "text", and
    // the end of the statement ends another empty one.
    const char* expected;  // "|" marks a line end
  } cases[] = {
      {"skip and literal", layout(skip(13), "Program"), {}, "             Program|"},
      {"skip at the end adds nothing", layout(integer(3), skip(5)), {Value(7)}, "  7|"},
      {"newline at both ends", layout(newline, "text", newline), {}, "|text||"},
      {"prompt left open", layout(skip(2), "Enter :> ", noadvance), {}, "  Enter :> "},
      {"42 asterisks", layout(repeat(42, "*")), {}, "******************************************|"},
      {"walk stops at the field after the last item",
       layout(integer(2), " to", integer(2), " end"),
       {Value(1)},
       " 1 to|"},
      {"literals after the last item are written", layout(integer(2), " end", integer(2)), {Value(1)}, " 1 end|"},
      {"reversion to the start without a group",
       layout("a", integer(3), integer(3)),
       {Value::integers(std::span(twelve).first(5))},
       "a  1  2|a  3  4|a  5|"},
      {"reversion to the last outer group",
       layout(text(2), integer(2), group(2, integer(3), integer(2))),
       {Value("id"), Value::integers(std::span(twelve).first(9))},
       "id 1  2 3  4 5|  6 7  8 9|"},
      {"text item whole and in a width",
       layout(text(), "|", text(2), "|", text(5)),
       {Value("ab "), Value("xyz"), Value("xyz")},
       "ab |xy|  xyz|"},
      {"fixed and int together",
       layout("Changing :", text(), integer(8), fixed(8, 3)),
       {Value("SER1    "), Value(1901), Value(5.5f)},
       "Changing :SER1        1901   5.500|"},
      {"a group repeated zero times is passed over", layout(group(0, "x", integer(2)), integer(2)), {Value(4)}, " 4|"},
      {"values that end inside a group of fields stop the walk there",
       layout(group(2, integer(2), integer(2)), " end"),
       {Value::integers(std::span(twelve).first(3))},
       " 1 2 3|"},
      {"groups inside groups",
       layout(group(2, "<", group(2, integer(2)), ">")),
       {Value::integers(std::span(twelve).first(4))},
       "< 1 2>< 3 4>|"},
  };
  for (const Case& c : cases) {
    StringSink sink;
    ASSERT_TRUE(encode(c.layout, c.values, sink).ok()) << c.name;
    EXPECT_EQ(sink.out, c.expected) << c.name;
  }
}

TEST(Encode, AnOpenLineIsContinuedByTheNextStatement) {
  StringSink sink;
  encode(layout(skip(1), "Enter new LYOM :> ", noadvance), {}, sink);
  // The leading newline ends the open prompt; without it " next" would run on in the same line.
  encode(layout(newline, skip(1), "next"), {}, sink);
  EXPECT_EQ(sink.out, " Enter new LYOM :> | next|");
}

TEST(Encode, FreeFormTextBeginsWithABlank) {
  StringSink sink;
  encode_free_text("Warning", sink);
  // Empty text still makes a line, holding just the leading blank.
  encode_free_text("", sink);
  EXPECT_EQ(sink.out, " Warning| |");
}

// With no field to take the value, going back to the start would never end, so the layout is
// written once and the statement still succeeds. Decoding treats the same situation as a failure.
TEST(Encode, ALayoutWithoutDataFieldsStopsWithItemsLeft) { EXPECT_EQ(encoded(layout("x"), {Value(1)}), "x|"); }

TEST(TextRecord, FillsAndBlankPadsOrFails) {
  std::array<char, 10> record;
  // Filled with something other than blanks, so that the padding at the end is seen to be written.
  record.fill('#');
  TextRecord sink(record);
  ASSERT_TRUE(encode(layout(integer(5), integer(3)), {Value(12), Value(-4)}, sink).ok());
  // Five columns for 12 and three for -4 make eight; the last two of the ten are padding.
  EXPECT_EQ(std::string(record.data(), record.size()), "   12 -4  ");

  TextRecord small(record);
  // Eleven columns do not fit a record of ten.
  const Result r = encode(layout(integer(11)), {Value(1)}, small);
  EXPECT_EQ(r.outcome, Outcome::failure);
  EXPECT_EQ(r.message, kRecordTooLong);

  TextRecord two_lines(record);
  // The four columns would fit, but a record takes one line and the newline asks for a second.
  EXPECT_EQ(encode(layout(integer(2), newline, integer(2)), {Value(1), Value(2)}, two_lines).outcome, Outcome::failure);
}

TEST(Decode, ALineAtHandIsOneLineAndThenTheEnd) {
  int32_t a = 0, b = 0, c = 7;
  // The first line fills a and b; the newline then needs a second line, which a single line at
  // hand cannot give.
  const Result r = decode_line(layout(integer(2), integer(4), newline, integer(2)), {a, b, c}, "12  34");
  EXPECT_EQ(r.outcome, Outcome::end_of_file);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(c, 7);  // the item past the end keeps its value
}

TEST(Decode, MeasurementLineFieldsIncludingOnePastTheRecord) {
  // The last text field covers columns 74 to 81 of an 80-column record.
  std::string line = "ABC123  1990   101   102   103   104   105   106   107   108   109   110 EXTID12";
  ASSERT_EQ(line.size(), 80u);
  std::array<char, 8> id, extid;
  int32_t year = 0;
  std::array<int32_t, 10> fields{};
  // The year takes columns 9 to 12, the ten fields 13 to 72, the skip 73, and the last text 74 to
  // 81.
  const Layout measurement = layout(text(8), col(9), integer(4), repeat(10, integer(6)), skip(1), text(8));
  const Target targets[] = {id, year, Target::integers(fields), extid};
  ASSERT_TRUE(decode_line(measurement, targets, line).ok());
  EXPECT_EQ(std::string(id.data(), 8), "ABC123  ");
  EXPECT_EQ(year, 1990);
  EXPECT_EQ(fields[0], 101);
  EXPECT_EQ(fields[9], 110);
  // Columns 74 to 80 hold the seven characters of EXTID12; column 81 lies past the line and reads
  // as a blank.
  EXPECT_EQ(std::string(extid.data(), 8), "EXTID12 ");
}

TEST(Decode, FieldsPastAShortLineReadAsBlanks) {
  std::array<int32_t, 10> fields;
  // Starts from -1, so that a zero below must have been stored by the decoding.
  fields.fill(-1);
  ASSERT_TRUE(decode_line(layout(repeat(10, integer(6))), {Target::integers(fields)}, "    12    13").ok());
  EXPECT_EQ(fields[0], 12);
  EXPECT_EQ(fields[1], 13);
  // The line ends after 12 columns, which is two fields; the other eight are blank, and a blank
  // integer field gives 0.
  EXPECT_EQ(fields[2], 0);
  EXPECT_EQ(fields[9], 0);
}

TEST(Decode, ACommaEndsAFieldAndTheNextStartsAfterIt) {
  std::array<int32_t, 3> fields{};
  // The first field would reach column 6 but ends at the comma in column 5, so the second starts
  // at column 6 and reads 1990 whole. The third lies past the end and gives 0.
  ASSERT_TRUE(decode_line(layout(repeat(3, integer(6))), {Target::integers(fields)}, "  19,1990").ok());
  EXPECT_EQ(fields[0], 19);
  EXPECT_EQ(fields[1], 1990);
  EXPECT_EQ(fields[2], 0);
}

TEST(Decode, ColumnsCanBeReadAgain) {
  int32_t a = 0, b = 0, c = 0;
  ASSERT_TRUE(
      decode_line(layout(integer(5), col(1), integer(5), col(16), integer(5)), {a, b, c}, " 1999 7001   10 1900").ok());
  // col(1) moves back, so columns 1 to 5 are read twice; col(16) then jumps over 7001 and 10 to
  // reach 1900.
  EXPECT_EQ(a, 1999);
  EXPECT_EQ(b, 1999);
  EXPECT_EQ(c, 1900);
}

TEST(Decode, TextFieldsTakeTheirWidth) {
  std::array<char, 40> name;
  // Without a width the field is as wide as its target, here 40 columns, of which the line fills
  // five.
  ASSERT_TRUE(decode_line(layout(text()), {name}, "  abc").ok());
  EXPECT_EQ(std::string(name.data(), 40), "  abc" + std::string(35, ' '));

  std::array<char, 4> last;
  ASSERT_TRUE(decode_line(layout(text(6)), {last}, "abcdef").ok());
  EXPECT_EQ(std::string(last.data(), 4), "cdef");  // a wider field gives its last characters
}

TEST(Decode, AFailingFieldLeavesTheRestAsTheyWere) {
  int32_t a = -1, b = -1, c = -1;
  // The fields are "  12", "  x3" and "  14". The last would read well, but the walk stops at the
  // x, and b gets nothing of its 3.
  const Result r = decode_line(layout(integer(4), integer(4), integer(4)), {a, b, c}, "  12  x3  14");
  EXPECT_EQ(r.outcome, Outcome::failure);
  EXPECT_EQ(r.message, kIllegalCharacter);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, -1);
}

TEST(Decode, ReversionTakesFurtherLinesAndStopsAtTheLastTarget) {
  // The head field is read once; later lines start again at the group.
  StringSource source({"   1   2   3", "   4   5   6", "   7   8   9", "next"});
  int32_t head = -1;
  std::array<int32_t, 5> values{};
  ASSERT_TRUE(decode(layout(integer(2), group(2, integer(4))), {head, Target::integers(values)}, source).ok());
  // Columns 1 and 2 of the first line are blank, which gives 0.
  EXPECT_EQ(head, 0);
  // After the head, the fields on the first line are columns 3 to 6 and 7 to 10, giving 1 and 2.
  // Later lines start at the group in column 1 and give 4, 5 and then 7; the 3 and the 6 lie
  // beyond the fields and are not read.
  EXPECT_EQ(values, (std::array<int32_t, 5>{1, 2, 4, 5, 7}));
  // The fifth value comes from the middle of the third line, and the walk ends there without
  // taking "next".
  EXPECT_EQ(source.taken(), 3u);
}

TEST(Layout, RunsOfIntegerFieldsBecomeOneStep) {
  // The chronology line: the year, then the ten pairs as one run of twenty,
  // which is also where the walk goes on.
  const Layout chronology = layout(text(6), integer(4), group(10, integer(4), integer(3)));
  ASSERT_EQ(chronology.steps().size(), 3u);
  // The year stays a step of its own, though an integer field follows: reversion goes back to the
  // group, so a step has to begin there.
  EXPECT_EQ(chronology.steps()[1].fields, 1u);
  const Step& pairs = chronology.steps()[2];
  EXPECT_EQ(pairs.op, Op::integer);
  EXPECT_EQ(pairs.fields, 20u);
  // A run keeps the width of each field in order, here 4 and 3 by turns, so the first is 4 and the
  // twentieth 3.
  EXPECT_EQ(chronology.widths(pairs)[0], 4);
  EXPECT_EQ(chronology.widths(pairs)[19], 3);
  EXPECT_EQ(chronology.reversion_step(), 2u);

  const Layout measurement = layout(text(8), col(9), integer(4), repeat(10, integer(6)));
  ASSERT_EQ(measurement.steps().size(), 3u);
  // No group starts between the year and the ten fields, so all eleven join in one run.
  EXPECT_EQ(measurement.steps()[2].fields, 11u);
}

TEST(Decode, ReversionIntoAGroupOfFields) {
  StringSource source({" 7 1 2 3 4", " 5 6", "next"});
  int32_t head = -1;
  std::array<int32_t, 6> values{};
  // The first line gives the head and four values. The second starts at the group and stops after
  // two of its four fields, when the targets run out.
  ASSERT_TRUE(
      decode(layout(integer(2), group(2, integer(2), integer(2))), {head, Target::integers(values)}, source).ok());
  EXPECT_EQ(head, 7);
  EXPECT_EQ(values, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(source.taken(), 2u);
}

TEST(Decode, EndOfSourceWhereALineIsNeeded) {
  StringSource empty({});
  int32_t a = 3;
  EXPECT_EQ(decode(layout(integer(4)), {a}, empty).outcome, Outcome::end_of_file);
  StringSource one({"   1"});
  std::array<int32_t, 2> two{9, 9};
  // The second value needs another line and there is none; the first has already been stored and
  // stays.
  EXPECT_EQ(decode(layout(integer(4)), {Target::integers(two)}, one).outcome, Outcome::end_of_file);
  EXPECT_EQ(two[0], 1);
  EXPECT_EQ(two[1], 9);
}

TEST(Decode, ALayoutWithoutDataFieldsCannotFillTargets) {
  StringSource source({"a", "b"});
  int32_t a = 0;
  // No number of further lines could fill the target, so this is a failure and not the end of the
  // file, though lines are at hand.
  EXPECT_EQ(decode(layout(skip(2)), {a}, source).outcome, Outcome::failure);
}

}  // namespace
}  // namespace recordio
