// qlb-replay: runs the program on the scripted backend. See docs/replay.md.
#include "audio/audio.h"
#include "core/dump.h"
#include "core/window.h"
#include "kit/kit.h"
#include "print/print.h"
#include "screen/speechwait.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/scripted.h"
#include "win/win.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Exit status 2 covers bad arguments and a script, script file or work directory that cannot be
// used. Status 3 means the watchdog ended the run.
constexpr int kScriptError = 2;
constexpr int kWatchdog = 3;

void usage() {
  std::fprintf(stderr, "usage: qlb-replay [--workdir DIR] [--timeout SECONDS] [--mix FILE.wav] [--frames DIR] [--print DIR] SCRIPT\n");
}

// Runs as the SIGALRM handler, so it uses only write and _exit, which may be called inside a
// signal handler, where printf and exit may not. sizeof text - 1 leaves out the closing NUL.
extern "C" void watchdog(int) {
  static const char text[] = "qlb-replay: the program did not end within the time limit\n";
  ssize_t ignored = write(2, text, sizeof text - 1);
  (void)ignored;
  _exit(kWatchdog);
}

// Kept at file scope because the frame hook receives only the virtual time.
std::string framesdir;

// --frames: every frame shown, named by its virtual time.
void writeframe(std::uint64_t time) {
  char name[32];
  // Seven zero-padded digits make the names sort in time order, as in time 1234 giving
  // /0001234.png.
  std::snprintf(name, sizeof name, "/%07llu.png", static_cast<unsigned long long>(time));
  win::writepng((framesdir + name).c_str(), win::frame(), 800, 600, 800);
}

// Installed as the command hook, so the scripted backend calls it for script events. Kinds not
// listed here are ignored.
void runcommand(const win::ScriptEvent& e) {
  switch (e.kind) {
    case win::ScriptEvent::Dump:
      std::printf("%s\n", dumpstate().c_str());
      std::fflush(stdout);
      break;
    case win::ScriptEvent::Shot:
      // A failed write is reported with the script's line number, and the run goes on.
      if (!win::writepng(e.text.c_str(), win::frame(), 800, 600, 800))
        std::fprintf(stderr, "qlb-replay: line %d: cannot write %s\n", e.line, e.text.c_str());
      break;
    case win::ScriptEvent::ShotPage: {
      // A null pointer means the page number does not exist. Otherwise the page's own size is
      // passed, its width serving as the row length too.
      const kit::Pixel* pixels = kit::pagepixels(e.a);
      if (!pixels) {
        std::fprintf(stderr, "qlb-replay: line %d: there is no page %d\n", e.line, e.a);
        break;
      }
      int w = kit::pagewidth(e.a), h = kit::pageheight(e.a);
      if (!win::writepng(e.text.c_str(), pixels, w, h, w))
        std::fprintf(stderr, "qlb-replay: line %d: cannot write %s\n", e.line, e.text.c_str());
      break;
    }
    case win::ScriptEvent::Say:
      // A spoken introduction, as a screen starts one.
      speak(e.text.c_str(), 0, 0);
      // Pushing the speech wait on top makes the program wait out the speech just as it does after
      // a screen's introduction.
      incrementprogramstate(SPEECHWAITSTATE);
      break;
    case win::ScriptEvent::Push:
      incrementprogramstate(e.a);
      break;
    default:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string workdir, scriptpath, mixpath, printdir;
  long timeout = 120;
  // An option that takes a value and comes last, with no value after it, falls through to the
  // usage message. The first argument not starting with '-' is the script, and any second one is
  // an error.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--workdir" && i + 1 < argc) {
      workdir = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      framesdir = std::filesystem::absolute(argv[++i]).string();  // before the program changes directory
    } else if (a == "--print" && i + 1 < argc) {
      printdir = std::filesystem::absolute(argv[++i]).string();  // each print a PDF file there
    } else if (a == "--mix" && i + 1 < argc) {
      mixpath = argv[++i];
    } else if (a == "--timeout" && i + 1 < argc) {
      char* end = nullptr;
      timeout = std::strtol(argv[++i], &end, 10);
      // Takes only a whole number from 1 to 86400. For example, "12s" leaves end at 's' and is
      // refused, and an empty value parses as 0 and is refused by the lower bound.
      if (*end || timeout < 1 || timeout > 86400) {
        usage();
        return kScriptError;
      }
    } else if (scriptpath.empty() && !a.empty() && a[0] != '-') {
      scriptpath = a;
    } else {
      usage();
      return kScriptError;
    }
  }
  if (scriptpath.empty()) {
    usage();
    return kScriptError;
  }

  std::ifstream in(scriptpath, std::ios::binary);
  // The directory test is needed because opening a directory as a stream can succeed on some
  // systems.
  if (!in || std::filesystem::is_directory(scriptpath)) {
    std::fprintf(stderr, "qlb-replay: cannot read %s\n", scriptpath.c_str());
    return kScriptError;
  }
  std::stringstream text;
  text << in.rdbuf();
  win::Script script;
  std::string error;
  if (!win::parsescript(text.str(), script, error)) {
    std::fprintf(stderr, "qlb-replay: %s: %s\n", scriptpath.c_str(), error.c_str());
    return kScriptError;
  }
  // Files the script names are relative to where the runner was started.
  std::error_code ec;
  // Shot paths and the mix path are made absolute before the chdir below, so they still resolve
  // from the directory the runner started in. Doing the chdir first would resolve them inside the
  // work directory.
  for (win::ScriptEvent& e : script.events)
    if (e.kind == win::ScriptEvent::Shot || e.kind == win::ScriptEvent::ShotPage)
      e.text = std::filesystem::absolute(e.text, ec).string();
  if (!mixpath.empty()) mixpath = std::filesystem::absolute(mixpath, ec).string();
  if (!workdir.empty() && chdir(workdir.c_str()) != 0) {
    std::fprintf(stderr, "qlb-replay: cannot enter %s\n", workdir.c_str());
    return kScriptError;
  }

  // The alarm counts real seconds, not the script's virtual time, so a program that never ends is
  // stopped with status 3.
  std::signal(SIGALRM, watchdog);
  alarm(static_cast<unsigned>(timeout));
  // Everything is set up before WinMain, because WinMain runs the whole program and returns only
  // when it ends.
  win::usescript(script);
  // Sound plays on the virtual device by the script's clock.
  audio::usevirtual(win::ticks);
  audio::recordonopen(mixpath.c_str());
  win::setcommandhook(runcommand);
  if (!framesdir.empty()) win::setframehook(writeframe);
  if (!printdir.empty()) print::capturedir(printdir.c_str());
  WinMain();
  audio::close();  // finishes the mix file when shut-down left the device open
  std::fflush(stdout);
  // Returns 0 whatever WinMain returned. Failures surface only through the exit codes above or
  // messages on stderr.
  return 0;
}
