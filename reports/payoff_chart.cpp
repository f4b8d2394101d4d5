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
constexpr int kPayoffDotRadius = 5;
constexpr double kTextWidthPerChar = 7;  // 12-unit sans-serif, a little wider than its average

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

// Money as the figures show it, with two decimals.
std::string Money(double value) {
  std::string text = engine::FormatAmount(value);
  return "$" + text.substr(text.find_first_not_of(' '));
}

// The months shown, from the plan's first through the last with a payment or a balance. Time
// runs left to right: the left edge is the start of the first month (the opening balances),
// point i the end of its i-th month, and each month's label stands over its own stretch.
struct MonthAxis {
  int first = 1;
  int months = 1;
  double X(int point) const {
    return kPlotLeft +
           (kPlotRight - kPlotLeft) * static_cast<double>(point) / static_cast<double>(months);
  }
  int Points() const { return months + 1; }
  int MonthOf(int point) const { return first + point - 1; }  // the month point ends
};

// "Mon YYYY" of schedule month m, the years labelled from base as in the reports.
std::string MonthYear(int base, int month) {
  return std::string(kMonthNames[static_cast<std::size_t>((month - 1) % 12)]) + " " +
         std::to_string(base + (month - 1) / 12 + 1);
}

// Balances by creditor slot and point: the opening balance, then the schedule's.
std::vector<std::vector<double>> PlanBalances(const engine::Plan& plan,
                                              const engine::PayoffSchedule& schedule,
                                              const MonthAxis& axis) {
  std::vector<std::vector<double>> balances(static_cast<std::size_t>(engine::CreditorsInUse(plan)));
  for (std::size_t k = 0; k < balances.size(); ++k) {
    balances[k].push_back(Drawable(plan.Creditors[k].Balance));
    for (int i = 1; i < axis.Points(); ++i) {
      balances[k].push_back(Drawable(schedule.MonthlyBalances[k][axis.MonthOf(i)]));
    }
  }
  return balances;
}

// The total owed at each point when every creditor gets only its minimum payment from the
// same first month: the interest is added to the opening balance, then the payment taken.
std::vector<double> BaselineTotals(const engine::Plan& plan, const MonthAxis& axis) {
  std::vector<double> totals(static_cast<std::size_t>(axis.Points()), 0.0);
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

// What every creditor still owes after the plan's last month.
double OwedAtTheEnd(const engine::Plan& plan, const engine::PayoffSchedule& schedule) {
  double owed = 0;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    owed += Drawable(schedule.MonthlyBalances[k][engine::kLastMonth]);
  }
  return owed;
}

std::string ChartTitle(const engine::Plan& plan, const engine::PayoffSchedule& schedule, int base,
                       int last_month) {
  const double owed = OwedAtTheEnd(plan, schedule);
  if (owed > 0) {
    return "Not debt-free by " + MonthYear(base, engine::kLastMonth) + ": " + Money(owed) +
           " still owed \u00b7 Paid by then: " + Money(schedule.PaidUsing);
  }
  std::string months = engine::FormatMonths(schedule.MonthsUsing);
  months = months.substr(months.find_first_not_of(' '));
  months.erase(months.find_last_not_of(' ') + 1);
  return "Months required: " + months + " (debt-free in " + MonthYear(base, last_month) +
         ") \u00b7 Interest paid: " + Money(schedule.InterestUsing) +
         " \u00b7 Savings: " + Money(schedule.Savings);
}

std::string ChartSubtitle(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                          std::string_view strategy_title) {
  std::string pledge = "no pledge money";
  if (plan.PledgeMoney != 0) {
    pledge = "pledge " + Money(plan.PledgeMoney) + " a month";
    if (engine::IsDeferredPlan(plan)) pledge += " from the second month";
  }
  std::string baseline = "over " + std::to_string(engine::kBaselineMonthCap - 1) + " months";
  if (!engine::BaselineUndetermined(schedule)) {
    baseline = base::FormatFixed(schedule.MonthsWithout, 0) + " months";
  }
  return std::string(strategy_title) + " \u00b7 " + pledge + " \u00b7 total debts " +
         Money(schedule.TotalDebts) + " \u00b7 minimum payments only: " + baseline;
}

