#include "app/Recording.h"

#include <array>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/services/QuotedText.h"

namespace app {

namespace {

using nlohmann::json;
using Kind = engine::InputEvent::Kind;

constexpr std::string_view kFormatName = "kalogame-recording";
constexpr std::array<std::pair<Kind, std::string_view>, 6> kKindNames = {{{Kind::Move, "move"},
                                                                          {Kind::Down, "down"},
                                                                          {Kind::Up, "up"},
                                                                          {Kind::Key, "key"},
                                                                          {Kind::Pause, "pause"},
                                                                          {Kind::Resume, "resume"}}};

// A fault in one line; the reader adds the file and the line number.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string_view KindName(Kind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind) {
            return name;
        }
    }
    return "?";
}

template <typename Value>
Value Field(const json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Fault("\"" + std::string(key) + "\" is missing");
    }
    try {
        return found->get<Value>();
    } catch (const json::exception&) {
        throw Fault("\"" + std::string(key) + "\" has the wrong type: " + found->dump());
    }
}

// A text, or null for none.
std::optional<std::string> OptionalText(const json& object, std::string_view key) {
    const json value = Field<json>(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw Fault("\"" + std::string(key) + "\" is neither a text nor null: " + value.dump());
    }
    return value.get<std::string>();
}

json EventJson(const engine::InputEvent& event) {
    json item = json::array({KindName(event.kind)});
    if (event.kind == Kind::Key) {
        item.push_back(static_cast<int>(event.key));
    } else if (event.kind == Kind::Move || event.kind == Kind::Down || event.kind == Kind::Up) {
        item.push_back(event.position.x);
        item.push_back(event.position.y);
    }
    return item;
}

engine::InputEvent EventFrom(const json& item) {
    if (!item.is_array() || item.empty() || !item[0].is_string()) {
        throw Fault("input event " + item.dump() + " is not [kind, ...]");
    }
    const std::string name = item[0].get<std::string>();
    for (const auto& [kind, known] : kKindNames) {
        if (known != name) {
            continue;
        }
        engine::InputEvent event{kind};
        if (kind == Kind::Key) {
            if (item.size() != 2 || !item[1].is_number_integer() || item[1].get<int>() < 0 ||
                item[1].get<int>() >= static_cast<int>(engine::Key::Count)) {
                throw Fault("key event " + item.dump() + " does not name a key");
            }
            event.key = static_cast<engine::Key>(item[1].get<int>());
        } else if (kind == Kind::Move || kind == Kind::Down || kind == Kind::Up) {
            if (item.size() != 3 || !item[1].is_number() || !item[2].is_number()) {
                throw Fault("pointer event " + item.dump() + " is not [kind, x, y]");
            }
            event.position = {item[1].get<float>(), item[2].get<float>()};
        } else if (item.size() != 1) {
            throw Fault("event " + item.dump() + " takes no values");
        }
        return event;
    }
    throw Fault("unknown input event " + services::QuotedText(name));
}

json StateJson(const RunState& state) {
    return {{"time", state.gameTime}, {"hole", {state.holeX, state.holeZ}},
            {"score", state.score},   {"level", state.level},
            {"cubes", state.cubes},   {"hash", state.hash}};
}

RunState StateFrom(const json& object) {
    if (!object.is_object()) {
        throw Fault("\"state\" is not an object");
    }
    const auto hole = Field<std::vector<int64_t>>(object, "hole");
    if (hole.size() != 2) {
        throw Fault("\"hole\" is not [x, z]");
    }
    return {.gameTime = Field<double>(object, "time"),
            .holeX = hole[0],
            .holeZ = hole[1],
            .score = Field<int>(object, "score"),
            .level = Field<int>(object, "level"),
            .cubes = Field<int>(object, "cubes"),
            .hash = Field<uint64_t>(object, "hash")};
}

json PreferencesJson(const std::vector<engine::StoredPreference>& preferences) {
    json list = json::array();
    for (const engine::StoredPreference& preference : preferences) {
        std::visit([&](const auto& value) { list.push_back({preference.key, value}); }, preference.value);
    }
    return list;
}

std::vector<engine::StoredPreference> PreferencesFrom(const json& list) {
    if (!list.is_array()) {
        throw Fault("\"preferences\" is not a list");
    }
    std::vector<engine::StoredPreference> preferences;
    for (const json& item : list) {
        if (!item.is_array() || item.size() != 2 || !item[0].is_string()) {
            throw Fault("preference " + item.dump() + " is not [key, value]");
        }
        engine::StoredPreference preference{item[0].get<std::string>(), int64_t{0}};
        const json& value = item[1];
        if (value.is_number_integer()) {
            preference.value = value.get<int64_t>();
        } else if (value.is_number_float()) {
            preference.value = value.get<double>();
        } else if (value.is_string()) {
            preference.value = value.get<std::string>();
        } else {
            throw Fault("preference " + item.dump() + " is not a number or a text");
        }
        preferences.push_back(std::move(preference));
    }
    return preferences;
}

