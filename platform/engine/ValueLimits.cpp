#include "platform/engine/ValueLimits.h"

#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {
template <class T>
T LimitedValue(std::string_view what, T value, T minimum, T maximum) {
    // NaN fails both comparisons, so it is caught here and replaced by the minimum.
    if (value >= minimum && value <= maximum) {
        return value;
    }
    const T used = value > maximum ? maximum : minimum;
    std::ostringstream text;
    text << what << " = " << value << " is out of range; using " << used;
    Log::Warning(text.str());
    return used;
}
}  // namespace

float Limited(std::string_view what, float value, float minimum, float maximum) {
    return LimitedValue(what, value, minimum, maximum);
}

int Limited(std::string_view what, int value, int minimum, int maximum) {
    return LimitedValue(what, value, minimum, maximum);
}

}  // namespace engine
