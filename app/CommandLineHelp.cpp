#include "app/CommandLineHelp.h"

#include <utility>

namespace app {

namespace {
// Wide enough for "--remote-config FILE" and the like, so that every description starts in one column.
constexpr std::size_t kOptionColumn = 26;
}  // namespace

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    return option->get_option_text().empty() ? "" : " " + option->get_option_text();
}

// CLI11 opens every group with a blank line and also puts one after it: the usage line ends with the
// one blank line before the first group instead.
std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    return CLI::Formatter::make_usage(app, std::move(name)) + "\n";
}

std::string HelpFormatter::make_group(std::string group, bool isPositional,
                                      std::vector<const CLI::Option*> options) const {
    return CLI::Formatter::make_group(std::move(group), isPositional, std::move(options)).substr(1);
}

std::shared_ptr<HelpFormatter> MakeHelpFormatter() {
    auto formatter = std::make_shared<HelpFormatter>();
    formatter->column_width(kOptionColumn);
    return formatter;
}

std::string HelpFooter() {
    return R"(Controls (in the window):
  drag (mouse or touch)   move the hole: it follows the finger's motion, like a trackpad
  click or tap            the title (or its Play button) starts; Reset, Next, Retry and the
                          skin offer's buttons do what they say; II pauses the level (resume,
                          restart, back to the title, sound and vibration on or off)
  N                       skip to the next level, from anywhere
  Escape                  quit (so does closing the window)

The full log of every run, from info up, is kalogame.log in the data folder.

Examples:
  kalogame                                     play in a window
  kalogame --device ipad                       play on the iPad's screen shape
  kalogame --headless --autoplay --levels 5    watch the autopilot win five levels, in the terminal
  kalogame --autoplay --record run.rec         record a run; kalogame --headless --replay
                                               run.rec plays it again and checks it
  kalogame validate-content                    check the levels, themes and skins
  kalogame analytics-report                    sum up the analytics event log)";
}

}  // namespace app
