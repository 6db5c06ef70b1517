/*
 * Builds the game's screens in code: objects, rects, labels and buttons are created in the scene,
 * and the components that run the screens are given the parts they work with. BuildScreens calls
 * the builders back to front, so a screen built later lies over the earlier ones. The helpers from
 * Box to MakeButton place a rect, give it an image or a text and wire a click. A click runs a
 * lambda that holds a handle to a component, so that component is added before its button is made.
 * No state is kept here: other code reaches the screens through `links` and the components'
 * fields.
 */
#include "app/ScreenLayouts.h"

#include <functional>
#include <span>
#include <string>

#include "app/PlayerData.h"
#include "core/Consent.h"
#include "gameplay/GamePlayLinks.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "ui/ButtonSound.h"
#include "ui/ConsentPanel.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/OptionSwitch.h"
#include "ui/PausePanel.h"
#include "ui/SuccScreen.h"
#include "ui/UIRectLayout.h"

namespace app {

namespace {

using engine::Color;
using engine::Vector2;

// Canvas units of the 1080 x 1920 reference resolution.
constexpr float kTopPanelHeight = 360.0f;
// Down from the panel's top edge to the score's centre. The score's box, 140 high, spans 30 to 170
// below that edge, and the level row, 120 high around 250, spans 190 to 310, so both fit into the
// panel's 360.
constexpr Vector2 kScorePosition{0.0f, -100.0f};
constexpr Vector2 kScoreSize{700.0f, 140.0f};
constexpr int kScoreFontSize = 110;
constexpr float kLevelRowY = -250.0f;
// Half the level row's width, which puts the badges' centres on the row's ends. Their inner edges
// lie at 380 - 60 = 320 and the bar ends at 560 / 2 = 280, so 40 units stay free on either side of
// the bar.
constexpr float kBadgeX = 380.0f;
constexpr Vector2 kBadgeSize{120.0f, 120.0f};
constexpr int kBadgeFontSize = 56;
// Right and down, as y grows upwards.
constexpr Vector2 kShadowOffset{4.0f, -4.0f};
constexpr Vector2 kBarSize{560.0f, 40.0f};
// Measured from the panel's top left corner to the button's own top left corner, because the
// button's pivot is set there too.
constexpr Vector2 kResetPosition{30.0f, -30.0f};
constexpr Vector2 kResetSize{170.0f, 90.0f};
constexpr int kSmallButtonFontSize = 40;
constexpr Vector2 kButtonSize{460.0f, 150.0f};
constexpr int kButtonFontSize = 64;
constexpr int kTitleFontSize = 150;
constexpr int kHeadingFontSize = 96;
constexpr int kHintFontSize = 48;

constexpr Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShadowColour{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kBadgeColour{0.98f, 0.55f, 0.2f, 1.0f};
constexpr Color kNextBadgeColour{0.55f, 0.55f, 0.6f, 1.0f};
constexpr Color kBarBackColour{0.15f, 0.15f, 0.2f, 0.8f};
constexpr Color kBarFillColour{0.98f, 0.75f, 0.2f, 1.0f};
constexpr Color kPlayColour{0.2f, 0.75f, 0.35f, 1.0f};
constexpr Color kRetryColour{0.9f, 0.35f, 0.3f, 1.0f};
constexpr Color kResetColour{0.25f, 0.3f, 0.45f, 0.9f};
constexpr Color kBackdropColour{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kSuccessColour{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kFailColour{1.0f, 0.45f, 0.4f, 1.0f};
// In the top panel's right corner, mirroring the reset button: clear of the score, the level row and
// the stage below them.
constexpr Vector2 kPauseButtonPosition{-30.0f, -30.0f};
constexpr Vector2 kPauseButtonSize{130.0f, 110.0f};
constexpr Vector2 kSwitchSize{420.0f, 110.0f};
constexpr float kSwitchGap = 40.0f;
// Above the title on the title screen; below the panel's buttons on the pause panel.
constexpr Vector2 kTitleSwitchesAnchor{0.5f, 0.86f};
constexpr Vector2 kPanelSwitchesAnchor{0.5f, 0.26f};
constexpr Color kPanelButtonColour{0.3f, 0.4f, 0.65f, 1.0f};
// Link-like: text on no plate, small, at the foot of the title and under the pause panel's switches.
constexpr Vector2 kPrivacyLinkSize{360.0f, 90.0f};
constexpr Vector2 kTitlePrivacyAnchor{0.5f, 0.04f};
constexpr Vector2 kPanelPrivacyAnchor{0.5f, 0.19f};
constexpr Color kLinkColour{0.75f, 0.88f, 1.0f, 1.0f};
constexpr int kConsentTextFontSize = 40;
constexpr float kConsentTextTop = 0.53f;
constexpr float kConsentLineStep = 0.035f;
constexpr Vector2 kConsentLineSize{1000.0f, 60.0f};
// Accept and Reject: one size, one row, one colour, so that neither is the easier tap.
constexpr float kConsentButtonsY = 0.31f;
// Half a button and 20 more: the inner edges lie at 250 - 230 = 20 from the middle, so the two
// plates stand 40 apart.
constexpr float kConsentButtonX = 0.5f * kButtonSize.x + 20.0f;
// The Details link's height. Its three lines follow one step lower, at 0.21, 0.175 and 0.14.
constexpr float kDetailsTop = 0.245f;
// Below the details, wide enough for its longest text.
constexpr Vector2 kDeleteButtonAnchor{0.5f, 0.08f};
constexpr Vector2 kDeleteButtonSize{640.0f, 110.0f};
// One label per entry, so sentences are broken by hand to fit the line. Five lines end at 0.39. A
// sixth would be centred at 0.355, and its box would reach down to about 652 units, into the
// buttons, whose top edge is at about 670.
constexpr const char* kConsentLines[] = {
    "Ads from three networks keep this game free.", "With your OK they may use your device's ad id",
    "to choose ads for you, and our analytics names", "your profile and links your sessions. Without it,",
    "ads are not personalised. Change it under Privacy."};
// There is room for three: a fourth line at 0.105 would overlap the delete button below.
constexpr const char* kDetailsLines[] = {"Network A: ad id, country, device model; ad requests",
                                         "Network F: ad id, country; banner and video requests",
                                         "Network U: ad id, country; every ad request and view"};

// A rect of `size` with its centre (or its pivot) `position` away from the anchor point `anchor`.
engine::SceneObject& Box(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 anchor,
                         Vector2 pivot, Vector2 size, Vector2 position) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    // With both anchors on one point the size delta is the whole size, so the rect keeps its
    // canvas units however large the parent is.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Without a `position` the centre lies on the anchor point itself.
engine::SceneObject& Centred(engine::Scene& scene, const char* name, engine::Transform& parent,
                             Vector2 anchor, Vector2 size, Vector2 position = {}) {
    return Box(scene, name, parent, anchor, {0.5f, 0.5f}, size, position);
}

// Covers its parent.
engine::SceneObject& Fill(engine::Scene& scene, const char* name, engine::Transform& parent) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners the size delta is what the rect has beyond the
    // parent's size, so zero makes the two equal.
    rect.SetSizeDelta({});
    return object;
}

engine::TextLabel& Label(engine::SceneObject& object, std::string text, int fontSize, Color colour) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    // A button's text covers its whole plate, so a label that took the pointer would come between
    // the tap and the plate.
    label.SetTakesPointer(false);
    return label;
}

// Colour and `takesPointer` are independent: the clear image of the title screen catches taps,
// while the coloured badges let them through.
engine::UiImage& Image(engine::SceneObject& object, Color colour, bool takesPointer) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetColor(colour);
    image.SetTakesPointer(takesPointer);
    return image;
}

// A coloured plate with its text, that clicks audibly and calls `press` when clicked; returns the text.
engine::TextLabel& MakeButton(engine::Scene& scene, const char* name, engine::SceneObject& button,
                              const char* text, int fontSize, Color colour, std::function<void()> press) {
    // The plate is what catches the press for the Button on the same object, so it takes the
    // pointer even where `colour` is clear, as for the Privacy and Details links.
    Image(button, colour, true);
    auto& clicks = button.AddComponent<engine::Button>();
    KaloGame::AddClickSound(clicks);
    clicks.AddClickListener(std::move(press));
    // "PlayButton" gives its text object the name "PlayButtonText". The joined string is a
    // temporary that lives until the end of this statement, so the pointer stays valid while Fill
    // uses it.
    return Label(Fill(scene, (std::string(name) + "Text").c_str(), button.GetTransform()), text, fontSize,
                 kTextColour);
}

// A level number on a round-ish badge, with its shadow behind it: the two labels of the same number.
struct Badge {
    engine::TextLabel* shadow;
    engine::TextLabel* number;
};
Badge LevelBadge(engine::Scene& scene, const char* name, engine::Transform& row, float x, Color colour) {
    engine::SceneObject& badge = Centred(scene, name, row, {0.5f, 0.5f}, kBadgeSize, {x, 0.0f});
    Image(badge, colour, false);
    engine::Transform& plate = badge.GetTransform();
    // Created before the number, so that the number is drawn over it.
    engine::SceneObject& shadow = Centred(scene, "Shadow", plate, {0.5f, 0.5f}, kBadgeSize, kShadowOffset);
    engine::SceneObject& number = Centred(scene, "Number", plate, {0.5f, 0.5f}, kBadgeSize);
    return {&Label(shadow, "", kBadgeFontSize, kShadowColour),
            &Label(number, "", kBadgeFontSize, kTextColour)};
}

// The root gets no image, and the labels, badges and bar refuse the pointer; that is what lets
// drags pass through to the stage. An image added here with `takesPointer` true would stop them
// over its area.
KaloGame::GameScreen& BuildGameScreen(engine::Scene& scene, engine::Transform& canvas) {
    engine::SceneObject& screen = Fill(scene, "GameScreen", canvas);
    engine::Transform& root = screen.GetTransform();
    // Full width along the top edge: lowered below a notch.
    engine::SceneObject& top = scene.CreateObject("TopPanel", &root);
    auto& topRect = top.AddComponent<engine::UiRect>();
    topRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    topRect.SetPivot({0.5f, 1.0f});
    // The anchors span the parent's width, so a width of 0 means full width. Vertically they
    // coincide on the top edge, so the height is taken as it is.
    topRect.SetSizeDelta({0.0f, kTopPanelHeight});
    top.AddComponent<KaloGame::UIRectLayout>();
    engine::Transform& panel = top.GetTransform();

    engine::SceneObject& score = Centred(scene, "Score", panel, {0.5f, 1.0f}, kScoreSize, kScorePosition);
    engine::TextLabel& scoreLabel = Label(score, "0", kScoreFontSize, kTextColour);

    engine::SceneObject& row =
        Centred(scene, "LevelRow", panel, {0.5f, 1.0f}, {2.0f * kBadgeX, kBadgeSize.y}, {0.0f, kLevelRowY});
    engine::Transform& rowTransform = row.GetTransform();
    const Badge current = LevelBadge(scene, "CurrLevel", rowTransform, -kBadgeX, kBadgeColour);
    engine::SceneObject& barBack = Centred(scene, "ProgressBack", rowTransform, {0.5f, 0.5f}, kBarSize);
    Image(barBack, kBarBackColour, false);
    // A child of the bar's back, so it is drawn over it and moves with it. As built it covers the
    // back completely.
    engine::SceneObject& barFill = Fill(scene, "ProgressBar", barBack.GetTransform());
    engine::UiImage& bar = Image(barFill, kBarFillColour, false);
    const Badge next = LevelBadge(scene, "NextLevel", rowTransform, kBadgeX, kNextBadgeColour);

    // Added before the reset button, whose click needs a handle to it.
    auto& game = screen.AddComponent<KaloGame::GameScreen>();
    engine::SceneObject& reset =
        Box(scene, "ResetButton", panel, {0.0f, 1.0f}, {0.0f, 1.0f}, kResetSize, kResetPosition);
    MakeButton(
        scene, "ResetButton", reset, "Reset", kSmallButtonFontSize, kResetColour,
        [screenHandle = engine::Handle<KaloGame::GameScreen>(&game)] { screenHandle->OnClickReset(); });

    game.ResetButton = &reset;
    game.Score = &scoreLabel;
    // In both pairs the first field is the front label and the second its shadow.
    game.CurrLevelNum1 = current.number;
    game.CurrLevelNum2 = current.shadow;
    game.NextLevelNum1 = next.number;
    game.NextLevelNum2 = next.shadow;
    game.ProgressBar = &bar;
    return game;
}

KaloGame::MainScreen& BuildMainScreen(engine::Scene& scene, engine::Transform& canvas) {
    engine::SceneObject& screen = Fill(scene, "MainScreen", canvas);
    // Clear, but it takes the pointer: a tap anywhere on the title starts the level.
    Image(screen, Color::Clear(), true);
    auto& title = screen.AddComponent<KaloGame::MainScreen>();
    engine::Transform& root = screen.GetTransform();
    // Above and below the stage, which the camera keeps clear of the screen's top quarter and its
    // bottom fifth, so that neither hides the hole or the cubes.
    Label(Centred(scene, "Title", root, {0.5f, 0.86f}, {1000.0f, 220.0f}), "KaloGame", kTitleFontSize,
          kTextColour);
    // Kept away from the middle of the title: the autopilot starts a level by tapping the centre
    // of the title screen's rect, and a control placed there would get that tap instead.
    engine::SceneObject& play = Centred(scene, "PlayButton", root, {0.5f, 0.125f}, kButtonSize);
    MakeButton(scene, "PlayButton", play, "Play", kButtonFontSize, kPlayColour,
               [screenHandle = engine::Handle<KaloGame::MainScreen>(&title)] { screenHandle->ClickPlay(); });
    Label(Centred(scene, "Hint", root, {0.5f, 0.79f}, {1000.0f, 80.0f}), "Tap to play", kHintFontSize,
          kTextColour);
    return title;
}

// A dimmed screen over the play with a heading and one button.
engine::SceneObject& ResultScreen(engine::Scene& scene, const char* name, engine::Transform& canvas,
                                  const char* heading, Color headingColour) {
    engine::SceneObject& screen = Fill(scene, name, canvas);
    // Takes the pointer over the whole screen, so that a tap beside the buttons does not reach the
    // screens underneath.
    Image(screen, kBackdropColour, true);
    Label(Centred(scene, "Heading", screen.GetTransform(), {0.5f, 0.6f}, {1000.0f, 180.0f}), heading,
          kHeadingFontSize, headingColour);
    return screen;
}

// What tells the two result screens apart.
struct ResultLook {
    const char* name;
    const char* heading;
    Color headingColour;
    const char* buttonName;
    const char* buttonText;
    Color buttonColour;
};

// A result screen with its component, whose `press` the one button calls.
template <class ScreenComponent>
ScreenComponent& BuildResultScreen(engine::Scene& scene, engine::Transform& canvas, const ResultLook& look,
                                   void (ScreenComponent::*press)()) {
    engine::SceneObject& screen = ResultScreen(scene, look.name, canvas, look.heading, look.headingColour);
    auto& component = screen.AddComponent<ScreenComponent>();
    // The autopilot goes on by tapping the Button it finds among this screen's children, so a
    // second button here could receive that tap in place of Next or Retry.
    engine::SceneObject& button =
        Centred(scene, look.buttonName, screen.GetTransform(), {0.5f, 0.38f}, kButtonSize);
    // The lambda copies the handle and the method pointer and keeps nothing of `look`, which is a
    // temporary of the caller. The outer parentheses are needed because a call binds tighter than
    // `.*`.
    MakeButton(
        scene, look.buttonName, button, look.buttonText, kButtonFontSize, look.buttonColour,
        [screenHandle = engine::Handle<ScreenComponent>(&component), press] { ((*screenHandle).*press)(); });
    return component;
}

// The sound and vibration switches side by side, centred on `anchor` of `parent`.
void BuildOptionSwitches(engine::Scene& scene, engine::Transform& parent, Vector2 anchor) {
    using Option = KaloGame::OptionSwitch::Option;
    // The offsets are half of 420 + 40, so the plates are centred at -230 and 230 and cover -440
    // to -20 and 20 to 440, with the gap of 40 around the anchor.
    const struct {
        const char* name;
        Option option;
        float x;
    } switches[] = {{"SoundSwitch", Option::Sound, -0.5f * (kSwitchSize.x + kSwitchGap)},
                    {"VibrationSwitch", Option::Vibration, 0.5f * (kSwitchSize.x + kSwitchGap)}};
    for (const auto& each : switches) {
        engine::SceneObject& plate = Centred(scene, each.name, parent, anchor, kSwitchSize, {each.x, 0.0f});
        auto& toggle = plate.AddComponent<KaloGame::OptionSwitch>();
        toggle.option = each.option;
        MakeButton(scene, each.name, plate, "", kSmallButtonFontSize, kResetColour,
                   [handle = engine::Handle<KaloGame::OptionSwitch>(&toggle)] { handle->Toggle(); });
        // Read back only after MakeButton, which is what adds the image to the plate and the text
        // below it; before that call there is neither.
        toggle.Plate = plate.GetComponent<engine::UiImage>();
        toggle.Label = plate.GetComponentInChildren<engine::TextLabel>();
    }
}

// A dimmed panel over the play, closed until the play screen's pause button opens it.
KaloGame::PausePanel& BuildPausePanel(engine::Scene& scene, engine::Transform& canvas) {
    engine::SceneObject& screen = ResultScreen(scene, "PausePanel", canvas, "Paused", kTextColour);
    auto& panel = screen.AddComponent<KaloGame::PausePanel>();
    // One row per button, with `y` as a fraction of the screen's height. The steps of 0.08 are
    // 153.6 units at the reference height, just above the button height of 150, so a closer step
    // would make the plates overlap.
    const struct {
        const char* name;
        const char* text;
        float y;
        Color colour;
        void (KaloGame::PausePanel::*press)();
    } buttons[] = {{"ResumeButton", "Resume", 0.52f, kPlayColour, &KaloGame::PausePanel::Resume},
                   {"RestartButton", "Restart", 0.44f, kPanelButtonColour, &KaloGame::PausePanel::Restart},
                   {"HomeButton", "Title", 0.36f, kPanelButtonColour, &KaloGame::PausePanel::Home}};
    for (const auto& each : buttons) {
        engine::SceneObject& button =
            Centred(scene, each.name, screen.GetTransform(), {0.5f, each.y}, kButtonSize);
        // `press` is copied out of the row, because the table is a local that is gone long before
        // the first click.
        MakeButton(scene, each.name, button, each.text, kButtonFontSize, each.colour,
                   [handle = engine::Handle<KaloGame::PausePanel>(&panel), press = each.press] {
                       ((*handle).*press)();
                   });
    }
    BuildOptionSwitches(scene, screen.GetTransform(), kPanelSwitchesAnchor);
    // Closes the whole panel with its children. The Privacy link is added to it later, while it is
    // already closed.
    screen.SetActive(false);
    return panel;
}

// A "Privacy" entry that reopens the consent panel, centred on `anchor` of `parent`.
void BuildPrivacyLink(engine::Scene& scene, engine::Transform& parent, Vector2 anchor,
                      KaloGame::ConsentPanel& panel) {
    engine::SceneObject& link = Centred(scene, "PrivacyButton", parent, anchor, kPrivacyLinkSize);
    // The plate is clear but still takes the pointer, so the whole 360 x 90 area can be tapped and
    // not just the letters. MakeButton gives its text the common colour, which the label it
    // returns is then used to replace.
    MakeButton(scene, "PrivacyButton", link, "Privacy", kSmallButtonFontSize, Color::Clear(),
               [handle = engine::Handle<KaloGame::ConsentPanel>(&panel)] { handle->Open(); })
        .SetColor(kLinkColour);
}

// Lines of small text from `top` down, under `parent`.
void TextLines(engine::Scene& scene, engine::Transform& parent, std::span<const char* const> lines,
               float top) {
    // `y` is a fraction of the parent's height and marks the centre of a line, not its top edge.
    // From 0.53 the five consent lines land at 0.53, 0.495, 0.46, 0.425 and 0.39.
    float y = top;
    for (const char* line : lines) {
        Label(Centred(scene, "Line", parent, {0.5f, y}, kConsentLineSize), line, kConsentTextFontSize,
              kTextColour);
        y -= kConsentLineStep;
    }
}

// The running game's profile is emptied too, so that nothing it still holds is written back; the player
// is asked to restart, and the game then starts as on a first run.
void DeleteRunningPlayerData() {
    // Looked up when the data is deleted, not when the screens are built: the function takes no
    // arguments, so that the panel can hold it as a plain callback.
    engine::Engine& engine = engine::Engine::Current();
    engine.GetPreferences().DeleteAll();
    std::string error;
    const size_t removed = RemovePlayerData(engine.Settings().dataDirectory, error).size();
    if (!error.empty()) {
        engine::Log::Error("privacy: " + engine::EscapedText(error));
    }
    engine::Log::Info("privacy: the player's data deleted, " + std::to_string(removed) + " files");
}

void BuildDeleteButton(engine::Scene& scene, engine::Transform& root, KaloGame::ConsentPanel& panel) {
    engine::SceneObject& button =
        Centred(scene, "DeleteDataButton", root, kDeleteButtonAnchor, kDeleteButtonSize);
    // The panel gets the text as well as the button, so it can reach the label without searching
    // for it.
    panel.DeleteLabel = &MakeButton(
        scene, "DeleteDataButton", button, KaloGame::ConsentPanel::kDeleteText, kSmallButtonFontSize,
        kResetColour, [handle = engine::Handle<KaloGame::ConsentPanel>(&panel)] { handle->PressDelete(); });
    panel.DeleteButton = &button;
    // Only handed over here; nothing is deleted while the screens are built.
    panel.DeleteData = DeleteRunningPlayerData;
}

// Over everything else; open at the start only when the player's answer is needed.
KaloGame::ConsentPanel& BuildConsentPanel(engine::Scene& scene, engine::Transform& canvas) {
    engine::SceneObject& screen = ResultScreen(scene, "ConsentPanel", canvas, "Your privacy", kTextColour);
    auto& panel = screen.AddComponent<KaloGame::ConsentPanel>();
    engine::Transform& root = screen.GetTransform();
    TextLines(scene, root, kConsentLines, kConsentTextTop);
    // Each row pairs the method a button calls with the panel field that is to hold the button, so
    // one loop does both jobs and the two cannot be crossed between Accept and Reject.
    const struct {
        const char* name;
        const char* text;
        float x;
        void (KaloGame::ConsentPanel::*press)();
        engine::Handle<engine::SceneObject> KaloGame::ConsentPanel::*link;
    } buttons[] = {{"AcceptButton", "Accept", -kConsentButtonX, &KaloGame::ConsentPanel::Accept,
                    &KaloGame::ConsentPanel::AcceptButton},
                   {"RejectButton", "Reject", kConsentButtonX, &KaloGame::ConsentPanel::Reject,
                    &KaloGame::ConsentPanel::RejectButton}};
    for (const auto& each : buttons) {
        engine::SceneObject& button =
            Centred(scene, each.name, root, {0.5f, kConsentButtonsY}, kButtonSize, {each.x, 0.0f});
        MakeButton(scene, each.name, button, each.text, kButtonFontSize, kPanelButtonColour,
                   [handle = engine::Handle<KaloGame::ConsentPanel>(&panel), press = each.press] {
                       ((*handle).*press)();
                   });
        // `each.link` is evaluated first and then picks the field of `panel`. The autopilot taps
        // the consent answer through these two fields, so both have to be set.
        panel.*each.link = &button;
    }
    // One parent lets the lines be shown and hidden together. It covers the root, so the lines'
    // anchors mean the same heights as they would directly under the root.
    engine::SceneObject& details = Fill(scene, "DetailsList", root);
    // One step below the link: 0.245 - 0.035 = 0.21.
    TextLines(scene, details.GetTransform(), kDetailsLines, kDetailsTop - kConsentLineStep);
    details.SetActive(false);
    panel.DetailsList = &details;
    engine::SceneObject& link = Centred(scene, "DetailsButton", root, {0.5f, kDetailsTop}, kPrivacyLinkSize);
    MakeButton(scene, "DetailsButton", link, "Details", kSmallButtonFontSize, Color::Clear(),
               [handle = engine::Handle<KaloGame::ConsentPanel>(&panel)] { handle->ToggleDetails(); })
        .SetColor(kLinkColour);
    BuildDeleteButton(scene, root, panel);
    // Decided once, while the screens are built. Later the Privacy links open the panel through
    // Open.
    screen.SetActive(KaloGame::Consent::Instance().Current().AwaitingAnswer());
    return panel;
}

// The play screen's pause button, in its top panel.
void AddPauseButton(engine::Scene& scene, KaloGame::GameScreen& game, KaloGame::PausePanel& panel) {
    // The name has to match the one BuildGameScreen gives the panel, as the result is dereferenced
    // at once. As a child of that panel the button moves with it when it is lowered.
    engine::SceneObject& top = *game.Object().FindChild("TopPanel");
    // Anchor and pivot are both the top right corner, so the position is the margin: 30 in from
    // the right edge and 30 down.
    engine::SceneObject& pause = Box(scene, "PauseButton", top.GetTransform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                                     kPauseButtonSize, kPauseButtonPosition);
    MakeButton(scene, "PauseButton", pause, "II", kButtonFontSize, kResetColour,
               [handle = engine::Handle<KaloGame::PausePanel>(&panel)] { handle->Open(); });
}

}  // namespace

// The order of the calls is the drawing order, so moving one changes what covers what. Expects to
// be called once per canvas, since each call appends a new set of screens and points `links` at
// it.
void BuildScreens(engine::Scene& scene, engine::Transform& canvas, KaloGame::GamePlayLinks& links) {
    KaloGame::GameScreen& game = BuildGameScreen(scene, canvas);
    links.GameScreen = &game;
    KaloGame::MainScreen& title = BuildMainScreen(scene, canvas);
    links.MainScreen = &title;
    // The component type is deduced from the method pointer, here SuccScreen from NextLevel. A
    // method inherited from a base class would deduce the base and add that component instead.
    links.SuccScreen = &BuildResultScreen(
        scene, canvas, {"SuccScreen", "Level passed!", kSuccessColour, "NextButton", "Next", kPlayColour},
        &KaloGame::SuccScreen::NextLevel);
    links.FailScreen = &BuildResultScreen(
        scene, canvas, {"FailScreen", "Level failed", kFailColour, "RetryButton", "Retry", kRetryColour},
        &KaloGame::FailScreen::Restart);
    KaloGame::PausePanel& pause = BuildPausePanel(scene, canvas);
    links.PausePanel = &pause;
    // Not part of BuildGameScreen, because the play screen has to be built first to lie at the
    // back, and the button needs the pause panel, which is built later.
    AddPauseButton(scene, game, pause);
    BuildOptionSwitches(scene, title.GetTransform(), kTitleSwitchesAnchor);
    // Built last of the screens, which is what puts it over the others, the pause panel included.
    KaloGame::ConsentPanel& consent = BuildConsentPanel(scene, canvas);
    links.ConsentPanel = &consent;
    // Added only now because the links need the consent panel. They are children of the title and
    // the pause panel, so they still lie beneath it.
    BuildPrivacyLink(scene, title.GetTransform(), kTitlePrivacyAnchor, consent);
    BuildPrivacyLink(scene, pause.GetTransform(), kPanelPrivacyAnchor, consent);
}

}  // namespace app
