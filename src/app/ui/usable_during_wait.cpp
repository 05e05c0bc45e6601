#include "app/ui/usable_during_wait.h"

#include <QLatin1StringView>
#include <algorithm>
#include <iterator>

namespace semitest {
namespace {

struct Usable {
  const char* window;
  const char* control;
};

// Stopping and leaving, reading and editing the listing, looking at the
// graph, the help, and closing the dialogs; nothing that asks a question,
// opens a file, a printer or a modal window, or touches the instrument.
constexpr Usable kUsableDuringWait[] = {
    {"TForm1", "Button2"},          // STOP Measure
    {"TForm1", "StopMeasure1"},     // System / Stop Measure
    {"TForm1", "PortCloseButton"},  // closes once the run has set its outputs back
    {"TForm1", "PortClose1"},
    {"TForm1", "CloseButton"},  // Exit: the same, then the close question
    {"TForm1", "ExitPorgramE1"},
    {"TForm1", "ParamButton"},  // shows a parameter dialog, modeless
    {"TForm1", "Help1"},
    {"TForm2", "Cut1"},
    {"TForm2", "Copy1"},
    {"TForm2", "Paste1"},
    {"TForm2", "Delete1"},
    {"TForm2", "SelectAll1"},
    {"TForm2", "Help1"},
    {"TRangeSetForm", "Button1"},  // Close
    {"TSDForm", "SDCloseButton"},
    {"TSDForm", "Button1"},  // Help
    {"TLDForm", "SDCloseButton"},
    {"TLDForm", "Button1"},
    {"TSDAutoForm", "SDCloseButton"},
    {"TSDAutoForm", "Button1"},
    {"TTRForm", "TRCloseButton"},
    {"TTRForm", "Button1"},
    {"TFETForm", "TRCloseButton"},
    {"TFETForm", "Button1"},
    {"TSFETForm", "TRCloseButton"},
    {"TSFETForm", "Button1"},
    {"TFETTransferForm", "TRCloseButton"},
    {"TFETTransferForm", "Button1"},
    {"TSFETTransferForm", "TRCloseButton"},
    {"TSFETTransferForm", "Button1"},
    {"TGummelForm", "TRCloseButton"},
    {"TGummelForm", "Button1"},
    {"HelpWindow", "ContentsButton"},
    {"HelpWindow", "BackButton"},
    {"HelpWindow", "CloseButton"},
    {"GraphWindow", "GraphShow"},
    {"GraphWindow", "GraphClearEarlier"},
    {"GraphWindow", "GraphShowOnStart"},
    {"GraphWindow", "GraphRectZoom"},
    {"GraphWindow", "GraphResetView"},
    {"GraphWindow", "GraphRemoveRun"},  // takes a curve off the plot, asks nothing
    {"TForm1", "HistoryShow"},          // the history window, modeless
    {"HistoryWindow", "HistoryRefresh"},
    // The graph's analysis panel only reads the runs.
    {"GraphWindow", "GraphShowAnalysis"},
    {"GraphWindow", "AnalysisCopy"},
    {"GraphWindow", "AnalysisCopyButton"},
};

}  // namespace

bool UsableDuringWait(const QString& window, const QString& control) {
  return std::any_of(std::begin(kUsableDuringWait), std::end(kUsableDuringWait),
                     [&](const Usable& usable) {
                       return window == QLatin1StringView(usable.window) &&
                              control == QLatin1StringView(usable.control);
                     });
}

}  // namespace semitest
