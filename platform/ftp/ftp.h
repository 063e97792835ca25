#pragma once
// The FTP layer under netpull: an internet session, an FTP connection with
// anonymous log-in in active mode, a file looked up from the server's listing,
// the file opened for binary reading and read in chunks, handles closed.
//
// Our own small client over POSIX sockets (not libcurl): the data connection
// is pulled chunk by chunk by the caller's timer, and in active mode it is
// accepted only from the control connection's peer, which libcurl does not
// check. Failures leave an error number in lasterror(), numbered as the old
// Windows internet library numbered them, since the user sees "RC=%d".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ftp {

// Error numbers (lasterror()).
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_NO_MORE_FILES = 18;
constexpr std::uint32_t ERROR_IO_PENDING = 997;
constexpr std::uint32_t ERROR_INTERNET_OUT_OF_HANDLES = 12001;
constexpr std::uint32_t ERROR_INTERNET_TIMEOUT = 12002;
constexpr std::uint32_t ERROR_INTERNET_EXTENDED_ERROR = 12003;
constexpr std::uint32_t ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr std::uint32_t ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr std::uint32_t ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr std::uint32_t ERROR_INTERNET_LOGIN_FAILURE = 12015;
constexpr std::uint32_t ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr std::uint32_t ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr std::uint32_t ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr std::uint32_t ERROR_INTERNET_INVALID_PROXY_REQUEST = 12033;
constexpr std::uint32_t ERROR_FTP_TRANSFER_IN_PROGRESS = 12110;
constexpr std::uint32_t ERROR_FTP_DROPPED = 12111;

constexpr std::uint16_t DEFAULT_FTP_PORT = 21;

// Options of a session (internetsetoption), in milliseconds.
enum Option { OPTION_CONNECT_TIMEOUT = 2, OPTION_RECEIVE_TIMEOUT = 6 };

struct Handle;  // a session, a connection, a find or an open file

struct FindData {
  std::string name;
  std::uint64_t size = 0;
  bool directory = false;
  bool link = false;  // a symbolic link: the listed size is the link's own
};

// The last failure of this thread.
std::uint32_t lasterror();

// A session with the system's proxy settings (ftp_proxy, all_proxy, no_proxy).
// No network traffic yet.
Handle* internetopen(const char* agent);
bool internetsetoption(Handle* session, Option option, std::uint32_t value);

// Connects to server:port and logs in anonymously. Active mode.
Handle* internetconnect(Handle* session, const char* server, std::uint16_t port);

// Lists `path` on the server (never a cache) and returns its first entry whose
// name is the path's last component. Fails with ERROR_NO_MORE_FILES when absent.
Handle* ftpfindfirstfile(Handle* connection, const char* path, FindData* found);
bool internetfindnextfile(Handle* find, FindData* found);

// Starts a binary download of `path`.
Handle* ftpopenfile(Handle* connection, const char* path);

// Reads up to `want` bytes. *got = 0 with true means the whole file arrived
// and the server confirmed the transfer. With nowait, fails with
// ERROR_IO_PENDING when nothing has arrived yet; otherwise waits up to the
// receive timeout.
bool internetreadfile(Handle* file, void* buffer, std::uint32_t want, std::uint32_t* got,
                      bool nowait = false);

// Closes the handle and everything opened under it.
bool internetclosehandle(Handle* handle);

// ---- pieces exposed for tests and fuzzing ----

// One line of a directory listing (Unix "ls -l" or DOS form). False when the
// line is not an entry (a "total" line, garbage).
bool parselistline(std::string_view line, FindData* entry);

// The proxy that applies to `host`, from the environment; empty for none.
std::string proxyfor(std::string_view host);

// The control conversation with a server that says `replies` and hangs up:
// greeting and anonymous log-in, a SIZE, then a transfer's final reply read
// as the download's ticks read it. 0 when the transfer was confirmed, else
// the error number it ended with.
std::uint32_t talkcontrol(std::string_view replies);

// An HTTP proxy's response read as a proxied download reads it: 0 and the
// body's length and first bytes for a usable one, else the error number.
std::uint32_t readproxyresponse(std::string_view response, std::uint64_t* length, std::string* body);

}  // namespace ftp
