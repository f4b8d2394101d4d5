/*
 * Delivers report lines to the printer or to a linked list kept for the screen. SendLine cuts the
 * text to the report width and picks the route. Both routes share SinkStopped: a failed write or a
 * full list sets it, and printer text is then dropped until the flag is cleared, which a
 * successful screen append also does.
 */
#include "reports/report_sink.h"

namespace reports {

void ScreenLineList::Append(std::string_view text) {
  auto* line = new ScreenLine{std::string(text), last_, nullptr};
  if (last_ == nullptr) {
    first_ = line;
  } else {
    last_->Next = line;
  }
  last_ = line;
  ++count_;
}

void ScreenLineList::Clear() {
  // Iterative, so that a long list cannot exhaust the stack.
  while (first_ != nullptr) {
    // Read before the delete, which ends the node's life.
    ScreenLine* next = first_->Next;
    delete first_;
    first_ = next;
  }
  last_ = nullptr;
  count_ = 0;
}

namespace {

void AppendScreenLine(ReportSink& sink, std::string_view text) {
  if (sink.Lines.Count() >= sink.LineCap) {
    sink.SinkStopped = true;
    return;
  }
  sink.Lines.Append(text);
  sink.SinkStopped = false;
}

void PrintText(ReportSink& sink, std::string_view text, LineMode mode) {
  if (sink.SinkStopped) return;
  std::string bytes(text);
  if (mode == LineMode::kWholeLine) bytes += "\r\n";
  if (!sink.Printer.Write(bytes)) sink.SinkStopped = true;
}

}  // namespace

void SendLine(ReportSink& sink, Destination destination, std::string_view text, LineMode mode) {
  text = text.substr(0, kReportWidth);
  if (destination == Destination::kToPrinter) {
    PrintText(sink, text, mode);
  } else if (destination == Destination::kToScreen) {
    AppendScreenLine(sink, text);
  }
}

// Takes the same width cut and stop test as ordinary text.
void SendPrinterSequence(ReportSink& sink, std::string_view sequence) {
  SendLine(sink, Destination::kToPrinter, sequence, LineMode::kRawText);
}

void ClearScreenLines(ReportSink& sink) {
  sink.Lines.Clear();
}

}  // namespace reports
