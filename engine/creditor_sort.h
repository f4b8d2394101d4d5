// The creditor sort's way of moving the records, shared with the run in a given order.
#pragma once

#include "engine/plan.h"

namespace engine::detail {

// Slot i takes the record of slot order[i], for i in 0..count - 1; each record moves once.
void PlaceInOrder(Plan& plan, const int* order, int count);

}  // namespace engine::detail
