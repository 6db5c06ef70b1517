/*
 * Checks where ALSA's complaints go when the audio backend opens a device that does not exist. Two
 * environment variables steer SDL to ALSA and to an unknown device, while stderr is diverted into
 * a temporary file and the log is captured. The message has to appear in the log at info level and
 * not in the file.
 */
#include "platform/audio/AlsaErrorOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/engine/Log.h"
#include "support/ScopedEnvironment.h"

namespace {

using ::testing::HasSubstr;

// What the process writes to stderr while it lives.
class StderrCapture {
public:
    // The real stderr is duplicated before it is replaced, so that it can be put back. The flush
    // first sends out text buffered earlier, which would otherwise land in the file.
    StderrCapture() : m_file(std::tmpfile(), &std::fclose), m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(m_file.get()), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture before reading, so failed expectations printed later reach the real stderr
    // again.
    std::string Text() {
        Restore();
        std::rewind(m_file.get());
        std::string text;
        // An int keeps EOF distinct from a byte of value 255.
        for (int c = std::fgetc(m_file.get()); c != EOF; c = std::fgetc(m_file.get())) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    // Acts once: m_saved becomes -1, so the destructor does nothing after Text. The flush has to
    // come before dup2, or buffered text would miss the file.
    void Restore() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
    int m_saved;
};

// ALSA asked for a device it does not know: it reports that through its error handler on any machine,
// sound card or not.
TEST(AlsaErrorOutputTest, AlsaErrorsGoToTheLogAtInfoAndNotToStderr) {
    const testsupport::ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
    const testsupport::ScopedEnvironment device("AUDIODEV", "kalo-no-such-device");
    const engine::ScopedLogCapture log;
    StderrCapture stderrText;

    const engine::MixerAudioResult opened = engine::MixerAudioBackend::Open();
    const std::string printed = stderrText.Text();

    if (opened.error.find("not available") != std::string::npos) {
        GTEST_SKIP() << "SDL has no ALSA driver here: " << opened.error;
    }
    EXPECT_EQ(opened.backend, nullptr);
    EXPECT_THAT(printed, ::testing::Not(HasSubstr("ALSA lib"))) << printed;
    EXPECT_THAT(log->TextsAt(engine::LogLevel::Info),
                ::testing::Contains(HasSubstr("ALSA: Unknown PCM kalo-no-such-device")));
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Warning).empty());
}

}  // namespace
