#include "planfiles/file_picker.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/memory_file_store.h"
#include "tests/support/screen_test.h"

namespace {

using namespace platform::keys;

constexpr std::uint8_t kHighlight = 15 + 16 * 4;
constexpr std::uint8_t kEntry = 0 + 16 * 7;

class FilePickerTest : public testsupport::ScreenTest {
 protected:
  // Files F000.TDF, F001.TDF, ...: position i holds F<i>.
  void AddFiles(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%03d.TDF", i);
      files.Put(name, "x");
    }
  }
  std::string Pick() { return planfiles::PickFile(console, files, "*.TDF"); }

  // The entry drawn at a page position, without its blanks.
  std::string EntryAt(int page_position) const {
    const std::string text = vc.Text(12 + 14 * (page_position % 4), 9 + page_position / 4, 14);
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(1, end);
  }
  // The page position of the one highlighted cell run, or -1.
  int HighlightedPagePosition() const {
    int found = -1;
    for (int p = 0; p < 32; ++p) {
      if (vc.Attr(12 + 14 * (p % 4), 9 + p / 4) == kHighlight) {
        EXPECT_EQ(found, -1) << "two highlights\n" << vc.Dump();
        found = p;
      }
    }
    return found;
  }
  // Checks the page start and the highlighted file when the picker next waits.
  void ExpectPage(const std::string& first, const std::string& highlighted) {
    vc.Then([this, first, highlighted] {
      EXPECT_EQ(EntryAt(0), first) << vc.Dump();
      const int p = HighlightedPagePosition();
      ASSERT_GE(p, 0) << vc.Dump();
      EXPECT_EQ(EntryAt(p), highlighted) << vc.Dump();
    });
  }

  testsupport::MemoryFileStore files;
};

TEST_F(FilePickerTest, ListsSortedMatchingFilesInItsBox) {
  for (const char* name : {"B1.TDF", "b.tdf", "B.TDF", "BA.TDF", "A.TDF", ".HIDDEN.TDF",
                           "NOTES.TXT", "TOOLONGNAME.TDF", "TWO WORD.TDF", "X.TDF.BAK", "TDF"}) {
    files.Put(name, "x");
  }
  files.PutOther("DIR.TDF");
  vc.Then([this] {
    // By character code: the point before digits, digits before letters, capitals first.
    const char* expected[] = {"A.TDF", "B.TDF", "B1.TDF", "BA.TDF", "b.tdf"};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(EntryAt(p), expected[p]) << p;
    EXPECT_EQ(EntryAt(5), "");
    EXPECT_EQ(vc.Text(12, 9, 14), " A.TDF        ");
    EXPECT_TRUE(vc.AttrRun(12, 9, 14, kHighlight));
    EXPECT_TRUE(vc.AttrRun(26, 9, 14, kEntry));
    EXPECT_EQ(vc.Attr(40, 12), 14 + 16 * 7);  // the cleared inside
    EXPECT_EQ(vc.Char(10, 8), 0xDA);          // single frame around the inside
    EXPECT_EQ(vc.Char(69, 17), 0xD9);
    EXPECT_EQ(vc.Attr(10, 8), 14 + 16 * 7);
    EXPECT_EQ(vc.Text(9, 8, 1), " ");  // no scroll marks
    EXPECT_EQ(vc.Text(70, 17, 1), " ");
  });
  vc.Press({kRight, kRight, kRight, kEnter});
  EXPECT_EQ(Pick(), "BA.TDF");
  // The box is gone again.
  EXPECT_EQ(Live().Text(10, 8, 60), std::string(60, ' '));
}

TEST_F(FilePickerTest, EscReturnsNothing) {
  AddFiles(3);
  vc.Press({kRight, kEsc});
  EXPECT_EQ(Pick(), "");
}

