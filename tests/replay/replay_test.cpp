// Runs qlb-replay on scripts in a scratch working directory and checks what
// it prints, its exit status and the files it leaves.
#include <gtest/gtest.h>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using replayrun::field;
using replayrun::Outcome;
using replayrun::readfile;

// Runs a script in a working directory of the standard test content.
Outcome replay(const std::string& script, const std::string& options = "") {
  workdir::write();
  return replayrun::run(script, options);
}

// The script run after the title, which plays before the first pass.
std::string aftertitle(const std::string& script) {
  return "wait " + std::to_string(workdir::titlems) + "\n" + script;
}

using Replay = InScratchDir;

}  // namespace

// A state with no screen yet is an unknown case, logged on every pass it
// stays on top, with the counter and the state beneath it.
TEST_F(Replay, AStateWithNoScreenIsAnUnknownCaseOnEveryPass) {
  Outcome r = replay(aftertitle("push 250\nwait 20\nquit\n"));
  EXPECT_EQ(r.status, 0);
  std::istringstream log(troublelog::text());
  int unknown = 0;
  for (std::string l; std::getline(log, l);)
    if (l.rfind("Unknown case", 0) == 0) {
      EXPECT_EQ(l, "Unknown case (250) in maindriver() Programstatecounter =1. Old state=101 ");
      ++unknown;
    }
  EXPECT_GE(unknown, 2);
}

TEST_F(Replay, DumpCarriesTheProgramState) {
  Outcome r = replay(aftertitle("wait 30\ndump\n"));
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.dumps.size(), 1u);
  const std::string& d = r.dumps[0];
  EXPECT_EQ(field(d, "time"), std::to_string(workdir::titlems + 30));
  EXPECT_EQ(field(d, "stack"), "[101]");
  EXPECT_EQ(field(d, "counter"), "0");
  EXPECT_EQ(field(d, "top"), "101");
  EXPECT_EQ(field(d, "phase"), "1");  // the player selection is built
  EXPECT_EQ(field(d, "scratchdepth"), "0");
  for (const char* k : {"hotspotcount", "currenthotspot", "clickedhotspot", "clickkind", "keytext",
                        "keyname", "pointerx", "pointery", "shape"})
    EXPECT_NE(field(d, k), "<missing>") << k;
}

