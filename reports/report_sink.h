// The report line sink: every report line goes either into the screen line list, which the
// report viewer scrolls through, or straight to the printer channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/printer_channel.h"

namespace reports {

inline constexpr std::size_t kReportWidth = 132;

// Where a report line goes. Any other value sends it nowhere.
enum class Destination : std::uint8_t { kToPrinter = 0, kToScreen = 1 };
// A whole line gets carriage return and line feed on the printer; raw text does not.
enum class LineMode : std::uint8_t { kWholeLine = 0, kRawText = 1 };

// Far above any report (three reports of six years and 30 creditors stay below 1000
// lines); a list this long is treated as memory running short.
inline constexpr std::size_t kScreenLineCap = 100'000;

struct ScreenLine {
  std::string Text;  // up to 132 characters
  ScreenLine* Previous = nullptr;
  ScreenLine* Next = nullptr;
};

// A doubly linked list of report lines in the order they were sent. The list owns its
// records; viewers walk it through Previous and Next.
class ScreenLineList {
 public:
  ScreenLineList() = default;
  ~ScreenLineList() { Clear(); }
  ScreenLineList(const ScreenLineList&) = delete;
  ScreenLineList& operator=(const ScreenLineList&) = delete;

  ScreenLine* First() const { return first_; }
  ScreenLine* Last() const { return last_; }
  std::size_t Count() const { return count_; }
  bool Empty() const { return first_ == nullptr; }

  void Append(std::string_view text);
  // Releases every line; first and last become none.
  void Clear();

 private:
  ScreenLine* first_ = nullptr;
  ScreenLine* last_ = nullptr;
  std::size_t count_ = 0;
};

struct ReportSink {
  explicit ReportSink(tui::PrinterChannel& printer, std::size_t line_cap = kScreenLineCap)
      : Printer(printer), LineCap(line_cap) {}

  // Set when the screen list refused a line or the user aborted printing; the generators
  // produce nothing further while it is set. Cleared by the callers before each run and by
  // every line added to the screen list.
  bool SinkStopped = false;
  ScreenLineList Lines;
  tui::PrinterChannel& Printer;
  std::size_t LineCap;
};

// The printer (a whole line adds CR LF, raw text goes alone) or a new screen line, whatever
// the mode. Text longer than 132 characters is cut.
void SendLine(ReportSink& sink, Destination destination, std::string_view text, LineMode mode);
// A printer control sequence, raw, cut to its first 132 characters.
void SendPrinterSequence(ReportSink& sink, std::string_view sequence);
void ClearScreenLines(ReportSink& sink);

}  // namespace reports
