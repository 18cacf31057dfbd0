/*
 * Builds the whole panel layer of the game screen under one root and hands the pieces to a
 * UIManager and to the returned MintPanels. BuildMintPanels is the entry: it works out the layout
 * scale, makes the manager first because button handlers capture it, and then calls one builder
 * per panel. Sizes are in design units; values set directly on a transform or layout component go
 * through b.U first. The order of the calls is the drawing order, and some steps use what earlier
 * ones made, such as the restart button and the key targets. Modal panels, notices and sub-pages
 * are left inactive until something shows them.
 */
#include "scenes/MintPanels.h"

#include "customization/CustomizationPanelControllerUI.h"
#include "scenes/CustomizationPanelBuilder.h"
#include "scenes/DesignSwitchBuilder.h"
#include "scenes/MintStartupFeatures.h"
#include "scenes/MintUiBuilder.h"
#include "scenes/ShowcaseStripBuilder.h"
#include "scenes/TableControlsBuilder.h"
#include "startup/OtherGamesLoaderView.h"

#include "core/Hearts.h"
#include "core/Human.h"
#include "core/MarksPanelUIController.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/FadeAnimator.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/World.h"
#include "persistence/ButtonSound.h"
#include "ui/ChangePlayerNameControllerUI.h"
#include "ui/CollapsingRowsUI.h"
#include "ui/EndHandPanelControllerUI.h"
#include "ui/HeartsBrokenPanelControllerUI.h"
#include "ui/HintControllerUI.h"
#include "ui/LastTrickControllerUI.h"
#include "ui/NoPassingNoticeUI.h"
#include "ui/NoticeSpotUI.h"
#include "ui/PlayerNameChangeItemUI.h"
#include "ui/PlayerNamesInfoPanelControllerUI.h"
#include "ui/PlayerRoundStatsControllerUI.h"
#include "ui/QuitPanelControllerUI.h"
#include "ui/SafeAreaPanel.h"
#include "ui/SaveFailedNoticeUI.h"
#include "ui/ScoresPanelControllerUI.h"
#include "ui/ScrollIndicatorsHandler.h"
#include "ui/SelectThreeCardsPanelUI.h"
#include "ui/SettingsPanelControllerUI.h"
#include "ui/ShootTheMoonPanelControllerUI.h"
#include "ui/StatisticsPanel.h"
#include "ui/TextHeightFitter.h"
#include "ui/TrickPauseToggleUI.h"
#include "ui/UIManager.h"
#include "ui/UndoControllerUI.h"
#include "ui/WinLosePanelControllerUI.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::TextAnchor;
using engine::Vec2;

using namespace mint;
using Builder = MintUiBuilder;

// What the rules page says: the game exactly as this program plays it.
constexpr const char* kRulesText =
    "You play South against three computer players. Each hand deals the 52 cards, 13 to each player.\n\n"
    "Passing. Before each hand every player passes three cards: to the left in hand 1, to the right in "
    "hand 2, across in hand 3, and no passing in hand 4; then the cycle starts again.\n\n"
    "Play. The player holding the two of clubs leads it to the first trick. Follow the suit that was "
    "led if you can; otherwise play any card. The highest card of the led suit wins the trick, and its "
    "winner leads the next one.\n\n"
    "First trick. No heart and not the queen of spades may be played to it, unless you hold nothing "
    "else.\n\n"
    "Hearts. Hearts may not be led until a heart has been played (hearts are broken), unless you hold "
    "only hearts.\n\n"
    "Points. Every heart you take counts 1 point and the queen of spades 13. With the Jack of Diamonds "
    "rule on, the jack of diamonds counts \xE2\x88\x92"
    "10.\n\n"
    "Shoot the Moon. With this rule on, a player who takes all 13 hearts and the queen of spades loses "
    "those 26 points, and every other player scores 26 for the hand.\n\n"
    "The match ends after the hand in which a player's total reaches the match score (50, 100 or 150). "
    "The lowest total wins; on equal totals the earlier seat wins, South first.\n\n"
    "Keys. Left and Right move across your hand (while you play, only the cards you may play); Enter or "
    "Space plays the card, or selects it when passing or when Confirm card selection is on (press again "
    "to play it). P passes the three selected cards, H shows the hint, Z undoes back to the start of "
    "the trick you last played to, and L shows the last trick again (L again puts it away). Tab moves "
    "between the buttons and Escape opens the quit panel.";

// A row of three mark badges inside `parent`, each `size` wide, laid from the left edge.
MarksPanelUIController* MakeMarks(Builder& b, Object* parent, float size) {
    // The controller and the layout group both sit on the parent cell. The controller finds a
    // badge by its Marks value, so a new kind of mark needs an entry in the table below.
    auto* marks = parent->AddComponent<MarksPanelUIController>();
    // Only the badges that are on take part, packed from the left.
    auto* row = parent->AddComponent<engine::HorizontalLayoutGroup>();
    // The layout component takes canvas units, so the gap is converted here, while At takes design
    // units.
    row->spacing = b.U(6);
    row->childAlignment = TextAnchor::MiddleLeft;
    const std::array<std::pair<Marks, const char*>, 3> badges{{{Marks::QUEEN_OF_SPADES, "mark_queen"},
                                                               {Marks::JACK_OF_DIAMONDS, "mark_jack"},
                                                               {Marks::MOON_SHOT, "mark_moon"}}};
    float x = 0;
    for (const auto& [mark, sprite] : badges) {
        // At size 72 the badges start at 0, 78 and 156 and end at 228, which fits the 240-wide
        // marks column of the score tables.
        Object* badge = b.At(sprite, parent, {0, 0.5f}, {x, 0}, {size, size});
        badge->GetTransform().SetPivot({0, 0.5f});
        b.Icon(badge, sprite);
        // Badges start off; one that is off takes no room in the row, so those switched on close
        // up to the left.
        badge->SetActive(false);
        marks->marksDictionary[mark] = badge;
        x += size + 6;
    }
    return marks;
}

// Display order of the seats in every table here. Code that needs a seat's player indexes the
// players array with the enum's own value, not with the position in this list.
constexpr std::array<PlayerPosition, 4> kSeats{PlayerPosition::South, PlayerPosition::West,
                                               PlayerPosition::North, PlayerPosition::East};

