// The FTP client: control connection, active-mode data connections, listing,
// download, and the same calls through an HTTP proxy when one applies.
#include "ftp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace ftp {

enum class Kind { session, connection, find, file };

struct Handle {
  Kind kind = Kind::session;
  Handle* parent = nullptr;
  std::vector<Handle*> children;
  // session
  std::uint32_t connecttimeout = 15000, receivetimeout = 30000;
  // connection (direct: control socket to the server; proxied: the proxy's address)
  int ctl = -1;
  sockaddr_storage peer{};
  socklen_t peerlen = 0;
  std::string inbuf;       // control bytes read but not yet used
  std::string lastreply;   // the last line of the last reply
  bool busy = false;       // a data transfer is open on the connection
  bool broken = false;     // the control connection can no longer be trusted
  std::string host;        // the FTP server's name as given
  std::string proxyhost, proxyport;
  // find
  std::vector<FindData> entries;
  std::size_t next = 0;
  // file
  int data = -1;
  bool eof = false;
  bool awaitfinal = false; // the data has ended; the server's final reply is still owed
  bool haslength = false;  // proxied: the body's length is known
  std::uint64_t length = 0, received = 0;
  std::string pending;     // proxied: body bytes that came with the headers
};

namespace {

constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::size_t MAXLINE = 4096;          // longer reply lines are cut
constexpr std::size_t MAXREPLY = 64 * 1024;    // a reply or header larger than this is refused
constexpr std::size_t MAXLISTING = 1 << 20;    // a listing larger than this is refused

thread_local std::uint32_t lasterr = 0;

std::vector<Handle*> live;

bool fail(std::uint32_t code) {
  lasterr = code;
  return false;
}
Handle* failh(std::uint32_t code) {
  lasterr = code;
  return nullptr;
}

bool valid(Handle* h, Kind kind) {
  if (h == nullptr || std::find(live.begin(), live.end(), h) == live.end()) return fail(ERROR_INVALID_HANDLE);
  if (h->kind != kind) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  return true;
}

Handle* adopt(Handle* parent, Kind kind) {
  Handle* h = new Handle;
  h->kind = kind;
  h->parent = parent;
  if (parent) parent->children.push_back(h);
  live.push_back(h);
  return h;
}

Handle* sessionof(Handle* h) {
  while (h->parent) h = h->parent;
  return h;
}

std::int64_t nowms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits until fd is ready for `events` or the deadline passes. False with
// ERROR_INTERNET_TIMEOUT on time-out.
bool waitfor(int fd, short events, std::int64_t deadline) {
  for (;;) {
    std::int64_t left = deadline - nowms();
    if (left < 0) left = 0;
    pollfd p{fd, events, 0};
    int r = poll(&p, 1, int(std::min<std::int64_t>(left, 1 << 30)));
    if (r > 0) return true;
    if (r == 0) return fail(ERROR_INTERNET_TIMEOUT);
    if (errno != EINTR) return fail(ERROR_INTERNET_INTERNAL_ERROR);
  }
}

void closefd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool sendall(int fd, std::string_view text, std::int64_t deadline) {
  while (!text.empty()) {
    if (!waitfor(fd, POLLOUT, deadline)) return false;
    ssize_t n = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return fail(ERROR_INTERNET_CONNECTION_RESET);
    }
    text.remove_prefix(std::size_t(n));
  }
  return true;
}

// Reads more bytes into buf. False at end of stream (ERROR_INTERNET_CONNECTION_ABORTED),
// on error or time-out.
bool readmore(int fd, std::string& buf, std::int64_t deadline) {
  char chunk[4096];
  for (;;) {
    if (!waitfor(fd, POLLIN, deadline)) return false;
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      buf.append(chunk, std::size_t(n));
      return true;
    }
    if (n == 0) return fail(ERROR_INTERNET_CONNECTION_ABORTED);
    if (errno != EINTR && errno != EAGAIN) return fail(ERROR_INTERNET_CONNECTION_RESET);
  }
}

