#include "fs/atomicwrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scratchdir.h"

namespace {

std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t modeof(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

int write(const std::string& path, const std::string& text, fs::Durability d = fs::Durability::synced) {
  return fs::writeatomic(path, text.data(), text.size(), d);
}

using AtomicWrite = InScratchDir;

// A new file gets the usual mode (0666 less the umask); an existing one
// keeps its own, whichever durability is asked for.
TEST_F(AtomicWrite, AFileIsWrittenWholeAndKeepsItsMode) {
  const mode_t mask = ::umask(022);
  for (fs::Durability d : {fs::Durability::synced, fs::Durability::scratch}) {
    std::filesystem::remove("f.dat");
    ASSERT_EQ(write("f.dat", "first", d), 0);
    EXPECT_EQ(readfile("f.dat"), "first");
    EXPECT_EQ(modeof("f.dat"), 0644u);
    for (mode_t mode : {0600, 0640, 0755, 0444}) {
      ASSERT_EQ(::chmod("f.dat", mode), 0);
      ASSERT_EQ(write("f.dat", std::string(70000, 'x') + std::to_string(mode), d), 0) << mode;
      EXPECT_EQ(readfile("f.dat"), std::string(70000, 'x') + std::to_string(mode));
      EXPECT_EQ(modeof("f.dat"), mode);
    }
    ASSERT_EQ(write("f.dat", "", d), 0);
    EXPECT_EQ(readfile("f.dat"), "") << "an empty file is a file too";
    EXPECT_FALSE(std::filesystem::exists(fs::atomictemporary("f.dat")));
  }
  ::umask(mask);
}

// What a write killed part way leaves (its temporary, with whatever mode,
// or a link someone put in its place) is replaced, and a link is not
// followed.
TEST_F(AtomicWrite, AStaleTemporaryIsReplacedAndALinkNotFollowed) {
  std::ofstream(fs::atomictemporary("a.dat")) << "torn";
  ASSERT_EQ(::chmod(fs::atomictemporary("a.dat").c_str(), 0), 0);
  ASSERT_EQ(write("a.dat", "whole"), 0);
  EXPECT_EQ(readfile("a.dat"), "whole");

  std::ofstream("elsewhere") << "keep";
  std::filesystem::create_symlink("elsewhere", fs::atomictemporary("b.dat"));
  ASSERT_EQ(write("b.dat", "whole"), 0);
  EXPECT_EQ(readfile("b.dat"), "whole");
  EXPECT_EQ(readfile("elsewhere"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink("b.dat"));
  EXPECT_FALSE(std::filesystem::exists(fs::atomictemporary("b.dat")));
}

// On every failure the old file is as it was and no temporary is left.
TEST_F(AtomicWrite, AFailureKeepsTheOldFileAndLeavesNoTemporary) {
  std::filesystem::create_directory("dir");
  EXPECT_EQ(write("dir", "x"), EISDIR) << "a directory in the file's place";
  EXPECT_TRUE(std::filesystem::is_directory("dir"));
  EXPECT_FALSE(std::filesystem::exists(fs::atomictemporary("dir")));

  EXPECT_EQ(write("nodir/f.dat", "x"), ENOENT);
  EXPECT_EQ(write("", "x"), ENOENT);

  // The disk fills part way: the file size limit stops the write (in a
  // child, so the limit stays there).
  std::ofstream("big.dat") << "old contents";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    _exit(write("big.dat", std::string(100000, 'n')) == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reported EFBIG";
  EXPECT_EQ(readfile("big.dat"), "old contents");
  EXPECT_FALSE(std::filesystem::exists(fs::atomictemporary("big.dat")));
}

}  // namespace
