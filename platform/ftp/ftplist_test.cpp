/*
 * Checks the parts of the FTP layer that need no server: listing lines in Unix and DOS form, proxy
 * choice from environment variables, and refusal of null, wrong-type and closed handles. Each
 * table row goes through the public function and is compared field by field. The proxy test
 * rewrites the process environment before each row.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ftp.h"

namespace {

// entry says whether the line should parse at all; the remaining fields are compared only when it
// does.
struct ListCase {
  const char* line;
  bool entry;
  const char* name = "";
  std::uint64_t size = 0;
  bool directory = false;
};

// Rows worth noting: a size above 32 bits, a line with one of owner and group, a link whose name
// stops at " -> " while its size stays the link's own 11, and a 23-digit size over the 19-digit
// limit.
const ListCase cases[] = {
    {"-rw-r--r--   1 owner    group       12345 Jan 02 12:34 file.bin", true, "file.bin", 12345, false},
    {"-rw-r--r--   1 owner    group     4294967301 Dec  1  2023 big.iso\r", true, "big.iso", 4294967301ull, false},
    {"-rw-r--r--   1 0 0 7 Mar 15 09:00 name with  blanks.txt", true, "name with  blanks.txt", 7, false},
    {"-r--r--r--  1 owner 99 May  5 10:00 nogroup", true, "nogroup", 99, false},
    {"drwxr-xr-x   2 owner    group        4096 Feb 28 2024 pub", true, "pub", 4096, true},
    {"lrwxrwxrwx   1 owner    group          11 Apr  1 01:02 latest -> file-1.0", true, "latest", 11, false},
    // A name that itself looks like a date and size is taken whole.
    {"-rw-r--r-- 1 u g 5 Jun  6 06:06 1 Jun 2 12:00 x", true, "1 Jun 2 12:00 x", 5, false},
    {"01-02-24  12:34PM                12345 setup.exe", true, "setup.exe", 12345, false},
    {"11-30-2023  01:00AM       <DIR>          Program Files", true, "Program Files", 0, true},
    {"total 12", false},
    {"", false},
    {"-rw-r--r-- 1 owner group size Jan 02 12:34 nosize", false},
    {"-rw-r--r-- 1 owner group 99999999999999999999999 Jan 02 12:34 toolarge", false},
    {"-rw-r--r-- 1 owner group 12 Jan 02 12:34", false},
    {"garbage without structure", false},
};

TEST(ListLine, UnixAndDosForms) {
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.line);
    ftp::FindData e;
    // ASSERT ends the test at the first wrong verdict, so the field checks below never read an
    // entry that failed to parse.
    ASSERT_EQ(ftp::parselistline(c.line, &e), c.entry);
    if (!c.entry) continue;
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(e.directory, c.directory);
    // link is expected exactly for lines whose type letter is 'l'.
    EXPECT_EQ(e.link, c.line[0] == 'l');
  }
}

// A nullptr leaves that variable unset; an empty expected string means no proxy.
struct ProxyCase {
  const char* ftp_proxy;
  const char* all_proxy;
  const char* no_proxy;
  const char* host;
  const char* expected;
};

TEST(Proxy, EnvironmentChoosesAndExcludes) {
  const ProxyCase cases[] = {
      {nullptr, nullptr, nullptr, "ftp.example.org", ""},
      {"http://p:3128", nullptr, nullptr, "ftp.example.org", "http://p:3128"},
      {nullptr, "http://all:8080", nullptr, "ftp.example.org", "http://all:8080"},
      {"http://p:3128", "http://all:8080", nullptr, "ftp.example.org", "http://p:3128"},
      {"http://p:3128", nullptr, "example.org", "ftp.example.org", ""},
      {"http://p:3128", nullptr, ".example.org", "ftp.example.org", ""},
      {"http://p:3128", nullptr, "ample.org", "ftp.example.org", "http://p:3128"},
      {"http://p:3128", nullptr, "localhost, 127.0.0.1", "127.0.0.1", ""},
      {"http://p:3128", nullptr, "127.0.0.1:21", "127.0.0.1", ""},
      {"http://p:3128", nullptr, "*", "anything", ""},
      {"http://p:3128", nullptr, "other.org,example.org", "EXAMPLE.ORG", ""},
  };
  for (const ProxyCase& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + (c.no_proxy ? c.no_proxy : "-"));
    // Both spellings are cleared before each row because proxyfor falls back from the lower to the
    // upper one, so a value left by an earlier row would leak in.
    for (const char* v : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) unsetenv(v);
    if (c.ftp_proxy) setenv("ftp_proxy", c.ftp_proxy, 1);
    // Set in upper case to exercise that fallback.
    if (c.all_proxy) setenv("ALL_PROXY", c.all_proxy, 1);
    if (c.no_proxy) setenv("no_proxy", c.no_proxy, 1);
    EXPECT_EQ(ftp::proxyfor(c.host), c.expected);
  }
  // Only the three names the rows ever set need clearing.
  for (const char* v : {"ftp_proxy", "ALL_PROXY", "no_proxy"}) unsetenv(v);
}

TEST(Handles, BadHandlesAreRefused) {
  std::uint32_t got = 7;
  char buf[4];
  EXPECT_FALSE(ftp::internetreadfile(nullptr, buf, 4, &got));
  // got is cleared to 0 even when the call fails.
  EXPECT_EQ(got, 0u);
  EXPECT_FALSE(ftp::internetclosehandle(nullptr));
  ftp::Handle* session = ftp::internetopen("t");
  ASSERT_NE(session, nullptr);
  // A session passed where a connection belongs fails with a type error rather than a network one.
  EXPECT_EQ(ftp::ftpopenfile(session, "/x"), nullptr);  // a session is not a connection
  EXPECT_EQ(ftp::lasterror(), ftp::ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  EXPECT_EQ(ftp::internetconnect(session, "bad\r\nhost", 21), nullptr);
  EXPECT_TRUE(ftp::internetclosehandle(session));
  // A second close of the same handle returns false.
  EXPECT_FALSE(ftp::internetclosehandle(session));  // already closed
}

}  // namespace
