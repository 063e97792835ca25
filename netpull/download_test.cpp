// DownloadFile against a real FTP server on 127.0.0.1:21 in a network
// namespace of the test's own. The library is loaded as the script host
// loads it; the dialog runs headless and its texts are read from stderr.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "dialog.h"
#include "download.h"
#include "params.h"
#include "scratchdir.h"
#include "testserver.h"

namespace fs = std::filesystem;

namespace {

using Export = std::int32_t (*)(void*, std::int32_t, const char*);

// Opens the library once, on first use, and keeps it loaded; RTLD_NOW resolves all its symbols at
// load. Returns nullptr when the library cannot be loaded or lacks the name.
Export exported(const char* name) {
  static void* lib = dlopen(NETPULL_LIB, RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return nullptr;
  return reinterpret_cast<Export>(dlsym(lib, name));
}

// A missing file reads as an empty string.
std::string readfile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writefile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Every byte value, CR/LF pairs included, so a text-mode transfer would show.
std::string binarybytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  // Multiples of 14 are CR, other multiples of 7 are LF, the rest random: i=0 gives '\r', i=7
  // '\n', i=14 '\r'. A fixed seed yields the same string on every call, which later prefix checks
  // rely on.
  for (std::size_t i = 0; i < n; ++i) s[i] = char(i % 7 == 0 ? (i % 14 == 0 ? '\r' : '\n') : rng() & 0xFF);
  return s;
}

// Only the command's stdout is returned; its stderr is seen only where the command redirects it,
// as 2>&1 does.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

class NetpullFtp : public ::testing::Test {
 protected:
  // Each test runs in its own network namespace, so the server can take port 21 on loopback;
  // without root the test is skipped, not failed.
  void SetUp() override {
    std::string why = testftp::isolate();
    if (!why.empty()) GTEST_SKIP() << "network namespaces are unavailable (needs root): " << why;
    fs::create_directory("srv");
    root_ = fs::absolute("srv");
    // The library then runs the headless form, whose texts are read from stderr. Proxy variables
    // are cleared so connections go direct unless a test sets them.
    setenv("NETPULL_HEADLESS", "1", 1);
    for (const char* v : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(v);
  }
  void serve(const std::vector<std::string>& switches = {}) {
    std::string why = server_.start(root_.string(), switches);
    // A fatal assertion here returns only from serve; the test goes on, and its own expectations
    // then fail.
    ASSERT_TRUE(why.empty()) << why;
  }
  // Calls DownloadFile as the host does; returns its result, stderr in log_.
  int download(const std::string& param) {
    Export call = exported("DownloadFile");
    EXPECT_NE(call, nullptr) << dlerror();
    if (!call) return -1;
    testing::internal::CaptureStderr();
    // The tests expect 1 for a completed download and 0 for any failure.
    int result = call(nullptr, 0, param.c_str());
    log_ = testing::internal::GetCapturedStderr();
    return result;
  }
  // The appended newline makes a match end a line, so "1024 of 40000" does not match a line ending
  // in "1024 of 400000".
  bool logged(const std::string& line) const { return log_.find(line + "\n") != std::string::npos; }
  // Files left in the scratch directory, other than the server's.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(".")) {
      std::string n = e.path().filename().string();
      if (n != "srv" && n != "ftpd.log") names.push_back(n);
    }
    return names;
  }
  std::string serverlog() const { return readfile("ftpd.log"); }

  // Declared before the server, so the server is destroyed first.
  ScratchDir scratch_;
  fs::path root_;
  testftp::Server server_;
  std::string log_;
};

