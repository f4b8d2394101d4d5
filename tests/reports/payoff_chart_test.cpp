// The SVG chart: text escaped for XML wherever it comes from, and the legend's payoff months.
#include "reports/payoff_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

// Sears (21%) first, paid off in March of year 2; Visa in March of year 3; the plan starts in
// July.
const std::vector<CreditorEntry> kTwoCreditors = {{"Visa", 18.5, 3200, 60},
                                                  {"Sears", 21, 1850, 75}};

class PayoffChartTest : public ReportTest {
 protected:
  std::string Chart(std::string_view strategy = "Plan") const {
    return reports::PayoffChartSvg(plan, schedule, vc.Today(), strategy);
  }
  // The text of every legend row, in order.
  static std::vector<std::string> LegendRows(const std::string& svg) {
    std::vector<std::string> rows;
    const std::string open = "text-anchor=\"start\">";
    for (std::size_t at = 0; (at = svg.find(open, at)) != std::string::npos;) {
      at += open.size();
      rows.push_back(svg.substr(at, svg.find("</text>", at) - at));
    }
    return rows;
  }
};

TEST(XmlEscape, TheFiveSpecialCharactersBecomeEntities) {
  struct Case {
    std::string_view text, escaped;
  };
  for (const Case& c : {Case{"Visa", "Visa"}, Case{"&", "&amp;"}, Case{"<", "&lt;"},
                        Case{">", "&gt;"}, Case{"\"", "&quot;"}, Case{"'", "&apos;"},
                        Case{"A&B <Co>", "A&amp;B &lt;Co&gt;"}, Case{"&amp;", "&amp;amp;"},
                        Case{"Caf\xc3\xa9 \"x\" 'y'", "Caf\xc3\xa9 &quot;x&quot; &apos;y&apos;"}}) {
    EXPECT_EQ(reports::XmlEscape(c.text), c.escaped) << c.text;
  }
}

// A creditor's name and the strategy's name reach the picture escaped: every & starts an entity
// and every < starts a tag.
TEST_F(PayoffChartTest, EveryTextIsEscaped) {
  Run({{"A&B <Co>", 18.5, 3200, 60}, {"Tom's \"Loan\"", 21, 1850, 75}});
  const std::string svg = Chart("Plan & <Payoff> > \"minimums\" & 'more'");
  for (std::size_t at = 0; (at = svg.find('&', at)) != std::string::npos; ++at) {
    const std::string_view rest = std::string_view(svg).substr(at);
    EXPECT_TRUE(rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;") ||
                rest.starts_with("&quot;") || rest.starts_with("&apos;"))
        << "a bare & at " << rest.substr(0, 20);
  }
  for (std::size_t at = 0; (at = svg.find('<', at)) != std::string::npos; ++at) {
    const char next = svg[at + 1];
    EXPECT_TRUE(next == '/' || next == '?' || (next >= 'a' && next <= 'z'))
        << "a bare < at " << svg.substr(at, 20);
  }
  EXPECT_NE(
      svg.find(">Plan &amp; &lt;Payoff&gt; &gt; &quot;minimums&quot; &amp; &apos;more&apos; "),
      std::string::npos);
  EXPECT_NE(svg.find("<title>A&amp;B &lt;Co&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("Tom&apos;s &quot;Loan&quot; - paid off"), std::string::npos);
}

// Each legend row names the month the debt's last payment falls in, the years labelled as in
// the reports: the year the plan is made, or the next for one made in December to start in
// January.
TEST_F(PayoffChartTest, LegendNamesTheMonthOfTheLastPayment) {
  struct Case {
    int month;
    std::uint8_t start_month;
    std::vector<std::string> legend;
  };
  const Case cases[] = {
      {3, 7, {"1. Sears - paid off Mar 2027", "2. Visa - paid off Mar 2028"}},
      {12, 1, {"1. Sears - paid off Sep 2027", "2. Visa - paid off Sep 2028"}},
      {12, 2, {"1. Sears - paid off Oct 2026", "2. Visa - paid off Oct 2027"}},
      {3, 4, {"1. Sears - paid off Dec 2026", "2. Visa - paid off Dec 2027"}},
  };
  for (const Case& c : cases) {
    vc.SetDate(2026, c.month, 7);
    Run(kTwoCreditors, c.start_month);
    std::vector<std::string> legend = LegendRows(Chart());
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_EQ(legend.back(), "Minimum payments only");
    legend.pop_back();
    EXPECT_EQ(legend, c.legend) << c.month << "/" << int{c.start_month};
  }
}

// A debt the plan does not clear within its months is still owing at the end.
TEST_F(PayoffChartTest, ADebtNotClearedIsStillOwing) {
  Run({{"Mortgage", 6, 90000, 600}}, 1, 0);
  const std::vector<std::string> legend = LegendRows(Chart());
  ASSERT_FALSE(legend.empty());
  EXPECT_EQ(legend.front(), "1. Mortgage - still owing");
}

}  // namespace
}  // namespace reportstest
