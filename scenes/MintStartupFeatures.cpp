/*
 * Adds the start-up extras to a game screen in two steps. BuildMintStartupFeatures first makes
 * sure the lasting services exist, then hangs the share notice, the rate prompt and the wheel
 * under the panels' root and returns pointers to what the next step needs. ConnectStartPanel takes
 * that result together with a start panel, hands the panel's flow a way to ask for a rating, and
 * moves the wheel and the quit panel up to the canvas. The build therefore has to run before the
 * connection, with the same input and scale serving both.
 */
#include "scenes/MintStartupFeatures.h"

#include "scenes/MintUiBuilder.h"
#include "scenes/RatePanelBuilder.h"
#include "scenes/ShowcaseStripBuilder.h"
#include "scenes/StartPanel.h"
#include "startup/DummyPanelController.h"
#include "startup/FeaturesNotificationsHandler.h"
#include "startup/LocalNotificationsClient.h"
#include "startup/OtherGamesLoaderView.h"
#include "startup/RateController.h"
#include "startup/RetentionController.h"
#include "startup/ScreenshotMaker.h"
#include "startup/StartupFlowControllerUI.h"
#include "startup/SupportManager.h"
#include "ui/ShareNoticePanelUI.h"
#include "ui/UIManager.h"

namespace hearts {

namespace {

using namespace mint;

constexpr const char* kSupportAddress = "support@hearts.example";

// The reminders' texts: the daily ones for the days after a game, the long-term ones for a player
// who has been away for a month or more.
std::vector<NotificationArray> DailyTexts() {
    return {
        {"Your seat is waiting", "Three computer players are shuffling. Come and take South."},
        {"Dodge the queen", "Can you get through a whole hand without the queen of spades?"},
        {"Hearts are trumps of trouble", "A quick hand of Hearts? Pass three cards and play."},
        {"Time for a hand", "Your match is saved right where you left it."},
        {"Shoot the moon", "Take every heart and the queen, and the others score 26. Fancy a try?"},
        {"Beat your best", "Your best score is waiting to be beaten."},
    };
}

std::vector<NotificationArray> LongTermTexts() {
    return {
        {"We kept your seat", "It has been a while. Your cards are dealt and the table is ready."},
        {"The table misses you", "West, North and East are still playing. Join them for a match?"},
        {"A fresh deal", "Come back for a new match of Hearts: quick to learn, hard to master."},
    };
}

// The notice starts inactive, at zero opacity and with an empty message, and it lets taps through
// to whatever lies under it. Inside the 1040 wide card the icon covers 40 to 160 and the text 180
// to 1010, which leaves 30 units free at the right edge.
ShareNoticePanelUI* BuildShareNotice(MintUiBuilder& b, Object* root) {
    Object* o = b.Stretch("ShareNotice", root);
    Object* safe = b.Stretch("Safe", o);
    safe->AddComponent<SafeAreaPanel>();
    auto* notice = b.MakeFading<ShareNoticePanelUI>(o, false);
    // Above the result window, clear of its buttons.
    Object* card = b.Top("Card", safe, b.Tablet() ? 24 : 170, {1040, 300});
    b.Img(card, "panel", kWhite);
    b.Icon(b.At("Icon", card, {0, 0.5f}, {40, 0}, {120, 120}), "icon_share", kSecondary);
    Object* text = b.At("Text", card, {0, 0.5f}, {180, 0}, {830, 250});
    notice->messageText = b.Label(text, "", kSmallFont - 10, kInk, TextAnchor::MiddleLeft);
    o->SetActive(false);
    return notice;
}

void AddWheelAndShowcase(engine::World& world, const MintStartupFeatures& features, const StartPanel& start);

} // namespace

void ConnectStartPanel(engine::World& world, const MintStartupFeatures& features, const StartPanel& start) {
    if (!start.controller) {
        return;
    }
    if (auto* flow = start.controller->GetObject().Parent()->GetComponent<StartupFlowControllerUI>()) {
        // The callback looks the rate controller up through this reference on each call, so a
        // request that finds it gone does nothing.
        engine::Ref<RateController> rate(features.rate);
        flow->requestRate = [rate] {
            if (RateController* r = rate.Get()) {
                r->RequestRate();
            }
        };
    }
    // The rate request above is wired even without a canvas; the steps from here on need one as
    // the new parent.
    if (!features.input.canvas) {
        return;
    }
    if (features.wheel.panel) {
        AddWheelAndShowcase(world, features, start);
    }
    // The back key's quit panel comes over everything, the start panel and the wheel included.
    if (Object* quit = features.quitPanel) {
        // This has to come after the wheel's own move to the end, since the last sibling draws on
        // top.
        quit->SetParent(features.input.canvas, false);
        quit->SetAsLastSibling();
    }
}

namespace {

void AddWheelAndShowcase(engine::World& world, const MintStartupFeatures& features, const StartPanel& start) {
    // Opened from the start panel, the wheel must draw over it.
    features.wheel.panel->SetParent(features.input.canvas, false);
    features.wheel.panel->SetAsLastSibling();
    MintUiBuilder b(world, features.input, features.scale);
    constexpr float kExtra = 460, kStrip = 260;
    for (engine::Button* ok : {start.phoneOk, start.tabletOk}) {
        if (!ok || !ok->GetObject().Parent()) {
            continue;
        }
        Object* window = ok->GetObject().Parent();
        engine::Transform& t = window->GetTransform();
        t.SetSizeDelta(t.SizeDelta() + Vec2{0, b.U(kExtra)});
        // SizeDelta is already in canvas units while At scales what it gets, so the width is first
        // turned back into design units. At a scale of 0.5 a width of 450 becomes 900, less 100
        // for the margins gives 800, and At makes that 400 again.
        const float width = t.SizeDelta().x / b.U(1.0f) - 100;
        Object* wheelButton = b.At("PrizeWheelButton", window, {0.5f, 0}, {0, 200}, {420, kButtonHeight});
        Object* wheel = features.wheel.panel;
        b.MakeButton(wheelButton, "Prize wheel", kAction)->onClick.Add([wheel] { wheel->SetActive(true); });
        Object* area = b.At("OtherGames", window, {0.5f, 0}, {0, 345}, {width, kStrip});
        auto* strip = BuildShowcaseStrip(b, area, {width, kStrip});
        // Without games to show, the window closes up over the strip's room instead of leaving a gap.
        const float room = b.U(kStrip + 20);
        engine::Ref<Object> windowRef(window), areaRef(area);
        strip->onItemsBuilt.Add(strip, [windowRef, areaRef, room](std::size_t count) {
            Object* w = windowRef.Get();
            Object* a = areaRef.Get();
            // The strip's own active flag keeps the room from being taken away twice: after a
            // first empty result it is off, and later calls return here. Of the 460 units added to
            // the window, 280 go and 180 stay for the wheel button.
            if (count > 0 || !w || !a || !a->ActiveSelf()) {
                return;
            }
            a->SetActive(false);
            engine::Transform& wt = w->GetTransform();
            wt.SetSizeDelta(wt.SizeDelta() - Vec2{0, room});
        });
    }
}

} // namespace

void ContactSupport() {
    if (SupportManager* support = SupportManager::Instance()) {
        support->SendMail("Contact Us");
    }
}

void EnsureStartupServices(engine::World& world) {
    if (!RetentionController::Existing()) {
        world.CreateObject("Retention")->AddComponent<RetentionController>();
    }
    if (!LocalNotificationsClient::Existing()) {
        world.CreateObject("LocalNotifications")->AddComponent<LocalNotificationsClient>();
    }
    if (!features::NotificationsHandler::Existing()) {
        auto* reminders = world.CreateObject("Reminders")->AddComponent<features::NotificationsHandler>();
        // Only a handler made here gets these texts; one that already exists keeps what it has.
        reminders->textNotifications = DailyTexts();
        reminders->textForLongLostUser = LongTermTexts();
    }
    if (!SupportManager::Existing()) {
        world.CreateObject("Support")->AddComponent<SupportManager>()->supportEmail = kSupportAddress;
    }
}

MintStartupFeatures BuildMintStartupFeatures(engine::World& world, const MintPanelsInput& input,
                                             const MintPanels& panels,
                                             const std::filesystem::path& assetDir) {
    MintStartupFeatures out;
    out.input = input;
    out.scale = panels.scale;
    EnsureStartupServices(world);
    // The services exist by now even when there are no panels. The caller then gets a result with
    // just the input and scale filled in, and ConnectStartPanel tests the wheel and the quit panel
    // before it moves them.
    if (!panels.root || !panels.uiManager) {
        return out;
    }
    MintUiBuilder b(world, input, panels.scale);
    UIManager* manager = panels.uiManager;
    manager->captureScreenshot = [](std::function<void(const std::string&)> done) {
        return ScreenshotMaker::CaptureScreenshot(std::move(done));
    };
    manager->shareNotice = BuildShareNotice(b, panels.root);
    RatePanelSettings rate;
    // The link is read once, at this point, so the manager must have it before this function runs.
    rate.storePageLink = manager->storePageLink;
    const RatePanel ratePanel = BuildRatePanel(b, panels.root, rate);
    out.rate = ratePanel.controller;
    out.rateNotNow = ratePanel.notNow;
    out.quitPanel = manager->quitPanel.Get();
    out.wheel = BuildWheelPanel(b, panels.root, assetDir);
    return out;
}

} // namespace hearts
