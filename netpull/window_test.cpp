// The real FTP Progress window under a private Xvfb, driven with xdotool:
// a screenshot during a throttled transfer, the Cancel button, a message box.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "scratchdir.h"
#include "testserver.h"
#include "waituntil.h"

// Last: its macros (None, Bool) would clash with the headers above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

std::string readfile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts a program with extra environment entries, its output to `out`.
pid_t launch(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& out) {
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.push_back(*e);
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits up to `seconds` for a child; its exit status, or -1 (then it is killed).
int finish(pid_t pid, int seconds) {
  int status = 0;
  if (waituntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(seconds)))
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

class NetpullWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    shots_ = fs::absolute(".");
    std::string why = testftp::isolate();
    if (!why.empty()) GTEST_SKIP() << "network namespaces are unavailable (needs root): " << why;
    scratch_ = std::make_unique<ScratchDir>();
    // Xvfb picks a free display and writes its number to us.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 2, "xvfb.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Only the abstract socket, which belongs to this test's network namespace:
    // no other X server on the machine can be reached by mistake.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24",
                                     "-nolisten", "tcp", "-nolisten", "unix"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawnp(&xvfb_, "Xvfb", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    ASSERT_EQ(rc, 0) << "cannot start Xvfb";
    char number[16] = {};
    FILE* f = fdopen(fds[0], "r");
    ASSERT_TRUE(f && std::fgets(number, sizeof number, f)) << readfile("xvfb.log");
    std::fclose(f);
    display_ = std::string(":") + std::to_string(std::atoi(number));
    ASSERT_NE(x("xdotool getdisplaygeometry"), "") << "the X server does not answer";
    fs::create_directory("srv");
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }
  std::string x(const std::string& cmd) {
    std::string out;
    // Every X tool is bounded in time, so a wedged server fails the test instead of hanging it.
    FILE* p = popen(("DISPLAY=" + display_ + " timeout 10 " + cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // The first window named `name`, waiting for it up to ten seconds.
  std::string findwindow(const std::string& name, pid_t host) {
    std::string id;
    bool ended = false;
    waituntil(
        [&] {
          ended = waitpid(host, nullptr, WNOHANG) == host;  // it ended without a window
          if (!ended) id = x("xdotool search --onlyvisible --name '^" + name + "$'");
          return ended || !id.empty();
        },
        std::chrono::seconds(10), std::chrono::milliseconds(100));
    return ended ? std::string() : id.substr(0, id.find('\n'));
  }
  pid_t host(const std::string& param) {
    return launch({NETPULL_HOST, "DownloadFile", param},
                  {"DISPLAY=" + display_, "NETPULL_HEADLESS=0", "ASAN_OPTIONS=detect_leaks=0"}, "host.out");
  }

  fs::path shots_;
  std::unique_ptr<ScratchDir> scratch_;
  pid_t xvfb_ = -1;
  std::string display_;
  testftp::Server server_;
};

TEST_F(NetpullWindow, ThrottledTransferShowsProgressAndCancelKeepsThePart) {
  std::string bytes(300000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) >> 3);
  { std::ofstream(fs::path("srv") / "slow.bin", std::ios::binary) << bytes; }
  ASSERT_EQ(server_.start(fs::absolute("srv").string(), {"--throttle", "40000"}), "");

  pid_t pid = host("127.0.0.1;/slow.bin;" + fs::absolute("out.bin").string() + ";Demo Game");
  ASSERT_GT(pid, 0);
  std::string win = findwindow("FTP Progress", pid);
  ASSERT_FALSE(win.empty()) << readfile("host.out.err");
  EXPECT_EQ(x("xdotool getwindowgeometry --shell " + win + " | grep -E 'WIDTH|HEIGHT' | tr '\\n' ' '"),
            "WIDTH=480 HEIGHT=198 ");
  // The bar has filled part of the way: navy pixels left, background right.
  // Shots until its left end shows the first bytes.
  fs::path shot = shots_ / "netpull-dialog.png";
  std::string bar;
  waituntil(
      [&] {
        x("import -window " + win + " " + shot.string());
        bar = x("convert " + shot.string() +
                " -crop 357x1+61+125 -format '%[pixel:p{6,0}] %[pixel:p{350,0}]' info:");
        return bar.rfind("srgb(0,0,128) ", 0) == 0;
      },
      std::chrono::seconds(10), std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(bar, "srgb(0,0,128) srgb(255,255,255)") << "see " << shot;

  // Click Cancel (its centre in the window).
  x("xdotool mousemove --window " + win + " 242 164 click 1");
  ASSERT_EQ(finish(pid, 15), 0) << readfile("host.out.err");
  EXPECT_EQ(readfile("host.out"), "result 0\n");
  std::string kept = readfile("out.bin");
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), bytes.size());
  EXPECT_TRUE(kept == bytes.substr(0, kept.size()));
}

// What a window manager sends when the close box is clicked.
bool sendclose(const std::string& display, const std::string& window) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = std::stoul(window);
  e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(dpy);
  return true;
}

