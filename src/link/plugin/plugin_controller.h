#pragma once

#include <memory>
#include <string>

#include "link/core/controller.h"

namespace semitest {

// A controller library loaded at run time (see semitest_controller.h), seen
// as a Controller. The library stays loaded while the object lives.
class PluginController : public Controller {
 public:
  // Loads the library at `path`. On failure returns null and sets *error to
  // one line naming what is wrong: the library would not load, or which
  // operations it lacks, or its version.
  static std::unique_ptr<PluginController> Load(const std::string& path, std::string* error);

  ~PluginController() override;
  PluginController(const PluginController&) = delete;
  PluginController& operator=(const PluginController&) = delete;

  int32_t RSPortOpen(const char* portName) override { return rsPortOpen_(portName); }
  void RSBuffClr(int32_t handle) override { rsBuffClr_(handle); }
  void RSPortClose(int32_t handle) override { rsPortClose_(handle); }
  int32_t GetWaitTime(int32_t value) override { return getWaitTime_(value); }
  void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) override {
    portDataSet_(handle, wait, portWord);
  }
  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override {
    return daDataSet_(handle, wait, portWord, code, channel);
  }
  uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) override {
    return adDataGet_(handle, wait, portWord, channel);
  }
  uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return setCH1PSPol_(positive, handle, wait, portWord);
  }
  uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return setCH2PSPol_(positive, handle, wait, portWord);
  }

 private:
  explicit PluginController(void* library) : library_(library) {}

  void* library_;
  int32_t (*rsPortOpen_)(const char*) = nullptr;
  void (*rsBuffClr_)(int32_t) = nullptr;
  void (*rsPortClose_)(int32_t) = nullptr;
  int32_t (*getWaitTime_)(int32_t) = nullptr;
  void (*portDataSet_)(int32_t, int32_t, uint16_t) = nullptr;
  uint16_t (*daDataSet_)(int32_t, int32_t, uint16_t, int32_t, int32_t) = nullptr;
  uint32_t (*adDataGet_)(int32_t, int32_t, uint16_t, int32_t) = nullptr;
  uint16_t (*setCH1PSPol_)(uint8_t, int32_t, int32_t, uint16_t) = nullptr;
  uint16_t (*setCH2PSPol_)(uint8_t, int32_t, int32_t, uint16_t) = nullptr;
};

}  // namespace semitest