TEST_F(NetpullFtp, ThreeFieldsShowTheDefaultNameAndFourTheGivenOne) {
  std::string bytes = binarybytes(5000, 1);
  writefile(root_ / "small.bin", bytes);
  serve();
  EXPECT_EQ(download("127.0.0.1;/small.bin;out.bin"), 1) << log_;
  EXPECT_TRUE(logged("FTP Progress: Downloading file")) << log_;
  EXPECT_TRUE(logged("FTP Progress: 5000 of 5000")) << log_;
  EXPECT_TRUE(readfile("out.bin") == bytes);

  // Empty fields are skipped, the fourth field becomes the title and a fifth is ignored, as the
  // expected title shows.
  EXPECT_EQ(download(";127.0.0.1;;small.bin;;out2.bin;Demo Installer;ignored"), 1) << log_;
  EXPECT_TRUE(logged("FTP Progress: Downloading Demo Installer")) << log_;
  EXPECT_TRUE(readfile("out2.bin") == bytes);
  // A link lists its own length; the file's is asked for.
  fs::create_symlink("small.bin", root_ / "latest.bin");
  EXPECT_EQ(download("127.0.0.1;/latest.bin;latest.bin"), 1) << log_;
  EXPECT_TRUE(readfile("latest.bin") == bytes);

  // A destination name as long as a file name may be.
  std::string longname(255, 'n');
  EXPECT_EQ(download("127.0.0.1;/small.bin;" + longname), 1) << log_;
  EXPECT_TRUE(readfile(longname) == bytes);
  // out.bin, out2.bin, latest.bin and the long name.
  EXPECT_EQ(leftovers().size(), 4u);  // no temporary file left behind
}

TEST_F(NetpullFtp, LargeBinaryFileArrivesByteForByte) {
  // 3145745 bytes: 3072 full chunks of 1024 and a last one of 17, under a directory and name with
  // spaces.
  std::string bytes = binarybytes(3 * 1024 * 1024 + 17, 2);
  fs::create_directories(root_ / "pub" / "sub dir");
  writefile(root_ / "pub" / "sub dir" / "big file.bin", bytes);
  // The comparison below holds only if this longer-named older copy is wholly replaced, its old
  // text gone.
  writefile("big.bin", "an older copy");
  serve();
  EXPECT_EQ(download("127.0.0.1;/pub/sub dir/big file.bin;big.bin;Big"), 1) << log_;
  EXPECT_TRUE(readfile("big.bin") == bytes);
  EXPECT_TRUE(logged("FTP Progress: 3145745 of 3145745")) << log_;
}

TEST_F(NetpullFtp, EmptyFileEndsAtOnceWithAnEmptyDestination) {
  writefile(root_ / "empty.bin", "");
  writefile("out.bin", "old contents");
  serve();
  // The first tick reads no bytes, so end of file comes with received and filesize both 0 and the
  // result is IDOK; opening with "wb" empties the old contents.
  EXPECT_EQ(download("127.0.0.1;/empty.bin;out.bin"), 1) << log_;
  EXPECT_TRUE(fs::exists("out.bin"));
  EXPECT_EQ(fs::file_size("out.bin"), 0u);
}

TEST_F(NetpullFtp, AbsentFileOrDirectoryIsNotFound) {
  fs::create_directory(root_ / "adir");
  serve();
  for (const char* remote : {"/missing.bin", "/adir", "/nodir/x.bin"}) {
    SCOPED_TRACE(remote);
    EXPECT_EQ(download(std::string("127.0.0.1;") + remote + ";out.bin"), 0);
    EXPECT_TRUE(logged(std::string("netpull: File ") + remote + " not found on FTP server.")) << log_;
    // The destination is created only after the remote file opened, so a failed look-up never
    // touches it.
    EXPECT_FALSE(fs::exists("out.bin"));
  }
}

