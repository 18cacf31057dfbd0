// The panels as drawn, on the screens the game runs on: every label, button and badge of an open panel
// lies inside the safe area, no two of them overlap, and on phones no text is smaller than 40 canvas
// units. Checked on the draw list, in screen pixels, the way the renderer will draw them.

#include "UiTestScene.h"

#include "engine/DrawList.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace hearts;
using hearts::uitest::UiScene;
using hearts::uitest::UiSceneOptions;

// The screen and the layout are paired by hand in Screens(); the fixture hands both to the scene,
// and Check() reads the layout to decide whether the text size rule applies.
struct ScreenCase {
    const char* name;
    engine::Screen screen;
    MintLayout layout;
};

// Test listings show the screen by name.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Safe areas are measured from the bottom edge, so the bottom inset becomes y and both insets come
// off the height: on a screen 1080 by 2340 with top 120 and bottom 80 the result is {0, 80, 1080,
// 2140}.
engine::Screen WithNotch(engine::Screen s, float top, float bottom) {
    s.setSafeArea({0, bottom, static_cast<float>(s.width()), static_cast<float>(s.height()) - top - bottom});
    return s;
}

// The names also become test names, with everything but letters and digits turned into
// underscores, so they must still differ after that.
std::vector<ScreenCase> Screens() {
    return {
        {"phone 1080x2340", engine::Screen::phonePreset(), MintLayout::Phone},
        {"phone with notch", WithNotch(engine::Screen::phonePreset(), 120, 80), MintLayout::Phone},
        {"phone 16:9", engine::Screen(1080, 1920, 440), MintLayout::Phone},
        {"small window 540x1170", engine::Screen(540, 1170, 200), MintLayout::Phone},
        {"tablet 2048x1536", engine::Screen::tabletPreset(), MintLayout::Tablet},
        {"tablet 16:10", engine::Screen(2560, 1600, 300), MintLayout::Tablet},
    };
}

// Takes the extremes over all four corners, so neither the corner order nor a rotated or mirrored
// item can give a negative size.
engine::Rect Bounds(const engine::Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// An object counts as under itself, so Drawn() also picks up a graphic on the panel's root object.
// A null object is under nothing.
bool IsUnder(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->Parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// Backgrounds that other elements sit on by design.
bool IsBackground(const engine::Object& o) {
    // The match is by object name, so renaming one of these objects brings it into the overlap
    // check. The suffix needs something before it: "RulesPage" matches, a plain "Page" does not.
    const std::string& n = o.Name();
    return n == "Backdrop" || n == "Window" || n == "Banner" || n == "Card" || n == "Viewport" ||
           (n.size() > 4 && n.compare(n.size() - 4, 4, "Page") == 0);
}

// The rectangle is in screen pixels with rows counted from the top, already clipped; text is null
// for graphics that are not text. The pointers are borrowed from the scene.
struct Element {
    const engine::Object* object;
    engine::Rect rect;
    const engine::Text* text;
};

class PanelLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    PanelLayout()
        : scene(UiSceneOptions{
              .withController = false, .screen = GetParam().screen, .layout = GetParam().layout}) {}

    // What is drawn under `root`, except backgrounds and what lies under `skip`.
    std::vector<Element> Drawn(const engine::Object* root, const engine::Object* skip = nullptr) {
        // Built afresh on each call, so the result is the scene as it stands now; let fades run
        // before calling.
        engine::DrawList list;
        list.Build(*scene.world);
        std::vector<Element> out;
        for (const engine::DrawItem& item : list.Items()) {
            const engine::Object& o = item.graphic->GetObject();
            if (!IsUnder(&o, root) || (skip && IsUnder(&o, skip)) || IsBackground(o) ||
                item.color.a <= 0.01f) {
                continue;
            }
            engine::Rect r = Bounds(item.corner);
            // A negative clip index means the item is not clipped. For example, rows 100 to 180 in
            // a viewport showing rows 120 to 160 leave y 120 and height 40.
            if (item.clip >= 0) { // what a scroll view's viewport cuts away is not drawn
                const engine::Rect c = list.Clips()[static_cast<std::size_t>(item.clip)];
                const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
                const float x1 = std::min(r.x + r.w, c.x + c.w), y1 = std::min(r.y + r.h, c.y + c.h);
                // Something cut away entirely gets size zero instead of a negative one. It stays
                // in the list, so it can't overlap anything but its position and font size are
                // still checked.
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            out.push_back({&o, r, item.text});
        }
        return out;
    }

    // A failed ASSERT here leaves only this function; the calling test goes on to its next panel.
    void Check(const engine::Object* root, const engine::Object* skip = nullptr) {
        const std::vector<Element> drawn = Drawn(root, skip);
        // With nothing drawn, the loops below would pass without checking anything, for instance
        // when the panel never opened.
        ASSERT_FALSE(drawn.empty()) << root->Path();
        const engine::Screen& screen = engine::Screen::current();
        const engine::Rect safe = screen.safeArea();
        // The draw list counts rows from the top; the safe area from the bottom.
        const float top = static_cast<float>(screen.height()) - (safe.y + safe.h);
        // With height 2340 and a safe area of y 80 and height 2140, top is 120 and bottom is 2260.
        const float bottom = static_cast<float>(screen.height()) - safe.y;
        for (const Element& e : drawn) {
            // One pixel of slack on each side absorbs rounding in the scaled positions.
            EXPECT_GE(e.rect.x, safe.x - 1) << e.object->Path();
            EXPECT_LE(e.rect.x + e.rect.w, safe.x + safe.w + 1) << e.object->Path();
            EXPECT_GE(e.rect.y, top - 1) << e.object->Path();
            EXPECT_LE(e.rect.y + e.rect.h, bottom + 1) << e.object->Path();
            if (e.text && GetParam().layout == MintLayout::Phone) {
                EXPECT_GE(e.text->fontSize, 40) << e.object->Path();
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Element& a = drawn[i];
                const Element& b = drawn[j];
                // A label drawn on its own button overlaps it on purpose; siblings get no such
                // exemption.
                if (IsUnder(a.object, b.object) || IsUnder(b.object, a.object)) {
                    continue;
                }
                // The shared width, zero or negative when the two are apart: spans 100 to 300 and
                // 280 to 400 share 20. Both width and height must exceed one pixel, so touching
                // edges pass.
                const float w =
                    std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x);
                const float h =
                    std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) - std::max(a.rect.y, b.rect.y);
                EXPECT_FALSE(w > 1 && h > 1) << a.object->Path() << " overlaps " << b.object->Path();
            }
        }
    }

    void Settle() { scene.Seconds(0.5); }

    UiScene scene;
};