// One line from the control connection, without its end of line. Overlong
// lines are cut at MAXLINE; `budget` limits the bytes one reply may take.
bool readline(Handle* c, std::string* line, std::size_t* budget, std::int64_t deadline) {
  for (;;) {
    std::size_t nl = c->inbuf.find('\n');
    if (nl != std::string::npos) {
      if (nl + 1 > *budget) return fail(ERROR_INTERNET_EXTENDED_ERROR);
      *budget -= nl + 1;
      line->assign(c->inbuf, 0, std::min(nl, MAXLINE));
      c->inbuf.erase(0, nl + 1);
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    if (c->inbuf.size() > *budget) return fail(ERROR_INTERNET_EXTENDED_ERROR);
    if (!readmore(c->ctl, c->inbuf, deadline)) return false;
  }
}

bool isreplystart(const std::string& line) {
  return line.size() >= 3 && std::isdigit((unsigned char)line[0]) && std::isdigit((unsigned char)line[1]) &&
         std::isdigit((unsigned char)line[2]);
}

// A whole reply (one line, or "ddd-" ... "ddd "). Returns the code, 0 on failure.
int readreply(Handle* c, std::int64_t deadline) {
  std::size_t budget = MAXREPLY;
  std::string line;
  do {
    if (!readline(c, &line, &budget, deadline)) return 0;
  } while (!isreplystart(line));
  int code = std::atoi(line.substr(0, 3).c_str());
  if (line.size() > 3 && line[3] == '-') {
    std::string end = line.substr(0, 3) + " ";
    do {
      if (!readline(c, &line, &budget, deadline)) return 0;
    } while (line.compare(0, 4, end) != 0 && line != end.substr(0, 3));
  }
  c->lastreply = line;
  return code;
}

std::int64_t receivedeadline(Handle* h) { return nowms() + sessionof(h)->receivetimeout; }

// Sends one command and reads its reply, skipping preliminary 1xx replies only
// when `skipprelim`. 0 on failure (lasterror set).
int command(Handle* c, const std::string& text, bool skipprelim = true) {
  if (c->broken) return (void)fail(ERROR_INTERNET_CONNECTION_ABORTED), 0;
  if (!sendall(c->ctl, text + "\r\n", receivedeadline(c))) {
    c->broken = true;
    return 0;
  }
  int code;
  do {
    code = readreply(c, receivedeadline(c));
    if (code == 0) {
      c->broken = true;
      return 0;
    }
  } while (skipprelim && code < 200);
  return code;
}

bool safeargument(const char* text) {
  return text != nullptr && *text != '\0' && std::strpbrk(text, "\r\n") == nullptr;
}

// Connects a stream socket to host:port within the connect time-out.
int dial(Handle* session, const char* host, const char* port, sockaddr_storage* peer, socklen_t* peerlen) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host, port, &hints, &list) != 0 || list == nullptr) return (void)fail(ERROR_INTERNET_NAME_NOT_RESOLVED), -1;
  std::int64_t deadline = nowms() + session->connecttimeout;
  std::uint32_t why = ERROR_INTERNET_CANNOT_CONNECT;
  int fd = -1;
  for (addrinfo* a = list; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      closefd(fd);
      continue;
    }
    int err = 0;
    socklen_t len = sizeof err;
    if (!waitfor(fd, POLLOUT, deadline)) {
      why = lasterr == ERROR_INTERNET_TIMEOUT ? ERROR_INTERNET_TIMEOUT : why;
      closefd(fd);
      continue;
    }
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      closefd(fd);
      continue;
    }
    std::memcpy(peer, a->ai_addr, a->ai_addrlen);
    *peerlen = a->ai_addrlen;
  }
  freeaddrinfo(list);
  if (fd < 0) fail(why);
  return fd;
}

bool sameaddress(const sockaddr_storage& a, const sockaddr_storage& b) {
  if (a.ss_family != b.ss_family) return false;
  if (a.ss_family == AF_INET)
    return reinterpret_cast<const sockaddr_in&>(a).sin_addr.s_addr ==
           reinterpret_cast<const sockaddr_in&>(b).sin_addr.s_addr;
  if (a.ss_family == AF_INET6)
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr,
                       &reinterpret_cast<const sockaddr_in6&>(b).sin6_addr, 16) == 0;
  return false;
}

