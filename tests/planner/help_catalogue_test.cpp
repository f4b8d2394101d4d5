// The help texts as data: every page fits its window and every highlight lies on the
// words it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "planner/help_screens.h"

namespace {

using planner::HelpId;
using tui::HelpPageText;

// Gathers each catalogue screen's first page plus the two key summaries, so the tests that loop
// over it cover second pages as well. The summaries are added once although several screens share
// them. The loop binds by reference because the stored addresses must point into the catalogue
// itself; the address of a by-value copy would dangle after its turn.
std::vector<const HelpPageText*> AllPages() {
  std::vector<const HelpPageText*> pages;
  for (const auto& entry : planner::HelpCatalogue()) pages.push_back(&entry.Screen.Page);
  pages.push_back(&tui::TextKeysPage());
  pages.push_back(&tui::NumberKeysPage());
  return pages;
}

// The highlighted words of a page in reading order.
std::vector<std::string> HighlightedWords(const HelpPageText& page) {
  std::vector<std::string> words;
  // Column counts screen columns while the page text starts at offset 0, so the first text column
  // is subtracted: with text from column 8, a highlight at column 40 of length 8 reads offsets 32
  // to 39. A column left of the text would give a negative offset, which turns into a huge
  // unsigned position and makes substr throw.
  for (const auto& h : page.Highlights)
    words.emplace_back(page.Text(h.Line).substr(h.Column - tui::kHelpFirstColumn, h.Length));
  return words;
}

// Looks each expected id up and compares title and second page. Titles compare character by
// character, so the blanks around the words count too.
TEST(HelpCatalogue, HoldsEveryScreenWithItsTitleAndSecondPage) {
  struct Expected {
    HelpId id;
    const char* title;
    // Compared by address, not by text: a screen must point at the shared summary page itself, and
    // null means that it has a single page.
    const HelpPageText* second;
  };
  const HelpPageText* const none = nullptr;
  const HelpPageText* const text_keys = &tui::TextKeysPage();
  const HelpPageText* const number_keys = &tui::NumberKeysPage();
  const Expected expected[] = {
      {HelpId::kOverview, " Help - Tulmo Overview ", none},
      {HelpId::kStartMonth, " Help - Start Month ", none},
      {HelpId::kPlan, " Help - Vove Dazuvdation Plan ", none},
      {HelpId::kViewUpdate, " Help - View / Update ", none},
      {HelpId::kPrintingReports, " Help - Printing Reports ", none},
      {HelpId::kViewReports, " Help - View Reports ", none},
      {HelpId::kFileOptions, " Help - File Options ", none},
      {HelpId::kPayoffStrategy, " Help - Payoff Strategy", none},
      {HelpId::kTotalMonthlyObligation, " Help - Total Monthly Obligation ", number_keys},
      {HelpId::kCreditorName, " Help - Creditor Name ", text_keys},
      {HelpId::kAnnualPercentageRate, " Help - Annual Percentage Rate ", number_keys},
      {HelpId::kStartingBalance, " Help - Starting Balance ", number_keys},
      {HelpId::kMinimumMonthlyPayment, " Help - Minimum Monthly Payment ", number_keys},
      {HelpId::kUpdateRecord, " Help - Update Record ", none},
      {HelpId::kSaveFileName, " Help - Save File Name ", text_keys},
      {HelpId::kLoadFileName, " Help - Load File Name ", text_keys},
  };
  // The lookups below prove that the sixteen listed screens exist; the size shows that the
  // catalogue holds no further one.
  EXPECT_EQ(planner::HelpCatalogue().size(), std::size(expected));
  for (const auto& e : expected) {
    const tui::HelpScreen* screen = planner::FindHelpScreen(e.id);
    // ASSERT rather than EXPECT, since the next two checks dereference the result.
    ASSERT_NE(screen, nullptr) << e.title;
    EXPECT_EQ(screen->Title, e.title);
    EXPECT_EQ(screen->Second, e.second) << e.title;
  }
  EXPECT_EQ(planner::FindHelpScreen(HelpId::kNone), nullptr);
  // A value cast from a bare number must yield null when no entry carries it, just as kNone does.
  EXPECT_EQ(planner::FindHelpScreen(static_cast<HelpId>(8)), nullptr);
}

TEST(HelpCatalogue, EveryLineFitsTheWindowAndLiesInItsPageRange) {
  for (const HelpPageText* page : AllPages()) {
    EXPECT_GE(page->FirstLine, 0);
    // Lines count from 0, so the last one allowed is the page height minus one.
    EXPECT_LE(page->LastLine, tui::kHelpPageLines - 1);
    // Inserting a number that is already present returns false in second, which is how a line
    // given twice is noticed.
    std::set<int> seen;
    for (const auto& line : page->Lines) {
      SCOPED_TRACE(line.Text);
      EXPECT_GE(line.Line, page->FirstLine);
      EXPECT_LE(line.Line, page->LastLine);
      EXPECT_LE(line.Text.size(), static_cast<std::size_t>(tui::kHelpLineWidth));
      EXPECT_FALSE(line.Text.empty());
      // The viewer draws a line's own characters in the text colours and the rest of the row in
      // the window's, so a blank at the end of the text would take the text colours instead of the
      // window's.
      EXPECT_NE(line.Text.back(), ' ') << "trailing blanks";
      EXPECT_TRUE(seen.insert(line.Line).second) << "line given twice";
    }
    // The first and last lines of the range carry text.
    EXPECT_FALSE(page->Text(page->FirstLine).empty());
    EXPECT_FALSE(page->Text(page->LastLine).empty());
  }
}

// Each paragraph fills exactly the lines its screen gives it; the rest stay empty.
TEST(HelpCatalogue, ParagraphsUseTheirOwnLines) {
  struct Case {
    const HelpPageText* page;
    // Numbers of the page lines that carry text; the gaps are the blank lines between paragraphs.
    std::set<int> used;
  };
  // Dereferences the lookup without a check, so each id in the table below must have a screen; the
  // title test reports a missing one by its title.
  auto screen = [](HelpId id) { return &planner::FindHelpScreen(id)->Page; };
  const std::set<int> odd = {1, 3, 5, 7, 9, 11, 13, 15};
  // Paragraphs of five, three and three lines and a single closing line, with 6, 10 and 14 left
  // blank. The four creditor field screens share this shape.
  const std::set<int> creditor = {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15};
  const Case cases[] = {
      {screen(HelpId::kOverview), {1, 2, 3, 4, 5, 7, 9, 11, 13, 14}},
      {screen(HelpId::kStartMonth), {1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14}},
      {screen(HelpId::kPlan), {1, 2, 3, 5, 6, 7, 8, 10, 11}},
      {screen(HelpId::kViewUpdate), odd},
      {screen(HelpId::kPrintingReports), {1, 2, 4, 5, 7, 8, 9, 11, 12, 13, 15}},
      {screen(HelpId::kViewReports), odd},
      {screen(HelpId::kFileOptions), {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 16}},
      {screen(HelpId::kPayoffStrategy), {1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14}},
      {screen(HelpId::kTotalMonthlyObligation), {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13}},
      {screen(HelpId::kCreditorName), creditor},
      {screen(HelpId::kAnnualPercentageRate), creditor},
      {screen(HelpId::kStartingBalance), creditor},
      {screen(HelpId::kMinimumMonthlyPayment), creditor},
      {screen(HelpId::kUpdateRecord), {0, 2, 4, 6, 8, 10, 12, 14, 16}},
      {screen(HelpId::kSaveFileName), {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14}},
      {screen(HelpId::kLoadFileName), {1, 3, 4, 6, 8, 9, 10, 12, 13, 14}},
      {&tui::TextKeysPage(), {1, 3, 5, 7, 9, 11, 13, 14, 15}},
      {&tui::NumberKeysPage(), {1, 3, 5, 7, 9, 11, 12, 14, 15}},
  };
  for (const auto& c : cases) {
    std::set<int> used;
    // The set sorts the numbers and drops repeats, so the comparison is about which lines are
    // used, whatever order the page lists them in.
    for (const auto& line : c.page->Lines) used.insert(line.Line);
    EXPECT_EQ(used, c.used) << c.page->Text(c.page->FirstLine);
    // The page's range must be tight: its ends are the smallest and largest used line, such as 0
    // and 16 for the file options or 1 and 15 for the text keys.
    EXPECT_EQ(c.page->FirstLine, *c.used.begin());
    EXPECT_EQ(c.page->LastLine, *c.used.rbegin());
  }
}

TEST(HelpCatalogue, EveryHighlightLiesInsideItsLine) {
  for (const HelpPageText* page : AllPages()) {
    for (const auto& h : page->Highlights) {
      const std::string_view text = page->Text(h.Line);
      SCOPED_TRACE(std::string(text));
      EXPECT_GT(h.Length, 0);
      EXPECT_GE(h.Column, tui::kHelpFirstColumn) << "a highlighted word is missing";
      // The end offset may equal the text size. In a text of 20 characters starting at column 8, a
      // highlight at column 22 of length 6 ends at 22 - 8 + 6 = 20 and fits, while one at column
      // 23 ends at 21 and fails.
      EXPECT_LE(h.Column - tui::kHelpFirstColumn + h.Length, static_cast<int>(text.size()));
    }
  }
}

TEST(HelpCatalogue, HighlightsNameTheKeysAndLabels) {
  using Words = std::vector<std::string>;
  // The four creditor fields highlight the same words. The blanks around View/Edit belong to the
  // highlight, so they are part of the expected text.
  const Words creditor_field = {"<Enter>", "<Enter>", "<Enter>", "<Esc>", " View/Edit "};
  struct Case {
    HelpId id;
    Words words;
  };
  const Case cases[] = {
      {HelpId::kOverview, {"<Arrow>", "<Enter>", "<F1>", "<Esc>"}},
      {HelpId::kStartMonth, {"<Enter>", "<Enter>", "<Arrow>", "<Arrow>", "<Esc>", "<F2>"}},
      {HelpId::kPlan, {"Plan1:", "Plan2:", "Note:"}},
      {HelpId::kViewUpdate,
       {"Update", "<Enter>", "Delete", "<F9>", "Add", "<F5>", "Start Month", "<F2>", "Plan", "<F3>",
        "Pledge Money", "<F4>", "<Alt><F1>", "<Esc>"}},
      {HelpId::kPrintingReports,
       {"<F8>", "<F9>", "<F10>", "<F7>", "Monthly Payment Schedule", "Monthly Balance Report",
        "Payoff Priority Report"}},
      {HelpId::kViewReports,
       {"Arrow Keys", "<PgUp><PgDn>", "<Home>", "<End>", "<Tab>", "<Shift><Tab>", "<Alt><P>",
        "<Esc>"}},
      {HelpId::kFileOptions, {"(S)ave", "(L)oad", "(N)ew", "<Esc>", "<Esc>"}},
      {HelpId::kPayoffStrategy,
       {"Highest Annual Percentage Rate", "Highest Monthly Finance Charge", "Quick Elimination"}},
      {HelpId::kTotalMonthlyObligation, {}},
      {HelpId::kCreditorName, creditor_field},
      {HelpId::kAnnualPercentageRate, creditor_field},
      {HelpId::kStartingBalance, creditor_field},
      {HelpId::kMinimumMonthlyPayment, creditor_field},
      {HelpId::kUpdateRecord,
       {"<Enter>", "<Tab>", "<Shift><Tab>", "<Down Arrow>", "<Up Arrow>", "<F2>", "<Esc>", "<F7>"}},
      {HelpId::kSaveFileName,
       {"Save File Name", "Save File Name", "Save File Name", "Save File Name", "<Enter>",
        "<Enter>", "<Esc>"}},
      {HelpId::kLoadFileName, {"<Enter>", "| < > , . / \\ ; : ' \" * ?", "<Esc>"}},
  };
  for (const auto& c : cases) {
    const tui::HelpScreen* screen = planner::FindHelpScreen(c.id);
    ASSERT_NE(screen, nullptr);
    SCOPED_TRACE(std::string(screen->Title));
    // Order within the page is not the point: compare as multisets.
    std::multiset<std::string> got, want(c.words.begin(), c.words.end());
    // A multiset keeps repeats, so <Enter>, listed three times for the creditor fields, must be
    // highlighted three times; a plain set would be content with one.
    for (auto& w : HighlightedWords(screen->Page)) got.insert(w);
    EXPECT_EQ(got, want);
  }
}

// Order counts here, unlike in the multiset comparison above: the highlights are split into two
// lists by column, each in the order the page stores them, and compared as sequences.
TEST(HelpCatalogue, KeySummariesPutTheirKeysAtColumns8And40) {
  struct Case {
    const HelpPageText* page;
    std::vector<std::string> left, right;
    std::vector<std::string> tail;  // highlighted at column 8 below the table
  };
  const Case cases[] = {
      {&tui::TextKeysPage(),
       {"<CapLock>", "<NumLock>", "<LArrow>", "<RArrow>", "<Delete>", "<Esc>"},
       {"<Insert>", "<Home>", "<End>", "<F6>", "<BkSp>", "<F2>"},
       {"<Enter>"}},
      {&tui::NumberKeysPage(),
       {"<NumLock>", "<LArrow>", "<RArrow>", "<Delete>", "<Esc>"},
       {"<Home>", "<End>", "<F6>", "<BkSp>", "<F2>"},
       {"<Enter>", "Notes"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> left, right;
    for (const auto& h : c.page->Highlights) {
      // The word is read before its column is judged, so that a highlight in a wrong column is
      // reported with the text it covers.
      std::string word(c.page->Text(h.Line).substr(h.Column - 8, h.Length));
      if (h.Column == 8)
        left.push_back(word);
      else if (h.Column == 40)
        right.push_back(word);
      else
        ADD_FAILURE() << word << " at column " << h.Column;
    }
    // The words below the table also stand at column 8 and are stored after its keys, so the
    // expected left list is the left column followed by the tail: on the number page <Esc> is
    // followed by <Enter> and Notes.
    std::vector<std::string> want_left = c.left;
    want_left.insert(want_left.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(left, want_left);
    EXPECT_EQ(right, c.right);
  }
  // The quoted texts stand as given, each after its key.
  EXPECT_NE(tui::TextKeysPage().Text(1).find("CapsLock On/Off"), std::string::npos);
  // Offset 10 is screen column 18. The comparison runs from there to the end of the line, so the
  // two blanks before (0) count as well.
  EXPECT_EQ(tui::NumberKeysPage().Text(12).substr(10),
            "the value stored for that field will be zero.  (0)");
  EXPECT_EQ(tui::TextKeysPage().Text(15).substr(10), "is a valid entry.");
}

TEST(HelpCatalogue, KeyTablesRightAlignTheirKeysSoTheTextsStartInOneColumn) {
  for (HelpId id : {HelpId::kViewUpdate, HelpId::kViewReports, HelpId::kUpdateRecord}) {
    const HelpPageText& page = planner::FindHelpScreen(id)->Page;
    std::set<std::size_t> label_ends, text_starts;
    for (const auto& line : page.Lines) {
      // The update screen's opening sentence has no key to highlight; without this skip the search
      // below would find nothing and its end iterator would be dereferenced.
      if (id == HelpId::kUpdateRecord && line.Line == 0) continue;
      // Takes the first highlight stored for the line. Several View / Update lines carry two, a
      // label and the key that ends the sentence, so the label has to come first in the list for
      // this to measure it.
      const auto& h = *std::find_if(page.Highlights.begin(), page.Highlights.end(),
                                    [&](const auto& x) { return x.Line == line.Line; });
      // Right-aligned keys start in different columns but end in the same one: <Enter> at column
      // 12 ends at 12 - 8 + 7 = 11, and <F2> at column 15 ends at 15 - 8 + 4 = 11. Equal ends
      // leave a single element in the set.
      label_ends.insert(static_cast<std::size_t>(h.Column - 8 + h.Length));
      // Searching on from the end of the label skips the gap and gives the first character of the
      // text beside it.
      text_starts.insert(line.Text.find_first_not_of(' ', h.Column - 8 + h.Length));
    }
    EXPECT_EQ(label_ends.size(), 1u);
    EXPECT_EQ(text_starts.size(), 1u);
  }
  EXPECT_EQ(planner::FindHelpScreen(HelpId::kViewUpdate)->Page.Text(11).substr(15),
            "To change the pledge money press........  <F4>");
  EXPECT_EQ(planner::FindHelpScreen(HelpId::kUpdateRecord)->Page.Text(0).substr(1),
            "Update the highlighted field with the correct information.");
}

TEST(HelpCatalogue, CreditorFieldScreensShareAllButTheirOpening) {
  const auto& name = planner::FindHelpScreen(HelpId::kCreditorName)->Page;
  for (HelpId id :
       {HelpId::kAnnualPercentageRate, HelpId::kStartingBalance, HelpId::kMinimumMonthlyPayment}) {
    const auto& page = planner::FindHelpScreen(id)->Page;
    for (int k = 1; k <= 15; ++k)
      if (k >= 6)
        EXPECT_EQ(page.Text(k), name.Text(k)) << k;
      else
        EXPECT_FALSE(page.Text(k).empty()) << k;
  }
}

}  // namespace
