// The View/Update creditor list: the whole plan on one screen over the backdrop's work
// area, a highlight bar over one creditor, the update form and deletion.
#pragma once

#include <string_view>

#include "planner/app.h"

namespace planner {

inline constexpr std::string_view kNoRecordsToViewMessage =
    "There are currently no records to view     Press <Esc>";
inline constexpr std::string_view kListPrompt =
    "Use arrow keys  <Enter> Update   <F5> Add   <F9> Delete   <Esc> When done";
inline constexpr std::string_view kListPromptMore =
    "<Alt><F1> Toggle help message    <F2> Month    <F3> Plan    <F4> Pledge  ";

// The list screen; returns on Esc or once the last creditor has been deleted.
void ViewUpdateCreditors(App& app);

// The four-field form for creditor k (1..CreditorCount): F7 keeps the edited values, Esc
// puts back all four as they were when the form opened.
void UpdateCreditorRecord(App& app, int k);

// The list screen's state: the highlighted record and the one the next key moves to, and
// which of the two prompt lines is shown.
struct ListState {
  int Current = 1;
  int Target = 1;
  bool SecondPrompt = false;
};

// Removes the highlighted creditor without asking; the slots after it move down and the
// list is drawn again. When it was the only one, the table is empty and both record
// numbers become 0 (the list is left to close).
void DeleteCreditor(App& app, ListState& state);

// Where an arrow key moves the highlight from `current` in a list of `count` creditors
// shown in two columns (odd records left, even right); other keys leave it.
int ArrowTarget(platform::Key key, int current, int count);

}  // namespace planner
