#include "reports/payoff_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "engine/format.h"
#include "reports/report_export.h"
#include "reports/reports.h"

namespace reports {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kPalette = {"#4e79a7", "#f28e2b", "#e15759", "#76b7b2",
                                                       "#59a14f", "#edc948", "#b07aa1", "#ff9da7",
                                                       "#9c755f", "#bab0ac", "#1f77b4", "#8c564b"};
constexpr int kLegendLeft = kPlotRight + 20;
constexpr int kLegendRowHeight = 15;
constexpr double kMinLabelGap = 30;  // between the centres of two month labels

// An amount a picture can show: a value a loaded plan drove out of range counts as nothing,
// and one beyond a quadrillion is drawn as that, so the scale stays finite.
constexpr double kLargestDrawn = 1e15;
double Drawable(double value) {
  return std::isfinite(value) && value > 0 ? std::min(value, kLargestDrawn) : 0;
}

std::string Coordinate(double value) {
  return base::FormatFixed(value, 2);
}

std::string Dollars(double value) {
  std::string text = base::FormatFixed(value, 2);
  engine::InsertThousandsCommas(text);
  text.resize(text.size() - 3);  // whole dollars: the commas need the point to count from
  return "$" + text;
}

// The months shown: the opening month before the plan's first, through the last month with a
// payment or a balance.
struct MonthAxis {
  int first = 0;  // the opening month
  int last = 0;
  double X(int month) const {
    return kPlotLeft + (kPlotRight - kPlotLeft) * static_cast<double>(month - first) /
                           static_cast<double>(last - first);
  }
};

// Balances by creditor slot and shown month: the opening balance, then the schedule's.
std::vector<std::vector<double>> PlanBalances(const engine::Plan& plan,
                                              const engine::PayoffSchedule& schedule,
                                              const MonthAxis& axis) {
  std::vector<std::vector<double>> balances(static_cast<std::size_t>(engine::CreditorsInUse(plan)));
  for (std::size_t k = 0; k < balances.size(); ++k) {
    balances[k].push_back(Drawable(plan.Creditors[k].Balance));
    for (int m = axis.first + 1; m <= axis.last; ++m) {
      balances[k].push_back(Drawable(schedule.MonthlyBalances[k][m]));
    }
  }
  return balances;
}

// The total owed month by month when every creditor gets only its minimum payment, from the
// same opening month: the interest is added to the opening balance, then the payment taken.
std::vector<double> BaselineTotals(const engine::Plan& plan, const MonthAxis& axis) {
  std::vector<double> totals(static_cast<std::size_t>(axis.last - axis.first + 1), 0.0);
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    const engine::Creditor& creditor = plan.Creditors[k];
    double balance = creditor.Balance;
    for (double& total : totals) {
      total += Drawable(balance);
      if (balance > 0)
        balance = balance * (creditor.Apr / 1200) + balance - creditor.MinimumPayment;
    }
  }
  return totals;
}

// A step of 1, 2 or 5 times a power of ten that divides the range into at most five parts.
double TickStep(double top) {
  const double raw = top / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

class SvgWriter {
 public:
  void Line(std::string_view text) {
    svg_ += text;
    svg_ += '\n';
  }
  void Text(double x, double y, std::string_view anchor, std::string_view attributes,
            std::string_view text) {
    Line("<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" text-anchor=\"" +
         std::string(anchor) + "\"" + std::string(attributes) + ">" + XmlEscape(text) + "</text>");
  }
  std::string& svg() { return svg_; }

 private:
  std::string svg_;
};

}  // namespace

