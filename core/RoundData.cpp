/*
 * Writes the hand state as JSON text and reads it back. AppendJson builds the text member by
 * member, ToJson parses that text so the two forms agree, and FromJson fills a default record and
 * checks its ranges. The keys written and read must stay the same.
 */
#include "core/RoundData.h"

#include "core/RecordReader.h"
#include "engine/Json.h"

namespace hearts {

void RoundData::AppendJson(std::string& out) const {
    out += "{\"TricksLeft\":";
    engine::Json::appendInt(out, TricksLeft);
    out += ",\"PrevTrickWinner\":";
    engine::Json::appendInt(out, PrevTrickWinner);
    out += ",\"IsHeartsBroken\":";
    engine::Json::appendBool(out, IsHeartsBroken);
    out += ",\"IsShotTheMoon\":";
    engine::Json::appendBool(out, IsShotTheMoon);
    out += ",\"IsCardsPassed\":";
    engine::Json::appendBool(out, IsCardsPassed);
    out += '}';
}

nlohmann::ordered_json RoundData::ToJson() const {
    std::string text;
    AppendJson(text);
    return nlohmann::ordered_json::parse(text);
}

std::optional<RoundData> RoundData::FromJson(const nlohmann::json& object, std::string& why) {
    RecordReader r(object, "hand state");
    RoundData d;
    r.Read("TricksLeft", d.TricksLeft);
    r.Read("PrevTrickWinner", d.PrevTrickWinner);
    r.Read("IsHeartsBroken", d.IsHeartsBroken);
    r.Read("IsShotTheMoon", d.IsShotTheMoon);
    r.Read("IsCardsPassed", d.IsCardsPassed);
    // A missing member passes these checks with its initial value, 13 tricks or leader -1. Ok() is
    // tested first, so a wrong type is reported rather than a range.
    if (r.Ok() && (d.TricksLeft < 0 || d.TricksLeft > 13)) {
        r.Fail("has TricksLeft " + std::to_string(d.TricksLeft));
    }
    if (r.Ok() && (d.PrevTrickWinner < -1 || d.PrevTrickWinner > 3)) {
        r.Fail("has leader " + std::to_string(d.PrevTrickWinner));
    }
    if (!r.Ok()) {
        why = r.Why();
        return std::nullopt;
    }
    return d;
}

} // namespace hearts
