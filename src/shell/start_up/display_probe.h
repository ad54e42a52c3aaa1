// What the program sees of the displays it was asked for: sockets that answer, and what an X
// server says to a connection.
#pragma once

#include <string>
#include <vector>

#include "shell/start_up/start_up_diagnosis.h"

namespace tessaloop::shell {

// Whether something accepts a connection on this Unix socket; a leading '@' names an abstract
// one.
bool unixSocketListens(const std::string& path);

// Whether something accepts a TCP connection at host:port; a host that cannot be resolved has
// nothing listening.
bool tcpListens(const std::string& host, int port);

// Whether an X server listens at host:number[.screen], the name xcb has read already.
bool xServerListens(const std::string& display);

// What xcb makes of a connection to the display.
XAnswer xAnswer(const std::string& display, int& screen);

// The real surroundings, with what Qt said while it started.
class LookingAround : public Seen {
  public:
    explicit LookingAround(const std::vector<std::string>& qtSaid) : qtSaid_(qtSaid) {}
    const std::vector<std::string>& qtSaid() const override { return qtSaid_; }
    bool outOfDescriptors() const override;
    XAnswer xAnswer(const std::string& display, int& screen) const override;
    bool xServerListens(const std::string& display) const override {
        return shell::xServerListens(display);
    }
    bool unixSocketListens(const std::string& path) const override {
        return shell::unixSocketListens(path);
    }

  private:
    const std::vector<std::string>& qtSaid_;
};

}  // namespace tessaloop::shell
