// The controls and menus of the main window, with their captions and hints.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/main_window.h"
#include "link/core/item_lists.h"
#include "link/core/ranges.h"
#include "widgets/ui/widgets.h"

namespace semitest {

using namespace widgets;

namespace {

// Captions and hints, written as UTF-8.
constexpr auto J = &widgets::Q;

QLineEdit* Memo(const QString& name) {
  auto* memo = new QLineEdit;
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setAlignment(Qt::AlignRight);
  memo->setFixedWidth(88);
  return memo;
}

QCheckBox* PolarityBox(const QString& name, const QString& hint) {
  auto* box = new QCheckBox("Negative");
  box->setObjectName(name);
  box->setToolTip(hint);
  QFont font = box->font();
  font.setBold(true);
  box->setFont(font);
  return box;
}

QStringList CH1RangeLabels() {
  QStringList labels{"(0 - 500 mA)"};
  for (const CH1RangeInfo& range : kCH1Ranges) labels << QString::fromLatin1(range.label);
  return labels;
}

QStringList CH2RangeLabels() {
  QStringList labels{"(0 - 12.5 mA)"};
  for (const CH2RangeInfo& range : kCH2Ranges) labels << QString::fromLatin1(range.label);
  return labels;
}

QStringList CurrentUnits() {
  return {"mA", "uA"};
}

QFont BoldFont(const QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  return font;
}

QGroupBox* Panel(const QString& name, const QString& title, const QString& hint) {
  auto* panel = new QGroupBox(title);
  panel->setObjectName(name);
  panel->setToolTip(hint);
  return panel;
}

// The controls of one manually set supply, as its panel arranges them.
struct SupplyControls {
  QComboBox* voltage;
  QLabel* rangeLabel;
  QStringList rangeLabels;  // every text rangeLabel can show
  QComboBox* current;
  QLabel* currentUnit;
  QCheckBox* polarity;
};

// A supply's panel ("CH1Panel", "CH2Panel"). The range label and the unit
// column keep room for their widest text, so a range change moves nothing.
QGroupBox* SupplyPanel(const QString& channel, const QString& hint,
                       const SupplyControls& controls) {
  auto* panel = Panel(channel + "Panel", channel, hint);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Label(channel + "VoltTitle", channel + " Volt"), 0, 0);
  grid->addWidget(controls.voltage, 1, 0);
  grid->addWidget(Label(channel + "VoltUnit", "V"), 1, 1);
  grid->addWidget(Label(channel + "CurrentTitle", channel + " Current"), 2, 0);
  grid->addWidget(controls.rangeLabel, 3, 0, 1, 2);
  grid->addWidget(controls.current, 4, 0);
  grid->addWidget(controls.currentUnit, 4, 1);
  grid->addWidget(controls.polarity, 5, 0, 1, 2);
  controls.rangeLabel->setMinimumWidth(WidestText(controls.rangeLabel, controls.rangeLabels));
  grid->setColumnMinimumWidth(1, WidestText(controls.currentUnit, CurrentUnits()));
  return panel;
}

}  // namespace

void TForm1::BuildControls() {
  auto* central = new QWidget;
  central->setObjectName("ClientArea");
  setCentralWidget(central);

  auto* middle = new QHBoxLayout;
  middle->addLayout(BuildManualColumn());
  middle->addWidget(BuildReadBackPanel());
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(BuildPortRow());
  layout->addLayout(middle);
  layout->addWidget(BuildMeasurePanel());
  layout->addWidget(BuildProgressBar());

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(kTimerIntervalMs);
  ConnectControls();
}

