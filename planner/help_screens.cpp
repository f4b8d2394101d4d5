/*
 * Holds the text of the help screens and looks them up by HelpId. One function per page lays its
 * text out by row number with a PageBuilder, and BuildCatalogue joins each page to a title and,
 * for screens about an input field, a second page listing the editing keys. HelpCatalogue builds
 * that list on its first call and keeps it for the rest of the run. FindHelpScreen can therefore
 * hand out pointers into it, which ShowHelp passes on to the console's help display.
 */
#include "planner/help_screens.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "tui/console.h"

namespace planner {

namespace {

using tui::PageBuilder;
using tui::Paragraph;

tui::HelpPageText OverviewPage() {
  // On each page here the two numbers match the first and last row that carries text: this one
  // starts at row 1 and its last paragraph covers rows 13 and 14. Adding or removing lines at the
  // end means changing the second number as well.
  PageBuilder page(1, 14);
  // Each string is one row, broken by hand, so five strings from row 1 fill rows 1 to 5 and leave
  // row 6 blank before the next paragraph. A forgotten comma would compile, since adjacent
  // literals are joined, and would merge two rows and shift those below.
  Paragraph(page, 1,
            {
                "Tulmo helps you pay off all of your debts.  Your debts are put in",
                "an order of priority.  When the first debt is paid off, the",
                "minimum payment that went to it is added to the payment of the",
                "next debt, a chain reaction that goes on until every debt is",
                "gone.  Pledge money added each month speeds up the process.",
            });
  Paragraph(page, 7, {"Use the <Arrow> keys to select an option and press <Enter>."});
  Paragraph(page, 9, {"The bottom line of the screen always gives a short help message."});
  Paragraph(page, 11, {"Press <F1> anywhere in the program to bring up a help screen."});
  Paragraph(page, 13,
            {
                "<Esc> does not end the program.  It takes you back to the Main",
                "Menu without losing any of your data.",
            });
  // Mark names a row as well as a text, so these numbers have to follow any paragraph that moves.
  // In every page the marks are set after the text they refer to.
  page.Mark(7, "<Arrow>").Mark(7, "<Enter>").Mark(11, "<F1>").Mark(13, "<Esc>");
  return page.Done();
}

tui::HelpPageText StartMonthPage() {
  PageBuilder page(1, 14);
  Paragraph(page, 1,
            {
                "The start month is the month in which your debt liquidation plan",
                "is put into action.  The first time, it defaults to one month",
                "past the current date of your computer.  Once you have chosen a",
                "month with <Enter>, that month stays the default until you",
                "change it.",
            });
  Paragraph(page, 7,
            {
                "Use the <Arrow> keys to highlight the month you want and press",
                "<Enter> to choose it.  The <Arrow> keys wrap around at the ends.",
            });
  Paragraph(page, 10,
            {
                "Press <Esc> to abandon any change you have made and return to",
                "the Main Menu.",
            });
  Paragraph(page, 13,
            {
                "Press <F2> to highlight the month you selected before once",
                "again.",
            });
  // These keys occur in several paragraphs or may move with them, so MarkAll is used, which takes
  // no row and needs no change when the layout does.
  page.MarkAll("<Enter>").MarkAll("<Arrow>").MarkAll("<Esc>").MarkAll("<F2>");
  return page.Done();
}

tui::HelpPageText PlanPage() {
  PageBuilder page(1, 11);
  // KeyParagraph sets a label beside its lines and counts rows as Paragraph does: three lines from
  // row 1 end at row 3, and four from row 5 end at row 8, which leaves rows 4 and 9 blank between
  // the blocks.
  page.KeyParagraph(1, "Plan1:",
                    {
                        "Choose Plan 1 to start using your pledge money in the",
                        "start month itself.  It pays off your debts faster than",
                        "Plan 2, but not by much.",
                    });
  page.KeyParagraph(5, "Plan2:",
                    {
                        "Choose Plan 2 to start using your pledge money one month",
                        "after the start month.  The plan is put into action at",
                        "once, but you have an extra month to adjust your budget",
                        "for the pledge money.",
                    });
  page.KeyParagraph(10, "Note:",
                    {
                        "Without pledge money the choice of plan makes no",
                        "difference.",
                    });
  return page.Done();
}

tui::HelpPageText ViewUpdatePage() {
  // The key is held apart from the text so that the loop can mark it. It has to be spelled exactly
  // as in the text, and it is empty where the label is itself the key.
  struct Row {
    std::string_view label, text, key;
  };
  // These keys repeat those in the list screen's prompt lines, kListPrompt and kListPromptMore.
  // They are separate literals, so a change of key has to be made in both places.
  static constexpr Row kRows[] = {
      {"Update", "Select a record with arrow keys and press <Enter>", "<Enter>"},
      {"Delete", "Select a record with arrow keys and press <F9>", "<F9>"},
      {"Add", "To add another record press.............. <F5>", "<F5>"},
      {"Start Month", "To change the start month press.......... <F2>", "<F2>"},
      {"Plan", "To change the debt liquidation plan press <F3>", "<F3>"},
      {"Pledge Money", "To change the pledge money press........  <F4>", "<F4>"},
      {"<Alt><F1>", "Toggles between both help messages.", ""},
      {"<Esc>", "Returns to the Main Menu.", ""},
  };
  PageBuilder page(1, 15);
  int k = 1;
  for (const Row& row : kRows) {
    // No label in the table is longer than the 12 passed here; "Pledge Money" reaches it exactly.
    // A longer label needs a look at this number first.
    page.KeyRow(k, 1, 12, row.label, row.text);
    if (!row.key.empty()) page.Mark(k, row.key);
    // Every entry is followed by a blank row, so the eight entries stand on rows 1, 3, 5 and so on
    // to 15, the last row given to the builder. A ninth would fall on row 17.
    k += 2;
  }
  return page.Done();
}

tui::HelpPageText PrintingReportsPage() {
  PageBuilder page(1, 15);
  Paragraph(page, 1,
            {
                "Tulmo provides three reports.  Press one of the following keys",
                "to send one report, or all of them, to the screen.",
            });
  // The keys described from here on are the ones the financial profile screen tests: F8 for the
  // payment schedule, F9 for balances, F10 for priorities and F7 for all three. The text and that
  // key loop have to change together.
  page.KeyParagraph(4, "<F8>",
                    {
                        "Monthly Payment Schedule - shows the payments each",
                        "creditor is to receive under your plan.",
                    });
  page.KeyParagraph(7, "<F9>",
                    {
                        "Monthly Balance Report - shows the balance you still",
                        "owe each creditor after each month's payment has",
                        "been made.",
                    });
  page.KeyParagraph(11, "<F10>",
                    {
                        "Payoff Priority Report - a summary of your financial",
                        "picture, including the payoff priority of each",
                        "creditor.",
                    });
  page.KeyParagraph(15, "<F7>", {"Creates all three reports."});
  // The report names are marked on the rows where their paragraphs begin, 4, 7 and 11, because
  // each name opens the first line of its paragraph.
  page.Mark(4, "Monthly Payment Schedule")
      .Mark(7, "Monthly Balance Report")
      .Mark(11, "Payoff Priority Report");
  return page.Done();
}

tui::HelpPageText ViewReportsPage() {
  struct Row {
    std::string_view key, text;
  };
  // The report viewer gets this page through its ReportContext, which the financial profile screen
  // fills with FindHelpScreen(HelpId::kViewReports).
  static constexpr Row kRows[] = {
      {"Arrow Keys", "Scrolls 1 Column or Row in the specified direction"},
      {"<PgUp><PgDn>", "Scrolls one full screen in the specified direction"},
      {"<Home>", "Scrolls to the left margin"},
      {"<End>", "Scrolls to the right margin"},
      {"<Tab>", "Scrolls right 10 columns"},
      {"<Shift><Tab>", "Scrolls left  10 columns"},
      {"<Alt><P>", "Sends the report(s) to the printer"},
      {"<Esc>", "Returns to the Report Selection Screen"},
  };
  PageBuilder page(1, 15);
  int k = 1;
  for (const Row& row : kRows) {
    // Works as in ViewUpdatePage, with eight entries on the odd rows 1 to 15, but nothing is
    // marked inside the texts because the key is the label here.
    page.KeyRow(k, 1, 12, row.key, row.text);
    k += 2;
  }
  return page.Done();
}

tui::HelpPageText FileOptionsPage() {
  // Starts at row 0 instead of 1: with the blank rows between them, the five blocks need all 17
  // rows from 0 to 16.
  PageBuilder page(0, 16);
  Paragraph(page, 0,
            {
                "Choose a file option by pressing the first letter of its name.",
                "Press <Esc> to abandon any file operation and return to the",
                "Main Menu.",
            });
  page.KeyParagraph(4, "(S)ave",
                    {
                        "Saves your creditor information to a Tulmo data file.",
                        "If the name you give is the file name shown in the",
                        "upper left corner of the screen, the file is replaced",
                        "without asking you to verify the overwrite.",
                    });
  page.KeyParagraph(9, "(L)oad",
                    {
                        "Loads a Tulmo data file.  The creditor information in",
                        "memory is replaced by the information in the file.",
                    });
  page.KeyParagraph(12, "(N)ew",
                    {
                        "Clears memory so that you can enter a new set of",
                        "creditor information.  Use it when you want to start",
                        "over.",
                    });
  page.KeyParagraph(16, "<Esc>", {"Abandons a file operation and returns to the Main Menu."});
  // The opening paragraph starts at row 0, so its second line, the one that mentions the key, is
  // row 1. The same key on row 16 is a label and gets no mark here.
  page.Mark(1, "<Esc>");
  return page.Done();
}

tui::HelpPageText PayoffStrategyPage() {
  PageBuilder page(1, 14);
  Paragraph(page, 1,
            {
                "TULMO offers three payoff strategies.  Each strategy allocates",
                "your pledge money, and the money freed by accounts that have",
                "been paid up, in its own way.  Try all three strategies to see",
                "how each one works out for you, and keep the one that suits",
                "you best.",
            });
  Paragraph(page, 7,
            {
                "Highest Annual Percentage Rate:  The extra money goes to the",
                "debts that carry the highest annual percentage rate.",
            });
  Paragraph(page, 10,
            {
                "Highest Monthly Finance Charge:  The extra money goes to the",
                "debts that have the largest monthly finance charge.",
            });
  Paragraph(page, 13,
            {
                "Quick Elimination:  The extra money goes to the debts that can",
                "be paid off the quickest.",
            });
  // Each strategy name stands in the first line of its paragraph, so the marks use the same rows,
  // 7, 10 and 13, as the Paragraph calls above.
  page.Mark(7, "Highest Annual Percentage Rate")
      .Mark(10, "Highest Monthly Finance Charge")
      .Mark(13, "Quick Elimination");
  return page.Done();
}

tui::HelpPageText TotalMonthlyObligationPage() {
  PageBuilder page(1, 13);
  Paragraph(page, 1,
            {
                "The total monthly obligation is the amount of money you have",
                "available each month for reducing your debt.  Its minimum is",
                "the total of all your monthly payments.",
            });
  Paragraph(page, 5,
            {
                "Adding extra money to it gets you out of debt faster and saves",
                "you interest.",
            });
  Paragraph(page, 8,
            {
                "Any extra money is applied automatically to the creditor",
                "with the highest priority.  When that creditor is paid off,",
                "the money that was going to it shifts to the creditor with",
                "the next priority, and so on until every debt is paid.  This",
                "is how the plan saves you both money and time in getting out",
                "of debt.",
            });
  return page.Done();
}

// The creditor entry screens share everything but their first paragraph.
tui::HelpPageText CreditorFieldPage(std::initializer_list<std::string_view> opening) {
  // The opening starts at row 1 and the shared text at row 7, so an opening may have five lines if
  // row 6 is to stay blank. The four openings passed in by BuildCatalogue have exactly five; a
  // seventh line would run into the shared text.
  PageBuilder page(1, 15);
  Paragraph(page, 1, opening);
  Paragraph(page, 7,
            {
                "If you notice a typing error before you press <Enter>, simply",
                "correct it.  If you notice it after you have pressed <Enter>,",
                "you have two choices:",
            });
  Paragraph(page, 11,
            {
                "First, press <Esc> to clear the form.  When you select this",
                "option again from the Main Menu, the entry continues where",
                "you left off.",
            });
  Paragraph(page, 15, {"Second, use the View/Edit option of the Main Menu."});
  // The blanks around the option name are part of the marked text, so the row has to keep a blank
  // on both sides of it. MarkAll also covers the keys in the opening, which differs from caller to
  // caller.
  page.MarkAll("<Enter>").MarkAll("<Esc>").Mark(15, " View/Edit ");
  return page.Done();
}

tui::HelpPageText SaveFileNamePage() {
  PageBuilder page(1, 14);
  Paragraph(page, 1,
            {
                "The name of the current file is offered as the default",
                "Save File Name.  A blank Save File Name means that no file is",
                "in memory, and you must type a name.",
            });
  Paragraph(page, 5,
            {
                "If you press <Enter> without changing the Save File Name, the",
                "file of that name is overwritten without asking you to verify",
                "the overwrite.",
            });
  Paragraph(page, 9,
            {
                "If you change the Save File Name to the name of a file that",
                "already exists and press <Enter>, you are asked whether to",
                "overwrite that file.",
            });
  Paragraph(page, 13,
            {
                "Press <Esc> to abandon the file operation and return to the",
                "Main Menu.",
            });
  // The field name occurs twice in row 2 alone and again in later paragraphs, so it is marked by
  // text rather than row by row.
  page.MarkAll("Save File Name").MarkAll("<Enter>").MarkAll("<Esc>");
  return page.Done();
}

tui::HelpPageText LoadFileNamePage() {
  // The backslash and the double quote are escaped for the compiler and show as single characters.
  // The constant is used twice, to write row 6 and to mark it, so that the two can't differ.
  static constexpr std::string_view kInvalid = "| < > , . / \\ ; : ' \" * ?";
  PageBuilder page(1, 14);
  Paragraph(page, 1, {"Type the name of the file you want to load and press <Enter>."});
  Paragraph(page, 3,
            {
                "The following characters make a file name invalid.  A name",
                "that contains any of them gives an invalid file name error:",
            });
  page.Line(6, std::string(20, ' ') + std::string(kInvalid));
  Paragraph(page, 8,
            {
                "After the error message, press any key to continue, or press",
                "<Esc> to abandon the file operation and return to the Main",
                "Menu.",
            });
  Paragraph(page, 12,
            {
                "Loading a Tulmo data file replaces the creditor information in",
                "memory.  The name of the file is shown in the upper left",
                "corner of the screen.",
            });
  // The paragraph about the error message begins at row 8, but the key opens its second line,
  // hence row 9.
  page.Mark(1, "<Enter>").Mark(6, kInvalid).Mark(9, "<Esc>");
  return page.Done();
}

tui::HelpPageText UpdateRecordPage() {
  struct Row {
    std::string_view key, text;
  };
  // The F7 and Esc entries describe what UpdateCreditorRecord does with the edited values: F7
  // keeps them, and Esc puts the old ones back.
  static constexpr Row kRows[] = {
      {"<Enter>", "Advances to the next entry."},
      {"<Tab>", "Advances to the next entry."},
      {"<Shift><Tab>", "Positions you at the previous entry."},
      {"<Down Arrow>", "Advances to the next entry."},
      {"<Up Arrow>", "Positions you at the previous entry."},
      {"<F2>", "Whoops!  Restores the previous value of the entry."},
      {"<Esc>", "Abandons any changes and returns to View/Edit."},
      {"<F7>", "Stores the information and returns to View/Edit."},
  };
  PageBuilder page(0, 16);
  page.Line(0, " Update the highlighted field with the correct information.");
  // Starting at 2 leaves row 1 blank under the heading line. The eight entries then take the even
  // rows 2 to 16, which is why this page is built with the range 0 to 16.
  int k = 2;
  for (const Row& row : kRows) {
    page.KeyRow(k, 1, 12, row.key, row.text);
    k += 2;
  }
  return page.Done();
}

std::vector<HelpEntry> BuildCatalogue() {
  // The second pages: none, or the key summary of the field's editor.
  const tui::HelpPageText* const one_page = nullptr;
  // Only the addresses of these two pages are stored, so both have to outlive the catalogue.
  // Several screens share each of them, without a copy of their own.
  const tui::HelpPageText* const text_keys = &tui::TextKeysPage();
  const tui::HelpPageText* const number_keys = &tui::NumberKeysPage();
  std::vector<HelpEntry> screens;
  // The page comes in by value and is moved into the entry, so a freshly built page isn't copied
  // again. The order of the calls doesn't matter to the lookup, but each id should be added once,
  // as FindHelpScreen stops at the first match.
  auto add = [&](HelpId id, std::string_view title, tui::HelpPageText page,
                 const tui::HelpPageText* second) {
    screens.push_back({id, {title, std::move(page), second}});
  };
  add(HelpId::kOverview, " Help - Tulmo Overview ", OverviewPage(), one_page);
  add(HelpId::kStartMonth, " Help - Start Month ", StartMonthPage(), one_page);
  add(HelpId::kPlan, " Help - Vove Dazuvdation Plan ", PlanPage(), one_page);
  add(HelpId::kViewUpdate, " Help - View / Update ", ViewUpdatePage(), one_page);
  add(HelpId::kPrintingReports, " Help - Printing Reports ", PrintingReportsPage(), one_page);
  add(HelpId::kViewReports, " Help - View Reports ", ViewReportsPage(), one_page);
  add(HelpId::kFileOptions, " Help - File Options ", FileOptionsPage(), one_page);
  add(HelpId::kPayoffStrategy, " Help - Payoff Strategy", PayoffStrategyPage(), one_page);
  // The second page follows the kind of field: amounts and rates get the number keys, while the
  // creditor name and the file names get the text keys.
  add(HelpId::kTotalMonthlyObligation, " Help - Total Monthly Obligation ",
      TotalMonthlyObligationPage(), number_keys);
  // The limits in this and the next three openings, such as 30 creditors, 12 characters or
  // 99,999.99, are plain text and not taken from constants. When a limit changes in the program,
  // they have to be edited by hand.
  add(HelpId::kCreditorName, " Help - Creditor Name ",
      CreditorFieldPage({
          "You may enter up to 30 creditors.  Each creditor's name can be",
          "up to 12 characters long.  Type the name and press <Enter>,",
          "which accepts the input as it is.",
          "A name made up entirely of blanks is not valid and gives an",
          "error message.",
      }),
      text_keys);
  add(HelpId::kAnnualPercentageRate, " Help - Annual Percentage Rate ",
      CreditorFieldPage({
          "You may enter up to 30 annual percentage rates, one for each",
          "creditor.  Each rate has 2 decimal places.  Type the rate and",
          "press <Enter>, which accepts the input as it is.",
          "A rate that is negative or greater than 99.99 is not valid and",
          "gives an error message.",
      }),
      number_keys);
  add(HelpId::kStartingBalance, " Help - Starting Balance ",
      CreditorFieldPage({
          "You may enter up to 30 starting balances, one for each",
          "creditor.  Each balance has 2 decimal places.  Type the balance",
          "and press <Enter>, which accepts the input as it is.",
          "A balance below 0 or above 99,999.99 is not valid and gives an",
          "error message.",
      }),
      number_keys);
  add(HelpId::kMinimumMonthlyPayment, " Help - Minimum Monthly Payment ",
      CreditorFieldPage({
          "You may enter up to 30 minimum monthly payments, one for each",
          "creditor.  Each payment has 2 decimal places.  Type the payment",
          "and press <Enter>, which accepts the input as it is.",
          "A payment below one month's interest or above the balance due",
          "is not valid and gives an error message.",
      }),
      number_keys);
  add(HelpId::kUpdateRecord, " Help - Update Record ", UpdateRecordPage(), one_page);
  add(HelpId::kSaveFileName, " Help - Save File Name ", SaveFileNamePage(), text_keys);
  add(HelpId::kLoadFileName, " Help - Load File Name ", LoadFileNamePage(), text_keys);
  return screens;
}

}  // namespace

// The catalogue is immutable data built once; nothing in it changes while the program runs.
const std::vector<HelpEntry>& HelpCatalogue() {
  // Built on the first call and not at program start. The vector is const and never grows
  // afterwards, so its entries keep their addresses and pointers to them stay valid.
  static const std::vector<HelpEntry> catalogue = BuildCatalogue();
  return catalogue;
}

// Searches the catalogue from the front and returns a pointer into it, which the caller doesn't
// own, or null if no entry has the id. A new HelpId therefore needs its own add call in
// BuildCatalogue.
const tui::HelpScreen* FindHelpScreen(HelpId id) {
  const auto& catalogue = HelpCatalogue();
  auto it = std::find_if(catalogue.begin(), catalogue.end(),
                         [id](const HelpEntry& entry) { return entry.Id == id; });
  return it == catalogue.end() ? nullptr : &it->Screen;
}

void ShowHelp(tui::Console& console, HelpId id) {
  tui::ShowHelp(console, FindHelpScreen(id));
}

}  // namespace planner
