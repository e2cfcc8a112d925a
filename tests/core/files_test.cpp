// src/files: the small-file reader's options, the safe writer keeping the old file until its
// commit, and the input/output guard's comparisons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "files/io_guard.h"
#include "files/safe_writer.h"
#include "files/small_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;
using testing::ReadWhole;
using testing::ScratchDir;

// The stream is a temporary, flushed and closed when the statement ends, so a test can read the
// file straight after the call. Opening truncates, so a second call replaces the contents.
void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// The limit is inclusive: 8 bytes with limit 8 come back whole under both settings, and 9 is the
// first size where kRefuse and kCut part ways.
TEST(SmallFile, ReadsUpToTheLimitAndRefusesOrCutsBeyondIt) {
  ScratchDir dir;
  using Larger = SmallFileOptions::Larger;
  const struct {
    size_t size, limit;
    Larger larger;
    std::optional<ErrorCode> error;
    size_t read;
    bool cut;
  } cases[] = {
      {0, 8, Larger::kRefuse, std::nullopt, 0, false},
      {8, 8, Larger::kRefuse, std::nullopt, 8, false},
      {9, 8, Larger::kRefuse, ErrorCode::kFileTooLarge, 0, false},
      {8, 8, Larger::kCut, std::nullopt, 8, false},
      {9, 8, Larger::kCut, std::nullopt, 8, true},
      {100000, 8, Larger::kCut, std::nullopt, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    const std::string path = dir / "file";
    Spit(path, std::string(c.size, 'a'));
    SmallFileOptions options;
    options.limit = c.limit;
    options.larger = c.larger;
    const Result<SmallFile> r = ReadSmallFile(path, options);
    if (c.error) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().code, *c.error);
      EXPECT_EQ(r.error().expected, static_cast<long long>(c.limit));
      continue;
    }
    ASSERT_TRUE(r) << static_cast<int>(r.error().code);
    EXPECT_EQ(r->bytes, std::vector<uint8_t>(c.read, 'a'));
    // cut is set only when bytes were left out, so a file of exactly the limit read with kCut has
    // it false.
    EXPECT_EQ(r->cut, c.cut);
  }
}

TEST(SmallFile, OnlyARegularFileIsRead) {
  ScratchDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: an open would block
  const struct {
    std::string path;
    // Decides how a folder is reported: the same folder gives kIsFolder when true and
    // kNotRegularFile when false.
    bool nameFolders;
    ErrorCode code;
  } cases[] = {
      {"", true, ErrorCode::kNoFileName},
      {dir / "missing", true, ErrorCode::kNoSuchFile},
      {dir / "folder", true, ErrorCode::kIsFolder},
      {dir / "folder", false, ErrorCode::kNotRegularFile},
      {dir / "pipe", true, ErrorCode::kNotRegularFile},
      {"/dev/zero", true, ErrorCode::kNotRegularFile},  // would never end
  };
  for (const auto& c : cases) {
    SmallFileOptions options;
    options.nameFolders = c.nameFolders;
    const Result<SmallFile> r = ReadSmallFile(c.path, options);
    ASSERT_FALSE(r) << c.path;
    EXPECT_EQ(r.error().code, c.code) << c.path;
    EXPECT_EQ(r.error().path, c.path);
  }
}

TEST(SafeWriter, TheOldFileStaysUntilTheCommit) {
  ScratchDir dir;
  const std::string path = dir / "out.txt";
  Spit(path, "old");
  {
    // This writer goes out of scope without a Commit, so its destructor must leave out.txt as it
    // was and clear away whatever it put beside it.
    Result<SafeWriter> writer = SafeWriter::Open(path);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Write("new "));
    ASSERT_TRUE(writer->Write("text"));
    EXPECT_EQ(ReadWhole(path), "old");
    // Dropped, as when the run it was for could not start.
  }
  EXPECT_EQ(ReadWhole(path), "old");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"out.txt"}) << "a temporary file was left";

  Result<SafeWriter> writer = SafeWriter::Open(path);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->Write("new "));
  ASSERT_TRUE(writer->Write("text"));
  ASSERT_TRUE(writer->Commit());
  // Read while the writer is still alive, so Commit itself must have put all the bytes in place;
  // nothing can wait for the destructor.
  EXPECT_EQ(ReadWhole(path), "new text");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"out.txt"});
}

// Linux's /dev/full opens normally and fails writes with ENOSPC, which gives a full disk without
// filling one.
TEST(SafeWriter, AFailedWriteIsReportedAtTheCommit) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  Result<SafeWriter> writer = SafeWriter::Open("/dev/full");
  ASSERT_TRUE(writer);
  EXPECT_FALSE(writer->Write("bytes"));
  // Write has already returned the failure. Commit must fail too and keep the original system
  // error, so a caller that checks only the commit still learns that the bytes were lost.
  const Result<void> committed = writer->Commit();
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error().code, ErrorCode::kSaveWriteFailed);
  EXPECT_EQ(committed.error().systemError, ENOSPC);
}

