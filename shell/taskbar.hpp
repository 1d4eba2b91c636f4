// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

namespace tovalin {

// Whether the desktop shows a task bar where a minimised window can be found
// and brought back. On X11 the desktop says so itself: a window manager that
// announces itself (_NET_SUPPORTING_WM_CHECK) and a panel window
// (_NET_WM_WINDOW_TYPE_DOCK) on the screen. On Wayland nothing tells, so the
// desktops known to list windows in a panel count (KDE, Xfce, LXQt, ...);
// GNOME lists none. Where nothing says so, the answer is no: a window is
// better left in sight than lost.
bool TaskbarAvailable();

}  // namespace tovalin
