// Reading a file the operator named: only regular files, never more than the
// limit, and never a wait on a FIFO that has no writer.
#include "plot/core/bounded_file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_folder_test.h"

namespace semitest {
namespace {

class BoundedFileRead : public testing::TempFolderTest {
 protected:
  BoundedFileRead() : TempFolderTest("semitest_bounded_read_") {}

  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(BoundedFileRead, ReadsARegularFileUpToTheLimit) {
  std::string error;
  EXPECT_EQ(ReadRegularFile(Write("a.txt", "line\r\n"), 6, &error), "line\r\n");
  // Larger than one read chunk.
  const std::string big(3u << 20, 'x');
  EXPECT_EQ(ReadRegularFile(Write("big.txt", big), big.size(), &error), big);
  EXPECT_EQ(ReadRegularFile(Write("empty.txt", ""), 0, &error), "");
}

TEST_F(BoundedFileRead, RefusesWhatItShouldNotRead) {
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t limit;
    std::string reason;
  };
  const Case cases[] = {
      {fifo, 1u << 20, "it is not a regular file"},  // returns at once: no writer is waited for
      {folder_.string(), 1u << 20, "it is not a regular file"},
      {"/dev/zero", 1u << 20, "it is not a regular file"},
      {Write("over.txt", std::string((2u << 20) + 1, 'x')), 2u << 20,
       "it is larger than 2 MB, the most this program reads"},
      {(folder_ / "missing.txt").string(), 1u << 20, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadRegularFile(c.path, c.limit, &error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
  }
}

}  // namespace
}  // namespace semitest
