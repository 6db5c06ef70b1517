/*
 * Writes a run to a text stream as one JSON object per line and reads it back: a start line,
 * numbered frames, and an end line with the frame count. The helpers that take JSON apart throw a
 * Fault, which the reader's public steps catch and turn into an error text with file and line. The
 * reader is used in order: ReadStart once, then ReadFrame until it returns nothing, then Error,
 * which tells a complete recording from a broken one. ReadRecording and CheckRecording wrap that
 * sequence. Writer and reader have to agree on keys and shapes, since unknown keys are refused.
 */
#include "app/Recording.h"

#include <array>
#include <fstream>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/engine/JsonLines.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/QuotedText.h"

namespace app {

namespace {

using nlohmann::json;
using Kind = engine::InputEvent::Kind;

constexpr std::string_view kFormatName = "kalogame-recording";
// Used in both directions, by KindName when writing and by EventFrom when reading, so a kind needs
// one entry here to survive the round trip.
constexpr std::array<std::pair<Kind, std::string_view>, 6> kKindNames = {{{Kind::Move, "move"},
                                                                          {Kind::Down, "down"},
                                                                          {Kind::Up, "up"},
                                                                          {Kind::Key, "key"},
                                                                          {Kind::Pause, "pause"},
                                                                          {Kind::Resume, "resume"}}};

constexpr std::array<std::string_view, 12> kStartKeys = {
    "format",        "formatVersion", "version", "seed",          "device",      "country",
    "startWallTime", "autoplay",      "levels",  "declineOffers", "preferences", "documents"};
// The reader wants every one of these names present, with null for a document that did not exist,
// and refuses others. WriteStart writes whatever names the map holds, so its caller has to supply
// exactly this set.
constexpr std::array<std::string_view, 6> kDocumentNames = {kUserTuningDocument,       kTuningDocument,
                                                            kUserRemoteConfigDocument, kRemoteConfigDocument,
                                                            kUserAdNetworksDocument,   kAdNetworksDocument};
// "frame" and "clock" are required; "input" and "state" may be left out.
constexpr std::array<std::string_view, 4> kFrameKeys = {"frame", "clock", "input", "state"};
constexpr std::array<std::string_view, 6> kStateKeys = {"time", "hole", "score", "level", "cubes", "hash"};
constexpr std::array<std::string_view, 1> kEndKeys = {"end"};

constexpr int64_t kMinInt64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
// Coordinates and fractional preferences are read as double; this bound is checked first because
// converting a double beyond float's range is undefined.
constexpr double kMaxFloat = std::numeric_limits<float>::max();
// A run's real and game time: some thirty years, far beyond any run.
constexpr double kMaxSeconds = 1.0e9;
// 2200-01-01 in nanoseconds since 1970: the local time of a frame, this plus kMaxSeconds, stays within
// the clocks' 64-bit nanoseconds.
constexpr int64_t kMaxWallTime = int64_t{7'258'118'400} * 1'000'000'000;

// A fault in one line; the reader adds the file and the line number.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value as a fault quotes it: escaped, cut when long, whatever bytes its texts hold.
std::string Shown(const json& value) {
    return engine::LoggedValue(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The "?" is for a kind that the table lacks; EventFrom would refuse it as an unknown event.
std::string_view KindName(Kind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind) {
            return name;
        }
    }
    return "?";
}

// The result refers into `object` and is valid as long as that is.
const json& Member(const json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Fault("\"" + std::string(key) + "\" is missing");
    }
    return *found;
}

// Meant for texts and booleans, where the library throws on a different type. Numbers go through
// IntegerField and NumberField instead, because get would quietly turn 1.5 into the int 1.
template <typename Value>
Value Field(const json& object, std::string_view key) {
    const json& value = Member(object, key);
    try {
        return value.get<Value>();
    } catch (const json::exception&) {
        throw Fault("\"" + std::string(key) + "\" has the wrong type: " + Shown(value));
    }
}

// `value` as an Integer from `low` to `high`; nothing for a fraction or a number out of that range, which
// is never converted.
template <typename Integer>
std::optional<Integer> IntegerIn(const json& value, Integer low, Integer high) {
    // std::in_range compares by value across signed and unsigned types, and it comes first so that
    // the casts after it cannot change the number. For a uint32_t, 4294967296 stops there instead
    // of wrapping to 0.
    const auto within = [&](auto number) {
        return std::in_range<Integer>(number) && static_cast<Integer>(number) >= low &&
                       static_cast<Integer>(number) <= high
                   ? std::optional<Integer>(static_cast<Integer>(number))
                   : std::nullopt;
    };
    // Asked before is_number_integer, which is true for unsigned values too: reading
    // 18446744073709551615 as int64_t would give -1. State hashes use the full unsigned range.
    if (value.is_number_unsigned()) {
        return within(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        return within(value.get<int64_t>());
    }
    // Floating-point values end here, even 3.0, since the parser marks a number with a decimal
    // point as a float.
    return std::nullopt;
}

// `value`, named `what` in the message, as an Integer from `low` to `high`.
template <typename Integer>
Integer CheckedInteger(const json& value, std::string_view what, Integer low, Integer high) {
    if (!value.is_number()) {
        throw Fault(std::string(what) + " has the wrong type: " + Shown(value));
    }
    const std::optional<Integer> read = IntegerIn(value, low, high);
    if (!read) {
        throw Fault(std::string(what) + " is " + Shown(value) + ", not a whole number from " +
                    std::to_string(low) + " to " + std::to_string(high));
    }
    return *read;
}

// Without explicit bounds the range is that of the type itself, so a number too large for the
// field is a fault and not a wrapped value.
template <typename Integer>
Integer IntegerField(const json& object, std::string_view key,
                     Integer low = std::numeric_limits<Integer>::min(),
                     Integer high = std::numeric_limits<Integer>::max()) {
    return CheckedInteger(Member(object, key), "\"" + std::string(key) + "\"", low, high);
}

// A finite number from `low` to `high`.
double CheckedNumber(const json& value, std::string_view what, double low, double high) {
    if (!value.is_number()) {
        throw Fault(std::string(what) + " has the wrong type: " + Shown(value));
    }
    const auto number = value.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(number >= low && number <= high)) {
        throw Fault(std::string(what) + " is " + Shown(value) + ", not a number from " + json(low).dump() +
                    " to " + json(high).dump());
    }
    return number;
}

double NumberField(const json& object, std::string_view key, double low, double high) {
    return CheckedNumber(Member(object, key), "\"" + std::string(key) + "\"", low, high);
}

// The members an object may have; any other is a fault, so that a misspelt one is not silently lost.
void RefuseUnknownKeys(const json& object, std::span<const std::string_view> known, std::string_view where) {
    if (const std::optional<std::string> unknown = engine::FindUnknownKey(object, known)) {
        throw Fault(std::string(where) + " has an unknown key \"" + engine::LoggedValue(*unknown) + "\"");
    }
}

// A text, or null for none.
std::optional<std::string> OptionalText(const json& object, std::string_view key) {
    // Null means no text, but the key itself has to be there; leaving it out is a fault.
    const json& value = Member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw Fault("\"" + std::string(key) + "\" is neither a text nor null: " + Shown(value));
    }
    return value.get<std::string>();
}

// Gives `["key", 3]`, `["down", 1.5, 2.0]` or just `["pause"]`, depending on the kind. A key is
// stored as its enum number, so reordering engine::Key changes what existing recordings mean.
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

// The reverse of EventJson, strict about the length of the array: a value too many is a fault,
// like one too few.
engine::InputEvent EventFrom(const json& item) {
    if (!item.is_array() || item.empty() || !item[0].is_string()) {
        throw Fault("input event " + Shown(item) + " is not [kind, ...]");
    }
    const std::string name = item[0].get<std::string>();
    for (const auto& [kind, known] : kKindNames) {
        if (known != name) {
            continue;
        }
        engine::InputEvent event{kind};
        if (kind == Kind::Key) {
            // The upper bound is Count - 1, so Count itself is refused and the cast below cannot
            // produce a number past the last key.
            const std::optional<int> key =
                item.size() == 2 ? IntegerIn(item[1], 0, static_cast<int>(engine::Key::Count) - 1)
                                 : std::nullopt;
            if (!key) {
                throw Fault("key event " + Shown(item) + " does not name a key");
            }
            event.key = static_cast<engine::Key>(*key);
        } else if (kind == Kind::Move || kind == Kind::Down || kind == Kind::Up) {
            if (item.size() != 3) {
                throw Fault("pointer event " + Shown(item) + " is not [kind, x, y]");
            }
            const std::string what = "pointer event " + Shown(item);
            event.position = {static_cast<float>(CheckedNumber(item[1], what, -kMaxFloat, kMaxFloat)),
                              static_cast<float>(CheckedNumber(item[2], what, -kMaxFloat, kMaxFloat))};
        } else if (item.size() != 1) {
            throw Fault("event " + Shown(item) + " takes no values");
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
    const json& hole = Member(object, "hole");
    // The size is checked before hole[0] and hole[1] are read, because the library does not check
    // an index into a const array.
    if (!hole.is_array() || hole.size() != 2) {
        throw Fault("\"hole\" is not [x, z]");
    }
    const RunState state{.gameTime = NumberField(object, "time", 0.0, kMaxSeconds),
                         .holeX = CheckedInteger(hole[0], "\"hole\" x", kMinInt64, kMaxInt64),
                         .holeZ = CheckedInteger(hole[1], "\"hole\" z", kMinInt64, kMaxInt64),
                         .score = IntegerField<int>(object, "score"),
                         .level = IntegerField<int>(object, "level"),
                         .cubes = IntegerField<int>(object, "cubes"),
                         .hash = IntegerField<uint64_t>(object, "hash")};
    // Comes after the required members, so "cube" written for "cubes" is reported as "cubes"
    // missing, not as an unknown key.
    RefuseUnknownKeys(object, kStateKeys, "\"state\"");
    return state;
}

json PreferencesJson(const std::vector<engine::StoredPreference>& preferences) {
    json list = json::array();
    for (const engine::StoredPreference& preference : preferences) {
        // `list` is already an array, so this adds `[key, value]`; on a JSON object the same call
        // would add a member. The JSON type carries the stored type: a float 2.0 is written as
        // 2.0, not 2, and is read back as a fraction.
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
            throw Fault("preference " + Shown(item) + " is not [key, value]");
        }
        // The zero is a placeholder that one of the branches below replaces; a value of any other
        // type throws.
        engine::StoredPreference preference{item[0].get<std::string>(), int64_t{0}};
        const json& value = item[1];
        const std::string what = "preference " + Shown(item);
        // Whole numbers include unsigned ones here, so 9223372036854775808 takes this branch and
        // is then refused as one above the int64_t maximum.
        if (value.is_number_integer()) {
            preference.value = CheckedInteger(value, what, kMinInt64, kMaxInt64);
        } else if (value.is_number_float()) {
            // The store keeps a float.
            preference.value = CheckedNumber(value, what, -kMaxFloat, kMaxFloat);
        } else if (value.is_string()) {
            preference.value = value.get<std::string>();
        } else {
            throw Fault(what + " is not a number or a text");
        }
        preferences.push_back(std::move(preference));
    }
    return preferences;
}

RecordedStart StartFrom(const json& line) {
    if (!line.is_object() || Field<std::string>(line, "format") != kFormatName) {
        throw Fault("not a kalogame recording");
    }
    // Format name and version are checked before the other fields, so a recording in another
    // format is reported as such and not as having a missing or unknown key. A change to the
    // line's layout therefore needs a new kRecordingFormatVersion.
    if (const int format = IntegerField<int>(line, "formatVersion"); format != kRecordingFormatVersion) {
        throw Fault("recording format " + std::to_string(format) + ", this program reads format " +
                    std::to_string(kRecordingFormatVersion));
    }
    // Initialisers run in the order written, so of several bad fields the first one is named.
    // `levels` has to be at least 1, and the wall time may not lie before 1970 or past
    // kMaxWallTime.
    RecordedStart start{.version = Field<std::string>(line, "version"),
                        .seed = IntegerField<uint32_t>(line, "seed"),
                        .device = Field<std::string>(line, "device"),
                        .country = OptionalText(line, "country"),
                        .startWallTime = IntegerField<int64_t>(line, "startWallTime", 0, kMaxWallTime),
                        .autoplay = Field<bool>(line, "autoplay"),
                        .levels = IntegerField<int>(line, "levels", 1),
                        .declineOffers = Field<bool>(line, "declineOffers"),
                        .preferences = PreferencesFrom(Member(line, "preferences")),
                        .documents = {}};
    const json& documents = Member(line, "documents");
    if (!documents.is_object()) {
        throw Fault("\"documents\" is not an object");
    }
    for (const std::string_view name : kDocumentNames) {
        start.documents.emplace(name, OptionalText(documents, name));
    }
    RefuseUnknownKeys(documents, kDocumentNames, "\"documents\"");
    RefuseUnknownKeys(line, kStartKeys, "the start line");
    return start;
}

// `expected` is one more than the frames read so far, so a lost, repeated or swapped line shows up
// at once: after frame 4, a line numbered 6 is refused.
RecordedFrame FrameFrom(const json& line, int64_t expected) {
    if (const auto frame = IntegerField<int64_t>(line, "frame"); frame != expected) {
        throw Fault("frame " + std::to_string(frame) + " where frame " + std::to_string(expected) +
                    " was expected");
    }
    RecordedFrame frame{
        .clock = NumberField(line, "clock", 0.0, kMaxSeconds), .input = {}, .state = std::nullopt};
    // The writer leaves out empty input and an absent state, so a missing key is normal here and
    // gives no events or no state.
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
    RefuseUnknownKeys(line, kFrameKeys, "the frame");
    return frame;
}

}  // namespace

// dump() without an indent escapes line breaks inside texts, so even a document of many lines
// stays on this one line, as the line-by-line reader needs.
void RecordingWriter::WriteStart(const RecordedStart& start) {
    json documents = json::object();
    for (const auto& [name, text] : start.documents) {
        // Null keeps a document that did not exist apart from one that was empty, which is written
        // as "".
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
    // The counter goes up before it is written, so it equals the number of frames including this
    // one; the reader checks the same numbering and WriteEnd stores the total.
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

// Has to come last: without this line the reader calls the recording cut short, and a frame
// written after it is a fault. The flush pushes out the buffered lines.
void RecordingWriter::WriteEnd() {
    m_out << json{{"end", m_frames}}.dump() << '\n' << std::flush;
}

// Setting m_error also stops the reader, since NextLine returns false as long as it is not empty.
// The first fault is thus the one that gets reported.
void RecordingReader::Fail(std::string_view fault) {
    m_error = m_name.string() + " line " + std::to_string(m_line) + ": " + std::string(fault);
}

// False means either a fault, with m_error set, or the end of the stream, with m_error still
// empty; the callers tell the two apart by that text.
bool RecordingReader::NextLine(json& line) {
    if (!m_error.empty()) {
        return false;
    }
    const engine::JsonLine read = engine::ReadJsonLine(m_in, m_text);
    if (read == engine::JsonLine::End) {
        return false;
    }
    // Counted before the checks, so that Fail names the line just read.
    ++m_line;
    // A bad first line suggests a wrong file altogether, so it gets a different text from a
    // damaged line further on.
    const std::string_view notRecording = m_line == 1 ? "not a kalogame recording" : "not a JSON object";
    if (read == engine::JsonLine::TooLong) {
        Fail(std::string(notRecording) + ": the line is " + engine::TooLongLineText());
        return false;
    }
    if (const size_t nul = m_text.find('\0'); nul != std::string::npos) {
        // The parser would take the NUL for the end of the text and never see what follows it.
        Fail(std::string(notRecording) + ": a NUL byte at column " + std::to_string(nul + 1));
        return false;
    }
    const std::optional<std::string> invalid = engine::ParseJson(m_text, line);
    if (invalid && read == engine::JsonLine::Unended && m_line > 1) {
        // The file ends before the line break: the writer never finished the line.
        Fail("cut short in the middle of the line: the recording is incomplete");
        return false;
    }
    if (invalid || !line.is_object()) {
        Fail(invalid ? std::string(notRecording) + " (" + *invalid + ")" : notRecording);
        return false;
    }
    return true;
}

std::optional<RecordedStart> RecordingReader::ReadStart() {
    json line;
    try {
        if (NextLine(line)) {
            return StartFrom(line);
        }
    } catch (const Fault& fault) {
        Fail(fault.what());
        return std::nullopt;
    }
    // The error is still empty only when the stream ended before its first line, as a bad line or
    // a Fault has set it by now.
    if (m_error.empty()) {
        m_error = m_name.string() + ": empty, not a kalogame recording";
    }
    return std::nullopt;
}

// Nothing returned has two meanings: the end line was reached and Error is empty, or the recording
// is broken and Error says why.
std::optional<RecordedFrame> RecordingReader::ReadFrame() {
    json line;
    // m_ended is tested first, so calling again after a good end line reads nothing and reports no
    // error.
    if (m_ended || !NextLine(line)) {
        if (!m_ended && m_error.empty()) {
            m_error = m_name.string() + ": cut short after line " + std::to_string(m_line) +
                      " (no end line): the recording is incomplete";
        }
        return std::nullopt;
    }
    try {
        if (!line.contains("end")) {
            RecordedFrame frame = FrameFrom(line, m_frames + 1);
            // Raised after FrameFrom returned, so a frame that throws is not counted and
            // FramesRead covers accepted frames only.
            ++m_frames;
            return frame;
        }
        // The frame numbers reveal a gap in the middle, this count a loss at the end: with 3
        // frames read, an end line of 4 means the last one is gone.
        if (const auto end = IntegerField<int64_t>(line, "end"); end != m_frames) {
            throw Fault("the end line counts " + std::to_string(end) + " frames, the file holds " +
                        std::to_string(m_frames));
        }
        RefuseUnknownKeys(line, kEndKeys, "the end line");
        m_ended = true;
        // Reads directly and not through NextLine, because whatever follows is a fault no matter
        // what it contains. The line is counted by hand so that the message names it.
        if (engine::ReadJsonLine(m_in, m_text) != engine::JsonLine::End) {
            ++m_line;
            throw Fault("more follows the end line");
        }
    } catch (const Fault& fault) {
        Fail(fault.what());
    }
    return std::nullopt;
}

// All or nothing: a fault in a late frame drops the frames already read and returns just the
// error.
RecordingLoad ReadRecording(std::istream& in, const std::filesystem::path& name) {
    RecordingReader reader(in, name);
    std::optional<RecordedStart> start = reader.ReadStart();
    if (!start) {
        return {std::nullopt, reader.Error()};
    }
    Recording recording{std::move(*start), {}};
    while (std::optional<RecordedFrame> frame = reader.ReadFrame()) {
        recording.frames.push_back(std::move(*frame));
    }
    // The loop also stops on a fault, so without this test a broken recording would pass for a
    // shorter one.
    if (!reader.Error().empty()) {
        return {std::nullopt, reader.Error()};
    }
    return {std::move(recording), {}};
}

// Goes through the same checks as ReadRecording but drops each frame after reading it, so memory
// use does not grow with the number of frames.
RecordingCheck CheckRecording(std::istream& in, const std::filesystem::path& name) {
    RecordingReader reader(in, name);
    RecordingCheck check{reader.ReadStart(), 0, {}};
    // The body is empty because ReadFrame does the checking and counting. Without a start line no
    // frame is read.
    while (check.start && reader.ReadFrame()) {
    }
    // Filled in on failure too, and then gives the frames accepted before the fault.
    check.frames = reader.FramesRead();
    check.error = reader.Error();
    if (!check.error.empty()) {
        // A caller can take a present start to mean that the whole recording was read without a
        // fault.
        check.start.reset();
    }
    return check;
}

}  // namespace app
