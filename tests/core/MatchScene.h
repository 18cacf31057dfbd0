/*
 * Lets a test run game code frame by frame and look at what it did. MatchScene installs the
 * recorders through ScopedGameServices before any table object exists, and Build then creates the
 * objects in its world. With the controller, a test calls Build and advances with RunUntil or
 * PlayUntil, the latter also tapping for South. Without it the order is Build, PrepareTable,
 * GiveCards, because cards are taken out of the deck that PrepareTable fills. Afterwards the test
 * reads the recorders and the pointers to seats, deck and controller.
 */
#pragma once
// A headless table built in code: the deck with its 52 cards, four seats (South a Human unless asked
// otherwise), optionally the match controller and the events stand-in, and recording services.

#include "common/MatchEventsStandIn.h"
#include "core/Bot.h"
#include "core/Deck.h"
#include "core/GameServices.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace hearts::test {

struct RecordingSound : ISoundEvents {
    std::vector<std::string> played;
    void Play(std::string_view name) override { played.emplace_back(name); }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& p : played) {
            n += p == name ? 1 : 0;
        }
        return n;
    }
};

struct RecordingStats : IStatistics {
    // Calls are tallied under the method's own name, so a test asks with that exact string, for
    // example Count("GamesWon"). A misspelt key gives 0, the same as a call that never came.
    std::map<std::string, int> counts;
    std::vector<int> handScores;
    std::vector<int> gameScores;
    int heartsCollected = 0;
    void HandScore(int v) override { handScores.push_back(v); }
    void HandsPlayed() override { ++counts["HandsPlayed"]; }
    void GameScore(int v) override { gameScores.push_back(v); }
    void GamesPlayed() override { ++counts["GamesPlayed"]; }
    void GamesWon() override { ++counts["GamesWon"]; }
    void GamesLost() override { ++counts["GamesLost"]; }
    void HeartsCollected(int n) override { heartsCollected += n; }
    void CollectedQueenOfSpades() override { ++counts["CollectedQueenOfSpades"]; }
    void GaveUpQueenOfSpades() override { ++counts["GaveUpQueenOfSpades"]; }
    void ShootTheMoon() override { ++counts["ShootTheMoon"]; }
    int Count(const std::string& key) const {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
};

struct RecordingAnalytics : IAnalytics {
    std::vector<std::string> events;
    std::vector<std::string> levels;
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    void LogAchieveLevelEvent(std::string_view level) override { levels.emplace_back(level); }
};

struct MemoryRemote : IRemoteSettings {
    std::map<std::string, std::string, std::less<>> values;
    std::string GetRemoteConfigValue(std::string_view key, std::string_view def) override {
        auto it = values.find(key);
        // An empty stored value counts as not set, so the caller gets its default back, as it does
        // for a key that is absent. The map's transparent comparator lets the view be looked up
        // without building a string.
        return it == values.end() || it->second.empty() ? std::string(def) : it->second;
    }
};

// Keeps stored records in memory; Snapshot() takes the records of the registered saveables, as the
// save file does when the app is paused.
struct MemorySaves : ISaveRegistry {
    std::map<std::string, ISaveable*> registered;
    std::map<std::string, nlohmann::json> stored;
    // Keeps a plain pointer that it does not own, so an object must unregister before it is
    // destroyed. A second object with the same id takes the first one's place.
    void Register(ISaveable& s) override { registered[s.SaveId()] = &s; }
    void Unregister(const ISaveable& s) override {
        auto it = registered.find(s.SaveId());
        // Only the object currently registered may remove the entry: if a newer one has taken over
        // the id, the older one neither erases it nor overwrites its record. Leaving also saves,
        // so the object must still be able to produce its record here, and a later object with
        // that id can load it.
        if (it != registered.end() && it->second == &s) {
            stored[s.SaveId()] = nlohmann::json::parse(it->second->Save().dump());
            registered.erase(it);
        }
    }
    std::optional<nlohmann::json> LoadSave(std::string_view id) override {
        auto it = stored.find(std::string(id));
        if (it == stored.end() || it->second.is_null()) {
            return std::nullopt;
        }
        return it->second;
    }
    void Snapshot() {
        for (auto& [id, s] : registered) {
            // Dumping and parsing passes the record through text, as a file would, and the objects
            // stay registered.
            stored[id] = nlohmann::json::parse(s->Save().dump());
        }
    }
};

inline std::vector<CardData> Cards(std::initializer_list<const char*> texts) {
    std::vector<CardData> out;
    for (const char* t : texts) {
        // The result is dereferenced directly, so the texts must be ones that ParseCard accepts.
        out.push_back(*ParseCard(t));
    }
    return out;
}

// Starts frame tasks for tests that drive a round or a trick by hand.
struct TaskHost : engine::Component {};

// southIsBot leaves MatchScene::human null and TapForSouth without effect. Without the controller,
// hearts stays null and the test has to call PrepareTable itself. The level goes to the bots only.
struct SceneOptions {
    bool southIsBot = false;
    bool withController = true;
    bool withStandIn = true;
    DifficultyLevel level = DifficultyLevel::Normal;
};

// The order of the members matters: services takes the addresses of the recorders and the settings
// source above it, so it is built after them and destroyed before them. The plain pointers to the
// table's parts are null until Build sets them, and this class never deletes them.
class MatchScene {
public:
    engine::World world;
    engine::ScopedPreferenceStore prefs;
    RecordingSound sound;
    RecordingStats stats;
    RecordingAnalytics analytics;
    MemoryRemote remote;
    MemorySaves saves;
    std::shared_ptr<HeartsSettings> liveSettings =
        std::make_shared<HeartsSettings>(HeartsSettings::SceneDefaults());
    DefaultGameplaySettings settingsSource{liveSettings};
    ScopedGameServices services{{&sound, &stats, &analytics, &remote, &settingsSource, &saves}};

