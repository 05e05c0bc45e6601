#include "cli/plot_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "plot/core/plot_drawing_module.h"

namespace semitest {

std::string PlotModulePath() {
  if (const char* named = std::getenv(kPlotModuleVariable); named != nullptr && *named != '\0')
    return named;
  char executable[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
  std::string folder = length > 0 ? std::string(executable, static_cast<std::size_t>(length)) : "";
  const std::size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : folder.substr(0, slash);
  return folder + "/" + kPlotModuleFileName;
}

PlotDrawer LoadPlotModule(std::string* error) {
  const std::string path = PlotModulePath();
  // Never unloaded: Qt, once started, stays until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    *error = "cannot load the drawing module " + path + (reason ? std::string(": ") + reason : "");
    return nullptr;
  }
  const auto entry = reinterpret_cast<PlotModuleEntry>(dlsym(module, kPlotModuleEntryName));
  if (entry == nullptr) {
    *error = path + " is not semitest-cli's drawing module (no " + kPlotModuleEntryName + ")";
    return nullptr;
  }
  return [entry](const PlotModel* model, const std::string& format, int width, int height,
                 std::string* picture, std::string* reason) {
    return entry(model, format.c_str(), width, height, picture, reason);
  };
}

}  // namespace semitest
