// Printing through a real CUPS scheduler that each test starts itself: its
// own configuration, spool and state directories, a local socket named by
// CUPS_SERVER, and a queue whose device writes each job's document to a
// file. The documents are read back with poppler (pdfinfo, pdftoppm).
#include "print/print.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "waituntil.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A field of pdfinfo's report ("Pages", "Page size"), its value as written.
std::string pdfinfo(const fs::path& pdf, const std::string& key) {
  std::istringstream in(run("pdfinfo " + pdf.string()));
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) {
      size_t v = line.find_first_not_of(' ', key.size() + 1);
      return v == std::string::npos ? "" : line.substr(v);
    }
  return "<missing>";
}

void write(const fs::path& p, const std::string& text, mode_t mode = 0644) {
  std::ofstream(p, std::ios::binary) << text;
  chmod(p.c_str(), mode);
}

// A4 (the queue's default paper) with a printable area from 18 pt at the
// left and 36 pt at the top.
const char* kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QLBTEST.PPD"
*Manufacturer: "Quillbee"
*Product: "(Test)"
*ModelName: "Quillbee Test"
*ShortNickName: "Quillbee Test"
*NickName: "Quillbee Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 30 577 806"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)PPD";

// A scheduler of the test's own, started and stopped by it.
class Cups : public ::testing::Test {
 protected:
  fs::path dir, out;
  pid_t pid = -1;