TEST_F(FilePickerTest, NoFilesWaitsForEscOnly) {
  files.Put("PLAN.TXT", "x");
  vc.Then([this] {
    EXPECT_NE(vc.Row(12).find(" No files found.  Press <Escape> key "), std::string::npos);
    EXPECT_EQ(vc.Attr(vc.Find(12, "No files"), 12), 4 + 16 * 7);
  });
  vc.Press({kEnter, platform::KeyForChar('y'), kEsc});
  EXPECT_EQ(Pick(), "");
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(FilePickerTest, ScrollMarksShowHiddenEntries) {
  AddFiles(40);
  vc.Then([this] {
    EXPECT_EQ(vc.Text(9, 8, 1), " ");
    EXPECT_EQ(vc.Char(70, 17), 25);
    EXPECT_EQ(vc.Attr(70, 17), 0 + 16 * 7);
  });
  vc.Press(kPgDn);
  vc.Then([this] {
    EXPECT_EQ(vc.Char(9, 8), 24);
    EXPECT_EQ(vc.Attr(9, 8), 0 + 16 * 7);
    EXPECT_EQ(vc.Text(70, 17, 1), " ");
    EXPECT_EQ(vc.Attr(70, 17), 14 + 16 * 7);
  });
  vc.Press(kEsc);
  Pick();
}

TEST_F(FilePickerTest, ThirtyThreeFilesDownOnTheLastRowScrollsWithoutMoving) {
  AddFiles(33);
  vc.Press(kDown, 7).Press(kRight);  // position 29, last row of the first page
  ExpectPage("F000.TDF", "F029.TDF");
  vc.Press(kDown);
  ExpectPage("F004.TDF", "F029.TDF");
  vc.Then([this] { EXPECT_EQ(EntryAt(28), "F032.TDF"); });
  vc.Press(kDown);  // the page now shows the last entry, and none is 4 further
  ExpectPage("F004.TDF", "F029.TDF");
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F029.TDF");
}

TEST_F(FilePickerTest, ThirtyFourFilesPageDownFromTheLastRow) {
  AddFiles(34);
  vc.Press(kDown, 7).Press(kRight, 2);  // position 30
  vc.Press(kPgDn);
  ExpectPage("F028.TDF", "F030.TDF");
  vc.Then([this] { EXPECT_EQ(EntryAt(5), "F033.TDF"); });
  vc.Press(kEsc);
  EXPECT_EQ(Pick(), "");

  vc.Press(kDown, 7).Press(kRight);  // position 29
  vc.Press(kPgDn);
  ExpectPage("F032.TDF", "F033.TDF");
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F033.TDF");
}

TEST_F(FilePickerTest, HundredFilesPageDownTwiceAndUp) {
  AddFiles(100);
  vc.Press(kPgDn);
  ExpectPage("F032.TDF", "F032.TDF");
  vc.Press(kPgDn);
  ExpectPage("F064.TDF", "F064.TDF");
  vc.Press(kPgUp);
  ExpectPage("F032.TDF", "F032.TDF");
  vc.Press(kRight, 2).Press(kPgUp);  // fewer than 32 before it: the first row of its column
  ExpectPage("F000.TDF", "F002.TDF");
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F002.TDF");
}

// After a scroll the page does not start at a multiple of 32: Page up stops at the first entry.
TEST_F(FilePickerTest, PageUpFromAScrolledPageStopsAtTheFirstEntry) {
  AddFiles(40);
  vc.Press(kDown, 8);  // the eighth Down scrolls one row with the highlight
  ExpectPage("F004.TDF", "F032.TDF");
  vc.Press(kPgUp);
  ExpectPage("F000.TDF", "F000.TDF");
  vc.Then([this] { EXPECT_EQ(vc.Char(70, 17), 25); });
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F000.TDF");
}

TEST_F(FilePickerTest, PageKeysOnTheFirstAndLastPageStayInTheColumn) {
  AddFiles(10);
  vc.Press(kDown, 2).Press(kRight);  // position 9
  vc.Press(kPgUp);
  ExpectPage("F000.TDF", "F001.TDF");
  vc.Press(kPgDn);
  ExpectPage("F000.TDF", "F009.TDF");
  vc.Press(kLeft).Press(kPgDn);  // position 8 is already the last of its column
  ExpectPage("F000.TDF", "F008.TDF");
  vc.Press(kPgUp).Press(kRight, 2).Press(kPgDn);  // column 2 ends at position 6
  ExpectPage("F000.TDF", "F006.TDF");
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F006.TDF");
}

TEST_F(FilePickerTest, ArrowKeysAtTheEndsAndAcrossPages) {
  AddFiles(37);
  vc.Press({kLeft, kUp});  // nothing before the first entry
  ExpectPage("F000.TDF", "F000.TDF");
  vc.Press(kDown, 7).Press(kRight, 3);  // position 31, the page's last shown entry
  vc.Press(kRight);
  ExpectPage("F004.TDF", "F032.TDF");
  vc.Press(kRight, 4);  // to the last entry, then nothing more
  ExpectPage("F008.TDF", "F036.TDF");
  vc.Press(kDown);
  ExpectPage("F008.TDF", "F036.TDF");
  vc.Press(kUp, 7);  // to the page's first row at position 8
  ExpectPage("F008.TDF", "F008.TDF");
  vc.Press(kUp);  // scrolls one row up with it
  ExpectPage("F004.TDF", "F004.TDF");
  vc.Press(kLeft);  // the page's first entry: scrolls up again
  ExpectPage("F000.TDF", "F003.TDF");
  vc.Press(kEnter);
  EXPECT_EQ(Pick(), "F003.TDF");
}

// A click on a shown name chooses it, the scroll marks page, and a click on the box's
// empty places or outside it is nothing; with no files, clicks never close the box.
TEST_F(FilePickerTest, AClickChoosesANameAndTheMarksPage) {
  AddFiles(40);
  vc.Click(70, 17);  // the down mark: PgDn
  ExpectPage("F032.TDF", "F032.TDF");
  vc.Click(9, 8);  // the up mark: PgUp
  ExpectPage("F000.TDF", "F000.TDF");
  vc.Click(5, 5).Click(40, 20);
  ExpectPage("F000.TDF", "F000.TDF");
  vc.Click(30, 11);  // page position 9
  EXPECT_EQ(Pick(), "F009.TDF");

  testsupport::MemoryFileStore none;
  vc.Click(40, 12).ClickText(12, "<Escape>").Press(kEsc);
  EXPECT_EQ(planfiles::PickFile(console, none, "*.TDF"), "");
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
