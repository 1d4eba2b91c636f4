// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/taskbar.hpp"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tovalin {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window a window property names, or none.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4) {
    return XCB_WINDOW_NONE;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool X11Taskbar(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (!setup) return false;
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem) return false;
  const xcb_window_t root = screens.data->root;
  // A window manager that follows the desktop conventions names a window of
  // its own on the root, and that window names itself.
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_window_t wm = WindowProperty(c, root, check);
  if (wm == XCB_WINDOW_NONE || WindowProperty(c, wm, check) != wm) return false;

  // A panel: a window of the dock type on the screen, among the window
  // manager's clients or the root's children (a panel may be either;
  // openbox keeps an empty dock window of its own, never mapped). The
  // questions go out together and the answers are read after.
  const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t dock = Atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
  if (type == XCB_ATOM_NONE || dock == XCB_ATOM_NONE) return false;
  std::vector<xcb_window_t> windows;
  if (const Reply<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
      tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
  }
  constexpr std::uint32_t kMostClients = 4096;
  if (const Reply<xcb_get_property_reply_t> clients(
          xcb_get_property_reply(c,
                                 xcb_get_property(c, 0, root, Atom(c, "_NET_CLIENT_LIST"),
                                                  XCB_ATOM_WINDOW, 0, kMostClients),
                                 nullptr));
      clients && clients->type == XCB_ATOM_WINDOW) {
    const auto* list = static_cast<const xcb_window_t*>(xcb_get_property_value(clients.get()));
    windows.insert(windows.end(), list, list + xcb_get_property_value_length(clients.get()) / 4);
  }
  struct Asked {
    xcb_get_property_cookie_t type;
    xcb_get_window_attributes_cookie_t attributes;
  };
  std::vector<Asked> asked;
  asked.reserve(windows.size());
  for (const xcb_window_t window : windows) {
    asked.push_back({xcb_get_property(c, 0, window, type, XCB_ATOM_ATOM, 0, 16),
                     xcb_get_window_attributes(c, window)});
  }
  bool found = false;
  for (const Asked& a : asked) {
    const Reply<xcb_get_property_reply_t> types(xcb_get_property_reply(c, a.type, nullptr));
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, a.attributes, nullptr));
    if (found || !types || types->type != XCB_ATOM_ATOM || !attributes ||
        attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
      continue;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get()));
    const int n = xcb_get_property_value_length(types.get()) / 4;
    for (int i = 0; i < n; ++i) found = found || atoms[i] == dock;
  }
  return found;
}

bool DesktopIs(const QByteArray& desktops, std::initializer_list<const char*> names) {
  for (const QByteArray& desktop : desktops.split(':')) {
    for (const char* name : names) {
      if (desktop.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool TaskbarAvailable() {
  const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
  // GNOME Shell lists no windows in a task bar; a minimised window is found
  // only in its overview.
  if (DesktopIs(desktops, {"GNOME"})) return false;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && X11Taskbar(x11->connection());
  }
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return DesktopIs(desktops, {"KDE", "XFCE", "LXQt", "LXDE", "MATE", "X-Cinnamon", "Budgie",
                                "Deepin", "UKUI", "Pantheon", "Unity"});
  }
  return false;
}

}  // namespace tovalin
