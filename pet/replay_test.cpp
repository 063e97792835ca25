/*
 * Tests the replay backend end to end: script errors and normalisation, the exact dump JSON,
 * timers on the virtual clock, seeding, program end, modal windows, file loading through a PetTest
 * scratch drive C, JSON escaping, and the cradlet-replay tool run as a child process. The replay
 * helper checks parsing with EXPECT_TRUE, so a bad script fails the test but still runs whatever
 * steps were parsed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "pettestsupport.h"
#include "replay.h"

namespace {

struct ReplayRun {
  std::string out, err;
};

ReplayRun replay(const std::string& script, uint64_t seed = 1) {
  std::vector<ReplayStep> steps;
  std::string error;
  EXPECT_TRUE(parsereplay(script, steps, error)) << error;
  std::ostringstream out, err;
  runreplay(steps, seed, out, err);
  return {out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(PetReplayScript, RejectsBadLines) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait", "line 1: wait takes a number of milliseconds"},
      {"dump\nwait -5", "line 2: wait takes a number of milliseconds"},
      {"wait 99999999999999", "line 1: wait is too long"},
      {"click Sleep", "line 1: click takes Feed, Play, Cure or Educate"},
      {"menu Open", "line 1: menu takes New, Open Loc, Save Loc, Exit, How To Play or About Cradlet"},
      {"dump now", "line 1: dump takes nothing after it"},
      {"# fine\n\njump", "line 3: unknown command \"jump\""},
  };
  for (const Case& c : cases) {
    std::vector<ReplayStep> steps;
    std::string error;
    EXPECT_FALSE(parsereplay(c.script, steps, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
  std::vector<ReplayStep> steps;
  std::string error;
  // Leading and repeated blanks, upper case, a trailing \r and a comment line are all accepted;
  // the wait keeps line number 4 even though only three steps result.
  ASSERT_TRUE(parsereplay("  menu   open   loc \r\nCLICK feed\n# note\nwait 10\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].name, "Open Loc");
  EXPECT_EQ(steps[1].name, "Feed");
  EXPECT_EQ(steps[2].ms, 10);
  EXPECT_EQ(steps[2].line, 4);
}

TEST(PetReplay, DumpDescribesTheWholeState) {
  ReplayRun r = replay("click Feed\ndump\n");
  // Feed at time 0 shows only the feed overlay; fields are keyed in petfieldnames order, so year
  // precedes body here.
  EXPECT_EQ(r.out,
            "{\"time\":0,\"fields\":{\"hunger\":\"0\",\"health\":\"100\",\"happiness\":\"100\",\"education\":\"0\","
            "\"day\":\"0 \",\"month\":\"0\",\"year\":\"0\",\"body\":\"Baby\"},"
            "\"overlays\":{\"feed\":true,\"glass\":false,\"shot\":false},\"sad_face\":false,"
            "\"educate_enabled\":true,\"educate_counter\":0,"
            "\"timers\":{\"hunger\":{\"interval\":1000,\"enabled\":true},\"health\":{\"interval\":1000,\"enabled\":true},"
            "\"happiness\":{\"interval\":1000,\"enabled\":true},\"eat\":{\"interval\":1000,\"enabled\":true},"
            "\"age\":{\"interval\":65000,\"enabled\":true}},\"window\":\"\"}\n");
}

TEST(PetReplay, VirtualClockRunsTheTimers) {
  // Cure shows the shot overlay; at 999 ms nothing has ticked, and the first one-second tick at
  // 1000 ms clears the shot and moves hunger to 5 and health and happiness to 95.
  ReplayRun r = replay("click Cure\nwait 999\ndump\nwait 1\ndump\n");
  auto l = lines(r.out);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NE(l[0].find("\"time\":999,"), std::string::npos);
  EXPECT_NE(l[0].find("\"shot\":true"), std::string::npos);
  EXPECT_NE(l[0].find("\"hunger\":\"0\""), std::string::npos);
  EXPECT_NE(l[1].find("\"time\":1000,"), std::string::npos);
  EXPECT_NE(l[1].find("\"shot\":false"), std::string::npos);
  EXPECT_NE(l[1].find("\"hunger\":\"5\",\"health\":\"95\",\"happiness\":\"95\""), std::string::npos);
  EXPECT_EQ(l[1].find("\"hunger\":{\"interval\":1000"), std::string::npos);  // a fresh interval
}

TEST(PetReplay, SameSeedSameRunOtherSeedOtherRun) {
  const std::string script = "wait 600000\ndump\nwait 600000\ndump\n";
  // Twenty virtual minutes are enough for the seed to change the output.
  ReplayRun a = replay(script, 7), b = replay(script, 7), c = replay(script, 8);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
}

TEST(PetReplay, TheRunnerEndsWithTheProgram) {
  ReplayRun r = replay("wait 100000000\ndump\n");  // about 28 hours alone: the baby dies
  auto l = lines(r.out);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].rfind("MESSAGEBOX Cradlet|You are irresponsible! He died of ", 0), 0u) << l[0];

  // Exit and close end the program, so the dump after them never runs.
  r = replay("menu Exit\ndump\n");
  EXPECT_EQ(r.out, "");
  r = replay("close\ndump\n");
  EXPECT_EQ(r.out, "");
}

TEST(PetReplay, ModalWindowsAndDismiss) {
  ReplayRun r = replay("menu About Cradlet\ndump\nclick Feed\nclose\ndismiss\ndump\ndismiss\nmenu How To Play\ndump\n");
  auto l = lines(r.out);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NE(l[0].find("\"window\":\"about\""), std::string::npos);
  EXPECT_NE(l[1].find("\"window\":\"\""), std::string::npos);
  EXPECT_NE(l[1].find("\"feed\":false"), std::string::npos);
  EXPECT_NE(l[2].find("\"window\":\"how to play\""), std::string::npos);
  EXPECT_EQ(r.err,
            "line 3: ignored: a modal window is open\nline 4: ignored: a modal window is open\n"
            "line 7: ignored: no window to dismiss\n");
}

class PetReplayFiles : public PetTest {};

TEST_F(PetReplayFiles, SaveLoadAndMessageBoxes) {
  // Drive C lies in the scratch directory: the first Open Loc finds no file and shows the run's
  // only message box, and after Save Loc and New, the second Open Loc brings back the saved
  // fields.
  ReplayRun r = replay("click Play\nmenu Open Loc\nmenu Save Loc\nmenu New\nmenu Open Loc\ndump\n");
  auto l = lines(r.out);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0],
            "MESSAGEBOX Cradlet|Could not load c:\\baby.cdl: the file does not exist. The baby is as it was.");
  EXPECT_NE(l[1].find("\"day\":\"0 \""), std::string::npos);  // loaded back as saved

  // The loader reports this five-byte file as missing record 2, and the pet must then dump exactly
  // like an untouched one.
  std::ofstream(scratch_.path() / "c" / "baby.cdl", std::ios::binary)
      << std::string("\x03\x00" "100", 5);
  r = replay("menu Open Loc\ndump\n");
  EXPECT_EQ(r.out,
            "MESSAGEBOX Cradlet|Could not load c:\\baby.cdl: the file is damaged: record 2 is missing. "
            "The baby is as it was.\n"
            + lines(replay("dump\n").out)[0] + "\n");
}

TEST(PetReplay, DumpEscapesTexts) {
  startcradlet(nullptr, 1, 0);
  pet.fields[bodyfield] = std::string("a\"b\\c\x01\xc3\xa9\xff", 9);
  std::string j = dumpjson();
  EXPECT_NE(j.find("\"body\":\"a\\\"b\\\\c\\u0001\xc3\xa9\\u00ff\""), std::string::npos) << j;
}

TEST(PetReplayTool, CommandLine) {
  ScratchDir dir;
  std::ofstream("s.txt") << "click Educate\ndump\n";
  auto run = [](const std::string& args, int& status) {
    std::string out;
    // CRADLET_REPLAY is a macro holding the tool's path; stderr is discarded so only stdout is
    // compared.
    FILE* p = popen((std::string(CRADLET_REPLAY) + " " + args + " 2>/dev/null").c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = pclose(p);
    return out;
  };
  int status;
  std::string out = run("--seed 5 s.txt", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\"educate_counter\":1"), std::string::npos);
  EXPECT_NE(out.find("\"glass\":true"), std::string::npos);
  // No script, a non-numeric seed and an unreadable file each exit with status 2.
  run("", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  run("--seed x s.txt", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  run("missing.txt", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ofstream("bad.txt") << "dump\nfly\n";
  EXPECT_EQ(run("bad.txt", status), "");  // nothing runs when a line is bad
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