TEST_F(NetpullWindow, EscapeAndTheCloseBoxCancelToo) {
  std::string bytes(200000, 'z');
  { std::ofstream(fs::path("srv") / "slow.bin", std::ios::binary) << bytes; }
  ASSERT_EQ(server_.start(fs::absolute("srv").string(), {"--throttle", "40000"}), "");
  for (const char* how : {"escape", "close box"}) {
    SCOPED_TRACE(how);
    fs::remove("out.bin");
    pid_t pid = host("127.0.0.1;/slow.bin;" + fs::absolute("out.bin").string());
    ASSERT_GT(pid, 0);
    std::string win = findwindow("FTP Progress", pid);
    ASSERT_FALSE(win.empty()) << readfile("host.out.err");
    // The transfer is under way: the first bytes have arrived.
    std::error_code ec;
    ASSERT_TRUE(waituntil([&] { return fs::file_size("out.bin", ec) > 0 && !ec; }));
    if (std::string(how) == "escape") x("xdotool windowfocus --sync " + win + " key Escape");
    else ASSERT_TRUE(sendclose(display_, win));
    ASSERT_EQ(finish(pid, 15), 0) << readfile("host.out.err");
    EXPECT_EQ(readfile("host.out"), "result 0\n");
    std::string kept = readfile("out.bin");
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), bytes.size());
  }
}

TEST_F(NetpullWindow, MessageBoxThenFullDownload) {
  { std::ofstream(fs::path("srv") / "f.bin", std::ios::binary) << std::string(50000, 'q'); }
  ASSERT_EQ(server_.start(fs::absolute("srv").string()), "");

  pid_t pid = host("127.0.0.1;/absent.bin;" + fs::absolute("out.bin").string());
  std::string box = findwindow("netpull", pid);
  ASSERT_FALSE(box.empty()) << readfile("host.out.err");
  x("import -window " + box + " " + (shots_ / "netpull-message.png").string());
  x("xdotool windowfocus --sync " + box + " key Return");
  ASSERT_EQ(finish(pid, 15), 0);
  EXPECT_EQ(readfile("host.out"), "result 0\n");

  pid = host("127.0.0.1;/f.bin;" + fs::absolute("out.bin").string());
  ASSERT_EQ(finish(pid, 30), 0) << readfile("host.out.err");
  EXPECT_EQ(readfile("host.out"), "result 1\n");
  EXPECT_EQ(readfile("out.bin"), std::string(50000, 'q'));
}

// Texts from outside are shown as they are: an "@" in the display name or
// the remote path does not cut the dialog's title or the message box.
TEST_F(NetpullWindow, AnAtSignIsShownAsItIs) {
  std::string bytes(200000, 'z');
  { std::ofstream(fs::path("srv") / "slow.bin", std::ios::binary) << bytes; }
  ASSERT_EQ(server_.start(fs::absolute("srv").string(), {"--throttle", "40000"}), "");
  // Dark pixels of a picture (or of a rectangle of it).
  auto dark = [&](const fs::path& shot, const std::string& crop) {
    std::string n = x("convert " + shot.string() + (crop.empty() ? "" : " -crop " + crop) +
                      " -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:");
    return n.empty() ? -1 : std::stoi(n);
  };
  int title[2] = {};
  const char* names[2] = {"setupXexample.org update", "setup@example.org update"};
  for (int k = 0; k < 2; ++k) {
    pid_t pid = host("127.0.0.1;/slow.bin;" + fs::absolute("out.bin").string() + ";" + names[k]);
    ASSERT_GT(pid, 0);
    std::string win = findwindow("FTP Progress", pid);
    ASSERT_FALSE(win.empty()) << readfile("host.out.err");
    // Shots until the title line (357x13 at 62, 37) has been drawn.
    fs::path shot = shots_ / ("netpull-at-" + std::to_string(k) + ".png");
    waituntil(
        [&] {
          x("import -window " + win + " " + shot.string());
          title[k] = dark(shot, "357x13+62+37");
          return title[k] > 0;
        },
        std::chrono::seconds(10), std::chrono::milliseconds(100));
    x("xdotool windowfocus --sync " + win + " key Escape");
    ASSERT_EQ(finish(pid, 15), 0) << readfile("host.out.err");
  }
  EXPECT_GT(title[0], 50);
  EXPECT_GT(title[1], title[0] * 9 / 10) << "the title is cut at the @";

  int box[2] = {};
  const char* paths[2] = {"/pub/iconX2x.png", "/pub/icon@2x.png"};
  for (int k = 0; k < 2; ++k) {
    pid_t pid = host(std::string("127.0.0.1;") + paths[k] + ";" + fs::absolute("out.bin").string());
    std::string win = findwindow("netpull", pid);
    ASSERT_FALSE(win.empty()) << readfile("host.out.err");
    fs::path shot = shots_ / ("netpull-at-message-" + std::to_string(k) + ".png");
    x("import -window " + win + " " + shot.string());
    box[k] = dark(shot, "");
    x("xdotool windowfocus --sync " + win + " key Return");
    ASSERT_EQ(finish(pid, 15), 0);
  }
  EXPECT_GT(box[0], 100);
  EXPECT_GT(box[1], box[0] * 9 / 10) << "the message is cut at the @";
}

}  // namespace