TEST_F(Replay, PressAndReleaseInOneIdlePeriodLeaveTheClickForTheNextPass) {
  Outcome r = replay(aftertitle(
      "wait 30\npress left 100 100\nrelease left 100 100\ndump\nwait 30\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "clickkind"), "1");
  EXPECT_EQ(field(r.dumps[0], "leftheld"), "0");
  EXPECT_EQ(field(r.dumps[1], "clickkind"), "0");  // the pass consumed it

  r = replay(aftertitle("wait 30\npress right 100 100\ndump\nwait 30\nrelease right 100 100\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "clickkind"), "2");
  EXPECT_EQ(field(r.dumps[0], "rightheld"), "1");
  EXPECT_EQ(field(r.dumps[1], "rightheld"), "0");
}

TEST_F(Replay, FocusResetPopsTheSpeechWait) {
  // The focus goes before any pass can run the speech wait: the reset pops it.
  Outcome r = replay(aftertitle("wait 20\npush 95\ndeactivate\nwait 30\ndump\nactivate\nwait 30\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[101]");
  EXPECT_EQ(field(r.dumps[0], "phase"), "1");
  EXPECT_EQ(field(r.dumps[0], "skippass"), "0");
  EXPECT_EQ(field(r.dumps[0], "appactive"), "0");
  EXPECT_EQ(field(r.dumps[1], "appactive"), "1");
}

TEST_F(Replay, FocusResetEndsASpokenGreeting) {
  // The player selection's greeting plays for two seconds.
  workdir::writephrase("selectname", 2000);
  Outcome r = replay(aftertitle("wait 20\ndump\ndeactivate\nwait 30\ndump\nactivate\nwait 30\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[101,95]");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[101]");
  EXPECT_EQ(field(r.dumps[1], "phase"), "1");
  EXPECT_EQ(field(r.dumps[1], "appactive"), "0");
  EXPECT_EQ(field(r.dumps[2], "appactive"), "1");
}

TEST_F(Replay, ASpeechWaitWithNothingSpokenLeavesAtOnce) {
  Outcome r = replay(aftertitle("wait 20\npush 95\nwait 30\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[101]");
  EXPECT_EQ(field(r.dumps[0], "clickkind"), "0");
  std::string log = troublelog::text();
  EXPECT_EQ(log.find("Unknown case (95)"), std::string::npos) << log;
}

TEST_F(Replay, FunctionKeysOpenTheirStatesAndKeysReachTheKeyHandler) {
  Outcome r = replay(aftertitle("wait 20\nkey F1\nwait 30\ndump\nkeydown Escape\nwait 30\ndump\nkeyup Escape\nkeydown LShift\nkey 3\ndump\n"));
  ASSERT_EQ(r.dumps.size(), 3u);
  // The system menu opens over the player selection and closes at once.
  EXPECT_EQ(field(r.dumps[0], "stack"), "[101]");
  EXPECT_EQ(field(r.dumps[0], "helprequest"), "0");
  EXPECT_EQ(field(r.dumps[1], "keytext"), "\"`\"");
  EXPECT_EQ(field(r.dumps[2], "keytext"), "\"@\"");
  EXPECT_EQ(field(r.dumps[2], "keyname"), "\"@\"");
}

TEST_F(Replay, TwoRunsOfOneScriptGiveTheSameOutput) {
  const std::string script =
      "wait 7\nmove 10 10\nclick left 20 20\ntype Hello\nkey F2\nwait 123\ndump\n"
      "push 956\nwait 3\ndump\nshot a.png\nquit\n";
  Outcome first = replay(script);
  std::string log1 = troublelog::text();
  std::string png1 = readfile("a.png");
  Outcome second = replay(script);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(log1, troublelog::text());
  EXPECT_EQ(png1, readfile("a.png"));
  EXPECT_EQ(first.dumps.size(), 2u);
}

TEST_F(Replay, ShotWritesThePictureOnTheDisplay) {
  // The file is named from where the runner starts, not from the working directory.
  std::filesystem::create_directory("wd");
  workdir::write("wd");
  Outcome r = replay("wait 5\nshot screen.png\n", "--workdir wd");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(std::filesystem::exists("wd/trouble.dta"));
  std::string png = readfile("screen.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 | (unsigned char)png[at + 2] << 8 |
           (unsigned char)png[at + 3];
  };
  EXPECT_EQ(be32(16), 800);
  EXPECT_EQ(be32(20), 600);

  // A page the program has not made is reported, and the run goes on.
  r = replay("shotpage 200 page.png\ndump\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.dumps.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("page.png"));
  EXPECT_NE(readfile("stderr.txt").find("line 1: there is no page 200"), std::string::npos);
}

TEST_F(Replay, ExitStatusTellsScriptErrorsAndTheWatchdog) {
  Outcome r = replay("wait 5\nfly away\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(readfile("stderr.txt").find("line 2: unknown command fly"), std::string::npos);
  EXPECT_EQ(troublelog::text(), "");  // the program never started

  r = replay("wait 1\n", "--workdir no/such/dir");
  EXPECT_EQ(r.status, 2);

  std::filesystem::remove("script.txt");
  std::filesystem::create_directory("script.txt");
  r = replay("");  // a directory is no script
  EXPECT_EQ(r.status, 2);
  std::filesystem::remove("script.txt");

  // A day of virtual time cannot pass within one second of real time.
  r = replay("wait 86400000\n", "--timeout 1");
  EXPECT_EQ(r.status, 3);
}
