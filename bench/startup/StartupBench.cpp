// Start-up of the program inside this process: from MyApp::OnInit to the
// main window shown and idle, with a first-run configuration and with a
// well-filled one (200 subjects, 200 preambles, 50 senders). The toolkit's
// own initialisation (GTK, the display connection) happens once, before.
#include "app/Vantrel.h"
#include "frame/MyFrame.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>

namespace {

class ScratchHome {
public:
    ScratchHome() {
        char pattern[] = "/tmp/vantrel-bench-XXXXXX";
        m_path = mkdtemp(pattern);
        wxFileName::Mkdir(m_path + "/config/Vantrel", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        setenv("HOME", m_path.utf8_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path + "/config").utf8_str(), 1);
        setenv("XDG_RUNTIME_DIR", m_path.utf8_str(), 1);  // the lock too: a running Vantrel is not disturbed
    }
    ~ScratchHome() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString ConfigFile() const { return m_path + "/config/Vantrel/Vantrel.ini"; }

private:
    wxString m_path;
};

void WriteFilledConfig(const wxString& path) {
    wxString ini = "PrefVersion=3\n";
    for (int i = 0; i < 200; ++i)
        ini << wxString::Format("[Subject/%d]\nSubject=Spam from your network, case %d\n", i, i);
    for (int i = 0; i < 200; ++i)
        ini << wxString::Format("[Preamble/%d]\nPreamble=The attached message came from your network (%d).\n", i, i);
    for (int i = 0; i < 50; ++i)
        ini << wxString::Format("[Sender/sender%02d]\nLabel=sender%02d\nSMTP=smtp%d.example.org\nPort=25\n"
                                "FromAddress=reporter%d@example.org\nReportNmbr=R%d\n",
                                i, i, i, i, i * 100);
    ini << "[AbuseString/0]\nAbuseString=abuse\n";
    wxFFile(path, "w").Write(ini);
}

void WaitUntilIdle() {
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    while (wxTheApp->ProcessIdle()) {
    }
}

void RunStartup(benchmark::State& state, bool filled) {
    MyApp& app = wxGetApp();
    for (auto _ : state) {
        state.PauseTiming();
        ScratchHome home;
        if (filled)
            WriteFilledConfig(home.ConfigFile());
        state.ResumeTiming();

        if (!app.OnInit()) {
            state.SkipWithError("start-up refused");
            break;
        }
        WaitUntilIdle();

        state.PauseTiming();
        app.GetMainFrame()->Close(true);
        WaitUntilIdle();
        app.OnExit();
        state.ResumeTiming();
    }
}

void BM_StartupFirstRun(benchmark::State& state) { RunStartup(state, false); }
void BM_StartupFilledConfig(benchmark::State& state) { RunStartup(state, true); }

BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupFilledConfig)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->SetAppName("Vantrel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
