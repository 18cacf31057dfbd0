#include "core/RoundData.h"

#include "core/RecordReader.h"

namespace hearts {

nlohmann::ordered_json RoundData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["TricksLeft"] = TricksLeft;
    j["PrevTrickWinner"] = PrevTrickWinner;
    j["IsHeartsBroken"] = IsHeartsBroken;
    j["IsShotTheMoon"] = IsShotTheMoon;
    j["IsCardsPassed"] = IsCardsPassed;
    return j;
}

std::optional<RoundData> RoundData::FromJson(const nlohmann::json& object, std::string& why) {
    RecordReader r(object, "hand state");
    RoundData d;
    r.Read("TricksLeft", d.TricksLeft);
    r.Read("PrevTrickWinner", d.PrevTrickWinner);
    r.Read("IsHeartsBroken", d.IsHeartsBroken);
    r.Read("IsShotTheMoon", d.IsShotTheMoon);
    r.Read("IsCardsPassed", d.IsCardsPassed);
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
