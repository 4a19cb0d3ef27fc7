// The end of a WhoIs session in the real results control: putting the
// plain text into it (the floor: what showing the text costs) against the
// highlighting, contact choice, view and selection over the same text.
#include "bench/WhoisSample.h"
#include "core/prefs/Preferences.h"
#include "dialogs/WhoisResultsPane.h"
#include "gui/MyBaseDialogWhoIs.h"
#include "gui/PaneEditScope.h"
#include "gui/StyledPane.h"

#include <benchmark/benchmark.h>

namespace {

// The WhoIs window's layout, shown, with its results control.
class ResultsWindow : public MyBaseDialogWhoIs {
public:
    ResultsWindow() : MyBaseDialogWhoIs(nullptr) {
        g_iniPrefs.ResetToDefaults();
        Show();
    }
    wxStyledTextCtrl* Pane() const { return m_results; }
    // Draws what the control shows now, as the next paint would.
    void Draw() {
        m_results->Refresh();
        m_results->Update();
    }
};

void Finish(benchmark::State& state, const wxString& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.utf8_str().length()));
    state.SetComplexityN(state.range(0));
}

void BM_ResultsPlainText(benchmark::State& state) {
    auto* window = new ResultsWindow;
    const wxString text = WhoisSample(state.range(0));
    for (auto _ : state) {
        {
            PaneEditScope editing(window->Pane());
            QuietPaneChanges quiet(window->Pane());
            window->Pane()->SetText(text);
        }
        window->Draw();
    }
    Finish(state, text);
    window->Destroy();
}

// The end of a session over the whole results: colours, contact, view.
// With `select`, the contact is selected as well (AutoWhoisAbuse/Wanted):
// the selection is cleared before each round so that each one selects
// again, which on X also makes the pane the owner of the PRIMARY selection.
void HighlightResults(benchmark::State& state, bool select) {
    auto* window = new ResultsWindow;
    const wxString text = WhoisSample(state.range(0));
    WhoisResultsPane results(window->Pane());
    results.SetLook(ReadFontSettings(g_iniPrefs, ProgramFont::WhoIs), HighlightPaletteOf(g_iniPrefs, HighlightPane::Whois));
    results.Append(text);
    wxArrayString abuse;
    abuse.Add("abuse");
    // The contact as a lookup hands it over: found once, by the line rule.
    const std::wstring_view view(results.Text().wc_str(), results.Text().length());
    std::optional<TextHit> contact;
    if (const std::optional<ColorMatch> match = ComputeWhoisColoring(view, abuse).contact)
        contact = TextHit{static_cast<size_t>(match->pos), static_cast<size_t>(match->len)};
    for (auto _ : state) {
        if (select)  // empty where it starts, so that the view stays
            window->Pane()->SetEmptySelection(window->Pane()->GetSelectionStart());
        benchmark::DoNotOptimize(results.Highlight(abuse, contact, select));
        window->Draw();
    }
    Finish(state, text);
    window->Destroy();
}

void BM_ResultsHighlight(benchmark::State& state) { HighlightResults(state, false); }
void BM_ResultsHighlightAndSelect(benchmark::State& state) { HighlightResults(state, true); }

#define SIZES ->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ResultsPlainText) SIZES;
BENCHMARK(BM_ResultsHighlight) SIZES;
BENCHMARK(BM_ResultsHighlightAndSelect) SIZES;

}  // namespace
