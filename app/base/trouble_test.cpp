#include "base/trouble.h"

#include <gtest/gtest.h>

#include "scratchdir.h"
#include "troublelog.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {
using TroubleLog = InScratchDir;
}  // namespace

TEST_F(TroubleLog, AppendsLinesWithTrailingBlankAndClearEmpties) {
  cleartrouble();
  logtrouble("first");
  logtroublef("%s error = %d", "mainmenu", -2);
  EXPECT_EQ(troublelog::text(), "first \nmainmenu error = -2 \n");
  cleartrouble();
  EXPECT_EQ(troublelog::text(), "");
}

TEST_F(TroubleLog, OverlongFormattedTextIsCutToTheSharedBuffer) {
  cleartrouble();
  std::string big(5000, 'x');
  logtroublef("%s", big.c_str());
  EXPECT_EQ(troublelog::text(), std::string(1199, 'x') + " \n");
}

// A log an earlier run left under another letter case is the log: emptied at
// start-up and written to, with no second file made beside it.
TEST_F(TroubleLog, ALogInAnotherLetterCaseIsTheSameLog) {
  std::ofstream("TROUBLE.DTA", std::ios::binary) << "old line \n";
  cleartrouble();
  logtrouble("new");
  std::ifstream in("TROUBLE.DTA", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "new \n");
  EXPECT_FALSE(std::ifstream("trouble.dta").good());
}