TEST_F(NetpullFtp, ConnectionFailuresReportTheirCode) {
  // Nothing listens on port 21.
  EXPECT_EQ(download("127.0.0.1;/a.bin;out.bin"), 0);
  EXPECT_TRUE(logged("netpull: Establishing FTP connection failed, RC=12029")) << log_;
  EXPECT_EQ(download("no-such-host.invalid;/a.bin;out.bin"), 0);
  EXPECT_TRUE(logged("netpull: Establishing FTP connection failed, RC=12007")) << log_;
  // No destination file is created when the connection fails.
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(NetpullFtp, RefusedLogInReportsItsCode) {
  writefile(root_ / "a.bin", "x");
  serve({"--no-anonymous"});
  EXPECT_EQ(download("127.0.0.1;/a.bin;out.bin"), 0);
  EXPECT_TRUE(logged("netpull: Establishing FTP connection failed, RC=12015")) << log_;
}

TEST_F(NetpullFtp, UncreatableDestinationReadsNothing) {
  writefile(root_ / "a.bin", binarybytes(400000, 3));
  // The throttle keeps the transfer from completing on its own, so a completed=1 entry in the
  // server log below could only mean the file was read through.
  serve({"--throttle", "20000"});
  fs::create_directory("adir");
  // A missing parent makes the open fail; an existing directory is refused by the regular-file
  // check.
  for (const char* dest : {"nodir/out.bin", "adir"}) {
    SCOPED_TRACE(dest);
    EXPECT_EQ(download(std::string("127.0.0.1;/a.bin;") + dest), 0);
    EXPECT_TRUE(logged(std::string("netpull: Unable to create destination file ") + dest + ".")) << log_;
    EXPECT_FALSE(logged("FTP Progress: 1024 of 400000")) << log_;
  }
  EXPECT_EQ(leftovers(), std::vector<std::string>{"adir"});
  server_.stop();
  EXPECT_EQ(serverlog().find("completed=1"), std::string::npos) << serverlog();
}

// Makes an existing file one this process may not open for writing: read-only
// for a user; immutable for root, whom permissions do not stop. Undone when it
// goes out of scope.
class Unwritable {
 public:
  // Without root the mode is lowered; with root the immutable attribute is set. done_ records
  // whether the change took, and only then does the destructor undo it.
  explicit Unwritable(const fs::path& p) : path_(p) {
    if (geteuid() != 0) {
      // A directory stays searchable: the files in it stay reachable.
      fs::permissions(p, fs::is_directory(p) ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read);
      done_ = true;
      return;
    }
    int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // Reads the flags first so the other flags survive the set.
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      done_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
  }
  ~Unwritable() {
    if (!done_) return;
    if (geteuid() != 0) {
      // Restores owner rwx or rw, not whatever mode the path had before.
      fs::permissions(path_, fs::is_directory(path_) ? fs::perms::owner_all
                                                    : fs::perms::owner_read | fs::perms::owner_write);
      return;
    }
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) close(fd);
  }
  bool done() const { return done_; }

 private:
  fs::path path_;
  bool done_ = false;
};

// An existing destination that cannot be opened for writing cannot be
// created either: it is neither read into nor replaced.
TEST_F(NetpullFtp, UnwritableExistingDestinationIsNotReplaced) {
  writefile(root_ / "a.bin", binarybytes(40000, 3));
  writefile("locked.bin", "old contents");
  serve();
  Unwritable lock("locked.bin");
  // Skipped when the file system refuses the immutable attribute.
  if (!lock.done()) GTEST_SKIP() << "cannot make a file unwritable on this file system";
  EXPECT_EQ(download("127.0.0.1;/a.bin;locked.bin"), 0);
  EXPECT_TRUE(logged("netpull: Unable to create destination file locked.bin.")) << log_;
  EXPECT_FALSE(logged("FTP Progress: 1024 of 40000")) << log_;
  // The open fails before "wb" could truncate, so the old text stays.
  EXPECT_EQ(readfile("locked.bin"), "old contents");
  EXPECT_EQ(leftovers(), std::vector<std::string>{"locked.bin"});
}

// A full disk, as a file size limit: a failure, and what fitted stays (the
// destination is opened in place, as "wb" opens it).
TEST_F(NetpullFtp, WriteErrorFailsAndKeepsWhatFitted) {
  writefile(root_ / "f.bin", binarybytes(100000, 10));
  writefile("out.bin", "old contents");
  serve();
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 20000;
  // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the test
  // process.
  signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = download("127.0.0.1;/f.bin;out.bin");
  // Restored right after the call, so the rest of the test and the tests after it write without
  // the limit.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(logged("netpull: Unable to write destination file out.bin.")) << log_;
  std::string kept = readfile("out.bin");
  // Buffering can leave less than 20000 bytes written when the write error comes, so only the
  // bound and the prefix are checked.
  EXPECT_LE(kept.size(), 20000u);
  EXPECT_TRUE(kept == binarybytes(100000, 10).substr(0, kept.size()));
  EXPECT_EQ(leftovers().size(), 1u);
}