std::shared_ptr<HeartsData> FullRecord() {
    auto data = std::make_shared<HeartsData>();
    data->CurrendRoundIndex = 4;
    const char* names[] = {"Alexandra", "Christoph", "Maximilia",
                           "Jean-Paul"}; // nine characters, the longest
    for (int seat = 0; seat < 4; ++seat) {
        data->InitPlayerHistory(names[seat], static_cast<PlayerPosition>(seat));
        for (int h = 0; h < 3; ++h) {
            auto hand = std::make_shared<PlayerData>();
            // Wide values on purpose: the totals below come to 104, 208 and 312 for three seats,
            // and to -40, -80 and -120 for the seat with the minus sign.
            hand->Score = seat == 1 ? -10 : 26;
            hand->TotalScore = (h + 1) * hand->Score * 4;
            hand->Marks = 7;
            data->AddPlayerRound(static_cast<PlayerPosition>(seat), hand);
        }
    }
    return data;
}

TEST_P(PanelLayout, ScoreTablesAndResult) {
    UIManager& m = scene.Manager();
    Hearts::statsUpdated.Invoke(FullRecord());
    Hearts::roundEndedEvent.Invoke(FullRecord(), {});
    Settle();
    Check(&m.endHandPanelControll->GetObject());
    m.endHandPanelControll->GetObject().SetActive(false);

    m.ShowScoresPanel();
    m.scoresPanelController->MoveBack(); // both paging buttons shown
    Settle();
    Check(&m.scoresPanelController->GetObject());
    m.scoresPanelController->GetObject().SetActive(false);

    // Both events open the same panel, which is switched off in between so that each look is
    // checked from a fresh opening.
    for (auto* event : {&Hearts::gameWinEvent, &Hearts::gameLoseEvent}) {
        event->Invoke(FullRecord(), {});
        Settle();
        Check(&m.winLosePanelControll->GetObject());
        m.winLosePanelControll->GetObject().SetActive(false);
    }
}

TEST_P(PanelLayout, SettingsAndItsPages) {
    UIManager& m = scene.Manager();
    SettingsPanelControllerUI& settings = *m.settingsPanelController;
    settings.ActivateDesignSelector(true); // as a user offered both designs sees it
    m.ShowSettingsPanel();
    Settle();
    engine::Object* pages[] = {settings.rulesPanel.Get(), settings.statisticsPanel.Get(),
                               settings.playersNamesInfoPanel.Get()};
    Check(&settings.GetObject(), nullptr);
    // Each page is checked as its own root, so the settings behind it are not compared with it.
    for (engine::Object* page : pages) {
        SCOPED_TRACE(page->Name());
        page->SetActive(true);
        Settle();
        Check(page);
        page->SetActive(false);
    }
    // The question before a design switch, over the settings.
    ChangeDesignWindowBase& question = *m.changeDesignWindow;
    question.GetObject().SetActive(true);
    question.Show();
    Settle();
    Check(&question.GetObject());
}

TEST_P(PanelLayout, PassPanelNoticesRenameAndQuit) {
    UIManager& m = scene.Manager();
    m.ShowPassCardsPanel(nullptr, PassingCardsDirection::Across);
    // The panel opens with this button hidden until three cards are selected, so it is shown by
    // hand to be part of the check.
    m.selectThreeCardsPanel->ShowSwapButton();
    Settle();
    Check(&m.selectThreeCardsPanel->GetObject());
    Check(scene.panels.hud);

    m.OnShootTheMoon({});
    scene.Seconds(0.2); // mid fade: still drawn
    Check(&m.shootTheMoonPanelControll->GetObject());

    Player::onEditName.Invoke(nullptr, EditNameEventArgs{PlayerPosition::North, "Maximilia", {}});
    Settle();
    Check(&m.changePlayerNamePanelController->GetObject());

    m.OnBackKey();
    Settle();
    Check(m.quitPanel.Get());
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "phone 16:9" becomes "phone_16_9".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
