#pragma once

namespace KaloGame {

// One analytics reporter the bootstrap starts at app start.
class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;

protected:
    IAnalysis() = default;
    IAnalysis(const IAnalysis&) = default;
    IAnalysis& operator=(const IAnalysis&) = default;
};

}  // namespace KaloGame
