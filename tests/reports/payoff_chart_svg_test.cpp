// The payoff chart read back as XML, as a viewer reads it: where its months begin, the line of
// minimum payments, the subtitle and title, and the payoff markers.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format.h"
#include "reports/payoff_chart.h"
#include "reports/report_export.h"
#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

// A parsed element owns its children, so the pointers that All returns last only as long as the
// root. In the fixture, the next Chart call replaces the root, and elements must be looked up
// again.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data directly inside, entities resolved
  std::vector<std::unique_ptr<Element>> children;

  // Every element below this one (itself included) of the name and, when given, the class.
  void Collect(std::string_view wanted, std::string_view css_class,
               std::vector<const Element*>& found) const {
    // Parents are added before their children, so results come in document order and index 0 is
    // the first in the file. The class must equal the whole attribute; one name out of a list of
    // classes does not match.
    if (name == wanted && (css_class.empty() || Attr("class") == css_class)) found.push_back(this);
    for (const auto& child : children) child->Collect(wanted, css_class, found);
  }
  std::vector<const Element*> All(std::string_view wanted, std::string_view css_class = {}) const {
    std::vector<const Element*> found;
    Collect(wanted, css_class, found);
    return found;
  }
  std::string Attr(const std::string& key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? "" : it->second;
  }
  // A missing attribute reads as empty text, on which stod throws, so the test fails instead of
  // going on with a zero.
  double Number(const std::string& key) const { return std::stod(Attr(key)); }
};

// A reader for the XML the chart writes: a declaration, elements, attributes in double
// quotes, character data and the five entities. A malformed document fails the test.
class XmlReader {
 public:
  // The reader keeps a view, so the text must outlive it. The elements hold their own copies and
  // do not depend on the text afterwards.
  explicit XmlReader(std::string_view text) : text_(text) {}

