#include "GuiTest.h"

#include "app/MyApp.h"
#include "frame/MyFrame.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>

namespace {
int g_activeHooks = 0;
}

VantrelTestHook::VantrelTestHook(const char* file, int line, const char* func)
    : wxTestingModalHook(file, line, func) {
    ++g_activeHooks;
}

VantrelTestHook::~VantrelTestHook() { --g_activeHooks; }

bool VantrelTestHook::IsActive() { return g_activeHooks > 0; }

int VantrelTestHook::Enter(wxDialog* dialog) {
    const int answer = wxTestingModalHook::Enter(dialog);
    return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void VantrelTestHook::ReportFailure(const wxString& message) { ADD_FAILURE() << message.utf8_string(); }

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
    const wxString text = dialog->GetMessage() + dialog->GetExtendedMessage();
    EXPECT_TRUE(text.Contains(m_mustContain))
        << "message box \"" << text.utf8_string() << "\" lacks \"" << m_mustContain.utf8_string() << "\"";
    return m_answer;
}

void YieldToEvents() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return pred();
        YieldToEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::optional<int> WaitForProgramEnd(pid_t child, std::chrono::milliseconds limit) {
    int status = 0;
    if (WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, limit))
        return status;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

void VantrelGuiTest::SetUp() {
    m_home = std::make_unique<TempDir>();
    const wxString configHome = m_home->File("config");
    wxFileName::Mkdir(configHome);
    setenv("HOME", m_home->Path().utf8_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome.utf8_str(), 1);
    // The single-instance lock goes to the runtime folder; never the user's.
    wxFileName::Mkdir(RuntimeDir(), 0700);
    setenv("XDG_RUNTIME_DIR", RuntimeDir().utf8_str(), 1);
}

void VantrelGuiTest::TearDown() {
    if (m_running)
        StopVantrel();
    // Whatever a test left open (dialogs, help window) goes too.
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    YieldToEvents();
    m_home.reset();
}

bool VantrelGuiTest::StartVantrel(const std::vector<wxString>& args) {
    std::vector<wxString> all{"Vantrel"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> utf8;
    for (const wxString& arg : all)
        utf8.push_back(arg.utf8_string());
    std::vector<char*> argv;
    for (std::string& arg : utf8)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    wxTheApp->argc = static_cast<int>(all.size());
    wxTheApp->argv.Init(wxTheApp->argc, argv.data());
    m_running = wxGetApp().OnInit();
    YieldToEvents();
    return m_running;
}

void VantrelGuiTest::StopVantrel() {
    if (MyFrame* frame = Frame())
        frame->Close(true);
    YieldToEvents();
    wxGetApp().OnExit();
    m_running = false;
}

MyFrame* VantrelGuiTest::Frame() const { return wxGetApp().GetMainFrame(); }

wxString VantrelGuiTest::ConfigDir() const { return m_home->File("config") + "/Vantrel"; }

wxString VantrelGuiTest::RuntimeDir() const { return m_home->File("runtime"); }

wxString VantrelGuiTest::ConfigFile() const { return ConfigDir() + "/Vantrel.ini"; }