  void SetUp() override {
    if (!fs::exists(CUPSD)) GTEST_SKIP() << "no CUPS scheduler installed (" << CUPSD << ")";
    std::string tmpl = (fs::temp_directory_path() / "qlbcups.XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    out = dir / "out";
    for (const char* d : {"root", "root/ppd", "spool", "cache", "state", "tmp", "log", "out", "bin", "bin/backend",
                          "bin/daemon", "home"})
      fs::create_directories(dir / d);
    // The scheduler refuses programs in directories others can write to.
    for (const char* d : {"", "bin", "bin/backend", "bin/daemon"}) chmod((dir / d).c_str(), 0755);
    chmod(out.c_str(), 0777);
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", dir / "bin/daemon/cups-exec");
    write(dir / "bin/backend/tofile",
          "#!/bin/sh\n"
          "# Each job's document into the directory of the device URI, tofile:/DIR.\n"
          "if [ $# -eq 0 ]; then echo 'direct tofile \"Unknown\" \"Job files\"'; exit 0; fi\n"
          "d=${DEVICE_URI#tofile:}\n"
          "if [ -n \"$6\" ]; then cat \"$6\" > \"$d/job-$1.tmp\"; else cat > \"$d/job-$1.tmp\"; fi\n"
          "mv \"$d/job-$1.tmp\" \"$d/job-$1.pdf\"\n",
          0700);
    write(dir / "root/cupsd.conf",
          "Listen " + (dir / "sock").string() +
              "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    write(dir / "root/cups-files.conf", "ServerRoot " + (dir / "root").string() + "\nServerBin " +
                                            (dir / "bin").string() + "\nRequestRoot " + (dir / "spool").string() +
                                            "\nCacheDir " + (dir / "cache").string() + "\nStateDir " +
                                            (dir / "state").string() + "\nTempDir " + (dir / "tmp").string() +
                                            "\nErrorLog " + (dir / "log/error_log").string() + "\nAccessLog " +
                                            (dir / "log/access_log").string() + "\nPageLog " +
                                            (dir / "log/page_log").string() + "\n");
    // The test's own user settings: no lpoptions from elsewhere name a default.
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("CUPS_SERVER", (dir / "sock").c_str(), 1);
    cupsSetServer(nullptr);  // read CUPS_SERVER again
    print::capturedir(nullptr);
  }

  void queue(bool isdefault) {
    write(dir / "root/ppd/testq.ppd", kPpd);
    write(dir / "root/printers.conf", std::string(isdefault ? "<DefaultPrinter testq>\n" : "<Printer testq>\n") +
                                          "Info Test\nDeviceURI tofile:" + out.string() +
                                          "\nState Idle\nType 8388612\nAccepting Yes\nShared No\n"
                                          "JobSheets none none\nOpPolicy default\nErrorPolicy abort-job\n"
                                          "Option media iso_a4_210x297mm\n" +
                                          (isdefault ? "</DefaultPrinter>\n" : "</Printer>\n"),
          0600);
  }

  void startscheduler() {
    pid = fork();
    if (pid == 0) {
      execl(CUPSD, "cupsd", "-f", "-c", (dir / "root/cupsd.conf").c_str(), "-s",
            (dir / "root/cups-files.conf").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waituntil([&] { return fs::exists(dir / "sock"); })) << run("cat " + (dir / "log/error_log").string());
  }

  void TearDown() override {
    print::end();
    if (pid > 0) {
      kill(pid, SIGTERM);
      int st = 0;
      waitpid(pid, &st, 0);
    }
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // The documents the device wrote, waiting for the n-th.
  std::vector<fs::path> jobs(size_t n) {
    std::vector<fs::path> found;
    waituntil([&] {
      found.clear();
      for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".pdf") found.push_back(e.path());
      return found.size() >= n;
    });
    std::sort(found.begin(), found.end());
    return found;
  }
};

// An 800 x 600 page: the canvas red, a blue block in its top-left corner
// (x 0-73, y 45-95) and a green one in its bottom-right (x 666-739,
// y 505-555); outside the canvas white.
std::vector<std::uint16_t> testpage() {
  std::vector<std::uint16_t> p(800 * 600, 0xFFFF);
  for (int y = 45; y <= 555; ++y)
    for (int x = 0; x <= 739; ++x) {
      std::uint16_t v = 0xF800;
      if (x <= 73 && y <= 95) v = 0x001F;
      if (x >= 666 && y >= 505) v = 0x07E0;
      p[y * 800 + x] = v;
    }
  return p;
}

void printpage(const std::vector<std::uint16_t>& page) {
  print::rect(page.data(), 800, 0, 739, 45, 555, 0, 600, 0, 400, 2);
  print::endpage();
  print::end();
}

struct Rgb {
  int r, g, b;
};

// The page rendered at 100 dots an inch.
struct Render {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  Rgb at(int x, int y) const {
    size_t i = 3 * (static_cast<size_t>(y) * w + x);
    return {px[i], px[i + 1], px[i + 2]};
  }
};

Render render(const fs::path& pdf) {
  Render r;
  fs::path base = pdf.parent_path() / "render";
  run("pdftoppm -r 100 -singlefile " + pdf.string() + " " + base.string());
  std::ifstream in(base.string() + ".ppm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> r.w >> r.h >> maxval;
  in.get();
  r.px.resize(3 * static_cast<size_t>(r.w) * r.h);
  in.read(reinterpret_cast<char*>(r.px.data()), static_cast<std::streamsize>(r.px.size()));
  return r;
}

bool near(Rgb c, int r, int g, int b) { return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40; }

TEST_F(Cups, TheCanvasPrintsAsSixByFourInchesAtTheTopLeftOfThePrintableArea) {
  queue(true);
  startscheduler();
  ASSERT_EQ(print::start(), 0);
  printpage(testpage());
  auto found = jobs(1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(pdfinfo(found[0], "Pages"), "1");
  double w = 0, h = 0;
  ASSERT_EQ(std::sscanf(pdfinfo(found[0], "Page size").c_str(), "%lf x %lf", &w, &h), 2);
  EXPECT_NEAR(w, 595, 0.5);  // the destination's own paper, A4
  EXPECT_NEAR(h, 842, 0.5);

  // At 100 dpi the picture spans x 25-625 and y 50-450 (18 pt and 36 pt in).
  Render r = render(found[0]);
  ASSERT_NEAR(r.w, 827, 1);
  ASSERT_NEAR(r.h, 1169, 1);
  EXPECT_TRUE(near(r.at(27, 52), 0, 0, 255));     // the blue corner
  EXPECT_TRUE(near(r.at(622, 447), 0, 255, 0));   // the green corner
  EXPECT_TRUE(near(r.at(325, 250), 255, 0, 0));   // the red middle
  EXPECT_TRUE(near(r.at(22, 250), 255, 255, 255));  // left of it
  EXPECT_TRUE(near(r.at(325, 47), 255, 255, 255));  // above it
  EXPECT_TRUE(near(r.at(628, 250), 255, 255, 255)); // right of it
  EXPECT_TRUE(near(r.at(325, 453), 255, 255, 255)); // below it
  // Its edges, to within a printer pixel or so.
  auto edge = [&](int y, bool vertical) {
    int first = -1, last = -1;
    int n = vertical ? r.h : r.w;
    for (int i = 0; i < n; ++i) {
      Rgb c = vertical ? r.at(y, i) : r.at(i, y);
      if (!near(c, 255, 255, 255)) {
        if (first < 0) first = i;
        last = i;
      }
    }
    return std::pair{first, last};
  };
  auto [left, right] = edge(250, false);
  auto [top, bottom] = edge(325, true);
  EXPECT_NEAR(left, 25, 1);
  EXPECT_NEAR(right, 624, 1);
  EXPECT_NEAR(top, 50, 1);
  EXPECT_NEAR(bottom, 449, 1);
}

TEST_F(Cups, PrintingTwiceGivesTwoJobsOfOnePageEach) {
  queue(true);
  startscheduler();
  auto page = testpage();
  ASSERT_EQ(print::start(), 0);
  printpage(page);
  ASSERT_EQ(print::start(), 0);
  printpage(page);
  auto found = jobs(2);
  ASSERT_EQ(found.size(), 2u);
  for (const auto& f : found) EXPECT_EQ(pdfinfo(f, "Pages"), "1");
}

TEST_F(Cups, WithoutADefaultDestinationNothingIsPrintedAndTheCodeIsMinusOne) {
  queue(false);
  startscheduler();
  EXPECT_EQ(print::start(), -1);
  printpage(testpage());  // the later steps do nothing
  // A job is the scheduler's as soon as it is sent: it keeps every job it
  // was given, finished or not.
  cups_job_t* sent = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &sent, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, sent);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(jobs(0).empty());
}

TEST_F(Cups, WithNoSchedulerRunningTheCodeIsMinusOne) {
  EXPECT_EQ(print::start(), -1);
  printpage(testpage());
}

TEST_F(Cups, CapturedPrintsAreOnePagePdfFilesInTheDirectory) {
  print::capturedir(out.c_str());
  ASSERT_EQ(print::start(), 0);
  printpage(testpage());
  ASSERT_EQ(print::start(), 0);
  printpage(testpage());
  EXPECT_TRUE(fs::exists(out / "print001.pdf"));
  EXPECT_TRUE(fs::exists(out / "print002.pdf"));
  EXPECT_EQ(pdfinfo(out / "print001.pdf", "Pages"), "1");
  EXPECT_EQ(pdfinfo(out / "print001.pdf", "Page size").rfind("612 x 792 pts", 0), 0u);
  print::capturedir(nullptr);
}

}  // namespace