// Active mode: listen beside the control connection's local address, tell the
// server (PORT or EPRT), send `cmd`, and accept the server's data connection,
// refusing any connection from another address than the control peer.
int opendata(Handle* c, const std::string& cmd, std::uint32_t notfound) {
  if (c->busy) return (void)fail(ERROR_FTP_TRANSFER_IN_PROGRESS), -1;
  sockaddr_storage local{};
  socklen_t len = sizeof local;
  if (getsockname(c->ctl, reinterpret_cast<sockaddr*>(&local), &len) != 0) return (void)fail(ERROR_INTERNET_INTERNAL_ERROR), -1;
  if (local.ss_family == AF_INET) reinterpret_cast<sockaddr_in&>(local).sin_port = 0;
  else reinterpret_cast<sockaddr_in6&>(local).sin6_port = 0;
  int lfd = socket(local.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (lfd < 0 || bind(lfd, reinterpret_cast<sockaddr*>(&local), len) != 0 || listen(lfd, 4) != 0 ||
      getsockname(lfd, reinterpret_cast<sockaddr*>(&local), &len) != 0) {
    closefd(lfd);
    return (void)fail(ERROR_INTERNET_INTERNAL_ERROR), -1;
  }
  char addr[INET6_ADDRSTRLEN] = "";
  char port[64];
  if (local.ss_family == AF_INET) {
    auto& in = reinterpret_cast<sockaddr_in&>(local);
    std::uint32_t a = ntohl(in.sin_addr.s_addr);
    unsigned p = ntohs(in.sin_port);
    std::snprintf(port, sizeof port, "PORT %u,%u,%u,%u,%u,%u", a >> 24, (a >> 16) & 255, (a >> 8) & 255, a & 255,
                  p >> 8, p & 255);
  } else {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(local);
    inet_ntop(AF_INET6, &in6.sin6_addr, addr, sizeof addr);
    std::snprintf(port, sizeof port, "EPRT |2|%s|%u|", addr, unsigned(ntohs(in6.sin6_port)));
  }
  int code = command(c, port);
  if (code / 100 != 2) {
    closefd(lfd);
    return (void)fail(code == 0 ? lasterr : ERROR_INTERNET_EXTENDED_ERROR), -1;
  }
  code = command(c, cmd, false);
  if (code / 100 != 1) {
    closefd(lfd);
    if (code == 0) return -1;
    return (void)fail(code / 100 == 5 || code == 450 ? notfound : ERROR_INTERNET_EXTENDED_ERROR), -1;
  }
  c->busy = true;
  std::int64_t deadline = receivedeadline(c);
  for (;;) {
    pollfd p[2] = {{lfd, POLLIN, 0}, {c->ctl, POLLIN, 0}};
    std::int64_t left = std::max<std::int64_t>(0, deadline - nowms());
    int r = poll(p, 2, int(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      closefd(lfd);
      c->broken = true;
      return (void)fail(r == 0 ? ERROR_INTERNET_TIMEOUT : ERROR_INTERNET_INTERNAL_ERROR), -1;
    }
    if (p[0].revents & POLLIN) {
      sockaddr_storage from{};
      socklen_t fromlen = sizeof from;
      int dfd = accept4(lfd, reinterpret_cast<sockaddr*>(&from), &fromlen, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (dfd < 0) continue;
      if (!sameaddress(from, c->peer)) {
        closefd(dfd);  // not our server: never read a byte from it
        continue;
      }
      closefd(lfd);
      return dfd;
    }
    if (p[1].revents) {
      // The server gave up on the data connection (425 and the like).
      closefd(lfd);
      c->broken = true;
      return (void)fail(ERROR_INTERNET_EXTENDED_ERROR), -1;
    }
  }
}

// Whether a whole reply waits on the control connection, reading only what
// has already arrived. True also when the connection ended or failed, or the
// reply outgrew its limit: reading it then reports why without waiting.
bool replyready(Handle* c) {
  char chunk[4096];
  for (;;) {
    ssize_t n = recv(c->ctl, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      c->inbuf.append(chunk, std::size_t(n));
      if (c->inbuf.size() > MAXREPLY) return true;
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return true;
    if (errno != EINTR) break;
  }
  std::string code;
  for (std::size_t at = 0, nl; (nl = c->inbuf.find('\n', at)) != std::string::npos; at = nl + 1) {
    std::string line = c->inbuf.substr(at, nl - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (code.empty()) {
      if (!isreplystart(line)) continue;
      if (line.size() <= 3 || line[3] != '-') return true;
      code = line.substr(0, 3);
    } else if (line.compare(0, 4, code + " ") == 0 || line == code) {
      return true;
    }
  }
  return false;
}

// The reply that ends a transfer (226 or 250); false otherwise.
bool finishtransfer(Handle* c) {
  c->busy = false;
  int code = readreply(c, receivedeadline(c));
  if (code == 0) {
    c->broken = true;
    return false;
  }
  if (code / 100 != 2) return fail(ERROR_FTP_DROPPED);
  return true;
}

std::string lastcomponent(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Runs one LIST and keeps the entries named `want`. False when the connection
// failed; a LIST the server refuses just finds nothing.
bool listmatching(Handle* c, const std::string& cmd, const std::string& want, std::vector<FindData>* entries) {
  int dfd = opendata(c, cmd, ERROR_NO_MORE_FILES);
  if (dfd < 0) return lasterr == ERROR_NO_MORE_FILES && !c->broken;
  std::string listing;
  bool ok = true;
  while (ok) {
    if (!readmore(dfd, listing, receivedeadline(c))) ok = lasterr == ERROR_INTERNET_CONNECTION_ABORTED;
    else if (listing.size() > MAXLISTING) ok = fail(ERROR_INTERNET_EXTENDED_ERROR);
    else continue;
    break;
  }
  closefd(dfd);
  if (!ok) {
    c->busy = false;
    c->broken = true;
    return false;
  }
  if (!finishtransfer(c)) return false;
  std::size_t at = 0;
  while (at < listing.size()) {
    std::size_t nl = listing.find('\n', at);
    if (nl == std::string::npos) nl = listing.size();
    FindData entry;
    if (parselistline(std::string_view(listing).substr(at, nl - at), &entry) && lastcomponent(entry.name) == want)
      entries->push_back(entry);
    at = nl + 1;
  }
  return true;
}

// ---- the same calls through an HTTP proxy (GET ftp://host/path) ----

std::string urlfor(const Handle* c, const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string url = "ftp://";
  bool v6 = c->host.find(':') != std::string::npos;
  url += v6 ? "[" + c->host + "]" : c->host;
  if (*path != '/') url += '/';
  for (const char* p = path; *p; ++p) {
    unsigned char ch = static_cast<unsigned char>(*p);
    if (std::isalnum(ch) || std::strchr("/-._~", ch)) url += char(ch);
    else {
      url += '%';
      url += hex[ch >> 4];
      url += hex[ch & 15];
    }
  }
  return url;
}

bool proxyresponse(int fd, std::int64_t deadline, std::uint64_t* length, std::string* body);
bool login(Handle* c);

// Sends a request for `path` to the proxy and reads the response head. On
// success returns the socket and fills the body's length and its first bytes.
int proxyrequest(Handle* c, const char* method, const char* path, std::uint64_t* length, std::string* body) {
  Handle* session = sessionof(c);
  sockaddr_storage peer{};
  socklen_t peerlen = 0;
  int fd = dial(session, c->proxyhost.c_str(), c->proxyport.c_str(), &peer, &peerlen);
  if (fd < 0) return -1;
  std::string req = std::string(method) + " " + urlfor(c, path) + " HTTP/1.0\r\nHost: " + c->host +
                    "\r\nConnection: close\r\n\r\n";
  std::int64_t deadline = receivedeadline(c);
  if (!sendall(fd, req, deadline)) {
    closefd(fd);
    return -1;
  }
  if (!proxyresponse(fd, deadline, length, body)) {
    closefd(fd);
    return -1;
  }
  return fd;
}

// Reads and checks the proxy's response head: a 200 with a body of known
// length, whose first bytes are kept. False (lasterror set) otherwise.
bool proxyresponse(int fd, std::int64_t deadline, std::uint64_t* length, std::string* body) {
  std::string head;
  std::size_t end;
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    if (head.size() > MAXREPLY || !readmore(fd, head, deadline))
      return fail(head.size() > MAXREPLY ? ERROR_INTERNET_EXTENDED_ERROR : lasterr);
  }
  body->assign(head, end + 4);
  head.resize(end + 2);
  int status = 0;
  if (head.compare(0, 5, "HTTP/") != 0 || head.find(' ') == std::string::npos ||
      (status = std::atoi(head.c_str() + head.find(' ') + 1)) == 0)
    return fail(ERROR_INTERNET_EXTENDED_ERROR);
  bool known = false;
  for (std::size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();
       at = head.find("\r\n", at + 2)) {
    std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
    if (strncasecmp(line.c_str(), "content-length:", 15) == 0) {
      char* stop = nullptr;
      unsigned long long v = std::strtoull(line.c_str() + 15, &stop, 10);
      known = stop != line.c_str() + 15;
      *length = v;
    } else if (strncasecmp(line.c_str(), "transfer-encoding:", 18) == 0) {
      known = false;  // a body we would have to decode: refuse it
      break;
    }
  }
  if (status != 200 || !known)
    return fail(status == 404 || status == 200 ? ERROR_NO_MORE_FILES : ERROR_INTERNET_EXTENDED_ERROR);
  return true;
}

Handle* proxyconnect(Handle* session, const char* server, const std::string& proxy) {
  std::string rest = proxy;
  std::size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    if (strncasecmp(rest.c_str(), "http", scheme) != 0 || scheme != 4) return failh(ERROR_INTERNET_INVALID_PROXY_REQUEST);
    rest.erase(0, scheme + 3);
  }
  rest = rest.substr(0, rest.find('/'));
  if (rest.find('@') != std::string::npos) rest.erase(0, rest.rfind('@') + 1);  // no proxy log-in
  std::string host = rest, port = "1080";
  if (!rest.empty() && rest[0] == '[') {
    std::size_t close = rest.find(']');
    if (close == std::string::npos) return failh(ERROR_INTERNET_INVALID_PROXY_REQUEST);
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else if (rest.find(':') != std::string::npos) {
    host = rest.substr(0, rest.find(':'));
    port = rest.substr(rest.find(':') + 1);
  }
  if (host.empty()) return failh(ERROR_INTERNET_INVALID_PROXY_REQUEST);
  // Make sure the proxy answers now, as a direct connection would.
  sockaddr_storage peer{};
  socklen_t peerlen = 0;
  int fd = dial(session, host.c_str(), port.c_str(), &peer, &peerlen);
  if (fd < 0) return nullptr;
  close(fd);
  Handle* c = adopt(session, Kind::connection);
  c->host = server;
  c->proxyhost = host;
  c->proxyport = port;
  return c;
}

bool proxied(const Handle* c) { return !c->proxyhost.empty(); }

void closeone(Handle* h) {
  for (Handle* child : std::vector<Handle*>(h->children)) closeone(child);
  if (h->kind == Kind::file) {
    Handle* c = h->parent;
    if (!proxied(c) && !h->eof && (h->data >= 0 || h->awaitfinal)) c->broken = true;  // its reply is still owed
    c->busy = false;
    closefd(h->data);
  }
  if (h->kind == Kind::connection && h->ctl >= 0) {
    if (!h->broken) send(h->ctl, "QUIT\r\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
    closefd(h->ctl);
  }
  if (h->parent) {
    auto& sib = h->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
  }
  live.erase(std::remove(live.begin(), live.end(), h), live.end());
  delete h;
}

}  // namespace

std::uint32_t lasterror() { return lasterr; }

Handle* internetopen(const char* agent) {
  (void)agent;  // the agent name only labels the session
  return adopt(nullptr, Kind::session);
}

bool internetsetoption(Handle* session, Option option, std::uint32_t value) {
  if (!valid(session, Kind::session)) return false;
  if (option == OPTION_CONNECT_TIMEOUT) session->connecttimeout = value;
  else if (option == OPTION_RECEIVE_TIMEOUT) session->receivetimeout = value;
  else return fail(ERROR_INVALID_PARAMETER);
  return true;
}

Handle* internetconnect(Handle* session, const char* server, std::uint16_t port) {
  if (!valid(session, Kind::session)) return nullptr;
  if (!safeargument(server)) return failh(ERROR_INTERNET_NAME_NOT_RESOLVED);
  std::string proxy = proxyfor(server);
  if (!proxy.empty()) return proxyconnect(session, server, proxy);
  char portname[8];
  std::snprintf(portname, sizeof portname, "%u", unsigned(port));
  Handle tmp;
  tmp.ctl = dial(session, server, portname, &tmp.peer, &tmp.peerlen);
  if (tmp.ctl < 0) return nullptr;
  Handle* c = adopt(session, Kind::connection);
  c->ctl = tmp.ctl;
  c->peer = tmp.peer;
  c->peerlen = tmp.peerlen;
  c->host = server;
  if (!login(c)) {
    std::uint32_t why = lasterr;
    c->broken = true;
    closeone(c);
    return failh(why);
  }
  return c;
}

namespace {

// Greeting, anonymous log-in, binary type. False with lasterror set.
bool login(Handle* c) {
  int code;
  do code = readreply(c, receivedeadline(c));
  while (code / 100 == 1);
  std::uint32_t why = 0;
  if (code == 0)
    why = lasterr == ERROR_INTERNET_TIMEOUT || lasterr == ERROR_INTERNET_EXTENDED_ERROR ? lasterr
                                                                                          : ERROR_INTERNET_CANNOT_CONNECT;
  else if (code / 100 != 2) why = ERROR_INTERNET_CANNOT_CONNECT;
  if (!why) {
    code = command(c, "USER anonymous");
    if (code == 331 || code == 332) code = command(c, "PASS anonymous@");
    if (code == 0) why = lasterr;
    else if (code / 100 != 2) why = ERROR_INTERNET_LOGIN_FAILURE;
  }
  if (!why) {
    code = command(c, "TYPE I");
    if (code / 100 != 2) why = code == 0 ? lasterr : ERROR_INTERNET_EXTENDED_ERROR;
  }
  return why ? fail(why) : true;
}

}  // namespace

Handle* ftpfindfirstfile(Handle* c, const char* path, FindData* found) {
  if (!valid(c, Kind::connection)) return nullptr;
  if (!safeargument(path)) return failh(ERROR_INVALID_PARAMETER);
  std::string want = lastcomponent(path);
  if (want.empty()) return failh(ERROR_NO_MORE_FILES);
  std::vector<FindData> entries;
  if (proxied(c)) {
    FindData entry;
    std::string body;
    int fd = proxyrequest(c, "HEAD", path, &entry.size, &body);
    if (fd < 0) return nullptr;
    close(fd);
    entry.name = want;
    entries.push_back(entry);
  } else {
    // The file's own listing; servers that list only directories (or read the
    // name as a pattern) are asked for the directory around it instead.
    if (!listmatching(c, std::string("LIST ") + path, want, &entries)) return nullptr;
    if (entries.empty()) {
      std::string_view p(path);
      std::size_t slash = p.find_last_of('/');
      std::string parent = slash == std::string_view::npos ? "LIST" : "LIST " + std::string(p.substr(0, slash == 0 ? 1 : slash));
      if (!listmatching(c, parent, want, &entries)) return nullptr;
    }
  }
  if (entries.empty()) return failh(ERROR_NO_MORE_FILES);
  if (entries[0].link && !proxied(c)) {
    // A link lists its own length; the file's comes from SIZE where the server has it.
    int code = command(c, std::string("SIZE ") + path);
    if (code == 0) return nullptr;
    std::uint64_t size = 0;
    if (code == 213 && std::sscanf(c->lastreply.c_str(), "213 %" SCNu64, &size) == 1) entries[0].size = size;
  }
  Handle* f = adopt(c, Kind::find);
  f->entries = std::move(entries);
  f->next = 1;
  if (found) *found = f->entries[0];
  return f;
}

bool internetfindnextfile(Handle* f, FindData* found) {
  if (!valid(f, Kind::find)) return false;
  if (f->next >= f->entries.size()) return fail(ERROR_NO_MORE_FILES);
  if (found) *found = f->entries[f->next];
  ++f->next;
  return true;
}

Handle* ftpopenfile(Handle* c, const char* path) {
  if (!valid(c, Kind::connection)) return nullptr;
  if (!safeargument(path)) return failh(ERROR_INVALID_PARAMETER);
  if (c->busy) return failh(ERROR_FTP_TRANSFER_IN_PROGRESS);
  Handle tmp;
  if (proxied(c)) {
    tmp.data = proxyrequest(c, "GET", path, &tmp.length, &tmp.pending);
    tmp.haslength = true;
    if (tmp.pending.size() > tmp.length) tmp.pending.resize(tmp.length);
  } else {
    tmp.data = opendata(c, std::string("RETR ") + path, ERROR_FILE_NOT_FOUND);
  }
  if (tmp.data < 0) return nullptr;
  Handle* f = adopt(c, Kind::file);
  f->data = tmp.data;
  f->haslength = tmp.haslength;
  f->length = tmp.length;
  f->pending = std::move(tmp.pending);
  c->busy = !proxied(c);
  return f;
}

bool internetreadfile(Handle* f, void* buffer, std::uint32_t want, std::uint32_t* got, bool nowait) {
  *got = 0;
  if (!valid(f, Kind::file)) return false;
  if (f->eof || want == 0) return true;
  if (!f->pending.empty()) {
    std::uint32_t n = std::uint32_t(std::min<std::size_t>(want, f->pending.size()));
    std::memcpy(buffer, f->pending.data(), n);
    f->pending.erase(0, n);
    f->received += n;
    *got = n;
    return true;
  }
  if (f->haslength) {
    if (f->received == f->length) {
      f->eof = true;
      closefd(f->data);
      return true;
    }
    want = std::uint32_t(std::min<std::uint64_t>(want, f->length - f->received));
  }
  if (f->awaitfinal) {
    // Waited for like the data: a tick without it comes back at once, so the
    // dialog keeps painting and answers Cancel.
    if (nowait && !replyready(f->parent)) return fail(ERROR_IO_PENDING);
    f->awaitfinal = false;
    if (!finishtransfer(f->parent)) return false;
    f->eof = true;
    return true;
  }
  if (f->data < 0) return fail(ERROR_FTP_DROPPED);
  std::int64_t deadline = nowait ? nowms() : receivedeadline(f);
  if (!waitfor(f->data, POLLIN, deadline)) return fail(nowait ? ERROR_IO_PENDING : ERROR_INTERNET_TIMEOUT);
  ssize_t n;
  do n = recv(f->data, buffer, want, 0);
  while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EAGAIN) return fail(nowait ? ERROR_IO_PENDING : ERROR_INTERNET_TIMEOUT);
  if (n > 0) {
    f->received += std::uint64_t(n);
    *got = std::uint32_t(n);
    return true;
  }
  closefd(f->data);
  if (n < 0) {
    if (!proxied(f->parent)) f->parent->broken = true;
    return fail(ERROR_INTERNET_CONNECTION_RESET);
  }
  // End of stream: complete only when the server confirms it (or, through a
  // proxy, when the announced length arrived).
  if (proxied(f->parent)) return fail(ERROR_FTP_DROPPED);
  f->awaitfinal = true;
  return internetreadfile(f, buffer, want, got, nowait);
}

bool internetclosehandle(Handle* h) {
  if (h == nullptr || std::find(live.begin(), live.end(), h) == live.end()) return fail(ERROR_INVALID_HANDLE);
  closeone(h);
  return true;
}

// ---- pieces exposed for tests and fuzzing ----

namespace {

// A socket whose peer has said `bytes` and hung up; -1 when none can be made.
int saidsocket(std::string_view bytes, int* peer) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;
  int size = int(std::min<std::size_t>(bytes.size() + 4096, 1 << 22));
  setsockopt(sv[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  setsockopt(sv[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  while (!bytes.empty()) {
    ssize_t n = send(sv[1], bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) break;  // what does not fit is not said
    bytes.remove_prefix(std::size_t(n));
  }
  shutdown(sv[1], SHUT_WR);
  fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
  *peer = sv[1];
  return sv[0];
}

}  // namespace

std::uint32_t talkcontrol(std::string_view replies) {
  int peer = -1;
  Handle* session = internetopen("test");
  Handle* c = adopt(session, Kind::connection);
  c->ctl = saidsocket(replies, &peer);
  c->host = "server";
  std::uint32_t result = 0;
  if (c->ctl < 0 || !login(c)) {
    result = lasterr;
  } else {
    int code = command(c, "SIZE /f");
    std::uint64_t size = 0;
    if (code == 213) std::sscanf(c->lastreply.c_str(), "213 %" SCNu64, &size);
    Handle* f = adopt(c, Kind::file);
    f->awaitfinal = true;
    c->busy = true;
    char buffer[16];
    std::uint32_t got = 0;
    while (!internetreadfile(f, buffer, sizeof buffer, &got, true) && lasterr == ERROR_IO_PENDING) {
    }
    result = f->eof ? 0 : lasterr;
  }
  closeone(session);
  if (peer >= 0) close(peer);
  return result;
}

std::uint32_t readproxyresponse(std::string_view response, std::uint64_t* length, std::string* body) {
  int peer = -1;
  int fd = saidsocket(response, &peer);
  if (fd < 0) return ERROR_INTERNET_INTERNAL_ERROR;
  bool ok = proxyresponse(fd, nowms() + 1000, length, body);
  close(fd);
  close(peer);
  return ok ? 0 : lasterr;
}

}  // namespace ftp