// The destination is the file the caller named, opened in place: an existing
// private file stays private, a symbolic link keeps pointing at its target
// (which gets the bytes), and a writable file in a directory where no file
// may be created can still be downloaded.
TEST_F(NetpullFtp, TheDestinationIsWrittenInPlace) {
  const std::string bytes = binarybytes(30000, 12);
  writefile(root_ / "f.bin", bytes);
  serve();

  writefile("private.bin", "old");
  // Mode 0600 must survive the download, since an existing file opened with "wb" keeps its mode.
  fs::permissions("private.bin", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(download("127.0.0.1;/f.bin;private.bin"), 1) << log_;
  EXPECT_EQ(readfile("private.bin"), bytes);
  EXPECT_EQ(fs::status("private.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_directory("store");
  writefile("store/target.bin", "old");
  fs::create_symlink("store/target.bin", "link.bin");
  EXPECT_EQ(download("127.0.0.1;/f.bin;link.bin"), 1) << log_;
  EXPECT_TRUE(fs::is_symlink("link.bin"));
  EXPECT_EQ(readfile("store/target.bin"), bytes);

  fs::create_directory("shut");
  writefile("shut/existing.bin", "old");
  {
    // The scope restores the directory's mode before the checks below and before the scratch
    // directory is removed.
    Unwritable lock("shut");  // no file may be created in it; the file inside stays writable
    if (!lock.done()) GTEST_SKIP() << "cannot make a directory unwritable on this file system";
    EXPECT_EQ(download("127.0.0.1;/f.bin;shut/existing.bin"), 1) << log_;
  }
  EXPECT_EQ(readfile("shut/existing.bin"), bytes);
  // The only entry is the original file: nothing else was created beside it.
  EXPECT_EQ(fs::directory_iterator("shut")->path().filename(), "existing.bin");
}

// A server that withholds its final reply after the last byte: the dialog's
// ticks go on coming back (it keeps painting), and Cancel ends it with 0 and
// the whole file kept, without waiting for the receive time-out.
TEST_F(NetpullFtp, AWithheldFinalReplyLeavesTheDialogAnswering) {
  const std::string bytes = binarybytes(5000, 13);
  writefile(root_ / "f.bin", bytes);
  serve({"--withhold-226"});
  netpull::Netpull fields;
  ASSERT_EQ(netpull::splitparameter("127.0.0.1;/f.bin;out.bin", fields), nullptr);
  netpull::Download d;
  // Twenty seconds, far beyond the half second of ticks below, so the idle time-out cannot end the
  // dialog.
  d.receivetimeout = 20000;
  netpull::HeadlessView view;
  testing::internal::CaptureStderr();
  netpull::dialogstart(d, view, fields);
  // Starts at 1, not 0: dialogtick treats an idlesince of 0 as unset, so a clock at 0 would
  // restart the idle time on every tick.
  double now = 1;
  int ticks = 0;
  // Bounded to 3000 ticks; each waits 1 ms of real time while now advances 10 ms.
  for (; ticks < 3000 && !d.ended && d.received < bytes.size(); ++ticks, now += 0.010) {
    netpull::dialogtick(d, view, fields, true, now);
    usleep(1000);
  }
  ASSERT_EQ(d.received, bytes.size());
  // Fifty more ticks, 0.5 s on the caller's clock, well under the 20 s idle limit.
  for (int more = 0; more < 50 && !d.ended; ++more, now += 0.010) {  // half a second of ticks after the last byte
    netpull::dialogtick(d, view, fields, true, now);
    usleep(1000);
  }
  EXPECT_FALSE(d.ended) << "a tick waited for the final reply";
  netpull::dialogcancel(d, fields);
  netpull::dialogend(d);
  log_ = testing::internal::GetCapturedStderr();
  EXPECT_EQ(d.result, netpull::IDCANCEL);
  // Cancel shows no message, so no text with "failed" may appear.
  EXPECT_EQ(log_.find("failed"), std::string::npos) << log_;
  // All 5000 bytes were written before Cancel, and closing the destination flushes them.
  EXPECT_EQ(readfile("out.bin"), bytes);
}

// The dialog driven by hand: start, some ticks, then Cancel.
TEST_F(NetpullFtp, CancelKeepsTheBytesReceivedSoFar) {
  std::string bytes = binarybytes(200000, 4);
  writefile(root_ / "slow.bin", bytes);
  writefile("out.bin", "old contents");
  // Throttled so that twenty ticks get only part of the 200000 bytes, as the bounds on received
  // below require.
  serve({"--throttle", "50000"});
  netpull::Netpull fields;
  ASSERT_EQ(netpull::splitparameter("127.0.0.1;/slow.bin;out.bin;Slow", fields), nullptr);
  netpull::Download d;
  netpull::HeadlessView view;
  testing::internal::CaptureStderr();
  netpull::dialogstart(d, view, fields);
  ASSERT_FALSE(d.ended);
  for (int i = 0; i < 20 && !d.ended; ++i) netpull::dialogtick(d, view, fields, false, 0);
  netpull::dialogcancel(d, fields);
  netpull::dialogend(d);
  log_ = testing::internal::GetCapturedStderr();
  EXPECT_EQ(d.result, netpull::IDCANCEL);
  EXPECT_GT(d.received, 0u);
  EXPECT_LT(d.received, bytes.size());
  // Cancel closes the destination, flushing what was received; the old contents were truncated at
  // the open.
  EXPECT_TRUE(readfile("out.bin") == bytes.substr(0, d.received));
  EXPECT_EQ(leftovers().size(), 1u);
}

struct Broken {
  std::vector<std::string> switches;
  std::string message;
  std::size_t kept;  // bytes left in the destination; 0: some prefix, never more than listed
};

TEST_F(NetpullFtp, BrokenTransfersFail) {
  std::string bytes = binarybytes(10000, 5);
  writefile(root_ / "f.bin", bytes);
  // A dropped data connection fails on a read; a short final reply reaches end of file at 3000 of
  // 10000; extra bytes fail once the count passes 10000, before the chunk that crossed is written,
  // so what stays depends on chunk sizes and kept is 0.
  const Broken cases[] = {
      {{"--drop-after", "3000"}, "netpull: Download of /f.bin failed, RC=12111.", 3000},
      {{"--short-226", "3000"}, "netpull: Download of /f.bin failed: 3000 of 10000 bytes received.", 3000},
      {{"--extra", "5000"}, "netpull: Download of /f.bin failed: the server sent more than the 10000 bytes it listed.",
       0},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.message);
    serve(c.switches);
    EXPECT_EQ(download("127.0.0.1;/f.bin;out.bin"), 0);
    EXPECT_TRUE(logged(c.message)) << log_;
    std::string kept = readfile("out.bin");
    if (c.kept) {
      EXPECT_EQ(kept.size(), c.kept);
    }
    EXPECT_LE(kept.size(), bytes.size());
    EXPECT_TRUE(kept == bytes.substr(0, kept.size()));
    // Stopped so the next case can start a server with other switches.
    server_.stop();
  }
}

TEST_F(NetpullFtp, DataConnectionFromAnotherAddressIsRefused) {
  std::string bytes = binarybytes(20000, 6);
  writefile(root_ / "f.bin", bytes);
  // A stranger connects first and sends junk; only the server's own data is taken.
  serve({"--wrong-peer-first"});
  EXPECT_EQ(download("127.0.0.1;/f.bin;out.bin"), 1) << log_;
  EXPECT_TRUE(readfile("out.bin") == bytes);
  server_.stop();

  // Every data connection from another address: nothing is listed or read.
  serve({"--wrong-peer-only"});
  netpull::Netpull fields;
  ASSERT_EQ(netpull::splitparameter("127.0.0.1;/f.bin;out2.bin", fields), nullptr);
  netpull::Download d;
  d.receivetimeout = 1500;
  testing::internal::CaptureStderr();
  // runheadless drives the whole dialog and returns its result.
  int result = netpull::runheadless(d, fields);
  log_ = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, netpull::IDCANCEL);
  // A listing that never arrives is reported as a missing file, and no destination is created.
  EXPECT_TRUE(logged("netpull: File /f.bin not found on FTP server.")) << log_;
  EXPECT_FALSE(fs::exists("out2.bin"));
}

TEST_F(NetpullFtp, ServersThatListOnlyDirectoriesAndIpv6) {
  std::string bytes = binarybytes(7000, 8);
  fs::create_directory(root_ / "pub");
  writefile(root_ / "pub" / "f[1].bin", bytes);
  serve({"--no-list-file"});
  EXPECT_EQ(download("127.0.0.1;/pub/f[1].bin;out.bin"), 1) << log_;
  EXPECT_TRUE(readfile("out.bin") == bytes);
  server_.stop();

  // EPRT in place of PORT over IPv6.
  if (!server_.start(root_.string(), {"--address", "::1"}).empty()) GTEST_SKIP() << "no IPv6 loopback here";
  EXPECT_EQ(download("::1;/pub/f[1].bin;out6.bin"), 1) << log_;
  EXPECT_TRUE(readfile("out6.bin") == bytes);
}

TEST_F(NetpullFtp, ProxyFromTheEnvironment) {
  std::string bytes = binarybytes(30000, 9);
  fs::create_directory(root_ / "pub");
  writefile(root_ / "pub" / "f.bin", bytes);
  serve();
  testftp::Server proxy;
  std::string proxylog = fs::absolute("proxy.log").string();
  ASSERT_EQ(proxy.launch({NETPULL_PYTHON, NETPULL_TESTPROXY, "--log", proxylog}, "proxy.err"), "");

  // The name is resolved by the proxy alone.
  setenv("ftp_proxy", "http://127.0.0.1:3128", 1);
  // The host name is not resolvable here, so the download can work only if the proxy receives the
  // name.
  EXPECT_EQ(download("files.example.test;/pub/f.bin;out.bin;Proxied"), 1) << log_;
  EXPECT_TRUE(readfile("out.bin") == bytes);
  // One HEAD and one GET, in that order: the look-up and then the transfer.
  EXPECT_EQ(readfile(proxylog),
            "HEAD ftp://files.example.test/pub/f.bin HTTP/1.0\n"
            "GET ftp://files.example.test/pub/f.bin HTTP/1.0\n");
  EXPECT_EQ(download("files.example.test;/pub/none.bin;none.bin"), 0);
  EXPECT_TRUE(logged("netpull: File /pub/none.bin not found on FTP server.")) << log_;

  struct Case {
    const char* ftp_proxy;
    const char* no_proxy;
    const char* message;
  };
  // A no_proxy covering the host sends it direct, where the name cannot be resolved; the other two
  // are a SOCKS proxy and an HTTP proxy port with nothing behind it.
  const Case cases[] = {
      {"http://127.0.0.1:3128", "example.test", "netpull: Establishing FTP connection failed, RC=12007"},
      {"socks5://127.0.0.1:1080", nullptr, "netpull: Establishing FTP connection failed, RC=12033"},
      {"http://127.0.0.1:9", nullptr, "netpull: Establishing FTP connection failed, RC=12029"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ftp_proxy);
    setenv("ftp_proxy", c.ftp_proxy, 1);
    if (c.no_proxy) setenv("no_proxy", c.no_proxy, 1);
    EXPECT_EQ(download("files.example.test;/pub/f.bin;other.bin"), 0);
    EXPECT_TRUE(logged(c.message)) << log_;
    // Cleared after each case so it cannot affect the next.
    unsetenv("no_proxy");
  }
  unsetenv("ftp_proxy");
  EXPECT_FALSE(fs::exists("other.bin"));
}

TEST_F(NetpullFtp, SilentServerTimesOut) {
  // Connections complete into the listen backlog, but nothing accepts them, so no greeting ever
  // comes.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(21);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fd, 1), 0);  // accepts connections, never says a word
  netpull::Netpull fields;
  ASSERT_EQ(netpull::splitparameter("127.0.0.1;/f.bin;out.bin", fields), nullptr);
  netpull::Download d;
  // Half a second, so the wait for the greeting ends quickly.
  d.receivetimeout = 500;
  testing::internal::CaptureStderr();
  EXPECT_EQ(netpull::runheadless(d, fields), netpull::IDCANCEL);
  log_ = testing::internal::GetCapturedStderr();
  close(fd);
  EXPECT_TRUE(logged("netpull: Establishing FTP connection failed, RC=12002")) << log_;
}

// A hostile or broken server on the control connection: bounded, and a clear code.
TEST_F(NetpullFtp, HostileGreetingsAreBounded) {
  struct Case {
    std::string greeting;
    const char* message;
  };
  // An oversized single line, a long multi-line greeting of 20000 short lines, 70000 bare
  // newlines, and a refusal.
  const Case cases[] = {
      {"220" + std::string(100000, 'x'), "netpull: Establishing FTP connection failed, RC=12003"},
      {"220-hello\r\n" + std::string(30000, 'a') + [] {
         std::string lines;
         for (int i = 0; i < 20000; ++i) lines += "x\r\n";
         return lines;
       }(),
       "netpull: Establishing FTP connection failed, RC=12003"},
      {std::string(70000, '\n'), "netpull: Establishing FTP connection failed, RC=12003"},
      {"421 Too many users.\r\n", "netpull: Establishing FTP connection failed, RC=12029"},
  };
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(21);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int one = 1;
  // Allows the bind while earlier connections on port 21 linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fd, 1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greeting.substr(0, 20));
    // One connection per case: sends the greeting, then drains until the client hangs up.
    std::thread server([&] {
      int peer = accept(fd, nullptr, nullptr);
      if (peer < 0) return;
      // The client may hang up mid-send; MSG_NOSIGNAL makes that an error return instead of
      // SIGPIPE.
      send(peer, c.greeting.data(), c.greeting.size(), MSG_NOSIGNAL);
      char sink[256];
      while (recv(peer, sink, sizeof sink, 0) > 0) {
      }  // until the client hangs up
      close(peer);
    });
    netpull::Netpull fields;
    ASSERT_EQ(netpull::splitparameter("127.0.0.1;/f.bin;out.bin", fields), nullptr);
    netpull::Download d;
    d.receivetimeout = 20000;  // a failure must come from the bound, not the clock
    testing::internal::CaptureStderr();
    EXPECT_EQ(netpull::runheadless(d, fields), netpull::IDCANCEL);
    log_ = testing::internal::GetCapturedStderr();
    // Joined after the run, since the thread ends only once the client has closed its connection.
    server.join();
    EXPECT_TRUE(logged(c.message)) << log_;
  }
  close(fd);
}

