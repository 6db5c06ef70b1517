/*
 * Checks how a resource loader turns extensionless paths under one folder into typed assets: text,
 * JSON, sprites, materials, audio clips and templates. A test writes small files into a temporary
 * folder, loads them through the fixture's loader, and compares the asset or the captured error
 * lines. Sharing is checked by comparing the returned pointers, often after the files have been
 * changed or deleted. Load reports a failure as null plus one logged error, while TryLoad hands
 * the error back without logging it.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The defaults describe half a second of mono 16-bit sound, 4000 frames at 8000 a second; tests
// change only the fields they care about.
struct WavShape {
    uint16_t format = 1;  // PCM
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bitsPerSample = 16;
    uint32_t frames = 4000;
};

// WAV numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void AppendU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}
void AppendU32(std::string& out, uint32_t value) {
    // Low half first, which makes the whole number little-endian: 0x12345678 becomes 78 56 34 12.
    AppendU16(out, static_cast<uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<uint16_t>(value >> 16));
}

// A RIFF WAVE file with an odd-sized extra chunk before the samples, as some editors write.
std::string MakeWav(const WavShape& shape) {
    // Bytes in one frame across all channels: two channels of 8 bits give 2, and one channel of 24
    // bits gives 3.
    const uint32_t blockAlign = shape.channels * shape.bitsPerSample / 8;
    const uint32_t dataBytes = shape.frames * blockAlign;
    std::string body = "WAVE";
    body += "fmt ";
    // The size of the fmt fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16.
    AppendU32(body, 16);
    AppendU16(body, shape.format);
    AppendU16(body, shape.channels);
    AppendU32(body, shape.sampleRate);
    AppendU32(body, shape.sampleRate * blockAlign);
    AppendU16(body, static_cast<uint16_t>(blockAlign));
    AppendU16(body, shape.bitsPerSample);
    body += "LIST";
    // RIFF chunks are padded to an even length, but the size field leaves the padding out: it says
    // 3 while four bytes follow. A reader that trusts the size alone would look for "data" one
    // byte too early.
    AppendU32(body, 3);
    body += std::string("abc") + '\0';
    body += "data";
    AppendU32(body, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) {
        body += static_cast<char>(i % 251);
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after itself, so the "WAVE" tag has to be part of the body.
    AppendU32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

class ResourcesTest : public ::testing::Test {
protected:
    // The full file name as the loader's error messages spell it.
    std::string FileOf(std::string_view relative) const { return (folder.Path() / relative).string(); }

    // Two pixels: opaque red, half-transparent blue.
    void WritePng(std::string_view relative) const {
        const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 128};
        const std::filesystem::path file = folder.Path() / relative;
        // The PNG writer does not create folders. The last argument below is the row length in
        // bytes, two pixels of four bytes.
        std::filesystem::create_directories(file.parent_path());
        ASSERT_NE(stbi_write_png(file.c_str(), 2, 1, 4, pixels.data(), 2 * 4), 0);
    }

    // Counts errors only, so that warnings or other lines do not disturb a test.
    size_t ErrorLines() const {
        size_t count = 0;
        for (const LogLine& line : log->Lines()) {
            count += line.level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    // Members are built in this order: the capture is in place before the loader exists, and the
    // folder must exist before the loader is given its path.
    ScopedLogCapture log;
    testsupport::TempFolder folder{"kalo-resources"};
    Resources resources{folder.Path()};
};

TEST_F(ResourcesTest, TextTriesTxtThenJsonAndTakesAPathThatAlreadyEndsInJson) {
    folder.Write("Notes/readme.txt", "plain");
    folder.Write("Notes/readme.json", "shadowed by the .txt");
    folder.Write("Table/skin.0.json", R"([{"id": 1}])");

    // With both files present the .txt wins. In "skin.0" the ".0" belongs to the name and must not
    // be taken for an extension, while a path already ending in .json is used as it stands.
    const auto plain = resources.Load<TextAsset>("Notes/readme");
    const auto table = resources.Load<TextAsset>("Table/skin.0");
    const auto explicitJson = resources.Load<TextAsset>("Table/skin.0.json");

    ASSERT_TRUE(plain && table && explicitJson);
    EXPECT_EQ(plain->text, "plain");
    EXPECT_EQ(table->text, R"([{"id": 1}])");
    EXPECT_EQ(explicitJson->text, R"([{"id": 1}])");
    EXPECT_EQ(explicitJson->path, "Table/skin.0.json");
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(ResourcesTest, JsonAssetIsParsed) {
    folder.Write("config/ads.json", R"({"order": "a1,f1,u", "pacing": 30})");

    const auto asset = resources.Load<JsonAsset>("config/ads");

    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->json.at("order"), "a1,f1,u");
    EXPECT_EQ(asset->json.at("pacing"), 30);
}

TEST_F(ResourcesTest, SpriteHasItsSizeAndRgbaPixelsFromTheTop) {
    WritePng("Sprites/pair.png");

    const auto sprite = resources.Load<Sprite>("Sprites/pair");

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Sprites/pair");
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 1);
    // The blue pixel keeps its full 255 beside alpha 128, so colours are not multiplied by alpha
    // on loading.
    EXPECT_EQ(sprite->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST_F(ResourcesTest, MaterialReadsItsColourAndSharesItsTextureWithTheSpriteCache) {
    WritePng("Sprites/pair.png");
    folder.Write("Materials/Floor.json", R"({"color": [0.5, 0.25, 1], "texture": "Sprites/pair"})");
    folder.Write("Materials/Plain.json", R"({"color": [0, 0, 0, 0.5]})");

    const auto floor = resources.Load<Material>("Materials/Floor");
    const auto plain = resources.Load<Material>("Materials/Plain");

    ASSERT_TRUE(floor && plain);
    // Three components mean an opaque colour, so alpha becomes 1; a fourth component sets it, as
    // in the plain material.
    EXPECT_EQ(floor->color, Color(0.5f, 0.25f, 1.0f, 1.0f));
    // Compares pointers: the material holds the same sprite object that a direct load returns, not
    // a second decoded copy.
    EXPECT_EQ(floor->texture, resources.Load<Sprite>("Sprites/pair"));
    EXPECT_EQ(plain->color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(plain->texture, nullptr);
}

TEST_F(ResourcesTest, AudioClipKnowsItsFormatNameAndLength) {
    struct Case {
        WavShape shape;
        float seconds;
    };
    // Length is frames divided by sample rate: 4000 / 8000 = 0.5 and 44100 / 22050 = 2. The stereo
    // case would come out as 4 seconds if each channel's samples were counted as frames.
    const std::vector<Case> cases = {
        {{1, 1, 8000, 16, 4000}, 0.5f},
        {{1, 2, 22050, 8, 44100}, 2.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string name = "clip" + std::to_string(i);
        folder.Write("AudioClip/" + name + ".wav", MakeWav(c.shape));

        const auto clip = resources.Load<AudioClip>("AudioClip/" + name);

        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->channels, c.shape.channels) << name;
        EXPECT_EQ(clip->sampleRate, static_cast<int>(c.shape.sampleRate)) << name;
        EXPECT_EQ(clip->bitsPerSample, c.shape.bitsPerSample) << name;
        EXPECT_FLOAT_EQ(clip->LengthSeconds(), c.seconds) << name;
    }
}

TEST_F(ResourcesTest, EachAssetIsReadOnceAndShared) {
    folder.Write("Notes/readme.txt", "once");
    folder.Write("AudioClip/Swallow.wav", MakeWav({}));
    folder.Write("Stage/Stage_1.json", R"({"name": "Level"})");
    // The results are kept so that the later loads can be compared with them by pointer.
    const auto text = resources.Load<TextAsset>("Notes/readme");
    const auto clip = resources.Load<AudioClip>("AudioClip/Swallow");
    const auto level = resources.Load<Template>("Stage/Stage_1");
    // Gone from disk: a second load can only come from the cache.
    std::filesystem::remove_all(folder.Path() / "Notes");
    std::filesystem::remove_all(folder.Path() / "AudioClip");
    std::filesystem::remove_all(folder.Path() / "Stage");

    EXPECT_EQ(resources.Load<TextAsset>("Notes/readme"), text);
    EXPECT_EQ(resources.Load<AudioClip>("AudioClip/Swallow"), clip);
    EXPECT_EQ(resources.Load<Template>("Stage/Stage_1"), level);
    // Two failed loads would also compare equal, as null; this line and the error count rule that
    // out.
    EXPECT_NE(level, nullptr);
    EXPECT_EQ(ErrorLines(), 0u);
}

// A second engine over the same folder copies the tree parsed for the first; a file whose text has
// changed is parsed afresh, and a broken file is tried again once it is mended.
TEST_F(ResourcesTest, ATemplateFileIsParsedOnceForEveryEngineUntilItsTextChanges) {
    folder.Write("Stage/Stage_1.json", R"({"name": "First"})");
    const auto first = resources.Load<Template>("Stage/Stage_1");
    // Each temporary loader is gone at the end of its statement, so what is shared here outlives
    // the loader that asked for it. The returned template stays valid as well.
    const auto again = Resources(folder.Path()).Load<Template>("Stage/Stage_1");
    folder.Write("Stage/Stage_1.json", R"({"name": "Second"})");
    const auto changed = Resources(folder.Path()).Load<Template>("Stage/Stage_1");
    folder.Write("Stage/Stage_2.json", R"({"name": )");
    const auto broken = Resources(folder.Path()).Load<Template>("Stage/Stage_2");
    folder.Write("Stage/Stage_2.json", R"({"name": "Mended"})");
    const auto mended = Resources(folder.Path()).Load<Template>("Stage/Stage_2");

    ASSERT_TRUE(first && changed && mended);
    // The same object, although it came through another loader.
    EXPECT_EQ(again, first);
    // Parsing the changed file must not alter a template already handed out.
    EXPECT_EQ(first->Root().name, "First");
    EXPECT_EQ(changed->Root().name, "Second");
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(mended->Root().name, "Mended");
    // The single error belongs to the broken Stage_2 file; mending it adds none.
    EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(ResourcesTest, MissingResourceGivesNullAndOneErrorLineNamingThePathAndTheFilesLookedFor) {
    // A template has one candidate file, whereas text has two, so the second message below has to
    // list both.
    EXPECT_EQ(resources.Load<Template>("Stage/Stage_99"), nullptr);
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(log->Lines().back().text,
              "resource not found: Stage/Stage_99 (" + FileOf("Stage/Stage_99.json") + ")");

    // Clearing makes the next count start from zero, so each failed load is checked for exactly
    // one line.
    log.Clear();
    EXPECT_EQ(resources.Load<TextAsset>("Table/none"), nullptr);
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(log->Lines().back().text, "resource not found: Table/none (" + FileOf("Table/none.txt") +
                                            " or " + FileOf("Table/none.json") + ")");
}

TEST_F(ResourcesTest, AMissingResourceIsFoundOnceItAppears) {
    // A failed load must not be remembered, or the file written next would stay invisible to this
    // loader.
    EXPECT_EQ(resources.Load<AudioClip>("AudioClip/Swallow"), nullptr);
    folder.Write("AudioClip/Swallow.wav", MakeWav({}));

    EXPECT_NE(resources.Load<AudioClip>("AudioClip/Swallow"), nullptr);
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefusedWithoutBeingOpened) {
    // A real file next to the resource folder: if a refused path were opened, it would load.
    testsupport::TempFolder outside{"kalo-outside"};
    const std::filesystem::path secret = outside.Write("secret.txt", "do not read");
    const std::string sibling = "../" + outside.Path().filename().string() + "/secret";
    // Four ways to go wrong: climbing out at once, climbing out after a step inward, an absolute
    // path and an empty one. The second shows that looking at the start of the path is not enough.
    // The names omit .txt because the loader adds it.
    const std::vector<std::string> paths = {
        sibling,
        "Stage/../../" + outside.Path().filename().string() + "/secret",
        (outside.Path() / "secret").string(),
        "",
    };
    for (const std::string& path : paths) {
        log.Clear();

        EXPECT_EQ(resources.Load<TextAsset>(path), nullptr) << path;

        ASSERT_EQ(ErrorLines(), 1u) << path;
        const std::string& line = log->Lines().back().text;
        EXPECT_TRUE(line.find("refused") != std::string::npos || line.find("empty") != std::string::npos)
            << line;
        // "not found" would mean that the loader had gone on to look for the file on disk.
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

TEST_F(ResourcesTest, BrokenFilesAreReportedWithTheirFile) {
    // The load function hides the asset type, so files of different kinds can share one table.
    struct Case {
        std::string file;
        std::string bytes;
        std::function<bool(Resources&)> load;  // true when it loaded
        std::string expected;                  // the error line starts with the file, then this
    };
    // Three bytes a sample in an otherwise well-formed file, so the sample width is the only thing
    // to object to.
    WavShape wide{};
    wide.bitsPerSample = 24;
    // 1e400 and -2e308 lie beyond the range of a double, about 1.8e308, so they count as invalid
    // JSON. The short WAV keeps 60 bytes: 12 of RIFF header, 24 of fmt, 12 of LIST and 8 of data
    // header make 56, leaving 4 of the 8000 sample bytes announced.
    const std::vector<Case> cases = {
        {"config/bad.json", "{\"order\": ",
         [](Resources& r) { return r.Load<JsonAsset>("config/bad") != nullptr; }, ": invalid JSON: "},
        {"config/huge.json", R"({"fetchSeconds": 1e400})",
         [](Resources& r) { return r.Load<JsonAsset>("config/huge") != nullptr; }, ": invalid JSON: "},
        {"Materials/Huge.json", R"({"color": [1, 0, -2e308]})",
         [](Resources& r) { return r.Load<Material>("Materials/Huge") != nullptr; }, ": invalid JSON: "},
        {"Sprites/bad.png", "not a png",
         [](Resources& r) { return r.Load<Sprite>("Sprites/bad") != nullptr; }, ": not a readable image ("},
        {"AudioClip/wide.wav", MakeWav(wide),
         [](Resources& r) { return r.Load<AudioClip>("AudioClip/wide") != nullptr; },
         ": WAV samples of 24 bits are not supported (8 or 16)"},
        {"AudioClip/short.wav", MakeWav({}).substr(0, 60),
         [](Resources& r) { return r.Load<AudioClip>("AudioClip/short") != nullptr; },
         ": WAV chunk 'data' runs past the end of the file"},
        {"Materials/Red.json", R"({"color": [1, 0]})",
         [](Resources& r) { return r.Load<Material>("Materials/Red") != nullptr; },
         ": /color: expected [r, g, b] or [r, g, b, a], got [1,0]"},
        {"Materials/Tex.json", R"({"texture": "Sprites/none"})",
         [](Resources& r) { return r.Load<Material>("Materials/Tex") != nullptr; },
         ": /texture: resource not found: Sprites/none ("},
        {"Materials/Odd.json", R"({"colour": [1, 0, 0]})",
         [](Resources& r) { return r.Load<Material>("Materials/Odd") != nullptr; },
         ": /colour: unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        log.Clear();
        folder.Write(c.file, c.bytes);

        EXPECT_FALSE(c.load(resources)) << c.file;

        // Holds for the material with a missing texture too: the sprite's failure is folded into
        // the material's line and not logged separately.
        ASSERT_EQ(ErrorLines(), 1u) << c.file;
        const std::string expected = FileOf(c.file) + c.expected;
        // Only the beginning is compared, since some messages go on with details from the parser
        // or the image reader.
        EXPECT_EQ(log->Lines().back().text.substr(0, expected.size()), expected);
    }
}

TEST_F(ResourcesTest, TryLoadCarriesTheErrorWithoutLoggingAndTellsAMissingFileFromABrokenOne) {
    const LoadResult<Template> result = resources.TryLoad<Template>("Stage/none");
    // The file exists but stops after its first four bytes, so it must fail as broken and not as
    // missing.
    folder.Write("AudioClip/Broken.wav", "RIFF");
    const LoadResult<AudioClip> broken = resources.TryLoad<AudioClip>("AudioClip/Broken");

    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "resource not found: Stage/none (" + FileOf("Stage/none.json") + ")");
    // The flag lets a caller tell an absent file from a damaged one without examining the message
    // text.
    EXPECT_TRUE(result.missing);
    EXPECT_FALSE(broken);
    EXPECT_FALSE(broken.missing) << broken.error;
    EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace engine
