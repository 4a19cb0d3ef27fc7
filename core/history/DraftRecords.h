// The history's side of a report: the rows an accepted report leaves, and
// the question asked before one is sent.
#pragma once

#include "core/history/ReportRecord.h"
#include "core/history/SpamIdentity.h"
#include "core/report/ReportDraft.h"

#include <vector>

// What a report from the main window is about: the network the spam came from.
extern const char* const kSourceNetworkKind;

// One row per desk of "To:", the report number the profile had when Send
// was pressed; spam: the identity of the draft's message.
std::vector<ReportRecord> RecordsOfReport(const ReportDraft& draft, const SpamIdentity& spam, int64_t reportedAt);
