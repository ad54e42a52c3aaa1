// Asks an X window manager for the frame of a window before the window maps.
#include "shell/window/frame_extents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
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

// A copy of the window's properties that a window manager frames a window by, on a window of the
// test's own: a window manager may answer the question by framing the window asked about for a
// moment (openbox does), and moves it as it does; the window itself is left alone.
void copyProperty(xcb_connection_t* c, xcb_window_t from, xcb_window_t to, xcb_atom_t property) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, from, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE) return;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, to, property, reply->type, reply->format,
        std::uint32_t(xcb_get_property_value_length(reply.get()) * 8 / reply->format),
        xcb_get_property_value(reply.get()));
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
    const Owned<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!size) return std::nullopt;
    // The question is asked of a stand-in: an unmapped window of the same size with the
    // window's own properties that say how it is framed.
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, tree->root, 0, 0, size->width, size->height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    for (const char* name : {"_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS",
                             "WM_TRANSIENT_FOR", "_NET_WM_STATE"})
        copyProperty(c, id, probe, atom(c, name));
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe;
    ask.type = question;
    xcb_send_event(c, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    // A test stands in for a window manager that answers late, or a desktop too busy to let it
    // answer in time, by a shorter bound (TESSALOOP_FRAME_ANSWER_MS=0: no wait at all).
    if (const char* bound = std::getenv("TESSALOOP_FRAME_ANSWER_MS"); bound && *bound)
        boundMs = std::atoi(bound);
    QElapsedTimer waited;
    waited.start();
    std::optional<QMargins> answer;
    while (!answer && waited.elapsed() < boundMs) {
        const std::vector<std::uint32_t> frame = values(c, probe, extents, XCB_ATOM_CARDINAL);
        // left, right, top, bottom.
        if (frame.size() == 4)
            answer = QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answer;
#else
    Q_UNUSED(window);
    Q_UNUSED(boundMs);
    return std::nullopt;
#endif
}

std::optional<QMargins> givenFrame(QWindow* window) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const std::vector<std::uint32_t> frame =
        values(c, xcb_window_t(window->winId()), atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // left, right, top, bottom.
    if (frame.size() != 4) return std::nullopt;
    return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

std::optional<QPoint> moveOntoWorkArea(QWindow* window) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const Owned<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!size) return std::nullopt;
    const Owned<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, size->root, 0, 0),
                                        nullptr),
        &std::free);
    const Owned<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, size->root), nullptr), &std::free);
    if (!at || !root) return std::nullopt;
    QRect frame(at->dst_x, at->dst_y, size->width, size->height);
    const std::vector<std::uint32_t> extents =
        values(c, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    QRect area(0, 0, root->width, root->height);
    const std::vector<std::uint32_t> work =
        values(c, size->root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    if (work.size() >= 4) area = QRect(int(work[0]), int(work[1]), int(work[2]), int(work[3]));
    auto along = [](int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow || high - low > areaHigh - areaLow) return areaLow - low;
        return std::min(0, areaHigh - high);
    };
    return QPoint(along(frame.left(), frame.right(), area.left(), area.right()),
                  along(frame.top(), frame.bottom(), area.top(), area.bottom()));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

QMargins logicalFrame(const QMargins& device, qreal ratio, bool roundUp) {
    auto side = [&](int px) { return roundUp ? int(std::ceil(px / ratio)) : qRound(px / ratio); };
    return QMargins(side(device.left()), side(device.top()), side(device.right()),
                    side(device.bottom()));
}

}  // namespace tessaloop::shell
