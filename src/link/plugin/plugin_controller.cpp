#include "link/plugin/plugin_controller.h"

#include <dlfcn.h>

#include <vector>

#include "link/plugin/semitest_controller.h"

namespace semitest {
namespace {

// The C declarations in semitest_controller.h fix each operation's type.
template <typename Function>
void Bind(void* library, const char* name, Function*& target, std::vector<std::string>& missing) {
  target = reinterpret_cast<Function*>(dlsym(library, name));
  if (target == nullptr) missing.emplace_back(name);
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

}  // namespace

std::unique_ptr<PluginController> PluginController::Load(const std::string& path,
                                                         std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  // A name without a slash would be looked up on the library search path:
  // the user names a file.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reported = dlerror();
    std::string reason = reported ? reported : "unknown reason";
    if (reason.starts_with(file + ": ")) reason.erase(0, file.size() + 2);
    return fail("the controller library " + path + " will not load: " + reason);
  }
  std::unique_ptr<PluginController> plugin(new PluginController(library));
  std::vector<std::string> missing;
  Bind(library, "RSPortOpen", plugin->rsPortOpen_, missing);
  Bind(library, "RSBuffClr", plugin->rsBuffClr_, missing);
  Bind(library, "RSPortClose", plugin->rsPortClose_, missing);
  Bind(library, "GetWaitTime", plugin->getWaitTime_, missing);
  Bind(library, "PortDataSet", plugin->portDataSet_, missing);
  Bind(library, "DADataSet", plugin->daDataSet_, missing);
  Bind(library, "ADDataGet", plugin->adDataGet_, missing);
  Bind(library, "SetCH1PSPol", plugin->setCH1PSPol_, missing);
  Bind(library, "SetCH2PSPol", plugin->setCH2PSPol_, missing);
  if (!missing.empty()) {
    return fail("the controller library " + path + " lacks " +
                (missing.size() == 1 ? "the operation " : "the operations ") + JoinNames(missing));
  }
  int32_t (*version)() = nullptr;
  std::vector<std::string> noVersion;
  Bind(library, "semitest_controller_version", version, noVersion);
  if (version != nullptr && version() != SEMITEST_CONTROLLER_VERSION) {
    return fail("the controller library " + path + " is of interface version " +
                std::to_string(version()) + "; this program needs version " +
                std::to_string(SEMITEST_CONTROLLER_VERSION));
  }
  return plugin;
}

PluginController::~PluginController() {
  dlclose(library_);
}

}  // namespace semitest
