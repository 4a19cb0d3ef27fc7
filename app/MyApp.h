// The application object: start-up, the single-instance guard, the
// configuration file and its lists, shutdown.
#pragma once

#include "core/app/DefaultRoute.h"
#include "core/app/FileHandover.h"
#include "app/HandedFiles.h"
#include "core/config/UserFileConfig.h"
#include "frame/FrameStart.h"
#include "gui/BackgroundTask.h"
#include "gui/ProgramContext.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/snglinst.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

class MyFrame;
struct NamedList;

class MyApp : public wxApp, public ProgramContext {
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    const wxString& GetConfigDir() const override { return m_configDir; }
    UserFileConfig* GetConfig() const override { return m_config.get(); }
    MyFrame* GetMainFrame() const { return m_frame.get(); }
    const wxArrayString& GetAbuseStrings() const override { return m_abuseStrings; }
    void SetAbuseStrings(const wxArrayString& strings) override;
    void SaveSettings() override { saveConfig(false); }
    bool IsSessionEnding() const override { return m_sessionEnding; }
    // True once a start-up ended by showing the usage or the version the
    // command line asked for; what the process then ends with.
    static bool CommandLineAnswered() { return s_commandLineAnswered; }
    // True once a start-up ended by handing its file to the copy that runs;
    // the process then ends with 0.
    static bool FileHandedOver() { return s_fileHandedOver; }
    // The test for a default route that the start-up registry check needs;
    // the window tests put in their own routing table.
    void SetDefaultRouteTest(std::function<bool()> test) { m_hasDefaultRoute = std::move(test); }

    // Configuration file and lists (MyAppConfig.cpp).
    void createConfig();
    void restoreConfig();
    void saveConfig(bool deleteAfterwards);
    void RestoreSenders();
    void RestoreSubjects();
    void RestorePreambles();
    void RestoreAbuseStrings();
    void SaveAbuseStrings();

private:
    bool StartUp();
    bool PrepareConfigDir();
    bool TakeInstanceLock();
    bool HandleCommandLine();
    bool HandOverStartFile();
    void ListenForHandedFiles();
    // Whether the main window takes input: no job runs behind a progress
    // window and no modal dialog of its own is open.
    bool FrameTakesInput() const;
    void OpenHandedFile(const wxString& path);
    // What the main window starts with, from the configuration just read.
    FrameStart FrameStartRead();
    void InstallConfig(std::unique_ptr<UserFileConfig> config);
    void DropConfig();
    StoredChoices RestoreChoiceList(const NamedList& list, long selection) const;

    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);

    wxString m_appName;
    wxString m_configDir;
    wxString m_startFile;  // the message file named on the command line
    std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
    wxString m_handoverSocket;  // beside the lock
    // Takes files handed over by later starts while the window stands.
    std::unique_ptr<BackgroundTask> m_handoverTask;
    HandedFiles m_handedFiles{[this] { return FrameTakesInput(); },
                              [this](const wxString& path) { OpenHandedFile(path); }};
    std::unique_ptr<UserFileConfig> m_config;
    wxArrayString m_abuseStrings;
    wxWeakRef<MyFrame> m_frame;  // the toolkit owns and destroys it
    ComposerLists m_lists;  // read from the file at start, for the main window
    bool m_sessionEnding = false;
    static bool s_commandLineAnswered;
    static bool s_fileHandedOver;
    std::function<bool()> m_hasDefaultRoute = HasDefaultRoute;
};

wxDECLARE_APP(MyApp);
