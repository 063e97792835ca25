// The control replies and the proxy's response, as the server or proxy sends
// them, through a socket.
#include <gtest/gtest.h>

#include <string>

#include "ftp.h"

namespace {

const std::string login = "220 hello\r\n331 password\r\n230 in\r\n200 binary\r\n";

TEST(FtpControl, RepliesFromLogInToTheFinalOne) {
  struct Case {
    const char* what;
    std::string replies;
    std::uint32_t result;
  };
  const Case cases[] = {
      {"all well", login + "213 5\r\n226 done\r\n", 0},
      {"multi-line replies", "220-a\r\n220-b\r\n220 c\r\n230 in\r\n200-x\r\n200 y\r\n550 no\r\n226-fine\r\n226 ok\r\n", 0},
      {"bare line feeds", "220 a\n230 b\n200 c\n213 1\n250 ok\n", 0},
      {"final reply withheld: the server hung up", login + "213 5\r\n", ftp::ERROR_INTERNET_CONNECTION_ABORTED},
      {"final reply cut short", login + "213 5\r\n226-more", ftp::ERROR_INTERNET_CONNECTION_ABORTED},
      {"transfer refused at the end", login + "213 5\r\n426 aborted\r\n", ftp::ERROR_FTP_DROPPED},
      {"log-in refused", "220 a\r\n530 no\r\n", ftp::ERROR_INTERNET_LOGIN_FAILURE},
      {"no greeting", "", ftp::ERROR_INTERNET_CANNOT_CONNECT},
      {"greeting refused", "421 busy\r\n", ftp::ERROR_INTERNET_CANNOT_CONNECT},
      {"overlong reply", "220-" + std::string(70000, 'x') + "\r\n", ftp::ERROR_INTERNET_EXTENDED_ERROR},
  };
  for (const Case& c : cases) EXPECT_EQ(ftp::talkcontrol(c.replies), c.result) << c.what;
}

TEST(FtpProxy, ResponseHeadsAreReadOrRefused) {
  struct Case {
    const char* what;
    std::string response;
    std::uint32_t result;
    std::uint64_t length;
    std::string body;
  };
  const Case cases[] = {
      {"a body of known length", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nabc", 0, 5, "abc"},
      {"letter case of the header", "HTTP/1.1 200 OK\r\ncontent-length:7\r\n\r\n", 0, 7, ""},
      {"not found", "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", ftp::ERROR_NO_MORE_FILES, 0, ""},
      {"length unknown", "HTTP/1.0 200 OK\r\n\r\nabc", ftp::ERROR_NO_MORE_FILES, 0, ""},
      {"chunked", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
       ftp::ERROR_NO_MORE_FILES, 3, ""},
      {"not HTTP", "SSH-2.0\r\n\r\n", ftp::ERROR_INTERNET_EXTENDED_ERROR, 0, ""},
      {"head never ends", "HTTP/1.0 200 OK\r\n", ftp::ERROR_INTERNET_CONNECTION_ABORTED, 0, ""},
      {"overlong head", "HTTP/1.0 200 OK\r\nX: " + std::string(70000, 'y'), ftp::ERROR_INTERNET_EXTENDED_ERROR, 0,
       ""},
  };
  for (const Case& c : cases) {
    std::uint64_t length = 0;
    std::string body;
    EXPECT_EQ(ftp::readproxyresponse(c.response, &length, &body), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(length, c.length) << c.what;
      EXPECT_EQ(body, c.body) << c.what;
    }
  }
}

}  // namespace