// Column geometry of the score tables (design units, from the left edge of the table).
struct ScoreColumns {
    // The columns run 24 to 354, 360 to 600, 610 to 740 and 750 to 910, inside a width of 920.
    // Widening one means moving those to its right. The header and the rows both read these
    // numbers, which keeps them in line.
    float width = 920;
    float nameX = 24, nameW = 330;
    float marksX = 360, marksW = 240;
    float handX = 610, handW = 130;
    float totalX = 750, totalW = 160;
};

// Captions for three of the four columns; the marks column has none, as its badges are pictures.
void ScoreHeader(Builder& b, Object* table, float top, const ScoreColumns& c) {
    Object* header = b.Top("Header", table, top, {c.width, 70});
    auto column = [&](const char* name, const char* text, float x, float w, TextAnchor align) {
        Object* o = b.At(name, header, {0, 0.5f}, {x, 0}, {w, 70});
        // The pivot is on the left edge, so x is where the column begins, as in the rows below.
        o->GetTransform().SetPivot({0, 0.5f});
        b.Label(o, text, kSmallFont, kMuted, align);
    };
    column("Player", "Player", c.nameX, c.nameW, TextAnchor::MiddleLeft);
    column("Hand", "Hand", c.handX, c.handW, TextAnchor::MiddleCenter);
    column("Total", "Total", c.totalX, c.totalW, TextAnchor::MiddleCenter);
}

// Four rows (name, badges, hand points, total) under `top`, one per seat in seat order.
PlayerRoundStatsDictionaryUI ScoreRows(Builder& b, Object* table, float top, const ScoreColumns& c) {
    // Collects each row's controller by seat. The panel that receives the result fills the rows
    // through it, so the labels made here hold only starting text.
    PlayerRoundStatsDictionaryUI rows;
    constexpr float kRowHeight = 120;
    float y = top;
    for (PlayerPosition seat : kSeats) {
        // Rows step by 120 and are 110 high, which leaves a gap of 10. Starting at 80, the fourth
        // row ends at 550, inside the 560-high tables of both callers.
        Object* row = b.Top(std::string(ToString(seat)), table, y, {c.width, kRowHeight - 10});
        b.RowShade(row);
        auto* stats = row->AddComponent<PlayerRoundStatsControllerUI>();
        auto cell = [&](const char* name, float x, float w) {
            Object* o = b.At(name, row, {0, 0.5f}, {x, 0}, {w, kRowHeight - 10});
            o->GetTransform().SetPivot({0, 0.5f});
            return o;
        };
        // The seat's name as the table shows it, until a match record names it (a new match's is empty
        // until its first hand ends).
        const Player* player = b.Input().players[static_cast<std::size_t>(seat)];
        // A seat without a player falls back to the seat's own word.
        stats->playerName =
            b.NameLabel(cell("Name", c.nameX, c.nameW), player ? player->Name() : std::string(ToString(seat)),
                        kBodyFont, kInk, TextAnchor::MiddleLeft);
        stats->handMarks = MakeMarks(b, cell("Marks", c.marksX, c.marksW), 72);
        stats->handScores = b.Label(cell("Hand", c.handX, c.handW), "0", kBodyFont, kInk);
        stats->totalScore = b.Label(cell("Total", c.totalX, c.totalW), "0", kBodyFont + 4, kInk,
                                    TextAnchor::MiddleCenter, true);
        rows.rows[seat] = stats;
        y += kRowHeight;
    }
    return rows;
}

// --- the panels ----------------------------------------------------------------------------------

SelectThreeCardsPanelUI* BuildPassPanel(Builder& b, Object* safeRoot, float bandBottom, float bandTop) {
    Object* o = b.Node("PassPanel", safeRoot);
    // The band is given as fractions of the safe area's height, and the zero size delta makes it
    // fill exactly that share: 0.27 to 0.40 on phones, 0.33 to 0.47 on tablets.
    o->GetTransform().SetAnchors({0, bandBottom}, {1, bandTop});
    o->GetTransform().SetSizeDelta({0, 0});
    // The band lets taps through to the cards and the play area; only the pass button takes them.
    auto* panel = b.MakeFading<SelectThreeCardsPanelUI>(o, true);
    // Narrow enough to stay clear of the side seats' hands.
    Object* banner = b.At("Banner", o, {0.5f, 1}, {0, 0}, {720, 124});
    b.Img(banner, "panel", kBanner);
    // Placeholder wording; the label is handed to the panel so the text can be changed for the
    // hand's direction.
    panel->text = b.Label(b.Stretch("Text", banner, 14), "Select 3 cards to pass Left", kBodyFont - 4, kWhite,
                          TextAnchor::MiddleCenter, true);
    Object* button = b.At("PassButton", o, {0.5f, 1}, {0, -150}, {400, kButtonHeight});
    panel->passButton = b.MakeButton(button, "Pass", kAction);
    o->SetActive(false);
    return panel;
}

// Where a notice's card sits: above the trick (moved clear of North's label and played card when it
// shows), or in a strip at the top of the screen, over North's hand.
enum class NoticePlace { AboveTrick, TopStrip };

