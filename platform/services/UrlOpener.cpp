/*
 * Checks an address, logs and records it, then passes it to the launcher when there is one. A
 * refused address is neither recorded nor launched, while one whose launch fails stays in the
 * record.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/QuotedText.h"

namespace services {

namespace {

constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};

bool IsControlOrSpace(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would compare as below a space.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > UrlOpener::kMaxUrlLength || std::any_of(url.begin(), url.end(), IsControlOrSpace)) {
        return false;
    }
    return std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
        return StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size() && url[scheme.size()] != '/';
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("open URL refused, not a plain http or https address: " + QuotedText(url));
        return false;
    }
    std::string address(url);
    // A plain address may still hold C1 controls.
    engine::Log::Info("open URL: " + engine::EscapedText(address));
    m_opened.Add(address);
    if (!m_launcher) {
        return true;
    }
    const LaunchResult launched = m_launcher->Launch(address);
    if (!launched.Ok()) {
        engine::Log::Error("open URL failed: " + launched.error);
    }
    return launched.Ok();
}

}  // namespace services
