/*
 * Feeds hostile texts into places where the program quotes outside input, such as recordings,
 * settings files, file names and arguments, and checks the messages that come back. Each case is a
 * function from a text to the whole message, whether it went to a stream or to the log. A message
 * must still name the text, hold no raw control character and have as many lines as the same
 * message about a harmless word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameApp.h"
#include "app/ParseArguments.h"
#include "app/Recording.h"
#include "platform/engine/Log.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "support/TempFolder.h"
#include "tools/report/AnalyticsReport.h"

namespace {

using namespace std::string_literals;

// Texts from outside input that would drive a terminal or forge a log line if printed raw. Each holds
// the word "owned", so that a message can be seen to still name it.
const std::vector<std::string>& HostileTexts() {
    // The text with a NUL needs the s suffix, as a plain literal would end at the NUL when made
    // into a string. The C1 text is split in two because a hex escape takes in as many hex digits
    // as follow, and would swallow the 31.
    static const std::vector<std::string> texts = {
        "\x1b[2J\x1b]0;owned\x07",
        "dev\0owned"s,
        "\xc2\x9b"
        "31mowned",
        "owned\x7f",
        "owned\n[error] forged line",
    };
    return texts;
}

// A raw C0 control other than a line's end, DEL, or a C1 control in UTF-8.
bool HoldsRawControl(std::string_view message) {
    for (size_t i = 0; i < message.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for controls below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(message[i]);
        // Zero after the last byte, so a lone 0xc2 at the end is not read past and doesn't match.
        const auto next = i + 1 < message.size() ? static_cast<unsigned char>(message[i + 1]) : 0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f || (byte == 0xc2 && next >= 0x80 && next <= 0x9f)) {
            return true;
        }
    }
    return false;
}

long Lines(std::string_view message) {
    return std::count(message.begin(), message.end(), '\n');
}

// The text in quotes and escaped, ready to stand as a key or a value in a document. The dump
// throws on invalid UTF-8, so a hostile text added above has to be valid.
std::string AsJson(const std::string& text) {
    return nlohmann::json(text).dump();
}

// A command line cannot carry a NUL.
std::string AsArgument(std::string text) {
    // "dev\0owned" becomes "devowned", which still holds the word that is looked for.
    std::erase(text, '\0');
    return text;
}

// The log lines written while `run` runs, each ended by a line break.
std::string LogLines(const std::function<void()>& run) {
    // Capturing starts before the call and ends on return, so each call gives its own lines.
    engine::ScopedLogCapture log;
    run();
    std::string lines;
    for (const engine::LogLine& line : log->Lines()) {
        // A break inside a line's text adds to the count just as a line of its own does, which is
        // how a forged line shows.
        lines += line.text + "\n";
    }
    return lines;
}

// Every message the program gives about one outside text, on the terminal or in the log.
TEST(HostileTextTest, EveryMessageQuotingAnOutsideTextEscapesItAndStillNamesIt) {
    struct Case {
        const char* name;
        std::function<std::string(const testsupport::TempFolder&, const std::string&)> message;
    };
    // Each case must put the text where the program will complain about it, and return everything
    // that was said. A case that returned part of it could miss a raw copy elsewhere.
    const std::vector<Case> cases = {
        {"a recording's unknown input kind",
         [](const testsupport::TempFolder&, const std::string& text) {
             std::stringstream recording;
             app::RecordedStart start;
             for (const std::string_view document :
                  {app::kUserTuningDocument, app::kTuningDocument, app::kUserRemoteConfigDocument,
                   app::kRemoteConfigDocument, app::kUserAdNetworksDocument, app::kAdNetworksDocument}) {
                 // Each document is entered as absent, so the start is complete and reading gets
                 // as far as the bad line.
                 start.documents.emplace(document, std::nullopt);
             }
             // The start is written by the real writer and the bad input line by hand. The text is
             // valid JSON there, so the fault is the unknown kind and not the syntax.
             app::RecordingWriter(recording).WriteStart(start);
             recording << R"({"frame":1,"clock":0.0,"input":[[)" << AsJson(text) << "]]}\n";
             return app::ReadRecording(recording, "hostile.rec").error;
         }},
        {"a recording's file name",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             std::ostringstream errors;
             app::Options options;
             options.headless = true;
             options.dataDirectory = folder.Path();
             // No such file is made, so the run fails and has to name the path.
             options.replayFile = folder.Path() / ("run" + text + ".rec");
             app::RunGame(options, errors, errors);
             return errors.str();
         }},
        {"a device name",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             std::ostringstream errors;
             app::Options options;
             options.headless = true;
             options.dataDirectory = folder.Path();
             options.device = text;
             app::RunGame(options, errors, errors);
             return errors.str();
         }},
        {"an option's value on the command line",
         [](const testsupport::TempFolder&, const std::string& text) {
             return apptest::Parse({"--frames", AsArgument(text)}).message;
         }},
        {"an unknown argument on the command line",
         [](const testsupport::TempFolder&, const std::string& text) {
             return apptest::Parse({AsArgument(text)}).message;
         }},
        {"an ad-network settings country key, in the pointer",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             // The text is a key here, so it reaches the message as part of the JSON pointer and
             // not as a value.
             services::AdNetworkSettingsFiles files;
             files.defaultFile = folder.Write(
                 "ad-networks.json", R"({"networks": {"A": {"countries": {)" + AsJson(text) + R"(: {}}}}})");
             return LogLines([&files] { services::LoadAdNetworkSettings(files); });
         }},
        {"an ad-network settings key",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             services::AdNetworkSettingsFiles files;
             files.defaultFile =
                 folder.Write("ad-networks.json", R"({"screen": {)" + AsJson(text) + R"(: 1}})");
             return LogLines([&files] { services::LoadAdNetworkSettings(files); });
         }},
        {"an ad-network settings file named on the command line",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             services::AdNetworkSettingsFiles files;
             // The file is named but not written, so the message is about the path itself.
             files.commandLineFile = folder.Path() / ("ads" + text + ".json");
             return LogLines([&files] { services::LoadAdNetworkSettings(files); });
         }},
        {"an event log named on the command line",
         [](const testsupport::TempFolder& folder, const std::string& text) {
             std::ostringstream out;
             // Both streams go to one string, so the text is checked wherever the report puts it.
             report::RunAnalyticsReport({folder.Path() / ("log" + text)}, {}, out, out);
             return out.str();
         }},
    };
    const testsupport::TempFolder folder{"kalo-hostile-text"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The harmless word sets the number of lines for this case. If its message has one line, a
        // raw "owned\n[error] forged line" would make two and fail below.
        const long plainLines = Lines(c.message(folder, "owned"));
        for (const std::string& text : HostileTexts()) {
            SCOPED_TRACE(AsJson(text));
            const std::string message = c.message(folder, text);
            EXPECT_THAT(message, ::testing::HasSubstr("owned"));
            EXPECT_FALSE(HoldsRawControl(message)) << message;
            EXPECT_EQ(Lines(message), plainLines) << "a line break forged a line:\n" << message;
        }
    }
}

}  // namespace
