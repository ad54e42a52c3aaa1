// Asks an X window manager for the frame of a window before the window maps.
#include "shell/window/frame_extents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace tessaloop::shell {
namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of this type, or nothing where it has none.
std::vector<std::uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                  xcb_atom_t type) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// Whether a window manager runs that takes the question: its check window names itself, and it
// lists the question among what it supports.
bool managerAnswers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t question) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> manager = values(c, root, check, XCB_ATOM_WINDOW);
    if (manager.size() != 1 || values(c, manager[0], check, XCB_ATOM_WINDOW) != manager)
        return false;
    for (std::uint32_t supported : values(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        if (supported == question) return true;
    return false;
}

}  // namespace

std::optional<QMargins> comingFrame(QWindow* window, int boundMs) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree) return std::nullopt;
    const xcb_atom_t question = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (question == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !managerAnswers(c, tree->root, question))
        return std::nullopt;
    // An answer left from an earlier showing is not taken for this one's.
    xcb_delete_property(c, id, extents);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = question;
    xcb_send_event(c, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const std::vector<std::uint32_t> frame = values(c, id, extents, XCB_ATOM_CARDINAL);
        // left, right, top, bottom.
        if (frame.size() == 4)
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        if (waited.elapsed() >= boundMs) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    Q_UNUSED(window);
    Q_UNUSED(boundMs);
    return std::nullopt;
#endif
}

QMargins logicalFrame(const QMargins& device, qreal ratio, bool roundUp) {
    auto side = [&](int px) { return roundUp ? int(std::ceil(px / ratio)) : qRound(px / ratio); };
    return QMargins(side(device.left()), side(device.top()), side(device.right()),
                    side(device.bottom()));
}

}  // namespace tessaloop::shell