// Makes a notice that fades in, holds and fades out, on an object stretched over the safe area.
// The type parameter picks the controller; it must be one that MakeFading can build and must have
// holdShownSeconds. Each of the three layouts calls its card "Card", and the placement step at the
// end finds it by that name.
template <class Notice>
Notice* BuildNotice(Builder& b, Object* safeRoot, const char* name, const char* icon, const std::string& text,
                    PanelTint iconTint = kWhite, NoticePlace place = NoticePlace::AboveTrick) {
    Object* o = b.Stretch(name, safeRoot);
    auto* notice = b.MakeFading<Notice>(o, false, kNoticeFadeInSeconds, kNoticeFadeOutSeconds);
    notice->holdShownSeconds = kNoticeHoldSeconds;
    // Above the trick, between North's play point and North's label, clear of the side seats' labels:
    // on a phone those reach far in, so the card is narrow there (narrow enough for the middle of the
    // trick on short phones), with the text under the icon.
    if (place == NoticePlace::TopStrip) {
        // Between the corner buttons, short enough to stay above North's label.
        const Vec2 size = b.Tablet() ? Vec2{820, 150} : Vec2{620, 130};
        // The icon and text sizes follow from the card's height. On a tablet, 820 by 150 gives a
        // 110 icon, with the text starting at 150 and 646 wide; on a phone, 620 by 130 gives a 90
        // icon and text 466 wide.
        Object* card = b.At("Card", o, {0.5f, 1}, {0, -16}, size);
        b.Img(card, "panel", kWhite);
        b.Icon(b.At("Icon", card, {0, 0.5f}, {24, 0}, {size.y - 40, size.y - 40}), icon, iconTint);
        Object* label = b.At("Text", card, {0, 0.5f}, {size.y, 0}, {size.x - size.y - 24, size.y - 20});
        label->GetTransform().SetPivot({0, 0.5f});
        b.Label(label, text, b.Tablet() ? kTitleFont : kBodyFont, kInk, TextAnchor::MiddleLeft, true);
    } else if (b.Tablet()) {
        // The offset of 497 is measured up from the middle of the safe area. It is the starting
        // place; the spot component added below can move the card.
        Object* card = b.At("Card", o, {0.5f, 0.5f}, {0, 497}, {820, 240});
        b.Img(card, "panel", kWhite);
        b.Icon(b.At("Icon", card, {0, 0.5f}, {40, 0}, {180, 180}), icon, iconTint);
        Object* label = b.At("Text", card, {0, 0.5f}, {250, 0}, {540, 200});
        // Left pivot, so the text runs from 250 to 790 on the 820-wide card, clear of the icon.
        label->GetTransform().SetPivot({0, 0.5f});
        b.Label(label, text, kTitleFont, kInk, TextAnchor::MiddleLeft, true);
    } else {
        // Icon over text: 16 and 86 from the top, 118 and 10 from the bottom, which uses 230 of
        // the 236 units. A taller icon or text box would make the two overlap.
        Object* card = b.At("Card", o, {0.5f, 0.5f}, {0, 528}, {320, 236});
        b.Img(card, "panel", kWhite);
        b.Icon(b.At("Icon", card, {0.5f, 1}, {0, -16}, {86, 86}), icon, iconTint);
        b.Label(b.At("Text", card, {0.5f, 0}, {0, 10}, {296, 118}), text, kBodyFont, kInk,
                TextAnchor::MiddleCenter, true);
    }
    if (place == NoticePlace::AboveTrick) {
        // Each design places North's label and play spot its own way, and screens differ in height.
        if (const Player* north = b.Input().players[2]) {
            // Reached only when there is a player at index 2, the North seat; otherwise the card
            // keeps its fixed offset. The component goes on the card, not on the full-screen
            // object, because the card is what moves.
            auto* spot = o->Find("Card")->AddComponent<NoticeSpotUI>();
            spot->above = north->GetObject().Find("Label");
            // Without a play point both this and the fallback below are null, so the component
            // gets only North's label to go by.
            spot->below = north->playPoint ? &north->playPoint->GetObject() : nullptr;
            // The play spots' parent is centred on the canvas: its middle is the trick's.
            spot->otherwise = spot->below ? spot->below->Parent() : nullptr;
        }
    }
    o->SetActive(false);
    return notice;
}

// Results after a hand: the score table, a line about the next pass, and Continue. The table ends
// at 740, the line runs from 745 to 809 and the button starts at 820, so a taller table needs the
// rest moved down and the window made higher.
EndHandPanelControllerUI* BuildEndHandPanel(Builder& b, Object* root) {
    Object* o = b.Stretch("EndHandPanel", root);
    auto [panel, window] = b.ModalFading<EndHandPanelControllerUI>(o, {1000, 1000});
    b.Label(b.Top("Title", window, 50, {900, 100}), "Hand Results", kTitleFont, kTitle,
            TextAnchor::MiddleCenter, true);
    ScoreColumns columns;
    Object* table = b.Top("Table", window, 180, {columns.width, 560});
    ScoreHeader(b, table, 0, columns);
    panel->statsDictionary = ScoreRows(b, table, 80, columns);
    // Starts empty and is given to the panel, which owns the wording.
    panel->nextPassText = b.Label(b.Top("NextPass", window, 745, {900, 64}), "", kBodyFont - 4, kMuted);
    Object* button = b.Top("ContinueButton", window, 820, {480, kButtonHeight});
    panel->continueButton = b.MakeButton(button, "Continue", kPrimary);
    // The default button is read back from the panel's field, so this has to come after the field
    // is set.
    PanelDefaultButton::Add(*o, {panel->continueButton.Get()});
    o->SetActive(false);
    return panel;
}

// The score sheet with paging between hands. It uses the same header and rows as the hand results;
// the arrows only call MoveBack and MoveForward, and the panel decides which hand the rows then
// show.
ScoresPanelControllerUI* BuildScoresPanel(Builder& b, Object* root, UIManager* manager) {
    Object* o = b.Stretch("ScoresPanel", root);
    auto [panel, window] = b.ModalFading<ScoresPanelControllerUI>(o, {1000, 1200});
    b.Label(b.Top("Title", window, 50, {900, 100}), "Scores", kTitleFont, kTitle, TextAnchor::MiddleCenter,
            true);

    Object* pager = b.Top("Pager", window, 200, {600, 110});
    panel->prevButton =
        b.IconButton(b.At("PrevButton", pager, {0, 0.5f}, {55, 0}, {110, 110}), "arrow_left", kSecondary);
    panel->nextButton =
        b.IconButton(b.At("NextButton", pager, {1, 0.5f}, {-55, 0}, {110, 110}), "arrow_right", kSecondary);
    // The pivots are set to the centre after the buttons are made. An offset of 55, half the 110
    // width, then puts each arrow flush with its end of the pager.
    panel->prevButton->GetObject().GetTransform().SetPivot({0.5f, 0.5f});
    panel->nextButton->GetObject().GetTransform().SetPivot({0.5f, 0.5f});
    Object* counter = b.At("Counter", pager, {0.5f, 0.5f}, {0, 0}, {300, 110});
    // The negative top lifts the caption above the counter: in the window it runs from 156 to 200,
    // just under the title, which ends at 150.
    b.Label(b.Top("Caption", counter, -44, {300, 44}), "Hand", kSmallFont, kMuted);
    panel->roundsCounter =
        b.Label(b.Stretch("Text", counter), "0/00", kTitleFont - 8, kInk, TextAnchor::MiddleCenter, true);

    ScoreColumns columns;
    Object* table = b.Top("Table", window, 340, {columns.width, 560});
    ScoreHeader(b, table, 0, columns);
    panel->statsDictionary = ScoreRows(b, table, 80, columns);

    Object* close = b.Top("CloseButton", window, 980, {420, kButtonHeight});
    engine::Button* closeButton = b.MakeButton(close, "Close", kSecondary);
    // The manager is captured as a plain pointer, so it must live as long as this button. Both
    // hang under the same panel root.
    closeButton->onClick.Add([manager] { manager->HideScoresPanel(); });
    PanelDefaultButton::Add(*o, {closeButton});
    // A plain capture is enough here, as the arrows are descendants of the object that holds the
    // panel component.
    panel->prevButton->onClick.Add([panel] { panel->MoveBack(); });
    panel->nextButton->onClick.Add([panel] { panel->MoveForward(); });
    o->SetActive(false);
    return panel;
}

