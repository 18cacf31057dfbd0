#pragma once
// Desktop notifications through the session bus (org.freedesktop.Notifications, the service behind
// libnotify), without any library beyond libdbus.
//
// The bus is reached only when $DBUS_SESSION_BUS_ADDRESS names one (nothing is launched), over a
// private connection that never ends the process when the bus goes away. Without a bus or without a
// notification service Show() answers false and says why once in the debug log. A call waits at most
// a second for the service's answer.

#include <string>
#include <utility>

struct DBusConnection;

namespace engine {

class DbusNotifier {
public:
    explicit DbusNotifier(std::string appName) : appName_(std::move(appName)) {}
    ~DbusNotifier();
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    bool Show(const std::string& title, const std::string& text);

private:
    bool Connect();
    void Unavailable(const std::string& why);

    std::string appName_;
    DBusConnection* connection_ = nullptr;
    bool triedConnect_ = false;
    bool reported_ = false;
};

} // namespace engine