TEST_F(NetpullFtp, HostProgramDownloadsAndReportsTheVersion) {
  std::string bytes = binarybytes(3000, 7);
  writefile(root_ / "f.bin", bytes);
  serve();
  std::string host = NETPULL_HOST;
  // Only the result line is on stdout; the library's messages go to /dev/null.
  EXPECT_EQ(run(host + " DownloadFile '127.0.0.1;/f.bin;" + fs::absolute("h.bin").string() + ";Demo' 2>/dev/null"),
            "result 1\n");
  EXPECT_TRUE(readfile("h.bin") == bytes);
  EXPECT_EQ(run(host + " DownloadFile '127.0.0.1;/f.bin' 2>&1"),
            "netpull: No Destination file specified in string parameter.\nresult 0\n");
  EXPECT_EQ(run(host + " GetDirectXVersion"), "result 9\n");
  EXPECT_EQ(run("DXSETUP_FAIL=1 " + host + " GetDirectXVersion"), "result 0\n");
  // With no arguments the host program exits non-zero.
  EXPECT_NE(std::system((host + " >/dev/null 2>&1").c_str()), 0);
}

TEST(NetpullLibrary, ExportsOnlyItsTwoFunctions) {
  // Names of the dynamic symbols the library defines, one per line, sorted.
  std::string out = run(std::string("nm -D --defined-only ") + NETPULL_LIB + " | awk '{print $3}' | sort");
  EXPECT_EQ(out, "DownloadFile\nGetDirectXVersion\n");
  std::string needed = run(std::string("objdump -p ") + NETPULL_LIB + " | grep NEEDED");
  EXPECT_NE(needed.find("libdxsetup.so"), std::string::npos) << needed;
}

TEST(NetpullLibrary, MissingFieldsAndVersionQuery) {
  // Outside the fixture, so headless mode is set here.
  setenv("NETPULL_HEADLESS", "1", 1);
  Export download = exported("DownloadFile");
  Export version = exported("GetDirectXVersion");
  ASSERT_TRUE(download && version);
  testing::internal::CaptureStderr();
  // After the empty field is skipped only two fields remain, and the log holds that one line and
  // nothing more.
  EXPECT_EQ(download(nullptr, 0, "server.example;;/pub/a.bin"), 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "netpull: No Destination file specified in string parameter.\n");
  // Cleared first so an inherited value cannot change the expected 9.
  unsetenv("DXSETUP_FAIL");
  EXPECT_EQ(version(nullptr, 0, nullptr), 9);
  setenv("DXSETUP_FAIL", "1", 1);
  EXPECT_EQ(version(nullptr, 0, nullptr), 0);
  unsetenv("DXSETUP_FAIL");
}

}  // namespace
