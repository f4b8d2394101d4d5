/*
 * Checks the blank worksheet: a question about the paper comes first, and only after a key other
 * than Esc do the set-up sequence, the page and a form feed go through the sink. Answers are
 * queued on vc before PrintWorksheet is called.
 */
#include "reports/worksheet.h"

#include <gtest/gtest.h>

#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

using platform::keys::kEsc;
using platform::keys::kF2;

using WorksheetTest = ReportTest;

TEST_F(WorksheetTest, PaperQuestionThenTheWholePage) {
  vc.Then([&] {
      EXPECT_EQ(vc.Text(21, 13, 40), "Set paper to top of form & press any key");
      EXPECT_EQ(vc.Text(23, 14, 36), "to continue...  or <Esc> to abandon ");
      EXPECT_EQ(vc.Attr(30, 13), 15 + 16 * 4);
      EXPECT_EQ(printer.attempts(), 0);
    }).Press(kF2);  // a function key starts printing too
  reports::PrintWorksheet(console, sink, printer_def);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_FALSE(sink.SinkStopped);
  ExpectGolden("worksheet.txt", Readable(printer.received()));
  const std::string& bytes = printer.received();
  // Checked on the raw bytes: the set-up sequence stands on a line of its own, and the form feed
  // comes last.
  EXPECT_TRUE(bytes.starts_with("\x1b@\r\n"));
  EXPECT_TRUE(bytes.ends_with("________\r\n\f"));
}

TEST_F(WorksheetTest, EscAtThePaperQuestionPrintsNothing) {
  vc.Press(kEsc);
  reports::PrintWorksheet(console, sink, printer_def);
  EXPECT_EQ(printer.attempts(), 0);
  console.screen().Present();
  EXPECT_EQ(vc.Row(13), std::string(80, ' '));  // the box is gone
}

TEST_F(WorksheetTest, AClickOnlyOnTheQuestionsEscAbandons) {
  console.screen().WriteCentered(24, 15, 1, "<F1> Help");
  // The first three clicks must not count as "any key", or printing would start; the fourth, on
  // <Esc>, abandons.
  vc.Click(30, 13).Click(70, 20).ClickText(24, "<F1>").ClickText(14, "<Esc>", 2);
  reports::PrintWorksheet(console, sink, printer_def);
  EXPECT_EQ(printer.attempts(), 0);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(WorksheetTest, AbortStopsBeforeTheFormFeed) {
  // Thirty attempts succeed and four fail, which makes 34. The space answers the paper question,
  // the A the printer box.
  printer.OfflineAfter(30);
  vc.Type(" ").Type("A");
  reports::PrintWorksheet(console, sink, printer_def);
  EXPECT_TRUE(sink.SinkStopped);
  EXPECT_EQ(printer.attempts(), 34);
  EXPECT_EQ(printer.received().find('\f'), std::string::npos);
}

}  // namespace
}  // namespace reportstest
