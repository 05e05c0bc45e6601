// Operations that do nothing, for controller libraries that test loading.
#pragma once

#include "link/plugin/semitest_controller.h"

#define STUB_RS_PORT_OPEN                      \
  extern "C" int32_t RSPortOpen(const char*) { \
    return 1;                                  \
  }
#define STUB_RS_BUFF_CLR \
  extern "C" void RSBuffClr(int32_t) {}
#define STUB_RS_PORT_CLOSE \
  extern "C" void RSPortClose(int32_t) {}
#define STUB_GET_WAIT_TIME                        \
  extern "C" int32_t GetWaitTime(int32_t value) { \
    return value;                                 \
  }
#define STUB_PORT_DATA_SET \
  extern "C" void PortDataSet(int32_t, int32_t, uint16_t) {}
#define STUB_DA_DATA_SET                                                             \
  extern "C" uint16_t DADataSet(int32_t, int32_t, uint16_t word, int32_t, int32_t) { \
    return word;                                                                     \
  }
#define STUB_AD_DATA_GET                                                    \
  extern "C" uint32_t ADDataGet(int32_t, int32_t, uint16_t word, int32_t) { \
    return static_cast<uint32_t>(word) << 16;                               \
  }
#define STUB_SET_CH1_PS_POL                                                   \
  extern "C" uint16_t SetCH1PSPol(uint8_t, int32_t, int32_t, uint16_t word) { \
    return word;                                                              \
  }
#define STUB_SET_CH2_PS_POL                                                   \
  extern "C" uint16_t SetCH2PSPol(uint8_t, int32_t, int32_t, uint16_t word) { \
    return word;                                                              \
  }
