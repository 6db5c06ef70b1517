#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdTask.h"
#include "ads/AdType.h"
#include "platform/engine/Engine.h"

namespace adstest {

// The networks by the letters waterfalls name them with.
inline constexpr KaloGame::Advertiser A = KaloGame::Advertiser::NetworkA;
inline constexpr KaloGame::Advertiser F = KaloGame::Advertiser::NetworkF;
inline constexpr KaloGame::Advertiser U = KaloGame::Advertiser::NetworkU;

// How a test network answers every show call.
enum class Answer {
    Fail,             // task.ReqNextAd() at once
    Serve,            // banner or interstitial served at once
    RewardThenClose,  // rewarded video: the reward, then the close, in the same call
    CloseEarly,       // rewarded video closed without the reward
    Hold,             // keeps the task and answers nothing until the test says so
};

struct ShowCall {
    KaloGame::AdType type;
    int idIdx;
    KaloGame::AdPlacement placement;
    uint64_t frame;
};

// A network of the tests: answers as told, records each show call with the frame it came in, and
// keeps the task it was given, as a real adapter does.
class TestAdapter final : public KaloGame::AdBase {
public:
    TestAdapter(KaloGame::Advertiser network, Answer howToAnswer, const engine::Engine& engine,
                std::vector<KaloGame::Advertiser>& destroyed)
        : answer(howToAnswer), m_network(network), m_engine(engine), m_destroyed(destroyed) {}

    KaloGame::Advertiser Advertiser() const override { return m_network; }
    void InitSdkParams() override { ++initSdkParamsCalls; }
    engine::Routine Init() override;

    bool ShowBanner(const std::shared_ptr<KaloGame::AdTask>& task, int idIdx) override {
        return Show(KaloGame::AdType::Banner, task, idIdx);
    }
    bool ShowInterstitial(const std::shared_ptr<KaloGame::AdTask>& task, int idIdx) override {
        return Show(KaloGame::AdType::Interstitial, task, idIdx);
    }
    bool ShowRewardedVideo(const std::shared_ptr<KaloGame::AdTask>& task, int idIdx) override {
        return Show(KaloGame::AdType::RewardedVideo, task, idIdx);
    }
    void HideBanner() override { ++hideBannerCalls; }
    bool IsRewardedVideoReady(KaloGame::AdPlacement /*placement*/) override { return rewardedReady; }
    void OnDestroy() override { m_destroyed.push_back(m_network); }

    Answer answer;
    bool rewardedReady = false;
    int initSdkParamsCalls = 0;
    int initRoutineSteps = 0;
    int hideBannerCalls = 0;
    std::vector<ShowCall> calls;
    std::shared_ptr<KaloGame::AdTask> kept;

private:
    bool Show(KaloGame::AdType type, const std::shared_ptr<KaloGame::AdTask>& task, int idIdx);

    KaloGame::Advertiser m_network;
    const engine::Engine& m_engine;
    std::vector<KaloGame::Advertiser>& m_destroyed;
};

// Passes every request on through the contract's default show operations.
class PassingAdapter final : public KaloGame::AdBase {
public:
    explicit PassingAdapter(KaloGame::Advertiser network) : m_network(network) {}

    KaloGame::Advertiser Advertiser() const override { return m_network; }
    void InitSdkParams() override {}
    engine::Routine Init() override;

private:
    KaloGame::Advertiser m_network;
};

}  // namespace adstest