// The end of the match. The rank numbers and the player rows are two separate columns, so ordering
// the players moves rows while the numbers stay where they are.
WinLosePanelControllerUI* BuildWinLosePanel(Builder& b, Object* root) {
    Object* o = b.Stretch("WinLosePanel", root);
    auto [panel, window] = b.ModalFading<WinLosePanelControllerUI>(o, {1000, 1010});

    Object* win = b.Top("WinTitle", window, 50, {900, 120});
    b.Label(win, "You Win!", kTitleFont + 16, kGold, TextAnchor::MiddleCenter, true);
    Object* lose = b.Top("LoseTitle", window, 50, {900, 120});
    b.Label(lose, "You Lose", kTitleFont + 16, kDanger, TextAnchor::MiddleCenter, true);
    // Both titles occupy the same place and are both active as built. The panel gets them in two
    // lists so that it can show one outcome and hide the other.
    panel->winItems.push_back(win);
    panel->loseItems.push_back(lose);
    b.Label(b.Top("Subtitle", window, 180, {900, 70}), "Final standings", kBodyFont, kMuted);

    constexpr float kRowHeight = 120;
    // The numbers are 120 wide around -400 and the rows 760 wide around 60, so they end at -340
    // and the rows begin at -320. Both columns start at 280 to stay level.
    Object* ranks = b.Top("Ranks", window, 280, {120, kRowHeight * 4}, -400);
    for (int i = 0; i < 4; ++i) {
        b.Label(b.Top("Rank" + std::to_string(i + 1), ranks, kRowHeight * static_cast<float>(i),
                      {120, kRowHeight - 10}),
                std::to_string(i + 1), kTitleFont - 8, i == 0 ? kGold : kMuted, TextAnchor::MiddleCenter,
                true);
    }
    // The rows are the only children of this list: ranking changes their sibling order.
    Object* list = b.Top("Rows", window, 280, {760, kRowHeight * 4}, 60);
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    // A spacing of 10 on rows 110 high gives a step of 120, the same as the rank numbers'.
    // Changing one without the other would slide players away from their ranks.
    layout->spacing = b.U(10);
    for (PlayerPosition seat : kSeats) {
        Object* row = b.Node(std::string(ToString(seat)), list);
        // The layout group sets the position, so a row is a bare node that is given only a size,
        // converted by hand because it goes straight to the transform.
        row->GetTransform().SetSizeDelta(b.U(Vec2{760, kRowHeight - 10}));
        b.RowShade(row);
        auto* stats = row->AddComponent<PlayeGameStatsControllerUI>();
        Object* name = b.At("Name", row, {0, 0.5f}, {30, 0}, {480, kRowHeight - 10});
        name->GetTransform().SetPivot({0, 0.5f});
        stats->playerName =
            b.NameLabel(name, std::string(ToString(seat)), kBodyFont + 4, kInk, TextAnchor::MiddleLeft);
        Object* total = b.At("Total", row, {1, 0.5f}, {-30, 0}, {220, kRowHeight - 10});
        stats->totalScore = b.Label(total, "0", kBodyFont + 6, kInk, TextAnchor::MiddleRight, true);
        // Keyed by seat, so the panel can still find a player's row after the sibling order has
        // changed.
        panel->statsDictionary.rows[seat] = stats;
    }

    Object* share = b.Top("ShareButton", window, 830, {380, kButtonHeight}, -230);
    panel->shareButton = b.MakeButton(share, "Share", kSecondary);
    // This button is wider than Share, so the offsets differ: -230 with 380 and 210 with 420 reach
    // equally far from the centre, 420 each way, with 40 between them.
    Object* again = b.Top("PlayAgainButton", window, 830, {420, kButtonHeight}, 210);
    panel->playAgainButton = b.MakeButton(again, "Play again", kPrimary);
    PanelDefaultButton::Add(*o, {panel->playAgainButton.Get()});
    o->SetActive(false);
    return panel;
}

// The settings window's height with every row shown.
constexpr float kSettingsHeight = 1890;

// A sub-page of the settings window: covers the window, a title, and Back at the bottom.
Object* SettingsPage(Builder& b, Object* window, const char* name, const char* title,
                     std::function<void()> back) {
    // The window's full size, centred on it: the window closes up over rows it hides, its pages keep
    // their room.
    Object* page = b.At(name, window, {0.5f, 0.5f}, {0, 0}, {1000, kSettingsHeight});
    // The page's face takes input itself, so taps do not reach the settings rows it covers.
    b.Img(page, "panel", kWhite, true);
    b.Label(b.Top("Title", page, 40, {900, 100}), title, kTitleFont, kTitle, TextAnchor::MiddleCenter, true);
    Object* button = b.At("BackButton", page, {0.5f, 0}, {0, 50}, {420, kButtonHeight});
    engine::Button* backButton = b.MakeButton(button, "Back", kSecondary);
    backButton->onClick.Add(std::move(back));
    // Each page has its own default button, so while a page is open Enter means Back and not the
    // settings window's Close.
    PanelDefaultButton::Add(*page, {backButton});
    page->SetActive(false);
    return page;
}

