/*
 * Answers the platform choice's questions by trying the real thing: connecting to the X server,
 * connecting to the Wayland socket and looking for plugin files on disk. The first X connection
 * that succeeds is kept in a variable shared with ReleaseProbeConnection, which is to be called
 * once Qt is connected. The last two functions pack the checks and the environment variables into
 * the structs ChoosePlatform takes.
 */
#include "SystemProbe.hpp"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace zelmo {
namespace {

// Counted for each resolved address, so a host with two silent addresses can take a full second.
constexpr int kConnectTimeoutMs = 500;

// Whether a TCP connection to host:port is accepted within the timeout.
bool TcpAccepts(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool accepted = false;
  for (addrinfo* a = found; a && !accepted; a = a->ai_next) {
    const int fd =
        ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      accepted = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof(error);
      // A socket polls as writable after a refused connection too; SO_ERROR tells the two apart.
      accepted = ::poll(&p, 1, kConnectTimeoutMs) == 1 &&
                 ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return accepted;
}

// The probe's X connection, kept open until Qt has connected: on some servers
// a connection made just after another one closed is refused now and then.
xcb_connection_t* held = nullptr;

bool XAnswers(const std::string& display) {
  const auto address = ParseXDisplay(display);
  if (!address) return false;
  // Comes before xcb_connect, which has no timeout of its own and could hang on a silent host.
  if (!address->Local && !TcpAccepts(address->Host, address->Port)) return false;
  // The X handshake, authorisation included, as Qt will do it, and the screen
  // the display names, which Qt aborts without.
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  // The error check must stay first, as a failed connection has no setup to read. Screens count
  // from 0: ":0.1" on a server with one screen gives 1 < 1 and is refused.
  const bool ok = xcb_connection_has_error(connection) == 0 && screen >= 0 &&
                  screen < xcb_setup_roots_length(xcb_get_setup(connection));
  if (ok && !held) {
    held = connection;
    return true;
  }
  // Reached by failed connections as well, since xcb wants those disconnected too, and by a good
  // one when another is already held.
  xcb_disconnect(connection);
  return ok;
}

bool UnixSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  // Leaves room for the terminating zero, which the zeroed struct supplies; a longer path would be
  // cut and name another socket.
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting, unlike looking for the file, also tells a listening server from a socket file left
  // behind.
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

bool PluginInstalled(const std::string& name) {
  QStringList folders =
      qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  const QString file = QString::fromStdString(PluginFile(name));
  for (const QString& folder : folders)
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("platforms/") + file))) return true;
  return false;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void ReleaseProbeConnection() {
  if (held) xcb_disconnect(held);
  // Makes a second call harmless and lets a later probe hold a connection again.
  held = nullptr;
}

DisplayProbe SystemProbe() { return {XAnswers, UnixSocketAnswers, PluginInstalled}; }

DisplayEnvironment SystemEnvironment() {
  // Filled by position: all four are strings, so a changed field order would still compile and mix
  // them up.
  return {Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("XDG_RUNTIME_DIR")};
}

}  // namespace zelmo
