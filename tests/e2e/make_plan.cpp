// make_plan: writes a plan data file for the command-line tests; never installed.
//   make_plan BASE START_MONTH PLAN_KIND PLEDGE "Name|Apr|Balance|Minimum"...
// writes BASE.TDF in the current directory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "platform/posix_file_store.h"

int main(int argc, char* argv[]) {
  // A plan without creditors is accepted. Exit code 2 means wrong usage and 1 a file that could
  // not be stored.
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_plan BASE START_MONTH PLAN_KIND PLEDGE CREDITOR...\n");
    return 2;
  }
  engine::Plan plan;
  plan.StartMonth = static_cast<std::uint8_t>(base::ParseNumber(argv[2]));
  plan.PlanKind =
      static_cast<engine::PlanKind>(static_cast<std::uint8_t>(base::ParseNumber(argv[3])));
  plan.PledgeMoney = base::ParseNumber(argv[4]);
  // Creditors beyond the plan's capacity are dropped without a message.
  for (int i = 5; i < argc && plan.CreditorCount < engine::kMaxCreditors; ++i) {
    std::string_view field = argv[i];
    std::string parts[4];
    for (std::string& part : parts) {
      // Without a bar, find gives npos, so the part takes all the remaining text and the field
      // becomes empty. "Card|18|500" thus leaves parts[3] empty, and text behind a fourth bar is
      // ignored.
      const std::size_t bar = field.find('|');
      part = std::string(field.substr(0, bar));
      field = bar == std::string_view::npos ? std::string_view() : field.substr(bar + 1);
    }
    engine::Creditor& slot = plan.Creditors[plan.CreditorCount++];
    slot.Name = parts[0];
    // Pads a short name with blanks and cuts a long one, so that each stored name has the same
    // length.
    slot.Name.resize(engine::kNameLength, ' ');
    slot.Apr = base::ParseNumber(parts[1]);
    slot.Balance = base::ParseNumber(parts[2]);
    slot.MinimumPayment = base::ParseNumber(parts[3]);
  }
  platform::PosixFileStore store;
  return planfiles::StorePlanFile(store, argv[1], plan) ? 0 : 1;
}