QLayout* TForm1::BuildPortRow() {
  portOpenButton_ = Button("portOpenButton", "PortOpen", J("RS232Cポートを開きます"));
  portComboBox_ = new QComboBox;
  portComboBox_->setObjectName("PortComboBox");
  portComboBox_->addItems({"COM1", "COM2", "COM3", "COM4"});
  portComboBox_->setToolTip(J("ポート名を入力します"));
  pStatShape_ = new QFrame;
  pStatShape_->setObjectName("PStatShape");
  pStatShape_->setToolTip(J("RS232Cポートの状態を示します"));
  pStatShape_->setFrameShape(QFrame::Box);
  pStatShape_->setFixedHeight(6);
  pStatShape_->setAutoFillBackground(true);
  portCloseButton_ = Button("PortCloseButton", "PortClose", J("RS232Cを閉じます"));
  aboutButton_ = Button("AboutButton", "About", J("このソフトについて"));
  closeButton_ = Button("CloseButton", "Close", J("ソフトを終了します"));

  auto* portColumn = new QVBoxLayout;
  portColumn->setSpacing(2);
  portColumn->addWidget(portComboBox_);
  portColumn->addWidget(pStatShape_);
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(portOpenButton_);
  portRow->addLayout(portColumn);
  portRow->addWidget(portCloseButton_);
  portRow->addStretch();
  portRow->addWidget(aboutButton_);
  portRow->addWidget(closeButton_);
  return portRow;
}

// The CH1 and CH2 manual-setting panels with Manual SET below them.
QLayout* TForm1::BuildManualColumn() {
  dacAComboBox_ = EditableCombo("DACAComboBox", "0.0", items::PositiveVoltages(),
                                J("CH1(大電流用電源)の電圧値を設定します"));
  dacBComboBox_ = EditableCombo("DACBComboBox", "1.0", items::CH1CurrentsAtStart(),
                                J("CH1(大電流用電源)の電流値を設定します"));
  dacCComboBox_ = EditableCombo("DACCComboBox", "0.0", items::PositiveVoltages(),
                                J("CH2(小電流用電源)の電圧値を設定します"));
  dacDComboBox_ = EditableCombo("DACDComboBox", "0.01", items::CH2CurrentsAtStart(),
                                J("CH2(小電流電源)の電流値を設定します"));
  ch1Label_ = Label("CH1Label", "(0 - 500 mA)");
  ch2Label_ = Label("CH2Label", "(0 - 12.5 mA)");
  ch2SetILabel_ = Label("CH2SetILabel", "mA");
  ch1CheckBox_ = PolarityBox("CH1CheckBox", J("CH1の電源極性を設定します"));
  ch2CheckBox_ = PolarityBox("CH2CheckBox", J("CH2の電源極性を設定します"));

  auto* ch1Panel =
      SupplyPanel("CH1", J("CH1(大電流電源)を手動設定するためのパラメータを入力します"),
                  {dacAComboBox_, ch1Label_, CH1RangeLabels(), dacBComboBox_,
                   Label("CH1CurrentUnit", "mA"), ch1CheckBox_});
  auto* ch2Panel = SupplyPanel(
      "CH2", J("CH2(小電流電源)を手動設定するためのパラメータを入力します"),
      {dacCComboBox_, ch2Label_, CH2RangeLabels(), dacDComboBox_, ch2SetILabel_, ch2CheckBox_});

  button1_ = Button("Button1", "Manual SET", J("電源をマニュアル設定します"));
  button1_->setDefault(true);
  button1_->setFont(BoldFont(button1_));

  auto* manualPanels = new QHBoxLayout;
  manualPanels->addWidget(ch1Panel);
  manualPanels->addWidget(ch2Panel);
  auto* manualColumn = new QVBoxLayout;
  manualColumn->addLayout(manualPanels);
  manualColumn->addWidget(button1_);
  return manualColumn;
}

