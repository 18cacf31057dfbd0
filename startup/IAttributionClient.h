#pragma once
// What the game needs of an install-attribution client. The client is started with the game's
// developer key and app id and later calls its listener with the conversion data (JSON text) or an
// error, on the main thread. LocalAttributionClient reads the data from a file.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hearts {

// Conversion data: string keys to values, each value kept as its text.
using ConversionData = std::map<std::string, std::string, std::less<>>;

class IAttributionListener {
public:
    virtual ~IAttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    // Starts the client; the listener is called back (now or in a later Poll) on the main thread.
    // `listener` must outlive the client's use of it (Stop).
    virtual void Start(const std::string& devKey, const std::string& appId,
                       IAttributionListener& listener) = 0;
    virtual void Stop() = 0;
    // The client's log line: "[tag] text".
    virtual void Log(std::string_view tag, std::string_view text) = 0;
    // The client's JSON helper: an object's members as text; nothing when `json` is no object.
    virtual std::optional<ConversionData> ConvertJson(std::string_view json) = 0;
    virtual void Poll() {}
    // Whether a Poll now would deliver anything (asked between frames; a client whose answers come
    // from elsewhere, another thread or the network, says true while it waits for one).
    virtual bool HasPendingCallbacks() const { return false; }
};

} // namespace hearts