  std::unique_ptr<Element> Document() {
    Skip();
    if (text_.substr(at_).starts_with("<?")) at_ = text_.find("?>", at_) + 2;
    Skip();
    auto root = ReadElement();
    Skip();
    EXPECT_EQ(at_, text_.size()) << "text after the root element";
    return root;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  std::string Name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                  text_[at_] == '-' || text_[at_] == ':' || text_[at_] == '_'))
      ++at_;
    return std::string(text_.substr(start, at_ - start));
  }
  std::string Decoded(std::string_view raw) {
    // The transparent comparison allows lookups by string_view without building a string.
    static const std::map<std::string, char, std::less<>> kEntities = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      // For "A&amp;B" the ampersand is at 1 and the semicolon at 5, so the name is the three
      // characters from 2. Setting i to the semicolon lets the loop's own step move on to "B".
      const std::size_t end = raw.find(';', i);
      const auto entity = kEntities.find(raw.substr(i + 1, end - i - 1));
      EXPECT_NE(entity, kEntities.end()) << "unknown entity in " << raw;
      if (entity != kEntities.end()) out += entity->second;
      i = end;
    }
    return out;
  }
  // Expects at_ on the opening '<' and leaves it just past the element's end, which is what lets
  // the recursive call for a child hand back to its parent.
  std::unique_ptr<Element> ReadElement() {
    auto element = std::make_unique<Element>();
    EXPECT_EQ(text_[at_], '<');
    ++at_;
    element->name = Name();
    for (;;) {
      Skip();
      if (text_.substr(at_).starts_with("/>")) {
        at_ += 2;
        return element;
      }
      if (text_[at_] == '>') break;
      const std::string key = Name();
      // Here at_ is on the equals sign, so the value starts two characters on. It runs to the next
      // double quote, since a quote within the value has to be written as an entity.
      EXPECT_EQ(text_.substr(at_, 2), "=\"") << "attribute " << key;
      const std::size_t end = text_.find('"', at_ + 2);
      element->attributes[key] = Decoded(text_.substr(at_ + 2, end - at_ - 2));
      at_ = end + 1;
    }
    ++at_;
    for (;;) {
      const std::size_t tag = text_.find('<', at_);
      // Text before, between and after the children is joined into one string: "a<b/>c" gives
      // "ac". Spaces and line breaks in it are kept.
      element->text += Decoded(text_.substr(at_, tag - at_));
      at_ = tag;
      if (text_.substr(at_).starts_with("</")) {
        at_ += 2;
        EXPECT_EQ(Name(), element->name) << "closing tag";
        Skip();
        ++at_;  // '>'
        return element;
      }
      element->children.push_back(ReadElement());
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

struct Point {
  double x, y;
};
// Reads "x,y" pairs separated by single spaces. With "10,20 30,40" the first pass takes five
// characters and removes six; the second finds no space, takes the rest and removes what is left,
// which ends the loop.
std::vector<Point> Points(const Element& shape) {
  std::vector<Point> points;
  std::string_view text = shape.attributes.at("points");
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string pair(text.substr(0, end));
    const std::size_t comma = pair.find(',');
    points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return points;
}

class PayoffChartSvgTest : public ReportTest {
 protected:
  // Fills the fixture's plan, schedule, svg and root, then works out the amount scale that
  // AmountAt needs, so it must run before the other helpers. It returns void because the ASSERT
  // macros require that.
  void Chart(const engine::Plan& made,
             std::string_view strategy = "Highest Annual Percentage Rate") {
    plan = made;
    engine::RunEngine(plan, schedule);
    svg = reports::PayoffChartSvg(plan, schedule, vc.Today(), strategy);
    root = XmlReader(svg).Document();
    ASSERT_EQ(root->name, "svg");
    // Amount to height: two grid lines of the amount axis.
    const auto ticks = root->All("g", "y-tick");
    ASSERT_GE(ticks.size(), 2u);
    // A label such as "$1,000" must lose its dollar sign and commas, or stod would fail or stop at
    // the comma.
    const auto amount = [](const Element* tick) {
      std::string label = tick->All("text")[0]->text;
      std::erase(label, '$');
      std::erase(label, ',');
      return std::stod(label);
    };
    const double y0 = ticks[0]->All("line")[0]->Number("y1");
    const double y1 = ticks[1]->All("line")[0]->Number("y1");
    // SVG heights grow downwards, so a larger amount has a smaller y. If $0 were at 400 and $1,000
    // at 300, the scale would be 0.1 per dollar, and a point at 350 would stand for $500. Adding
    // the first tick's amount to zero_y keeps this right even if that tick is not zero.
    per_dollar = (y0 - y1) / (amount(ticks[1]) - amount(ticks[0]));
    zero_y = y0 + amount(ticks[0]) * per_dollar;
  }
  double AmountAt(double y) const { return (zero_y - y) / per_dollar; }
  // Both end months count: July 2026 to April 2028 is 28 - 7 + 1 = 22 months.
  int MonthsShown() const {
    return reports::LastActiveMonth(plan, schedule) - engine::FirstPlanMonth(plan) + 1;
  }
  std::vector<std::string> Texts(std::string_view css_class) const {
    std::vector<std::string> texts;
    for (const Element* e : root->All("text", css_class)) texts.push_back(e->text);
    return texts;
  }
  static std::string Money(double value) {
    // Leading spaces from FormatAmount are cut so that the dollar sign stands directly before the
    // digits.
    std::string text = engine::FormatAmount(value);
    return "$" + text.substr(text.find_first_not_of(' '));
  }

  std::string svg;
  std::unique_ptr<Element> root;
  double per_dollar = 0, zero_y = 0;
};

// The third name holds characters that XML must escape, so parsing the chart also checks that they
// were. The balances add up to $5,950.
const std::vector<CreditorEntry> kThree = {
    {"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}, {"A&B <Co>", 0, 900, 30}};
// The card's first interest is 3000 * 24 / 1200 = $60, more than its $50 minimum, so minimum
// payments alone never clear it.
const std::vector<CreditorEntry> kUndetermined = {{"Mortgage", 4.5, 60000, 400},
                                                  {"Card", 24, 3000, 50}};

// The first month on the axis is the plan's own; its left edge holds the opening balances,
// each later point the balances at the end of a month, the last one at the right edge.
TEST_F(PayoffChartSvgTest, AxisStartsAtThePlansFirstMonthWithTheOpeningBalancesAtItsEdge) {
  const struct {
    std::uint8_t start_month;
    const char* first_label;
    const char* first_year;
  } cases[] = {{7, "Jul", "2026"}, {1, "Jan", "2026"}, {12, "Dec", "2026"}};
  // The start months cover the middle, the beginning and the end of a year; with December, the
  // second month already falls in the next year.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_label);
    Chart(MakePlan(c.start_month, 150.75, kThree));
    const auto ticks = root->All("g", "x-tick");
    ASSERT_FALSE(ticks.empty());
    const auto first = ticks[0]->All("text");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->text, c.first_label);
    EXPECT_EQ(first[1]->text, c.first_year);
    EXPECT_EQ(ticks[0]->All("line")[0]->Number("x1"), reports::kPlotLeft);
    // The label stands over its month, between the left edge and the end of that month.
    const double month_width =
        static_cast<double>(reports::kPlotRight - reports::kPlotLeft) / MonthsShown();
    EXPECT_NEAR(first[0]->Number("x"), reports::kPlotLeft + month_width / 2, 0.01);

    const auto bands = root->All("polygon", "area");
    ASSERT_EQ(bands.size(), 3u);
    double opening = 0;
    for (int k = 0; k < 3; ++k) {
      // A band's outline runs along its upper edge from left to right and back along its lower
      // edge. Each edge has n points, one more than the months shown, because the opening balance
      // has a point too. The last point is therefore the lower left corner.
      const std::vector<Point> points = Points(*bands[static_cast<std::size_t>(k)]);
      const std::size_t n = points.size() / 2;
      ASSERT_EQ(n, static_cast<std::size_t>(MonthsShown()) + 1);
      const Point& upper_left = points.front();
      const Point& lower_left = points.back();
      EXPECT_EQ(upper_left.x, reports::kPlotLeft);
      EXPECT_EQ(points[n - 1].x, reports::kPlotRight);
      EXPECT_NEAR((lower_left.y - upper_left.y) / per_dollar, plan.Creditors[k].Balance, 0.5);
      opening += plan.Creditors[k].Balance;
      // The first month's end is the next point, one month's width on.
      EXPECT_NEAR(points[1].x - points[0].x, month_width, 0.01);
      // Point 1 on the upper edge lies over point 2n - 2 on the lower one. With 22 months, n is 23
      // and the pair is 1 and 44. Balances are indexed by calendar month, hence FirstPlanMonth and
      // not 1.
      EXPECT_NEAR((points[2 * n - 2].y - points[1].y) / per_dollar,
                  schedule.MonthlyBalances[k][engine::FirstPlanMonth(plan)], 0.5);
    }
    // Bands are stacked with the first on top, so its upper left corner stands at the sum of the
    // opening balances.
    EXPECT_NEAR(AmountAt(Points(*bands[0]).front().y), opening, 0.5);
  }
}

// The minimum payments from the same opening balances, across the whole picture; where the
// plan ends first, how much they would still owe then.
TEST_F(PayoffChartSvgTest, MinimumPaymentsLineCrossesThePictureAndSaysWhatIsStillOwed) {
  Chart(MakePlan(7, 150.75, kThree));
  const auto lines = root->All("polyline", "baseline");
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<Point> line = Points(*lines[0]);
  ASSERT_EQ(line.size(), static_cast<std::size_t>(MonthsShown()) + 1);
  EXPECT_EQ(line.front().x, reports::kPlotLeft);
  EXPECT_EQ(line.back().x, reports::kPlotRight);
  // A plain model: each creditor's minimum only, interest first, month by month.
  std::vector<double> owed = {3200, 1850, 900};
  // The comparison comes before the month's payment is applied, so point 0 is checked against the
  // opening balances and point i against the balances after i months.
  for (std::size_t i = 0; i < line.size(); ++i) {
    double total = 0;
    // The last payment may take a balance below zero in this model; counting it as zero keeps one
    // creditor's excess from reducing what the others owe.
    for (double b : owed) total += std::max(b, 0.0);
    EXPECT_NEAR(AmountAt(line[i].y), total, 0.5) << "point " << i;
    if (i + 1 == line.size()) {
      EXPECT_EQ(Texts("baseline-owed"),
                std::vector<std::string>{"minimum payments only: " + Money(total) +
                                         " still owed after Apr 2028"});
    }
    for (std::size_t k = 0; k < owed.size(); ++k) {
      // For Visa, the first month gives 3200 * 18.5 / 1200 = 49.33 in interest, leaving 3200 +
      // 49.33 - 60 = 3189.33.
      if (owed[k] > 0) owed[k] = owed[k] * (kThree[k].apr / 1200) + owed[k] - kThree[k].minimum;
    }
  }

  // A plan that is its own minimum payments: the line ends at nothing, and says nothing.
  Chart(MakePlan(7, 0, {{"Visa", 18.5, 1000, 100}}));
  EXPECT_NEAR(AmountAt(Points(*root->All("polyline", "baseline")[0]).back().y), 0, 0.5);
  EXPECT_TRUE(Texts("baseline-owed").empty());
}

TEST_F(PayoffChartSvgTest, SubtitleNamesTheStrategyAndThePledge) {
  const struct {
    double pledge;
    bool deferred;
    const char* strategy;
    const char* subtitle;
  } cases[] = {
      {150.75, false, "Highest Annual Percentage Rate",
       "Highest Annual Percentage Rate \u00b7 pledge $150.75 a month \u00b7 total debts $5,950.00 "
       "\u00b7 minimum payments only: 113 months"},
      {1500, true, "Quick Elimination",
       "Quick Elimination \u00b7 pledge $1,500.00 a month from the second month \u00b7 total "
       "debts $5,950.00 \u00b7 minimum payments only: 113 months"},
      {0, false, "Smallest balance first",
       "Smallest balance first \u00b7 no pledge money \u00b7 total debts $5,950.00 \u00b7 "
       "minimum payments only: 113 months"},
  };
  // The 113 months do not change between cases, since neither pledge nor strategy affects minimum
  // payments. Visa takes longest: $60 a month against $49.33 of first interest. The strategy is
  // just text for the subtitle here; Chart does not put it into the plan.
  for (const auto& c : cases) {
    engine::Plan made = MakePlan(7, c.pledge, kThree);
    if (c.deferred) made.PlanKind = engine::PlanKind::kDeferred;
    Chart(made, c.strategy);
    EXPECT_EQ(Texts("subtitle"), std::vector<std::string>{c.subtitle});
  }
  Chart(MakePlan(7, 0, kUndetermined));
  EXPECT_EQ(Texts("subtitle"), std::vector<std::string>{
                                   "Highest Annual Percentage Rate \u00b7 no pledge money \u00b7 "
                                   "total debts $63,000.00 \u00b7 minimum payments only: over 999 "
                                   "months"});
}

TEST_F(PayoffChartSvgTest, TitleGivesTheMonthsOrWhatIsLeftAtTheEnd) {
  Chart(MakePlan(7, 150.75, kThree));
  const std::string determined =
      "Months required: 22 (debt-free in Apr 2028) \u00b7 Interest paid: $916.88 \u00b7 "
      "Savings: $3,249.93";
  EXPECT_EQ(Texts("title"), std::vector<std::string>{determined});
  // The same sentence must appear as visible text and in the document's first title element.
  // Markers have title elements of their own, so the first one is taken.
  EXPECT_EQ(root->All("title")[0]->text, determined);

  Chart(MakePlan(3, 10, kUndetermined));
  ASSERT_TRUE(engine::PlanUndetermined(plan, schedule));
  double left = 0;
  // Months are numbered from January 2026 as 1, so 72 is December 2031, the end of the sixth year.
  for (int k = 0; k < plan.CreditorCount; ++k) left += schedule.MonthlyBalances[k][72];
  const std::string undetermined = "Not debt-free by Dec 2031: " + Money(left) +
                                   " still owed \u00b7 Paid by then: " + Money(schedule.PaidUsing);
  EXPECT_EQ(Texts("title"), std::vector<std::string>{undetermined});
  EXPECT_EQ(root->All("title")[0]->text, undetermined);
  // The expected text is built from the same schedule as the chart; this bound checks separately
  // that a real debt remains.
  EXPECT_GT(left, 40000);
}

// Debts cleared in the same month, or in neighbouring months of a long axis, get their dots
// one above the other.
TEST_F(PayoffChartSvgTest, PayoffMarkersDoNotCoverEachOther) {
  std::vector<CreditorEntry> thirty;
  std::vector<std::string> names(30);
  for (int i = 0; i < 30; ++i) {
    names[i] = "Card " + std::to_string(i + 1);
    // Balances of just 400, 450 or 500 bring many payoffs close together, which crowds the
    // markers.
    thirty.push_back({names[i].c_str(), 9.0 + i % 7 * 2.5, 400.0 + 50 * (i % 3), 20.0 + i});
  }
  // The twins have equal terms, so with no pledge both are cleared in the same month: at $100
  // against 1% interest, $1,000 takes eleven payments.
  const std::vector<CreditorEntry> twins = {
      {"Twin A", 12, 1000, 100}, {"Twin B", 12, 1000, 100}, {"Other", 5, 5000, 100}};
  for (const auto& creditors : {twins, thirty}) {
    Chart(MakePlan(12, 0, creditors));
    const auto dots = root->All("circle", "payoff");
    ASSERT_EQ(dots.size(), creditors.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
      // As y grows downwards, this means on the axis or above it.
      EXPECT_LE(dots[i]->Number("cy"), reports::kPlotBottom);
      for (std::size_t j = 0; j < i; ++j) {
        const double dx = dots[i]->Number("cx") - dots[j]->Number("cx");
        const double dy = dots[i]->Number("cy") - dots[j]->Number("cy");
        // Two circles of equal radius just touch when their centres are two radii apart, so
        // touching is allowed and overlapping is not.
        EXPECT_GE(std::hypot(dx, dy), 2 * dots[i]->Number("r"))
            << dots[i]->All("title")[0]->text << " covers " << dots[j]->All("title")[0]->text;
      }
    }
  }
  // The twins are paid off together: one dot on the axis, the other right above it.
  Chart(MakePlan(12, 0, twins));
  const auto dots = root->All("circle", "payoff");
  EXPECT_EQ(dots[0]->Number("cx"), dots[1]->Number("cx"));
  EXPECT_EQ(dots[0]->Number("cy"), reports::kPlotBottom);
}

}  // namespace
}  // namespace reportstest
