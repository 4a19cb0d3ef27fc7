#include "app/Vantrel.h"
#include "core/net/CurlGlobal.h"

int main(int argc, char** argv) {
    const CurlGlobalScope curl;
    wxApp::SetInstance(new MyApp);
    return wxEntry(argc, argv);
}
