// The GL drivers a running process has mapped, as its /proc/PID/maps lists them: GL vendor
// libraries (Mesa's, NVIDIA's: libGLX_*, libEGL_*), DRI and gallium drivers, LLVM, which Mesa's
// software rasterizer brings, and Qt's plugins that join GL to a platform (xcb's GL integrations,
// the Wayland client's buffer integrations). Not the dispatch libraries (libGL, libGLX, libEGL,
// libOpenGL, libGLdispatch): Qt's GUI library links them, and they hold no driver until one of
// them loads a vendor's.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace tessaloop {

// The files a process has mapped ("self": this one), each once, in order.
inline QStringList mappedFiles(const QString& pid) {
    QFile maps("/proc/" + pid + "/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {"(unreadable: " + maps.fileName() + ")"};
    QSet<QString> found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0) found.insert(QString::fromLocal8Bit(line.mid(path)));
    }
    QStringList files(found.begin(), found.end());
    std::sort(files.begin(), files.end());
    return files;
}

// The GL drivers among them, as above.
inline QStringList mappedGraphicsDrivers(qint64 pid) {
    static const QRegularExpression driver(
        R"(/(lib(GLX|EGL)_[^/]+\.so[^/]*|[^/]+_dri\.so|libgallium[^/]*\.so|libLLVM[^/]*\.so[^/]*)$|)"
        R"(/(xcbglintegrations|wayland-graphics-integration-client)/[^/]+$|^\(unreadable)");
    return mappedFiles(QString::number(pid)).filter(driver);
}

// Whether a GL vendor library is installed: beside the GLX dispatch library that this process,
// linked with Qt's GUI library, has mapped, where the dispatch library looks for its vendors.
inline bool glVendorInstalled(const QString& name) {
    for (const QString& file : mappedFiles("self").filter(QRegularExpression("/libGLX\\.so[^/]*$")))
        return QFile::exists(file.left(file.lastIndexOf('/') + 1) + name);
    return false;
}

}  // namespace tessaloop
