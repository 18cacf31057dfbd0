#pragma once
// The match record as the save file holds it: compact JSON text, members in declared order, written
// field by field at the end of every trick (and kept at the start of every trick for undo).
//
// The hands of past rounds do not change once the next hand has begun, so the text of each seat's
// past hands is kept and reused from one call to the next; only the hand being played, the names and
// the hand state are written anew. Nothing is assumed of the caller: a kept hand is reused only while
// it still reads the same (same values, in the same place of the history), so a record that was
// replaced (undo, a new match, a resumed file) or changed in place is written from its values. The
// same holds for the text of the hand being played, kept from the last call.

#include "core/HeartsData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

class MatchRecordText {
public:
    // The text of `record`: the same as SaveManager would write of HeartsData::ToJson.
    std::string Of(const HeartsData& record);

private:
    struct Seat {
        std::string name;
        std::string nameText;                         // `name` as a JSON string
        std::vector<std::optional<PlayerData>> hands; // the past hands written into `handsText`
        std::vector<std::size_t> ends;                // where each one's text ends
        std::string handsText;                        // "{...},{...}" of those hands
        // The hand being played as it was last written, and its text: the record is taken as a
        // trick starts, and again as it ends; the start of the next reads the same.
        bool lastWritten = false;
        std::optional<PlayerData> last;
        std::string lastText;
    };
    void AppendSeat(std::string& out, const PlayerRoundsHistory& history, Seat& seat);

    std::vector<Seat> seats_;
    std::size_t lastSize_ = 0;
};

} // namespace hearts