// The rules as one long text in a scroll view between the page's title and Back.
Object* BuildRulesPage(Builder& b, Object* window, SettingsPanelControllerUI* settings, float windowHeight) {
    Object* page =
        SettingsPage(b, window, "RulesPage", "Rules", [settings] { settings->ShowRulesPanel(false); });
    // For the 1890-high window this is 1490. The view then runs from 160 to 1650 and leaves 240 at
    // the foot for the Back button.
    const float viewHeight = windowHeight - 180 - 220;
    Object* viewport = b.Top("Viewport", page, 160, {900, viewHeight});
    b.Img(viewport, "", Color::Clear(), true); // takes the drags of the scroll view
    Object* content = b.Node("Content", viewport);
    // Anchored along the top edge with the pivot at the top, so the content takes the viewport's
    // width and grows downward when its height changes.
    content->GetTransform().SetAnchors({0, 1}, {1, 1});
    content->GetTransform().SetPivot({0.5f, 1});
    // A starting height only; the height fitter added below replaces it with the text's own.
    content->GetTransform().SetSizeDelta({0, b.U(1760)});
    // Shrinking is turned off because the text is meant to overflow the view and be scrolled;
    // fitted to its box it would get smaller instead.
    b.Label(content, kRulesText, kSmallFont, kInk, TextAnchor::UpperLeft)->shrinkToFit = false;
    // As tall as the text: the last line can always be scrolled into view.
    content->AddComponent<TextHeightFitter>()->margin = b.U(kSmallFont);
    b.VerticalScroll(page, viewport, content); // with a marker at the foot while there is more below
    return page;
}

Object* BuildStatisticsPage(Builder& b, Object* window, SettingsPanelControllerUI* settings,
                            float windowHeight) {
    Object* page = SettingsPage(b, window, "StatisticsPage", "Statistics",
                                [settings] { settings->ShowStatisticsPanel(false); });
    // The component sits on the page, and its text fields are filled in by the loop below.
    auto* stats = page->AddComponent<StatisticsPanel>();
    // The rows scroll between the title and Back, with the rules page's marker while more lie below.
    Object* viewport = b.Top("Viewport", page, 160, {900, windowHeight - 180 - 220});
    b.Img(viewport, "", Color::Clear(), true); // takes the drags of the scroll view
    Object* content = b.Node("Content", viewport);
    content->GetTransform().SetAnchors({0, 1}, {1, 1});
    content->GetTransform().SetPivot({0.5f, 1});
    // Pairs each caption with the address of the field that will hold its value label, so one loop
    // can build the rows and wire them. To add a statistic, add a line here and raise the array's
    // size. The caption also serves as the row object's name.
    const std::array<std::pair<const char*, engine::Ref<engine::Text>*>, 11> rows{{
        {"Games played", &stats->gamesPlayed},
        {"Games won", &stats->gamesWon},
        {"Games lost", &stats->gamesLost},
        {"Average game score", &stats->avarageGameScore},
        {"Best game score", &stats->bestGameScore},
        {"Hands played", &stats->handsPlayed},
        {"Average hand score", &stats->avarageHandScore},
        {"Moons shot", &stats->shootTheMoon},
        {"Queens of spades taken", &stats->collectedQueenOfSpades},
        {"Queens of spades given", &stats->gaveUpQueenOfSpades},
        {"Hearts taken", &stats->heartsCollected},
    }};
    float y = 10;
    bool shaded = false; // every other row, from the second
    for (const auto& [caption, label] : rows) {
        Object* row = b.Top(caption, content, y, {900, 96});
        if (shaded) {
            b.RowShade(row);
        }
        // Flipped after use, so the first row stays plain and the second, fourth and so on are
        // shaded.
        shaded = !shaded;
        Object* name = b.At("Caption", row, {0, 0.5f}, {24, 0}, {600, 96});
        name->GetTransform().SetPivot({0, 0.5f});
        b.Label(name, caption, kBodyFont, kInk, TextAnchor::MiddleLeft);
        Object* value = b.At("Value", row, {1, 0.5f}, {-24, 0}, {220, 96});
        *label = b.Label(value, "0", kBodyFont, kInk, TextAnchor::MiddleRight, true);
        y += 104;
    }
    // Set after the loop, when y is the full height: 10 plus 11 rows of 104 is 1154. That fits the
    // 1490 view, so scrolling starts to matter only when rows are added or the window gets
    // shorter.
    content->GetTransform().SetSizeDelta({0, b.U(y)});
    b.VerticalScroll(page, viewport, content);
    return page;
}

// Returns the list controller and passes the page object back through pageOut, because the
// settings panel switches the page while the UIManager needs the controller.
PlayerNamesInfoPanelControllerUI* BuildNamesPage(Builder& b, Object* window,
                                                 SettingsPanelControllerUI* settings, Object*& pageOut) {
    Object* page = SettingsPage(b, window, "NamesPage", "Player names",
                                [settings] { settings->ShowPlayersNamesInfoPanel(false); });
    auto* list = page->AddComponent<PlayerNamesInfoPanelControllerUI>();
    float y = 200;
    for (PlayerPosition seat : kSeats) {
        Object* row = b.Top(std::string(ToString(seat)), page, y, {900, 130});
        b.RowShade(row);
        auto* line = row->AddComponent<PlayerNameChangeItemUI>();
        Object* seatLabel = b.At("Seat", row, {0, 0.5f}, {24, 0}, {220, 130});
        seatLabel->GetTransform().SetPivot({0, 0.5f});
        b.Label(seatLabel, std::string(ToString(seat)), kSmallFont, kMuted, TextAnchor::MiddleLeft);
        Object* name = b.At("Name", row, {0, 0.5f}, {250, 0}, {360, 130});
        name->GetTransform().SetPivot({0, 0.5f});
        // The label has no name yet; the row's component receives it together with the button and
        // the player it stands for.
        line->pName = b.NameLabel(name, "", kBodyFont + 4, kInk, TextAnchor::MiddleLeft, true);
        Object* button = b.At("RenameButton", row, {1, 0.5f}, {-20, 0}, {250, 104});
        line->button = b.MakeButton(button, "Rename", kSecondary, kSmallFont + 2);
        // The enum value is the index into the players array, so the array must be in the enum's
        // order. A null entry is passed on as it is.
        line->player = b.Input().players[static_cast<std::size_t>(seat)];
        list->namesDictionary.push_back(line);
        y += 150;
    }
    pageOut = page;
    return list;
}