    Deck* deck = nullptr;
    std::array<Player*, kSeatCount> seats{};
    Human* human = nullptr;
    Hearts* hearts = nullptr;
    MatchEventsStandIn* standIn = nullptr;
    TaskHost* host = nullptr;
    engine::Object* root = nullptr;

    explicit MatchScene(SceneOptions options = {}) : options_(options) {}
    // Runs before any member is destroyed, so components that reach for a service or recorder
    // while the world is torn down still find it alive.
    ~MatchScene() { world.Teardown(); }
    // services holds the addresses of members of this object, so a copy would point back into the
    // original.
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    // Plays South as a person would: taps the first three cards to pass and submits, taps the first
    // legal card to play (and the play point when confirmation is on).
    void TapForSouth() {
        if (!human) {
            return;
        }
        if (human->IsChoosingPass()) {
            // The number selected is read again after each tap, so cards selected earlier count
            // towards the three; a shorter hand ends the loop too.
            for (int i = 0; human->selectedCards.size() < 3 && i < human->hand->Size(); ++i) {
                human->hand->Get(i)->OnPointerClick({});
            }
            human->SubmitSelectedCards();
        } else if (human->IsChoosingPlay() && !human->legalCards.empty()) {
            // A card selected in an earlier frame is kept, not tapped again. isCardsSubmited is
            // read after the tap: if that already submitted the card, the play point is left
            // alone.
            if (human->selectedCards.empty()) {
                human->legalCards.front()->OnPointerClick({});
            }
            if (!human->isCardsSubmited) {
                human->playPoint->OnPointerClick({});
            }
        }
    }

    // Frames until `done`, tapping for South in every frame.
    template <class Pred>
    bool PlayUntil(Pred done, double maxSeconds = 3600, double step = 0.05) {
        // South is tapped for before `done` is asked, the first time even before any frame has
        // run. With the defaults, 3600 seconds in steps of 0.05 come to 72000 frames.
        return RunUntil(
            [&] {
                TapForSouth();
                return done();
            },
            maxSeconds, step);
    }