std::string XmlEscape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string PayoffChartSvg(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                           const base::Date& today, std::string_view title,
                           std::string_view subtitle) {
  const int base = FirstYearBase(today, engine::FirstPlanMonth(plan));
  MonthAxis axis;
  axis.first = engine::FirstPlanMonth(plan) - 1;
  axis.last = std::max(LastActiveMonth(plan, schedule), axis.first + 1);
  const std::vector<std::vector<double>> balances = PlanBalances(plan, schedule, axis);
  const std::vector<double> baseline = BaselineTotals(plan, axis);
  const std::size_t points = baseline.size();

  // Stacked from the bottom up, the first priority on top, so the bands vanish from the top.
  std::vector<std::vector<double>> below(balances.size() + 1, std::vector<double>(points, 0.0));
  for (std::size_t k = balances.size(); k-- > 0;) {
    for (std::size_t i = 0; i < points; ++i) below[k][i] = below[k + 1][i] + balances[k][i];
  }
  double top = 0;
  for (std::size_t i = 0; i < points; ++i) top = std::max({top, below[0][i], baseline[i]});
  if (top < 1) top = 1;
  const double step = TickStep(top);
  top = std::ceil(top / step) * step;
  const auto y = [&](double amount) {
    return kPlotBottom - (kPlotBottom - kPlotTop) * std::min(amount, top) / top;
  };

  SvgWriter out;
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  out.Line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(kChartWidth) + "\" height=\"" + std::to_string(kChartHeight) +
           "\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " + std::to_string(kChartHeight) +
           "\" font-family=\"sans-serif\" font-size=\"12\">");
  out.Line("<title>" + XmlEscape(title) + "</title>");
  out.Line("<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
           std::to_string(kChartHeight) + "\" fill=\"#ffffff\"/>");
  out.Text(kChartWidth / 2.0, 30, "middle", " font-size=\"18\" font-weight=\"bold\"", title);
  out.Text(kChartWidth / 2.0, 52, "middle", " fill=\"#444444\"", subtitle);

  // Amount axis: grid lines with their labels.
  for (double amount = 0; amount <= top + step / 2; amount += step) {
    const std::string at = Coordinate(y(amount));
    out.Line("<g class=\"y-tick\"><line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + at +
             "\" x2=\"" + std::to_string(kPlotRight) + "\" y2=\"" + at + "\" stroke=\"#dddddd\"/>");
    out.Text(kPlotLeft - 6, y(amount) + 4, "end", "", Dollars(amount));
    out.Line("</g>");
  }

  // Month axis: a tick every month on short plans, else every three or six; the year under
  // every January and under the first label. The opening month keeps its label unless the
  // next tick stands so close that the two would overlap.
  const int span = axis.last - axis.first;
  const int every = span <= 18 ? 1 : span <= 40 ? 3 : 6;
  const auto month_index = [](int m) { return (m + 11) % 12; };  // month 0: December before
  int next_tick = axis.first + 1;
  while (next_tick < axis.last && month_index(next_tick) % every != 0) ++next_tick;
  const bool label_opening = axis.X(next_tick) - axis.X(axis.first) >= kMinLabelGap;
  bool year_shown = false;
  for (int m = axis.first; m <= axis.last; ++m) {
    if (month_index(m) % every != 0 && m != axis.first) continue;
    const double x = axis.X(m);
    out.Line("<g class=\"x-tick\"><line x1=\"" + Coordinate(x) + "\" y1=\"" +
             std::to_string(kPlotBottom) + "\" x2=\"" + Coordinate(x) + "\" y2=\"" +
             std::to_string(kPlotBottom + 5) + "\" stroke=\"#000000\"/>");
    if (m != axis.first || label_opening) {
      out.Text(x, kPlotBottom + 18, "middle", "", kMonthNames[month_index(m)]);
      if (month_index(m) == 0 || !year_shown) {
        out.Text(x, kPlotBottom + 34, "middle", " font-weight=\"bold\"",
                 std::to_string(base + (m + 11) / 12));
        year_shown = true;
      }
    }
    out.Line("</g>");
  }

  // One band per creditor: its upper edge left to right, then its lower edge back.
  for (std::size_t k = 0; k < balances.size(); ++k) {
    std::string polygon;
    for (std::size_t i = 0; i < points; ++i) {
      polygon += Coordinate(axis.X(axis.first + static_cast<int>(i))) + "," +
                 Coordinate(y(below[k][i])) + " ";
    }
    for (std::size_t i = points; i-- > 0;) {
      polygon += Coordinate(axis.X(axis.first + static_cast<int>(i))) + "," +
                 Coordinate(y(below[k + 1][i])) + (i > 0 ? " " : "");
    }
    out.Line("<polygon class=\"area\" id=\"creditor-" + std::to_string(k + 1) + "\" fill=\"" +
             std::string(kPalette[k % kPalette.size()]) + "\" fill-opacity=\"0.85\" points=\"" +
             polygon + "\"><title>" + XmlEscape(Utf8Name(plan.Creditors[k].Name)) +
             "</title></polygon>");
  }

  std::string line;
  for (std::size_t i = 0; i < points; ++i) {
    line += Coordinate(axis.X(axis.first + static_cast<int>(i))) + "," +
            Coordinate(y(baseline[i])) + (i + 1 < points ? " " : "");
  }
  out.Line(
      "<polyline class=\"baseline\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" "
      "stroke-dasharray=\"6,4\" points=\"" +
      line + "\"/>");

  out.Line("<line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + std::to_string(kPlotBottom) +
           "\" x2=\"" + std::to_string(kPlotRight) + "\" y2=\"" + std::to_string(kPlotBottom) +
           "\" stroke=\"#000000\"/>");
  out.Line("<line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + std::to_string(kPlotTop) +
           "\" x2=\"" + std::to_string(kPlotLeft) + "\" y2=\"" + std::to_string(kPlotBottom) +
           "\" stroke=\"#000000\"/>");

  // Legend, in priority order, with the month each debt is paid off (a dot on the month axis).
  int row_y = kPlotTop;
  for (std::size_t k = 0; k < balances.size(); ++k, row_y += kLegendRowHeight) {
    const std::string colour(kPalette[k % kPalette.size()]);
    const std::string name = Utf8Name(plan.Creditors[k].Name);
    std::string when = "still owing";
    for (std::size_t i = 1; i < points; ++i) {
      if (balances[k][i] == 0 && balances[k][i - 1] > 0) {
        const int m = axis.first + static_cast<int>(i);
        when = "paid off " + std::string(kMonthNames[(m - 1) % 12]) + " " +
               std::to_string(base + (m - 1) / 12 + 1);
        out.Line("<circle class=\"payoff\" cx=\"" + Coordinate(axis.X(m)) + "\" cy=\"" +
                 std::to_string(kPlotBottom) + "\" r=\"5\" fill=\"" + colour +
                 "\" stroke=\"#000000\"><title>" + XmlEscape(name + " " + when) +
                 "</title></circle>");
        break;
      }
      if (balances[k][i] == 0) {
        when = "paid off";
        break;
      }
    }
    out.Line("<rect x=\"" + std::to_string(kLegendLeft) + "\" y=\"" + std::to_string(row_y - 10) +
             "\" width=\"12\" height=\"12\" fill=\"" + colour + "\"/>");
    out.Text(kLegendLeft + 18, row_y, "start", "",
             std::to_string(k + 1) + ". " + name + " - " + when);
  }
  out.Line("<line x1=\"" + std::to_string(kLegendLeft) + "\" y1=\"" + std::to_string(row_y - 4) +
           "\" x2=\"" + std::to_string(kLegendLeft + 12) + "\" y2=\"" + std::to_string(row_y - 4) +
           "\" stroke=\"#000000\" stroke-width=\"2\" stroke-dasharray=\"3,2\"/>");
  out.Text(kLegendLeft + 18, row_y, "start", "", "Minimum payments only");
  out.Line("</svg>");
  return std::move(out.svg());
}

}  // namespace reports
