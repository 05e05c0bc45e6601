/* semitest controller plug-in interface.
 *
 * A shared library passed to semitest or semitest-cli with
 * "--instrument lib:PATH" is the instrument's controller: the program calls
 * the nine operations below, and only these, for everything it does with the
 * instrument. The library exports each of them under exactly its name, with C
 * linkage and these plain C types; argument order is as written here.
 *
 * Every operation is called from one thread at a time (the program's user
 * interface thread, or the runner's only thread). An operation returns only
 * when the instrument has done what it asks; there is no error channel except
 * RSPortOpen's -1: a driver that loses the link should return the port word it
 * was given (and 0 as the reading of ADDataGet).
 *
 * The port word (uint16_t portWord) is the instrument's 16-bit digital output:
 * bits 15-12 the CH1 current range code, bits 11-8 the CH2 range code, bit 7
 * the CH2 polarity and bit 6 the CH1 polarity (1 = positive); bits 5-0 belong
 * to the driver. Every operation that takes the word applies it to the
 * outputs first and returns the word as the driver left it; the program
 * passes the latest word to its next call.
 *
 * `wait` paces the driver's serial traffic. It is the value the program
 * holds as its wait time: at start the counter GetWaitTime(500) returned;
 * after the user sets a wait time (the WaitTime dialog, or semitest-cli
 * --wait-time) the number the user entered, passed as it is, without a call
 * to GetWaitTime. A driver that needs a counter from a setting converts it
 * itself.
 *
 * DAC channels: 0 CH1 voltage, 1 CH1 current limit, 2 CH2 voltage, 3 CH2
 * current limit; codes 0..4096 (4096 = full scale). ADC channels: 4 CH1
 * current, 5 CH1 voltage, 6 CH2 current, 7 CH2 voltage.
 *
 * A library may also export semitest_controller_version(); when it does, the
 * program refuses a library whose version is not SEMITEST_CONTROLLER_VERSION.
 */
#ifndef SEMITEST_CONTROLLER_H
#define SEMITEST_CONTROLLER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SEMITEST_CONTROLLER_VERSION 1

#if defined(__GNUC__)
#define SEMITEST_CONTROLLER_EXPORT __attribute__((visibility("default")))
#else
#define SEMITEST_CONTROLLER_EXPORT
#endif

/* Opens the serial port named e.g. "COM1"; returns a handle (any value but
 * -1), or -1 when the port cannot be opened. */
SEMITEST_CONTROLLER_EXPORT int32_t RSPortOpen(const char* portName);

/* Discards whatever the port's receive buffer holds. */
SEMITEST_CONTROLLER_EXPORT void RSBuffClr(int32_t handle);

/* Closes the port; the handle is not used again. */
SEMITEST_CONTROLLER_EXPORT void RSPortClose(int32_t handle);

/* The wait counter for the setting `value`; called once, at program start,
 * with 500, and its result passed as `wait` until the user sets a wait time. */
SEMITEST_CONTROLLER_EXPORT int32_t GetWaitTime(int32_t value);

/* Writes the port word to the digital outputs. */
SEMITEST_CONTROLLER_EXPORT void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord);

/* Writes `code` to DAC `channel` (0-3); returns the new port word. */
SEMITEST_CONTROLLER_EXPORT uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord,
                                              int32_t code, int32_t channel);

/* Reads ADC `channel` (4-7). Low 16 bits: the reading, a signed 16-bit
 * count; high 16 bits: the new port word. */
SEMITEST_CONTROLLER_EXPORT uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                              int32_t channel);

/* Switches the CH1 polarity relay: positive = 1 positive, 0 negative.
 * Returns the new port word. */
SEMITEST_CONTROLLER_EXPORT uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                                uint16_t portWord);

/* The same for CH2. */
SEMITEST_CONTROLLER_EXPORT uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                                uint16_t portWord);

/* Optional: SEMITEST_CONTROLLER_VERSION of the header the library was built with. */
SEMITEST_CONTROLLER_EXPORT int32_t semitest_controller_version(void);

#ifdef __cplusplus
}
#endif

#endif /* SEMITEST_CONTROLLER_H */