QGroupBox* TForm1::BuildReadBackPanel() {
  readADButton_ = Button("ReadADButton", "READ AD", J("ADコンバータからの値を読み出します"));
  button4_ = Button("Button4", "Check Offset", J("調整のためにオフセット等をチェックします"));
  ch4Memo_ = Memo("CH4Memo");
  ch5Memo_ = Memo("CH5Memo");
  ch6Memo_ = Memo("CH6Memo");
  ch7Memo_ = Memo("CH7Memo");
  ch2ILabel_ = Label("CH2ILabel", "mA");
  auto* readPanel = Panel("ReadBackPanel", "", J("現在の電源の状態を示します"));
  auto* readGrid = new QGridLayout(readPanel);
  readGrid->addWidget(Label("ReadCH1Title", "CH1"), 0, 0);
  readGrid->addWidget(Label("ReadCH1VoltTitle", "Voltage"), 1, 0);
  readGrid->addWidget(ch5Memo_, 1, 1);
  readGrid->addWidget(Label("ReadCH1VoltUnit", "V"), 1, 2);
  readGrid->addWidget(Label("ReadCH1CurrentTitle", "Current"), 2, 0);
  readGrid->addWidget(ch4Memo_, 2, 1);
  readGrid->addWidget(Label("ReadCH1CurrentUnit", "mA"), 2, 2);
  readGrid->addWidget(Label("ReadCH2Title", "CH2"), 3, 0);
  readGrid->addWidget(Label("ReadCH2VoltTitle", "Voltage"), 4, 0);
  readGrid->addWidget(ch7Memo_, 4, 1);
  readGrid->addWidget(Label("ReadCH2VoltUnit", "V"), 4, 2);
  readGrid->addWidget(Label("ReadCH2CurrentTitle", "Current"), 5, 0);
  readGrid->addWidget(ch6Memo_, 5, 1);
  readGrid->addWidget(ch2ILabel_, 5, 2);
  auto* readButtons = new QHBoxLayout;
  readButtons->addWidget(readADButton_);
  readButtons->addWidget(button4_);
  readGrid->addLayout(readButtons, 6, 0, 1, 3);
  readGrid->setColumnMinimumWidth(2, WidestText(ch2ILabel_, CurrentUnits()));
  return readPanel;
}

// Automatic measurement: four bold buttons of 113 x 41, or more when a larger
// font needs it.
QGroupBox* TForm1::BuildMeasurePanel() {
  measButton_ = Button("MeasButton", "START Measure", J("自動測定を開始します"));
  button2_ = Button("Button2", "STOP Measure", J("自動測定を中止します"));
  paramButton_ = Button("ParamButton", "SET Parameter", J("自動測定用パラメータを設定します"));
  button3_ = Button("Button3", "SET Range", J("電源の電流最大レンジを設定します"));
  auto* measPanel = Panel("MeasurePanel", "Automatic Measurement", QString());
  auto* measRow = new QHBoxLayout(measPanel);
  for (QPushButton* button : {measButton_, button2_, paramButton_, button3_}) {
    button->setMinimumSize(113, 41);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFont(BoldFont(button));
    measRow->addWidget(button);
  }
  return measPanel;
}

QProgressBar* TForm1::BuildProgressBar() {
  progressBar1_ = new QProgressBar;
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setToolTip(J("自動測定の進捗状況を示します"));
  progressBar1_->setMinimum(0);
  progressBar1_->setValue(0);
  progressBar1_->setTextVisible(false);
  return progressBar1_;
}

