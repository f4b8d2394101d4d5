/*
 * Runs the number editor and the text editor with NoStatus off and on, and reads five cells of row
 * 25 from steps scripted between the keys. The insert state starts off, so those cells are blank
 * at first in either setting.
 */
#include <gtest/gtest.h>

#include "tests/tui/editor_fixture.h"
#include "tui/number_field.h"
#include "tui/text_field.h"

namespace editors_test {
namespace {

// Both editors hand NoStatus to every WaitKey: the lock indicators run only without it.
TEST(EditorStatusLine, NoStatusIsPassedToEveryWait) {
  for (bool number : {false, true}) {
    for (bool no_status : {false, true}) {
      SCOPED_TRACE(testing::Message() << (number ? "number" : "text") << " NoStatus " << no_status);
      testsupport::VirtualConsole vc;
      tui::Console console{tui::Devices{vc, vc, vc, vc}};
      vc.Then([&] { EXPECT_EQ(vc.Text(67, 25, 5), "     "); });
      vc.Press(keys::kIns);
      // Ins flips the console's insert state in both settings; NoStatus decides just whether " Ins
      // " is drawn.
      vc.Then([&] { EXPECT_EQ(vc.Text(67, 25, 5), no_status ? "     " : " Ins "); });
      vc.Press(keys::kEnter);
      if (number) {
        tui::NumberField f;
        f.MaxLen = 5;
        f.NoStatus = no_status;
        tui::EditNumber(console, f);
      } else {
        tui::TextField f;
        f.MaxLen = 5;
        f.NoStatus = no_status;
        tui::EditText(console, f);
      }
      EXPECT_TRUE(vc.ScriptDone());
    }
  }
}

}  // namespace
}  // namespace editors_test
