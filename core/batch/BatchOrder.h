// The order the batch table shows its rows in: by one column, up or down.
// Sorting by the desk or the network groups the rows of each together;
// rows that tie keep the mailbox's order.
#pragma once

#include "core/batch/BatchModel.h"

#include <cstddef>
#include <vector>

enum class BatchColumn { Date, From, Subject, Source, Network, Desk, Status };

std::vector<size_t> OrderOfRows(const BatchModel& batch, BatchColumn column, bool ascending);
