// Where a service listens: a Unix-domain socket in the user's runtime folder,
// named after the service. Service names compare without regard to case, as
// they do in DDE, so the socket's name is the service in lower case.
#pragma once

#include <string>

namespace dde {

// The folder for service sockets: $XDG_RUNTIME_DIR when it is an absolute path
// to a folder of this user that nobody else may enter; otherwise
// /tmp/nomra-dde-<uid>, made with mode 0700 when missing and used only when it
// is a real folder (not a link) of this user with that mode. Empty when
// neither will do.
std::string ServiceFolder();

// The socket path of a service; empty when the name is empty, longer than 64
// bytes, holds anything but letters, digits, '.', '_' and '-', or the path
// does not fit a socket address.
std::string ServicePath(const std::string& service);

}  // namespace dde