// Building the settings yields two controllers that the UIManager keeps separately, since the
// names page is made inside the settings window.
struct SettingsBuild {
    SettingsPanelControllerUI* panel = nullptr;
    PlayerNamesInfoPanelControllerUI* names = nullptr;
};

// Builds the settings window from the top down: y is the running position, and every row or block
// moves it on. The sub-pages come last, so they are drawn over the rows and over Close.
SettingsBuild BuildSettingsPanel(Builder& b, Object* root, UIManager* manager) {
    Object* o = b.Stretch("SettingsPanel", root);
    constexpr float kWindowHeight = kSettingsHeight;
    Object* window = b.Modal(o, {1000, kWindowHeight});
    auto* panel = o->AddComponent<SettingsPanelControllerUI>();
    b.Label(b.Top("Title", window, 40, {900, 100}), "Settings", kTitleFont, kTitle, TextAnchor::MiddleCenter,
            true);

    constexpr float kRowHeight = 96;
    float y = 170;
    // Captures y by reference and advances it by 96 for a row 86 high, so the order of the calls
    // is the order on the screen.
    auto row = [&](const char* name, const char* caption) {
        Object* r = b.Top(name, window, y, {900, kRowHeight - 10});
        Object* label = b.At("Caption", r, {0, 0.5f}, {24, 0}, {600, kRowHeight - 10});
        label->GetTransform().SetPivot({0, 0.5f});
        b.Label(label, caption, kBodyFont, kInk, TextAnchor::MiddleLeft);
        y += kRowHeight;
        return r;
    };
    Object* scoreRow = row("MatchScore", "Match score");
    // At 100 high the button is taller than its 86-high row and sticks out by 7 above and below.
    // It ends at 263 and the next row starts at 266, so it has almost no room to grow.
    Object* scoreButton = b.At("MatchScoreButton", scoreRow, {1, 0.5f}, {-10, 0}, {220, 100});
    panel->matchScoresButton = b.MakeButton(scoreButton, "", kSecondary);
    // The button is made without a caption; this label over it shows the value, and the panel
    // keeps a reference so it can rewrite the number.
    panel->matchScoresText = b.Label(b.Stretch("Value", scoreButton, 8), "100", kButtonFont, kOnButton,
                                     TextAnchor::MiddleCenter, true);

    auto toggleRow = [&](const char* name, const char* caption) {
        Object* r = row(name, caption);
        return b.MakeToggle(b.At("Toggle", r, {1, 0.5f}, {-10, 0}, {150, 84}));
    };
    // The three escapes are the UTF-8 bytes of a minus sign. The literal is split after them
    // because a hex escape takes every hex digit that follows, so "10" written directly behind
    // would be read as part of the escape.
    panel->jackOfDiamondsToggle = toggleRow("JackOfDiamonds", "Jack of Diamonds (\xE2\x88\x92"
                                                              "10)");
    panel->shootTheMoonToggle = toggleRow("ShootTheMoon", "Shoot the Moon");
    panel->soundsToggle = toggleRow("Sounds", "Sound effects");
    panel->confirmCardSelectionToggle = toggleRow("ConfirmCard", "Confirm card selection");
    panel->slowCardAnimationToggle = toggleRow("SlowAnimation", "Slow card animation");
    // This switch has its own component on the panel's object and is not a field of the settings
    // controller, unlike the toggles above.
    o->AddComponent<TrickPauseToggleUI>()->toggle = toggleRow("LongTrickPause", "Longer look at each trick");
    // Here y is 842, after seven rows of 96 from 170. The row is placed by hand because its
    // builder makes its own caption, so y is advanced separately below.
    DesignSelectorView* selector = BuildDesignSelectorRow(b, window, y, kRowHeight - 10);
    panel->designSelector = selector;
    y += kRowHeight;
    // The window closes up over the design row (hidden while one design is offered) and over the
    // other-games strip while there are no games to show.
    auto* rows = window->AddComponent<CollapsingRowsUI>();
    rows->window = window;
    // The height to close up is the full step of 96 and not the row's 86; otherwise hiding the row
    // would leave its gap of 10 behind.
    rows->collapsible.push_back({&selector->GetObject(), b.U(kRowHeight)});

    y += 20;
    // This block runs from 958 to 1118, and y then goes on to 1148, which leaves 30 before the
    // buttons.
    BuildSettingsDesignsRow(b, window, y, 160, manager);
    y += 190;
    // Two buttons a row: `side` -1 on the left, 1 on the right (which ends the row).
    auto nav = [&](const char* name, const char* text, float side, std::function<void()> action) {
        // Buttons 430 wide at -230 and 230 leave 30 between them. Only a right-hand button moves y
        // on, so calls must come in pairs, left first; a lone left button would be overlapped by
        // whatever is built next.
        Object* button = b.Top(name, window, y, {430, kButtonHeight}, side * 230);
        b.MakeButton(button, text, kSecondary)->onClick.Add(std::move(action));
        if (side > 0) {
            y += kButtonHeight + 26;
        }
    };
    nav("RulesButton", "Rules", -1, [panel] { panel->ShowRulesPanel(true); });
    nav("StatisticsButton", "Statistics", 1, [panel] { panel->ShowStatisticsPanel(true); });
    nav("NamesButton", "Player names", -1, [panel] { panel->ShowPlayersNamesInfoPanel(true); });
    nav("ContactButton", "Contact us", 1, [] { ContactSupport(); });
    Object* games = b.Top("OtherGames", window, y, {900, 260});
    auto* strip = BuildShowcaseStrip(b, games, {900, 260});
    rows->collapsible.push_back({games, b.U(260)});
    // The strip reports its items by an event, so the handler holds handles and tests them instead
    // of relying on the window still being there.
    engine::Ref<Object> gamesRef(games);
    engine::Ref<CollapsingRowsUI> rowsRef(rows);
    // The area is switched first and the rows applied after it, so the window is laid out for the
    // strip's new state. A count of 0 hides the strip, and a later count above 0 brings it back.
    strip->onItemsBuilt.Add(strip, [gamesRef, rowsRef](std::size_t count) {
        if (Object* area = gamesRef.Get()) {
            area->SetActive(count > 0);
        }
        if (CollapsingRowsUI* r = rowsRef.Get()) {
            r->Apply();
        }
    });

    // Anchored to the bottom edge, so the button follows that edge when the window closes up over
    // hidden rows.
    Object* close = b.At("CloseButton", window, {0.5f, 0}, {0, 50}, {420, kButtonHeight});
    engine::Button* closeButton = b.MakeButton(close, "Close", kPrimary);
    closeButton->onClick.Add([manager] { manager->HideSettingsPanel(); });
    PanelDefaultButton::Add(*o, {closeButton});

    panel->rulesPanel = BuildRulesPage(b, window, panel, kWindowHeight);
    panel->statisticsPanel = BuildStatisticsPage(b, window, panel, kWindowHeight);
    Object* namesPage = nullptr;
    SettingsBuild result;
    // Fills namesPage through its reference parameter, so this call must come before the next line
    // reads it.
    result.names = BuildNamesPage(b, window, panel, namesPage);
    panel->playersNamesInfoPanel = namesPage;
    result.panel = panel;
    o->SetActive(false);
    return result;
}

