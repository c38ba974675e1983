// X11: the title the window manager shows is the window's _NET_WM_NAME (UTF-8), and WM_NAME for
// older window managers. Qt fills _NET_WM_NAME with the program's name when the title is empty.
#include "window_title.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

void clearNativeTitle(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || !window->testAttribute(Qt::WA_WState_Created))
        return; // another platform (offscreen, Wayland) or no native window yet
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto nativeWindow = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t netWmName = internAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8String = internAtom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, nativeWindow, netWmName, utf8String,
                            8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, nativeWindow, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}
