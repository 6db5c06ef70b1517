/*
 * Answers whether a voice sounds by comparing the caller's clock with an end time stored at its
 * start.
 */
#include "platform/web/VoiceTimes.h"

namespace web {

void VoiceTimes::Started(engine::AudioVoice voice, double now, double lengthSeconds, bool loop) {
    std::erase_if(m_ends, [now](const auto& entry) { return !entry.second.loop && now >= entry.second.end; });
    // A loop's end is stored but decides nothing, since both tests look at the flag first.
    m_ends[voice] = Voice{now + lengthSeconds, loop};
}

void VoiceTimes::Stopped(engine::AudioVoice voice) {
    m_ends.erase(voice);
}

bool VoiceTimes::IsPlaying(engine::AudioVoice voice, double now) const {
    const auto found = m_ends.find(voice);
    return found != m_ends.end() && (found->second.loop || now < found->second.end);
}

}  // namespace web
