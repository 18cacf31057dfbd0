/*
 * Shows desktop notifications by calling the session bus's notification service. Show connects on
 * first use, builds one Notify call and waits for the reply; false means it was not confirmed.
 * Failures to connect or get an answer go through Unavailable, which logs the first and is silent
 * afterwards.
 */
#include "engine/sdl/DbusNotifier.h"

#include "engine/Log.h"

#include <dbus/dbus.h>

#include <cstdlib>

namespace engine {

DbusNotifier::~DbusNotifier() {
    if (connection_) {
        // libdbus requires a private connection to be closed before its last reference is dropped.
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

void DbusNotifier::Unavailable(const std::string& why) {
    if (!reported_) {
        reported_ = true;
        Log::info("desktop notifications are not shown: " + why);
    }
}

bool DbusNotifier::Connect() {
    if (connection_) {
        return true;
    }
    // One attempt per notifier: after a failure, later calls return at once.
    if (triedConnect_) {
        return false;
    }
    triedConnect_ = true;
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Tested first, as libdbus may otherwise try to find or start a bus itself.
    if (!address || !*address) {
        Unavailable("no session bus");
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    connection_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!connection_) {
        Unavailable(std::string("the session bus cannot be reached (") +
                    (dbus_error_is_set(&error) ? error.message : "unknown error") + ")");
        dbus_error_free(&error);
        return false;
    }
    // By default libdbus ends the process when a connection from dbus_bus_get_private is lost.
    dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    return true;
}

bool DbusNotifier::Show(const std::string& title, const std::string& text) {
    if (!Connect()) {
        return false;
    }
    DBusMessage* call =
        dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
    if (!call) {
        return false;
    }
    const char* app = appName_.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* body = text.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = -1; // the service's default
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // Arguments must follow Notify's signature, susssasa{sv}i. Each append takes the address of
    // the value, hence the pointer variables, and the first failure skips the rest.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!ok) {
        dbus_message_unref(call);
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    // Blocks the caller for up to 1000 ms. An error reply also comes back as null, with error
    // filled in.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, 1000, &error);
    // Sending does not take over this reference, so it is dropped whatever the outcome.
    dbus_message_unref(call);
    if (!reply) {
        Unavailable(std::string("no notification service (") +
                    (dbus_error_is_set(&error) ? error.message : "no answer") + ")");
        dbus_error_free(&error);
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

} // namespace engine
