#!/usr/bin/python3
"""Stand-ins for the RemoteDesktop portal, recording every call they get.

  portal_mock.py backend LOG [TYPES]   the backend the real frontend
                               (xdg-desktop-portal) hands its work to:
                               org.freedesktop.impl.portal.RemoteDesktop and
                               ...impl.portal.Session, as a desktop's own
                               portal backend serves them
  portal_mock.py frontend LOG [TYPES]  a newer frontend itself
                               (org.freedesktop.portal.RemoteDesktop version 2,
                               with persist_mode and restore tokens)

TYPES: the device types offered (AvailableDeviceTypes), 3 unless given.
Each call is one line appended to LOG. Control, on org.fernwink.PortalMock
at /org/fernwink/PortalMock: SetStartResponse(u) (0 granted, 1 cancelled,
2 refused), CloseSessions() (the portal ends every session).
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BACKEND_NAME = "org.freedesktop.impl.portal.desktop.fwmock"
IMPL = "org.freedesktop.impl.portal."
PORTAL = "org.freedesktop.portal."
DESKTOP_PATH = "/org/freedesktop/portal/desktop"
CONTROL = "org.fernwink.PortalMock"
KEYBOARD, POINTER = 1, 2

mode, log_path = sys.argv[1], sys.argv[2]
offered = int(sys.argv[3]) if len(sys.argv) > 3 else KEYBOARD | POINTER
state = {"start_response": 0, "sessions": {}, "tokens": 0}


def record(*words):
    with open(log_path, "a") as log:
        log.write(" ".join(str(w) for w in words) + "\n")


def options_text(options):
    return " ".join("%s=%s" % (k, options[k]) for k in sorted(options) if "token" not in k or k == "restore_token")


def session_class(interface):
    """A session object; Close lets it go, as the portal does."""

    class Session(dbus.service.Object):
        def __init__(self, bus, path):
            super().__init__(bus, path)
            self.path = path
            self.interface = interface
            state["sessions"][path] = self

        def close(self):
            state["sessions"].pop(self.path, None)
            self.remove_from_connection()

        @dbus.service.method(interface, in_signature="", out_signature="")
        def Close(self):
            record("Close")
            self.close()

    return Session


ImplSession = session_class(IMPL + "Session")
PortalSession = session_class(PORTAL + "Session")


def closed_signal(session):
    """Closed on the session's own interface; dbus-python names a member by
    its Python name, so the message is made by hand."""
    message = dbus.lowlevel.SignalMessage(session.path, session.interface, "Closed")
    session.connection.send_message(message)


class Control(dbus.service.Object):
    @dbus.service.method(CONTROL, in_signature="u", out_signature="")
    def SetStartResponse(self, response):
        state["start_response"] = int(response)

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def CloseSessions(self):
        for session in list(state["sessions"].values()):
            closed_signal(session)
            session.close()


def notify_methods(interface, take_session):
    """The Notify* methods, the same on the backend and on the frontend."""

    class Notify(dbus.service.Object):
        @dbus.service.method(interface, in_signature="oa{sv}iu", out_signature="")
        def NotifyKeyboardKeycode(self, session, options, keycode, key_state):
            take_session(session)
            record("NotifyKeyboardKeycode", int(keycode), int(key_state))

        @dbus.service.method(interface, in_signature="oa{sv}dd", out_signature="")
        def NotifyPointerMotion(self, session, options, dx, dy):
            take_session(session)
            record("NotifyPointerMotion", repr(float(dx)), repr(float(dy)))

        @dbus.service.method(interface, in_signature="oa{sv}iu", out_signature="")
        def NotifyPointerButton(self, session, options, button, button_state):
            take_session(session)
            record("NotifyPointerButton", int(button), int(button_state))

        @dbus.service.method(interface, in_signature="oa{sv}ui", out_signature="")
        def NotifyPointerAxisDiscrete(self, session, options, axis, steps):
            take_session(session)
            record("NotifyPointerAxisDiscrete", int(axis), int(steps))

    return Notify


def known_session(session):
    if str(session) not in state["sessions"]:
        raise dbus.exceptions.DBusException("no such session " + str(session),
                                            name="org.freedesktop.portal.Error.NotFound")


def properties(interface, values):
    class Properties(dbus.service.Object):
        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
        def Get(self, iface, name):
            if iface != interface or name not in values:
                raise dbus.exceptions.DBusException("no property " + name,
                                                    name="org.freedesktop.DBus.Error.InvalidArgs")
            return values[name]

        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
        def GetAll(self, iface):
            return dbus.Dictionary(values if iface == interface else {}, signature="sv")

    return Properties


# The backend, behind the real frontend.

BackendBase = type("BackendBase", (notify_methods(IMPL + "RemoteDesktop", known_session),
                                   properties(IMPL + "RemoteDesktop",
                                              {"AvailableDeviceTypes": dbus.UInt32(offered),
                                               "version": dbus.UInt32(1)})), {})


class Backend(BackendBase):
    @dbus.service.method(IMPL + "RemoteDesktop", in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        record("CreateSession")
        ImplSession(self.connection, str(session_handle))
        return dbus.UInt32(0), dbus.Dictionary({}, signature="sv")

    @dbus.service.method(IMPL + "RemoteDesktop", in_signature="oosa{sv}", out_signature="ua{sv}")
    def SelectDevices(self, handle, session_handle, app_id, options):
        record("SelectDevices", options_text(options))
        return dbus.UInt32(0), dbus.Dictionary({}, signature="sv")

    @dbus.service.method(IMPL + "RemoteDesktop", in_signature="oossa{sv}", out_signature="ua{sv}")
    def Start(self, handle, session_handle, app_id, parent_window, options):
        record("Start", state["start_response"])
        if state["start_response"] != 0:
            return dbus.UInt32(state["start_response"]), dbus.Dictionary({}, signature="sv")
        return dbus.UInt32(0), dbus.Dictionary({"devices": dbus.UInt32(KEYBOARD | POINTER)}, signature="sv")


# A newer frontend, in the portal's place.

def request_path(sender, token):
    return "%s/request/%s/%s" % (DESKTOP_PATH, sender[1:].replace(".", "_"), token)


def session_path(sender, token):
    return "%s/session/%s/%s" % (DESKTOP_PATH, sender[1:].replace(".", "_"), token)


def respond(bus, path, response, results):
    def emit():
        message = dbus.lowlevel.SignalMessage(path, PORTAL + "Request", "Response")
        message.append(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"), signature="ua{sv}")
        bus.send_message(message)
        return False
    GLib.timeout_add(20, emit)


FrontendBase = type("FrontendBase", (notify_methods(PORTAL + "RemoteDesktop", known_session),
                                     properties(PORTAL + "RemoteDesktop",
                                                {"AvailableDeviceTypes": dbus.UInt32(offered),
                                                 "version": dbus.UInt32(2)})), {})


class Frontend(FrontendBase):
    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        record("CreateSession")
        path = session_path(sender, options["session_handle_token"])
        PortalSession(self.connection, path)
        request = request_path(sender, options["handle_token"])
        respond(self.connection, request, 0, {"session_handle": dbus.String(path)})
        return dbus.ObjectPath(request)

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        known_session(session)
        record("SelectDevices", options_text(options))
        request = request_path(sender, options["handle_token"])
        respond(self.connection, request, 0, {})
        return dbus.ObjectPath(request)

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent_window, options, sender):
        known_session(session)
        record("Start", state["start_response"])
        request = request_path(sender, options["handle_token"])
        if state["start_response"] != 0:
            respond(self.connection, request, state["start_response"], {})
        else:
            state["tokens"] += 1
            respond(self.connection, request, 0, {"devices": dbus.UInt32(KEYBOARD | POINTER),
                                                 "restore_token": dbus.String("token-%d" % state["tokens"])})
        return dbus.ObjectPath(request)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if mode == "backend":
        Backend(bus, DESKTOP_PATH)
        name = dbus.service.BusName(BACKEND_NAME, bus)
    else:
        Frontend(bus, DESKTOP_PATH)
        name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    Control(bus, "/org/fernwink/PortalMock")
    control = dbus.service.BusName(CONTROL, bus)
    GLib.MainLoop().run()


main()