// The rename dialog. It is handed its title, input field, reason line and both buttons, and no
// click handlers are added here, so the controller has to do that wiring itself.
ChangePlayerNameControllerUI* BuildRenamePanel(Builder& b, Object* root) {
    Object* o = b.Stretch("RenamePanel", root);
    auto [panel, window] = b.ModalFading<ChangePlayerNameControllerUI>(o, {1000, 720});
    // Sample wording; the label is stored so the panel can name the seat being renamed.
    panel->labelText = b.Label(b.Top("Title", window, 50, {920, 100}), "Change SOUTH Player Name",
                               kTitleFont - 8, kTitle, TextAnchor::MiddleCenter, true);
    Object* field = b.Top("NameInput", window, 200, {760, 140});
    b.Img(field, "input_field", kWhite, true);
    Object* textObject = b.Stretch("Text", field, 24);
    engine::Text* text = b.Label(textObject, "", kTitleFont - 8, kInk, TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<engine::InputField>();
    // The input field writes into this label, which was made first as a child of the field, inset
    // by 24 from its frame.
    input->textComponent = text;
    panel->inputField = input; // the panel gives it the name rule's limit
    // Room for two lines: why a name cannot be taken.
    panel->reasonText = b.Label(b.Top("Reason", window, 350, {900, 110}), "", kSmallFont, kDanger);
    Object* cancel = b.Top("CancelButton", window, 520, {380, kButtonHeight}, -220);
    panel->cancelButton = b.MakeButton(cancel, "Cancel", kSecondary);
    Object* change = b.Top("ChangeButton", window, 520, {380, kButtonHeight}, 220);
    panel->changeButton = b.MakeButton(change, "Change", kPrimary);
    PanelDefaultButton::Add(*o, {panel->changeButton.Get()});
    o->SetActive(false);
    return panel;
}

Object* BuildQuitPanel(Builder& b, Object* root) {
    Object* o = b.Stretch("QuitPanel", root);
    auto* quit = o->AddComponent<QuitPanelControllerUI>();
    // Question returns the two buttons together, and tie assigns them by position: cancel first,
    // quit second. Swapping the fields would still compile and would swap what the buttons do.
    std::tie(quit->cancelButton, quit->quitButton) =
        b.Question(o, "Quit the game?", "Your match is saved.", "QuitButton", "Quit", kDanger);
    o->SetActive(false);
    return o;
}

// Builds the button strip along the top of the safe area. The restart button and the undo control
// come back through reference parameters, and so does the hint controller when there is a human
// player; without one, hint stays as the caller set it.
Object* BuildHud(Builder& b, Object* safeRoot, float height, UIManager* manager, Hearts* hearts, Human* human,
                 HintControllerUI*& hint, engine::Button*& restartButton, UndoControllerUI*& undo) {
    Object* hud = b.Node("TableButtons", safeRoot);
    hud->GetTransform().SetAnchors({0, 1}, {1, 1});
    hud->GetTransform().SetPivot({0.5f, 1});
    hud->GetTransform().SetSizeDelta({0, b.U(height)});
    // With a height of 160 the buttons are 130 square, with 15 free above and below.
    const float size = height - 30;
    auto corner = [&](const char* name, const char* icon, Vec2 anchor, float x, float top) {
        Object* o = b.At(name, hud, anchor, {x, -top}, {size, size});
        // The pivot takes the anchor's side, so a button on the left grows to the right and one on
        // the right grows to the left. The top distance is passed as a positive number and negated
        // above.
        o->GetTransform().SetPivot({anchor.x, 1});
        return b.IconButton(o, icon, kSecondary);
    };
    // One button in each top corner and the restart control under the settings, so the middle of the
    // strip stays free for North's hand.
    corner("SettingsButton", "icon_settings", {0, 1}, 20, 15)->onClick.Add([manager] {
        manager->ShowSettingsPanel();
    });
    corner("ScoresButton", "icon_scores", {1, 1}, -20, 15)->onClick.Add([manager] {
        manager->ShowScoresPanel();
    });
    // Phones: under the settings button (the strip is narrow); tablets: beside it (the side seats' labels
    // sit under the corners).
    const Vec2 restart = b.Tablet() ? Vec2{20 + size + 24, 15} : Vec2{20, 15 + size + 24};
    // With 130-high buttons the place is (174, 15) on tablets and (20, 169) on phones. On phones
    // that is below the 160-high strip, so the button hangs outside its parent's rectangle.
    restartButton = corner("RestartButton", "icon_restart", {0, 1}, restart.x, restart.y);
    // Undo: on tablets beside the hint, in the top strip; on phones at the lower right, just above the
    // player's hand. Both places stay clear of every design's seat labels and of North's hand.
    undo = b.Tablet() ? BuildUndoControl(b, hud, {1, 1}, {-(restart.x + size + 24), -15}, size, hearts)
                      : BuildUndoControl(b, safeRoot, {1, 0}, {-20, 370}, size, hearts);
    if (human) {
        // Mirrors the restart control on the right: it lights the card (or the three) Hard would pick.
        const Vec2 at = b.Tablet() ? Vec2{-restart.x, restart.y} : Vec2{-20, restart.y};
        Object* o = b.At("HintButton", hud, {1, 1}, {at.x, -at.y}, {size, size});
        o->GetTransform().SetPivot({1, 1});
        // The controller goes on the strip, not on the button, and gets the button and the human
        // player as fields.
        hint = hud->AddComponent<HintControllerUI>();
        hint->human = human;
        hint->hintButton = b.MakeButton(o, "Hint", kSecondary, kSmallFont);
    }
    return hud;
}

// Canvas units per design unit. Phones compare the reference width with 1080 and tablets the
// height with 1920; a phone canvas 720 wide, for example, gives about 0.67. Without a canvas
// component the scale is 1.
float LayoutScale(const MintPanelsInput& input) {
    const engine::Canvas* canvas = input.canvas ? input.canvas->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        return 1;
    }
    return input.layout == MintLayout::Phone ? canvas->referenceResolution.x / 1080.0f
                                             : canvas->referenceResolution.y / 1920.0f;
}

} // namespace

