#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace app {

// The help's layout: each option with its argument's name only (DIR, N, FILE), what it takes, its
// default and what it excludes said in its description, in words; one blank line between groups.
class HelpFormatter final : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_group(std::string group, bool isPositional,
                           std::vector<const CLI::Option*> options) const override;
};

std::shared_ptr<HelpFormatter> MakeHelpFormatter();

// The end of the main help: the controls in the window, where the full log is, and a few examples.
std::string HelpFooter();

}  // namespace app
