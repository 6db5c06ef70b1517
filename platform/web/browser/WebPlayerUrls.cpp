#include <emscripten.h>

#include "platform/services/PlayerUrls.h"

namespace services {

namespace {

// A new tab of the page's browser, without a reference back to the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

class BrowserTabLauncher final : public UrlLauncher {
public:
    LaunchResult Launch(const std::string& url) override {
        OpenInNewTab(url.c_str());
        return {};
    }
};

}  // namespace

std::unique_ptr<UrlLauncher> MakePlayerUrlLauncher() {
    return std::make_unique<BrowserTabLauncher>();
}

}  // namespace services
