/*
 * Checks the printer help texts as plain data, without drawing them. Each page set is looked up by
 * its id, its starting rows and line counts are compared with a table, and each line is then
 * walked character by character to measure what remains once the braces are taken out.
 */
#include "config/printer_help.h"

#include <gtest/gtest.h>

#include <string>

namespace configtest {
namespace {

struct PageShape {
  config::PrinterHelpId id;
  int first_line, first_count, second_line, second_count;
};

// Every page fits the window: its lines within the inside, braces paired, and the rows each
// screen is laid out on.
TEST(PrinterHelpTest, PagesFitTheHelpWindow) {
  const PageShape shapes[] = {
      {config::PrinterHelpId::kPickList, 1, 15, 0, 0},
      {config::PrinterHelpId::kDotMatrix, 0, 17, 1, 13},
      {config::PrinterHelpId::kLaser, 1, 15, 1, 15},
      {config::PrinterHelpId::kPrinterMenu, 1, 16, 1, 12},
  };
  for (const PageShape& shape : shapes) {
    const config::PrinterHelpScreen* help = config::FindPrinterHelp(shape.id);
    ASSERT_NE(help, nullptr);
    SCOPED_TRACE(std::string(help->Title));
    EXPECT_EQ(help->First.FirstLine, shape.first_line);
    EXPECT_EQ(help->First.Lines.size(), static_cast<std::size_t>(shape.first_count));
    EXPECT_EQ(help->Second.Lines.size(), static_cast<std::size_t>(shape.second_count));
    // A count of 0 means there is no second page, so its starting row is left unchecked.
    if (shape.second_count > 0) {
      EXPECT_EQ(help->Second.FirstLine, shape.second_line);
    }
    for (const config::PrinterHelpPage* page : {&help->First, &help->Second}) {
      for (std::string_view line : page->Lines) {
        std::string shown;
        int open = 0;
        for (char c : line) {
          if (c == '{') {
            ++open;
          } else if (c == '}') {
            --open;
          } else {
            shown += c;
          }
          // Testing after each character catches what the final count misses: "}{" ends at 0 but
          // passes through -1, and "{{" reaches 2.
          EXPECT_TRUE(open == 0 || open == 1) << line;
        }
        EXPECT_EQ(open, 0) << line;
        EXPECT_LE(shown.size(), static_cast<std::size_t>(config::kPrinterHelpWidth)) << line;
      }
    }
  }
  EXPECT_EQ(config::FindPrinterHelp(config::PrinterHelpId::kNone), nullptr);
}

}  // namespace
}  // namespace configtest
