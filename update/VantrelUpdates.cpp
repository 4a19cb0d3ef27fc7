// What both update checks share: the job on a thread of its own behind the
// progress window, its progress in status field 1, and its end.
#include "frame/MyFrame.h"

#include "core/update/HttpGetRequest.h"
#include "dialogs/ProgressScope.h"

#include <wx/dialog.h>

#include <utility>

namespace {

// The progress window stands above the window the check was asked from: an
// open modal dialog (the options dialog's "Check Now!") or the main window.
wxWindow* ProgressParent(wxWindow* frame) {
    wxWindow* parent = frame;
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
            parent = dialog;
    return parent;
}

}  // namespace

void MyFrame::StartUpdateJob(const ProgressTexts& texts, const wxString& statusText, BackgroundTask::Job job,
                             std::function<void()> whenDone) {
    m_updateStatus = statusText;
    SetStatusText(statusText, 1);
    m_updateDone = std::move(whenDone);
    m_updateScope = std::make_unique<ProgressScope>(ProgressParent(this), texts, [this] { CancelUpdateCheck(); });
    m_updateScope->Window()->ShowStep(statusText);
    m_updateTask.Start(std::move(job));
}

std::function<void(uint64_t, uint64_t)> MyFrame::UpdateProgressPoster(const BackgroundTask::Post& post) {
    return [this, &post](uint64_t received, uint64_t expected) {
        post([this, received, expected] { ShowUpdateProgress(received, expected); });
    };
}

void MyFrame::ShowUpdateProgress(uint64_t received, uint64_t expected) {
    const wxString text = m_updateStatus + " - " + DownloadedText(received, expected);
    SetStatusText(text, 1);
    if (m_updateScope)
        m_updateScope->Window()->ShowStep(text);
}

void MyFrame::EndUpdateCheck(bool keepStatusText) {
    m_updateScope.reset();
    if (!keepStatusText)
        SetStatusText(wxString(), 1);
    if (const std::function<void()> done = std::exchange(m_updateDone, nullptr))
        done();
}

void MyFrame::CancelUpdateCheck() {
    if (!IsCheckingForUpdates())
        return;
    m_updateTask.Cancel();
    m_logPane->AppendText(m_updateStatus + _(": cancelled") + "\n");
    EndUpdateCheck();
}
