// A controller library built for a later interface version.
#include "stub_operations.h"

STUB_RS_PORT_OPEN
STUB_RS_BUFF_CLR
STUB_RS_PORT_CLOSE
STUB_GET_WAIT_TIME
STUB_PORT_DATA_SET
STUB_DA_DATA_SET
STUB_AD_DATA_GET
STUB_SET_CH1_PS_POL
STUB_SET_CH2_PS_POL
extern "C" int32_t semitest_controller_version(void) {
  return SEMITEST_CONTROLLER_VERSION + 1;
}
