/*
 * Turns a list of arguments into the argc and argv that app::ParseOptions and app::Main take, so a
 * test can call either of them in process.
 */
#pragma once

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"

namespace apptest {

// A command line as `kalogame <args...>` gets it: argc and argv, valid while this object lives.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> args) : m_args(std::move(args)) {
        // The program name comes first, as in any argv. It goes in before the pointers are taken,
        // because an insert may move the strings and leave earlier c_str() pointers dangling.
        m_args.insert(m_args.begin(), "kalogame");
        for (const std::string& arg : m_args) {
            m_argv.push_back(arg.c_str());
        }
    }
    int Count() const { return static_cast<int>(m_argv.size()); }
    const char* const* Values() const { return m_argv.data(); }

private:
    std::vector<std::string> m_args;
    std::vector<const char*> m_argv;
};

inline app::ParseResult Parse(std::vector<std::string> args) {
    const CommandLine line(std::move(args));
    return app::ParseOptions(line.Count(), line.Values());
}

inline int RunMain(std::vector<std::string> args) {
    const CommandLine line(std::move(args));
    return app::Main(line.Count(), line.Values());
}

}  // namespace apptest
