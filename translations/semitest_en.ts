<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>semitest</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Version Information</translation>
    </message>
    <message>
        <source>画面を閉じて、プログラムに戻ります</source>
        <translation>Closes this window and returns to the program</translation>
    </message>
    <message>
        <source>RS232Cの動作が不安定なとき、数値を増します</source>
        <translation>Increase the number when the RS232C link is unstable</translation>
    </message>
    <message>
        <source>ウェイトの設定画面を閉じます</source>
        <translation>Closes the wait setting window</translation>
    </message>
    <message>
        <source>電圧の設定値と電流のオフセットを読み取っています。</source>
        <translation>Reading the voltage settings and the current offsets.</translation>
    </message>
    <message>
        <source>電流設定値の精度を内蔵のDAを使って測定しています</source>
        <translation>Measuring the accuracy of the current settings with the built-in DA</translation>
    </message>
    <message>
        <source>RS232Cポートを開きます</source>
        <translation>Opens the RS232C port</translation>
    </message>
    <message>
        <source>ポート名を入力します</source>
        <translation>Enter the name of the port</translation>
    </message>
    <message>
        <source>RS232Cポートの状態を示します</source>
        <translation>Shows the state of the RS232C port</translation>
    </message>
    <message>
        <source>RS232Cを閉じます</source>
        <translation>Closes the RS232C port</translation>
    </message>
    <message>
        <source>このソフトについて</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>ソフトを終了します</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>CH1(大電流用電源)の電圧値を設定します</source>
        <translation>Sets the voltage of CH1 (the large-current supply)</translation>
    </message>
    <message>
        <source>CH1(大電流用電源)の電流値を設定します</source>
        <translation>Sets the current of CH1 (the large-current supply)</translation>
    </message>
    <message>
        <source>CH2(小電流用電源)の電圧値を設定します</source>
        <translation>Sets the voltage of CH2 (the small-current supply)</translation>
    </message>
    <message>
        <source>CH2(小電流電源)の電流値を設定します</source>
        <translation>Sets the current of CH2 (the small-current supply)</translation>
    </message>
    <message>
        <source>CH1の電源極性を設定します</source>
        <translation>Sets the polarity of CH1</translation>
    </message>
    <message>
        <source>CH2の電源極性を設定します</source>
        <translation>Sets the polarity of CH2</translation>
    </message>
    <message>
        <source>CH1(大電流電源)を手動設定するためのパラメータを入力します</source>
        <translation>Enter the values for setting CH1 (the large-current supply) by hand</translation>
    </message>
    <message>
        <source>CH2(小電流電源)を手動設定するためのパラメータを入力します</source>
        <translation>Enter the values for setting CH2 (the small-current supply) by hand</translation>
    </message>
    <message>
        <source>電源をマニュアル設定します</source>
        <translation>Sets the supplies by hand</translation>
    </message>
    <message>
        <source>ADコンバータからの値を読み出します</source>
        <translation>Reads the values of the AD converter</translation>
    </message>
    <message>
        <source>調整のためにオフセット等をチェックします</source>
        <translation>Checks the offsets and more, for adjustment</translation>
    </message>
    <message>
        <source>現在の電源の状態を示します</source>
        <translation>Shows the present state of the supplies</translation>
    </message>
    <message>
        <source>自動測定を開始します</source>
        <translation>Starts the automatic measurement</translation>
    </message>
    <message>
        <source>自動測定を中止します</source>
        <translation>Stops the automatic measurement</translation>
    </message>
    <message>
        <source>自動測定用パラメータを設定します</source>
        <translation>Sets the parameters of the automatic measurement</translation>
    </message>
    <message>
        <source>電源の電流最大レンジを設定します</source>
        <translation>Sets the maximum current ranges of the supplies</translation>
    </message>
    <message>
        <source>自動測定の進捗状況を示します</source>
        <translation>Shows the progress of the automatic measurement</translation>
    </message>
    <message>
        <source>大電流用電源の最大電流を選択します</source>
        <translation>Selects the maximum current of the large-current supply</translation>
    </message>
    <message>
        <source>小電流用電源の最大電流を選択します</source>
        <translation>Selects the maximum current of the small-current supply</translation>
    </message>
    <message>
        <source>レンジを設定します</source>
        <translation>Sets the ranges</translation>
    </message>
    <message>
        <source>レンジ設定画面を閉じます</source>
        <translation>Closes the range setting window</translation>
    </message>
    <message>
        <source>大電流用電源の電流レンジを設定します</source>
        <translation>Sets the current range of the large-current supply</translation>
    </message>
    <message>
        <source>小電流用電源の電流レンジを設定します</source>
        <translation>Sets the current range of the small-current supply</translation>
    </message>
    <message>
        <source>プログラムが定めた各レンジの値を表示します</source>
        <translation>Shows the values the program chose for each range</translation>
    </message>
    <message>
        <source>測定開始電圧を設定します</source>
        <translation>Sets the start voltage of the measurement</translation>
    </message>
    <message>
        <source>測定終了電圧を設定します</source>
        <translation>Sets the end voltage of the measurement</translation>
    </message>
    <message>
        <source>測定ポイント数を設定します</source>
        <translation>Sets the number of measuring points</translation>
    </message>
    <message>
        <source>ヘルプファイルを表示します</source>
        <translation>Shows the help file</translation>
    </message>
    <message>
        <source>最大電流を設定します。電流がこの値を超えると電源は定電流動作します。</source>
        <translation>Sets the maximum current. Above this current the supply works at constant current.</translation>
    </message>
    <message>
        <source>測定ポイント毎の待ち時間を設定します</source>
        <translation>Sets the wait at each measuring point</translation>
    </message>
    <message>
        <source>小信号ダイオード測定の設定画面を終了します</source>
        <translation>Closes the settings of the small-signal diode measurement</translation>
    </message>
    <message>
        <source>最大電流値を設定します。流れる電流がこの値を超えると電源は定電流動作します。</source>
        <translation>Sets the maximum current. When the current flowing exceeds it, the supply works at constant current.</translation>
    </message>
    <message>
        <source>ポイント毎の測定待ち時間を設定します</source>
        <translation>Sets the measuring wait at each point</translation>
    </message>
    <message>
        <source>大電流ダイオード測定の設定画面を閉じます</source>
        <translation>Closes the settings of the power diode measurement</translation>
    </message>
    <message>
        <source>開始電圧を入力します</source>
        <translation>Enter the start voltage</translation>
    </message>
    <message>
        <source>終了電圧を入力します</source>
        <translation>Enter the end voltage</translation>
    </message>
    <message>
        <source>１レンジあたりの測定ポイント数を入力します</source>
        <translation>Enter the number of measuring points per range</translation>
    </message>
    <message>
        <source>最大電流を設定します。この値を超えると電源は定電流動作します</source>
        <translation>Sets the maximum current. Above this value the supply works at constant current</translation>
    </message>
    <message>
        <source>各測定点毎の待ち時間を入力します</source>
        <translation>Enter the wait at each measuring point</translation>
    </message>
    <message>
        <source>設定画面を閉じます</source>
        <translation>Closes the settings window</translation>
    </message>
    <message>
        <source>このソフトについての説明です</source>
        <translation>Explains this program</translation>
    </message>
    <message>
        <source>コレクタ電圧の測定条件を設定します</source>
        <translation>Sets the measuring conditions of the collector voltage</translation>
    </message>
    <message>
        <source>ベース電流の測定条件を設定します</source>
        <translation>Sets the measuring conditions of the base current</translation>
    </message>
    <message>
        <source>コレクタ側の測定開始電圧を設定します</source>
        <translation>Sets the start voltage of the collector</translation>
    </message>
    <message>
        <source>コレクタ側の測定終了電圧を設定します</source>
        <translation>Sets the end voltage of the collector</translation>
    </message>
    <message>
        <source>コレクタ側電源の最大電流値を設定します。この値を超えると電源は定電流動作を行います</source>
        <translation>Sets the maximum current of the collector supply. Above this value the supply works at constant current</translation>
    </message>
    <message>
        <source>コレクタ側の測定ポイント数を与えます。</source>
        <translation>Gives the number of measuring points of the collector.</translation>
    </message>
    <message>
        <source>ベース側の測定開始電流値を与えます</source>
        <translation>Gives the start current of the base</translation>
    </message>
    <message>
        <source>ベース側の測定終了電流値を与えます</source>
        <translation>Gives the end current of the base</translation>
    </message>
    <message>
        <source>ベース側の電圧閾値を設定します。ベース側の電圧はこの設定された値を超えることはありません。</source>
        <translation>Sets the voltage limit of the base. The base voltage never exceeds this value.</translation>
    </message>
    <message>
        <source>ベース側の測定ポイント数を与えます</source>
        <translation>Gives the number of measuring points of the base</translation>
    </message>
    <message>
        <source>ポイント毎の測定待ち時間を設定します。</source>
        <translation>Sets the measuring wait at each point.</translation>
    </message>
    <message>
        <source>トランジスタ測定のための設定画面を閉じます</source>
        <translation>Closes the settings of the transistor measurement</translation>
    </message>
    <message>
        <source>NPN(2SCXXX, 2SDXXX)を測定するための初期値を与えます</source>
        <translation>Gives the start values for measuring an NPN (2SCXXX, 2SDXXX)</translation>
    </message>
    <message>
        <source>PNP(2SAXXX, 2SBXXX)を測定するための初期値を与えます</source>
        <translation>Gives the start values for measuring a PNP (2SAXXX, 2SBXXX)</translation>
    </message>
    <message>
        <source>ドレイン側の測定条件を設定します</source>
        <translation>Sets the measuring conditions of the drain</translation>
    </message>
    <message>
        <source>ドレイン側の測定開始電圧を設定します</source>
        <translation>Sets the start voltage of the drain</translation>
    </message>
    <message>
        <source>ドレイン側の測定終了電圧を与えます</source>
        <translation>Gives the end voltage of the drain</translation>
    </message>
    <message>
        <source>ドレイン側電源の最大電流を与えます。この電流設定値を超えると定電流動作します</source>
        <translation>Gives the maximum current of the drain supply. Above this current it works at constant current</translation>
    </message>
    <message>
        <source>ドレイン側の測定ポイント数を与えます</source>
        <translation>Gives the number of measuring points of the drain</translation>
    </message>
    <message>
        <source>ゲート側電源の測定開始電圧を与えます。</source>
        <translation>Gives the start voltage of the gate supply.</translation>
    </message>
    <message>
        <source>ゲート側電源の測定終了電圧を与えます</source>
        <translation>Gives the end voltage of the gate supply</translation>
    </message>
    <message>
        <source>ゲート側電源の最大電流を与えます。この電流設定値を超えると定電流動作します</source>
        <translation>Gives the maximum current of the gate supply. Above this current it works at constant current</translation>
    </message>
    <message>
        <source>ゲート側の測定ポイント数を与えます</source>
        <translation>Gives the number of measuring points of the gate</translation>
    </message>
    <message>
        <source>大電流FETの設定画面を閉じます</source>
        <translation>Closes the settings of the power FET measurement</translation>
    </message>
    <message>
        <source>NチャンネルFET(2SKXXX)を測定するための初期値を与えます</source>
        <translation>Gives the start values for measuring an N-channel FET (2SKXXX)</translation>
    </message>
    <message>
        <source>PチャンネルFET(2SJXXX)を測定するための初期値を与えます</source>
        <translation>Gives the start values for measuring a P-channel FET (2SJXXX)</translation>
    </message>
    <message>
        <source>ゲート電圧の設定を行います</source>
        <translation>Sets the gate voltage</translation>
    </message>
    <message>
        <source>ドレイン電圧の設定を行います</source>
        <translation>Sets the drain voltage</translation>
    </message>
    <message>
        <source>ドレインの測定開始電圧を与えます</source>
        <translation>Gives the start voltage of the drain</translation>
    </message>
    <message>
        <source>ドレインの測定終了電圧を与えます</source>
        <translation>Gives the end voltage of the drain</translation>
    </message>
    <message>
        <source>ドレインの最大電流を設定します。この値を超えると定電流動作します。</source>
        <translation>Sets the maximum current of the drain. Above this value it works at constant current.</translation>
    </message>
    <message>
        <source>ドレインの測定ポイント数を設定します</source>
        <translation>Sets the number of measuring points of the drain</translation>
    </message>
    <message>
        <source>ゲート開始電圧を設定します</source>
        <translation>Sets the start voltage of the gate</translation>
    </message>
    <message>
        <source>ゲート終了電圧を設定します</source>
        <translation>Sets the end voltage of the gate</translation>
    </message>
    <message>
        <source>ゲートに流れる最大電流を設定します。この値を超えると定電流動作します</source>
        <translation>Sets the maximum current into the gate. Above this value it works at constant current</translation>
    </message>
    <message>
        <source>ゲートの測定ポイント数を設定します</source>
        <translation>Sets the number of measuring points of the gate</translation>
    </message>
    <message>
        <source>測定間隔を設定します</source>
        <translation>Sets the interval between measurements</translation>
    </message>
    <message>
        <source>小信号FET測定モードの設定画面を閉じます</source>
        <translation>Closes the settings of the small-signal FET measurement</translation>
    </message>
    <message>
        <source>ヘルプを表示します</source>
        <translation>Shows the help</translation>
    </message>
    <message>
        <source>NチャンネルFET(2SKXXX)測定のための初期値を与えます</source>
        <translation>Gives the start values for measuring an N-channel FET (2SKXXX)</translation>
    </message>
    <message>
        <source>PチャンネルFET(2SJXXX)測定のための初期値を与えます</source>
        <translation>Gives the start values for measuring a P-channel FET (2SJXXX)</translation>
    </message>
    <message>
        <source>最初のドレイン電圧を設定します</source>
        <translation>Sets the first drain voltage</translation>
    </message>
    <message>
        <source>最後のドレイン電圧を設定します</source>
        <translation>Sets the last drain voltage</translation>
    </message>
    <message>
        <source>ドレイン側電源の最大電流を設定します</source>
        <translation>Sets the maximum current of the drain's supply</translation>
    </message>
    <message>
        <source>ドレイン電圧の数（1で最初の電圧のみ）を設定します</source>
        <translation>Sets the number of drain voltages (1: the first voltage only)</translation>
    </message>
    <message>
        <source>ゲートの掃引開始電圧を設定します</source>
        <translation>Sets the voltage the gate sweep starts at</translation>
    </message>
    <message>
        <source>ゲートの掃引終了電圧を設定します</source>
        <translation>Sets the voltage the gate sweep ends at</translation>
    </message>
    <message>
        <source>ゲート側電源の最大電流を設定します</source>
        <translation>Sets the maximum current of the gate's supply</translation>
    </message>
    <message>
        <source>NチャンネルFETの初期値を与えます</source>
        <translation>Gives the start values for an N-channel FET</translation>
    </message>
    <message>
        <source>PチャンネルFETの初期値を与えます</source>
        <translation>Gives the start values for a P-channel FET</translation>
    </message>
    <message>
        <source>NPNトランジスタの初期値を与えます</source>
        <translation>Gives the start values for an NPN transistor</translation>
    </message>
    <message>
        <source>PNPトランジスタの初期値を与えます</source>
        <translation>Gives the start values for a PNP transistor</translation>
    </message>
    <message>
        <source>ベース電圧の掃引開始値を設定します</source>
        <translation>Sets the voltage the base sweep starts at</translation>
    </message>
    <message>
        <source>ベース電圧の掃引終了値を設定します</source>
        <translation>Sets the voltage the base sweep ends at</translation>
    </message>
    <message>
        <source>ベースの測定ポイント数を設定します</source>
        <translation>Sets the number of base points</translation>
    </message>
    <message>
        <source>ベース側電源の最大電流を設定します</source>
        <translation>Sets the maximum current of the base's supply</translation>
    </message>
    <message>
        <source>コレクタ電圧（一定）を設定します</source>
        <translation>Sets the collector voltage (held constant)</translation>
    </message>
    <message>
        <source>コレクタ側電源の最大電流を設定します</source>
        <translation>Sets the maximum current of the collector's supply</translation>
    </message>
</context>
</TS>