RecordedStart StartFrom(const json& line) {
    if (!line.is_object() || Field<std::string>(line, "format") != kFormatName) {
        throw Fault("not a kalogame recording");
    }
    if (const int format = Field<int>(line, "formatVersion"); format != kRecordingFormatVersion) {
        throw Fault("recording format " + std::to_string(format) + ", this program reads format " +
                    std::to_string(kRecordingFormatVersion));
    }
    RecordedStart start{.version = Field<std::string>(line, "version"),
                        .seed = Field<uint32_t>(line, "seed"),
                        .device = Field<std::string>(line, "device"),
                        .country = OptionalText(line, "country"),
                        .startWallTime = Field<int64_t>(line, "startWallTime"),
                        .autoplay = Field<bool>(line, "autoplay"),
                        .levels = Field<int>(line, "levels"),
                        .declineOffers = Field<bool>(line, "declineOffers"),
                        .preferences = PreferencesFrom(Field<json>(line, "preferences")),
                        .documents = {}};
    const json documents = Field<json>(line, "documents");
    if (!documents.is_object()) {
        throw Fault("\"documents\" is not an object");
    }
    for (const std::string_view name :
         {kUserTuningDocument, kTuningDocument, kUserRemoteConfigDocument, kRemoteConfigDocument,
          kUserAdNetworksDocument, kAdNetworksDocument}) {
        start.documents.emplace(name, OptionalText(documents, name));
    }
    return start;
}

RecordedFrame FrameFrom(const json& line, int64_t expected) {
    if (const auto frame = Field<int64_t>(line, "frame"); frame != expected) {
        throw Fault("frame " + std::to_string(frame) + " where frame " + std::to_string(expected) +
                    " was expected");
    }
    RecordedFrame frame{.clock = Field<double>(line, "clock"), .input = {}, .state = std::nullopt};
    if (const auto input = line.find("input"); input != line.end()) {
        if (!input->is_array()) {
            throw Fault("\"input\" is not a list");
        }
        for (const json& item : *input) {
            frame.input.push_back(EventFrom(item));
        }
    }
    if (const auto state = line.find("state"); state != line.end()) {
        frame.state = StateFrom(*state);
    }
    return frame;
}

}  // namespace

void RecordingWriter::WriteStart(const RecordedStart& start) {
    json documents = json::object();
    for (const auto& [name, text] : start.documents) {
        documents[name] = text ? json(*text) : json(nullptr);
    }
    const json line = {{"format", kFormatName},
                       {"formatVersion", kRecordingFormatVersion},
                       {"version", start.version},
                       {"seed", start.seed},
                       {"device", start.device},
                       {"country", start.country ? json(*start.country) : json(nullptr)},
                       {"startWallTime", start.startWallTime},
                       {"autoplay", start.autoplay},
                       {"levels", start.levels},
                       {"declineOffers", start.declineOffers},
                       {"preferences", PreferencesJson(start.preferences)},
                       {"documents", documents}};
    m_out << line.dump() << '\n';
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame) {
    json line = {{"frame", ++m_frames}, {"clock", frame.clock}};
    if (!frame.input.empty()) {
        json input = json::array();
        for (const engine::InputEvent& event : frame.input) {
            input.push_back(EventJson(event));
        }
        line["input"] = std::move(input);
    }
    if (frame.state) {
        line["state"] = StateJson(*frame.state);
    }
    m_out << line.dump() << '\n';
}

void RecordingWriter::WriteEnd() {
    m_out << json{{"end", m_frames}}.dump() << '\n' << std::flush;
}

RecordingLoad ReadRecording(std::istream& in, const std::filesystem::path& name) {
    Recording recording;
    int64_t lineNumber = 0;
    std::optional<int64_t> end;
    try {
        for (std::string text; std::getline(in, text);) {
            ++lineNumber;
            if (end) {
                throw Fault("more follows the end line");
            }
            const json line = json::parse(text, nullptr, false);
            if (line.is_discarded() && in.eof() && lineNumber > 1) {
                // getline hit the end of the file before a line break: the writer never finished it.
                throw Fault("cut short in the middle of the line: the recording is incomplete");
            }
            if (line.is_discarded() || !line.is_object()) {
                throw Fault(lineNumber == 1 ? "not a kalogame recording" : "not a JSON object");
            }
            if (lineNumber == 1) {
                recording.start = StartFrom(line);
            } else if (line.contains("end")) {
                end = Field<int64_t>(line, "end");
                if (*end != static_cast<int64_t>(recording.frames.size())) {
                    throw Fault("the end line counts " + std::to_string(*end) + " frames, the file holds " +
                                std::to_string(recording.frames.size()));
                }
            } else {
                recording.frames.push_back(
                    FrameFrom(line, static_cast<int64_t>(recording.frames.size()) + 1));
            }
        }
    } catch (const Fault& fault) {
        return {std::nullopt, name.string() + " line " + std::to_string(lineNumber) + ": " + fault.what()};
    }
    if (lineNumber == 0) {
        return {std::nullopt, name.string() + ": empty, not a kalogame recording"};
    }
    if (!end) {
        return {std::nullopt, name.string() + ": cut short after line " + std::to_string(lineNumber) +
                                  " (no end line): the recording is incomplete"};
    }
    return {std::move(recording), {}};
}

RecordingLoad LoadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, "cannot read the recording " + file.string()};
    }
    return ReadRecording(in, file);
}

}  // namespace app
