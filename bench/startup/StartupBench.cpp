// Start-up of the program inside this process: from MyApp::OnInit to the
// main window shown and idle, with a first-run configuration, with a
// well-filled one (200 subjects, 200 preambles, 50 senders) and with large
// lists (n subjects, n preambles, n/10 senders) whose time must grow
// linearly with n; and the exit with large lists, which writes them back.
// The toolkit's own initialisation (GTK, the display connection) happens
// once, before.
#include "app/MyApp.h"
#include "core/net/CurlGlobal.h"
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

void WriteFilledConfig(const wxString& path, int subjects, int preambles, int senders) {
    wxString ini = "PrefVersion=3\n[LastSubject]\nLast=1\n";
    for (int i = 0; i < subjects; ++i)
        ini << wxString::Format("[Subject/%d]\nSubject=Spam from your network, case %d\n", i, i);
    for (int i = 0; i < preambles; ++i)
        ini << wxString::Format("[Preamble/%d]\nPreamble=The attached message came from your network (%d).\n", i, i);
    for (int i = 0; i < senders; ++i)
        ini << wxString::Format("[Sender/sender%05d]\nLabel=sender%05d\nSMTP=smtp%d.example.org\nPort=25\n"
                                "FromAddress=reporter%d@example.org\nReportNmbr=R%d\n",
                                i, i, i, i, i * 100);
    ini << "[AbuseString/0]\nAbuseString=abuse\n";
    wxFFile(path, "w").Write(ini);
}

// n subjects, n preambles and a tenth as many senders.
void WriteLargeConfig(const wxString& path, int n) { WriteFilledConfig(path, n, n, n / 10); }

void WaitUntilIdle() {
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    while (wxTheApp->ProcessIdle()) {
    }
}

void Exit(MyApp& app) {
    app.GetMainFrame()->Close(true);
    WaitUntilIdle();
    app.OnExit();
}

enum class Timed { StartUp, Exit };

// Times the start-up, or the exit after it, with the file that fill writes.
template <class Fill>
void RunStartup(benchmark::State& state, Fill fill, Timed timed = Timed::StartUp) {
    MyApp& app = wxGetApp();
    for (auto _ : state) {
        state.PauseTiming();
        ScratchHome home;
        fill(home.ConfigFile());
        if (timed == Timed::StartUp)
            state.ResumeTiming();

        if (!app.OnInit()) {
            state.SkipWithError("start-up refused");
            break;
        }
        WaitUntilIdle();

        if (timed == Timed::StartUp)
            state.PauseTiming();
        else
            state.ResumeTiming();
        Exit(app);
        if (timed == Timed::Exit)
            state.PauseTiming();
        state.ResumeTiming();  // the loop's own bookkeeping expects it running
    }
}

void BM_StartupFirstRun(benchmark::State& state) {
    RunStartup(state, [](const wxString&) {});
}
void BM_StartupFilledConfig(benchmark::State& state) {
    RunStartup(state, [](const wxString& path) { WriteFilledConfig(path, 200, 200, 50); });
}
void BM_StartupLargeLists(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RunStartup(state, [n](const wxString& path) { WriteLargeConfig(path, n); });
}
void BM_ExitLargeLists(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RunStartup(state, [n](const wxString& path) { WriteLargeConfig(path, n); }, Timed::Exit);
}

BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupFilledConfig)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7)
    ->ReportAggregatesOnly(true);
// 1,000 and 10,000 subjects and preambles (100 and 1,000 senders): ten
// times the entries may cost at most about ten times the time.
BENCHMARK(BM_StartupLargeLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExitLargeLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    const CurlGlobalScope curl;
    // The benchmark's own options are taken out first: MyApp reads the
    // rest as its command line.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->SetAppName("Vantrel");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