void TForm1::ConnectControls() {
  // Enter presses the focused button, otherwise the default button.
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::PressDefaultButton);
  }

  connect(portOpenButton_, &QPushButton::clicked, this, &TForm1::PortOpenButtonClick);
  connect(portCloseButton_, &QPushButton::clicked, this, &TForm1::PortCloseButtonClick);
  connect(closeButton_, &QPushButton::clicked, this, &TForm1::CloseButtonClick);
  connect(aboutButton_, &QPushButton::clicked, this, &TForm1::AboutButtonClick);
  connect(button1_, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(button4_, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(button3_, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(measButton_, &QPushButton::clicked, this, &TForm1::MeasButtonClick);
  connect(paramButton_, &QPushButton::clicked, this, &TForm1::ParamButtonClick);
  connect(readADButton_, &QPushButton::clicked, this, &TForm1::ReadADButtonClick);
  connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(ch1CheckBox_, &QCheckBox::toggled, this, &TForm1::CH1CheckBoxClick);
  connect(ch2CheckBox_, &QCheckBox::toggled, this, &TForm1::CH2CheckBoxClick);
}

void TForm1::BuildMenus() {
  auto action = [this](QMenu* menu, const QString& name, const QString& caption) {
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
  };

  QMenu* system = menuBar()->addMenu("System (&S)");
  system->setObjectName("SystemS1");
  connect(action(system, "PortOpen1", "Port Open"), &QAction::triggered, this,
          &TForm1::PortOpenButtonClick);
  connect(action(system, "StopMeasure1", "Stop Measure"), &QAction::triggered, this,
          &TForm1::Button2Click);
  connect(action(system, "PortClose1", "Port Close"), &QAction::triggered, this,
          &TForm1::PortCloseButtonClick);
  connect(action(system, "ExitPorgramE1", "Exit Porgram (&E)"), &QAction::triggered, this,
          &TForm1::CloseButtonClick);

  QMenu* deviceType = menuBar()->addMenu("Device Type (&D)");
  deviceType->setObjectName("DeviceTypeD1");
  // One item is checked at a time, shown with a check mark: an exclusive
  // QActionGroup would draw radio bullets, so the exclusion is kept here.
  static const char* const kNames[kAllDeviceTypeCount] = {
      "Diode0125mA1", "SDAutoMeasure",      "Diode0500mA1",        "TRMeasure",    "FETMeasure",
      "SFETMeasure",  "FETTransferMeasure", "SFETTransferMeasure", "GummelMeasure"};
  static const char* const kCaptions[kAllDeviceTypeCount] = {
      "Diode (0-12.5mA) use CH2",
      "Diode I-V AutoRange (0-12.5mA) use CH2",
      "Diode (0-500mA) use CH1",
      "Transistor (0-500mA) CH1=C CH2=B",
      "Large Power FET (0-500mA) CH1=D, CH2=G",
      "Small Power FET (0-12.5mA) CH1=G, CH2=D",
      "Power FET Id-Vgs CH1=D, CH2=G",
      "Small FET Id-Vgs CH1=G, CH2=D",
      "Gummel plot Ic, Ib-Vbe CH1=C, CH2=B"};
  // The transfer curves sit in a submenu after the six; one item is checked
  // across both.
  constexpr int kFirstTransferItem = kDeviceTypeCount;
  QMenu* transfer = nullptr;
  for (int i = 0; i < kAllDeviceTypeCount; ++i) {
    if (i == kFirstTransferItem) {
      transfer = deviceType->addMenu("Transfer characteristics");
      transfer->setObjectName("TransferCharacteristics1");
    }
    QAction* item = action(i < kFirstTransferItem ? deviceType : transfer, kNames[i], kCaptions[i]);
    item->setCheckable(true);
    deviceTypeActions_[i] = item;
    connect(item, &QAction::toggled, this, [this, i](bool checked) {
      if (!checked) return;
      for (int other = 0; other < kAllDeviceTypeCount; ++other)
        if (other != i && deviceTypeActions_[other]) deviceTypeActions_[other]->setChecked(false);
    });
    connect(item, &QAction::triggered, this, [this, item, i] {
      item->setChecked(true);  // choosing the checked item keeps it checked
      emit deviceTypeChanged(i);
    });
  }

  QMenu* other = menuBar()->addMenu("Other");
  other->setObjectName("Other1");
  connect(action(other, "WaitTime1", "WaitTime"), &QAction::triggered, this,
          &TForm1::WaitTime1Click);
  connect(action(other, "About1", "About"), &QAction::triggered, this, &TForm1::AboutButtonClick);

  QAction* help = menuBar()->addAction("Help");
  help->setObjectName("Help1");
  connect(help, &QAction::triggered, this, &TForm1::Help1Click);
}

}  // namespace semitest