// A line of text too wide for the picture in two, at the separator nearest its middle.
std::vector<std::string> FittedLines(const std::string& text, double width_per_char) {
  constexpr std::string_view kSeparator = " \u00b7 ";
  if (width_per_char * static_cast<double>(text.size()) <= kChartWidth - 40) return {text};
  const std::size_t middle = text.size() / 2;
  const auto distance = [&](std::size_t at) { return at > middle ? at - middle : middle - at; };
  std::size_t best = std::string::npos;
  for (std::size_t at = text.find(kSeparator); at != std::string::npos;
       at = text.find(kSeparator, at + 1)) {
    if (best == std::string::npos || distance(at) < distance(best)) best = at;
  }
  if (best == std::string::npos) return {text};
  return {text.substr(0, best), text.substr(best + kSeparator.size())};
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
                           const base::Date& today, std::string_view strategy_title) {
  const int base = FirstYearBase(today, engine::FirstPlanMonth(plan));
  MonthAxis axis;
  axis.first = engine::FirstPlanMonth(plan);
  axis.months = std::max(LastActiveMonth(plan, schedule) - axis.first + 1, 1);
  const int last_month = axis.MonthOf(axis.months);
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
  const auto x_at = [&](std::size_t point) { return axis.X(static_cast<int>(point)); };

  const std::string title = ChartTitle(plan, schedule, base, last_month);
  SvgWriter out;
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  out.Line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(kChartWidth) + "\" height=\"" + std::to_string(kChartHeight) +
           "\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " + std::to_string(kChartHeight) +
           "\" font-family=\"sans-serif\" font-size=\"12\">");
  out.Line("<title>" + XmlEscape(title) + "</title>");
  out.Line("<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
           std::to_string(kChartHeight) + "\" fill=\"#ffffff\"/>");
  // Title and subtitle, each in two lines when one would be wider than the picture.
  const std::vector<std::string> title_lines = FittedLines(title, kTextWidthPerChar * 1.5);
  const std::vector<std::string> subtitle_lines =
      FittedLines(ChartSubtitle(plan, schedule, strategy_title), kTextWidthPerChar);
  double line_y = title_lines.size() > 1 ? 22 : 30;
  for (const std::string& text : title_lines) {
    out.Text(kChartWidth / 2.0, line_y, "middle",
             " class=\"title\" font-size=\"18\" font-weight=\"bold\"", text);
    line_y += 20;
  }
  line_y += subtitle_lines.size() > 1 ? -4 : 2;
  for (const std::string& text : subtitle_lines) {
    out.Text(kChartWidth / 2.0, line_y, "middle", " class=\"subtitle\" fill=\"#444444\"", text);
    line_y += 14;
  }

  // Amount axis: grid lines with their labels.
  for (double amount = 0; amount <= top + step / 2; amount += step) {
    const std::string at = Coordinate(y(amount));
    out.Line("<g class=\"y-tick\"><line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + at +
             "\" x2=\"" + std::to_string(kPlotRight) + "\" y2=\"" + at + "\" stroke=\"#dddddd\"/>");
    out.Text(kPlotLeft - 6, y(amount) + 4, "end", "", Dollars(amount));
    out.Line("</g>");
  }

  // Month axis: the plan's first month, then every month on short plans, else every three or
  // six, each label over its month's stretch with a tick where the month begins; the year
  // under the first label and wherever it changes. A label that would overlap the first one
  // is left out.
  const int every = axis.months <= 18 ? 1 : axis.months <= 40 ? 3 : 6;
  const double first_label = (axis.X(0) + axis.X(1)) / 2;
  int year_shown = 0;
  for (int point = 0; point < axis.months; ++point) {
    const int m = axis.first + point;
    const double centre = (axis.X(point) + axis.X(point + 1)) / 2;
    if (point > 0 && ((m - 1) % 12 % every != 0 || centre - first_label < kMinLabelGap)) continue;
    const std::string tick = Coordinate(axis.X(point));
    out.Line("<g class=\"x-tick\"><line x1=\"" + tick + "\" y1=\"" + std::to_string(kPlotBottom) +
             "\" x2=\"" + tick + "\" y2=\"" + std::to_string(kPlotBottom + 5) +
             "\" stroke=\"#000000\"/>");
    out.Text(centre, kPlotBottom + 18, "middle", "",
             kMonthNames[static_cast<std::size_t>((m - 1) % 12)]);
    const int year = base + (m - 1) / 12 + 1;
    if (year != year_shown) {
      out.Text(centre, kPlotBottom + 34, "middle", " font-weight=\"bold\"", std::to_string(year));
      year_shown = year;
    }
    out.Line("</g>");
  }

  // One band per creditor: its upper edge left to right, then its lower edge back.
  for (std::size_t k = 0; k < balances.size(); ++k) {
    std::string polygon;
    for (std::size_t i = 0; i < points; ++i) {
      polygon += Coordinate(x_at(i)) + "," + Coordinate(y(below[k][i])) + " ";
    }
    for (std::size_t i = points; i-- > 0;) {
      polygon += Coordinate(x_at(i)) + "," + Coordinate(y(below[k + 1][i])) + (i > 0 ? " " : "");
    }
    out.Line("<polygon class=\"area\" id=\"creditor-" + std::to_string(k + 1) + "\" fill=\"" +
             std::string(kPalette[k % kPalette.size()]) + "\" fill-opacity=\"0.85\" points=\"" +
             polygon + "\"><title>" + XmlEscape(Utf8Name(plan.Creditors[k].Name)) +
             "</title></polygon>");
  }

  // Minimum payments only, over the whole picture; what it still owes where the picture ends.
  std::string line;
  for (std::size_t i = 0; i < points; ++i) {
    line += Coordinate(x_at(i)) + "," + Coordinate(y(baseline[i])) + (i + 1 < points ? " " : "");
  }
  out.Line(
      "<polyline class=\"baseline\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" "
      "stroke-dasharray=\"6,4\" points=\"" +
      line + "\"/>");
  if (baseline.back() > 0) {
    // Right-aligned at the line's end, above the line over the whole width of the text (or
    // under it when the top is too near), where the bands never reach.
    const std::string owed = "minimum payments only: " + Money(baseline.back()) +
                             " still owed after " + MonthYear(base, last_month);
    const double text_left = kPlotRight - 4 - kTextWidthPerChar * static_cast<double>(owed.size());
    double highest = kPlotBottom, lowest = kPlotTop;
    for (std::size_t i = 0; i < points; ++i) {
      if (i + 1 < points && x_at(i + 1) < text_left) continue;
      highest = std::min(highest, y(baseline[i]));
      lowest = std::max(lowest, y(baseline[i]));
    }
    const double text_y = highest - 6 < kPlotTop + 12 ? lowest + 16 : highest - 6;
    out.Text(kPlotRight - 4, text_y, "end", " class=\"baseline-owed\"", owed);
  }

  out.Line("<line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + std::to_string(kPlotBottom) +
           "\" x2=\"" + std::to_string(kPlotRight) + "\" y2=\"" + std::to_string(kPlotBottom) +
           "\" stroke=\"#000000\"/>");
  out.Line("<line x1=\"" + std::to_string(kPlotLeft) + "\" y1=\"" + std::to_string(kPlotTop) +
           "\" x2=\"" + std::to_string(kPlotLeft) + "\" y2=\"" + std::to_string(kPlotBottom) +
           "\" stroke=\"#000000\"/>");

  // Legend, in priority order, with the month each debt is paid off: a dot on the month axis
  // where its band ends, raised above any dot it would cover.
  std::vector<std::pair<double, int>> dots;  // x and height step of each dot drawn
  int row_y = kPlotTop;
  for (std::size_t k = 0; k < balances.size(); ++k, row_y += kLegendRowHeight) {
    const std::string colour(kPalette[k % kPalette.size()]);
    const std::string name = Utf8Name(plan.Creditors[k].Name);
    std::string when = "still owing";
    for (std::size_t i = 1; i < points; ++i) {
      if (balances[k][i] == 0 && balances[k][i - 1] > 0) {
        when = "paid off " + MonthYear(base, axis.MonthOf(static_cast<int>(i)));
        const double x = x_at(i);
        int level = 0;
        while (std::ranges::any_of(dots, [&](const std::pair<double, int>& dot) {
          return dot.second == level && std::abs(dot.first - x) < 2 * kPayoffDotRadius + 1;
        })) {
          ++level;
        }
        dots.emplace_back(x, level);
        out.Line("<circle class=\"payoff\" cx=\"" + Coordinate(x) + "\" cy=\"" +
                 Coordinate(kPlotBottom - level * (2 * kPayoffDotRadius + 1)) + "\" r=\"" +
                 std::to_string(kPayoffDotRadius) + "\" fill=\"" + colour +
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
