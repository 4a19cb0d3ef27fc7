#include "app/MyApp.h"

#include "core/app/CommandLine.h"
#include "core/app/ConfigDir.h"
#include "core/app/FileHandover.h"
#include "core/app/FrameRect.h"
#include "core/app/InstanceLock.h"
#include "core/app/Version.h"
#include "core/log/TimeStamps.h"
#include "core/prefs/Preferences.h"
#include "frame/LongListControls.h"
#include "frame/MyFrame.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/utils.h>

// main() and the window tests create the application object themselves.
wxIMPLEMENT_APP_NO_MAIN(MyApp);

bool MyApp::s_commandLineAnswered = false;
bool MyApp::s_fileHandedOver = false;

namespace {

// How long a second start waits for the running copy to take its file.
constexpr std::chrono::seconds kHandoverLimit{5};

}  // namespace

MyApp::MyApp() {
    Bind(wxEVT_QUERY_END_SESSION, &MyApp::OnQueryEndSession, this);
    Bind(wxEVT_END_SESSION, &MyApp::OnEndSession, this);
    // A job's end and a dialog's close are followed by an idle time.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        m_handedFiles.OpenHeld();
    });
}

MyApp::~MyApp() { DropConfig(); }

bool MyApp::OnInit() {
    if (StartUp())
        return true;
    m_instanceChecker.reset();  // the program ends here: let the next start run
    return false;
}

bool MyApp::StartUp() {
    m_sessionEnding = false;
    wxConfigBase::DontCreateOnDemand();
    m_appName = GetAppName();
    if (!PrepareConfigDir())
        return false;

    // Checked before the command line, so even "-h" says when another copy runs.
    if (!TakeInstanceLock())
        return false;
    if (!HandleCommandLine())
        return false;

    wxFileSystem::AddHandler(new wxZipFSHandler);  // the help book is a zip archive
    UseListPopupsForComboBoxes();
    m_frame = new MyFrame(nullptr, *this);
    SetTopWindow(m_frame);

    createConfig();
    restoreConfig();
    RestoreSenders();
    RestoreSubjects();
    RestorePreambles();
    RestoreAbuseStrings();
    // Files handed over wait in the event queue until start-up is done.
    ListenForHandedFiles();
    m_frame->Start(FrameStartRead());
    return true;
}

FrameStart MyApp::FrameStartRead() {
    FrameStart start;
    start.version = {g_versionMajor, g_versionMinor, g_versionBuild};
    start.lists = m_lists;
    start.place = StoredFrameRect(g_iniPrefs);
    start.logBanner = wxString::Format(_("\r\n<<<<<<<<<<<<<<<< Starting %s: %d.%d Build %d\r\n"), m_appName,
                                       g_versionMajor, g_versionMinor, g_versionBuild);
    start.paneStart = wxString::Format(_("\r\nStarted: %s\r\n"), LogClockText(wxDateTime::Now()));
    start.file = m_startFile;
    // The route test comes first, every time; the version check needs none.
    start.checkRegistry = m_hasDefaultRoute() && g_iniPrefs.Bool(IE_IANA_STARTUP_CHECK);
    start.checkVersion = g_iniPrefs.Bool(IE_NEW_VERSION_CHECK);
    return start;
}

bool MyApp::PrepareConfigDir() {
    m_configDir = UserConfigDirectory(m_appName);
    if (MakeConfigDirectory(m_configDir))
        return true;
    wxMessageBox(_("Can't create: ") + m_configDir + _("\nCannot continue - Exiting"), _("Error"), wxOK);
    return false;
}

bool MyApp::TakeInstanceLock() {
    m_instanceChecker.reset();  // before the stale check: closing its file would drop our own lock
    const wxString folder = InstanceLockFolder(m_configDir);
    const wxString name = InstanceLockName(m_appName, wxGetUserId());
    m_handoverSocket = HandoverSocketPath(folder, name);
    RemoveStaleInstanceLock(ConfigFilePath(folder, name));
    m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
    {
        // The toolkit's own complaints, from the attempt and from its clean-up
        // afterwards, name no cause the user can act on.
        wxLogNull quiet;
        if (!m_instanceChecker->Create(name, folder))
            m_instanceChecker.reset();
    }
    if (!m_instanceChecker) {
        // Told apart from a running copy: the cure is the folder, not the other copy.
        wxMessageBox(wxString::Format(_("Can't write the single-instance lock \"%s\" in: %s\n"
                                        "That folder must be writable and its disk not full.\n"
                                        "Cannot continue - Exiting"),
                                      name, folder),
                     _("Error"), wxOK | wxICON_ERROR);
        return false;
    }
    if (m_instanceChecker->IsAnotherRunning()) {
        if (HandOverStartFile())
            return false;
        wxLogError(_("Another program instance is already running, aborting."));
        wxLog::FlushActive();
        return false;
    }
    return true;
}

// A file named to a second start goes to the copy that runs, which opens
// it; this start then ends quietly, as a file manager's double-click wants.
bool MyApp::HandOverStartFile() {
    wxArrayString args;
    for (int i = 0; i < argc; ++i)
        args.Add(argv[i]);
    const CommandLineOutcome outcome = ParseCommandLine(args, m_appName);
    if (outcome.action != CommandLineAction::Run || outcome.inputFile.empty())
        return false;
    wxFileName file(outcome.inputFile);
    file.MakeAbsolute();
    s_fileHandedOver = HandOverFile(m_handoverSocket, file.GetFullPath(), kHandoverLimit);
    return s_fileHandedOver;
}

void MyApp::ListenForHandedFiles() {
    auto listener = std::make_shared<HandoverListener>(m_handoverSocket);
    if (!listener->IsListening())
        return;  // no private runtime folder: a second start is refused
    m_handoverTask = std::make_unique<BackgroundTask>(*this);
    m_handoverTask->Start([listener, this](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        while (const std::optional<wxString> path = listener->NextPath(cancel))
            post([this, file = *path] { m_handedFiles.Take(file); });
        return BackgroundTask::GuiCall();
    });
}

bool MyApp::FrameTakesInput() const { return m_frame && m_frame->IsEnabled() && !m_frame->IsSending(); }

void MyApp::OpenHandedFile(const wxString& path) {
    m_frame->Iconize(false);
    m_frame->Raise();
    m_frame->OpenMessageFile(path);
}

bool MyApp::HandleCommandLine() {
    wxArrayString args;
    for (int i = 0; i < argc; ++i)
        args.Add(argv[i]);
    const CommandLineOutcome outcome = ParseCommandLine(args, m_appName);
    m_startFile = outcome.inputFile;
    s_commandLineAnswered = outcome.action != CommandLineAction::Run;
    switch (outcome.action) {
        case CommandLineAction::Run: return true;
        case CommandLineAction::ShowUsage: wxMessageOutput::Get()->Output(outcome.text); return false;
        case CommandLineAction::ShowVersion:
            wxLogMessage("%s", outcome.text);
            wxLog::FlushActive();
            return false;
    }
    return false;
}

int MyApp::OnExit() {
    m_handoverTask.reset();  // stops listening: later starts run on their own
    SaveAbuseStrings();
    saveConfig(true);
    m_instanceChecker.reset();
    return 0;
}

void MyApp::OnQueryEndSession(wxCloseEvent&) { m_sessionEnding = true; }

void MyApp::OnEndSession(wxCloseEvent&) {
    if (m_frame)
        m_frame->SaveState();
}
