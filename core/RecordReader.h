#pragma once
// Reads the members of one stored object (keys without regard to case, unknown keys ignored) and
// keeps the first reason the object cannot be used. A member that is missing or null keeps the
// record's initial value; a member of the wrong type makes the record unusable.

#include "engine/Json.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hearts {

class RecordReader {
public:
    RecordReader(const nlohmann::json& object, std::string_view what) : object_(object), what_(what) {
        if (!object.is_object()) {
            Fail("is not an object");
        }
    }

    template <class T>
    bool Read(std::string_view key, T& out) {
        if (!ok_) {
            return false;
        }
        const nlohmann::json* member = engine::Json::findKey(object_, key);
        if (member == nullptr || member->is_null()) {
            return false;
        }
        if (!engine::Json::get(*member, out)) {
            Fail(std::string(key) + " has the wrong type");
            return false;
        }
        return true;
    }

    // The member itself (null when missing or null).
    const nlohmann::json* Member(std::string_view key) const {
        const nlohmann::json* member = ok_ ? engine::Json::findKey(object_, key) : nullptr;
        return member != nullptr && !member->is_null() ? member : nullptr;
    }

    void Fail(const std::string& reason) {
        if (ok_) {
            ok_ = false;
            why_ = what_ + " " + reason;
        }
    }
    // Adopts the failure of a nested record.
    void FailWith(const std::string& reason) {
        if (ok_) {
            ok_ = false;
            why_ = reason;
        }
    }

    bool Ok() const { return ok_; }
    const std::string& Why() const { return why_; }

private:
    const nlohmann::json& object_;
    std::string what_;
    bool ok_ = true;
    std::string why_;
};

} // namespace hearts
