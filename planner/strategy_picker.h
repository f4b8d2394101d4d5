// The payoff strategy picker: which creditor gets the extra money first.
#pragma once

#include "planner/app.h"

namespace planner {

// Picks the plan's Strategy; always leaves app.StrategyHighlight on the line that matches
// what was chosen (Enter) or what stays in force (Esc).
void ChooseStrategy(App& app);

}  // namespace planner