TEST(IoGuard, OutputsClashWithInputsAndEachOtherByFileNotByName) {
  ScratchDir dir;
  Spit(dir / "maze.maz", "maze");
  // Both names lead to one inode, so comparing the path strings would miss that writing hard.maz
  // overwrites the maze.
  fs::create_hard_link(dir / "maze.maz", dir / "hard.maz");
  // Needed for sub/../new below: the system resolves that path only if sub exists.
  fs::create_directory(dir / "sub");
  using Code = IoProblem::Code;
  const struct {
    std::string what;
    std::vector<std::pair<OutputKind, std::string>> outputs;
    std::optional<Code> problem;
  } cases[] = {
      {"a hard link to the input", {{OutputKind::kFile, dir / "hard.maz"}}, Code::kSameAsInput},
      {"a new file named two ways",
       {{OutputKind::kFile, dir / "new"}, {OutputKind::kFile, dir / "sub/../new"}},
       Code::kSameAsOutput},
      {"two new files", {{OutputKind::kFile, dir / "a"}, {OutputKind::kFile, dir / "b"}}, {}},
      {"the null device twice",
       {{OutputKind::kFile, "/dev/null"}, {OutputKind::kFile, "/dev/null"}},
       {}},
      {"standard output where allowed", {{OutputKind::kFileOrStandardOutput, "-"}}, {}},
      {"standard output where not", {{OutputKind::kFile, "-"}}, Code::kNoStandardOutput},
      {"frames of a device", {{OutputKind::kFramePattern, "/dev/null"}}, Code::kFramesNotRegular},
      {"a missing folder", {{OutputKind::kFile, dir / "none/x"}}, Code::kCannotWrite},
  };
  for (const auto& c : cases) {
    IoGuard guard;
    guard.Input(InputKind::kMaze, "MAZE", dir / "maze.maz");
    guard.Input(InputKind::kProfile, "--profile", "");  // not given: left out
    for (size_t i = 0; i < c.outputs.size(); ++i)
      guard.Output(c.outputs[i].first, "--out" + std::to_string(i), c.outputs[i].second);
    const std::optional<IoProblem> problem = guard.Check();
    // An ASSERT, since the lines below dereference both optionals after testing only one.
    ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.what;
    if (!problem) continue;
    EXPECT_EQ(problem->code, *c.problem) << c.what;
    // The later output is the one blamed. With two outputs that is --out1, and otherOption names
    // the earlier --out0; with one it is --out0.
    EXPECT_EQ(problem->option, "--out" + std::to_string(c.outputs.size() - 1)) << c.what;
    if (problem->code == Code::kSameAsInput) {
      EXPECT_EQ(problem->otherPath, dir / "maze.maz");
    }
    if (problem->code == Code::kSameAsOutput) {
      EXPECT_EQ(problem->otherOption, "--out0");
    }
  }
}

TEST(IoGuard, APipeIsRefusedWithoutAReaderAndHeldOpenWithOne) {
  ScratchDir dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  {
    // No reader has the pipe open here. A blocking open for writing would wait for one, so the
    // guard must report the problem instead of hanging the test.
    IoGuard guard;
    guard.Output(OutputKind::kFile, "--log", pipe);
    const std::optional<IoProblem> problem = guard.Check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code, IoProblem::Code::kCannotWrite);
    EXPECT_EQ(problem->error.code, ErrorCode::kSaveNoPipeReader);
  }
  // O_NONBLOCK lets the read end open at once though no writer exists yet, and makes the later
  // read return instead of waiting.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    IoGuard guard;
    guard.Output(OutputKind::kFile, "--log", pipe);
    EXPECT_FALSE(guard.Check());
    // While the guard holds the pipe, the reader sees no end but an empty pipe.
    char byte;
    // With no write end open, read would return 0 for end of file; -1 with EAGAIN means that a
    // writer still exists and has sent nothing.
    EXPECT_EQ(::read(reader, &byte, 1), -1);
    EXPECT_EQ(errno, EAGAIN);
  }
  ::close(reader);
}

TEST(IoGuard, FramesAreNamedWithFourDigits) {
  EXPECT_EQ(FramePath("out/f.png", 0), "out/f-0000.png");
  EXPECT_EQ(FramePath("f.png", 42), "f-0042.png");
  // The highest frame index, 9999, is the last that fits in four digits, so raising kMaxFrames
  // would break the fixed width.
  EXPECT_EQ(FramePath("f", kMaxFrames - 1), "f-9999");
}

}  // namespace
}  // namespace kelvaro
