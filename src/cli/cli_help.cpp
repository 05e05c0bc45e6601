#include "cli/cli_help.h"

#include "app/core/box_quantities.h"
#include "cli/cli_options.h"
#include "cli/measure_kinds.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "sim/device_catalog.h"

namespace semitest {
namespace {

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string BoxesOfEachKind() {
  std::string text = "\nBoxes for --set, by KIND (start-up text in quotes):\n";
  for (const char* kind : kMeasureKindNames) {
    const std::optional<DeviceType> type = DeviceTypeOfKind(kind);
    if (!type) continue;
    const DialogDefinition& dialog = DialogDefinitionFor(*type);
    text += "  " + std::string(kind) + ":\n";
    for (const ParameterBoxDefinition& box : dialog.boxes) {
      // In a dialog of titled groups the group says whose value it is.
      std::string label = box.label;
      if (box.panel >= 0 && static_cast<std::size_t>(box.panel) < dialog.panels.size() &&
          !dialog.panels[static_cast<std::size_t>(box.panel)].title.empty()) {
        label = dialog.panels[static_cast<std::size_t>(box.panel)].title + " " + label;
      }
      std::string line =
          "    " + Padded(box.controlName, 19) + Padded("\"" + box.defaultText + "\"", 8) + label;
      if (box.unitFollowsRange) {
        line += " (" + box.unitText + "; uA with --ch2-range 3 to 7)";
      } else if (!box.unitText.empty()) {
        line += " (" + box.unitText + ")";
      }
      text += line + "\n";
    }
  }
  return text;
}

// What a named option takes, and what a number without a unit means there.
std::pair<std::string, std::string> ValueOfBox(const ParameterBoxDefinition& box) {
  if (box.follows == RangeFollow::CH2) return {"CURRENT", "mA; uA with --ch2-range 3 to 7"};
  if (box.follows == RangeFollow::CH1 || box.unitText == "mA") return {"CURRENT", "mA"};
  if (box.unitText == "V") return {"VOLTAGE", "V"};
  if (box.unitText == "S") return {"TIME", "s"};
  return {"N", ""};
}

std::string NamedOptionsOfEachKind() {
  std::string text =
      "\nNamed options for the boxes, by KIND: a value with a unit (-500mV, 2mA, 20uA,\n"
      "20\u00b5A, 1e-3A, 0.5s) is converted into the box's unit; a bare number (-0.5) goes\n"
      "into the box as written, in the unit shown:\n";
  for (const char* kind : kMeasureKindNames) {
    const DeviceType type = *DeviceTypeOfKind(kind);
    const DialogDefinition& dialog = DialogDefinitionFor(type);
    text += "  " + std::string(kind) + ":\n";
    for (const BoxOption& each : BoxOptionsOf(type)) {
      const auto [value, unit] = ValueOfBox(*dialog.Box(each.box));
      const std::string box(each.box);
      text += "    " + Padded(std::string(each.option) + " " + value, 28) +
              (unit.empty() ? box : Padded(box, 19) + unit) + "\n";
    }
  }
  return text;
}

std::string SimulatedDevices() {
  std::string text = "\nDEVICE for --instrument sim:DEVICE:\n";
  for (const std::string& name : SimulatedDeviceNames()) {
    text += "  " + Padded(name, 19) + DeviceCaption(name) + "\n";
  }
  return text;
}

}  // namespace

std::string CliUsageText() {
  return "usage: semitest-cli measure KIND [--set NAME=TEXT]... [--ch1-range N] [--ch2-range N]\n"
         "                    [--instrument sim[:DEVICE]|lib:PATH] [--sim-errors] [--port COM1]\n"
         "                    [--wait-time N] [--virtual-time] [--stop-at-wait N]\n"
         "                    [--trace FILE] [-o FILE] [--plot FILE|-] [--plot-size WxH]\n"
         "                    [--csv FILE|-] [--extract FILE|-] [--sim-noise COUNTS]\n"
         "                    [--sim-seed N] [--power-limit W] [--stop-current A]\n"
         "                    [--stop-ends curve|run] [--average N] [--log-steps N]\n"
         "                    [--double]\n"
         "       semitest-cli measure [KIND] --setup FILE [--kind KIND] [--start V] [--end V]\n"
         "                    [--limit I] ... (the named options by KIND below; also every\n"
         "                    option of measure above)\n"
         "       semitest-cli selfcheck [--phase1 yes|no] [--phase2 yes|no] [--ch1-range N]\n"
         "                    [--ch2-range N] [--instrument sim[:DEVICE]|lib:PATH] [--sim-errors]\n"
         "                    [--port COM1] [--wait-time N] [--virtual-time]\n"
         "                    [--stop-at-wait N] [--trace FILE] [-o FILE]\n"
         "                    (both: [--label TEXT] [--note TEXT] [--history-db FILE]\n"
         "                    [--no-history] [--language ja|en])\n"
         "       semitest-cli history list [--kind KIND] [--since DATE] [--until DATE]\n"
         "                    [--label TEXT] [--status STATUS] [--where EXPR]\n"
         "                    [--sort [-]NAME] [--json]\n"
         "       semitest-cli history show ID [--extract] | delete ID\n"
         "       semitest-cli history rank ID [--where EXPR] [--limit N] [--json]\n"
         "       semitest-cli history edit ID [--label TEXT] [--note TEXT]\n"
         "       semitest-cli history export ID [-o FILE] [--csv FILE|-] [--plot FILE|-]\n"
         "                    [--plot-size WxH]\n"
         "       semitest-cli analyse LISTING [--json] [--at NAME=VALUE]... [--ch1-range N]\n"
         "                    [--ch2-range N]\n"
         "       semitest-cli --help | --version\n"
         "\n"
         "measure runs one automatic measurement headless: program start, Port Open, the\n"
         "range selection, START Measure for KIND, then Exit. selfcheck runs Check Offset\n"
         "instead, answering its two questions (open outputs, outputs to GND) with Yes or\n"
         "Cancel as --phase1 and --phase2 say (default yes); each question goes to\n"
         "standard error as a line \"question: TEXT\", and -o receives the data window's\n"
         "text, the 102 lines of the check's listing.\n"
         "\n"
         "KIND: " +
         KindList() +
         "\n"
         "  --set NAME=TEXT      text of a box of KIND's parameter dialog, by control name\n"
         "  --setup FILE         KIND, boxes, ranges, wait time, label and note from a setup\n"
         "                       file (docs/setups.md); the other options override it\n"
         "  --kind KIND          KIND as an option (instead of measure KIND)\n"
         "  --ch1-range N        CH1 range index 0-15 (0 = 500 mA), default 0; or the\n"
         "                       range's full scale with its unit (166.7mA), within 1 %\n"
         "  --ch2-range N        CH2 range index 0-7 (0 = 12.5 mA), default 0; or the\n"
         "                       range's full scale with its unit (125uA), within 1 %\n"
         "  --instrument WHICH   sim, or sim:DEVICE; default: the simulator with the device\n"
         "                       KIND measures (selfcheck: nothing connected in phase 1,\n"
         "                       both outputs shorted to ground in phase 2); lib:PATH:\n"
         "                       the controller library PATH (see the README)\n"
         "  --sim-errors         the simulator's fixed offsets and gain errors on\n"
         "  --sim-noise COUNTS   the simulator's readings get noise of this standard\n"
         "                       deviation in ADC counts, drawn afresh for every reading\n"
         "                       (default 0: none)\n"
         "  --sim-seed N         where that noise starts (default 1): one seed, one run\n"
         "  --port NAME          serial port for Port Open, default COM1\n"
         "  --wait-time N        RS232C wait counter, as the wait-time dialog sets it\n"
         "  --virtual-time       waits advance a simulated clock instead of sleeping\n"
         "  --stop-at-wait N     a STOP request arrives during the N-th wait (from 1)\n"
         "  --phase1, --phase2   yes or no: the answer to the self-check's questions\n"
         "  --trace FILE         write every controller call to FILE\n"
         "  -o FILE              write the listing to FILE at the end, as the data window\n"
         "                       saves it (CP932, CR LF); without it each line goes to\n"
         "                       standard output (UTF-8, LF) as it is measured\n"
         "  --plot FILE          draw the curves into FILE: .png, .svg or .pdf (offscreen,\n"
         "                       no display needed)\n"
         "  --plot-size WxH      the picture's size in pixels (points for PDF), each side\n"
         "                       " +
         std::to_string(kPlotSideMinimum) + " to " + std::to_string(kPlotSideMaximum) +
         "; default 900x600\n"
         "  --csv FILE           write the measured points to FILE as CSV (UTF-8)\n"
         "  --extract FILE       write the device's parameters to FILE as JSON (diode kinds:\n"
         "                       Is, n, Rs, Vf at 1 mA, each with its 95 % interval)\n"
         "  FILE -               --plot - (PNG), --csv - and --extract - write to standard\n"
         "                       output; one of them at most, and only with -o, which\n"
         "                       then takes the listing. -o, --plot, --csv and --extract\n"
         "                       write a FIFO or a device (/dev/null) straight; other\n"
         "                       files are replaced whole\n"
         "Sweep options (all off by default; none for diode-autorange):\n"
         "  --power-limit P      power limit on the main channel (diode, collector,\n"
         "                       drain), e.g. 0.25W: a point predicted or read over it\n"
         "                       ends its curve, the voltage set back to the last safe\n"
         "                       point\n"
         "  --stop-current I     end the curve when |I| on that channel reaches I (5mA)\n"
         "  --stop-ends WHAT     curve (default) or run: what the stop current ends\n"
         "  --average N          N readings per point (1 to 100), the listing their mean\n"
         "                       and, last, their current's standard deviation\n"
         "  --log-steps N        diode kinds: N points per decade from start to end\n"
         "                       (same sign, not 0 V) in place of MptsComboBox;\n"
         "                       transfer kinds: of the gate or base voltage\n"
         "  --double             each curve there and back\n"
         "  --version            print the program's version\n"
         "  --language ja|en     the language of the Japanese messages and questions on\n"
         "                       standard error (default ja); listings never change\n"
         "\n"
         "Every measure and selfcheck run is recorded in the run history as it goes,\n"
         "with its settings and every listing line, in $XDG_DATA_HOME/semitest/\n"
         "history.sqlite (~/.local/share/semitest/ without XDG_DATA_HOME). A history\n"
         "that cannot be written never stops a run: standard error says why\n"
         "(\"semitest-cli: history: ...\").\n"
         "  --label TEXT         the device's label, kept with the run\n"
         "  --note TEXT          a note kept with the run\n"
         "  --history-db FILE    another history database (also for history commands)\n"
         "  --no-history         do not record this run\n"
         "history list shows the runs newest first (times in UTC), filtered by --kind,\n"
         "--since and --until (ISO 8601: 2026-03-01 or 2026-03-01T14:30), --label (a part\n"
         "of the label, any case) and --status (finished, stopped, failed, interrupted,\n"
         "running), --where (extracted values compared with numbers, joined by and:\n"
         "\"hFE>150 and n<1.9\"; comparisons < <= > >= =, where = matches to the digits\n"
         "written), sorted by --sort NAME (an extracted value, ascending; -NAME\n"
         "descending; runs without it last); --json prints one JSON array (fields in\n"
         "the README). history show prints a run's settings and summary, with\n"
         "--extract the values extracted from its listing when it ended (name, value,\n"
         "unit, 95 % interval, method); history export writes its listing as\n"
         "the run's -o did (standard output without a file option) and its --csv and\n"
         "--plot; history edit sets its label and note; history delete removes it.\n"
         "history rank lists the runs of run ID's kind (--where as for list) by the\n"
         "likeness of their curves to its curves, nearest first: DISTANCE is the RMS of\n"
         "the current difference in A at run ID's points (the other run's current\n"
         "interpolated at the same voltage; family curves paired by their step; only\n"
         "where the curves overlap), COMPARED the points it was taken over; runs whose\n"
         "curves do not overlap come last as \"not comparable\"; --limit N lists the\n"
         "first N; --json adds distance (null when not comparable) and\n"
         "compared_points to list's fields. A\n"
         "run whose program ended without finishing it is marked interrupted at the\n"
         "next start and keeps the lines committed (at least once a second).\n"
         "\n"
         "Message-box texts go to standard error as lines \"message: TEXT\"; on a\n"
         "terminal a progress line there shows the points done and the time left.\n"
         "Exit status: 0 finished; 1 stopped on request (selfcheck: a STOP ended a\n"
         "phase); 2 usage error; 3 a parameter\n"
         "text that is not a number; 4 the port would not open, or the controller\n"
         "library would not load or lacks an operation; 5 the run failed\n"
         "otherwise, e.g. the trace or the listing could not be written (a listing\n"
         "meant for a file then goes to standard output, an output meant for standard\n"
         "output is then left out), standard output stopped taking the listing (the run\n"
         "stops), a file-size limit was reached, or an auto-range run found no range to\n"
         "measure. Ctrl-C, SIGTERM or a hang-up during a run requests a STOP, also while\n"
         "a write waits for a reader (status 1); during selfcheck it also answers Cancel\n"
         "to the questions still to come. history: 0 done; 2 usage error; 5 the history\n"
         "database could not be opened or an export not written (rank: run ID holds no\n"
         "curves); 6 no run with that ID.\n"
         "analyse reads a saved listing (CP932 or UTF-8) and prints the parameters the\n"
         "run's --extract gives (--json: the same JSON). --at sets an operating point:\n"
         "If=AMPS (Vf), Vce=VOLTS and Ic=AMPS (hFE, go), Vds=VOLTS and Vgs=VOLTS (the FETs'\n"
         "transfer curve and gm), Id=AMPS (the transfer curves' constant-current Vth).\n"
         "A transistor or small-fet listing does not state its\n"
         "CH2 current unit: give --ch2-range N (and --ch1-range N for the range limit).\n"
         "analyse: 0 done; 2 usage error or a range missing; 5 the file is not a listing;\n"
         "7 the listing's kind has no extraction.\n";
}

std::string CliHelpText() {
  return CliUsageText() + BoxesOfEachKind() + NamedOptionsOfEachKind() + SimulatedDevices();
}

}  // namespace semitest
