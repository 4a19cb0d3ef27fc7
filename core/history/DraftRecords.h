// The history's side of a report: the rows an accepted report leaves, and
// the question asked before one is sent.
#pragma once

#include "core/history/ReportRecord.h"
#include "core/history/SpamIdentity.h"
#include "core/report/ReportDraft.h"

#include <vector>


// One row per address of "To:", with the kind of the draft's desk as a word
// ("SourceNetwork", "HostingNetwork", "Registrar"), the address the report
// is about (the registrar's: the domain) and the report number the draft
// went with; spam: the identity of the draft's message.
std::vector<ReportRecord> RecordsOfReport(const ReportDraft& draft, const SpamIdentity& spam, int64_t reportedAt);