// Without a canvas it logs an error and returns a default MintPanels, so callers must be ready for
// empty pointers.
MintPanels BuildMintPanels(engine::World& world, const MintPanelsInput& input) {
    MintPanels out;
    if (!input.canvas) {
        engine::Log::error("BuildMintPanels: no canvas");
        return out;
    }
    // The builder lives only for this call. Handlers set up along the way must capture the values
    // or handles they need, never the builder.
    Builder b(world, input, LayoutScale(input));
    out.scale = LayoutScale(input);
    // The caller gets the height in canvas units, while BuildHud below takes the same 160 in
    // design units and converts it itself. The two numbers have to be changed together.
    out.hudHeight = b.U(160);
    // Over the middle of South's half of the table, clear of South's hand and label.
    out.passBandBottom = b.Tablet() ? 0.33f : 0.27f;
    out.passBandTop = b.Tablet() ? 0.47f : 0.40f;

    // The root covers the full canvas, so modal panels can dim all of it. The safe area is its
    // child and holds the buttons, pass band and notices, which must keep clear of the screen's
    // cut-outs.
    Object* root = b.Stretch("Panels", input.canvas);
    Object* safe = b.Stretch("SafeArea", root);
    safe->AddComponent<SafeAreaPanel>();
    out.root = root;

    Object* managerObject = b.Node("UIManager", root);
    auto* manager = managerObject->AddComponent<UIManager>();
    out.uiManager = manager;
    // Filled by BuildHud and used much later by the restart confirmation, which is built after the
    // panels it has to cover.
    engine::Button* restartButton = nullptr;
    out.hud = BuildHud(b, safe, 160, manager, input.hearts, input.human, out.hint, restartButton, out.undo);

    // Drawing order, back to front: the pass band and notices, then the modal panels, the rename
    // panel over the settings (it is opened from the names page), and the quit panel over everything.
    manager->selectThreeCardsPanel = BuildPassPanel(b, safe, out.passBandBottom, out.passBandTop);
    // These go under the safe area, which was made before the modal panels, so any open modal
    // panel is drawn over a notice.
    manager->heartsBrokenPanelControll = BuildNotice<HeartsBrokenPanelControllerUI>(
        b, safe, "HeartsBrokenNotice", "hearts_broken", "Hearts Broken!");
    manager->shootTheMoonPanelControll = BuildNotice<ShootTheMoonPanelControllerUI>(
        b, safe, "ShootTheMoonNotice", "mark_moon", "Shoot the Moon!");
    // Told whenever a save fails, so it has a place of its own, away from the other notices and the
    // trick; the close glyph is white art, drawn red on the white card.
    manager->saveFailedNotice = BuildNotice<SaveFailedNoticeUI>(
        b, safe, "SaveFailedNotice", "icon_close", "Saving failed", kDanger, NoticePlace::TopStrip);
    // Told for a moment while the first trick starts; nothing waits for it.
    safe->AddComponent<NoPassingNoticeUI>()->notice =
        BuildNotice<FadeInOutPanel>(b, safe, "NoPassingNotice", "arrow_down", "No passing this hand");
    manager->endHandPanelControll = BuildEndHandPanel(b, root);
    manager->scoresPanelController = BuildScoresPanel(b, root, manager);
    manager->winLosePanelControll = BuildWinLosePanel(b, root);
    // The window and its names page are built in one call, and each controller is then handed to
    // the manager on its own.
    SettingsBuild settings = BuildSettingsPanel(b, root, manager);
    manager->settingsPanelController = settings.panel;
    manager->playerNamesInfoPanelController = settings.names;
    manager->customizationPanelController = BuildCustomizationPanel(b, root, manager);
    manager->changeDesignWindow = BuildChangeDesignWindow(b, root);
    manager->changePlayerNamePanelController = BuildRenamePanel(b, root);
    BuildRestartConfirmPanel(b, root, input.hearts, restartButton);
    // The table keys act for the human player, so they are added only when there is one. This
    // comes after the pass panel and the strip, whose buttons the keys press.
    if (input.human) {
        TableKeyControls keys;
        keys.pass = manager->selectThreeCardsPanel->passButton.Get();
        // Hint and undo may not have been made; a null entry tells the key controls that there is
        // no such button.
        keys.hint = out.hint ? out.hint->hintButton.Get() : nullptr;
        keys.undo = out.undo ? out.undo->undoButton.Get() : nullptr;
        // The last-trick view is not made by this builder, so it is looked up in the world and
        // must exist before this call to get its key.
        keys.lastTrick = world.FindObjectOfType<LastTrickControllerUI>(true);
        AddTableKeys(managerObject, input.human, keys);
    }
    manager->quitPanel = BuildQuitPanel(b, root);
    return out;
}

} // namespace hearts
