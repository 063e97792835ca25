#include "base/copytext.h"

#include <gtest/gtest.h>

#include <cstring>

// A field takes what fits, always ends in a terminator, and leaves the bytes
// after it alone; a null source empties it.
TEST(CopyText, CutsToFitAndTerminates) {
  struct Case {
    const char* src;
    const char* want;
  };
  const Case cases[] = {{"Play", "Play"}, {"Dino", "Dino"}, {"Dinosaur", "Dino"}, {"", ""}, {nullptr, ""}};
  for (const Case& c : cases) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    char(&field)[5] = *reinterpret_cast<char(*)[5]>(buffer);
    copytext(field, c.src);
    EXPECT_STREQ(field, c.want) << (c.src ? c.src : "null");
    EXPECT_EQ(std::memcmp(buffer + 5, "xxx", 3), 0) << "nothing written past the field";
  }
}
