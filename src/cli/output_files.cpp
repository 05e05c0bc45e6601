#include "cli/output_files.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "data/core/listing_file.h"
#include "sim/instrument_choice.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;

// Whether two file names lead to the same file, existing or about to be made.
// A character device (/dev/null) takes any number of outputs.
bool NameTheSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::is_character_file(a, error)) return false;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return false;
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && canonicalA == canonicalB;
}

bool FolderOfFileExists(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  std::error_code error;
  return folder.empty() || fs::is_directory(folder, error);
}

// The library file --instrument lib:PATH loads (a name without a '/' is
// taken from the current folder); empty for the simulator.
std::string LibraryFile(const CliOptions& options) {
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, nullptr);
  if (!choice || choice->library.empty()) return {};
  const std::string& path = choice->library;
  return path.find('/') == std::string::npos ? "./" + path : path;
}

// `first` comes before `second` in the order -o, --trace, --plot, --csv.
std::string NamedTwice(const std::pair<std::string, std::string>& first,
                       const std::string& secondOption) {
  if (MayGoToStandardOutput(secondOption) && !MayGoToStandardOutput(first.first))
    return secondOption + " names a file the run writes already, " + first.second;
  if (first.first == "-o" && secondOption == "--trace")
    return "--trace and -o name the same file, " + first.second;
  return first.first + " and " + secondOption + " name the same file, " + first.second;
}

}  // namespace

bool IsDeviceOrFifo(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

StraightFileWriter::~StraightFileWriter() {
  if (fd_ >= 0) close(fd_);
}

bool StraightFileWriter::Fail(int code, std::string* reason) {
  if (reason) *reason = "Cannot write the file \"" + file_ + "\": " + strerror(code);
  return false;
}

bool StraightFileWriter::Open(const std::string& file, std::string* reason) {
  file_ = file;
  fd_ = open(file.c_str(), O_WRONLY | O_CLOEXEC);
  return fd_ >= 0 || Fail(errno, reason);
}

bool StraightFileWriter::Write(std::string_view bytes, std::string* reason) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0) return Fail(errno, reason);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool StraightFileWriter::Close(std::string* reason) {
  const int fd = std::exchange(fd_, -1);
  return fd < 0 || close(fd) == 0 || Fail(errno, reason);
}

bool MayGoToStandardOutput(std::string_view option) {
  return option == "--plot" || option == "--csv" || option == "--extract";
}

std::optional<std::string> OutputFilesProblem(const CliOptions& options) {
  std::vector<std::pair<std::string, std::string>> named;  // option, file
  if (!options.outputFile.empty()) named.emplace_back("-o", options.outputFile);
  if (!options.traceFile.empty()) named.emplace_back("--trace", options.traceFile);
  if (!options.plotFile.empty()) named.emplace_back("--plot", options.plotFile);
  if (!options.csvFile.empty()) named.emplace_back("--csv", options.csvFile);
  if (!options.extractFile.empty()) named.emplace_back("--extract", options.extractFile);

  std::string toStandardOutput;
  for (const auto& [option, file] : named) {
    if (file != kStandardOutputName) continue;
    if (option == "-o") return std::string("-o -: without -o the listing goes to standard output");
    if (!MayGoToStandardOutput(option))
      return option + " -: only --plot, --csv and --extract can write to standard output";
    if (!toStandardOutput.empty())
      return toStandardOutput + " - and " + option +
             " -: only one output can go to standard output";
    toStandardOutput = option;
  }
  if (!toStandardOutput.empty() && options.outputFile.empty())
    return toStandardOutput + " -: standard output takes the listing; name a file for it with -o";

  const std::string library = LibraryFile(options);
  for (std::size_t i = 0; i < named.size(); ++i) {
    const auto& [option, file] = named[i];
    if (file == kStandardOutputName) continue;
    // The trace is opened at once and says itself when it cannot be.
    if (option != "--trace" && !FolderOfFileExists(file))
      return option + ": the folder of " + file + " does not exist";
    for (std::size_t j = i + 1; j < named.size(); ++j) {
      if (named[j].second != kStandardOutputName && NameTheSameFile(file, named[j].second))
        return NamedTwice(named[i], named[j].first);
    }
    if (!library.empty() && NameTheSameFile(file, library))
      return option + " and --instrument name the same file, " + file;
  }
  return std::nullopt;
}

bool WriteOutputFile(const std::string& file, std::string_view bytes, std::ostream& out,
                     std::string* reason) {
  if (file == kStandardOutputName) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out) return true;
    if (reason) *reason = "Cannot write to standard output";
    return false;
  }
  if (IsDeviceOrFifo(file)) {
    StraightFileWriter writer;
    return writer.Open(file, reason) && writer.Write(bytes, reason) && writer.Close(reason);
  }
  return WriteFileAtomically(file, bytes, reason);
}

}  // namespace semitest