    // Builds the table; with the controller the match starts on the next frame.
    void Build() {
        engine::World::BuildScope scope(world);
        root = world.CreateUIObject("Table");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        host = root->AddComponent<TaskHost>();

        engine::Object* deckObject = world.CreateUIObject("Deck", root);
        deck = deckObject->AddComponent<Deck>();
        for (int i = 0; i < kDeckSize; ++i) {
            engine::Object* card = world.CreateUIObject("Card" + std::to_string(i), deckObject);
            card->GetTransform().SetSize({150, 210});
            engine::Object* front = world.CreateUIObject("Front", card);
            front->AddComponent<engine::Image>();
            engine::Object* back = world.CreateUIObject("Back", card);
            back->AddComponent<engine::RawImage>();
            card->AddComponent<Card>();
        }

        // Indexed by seat number, South first and North opposite at 2. The pile and the play point
        // below scale the same vector: for South the hand is at y -800, the pile at -960 beyond it
        // and the play point at -240 towards the middle.
        static const engine::Vec2 kHandPlaces[kSeatCount] = {{0, -800}, {-450, 0}, {0, 800}, {450, 0}};
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const auto position = static_cast<PlayerPosition>(seat);
            const std::string name(ToString(position));
            engine::Object* seatObject = world.CreateUIObject(name, root);
            engine::Object* handObject = world.CreateUIObject("Hand", seatObject);
            handObject->GetTransform().SetSize({900, 220});
            handObject->GetTransform().SetAnchoredPosition(kHandPlaces[seat]);
            Hand* hand = handObject->AddComponent<Hand>();
            hand->canvasScaler = canvas;

            engine::Object* pile = world.CreateUIObject("Pile", seatObject);
            pile->GetTransform().SetAnchoredPosition(kHandPlaces[seat] * 1.2f);
            engine::Object* point = world.CreateUIObject("PlayPoint", seatObject);
            point->GetTransform().SetAnchoredPosition(kHandPlaces[seat] * 0.3f);
            auto* area = point->AddComponent<PlayingCardAreaHandler>();
            engine::Object* light = world.CreateUIObject("Highlight", point);
            area->image = light->AddComponent<engine::Image>();

            engine::Object* scoreObject = world.CreateUIObject("Score", seatObject);
            auto* score = scoreObject->AddComponent<engine::Text>();
            engine::Object* nameObject = world.CreateUIObject("Name", seatObject);
            auto* nameText = nameObject->AddComponent<engine::Text>();
            engine::Object* marksObject = world.CreateUIObject("Marks", seatObject);
            auto* marks = marksObject->AddComponent<MarksPanelUIController>();
            for (Marks m : kAllMarks) {
                engine::Object* badge =
                    world.CreateUIObject("Badge" + std::to_string(static_cast<int>(m)), marksObject);
                badge->SetActive(false);
                marks->marksDictionary[m] = badge;
            }

            Player* player = nullptr;
            if (seat == 0 && !options_.southIsBot) {
                human = seatObject->AddComponent<Human>();
                player = human;
            } else {
                auto* bot = seatObject->AddComponent<Bot>();
                bot->difficultLevel = options_.level;
                player = bot;
            }
            player->position = position;
            player->hand = hand;
            player->discardPile = pile;
            player->playPoint = area;
            player->scoresText = score;
            player->nameText = nameText;
            player->marksController = marks;
            player->heartsContainer = scoreObject;
            player->defaultName = name + " AI";
            // Depends on the seat, not on who plays it: South's cards are open even with a bot
            // there.
            player->cardsOpen = seat == 0;
            seats[static_cast<std::size_t>(seat)] = player;
        }

        if (options_.withController) {
            engine::Object* controller = world.CreateObject("Hearts", root);
            hearts = controller->AddComponent<Hearts>();
            hearts->deck = deck;
            for (int seat = 0; seat < kSeatCount; ++seat) {
                // The controller takes the finished seats, hence its place after the loop; the
                // index is the seat number in both arrays.
                hearts->players[static_cast<std::size_t>(seat)] = seats[static_cast<std::size_t>(seat)];
            }
        }
        if (options_.withStandIn) {
            standIn = world.CreateObject("StandIn", root)->AddComponent<MatchEventsStandIn>();
        }
    }

    // Without the controller: creates the deck's cards and gives every seat an empty record.
    void PrepareTable() {
        // The deck comes first: the seats are initialised with it, and GiveCards looks for its
        // cards there.
        deck->Create();
        for (Player* p : seats) {
            p->Init(nullptr, *deck);
        }
    }

    // Takes these cards out of the deck into the seat's hand (face shown for South).
    void GiveCards(int seat, const std::vector<CardData>& cards) {
        Player* p = seats[static_cast<std::size_t>(seat)];
        for (const CardData& value : cards) {
            // The search goes by value and skips empty references. A card already given out has
            // left the deck, so asking for it twice throws instead of putting it in two hands.
            auto it = std::find_if(deck->deck.begin(), deck->deck.end(),
                                   [&](const CardRef& c) { return c && c->GetData() == value; });
            if (it == deck->deck.end()) {
                throw std::logic_error("card not in the deck: " + value.ToString());
            }
            // Taken before the erase, which invalidates the iterator.
            Card* card = it->Get();
            deck->deck.erase(it);
            card->GetObject().SetActive(true);
            card->ShowFace(p->IsCardsOpen());
            card->GetObject().SetParent(&p->hand->GetObject(), true);
            p->AddCard(*card);
        }
        // The layout and the record are brought up to date once, after the last card of the batch
        // is in the hand.
        p->UpdateHandCardsPositions();
        p->UpdateCardsData();
    }

    Players PlayerRefs() const {
        Players p;
        for (std::size_t i = 0; i < seats.size(); ++i) {
            p[i] = seats[i];
        }
        return p;
    }

    // Runs frames of `step` seconds until `done` holds or `maxSeconds` of game time have passed.
    template <class Pred>
    bool RunUntil(Pred done, double maxSeconds = 600, double step = 0.05) {
        const double end = world.GetClock().Time() + maxSeconds;
        // `done` is asked before the clock, so a condition that already holds runs no frame, and
        // one met by the very last frame still counts. The limit is checked between frames, so the
        // last one may run past it.
        while (!done()) {
            if (world.GetClock().Time() > end) {
                return false;
            }
            world.Frame(step);
        }
        return true;
    }

private:
    SceneOptions options_;
};

} // namespace hearts::test
