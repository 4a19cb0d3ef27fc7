#include "core/history/ProgramHistory.h"

#include "core/app/ConfigDir.h"

const char* const kHistoryFileName = "history.sqlite";

ProgramHistory::ProgramHistory(const wxString& configDir, int busyMilliseconds)
    : m_path(ConfigFilePath(configDir, kHistoryFileName)), m_busyMilliseconds(busyMilliseconds) {}

ReportHistory* ProgramHistory::History() {
    if (!m_opened) {
        m_opened = true;
        auto opened = ReportHistory::Open(m_path, m_busyMilliseconds);
        if (auto* history = std::get_if<std::unique_ptr<ReportHistory>>(&opened))
            m_history = std::move(*history);
        else
            Note(std::get<HistoryProblem>(opened));
    }
    return m_history.get();
}

void ProgramHistory::Note(const HistoryProblem& problem) {
    if (!m_problem)
        m_problem = problem;
}

std::optional<PriorReport> ProgramHistory::ReportedBefore(const wxString& desk, const SpamIdentity& spam) {
    ReportHistory* history = History();
    if (!history)
        return std::nullopt;
    auto answer = history->ReportedBefore(desk, spam.messageId, spam.contentDigest);
    if (const auto* problem = std::get_if<HistoryProblem>(&answer)) {
        Note(*problem);
        return std::nullopt;
    }
    return std::get<std::optional<PriorReport>>(answer);
}

void ProgramHistory::Record(const std::vector<ReportRecord>& rows) {
    if (ReportHistory* history = History())
        if (std::optional<HistoryProblem> problem = history->Record(rows))
            Note(*problem);
}

HistoryResult<std::vector<ReportRecord>> ProgramHistory::List(const HistoryFilter& filter) {
    if (ReportHistory* history = History())
        return history->List(filter);
    return *m_problem;
}

HistoryResult<int64_t> ProgramHistory::Count(const HistoryFilter& filter) {
    if (ReportHistory* history = History())
        return history->Count(filter);
    return *m_problem;
}

void ProgramHistory::SaveContacts(const std::vector<ContactRow>& rows) {
    if (ReportHistory* history = History())
        if (std::optional<HistoryProblem> problem = history->SaveContacts(rows))
            Note(*problem);
}

std::vector<ContactRow> ProgramHistory::LoadContacts() {
    ReportHistory* history = History();
    if (!history)
        return {};
    auto loaded = history->LoadContacts();
    if (const auto* problem = std::get_if<HistoryProblem>(&loaded)) {
        Note(*problem);
        return {};
    }
    return std::get<std::vector<ContactRow>>(std::move(loaded));
}

std::optional<wxString> ProgramHistory::TakeWarning() {
    if (!m_problem || m_warned)
        return std::nullopt;
    m_warned = true;
    return DescribeHistoryProblem(*m_problem, m_path);
}
