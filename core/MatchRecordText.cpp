/*
 * Turns a match record into compact JSON while reusing text kept from earlier calls. `Of` writes
 * the outer members and hands each history to `AppendSeat` together with the cache entry of the
 * same index. That entry pairs copies of the hands with the text made from them, and the copies
 * decide on the next call which text may stay. The caches live as long as the object, so one
 * instance has to be kept between calls to gain from them.
 */
#include "core/MatchRecordText.h"

#include "engine/Json.h"

namespace hearts {

namespace {

void AppendHand(std::string& out, const std::shared_ptr<PlayerData>& hand) {
    if (hand) {
        hand->AppendJson(out);
    } else {
        out += "null";
    }
}

// A null hand matches only an empty copy, so a stretch written as "null" can be reused like any
// other.
bool ReadsTheSame(const std::optional<PlayerData>& kept, const std::shared_ptr<PlayerData>& hand) {
    return hand ? kept && *kept == *hand : !kept;
}

} // namespace

std::string MatchRecordText::Of(const HeartsData& record) {
    std::string out;
    out.reserve(lastSize_ + 256);
    out += "{\"CurrentState\":";
    engine::Json::appendInt(out, static_cast<int>(record.CurrentState));
    out += ",\"CurrendRoundIndex\":";
    engine::Json::appendInt(out, record.CurrendRoundIndex);
    out += ",\"PlayersRoundsStatsHistory\":[";
    const std::vector<PlayerRoundsHistory>& histories = record.PlayersRoundsStatsHistory;
    // The cache only grows. With fewer histories than before, the spare entries just wait, and the
    // comparisons in `AppendSeat` decide whether they still fit when used again.
    if (seats_.size() < histories.size()) {
        seats_.resize(histories.size());
    }
    for (std::size_t i = 0; i < histories.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendSeat(out, histories[i], seats_[i]);
    }
    out += "],\"RoundData\":";
    if (record.RoundData) {
        record.RoundData->AppendJson(out);
    } else {
        out += "null";
    }
    out += '}';
    lastSize_ = out.size();
    return out;
}

void MatchRecordText::AppendSeat(std::string& out, const PlayerRoundsHistory& history, Seat& seat) {
    // Even an empty name yields a pair of quotes, so an empty `nameText` means never written. The
    // name comparison alone would miss an empty name on the first call, as it equals the default.
    if (seat.nameText.empty() || seat.name != history.Name) {
        seat.name = history.Name;
        seat.nameText.clear();
        engine::Json::appendString(seat.nameText, history.Name);
    }
    // Every hand but the last is past; the kept text stands up to the first hand that reads otherwise.
    const std::vector<std::shared_ptr<PlayerData>>& hands = history.Rounds;
    const std::size_t past = hands.empty() ? 0 : hands.size() - 1;
    std::size_t same = 0;
    while (same < past && same < seat.hands.size() && ReadsTheSame(seat.hands[same], hands[same])) {
        ++same;
    }
    seat.hands.resize(same);
    seat.ends.resize(same);
    // An end is noted before the next comma is added. With hands of 10 and 12 characters the ends
    // are 10 and 23, and keeping one hand cuts the text to 10, with no comma left over.
    seat.handsText.resize(same > 0 ? seat.ends.back() : 0);
    for (std::size_t i = same; i < past; ++i) {
        if (i > 0) {
            seat.handsText += ',';
        }
        AppendHand(seat.handsText, hands[i]);
        seat.hands.push_back(hands[i] ? std::optional<PlayerData>(*hands[i]) : std::nullopt);
        seat.ends.push_back(seat.handsText.size());
    }

    out += "{\"Name\":";
    out += seat.nameText;
    out += ",\"Position\":";
    engine::Json::appendInt(out, static_cast<int>(history.Position));
    out += ",\"Rounds\":[";
    out += seat.handsText;
    if (!hands.empty()) {
        if (past > 0) {
            out += ',';
        }
        const std::shared_ptr<PlayerData>& playing = hands.back();
        // An empty `last` also stands for a null hand, so the flag is needed to tell that from
        // nothing written yet.
        if (!seat.lastWritten || !ReadsTheSame(seat.last, playing)) {
            seat.lastText.clear();
            AppendHand(seat.lastText, playing);
            if (!playing) {
                seat.last.reset();
            } else if (seat.last) {
                *seat.last = *playing; // keeps the room of its card list
            } else {
                seat.last.emplace(*playing);
            }
            seat.lastWritten = true;
        }
        out += seat.lastText;
    }
    out += "]}";
}

} // namespace hearts
