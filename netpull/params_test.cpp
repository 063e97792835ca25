/*
 * Checks splitparameter against a table of accepted and refused parameters, then the null
 * parameter, the exact limits of the field and working buffers, and that a second call replaces
 * every field left by the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "params.h"

using netpull::Netpull;
using netpull::splitparameter;

namespace {

// One row of the table: when message is set only the refusal text is compared, and the four
// expected fields stay null.
struct SplitCase {
  const char* param;
  const char* message;  // nullptr: accepted
  const char* server = nullptr;
  const char* remote = nullptr;
  const char* destination = nullptr;
  const char* display = nullptr;
};

// Rows cover the default display name, runs and trailing separators, ignored extra fields, spaces
// kept inside fields, and each of the three missing-field messages.
const SplitCase cases[] = {
    {"host;/pub/a.bin;/tmp/a.bin", nullptr, "host", "/pub/a.bin", "/tmp/a.bin", "file"},
    {"host;/pub/a.bin;/tmp/a.bin;Demo", nullptr, "host", "/pub/a.bin", "/tmp/a.bin", "Demo"},
    {";;;host;;;/pub/a.bin;;/tmp/a.bin;;;Demo;;", nullptr, "host", "/pub/a.bin", "/tmp/a.bin", "Demo"},
    {"host;r;d;Name;extra;more", nullptr, "host", "r", "d", "Name"},
    {"host;r;d;", nullptr, "host", "r", "d", "file"},
    {"h o s t;r e m;d e s;D i s", nullptr, "h o s t", "r e m", "d e s", "D i s"},
    {"", "No FTP Site specified in string parameter."},
    {";;;;", "No FTP Site specified in string parameter."},
    {"host", "No FTP Filename specified in string parameter."},
    {"host;;", "No FTP Filename specified in string parameter."},
    {"host;r", "No Destination file specified in string parameter."},
    // An empty second field is no field: the third becomes the remote name.
    {"host;;/pub/a.bin", "No Destination file specified in string parameter."},
};

TEST(SplitParameter, FieldsAndMessages) {
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.param);
    Netpull n;
    const char* message = splitparameter(c.param, n);
    if (c.message) {
      ASSERT_NE(message, nullptr);
      EXPECT_STREQ(message, c.message);
      continue;
    }
    // The streamed text is only printed when the assertion fails, that is when message is not
    // null.
    ASSERT_EQ(message, nullptr) << message;
    EXPECT_STREQ(n.server.data(), c.server);
    EXPECT_STREQ(n.remotefile.data(), c.remote);
    EXPECT_STREQ(n.destination.data(), c.destination);
    EXPECT_STREQ(n.displayname.data(), c.display);
  }
}

TEST(SplitParameter, NullIsEmpty) {
  Netpull n;
  EXPECT_STREQ(splitparameter(nullptr, n), "No FTP Site specified in string parameter.");
}

TEST(SplitParameter, OversizeInputIsRefusedNotCut) {
  Netpull n;
  std::string field255(255, 'x'), field256(256, 'x');
  // The largest that fits: 255 characters in a field, 1023 in all.
  EXPECT_EQ(splitparameter(("h;" + field255 + ";d").c_str(), n), nullptr);
  EXPECT_EQ(std::string(n.remotefile.data()), field255);
  // Three 255-character fields, 253 y's and five separators make 765 + 253 + 5 = 1023 characters,
  // one short of working's 1024 so the terminating zero still fits.
  std::string fits = field255 + ";" + field255 + ";" + field255 + ";" + std::string(255 - 2, 'y') + ";;";
  ASSERT_EQ(fits.size(), 1023u);
  EXPECT_EQ(splitparameter(fits.c_str(), n), nullptr);

  // The oversize field is tried in each of the four positions, the optional display name included;
  // every total stays far below 1023, so only the field check can refuse it.
  for (const std::string& bad : {"h;" + field256 + ";d", field256 + ";r;d", "h;r;" + field256,
                                 "h;r;d;" + field256}) {
    SCOPED_TRACE(bad.size());
    EXPECT_STREQ(splitparameter(bad.c_str(), n), "A field of the string parameter is longer than 255 characters.");
  }
  // One more character makes 1024, leaving no room for the zero, so the whole-string check refuses
  // it before any field is split.
  EXPECT_STREQ(splitparameter((fits + "z").c_str(), n), "String parameter is longer than 1023 characters.");
}

// The earlier display name must not survive: when the fourth field is absent the default "file" is
// stored again.
TEST(SplitParameter, LaterCallOverwritesFields) {
  Netpull n;
  ASSERT_EQ(splitparameter("a;b;c;Long display name", n), nullptr);
  ASSERT_EQ(splitparameter("x;y;z", n), nullptr);
  EXPECT_STREQ(n.displayname.data(), "file");
  EXPECT_STREQ(n.server.data(), "x");
}

}  // namespace
